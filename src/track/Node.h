#pragma once
// The content map of one piece (its spawn points, lane selectors and choosers) and the content
// pass that chooses and switches on the piece's content each time it is laid.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Randomizer;
class SelectorOffset;

class Node {
 public:
  // Maps the subtree's spawn points, selectors and choosers (switched-off ones included) and
  // lets every chooser switch its candidates off.
  void Initialize(engine::GameObject* parent);

  // The content pass as a routine (breadth first from parent): selectors move, choosers choose,
  // the kept objects are switched on 4 per frame (layer 16 last), then the spawn points nearest
  // first. The node is held by the routine, so it outlives its piece safely.
  static engine::Routine PerformRecursiveRandomizer(std::shared_ptr<Node> node,
                                                    engine::Ref<engine::GameObject> parent,
                                                    bool sortSpawnUpgrades);

  // Keyed by the scene object's instance id.
  std::unordered_map<uint64_t, engine::Ref<Randomizer>> spawnUpgrades;
  std::unordered_map<uint64_t, engine::Ref<SelectorOffset>> selectorOffsets;
  std::unordered_map<uint64_t, engine::Ref<Randomizer>> randomizers;
};
