// The leaderboard lists with the player placed among them, the rows, the rival list of a run,
// the scoring challenge's status, board and claim, and the leaderboard screen through its
// template.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/run/GameStats.h"
#include "src/server/Cache.h"
#include "src/server/HighestScoreSystem.h"
#include "src/server/ImageManager.h"
#include "src/server/NetworkRequest.h"
#include "src/server/RankLists.h"
#include "src/server/RankScreen.h"
#include "src/server/ScoringChallengeData.h"
#include "src/server/ScoringChallengeScreen.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/server/ServerManager.h"
#include "tests/support/WorldFixture.h"

namespace {

// Keeps only the command of each send and drops the parameters and the callback, so a request here
// gets no answer. Tests hand answers straight to the listeners, and a pull left alone can run into
// its time-out.
struct RanksRecorder : ServerTransport {
  std::vector<NetworkConnect::RequestCommand> sent;
  void Send(NetworkConnect::RequestCommand c, const Params&, bool,
            std::function<void(const std::string&)>) override {
    sent.push_back(c);
  }
  void Get(const std::string&, std::function<void(bool, const std::string&)>) override {}
};

class RanksTest : public testing_support::WorldFixture {
 protected:
  // Puts the recorder in place of a real transport and makes "me" the player's id. The language is
  // loaded only when none is set yet, because label texts such as "Places 11-20" are checked in
  // English.
  void SetUp() override {
    WorldFixture::SetUp();
    if (Strings::Language().empty()) {
      Strings::documentFormat(Strings::DocumentFormat::CSV);
      Strings::Language("english");
    }
    auto r = std::make_unique<RanksRecorder>();
    // Taken before the move, since the unique_ptr is empty afterwards. NetworkRequest then owns
    // the recorder, so rec is good only while this transport stays installed.
    rec = r.get();
    NetworkRequest::Instance().SetTransport(std::move(r));
    SecondManager::Instance().SetUserId("me");
  }
  // A board answer of descending scores.
  static engine::Json Board(const std::vector<int>& scores) {
    // The ids are u0, u1 and so on in the order of the scores. With descending scores the entry at
    // index i of the sorted list is therefore "u" + i, which is how u99 is recognised as the last
    // of a board of 100.
    engine::Json d = engine::Json::object();
    for (size_t i = 0; i < scores.size(); ++i)
      d["u" + std::to_string(i)] = {{"playerName", "P" + std::to_string(i)}, {"score", scores[i]}};
    return d;
  }
  // Gives "me" the week score that the global list uses to place a player the answer does not
  // hold. The VIP board has a separate score, set through SynchroniseScoreVIP.
  void WeekScore(int s) {
    ServeTimeUpdate::Instance().SetServerTime(1796817600);
    ServerManager::Instance().RequestUserInformation(PlatFormType::guest, "me");
    ServerManager::Instance().SynchroniseScore(s);
  }
  GlobalScrollView* List() {
    auto* go = engine::GameObject::Create("List");
    return go->AddComponent<GlobalScrollView>();
  }
  RanksRecorder* rec = nullptr;
};

TEST_F(RanksTest, ThePlayerMissingFromAShortBoardIsAppendedAndMovesUpPastLowerScores) {
  WeekScore(500);
  std::vector<int> scores;
  for (int i = 0; i < 40; ++i) scores.push_back(1000 - i * 20);  // 1000 ... 220
  // Places 25 and 26 hold 520 and 500: the player passes only lower scores, not the tie.
  GlobalScrollView* l = List();
  // The first argument is the answer's status, 1 for a usable one. The ids run from u0 to u39, so
  // "me" is not among them and becomes the 41st entry.
  l->PullGlobalListListener(1, Board(scores));
  ASSERT_EQ(l->topRunList.size(), 41u);
  int at = -1;
  for (size_t i = 0; i < l->topRunList.size(); ++i)
    if (l->topRunList[i].userId == "me") at = static_cast<int>(i);
  // From the end the player passes the fourteen entries u39 to u26, scores 220 to 480, and stops
  // behind u25 with the equal 500. That is index 26, and the stored place is the index plus one.
  EXPECT_EQ(at, 26);
  EXPECT_EQ(PlayerInfo::Instance().GlobalRank, 27);
  // Ranks are numbered again after the insertion, so they run from 1 to 41 without a gap or a
  // repeat.
  for (size_t i = 0; i < l->topRunList.size(); ++i) EXPECT_EQ(l->topRunList[i].rank, int(i) + 1);
  // The rival list follows the board, the player's own entry not included before insertion.
  ASSERT_TRUE(HighestScoreSystem::Instance() == nullptr);
}

TEST_F(RanksTest, AFullBoardPlacesThePlayerAtTheEdgeOrAsksByScore) {
  std::vector<int> scores;
  for (int i = 0; i < 100; ++i) scores.push_back(100000 - i * 100);  // place 100: 90100
  // Places 98, 99 and 100 hold 90300, 90200 and 90100. A score of 90150 beats only the last, 90250
  // beats the last two, and 90000 beats none. The equal score 90100 still takes place 100 here,
  // unlike a tie inside a short board, where the player stays behind.
  struct Case {
    int weekScore;
    int place;  // -1: outside the board, a by-score query asked
  } cases[] = {{90100, 100}, {90150, 100}, {90250, 99}, {90000, -1}};
  for (const Case& c : cases) {
    rec->sent.clear();
    // Reset so that a place left by the case before cannot satisfy the check.
    PlayerInfo::Instance().GlobalRank = -1;
    WeekScore(c.weekScore);
    GlobalScrollView* l = List();
    l->PullGlobalListListener(1, Board(scores));
    // A full board does not grow: a player who gets in pushes out the last entry.
    EXPECT_EQ(l->topRunList.size(), 100u);
    if (c.place < 0) {
      // Exactly one request goes out, so the exact place comes later through PlaceHandler, while
      // the board keeps its own last entry.
      ASSERT_EQ(rec->sent.size(), 1u);
      EXPECT_EQ(rec->sent[0], NetworkConnect::RequestCommand::GetRankListWithScore);
      EXPECT_EQ(l->topRunList[99].userId, "u99");
    } else {
      EXPECT_EQ(PlayerInfo::Instance().GlobalRank, c.place) << c.weekScore;
      EXPECT_EQ(l->topRunList[static_cast<size_t>(c.place - 1)].userId, "me");
    }
  }
  // The by-score answer: at least 101 unless it says 100.
  GlobalScrollView* l = List();
  // The entry with level 1 does not decide the place; the other one does. Level 57 is raised to
  // 101, because a player outside the board cannot stand within its first hundred, while 100 and
  // 140 are taken as they are.
  for (auto [level, place] : {std::pair{57, 101}, {100, 100}, {140, 140}}) {
    l->PlaceHandler(1, {{"x", {{"level", 1}}}, {"y", {{"level", level}}}});
    EXPECT_EQ(PlayerInfo::Instance().GlobalRank, place);
  }
  l->PlaceHandler(-1, nullptr);
  EXPECT_EQ(l->result, PullListResult::NetError);
}

TEST_F(RanksTest, AnAnswerOfTheWrongShapeOrWithHugeNumbersIsReadSafely) {
  GlobalScrollView* l = List();
  // An array is no board, so nothing is listed, not even a row for the player.
  l->PullGlobalListListener(1, engine::Json::array({1, 2}));
  EXPECT_TRUE(l->topRunList.empty());
  // The four entries are a bare number, a score and a name of the wrong type, and two scores
  // beyond 32 bits. Each still has to give a row instead of stopping the whole list.
  engine::Json odd = {{"a", 5}, {"b", {{"score", "12"}, {"playerName", 7}}},
                      {"c", {{"score", 99999999999999}}}, {"d", {{"score", -99999999999999}}}};
  l->PullGlobalListListener(1, odd);
  // At least four and not exactly four, since the player may be joined to the list as well.
  ASSERT_GE(l->topRunList.size(), 4u);
  // The listener also files the entries in ServerManager by id. A score too large for an int is
  // held at the nearest limit instead of wrapping round to the other sign.
  EXPECT_EQ(ServerManager::Instance().GetGlobalTopRun("c")->highestScore, INT32_MAX);
  EXPECT_EQ(ServerManager::Instance().GetGlobalTopRun("d")->highestScore, INT32_MIN);
  // A name that is not a string is replaced by this placeholder.
  EXPECT_EQ(ServerManager::Instance().GetTopRunInfo("b").playerName, "----");
}

TEST_F(RanksTest, TheTodaysCacheFillsBandsAndRowsWithoutAPull) {
  WeekScore(0);
  engine::GameObject* screen = engine::Resources::Instantiate("Prefabs/screens/RankScreen");
  ASSERT_TRUE(screen);
  // The search includes inactive children, and the list is then switched on by hand and given a
  // step before Show is called.
  GlobalScrollView* l = screen->GetComponentInChildren<GlobalScrollView>(true);
  ASSERT_TRUE(l);
  l->gameObject()->SetActive(true);
  Step();
  // Bands 1-3, 4-10 and 11-100 with 7 entries: two headers, 3 and 4 entries.
  l->rankRewards = {{1, 3, 10, 1}, {4, 10, 5, 0}, {11, 100, 1, 0}};
  // One header slot for each band. All start empty, so a band that gets no header can be told by
  // its slot still being null.
  l->_cacheRankRewardCells.assign(3, nullptr);
  // The cached text is the whole answer with its status, not just the data. Together with the flag
  // that marks today's copy as written, it lets Show fill the list without asking for the board.
  Cache::Save(Cache::allrank, nlohmann::json({{"status", 1}, {"data", Board({70, 60, 50, 40, 30, 20, 10})}}).dump());
  Cache::IsCacheAllRank(true);
  rec->sent.clear();
  l->Show();
  // No board is asked for (an unset country may ask for itself when a row reads it).
  for (auto c : rec->sent) EXPECT_EQ(c, NetworkConnect::RequestCommand::GetStringData);
  EXPECT_EQ(l->result, PullListResult::Success);
  ASSERT_EQ(l->topRunList.size(), 8u);  // the player with 0 joins at the end
  ScrollViewRecyclel* v = l->scrollView.Get();
  ASSERT_TRUE(v && v->_containers);
  // Two headers, then 3 and 5 entries; the third band starts beyond the board.
  EXPECT_EQ(*v->_containers, (std::vector<int>{0, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
  EXPECT_FALSE(l->_cacheRankRewardCells[2].Get());
  // Twelve entries with ten kept rows: the last two are recycled items without a row.
  l->topRunList.resize(12, l->topRunList.back());
  l->rankRewards = {{1, 12, 0, 0}};
  // Marks the list as not shown, so that the next Show lays it out again for the new single band.
  l->isShow = false;
  l->Show();
  int rows = 0;
  for (auto& c : l->_cacheCells) rows += c.Get() != nullptr;
  EXPECT_EQ(rows, 10);
  // One header and twelve entries. The layout counts every entry even though only ten of them have
  // a row object.
  EXPECT_EQ(v->_containers->size(), 13u);
  // Other players' names are shown with tag parsing off.
  TopRunCell* row = l->_cacheCells[0].Get();
  ASSERT_TRUE(row);
  EXPECT_FALSE(row->playerNameToplbl.Get()->supportEncoding);
  // A band with max 0 shows its header and no entry rows.
  RankRewardCell* header = l->_cacheRankRewardCells[0].Get();
  ASSERT_TRUE(header);
  // The first two arguments are the band's first and last place, and a last place of 0 leaves the
  // band open downwards. The fourth is the key amount: at 0 the icon is hidden while the label
  // still reads 0.
  header->Refresh(101, 0, 5, 0);
  EXPECT_EQ(header->rankID.Get()->text, "Place 101 and below");
  EXPECT_FALSE(header->keySpr.Get()->gameObject()->ActiveSelf());
  EXPECT_EQ(header->keyAmount.Get()->text, "0");
  header->Refresh(11, 20, 5, 2);
  EXPECT_EQ(header->rankID.Get()->text, "Places 11-20");
}

TEST_F(RanksTest, ASecondShowWithinAMinuteReusesThePullAndAnUnansweredPullTimesOut) {
  GlobalScrollView* l = List();
  // With no cached board marked for today, Show has to pull; the result stays None until an answer
  // or the time-out.
  l->Show();
  EXPECT_EQ(rec->sent.size(), 1u);
  EXPECT_EQ(l->result, PullListResult::None);
  // The recorder does not answer, so these steps only let the waiting time run out.
  Step(31 * 60);
  EXPECT_EQ(l->result, PullListResult::TimeOut);
  // Stands in for a good answer. The next Show then finds a successful result and a filled list to
  // reuse.
  l->result = PullListResult::Success;
  l->topRunList = {TopRun{"a", 5, 1}};
  l->Hide();
  l->Show();
  EXPECT_EQ(rec->sent.size(), 1u);
  // Moves the last pull back beyond the minute instead of stepping through it, so the next Show
  // asks again.
  l->pullListTime -= 61;
  l->Hide();
  l->Show();
  EXPECT_EQ(rec->sent.size(), 2u);
}

TEST_F(RanksTest, TheVipBoardSyncsTheOwnEntryPlacesThePlayerAndFetchesOnlyMissingPictures) {
  WeekScore(0);
  ServerManager::Instance().SynchroniseScoreVIP(600);
  PlayerInfo::Instance();  // its loading uploads the level
  // Must come after PlayerInfo has loaded, or its level upload would still be in the list that is
  // checked to be empty at the end.
  rec->sent.clear();
  // Makes the address known to the image store without a texture, which is enough for the picture
  // not to be fetched again.
  ImageManager::Instance().Add("http://127.0.0.1:9/cached.png", nullptr, "");
  engine::Json d = engine::Json::object();
  d["a"] = {{"score", 900}, {"picturlurl", "http://127.0.0.1:9/a.png"}};
  d["b"] = {{"score", 800}, {"picturlurl", "http://127.0.0.1:9/cached.png"}};
  d["c"] = {{"score", 500}, {"picturlurl", ""}};
  d["me"] = {{"score", 450}};
  auto* v = engine::GameObject::Create("Vip")->AddComponent<VipScrollView>();
  // Of the four entries one has a new picture, one a known picture, one an empty address and one,
  // the player's own, no picture field. Only the first leads to a download.
  v->PullVipsListListener(1, d);
  // The answer's own entry replaces the VIP records' 600 and the player keeps that place.
  EXPECT_EQ(ServerManager::Instance().Score_Vip()->score(), 450);
  // The scores 900, 800, 500 and 450 put the player fourth. The old 600 would have given place 3.
  EXPECT_EQ(ServerManager::Instance().RankID_VIP()->rankID(), 4);
  EXPECT_EQ(PlayerInfo::Instance().VipRank, 4);
  EXPECT_EQ(v->topRunList[3].userId, "me");
  EXPECT_EQ(v->remainCount, 0);
  EXPECT_EQ(PictureDownloads::Instance().Waiting(), 1u);  // only a.png
  // An answer holding the player's own entry needs neither an upload nor a query for the place.
  EXPECT_TRUE(rec->sent.empty());
  // Without the player in the answer, the player joins by the VIP score.
  ServerManager::Instance().SynchroniseScoreVIP(600);
  d.erase("me");
  v->PullVipsListListener(1, d);
  // Set back to 600, since the first answer had lowered the score to 450; 600 falls between 800
  // and 500.
  EXPECT_EQ(PlayerInfo::Instance().VipRank, 3);
  EXPECT_EQ(v->topRunList[2].userId, "me");
}

// ---------------------------------------------------------------- rivals

class RivalTest : public RanksTest {
 protected:
  // Fills the preset rivals. Give the scores from best to worst: the rank follows the position,
  // and Init starts from the last entry as the weakest rival.
  HighestScoreSystem* Rivals(std::vector<int> scores) {
    auto* go = engine::GameObject::Create("Rivals");
    auto* s = go->AddComponent<HighestScoreSystem>();
    for (size_t i = 0; i < scores.size(); ++i)
      s->topRuns_AI.push_back({"R" + std::to_string(scores[i]), scores[i], int(i) + 1});
    return s;
  }
};

TEST_F(RivalTest, NextSkipsRivalsTooCloseAndMarksThePassedOnes) {
  HighestScoreSystem* s = Rivals({1200, 1050, 1000, 900});
  auto first = s->Init();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->highestScore, 900);
  // At 1001 the rival with 1000 is passed and becomes the last beaten one. The one with 1050 is
  // only 49 ahead and is skipped, so 1200 is next.
  GameStats::Instance().score(1001);
  auto next = s->Next();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->highestScore, 1200);
  EXPECT_EQ(s->lastBeatenTopRun->highestScore, 1000);
  EXPECT_TRUE(PlayerInfo::Instance().transcendByLeadborad());
  GameStats::Instance().score(5000);
  // Nobody is left above 5000, so there is no next rival.
  EXPECT_FALSE(s->Next());
  // End walks on from the cursor while the final score beats the entry.
  HighestScoreSystem* e = Rivals({3000, 2000, 1000});
  e->Init();
  e->lastBeatenTopRun = e->topRuns_AI[2];
  // 2500 beats 2000 but not 3000, so the walk stops with 2000 as the last one beaten.
  e->End(2500);
  EXPECT_EQ(e->lastBeatenTopRun->highestScore, 2000);
}

TEST_F(RivalTest, TheRealBoardGivesTheEntryAboveThePlayerAndNoneAtPlaceOne) {
  HighestScoreSystem* s = Rivals({500});
  PlayerInfo::Instance().transcendByLeadborad(true);
  // Add is given only ids, so the entries are filed under those ids first.
  ServerManager::Instance().AddGlobalTopRun({"a", 900, 1});
  ServerManager::Instance().AddGlobalTopRun({"b", 700, 2});
  s->Clear();
  s->Add("a");
  // An empty id in the middle must not disturb the choice of the entry directly above the player.
  s->Add("");
  s->Add("b");
  s->Add("me");
  auto r = s->Init();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->userId, "b");
  EXPECT_FALSE(s->isAI);
  s->Clear();
  s->Add("me");
  s->Add("a");
  // The player leads the board, so there is no rival, and the preset entry with 500 is not used in
  // its place.
  EXPECT_FALSE(s->Init());
  // Without a board the preset rivals are used.
  HighestScoreSystem* fresh = Rivals({800, 400});
  PlayerInfo::Instance().transcendByLeadborad(false);
  EXPECT_EQ(fresh->Init()->highestScore, 400);
  EXPECT_TRUE(fresh->isAI);
}

// ---------------------------------------------------------------- scoring challenge

TEST_F(RanksTest, TheChallengeStatusFollowsTheSeasonClock) {
  // Five levels is the least that opens the challenge; with 4 the status is 0 even when the clock
  // would give another.
  PlayerInfo::Instance().amountOfLevel(5);
  EXPECT_EQ(ScoringChallengeData::getCurStatus(), 0);  // no server time
  ServeTimeUpdate::Instance().SetServerTime(1000);
  EXPECT_EQ(ScoringChallengeData::getCurStatus(), 1);  // no season
  // Written straight to the stored value, because the current_season setter also resets the score
  // and marks rewards.
  engine::Prefs::SetInt("current_season_SC", 1000);
  ScoringChallengeData::activityTimeAC(10);
  ScoringChallengeData::RewardTimeMultiple(2);
  // The season starts at 1000, runs 10 seconds, and its reward window ends at 10 times 2. Strictly
  // inside the season gives 3, strictly inside the reward window 2, and after it 1. The exact
  // edges 0, 10 and 20, and a clock before the start, give 0.
  for (auto [d, status] : {std::pair{5, 3}, {10, 0}, {11, 2}, {20, 0}, {21, 1}, {0, 0}, {-3, 0}}) {
    ServeTimeUpdate::Instance().SetServerTime(1000 + d);
    EXPECT_EQ(ScoringChallengeData::getCurStatus(), status) << d;
  }
  PlayerInfo::Instance().amountOfLevel(4);
  EXPECT_EQ(ScoringChallengeData::getCurStatus(), 0);
  // Large season numbers do not overflow the reward window.
  PlayerInfo::Instance().amountOfLevel(5);
  // The window ends at twice this length, 4000000000, which does not fit a 32-bit int. The clock
  // at 2100000000 is past the season but inside that window.
  ScoringChallengeData::activityTimeAC(2000000000);
  ServeTimeUpdate::Instance().SetServerTime(1000 + 2100000000LL);
  EXPECT_EQ(ScoringChallengeData::getCurStatus(), 2);
}

TEST_F(RanksTest, ASeasonChangeMarksTheOldRewardDueOnlyWhenASeasonWasStored) {
  PlayerInfo::MyScoringChallengeScore(300);
  // The first season stored resets the score, but there is no earlier season whose reward could be
  // due.
  ScoringChallengeData::current_season(100);
  EXPECT_EQ(PlayerInfo::MyScoringChallengeScore(), 0);
  EXPECT_EQ(ScoringChallengeData::HasReward(100), -1);
  EXPECT_EQ(ScoringChallengeData::last_season(), -1);
  PlayerInfo::MyScoringChallengeScore(300);
  ScoringChallengeData::current_season(100);  // the same season: nothing
  EXPECT_EQ(PlayerInfo::MyScoringChallengeScore(), 300);
  ScoringChallengeData::current_season(200);
  EXPECT_EQ(ScoringChallengeData::last_season(), 100);
  // The season that just ended is marked 1, its reward due, and the one that starts is marked 2.
  EXPECT_EQ(ScoringChallengeData::HasReward(100), 1);
  EXPECT_EQ(ScoringChallengeData::HasReward(200), 2);
  // A setter writes a value the read default would hide.
  ScoringChallengeData::activityTimeAC(0);
  EXPECT_EQ(ScoringChallengeData::activityTimeAC(), 0);
}

TEST_F(RanksTest, TheChallengeAnswerFillsTheBoardAndTheOwnPlace) {
  auto* go = engine::GameObject::Create("SC");
  ScoringChallengeData* d = go->AddComponent<ScoringChallengeData>();
  // Holds numbers sent as strings, a profile that is not an object, a negative score and a
  // repeated goods type, each of which the reading has to cope with.
  engine::Json answer = {
      {"left_seconds", "59"}, {"start_timestamp", 100}, {"activity_time", "604800"},
      {"rank_data", {{{"uuid", "a"}, {"uinfo", {{"playerName", "Ann"}}}, {"score", 50}},
                     {{"uuid", "me"}, {"uinfo", 5}, {"score", 10}},
                     {{"uuid", "x"}, {"uinfo", {{"country", "HK"}}}, {"score", -1}},
                     {{"uuid", "b"}, {"score", "40"}}}},
      {"reward", {{{"rs_ceil", 1}, {"rs_lower", 1}, {"goods", {{{"goods_type", 1}, {"goods_num", 9}},
                                                               {{"goods_type", 1}, {"goods_num", 7}},
                                                               {{"goods_type", 99}, {"goods_num", 2}}}}},
                  {{"rs_ceil", 4}, {"rs_lower", 10}}}}};
  d->PullGlobalListListener(1, answer);
  d->PullGlobalListListener(1, engine::Json::object());  // a second answer is ignored
  ASSERT_TRUE(d->toprun);
  ASSERT_EQ(d->toprun->size(), 3u);  // the negative score of another player is dropped
  EXPECT_EQ((*d->toprun)[0].playerName, "Ann");
  // The order of the answer is kept: the player with 10 stays before b with 40. The score sent as
  // text is read as a number.
  EXPECT_EQ((*d->toprun)[2].score, 40);
  EXPECT_EQ(ScoringChallengeData::shared().left_seconds, 59);
  ASSERT_TRUE(d->topreward && (*d->topreward)[0].rewardcells);
  auto& goods = *(*d->topreward)[0].rewardcells;
  ASSERT_EQ(goods.size(), 2u);  // a repeated type keeps its first amount
  EXPECT_EQ(goods[0], (std::pair<int, int>{1, 9}));
  // A type without a known kind gives back the fallback passed as the second argument.
  EXPECT_EQ(ScoringChallengeData::GoodsKind(99, RewardType::coins), RewardType::coins);
  // Two equal scores: the later entry moves forward, so the player comes first.
  d->toprun->pop_back();
  // Dropping the last entry leaves a with 50 and the player. The player's stored score of 50 is
  // used instead of the answer's 10.
  PlayerInfo::MyScoringChallengeScore(50);
  EXPECT_EQ(d->getMyRank(), 1);
  EXPECT_EQ(engine::Prefs::GetInt("scoringMyRank", 0), 1);
}

TEST_F(RanksTest, WithoutABoardTheStoredPlaceIsGivenAndRecomputedWhenTheBoardArrives) {
  auto* d = engine::GameObject::Create("SC")->AddComponent<ScoringChallengeData>();
  EXPECT_EQ(d->getMyRank(), 0);  // nothing stored: no request
  EXPECT_TRUE(rec->sent.empty());
  engine::Prefs::SetInt("scoringMyRank", 7);
  // While there is no board, each call returns the stored place and sends a pull of its own, hence
  // two requests below.
  EXPECT_EQ(d->getMyRank(), 7);
  EXPECT_EQ(d->getMyRank(), 7);
  ASSERT_EQ(rec->sent.size(), 2u);
  EXPECT_EQ(rec->sent[0], NetworkConnect::RequestCommand::PullScoringChallengeData);
  Step(30);
  EXPECT_EQ(engine::Prefs::GetInt("scoringMyRank", 0), 7);
  PlayerInfo::MyScoringChallengeScore(30);
  // The stored score of 30 counts, not the 0 in the answer, so the player stands between 50 and 20
  // at place 2.
  engine::Json answer = {{"rank_data", {{{"uuid", "a"}, {"score", 50}}, {{"uuid", "me"}, {"score", 0}},
                                        {{"uuid", "b"}, {"score", 20}}}}};
  d->PullGlobalListListener(1, answer);
  // The listener only fills the board; the waiting part computes the place on the next step, so
  // the old one is still stored here.
  EXPECT_EQ(engine::Prefs::GetInt("scoringMyRank", 0), 7);
  Step();
  EXPECT_EQ(engine::Prefs::GetInt("scoringMyRank", 0), 2);
  EXPECT_EQ(rec->sent.size(), 2u);  // the wait asked nothing more
}

TEST_F(RanksTest, TheClaimPaysTheBandHoldingThePlaceAndBoxesFollowThePlace) {
  std::vector<ScoringChallengeData::RankReward2> bands;
  for (auto [best, worst] : {std::pair{1, 1}, {2, 2}, {3, 3}, {4, 10}, {11, 20}})
    bands.push_back({worst, best, std::nullopt, ""});
  // The field max holds the best place of a band, that is the smaller number: place 5 lies in
  // 4-10, whose max is 4.
  EXPECT_EQ(HornorRewardPopup::BandOf(bands, 5)->max, 4);
  EXPECT_EQ(HornorRewardPopup::BandOf(bands, 1)->max, 1);
  EXPECT_EQ(HornorRewardPopup::BandOf(bands, 21), nullptr);
  // A gap between bands pays nothing for a place in it.
  std::vector<ScoringChallengeData::RankReward2> gap = {{3, 1, std::nullopt, ""}, {20, 10, std::nullopt, ""}};
  EXPECT_EQ(HornorRewardPopup::BandOf(gap, 5), nullptr);
  // Boxes follow the bands, 10 being the last place of the fourth and 11 the first of the fifth.
  // Beyond place 20 there is no box.
  for (auto [place, box] : {std::pair{10, "reward_icon04"}, {11, "reward_icon05"}, {21, ""},
                            {1, "reward_icon01"}})
    EXPECT_EQ(ScoringChallengePopup::BoxSprite(place), box);
}

TEST_F(RanksTest, TheSeasonTimeLeftReadsInDaysAndHoursOrHoursAndMinutes) {
  auto& s = ScoringChallengeData::shared();
  // The time left counts from this moment, so setting it to now makes left_seconds the whole
  // remaining time.
  s.timestartime = static_cast<int>(engine::Time::RealtimeSinceStartup());
  // 59 seconds still show as one minute. From a day on the minutes are dropped, so 90060 seconds
  // read 1d1h, and a negative value gives dashes.
  for (auto [left, text] : {std::pair{59, "0h1m"}, {86400 + 3600 + 60, "1d1h"}, {-1, "--"},
                            {7200 + 600, "2h10m"}}) {
    s.left_seconds = left;
    EXPECT_EQ(ScoringChallengePopup::TimeLeftText(), text) << left;
  }
}

TEST(HornorJsonTest, TheChallengeProfileEscapesItsValues) {
  HornorRankInfo h;
  h.playerName = "Ann";
  h.headiconID = "icon_tx02";
  EXPECT_EQ(h.ToJsonScoringChallenge(),
            R"({"playerName":"Ann","headiconID":"icon_tx02","country":"US","pictureUrl":""})");
  // The name holds a quote and a backslash followed by n. Unescaped, the quote would end the
  // string early and the backslash would turn into a line break on parsing.
  h.playerName = "A\"n\\n";
  auto j = nlohmann::json::parse(h.ToJsonScoringChallenge());
  EXPECT_EQ(j["playerName"], "A\"n\\n");
}

}  // namespace
