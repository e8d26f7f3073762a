// The runner's contact rules: a table of contacts by tag, name and layer, and the side, height
// and depth classification of solid obstacles.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "src/pickups/PowerupModifiers.h"
#include "src/run/CharacterMoveForward.h"
#include "src/common/Layers.h"
#include "src/pickups/Coin.h"
#include "src/pickups/IPickup.h"
#include "src/pickups/TransltionPickup.h"
#include "src/run/GameStats.h"
#include "src/run/Running.h"
#include "src/run/Sprint.h"
#include "src/track/TrackController.h"
#include "src/track/TrackHooks.h"
#include "tests/run/SharedRun.h"

namespace {

using engine::Vector3;
using C = Character;

// What one contact told. An empty optional means the event did not come, so silence can be told
// from every kind of hit. The two hit sides mean something only when stumble is set; otherwise
// they keep Center and Middle.
struct Outcome {
  std::optional<C::CriticalHitType> fatal;
  std::optional<std::string> cliff;  // the name told with the fatal hit or fall
  std::optional<C::StumbleType> stumble;
  C::StumbleHorizontalHit horizontal = C::StumbleHorizontalHit::Center;
  C::StumbleVerticalHit vertical = C::StumbleVerticalHit::Middle;
  bool shieldUsed = false;
};

// Hands colliders straight to the runner's contact handler and reads the result from its events.
// Box builds an obstacle and notes it in made; Touch judges one contact, then clears the objects
// away and revives the run, so many contacts can follow each other in one test.
class CollisionRulesTest : public run_test::SharedRun<> {
 protected:
  void SetUp() override {
    SharedRun::SetUp();
    Running();
    character->stopColliding = false;
    Step(5);
    Listen(character->OnCriticalHit, [this](C::CriticalHitType t) { seen.fatal = t; });
    Listen(character->OnHitCliff, [this](const std::string& n) { seen.cliff = n; });
    Listen(character->OnFallIntoCliff, [this](const std::string& n) { seen.cliff = n; });
    Listen(character->OnStumble, [this](C::StumbleType t, C::StumbleHorizontalHit h,
                                        C::StumbleVerticalHit v, const std::string&) {
      seen.stumble = t;
      seen.horizontal = h;
      seen.vertical = v;
    });
  }
  void TearDown() override {
    // The shield is a singleton that outlives the test, so one left on would soften the contacts
    // of the next.
    Shield::Instance().isActive = false;
    SharedRun::TearDown();
  }

  // A box whose object sits at the runner, its collider offset to where the obstacle is.
  engine::BoxCollider* Box(const std::string& name, const std::string& tag, const char* layer,
                           bool trigger, Vector3 offset = {0, 6, 5}, Vector3 size = {16, 12, 6}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetTag(tag);
    go->SetLayer(engine::LayerMask::NameToLayer(layer));
    // The object takes the runner's place and turn, so offset is measured from the runner. The
    // default box reaches 2 to 8 ahead, 0 to 12 in height and 8 to each side.
    go->transform()->SetPositionAndRotation(character->transform()->Position(),
                                            character->transform()->Rotation());
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = trigger;
    box->SetCenter(offset);
    box->SetSize(size);
    made.push_back(go);
    return box;
  }

  // `after` reads what the contact did before the objects go.
  Outcome Touch(engine::Collider& c, const std::function<void()>& after = {}) {
    seen = Outcome{};
    int charges = Shield::Instance().ShieldNum;
    character->OnCharacterColliderEnter(c);
    // A charge counts as used when the number drops, 1 to 0 say, so a contact can both kill and
    // use the shield.
    seen.shieldUsed = Shield::Instance().ShieldNum < charges;
    if (after) after();
    // Put everything back for the next contact.
    for (engine::GameObject* go : made) {
      // The touched collider sits on one of these objects, so a caller may not use it once Touch
      // has returned.
      go->SetActive(false);
      engine::Destroy(go);
    }
    made.clear();
    character->StopStumble();
    game->StopAllCoroutines();
    // A dead run ignores contacts, so after a fatal one the flag is cleared and the running state
    // entered again. This also undoes an isDead that a test set itself.
    if (game->isDead) {
      game->isDead = false;
      game->ChangeState(game->Running());
    }
    character->characterMoveForward()->IsOverGround = true;
    return seen;
  }

  Outcome seen;
  std::vector<engine::GameObject*> made;
};

TEST_F(CollisionRulesTest, ContactTable) {
  using T = C::CriticalHitType;
  using S = C::StumbleType;
  // One contact and its full result. An empty fatal or stumble demands that the event stays away;
  // it does not mean unchecked.
  struct Case {
    const char* what;
    const char* tag;
    const char* name;
    const char* layer;
    bool trigger, shield, sprint;
    std::optional<T> fatal;
    std::optional<S> stumble;
    bool shieldUsed;
  } cases[] = {
      {"unknown trigger stumbles",
       "Untagged",
       "crate",
       "Hit",
       true,
       false,
       false,
       {},
       S::Normal,
       false},
      {"... a shield takes it", "Untagged", "crate", "Hit", true, true, false, {}, {}, true},
      {"a bush stumbles low", "Untagged", "bush", "Hit", true, false, false, {}, S::Bush, false},
      {"a real hit kills", "HitReal", "wall", "Hit", true, false, false, T::Scene, {}, false},
      {"... with a shield too", "HitReal", "wall", "Hit", true, true, false, T::Scene, {}, false},
      {"fire kills", "Fire", "flame", "Hit", true, false, false, T::None, {}, false},
      {"a fall kills", "Untagged", "fall", "Hit", true, false, false, T::None, {}, false},
      {"a gear kills", "HitOne", "gear", "Hit", false, false, false, T::Gear, {}, false},
      {"a barrier kills", "HitBarrier", "gate", "Hit", false, false, false, T::Barrier, {}, false},
      {"the death zone kills through a shield",
       "HIT_DEATH",
       "pit",
       "Hit",
       true,
       true,
       false,
       T::Scene,
       {},
       true},
      {"a sprint passes the death zone",
       "HIT_DEATH",
       "pit",
       "Hit",
       true,
       false,
       true,
       {},
       {},
       false},
      {"a sprint passes obstacles", "Untagged", "crate", "Hit", true, false, true, {}, {}, false},
      {"the ground is nothing", "Untagged", "ground", "Hit", false, false, false, {}, {}, false},
      {"helmet-proof layer",
       "Untagged",
       "crate",
       "KeepOnHelmet",
       true,
       false,
       false,
       {},
       {},
       false},
      {"default layer solids are nothing",
       "Untagged",
       "crate",
       "Default",
       false,
       false,
       false,
       {},
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shield& shield = Shield::Instance();
    shield.isActive = c.shield;
    // Each row holds one charge, even with the shield off, so the row also fails if an inactive
    // shield loses it.
    shield.ShieldNum = 1;
    if (c.sprint) {
      game->ChangeState(game->Sprint());
      Step(2);
    }
    Outcome o = Touch(*Box(c.name, c.tag, c.layer, c.trigger));
    EXPECT_EQ(o.fatal, c.fatal);
    EXPECT_EQ(o.stumble, c.stumble);
    EXPECT_EQ(o.shieldUsed, c.shieldUsed);
    if (c.sprint) {
      // A runner still sprinting would pass the obstacles of the next rows and hide their hits.
      game->ChangeState(game->Running());
      Step(2);
    }
  }
  Shield::Instance().isActive = false;
  // The names told with the deaths.
  EXPECT_EQ(Touch(*Box("flame", "Fire", "Hit", true)).cliff, "fire");
  EXPECT_EQ(Touch(*Box("gate", "HitBarrier", "Hit", false)).cliff, "HitReal");
  // The table's fall is named just that; this longer name also counts as a fall and is told in
  // full.
  Outcome fall = Touch(*Box("fallIntoWater", "Untagged", "Hit", true));
  EXPECT_EQ(fall.cliff, "fallIntoWater");
  // Outside a run nothing counts.
  game->isDead = true;
  EXPECT_FALSE(Touch(*Box("crate", "Untagged", "Hit", true)).stumble);
}

TEST_F(CollisionRulesTest, BarrierTriggersCountAsPassedWhenLeftInTheirLane) {
  std::vector<C::ObstacleType> passed;
  int guards = 0;
  Listen(character->OnPassedObstacle, [&](C::ObstacleType t) { passed.push_back(t); });
  Listen(character->OnRollGuard, [&] { ++guards; });
  engine::BoxCollider* roll = Box("passRoll", "RollBarrier", "Default", true);
  // The handler is called directly because Touch would destroy the box before it could be left.
  // Entering notes the barrier's kind and the lane, and leaving compares that lane with the
  // current one.
  character->OnCharacterColliderEnter(*roll);
  EXPECT_EQ(character->lastObstacleTriggerType, C::ObstacleType::RollBarrier);
  EXPECT_EQ(character->lastObstacleTriggerTrackIndex, character->trackIndex);
  EXPECT_FALSE(seen.stumble);
  character->OnCharacterColliderExit(*roll);
  EXPECT_EQ(passed, (std::vector<C::ObstacleType>{C::ObstacleType::RollBarrier}));
  EXPECT_EQ(guards, 1);
  // Left in another lane: only the guard.
  character->OnCharacterColliderEnter(*roll);
  // Picks a lane other than the current one: 1 becomes 2, anything else becomes 1. The runner need
  // not move, since the index is what gets compared.
  character->trackIndex = character->trackIndex == 1 ? 2 : 1;
  character->OnCharacterColliderExit(*roll);
  EXPECT_EQ(passed.size(), 1u);
  EXPECT_EQ(guards, 2);
  Touch(*roll);
}

TEST_F(CollisionRulesTest, SolidObstaclesByTheSideTheyHit) {
  using H = C::StumbleHorizontalHit;
  // Straight into the front: death, or with a shield the way is cleared instead.
  EXPECT_TRUE(Touch(*Box("blocker", "Untagged", "Hit", false, {0, 6, 5}, {16, 26, 6})).fatal);
  Shield::Instance().isActive = true;
  Shield::Instance().ShieldNum = 1;
  // Same box as the fatal one above, 2 to 8 ahead and -7 to 19 in height, so the shield alone
  // changes the result.
  Outcome shielded = Touch(*Box("blocker", "Untagged", "Hit", false, {0, 6, 5}, {16, 26, 6}));
  EXPECT_FALSE(shielded.fatal);
  EXPECT_TRUE(shielded.shieldUsed);
  Shield::Instance().isActive = false;
  // Touched only behind the runner: nothing.
  Outcome behind = Touch(*Box("blocker", "Untagged", "Hit", false, {0, 6, -20}, {16, 26, 6}));
  // The box lies 17 to 23 behind, and the shield is off by now, so its place alone explains the
  // silence.
  EXPECT_FALSE(behind.fatal);
  EXPECT_FALSE(behind.stumble);
  // Changing lane into the side of a long train near its edge, at middle height: a stumble and
  // a bounce back to the lane it came from.
  float d = game->LaneChangeDuration(30);
  int lane = character->trackIndex;
  character->ChangeTrack(1, d);
  Step(4);
  // The side contact is meant for a runner between lanes; this makes sure the change is still
  // under way after four frames.
  ASSERT_EQ(character->TrackMovement, 1);
  // The box spans 1 to 17 sideways, -0.7 to 23.3 in height and 30 both ahead and behind, so the
  // runner is alongside it. Left is expected although the box lies on the side of positive x.
  Outcome side = Touch(*Box("train", "Untagged", "Hit", false, {9, 11.3f, 0}, {16, 24, 60}));
  EXPECT_EQ(side.stumble, C::StumbleType::Normal);
  EXPECT_EQ(side.horizontal, H::Left);
  EXPECT_EQ(side.vertical, C::StumbleVerticalHit::Middle);
  EXPECT_FALSE(side.fatal);
  // The change turns round: movement 1 becomes -1 and the target is the old lane, reached within
  // the second that follows.
  EXPECT_EQ(character->TrackMovement, -1);
  EXPECT_EQ(character->TrackIndexTarget, lane);
  Seconds(1);
  EXPECT_EQ(character->trackIndex, lane);
  // The same side contact high up kills.
  character->ChangeTrack(1, d);
  // Sideways and in length as before, but now from 8 to 30 in height; the raised box turns the
  // stumble into a death.
  Outcome high = Touch(*Box("train", "Untagged", "Hit", false, {9, 19, 0}, {16, 22, 60}));
  EXPECT_TRUE(high.fatal);
  EXPECT_FALSE(high.stumble);
}

TEST_F(CollisionRulesTest, AnObstacleCarryingCoinsIsStillAnObstacle) {
  // A head-on cart with coins on its roof: its front kills; the coins are not picked through it.
  engine::BoxCollider* cart =
      Box("train_moving", "HitMovingTrain", "Hit", false, {0, 6, 5}, {16, 26, 6});
  engine::GameObject* roof = engine::GameObject::Create("roofCoins", cart->transform());
  roof->AddComponent<Coin>();
  int coins = GameStats::Instance().coins();
  Outcome o = Touch(*cart);
  EXPECT_TRUE(o.fatal);
  EXPECT_EQ(GameStats::Instance().coins(), coins);
}

// What a contact collects, by the kind of thing below the touched object and the object's tag
// and layer: a coin-tagged object always hands over its pickup, other pickups are taken off the
// obstacles only, the environment portal and a chest even on one; a barrier takes nothing.
TEST_F(CollisionRulesTest, WhatAContactCollectsByKindTagAndLayer) {
  enum class Thing { Coin, Portal, Chest };
  struct Case {
    const char* what;
    Thing thing;
    const char* tag;
    const char* layer;
    bool collected;
  } cases[] = {
      {"a coin", Thing::Coin, "Coin", "Pickup", true},
      {"a coin-tagged coin on an obstacle", Thing::Coin, "Coin", "Hit", true},
      {"an untagged pickup", Thing::Coin, "Untagged", "Pickup", true},
      {"a pickup riding an obstacle", Thing::Coin, "Untagged", "Hit", false},
      {"a pickup behind a barrier", Thing::Coin, "HitBarrier", "Pickup", false},
      {"the portal", Thing::Portal, "Untagged", "Default", true},
      {"the portal on an obstacle", Thing::Portal, "Untagged", "Hit", true},
      {"a chest", Thing::Chest, "Untagged", "Pickup", true},
      {"a coin-tagged chest", Thing::Chest, "Coin", "Pickup", true},
      {"a chest on an obstacle", Thing::Chest, "Untagged", "Hit", true},
      {"a chest behind a barrier", Thing::Chest, "HitBarrier", "Pickup", false},
  };
  // The portal's environment change is not part of the contact.
  TrackHooks& trackHooks = TrackHooks::Instance();
  // The hooks are a singleton and outlive the test, so the transition is saved and put back at the
  // end, as is the track's next environment.
  auto transition = trackHooks.pickupTransition;
  trackHooks.pickupTransition = nullptr;
  EnvType nextEnv = run->track->nextEnvType;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::BoxCollider* box = Box("thing", c.tag, c.layer, true);
    engine::GameObject* below = engine::GameObject::Create("below", box->transform());
    // A chest is held apart from the other pickups. Each row fills exactly one of the two
    // pointers, which the read after the contact relies on.
    IPickup* pickup = nullptr;
    ChestPickup* chest = nullptr;
    if (c.thing == Thing::Coin) pickup = below->AddComponent<Coin>();
    if (c.thing == Thing::Portal) pickup = below->AddComponent<TransltionPickup>();
    if (c.thing == Thing::Chest) chest = below->AddComponent<ChestPickup>();
    if (pickup) pickup->canPickup = true;
    if (chest) chest->canPickup = true;
    bool collected = false;
    // Read inside Touch, because the pickup is destroyed with its box before Touch returns. A
    // cleared canPickup stands for collected.
    Touch(*box, [&] { collected = pickup ? !pickup->canPickup : !chest->canPickup; });
    EXPECT_EQ(collected, c.collected);
  }
  trackHooks.pickupTransition = transition;
  run->track->nextEnvType = nextEnv;
}

}  // namespace
