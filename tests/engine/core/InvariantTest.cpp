// The engine's invariants: a debug build stops at the fault, a release build (here, invariants
// made non-fatal) logs it and carries on with the safe choice.

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Invariant.h"
#include "tests/support/TestComponents.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class Single : public Component {
  ENGINE_COMPONENT(Single)

 public:
  static constexpr bool kOnePerObject = true;
};
TEST_COMPONENT(Single)

class Many : public Component {
  ENGINE_COMPONENT(Many)
};
TEST_COMPONENT(Many)

// Release behaviour for the scope: logged, not fatal.
class NonFatal {
 public:
  NonFatal() : was_(InvariantsAreFatal()) { InvariantsAreFatal() = false; }
  ~NonFatal() { InvariantsAreFatal() = was_; }

 private:
  bool was_;
};

class InvariantTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WorldFixture::SetUp();
  }
};

TEST_F(InvariantTest, ASecondComponentWhereOneIsAllowedKeepsTheFirst) {
  NonFatal release;
  GameObject* go = GameObject::Create("holder");
  Single* first = go->AddComponent<Single>();
  EXPECT_EQ(go->AddComponent<Single>(), first);
  EXPECT_EQ(go->GetComponents<Single>().size(), 1u);
  EXPECT_EQ(go->AddComponent<Transform>(), go->transform());
  EXPECT_EQ(log->Count("Engine invariant broken: A second"), 2);
  // Types without the rule take as many as asked.
  go->AddComponent<Many>();
  go->AddComponent<Many>();
  EXPECT_EQ(go->GetComponents<Many>().size(), 2u);
  EXPECT_EQ(log->Count("Engine invariant broken"), 2);
}

TEST_F(InvariantTest, AFreedComponentIsRefused) {
  NonFatal release;
  // The component's storage outlives it, so the mark its destructor left can be read.
  alignas(Many) unsigned char storage[sizeof(Many)];
  Many* gone = new (storage) Many();
  gone->~Many();
  Destroy(gone);
  EXPECT_TRUE(log->Contains("Engine invariant broken: Destroy of a component that is already freed"));
}

#ifndef NDEBUG
TEST_F(InvariantTest, DebugBuildsStopAtTheFault) {
  GameObject* go = GameObject::Create("holder");
  go->AddComponent<Single>();
  EXPECT_DEATH(go->AddComponent<Single>(), "A second Single on 'holder', which allows one");
}
#endif

}  // namespace
