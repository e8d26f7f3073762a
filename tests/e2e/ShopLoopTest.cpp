// The shop side through the real menu scene, tapped by name as a player would: a profile with
// coins buys an upgrade tier on the upgrades screen, a consumable and a wooden chest in the
// shop, opens the chest card by card, and after a restart (the profile read back from its
// files) holds the tier, the consumable, the prizes and the lower balance. A purchase without
// the coins opens the not-enough popup and charges nothing.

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
#include "src/pickups/Upgrades.h"
#include "src/profile/Characters.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/ShopManager.h"
#include "src/rewards/OpenBoxPopup.h"
#include "src/run/GameStats.h"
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
  // The prizes are drawn from a fixed seed, whatever the scene drew before.
  engine::Random::InitState(23);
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
  EXPECT_NE(controller->GetCurrentPopupName(), "Box_Open");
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

}  // namespace
