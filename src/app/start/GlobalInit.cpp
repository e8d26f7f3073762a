/*
 * Runs the once-per-launch work in Awake, then counts play time for as long as the object lives.
 * Counters go through PlayerInfo and small flags through the engine's preferences, while the
 * instance and the table names sit in a per-world service. Order matters: Awake adds the play time
 * it finds in playOnceTimes to the totals, Start then zeroes it, and Update grows it again frame
 * by frame. On the day after the last recorded play date, the ended day's counters go to two
 * segment rules before they restart.
 */
#include "src/app/start/GlobalInit.h"

#include <functional>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/app/start/LaunchReport.h"
#include "src/app/start/LoadScene.h"
#include "src/app/FirstEnvPlan.h"
#include "src/app/OrbisSdk.h"
#include "src/app/start/Wiring.h"
#include "src/meta/UpgradeScreen.h"
#include "src/profile/CharSkillConfig.h"
#include "src/profile/Helmets.h"
#include "src/profile/Upgrades.h"
#include "src/profile/Achievements.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/Characters.h"
#include "src/profile/ChestsData.h"
#include "src/profile/DailyLandingAwards.h"
#include "src/profile/DateTime.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Saturate.h"
#include "src/profile/TasksData.h"
#include "src/profile/TasksManager.h"
#include "src/rewards/InAppManager.h"
#include "src/run/GameStats.h"
#include "src/common/Layers.h"
#include "src/run/RunHooks.h"
#include "src/track/TrackDatas.h"
#include "src/track/TrackHooks.h"
#include "src/ui/UISliderInController.h"
#include "src/profile/Strings.h"
#include "src/app/AudioPlayer.h"

ENGINE_DEFINE_COMPONENT(GlobalInit)

namespace {

struct StartupState {
  engine::Ref<GlobalInit> instance;
  std::vector<std::string> loadedTables;
};

StartupState& Startup() {
  return engine::World::Current().Service<StartupState>();
}

constexpr const char* kFirstEnv = "FirstEnv";
// A stored key: with a changed spelling the saved day is not found and the daily reset runs again.
constexpr const char* kToday = "IS_TODYA";

struct TableLoader {
  const char* name;
  std::function<void()> load;
};

// Each loader reports its own failure; the launch goes on regardless.
const std::vector<TableLoader>& Loaders() {
  static const std::vector<TableLoader> loaders{
      {"TasksData", [] { TasksData::LoadFiles(); }},
      {"Upgrades", [] { Upgrades::LoadFile(); }},
      {"Characters", [] { Characters::LoadFile(); }},
      {"ChestsData", [] { ChestsData::LoadFile(); }},
      {"CharacterThemes", [] { CharacterThemes::LoadFile(); }},
      {"DailyLandingAwards", [] { DailyLandingAwards::LoadFile(); }},
      {"Achievements", [] { Achievements::LoadFile(); }},
      {"Helmets", [] { Helmets::Load(); }},
      {"LevelExpManager", [] { LevelExpManager::LoadFile(); }},
      {"CharSkillConfig", [] { CharSkillConfig::LoadFile(); }},
      {"CharSkillConfig.CharSkill", [] { CharSkillConfig::LoadFileCharSkill(); }},
      {"TrackDatas", [] { TrackDatas::LoadTrackPieceTypeData(); }},
  };
  return loaders;
}

void Send(const std::string& name) {
  OrbisSdk::TrackEvent(name, "default,default");
  OrbisSdk::Statistics("", "", name, 0, 0);
}

// This launch's free upgrade offer: one of the permanent upgrades not past tier 2.
void DrawFreeUpgrade(PlayerInfo&) { UpgradeScreen::GetFreeType(); }

// The leaderboard cache flags and the push notice flag are stored preferences of their owners.
void ClearRankCacheFlags() {
  engine::Prefs::SetInt("CacheAllRankToday", 0);
  engine::Prefs::SetInt("CacheVipRankToday", 0);
}

}  // namespace

GlobalInit* GlobalInit::Instance() {
  return Startup().instance.Get();
}

const std::vector<std::string>& GlobalInit::LoadedTables() {
  return Startup().loadedTables;
}

// ---------------------------------------------------------------- first environment

bool GlobalInit::PlanB() {
  return first_env_plan::PlanB();
}

void GlobalInit::PlanB(bool on) {
  first_env_plan::SetPlanB(on);
}

bool GlobalInit::IsFirstSetFirstEnv() {
  return engine::Prefs::HasKey(kFirstEnv);
}

EnvType GlobalInit::StoredFirstEnvType() {
  if (IsFirstSetFirstEnv())
    return engine::Prefs::GetInt(kFirstEnv, 0) == 0 ? EnvType::Forest : EnvType::Mine;
  return PlanB() ? EnvType::Forest : EnvType::Mine;
}

EnvType GlobalInit::firstEnvType() const {
  return debug ? envType_debug : StoredFirstEnvType();
}

// Once written, the key exists, so plan B no longer has a say in StoredFirstEnvType. While debug
// is set, the getter still answers envType_debug.
void GlobalInit::firstEnvType(EnvType env) {
  engine::Prefs::SetInt(kFirstEnv, env == EnvType::Forest ? 0 : 1);
}

// ---------------------------------------------------------------- small services

bool GlobalInit::CheckNetwork() const {
  if (CheckNetwork_No) {
    engine::Log::Error("HasNetwork:False", this);
    return false;
  }
  bool r =
      engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable ||
      internetReachability;
  engine::Log::Error(std::string("HasNetwork:") + (r ? "True" : "False"), this);
  return r;
}

void GlobalInit::ResetEveryDay() {
  ClearRankCacheFlags();
}

std::string GlobalInit::languageKey() const {
  switch (LanguageKey) {
    case Editorlanguage::chinese:
      return "chinese";
    case Editorlanguage::chinese_traditional:
      return "chinese_traditional";
    case Editorlanguage::japanese:
      return "japanese";
    default:
      return "english";
  }
}

std::string GlobalInit::TodayText(int year, int dayOfYear) {
  // Year 2024, day 5 gives "20245". The daily reset only tests the text for equality, so it need
  // not sort.
  return std::to_string(year) + std::to_string(dayOfYear);
}

// ---------------------------------------------------------------- launch sequence

void GlobalInit::ResetRobberlist() {
  for (const engine::Ref<RobberModel>& m : robbermodelList)
    if (RobberModel* r = m.Get()) r->ResetModel();
}

void GlobalInit::Awake() {
  StartupState& s = Startup();
  if (!s.instance) s.instance = this;
  OrbisSdk::Instance().Init();
  engine::Application::SetTargetFrameRate(60);
  engine::DontDestroyOnLoad(gameObject());
  SelectLanguage();
  LoadTables();
  OrbisSdk::Statistics("", "", "app_game_startup", 0, 0);
  OrbisSdk::TrackEvent("app_game_startup", "default,default");
  // Silent until the main scene's settings restore the player's volume.
  engine::AudioListener::volume = 0;
  Layers::Init();
  resetcutomattributedata();
  PlayerInfo& p = PlayerInfo::Instance();
  DrawFreeUpgrade(p);
  NewPlayerSetup();
  p.OpenGameAppAmount(SaturatingAdd(p.OpenGameAppAmount(), 1));
  // A missing key reads as -1 and stays missing; only a stored 1 becomes 0.
  if (engine::Prefs::GetInt("ShowTryCharacterPopup", -1) == 1)
    engine::Prefs::SetInt("ShowTryCharacterPopup", 0);
  CheckSendSingleUserTime();
  p.playerLevelTimes(SaturatingAdd(p.playerLevelTimes(), p.playOnceTimes()));
  DayBookkeeping();
  InAppManager::Init();
  // The one composition step: the track's and the run's hooks from their owners.
  ::WireHooks();
  LaunchReport::Register();
}

void GlobalInit::Start() {
  PlayerInfo& p = PlayerInfo::Instance();
  p.UpdateGameOverDoubleCoinsShowCount();
  p.playOnceTimes(0);
}

void GlobalInit::Update() {
  // Counts milliseconds, with the fraction dropped each frame: 1/60 s adds 16. Without a
  // PlayerInfo the frame is not counted.
  if (PlayerInfo* p = PlayerInfo::TryInstance())
    p->playOnceTimes(
        SaturatingAdd(p->playOnceTimes(), static_cast<int>(engine::Time::DeltaTime() * 1000.0f)));
  if (LoadScene::finished()) LaunchReport::PollMainMenu();
}

void GlobalInit::SelectLanguage() {
  // The system language is only logged; English is set whatever it says.
  engine::Log::Info("System language: " + engine::Application::SystemLanguage(), this);
  Strings::documentFormat(documentFormat);
  Strings::Language("english");
}

void GlobalInit::LoadTables() {
  std::vector<std::string>& done = Startup().loadedTables;
  // A name is added once its loader returns, even if that loader reported a failure, and a second
  // call appends the names again.
  for (const TableLoader& l : Loaders()) {
    l.load();
    done.emplace_back(l.name);
  }
}

void GlobalInit::resetcutomattributedata() {
  DateTime now = Clock::Now();
  std::string today = TodayText(now.Year(), now.DayOfYear());
  // Any different text counts as a new day, so a clock set back triggers the reset too. This day
  // is local while DayBookkeeping counts in UTC, so the two can turn at different hours.
  if (engine::Prefs::HasKey(kToday) && engine::Prefs::GetString(kToday) == today) return;
  engine::Prefs::SetString(kToday, today);
  ClearRankCacheFlags();
  GameStats::TodayHaveTryPlayForest(true);
  engine::Prefs::SetInt("TodayPushed", 0);
  PlayerInfo::GameFreeRoleVideoDailyTimes(0);
  PlayerInfo::DailyShowRole(false);
}

void GlobalInit::NewPlayerSetup() {
  PlayerInfo& p = PlayerInfo::Instance();
  // Here true means the set-up has been done: the flag is set below, so later launches of the
  // profile return at this line.
  if (p.isNewPlayer()) return;
  p.amountOfLevel(1);
  p.firstInstallDate(Clock::UtcNow());
  p.isNewPlayer(true);
  TasksManager::Instance().PlayerDidThis(TaskTarget::HaveCharacters, 1, -1);
  p.Version(1);
  p.UpdateGoogleAchievement_UnlockedCharacterCount();
}

void GlobalInit::DayBookkeeping() {
  PlayerInfo& p = PlayerInfo::Instance();
  DateTime now = Clock::UtcNow();
  // Compares calendar dates, not elapsed hours: 23:50 to 00:10 the next day gives 1.
  int d = (now.Date() - p.lastPlayDate().Date()).Days();
  if (d == 0) {
    p.playDailyTimes(SaturatingAdd(p.playDailyTimes(), p.playOnceTimes()));
    p.openAppCountDaily(SaturatingAdd(p.openAppCountDaily(), 1));
    return;
  }
  // Only a gap of exactly one day is judged. After a longer gap, or a negative one from a clock
  // set back, the rules are skipped but the counters still restart. The rules must come before the
  // resets below, which overwrite the launch count and play time that PlayerSegmentRule reads.
  if (d == 1) {
    CheckSendDayEverageTime();
    PlayerSegmentRule(p);
    DoubleCoinSegmentRule(p);
  }
  p.lastPlayDate(now);
  p.playDailyTimes(0);
  p.openAppCountDaily(1);
}

// Works in two steps on the stored level: first by the day's launch count, then by the average
// length of a launch. Both can raise it, so one call may send two events. From level 0 with one
// launch of 300000 ms, the count gives level 1; then a is 300, which is within 360 and gives level
// 2.
void GlobalInit::PlayerSegmentRule(PlayerInfo& p) {
  int level = p.playerLevel();
  if (level == 3) {
    Send("loyal_players");
    return;
  }
  int n = p.openAppCountDaily();
  if ((n == 2 || n == 3) && level <= 1) {
    level = 2;
    p.playerLevel(level);
    Send("normal_players");
  } else if (n == 1 && level == 0) {
    level = 1;
    p.playerLevel(level);
    Send("loath_players");
  } else if (n > 3 && level < 3) {
    level = 3;
    p.playerLevel(level);
    Send("loyal_players");
  }
  if (level == 3) return;
  // Seconds per launch; no launches gives infinity or NaN, which counts as loyal.
  float a = n != 0 ? static_cast<float>(p.playDailyTimes() * 0.001) / static_cast<float>(n)
                   : std::numeric_limits<float>::quiet_NaN();
  if (a < 180 && level == 0) {
    p.playerLevel(1);
    Send("loath_players");
  } else if (a <= 360 && level < 2) {
    p.playerLevel(2);
    Send("normal_players");
  } else {
    p.playerLevel(3);
    Send("loyal_players");
  }
}

// Level 3 is only reported again. Otherwise the last day's count is tried first, and once the span
// exceeds three days the three-day count can raise the level further.
void GlobalInit::DoubleCoinSegmentRule(PlayerInfo& p) {
  static const char* const kNames[] = {"", "watch_double_1_4_players", "watch_double_5_9_players",
                                       "watch_double_10_players"};
  int w = p.watchDoublePlayerLevel();
  // Changes the captured w as well as the stored level, so the tests further down see the new
  // level.
  auto raise = [&](int to) {
    w = to;
    p.watchDoublePlayerLevel(w);
    Send(kNames[w]);
  };
  if (w == 3) {
    Send(kNames[3]);
    return;
  }
  int s = p.UpdateSpanDays();
  if (s == 0) return;
  p.CheckGameOverDoubleCoinsSpanDays();
  int k = p.gameOverDoubleCoinsShowCountLastDay();
  bool raised = true;
  if ((k == 2 || k == 3) && w <= 1)
    raise(2);
  else if (k == 1 && w == 0)
    raise(1);
  else if (k > 3 && w < 3)
    raise(3);
  else
    raised = false;
  // Within three days the longer count is not consulted. An unchanged level above 0 is reported
  // here, while a raise has already sent its own event.
  if (s <= 3) {
    if (!raised && w > 0) Send(kNames[w]);
    return;
  }
  if (w == 3) return;
  int c = p.LastThreeDaysGameOverDoubleCoinsCount();
  // With w still 0, a count of 3 gives level 1, 7 gives level 2 and 12 gives level 3.
  if (c >= 1 && c <= 4 && w == 0)
    raise(1);
  else if (c <= 9 && w <= 1)
    raise(2);
  else
    raise(3);
}

