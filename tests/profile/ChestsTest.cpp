// Chest draws and prize payouts: weights, left-out tokens, amounts, and what each prize pays.

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/ChestsData.h"
#include "src/profile/PlayerInfo.h"
#include "tests/profile/ProfileFixture.h"

namespace chests_test {
namespace {

using namespace profile_test;
using C = Characters::CharacterType;
using P = PrizeEntryType;

// With the defaults 1 and 2 a chest pays exactly 1 of the prize, because the upper bound of the
// range is not drawn.
PrizeEntry Entry(P kind, float weight, int min = 1, int max = 2) {
  PrizeEntry e;
  e.itemType = kind;
  e.weight = weight;
  e.min = min;
  e.max = max;
  return e;
}

// Each test starts with the templates set below in the static table of ChestsData, which
// GetPrizeEntryTemplate reads. Theme outfits that a test adds go into a static table as well.
class ChestsTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    // Token templates for a character the test table sells for tokens (spike, 50), one bought
    // with coins (frank) and one with keys (nijia).
    Token(P::Symbolspike, C::spike);
    // Total of these tokens is -1 until a test adds an outfit for frank that is sold for tokens.
    Token(P::Symbolfrank, C::frank);
    Token(P::Symbol, C::nijia);
    Token(P::SymbolJack, C::Jack);
    PrizeEntryTemplate bottle;
    bottle.kind = P::MEB;
    bottle.isExp = true;
    // Experience is paid per unit, so a payout of 2 bottles is worth 2 * 2 = 4 points.
    bottle.ExpPoint = 2;
    ChestsData::prizeEntryTemplates().Set(P::MEB, bottle);
    PrizeEntryTemplate boost;
    boost.kind = P::Headspirnt;
    // A prop prize is paid by raising the player's upgrade amount of its propType.
    boost.isProp = true;
    boost.propType = PropType::headstart2000;
    ChestsData::prizeEntryTemplates().Set(P::Headspirnt, boost);
  }
  // The character type links the prize to the symbol count that Have reads and PayoutReward
  // raises.
  static void Token(P kind, C character) {
    PrizeEntryTemplate t;
    t.kind = kind;
    t.isSymbol = true;
    t.characterType = character;
    ChestsData::prizeEntryTemplates().Set(kind, t);
  }
  // Kinds that were not drawn are missing from the map, and operator[] on the result reads them as
  // 0. A test can therefore ask for a kind without checking that it turned up.
  static std::map<P, int> Draw(const PrizeEntryPool& pool, int n) {
    std::map<P, int> seen;
    for (int i = 0; i < n; ++i) ++seen[pool.Roll().itemType];
    return seen;
  }
};

TEST_F(ChestsTest, ASeededDrawFollowsTheWeights) {
  // A fixed seed repeats the same 20000 draws on each run, so the tolerance of 0.02 cannot fail
  // now and then by chance.
  engine::Random::InitState(7);
  // The weights add up to 10, which gives expected shares of 6/10, 3/10 and 1/10.
  PrizeEntryPool pool{{Entry(P::Coin, 6), Entry(P::Key, 3), Entry(P::Headspirnt, 1)}};
  const int n = 20000;
  auto seen = Draw(pool, n);
  EXPECT_NEAR(seen[P::Coin] / double(n), 0.6, 0.02);
  EXPECT_NEAR(seen[P::Key] / double(n), 0.3, 0.02);
  EXPECT_NEAR(seen[P::Headspirnt] / double(n), 0.1, 0.02);
}

TEST_F(ChestsTest, TokensThePlayerCannotUseAreLeftOut) {
  // Fifty is the token price of spike in the test table, so this one call completes the character.
  Profile().CollectSymbol(C::spike, 50);  // spike is owned: its tokens are of no use
  PrizeEntryPool pool{{Entry(P::Symbolspike, 5), Entry(P::Coin, 1)}};
  // With the token entry left out, the coin's weight of 1 is the whole total and all 200 draws are
  // coins. If the entry still counted, coins would come up only about 200 / 6 = 33 times.
  EXPECT_EQ(Draw(pool, 200)[P::Coin], 200);
  // Other characters' tokens stay in the draw whatever their use.
  PrizeEntryPool jack{{Entry(P::SymbolJack, 5), Entry(P::Coin, 1)}};
  // The share is 5 of 6, about 167 of 200 draws. The limit of 100 leaves wide room for chance,
  // since no seed is set in this test.
  EXPECT_GT(Draw(jack, 200)[P::SymbolJack], 100);
  // Tokens of a coin character stay useful while one of its outfits is sold for tokens.
  PrizeEntryPool frank{{Entry(P::Symbolfrank, 5)}};
  // The only entry is left out, so nothing remains and each of the ten rolls is the empty prize.
  EXPECT_EQ(Draw(frank, 10)[P::None], 10) << "frank has no token outfit";
  CharacterTheme outfit;
  outfit.unlockType = Characters::UnlockType::symbols;
  outfit.price = 10;
  // The pool built above is rolled again after this change and now yields tokens. Whether a token
  // is useful is thus decided at each roll, not when the pool is made.
  CharacterThemes::characterCustomThemes()[C::frank] = {outfit};
  EXPECT_EQ(Draw(frank, 10)[P::Symbolfrank], 10);
}

TEST_F(ChestsTest, WithNothingToDrawTheRollIsAnEmptyPrize) {
  Profile().CollectSymbol(C::spike, 50);
  // Three ways to have no positive weight: no entries, a sole entry that is left out, and a sole
  // entry of weight 0. Only the third still gives its prize.
  const PrizeEntryPool pools[] = {PrizeEntryPool{}, PrizeEntryPool{{Entry(P::Symbolspike, 5)}},
                                  PrizeEntryPool{{Entry(P::Coin, 0)}}};
  for (const auto& pool : pools) {
    PrizeEntry p = pool.Roll();
    // The emptiness check has to come first, because the second operand reads entry 0.
    if (pool.prizeEntries.empty() || pool.prizeEntries[0].itemType == P::Symbolspike) {
      EXPECT_EQ(p.itemType, P::None);
      EXPECT_EQ(p.max, 0);
    } else {
      EXPECT_EQ(p.itemType, P::Coin) << "a zero weight is drawn when it is all there is";
    }
  }
}

TEST_F(ChestsTest, AChestDrawsOnePrizePerPoolWithItsAmount) {
  Chest chest;
  chest.type = ChestType::Normal;
  chest.entryCount = 2;
  // One pool has the real range 10 to 20, which yields 10 to 19. The other has equal bounds, which
  // yield 20 rather than failing on an empty range.
  chest.PrizeEntryses = {PrizeEntryPool{{Entry(P::Coin, 1, 10, 20)}},
                         PrizeEntryPool{{Entry(P::Key, 1, 20, 20)}}};
  for (int i = 0; i < 200; ++i) {
    auto prizes = chest.Roll();
    ASSERT_EQ(prizes.size(), 2u);
    EXPECT_GE(prizes[0].min, 10);
    EXPECT_LE(prizes[0].min, 19) << "the upper bound is not drawn";
    // The drawn amount is written to both min and max of the returned prize, so a reader may take
    // either one.
    EXPECT_EQ(prizes[0].min, prizes[0].max);
    EXPECT_EQ(prizes[1].min, 20) << "an empty range gives its lower bound";
  }
  // With entryCount above the number of pools, the result still has three elements. Index 2 holds
  // an empty prize and the gap is logged.
  chest.entryCount = 3;
  auto prizes = chest.Roll();
  EXPECT_EQ(prizes[2].itemType, P::None) << "a missing pool gives an empty prize";
  EXPECT_EQ(log->Count("has no prize pool 2"), 1);
}

TEST_F(ChestsTest, TokenTotalsFollowTheCharacterOrItsTokenOutfit) {
  const auto* spike = ChestsData::GetPrizeEntryTemplate(P::Symbolspike);
  const auto* frank = ChestsData::GetPrizeEntryTemplate(P::Symbolfrank);
  const auto* bottle = ChestsData::GetPrizeEntryTemplate(P::MEB);
  EXPECT_EQ(spike->Total(), 50);
  // -1 says that there is no total to reach: frank costs coins and has no token outfit yet. A
  // bottle is no token at all, so its Have is -1 too.
  EXPECT_EQ(frank->Total(), -1);
  EXPECT_EQ(bottle->Total(), -1);
  EXPECT_EQ(bottle->Have(), -1);
  CharacterTheme coins, tokens;
  coins.unlockType = Characters::UnlockType::coins;
  tokens.unlockType = Characters::UnlockType::symbols;
  tokens.price = 25;
  // The coin outfit stands first to show that it is passed over. The total then comes from the
  // token outfit's price, 25, through a template pointer fetched before the change.
  CharacterThemes::characterCustomThemes()[C::frank] = {coins, tokens};
  EXPECT_EQ(frank->Total(), 25) << "the first outfit sold for tokens";
  Profile().CollectSymbol(C::frank, 7);
  EXPECT_EQ(frank->Have(), 7);
}

TEST_F(ChestsTest, EachPrizeKindPaysItsOwnWay) {
  PlayerInfo& p = Profile();
  ChestsData::GetPrizeEntryTemplate(P::Symbolspike)->PayoutReward(ChestType::Sliver, 3);
  EXPECT_EQ(p.GetCollectedSymbols(C::spike, 0), 3);
  ChestsData::GetPrizeEntryTemplate(P::Headspirnt)->PayoutReward(ChestType::Sliver, 2);
  EXPECT_EQ(p.GetUpgradeAmount(PropType::headstart2000), 2);
  // Statistics gathered earlier are dropped so that the match below can come only from the bottle
  // payout.
  OrbisSdk::SentStatistics().clear();
  ChestsData::GetPrizeEntryTemplate(P::MEB)->PayoutReward(ChestType::Game, 2);
  // Two bottles give 4 points. The first level takes 3 of them, which raises the level to 2 and
  // leaves 1.
  EXPECT_EQ(p.amountOfLevel(), 2) << "four experience: a level for three";
  EXPECT_EQ(p.amountOfExp(), 1);
  bool sent = false;
  for (const auto& s : OrbisSdk::SentStatistics())
    sent = sent || (s.c == "get_exp_gameover_game_box" && s.e == 4);
  EXPECT_TRUE(sent);
  int coins = p.amountOfCoins();
  // This template is built by hand instead of being looked up. Its payout must leave the balance
  // alone, or the coins would be paid twice, here and by the popup.
  PrizeEntryTemplate coin;
  coin.kind = P::Coin;
  coin.PayoutReward(ChestType::Normal, 500);
  EXPECT_EQ(p.amountOfCoins(), coins) << "coins are paid by the opening popup";
}

}  // namespace
}  // namespace chests_test
