// The helmet catalogue: its two tables and the unlock questions asked of it.

#include <gtest/gtest.h>

#include "src/pickups/HelmetManager.h"
#include "src/profile/Helmets.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using namespace profile_test;
using H = Helmets::HelmType;

// Each helmet's value is itself JSON packed in a string, hence the escaped quotes inside the raw
// literal. Fields are left out on purpose: normal has no price, and star has not even a name.
constexpr const char* kHelmets = R"({
  "normal": "{\"name\":\"HOVERBOARDS_HOVERBOARD\",\"unlockType\":\"alwaysUnlocked\"}",
  "bouncer": "{\"name\":\"HOVERBOARDS_FREESTYLER\",\"unlockType\":\"coins\",\"price\":6000,\"level\":3,\"useMagent\":true}",
  "star": "{\"unlockType\":\"hiddenUntillUnlocked\"}"
})";

class HelmetsTest : public ProfileFixture {};

TEST_F(HelmetsTest, TheCatalogueAndItsOrderLoadTogether) {
  // The order differs from the table's own, so the next check shows that the order comes from the
  // second text.
  ASSERT_TRUE(Helmets::ReadText(kHelmets, R"(["star", "normal", "bouncer"])"));
  EXPECT_EQ(Helmets::helmOrder(), (std::vector<H>{H::star, H::normal, H::bouncer}));
  const Helmets::Helm* bouncer = Helmets::helmData().Find(H::bouncer);
  ASSERT_NE(bouncer, nullptr);
  EXPECT_EQ(bouncer->price, 6000);
  EXPECT_EQ(bouncer->level, 3);
  EXPECT_TRUE(bouncer->useMagent);
  // The bouncer entry doesn't mention this field, so it reads as false.
  EXPECT_FALSE(bouncer->useMutiplier);
  EXPECT_EQ(bouncer->name, LanguageKey::HOVERBOARDS_FREESTYLER);
}

TEST_F(HelmetsTest, AnOrderNamingAHelmetTwiceFails) {
  EXPECT_FALSE(Helmets::ReadText(kHelmets, R"(["normal", "bouncer", "normal"])"));
  EXPECT_TRUE(log->Contains("normal has exist!"));
  // Normal and bouncer were taken before the repeated normal stopped the read, which leaves two
  // entries.
  EXPECT_EQ(Helmets::helmOrder().size(), 2u) << "what was read stays";
  struct Case {
    const char* helms;
    const char* order;
  };
  // In turn: an empty order, an order that is not an array, an order naming a helmet the table
  // lacks, an empty table, a table with an unknown helmet, and an unknown unlock type.
  const Case cases[] = {
      {kHelmets, "[]"},
      {kHelmets, R"({"normal": 1})"},
      {kHelmets, R"(["normal", "rocket"])"},
      {"{}", R"(["normal"])"},
      {R"({"rocket": "{}"})", R"(["normal"])"},
      {R"({"normal": "{\"unlockType\":\"gems\"}"})", R"(["normal"])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.helms) + " / " + c.order);
    EXPECT_FALSE(Helmets::ReadText(c.helms, c.order));
  }
}

TEST_F(HelmetsTest, UnlockedAndListedHelmets) {
  ASSERT_TRUE(Helmets::ReadText(kHelmets, R"(["normal", "bouncer", "star"])"));
  PlayerInfo& p = Profile();
  EXPECT_TRUE(HelmetManager::isHelmetUnlocked(H::normal)) << "always unlocked, no flag needed";
  EXPECT_FALSE(HelmetManager::isHelmetUnlocked(H::bouncer));
  p.UnlockHelmet(H::bouncer);
  EXPECT_TRUE(HelmetManager::isHelmetUnlocked(H::bouncer));
  EXPECT_TRUE(HelmetManager::isHelmActive(H::bouncer));
  EXPECT_FALSE(HelmetManager::isHelmActive(H::star)) << "the hidden kind is not listed";
  // Rome is absent from the table: the answer is false and a message is logged.
  EXPECT_FALSE(HelmetManager::isHelmActive(H::rome));
  EXPECT_TRUE(log->Contains("is not in the catalogue"));
  p.amountOfLevel(3);
  // Level 3 and 6000 coins meet the bouncer's demands exactly, so neither can be the reason for
  // the refusal below. The bouncer is already owned, and the hidden star, still locked, doesn't
  // count as something to buy.
  p.amountOfCoins(6000);
  p.UnlockHelmet(H::normal);
  EXPECT_FALSE(p.CanUnlockHelm()) << "nothing left to buy";
}

TEST_F(HelmetsTest, TheShownHelmetIsAnnounced) {
  HelmetManager& m = HelmetManager::Instance();
  std::vector<H> shown;
  m.OnDisplayedHelmetChange.Add([&](H h) { shown.push_back(h); });
  m.ChangedDisplayedHelmet(H::miami);
  EXPECT_EQ(m.CurrentlyDisplayedHelmet(), H::miami);
  EXPECT_EQ(shown, std::vector<H>{H::miami});
  // Equipping goes through the profile and showing through the manager, so the two can differ:
  // miami was shown last while rome is worn.
  Profile().currentHelmet(H::rome);
  EXPECT_EQ(HelmetManager::CurrentlyEquippedHelmet(), H::rome);
}

}  // namespace
