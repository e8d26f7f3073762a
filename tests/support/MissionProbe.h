#pragma once
// Sees what the game reports to the missions engine through the engine itself: each watched
// target gets an achievement of its own that counts it, so a report shows as that
// achievement's progress and a progress reset (a broken streak) as its fall to zero. The
// achievements start high (kBase) so that a reset is told from a report.
//
// The probe swaps the engine's tables while it lives and builds the engine again over them
// (keeping its listeners, its lane-time source and its run mode); it gives the real tables back
// when it goes.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "src/profile/Achievements.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/TaskTarget.h"
#include "src/profile/TasksData.h"
#include "src/profile/TasksManager.h"

namespace testing_support {

class MissionProbe {
 public:
  static constexpr int kBase = 1 << 28;
  static constexpr int kAim = 1 << 30;

  explicit MissionProbe(std::initializer_list<TaskTarget> targets) : targets_(targets) {
    TasksManager::Instance();  // its first set-up is done before the probe takes over
    savedTemplates_ = TasksData::taskTemplates();
    savedAchievements_ = Achievements::achievementArray();
    savedInfos_ = Achievements::achievementInfo();
    PlayerInfo& p = PlayerInfo::Instance();
    for (int i = 0; i < Achievements::NUMBER_OF_ACHIEVEMENTS; ++i)
      savedProgress_.push_back(p.GetCurrentTaskProgress(TasksManager::kSlots + i));

    if (!TasksData::taskTemplates()) TasksData::taskTemplates().emplace();
    std::vector<Task> tasks(Achievements::NUMBER_OF_ACHIEVEMENTS);
    for (size_t i = 0; i < targets_.size() && i < tasks.size(); ++i) {
      // A task type of its own, past the real ones, so no real entry counts with it.
      TaskType type = Type(i);
      TaskTemplate t;
      t.taskTarget = targets_[i];
      TasksData::taskTemplates()->Set(type, t);
      tasks[i] = Task(type, kAim);
    }
    Achievements::achievementArray() = tasks;
    if (!Achievements::achievementInfo())
      Achievements::achievementInfo() =
          std::vector<AchievementInfo>(Achievements::NUMBER_OF_ACHIEVEMENTS);
    Rebuild();
    Reset();
  }

  ~MissionProbe() {
    TasksData::taskTemplates() = savedTemplates_;
    Achievements::achievementArray() = savedAchievements_;
    Achievements::achievementInfo() = savedInfos_;
    PlayerInfo& p = PlayerInfo::Instance();
    for (int i = 0; i < Achievements::NUMBER_OF_ACHIEVEMENTS; ++i)
      p.SetCurrentTaskProgress(TasksManager::kSlots + i, savedProgress_[i]);
    Rebuild();
  }
  MissionProbe(const MissionProbe&) = delete;
  MissionProbe& operator=(const MissionProbe&) = delete;

  // What was reported for the target since the last Reset (since its reset, if it had one).
  int Reported(TaskTarget target) const {
    int p = Progress(target);
    return p >= kBase / 2 ? p - kBase : p;
  }
  // The target's progress was reset since the last Reset.
  bool Cleared(TaskTarget target) const { return Progress(target) < kBase / 2; }
  // No watched target was reported or reset since the last Reset.
  bool Untouched() const {
    for (TaskTarget t : targets_)
      if (Progress(t) != kBase) return false;
    return true;
  }
  void Reset() {
    PlayerInfo& p = PlayerInfo::Instance();
    for (size_t i = 0; i < targets_.size(); ++i)
      p.SetCurrentTaskProgress(Entry(i), kBase);
  }

 private:
  static TaskType Type(size_t i) { return static_cast<TaskType>(100000 + static_cast<int>(i)); }
  static int Entry(size_t i) { return TasksManager::kSlots + static_cast<int>(i); }
  int Progress(TaskTarget target) const {
    for (size_t i = 0; i < targets_.size(); ++i)
      if (targets_[i] == target) return PlayerInfo::Instance().GetCurrentTaskProgress(Entry(i));
    ADD_FAILURE() << "the probe does not watch " << static_cast<int>(target);
    return kBase;
  }

  // The engine reads its achievement entries once; a fresh engine reads the swapped tables.
  static void Rebuild() {
    engine::World& w = engine::World::Current();
    TasksManager* old = w.FindService<TasksManager>();
    if (!old) return;
    auto fresh = std::make_shared<TasksManager>();
    fresh->onTaskSetComplete = std::move(old->onTaskSetComplete);
    fresh->onTaskComplete = std::move(old->onTaskComplete);
    fresh->onAchievementComplete = std::move(old->onAchievementComplete);
    fresh->sameLaneTimeStamp = std::move(old->sameLaneTimeStamp);
    bool inRun = old->inRun();
    w.SetService(fresh);
    if (inRun) fresh->inRun(true);
  }

  std::vector<TaskTarget> targets_;
  std::optional<OrderedMap<TaskType, TaskTemplate>> savedTemplates_;
  std::optional<std::vector<Task>> savedAchievements_;
  std::optional<std::vector<AchievementInfo>> savedInfos_;
  std::vector<int> savedProgress_;
};

}  // namespace testing_support
