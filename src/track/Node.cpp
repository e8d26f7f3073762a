/*
 * Initialize indexes a piece's choosers, lane selectors and spawn points by object id, and must
 * run before the walk, which finds them only through these maps. PerformRecursiveRandomizer goes
 * through the tree breadth first, lets choosers decide what is visited below them, and then
 * switches the visited objects on in order of z, spread over frames. Spawn points can be held back
 * until that is done.
 */
#include "src/track/Node.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "src/track/Randomizer.h"
#include "src/track/SelectorOffset.h"

namespace {

// Objects on this layer are switched on after all others.
constexpr int kLastLayer = 16;

// Spawn points are a chooser kind of the pickups; they are known by their type's name.
const engine::TypeInfo* SpawnUpgradeType() {
  return engine::TypeRegistry::Find("SpawnUpgrade");
}

template <class T, class Map>
void AddUnique(Map& map, T* c, const char* kind) {
  uint64_t key = c->gameObject()->InstanceId();
  if (!map.emplace(key, engine::Ref<T>(c)).second)
    engine::Log::Error(std::string("Two ") + kind + " components on '" + c->gameObject()->Name() +
                           "'; the second is ignored",
                       c);
}

// The z and layer are taken during the walk, and the object is held by Ref because it may be
// destroyed while the routine waits between frames.
struct ObjRecord {
  engine::Ref<engine::GameObject> object;
  float z;
  int layer;
};

struct SpawnRecord {
  engine::Ref<engine::GameObject> object;
  float z;
  engine::Ref<Randomizer> selector;
};

}  // namespace

void Node::Initialize(engine::GameObject* parent) {
  spawnUpgrades.clear();
  selectorOffsets.clear();
  randomizers.clear();
  if (!parent) return;
  const engine::TypeInfo* spawnType = SpawnUpgradeType();
  auto all = parent->GetComponentsInChildren<Randomizer>(true);
  if (spawnType)
    for (Randomizer* r : all)
      if (spawnType->IsInstance(r)) AddUnique<Randomizer>(spawnUpgrades, r, "spawn point");
  for (SelectorOffset* s : parent->GetComponentsInChildren<SelectorOffset>(true))
    AddUnique<SelectorOffset>(selectorOffsets, s, "lane selector");
  for (Randomizer* r : all) {
    // A spawn point is a chooser as well and is in both maps, so a walk that does not sort them
    // still runs it here as an ordinary chooser.
    AddUnique<Randomizer>(randomizers, r, "chooser");
    r->InitializeRandomizer();
  }
}

// The node is taken as a shared_ptr by value, which keeps it alive while the routine is suspended.
engine::Routine Node::PerformRecursiveRandomizer(std::shared_ptr<Node> node,
                                                 engine::Ref<engine::GameObject> parent,
                                                 bool sortSpawnUpgrades) {
  if (!node || !parent) co_return;
  std::vector<engine::GameObject*> visit{parent.Get()};
  std::vector<ObjRecord> objs;
  std::vector<SpawnRecord> spawns;
  // An index, not an iterator, since the queue grows inside the loop and may reallocate.
  size_t head = 0;
  // The whole walk happens in this frame, so plain pointers stay valid here.
  while (head < visit.size()) {
    engine::GameObject* o = visit[head++];
    if (!o) continue;
    uint64_t key = o->InstanceId();
    if (sortSpawnUpgrades) {
      auto sp = node->spawnUpgrades.find(key);
      if (sp != node->spawnUpgrades.end() && sp->second) {
        spawns.push_back(
            {engine::Ref<engine::GameObject>(o), o->transform()->Position().z, sp->second});
        continue;
      }
    }
    auto so = node->selectorOffsets.find(key);
    if (so != node->selectorOffsets.end() && so->second) so->second->ChooseRandomOffset();
    objs.push_back({engine::Ref<engine::GameObject>(o), o->transform()->Position().z, o->Layer()});
    auto rz = node->randomizers.find(key);
    if (rz != node->randomizers.end() && rz->second) {
      // The chooser gets the queue itself instead of having all its children pushed, so only what
      // it adds is visited.
      rz->second->PerformRandomizer(visit);
    } else {
      for (engine::Transform* child : o->transform()->Children())
        visit.push_back(child->gameObject());
    }
  }
  // An object on the last layer at z 5 comes after one on another layer at z 90. Equal z keeps the
  // walk order, parents before children.
  std::stable_sort(objs.begin(), objs.end(), [](const ObjRecord& a, const ObjRecord& b) {
    bool al = a.layer == kLastLayer, bl = b.layer == kLastLayer;
    if (al != bl) return bl;
    return a.z < b.z;
  });
  int n = 0;
  for (const auto& r : objs) {
    if (engine::GameObject* o = r.object.Get()) o->SetActive(true);
    // Ten objects give two waits, after the fourth and the eighth.
    if (++n % 4 == 0) co_await engine::NextFrame();
  }
  if (!spawns.empty()) {
    std::stable_sort(spawns.begin(), spawns.end(),
                     [](const SpawnRecord& a, const SpawnRecord& b) { return a.z < b.z; });
    // What the spawn points choose is switched on directly, without another walk or further waits.
    std::vector<engine::GameObject*> kept;
    for (const auto& s : spawns)
      if (s.selector && s.object) s.selector->PerformRandomizer(kept);
    for (engine::GameObject* o : kept)
      if (o) o->SetActive(true);
  }
}
