#pragma once
// Content choosers inside a piece. When the piece is created every chooser switches its
// candidates off; each time the piece is laid the content pass asks it to choose: it appends the
// objects it keeps to the pass's list (which switches them on a few per frame) and switches the
// others off.

#include <array>
#include <vector>

#include "engine/core/Component.h"

class Randomizer : public engine::Component {
 public:
  // Switches off every direct child.
  void InitializeRandomizer();
  virtual void PerformRandomizer(std::vector<engine::GameObject*>& objects) = 0;
};

// Keeps one direct child, drawn uniformly.
class RandomizerOne : public Randomizer {
  ENGINE_COMPONENT(RandomizerOne)

 public:
  void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;
};

// Keeps one of Targets, drawn uniformly from its own seeded source; the targets need not be
// children.
class RandomizerTarget : public Randomizer {
  ENGINE_COMPONENT(RandomizerTarget)

 public:
  std::vector<engine::Ref<engine::GameObject>> Targets;

  template <class A>
  void Fields(A& a) {
    a("Targets", Targets);
  }

  void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;
};

// Every hold chooser laid within the same stretch of `distance` units of the run keeps the same
// variant, taken from a fixed table from a start index drawn at each environment change.
class RandomizerHold : public Randomizer {
  ENGINE_COMPONENT(RandomizerHold)

 public:
  static constexpr std::array<int, 21> randomIndices = {0, 1, 2, 3, 0, 2, 3, 1, 0, 2, 1,
                                                        3, 2, 1, 0, 3, 1, 0, 3, 1, 2};

  std::vector<engine::Ref<engine::GameObject>> children;

  template <class A>
  void Fields(A& a) {
    a("children", children);
  }

  void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;

  // Shared by every hold chooser for the application's life (one world).
  static int& startIndex();
  static float& distance();
  // Draws a new start index.
  static void Initialize();
  // The variant for a run distance (a negative distance counts as 0).
  static int VariantAt(float runDistance);
};
