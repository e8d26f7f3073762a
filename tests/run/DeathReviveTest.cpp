// Deaths by critical hit and by a second stumble, the revive's placement and window, the
// save-me prices, and the power-up states' entries and ends.

#include <gtest/gtest.h>

#include <vector>

#include "src/pickups/PowerupModifiers.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/CharacterRendering.h"
#include "src/run/Die.h"
#include "src/run/Flypack.h"
#include "src/run/Revive.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/run/SaveMeManager.h"
#include "src/run/Sprint.h"
#include "src/track/TrackPiece.h"
#include "tests/run/RunBot.h"
#include "tests/run/SharedRun.h"

namespace death_revive_test {
namespace {

using C = Character;

class DeathReviveTest : public run_test::SharedRun<> {
 protected:
  void HitBy(const char* tag) {
    character->lastHitTag = tag;
    character->NotifyCriticalHit();
  }
  void Stumble() {
    character->HandleStumble(C::StumbleType::Normal, C::StumbleHorizontalHit::Center,
                             C::StumbleVerticalHit::Middle, "blocker_standard");
  }
};

TEST_F(DeathReviveTest, ACriticalHitKillsOnlyInTheRunningState) {
  Running();
  Step(30);
  game->StartSprint();
  Step(2);
  HitBy("HitTrain");
  EXPECT_FALSE(game->isDead);
  game->ChangeState(game->Running());
  Step(2);
  HitBy("HitTrain");
  EXPECT_TRUE(game->isDead);
  EXPECT_TRUE(game->canRevive);
  EXPECT_EQ(game->dieType, DieType::Hit);
  EXPECT_EQ(game->HitType(), C::CriticalHitType::Train);
  EXPECT_TRUE(game->IsCharacterState(Die::Instance()));
  EXPECT_TRUE(GameStats::Instance().pausePowerups);
  EXPECT_GT(GameStats::Instance().duration, 0.4f);
  // A scene hit or a fall sends the revive back to a safe place.
  game->isDead = false;
  game->ChangeState(game->Running());
  Step(2);
  HitBy("Fall");
  EXPECT_EQ(game->dieType, DieType::FixedPoint);
  // The death state ignores further hits.
  HitBy("HitReal");
  EXPECT_TRUE(game->isDead);
  EXPECT_TRUE(game->IsCharacterState(Die::Instance()));
}

TEST_F(DeathReviveTest, ASecondStumbleWithinTheDecayKills) {
  Running();
  Step(10);
  Stumble();
  EXPECT_TRUE(character->IsStumbling);
  Seconds(1);
  Stumble();
  EXPECT_FALSE(game->isDead);  // the stumble death waits 0.2 s
  Seconds(0.3);
  EXPECT_TRUE(game->isDead);
  EXPECT_EQ(game->dieType, DieType::Stumble);
}

TEST_F(DeathReviveTest, AStumbleLastsItsOwnDecayWhateverCameBefore) {
  Running();
  Step(10);
  Stumble();
  Seconds(1);
  character->StopStumble();  // a power-up ends it early
  Seconds(1);
  Stumble();
  // The first stumble's decay would have ended at 5 s: this one lasts until 7 s.
  Seconds(4);
  EXPECT_TRUE(character->IsStumbling);
  Seconds(1.2);
  EXPECT_FALSE(character->IsStumbling);
  EXPECT_FALSE(game->isDead);
  // After the decay the next stumble is a first one again.
  Stumble();
  Seconds(0.5);
  EXPECT_FALSE(game->isDead);
}

TEST_F(DeathReviveTest, AReviveClearsTheWayAheadEndsTheRollAndGuardsTheRunner) {
  Running(true);
  Step(30);
  character->Roll();
  ASSERT_TRUE(character->IsRolling);
  HitBy("HitBarrier");
  ASSERT_TRUE(game->isDead);
  Seconds(2);
  EXPECT_TRUE(game->IsCharacterState(Die::Instance()));
  run->AcceptRevive();
  Step(20);
  EXPECT_TRUE(game->IsInRunningMode());
  EXPECT_FALSE(game->isDead);
  EXPECT_FALSE(game->canRevive);
  EXPECT_EQ(game->dieType, DieType::None);
  EXPECT_FALSE(character->IsRolling);
  EXPECT_FLOAT_EQ(character->characterController->Height(), character->characterControllerHeight);
  // 250 units times the normalised speed ahead hold no obstacle any more.
  run_test::RunBot bot(*run);
  float cleared = 250 * game->NormalizedGameSpeed();
  for (const auto& b : bot.ObstaclesAhead(cleared - 20)) EXPECT_GT(b.z0, cleared - 20);
  // The revive window: four seconds. The window only shows; the bot keeps the runner off what
  // lies beyond the cleared stretch meanwhile.
  EXPECT_TRUE(game->IninvincibleShowChange);
  for (int frame = 0; frame < 252; ++frame) {
    bot.Tick();
    run->Step();
  }
  ASSERT_FALSE(game->isDead) << character->lastHitName;
  EXPECT_FALSE(game->IninvincibleShowChange);
}

TEST_F(DeathReviveTest, TheRevivePositionKeepsThePieceWhenNoneFollows) {
  Running();
  Step(10);
  CharacterMoveForward* f = character->characterMoveForward();
  TrackPiece* piece = f->OnTrackPiece();
  ASSERT_TRUE(piece);
  engine::Ref<TrackPiece> next = piece->NextTrackPiece;
  piece->NextTrackPiece.Reset();
  character->z = piece->lastZ - 10;
  character->trackIndex = 0;
  character->MoveCharacterToRevivePosition();
  EXPECT_EQ(f->OnTrackPiece(), piece);
  // A piece without check points puts the runner in the middle lane.
  EXPECT_EQ(character->trackIndex, 1);
  EXPECT_FLOAT_EQ(character->x, 20);
  piece->NextTrackPiece = next;
}

TEST_F(DeathReviveTest, SaveMeKeyPricesDoubleAndTheCountersResetPerRun) {
  SaveMeManager::ResetSaveMeForNewRun();
  std::vector<int> prices;
  for (int i = 0; i < 4; ++i) {
    prices.push_back(SaveMeManager::GetNumberOfKeysToSaveMe());
    SaveMeManager::IncrementNumberOfUsedKeys();
  }
  EXPECT_EQ(prices, (std::vector<int>{2, 4, 8, 16}));
  SaveMeManager::_numberOfUsedKeysInCurrentRun() = 0;
  EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1);
  SaveMeManager::IncrementNumberOfUsedKeys();
  EXPECT_EQ(SaveMeManager::_numberOfUsedKeysInCurrentRun(), 2);
  SaveMeManager::_numberOfFreeVideoInCurrentRun() = -3;
  SaveMeManager::IncrementNumberOfFreeVideo();
  EXPECT_EQ(SaveMeManager::_numberOfFreeVideoInCurrentRun(), 0);
  SaveMeManager::IncrementNumber();
  SaveMeManager::ResetSaveMeForNewRun();
  EXPECT_EQ(SaveMeManager::_numberOfUsedKeysInCurrentRun(), 2);
  EXPECT_EQ(SaveMeManager::_numberOfFreeVideoInCurrentRun(), 0);
  EXPECT_EQ(SaveMeManager::_numberInCurrentRun(), 0);
}

// The run reaches the timed power-ups and the runner's pickup effect only through its hooks:
// with those empty (a world that wires no pickups) a run still starts, sprints and dies, as a run
// without power-ups does.
TEST_F(DeathReviveTest, WithThePickupsHooksEmptyARunStartsSprintsAndDies) {
  RunHooks& hooks = RunHooks::Instance();
  auto shield = hooks.shieldPowerup;
  auto magnet = hooks.coinMagnetPowerup;
  auto particles = hooks.pickupParticles;
  auto coinEffect = hooks.resetCoinEffect;
  hooks.shieldPowerup = nullptr;
  hooks.coinMagnetPowerup = nullptr;
  hooks.pickupParticles = nullptr;
  hooks.resetCoinEffect = nullptr;
  Running();
  Step(10);
  game->StartSprint();
  Step(3);
  EXPECT_TRUE(game->Sprint()->isActive);
  game->ChangeState(game->Running());
  Step(2);
  EXPECT_FALSE(game->Sprint()->isActive);
  HitBy("HitTrain");
  EXPECT_TRUE(game->isDead);
  EXPECT_EQ(game->dieType, DieType::Hit);
  hooks.shieldPowerup = shield;
  hooks.coinMagnetPowerup = magnet;
  hooks.pickupParticles = particles;
  hooks.resetCoinEffect = coinEffect;
}

TEST_F(DeathReviveTest, ASprintReplacedByAFlightEndsAndAFlightWithoutTimeLands) {
  Running();
  Step(10);
  int ends = 0, starts = 0;
  Listen(game->Sprint()->OnSprintEnd, [&] { ++ends; });
  Listen(game->Sprint()->OnSprintStart, [&] { ++starts; });
  game->StartSprint();
  Step(3);
  ASSERT_EQ(starts, 1);
  EXPECT_TRUE(game->Sprint()->isActive);
  EXPECT_NEAR(game->currentSpeed, game->currentLevelSpeed * 2, 1);
  // Nothing ran the sprint's end steps when a flight took over: now they run.
  Flypack* flypack = game->Jetpack();
  float keep = flypack->stopBeforeLandingChunkDistance;
  flypack->stopBeforeLandingChunkDistance = 1e6f;  // no level flight left
  game->StartFlypack();
  Step(1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(game->Sprint()->isActive);
  EXPECT_TRUE(game->IsInFlypackMode());
  EXPECT_TRUE(flypack->isActive);
  EXPECT_LE(flypack->extendedFlyDuration, 0);
  // The climb, then straight back to running rather than hanging in the air for ever.
  Seconds(1.6);
  EXPECT_TRUE(game->IsInRunningMode());
  EXPECT_FALSE(flypack->isActive);
  EXPECT_TRUE(character->characterController->detectCollisions);
  flypack->stopBeforeLandingChunkDistance = keep;
}

TEST_F(DeathReviveTest, AHeadStartOnlyOnceAndTheHillRideHitWithoutAState) {
  Running();
  Step(10);
  int inputs = 0;
  Listen(game->OnTurboHeadstartInput, [&] { ++inputs; });
  game->Megaheadstart();
  Step(2);
  EXPECT_TRUE(game->IsInSprintMode());
  EXPECT_TRUE(game->Sprint()->headStart);
  game->Megaheadstart();
  EXPECT_EQ(inputs, 2);
  EXPECT_TRUE(game->Sprint()->headStart);
  // In a hill ride with no current state, a critical hit does nothing.
  game->ChangeState(nullptr, engine::Routine());
  character->InHill = true;
  game->OnCriticalHit(C::CriticalHitType::Barrier);
  EXPECT_FALSE(game->isDead);
  character->InHill = false;
}

}  // namespace
}  // namespace death_revive_test
