#pragma once
// The mission tables: what each kind of mission counts and how it completes (templates), and
// the sets of three missions handed to the three mission slots (storyline sets first, then the
// repeatable sets that cycle for ever). Read once at start-up from
// "Text/Task/taskTemplates", "Text/Task/storylineTasks" and "Text/Task/repeatableTasks".

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "src/common/LanguageKey.h"
#include "src/common/RewardType.h"
#include "src/profile/TaskTarget.h"
#include "src/common/OrderedMap.h"

// Kinds of mission; the names key the template table and are the "type" of every task.
ENGINE_ENUM(TaskType, int, none, EarnCoin, EarnCoinSingleRun, SpendCoin, PickupKeysSingleRun,
            PickupKeys, SpendKeys, Score, ScoreSingleRun, NoCoinsWithoutScore,
            ScoreWithScorebooster, NoJumpsWithoutScore, NoRollsWithoutScore, NoPowerUpsWithoutScore,
            Jetpack, JetpackSingleRun, SuperSneakers, SuperSneakersSingleRun, Magnets,
            MagnetsSingleRun, Shield, ShieldSingleRun, Chestes, Headstart, ScoreBooster, Helmet,
            HelmetExpire, HelmetExpireSingleRun, DoubleMultiplier, DoubleMultiplierSingleRun,
            PickUpPowerJumpers, PickUpPowerJumpersSingleRun, Powerups, ActivePowerups,
            OneOfEachPowerup, BuyMysterybox, HaveUpgrades, HaveHeadStartLarge, HaveCharacters,
            Symbols, Jump, JumpSingleRun, GuardJump, Roll, RollSingleRun, RollLeft, RollCenter,
            RollRight, CrashBarriers, CrashBarriersSingleRun, CrashTrains, CrashBuses, CrashCars,
            CrashFlowerBeds, DodgeBarriers, DodgeBarriersSingleRun, RollUnderBarriers, JumpBarriers,
            JumpTrain, JumpTrainSingleRun, JumpBus, JumpBusSingleRun, JumpCar, JumpCarSingleRun,
            BumpTrain, BumpTrainSingleRun, BumpBush, BumpLightSignal, BumpLightSignalSingleRun,
            BumpBarrier, BumpBarrierSingleRun, TimeDeath, ReachTaskSet, TaskSetSingleRun,
            DailyQuests, DailyQuestInRow, LandOnTrainInRow, StayInOneLane, BeatOwnHighscore,
            CoinsWithJetpack, CoinsWithMagnet, CollectCoinsLeftLane, CollectCoinsCenterLane,
            CollectCoinsRightLane, CollectCoinsWithPowerJumper, EarnCoinWithoutTouchingGround,
            GetExactlyAmountOfCoins, Meters, MetersSingleRun, MetersSlick, MetersFrank, MetersNijia,
            MetersSpike, MetersDarcy, MetersExploer, MetersPrincess, MetersCaesar, MetersJack,
            MetersPia, MetersAnna, MetersSceneMine, MetersSceneForest, MetersNOdie,
            MetersNOpickupPowerUp, PowPropTimes, PowPropLevels, USEskillTimes, UnlockSkinTimes,
            MetersEily, MetersVelanna, MetersTorvik)

// One mission or achievement goal.
struct Task {
  TaskType type = TaskType::none;
  int aim = 0;
  RewardType rewardType = RewardType::notset;
  int rewardAmount = 0;

  Task() = default;
  Task(TaskType t, int a) : type(t), aim(a) {}
  // A JSON object with the optional keys "type", "goal", "RewardType" and "RewardAmout";
  // malformed text or an unknown name is a table_json::TableError.
  static Task Parse(std::string_view json);
};

// What a kind of mission counts and how it completes.
struct TaskTemplate {
  LanguageKey description = LanguageKey::NULL_;
  LanguageKey descriptionSingle = LanguageKey::NULL_;
  // Formatted with the aim as {0}.
  LanguageKey ultraShortDescription = LanguageKey::NULL_;
  LanguageKey ultraShortDescriptionSingle = LanguageKey::NULL_;
  TaskTarget taskTarget = TaskTarget::none;
  bool singleRun = false;
  bool completeIfLess = false;
  bool completeIfEqual = false;

  static TaskTemplate Parse(std::string_view json);
};

// Presentation and reward of one achievement; read by field name ("rewardType" as a number).
struct AchievementInfo {
  std::string icon;
  RewardType rewardType = RewardType::notset;
  int rewardAmount = 0;

  template <class A>
  void Fields(A& a) {
    a("icon", icon);
    a("rewardType", rewardType);
    a("rewardAmount", rewardAmount);
  }
  // Fills the record in place.
  void Parse(std::string_view json);
};

// A snapshot of one of the engine's combined entries.
struct TaskInfo {
  Task task;
  TaskTemplate template_;
  int progress = 0;
  bool complete = false;

  TaskInfo() = default;
  TaskInfo(Task t, TaskTemplate tt, int p, bool c)
      : task(t), template_(tt), progress(p), complete(c) {}
};

class TasksData {
 public:
  using TaskSet = std::array<Task, 3>;

  // Absent until a template file has been read.
  static std::optional<OrderedMap<TaskType, TaskTemplate>>& taskTemplates();
  static std::vector<TaskSet>& repeatableTasks();
  static std::vector<TaskSet>& singleuseTasks();

  // Repeatable sets, storyline sets, then the templates.
  static void LoadFiles();
  static bool LoadRepeatableTasks();
  static bool LoadStorylineTasks();
  static bool LoadTaskTemplates();

  // The readers over a text, for tools and tests; each replaces its table.
  static bool ReadTaskSets(std::string_view text, std::vector<TaskSet>& into,
                           std::string_view source);
  static bool ReadTemplates(std::string_view text, std::string_view source);

  static constexpr std::string_view kFolder = "Text/Task/";
};
