/*
 * Holds the cart clips as plain data, one list per move, and exposes them by name through a field
 * visitor. Initialize then turns the filled lists into entries of the runner's animation table, so
 * the fields have to be filled before it is called. The component keeps no state of its own about
 * the ride.
 */
#pragma once
// On the mine cart: the runner's clips for riding in it, per move and body type, which the
// runner rendering swaps in when the runner gets in.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/run/RideClips.h"

// A new move needs its list in three places: the declaration, Fields, and the entry table in
// Initialize. Left out of the last, its clips are read but never reach the runner.
class TramcarRendering : public engine::Component {
  ENGINE_COMPONENT(TramcarRendering)

 public:
  using AnimationPair = RideClipPair;
  // Each element is a clip pair, so that one list can serve both body types.
  std::vector<AnimationPair> runAnimations, jumpAnimations, hangtimeAnimations, landAnimations,
      dodgeLeftAnimations, dodgeRightAnimations, rollAnimations, hitOneAnimations, hitTwoAnimations,
      hitThreeAnimations, hitLowerAnimations, hitMidAnimations, hitUpAnimations,
      hitMovingAnimations, stumbleDeathAnimations, fallAnimations, leanLeftAnimations,
      leanRightAnimations, getOnCarAnimations, stumbleAnimations, stumbmixleAnimations,
      stumbleleftcornerAnimations, stumblerightcornerAnimations, stumbleleftsideAnimations,
      stumblerightsideAnimations;
  // May hold a path; Initialize keeps only what follows the last slash, and an empty string
  // changes nothing.
  std::string defaultAnimation;

  // The strings are the names under which the visitor meets the fields, so odd spellings such as
  // "stumbmixleAnimations" have to stay in step with the data that uses them.
  template <class A>
  void Fields(A& a) {
    a("runAnimations", runAnimations);
    a("jumpAnimations", jumpAnimations);
    a("hangtimeAnimations", hangtimeAnimations);
    a("landAnimations", landAnimations);
    a("dodgeLeftAnimations", dodgeLeftAnimations);
    a("dodgeRightAnimations", dodgeRightAnimations);
    a("rollAnimations", rollAnimations);
    a("hitOneAnimations", hitOneAnimations);
    a("hitTwoAnimations", hitTwoAnimations);
    a("hitThreeAnimations", hitThreeAnimations);
    a("hitLowerAnimations", hitLowerAnimations);
    a("hitMidAnimations", hitMidAnimations);
    a("hitUpAnimations", hitUpAnimations);
    a("hitMovingAnimations", hitMovingAnimations);
    a("stumbleDeathAnimations", stumbleDeathAnimations);
    a("fallAnimations", fallAnimations);
    a("leanLeftAnimations", leanLeftAnimations);
    a("leanRightAnimations", leanRightAnimations);
    a("getOnCarAnimations", getOnCarAnimations);
    a("stumbleAnimations", stumbleAnimations);
    a("stumbmixleAnimations", stumbmixleAnimations);
    a("stumbleleftcornerAnimations", stumbleleftcornerAnimations);
    a("stumblerightcornerAnimations", stumblerightcornerAnimations);
    a("stumbleleftsideAnimations", stumbleleftsideAnimations);
    a("stumblerightsideAnimations", stumblerightsideAnimations);
    a("defaultAnimation", defaultAnimation);
  }

  // Adds the shown body type's clips to the runner's animation and rewrites its clip table.
  void Initialize(engine::Animation* anim, std::vector<std::string>& added);
};
