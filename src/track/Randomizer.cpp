/*
 * Chooses which content objects of a piece stay. Each chooser settles on an index in its own way,
 * a shared draw, a private seeded draw or the run distance, and hands it to KeepOne, which appends
 * the kept object to the caller's list and switches the others off. The draw state lives in
 * services of the current world, so choosers in different pieces share it.
 */
#include "src/track/Randomizer.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "src/track/TrackHooks.h"

ENGINE_DEFINE_COMPONENT(RandomizerOne)
ENGINE_DEFINE_COMPONENT(RandomizerTarget)
ENGINE_DEFINE_COMPONENT(RandomizerHold)

namespace {

// One per world; startIndex() and distance() return references into it, so callers can assign
// through them.
struct HoldState {
  int startIndex = 0;
  float distance = 2000;
};

HoldState& Hold() {
  return engine::World::Current().Service<HoldState>();
}

// The target choosers' own seeded source: their draws leave the shared source (and with it the
// seeded track layouts) alone.
struct TargetDraws {
  engine::RandomSource source{0x7A26E7u};
};

// Keeps entry `keep` (none when out of range) of the list, switching the rest off.
template <class List, class Get>
void KeepOne(const List& list, int keep, std::vector<engine::GameObject*>& objects, Get get) {
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    engine::GameObject* o = get(list[i]);
    // Empty references are skipped; when the kept entry is empty, nothing is appended.
    if (!o) continue;
    if (i == keep)
      objects.push_back(o);
    else
      o->SetActive(false);
  }
}

}  // namespace

void Randomizer::InitializeRandomizer() {
  for (engine::Transform* child : transform()->Children()) child->gameObject()->SetActive(false);
}

void RandomizerOne::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
  const auto& kids = transform()->Children();
  if (kids.empty()) return;
  int r = engine::Random::Range(0, static_cast<int>(kids.size()));
  // KeepOne walks a copy, so switching objects off cannot disturb the list being walked.
  std::vector<engine::Transform*> copy = kids;
  KeepOne(copy, r, objects, [](engine::Transform* t) { return t->gameObject(); });
}

void RandomizerTarget::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
  if (Targets.empty()) return;
  int r = engine::World::Current().Service<TargetDraws>().source.Range(
      0, static_cast<int>(Targets.size()));
  KeepOne(Targets, r, objects, [](const engine::Ref<engine::GameObject>& g) { return g.Get(); });
}

void RandomizerHold::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
  // Variants run from 0 to 3, so a chooser with fewer children than that can keep none of them.
  int v = VariantAt(TrackHooks::Instance().CharacterZ());
  KeepOne(children, v, objects, [](const engine::Ref<engine::GameObject>& g) { return g.Get(); });
}

int& RandomizerHold::startIndex() {
  return Hold().startIndex;
}

float& RandomizerHold::distance() {
  return Hold().distance;
}

void RandomizerHold::Initialize() {
  startIndex() = engine::Random::Range(0, 21);
}

int RandomizerHold::VariantAt(float runDistance) {
  float d = distance() > 0 ? distance() : 2000.0f;
  long long k = runDistance > 0 ? static_cast<long long>(std::floor(runDistance / d)) : 0;
  long long n = static_cast<long long>(randomIndices.size());
  // With a start index of 5 and a distance of 2000, run distance 4500 gives k = 2 and i = (2 + 10)
  // % 21 = 12, which holds variant 2. The second modulo keeps the index from going negative if the
  // start index is.
  long long i = ((k + 2LL * startIndex()) % n + n) % n;
  return randomIndices[static_cast<size_t>(i)];
}
