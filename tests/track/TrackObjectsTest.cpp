// Behaviours inside pieces: the activation relay and its binding, the content choosers, mirrors,
// lane selectors, the trigger relay and the content pass run when a piece is laid.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "src/track/Mirror.h"
#include "src/track/Node.h"
#include "src/track/OnTriggerObject.h"
#include "src/track/Randomizer.h"
#include "src/track/SelectorOffset.h"
#include "src/pickups/TransltionPickup.h"
#include "tests/support/TestComponents.h"
#include "tests/track/TrackTestBase.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Counts its activations, as the track's moving and visual behaviours will.
class Counter : public BaseO {
  ENGINE_COMPONENT(Counter)

 public:
  int on = 0, off = 0;
  void OnActivate() override { ++on; }
  void OnDeactivate() override { ++off; }
};
TEST_COMPONENT(Counter)

class TrackObjectsTest : public TrackTestBase {
 protected:
  GameObject* Make(const char* name, GameObject* parent = nullptr) {
    return parent ? GameObject::Create(name, parent->transform()) : GameObject::Create(name);
  }
  static std::vector<GameObject*> Kids(GameObject* g) {
    std::vector<GameObject*> out;
    for (auto* t : g->transform()->Children()) out.push_back(t->gameObject());
    return out;
  }
};

TEST_F(TrackObjectsTest, BehavioursBindToTheirRelay) {
  GameObject* g = Make("thing");
  auto* first = g->AddComponent<Counter>();   // adds the relay
  auto* second = g->AddComponent<Counter>();  // shares it
  auto relays = g->GetComponents<TrackObject>();
  ASSERT_EQ(relays.size(), 1u);
  relays[0]->Activate();
  relays[0]->Activate();
  relays[0]->Deactivate();
  EXPECT_EQ(first->on, 2);
  EXPECT_EQ(second->on, 2);
  EXPECT_EQ(first->off, 1);
  // A behaviour destroyed on its own is not called again.
  engine::Destroy(first);
  Step();
  relays[0]->Activate();
  EXPECT_EQ(second->on, 3);
}

TEST_F(TrackObjectsTest, ChoosersKeepOneAndSwitchTheRestOff) {
  GameObject* root = Make("root");
  auto* one = Make("one", root)->AddComponent<RandomizerOne>();
  for (const char* n : {"a", "b", "c"}) Make(n, one->gameObject());
  one->InitializeRandomizer();
  for (GameObject* k : Kids(one->gameObject())) EXPECT_FALSE(k->ActiveSelf());
  std::set<std::string> picked;
  for (int i = 0; i < 40; ++i) {
    for (GameObject* k : Kids(one->gameObject())) k->SetActive(true);
    std::vector<GameObject*> visit;
    one->PerformRandomizer(visit);
    ASSERT_EQ(visit.size(), 1u);
    int on = 0;
    for (GameObject* k : Kids(one->gameObject())) on += k->ActiveSelf();
    EXPECT_EQ(on, 1);  // it never switches anything on itself
    EXPECT_TRUE(visit[0]->ActiveSelf());
    picked.insert(visit[0]->Name());
  }
  EXPECT_EQ(picked.size(), 3u);
  // No children: nothing kept.
  auto* empty = Make("empty", root)->AddComponent<RandomizerOne>();
  std::vector<GameObject*> visit;
  empty->PerformRandomizer(visit);
  EXPECT_TRUE(visit.empty());

  // Targets need not be children.
  auto* target = Make("target", root)->AddComponent<RandomizerTarget>();
  GameObject* x = Make("x");
  GameObject* y = Make("y");
  target->Targets = {x, y};
  target->PerformRandomizer(visit);
  ASSERT_EQ(visit.size(), 1u);
  EXPECT_NE(x->ActiveSelf(), y->ActiveSelf());
}

// A target chooser draws from its own seeded source, so laying its piece leaves the shared
// source (and the seeded layouts after it) where it was; every target is kept now and then.
TEST_F(TrackObjectsTest, TargetChoosersLeaveTheSharedSourceAlone) {
  auto* chooser = Make("props")->AddComponent<RandomizerTarget>();
  for (const char* n : {"boat", "raft", "heron"})
    chooser->Targets.emplace_back(Make(n, chooser->gameObject()));
  engine::Random::InitState(42);
  int untouched = engine::Random::Range(0, 1 << 30);
  engine::Random::InitState(42);
  std::set<std::string> kept;
  for (int i = 0; i < 30; ++i) {
    std::vector<GameObject*> visit;
    chooser->PerformRandomizer(visit);
    ASSERT_EQ(visit.size(), 1u);
    kept.insert(visit[0]->Name());
  }
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), untouched);
  EXPECT_EQ(kept.size(), 3u);
}

TEST_F(TrackObjectsTest, HoldChoosersAgreeWithinAStretch) {
  float z = 0;
  TrackHooks::Instance().characterZ = [&z] { return z; };
  auto make = [&] {
    auto* h = Make("hold")->AddComponent<RandomizerHold>();
    for (int i = 0; i < 4; ++i) h->children.emplace_back(Make("v", h->gameObject()));
    return h;
  };
  RandomizerHold* a = make();
  RandomizerHold* b = make();
  auto pick = [](RandomizerHold* h) {
    std::vector<GameObject*> visit;
    h->PerformRandomizer(visit);
    if (visit.empty()) return -1;
    for (size_t i = 0; i < h->children.size(); ++i)
      if (h->children[i].Get() == visit[0]) return static_cast<int>(i);
    return -2;
  };
  EXPECT_EQ(RandomizerHold::startIndex(), 0);
  z = 4500;  // stretch 2: entry 2 of the table
  EXPECT_EQ(pick(a), 2);
  z = 5999;
  EXPECT_EQ(pick(b), 2);
  z = 6000;  // the next stretch
  EXPECT_EQ(pick(a), RandomizerHold::randomIndices[3]);
  z = -50;  // before the run's start counts as its first stretch
  EXPECT_EQ(pick(a), 0);
  RandomizerHold::startIndex() = 10;
  z = 4500;
  EXPECT_EQ(pick(a), RandomizerHold::randomIndices[(2 + 20) % 21]);
  // Fewer variants than drawn: nothing kept, everything off.
  a->children.resize(1);
  z = 4500;
  RandomizerHold::startIndex() = 0;
  EXPECT_EQ(pick(a), -1);
  EXPECT_FALSE(a->children[0]->ActiveSelf());
  for (int i = 0; i < 50; ++i) {
    RandomizerHold::Initialize();
    EXPECT_GE(RandomizerHold::startIndex(), 0);
    EXPECT_LE(RandomizerHold::startIndex(), 20);
  }
}

TEST_F(TrackObjectsTest, MirrorFlipsTheGroupAndItsCheckPoints) {
  GameObject* group = Make("group");
  group->SetActive(false);
  GameObject* left = Make("left", group);
  left->transform()->SetLocalPosition(Vector3(-20, 1, 30));
  GameObject* holder = Make("holder", group);
  auto* cp = Make("cp", holder)->AddComponent<CheckPoint>();
  cp->points = {{0, 10}, {1, 20}, {2, 30}};
  auto* deeper = Make("deeper", cp->gameObject())->AddComponent<CheckPoint>();
  deeper->points = {{0, 5}};
  group->AddComponent<TrackObject>();
  auto* mirror = group->AddComponent<Mirror>();
  group->SetActive(true);
  ASSERT_EQ(mirror->children.size(), 2u);
  mirror->Apply(-1);
  EXPECT_EQ(left->transform()->LocalPosition(), Vector3(20, 1, 30));
  EXPECT_EQ(cp->points[0].TrackNumber, 2);
  EXPECT_EQ(cp->points[1].TrackNumber, 1);
  EXPECT_EQ(cp->points[2].TrackNumber, 0);
  EXPECT_EQ(cp->parameter, -1);
  EXPECT_EQ(deeper->points[0].TrackNumber, 0);  // the walk stops at the first check point
  mirror->Apply(1);
  EXPECT_EQ(left->transform()->LocalPosition(), Vector3(20, 1, 30));  // +1 keeps the last use
  // Activated through its relay it flips at random.
  std::set<float> seen;
  for (int i = 0; i < 30; ++i) {
    group->GetComponent<TrackObject>()->Activate();
    seen.insert(left->transform()->LocalPosition().x);
  }
  EXPECT_EQ(seen, (std::set<float>{-20, 20}));
  // The authoring reset undoes a mirror.
  cp->SetPointByMirror(-1);
  cp->Reset();
  EXPECT_EQ(cp->parameter, CheckPoint::kNotSet);
}

TEST_F(TrackObjectsTest, SelectorMovesIntoAnAllowedLane) {
  struct Case {
    bool left, mid, right;
    std::set<float> xs;
  } cases[] = {{false, false, true, {20}},
               {true, false, true, {-20, 20}},
               {true, true, true, {-20, 0, 20}},
               {false, false, false, {7}}};
  for (const Case& c : cases) {
    GameObject* g = Make("sel");
    g->transform()->SetLocalPosition(Vector3(7, 2, 9));
    auto* sel = g->AddComponent<SelectorOffset>();
    sel->randomOffsets = {c.left, c.mid, c.right};
    auto* cp = Make("cp", g)->AddComponent<CheckPoint>();
    cp->points = {{1, 0}};
    std::set<float> xs;
    for (int i = 0; i < 30; ++i) {
      sel->ChooseRandomOffset();
      Vector3 p = g->transform()->LocalPosition();
      xs.insert(p.x);
      EXPECT_EQ(p.y, 2);
      EXPECT_EQ(p.z, 9);
      int lane = p.x == -20 ? 0 : (p.x == 0 ? 1 : (p.x == 20 ? 2 : 1));
      EXPECT_EQ(cp->points[0].TrackNumber, lane);
    }
    EXPECT_EQ(xs, c.xs);
  }
}

TEST_F(TrackObjectsTest, TriggerRelayForwardsWithoutFilter) {
  GameObject* g = Make("trigger");
  auto* relay = g->AddComponent<OnTriggerObject>();
  auto* other = Make("other")->AddComponent<engine::BoxCollider>();
  relay->OnTriggerEnter(*other);  // no listener: nothing happens
  int enters = 0, exits = 0;
  relay->OnEnter += [&](engine::Collider& c) { enters += &c == other; };
  relay->OnExit += [&](engine::Collider&) { ++exits; };
  relay->OnTriggerEnter(*other);
  relay->OnTriggerExit(*other);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
}

// The content pass on a laid piece: choosers choose, selectors move, the kept objects come on
// four a frame with layer 16 last, then the relays one a frame.
TEST_F(TrackObjectsTest, ContentPassOfALaidPiece) {
  kit.controller->firstEnvType = EnvType::Rock;
  kit.BeginTrack(EnvType::Rock, OpenEnv(), {OpenSub()});
  kit.Piece("intro", TrackPieceType::Intro);
  TrackPiece* piece = kit.Piece("piece", TrackPieceType::ZStaight, 100);
  GameObject* p = piece->gameObject();
  auto* choose = Make("choose", p)->AddComponent<RandomizerOne>();
  Make("optionA", choose->gameObject());
  Make("optionB", choose->gameObject());
  std::vector<GameObject*> plain;
  for (int i = 0; i < 9; ++i) {
    GameObject* o = Make("plain", p);
    o->transform()->SetLocalPosition(Vector3(0, 0, static_cast<float>(90 - i * 10)));
    o->SetActive(false);
    plain.push_back(o);
  }
  GameObject* ground = Make("ground", p);
  ground->SetLayer(16);
  ground->SetActive(false);
  // The relay is in the data: the piece gathers its relays before its content wakes up.
  GameObject* counted = Make("counted", p);
  counted->AddComponent<TrackObject>();
  Counter* counter = counted->AddComponent<Counter>();
  kit.EndTrack();
  // Created: choosers' options off, the piece parked and switched off.
  EXPECT_FALSE(choose->transform()->GetChild(0)->gameObject()->ActiveSelf());
  EXPECT_FALSE(piece->enabled());
  kit.controller->Restart();
  kit.InitTrackRoot();
  TrackPieceConnectionMode::AttachPiece(kit.root.Get(), piece, false);
  EXPECT_TRUE(kit.controller->IsLaid(piece));
  // Four objects a frame, nearest first; layer 16 waits until everything else is on.
  auto onCount = [&] {
    int n = 0;
    for (GameObject* o : plain) n += o->ActiveSelf();
    return n;
  };
  EXPECT_LT(onCount(), 9);
  int frames = 0;
  while (!ground->ActiveSelf() && frames < 20) {
    EXPECT_FALSE(plain[0]->ActiveSelf() && !plain[8]->ActiveSelf()) << "farthest before nearest";
    Step();
    ++frames;
    if (!ground->ActiveSelf()) continue;
    EXPECT_EQ(onCount(), 9) << "layer 16 comes last";
  }
  EXPECT_GE(frames, 2);
  EXPECT_TRUE(ground->ActiveSelf());
  int kept = choose->transform()->GetChild(0)->gameObject()->ActiveSelf() +
             choose->transform()->GetChild(1)->gameObject()->ActiveSelf();
  EXPECT_EQ(kept, 1);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(counter->on, 1);
  EXPECT_TRUE(piece->enabled());
  // Recycled: relays deactivated, parked far below.
  piece->Deactivate();
  EXPECT_EQ(counter->off, 1);
  EXPECT_FLOAT_EQ(piece->transform()->Position().y, -100000);
  EXPECT_FALSE(piece->enabled());
  EXPECT_EQ(log->Errors(), 0);
}

// A piece left behind leaves the track at once, switches its relays off a few a frame and is
// parked after the last; laid again before that, it finishes first, so no relay is left on.
TEST_F(TrackObjectsTest, RecyclingIsSpreadOverFramesAndFinishedBeforeALayingAgain) {
  kit.controller->firstEnvType = EnvType::Rock;
  kit.BeginTrack(EnvType::Rock, OpenEnv(), {OpenSub()});
  kit.Piece("intro", TrackPieceType::Intro);
  TrackPiece* piece = kit.Piece("piece", TrackPieceType::ZStaight, 100);
  std::vector<Counter*> counters;
  for (int i = 0; i < 10; ++i) {
    GameObject* o = Make("relay", piece->gameObject());
    o->AddComponent<TrackObject>();
    counters.push_back(o->AddComponent<Counter>());
  }
  kit.EndTrack();
  kit.controller->Restart();
  auto offs = [&] {
    int n = 0;
    for (Counter* c : counters) n += c->off;
    return n;
  };
  // The intro is laid anew at the origin each time (the clean-up takes it too).
  auto attach = [&] {
    kit.root.Reset();
    kit.InitTrackRoot();
    TrackPieceConnectionMode::AttachPiece(kit.root.Get(), piece, false);
  };
  auto lay = [&] {
    attach();
    for (int i = 0; i < 30; ++i) Step();
    for (Counter* c : counters) ASSERT_EQ(c->on, c->off + 1) << "every relay on once more";
  };
  lay();
  const float laidY = piece->transform()->Position().y;
  ASSERT_GT(laidY, -500);

  kit.controller->CleanupTrackPieces(piece->lastZ + 1e6f);
  EXPECT_FALSE(kit.controller->IsLaid(piece));
  EXPECT_FALSE(piece->IsActive());
  EXPECT_FALSE(piece->enabled());
  EXPECT_EQ(offs(), 0) << "nothing is switched off in the frame the piece leaves";
  int frames = 0, last = 0;
  while (piece->transform()->Position().y > -500 && frames < 20) {
    Step();
    ++frames;
    EXPECT_LE(offs() - last, TrackController::kRecycleRelaysPerFrame) << "frame " << frames;
    last = offs();
    if (piece->transform()->Position().y <= -500) EXPECT_EQ(offs(), 10) << "parked last";
  }
  EXPECT_GE(frames, 3);
  EXPECT_EQ(offs(), 10);
  EXPECT_FLOAT_EQ(piece->transform()->Position().y, -100000);
  EXPECT_EQ(kit.controller->RecyclingPieces(), 0u);

  // Left behind again, and laid again one frame into its recycling.
  lay();
  kit.controller->CleanupTrackPieces(piece->lastZ + 1e6f);
  Step();
  ASSERT_LT(offs(), 20);
  attach();
  EXPECT_EQ(offs(), 20) << "the recycling finished before the piece was laid again";
  EXPECT_TRUE(kit.controller->IsLaid(piece));
  EXPECT_GT(piece->transform()->Position().y, -500) << "placed, not parked";
  EXPECT_EQ(log->Errors(), 0);
}

TEST_F(TrackObjectsTest, PortalPickupStartsTheTransition) {
  kit.controller->firstEnvType = EnvType::Rock;
  kit.BeginTrack(EnvType::Rock, OpenEnv(), {OpenSub()});
  TrackPiece* portal = kit.Piece("portal", TrackPieceType::EnvTransition);
  portal->nextEnvType = EnvType::Snow;
  GameObject* g = Make("TransltionPickup", portal->gameObject());
  g->AddComponent<TrackObject>();
  auto* pickup = g->AddComponent<TransltionPickup>();
  kit.EndTrack();
  auto* stray = Make("stray")->AddComponent<TransltionPickup>();
  Step();
  EXPECT_EQ(pickup->nextEnvType, EnvType::Snow);
  EXPECT_TRUE(log->Contains("Transltion is not under TrackPiece!"));
  EXPECT_EQ(stray->nextEnvType, EnvType::Mine);
  int transitions = 0;
  TrackHooks::Instance().pickupTransition = [&] { ++transitions; };
  pickup->NotifyPickup(nullptr);  // not yet activated
  EXPECT_EQ(transitions, 0);
  g->GetComponent<TrackObject>()->Activate();
  pickup->NotifyPickup(nullptr);
  pickup->NotifyPickup(nullptr);
  EXPECT_EQ(transitions, 1);
  EXPECT_EQ(kit.controller->nextEnvType, EnvType::Snow);
}

}  // namespace
