// The timed power-ups in a run: each one's start, timer and end with its sounds and look, the
// stop kinds, the shield's hit table and its pause in a flight; the power-up pickups themselves;
// and the flight and sprint states entered and left.

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "src/app/AudioPlayer.h"
#include "src/pickups/Coin.h"
#include "src/pickups/PowerupModifiers.h"
#include "src/pickups/SpawnUpgrade.h"
#include "src/pickups/SpecialPickups.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Flypack.h"
#include "src/run/GameCamera.h"
#include "src/run/Running.h"
#include "src/run/Sprint.h"
#include "src/track/OnTriggerObject.h"
#include "src/track/TrackObject.h"
#include "tests/run/SharedRun.h"

namespace {

using engine::GameObject;

// The power-up tests all follow one path: bring the shared run into running mode, add a power-up
// to the character's attachment list or hand it a pickup, let frames pass, then read the flags,
// timers, sounds and look. Sounds come from one audio player, and some state is static, so a test
// clears what it is about to check instead of relying on a fresh world.
class PowerupsTest : public run_test::SharedRun<EnvType::Forest> {
 protected:
  void SetUp() override {
    SharedRun::SetUp();
    // Created only when none exists yet and kept through scene loads, so one player can serve
    // several tests and may still be sounding from earlier work.
    if (!AudioPlayer::Instance())
      if (GameObject* a = engine::Resources::Instantiate("Prefabs/AudioPlayer"))
        engine::DontDestroyOnLoad(a);
    AudioPlayer::SoundWorld = 1;
    list = game->attachment;
  }
  void TearDown() override {
    // The objects go before the shared teardown runs, while the scene that holds them still
    // stands.
    for (GameObject* g : made) engine::Destroy(g);
    made.clear();
    SharedRun::TearDown();
  }

  // Tells whether the named source is playing at this very moment, not whether it ever played, so
  // the check has to come soon after the event. A name without a source gives false.
  bool Heard(const char* name) {
    engine::AudioSource* s = AudioPlayer::Instance()->GetAudioSource(name);
    return s && s->isPlaying();
  }
  // Silences the four sounds these tests listen for, so that a later Heard can only be true
  // because of what happened in between. A test that listens for another name has to add it here.
  void Quiet() {
    for (const char* n : {"bmx_magnet_on", "bmx_magnet_off", "Hr_powerDown", "Hr_powerUp"})
      AudioPlayer::Instance()->StopSound(n);
  }
  float Duration(PropType kind) { return PlayerInfo::Instance().GetPowerupDuration(kind); }
  // Reads the collider itself rather than the magnet's own flag, because a sprint can hold the
  // trigger on after the magnet has ended.
  bool MagnetTriggerOn() {
    auto* col = character->coinMagnetCollider->GetComponent<engine::Collider>();
    return col && col->enabled();
  }
  // A pickup template in the scene, laid as its piece would lay it.
  template <class T>
  T* Laid(const char* templ) {
    GameObject* g = engine::Resources::Instantiate(std::string("Prefabs/Pickups/") + templ);
    if (!g) return nullptr;
    // Registered before the component lookup, so the object is destroyed at teardown even when it
    // has no T and the caller gets null.
    made.push_back(g);
    // Activation goes through the TrackObject, as it does for a laid piece, and puts the pickup
    // into its collectable state before a test touches it.
    if (auto* relay = g->GetComponent<TrackObject>()) relay->Activate();
    return g->GetComponent<T>();
  }

  CharacterAttachmentCollection* list = nullptr;
  std::vector<GameObject*> made;
};

TEST_F(PowerupsTest, CoinMagnetStartsRunsItsTimeAndEndsWithItsSounds) {
  Running();
  Step(5);
  CoinMagnet& magnet = static_cast<CoinMagnet&>(*list->CoinMagnet());
  Quiet();
  list->Add(&magnet);
  // Adding only queues the start as far as these checks go: the flag, sound, trigger and look are
  // read after one frame has let the routine begin.
  Step();
  EXPECT_TRUE(magnet.IsActive);
  EXPECT_TRUE(Heard("bmx_magnet_on"));
  EXPECT_TRUE(MagnetTriggerOn());
  EXPECT_TRUE(PowerupLook::Instance().magnet);
  ASSERT_TRUE(magnet.Powerup);
  float d = Duration(PropType::coinmagnet);
  EXPECT_GT(d, 0);
  // The margin covers the frame that has already run, about 0.017 s at 60 frames a second.
  EXPECT_NEAR(magnet.Powerup->timeLeft, d, 0.05);
  // Cleared in the middle of the run, so the off sound heard below belongs to the timer running
  // out.
  Quiet();
  Seconds(d + 0.1);
  EXPECT_FALSE(magnet.IsActive);
  EXPECT_FALSE(list->IsActive(&magnet));
  EXPECT_TRUE(Heard("bmx_magnet_off"));
  EXPECT_FALSE(MagnetTriggerOn());
  EXPECT_FALSE(PowerupLook::Instance().magnet);
  // Stopped before its time: it ends without the off sound.
  list->Add(&magnet);
  Step(2);
  Quiet();
  magnet.Stop(StopFlag::STOP);
  Step();
  EXPECT_FALSE(magnet.IsActive);
  EXPECT_FALSE(Heard("bmx_magnet_off"));
  // At twice the starting speed a coin 100 units away arrives in a quarter second.
  EXPECT_NEAR(magnet.PullTime(100) * game->NormalizedGameSpeed(), 0.5f, 1e-4);
}

TEST_F(PowerupsTest, AMagnetEndingInASuperSprintLeavesTheTriggerToTheSprint) {
  Running();
  Step(5);
  // The skill choice belongs to the game, not to this test, so it is remembered here and put back
  // at the end.
  DoubleSkillType chosen = game->CurrentSkillType();
  game->CurrentSkillType(DoubleSkillType::SuperSprint);
  CoinMagnet& magnet = static_cast<CoinMagnet&>(*list->CoinMagnet());
  list->Add(&magnet);
  Step();
  game->StartSprint();
  Step(2);
  // The magnet stops while the sprint is still going. Both use the same trigger and look flag, so
  // switching them off here would take the pull away from the super sprint.
  magnet.Stop(StopFlag::STOP);
  Step();
  EXPECT_FALSE(magnet.IsActive);
  EXPECT_TRUE(MagnetTriggerOn());
  EXPECT_TRUE(PowerupLook::Instance().magnet);
  // The 2.2 s beyond the sprint's own time cover its cool-down; only once running mode is back are
  // the trigger and the look expected to be off.
  Seconds(Duration(PropType::sprint) + 2.2);
  ASSERT_TRUE(game->IsInRunningMode());
  EXPECT_FALSE(MagnetTriggerOn());
  EXPECT_FALSE(PowerupLook::Instance().magnet);
  game->CurrentSkillType(chosen);
}

TEST_F(PowerupsTest, ShieldHitsByChargesLeftAndItsStopKinds) {
  Running();
  Step(5);
  Shield& shield = static_cast<Shield&>(*list->Shield());
  PowerupLook& look = PowerupLook::Instance();
  // STOP takes one charge and ends the shield only when none is left: 3 becomes 2 silently, 2
  // becomes 1 with a break, 1 becomes 0 and the shield goes. STOP_NO_ENDING ends it whatever the
  // count, takes no charge and makes neither break nor sound.
  struct Case {
    int charges;
    StopFlag hit;
    int chargesAfter;
    bool stillOn;
    int breaks;
    bool sound;
  } cases[] = {
      {3, StopFlag::STOP, 2, true, 0, false},
      {2, StopFlag::STOP, 1, true, 1, true},  // the gold look breaks to white
      {1, StopFlag::STOP, 0, false, 1, true},
      {1, StopFlag::STOP_NO_ENDING, 1, false, 0, false},
  };
  for (const Case& c : cases) {
    list->Add(&shield);
    Step();
    ASSERT_TRUE(shield.isActive);
    EXPECT_TRUE(look.shield);
    // Set after the start frame, so the case begins from its own count whatever the start gave.
    shield.ShieldNum = c.charges;
    look.SetDun(true);
    // The break counter keeps growing over the cases, so each one compares the difference.
    int breaks = look.shieldCrashes;
    Quiet();
    shield.Stop(c.hit);
    Step();
    EXPECT_EQ(shield.ShieldNum, c.chargesAfter) << c.charges;
    EXPECT_EQ(shield.isActive, c.stillOn) << c.charges;
    EXPECT_EQ(look.shield, c.stillOn) << c.charges;
    EXPECT_EQ(look.shieldCrashes - breaks, c.breaks) << c.charges;
    EXPECT_EQ(Heard("Hr_powerDown"), c.sound) << c.charges;
    if (c.charges == 2) EXPECT_FALSE(look.gold);
    if (c.stillOn) {
      // A shield that survived its hit is removed here, with one or two charges still left, so
      // that the next case adds a fresh one.
      shield.Stop(StopFlag::STOP_NO_ENDING);
      Step();
    }
    EXPECT_FALSE(list->IsActive(&shield));
  }
  // Running out of time ends it with the break.
  list->Add(&shield);
  Step();
  int breaks = look.shieldCrashes;
  Seconds(Duration(PropType::shield) + 0.1);
  EXPECT_FALSE(shield.isActive);
  EXPECT_EQ(look.shieldCrashes - breaks, 1);
}

TEST_F(PowerupsTest, DoubleScoreAndARepeatedPickupThatRestartsIt) {
  Running();
  Step(5);
  auto& ds = static_cast<DoubleScoreMultiplier&>(*list->DoubleScoreMultiplier());
  PlayerInfo& profile = PlayerInfo::Instance();
  list->Add(&ds);
  Step();
  EXPECT_TRUE(profile.doubleScore());
  EXPECT_TRUE(PowerupLook::Instance().doubleScore);
  Seconds(1);
  // About one second less than a full timer, which makes a restart measurable.
  float left = ds.Powerup->timeLeft;
  // A second pickup: off until its fresh routine's first step, then a full timer again.
  list->Add(&ds);
  EXPECT_FALSE(profile.doubleScore());
  Step();
  EXPECT_TRUE(profile.doubleScore());
  // Both timers are read after a start frame, so a full restart puts them about 1 s apart; 0.9
  // leaves room for rounding.
  EXPECT_GT(ds.Powerup->timeLeft, left + 0.9f);
  Quiet();
  // One duration is enough to end it, so the second pickup replaced the remaining time and did not
  // add to it.
  Seconds(Duration(PropType::doubleMultiplier) + 0.1);
  EXPECT_FALSE(profile.doubleScore());
  EXPECT_FALSE(PowerupLook::Instance().doubleScore);
  EXPECT_TRUE(Heard("Hr_powerDown"));
}

TEST_F(PowerupsTest, AFlightPausesTheShieldButNotTheMagnet) {
  Running();
  Step(5);
  Shield& shield = static_cast<Shield&>(*list->Shield());
  CoinMagnet& magnet = static_cast<CoinMagnet&>(*list->CoinMagnet());
  list->Add(&shield);
  list->Add(&magnet);
  Step();
  float shieldLeft = shield.powerup->timeLeft, magnetLeft = magnet.Powerup->timeLeft;
  game->StartFlypack();
  Seconds(2);
  ASSERT_TRUE(game->IsInFlypackMode());
  EXPECT_TRUE(shield.Paused());
  EXPECT_TRUE(shield.isActive);
  // Compared for equality because a paused timer must not lose even one frame over the two seconds
  // of flight.
  EXPECT_FLOAT_EQ(shield.powerup->timeLeft, shieldLeft);
  EXPECT_LT(magnet.Powerup->timeLeft, magnetLeft - 1.9f);
  // At most 2400 frames, 40 seconds at 60 a second: a flight that never ends then fails the next
  // assertion and does not hang the test.
  for (int i = 0; i < 60 * 40 && game->IsInFlypackMode(); ++i) Step();
  ASSERT_TRUE(game->IsInRunningMode());
  EXPECT_FALSE(shield.Paused());
  Step(2);
  // The timer goes on from the value it was paused at, so after two running frames it is just
  // below it.
  EXPECT_LT(shield.powerup->timeLeft, shieldLeft);
  shield.Stop(StopFlag::STOP_NO_ENDING);
  Step();
}

TEST_F(PowerupsTest, AFlightClimbsFliesItsDistanceAndLands) {
  Running();
  Step(10);
  Flypack* flypack = game->Jetpack();
  int starts = 0, stops = 0, late = 0, hide = 0;
  Listen(flypack->OnStart, [&] { ++starts; });
  Listen(flypack->OnStop, [&] { ++stops; });
  Listen(flypack->OnDeactivateTurboHeadstart, [&] { ++late; });
  Listen(flypack->OnHidTurboHeadstartButtons, [&] { ++hide; });
  // Read before the flight begins, since the flight speed is derived from it.
  float level = game->currentLevelSpeed;
  game->StartFlypack();
  Step();
  ASSERT_TRUE(game->IsInFlypackMode());
  EXPECT_TRUE(flypack->isActive);
  EXPECT_EQ(starts, 1);
  float v = flypack->flypackSpeed;
  // The flight goes at twice the level speed; the margin of a twentieth of the level speed allows
  // for small differences between the two readings.
  EXPECT_NEAR(v, level * 2, level * 0.05f);
  EXPECT_FLOAT_EQ(flypack->flyingDuration, Duration(PropType::flypack));
  // The distance covered in 1.5 s at flight speed, for example 300 units at a speed of 200.
  EXPECT_FLOAT_EQ(flypack->flyAheadDistance, v * 1.5f);
  EXPECT_FLOAT_EQ(game->currentSpeed, v);
  EXPECT_FALSE(character->characterController->detectCollisions);
  // Just past those 1.5 s, by which time the runner has to be at the flying height.
  Seconds(1.6);
  EXPECT_NEAR(character->transform()->Position().y, 95, 0.5);
  EXPECT_NEAR(flypack->extendedFlyDuration, flypack->flypackDistance / v, 1e-3);
  int frames = 0;
  while (game->IsInFlypackMode() && frames < 60 * 40) {
    Step();
    ++frames;
  }
  // The frames are counted from after the climb, so extendedFlyDuration covers the level flight
  // alone. The 0.1 s margin takes up the part of it that passed before counting began.
  EXPECT_NEAR(frames / 60.0, flypack->extendedFlyDuration, 0.1);
  EXPECT_TRUE(game->IsInRunningMode());
  EXPECT_FALSE(flypack->isActive);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(late, 1);
  // Unlike the other three events, this one is raised repeatedly during a flight, so a listener
  // must cope with being called more than once.
  EXPECT_GT(hide, 1);
  EXPECT_TRUE(character->characterController->detectCollisions);
}

TEST_F(PowerupsTest, ASprintAndAHeadStartRunTheirTimesCoolDownAndReturnToRunning) {
  Running();
  Step(10);
  Sprint* sprint = game->Sprint();
  int ends = 0;
  Listen(sprint->OnSprintEnd, [&] { ++ends; });
  struct Case {
    bool headStart;
    // The speed of the plain sprint's row is not used: its expected speed comes from the level
    // speed. A head start takes its speed from the table and lasts one second longer than its
    // table duration.
    float duration, speed;
  } cases[] = {
      {false, Duration(PropType::sprint), 0},
      {true, Duration(PropType::headstart2000) + 1,
       PlayerInfo::Instance().GetPowerupSpeed(PropType::headstart2000)},
  };
  for (const Case& c : cases) {
    int before = ends;
    if (c.headStart)
      game->Megaheadstart();
    else
      game->StartSprint();
    Step(2);
    ASSERT_TRUE(game->IsInSprintMode());
    EXPECT_EQ(sprint->headStart, c.headStart);
    EXPECT_TRUE(sprint->isActive);
    // Read at the moment of the check, because the level speed may have moved since the sprint
    // began.
    float expected = c.headStart ? c.speed : game->currentLevelSpeed * 2;
    EXPECT_NEAR(game->currentSpeed, expected, expected * 0.02f);
    // The waits straddle the end of the timer: about 0.2 s before it there is no cool-down, 0.1 s
    // after it the cool-down runs with the sprint still active, and 2.2 s after it running mode is
    // back.
    Seconds(c.duration - 0.2);
    EXPECT_FALSE(sprint->inColding);
    Seconds(0.3);
    EXPECT_TRUE(sprint->inColding);
    EXPECT_TRUE(sprint->isActive);
    Seconds(2.1);
    EXPECT_TRUE(game->IsInRunningMode()) << c.headStart;
    EXPECT_FALSE(sprint->isActive);
    EXPECT_FALSE(sprint->headStart);
    // The end is announced once per sprint, after the cool-down, and the same listener counts both
    // cases.
    EXPECT_EQ(ends, before + 1);
    EXPECT_LT(sprint->Powerup->timeLeft, 0);
  }
}

TEST_F(PowerupsTest, PowerupPickupsCollectOnceAndStartTheirPowerup) {
  Running();
  Step(5);
  GameStats& stats = GameStats::Instance();
  auto* shieldPickup = Laid<ShieldPickup>("ShieldPickup");
  ASSERT_TRUE(shieldPickup);
  EXPECT_TRUE(shieldPickup->canPickup);
  ASSERT_TRUE(shieldPickup->meshRenderer);
  EXPECT_TRUE(shieldPickup->meshRenderer->enabled());
  int shields = stats.shieldPickups();
  Quiet();
  // Sound, count, hidden mesh and the entry in the list are all checked without a frame in
  // between, so they must happen inside this call.
  character->NotifyPickup(shieldPickup);
  EXPECT_TRUE(Heard("Hr_powerUp"));
  EXPECT_EQ(stats.shieldPickups(), shields + 1);
  EXPECT_TRUE(list->IsActive(list->Shield()));
  EXPECT_FALSE(shieldPickup->canPickup);
  EXPECT_FALSE(shieldPickup->meshRenderer->enabled());
  EXPECT_FALSE(shieldPickup->pickupCollider->enabled());
  // With canPickup already false a second touch changes nothing, so overlapping contacts cannot
  // count a pickup twice.
  character->NotifyPickup(shieldPickup);
  EXPECT_EQ(stats.shieldPickups(), shields + 1);

  // The key goes into the profile at once.
  auto* gem = Laid<GemPickup>("GemPickup");
  ASSERT_TRUE(gem);
  int keys = PlayerInfo::Instance().amountOfKeys();
  character->NotifyPickup(gem);
  EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 1);

  auto* magnetPickup = Laid<CoinMagnetPickup>("CoinMagnetPickup");
  auto* doublePickup = Laid<DoubleScoreMultiplierPickup>("DoubleScoreMultiplierPickup");
  ASSERT_TRUE(magnetPickup && doublePickup);
  character->NotifyPickup(magnetPickup);
  character->NotifyPickup(doublePickup);
  EXPECT_TRUE(list->IsActive(list->CoinMagnet()));
  EXPECT_TRUE(list->IsActive(list->DoubleScoreMultiplier()));

  auto* sprintPickup = Laid<SprintPickup>("SprintPickup");
  ASSERT_TRUE(sprintPickup);
  int sprints = stats.sprintPickups();
  character->NotifyPickup(sprintPickup);
  // The pickup counts at once, but the sprint mode is checked only after a frame.
  Step();
  EXPECT_TRUE(game->IsInSprintMode());
  EXPECT_EQ(stats.sprintPickups(), sprints + 1);

  // A push trigger works only in a sprint; at the right edge it only locks the lanes.
  GameObject* push = GameObject::Create("push");
  made.push_back(push);
  auto* pushRight = push->AddComponent<ForceMovePickup>();
  // The lane lock is a static flag returned by reference, so it is cleared before and after the
  // push to keep other tests unaffected. The push relies on the sprint started above.
  Running::NoRightAndLeftCtl() = false;
  character->currentTrackIndex = 2;
  pushRight->NotifyPickup(nullptr);
  EXPECT_TRUE(Running::NoRightAndLeftCtl());
  Running::NoRightAndLeftCtl() = false;

  list->Shield()->Stop(StopFlag::STOP_NO_ENDING);
  list->StopWithNoEnding();
  Step();
}

TEST_F(PowerupsTest, JumpPickupsWaitOutAFlightAndPushTriggersNeedASprint) {
  Running();
  Step(5);
  GameObject* g = GameObject::Create("bound");
  made.push_back(g);
  g->AddComponent<TrackObject>();
  auto* bound = g->AddComponent<BoundJumpPickup>();
  // Activated once the jump pickup is on the object, so that it is collectable before the flight
  // begins.
  g->GetComponent<TrackObject>()->Activate();
  auto* push = g->AddComponent<ForceMovePickup>();
  Running::NoRightAndLeftCtl() = false;
  push->NotifyPickup(nullptr);
  EXPECT_FALSE(Running::NoRightAndLeftCtl());  // not sprinting: nothing at all
  game->StartFlypack();
  Step();
  ASSERT_TRUE(game->IsInFlypackMode());
  character->NotifyPickup(bound);
  // Touched in flight, the pickup is not used up; the same object is collected after landing.
  EXPECT_TRUE(bound->canPickup);
  for (int i = 0; i < 60 * 40 && game->IsInFlypackMode(); ++i) Step();
  character->NotifyPickup(bound);
  EXPECT_FALSE(bound->canPickup);
}

TEST_F(PowerupsTest, TriggersActOnEveryTouchAndTheViewResetSnapsInAFlight) {
  Running();
  Step(5);
  GameObject* g = GameObject::Create("triggers");
  made.push_back(g);
  auto* lock = g->AddComponent<OutCtlPickup>();
  // One component is touched three times and still acts on the last, so it has no once-only guard.
  // Ending on true leaves the lanes unlocked.
  for (bool canctl : {false, false, true}) {
    lock->canctl = canctl;
    lock->NotifyPickup(nullptr);
    EXPECT_EQ(Running::NoRightAndLeftCtl(), !canctl);
  }
  auto* reset = g->AddComponent<RevertFOVPickup>();
  reset->IsRevertFov = true;
  game->StartFlypack();
  Step(3);
  ASSERT_TRUE(game->IsInFlypackMode());
  engine::Camera* cam = GameCamera::Instance()->Camera();
  // A value set by hand so that the reset has something to correct.
  cam->fieldOfView = 100;
  reset->NotifyPickup(nullptr);
  Step(2);
  // The running view is divided by the aspect ratio, so an aspect of 0.5 doubles it. Being this
  // close after two frames rules out a slow return.
  EXPECT_NEAR(cam->fieldOfView, game->Running()->cameraFOV / cam->aspect(), 1e-3);
}

TEST_F(PowerupsTest, CoinsTurnDoubleOnlyPastTheIntensiveDistanceAndDecideAtActivation) {
  Running();
  Step(2);
  GameObject* g = GameObject::Create("coin");
  made.push_back(g);
  GameObject::Create("pivot", g->transform());
  g->AddComponent<TrackObject>();
  auto* coin = g->AddComponent<Coin>();
  // For this kind the table's duration is used as a distance along the track, not as seconds.
  float from = Duration(PropType::CoinIntensive);
  ASSERT_GT(from, 0);
  // Both conditions are needed: a position at or past the distance and a draw of 70 or more. Draws
  // from 0 to 99 therefore give 30 doubles in 100.
  struct Case {
    float z;
    int draw;
    bool isDouble;
  } cases[] = {{from - 1, 99, false}, {from, 69, false}, {from, 70, true}, {from + 500, 99, true}};
  for (const Case& c : cases) {
    character->z = c.z;
    coin->SetCoin(c.draw);
    EXPECT_EQ(coin->isDouble, c.isDouble) << c.z << " / " << c.draw;
  }
  // Decided when laid: a coin laid short of the distance stays single once the runner passes.
  int doubles = 0;
  character->z = from - 1;
  for (int i = 0; i < 200; ++i) {
    coin->OnActivate();
    doubles += coin->isDouble;
  }
  EXPECT_EQ(doubles, 0);
  character->z = from + 1;
  EXPECT_FALSE(coin->isDouble);
  for (int i = 0; i < 200; ++i) {
    coin->OnActivate();
    doubles += coin->isDouble;
  }
  // The mean is 60 of 200 with a deviation of about 6.5, so both bounds lie more than four
  // deviations away and chance hardly ever fails them.
  EXPECT_GT(doubles, 30);  // about three in ten
  EXPECT_LT(doubles, 95);
}

// A collected chest goes whole (box, lid, band and lock) with the power-up sound, and counts once.
TEST_F(PowerupsTest, ACollectedChestGoesWholeWithItsSound) {
  Running();
  Step(5);
  auto* chest = Laid<ChestPickup>("ChestPickup");
  ASSERT_TRUE(chest);
  std::vector<engine::Renderer*> parts =
      chest->transform()->Find("Model")->gameObject()->GetComponentsInChildren<engine::Renderer>();
  // The fixed count makes sure that the loops below see the whole chest; a model with another
  // number of parts needs this number changed.
  ASSERT_EQ(parts.size(), 4u);
  for (engine::Renderer* r : parts) EXPECT_TRUE(r->enabled()) << r->gameObject()->Name();
  GameStats& stats = GameStats::Instance();
  int before = stats.chestPickups();
  Quiet();
  character->NotifyPickupCheck(chest);
  EXPECT_TRUE(Heard("Hr_powerUp"));
  for (engine::Renderer* r : parts) EXPECT_FALSE(r->enabled()) << r->gameObject()->Name();
  EXPECT_NE(stats.chestPickups(), before);
  int after = stats.chestPickups();
  // The second touch finds the chest already taken, so the count must stay where the first one
  // left it.
  character->NotifyPickupCheck(chest);
  EXPECT_EQ(stats.chestPickups(), after);
  // The next activation of its piece shows it whole again.
  chest->OnActivate();
  for (engine::Renderer* r : parts) EXPECT_TRUE(r->enabled()) << r->gameObject()->Name();
}

TEST_F(PowerupsTest, TheSpawnPointTemplateHoldsOneCollectablePerKind) {
  GameObject* g = engine::Resources::Instantiate("Prefabs/Pickups/SpawnUpgrade");
  ASSERT_TRUE(g);
  made.push_back(g);
  auto* spawn = g->GetComponent<SpawnUpgrade>();
  ASSERT_TRUE(spawn);
  // All six slots are checked first because the lines below dereference them.
  ASSERT_TRUE(spawn->doubleScoreMultiplier && spawn->sprint && spawn->shield &&
              spawn->magnetBooster && spawn->gem && spawn->chest);
  EXPECT_TRUE(spawn->doubleScoreMultiplier->GetComponentInChildren<DoubleScoreMultiplierPickup>());
  EXPECT_TRUE(spawn->sprint->GetComponentInChildren<SprintPickup>());
  EXPECT_TRUE(spawn->shield->GetComponentInChildren<ShieldPickup>());
  EXPECT_TRUE(spawn->magnetBooster->GetComponentInChildren<CoinMagnetPickup>());
  EXPECT_TRUE(spawn->gem->GetComponentInChildren<GemPickup>());
  EXPECT_TRUE(spawn->chest->GetComponentInChildren<ChestPickup>());
  EXPECT_EQ(log->Errors(), 0);
}

// The laid straights carry weekly-token spawn points, one token per campaign version; with no
// weekly pack on local data every token stays off.
TEST_F(PowerupsTest, LaidPiecesCarryWeeklyTokenPointsThatStayOffWithoutAPack) {
  Running();
  Step(30);
  std::vector<CollectUpgrade*> points;
  // Inactive objects are searched too, so pooled pieces turn up and are filtered out by their
  // active state and their height.
  for (CollectUpgrade* p : engine::FindObjectsOfType<CollectUpgrade>(true))
    if (p->gameObject()->ActiveInHierarchy() && p->transform()->Position().y > -500)
      points.push_back(p);  // laid, not parked in a pool
  // Without this the loop could pass over an empty list and prove nothing.
  ASSERT_FALSE(points.empty());
  for (CollectUpgrade* p : points) {
    SCOPED_TRACE(p->gameObject()->Name());
    for (auto* token : {&p->task1, &p->task2, &p->task4, &p->task5}) {
      ASSERT_TRUE(token->Get());
      EXPECT_TRUE((*token)->GetComponent<CollectPickup>());
      // Tests the token's own flag, since its parents are active and would not hide it.
      EXPECT_FALSE((*token)->ActiveSelf());
    }
  }
  EXPECT_EQ(log->Errors(), 0);
}

}  // namespace
