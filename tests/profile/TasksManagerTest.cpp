// The missions and achievements engine: completion rules, run counters, payouts and the move of
// a paid slot to the next set.

#include "src/profile/TasksManager.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "src/profile/Strings.h"
#include "tests/profile/MissionFixture.h"

namespace {

using namespace profile_test;
using T = TaskType;
using Target = TaskTarget;

// Entries are addressed by one index throughout these tests: 0 to 2 are the mission slots and 3
// onwards are the achievements, so Progress(3) belongs to the first achievement.
class TasksManagerTest : public MissionFixture {
 protected:
  void SetUp() override {
    // The base fixture prepares its world first, and the tables are filled afterwards, before a
    // test asks for Tasks().
    MissionFixture::SetUp();
    // Story sets 0 to 4, then two repeatable sets.
    Missions({MakeTask(T::Jump, 10, RewardType::coins, 100),
              MakeTask(T::EarnCoin, 5, RewardType::keys, 2),
              MakeTask(T::Roll, 10, RewardType::headstart2000, 1),
              MakeTask(T::Score, 100, RewardType::scorebooster, 1),
              MakeTask(T::Meters, 50, RewardType::coins, 300)},
             {MakeTask(T::Magnets, 2, RewardType::coins, 500),
              MakeTask(T::Shield, 2, RewardType::coins, 600)});
    // These become entries 3, 4 and 5. The first one shares its type and aim with mission slot 0,
    // so a Jump report moves both.
    AchievementTasks(
        {MakeTask(T::Jump, 10), MakeTask(T::PowPropLevels, 7), MakeTask(T::CrashBarriers, 3)});
  }
};

TEST_F(TasksManagerTest, ANewProfileShowsTheFirstThreeSetsAndAPaidSlotMovesOn) {
  PlayerInfo& p = Profile();
  TasksManager& tasks = Tasks();
  // The current set is the index of the newest set on show. With sets 0, 1 and 2 in the three
  // slots it is 2, and the next slot to be paid gets set 3.
  EXPECT_EQ(p.currentTaskSet(), 2);
  EXPECT_EQ(SlotType(0), T::Jump);
  EXPECT_EQ(SlotType(1), T::EarnCoin);
  EXPECT_EQ(SlotType(2), T::Roll);
  EXPECT_EQ(tasks.taskSetCount(), 7);
  EXPECT_EQ(tasks.taskSetStoryCount(), 5);

  // Slot 0 is given some progress before slot 1 completes, so that the checks can show that the
  // advance of one slot leaves the others alone.
  tasks.PlayerDidThis(Target::Jump, 3);
  int keys = p.amountOfKeys();
  tasks.PlayerDidThis(Target::EarnCoin, 5);

  EXPECT_EQ(p.amountOfKeys(), keys + 2) << "slot 1 pays its keys outside a run";
  EXPECT_EQ(p.amountOfExp(), 1);
  EXPECT_EQ(p.currentTaskSet(), 3);
  EXPECT_EQ(TaskIdx(1), 3);
  EXPECT_EQ(SlotType(1), T::Score);
  EXPECT_EQ(Progress(1), 0) << "the new mission starts from 0";
  EXPECT_EQ(Progress(0), 3) << "other slots are untouched";
  // A slot that has not advanced yet has index -1 and shows the set it started with, so -1 does
  // not mean an empty slot.
  EXPECT_EQ(TaskIdx(0), -1);
  EXPECT_EQ(SlotType(2), T::Roll);
  EXPECT_FALSE(p.TaskRewardAnyPayed()) << "the claimed marks are cleared after the advance";
  // The new start value is saved as well. The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::Prefs::GetInt("TaskStartValue1", -1), 0);
}

// Skipping pays the slot and moves it on. Starting after set 2 it gets story sets 3 and 4, then
// the repeatable sets 5 and 6, and then 5 again, not story set 0.
TEST_F(TasksManagerTest, AfterTheLastSetTheRepeatableSetsCycle) {
  TasksManager& tasks = Tasks();
  std::vector<int> shown;
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(tasks.SkipTask(0));
    shown.push_back(TaskIdx(0));
    EXPECT_EQ(Profile().currentTaskSet(), shown.back()) << "the current set is the newest shown";
  }
  EXPECT_EQ(shown, (std::vector<int>{3, 4, 5, 6, 5, 6}));
  EXPECT_EQ(SlotType(0), T::Shield);
}

TEST_F(TasksManagerTest, APlainEntryCompletesOnceWhenItReachesItsAim) {
  TasksManager& tasks = Tasks();
  // Entry 3 is the Jump achievement with aim 10. From 8, a report of 5 would make 13, but the
  // stored value stops at 10.
  PlayerInfo::Instance().SetCurrentTaskProgress(3, 8);
  tasks.PlayerDidThis(Target::Jump, 5);
  EXPECT_EQ(Progress(3), 10);
  EXPECT_EQ(AchievementBadges(), 1);
  tasks.PlayerDidThis(Target::Jump, 5);
  EXPECT_EQ(Progress(3), 10);
  EXPECT_EQ(AchievementBadges(), 1) << "a finished entry is not completed twice";
  EXPECT_TRUE(tasks.GetTaskInfo(3).complete);
  // Magnets belongs to set 5, which is not on show, and to no achievement. A target counts as
  // active through the entries in play, not through the whole table.
  EXPECT_FALSE(tasks.IsTaskTargetActive(Target::Magnets)) << "nothing counts magnets";
}

struct RuleCase {
  // This also becomes the last part of the test's name, so it must be unique and made of letters
  // and digits, without spaces.
  const char* name;
  Task task;
  TaskTarget target;
  std::vector<int> reports;  // magnitudes, in order
  int progress;              // stored afterwards
  bool complete;
};

// GoogleTest finds this overload through the namespace of RuleCase, so it must stay beside the
// struct. Failure messages then show the case name and not the raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.name;
}

// MissionFixture already brings the GoogleTest base class, so just the parameter interface is
// added. TestWithParam would bring that base in a second time.
class CompletionRuleTest : public MissionFixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(CompletionRuleTest, OneAchievementUnderItsRule) {
  const RuleCase& c = GetParam();
  // The missions merely fill the three slots. Jump reports reach slot 0 too, but the checks look
  // at entry 3 and at the achievement badges.
  Missions({MakeTask(T::Jump, 10), MakeTask(T::Roll, 10), MakeTask(T::Score, 10)}, {});
  AchievementTasks({c.task});
  for (int m : c.reports) Tasks().PlayerDidThis(c.target, m);
  EXPECT_EQ(Progress(3), c.progress);
  EXPECT_EQ(AchievementBadges(), c.complete ? 1 : 0);
}

// Three rules are told apart. Plain reports add up and stop at the aim: 4 and 9 give 10. At-most
// entries complete when the total is within the aim and then store the aim: 2 against 3 stores 3,
// while 5 stays 5. Absolute reports replace the stored value: 3 and then 4 leave 4, where a sum
// would have reached 7 and completed.
INSTANTIATE_TEST_SUITE_P(
    Rules, CompletionRuleTest,
    ::testing::Values(
        RuleCase{"PlainReportsAdd", MakeTask(T::Jump, 10), Target::Jump, {4, 5}, 9, false},
        RuleCase{"PlainStopsAtTheAim", MakeTask(T::Jump, 10), Target::Jump, {4, 9}, 10, true},
        RuleCase{"AtMostFirstTotalAtOrBelowCompletes",
                 MakeTask(T::CrashBarriers, 3),
                 Target::CrashBarriers,
                 {2},
                 3,
                 true},
        RuleCase{"AtMostTotalAboveIsStored",
                 MakeTask(T::CrashBarriers, 3),
                 Target::CrashBarriers,
                 {5},
                 5,
                 false},
        RuleCase{"ExactlyAbsoluteEqualCompletes",
                 MakeTask(T::PowPropLevels, 7),
                 Target::PowPropLevels,
                 {7},
                 7,
                 true},
        RuleCase{"ExactlyAbsoluteBelowIsStored",
                 MakeTask(T::PowPropLevels, 7),
                 Target::PowPropLevels,
                 {6},
                 6,
                 false},
        RuleCase{"ExactlyAbsoluteReportsReplace",
                 MakeTask(T::PowPropLevels, 7),
                 Target::PowPropLevels,
                 {3, 4},
                 4,
                 false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(TasksManagerTest, SingleRunEntriesCountOnlyInsideARun) {
  // The entry's type ends in SingleRun, while the reports name the plain target EarnCoin. The same
  // report can thus feed entries with and without a run limit.
  Missions({MakeTask(T::EarnCoinSingleRun, 10), MakeTask(T::Roll, 10), MakeTask(T::Score, 10)}, {});
  TasksManager& tasks = Tasks();
  tasks.PlayerDidThis(Target::EarnCoin, 9);
  EXPECT_EQ(Progress(0), 0) << "no run, no progress";

  tasks.inRun(true);
  tasks.PlayerDidThis(Target::EarnCoin, 6);
  EXPECT_EQ(Progress(0), 0) << "stored progress waits for the aim";
  EXPECT_EQ(tasks.GetTaskInfo(0).progress, 6) << "the snapshot shows the run counter";
  // Ending the run drops the counter of 6. Otherwise the 6 of the next run would make 12 and
  // complete the entry too early.
  tasks.inRun(false);

  tasks.inRun(true);
  tasks.PlayerDidThis(Target::EarnCoin, 6);
  EXPECT_EQ(tasks.GetTaskInfo(0).progress, 6) << "the next run starts from 0";
  int coins = Profile().amountOfCoins();
  // 6 and 4 reach the aim of 10 within one run, and now the stored progress is written in one
  // step.
  tasks.PlayerDidThis(Target::EarnCoin, 4);
  EXPECT_EQ(Progress(0), 10);
  EXPECT_TRUE(tasks.GetTaskInfo(0).complete);
  EXPECT_EQ(Profile().amountOfCoins(), coins) << "a completion in a run waits for the panel";
  tasks.inRun(false);
}

TEST_F(TasksManagerTest, ASingleRunAtMostEntryCountsEachRunOnItsOwn) {
  AchievementTasks({MakeTask(T::CrashBarriersSingleRun, 3)});
  TasksManager& tasks = Tasks();
  tasks.inRun(true);
  // A total of 5 is above the limit of 3, and unlike a plain at-most entry nothing is stored. The
  // end of the run does not complete it either.
  tasks.PlayerDidThis(Target::CrashBarriers, 5);
  EXPECT_EQ(Progress(3), 0) << "over the limit in this run";
  tasks.inRun(false);
  EXPECT_EQ(Progress(3), 0);
  tasks.inRun(true);
  tasks.PlayerDidThis(Target::CrashBarriers, 2);
  EXPECT_EQ(Progress(3), 3) << "a running total at or below the aim completes at once";
}

TEST_F(TasksManagerTest, ARunThatEndsUnderTheLimitCompletesItsAtMostEntries) {
  AchievementTasks({MakeTask(T::CrashBarriersSingleRun, 3)});
  TasksManager& tasks = Tasks();
  tasks.inRun(true);
  // No crash was reported, so the run's total is 0, which is within 3. As no report came to
  // complete the entry, the end of the run has to do it.
  tasks.inRun(false);
  EXPECT_EQ(Progress(3), 3);
  EXPECT_EQ(AchievementBadges(), 0) << "completed while the run was still tracked";
}

TEST_F(TasksManagerTest, InARunMissionsAnnounceAtOnceAndAchievementsStaySilent) {
  // Format and language are chosen before the report, because the announced text is looked up when
  // the mission completes.
  Strings::documentFormat(Strings::DocumentFormat::CSV);
  Strings::Language("english");
  TasksManager& tasks = Tasks();
  std::vector<std::string> announced;
  // The listeners hold references to locals of this test, so no report may be sent after its body
  // has ended.
  tasks.onTaskComplete.Add([&](std::string msg) { announced.push_back(msg); });
  int achievements = 0;
  tasks.onAchievementComplete.Add([&](std::string) { ++achievements; });
  int coins = Profile().amountOfCoins();
  tasks.inRun(true);
  // One report finishes both mission slot 0 and the achievement, each with aim 10. Just the
  // mission is announced and counted as a completed task.
  tasks.PlayerDidThis(Target::Jump, 10);
  EXPECT_EQ(announced, std::vector<std::string>{"Collect 10 coins"});
  EXPECT_EQ(Progress(3), 10) << "the achievement keeps its progress";
  EXPECT_EQ(achievements, 0);
  EXPECT_EQ(AchievementBadges(), 0);
  EXPECT_EQ(Profile().amountOfCoins(), coins);
  EXPECT_EQ(Profile().completeTaskCount(), 1);
  EXPECT_EQ(Profile().stats()[Stat::TaskCompleted], 1);
}

TEST_F(TasksManagerTest, SlotsFinishedInARunArePaidTogetherSlotZeroFirst) {
  TasksManager& tasks = Tasks();
  tasks.inRun(true);
  tasks.PlayerDidThis(Target::Jump, 10);
  tasks.PlayerDidThis(Target::EarnCoin, 5);
  tasks.inRun(false);
  EXPECT_EQ(Profile().currentTaskSet(), 2) << "nothing paid yet";
  // The first report outside the run completes slot 2 and also settles slots 0 and 1, which were
  // waiting. Slot 0 is paid first and gets set 3, then slot 1 gets 4 and slot 2 gets 5. Another
  // order would hand out the sets differently.
  tasks.PlayerDidThis(Target::Roll, 10);
  EXPECT_EQ(TaskIdx(0), 3);
  EXPECT_EQ(TaskIdx(1), 4);
  EXPECT_EQ(TaskIdx(2), 5);
  EXPECT_EQ(Profile().GetUpgradeAmount(PropType::headstart2000), 1);
  EXPECT_EQ(Profile().amountOfExp(), 0) << "three experience: one level";
  EXPECT_EQ(Profile().amountOfLevel(), 2);
}

TEST_F(TasksManagerTest, TheIgnoredSlotIsLeftOut) {
  // Two slots carry the same task, so the last argument of the report, slot 1, is the one thing
  // that can make their progress differ.
  Missions({MakeTask(T::SpendCoin, 100), MakeTask(T::SpendCoin, 100), MakeTask(T::Score, 10)}, {});
  Tasks().PlayerDidThis(Target::SpendCoin, 30, 1);
  EXPECT_EQ(Progress(0), 30);
  EXPECT_EQ(Progress(1), 0);
}

TEST_F(TasksManagerTest, EntriesWithoutATemplateAreSkippedWithOneError) {
  AchievementTasks({MakeTask(T::Jump, 10), MakeTask(T::BumpBush, 4), MakeTask(T::BumpBush, 5)});
  // The template is removed before the first report because the lookup tables are built once per
  // set. The two BumpBush entries, 4 and 5, are then without a template, while Jump goes on
  // counting.
  TasksData::taskTemplates()->Remove(T::none);
  TasksManager& tasks = Tasks();
  tasks.PlayerDidThis(Target::Jump, 4);
  EXPECT_EQ(Progress(0), 4);
  EXPECT_EQ(Progress(3), 4);
  EXPECT_EQ(log->Count("no task template"), 1) << "one line names every entry";
  EXPECT_FALSE(tasks.GetTaskInfo(4).complete);
  tasks.PlayerDidThis(Target::BumpBush, 9);
  EXPECT_EQ(Progress(4), 0);
  EXPECT_EQ(log->Count("no task template"), 1) << "the tables are built once per set";
}

TEST_F(TasksManagerTest, WithoutTemplatesReportsAreRefused) {
  TasksData::taskTemplates().reset();
  // Reports come every frame of a run: the missing table is told once, not at each of them.
  for (int frame = 0; frame < 50; ++frame) {
    // Both calls are refused in each of the 50 frames. That makes 100 refusals, and one shared log
    // line is expected for them.
    Tasks().PlayerDidThis(Target::Jump, 4);
    Tasks().RemoveProgressForThis(Target::Jump);
  }
  EXPECT_EQ(log->Count("currentTemplates == null"), 1);
  EXPECT_EQ(Progress(0), 0);
}

TEST_F(TasksManagerTest, ResetsClearOnlyUnfinishedEntries) {
  TasksManager& tasks = Tasks();
  tasks.PlayerDidThis(Target::Jump, 4);  // slot 0 (aim 10) and achievement 0 (aim 10)
  // The achievement had 4 from the report and is raised to its aim directly. The reset then meets
  // one unfinished and one finished entry of the same target.
  PlayerInfo::Instance().SetCurrentTaskProgress(3, 10);
  tasks.RemoveProgressForThis(Target::Jump);
  EXPECT_EQ(Progress(0), 0);
  EXPECT_EQ(Progress(3), 10) << "a finished entry keeps its progress";
  EXPECT_TRUE(tasks.IsTaskTargetActive(Target::Jump));
}

TEST_F(TasksManagerTest, TheRunEndCountsTheSecondsInOneLane) {
  Missions({MakeTask(T::StayInOneLane, 20), MakeTask(T::Roll, 10), MakeTask(T::Score, 10)}, {});
  TasksManager& tasks = Tasks();
  // The moment the lane was last changed, in game time. The callback reads this variable by
  // reference, so the second run can move it without setting the callback again.
  double since = 0;
  tasks.sameLaneTimeStamp = [&] { return since; };
  tasks.inRun(true);
  // At 60 frames a second this is 15 seconds, short of the aim of 20.
  Step(60 * 15);
  tasks.inRun(false);
  EXPECT_EQ(Progress(0), 0) << "15 s are not enough and do not carry over";
  tasks.inRun(true);
  since = engine::Time::GameTime() - 21;
  tasks.inRun(false);
  EXPECT_EQ(Progress(0), 20) << "21 s in one lane";
  EXPECT_TRUE(tasks.GetTaskInfo(0).complete);
  EXPECT_EQ(TaskIdx(0), -1) << "still the run's completion: the panel pays it";
}

TEST_F(TasksManagerTest, OwnedCharactersAreRecountedFromScratch) {
  Missions({MakeTask(T::HaveCharacters, 3), MakeTask(T::Roll, 10), MakeTask(T::Score, 10)}, {});
  PlayerInfo& p = Profile();
  TasksManager& tasks = Tasks();
  tasks.ResetHaveCharNum();
  EXPECT_EQ(Progress(0), 1) << "only the free character";
  // The 50 tokens are the full price of spike, so this call makes him owned and the manager hears
  // of it. The recount starts from zero and finds the same two characters, instead of adding 2 to
  // the 2 already stored.
  p.CollectSymbol(Characters::CharacterType::spike, 50);  // reports HaveCharacters 1
  EXPECT_EQ(Progress(0), 2);
  tasks.ResetHaveCharNum();
  EXPECT_EQ(Progress(0), 2) << "the recount does not double the report";
}

TEST_F(TasksManagerTest, SkippingASlotCompletesAndPaysIt) {
  TasksManager& tasks = Tasks();
  int keys = Profile().amountOfKeys();
  EXPECT_TRUE(tasks.SkipTask(1));
  EXPECT_EQ(Profile().amountOfKeys(), keys + 2);
  EXPECT_EQ(TaskIdx(1), 3);
  // Just the indexes 0 to 2 are mission slots. Index 3 is the first achievement and -1 is below
  // the range, and both are refused.
  EXPECT_FALSE(tasks.SkipTask(3)) << "achievements cannot be skipped";
  EXPECT_FALSE(tasks.SkipTask(-1));
}

TEST_F(TasksManagerTest, AchievementRecordsAreReachedFromTheirEntries) {
  Achievements::achievementInfo()->at(2).icon = "ach_dodge";
  TasksManager& tasks = Tasks();
  // The record index is the entry index minus the three mission slots: entry 5 leads to record 2,
  // and entries below 3 have no record.
  EXPECT_EQ(tasks.GetAchievementInfo(2), nullptr) << "a mission slot";
  ASSERT_NE(tasks.GetAchievementInfo(5), nullptr);
  EXPECT_EQ(tasks.GetAchievementInfo(5)->icon, "ach_dodge");
  EXPECT_EQ(tasks.GetAchievementInfo(23), nullptr);
  // Entry 23 would be record 20, the first past the twenty places numbered 0 to 19. It is refused
  // with a log line.
  tasks.Complete(3 + 20, 1, true);
  EXPECT_TRUE(log->Contains("Tasks.Complete: achievement index is out of bounds"));
}

}  // namespace
