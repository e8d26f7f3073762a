/*
 * Loads scenes and templates from JSON, copies live objects, and checks that fields, references
 * and activation come through. SetUp makes a temporary folder the data path; each test that needs
 * files writes them there and loads them by name without the extension. A component lists its
 * fields in one Fields function, used both to read JSON and to copy, where the original writes and
 * the copy reads. References are paths in the data and must end up pointing at live objects.
 * Asynchronous loads and unloads move on with Step.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "tests/support/TestComponents.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class Door : public Component {
  ENGINE_COMPONENT(Door)

 public:
  float width = 1;
  std::string label;
  std::vector<int> codes;
  Ref<GameObject> target;
  Ref<Door> partner;
  // Left out of Fields, so a copy cannot take it over from its original: true means this
  // component's own Awake ran with its width set.
  bool awakeSawFields = false;
  template <class A>
  void Fields(A& a) {
    // The names given here are the keys under "fields" in the JSON.
    a("width", width);
    a("label", label);
    a("codes", codes);
    a("target", target);
    a("partner", partner);
  }
  // The default width of 1 stands for "not set yet", so the data must give another width for this
  // to tell anything.
  void Awake() override { awakeSawFields = width != 1; }
};
TEST_COMPONENT(Door)

struct Hinge {
  Ref<GameObject> pin;
  float angle = 0;
  template <class A>
  void Fields(A& a) {
    // Hinge is a plain record, not a component. Its own Fields lets a copy reach the reference
    // inside it and point it at the copied object.
    a("pin", pin);
    a("angle", angle);
  }
};

// Fields whose reading differs from their writing: another type, a computed value, a value
// made whole on reading, and references inside lists and records.
class Gate : public Component {
  ENGINE_COMPONENT(Gate)

 public:
  int count = 0;
  // Filled on reading alone, so it stays 0 in the original and shows in a copy what came through.
  float countRead = 0;
  int doubledRead = 0;
  Quaternion tilt = Quaternion::Identity();
  std::vector<Ref<GameObject>> posts;
  Hinge hinge;
  template <class A>
  void Fields(A& a) {
    // Both branches use the same keys but different members. The int count is read back as a
    // float, and doubled is a local with no member behind it, so a copy that went from member to
    // member would miss both.
    if (a.IsWriting()) {
      const int doubled = count * 2;
      a("count", count);
      a("doubled", doubled);
    } else {
      a("count", countRead);
      a("doubled", doubledRead);
    }
    a("tilt", tilt);
    a("posts", posts);
    a("hinge", hinge);
  }
};
TEST_COMPONENT(Gate)

class SceneTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    assets = std::make_unique<testing_support::TempDir>();
    // The data path is shared by the whole process, so TearDown must set it back to the game's
    // assets for the tests that follow.
    Application::SetDataPath(assets->Path());
    Files::CreateDirectories(assets->Path() + "/Scenes");
    Files::CreateDirectories(assets->Path() + "/Prefabs");
  }
  void TearDown() override {
    // The world goes first, while the temporary folder is still there and still the data path.
    WorldFixture::TearDown();
    Application::SetDataPath(std::string(GAME_SOURCE_DIR) + "/assets");
  }
  void Write(const std::string& rel, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // load. It creates no folders; SetUp makes the two that are used.
    std::ofstream(assets->Path() + "/" + rel) << text;
  }
  std::unique_ptr<testing_support::TempDir> assets;
};

// In a template, references start below its root: "Hall/Lamp", not "House/Hall/Lamp". They hold
// whatever name a scene gives the copy.
const char* kHouse = R"({
  "name": "House",
  "components": [{"type": "Door", "fields": {"width": 3, "label": "front", "target": "Hall/Lamp",
                                                "partner": "Hall"}}],
  "children": [{"name": "Hall", "position": [0, 0, 5],
                "components": [{"type": "Door", "fields": {"width": 2, "partner": ""}}],
                "children": [{"name": "Lamp"}]}]
})";

TEST_F(SceneTest, AdditiveLoadHoldsActivationUntilAllowed) {
  // In a scene, references start from a root object.
  Write("Scenes/Town.json", R"({"objects": [
    {"name": "House",
     "components": [{"type": "Door", "fields": {"width": 3, "target": "House/Hall/Lamp",
                                                  "partner": "House/Hall"}}],
     "children": [{"name": "Hall", "components": [{"type": "Door"}], "children": [{"name": "Lamp"}]}]},
    {"name": "Well"}]})");
  auto op = SceneManager::LoadSceneAsync("Town");
  // Set before the first Step, so no frame can activate the scene early.
  op->allowSceneActivation = false;
  float last = 0;
  // Progress may pause but never fall. It stops at 0.9 while activation is held back, however many
  // frames pass.
  for (int i = 0; i < 20; ++i) {
    Step();
    EXPECT_GE(op->Progress(), last);
    last = op->Progress();
  }
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(GameObject::Find("House"), nullptr) << "objects stay asleep before activation";
  bool completed = false;
  // Captures a local by reference, so the callback has to run within this test; the next Step is
  // expected to call it.
  op->completed = [&](AsyncOperation&) { completed = true; };
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  GameObject* house = GameObject::Find("House");
  ASSERT_NE(house, nullptr);
  auto* door = house->GetComponent<Door>();
  EXPECT_TRUE(door->awakeSawFields) << "fields are set before Awake";
  EXPECT_EQ(door->target.Get(), GameObject::Find("House/Hall/Lamp"));
  // The data names an object, "House/Hall", but the field refers to a Door, so it resolves to the
  // Door on that object.
  EXPECT_EQ(door->partner.Get(),
            house->transform()->Find("Hall")->gameObject()->GetComponent<Door>());
  // House and Well; Hall and Lamp are children and do not count as roots.
  EXPECT_EQ(SceneManager::GetSceneByName("Town")->RootObjects().size(), 2u);
  EXPECT_EQ(log->Errors(), 0);

  // Unloading destroys the scene's objects.
  SceneManager::UnloadSceneAsync("Town");
  Step();
  EXPECT_EQ(GameObject::Find("House"), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("Town"), nullptr);
}

TEST_F(SceneTest, MalformedDataIsALoggedErrorNamingFileAndField) {
  Write("Scenes/Bad.json", R"({"objects": [{"name": "A", "components": [
      {"type": "Door", "fields": {"width": "wide"}}, {"type": "NoSuchThing"}]}]})");
  Write("Scenes/Broken.json", "{ not json");
  // A field of the wrong type and an unknown component are logged, but the scene still loads. A
  // file that cannot be parsed, or is not there, gives no scene at all.
  EXPECT_NE(SceneManager::LoadScene("Bad"), nullptr);
  EXPECT_TRUE(log->Contains("Scenes/Bad"));
  EXPECT_TRUE(log->Contains("width"));
  EXPECT_TRUE(log->Contains("NoSuchThing"));
  EXPECT_EQ(SceneManager::LoadScene("Broken"), nullptr);
  EXPECT_EQ(SceneManager::LoadScene("Missing"), nullptr);
  EXPECT_TRUE(log->Contains("Scenes/Missing"));
}

TEST_F(SceneTest, TemplateCopiesKeepInnerReferencesInsideTheCopy) {
  Write("Prefabs/House.json", kHouse);
  GameObject* outside = GameObject::Create("Outside");
  GameObject* tpl = Resources::LoadTemplate("Prefabs/House");
  ASSERT_NE(tpl, nullptr);
  // The JSON has no codes, so finding {4, 2} in the copies shows that they come from this loaded
  // template and not from a second reading of the file.
  tpl->GetComponent<Door>()->codes = {4, 2};
  GameObject* a = Resources::Instantiate("Prefabs/House");
  // Copied from a live copy, not from the template, and placed under a parent.
  GameObject* b = Instantiate(a, outside->transform());
  ASSERT_TRUE(a && b);
  for (GameObject* copy : {a, b}) {
    auto* door = copy->GetComponent<Door>();
    EXPECT_EQ(door->width, 3);
    EXPECT_EQ(door->label, "front");
    EXPECT_EQ(door->codes, (std::vector<int>{4, 2}));
    // Looked up in each copy's own tree, so a target still pointing at the template's lamp, or at
    // the lamp of another copy, fails here.
    EXPECT_EQ(door->target.Get(), copy->transform()->Find("Hall/Lamp")->gameObject());
    EXPECT_TRUE(door->awakeSawFields);
  }
  EXPECT_EQ(b->transform()->Parent(), outside->transform());
  EXPECT_TRUE(b->ActiveInHierarchy());
  EXPECT_FALSE(tpl->ActiveInHierarchy()) << "templates never wake";
  // A reference to an object outside the copied tree keeps its target.
  a->GetComponent<Door>()->target = outside;
  GameObject* c = Instantiate(a);
  EXPECT_EQ(c->GetComponent<Door>()->target.Get(), outside);
}

TEST_F(SceneTest, CopiesReadWhatTheOriginalWritesWhateverTheFieldKind) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* src = GameObject::Create("Yard");
  GameObject* post = GameObject::Create("Post", src->transform());
  auto* gate = src->AddComponent<Gate>();
  gate->count = 7;
  // Four numbers of length 2, not a unit rotation. Divided by that length they give the identity,
  // which the copy must hold.
  gate->tilt = Quaternion(0, 0, 0, 2);
  // One reference into the copied tree, one out of it and one empty. The first moves to the copy's
  // own post, the second keeps its target, and the empty one keeps its place, so the list still
  // has three.
  gate->posts = {Ref<GameObject>(post), Ref<GameObject>(outside), Ref<GameObject>()};
  gate->hinge = {Ref<GameObject>(post), 30};
  GameObject* copy = Instantiate(src);
  ASSERT_TRUE(copy);
  auto* g = copy->GetComponent<Gate>();
  ASSERT_TRUE(g);
  GameObject* copiedPost = copy->transform()->Find("Post")->gameObject();
  EXPECT_FLOAT_EQ(g->countRead, 7) << "read as another type than written";
  // 7 * 2, worked out while the original was writing.
  EXPECT_EQ(g->doubledRead, 14) << "a computed value";
  EXPECT_EQ(g->tilt, Quaternion::Identity()) << "made whole on reading";
  ASSERT_EQ(g->posts.size(), 3u);
  EXPECT_EQ(g->posts[0].Get(), copiedPost);
  EXPECT_EQ(g->posts[1].Get(), outside);
  EXPECT_FALSE(g->posts[2]);
  EXPECT_EQ(g->hinge.pin.Get(), copiedPost);
  EXPECT_FLOAT_EQ(g->hinge.angle, 30);
}

TEST_F(SceneTest, NestedTemplatesTakeOverrides) {
  Write("Prefabs/House.json", kHouse);
  Write("Scenes/Street.json", R"({"objects": [
    {"template": "Prefabs/House", "name": "Blue", "position": [10, 0, 0],
     "components": [{"type": "Door", "fields": {"label": "blue"}}]},
    {"template": "Prefabs/House", "name": "Red", "active": false}]})");
  ASSERT_NE(SceneManager::LoadScene("Street"), nullptr);
  GameObject* blue = GameObject::Find("Blue");
  ASSERT_NE(blue, nullptr);
  auto* door = blue->GetComponent<Door>();
  EXPECT_EQ(door->label, "blue");
  EXPECT_EQ(door->width, 3);
  // The scene's Door entry changes the Door the template already has: the label becomes "blue",
  // width 3 stays, and no second Door is added.
  EXPECT_EQ(blue->GetComponents<Door>().size(), 1u);
  EXPECT_EQ(door->target.Get(), blue->transform()->Find("Hall/Lamp")->gameObject());
  // Hall's own x is 0, so the 10 comes from the position the scene gives Blue.
  EXPECT_EQ(blue->transform()->Find("Hall")->Position().x, 10);
  // Find passes over inactive objects, so Red is not found although it loaded without an error.
  EXPECT_EQ(GameObject::Find("Red"), nullptr);
  EXPECT_EQ(log->Errors(), 0);
}

TEST_F(SceneTest, KeptObjectsSurviveUnloading) {
  Write("Scenes/Level.json", R"({"objects": [{"name": "Keeper"}, {"name": "Other"}]})");
  ASSERT_NE(SceneManager::LoadScene("Level"), nullptr);
  // Has to come before the unload, which would otherwise destroy Keeper with its scene. Other is
  // there to show that the unload did take place.
  DontDestroyOnLoad(GameObject::Find("Keeper"));
  SceneManager::UnloadSceneAsync("Level");
  Step();
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_EQ(GameObject::Find("Other"), nullptr);
}

}  // namespace
