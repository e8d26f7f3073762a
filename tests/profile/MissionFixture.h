/*
 * Prepares the static mission tables that the missions engine reads, so that a test can state its
 * tasks in a line or two. SetUp first builds the base world and then a fresh template table, which
 * links each task kind to the target it counts and to its completion rule. A test then installs
 * its own tasks with Missions or AchievementTasks, drives the engine through Tasks() and reads the
 * outcome back from the profile, the slots or the preferences. The tables are shared static state,
 * so the helpers replace whole lists instead of adding to them.
 */
#pragma once
// Small mission tables built in code: a template per kind used, storyline and repeatable sets
// whose first task is given, and achievements.

#include <vector>

#include "engine/core/Prefs.h"
#include "src/app/NotificationsObserver.h"
#include "src/profile/Achievements.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/TasksData.h"
#include "src/profile/TasksManager.h"
#include "tests/profile/ProfileFixture.h"

namespace profile_test {

inline Task MakeTask(TaskType type, int aim, RewardType reward = RewardType::coins,
                     int amount = 100) {
  Task t(type, aim);
  t.rewardType = reward;
  t.rewardAmount = amount;
  return t;
}

class MissionFixture : public ProfileFixture {
 protected:
  void SetUp() override {
    // The base goes first: the registration and the templates below must land in the world it sets
    // up.
    ProfileFixture::SetUp();
    // Counts the refreshes of the achievement badge (the world is fresh for each test).
    NotificationsObserver::Instance().RegisterUpdateNotificationValue(
        NotificationType::AchiementFinished, [this] { return ++achievementBadges_, false; });
    // Puts an empty table in place, which Template needs because it writes through the optional
    // without a check.
    TasksData::taskTemplates().emplace();
    // Unused achievement entries have type none, so that kind needs a template as well.
    Template(TaskType::none, TaskTarget::none);
    Template(TaskType::EarnCoin, TaskTarget::EarnCoin);
    // Two kinds may share a target; they differ in whether progress must be made within a single
    // run.
    Template(TaskType::EarnCoinSingleRun, TaskTarget::EarnCoin, true);
    Template(TaskType::Jump, TaskTarget::Jump);
    Template(TaskType::Roll, TaskTarget::Roll);
    Template(TaskType::Score, TaskTarget::Score);
    Template(TaskType::Meters, TaskTarget::Meters);
    Template(TaskType::Magnets, TaskTarget::Magnets);
    Template(TaskType::Shield, TaskTarget::Shield);
    Template(TaskType::SpendCoin, TaskTarget::SpendCoin);
    Template(TaskType::HaveCharacters, TaskTarget::HaveCharacters);
    Template(TaskType::StayInOneLane, TaskTarget::StayInOneLane);
    Template(TaskType::PowPropLevels, TaskTarget::PowPropLevels, false, false, true);
    Template(TaskType::CrashBarriers, TaskTarget::CrashBarriers, false, true);
    Template(TaskType::CrashBarriersSingleRun, TaskTarget::CrashBarriers, true, true);
  }

  static void Template(TaskType type, TaskTarget target, bool singleRun = false,
                       bool completeIfLess = false, bool completeIfEqual = false) {
    TaskTemplate t;
    t.description = t.ultraShortDescription = LanguageKey::TASK_EARNCOIN_ULTRASHORT_DESCRIPTION;
    t.taskTarget = target;
    t.singleRun = singleRun;
    t.completeIfLess = completeIfLess;
    t.completeIfEqual = completeIfEqual;
    TasksData::taskTemplates()->Set(type, t);
  }

  // One set per task given; its first task is that task, the other two fill it up.
  static std::vector<TasksData::TaskSet> Sets(const std::vector<Task>& firsts) {
    // The fillers aim at 99 jumps and 99 rolls, far enough away that a test can finish the first
    // task alone. Two tasks a and b give {a, Jump, Roll} and {b, Jump, Roll}.
    std::vector<TasksData::TaskSet> sets;
    for (const Task& t : firsts)
      sets.push_back({t, MakeTask(TaskType::Jump, 99), MakeTask(TaskType::Roll, 99)});
    return sets;
  }
  static void Missions(const std::vector<Task>& story, const std::vector<Task>& repeatable) {
    TasksData::singleuseTasks() = Sets(story);
    TasksData::repeatableTasks() = Sets(repeatable);
  }
  // Achievements 0.. as given; the rest of the twenty are empty (type none).
  static void AchievementTasks(const std::vector<Task>& tasks) {
    std::vector<Task> all(Achievements::NUMBER_OF_ACHIEVEMENTS);
    std::vector<AchievementInfo> infos(Achievements::NUMBER_OF_ACHIEVEMENTS);
    // The index is not checked, so a test may pass at most NUMBER_OF_ACHIEVEMENTS tasks.
    for (size_t i = 0; i < tasks.size(); ++i) all[i] = tasks[i];
    Achievements::achievementArray() = all;
    Achievements::achievementInfo() = infos;
  }

  TasksManager& Tasks() { return TasksManager::Instance(); }
  int Progress(int entry) { return PlayerInfo::Instance().GetCurrentTaskProgress(entry); }
  TaskType SlotType(int slot) { return Tasks().GetTaskInfo(slot).task.type; }
  // Reads the stored index of a slot, for example TASKIDX1 for slot 1; -1 tells that nothing was
  // stored.
  static int TaskIdx(int slot) {
    return engine::Prefs::GetInt("TASKIDX" + std::to_string(slot), -1);
  }
  int AchievementBadges() const { return achievementBadges_; }
  int achievementBadges_ = 0;
};

}  // namespace profile_test
