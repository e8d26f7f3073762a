// The run's modifier list: one step of every running modifier a frame, cooperative stops, the
// flight pause and re-adding a modifier that runs.

#include <gtest/gtest.h>

#include "src/run/CharacterAttachmentCollection.h"
#include "tests/support/WorldFixture.h"

namespace {

// Runs for `life` steps unless stopped; counts what happens to it.
class Counter : public ICharacterAttachment {
 public:
  explicit Counter(bool pausesInFlight = false, int life = 1000)
      : flight_(pausesInFlight), life_(life) {}
  int steps = 0, resets = 0, endings = 0;
  engine::Routine Begain() override {
    steps = 0;
    while (Stop() == StopFlag::DONT_STOP && steps < life_) {
      ++steps;
      co_await engine::NextFrame();
    }
    if (Stop() != StopFlag::STOP_NO_ENDING) ++endings;
  }
  void Reset() override {
    ++resets;
    Paused(false);
    stop_ = StopFlag::DONT_STOP;
  }
  bool ShouldPauseInFlypack() const override { return flight_; }

 private:
  bool flight_;
  int life_;
};

class ModifierListTest : public testing_support::WorldFixture {};

TEST_F(ModifierListTest, StepsEachModifierOnceAFrameAndDropsTheFinished) {
  CharacterAttachmentCollection list;
  Counter longOne, shortOne(false, 2);
  list.Add(&longOne);
  list.Add(&shortOne);
  for (int i = 0; i < 4; ++i) list.Update();
  EXPECT_EQ(longOne.steps, 4);
  EXPECT_EQ(shortOne.steps, 2);
  ASSERT_EQ(list.modifiers.size(), 1u);
  EXPECT_EQ(list.modifiers[0], &longOne);
  EXPECT_FALSE(list.IsActive(&shortOne));
}

TEST_F(ModifierListTest, AddingARunningModifierRestartsItWithoutASecondEntry) {
  CharacterAttachmentCollection list;
  Counter magnet;
  list.Add(&magnet);
  list.Update();
  list.Update();
  list.Add(&magnet);
  EXPECT_EQ(list.modifiers.size(), 1u);
  EXPECT_EQ(magnet.resets, 1);
  list.Update();
  EXPECT_EQ(magnet.steps, 1);  // a fresh routine
}

TEST_F(ModifierListTest, AModifierStoppedWhilePausedInAFlightLeavesOnlyAfterTheLanding) {
  CharacterAttachmentCollection list;
  Counter shield(true), magnet(false);
  list.Add(&shield);
  list.Add(&magnet);
  list.Update();
  list.PauseInFlypackMode();
  list.Stop();
  list.Update();
  // The magnet saw its stop and ended with its ending; the paused shield did not move.
  EXPECT_EQ(magnet.endings, 1);
  EXPECT_TRUE(list.IsActive(&shield));
  EXPECT_EQ(shield.steps, 1);
  list.Update();
  EXPECT_TRUE(list.IsActive(&shield));
  list.Resume();
  list.Update();
  EXPECT_FALSE(list.IsActive(&shield));
  EXPECT_EQ(shield.endings, 1);
}

TEST_F(ModifierListTest, StopWithNoEndingSkipsTheEndingAndAnEmptyListKeepsItsScratch) {
  CharacterAttachmentCollection list;
  Counter m;
  list.Add(&m);
  list.StopWithNoEnding();
  list.Update();
  EXPECT_EQ(m.endings, 0);
  EXPECT_TRUE(list.modifiers.empty());
  ASSERT_EQ(list.deadModifiers.size(), 1u);
  list.Update();
  EXPECT_EQ(list.deadModifiers.size(), 1u);
}

}  // namespace
