// The menu's red-dot badges (dots follow the kinds of their bit sets), the rotating push texts,
// and the announcement ticker's reply reader and rotation with replies the tests supply.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/ui/UISprite.h"
#include "src/app/menu/NoticeNetManage.h"
#include "src/app/Notification.h"
#include "src/app/menu/NotificationController.h"
#include "src/app/NotificationsObserver.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;

class BadgesTest : public testing_support::WorldFixture {
 protected:
  // A button with one dot per bit set, registered with the observer.
  Notification* Button(const std::vector<int>& ids) {
    GameObject* go = GameObject::Create("Button");
    auto* n = go->AddComponent<Notification>();
    // dots[k] and ids[k] belong together: dot k shows the kinds whose bits are set in ids[k].
    for (size_t k = 0; k < ids.size(); ++k) {
      GameObject* dot = GameObject::Create("Dot");
      dot->SetActive(false);
      n->dots.emplace_back(dot->AddComponent<engine::ui::UISprite>());
    }
    n->ids = ids;
    NotificationsObserver::Instance().RegisterNotificationAction(go);
    return n;
  }
  static bool Lit(Notification* n, int k) { return n->dots[k]->gameObject()->ActiveSelf(); }
  void Values(bool achievement, bool character) {
    auto& o = NotificationsObserver::Instance();
    // The lambdas hold copies of the two flags, since the observer calls them after Values has
    // returned. A later registration for a kind takes the place of the earlier one, which lets a
    // test call Values again.
    o.RegisterUpdateNotificationValue(NotificationType::AchiementFinished,
                                      [=] { return achievement; });
    o.RegisterUpdateNotificationValue(NotificationType::CharacterCanUnlock,
                                      [=] { return character; });
  }
};

TEST_F(BadgesTest, ADotLightsWhenAnyKindOfItsBitSetIsTrue) {
  struct Case {
    bool achievement, character;
    bool achDot, charDot, eitherDot;
  } cases[] = {
      {false, false, false, false, false},
      {true, false, true, false, true},
      {false, true, false, true, true},
      {true, true, true, true, true},
  };
  // Bit 1 is the finished achievement and bit 8 the unlockable character; the third dot holds both
  // as 9 and lights when either is true.
  Notification* n = Button({1, 8, 1 | 8});
  for (const Case& c : cases) {
    Values(c.achievement, c.character);
    NotificationsObserver::Instance().NotifyNotificationDataChange();
    EXPECT_EQ(Lit(n, 0), c.achDot) << c.achievement << c.character;
    EXPECT_EQ(Lit(n, 1), c.charDot) << c.achievement << c.character;
    EXPECT_EQ(Lit(n, 2), c.eitherDot) << c.achievement << c.character;
  }
}

TEST_F(BadgesTest, OneKindsRefreshRedrawsOnlyTheDotsThatShowIt) {
  Notification* n = Button({1, 8});
  Values(true, true);
  // Both kinds are true, but only the character kind is evaluated by this call, so the dot for bit
  // 1 stays dark.
  NotificationsObserver::Instance().NotifyNotificationDataChange(
      NotificationType::CharacterCanUnlock);
  EXPECT_FALSE(Lit(n, 0)) << "the achievement kind was not re-evaluated";
  EXPECT_TRUE(Lit(n, 1));
  // The given value is used in place of the registered function, which would still return true.
  NotificationsObserver::Instance().NotifyNotificationDataChange(
      NotificationType::CharacterCanUnlock, false);
  EXPECT_FALSE(Lit(n, 1)) << "a value set directly clears the dot";
}

TEST_F(BadgesTest, TheDailyAndTopRunDotsNeverShowAndBadInputChangesNothing) {
  NotificationController::RegisterBadgeTests();
  Notification* n = Button({2, 4});
  auto& o = NotificationsObserver::Instance();
  o.NotifyNotificationDataChange();
  EXPECT_FALSE(Lit(n, 0));
  EXPECT_FALSE(Lit(n, 1));
  EXPECT_FALSE(o.GetValueByIndex(4)) << "None has no entry";
  EXPECT_FALSE(o.GetValueByIndex(99));

  n->SetNotification(2, true);  // beyond the dots: ignored
  n->SetNotification(-1, true);
  size_t before = o.notifications.size();
  o.RegisterNotificationAction(nullptr);
  o.RegisterNotificationAction(GameObject::Create("Plain"));
  o.RegisterNotificationAction(n->gameObject());
  EXPECT_EQ(o.notifications.size(), before) << "no badge component, or already registered";
}

TEST_F(BadgesTest, PushTextsRotateInOrder) {
  NotificationController::SetIosPushMessage();
  std::string first = NotificationController::GetPushMessage();
  EXPECT_EQ(first, "Don't forget to collect your daily gift package!");
  // Thirteen more calls after the first use up the 14 texts, so the next one starts over.
  for (int i = 1; i < 14; ++i) NotificationController::GetPushMessage();
  EXPECT_EQ(NotificationController::GetPushMessage(), first) << "the fifteenth call wraps";
  // A stored index beyond the list wraps: 30 mod 14 is 2, so text 2 is returned and 3 is stored
  // for the next call.
  engine::Prefs::SetInt("CurPushID", 30);
  EXPECT_EQ(NotificationController::GetPushMessage(), "limited Zorvan back for 24 hours!");
  EXPECT_EQ(engine::Prefs::GetInt("CurPushID"), 3);
  NotificationController::TodayPushed(true);
  EXPECT_TRUE(NotificationController::TodayPushed());
}

// The two notice moments: a moment at or before now moves on to the next day, across a year end.
TEST_F(BadgesTest, NoticeMomentsAreTheNextEightAndTwentyOClock) {
  // Morning and evening move on separately: at exactly 08:00 on 4 May the morning notice goes to 5
  // May while the evening one stays at 20:00 on 4 May.
  struct Case {
    DateTime now, morning, evening;
  } cases[] = {
      {DateTime::FromCivil(2026, 5, 4, 7, 59), DateTime::FromCivil(2026, 5, 4, 8),
       DateTime::FromCivil(2026, 5, 4, 20)},
      {DateTime::FromCivil(2026, 5, 4, 8), DateTime::FromCivil(2026, 5, 5, 8),
       DateTime::FromCivil(2026, 5, 4, 20)},
      {DateTime::FromCivil(2026, 5, 4, 20), DateTime::FromCivil(2026, 5, 5, 8),
       DateTime::FromCivil(2026, 5, 5, 20)},
      {DateTime::FromCivil(2026, 12, 31, 23, 30), DateTime::FromCivil(2027, 1, 1, 8),
       DateTime::FromCivil(2027, 1, 1, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.UnixSeconds());
    auto moments = NotificationController::PushLocalNotification(c.now);
    EXPECT_EQ(moments[0].UnixSeconds(), c.morning.UnixSeconds());
    EXPECT_EQ(moments[1].UnixSeconds(), c.evening.UnixSeconds());
  }
}

// Feeds replies to the ticker singleton by hand and reads the texts back through GetCurInfo. The
// clock is fixed at noon, so the hour offsets given to Pack alone decide whether an announcement
// is live.
class TickerTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Clock::SetFixed(DateTime::FromCivil(2026, 3, 10, 12));
  }
  static long long Ms(int hoursFromNow) {
    return (Clock::UtcNow().UnixSeconds() + hoursFromNow * 3600LL) * 1000;
  }
  // An announcement as the service writes it, live from..to hours around now.
  static std::string Pack(const std::string& msg, int from, int to) {
    // start_time goes out as a bare number and end_time as a quoted one, so the reader has to
    // accept both forms. Pack("A", -1, 1) at noon is live from 11:00 to 13:00.
    return "{\"msg\":\"" + msg + "\",\"start_time\":" + std::to_string(Ms(from)) +
           ",\"end_time\":\"" + std::to_string(Ms(to)) + "\"}";
  }
  static std::string Reply(const std::vector<std::string>& packs) {
    std::string s = "{\"status\":1,\"data\":[";
    for (size_t i = 0; i < packs.size(); ++i) s += (i ? "," : "") + packs[i];
    return s + "]}";
  }
  // A call that finds a live announcement moves the rotation on, so the order of the results
  // matters. A dash stands for a call that found none.
  std::vector<std::string> Calls(int n) {
    std::vector<std::string> got;
    for (int i = 0; i < n; ++i) got.push_back(ticker().GetCurInfo().value_or("-"));
    return got;
  }
  NoticeNetManage& ticker() { return NoticeNetManage::Instance(); }
};

TEST_F(TickerTest, RotatesThroughTheLiveAnnouncements) {
  using V = std::vector<std::string>;
  EXPECT_EQ(ticker().GetCurInfo(), std::nullopt) << "no reply read yet";
  struct Case {
    std::vector<std::string> packs;
    V expected;
  } cases[] = {
      {{Pack("A", -1, 1), Pack("B", -1, 1), Pack("C", -1, 1)}, {"A", "B", "C", "A", "B"}},
      // The counter moves by one per hit, not to the index after the winner.
      {{Pack("A", 1, 2), Pack("B", -1, 1), Pack("C", -1, 1)}, {"B", "B", "C", "B", "B", "C"}},
      {{Pack("A", -3, -1), Pack("B", 1, 3)}, {"-", "-"}},
  };
  // In the second case A is not yet live. Counter 0 skips A and gives B, counter 1 gives B again,
  // counter 2 gives C, then it wraps to 0, hence B, B, C twice.
  for (const Case& c : cases) {
    // Each case has to start at the first announcement, and the counter in the singleton may still
    // stand where the last case ended.
    ticker().CurNotice = 0;
    ASSERT_TRUE(ticker().Analysis(Reply(c.packs), true));
    EXPECT_EQ(Calls(static_cast<int>(c.expected.size())), c.expected);
  }
  EXPECT_EQ(ticker().CurNotice, 0) << "none live: the counter stays at 0";
}

TEST_F(TickerTest, BadRepliesGiveNothingAndFailNothing) {
  const char* bad[] = {"",
                       "not json",
                       "[1,2]",
                       "{\"status\":0,\"data\":[]}",
                       "{\"status\":1}",
                       "{\"status\":1,\"data\":{}}",
                       "{\"data\":[]}",
                       "{\"status\":\"1\",\"data\":[]}",
                       "{\"status\":1,\"data\":[3]}",
                       "{\"status\":1,\"data\":[{\"msg\":5}]}"};
  // The replies fail at growing depth: no JSON, the wrong top level, a missing or wrong status,
  // data that is no list, an entry that is no proper announcement. The flag passed is true, yet
  // noticeInfoFromServer has to be false after a failure.
  for (const char* reply : bad) {
    EXPECT_FALSE(ticker().Analysis(reply, true)) << reply;
    EXPECT_FALSE(ticker().noticeInfoFromServer) << reply;
  }
  EXPECT_EQ(ticker().GetCurInfo(), std::nullopt);

  // An empty list is a valid reply: packs then holds an empty vector, which differs from holding
  // no value at all.
  EXPECT_TRUE(ticker().Analysis("{\"status\":1,\"data\":[]}", true)) << "an empty list reads";
  ASSERT_TRUE(ticker().packs.has_value());
  EXPECT_TRUE(ticker().packs->empty());
  EXPECT_TRUE(ticker().noticeInfoFromServer);
}

TEST_F(TickerTest, AReplyNotFromTheServerIsNotLive) {
  // Analysis succeeds and the announcement is inside its hours, so only the false flag keeps it
  // from being shown.
  ASSERT_TRUE(ticker().Analysis(Reply({Pack("<ff0000>Sale</ff0000>", -1, 1)}), false));
  EXPECT_EQ(ticker().GetCurInfo(), std::nullopt);
  ASSERT_TRUE(ticker().Analysis(Reply({Pack("<ff0000>Sale</ff0000>", -1, 1)}), true));
  EXPECT_EQ(ticker().GetCurInfo(), "<ff0000>Sale</ff0000>") << "colour tags are kept";
}

TEST_F(TickerTest, RequestsWaitForTheTutorialAndThirtySeconds) {
  ticker().RequestNoticeInfo();
  EXPECT_EQ(ticker().packTime, 0) << "before tutorial step 5 nothing is asked";
  PlayerInfo::Instance().tutorialStep(5);
  ticker().RequestNoticeInfo();
  // No frame runs between the two requests, so an unchanged packTime shows that the second one was
  // held back.
  float next = ticker().packTime;
  EXPECT_GE(next, 30);
  ticker().RequestNoticeInfo();
  EXPECT_EQ(ticker().packTime, next) << "not again within 30 s";
}

}  // namespace
