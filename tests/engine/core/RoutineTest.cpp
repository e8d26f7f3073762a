/*
 * Checks when a component's coroutines resume or end, against Update, the time scale, stops and
 * the state of their host. Host's routines and its Update append to one log, so a test reads the
 * order from that list or counts a word in it. SetUp leaves a started host with an empty log;
 * StartCoroutine then runs a routine up to its first wait, and each Step moves the world on a
 * frame. HandStepped needs no host and is driven by Routine::Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/TestComponents.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class Host : public Component {
  ENGINE_COMPONENT(Host)

 public:
  std::vector<std::string> log;

  // Resumes n times after its first step: Ticker("t", 2) logs t0, t1 and "t end". The name is
  // taken by value because the coroutine outlives the call, and a reference to a temporary would
  // dangle after the first wait.
  Routine Ticker(std::string name, int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back(name + std::to_string(i));
      co_await NextFrame();
    }
    log.push_back(name + " end");
  }
  Routine Sleeper(float seconds) {
    log.push_back("sleep");
    co_await WaitForSeconds(seconds);
    log.push_back("woke");
  }
  Routine RealSleeper(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    log.push_back("real woke");
  }
  // Goes all the way down before any level waits, then each level waits a frame of its own on the
  // way out, so Child(2) takes three frames to finish.
  Routine Child(int depth) {
    log.push_back("child" + std::to_string(depth) + " in");
    if (depth > 0) co_await Child(depth - 1);
    co_await NextFrame();
    log.push_back("child" + std::to_string(depth) + " out");
  }
  Routine Parent() {
    log.push_back("parent in");
    co_await Child(2);
    log.push_back("parent out");
  }
  Routine StopsSelf(bool all) {
    log.push_back("before");
    if (all)
      StopAllCoroutines();
    else
      StopCoroutine("self");
    // Gives the stopped routine a place to suspend; it must not be resumed past this point.
    co_await NextFrame();
    log.push_back("after stop");  // never reached
  }
  Routine EndOfFrameWatcher() {
    co_await EndOfFrame();
    log.push_back("eof");
  }
  void Update() override { log.push_back("update"); }
};
TEST_COMPONENT(Host)

class RoutineTest : public testing_support::WorldFixture {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    WorldFixture::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
    Step();  // started; log holds one "update"
    host->log.clear();
  }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrameAfterUpdate) {
  host->StartCoroutine(host->Ticker("t", 2));
  EXPECT_EQ(host->log, std::vector<std::string>{"t0"});
  Step();
  Step();
  EXPECT_EQ(host->log, (std::vector<std::string>{"t0", "update", "t1", "update", "t end"}));
}

TEST_F(RoutineTest, ScaledWaitHoldsWhileTimeScaleIsZeroRealtimeWaitDoesNot) {
  host->StartCoroutine(host->Sleeper(0.5f));
  host->StartCoroutine(host->RealSleeper(0.5f));
  // Set after both routines began to wait, so waits already under way must follow the change.
  Time::SetTimeScale(0);
  Step(60);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "woke"), 0);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "real woke"), 1);
  Time::SetTimeScale(1);
  // The sixty frames at scale 0 must have added nothing to the scaled wait. The wake is bracketed,
  // not pinned to one frame: 29 frames fall short of the half second and 31 are past it.
  Step(29);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "woke"), 0);
  Step(2);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "woke"), 1);
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheParent) {
  host->StartCoroutine(host->Parent());
  EXPECT_EQ(host->log,
            (std::vector<std::string>{"parent in", "child2 in", "child1 in", "child0 in"}));
  host->log.clear();
  // One level ends per frame: child0, then child1, then child2. The parent has no wait after its
  // child, so it ends in the third frame too.
  Step(3);
  std::vector<std::string> steps;
  for (auto& s : host->log)
    if (s != "update") steps.push_back(s);
  EXPECT_EQ(steps,
            (std::vector<std::string>{"child0 out", "child1 out", "child2 out", "parent out"}));
}

TEST_F(RoutineTest, StartByNameStopsTheEarlierOne) {
  host->StartCoroutine("tick", host->Ticker("a", 5));
  // Starting "b" under the same name ends "a" after a0. Two frames then take "b" from b0 to b2.
  host->StartCoroutine("tick", host->Ticker("b", 5));
  Step(2);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "a1"), 0);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "b2"), 1);
  host->StopCoroutine("tick");
  Step(3);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "b3"), 0);
}

TEST_F(RoutineTest, StoppingFromInsideARunningRoutineIsSafe) {
  for (bool all : {false, true}) {
    host->log.clear();
    // Started without a name, so StopCoroutine("self") leaves it running while StopAllCoroutines
    // ends it.
    Coroutine other = host->StartCoroutine(host->Ticker("o", 100));
    Coroutine self = host->StartCoroutine("self", host->StopsSelf(all));
    // The first step runs inside StartCoroutine, so the routine has already stopped itself when
    // the handle is returned.
    EXPECT_FALSE(self.IsRunning());
    EXPECT_EQ(other.IsRunning(), !all);
    Step(2);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "after stop"), 0);
    // Ends the other ticker, which would otherwise keep logging in the second round.
    host->StopAllCoroutines();
  }
}

TEST_F(RoutineTest, RoutinesEndOnHostDeactivationButNotOnDisable) {
  Coroutine c = host->StartCoroutine(host->Ticker("t", 100));
  host->SetEnabled(false);
  Step(2);
  EXPECT_TRUE(c.IsRunning()) << "disabling the component keeps its routines";
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "t2"), 1);
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(c.IsRunning());
  // Waking the object does not bring its routines back: t2 was the last word, and two more frames
  // would have reached t4.
  host->gameObject()->SetActive(true);
  Step(2);
  EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "t4"), 0);
  // A routine cannot start on an inactive object.
  host->gameObject()->SetActive(false);
  // The handle given back is empty, so it tests false.
  EXPECT_FALSE(host->StartCoroutine(host->Ticker("x", 1)));
}

TEST_F(RoutineTest, RoutinesEndWithTheirDestroyedHost) {
  Coroutine c = host->StartCoroutine(host->Ticker("t", 100));
  Destroy(host->gameObject());
  Step();
  EXPECT_FALSE(c.IsRunning());
  // The world must also let go of the routine, not just mark it as ended.
  EXPECT_EQ(world->Routines().Count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame) {
  host->StartCoroutine(host->EndOfFrameWatcher());
  Step();
  EXPECT_EQ(host->log, (std::vector<std::string>{"update", "eof"}));
}

Routine HandStepped(std::vector<int>* out) {
  out->push_back(1);
  co_await WaitForSeconds(100);  // ignored when stepped by hand
  out->push_back(2);
  co_await NextFrame();
  out->push_back(3);
}

TEST_F(RoutineTest, HandSteppedRoutinesAdvanceOneStepPerCallIgnoringWaits) {
  std::vector<int> out;
  Routine r = HandStepped(&out);
  EXPECT_TRUE(out.empty()) << "nothing runs before the first step";
  EXPECT_TRUE(r.Step());
  EXPECT_EQ(out, std::vector<int>{1});
  // Passes the hundred-second wait at once.
  EXPECT_TRUE(r.Step());
  EXPECT_EQ(out, (std::vector<int>{1, 2}));
  // Step tells whether the routine has more to run. This call logs 3 and reaches the end, so it
  // returns false, and a further call does nothing.
  EXPECT_FALSE(r.Step());
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(r.Done());
  EXPECT_FALSE(r.Step());
}

}  // namespace
