/*
 * Pairs each clip list of the component with the slots of the runner's animation table that it
 * fills, and hands the pairs to the shared ride code together with the runner's animation and the
 * list of added names. Afterwards it sets the default cart animation for the body type shown.
 */
#include "src/run/TramcarRendering.h"

#include "src/run/CharacterModel.h"

ENGINE_DEFINE_COMPONENT(TramcarRendering)

void TramcarRendering::Initialize(engine::Animation* anim, std::vector<std::string>& added) {
  using A = CharacterRendering::Animations;
  using ride_clips::Entry;
  // The slots are pointers to members, bound to neither the woman's nor the man's table. One list
  // may fill several slots, as the fall clips do for three kinds of fall.
  std::vector<Entry> entries = {
      {&runAnimations, {&A::RUN}, 1},
      {&jumpAnimations, {&A::JUMP}, 3},
      {&hangtimeAnimations, {&A::HANGTIME}, 3, 0.8f},
      {&landAnimations, {&A::LAND}, 3, 0.8f},
      {&dodgeLeftAnimations, {&A::DODGE_LEFT}, 3},
      {&dodgeRightAnimations, {&A::DODGE_RIGHT}, 3},
      {&rollAnimations, {&A::ROLL}, 3},
      {&hitOneAnimations, {&A::HIT_ONE}, 3},
      {&hitTwoAnimations, {&A::HIT_TWO}, 3},
      {&hitThreeAnimations, {&A::HIT_THREE}, 3},
      {&hitLowerAnimations, {&A::HIT_LOWER}, 3},
      {&hitMidAnimations, {&A::HIT_MID}, 3},
      {&hitUpAnimations, {&A::HIT_UPPER}, 3},
      {&hitMovingAnimations, {&A::HIT_MOVING}, 3},
      {&stumbleDeathAnimations, {&A::STUMBLE_DEATH}, 3},
      {&fallAnimations, {&A::FALL, &A::FALLINTOWATER, &A::FALLINTOMINE}, 3},
      {&leanLeftAnimations, {&A::LEAN_LEFT}, 2, 0, false, true},
      {&leanRightAnimations, {&A::LEAN_RIGHT}, 2, 0, false, true},
      {&getOnCarAnimations, {&A::GET_ON_CAR}},
      {&stumbleAnimations, {&A::STUMBLE}},
      {&stumbmixleAnimations, {&A::STUMBLE_MIX}},
      {&stumbleleftcornerAnimations, {&A::STUMBLE_LEFT_CORNER}},
      {&stumblerightcornerAnimations, {&A::STUMBLE_RIGHT_CORNER}},
      {&stumbleleftsideAnimations, {&A::STUMBLE_LEFT_SIDE}},
      {&stumblerightsideAnimations, {&A::STUMBLE_RIGHT_SIDE}},
  };
  ride_clips::Apply(entries, anim, added);
  // Without a default name the table keeps the one it has.
  if (defaultAnimation.empty()) return;
  if (CharacterRendering* r = CharacterRendering::Instance()) {
    CharacterModel* m = r->CharacterModel();
    A& set = m && m->IsGirl != 0 ? r->woman_animations : r->man_animations;
    // Only the part after the last slash is kept: "Ride/Idle" gives "Idle". A name with no slash
    // stays whole, because npos + 1 wraps to 0.
    set.DEFAULT_TRAMCAR_ANIMATION = defaultAnimation.substr(defaultAnimation.find_last_of('/') + 1);
  }
}
