/*
 * Draws menu clips at random, leaving out the one drawn last. Starting places the runner, adds the
 * missing clips and forgets the last choice before the base sequence begins; stopping takes the
 * clips away first.
 */
#include "src/run/RandomMode.h"

#include "src/run/Character.h"
#include "src/run/CharacterModel.h"

ENGINE_DEFINE_COMPONENT(RandomMode)

void RandomMode::Start() {
  if (anim) return;
  if (Character* c = Character::Instance())
    if (CharacterModel* m = c->characterModel.Get()) anim = m->characterAnimation;
}

void RandomMode::StartPlayIdleRummagesAnimation() {
  if (Character* c = Character::Instance())
    c->transform()->SetPositionAndRotation(transform()->Position(), transform()->Rotation());
  AddMissing(idelRummages);
  selectClip = nullptr;
  StageMenuSequence::StartPlayIdleRummagesAnimation();
}

void RandomMode::StopPlayIdleRummagesAnimation() {
  RemovePresent(idelRummages);
  StageMenuSequence::StopPlayIdleRummagesAnimation();
}

const StageMenuSequence::Clip* RandomMode::ChooseClip() {
  std::vector<const Clip*> others;
  for (const Clip& c : idelRummages)
    if (c && c != selectClip) others.push_back(&c);
  // With a single clip nothing else is left after the first draw, so that clip repeats. Null comes
  // back only when there is no clip to play.
  if (others.empty()) {
    if (!selectClip && !idelRummages.empty()) selectClip = idelRummages.front();
    return selectClip ? &selectClip : nullptr;
  }
  selectClip = *others[random.Range(0, static_cast<int>(others.size()))];
  return &selectClip;
}
