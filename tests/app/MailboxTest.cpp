// The mailbox with mail the tests supply: the button's polling with a dormant service, a line's
// slots, and the claim: it pays once per mail, credits only positive whole amounts (saturating),
// and saves the profile before the mail is marked claimed.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/app/menu/EmailButton.h"
#include "src/app/menu/EmailLine.h"
#include "src/app/menu/EmailManager.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;
using Good = EmailManager::Good;

// Assigning the vector makes goods present even when it is empty; a mail with no goods at all
// needs goods.reset() afterwards. In each good the second string is the id and the third the
// amount, both still text, so a test can supply ids and amounts that are not valid numbers.
EmailManager::Email Mail(const std::string& id, std::vector<Good> goods) {
  EmailManager::Email m;
  m.id = id;
  m.title = "Hello";
  m.content = "A gift";
  m.goods = std::move(goods);
  return m;
}

// Each test gets a reset profile and a line built by hand. Replies are handed straight to the
// line, so no mail service has to answer.
class MailboxTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Characters::LoadFile();
    PlayerInfo::ResetInstance();
    line = MakeLine();
  }
  template <class T>
  static engine::Ref<T> Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return engine::Ref<T>(go->AddComponent<T>());
  }
  // Sets by hand the references the tests read, in place of the popup's prefab. The particle
  // systems are left unset here, so the sparkles are checked on the prefab's own line instead.
  static EmailLine* MakeLine() {
    GameObject* go = GameObject::Create("Line");
    auto* l = go->AddComponent<EmailLine>();
    l->titleLbl = Child<engine::ui::UILabel>(go, "Title");
    l->mailLbl = Child<engine::ui::UILabel>(go, "Text");
    l->reward1BgSpr = Child<engine::ui::UISprite>(go, "Bg1");
    l->reward1Spr = Child<engine::ui::UISprite>(go, "Icon1");
    l->reward1Lbl = Child<engine::ui::UILabel>(go, "Amount1");
    l->reward2BgSpr = Child<engine::ui::UISprite>(go, "Bg2");
    l->reward2Spr = Child<engine::ui::UISprite>(go, "Icon2");
    l->reward2Lbl = Child<engine::ui::UILabel>(go, "Amount2");
    GameObject* claim = GameObject::Create("Claim");
    claim->transform()->SetParent(go->transform(), false);
    l->claimGo = claim;
    GameObject* wait = GameObject::Create("Waiting");
    wait->transform()->SetParent(go->transform(), false);
    l->deletingSpr = wait;
    // A good's id is the index into this list: 0 shows diamond and pays keys, 1 shows jinbi and
    // pays coins. With two names, ids such as 7 and -1 fall outside it.
    l->spriteNames = {"diamond", "jinbi"};
    return l;
  }
  template <class W>
  static bool Shown(const engine::Ref<W>& w) {
    return w->gameObject()->ActiveSelf();
  }
  bool ClaimShown() const { return line->claimGo->ActiveSelf(); }
  // One full claim: the click starts the wait, then the reply ends it. The default reply is the
  // granting one, with status as the number 1.
  void Claim(const std::string& reply = "{\"status\":1}") {
    line->OnClaimClick();
    line->OnDeleteEmail(reply);
  }

  // Not owned here: the component belongs to the game object that MakeLine created.
  EmailLine* line = nullptr;
};

TEST_F(MailboxTest, TheButtonPollsTwiceInSeventySecondsAndNeverLightsWithoutAService) {
  GameObject* go = GameObject::Create("MailBtn");
  GameObject* tip = GameObject::Create("Tip");
  tip->transform()->SetParent(go->transform(), false);
  // The object is off while the button is added, so that tip is already set when the button first
  // runs.
  go->SetActive(false);
  auto* b = go->AddComponent<EmailButton>();
  b->tip = tip;
  go->SetActive(true);
  Step(1);
  EXPECT_EQ(b->RequestTimes, 1) << "the first request goes out at once";
  // At 60 steps a second this reaches just over 69 s, short of the 70 s at which the second
  // request is due. The next 120 steps carry it to about 71 s.
  Step(60 * 69);
  EXPECT_EQ(b->RequestTimes, 1);
  Step(60 * 2);
  EXPECT_EQ(b->RequestTimes, 2) << "one more after the 60 s time-out and the 10 s wait";
  Step(60 * 200);
  EXPECT_EQ(b->RequestTimes, 2) << "none after that";
  EXPECT_FALSE(tip->ActiveSelf());

  // A service's answer of new mail lights the badge; a granted mail hides it.
  b->Result(EmailManager::EmailState::New);
  EXPECT_TRUE(tip->ActiveSelf());
  // The fixture's line is given no reference to the button, yet granting its mail must still reach
  // the badge.
  line->Set(Mail("m1", {{"", "1", "10"}}));
  Claim();
  EXPECT_FALSE(tip->ActiveSelf());
}

TEST_F(MailboxTest, ALineShowsTheFirstTwoGoodsAndNoSpriteForAnUnknownId) {
  // Slots fill from the second one: the first good goes to slot 2 and the second to slot 1. The
  // third good has no slot here, though a claim still pays it.
  line->Set(Mail("m1", {{"", "1", "100"}, {"", "0", "5"}, {"", "1", "7"}}));
  EXPECT_EQ(line->titleLbl->text, "Hello");
  EXPECT_EQ(line->reward2Spr->spriteName, "jinbi") << "slot 2 shows the first good";
  EXPECT_EQ(line->reward2Lbl->text, "x100");
  EXPECT_EQ(line->reward1Spr->spriteName, "diamond");
  EXPECT_EQ(line->reward1Lbl->text, "x5");
  EXPECT_TRUE(ClaimShown());

  // The bad id costs the slot its sprite and nothing else: the amount label stays, so the player
  // still sees that there is a reward.
  line->Set(Mail("m2", {{"", "7", "3"}}));
  EXPECT_FALSE(Shown(line->reward2Spr)) << "an id beyond the sprite names shows no sprite";
  EXPECT_TRUE(Shown(line->reward2Lbl));
  EXPECT_FALSE(Shown(line->reward1BgSpr)) << "one good: slot 1 hidden";
  line->Set(Mail("m3", {{"", "-1", "3"}}));
  EXPECT_FALSE(Shown(line->reward2Spr)) << "a negative id shows no sprite";

  EmailManager::Email none = Mail("m4", {});
  // Makes goods absent, which is a different state from the empty list that Mail just stored.
  none.goods.reset();
  line->Set(none);
  EXPECT_FALSE(Shown(line->reward1BgSpr));
  EXPECT_FALSE(Shown(line->reward2BgSpr));
  EXPECT_FALSE(ClaimShown()) << "a mail without rewards has no claim";
}

TEST_F(MailboxTest, AClaimPaysOnceAndOnlyPositiveWholeAmounts) {
  // Goods of one mail add up per currency, so the first row gives 100 + 50 = 150 coins. A bad
  // amount is dropped whole: "12x" does not pay 12 and "3.5" does not pay 3. Id 2 pays neither
  // currency, which leaves that row with 4 keys. In the last row the second amount does not fit an
  // int, and the total stays at INT_MAX.
  struct Case {
    std::vector<Good> goods;
    int coins, keys;
  } cases[] = {
      {{{"", "1", "100"}, {"", "0", "5"}, {"", "1", "50"}}, 150, 5},  // a third good still pays
      {{{"", "1", "-100"}, {"", "0", "abc"}, {"", "0", ""}, {"", "1", "0"}}, 0, 0},
      {{{"", "1", "12x"}, {"", "0", "3.5"}, {"", "2", "9"}, {"", "0", "4"}}, 0, 4},
      {{{"", "1", "2147483647"}, {"", "1", "99999999999"}}, INT_MAX, 0},  // saturates
  };
  int n = 0;
  for (const Case& c : cases) {
    PlayerInfo& p = PlayerInfo::Instance();
    // The rows share one profile, so both balances go back to zero before each row and the
    // expected values are totals.
    p.amountOfCoins(0);
    p.amountOfKeys(0);
    // The claimed mark is stored per mail id. A reused id would find the earlier row's mark and
    // offer no claim.
    std::string id = "case" + std::to_string(n++);
    line->Set(Mail(id, c.goods));
    Claim();
    EXPECT_EQ(p.amountOfCoins(), c.coins) << id;
    EXPECT_EQ(p.amountOfKeys(), c.keys) << id;
    EXPECT_EQ(engine::Prefs::GetInt("GottenReward" + id), 1) << id;
    EXPECT_FALSE(ClaimShown()) << id;

    // A second click, or a second reply, pays nothing more.
    Claim();
    // This reply comes with no new mail set, so it must be refused because the mail is already
    // marked, not because a click was refused.
    line->OnDeleteEmail("{\"status\":1}");
    EXPECT_EQ(p.amountOfCoins(), c.coins) << id;
    EXPECT_EQ(p.amountOfKeys(), c.keys) << id;
  }
}

// The popup's own line: a claim of coins bursts the coins' sparkles, not the keys'.
TEST_F(MailboxTest, TheShippedLineBurstsTheSparklesOfWhatItCredits) {
  GameObject* popup = engine::Resources::Instantiate("Prefabs/popups/EmailPopup");
  ASSERT_NE(popup, nullptr);
  engine::Transform* t = popup->transform()->Find("Frame/Line");
  ASSERT_NE(t, nullptr);
  EmailLine* shipped = t->gameObject()->GetComponent<EmailLine>();
  ASSERT_NE(shipped, nullptr);
  // Index 1 is the burst for coins and index 2 the one for keys; the checks below rely on that
  // order in the prefab.
  ASSERT_EQ(shipped->particleSystems.size(), 3u);
  t->gameObject()->SetActive(true);
  shipped->Set(Mail("sparkles", {{"", "1", "40"}}));
  shipped->OnClaimClick();
  shipped->OnDeleteEmail("{\"status\":1}");
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 40);
  ASSERT_TRUE(shipped->particleSystems[1] && shipped->particleSystems[2]);
  EXPECT_TRUE(shipped->particleSystems[1]->isPlaying());
  EXPECT_FALSE(shipped->particleSystems[2]->isPlaying());
}

// Covers an empty reply, text that is not JSON, an array, an object without status, status as a
// string and status 0. The claim must stay on show after each, because the next pass clicks the
// same mail again.
TEST_F(MailboxTest, BadRepliesEndTheWaitAndGrantNothing) {
  line->Set(Mail("m1", {{"", "1", "100"}}));
  for (const char* reply : {"", "not json", "[1]", "{}", "{\"status\":\"1\"}", "{\"status\":0}"}) {
    line->OnClaimClick();
    ASSERT_TRUE(line->isDeleting) << reply;
    EXPECT_TRUE(line->deletingSpr->ActiveSelf());
    line->OnDeleteEmail(reply);
    EXPECT_FALSE(line->isDeleting) << reply;
    EXPECT_FALSE(line->deletingSpr->ActiveSelf());
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 0) << reply;
    EXPECT_TRUE(ClaimShown()) << reply;
  }
  // Without a reply the wait runs out after 20 s, and a click while waiting does nothing.
  line->OnClaimClick();
  // Moves the wait's clock to 5 s so that a second click which restarted the wait would show up as
  // a changed time.
  line->time = 5;
  line->OnClaimClick();
  EXPECT_EQ(line->time, 5);
  // 960 steps are 16 s; on top of the 5 s already set that makes 21 s, just past the 20 s limit.
  Step(60 * 16);
  EXPECT_FALSE(line->isDeleting);
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 0);
}

TEST_F(MailboxTest, TheRewardIsSavedBeforeTheMailIsMarkedAndStaysClaimedAfterARestart) {
  // The starting balances are read, not assumed to be zero, so the later checks measure what the
  // mail added.
  int coins = PlayerInfo::Instance().amountOfCoins();
  int keys = PlayerInfo::Instance().amountOfKeys();
  line->Set(Mail("m1", {{"", "1", "250"}, {"", "0", "3"}}));
  Claim();
  ASSERT_EQ(engine::Prefs::GetInt("GottenRewardm1"), 1);
  // A kill now: the next launch reads the files, which already hold the reward.
  PlayerInfo::ResetInstance();
  // The instance in memory was dropped, so these balances can come only from what the claim had
  // saved.
  PlayerInfo& again = PlayerInfo::Instance();
  EXPECT_EQ(again.amountOfCoins(), coins + 250);
  EXPECT_EQ(again.amountOfKeys(), keys + 3);
  // A new line has no memory of the first claim. It can refuse m1 only through the stored mark.
  EmailLine* fresh = MakeLine();
  fresh->Set(Mail("m1", {{"", "1", "250"}}));
  EXPECT_FALSE(fresh->claimGo->ActiveSelf()) << "a granted mail has no claim after a restart";
  fresh->OnClaimClick();
  EXPECT_FALSE(fresh->isDeleting) << "a click on a granted mail does nothing";
}

}  // namespace
