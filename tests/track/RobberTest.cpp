// Robber encounters: a figure borrowed from the start-up's pool while its piece is laid, its
// lane, the alert volume's lead, the approach (attack field, aim marker, listed lane), the
// knock-away and its flight, and the pool running dry; the set piece's robber mode too.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/physics/Collider.h"
#include "src/track/AnimationAndEventTrigger.h"
#include "src/track/OnTriggerObject.h"
#include "src/track/RobberHooks.h"
#include "src/track/RobberModel.h"
#include "src/track/RobberTrigger.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackObject.h"
#include "tests/track/TrackTestBase.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// length is in seconds; at 30 frames per second an event on frame 15 falls at 0.5 s.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->frameRate = 30;
  clip->SetLength(length);
  return clip;
}

// Plays the part of the run and the start-up object: the hooks write what an encounter asks for
// into the fields below, where the tests read it. The pool is handed out as a pointer, so a figure
// added later is found by encounters that already exist.
class RobberTest : public TrackTestBase {
 protected:
  void SetUp() override {
    TrackTestBase::SetUp();
    home = GameObject::Create("GlobalInit");
    TrackHooks& t = TrackHooks::Instance();
    t.currentSpeed = [this] { return speed; };
    t.playSound = [this](const std::string& name, bool) { sounds.push_back(name); };
    t.shakeCamera = [this](float, float, float) { ++shakes; };
    RobberHooks& h = RobberHooks::Instance();
    h.pool = [this] { return &pool; };
    h.poolHome = [this] { return home->transform(); };
    h.inAttackField = [this] { return inAttackField; };
    h.setInAttackField = [this](bool on) { inAttackField = on; };
    h.setAimRobber = [this](engine::Transform* t) { aimed = t; };
    h.playRun = [this](bool) { ++playRuns; };
    h.showHit = [this] { ++hitShows; };
    runner = GameObject::Create("runner");
    runner->SetTag("Player");
    body = runner->AddComponent<engine::BoxCollider>();
  }

  // A pooled figure with the clips an encounter reads.
  RobberModel* AddModel() {
    GameObject* g = GameObject::Create("Robber" + std::to_string(pool.size()), home->transform());
    g->SetActive(false);
    auto* anim = g->AddComponent<engine::Animation>();
    auto stand = Clip("stand", 1);
    for (auto& c : {stand, Clip("idle1", 1), Clip("idle2", 1), Clip("idle3", 1),
                    Clip("alert", 0.5f), Clip("Death", 1)})
      anim->AddClip(c);
    anim->clip = stand;
    GameObject* hit = GameObject::Create("Hit", g->transform());
    auto* box = hit->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    GameObject* aim = GameObject::Create("Aim", g->transform());
    aim->SetActive(false);
    auto* m = g->AddComponent<RobberModel>();
    m->anim = anim;
    m->events = g->AddComponent<AnimationEvents>();
    m->triggerOtherObject = hit->AddComponent<OnTriggerObject>();
    m->robberhitCollider = box;
    m->aimobj = aim;
    g->SetActive(true);
    pool.emplace_back(m);
    return m;
  }

  static OnTriggerObject* Volume(GameObject* parent, const char* name, float z) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->transform()->SetLocalPosition(Vector3(0, 0, z));
    g->AddComponent<engine::BoxCollider>()->isTrigger = true;
    return g->AddComponent<OnTriggerObject>();
  }

  // An encounter at local x in a piece, turned to face the runner, as the pieces lay it.
  RobberTrigger* AddEncounter(float x, float z = 300) {
    GameObject* piece = GameObject::Create("piece");
    GameObject* g = GameObject::Create("Robber", piece->transform());
    g->SetActive(false);
    g->transform()->SetLocalPosition(Vector3(x, 0, z));
    g->transform()->SetLocalEulerAngles(Vector3(0, 180, 0));
    auto* own = g->AddComponent<engine::BoxCollider>();
    own->isTrigger = true;
    auto* r = g->AddComponent<RobberTrigger>();
    // The encounter is turned by 180 degrees, so its positive z points back at the runner: with z
    // 300 the approach volume at 28 lies at 272, and the over volume at -42 lies at 342, behind
    // the robber. The alert volume starts at 0 and is placed by activation.
    r->triggerObject = Volume(g, "approach", 28);
    r->triggerObject_robber = Volume(g, "over", -42);
    r->triggerObject_robberAlter = Volume(g, "alert", 0);
    r->colliders = {own, r->triggerObject->GetComponent<engine::BoxCollider>()};
    r->robberflySpeedSet = engine::AnimationCurve::Linear(0, 2, 1, 1);
    g->SetActive(true);
    return r;
  }

  static void Activate(engine::Component* c) { c->GetComponent<TrackObject>()->Activate(); }

  GameObject* home = nullptr;
  GameObject* runner = nullptr;
  engine::BoxCollider* body = nullptr;
  // A destroyed figure leaves a dead entry here, which the scan for a free one has to skip.
  std::vector<engine::Ref<RobberModel>> pool;
  std::vector<std::string> sounds;
  float speed = 150;
  bool inAttackField = false;
  engine::Transform* aimed = nullptr;
  int playRuns = 0, hitShows = 0, shakes = 0;
};

TEST_F(RobberTest, TheLaneComesFromTheLocalX) {
  AddModel();
  // Above 10 is lane 2, -10 and below is lane 0, and what lies between is lane 1. The edges
  // differ: 10 itself still belongs to the middle, -10 to the outer lane.
  struct Case {
    float x;
    int lane;
  } cases[] = {{12, 2}, {10.5f, 2}, {10, 1}, {0, 1}, {-9.5f, 1}, {-10, 0}, {-20, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    RobberTrigger* r = AddEncounter(c.x);
    Activate(r);
    EXPECT_EQ(r->curRoad, c.lane);
    // There is one figure in the pool, so it has to go back before the next case can borrow it.
    r->GetComponent<TrackObject>()->Deactivate();
  }
  // The set piece's robber mode reads its lane the same way.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    GameObject* g = GameObject::Create("setPiece");
    g->transform()->SetLocalPosition(Vector3(c.x, 0, 0));
    g->SetActive(false);
    auto* a = g->AddComponent<AnimationAndEventTrigger>();
    a->IsRobber = true;
    g->SetActive(true);
    Activate(a);
    EXPECT_EQ(a->curRoad, c.lane);
    a->GetComponent<TrackObject>()->Deactivate();
  }
}

TEST_F(RobberTest, ActivationBorrowsAFigureAndPlacesTheAlertVolumeByTheAlertClip) {
  RobberModel* m = AddModel();
  RobberTrigger* r = AddEncounter(0);
  Activate(r);
  ASSERT_EQ(r->tempRobber.Get(), m);
  EXPECT_TRUE(m->isUseFul);
  EXPECT_EQ(m->transform()->Parent(), r->transform());
  // Local -12 is 12 further along the track, since the encounter is turned round.
  EXPECT_NEAR(m->transform()->LocalPosition().z, -12, 1e-4);
  EXPECT_TRUE(m->robberhitCollider->enabled());
  // A 0.5 s alert clip: 60 ahead, its box on.
  EXPECT_NEAR(r->triggerObject_robberAlter->transform()->LocalPosition().z, 60, 1e-4);
  EXPECT_TRUE(r->triggerObject_robberAlter->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_TRUE(r->GetComponent<engine::BoxCollider>()->enabled()) << "colliders on";
  // The default clip's three events at their frames.
  r->soundFrames = 15;
  Activate(r);
  const auto& ev = m->anim->GetClip(r->animClip)->Events();
  // A second activation of the same encounter still leaves three events in the clip. The sound's
  // frame 15 at 30 per second is 0.5 s.
  ASSERT_EQ(ev.size(), 3u);
  auto sound = std::find_if(ev.begin(), ev.end(),
                            [](const auto& e) { return e.functionName == "PlaySound"; });
  ASSERT_NE(sound, ev.end());
  EXPECT_NEAR(sound->time, 0.5f, 1e-5);
  // The alert fires once per activation.
  r->triggerObject_robberAlter->OnEnter.Invoke(*body);
  EXPECT_TRUE(m->anim->IsPlaying("alert"));
  EXPECT_FALSE(r->triggerObject_robberAlter->GetComponent<engine::BoxCollider>()->enabled());

  // Recycling the piece returns the figure to the pool, hidden under the start-up object.
  r->GetComponent<TrackObject>()->Deactivate();
  // isUseFul is true while a figure is lent; clearing it and moving the figure back under home
  // makes it free for the next encounter.
  EXPECT_FALSE(m->isUseFul);
  EXPECT_EQ(m->transform()->Parent(), home->transform());
  EXPECT_FALSE(r->tempRobber);
  EXPECT_FALSE(r->GetComponent<engine::BoxCollider>()->enabled()) << "colliders off";
}

TEST_F(RobberTest, TheApproachTargetsTheRobberAndTheOverVolumeEndsTheThreat) {
  AddModel();
  AddModel();
  RobberTrigger* a = AddEncounter(20);
  RobberTrigger* b = AddEncounter(22, 500);  // the same lane, further on
  Activate(a);
  Activate(b);
  // 20 and 22 are both above 10, so the two encounters share lane 2. The later entry takes over
  // the aim, and the lane is not listed twice.
  a->triggerObject->OnEnter.Invoke(*body);
  b->triggerObject->OnEnter.Invoke(*body);
  EXPECT_TRUE(inAttackField);
  EXPECT_EQ(aimed, b->transform());
  EXPECT_TRUE(a->tempRobber->aimobj->ActiveSelf()) << "the aim marker shows";
  EXPECT_EQ(RobberHooks::Instance().robberInRoad, std::vector<int>{2}) << "each lane once";
  // A collider that is not the runner does nothing.
  GameObject* other = GameObject::Create("cart");
  a->triggerObject_robber->OnEnter.Invoke(*other->AddComponent<engine::BoxCollider>());
  EXPECT_TRUE(inAttackField);
  // Passing a's over volume clears the attack field and the shared lane entry, although b was
  // entered later and has not been passed.
  a->triggerObject_robber->OnEnter.Invoke(*body);
  EXPECT_FALSE(inAttackField);
  EXPECT_EQ(playRuns, 1) << "the run clip comes back";
  EXPECT_TRUE(RobberHooks::Instance().robberInRoad.empty());
}

TEST_F(RobberTest, AContactKnocksTheRobberAwayOnceAndTheFigureGoesBack) {
  RobberModel* m = AddModel();
  RobberTrigger* r = AddEncounter(0);
  Activate(r);
  r->triggerObject->OnEnter.Invoke(*body);
  Vector3 start = m->transform()->Position();
  r->OnTriggerEnter(*body);
  EXPECT_FALSE(r->GetComponent<engine::BoxCollider>()->enabled()) << "its box goes off at once";
  EXPECT_FALSE(r->triggerObject->enabled());
  EXPECT_FALSE(m->aimobj->ActiveSelf());
  EXPECT_FALSE(inAttackField) << "the threat is over";
  EXPECT_EQ(hitShows, 1);
  // A second contact during the flight changes nothing.
  r->OnTriggerEnter(*body);
  // The figure's own hit handler is a second way into the same knock-away, and it has to see the
  // flight already under way as well.
  r->tempRobber->OnEnterRobberHit(*body);
  EXPECT_EQ(hitShows, 1);
  EXPECT_EQ(RobberHooks::Instance().knockedAway, 1);
  // 30 frames are 0.5 s, halfway through the flight of one second.
  Step(30);
  EXPECT_TRUE(m->anim->IsPlaying("Death"));
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "robber_dea"), 1);
  EXPECT_EQ(shakes, 1);
  // Flying up and on along the track (the encounter faces the runner, so its -z is ahead).
  Vector3 now = m->transform()->Position();
  EXPECT_GT(now.y, start.y + 5);
  EXPECT_GT(now.z, start.z + 100);
  Step(40);  // past the second of flight
  EXPECT_FALSE(r->tempRobber) << "the encounter deactivated itself";
  EXPECT_FALSE(m->isUseFul);
  EXPECT_EQ(m->transform()->Parent(), home->transform());
  // With the figure gone back there is nobody to hit, so the count stays at 1.
  r->OnTriggerEnter(*body);
  EXPECT_EQ(RobberHooks::Instance().knockedAway, 1);
}

TEST_F(RobberTest, AContactBeyondCheckDisOrWithoutAFigureDoesNothing) {
  RobberModel* m = AddModel();
  RobberTrigger* r = AddEncounter(0);
  Activate(r);
  // The figure's distance from the encounter decides: 201 is too far and leaves the box on for a
  // later contact, 199 is near enough.
  m->transform()->SetLocalPosition(Vector3(0, 0, -201));
  r->OnTriggerEnter(*body);
  EXPECT_EQ(RobberHooks::Instance().knockedAway, 0);
  EXPECT_TRUE(r->GetComponent<engine::BoxCollider>()->enabled());
  m->transform()->SetLocalPosition(Vector3(0, 0, -199));
  r->OnTriggerEnter(*body);
  EXPECT_EQ(RobberHooks::Instance().knockedAway, 1);
}

TEST_F(RobberTest, ARobberColliderHitsTheFigureOnlyWhileTheApproachIsArmed) {
  RobberModel* m = AddModel();
  RobberTrigger* r = AddEncounter(0);
  Activate(r);
  GameObject* weapon = GameObject::Create("weapon");
  weapon->SetTag("Robber");
  auto* w = weapon->AddComponent<engine::BoxCollider>();
  m->triggerOtherObject->OnEnter.Invoke(*body);  // the runner's tag does not count here
  EXPECT_EQ(RobberHooks::Instance().knockedAway, 0);
  // Of the two tags tried here, the figure's volume answers to Robber alone. Activation is enough
  // to arm it; the runner has not entered the approach volume.
  m->triggerOtherObject->OnEnter.Invoke(*w);
  EXPECT_EQ(RobberHooks::Instance().knockedAway, 1);
  EXPECT_EQ(log->Count("Robber hit by weapon"), 1);
  m->triggerOtherObject->OnEnter.Invoke(*w);
  EXPECT_EQ(RobberHooks::Instance().knockedAway, 1);
  // 70 frames are about 1.17 s, past the whole flight, so a late shake would have been counted.
  Step(70);
  EXPECT_EQ(shakes, 0) << "no shake unless the runner did it";
}

TEST_F(RobberTest, AnEmptyOrExhaustedPoolDeactivatesTheEncounter) {
  // No figure at all: nothing is shown, the volumes stay off, contacts do nothing.
  RobberTrigger* r = AddEncounter(0);
  Activate(r);
  EXPECT_FALSE(r->tempRobber);
  EXPECT_FALSE(r->GetComponent<engine::BoxCollider>()->enabled());
  // The events are raised by hand and reach the handlers although the boxes are off, so the
  // handlers themselves must cope with a missing figure.
  r->triggerObject->OnEnter.Invoke(*body);
  r->OnTriggerEnter(*body);
  EXPECT_FALSE(inAttackField);
  EXPECT_EQ(RobberHooks::Instance().knockedAway, 0);
  EXPECT_TRUE(r->gameObject()->ActiveSelf());

  // One figure, two encounters: the second finds none free.
  RobberModel* m = AddModel();
  RobberTrigger* second = AddEncounter(20, 600);
  // Order matters: r comes first and takes the one figure, so second has none left.
  Activate(r);
  Activate(second);
  EXPECT_EQ(r->tempRobber.Get(), m);
  EXPECT_FALSE(second->tempRobber);

  // A figure destroyed with its old piece: the scan skips it and switches the encounter off.
  r->GetComponent<TrackObject>()->Deactivate();
  RobberModel* spare = AddModel();
  engine::Destroy(m->gameObject());
  Step();
  Activate(second);
  // The encounter does get the living figure behind the dead entry, yet its own object ends up
  // inactive; a filled tempRobber is therefore no proof that the encounter is running.
  EXPECT_EQ(second->tempRobber.Get(), spare);
  EXPECT_FALSE(second->gameObject()->ActiveSelf());
}

TEST_F(RobberTest, TheSetPiecesRobberModeSharesTheFirstFigureWhenAllAreLent) {
  RobberModel* first = AddModel();
  auto make = [&](float x) {
    GameObject* g = GameObject::Create("setPiece");
    g->transform()->SetLocalPosition(Vector3(x, 0, 0));
    g->SetActive(false);
    g->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* a = g->AddComponent<AnimationAndEventTrigger>();
    a->IsRobber = true;
    a->delay = 0.5f;
    a->triggerObject = Volume(g, "start", 40);
    a->triggerObject_robberAlter = Volume(g, "alert", 0);
    a->triggerObject_robber = Volume(g, "over", -30);
    g->SetActive(true);
    return a;
  };
  AnimationAndEventTrigger* a = make(0);
  Activate(a);
  ASSERT_EQ(a->tempRobber.Get(), first);
  // Here the figure stands at the set piece's own origin, where a RobberTrigger puts it at -12.
  EXPECT_NEAR(first->transform()->LocalPosition().z, 0, 1e-4);
  // The alert trigger leads by the alert clip and the delay at the run's speed.
  EXPECT_NEAR(a->triggerObject_robberAlter->transform()->LocalPosition().z, 0.5f * 150 + 150 * 0.5f,
              1e-3);
  int played = AnimationAndEventTrigger::played;
  a->triggerObject->OnEnter.Invoke(*body);
  EXPECT_TRUE(inAttackField);
  EXPECT_EQ(RobberHooks::Instance().robberInRoad, std::vector<int>{1});
  EXPECT_EQ(AnimationAndEventTrigger::played, played) << "a robber is no set piece played";
  AnimationAndEventTrigger* b = make(20);
  Activate(b);
  // a still holds the figure at this point. A RobberTrigger in the same position would get none.
  EXPECT_EQ(b->tempRobber.Get(), first) << "every figure is lent: the first is shared";
  // The knock-away flies the figure and returns it.
  b->OnTriggerEnter(*body);
  b->OnTriggerEnter(*body);
  EXPECT_EQ(RobberHooks::Instance().knockedAway, 1);
  // 75 frames are 1.25 s, past the flight. The figure is then free again although a has not given
  // it back.
  Step(75);
  EXPECT_FALSE(b->tempRobber);
  EXPECT_FALSE(first->isUseFul);
}

}  // namespace
