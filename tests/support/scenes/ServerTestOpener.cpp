/*
 * Brings up a leaderboard, challenge or in-run screen with a pretended server state. Awake reads
 * the choice and Start launches the coroutine Open, which first sets the network, clock, user and
 * scores, then switches screen. Rank and Offline end there, Rival goes on to start the banner, and
 * Challenge builds a server answer in JSON and passes it to the data object's own listener.
 */
#include "tests/support/scenes/ServerTestOpener.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "src/app/start/Wiring.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/run/GameStats.h"
#include "src/server/Cache.h"
#include "src/server/HighestScoreHelper.h"
#include "src/server/ScoringChallengeData.h"
#include "src/server/ScoringChallengeScreen.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerManager.h"
#include "tests/support/scenes/TestSceneOptions.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(ServerTestOpener)
void ServerTestOpener::Awake() {
  test_scene::UseEnglishTexts();
  test_scene::ReadShow(show, "Rank, Offline, Challenge or Rival", this);
}

void ServerTestOpener::Start() {
  WireMenuHooks();  // the menu's parts reach their owners as at start-up
  StartCoroutine(Open());
}

engine::Routine ServerTestOpener::Open() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) {
    engine::Log::Error("The test scene has no UIScreenController", this);
    co_return;
  }
  // A fixed moment: Wednesday 2026-12-09 12:00 UTC.
  const int64_t now = 1796817600;
  // Offline skips this whole block, so no server time or user is set and the screen meets that
  // state by itself.
  if (show != Show::Offline) {
    engine::Application::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    SecondManager::Instance().SetUserId("me");
    ServeTimeUpdate::Instance().SetServerTime(now);
    ServerManager::Instance().RequestUserInformation(PlatFormType::guest, "me");
    if (StringKeyValue* n = ServerManager::Instance().PlayerName()) n->Value("You");
    if (StringKeyValue* cc = ServerManager::Instance().CountryCode()) cc->Value("GB");
    ServerManager::Instance().SynchroniseScore(58200);
  }
  PlayerInfo::Instance().amountOfLevel(12);
  PlayerInfo::Instance().highestScore(61450);
  PlayerInfo::Instance().autoShowChangePlayerName(false);
  if (show == Show::Rank) Cache::IsCacheAllRank(true);
  if (show == Show::Rival) {
    PlayerInfo::Instance().tutorialStep(5);
    c->SwitchScreen("IngameUI");
    co_await engine::WaitForSeconds(delay);
    // The banner is searched for after the switch and the wait, since it comes with the run
    // screen. It is told of the new game before the score changes to 2140.
    if (auto* banner = engine::FindObjectOfType<HighestScoreHelper>()) banner->NewGame();
    GameStats::Instance().score(2140);
    co_return;
  }
  c->SwitchScreen(show == Show::Challenge ? "ScoringChallengeScreen" : "RankScreen");
  co_await engine::WaitForSeconds(delay);
  if (show != Show::Challenge) co_return;
  ScoringChallengeData* d = ScoringChallengeData::Instance();
  if (!d) co_return;
  // The season starts one day before the fixed moment, at 1796731200, which still fits an int. The
  // answer below repeats the same start.
  ScoringChallengeData::current_season(static_cast<int>(now - 86400));
  PlayerInfo::MyScoringChallengeScore(41800);
  // left_seconds comes to 259200 + 18000 = 277200, that is 3 days and 5 hours.
  engine::Json answer = {{"left_seconds", 3 * 86400 + 5 * 3600}, {"start_timestamp", now - 86400},
                         {"multiple", 2}, {"activity_time", 4 * 86400}};
  const char* names[] = {"Skylar", "Ravi", "Lotte", "Mateo", "Hana", "Owen", "Chloe", "Diego",
                         "Ingrid", "Tariq", "Aylin", "Bao"};
  const char* countries[] = {"CA", "IN", "NL", "ES", "JP", "GB", "FR", "MX", "NO", "EG", "TR", "VN"};
  engine::Json rows = engine::Json::array();
  // Scores fall by 6100 a row, from 90000 down to 22900. The player's 41800 set above lies between
  // the eighth row (47300) and the ninth (41200).
  for (int i = 0; i < 12; ++i)
    rows.push_back({{"uuid", "u" + std::to_string(i)},
                    {"uinfo", {{"playerName", names[i]}, {"headiconID", std::to_string(i % 21 + 1)},
                               {"country", countries[i]}, {"pictureUrl", ""}}},
                    {"score", 90000 - i * 6100}});
  // The uuid equals the id given to SetUserId, which ties this row to the player.
  rows.push_back({{"uuid", "me"}, {"uinfo", {{"playerName", "You"}}}, {"score", 0}});
  answer["rank_data"] = rows;
  // Two reward bands, for places 1 to 3 and 4 to 10. Place 7, whose tooltip is opened at the end,
  // falls in the second, with 3000 of goods type 1 and one of type 3.
  answer["reward"] = engine::Json::array(
      {{{"name", "top"}, {"rs_ceil", 1}, {"rs_lower", 3}, {"goods", {{{"goods_type", 2}, {"goods_num", 10}}}}},
       {{"name", "high"}, {"rs_ceil", 4}, {"rs_lower", 10},
        {"goods", {{{"goods_type", 1}, {"goods_num", 3000}}, {{"goods_type", 3}, {"goods_num", 1}}}}}});
  d->PullGlobalListListener(1, answer);
  // Once the list has scrolled to the player, the reward tooltip of place 7.
  co_await engine::WaitForSeconds(1.0f);
  // Index 6 is the seventh cell, counted from zero. A missing popup or a shorter list leaves the
  // tooltip closed.
  if (ScoringChallengePopup* p = ScoringChallengePopup::Instance(); p && p->OtherRankCell.size() > 6)
    p->OnBoxClick(p->OtherRankCell[6].Get());
}
