// The leaderboard screen through its template: the no-network popup without a server time, the
// tabs, and the loading popup's background press.

#include <gtest/gtest.h>

#include <deque>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/render/Png.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "src/profile/Strings.h"
#include "src/profile/PlayerInfo.h"
#include "src/server/Cache.h"
#include "src/server/NetworkRequest.h"
#include "src/server/NetworkRequestHost.h"
#include "src/server/RankHelper.h"
#include "src/server/RankLists.h"
#include "src/server/RankScreen.h"
#include "src/server/ScoringChallengeScreen.h"
#include "src/server/ServerManager.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/ui/UIScreenController.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;

// Builds a UI root, a screen controller and its four anchors by hand, and lets the tests reach the
// leaderboard through Open. Step counts are frames at 60 a second, so Step(30) is half a second.
class RankScreenTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The language is process-wide state, so it is set just once and later tests find it in place.
    // The label checks compare with its English texts, such as "Leaderboard".
    if (Strings::Language().empty()) {
      Strings::documentFormat(Strings::DocumentFormat::CSV);
      Strings::Language("english");
    }
    // The network counts as reachable here, so the missing server time alone separates the
    // no-network case from the others.
    engine::Application::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    GameObject* rootObject = GameObject::Create("UIRoot");
    rootObject->AddComponent<engine::ui::UIRoot>();
    GameObject* c = GameObject::Create("Controller", rootObject->transform());
    auto anchor = [&](const char* name) { return GameObject::Create(name, rootObject->transform()); };
    GameObject* background = anchor("Background");
    GameObject* screens = anchor("Screens");
    GameObject* popups = anchor("Popups");
    GameObject* superPopups = anchor("SuperPopups");
    // The object stays inactive until the anchors and the root are assigned, so nothing that runs
    // on activation meets a null anchor. Adding the component to an active object would lose that
    // order.
    c->SetActive(false);
    controller = c->AddComponent<UIScreenController>();
    controller->backgroundAnchor = background;
    controller->screenAnchor = screens;
    controller->popupAnchor = popups;
    controller->superPopupAnchor = superPopups;
    controller->root = rootObject->GetComponent<engine::ui::UIRoot>();
    c->SetActive(true);
    Step(1);
  }
  void TearDown() override {
    // Reachability belongs to the application, not to this fixture's objects, so it is put back by
    // hand for the tests that follow.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    WorldFixture::TearDown();
  }
  // Half a second of frames lets the switch finish before the screen is taken from the
  // controller's cache. The cast is unchecked and the result may be null, so callers assert it
  // before use.
  RankScreen* Open() {
    controller->SwitchScreen("RankScreen");
    Step(30);
    return static_cast<RankScreen*>(controller->GetScreenFromCache("RankScreen"));
  }
  UIScreenController* controller = nullptr;
};

TEST_F(RankScreenTest, WithoutAServerTimeTheNoNetworkPopupShowsAndClosesAndNoListStarts) {
  RankScreen* s = Open();
  ASSERT_TRUE(s);
  EXPECT_EQ(controller->GetCurrentPopupName(), "NoNetworkPopup");
  EXPECT_EQ(s->titleLbl.Get()->text, "Leaderboard");
  EXPECT_EQ(s->connectLbl.Get()->text, "Connect");
  EXPECT_FALSE(s->highScore.Get()->isShow);
  EXPECT_EQ(s->currentType, RankPopupType::None);
  EXPECT_EQ(s->myRankCell.Get()->rankLbl.Get()->text, "--");
  Step(150);  // 1.5 s and the fade
  EXPECT_EQ(controller->GetCurrentPopupName(), "");
  EXPECT_EQ(controller->GetTopScreenName(), "RankScreen");
}

TEST_F(RankScreenTest, WithAServerTimeTheGlobalTabOpensAndTheTabsActAsBuilt) {
  ServeTimeUpdate::Instance().SetServerTime(1796817600);
  // With this flag set the global tab fills without a pull, which is why no loading popup is
  // expected below. The next test leaves it unset and gets the popup.
  Cache::IsCacheAllRank(true);
  RankScreen* s = Open();
  ASSERT_TRUE(s);
  EXPECT_EQ(controller->GetCurrentPopupName(), "");
  EXPECT_EQ(s->currentType, RankPopupType::HighScore);
  EXPECT_TRUE(s->highScore.Get()->isShow);
  EXPECT_EQ(s->highScore.Get()->topRunList.size(), 31u);  // the packaged board and the player
  EXPECT_TRUE(s->toggles.Get()->global.Get()->isOn);
  EXPECT_FALSE(s->toggles.Get()->vip.Get()->gameObject()->ActiveSelf());
  s->ToggleVIPScrollView();
  EXPECT_EQ(s->currentType, RankPopupType::HighScore);
  // The open list and the lit tab can disagree: currentType turns to Friends while the global
  // toggle stays on. Read currentType, not the toggles, to learn which list is open.
  s->ToggleFriendScrollView();
  EXPECT_EQ(s->currentType, RankPopupType::Friends);
  EXPECT_TRUE(s->toggles.Get()->global.Get()->isOn);  // the high-score tab stays lit
  EXPECT_FALSE(s->highScore.Get()->gameObject()->ActiveSelf());
  EXPECT_EQ(controller->GetCurrentPopupName(), "");  // no social log-in: no loading popup
}

TEST_F(RankScreenTest, HidingTheScreenClosesTheLoadingPopupWhichOnlyAPressCloses) {
  ServeTimeUpdate::Instance().SetServerTime(1796817600);
  RankScreen* s = Open();  // no cache today: a pull behind the loading popup
  ASSERT_TRUE(s);
  EXPECT_EQ(controller->GetCurrentPopupName(), "RankLoadingPopup");
  auto* loading = static_cast<RankLoadingPopup*>(controller->GetScreenFromCache("RankLoadingPopup"));
  ASSERT_TRUE(loading);
  // False is the release half of a press and must not close the popup. The five frames after it
  // give a wrongly started close time to show.
  loading->OnPress(false);
  Step(5);
  EXPECT_EQ(controller->GetCurrentPopupName(), "RankLoadingPopup");
  Step(5 * 60);  // the tip goes after its 4 s; the popup stays
  EXPECT_FALSE(loading->tipLbl.Get()->gameObject()->ActiveSelf());
  EXPECT_EQ(controller->GetCurrentPopupName(), "RankLoadingPopup");
  // Hiding the screen also takes down the loading popup it had opened and puts currentType back to
  // None, as it was before a list started.
  s->Hide();
  Step(30);
  EXPECT_EQ(controller->GetCurrentPopupName(), "");
  EXPECT_EQ(s->currentType, RankPopupType::None);
}

}  // namespace

TEST_F(RankScreenTest, TheBestScoreAndLevelWidgetFollowsTheProfileWhileOn) {
  PlayerInfo& p = PlayerInfo::Instance();
  p.highestScore(4321);
  p.amountOfLevel(7);
  RankScreen* s = Open();
  ASSERT_TRUE(s);
  RankHelper* h = s->gameObject()->GetComponentInChildren<RankHelper>(true);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->scoreLbl.Get()->text, "4321");
  // num1 holds the units and num2 the tens. Level 7 puts "7" in num1 and hides num2; level 42 puts
  // "4" in num2 and "2" in num1.
  NumberSprite* n = h->scoreMultiplier.Get();
  EXPECT_EQ(n->num1.Get()->spriteName, "7");
  EXPECT_FALSE(n->num2.Get()->gameObject()->ActiveSelf());
  // A new level redraws the digits; a weekly score change rereads the best score.
  p.amountOfLevel(42);
  EXPECT_EQ(n->num2.Get()->spriteName, "4");
  EXPECT_EQ(n->num1.Get()->spriteName, "2");
  p.highestScore(5000);
  ServerManager::Instance().OnScoreChange();
  EXPECT_EQ(h->scoreLbl.Get()->text, "5000");
  // Switched off, it follows nothing.
  h->gameObject()->SetActive(false);
  // Both kinds of change are raised again. A handler still registered after the switch-off would
  // turn the units digit from 2 to 3 and the score from 5000 to 6000.
  p.amountOfLevel(3);
  p.highestScore(6000);
  ServerManager::Instance().OnScoreChange();
  EXPECT_EQ(n->num1.Get()->spriteName, "2");
  EXPECT_EQ(h->scoreLbl.Get()->text, "5000");
}

// Stands in for the network by recording requests and downloads without answering them. A test
// calls the stored callback itself, so it decides when an answer arrives and can look at the state
// in between.
struct FriendsTransport : ServerTransport {
  struct Sent {
    NetworkConnect::RequestCommand command;
    Params params;
    std::function<void(const std::string&)> answer;
  };
  // Answering the board request sends the profile request from inside the callback. A deque leaves
  // existing elements in place on push_back, so the running callback and pointers from Last stay
  // valid; a vector could move them.
  std::deque<Sent> sent;
  std::deque<std::pair<std::string, std::function<void(bool, const std::string&)>>> gets;
  void Send(NetworkConnect::RequestCommand c, const Params& p, bool,
            std::function<void(const std::string&)> d) override {
    sent.push_back({c, p, std::move(d)});
  }
  void Get(const std::string& url, std::function<void(bool, const std::string&)> d) override {
    gets.emplace_back(url, std::move(d));
  }
  // Searches from the newest entry back and gives null when the command was never sent, which the
  // test uses to prove that no request went out. The pointer refers into sent.
  Sent* Last(NetworkConnect::RequestCommand c) {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
      if (it->command == c) return &*it;
    return nullptr;
  }
};

// Makes a real PNG for the picture download: 16 by 16 pixels of 4 channels, 1024 bytes of 180. The
// image passes through a temporary file, and the returned string is built before the directory
// object is destroyed.
std::string SmallPng() {
  std::vector<uint8_t> px(16 * 16 * 4, 180);
  testing_support::TempDir d;
  std::string err;
  engine::WritePngFile(d.File("p.png"), 16, 16, 4, px.data(), err);
  return *engine::Files::ReadAll(d.File("p.png"));
}

// The board loads in two stages: scores keyed by game user, then the profiles that link those
// users to social accounts. The answers are fed by hand to check the state between the stages.
TEST_F(RankScreenTest, TheFriendsBoardTakesScoresThenSocialProfilesAndFillsRowsAroundTheSeparator) {
  using Cmd = NetworkConnect::RequestCommand;
  auto t = std::make_unique<FriendsTransport>();
  // Ownership moves to NetworkRequest on the next line, so this plain pointer is the test's way to
  // the records and is valid while that transport stays installed.
  FriendsTransport* net = t.get();
  NetworkRequest::Instance().SetTransport(std::move(t));
  GameObject::Create("NetworkRequest")->AddComponent<NetworkRequestHost>();  // runs the downloads
  SecondManager::Instance().SetUserId("me");
  SecondManager::Instance().SetFacebook(true);
  ServeTimeUpdate::Instance().SetServerTime(1796817600);
  ServerManager::Instance().RequestUserInformation(PlatFormType::guest, "me");
  // The global list opens from the cache, so the loading popup seen later can be put down to the
  // friends tab.
  Cache::IsCacheAllRank(true);
  FacebookManger& fb = FacebookManger::Instance();
  fb.hasMe = true;
  fb.me = {"fb_me", "Me", ""};
  RankScreen* s = Open();
  ASSERT_TRUE(s);
  FriendsScrollView* f = s->friends.Get();

  // No friends: the loading popup waits for the player, with no request and no timer.
  s->ToggleFriendScrollView();
  EXPECT_EQ(controller->GetCurrentPopupName(), "RankLoadingPopup");
  EXPECT_EQ(net->Last(Cmd::GetFriendRankList), nullptr);
  Step(40 * 60);
  EXPECT_EQ(controller->GetCurrentPopupName(), "RankLoadingPopup");
  controller->ClosePopup();
  Step(60);

  fb.friendsList = {{"fb_ann", "Ann", "http://127.0.0.1:9/ann.png"}, {"fb_bo", "Bo", ""}};
  // Hiding and showing makes the list start again with the new friends, since the first showing
  // found none and sent nothing.
  f->Hide();
  f->Show();
  FriendsTransport::Sent* board = net->Last(Cmd::GetFriendRankList);
  ASSERT_TRUE(board);
  // The player's own social ID comes first and the friends follow in list order, so the board can
  // rank the player among them.
  EXPECT_EQ(board->params["ids"], "fb_me,fb_ann,fb_bo");
  EXPECT_EQ(board->params["platform"], "1");
  // The keys are game user IDs, not the social IDs that were sent. "gone" has false for a score
  // and is dropped, leaving four rows of five members. The player's 700 comes after 900, so the
  // rank is 2, and the global rank takes the same number.
  board->answer(R"({"status":1,"data":{"ann":900,"gone":false,"me":700,"bo":650,"cy":10}})");
  ASSERT_EQ(f->topRunList.size(), 4u);
  EXPECT_EQ(f->topRunList[1].userId, "me");
  EXPECT_EQ(f->topRunList[1].rank, 2);
  EXPECT_EQ(ServerManager::Instance().RankID_Global(), 2);
  FriendsTransport::Sent* profiles = net->Last(Cmd::GetAllInnerJsonData);
  ASSERT_TRUE(profiles);
  EXPECT_EQ(profiles->params["userId"], "ann,me,bo,cy");
  EXPECT_EQ(profiles->params["key"], "DADid");
  Step(5);
  EXPECT_EQ(f->result, PullListResult::None);  // waits for the profiles

  // Each name takes two lookups: user "ann" gives "fb_ann", which the friends list turns into
  // "Ann". A profile of false leaves the placeholder dashes, as for "cy".
  profiles->answer(R"({"status":1,"data":{"ann":{"facebookID":"fb_ann"},"bo":{"facebookID":"fb_bo"},"cy":false}})");
  EXPECT_EQ(ServerManager::Instance().GetTopRunInfo("ann").facebookName, "Ann");
  EXPECT_EQ(ServerManager::Instance().GetTopRunInfo("bo").facebookName, "Bo");
  EXPECT_EQ(ServerManager::Instance().GetTopRunInfo("cy").facebookName, "----");
  Step(2);
  EXPECT_EQ(f->result, PullListResult::Success);
  EXPECT_EQ(controller->GetCurrentPopupName(), "");
  int shown = 0;
  for (auto& c : f->_cacheCells) shown += c.Get() && c.Get()->gameObject()->ActiveSelf();
  EXPECT_EQ(shown, 4);
  ASSERT_TRUE(f->_separateGo.Get()->ActiveSelf());
  // The separator takes up a row's height between the third and fourth places, and y falls down
  // the list. With a row height of 100 and the separator at -300, the third row lies at -200 and
  // the fourth at -400.
  const float y3 = f->_separateGo.Get()->transform()->LocalPosition().y;
  EXPECT_FLOAT_EQ(f->_cacheCells[2].Get()->transform()->LocalPosition().y, y3 + f->rowHeight);
  EXPECT_FLOAT_EQ(f->_cacheCells[3].Get()->transform()->LocalPosition().y, y3 - f->rowHeight);

  // Only the missing picture is fetched; when it arrives its row shows it.
  ASSERT_EQ(net->gets.size(), 1u);
  EXPECT_EQ(net->gets[0].first, "http://127.0.0.1:9/ann.png");
  TopRunCell* annRow = f->_cacheCells[0].Get();
  EXPECT_FALSE(annRow->headTopTxt.Get()->gameObject()->ActiveSelf());
  // The callback takes success and the file's bytes. The row shows its picture within this call,
  // with no frame run in between.
  net->gets[0].second(true, SmallPng());
  EXPECT_TRUE(annRow->headTopTxt.Get()->gameObject()->ActiveSelf());

  // A board of three hides the separator and the spare row; a failed profile answer is no data.
  f->Hide();
  // This is 61 seconds of frames, so the list is shown again more than a minute after its last
  // pull.
  Step(61 * 60);
  f->Show();
  net->Last(Cmd::GetFriendRankList)->answer(R"({"status":1,"data":{"ann":900,"me":700,"bo":650}})");
  net->Last(Cmd::GetAllInnerJsonData)->answer(R"({"status":1,"data":{}})");
  Step(2);
  EXPECT_FALSE(f->_separateGo.Get()->ActiveSelf());
  EXPECT_FALSE(f->_cacheCells[3].Get()->gameObject()->ActiveSelf());
  f->Hide();
  Step(61 * 60);
  f->Show();
  net->Last(Cmd::GetFriendRankList)->answer(R"({"status":1,"data":{"ann":900}})");
  // An empty data object with status 1 still completed the load above. Here status 0 gives NoData
  // although the board itself had a row, and it does so inside the answer, before another frame.
  net->Last(Cmd::GetAllInnerJsonData)->answer(R"({"status":0,"msg":"down"})");
  EXPECT_EQ(f->result, PullListResult::NoData);
  // The log-in flag lives in a singleton, so it is cleared rather than left on for later tests.
  SecondManager::Instance().SetFacebook(false);
}

// Adds the challenge data to the same controller setup. The board goes straight into the data
// component's listener, so these tests need no transport.
class ChallengeScreenTest : public RankScreenTest {
 protected:
  // Opens the challenge screen and answers its pull with `players` others above the player and
  // `below` under it.
  ScoringChallengePopup* OpenWithBoard(int players, int below = 0) {
    ServeTimeUpdate::Instance().SetServerTime(1796817600);
    SecondManager::Instance().SetUserId("me");
    data = GameObject::Create("SC")->AddComponent<ScoringChallengeData>();
    controller->SwitchScreen("ScoringChallengeScreen");
    Step(30);
    ScoringChallengePopup* p = ScoringChallengePopup::Instance();
    if (!p) return nullptr;
    // The player's 10 fits between the two groups built below: the others above score 9000, 8900
    // and so on, those under 5, 4, 3. Keep players at 90 or fewer, since the 91st would score 0.
    PlayerInfo::MyScoringChallengeScore(10);
    engine::Json rows = engine::Json::array();
    for (int i = 0; i < players; ++i)
      rows.push_back({{"uuid", "u" + std::to_string(i)}, {"score", 9000 - i * 100}});
    rows.push_back({{"uuid", "me"}, {"score", 0}});
    for (int i = 0; i < below; ++i) rows.push_back({{"uuid", "d" + std::to_string(i)}, {"score", 5 - i}});
    // A band runs from rs_ceil, the better place, to rs_lower. Places 1 to 3 get one item and
    // places 4 to 10 get two, so the number of tooltip cells tells which band was used.
    answer = {
        {"rank_data", rows},
        {"reward", {{{"rs_ceil", 1}, {"rs_lower", 3}, {"goods", {{{"goods_type", 2}, {"goods_num", 10}}}}},
                    {{"rs_ceil", 4}, {"rs_lower", 10},
                     {"goods", {{{"goods_type", 1}, {"goods_num", 3000}}, {{"goods_type", 5}, {"goods_num", 1}}}}}}}};
    data->PullGlobalListListener(1, answer);
    return p;
  }
  // Counts the reward cells on show, skipping empty slots. After a click it equals the number of
  // items in the band of the chosen place.
  static int ShownCells(ScoringChallengePopup* p) {
    int n = 0;
    for (auto& c : p->rewardTable) n += c.Get() && c.Get()->gameObject()->ActiveSelf();
    return n;
  }
  ScoringChallengeData* data = nullptr;
  engine::Json answer;
};

TEST_F(ChallengeScreenTest, TheListScrollsToThePlayerPinnedBelowAndADragStopsIt) {
  ScoringChallengePopup* p = OpenWithBoard(11, 3);  // the player at place 12 of 15, below the view
  ASSERT_TRUE(p);
  Step(4);
  HornorRewardCell* me = p->MeCell.Get();
  // The player's row is one object that changes parent: it hangs on the bottom pin while its place
  // is below the view and returns to its old parent once the list has scrolled far enough.
  EXPECT_EQ(me->transform()->Parent(), p->Bottom_myRankTransformPar.Get()->transform());
  EXPECT_EQ(me->rankindex, 12);
  Step(120);
  // Scrolled until the player's place came above the bottom pin; the row is back in the list.
  EXPECT_GT(p->bar.Get()->value(), 0.3f);
  // Three rows follow the player, so the scroll finishes before the end of the list. A value of 1
  // would mean it ran past its goal.
  EXPECT_LT(p->bar.Get()->value(), 1.0f);
  EXPECT_EQ(me->transform()->Parent(), p->myRankOldTransformPar.Get()->transform());
  EXPECT_FALSE(p->isdrag);

  // Shown again, the list starts at its top and a drag start stops the scroll at once.
  controller->SwitchScreen("RankScreen");
  Step(30);
  controller->SwitchScreen("ScoringChallengeScreen");
  ASSERT_FALSE(p->IsLoaded);
  // Frames run one at a time and the loop ends as soon as the list is filled, so the bar is read
  // while still near the top. The limit of 120 turns a load that never ends into a failed
  // assertion.
  for (int i = 0; i < 120 && !p->IsLoaded; ++i) Step();
  ASSERT_TRUE(p->IsLoaded);  // the board in hand, filled again
  float at = p->bar.Get()->value();
  EXPECT_LT(at, 0.1f);
  auto* closer = engine::ui::UIEventListener::Get(p->closetipcollider.Get());
  closer->onDragStart(p->closetipcollider.Get());
  Step(30);
  // Thirty frames pass after the drag start, and the bar may move by no more than a small margin.
  // The row stays pinned because the list no longer travels to its place.
  EXPECT_LE(p->bar.Get()->value(), at + 0.016f);
  EXPECT_EQ(me->transform()->Parent(), p->Bottom_myRankTransformPar.Get()->transform());
}

// With nobody below, the player is twelfth of twelve and the row never rises above the pin. The
// scroll therefore has to end on the bar reaching 1, not on the row leaving the pin.
TEST_F(ChallengeScreenTest, APlayerInTheLastPlaceEndsTheScrollAtTheEndOfTheList) {
  ScoringChallengePopup* p = OpenWithBoard(11);  // at the end the row still sits on the pin
  ASSERT_TRUE(p);
  Step(150);
  EXPECT_FLOAT_EQ(p->bar.Get()->value(), 1.0f);
  EXPECT_FALSE(p->isdrag);  // the scroll ended
  // Dragging back afterwards is not undone by a scroll still running.
  p->bar.Get()->SetValue(0.5f);
  Step(10);
  EXPECT_FLOAT_EQ(p->bar.Get()->value(), 0.5f);
}

TEST_F(ChallengeScreenTest, ABoxOpensTheTooltipWithItsPlacesBandAndASecondClickClosesIt) {
  ScoringChallengePopup* p = OpenWithBoard(6);
  ASSERT_TRUE(p);
  Step(60);
  // Cells are indexed from 0, so place 2 is index 1. This holds because all six others stand above
  // the player, and the asserts on rankindex confirm it.
  HornorRewardCell* second = p->OtherRankCell[1].Get();  // place 2
  HornorRewardCell* fifth = p->OtherRankCell[4].Get();   // place 5
  ASSERT_EQ(second->rankindex, 2);
  ASSERT_EQ(fifth->rankindex, 5);
  GameObject* tip = p->TipSpr.Get();
  // Calls the click listener directly with the row's box collider, so no pointer position or hit
  // test is involved.
  auto click = [](HornorRewardCell* c) {
    engine::ui::UIEventListener::Get(c->tipcollider.Get())->onClick(c->tipcollider.Get());
  };
  click(second);
  Step(20);
  EXPECT_TRUE(tip->ActiveSelf());
  EXPECT_EQ(p->RankIndex, 2);
  EXPECT_EQ(ShownCells(p), 1);
  EXPECT_EQ(p->rewardTable[0].Get()->Lab.Get()->text, "+10");
  // Another row's box: closes and reopens there with that place's band.
  click(fifth);
  // Twice the frames of the first click, as the tooltip has to close at one row before it opens at
  // the other.
  Step(40);
  EXPECT_TRUE(tip->ActiveSelf());
  EXPECT_EQ(p->RankIndex, 5);
  EXPECT_EQ(ShownCells(p), 2);
  EXPECT_EQ(p->rewardTable[0].Get()->Lab.Get()->text, "+3000");
  EXPECT_EQ(p->rewardTable[1].Get()->Spr.Get()->spriteName, "scorebooster");
  EXPECT_TRUE(p->rewardTable[1].Get()->ScorePlus.Get()->gameObject()->ActiveSelf());
  // The tooltip is placed by world position at the clicked row's box, so the comparison holds
  // although the two have different parents.
  engine::Vector3 box = fifth->TipFillSpr.Get()->transform()->Position();
  EXPECT_NEAR(tip->transform()->Position().x, box.x, 0.01f);
  EXPECT_NEAR(tip->transform()->Position().y, box.y, 0.01f);
  // The same box again closes it; so does a click on a row.
  click(fifth);
  Step(40);
  EXPECT_FALSE(tip->ActiveSelf());
  click(second);
  Step(20);
  ASSERT_TRUE(tip->ActiveSelf());
  // This is the collider of the row itself, not of its box, and it belongs to a different row from
  // the one whose tooltip is open.
  engine::ui::UIEventListener::Get(fifth->thecollider.Get())->onClick(fifth->thecollider.Get());
  Step(40);
  EXPECT_FALSE(tip->ActiveSelf());
}
