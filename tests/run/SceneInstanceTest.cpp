// The single instance of a scene component: a search that found nothing is not repeated while
// nothing new could be found, and is repeated, by the next frame, after each way an instance
// can come: added to a live object, moved in from a scene that is not loaded, parented under a
// loaded object, or a second one left when the first is destroyed.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/run/SceneInstance.h"
#include "tests/support/TestComponents.h"
#include "tests/support/WorldFixture.h"

class InstanceProbe : public engine::Component {
  ENGINE_COMPONENT(InstanceProbe)
};
TEST_COMPONENT(InstanceProbe)

namespace {

class SceneInstanceTest : public testing_support::WorldFixture {};

TEST_F(SceneInstanceTest, AMissIsKeptUntilSomethingNewCouldBeFound) {
  engine::GameObject::Create("idle");
  EXPECT_EQ(SceneInstance<InstanceProbe>(), nullptr);
  uint64_t before = engine::World::FindableVersion();
  // Frames that change nothing findable leave the miss standing.
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_EQ(SceneInstance<InstanceProbe>(), nullptr);
  }
  EXPECT_EQ(engine::World::FindableVersion(), before);
  // Moving and switching objects within a loaded scene finds nothing new either.
  engine::GameObject* a = engine::GameObject::Create("a");
  engine::GameObject* b = engine::GameObject::Create("b");
  before = engine::World::FindableVersion();
  b->transform()->SetParent(a->transform(), false);
  b->SetActive(false);
  EXPECT_EQ(engine::World::FindableVersion(), before);
}

TEST_F(SceneInstanceTest, EachWayAnInstanceComesIsFoundByTheNextFrame) {
  struct Case {
    const char* name;
    // Makes an instance appear after a search missed; returns it.
    std::function<InstanceProbe*(engine::World&)> arrive;
  } cases[] = {
      {"added to a live object",
       [](engine::World&) {
         return engine::GameObject::Create("holder")->AddComponent<InstanceProbe>();
       }},
      {"moved in from a scene that is not loaded",
       [](engine::World& w) {
         engine::Scene* later = w.CreateScene("later", false);
         engine::GameObject* go = w.NewObject("waiting", later);
         auto* p = go->AddComponent<InstanceProbe>();
         // A search now misses: the scene is not loaded.
         w.Frame(1.0 / 60);
         EXPECT_EQ(SceneInstance<InstanceProbe>(), nullptr);
         w.MoveToScene(go, w.ActiveScene());
         return p;
       }},
      {"parented under a loaded object",
       [](engine::World& w) {
         engine::Transform* home = engine::GameObject::Create("home")->transform();
         engine::Scene* later = w.CreateScene("later", false);
         engine::GameObject* go = w.NewObject("waiting", later);
         auto* p = go->AddComponent<InstanceProbe>();
         w.Frame(1.0 / 60);
         EXPECT_EQ(SceneInstance<InstanceProbe>(), nullptr);
         go->transform()->SetParent(home, false);
         return p;
       }},
  };
  engine::GameObject::Create("idle");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SceneInstance<InstanceProbe>(), nullptr);
    Step();
    InstanceProbe* p = c.arrive(*world);
    Step();
    EXPECT_EQ(SceneInstance<InstanceProbe>(), p);
    // Gone again for the next case.
    engine::Destroy(p->gameObject());
    Step();
  }
}

TEST_F(SceneInstanceTest, ASecondInstanceTakesOverWhenTheFirstIsDestroyed) {
  auto* first = engine::GameObject::Create("first")->AddComponent<InstanceProbe>();
  auto* second = engine::GameObject::Create("second")->AddComponent<InstanceProbe>();
  InstanceProbe* found = SceneInstance<InstanceProbe>();
  ASSERT_TRUE(found == first || found == second);
  InstanceProbe* other = found == first ? second : first;
  engine::Destroy(found->gameObject());
  Step();
  EXPECT_EQ(SceneInstance<InstanceProbe>(), other);
  // And once none is left, the miss stands.
  engine::Destroy(other->gameObject());
  Step();
  EXPECT_EQ(SceneInstance<InstanceProbe>(), nullptr);
  Step();
  EXPECT_EQ(SceneInstance<InstanceProbe>(), nullptr);
}

}  // namespace
