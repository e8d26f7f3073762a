/*
 * Runs small components through the frames of a test world and checks when their callbacks come,
 * how lookups find them and when references to them go empty. Recorder writes its callbacks to the
 * shared gCalls list, which the fixture clears before a test, and comparing the whole list shows a
 * missing, extra or misplaced call. Step runs one frame, and destruction takes effect at the
 * frame's end, so teardown is checked after a Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/TestComponents.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Kept outside the components so that the calls of destroyed ones can still be read.
std::vector<std::string> gCalls;

// A callback is written down before its side effect is carried out, so calls that the effect sets
// off come later in the list.
class Recorder : public Component {
  ENGINE_COMPONENT(Recorder)

 public:
  std::string id;
  Ref<Recorder> enableInStart;  // switched on from our Start
  Ref<GameObject> destroyInUpdate;
  bool destroySelfInUpdate = false;

  void Awake() override { gCalls.push_back(id + ".Awake"); }
  void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
  void Start() override {
    gCalls.push_back(id + ".Start");
    if (enableInStart) enableInStart->SetEnabled(true);
  }
  void Update() override {
    gCalls.push_back(id + ".Update");
    // Destruction waits for the end of the frame; after that the reference reads as none and the
    // call is skipped.
    if (destroyInUpdate) Destroy(destroyInUpdate.Get());
    if (destroySelfInUpdate) Destroy(gameObject());
  }
  void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
  void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
};
TEST_COMPONENT(Recorder)

class Quiet : public Component {
  ENGINE_COMPONENT(Quiet)
};
TEST_COMPONENT(Quiet)

// A family for the type tests: an abstract base, a chain, a side branch, an interface that is
// no component, a subclass without a registration of its own, and one registered only when a
// test first names it (after the others' type masks were filled).
class Marked {
 public:
  virtual ~Marked() = default;
};
class Shape : public Component {
  ENGINE_COMPONENT(Shape)
 public:
  virtual int Sides() const = 0;
};
TEST_COMPONENT(Shape)
class Round : public Shape {
  ENGINE_COMPONENT(Round)
 public:
  int Sides() const override { return 0; }
};
TEST_COMPONENT(Round)
class Ball : public Round, public Marked {
  ENGINE_COMPONENT(Ball)
};
TEST_COMPONENT(Ball)
class Cube : public Shape {
  ENGINE_COMPONENT(Cube)
 public:
  int Sides() const override { return 6; }
};
TEST_COMPONENT(Cube)
class PlainCube : public Cube {};
class LateRound : public Round {
  ENGINE_COMPONENT(LateRound)
};
// Registering this type up front with the others would leave nothing for the late checks of the
// type test to show.
ENGINE_DEFINE_COMPONENT(LateRound)

class ComponentTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    gCalls.clear();
  }
  // The add entry goes in before AddComponent so that callbacks run inside it are seen to follow
  // it. The id can be set only afterwards, once the component exists.
  Recorder* Make(const std::string& id, GameObject* go = nullptr) {
    if (!go) go = GameObject::Create(id);
    gCalls.push_back("add " + id);
    auto* r = go->AddComponent<Recorder>();
    r->id = id;
    return r;
  }
};

TEST_F(ComponentTest, LifecycleRunsInDocumentedOrder) {
  // The first frame runs Start ahead of Update; the second has no Start, since that comes once.
  auto* a = Make("a");
  Step();
  Step();
  Destroy(a->gameObject());
  Step();
  // Awake and OnEnable run inside AddComponent (before the id is set, hence ".").
  // Destroyed between frames: the next frame runs no Update for it and tears it down at its end.
  std::vector<std::string> want = {"add a",       ".Awake",       ".OnEnable", "a.Start",
                                   "a.Update",    "a.LateUpdate", "a.Update",  "a.LateUpdate",
                                   "a.OnDisable", "a.OnDestroy"};
  EXPECT_EQ(gCalls, want);
}

TEST_F(ComponentTest, EnablingDuringStartStartsBeforeAnyUpdate) {
  GameObject* go = GameObject::Create("x");
  auto* a = go->AddComponent<Recorder>();
  a->id = "a";
  auto* b = go->AddComponent<Recorder>();
  b->id = "b";
  b->SetEnabled(false);
  a->enableInStart = b;
  // Drops the calls made while setting up, including b's OnDisable. b has not started yet, so its
  // Start has to fit in after a's Start and before any Update.
  gCalls.clear();
  Step();
  std::vector<std::string> want = {"a.Start",  "b.OnEnable",   "b.Start",     "a.Update",
                                   "b.Update", "a.LateUpdate", "b.LateUpdate"};
  EXPECT_EQ(gCalls, want);
}

TEST_F(ComponentTest, DestroyDuringUpdateStopsLaterUpdatesAndDefersTeardown) {
  auto* a = Make("a");
  auto* b = Make("b");
  Step();
  a->destroyInUpdate = b->gameObject();
  gCalls.clear();
  Step();
  // b was destroyed by a's Update: no Update or LateUpdate for b, teardown at the end of the frame.
  std::vector<std::string> want = {"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"};
  EXPECT_EQ(gCalls, want);
  EXPECT_FALSE(a->destroyInUpdate) << "the reference to the destroyed object reads as none";
}

// A slot alone is not enough to know an object again, since a new one may take it; the reference
// must also tell the occupants apart.
TEST_F(ComponentTest, RefReadsEmptyAfterDestructionEvenWhenSlotIsReused) {
  GameObject* go = GameObject::Create("target");
  Ref<GameObject> ref(go);
  Ref<Quiet> cref(go->AddComponent<Quiet>());
  EXPECT_TRUE(ref);
  Destroy(go);
  EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(ref.Get(), nullptr);
  // New objects may reuse the slot; the old reference must not see them.
  for (int i = 0; i < 10; ++i) GameObject::Create("other");
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
}

TEST_F(ComponentTest, DeactivationCascadesAndAwakeWaitsForActivation) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  parent->SetActive(false);
  // The id is set while the object is still inactive, so the later Awake is recorded as c.Awake
  // and not .Awake.
  auto* r = Make("c", child);
  EXPECT_EQ(gCalls, std::vector<std::string>{"add c"}) << "no Awake while the parent is off";
  parent->SetActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"add c", "c.Awake", "c.OnEnable"}));
  gCalls.clear();
  // This gives the one OnDisable. Switching the parent off and on adds no call, because the
  // component's own flag stays off.
  r->SetEnabled(false);
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(gCalls.size() == 1 && gCalls[0] == "c.OnDisable")
      << "a disabled component stays quiet";
}

TEST_F(ComponentTest, LookupsByTypeAndPath) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", a->transform());
  auto* q = b->AddComponent<Quiet>();
  // A path for the transform's Find starts below the transform itself, while GameObject::Find
  // takes the whole path from the root's name.
  EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
  EXPECT_EQ(root->transform()->Find("a/x"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Quiet>(), q);
  EXPECT_EQ(q->GetComponentInParent<Quiet>(), q);
  EXPECT_EQ(GameObject::Find("root/a/b"), b);
  EXPECT_EQ(FindObjectOfType<Quiet>(), q);
  b->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Quiet>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Quiet>(true), q);
}

TEST_F(ComponentTest, TypeLookupsFindTheTypeAndEverythingDerivedFromIt) {
  GameObject* go = GameObject::Create("shapes");
  GameObject* kid = GameObject::Create("kid", go->transform());
  auto* ball = go->AddComponent<Ball>();
  auto* cube = go->AddComponent<Cube>();
  // PlainCube has no registered type of its own, so registration cannot tell it from Cube, yet a
  // lookup for PlainCube must leave cube out.
  auto* plain = go->AddComponent<PlainCube>();
  auto* quiet = kid->AddComponent<Quiet>();
  auto* kidBall = kid->AddComponent<Ball>();
  // Turns pointers into labels so that a failure is readable. A component not listed becomes a
  // question mark, as the late one does further down.
  auto names = [&](const std::vector<Component*>& found) {
    std::vector<std::string> out;
    for (Component* c : found)
      out.push_back(c == ball               ? "ball"
                    : c == cube             ? "cube"
                    : c == plain            ? "plain"
                    : c == quiet            ? "quiet"
                    : c == kidBall          ? "kidBall"
                    : c == kid->transform() ? "transform"
                                            : "?");
    return out;
  };
  auto all = [](auto v) { return std::vector<Component*>(v.begin(), v.end()); };
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    std::vector<Component*> found;
    V expected;
  };
  // Entries of a braced list are evaluated in order, so LateRound, in the last one, is first named
  // after the other lookups have run.
  const Case cases[] = {
      {"Shape on the object", all(go->GetComponents<Shape>()), V{"ball", "cube", "plain"}},
      {"Round on the object", all(go->GetComponents<Round>()), V{"ball"}},
      {"Cube with its plain subclass", all(go->GetComponents<Cube>()), V{"cube", "plain"}},
      {"the subclass alone", all(go->GetComponents<PlainCube>()), V{"plain"}},
      {"Component", all(kid->GetComponents<Component>()), V{"transform", "quiet", "kidBall"}},
      {"Round in children", all(go->GetComponentsInChildren<Round>()), V{"ball", "kidBall"}},
      {"Shape in the world", all(FindObjectsOfType<Shape>()),
       V{"ball", "cube", "plain", "kidBall"}},
      {"Shape by registered type", FindObjectsOfType(Shape::StaticType(), false),
       V{"ball", "cube", "plain", "kidBall"}},
      {"a late type, none yet", all(FindObjectsOfType<LateRound>()), V{}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(c.found), c.expected) << c.what;
  // Marked is no component and is Ball's second base, so the lookup cannot go by registered type
  // and needs a real cast that adjusts the pointer.
  EXPECT_EQ(go->GetComponents<Marked>(), std::vector<Marked*>{ball});
  EXPECT_EQ(kid->GetComponent<Shape>(), kidBall);
  EXPECT_EQ(kid->GetComponentInParent<Cube>(), cube);
  EXPECT_EQ(go->GetComponent(Round::StaticType()), ball);
  EXPECT_EQ(go->GetComponent(Quiet::StaticType()), nullptr);
  EXPECT_TRUE(Shape::StaticType().IsInstance(plain));
  EXPECT_FALSE(Round::StaticType().IsInstance(cube));
  EXPECT_FALSE(Round::StaticType().IsInstance(nullptr));

  // A type registered after the masks were filled is told apart from the older ones.
  auto* late = kid->AddComponent<LateRound>();
  EXPECT_EQ(go->GetComponent<LateRound>(), nullptr);
  EXPECT_EQ(kid->GetComponentInChildren<LateRound>(), late);
  // The late component is found through its base, Round, although its type was registered after
  // lookups for Round had been made.
  EXPECT_EQ(names(all(kid->GetComponents<Round>())), (V{"kidBall", "?"}));
  EXPECT_TRUE(Round::StaticType().IsInstance(late));
  EXPECT_FALSE(LateRound::StaticType().IsInstance(ball));
  EXPECT_EQ(TypeRegistry::ById(LateRound::StaticType().Id()), &LateRound::StaticType());
  // Ids run from 0 in order of registration, so the newest type holds the highest and Count()
  // itself is not a valid id.
  EXPECT_EQ(TypeRegistry::Count(), LateRound::StaticType().Id() + 1);
  EXPECT_EQ(TypeRegistry::ById(TypeRegistry::Count()), nullptr);
}

TEST_F(ComponentTest, WorldPoseFollowsParent) {
  GameObject* p = GameObject::Create("p");
  GameObject* c = GameObject::Create("c", p->transform());
  c->transform()->SetLocalPosition({0, 0, 10});
  p->transform()->SetPosition({5, 0, 0});
  p->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  // A turn of 90 degrees about y carries the child's local z into world x, so (0, 0, 10) becomes
  // (10, 0, 0), and the parent's 5 makes it 15.
  Vector3 w = c->transform()->Position();
  EXPECT_NEAR(w.x, 15, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4);
  // Reparenting with the world pose kept.
  c->transform()->SetParent(nullptr, true);
  // With no parent, local and world pose are the same, so the 15 now shows in the local position.
  EXPECT_NEAR(c->transform()->LocalPosition().x, 15, 1e-4);
  EXPECT_NEAR(c->transform()->Forward().x, 1, 1e-4);
}

class Receiver : public Component {
  ENGINE_COMPONENT(Receiver)

 public:
  std::vector<std::string> got;
  void Answer(const std::string& s) { got.push_back(s); }
  void Ping() { got.push_back("ping"); }
  // The strings are what senders use, apart from the C++ names; a method left out of this table
  // cannot be reached by SendMessage.
  static void Methods(MethodTable<Receiver>& m) {
    m.Add("Answer", &Receiver::Answer);
    m.Add("Ping", &Receiver::Ping);
  }
};
TEST_COMPONENT(Receiver)

TEST_F(ComponentTest, MessagesReachRegisteredMethodsByName) {
  GameObject* go = GameObject::Create("Listener");
  auto* r = go->AddComponent<Receiver>();
  EXPECT_TRUE(go->SendMessage("Answer", "RewardAdShowFinished"));
  EXPECT_TRUE(go->SendMessage("Ping"));
  // An unknown name gives false and calls nothing, so the list below holds two entries.
  EXPECT_FALSE(go->SendMessage("Nothing", "x"));
  EXPECT_EQ(r->got, (std::vector<std::string>{"RewardAdShowFinished", "ping"}));
}

}  // namespace
