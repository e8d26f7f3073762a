// The rides: the mine cart's boarding, delays, stops and markers, and the hill ride's markers,
// its clips and its end, in a real run of the Mine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "src/meta/UIModelController.h"
#include "src/run/CharacterAttachmentCollection.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterRendering.h"
#include "src/run/HillAttach.h"
#include "src/run/HillAttachPickup.h"
#include "src/run/RunHooks.h"
#include "src/run/Tramcar.h"
#include "src/run/TramcarPickup.h"
#include "tests/run/SharedRun.h"

namespace {

using engine::Vector3;

// Fixture for rides in the Mine. Cart, hill ride and game are singletons shared by the tests, so
// each test starts by ending any ride left over and destroys the markers it made.
class RidesTest : public run_test::SharedRun<EnvType::Mine> {
 protected:
  void SetUp() override {
    SharedRun::SetUp();
    // Ends a ride that an earlier test may have left; the stop is cooperative, so frames must run
    // before it takes effect.
    cart().Stop(StopFlag::STOP_NO_ENDING);
    Step(2);
  }
  void TearDown() override {
    for (engine::GameObject* o : made_) engine::Destroy(o);
    made_.clear();
    SharedRun::TearDown();
  }
  static Tramcar& cart() { return Tramcar::Instance(); }
  static HillAttach& hill() { return HillAttach::Instance(); }

  // Creates an object that the fixture destroys in TearDown; tests must not destroy it themselves.
  engine::GameObject* Make(const std::string& name, Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    made_.push_back(go);
    return go;
  }
  // A run at a steady speed, the runner in the middle lane.
  void RunAt(float speed) {
    Running();
    // Equal bounds keep the speed from growing during the run, so distances can be worked out from
    // frames: at 150 and 60 frames a second the runner covers 2.5 units a frame.
    game->speed.min = game->speed.max = speed;
    game->currentSpeed = speed;
    Step(30);
  }
  Vector3 Runner() const { return character->transform()->Position(); }
  engine::Transform* CartT() const { return cart().currentTramcar.Get(); }
  // Seated means that the cart hangs on the cart bone of the character's current model. Without a
  // cart or a model the answer is false.
  bool Mounted() const {
    engine::Transform* t = CartT();
    CharacterModel* m = character->characterModel.Get();
    return t && m && t->Parent() == m->BoneTramcar();
  }
  // The waiting cart `ahead` units in front of the runner, and the ride started.
  void StartRide(float ahead) {
    engine::GameObject* marker = Make("marker", Runner() + Vector3(0, 0, ahead));
    // The cart is placed at the marker before the ride is added, since the ride waits for the
    // runner to come near the cart. The list then steps the ride once a frame like any other
    // modifier.
    cart().SetTramcarActive(marker->transform(), true);
    game->attachment->Add(&cart());
  }
  // Steps until the runner sits in the cart (at most two seconds).
  bool RideUntilMounted() {
    // The bound keeps a ride that never boards from hanging the test; callers assert on the
    // result.
    for (int i = 0; i < 120 && !Mounted(); ++i) Step();
    return Mounted();
  }

  std::vector<engine::GameObject*> made_;
};

TEST_F(RidesTest, AtOneHundredFiftyTheRunnerBoardsWithinTwoFramesOfTheCart) {
  RunAt(150);
  StartRide(90);
  // -1 stands for not boarded yet and keeps the loop going; the gap at boarding replaces it.
  float before = 0, atBoarding = -1;
  for (int i = 0; i < 120 && atBoarding < 0; ++i) {
    // Taken before the step, so after the loop it holds the gap one frame before boarding, to
    // compare with the gap in the boarding frame.
    before = CartT()->Position().z - Runner().z;
    Step();
    if (cart().IsActive()) atBoarding = CartT()->Position().z - Runner().z;
  }
  ASSERT_GE(atBoarding, 0) << "never boarded";
  // Two frames at 150 are 5 units: the runner boards in the first frame that brings it that
  // close (it covers 2.5 a frame), not before.
  EXPECT_GT(before, 5.0f);
  EXPECT_LE(atBoarding, 5.0f + 1e-3f);
  // The frame before, the gap was still over 5, and one frame closes 2.5, so more than 2.5 must
  // remain; 2.4 leaves room for rounding.
  EXPECT_GT(atBoarding, 2.4f);
  EXPECT_TRUE(RideUntilMounted());
  EXPECT_TRUE(character->InMine);
  // The ride swaps colliders: the one for running on foot goes off while the cart's capsule is on.
  // Both must change back at the end.
  EXPECT_FALSE(character->characterCollider->enabled());
  EXPECT_TRUE(character->tramcarCapsuleCollider->enabled());
  // Control is taken from the player on the approach and must be given back once the runner is
  // seated.
  EXPECT_FALSE(game->_unHandlable);
}

TEST_F(RidesTest, LeaningInTheCartShiftsItsCollidersAndBlendsTheCartsLeanClip) {
  RunAt(150);
  StartRide(30);
  ASSERT_TRUE(RideUntilMounted());
  Step(30);  // past the boarding clips
  CharacterRendering* r = CharacterRendering::Instance();
  bool girl = character->characterModel->IsGirl != 0;
  Vector3 rest = character->tramcarColliderCenter;
  character->Lean(0.5f);
  // A full lean shifts the collider by 3 units, so 0.5 gives 1.5.
  EXPECT_NEAR(character->tramcarCapsuleCollider->Center().x, rest.x + 1.5f, 1e-4);
  // Clips for the female body carry the suffix "_nv".
  EXPECT_EQ(r->leanAnimation, std::string("cart_leanR") + (girl ? "_nv" : ""));
  engine::AnimationState* s = r->characterAnimation->State(r->leanAnimation);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->enabled);
  EXPECT_GT(s->weight, 0);
  EXPECT_EQ(s->layer, 2);
  character->OutLean();
  EXPECT_NEAR(character->tramcarCapsuleCollider->Center().x, rest.x, 1e-4);
  EXPECT_TRUE(r->leanAnimation.empty());
  // Off the ride there is no leaning.
  cart().Stop(StopFlag::STOP);
  // The stop takes effect when the ride is next stepped, so a frame must pass before the lean is
  // tried.
  Step();
  character->Lean(0.5f);
  EXPECT_NEAR(character->tramcarCapsuleCollider->Center().x, rest.x, 1e-4);
}

TEST_F(RidesTest, TheListenersDelayKeepsTheRunnerOutOfTheCartForThatLong) {
  struct Case {
    float delay;
    // At 60 frames a second: 1.2 s * 60 = 72.
    int framesUnmounted;  // after the boarding frame
  } cases[] = {{0, 0}, {1.2f, 72}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.delay);
    RunAt(150);
    // The float a listener returns is the delay before the runner is seated. The lambda refers to
    // the loop's case, so it has to be removed before that case ends.
    uint64_t id = cart().OnEnterTramcar.Add([&](engine::GameObject*, bool) { return k.delay; });
    StartRide(40);
    while (!cart().IsActive()) Step();
    double boarded = engine::Time::GameTime();
    // Without a delay, boarding and sitting down fall in the same frame.
    EXPECT_EQ(Mounted(), k.framesUnmounted == 0);
    int frames = 0;
    while (!Mounted() && frames < 200) {
      // The player has no control for the whole wait, not just on the approach.
      EXPECT_TRUE(game->_unHandlable);
      Step();
      ++frames;
    }
    cart().OnEnterTramcar.Remove(id);
    EXPECT_NEAR(frames, k.framesUnmounted, 1);
    // Allows one and a half frames, since boarding and mounting are only seen at frame ends.
    EXPECT_NEAR(engine::Time::GameTime() - boarded, k.delay, 1.5 / 60);
    // The menu ends the ride, so the next case starts from a fresh run.
    game->StartTopMenu();
    Step(3);
  }
}

TEST_F(RidesTest, StopLeavesTheCartAboveTheTrackAndStopNoEndingHidesIt) {
  std::vector<bool> reported;
  Listen(cart().OnExitTramcar, [&](bool noEnding) { reported.push_back(noEnding); });
  for (StopFlag flag : {StopFlag::STOP, StopFlag::STOP_NO_ENDING}) {
    SCOPED_TRACE(static_cast<int>(flag));
    RunAt(150);
    StartRide(30);
    ASSERT_TRUE(RideUntilMounted());
    // Drops whatever was reported so far, so that only the exit caused by this stop is compared.
    reported.clear();
    cart().Stop(flag);
    Step();
    EXPECT_FALSE(cart().IsActive());
    EXPECT_FALSE(game->attachment->IsActive(&cart()));
    EXPECT_EQ(CartT()->Parent(), nullptr);
    // Both stops detach the cart and park it 1000 units up, out of the way of the track; they
    // differ only in whether it stays shown.
    EXPECT_NEAR(CartT()->Position().y, 1000, 1e-3);
    EXPECT_EQ(CartT()->gameObject()->ActiveSelf(), flag == StopFlag::STOP);
    // The listener gets true for a stop without ending and false for a normal one.
    EXPECT_EQ(reported, std::vector<bool>{flag == StopFlag::STOP_NO_ENDING});
    EXPECT_TRUE(character->characterCollider->enabled());
    EXPECT_FALSE(character->tramcarCapsuleCollider->enabled());
    EXPECT_FALSE(character->InMine);
    game->StartTopMenu();
    Step(3);
  }
}

TEST_F(RidesTest, AStopBeforeTheCartIsReachedPassesThroughInOneFrame) {
  RunAt(150);
  int entered = 0, exited = 0;
  // Counts entries through a reference to a local, so it is removed by its id before the test
  // returns.
  uint64_t id = cart().OnEnterTramcar.Add([&](engine::GameObject*, bool) {
    ++entered;
    return 0.0f;
  });
  Listen(cart().OnExitTramcar, [&](bool) { ++exited; });
  // 400 units take about 160 frames at this speed, so after three frames the ride is surely still
  // waiting.
  StartRide(400);
  Step(3);
  EXPECT_TRUE(game->_unHandlable);
  cart().Stop(StopFlag::STOP);
  Step();
  cart().OnEnterTramcar.Remove(id);
  EXPECT_EQ(entered, 0);
  // The exit is reported even though no entry was, so exit listeners must not rely on having seen
  // an entry.
  EXPECT_EQ(exited, 1);
  EXPECT_FALSE(cart().IsActive());
  EXPECT_FALSE(game->attachment->IsActive(&cart()));
  EXPECT_FALSE(game->_unHandlable);
  EXPECT_FALSE(Mounted());
  EXPECT_TRUE(character->characterCollider->enabled());
}

TEST_F(RidesTest, TheCartMarkerPlacesTheCartMovesItsTriggerUnlessFixedAndEndsTheRide) {
  RunAt(110);
  // Builds a marker with its trigger off centre on all three axes, to show which of them an
  // activation changes. The fixed one lies nearer, at 300, the moving one at 1200.
  auto marker = [&](bool fix) {
    engine::GameObject* go = Make("TramcarMarker", Runner() + Vector3(0, 0, fix ? 300 : 1200));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter(Vector3(1, 2, 3));
    auto* p = go->AddComponent<TramcarPickup>();
    p->trigger = box;
    p->fix = fix;
    p->canLean = true;
    return p;
  };
  TramcarPickup* fixed = marker(true);
  TramcarPickup* moving = marker(false);
  cart().SetTramcarDeActive();  // not waiting at a marker the track laid
  fixed->OnActivate();
  EXPECT_EQ(fixed->trigger->Center().z, 3);
  moving->OnActivate();
  float at110 = moving->trigger->Center().z;
  // The trigger goes 20 units plus one jump length, at the current speed, to the near side of the
  // marker; x keeps its 1. A faster run has a longer jump, so at 220 the trigger lies further back
  // still.
  EXPECT_NEAR(at110, -20 - character->JumpLength(110, character->jumpHeightNormal), 1e-3);
  EXPECT_EQ(moving->trigger->Center().x, 1);
  game->currentSpeed = 220;
  moving->OnActivate();
  EXPECT_LT(moving->trigger->Center().z, at110);
  // The cart waits, shown, at the first marker: the ride's later markers, laid with it, leave
  // it there while it lies ahead of the runner.
  EXPECT_NEAR(CartT()->Position().z, fixed->transform()->Position().z, 1e-3);
  EXPECT_TRUE(CartT()->gameObject()->ActiveSelf());

  game->currentSpeed = 150;
  StartRide(30);
  ASSERT_TRUE(RideUntilMounted());
  fixed->OnActivate();  // a marker laid during the ride leaves the cart on the runner
  EXPECT_TRUE(Mounted());
  // Taking this marker ends the ride and switches its trigger off at once. The cart leaves the
  // runner only in the next frame, when the list steps the stopped ride.
  fixed->NotifyTake();
  EXPECT_FALSE(cart().IsActive());
  EXPECT_FALSE(fixed->trigger->enabled());
  Step();
  EXPECT_FALSE(Mounted());
  EXPECT_FALSE(game->attachment->IsActive(&cart()));
  // Parked after the ride, the cart goes to the next marker laid.
  moving->OnActivate();
  EXPECT_NEAR(CartT()->Position().z, moving->transform()->Position().z, 1e-3);
  // A second touch in the same activation does nothing.
  StartRide(30);
  ASSERT_TRUE(RideUntilMounted());
  // This marker was taken above and has not been activated since, so it is still spent and the new
  // ride must go on.
  fixed->NotifyTake();
  Step(2);
  EXPECT_TRUE(Mounted());
}

TEST_F(RidesTest, AReturnToTheMenuDuringARideLeavesNoCartOnTheRunner) {
  RunAt(150);
  StartRide(30);
  ASSERT_TRUE(RideUntilMounted());
  game->StartTopMenu();
  Step(3);
  EXPECT_FALSE(cart().IsActive());
  EXPECT_FALSE(Mounted());
  // Hidden as after a stop without ending, not left shown as after a normal stop.
  EXPECT_FALSE(CartT()->gameObject()->ActiveSelf());
  EXPECT_FALSE(character->InMine);
  EXPECT_TRUE(character->characterCollider->enabled());
  // The next run starts on foot.
  RunAt(150);
  EXPECT_FALSE(Mounted());
  EXPECT_FALSE(game->_unHandlable);
}

TEST_F(RidesTest, ARevivedRunnerRidesOnInItsCart) {
  RunAt(150);
  StartRide(30);
  ASSERT_TRUE(RideUntilMounted());
  character->stopColliding = false;
  // No real obstacle was struck, so the tag of the hit is set by hand before the hit is reported.
  character->lastHitTag = "HitTrain";
  character->NotifyCriticalHit();
  Step(5);
  ASSERT_TRUE(game->isDead);
  run->AcceptRevive();
  // Reviving takes some frames; the wait is limited to five seconds.
  for (int i = 0; i < 300 && !game->IsInRunningMode(); ++i) Step();
  ASSERT_TRUE(game->IsInRunningMode());
  // A few more frames, to catch a ride that survives the revive itself but is dropped just after.
  Step(10);
  EXPECT_TRUE(cart().IsActive());
  EXPECT_TRUE(Mounted());
  EXPECT_TRUE(CartT()->gameObject()->ActiveInHierarchy());
  // The revive must not bring back the collider for running on foot while the runner is in the
  // cart.
  EXPECT_FALSE(character->characterCollider->enabled());
}

// ---------------------------------------------------------------- hill and fall

class HillRideTest : public RidesTest {
 protected:
  void SetUp() override {
    RidesTest::SetUp();
    RunHooks& h = RunHooks::Instance();
    // The hooks are global, so the old ones are kept for TearDown to put back.
    savedPlay_ = h.playCutScene;
    savedReady_ = h.cutScenesReady;
    // The cut-scenes are only recorded, so the rides end their start-up as without a controller.
    h.playCutScene = [this](const std::string& d) { directors.push_back(d); };
    h.cutScenesReady = [] { return false; };
  }
  void TearDown() override {
    // The recording hook holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    RunHooks::Instance().playCutScene = savedPlay_;
    RunHooks::Instance().cutScenesReady = savedReady_;
    // A test that stops at a failed ASSERT may leave the runner in the hill; later tests must not
    // inherit that.
    character->InHill = character->InHillbyFall = false;
    RidesTest::TearDown();
  }
  // Makes a marker `ahead` units in front of the runner with its start place 20 units further on.
  // The fields are filled in before OnActivate, so it comes back ready for NotifyTake.
  HillAttachPickup* Marker(HillAttachPickup::HillType type, bool fall, float ahead,
                           bool lean = false) {
    engine::GameObject* go = Make("HillMarker", Runner() + Vector3(0, 0, ahead));
    engine::GameObject* place = engine::GameObject::Create("StartPlace", go->transform());
    place->transform()->SetLocalPosition(Vector3(0, 0, 20));
    auto* p = go->AddComponent<HillAttachPickup>();
    p->trigger = go->AddComponent<engine::BoxCollider>();
    p->StartPlace = place->transform();
    p->hilltype = type;
    p->IsFall = fall;
    p->canLean = lean;
    p->OnActivate();
    return p;
  }
  std::vector<std::string> directors;

 private:
  std::function<void(const std::string&)> savedPlay_;
  std::function<bool()> savedReady_;
};

TEST_F(HillRideTest, AnEntryTouchedTwiceStartsOnceAndEachMarkerPicksItsCutScene) {
  struct Case {
    bool fall;
    const char* into;
    const char* end;
  } cases[] = {{false, "Director_HillInto_start", "Director_HillEnd_start"},
               {true, "Director_FallInto_start", "Director_FallEnd_start"}};
  // The cut-scenes are only recorded, so the rides end their start-up as without a controller.
  struct NoController {
    // Saves the hook when built and restores it when the test's scope ends, also after an early
    // return from a failed ASSERT.
    std::function<bool()> saved = RunHooks::Instance().cutScenesReady;
    NoController() { RunHooks::Instance().cutScenesReady = [] { return false; }; }
    ~NoController() { RunHooks::Instance().cutScenesReady = saved; }
  } noController;
  std::vector<bool> exits;
  Listen(hill().OnExitTramcar, [&](bool restart) { exits.push_back(restart); });
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fall);
    directors.clear();
    RunAt(150);
    int entries = 0;
    // Counts only calls that report an entry, and asks for no delay.
    uint64_t id = hill().OnEnterTramcar.Add([&](engine::GameObject*, bool into) {
      if (into) ++entries;
      return 0.0f;
    });
    HillAttachPickup* in = Marker(HillAttachPickup::HillType::HillInto, k.fall, 60);
    in->NotifyTake();
    in->NotifyTake();
    // The hill flags change as soon as the marker is taken, without a frame in between.
    EXPECT_TRUE(character->InHill);
    EXPECT_EQ(character->InHillbyFall, k.fall);
    EXPECT_EQ(directors, std::vector<std::string>{k.into});
    // The start place is 60 + 20 = 80 units ahead, about 0.53 s at 150, so the start-up is well
    // over by then.
    Seconds(1.5);
    EXPECT_EQ(entries, 1);
    // The modifier covers only the start-up and then leaves the list. Being in the hill is kept by
    // the character's flags until the way out.
    EXPECT_FALSE(game->attachment->IsActive(&hill()));
    EXPECT_FALSE(game->_unHandlable);

    exits.clear();
    HillAttachPickup* out = Marker(HillAttachPickup::HillType::HillOut, k.fall, 60);
    out->NotifyTake();
    EXPECT_FALSE(character->InHill);
    EXPECT_FALSE(character->InHillbyFall);
    EXPECT_EQ(directors, (std::vector<std::string>{k.into, k.end}));
    Seconds(1.5);
    // Leaving by a marker reports false; a ride cut off by the menu reports true.
    EXPECT_EQ(exits, std::vector<bool>{false});
    hill().OnEnterTramcar.Remove(id);
    game->StartTopMenu();
    Step(3);
  }
}

TEST_F(HillRideTest, ARunnerInAnOuterLaneStillReachesTheRideModel) {
  RunAt(150);
  character->ChangeTrack(-1, 0.2f);
  Seconds(0.5);
  // Lanes count from 0, so one step to the left of the middle lane is 0.
  ASSERT_EQ(character->trackIndex, 0);
  HillAttachPickup* in = Marker(HillAttachPickup::HillType::HillInto, false, 40);
  // The model stands in the middle lane, 20 units to the side of this runner.
  in->StartPlace->SetPosition(Vector3(0, 0, Runner().z + 60));
  // The marker was activated with its start place still in the runner's lane, so it is activated
  // again after the move.
  in->OnActivate();
  in->NotifyTake();
  // 60 units take 0.4 s at this speed. A ride that waited for the full distance, sideways gap
  // included, to close would still hold the controls.
  Seconds(1);
  EXPECT_FALSE(game->attachment->IsActive(&hill()));
  EXPECT_FALSE(game->_unHandlable);
}

TEST_F(HillRideTest, MarkersOfNoRideOnlySwitchTheirTriggerOff) {
  RunAt(150);
  for (auto type : {HillAttachPickup::HillType::None, HillAttachPickup::HillType::HillOver}) {
    HillAttachPickup* m = Marker(type, false, 60);
    m->NotifyTake();
    EXPECT_FALSE(m->trigger->enabled());
    EXPECT_FALSE(character->InHill);
    EXPECT_FALSE(game->attachment->IsActive(&hill()));
  }
  EXPECT_TRUE(directors.empty());
}

TEST_F(HillRideTest, TheHillSwapsInItsClipsAndTheMenuEndsItWithRestart) {
  RunAt(150);
  CharacterRendering* r = CharacterRendering::Instance();
  ASSERT_NE(r, nullptr);
  bool girl = character->characterModel->IsGirl != 0;
  // A reference, so it shows the clips the hill swaps in, while the copy below keeps the original
  // ones for comparison.
  const auto& set = girl ? r->woman_animations : r->man_animations;
  std::vector<std::string> plainRun = set.RUN;
  for (bool fall : {false, true}) {
    SCOPED_TRACE(fall);
    // Each ride from a fresh run, so no marker of the real track has moved the ride's model.
    game->StartTopMenu();
    Step(3);
    RunAt(150);
    Marker(HillAttachPickup::HillType::HillInto, fall, 40)->NotifyTake();
    Seconds(1);
    std::string ride = fall ? "fall_run" : "hill_run";
    EXPECT_EQ(set.RUN, std::vector<std::string>{ride + (girl ? "_nv" : "")});
    // A name in the set is not enough: the clip must also have a state on the animation, or there
    // is nothing to play.
    EXPECT_NE(r->characterAnimation->State(set.RUN[0]), nullptr);
    // A lane change in the hill comes back to the hill's run clip.
    character->ChangeTrack(-1, 0.2f);
    Seconds(1);
    Marker(HillAttachPickup::HillType::HillOut, fall, 40)->NotifyTake();
    Seconds(1);
    EXPECT_EQ(set.RUN, plainRun);
  }
  std::vector<bool> exits;
  // Added only after the loop, so the exits of the two rides above are not counted.
  Listen(hill().OnExitTramcar, [&](bool restart) { exits.push_back(restart); });
  Marker(HillAttachPickup::HillType::HillInto, false, 40)->NotifyTake();
  Seconds(1);
  game->StartTopMenu();
  Step(3);
  EXPECT_EQ(exits, std::vector<bool>{true});
  EXPECT_FALSE(character->InHill);
  EXPECT_EQ(set.RUN, plainRun);
}

// Leaning (the tilt) on each ride blends that ride's lean clip of the runner's body type on the
// lean's side and shifts the colliders; the end of the ride takes both back. A hill whose
// marker allows no lean is not leaned on.
TEST_F(HillRideTest, LeaningOnARidePlaysItsLeanClipForTheBodyTypeAndSide) {
  using CT = Characters::CharacterType;
  enum Ride { Cart, Hill, Fall };
  struct Case {
    Ride ride;
    CT who;
    float offset;
    bool allowed;
    const char* clip;
  } cases[] = {
      {Cart, CT::spike, 0.5f, true, "cart_leanR"},  {Cart, CT::Anna, -0.5f, true, "cart_leanL_nv"},
      {Hill, CT::spike, -0.5f, true, "hill_leanL"}, {Hill, CT::Anna, 0.5f, true, "hill_leanR_nv"},
      {Fall, CT::spike, 0.5f, true, "fall_leanR"},  {Fall, CT::Anna, -0.5f, true, "fall_leanL_nv"},
      {Hill, CT::spike, 0.5f, false, ""},
  };
  CharacterRendering* r = CharacterRendering::Instance();
  ASSERT_NE(r, nullptr);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("ride ") + std::to_string(k.ride) + " clip " + k.clip);
    game->StartTopMenu();
    Step(3);
    UIModelController::SelectCharacterForPlay(k.who, 0);
    RunAt(150);
    // Picked anew for each case, because the body type depends on the character just selected.
    const auto& set =
        character->characterModel->IsGirl != 0 ? r->woman_animations : r->man_animations;
    const std::vector<std::string> plainLeft = set.LEAN_LEFT;
    Vector3 rest = character->characterControllerCenter;
    if (k.ride == Cart) {
      StartRide(30);
      ASSERT_TRUE(RideUntilMounted());
      Step(30);
    } else {
      Marker(HillAttachPickup::HillType::HillInto, k.ride == Fall, 40, k.allowed)->NotifyTake();
      Seconds(1);
      ASSERT_TRUE(character->InHill);
    }
    EXPECT_EQ(character->LeanRide(), k.allowed);
    character->Lean(k.offset);
    EXPECT_EQ(r->leanAnimation, k.clip);
    // The same 3 units for a full lean as in the cart: 0.5 gives 1.5 and -0.5 gives -1.5. Where
    // leaning is not allowed the collider stays put.
    EXPECT_NEAR(character->characterController->Center().x - rest.x, k.allowed ? 3 * k.offset : 0,
                1e-4);
    if (k.allowed) {
      engine::AnimationState* s = r->characterAnimation->State(r->leanAnimation);
      ASSERT_NE(s, nullptr);
      EXPECT_TRUE(s->enabled);
      // The blend starts at 0, so the first call gives 0.2 * 0.5 = 0.1, whichever side is leaned
      // to.
      EXPECT_NEAR(s->weight, 0.1f, 1e-4) << "a fifth of the way to the lean";
      EXPECT_EQ(s->layer, 2);
    }
    if (k.ride == Cart) {
      cart().Stop(StopFlag::STOP);
      Step(2);
    } else {
      Marker(HillAttachPickup::HillType::HillOut, k.ride == Fall, 40, k.allowed)->NotifyTake();
      Seconds(1);
    }
    EXPECT_FALSE(character->LeanRide());
    EXPECT_TRUE(r->leanAnimation.empty());
    // The ride's lean clips must not stay in the set, or they would play on the next ride of
    // another kind.
    EXPECT_EQ(set.LEAN_LEFT, plainLeft);
    EXPECT_NEAR(character->characterController->Center().x, rest.x, 1e-4);
  }
  // The selection outlives the test, so the default character is put back.
  UIModelController::SelectCharacterForPlay(CT::slick, 0);
}

}  // namespace
