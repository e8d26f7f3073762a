// The shop side through the real menu scene, tapped by name as a player would: a profile with
// coins buys an upgrade tier on the upgrades screen, a consumable and a wooden chest in the
// shop, opens the chest card by card, and after a restart (the profile read back from its
// files) holds the tier, the consumable, the prizes and the lower balance. A purchase without
// the coins opens the not-enough popup and charges nothing. The footer of the character,
// helmet, upgrades and shop screens switches between them and lights the one shown; each shows
// the currency bar.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UIEventSystem.h"
#include "src/app/DesktopAdBridge.h"
#include "src/app/OrbisSdk.h"
#include "src/meta/UIShopScreen.h"
#include "src/meta/UpgradeScreen.h"
#include "src/profile/Upgrades.h"
#include "src/profile/Characters.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/ShopManager.h"
#include "src/rewards/OpenBoxPopup.h"
#include "src/run/GameStats.h"
#include "src/ui/CoinBoxSizer.h"
#include "src/ui/UIBaseScreen.h"
#include "src/ui/UIFooterHandler.h"
#include "src/ui/UIScreenController.h"
#include "tests/support/WorldFixture.h"

namespace {

class ShopLoopTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    savedW_ = engine::Screen::Width();
    savedH_ = engine::Screen::Height();
    engine::Screen::SetSize(540, 960);
    UIScreenController::isGetBtnPressed = false;
    Clock::SetFixed(DateTime::FromCivil(2026, 3, 10, 12));
  }
  void TearDown() override {
    engine::Screen::SetSize(savedW_, savedH_);
    WorldFixture::TearDown();
  }
  void Load() {
    engine::ScriptedInput::Install(*world);
    ASSERT_TRUE(engine::SceneManager::LoadScene("FrontUIPreview"));
    Step(3);
    controller = UIScreenController::Instance();
    ASSERT_NE(controller, nullptr);
    PlayerInfo::Instance().ReceiveDailyLandingPayout(1);
    controller->CloseAllPopups();
    Settle();
    log->Clear();
    OrbisSdk::Instance().JO = std::make_shared<DesktopAdBridge>();
  }
  bool Tap(const std::string& name) {
    bool found = engine::ui::UIEventSystem::Get().TapObject(name);
    Step(2);
    return found;
  }
  void Settle(int frames = 40) { Step(frames); }
  std::string Errors() const {
    std::string out;
    for (const auto& e : log->Entries())
      if (e.level == engine::LogLevel::Error) out += e.message + "\n";
    return out;
  }

  UIScreenController* controller = nullptr;

 private:
  int savedW_ = 0, savedH_ = 0;
};

TEST_F(ShopLoopTest, BuysATierAConsumableAndAChestAndKeepsThemAfterARestart) {
  Load();
  PlayerInfo& p = PlayerInfo::Instance();
  GameStats::Instance().tutorialUpgradeSkill(1);  // the free first tier was taken before
  p.AddCoins(20000 - p.amountOfCoins());
  p.SaveIfDirty();
  int tierBefore = p.GetCurrentTier(PropType::CoinIntensive);

  ASSERT_TRUE(Tap("UpgradeBtn"));
  Settle();
  ASSERT_EQ(controller->GetTopScreenName(), "UpgradesUI_shop");
  auto* upgrades = dynamic_cast<UpgradeScreen*>(controller->GetScreenFromCache("UpgradesUI_shop"));
  ASSERT_NE(upgrades, nullptr);
  ASSERT_EQ(upgrades->cachedUpgradeHelpers.size(), 10u);
  // The first row is the coin upgrade; its price button buys the next tier.
  UpgradeHelper* row = upgrades->cachedUpgradeHelpers[0].Get();
  ASSERT_EQ(row->_type, PropType::CoinIntensive);
  int price = Upgrades::upgrades().Find(PropType::CoinIntensive)->getPrice(tierBefore + 1);
  ASSERT_GT(price, 0);
  ASSERT_TRUE(Tap("Face"));  // the first row's face
  Settle();
  EXPECT_EQ(p.GetCurrentTier(PropType::CoinIntensive), tierBefore + 1);
  EXPECT_EQ(p.amountOfCoins(), 20000 - price);
  EXPECT_EQ(Errors(), "");

  // Back to the menu, into the shop.
  ASSERT_TRUE(Tap("Back"));
  Settle();
  ASSERT_EQ(controller->GetTopScreenName(), "FrontUI");
  ASSERT_TRUE(Tap("ChestBtn"));
  Settle();
  ASSERT_EQ(controller->GetTopScreenName(), "CoinsUI_shop");

  // A helmet for coins.
  int helmets = p.GetUpgradeAmount(PropType::helmet);
  int coins = p.amountOfCoins();
  int helmetPrice = Upgrades::upgrades().Find(PropType::helmet)->getPrice(0);
  auto* shop = dynamic_cast<UIShopScreen*>(controller->GetScreenFromCache("CoinsUI_shop"));
  ASSERT_NE(shop, nullptr);
  UIUpgradeButton* helmetButton = shop->uiUpgradeButtons[0].Get();
  ASSERT_EQ(helmetButton->type, PropType::helmet);
  helmetButton->OnClick();
  Step(2);
  EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), helmets + 1);
  EXPECT_EQ(p.amountOfCoins(), coins - helmetPrice);

  // The wooden chest: preview, buy, open.
  coins = p.amountOfCoins();
  const Chest* normal = ChestsData::GetChest(ChestType::Normal);
  ASSERT_NE(normal, nullptr);
  OrbisSdk::SentStatistics().clear();
  // The prizes are drawn from a fixed seed, whatever the scene drew before; this one gives an
  // experience bottle that reaches a level, whose popup must wait behind the chest.
  engine::Random::InitState(7);
  ASSERT_TRUE(Tap("Normal"));
  Settle();
  ASSERT_EQ(controller->GetCurrentPopupName(), "BoxPreviewPopup");
  ASSERT_TRUE(Tap("Cell"));
  Tap("Cell");  // a double tap buys once
  Settle();
  ASSERT_EQ(controller->GetCurrentPopupName(), "Box_Open");
  auto* box = dynamic_cast<OpenBoxPopup*>(controller->GetScreenFromCache("Box_Open"));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->_priceEntries.size(), static_cast<size_t>(normal->entryCount));
  int prizeCoins = 0;
  for (const PrizeEntry& e : box->_priceEntries)
    if (e.itemType == PrizeEntryType::Coin) prizeCoins += e.min;
  // Charged once; every prize credited and saved before the first card (coin prizes can
  // also complete a coin mission, which pays more).
  EXPECT_GE(p.amountOfCoins(), coins - normal->price + prizeCoins);
  int charges = 0;
  for (const auto& s : OrbisSdk::SentStatistics()) charges += s.c == "spend_coins_shop_buy_chest";
  EXPECT_EQ(charges, 1);
  for (int i = 0; i < normal->entryCount; ++i) {
    Settle(60);
    ASSERT_TRUE(Tap("Box"));
    Settle(400);
  }
  EXPECT_EQ(box->openCount(), 0);
  ASSERT_TRUE(Tap("Collect"));
  Settle();
  ASSERT_TRUE(Tap("Ok"));
  Settle();
  EXPECT_FALSE(controller->IsPopupAlreadyQueued("Box_Open"));
  EXPECT_EQ(controller->GetTopScreenName(), "CoinsUI_shop");
  int coinsAfter = p.amountOfCoins();
  int tierAfter = p.GetCurrentTier(PropType::CoinIntensive);
  EXPECT_EQ(Errors(), "");

  // The restart: the next launch reads the files.
  PlayerInfo::ResetInstance();
  Characters::LoadFile();
  PlayerInfo& again = PlayerInfo::Instance();
  EXPECT_EQ(again.amountOfCoins(), coinsAfter);
  EXPECT_EQ(again.GetCurrentTier(PropType::CoinIntensive), tierAfter);
  EXPECT_EQ(again.GetUpgradeAmount(PropType::helmet), helmets + 1);
}

TEST_F(ShopLoopTest, AShortfallOpensTheNotEnoughPopupAndChargesNothing) {
  Load();
  PlayerInfo& p = PlayerInfo::Instance();
  GameStats::Instance().tutorialUpgradeSkill(1);
  p.AddCoins(100 - p.amountOfCoins());
  int tier = p.GetCurrentTier(PropType::CoinIntensive);
  ASSERT_TRUE(Tap("UpgradeBtn"));
  Settle();
  ASSERT_TRUE(Tap("Face"));
  Settle();
  EXPECT_EQ(controller->GetCurrentPopupName(), "NotEnoughCurencyPopup");
  EXPECT_EQ(p.amountOfCoins(), 100);
  EXPECT_EQ(p.GetCurrentTier(PropType::CoinIntensive), tier);
  ASSERT_TRUE(Tap("Cancel"));
  Settle();
  EXPECT_TRUE(controller->GetCurrentPopupName().empty());
  EXPECT_EQ(Errors(), "");
}

// The footer item lit on the top screen (1 character, 2 helmet, 3 upgrades, 4 shop; 0 for none,
// -1 for no footer), each lit item's three parts drawn together.
int LitFooterItem(UIScreenController* controller) {
  UIBaseScreen* s = controller->GetScreenFromCache(controller->GetTopScreenName());
  UIFooterHandler* f = s ? s->GetComponentInChildren<UIFooterHandler>() : nullptr;
  if (!f) return -1;
  int lit = 0;
  const FootItem* items[4] = {&f->character, &f->helm, &f->upgrade, &f->store};
  for (int i = 0; i < 4; ++i) {
    bool on = items[i]->fill.Get()->enabled();
    EXPECT_EQ(items[i]->fillIcon.Get()->enabled(), on);
    EXPECT_EQ(items[i]->arrow.Get()->enabled(), on);
    if (on) lit = lit ? 99 : i + 1;
  }
  return lit;
}

TEST_F(ShopLoopTest, TheFooterSwitchesBetweenItsScreensAndLightsTheOneShown) {
  Load();
  PlayerInfo& p = PlayerInfo::Instance();
  GameStats::Instance().tutorialUpgradeSkill(1);
  p.AddCoins(20000 - p.amountOfCoins());
  ASSERT_TRUE(Tap("UpgradeBtn"));
  Settle();
  ASSERT_EQ(controller->GetTopScreenName(), "UpgradesUI_shop");
  EXPECT_EQ(LitFooterItem(controller), 3);
  // The upgrade badge counts the affordable upgrades and lights the upgrade button.
  auto* footer = controller->GetScreenFromCache("UpgradesUI_shop")
                     ->GetComponentInChildren<UIFooterHandler>();
  int affordable = p.CanIncreasePowerup();
  ASSERT_GT(affordable, 0);
  engine::ui::UISprite* badge = footer->tips[2].Get();
  EXPECT_TRUE(badge->enabled());
  EXPECT_EQ(badge->transform()->Find("lab")->gameObject()->GetComponent<engine::ui::UILabel>()->text,
            std::to_string(affordable));
  EXPECT_EQ(footer->upgrade.fill.Get()->spriteName, "foot_btn_light");

  struct Step {
    const char* tap;
    const char* screen;
    int lit;
  };
  for (Step s : {Step{"FootStore", "CoinsUI_shop", 4}, Step{"FootCharacter", "CharacterScreen", 1},
                 Step{"FootHelm", "HelmScreen", 2}, Step{"FootUpgrade", "UpgradesUI_shop", 3},
                 Step{"FootStore", "CoinsUI_shop", 4}}) {
    SCOPED_TRACE(s.tap);
    ASSERT_TRUE(Tap(s.tap));
    Settle();
    EXPECT_EQ(controller->GetTopScreenName(), s.screen);
    EXPECT_EQ(LitFooterItem(controller), s.lit);
    // Each of them shows the currency bar with the balance.
    auto* bar = controller->GetScreenFromCache(s.screen)->GetComponentInChildren<CoinBoxSizer>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->coinAmountLabel.Get()->text, std::to_string(p.amountOfCoins()));
  }
  // Its own screen's plain icon is hidden under the lit one; the others show theirs.
  auto* shopFooter =
      controller->GetScreenFromCache("CoinsUI_shop")->GetComponentInChildren<UIFooterHandler>();
  EXPECT_TRUE(shopFooter->unicon[0].Get()->ActiveSelf());
  EXPECT_TRUE(shopFooter->unicon[1].Get()->ActiveSelf());
  EXPECT_FALSE(shopFooter->unicon[2].Get()->ActiveSelf());
  // The screens are switched, not stacked: the shop's back button leads to the menu.
  ASSERT_TRUE(Tap("Back"));
  Settle();
  EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
  EXPECT_EQ(Errors(), "");
}

}  // namespace
