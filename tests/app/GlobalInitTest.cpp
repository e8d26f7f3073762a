// Start-up: the tables in their order, a first launch, the first-environment rules, the per-day
// counters with their analytics segments, and the once-a-local-day reset.

#include "src/app/start/GlobalInit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Characters.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/run/GameStats.h"
#include "src/track/TrackHooks.h"
#include "tests/support/WorldFixture.h"

using engine::Prefs;

namespace {

using Names = std::vector<std::string>;

class GlobalInitTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Clock::SetFixed(DateTime::FromCivil(2025, 3, 10, 12, 0, 0));
  }
  void TearDown() override {
    WorldFixture::TearDown();
    engine::AudioListener::volume = 1;
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  }

  // One launch: the start-up object is created, started and runs for a second of play.
  GlobalInit* Launch() {
    if (launched) engine::Destroy(launched->gameObject());
    Step();
    auto* go = engine::GameObject::Create("GlobalInit");
    launched = go->AddComponent<GlobalInit>();
    Step(60);
    return launched.Get();
  }

  // Analytics names sent through TrackEvent since the last call.
  Names Sent() {
    Names out;
    for (const auto& c : OrbisSdk::SentAnalytics())
      if (c.op == "TrackEvent") out.push_back(c.name);
    OrbisSdk::SentAnalytics().clear();
    OrbisSdk::SentStatistics().clear();
    return out;
  }

  engine::Ref<GlobalInit> launched;
};

TEST_F(GlobalInitTest, FirstLaunchLoadsTheTablesInOrderAndSetsUpANewProfile) {
  GlobalInit* g = Launch();
  ASSERT_EQ(GlobalInit::Instance(), g);
  const Names order{"TasksData",
                    "Upgrades",
                    "Characters",
                    "ChestsData",
                    "CharacterThemes",
                    "DailyLandingAwards",
                    "Achievements",
                    "Helmets",
                    "LevelExpManager",
                    "CharSkillConfig",
                    "CharSkillConfig.CharSkill",
                    "TrackDatas"};
  EXPECT_EQ(GlobalInit::LoadedTables(), order);
  // The loaders really ran: the text table and the character table are filled.
  EXPECT_EQ(Strings::Get(LanguageKey::START_APP_LOADING), "Loading...");
  EXPECT_GT(Characters::characterData().Size(), 0u);

  PlayerInfo& p = PlayerInfo::Instance();
  EXPECT_TRUE(p.isNewPlayer());
  EXPECT_EQ(p.amountOfLevel(), 1);
  EXPECT_EQ(p.Version(), 1);
  EXPECT_EQ(p.OpenGameAppAmount(), 1);
  EXPECT_EQ(p.openAppCountDaily(), 1);
  EXPECT_EQ(p.firstInstallDate(), Clock::UtcNow());
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_EQ(engine::AudioListener::volume, 0.0f);
  EXPECT_EQ(g->gameObject()->GetScene(), world->PersistentScene()) << "kept across loads";
  EXPECT_TRUE(Sent() == Names{"app_game_startup"});
  // Play time counts from the start: 60 frames of 16 whole milliseconds.
  EXPECT_EQ(p.playOnceTimes(), 960);

  // The track reads the start-up's environment choice through its hook.
  ASSERT_TRUE(TrackHooks::Instance().globalFirstEnvType);
  EXPECT_EQ(TrackHooks::Instance().globalFirstEnvType(), g->firstEnvType());

  // A second launch is not a new player again, and adds the first launch's play time.
  Launch();
  EXPECT_EQ(p.OpenGameAppAmount(), 2);
  EXPECT_EQ(p.playerLevelTimes(), 960);
  EXPECT_EQ(p.playDailyTimes(), 960);
}

TEST_F(GlobalInitTest, FirstEnvironmentRules) {
  GlobalInit* g = Launch();
  struct Case {
    int planB;     // stored "FirstEnvPlanB", -1 for none
    int firstEnv;  // stored "FirstEnv", -1 for none
    bool debug;
    EnvType expected;
  };
  const Case cases[] = {
      {-1, -1, false, EnvType::Mine},  {1, -1, false, EnvType::Forest},
      {2, -1, false, EnvType::Mine},   {1, 0, false, EnvType::Forest},
      {1, 1, false, EnvType::Mine},    {-1, 7, false, EnvType::Mine},
      {-1, 0, false, EnvType::Forest}, {1, 1, true, EnvType::Rock},
  };
  for (const Case& c : cases) {
    Prefs::DeleteKey("FirstEnvPlanB");
    Prefs::DeleteKey("FirstEnv");
    if (c.planB >= 0) Prefs::SetInt("FirstEnvPlanB", c.planB);
    if (c.firstEnv >= 0) Prefs::SetInt("FirstEnv", c.firstEnv);
    g->debug = c.debug;
    g->envType_debug = EnvType::Rock;
    EXPECT_EQ(g->firstEnvType(), c.expected)
        << "planB " << c.planB << " FirstEnv " << c.firstEnv << " debug " << c.debug;
  }
  g->debug = false;

  // Anything but the Forest is stored as 1, so a Rock start reads back as the Mine.
  g->firstEnvType(EnvType::Rock);
  EXPECT_EQ(Prefs::GetInt("FirstEnv", -1), 1);
  EXPECT_EQ(g->firstEnvType(), EnvType::Mine);
  g->firstEnvType(EnvType::Forest);
  EXPECT_EQ(g->firstEnvType(), EnvType::Forest);

  // Plan B is permanent.
  Prefs::DeleteKey("FirstEnvPlanB");
  GlobalInit::PlanB(false);
  EXPECT_FALSE(Prefs::HasKey("FirstEnvPlanB"));
  GlobalInit::PlanB(true);
  GlobalInit::PlanB(false);
  EXPECT_TRUE(GlobalInit::PlanB());
}

TEST_F(GlobalInitTest, DayCountersFollowTheUtcDay) {
  Launch();
  PlayerInfo& p = PlayerInfo::Instance();
  Launch();
  Launch();
  EXPECT_EQ(p.openAppCountDaily(), 3);
  EXPECT_EQ(p.playDailyTimes(), 2 * 960);
  Sent();

  // The next UTC day: the segment rule reads the day that ended (three launches), then resets.
  Clock::Advance(TimeSpan::FromDays(1));
  Launch();
  EXPECT_EQ(p.openAppCountDaily(), 1);
  EXPECT_EQ(p.playDailyTimes(), 0);
  EXPECT_EQ(p.lastPlayDate(), Clock::UtcNow());
  // Three launches make a normal player; a normal player is then past the average-time rows.
  EXPECT_EQ(p.playerLevel(), 3);
  Names sent = Sent();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "normal_players"), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "loyal_players"), sent.end());

  // Two days on, or a clock set back: the counters reset and no segment is sent.
  for (int days : {2, -1}) {
    Launch();
    Sent();
    Clock::Advance(TimeSpan::FromDays(days));
    Launch();
    EXPECT_EQ(p.openAppCountDaily(), 1) << days;
    EXPECT_EQ(Sent(), Names{"app_game_startup"}) << days;
    EXPECT_EQ(p.playerLevel(), 3);
  }
}

TEST_F(GlobalInitTest, PlayerSegmentOnlyRises) {
  Launch();
  PlayerInfo& p = PlayerInfo::Instance();
  struct Case {
    int level, launches, ms;
    int expected;
    Names sent;
  };
  const Case cases[] = {
      {3, 1, 0, 3, {"loyal_players"}},
      {0, 1, 100'000, 2, {"loath_players", "normal_players"}},
      {0, 1, 1'000'000, 3, {"loath_players", "loyal_players"}},
      {0, 2, 800'000, 3, {"normal_players", "loyal_players"}},
      {1, 1, 200'000, 2, {"normal_players"}},
      {1, 3, 0, 3, {"normal_players", "loyal_players"}},
      {0, 5, 0, 3, {"loyal_players"}},
      {2, 1, 0, 3, {"loyal_players"}},
      // No launches counted: the average is not a number and counts as loyal.
      {0, 0, 0, 3, {"loyal_players"}},
  };
  for (const Case& c : cases) {
    p.playerLevel(c.level);
    p.openAppCountDaily(c.launches);
    p.playDailyTimes(c.ms);
    Sent();
    GlobalInit::PlayerSegmentRule(p);
    EXPECT_EQ(p.playerLevel(), c.expected) << c.level << " " << c.launches << " " << c.ms;
    EXPECT_EQ(Sent(), c.sent) << c.level << " " << c.launches << " " << c.ms;
  }
}

TEST_F(GlobalInitTest, DoubleCoinSegmentNeedsDaysSinceTheUpdate) {
  Launch();
  PlayerInfo& p = PlayerInfo::Instance();
  struct Case {
    int level, days;
    int expected;
    Names sent;
  };
  const Case cases[] = {
      {3, 0, 3, {"watch_double_10_players"}},  {0, 0, 0, {}},
      {1, 2, 1, {"watch_double_1_4_players"}}, {0, 2, 0, {}},
      {0, 5, 2, {"watch_double_5_9_players"}}, {2, 5, 3, {"watch_double_10_players"}},
  };
  DateTime start = Clock::UtcNow();
  for (const Case& c : cases) {
    Clock::SetFixed(start.AddDays(c.days));
    p.watchDoublePlayerLevel(c.level);
    Sent();
    GlobalInit::DoubleCoinSegmentRule(p);
    EXPECT_EQ(p.watchDoublePlayerLevel(), c.expected) << c.level << " " << c.days;
    EXPECT_EQ(Sent(), c.sent) << c.level << " " << c.days;
  }
}

TEST_F(GlobalInitTest, DayBoundFlagsClearOncePerLocalDay) {
  EXPECT_EQ(GlobalInit::TodayText(2025, 45), "202545");
  EXPECT_EQ(GlobalInit::TodayText(2026, 1), "20261");
  // 23:00 UTC, one hour east of UTC: the local day is already the next one.
  Clock::SetFixed(DateTime::FromCivil(2025, 3, 10, 22, 0, 0), 60);
  auto dirty = [] {
    Prefs::SetInt("CacheAllRankToday", 1);
    Prefs::SetInt("CacheVipRankToday", 1);
    Prefs::SetInt("TodayPushed", 1);
    GameStats::TodayHaveTryPlayForest(false);  // stored inverted
    PlayerInfo::GameFreeRoleVideoDailyTimes(2);
    PlayerInfo::DailyShowRole(true);
  };
  auto cleared = [] {
    return Prefs::GetInt("CacheAllRankToday") == 0 && Prefs::GetInt("CacheVipRankToday") == 0 &&
           Prefs::GetInt("TodayPushed") == 0 && Prefs::GetInt("TodayHaveTryPlayForest") == 0 &&
           PlayerInfo::GameFreeRoleVideoDailyTimes() == 0 && !PlayerInfo::DailyShowRole();
  };
  Launch();
  EXPECT_TRUE(cleared());
  EXPECT_EQ(Prefs::GetString("IS_TODYA"), "202569") << "10 March is day 69; 23:00 local";
  dirty();
  Launch();
  EXPECT_FALSE(cleared()) << "the same local day";

  // Past local midnight but still the same UTC day: the flags clear, the UTC counters go on.
  Clock::SetFixed(DateTime::FromCivil(2025, 3, 10, 23, 30, 0), 60);
  Launch();
  EXPECT_TRUE(cleared());
  EXPECT_EQ(Prefs::GetString("IS_TODYA"), "202570");
  EXPECT_EQ(PlayerInfo::Instance().openAppCountDaily(), 3);
}

TEST_F(GlobalInitTest, NetworkCheckAndTheTrialPopupFlag) {
  Prefs::SetInt("ShowTryCharacterPopup", 1);
  GlobalInit* g = Launch();
  EXPECT_EQ(Prefs::GetInt("ShowTryCharacterPopup", -1), 0);
  Prefs::SetInt("ShowTryCharacterPopup", 2);
  Launch();
  EXPECT_EQ(Prefs::GetInt("ShowTryCharacterPopup", -1), 2);
  g = launched.Get();

  engine::Application::SetInternetReachability(
      engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  g->CheckNetwork_No = true;
  log->Clear();
  EXPECT_FALSE(g->CheckNetwork());
  EXPECT_TRUE(log->Contains("HasNetwork:False"));
  g->CheckNetwork_No = false;
  EXPECT_TRUE(g->CheckNetwork());
  EXPECT_TRUE(log->Contains("HasNetwork:True"));
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  EXPECT_FALSE(g->CheckNetwork());
  g->internetReachability = true;
  EXPECT_TRUE(g->CheckNetwork());
}

}  // namespace
