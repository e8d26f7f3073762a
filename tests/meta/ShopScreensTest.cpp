// The upgrades screen and the shop's chest cells on their real templates and tables: a row's
// state and price at each tier, the daily free tier by video, the tier slots, and the chest
// cells' faces, markers and free-chest clock, and the previewed chest's effects.

#include <gtest/gtest.h>

#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "src/ui/ScrollHelpers.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleMaterial.h"
#include "engine/render/Renderer.h"
#include "src/app/DesktopAdBridge.h"
#include "src/app/OrbisSdk.h"
#include "src/rewards/BoxPreviewPopup.h"
#include "src/meta/UIShopScreen.h"
#include "src/meta/UpgradeScreen.h"
#include "src/profile/Upgrades.h"
#include "src/profile/ShopManager.h"
#include "src/rewards/OpenBoxPopup.h"
#include "src/run/GameStats.h"
#include "src/run/InitAssets.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "tests/rewards/RewardsWorld.h"

namespace {

using rewards_test::RewardsWorld;

class ShopScreensTest : public RewardsWorld {
 protected:
  void SetUp() override {
    RewardsWorld::SetUp();
    ASSERT_TRUE(Upgrades::LoadFile());
    ASSERT_TRUE(ChestsData::LoadFile());
    GameStats::Instance().tutorialUpgradeSkill(1);
    OrbisSdk::Instance().Init();
    engine::Prefs::SetInt(DesktopAdBridge::kNoVideoPref, 1);
    OrbisSdk::Instance().JO = std::make_shared<DesktopAdBridge>();
  }
  // A loaded video (the desktop stand-in answers a load a moment later), or none.
  void Video(bool loaded) {
    engine::Prefs::SetInt(DesktopAdBridge::kNoVideoPref, loaded ? 0 : 1);
    OrbisSdk::Instance().JO = std::make_shared<DesktopAdBridge>();
    OrbisSdk::Instance().HasRewardAd();
    Seconds(1);
  }
  UpgradeScreen* OpenUpgrades() {
    controller->PushScreen("UpgradesUI_shop");
    Step(30);
    return dynamic_cast<UpgradeScreen*>(controller->GetScreenFromCache("UpgradesUI_shop"));
  }
  UpgradeHelper* Row(UpgradeScreen* s, PropType type) {
    for (auto& h : s->cachedUpgradeHelpers)
      if (h->_type == type) return h.Get();
    return nullptr;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->ActiveSelf(); }
};

// The upgrades list does no gliding of its own once a drag has ended (only the spring back
// into its bounds); the page behind it is treated as static once it has settled after each
// showing.
TEST_F(ShopScreensTest, TheUpgradesListStopsWithTheDragAndItsBackingSettlesStatic) {
  UpgradeScreen* s = OpenUpgrades();
  ASSERT_NE(s, nullptr);
  auto* backing = s->transform()->Find("Static")->gameObject()->GetComponent<engine::ui::UIPanel>();
  ASSERT_NE(backing, nullptr);
  EXPECT_TRUE(backing->widgetsAreStatic);
  engine::Transform* list = s->transform()->Find("List");
  ASSERT_NE(list, nullptr);
  auto* view = list->gameObject()->GetComponent<engine::ui::UIScrollView>();
  ASSERT_NE(view, nullptr);
  engine::ui::UIEventSystem::Get(*world).dragThreshold = 5;
  EXPECT_TRUE(view->enabled());
  pointer->Drag({360, 700}, {360, 640}, 6);
  Step(10);
  EXPECT_FALSE(view->enabled()) << "no motion of its own once the drag has ended";
  // Hidden and shown again, the backing settles anew.
  s->gameObject()->SetActive(false);
  s->gameObject()->SetActive(true);
  EXPECT_FALSE(backing->widgetsAreStatic);
  Step(4);
  EXPECT_TRUE(backing->widgetsAreStatic);
}

TEST_F(ShopScreensTest, ARowShowsTheNextTiersPriceAndTheTopTierMark) {
  UpgradeScreen::freeType() = PropType::_notset;
  PlayerInfo& p = Profile();
  const Upgrade* shield = Upgrades::upgrades().Find(PropType::shield);
  ASSERT_NE(shield, nullptr);
  int last = shield->numberOfTiers - 1;
  struct Case {
    int tier;
    bool buyable;
  };
  for (Case c : {Case{0, true}, Case{1, true}, Case{last - 1, true}, Case{last, false}}) {
    SCOPED_TRACE("tier " + std::to_string(c.tier));
    while (p.GetCurrentTier(PropType::shield) < c.tier) p.IncreasePowerupTier(PropType::shield);
    UpgradeScreen* screen = OpenUpgrades();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->cachedUpgradeHelpers.size(), 10u);
    UpgradeHelper* row = Row(screen, PropType::shield);
    ASSERT_NE(row, nullptr);
    row->RefreshUpgrade(PropType::_notset, 4);
    BuyButtonIngame* b = row->button.Get();
    EXPECT_EQ(Shown(b->showGo), c.buyable);
    EXPECT_EQ(Shown(b->hideGo), !c.buyable);
    EXPECT_EQ(b->btnCollider->enabled(), c.buyable);
    if (c.buyable) {
      EXPECT_TRUE(b->inbuy);
      EXPECT_EQ(b->priceLbl->text, std::to_string(shield->getPrice(c.tier + 1)));
      EXPECT_EQ(b->fill->spriteName, "btn_blue");
    }
    // Lit slots below the current tier; one slot per tier that can be bought, 65 apart.
    UITierHelper* tiers = row->tierHelper.Get();
    ASSERT_EQ(static_cast<int>(tiers->_activeSlots.size()), last);
    for (int i = 0; i < last; ++i) {
      EXPECT_EQ(tiers->_activeSlots[i]->enabled(), i < c.tier) << i;
      EXPECT_FLOAT_EQ(tiers->_slots[i]->transform()->LocalPosition().x, 65.0f * i);
    }
    controller->SwitchScreen("FrontUI");
    Step(30);
  }
}

TEST_F(ShopScreensTest, BuyingATierChargesOnceSavesAndLengthensThePowerUp) {
  UpgradeScreen::freeType() = PropType::_notset;
  PlayerInfo& p = Profile();
  p.AddCoins(10000);
  p.SaveIfDirty();
  float before = p.GetPowerupDuration(PropType::coinmagnet);
  int price = Upgrades::upgrades().Find(PropType::coinmagnet)->getPrice(1);
  UpgradeScreen* screen = OpenUpgrades();
  BuyButtonIngame* b = Row(screen, PropType::coinmagnet)->button.Get();
  b->OnClick();
  b->OnClick();  // a double tap: the button is off until the upgrade has played out
  EXPECT_EQ(p.GetCurrentTier(PropType::coinmagnet), 1);
  EXPECT_EQ(p.amountOfCoins(), 10000 - price);
  EXPECT_GT(p.GetPowerupDuration(PropType::coinmagnet), before);
  // Saved at once: a restart right now finds the tier and the lower balance.
  PlayerInfo& again = Reload();
  EXPECT_EQ(again.GetCurrentTier(PropType::coinmagnet), 1);
  EXPECT_EQ(again.amountOfCoins(), 10000 - price);
}

TEST_F(ShopScreensTest, TheVideoOfferNeedsTheFreeRowTheDailyAllowanceAndAVideo) {
  struct Case {
    const char* what;
    bool freeRow, tutorialDone, video;
  };
  // A video once loaded stays loaded, so the case without one comes first.
  for (Case c : {Case{"no video", true, true, false}, Case{"all three", true, true, true},
                 Case{"another row", false, true, true},
                 Case{"before the tutorial", true, false, true}}) {
    SCOPED_TRACE(c.what);
    GameStats::Instance().tutorialUpgradeSkill(c.tutorialDone ? 1 : 0);
    Video(c.video);
    UpgradeScreen::freeType() = c.freeRow ? PropType::sprint : PropType::shield;
    UpgradeScreen::curFreeType() = UpgradeScreen::freeType();
    UpgradeScreen* screen = OpenUpgrades();
    BuyButtonIngame* b = Row(screen, PropType::sprint)->button.Get();
    bool offered = c.freeRow && c.tutorialDone && c.video;
    EXPECT_EQ(!b->inbuy, offered);
    EXPECT_EQ(Shown(b->freeGo), offered);
    EXPECT_EQ(b->fill->spriteName, offered ? "btn_lv" : "btn_blue");
    // 1 + the offering row's place: sprint is the fourth row, shield the fifth.
    int idx = c.tutorialDone && c.video ? (c.freeRow ? 4 : 5) : 0;
    EXPECT_EQ(UpgradeScreen::CurFreeVideoIdx(), idx);
    controller->SwitchScreen("FrontUI");
    Step(30);
  }
}

TEST_F(ShopScreensTest, TheFreeTierByVideoGrantsOneTierThreeTimesADay) {
  Video(true);
  PlayerInfo& p = Profile();
  UpgradeScreen::freeType() = PropType::shield;
  UpgradeScreen::curFreeType() = PropType::shield;
  UpgradeScreen* screen = OpenUpgrades();
  BuyButtonIngame* b = Row(screen, PropType::shield)->button.Get();
  ASSERT_FALSE(b->inbuy);
  int coins = p.amountOfCoins();
  b->OnFreeRewardCallback(OrbisSdk::AdEventType::RewardAdShowFinished, 8);
  EXPECT_EQ(p.GetCurrentTier(PropType::shield), 1);
  EXPECT_EQ(p.amountOfCoins(), coins);
  // The offer left with the row's upgrade; another row is chosen 0.8 seconds later.
  EXPECT_EQ(UpgradeScreen::freeType(), PropType::_notset);
  Seconds(1);
  EXPECT_NE(UpgradeScreen::freeType(), PropType::_notset);
  // Another video answer for a row without the offer pays nothing.
  Row(screen, PropType::sprint)->button->_forceBuy = true;
  Row(screen, PropType::sprint)->button->OnFreeRewardCallback(
      OrbisSdk::AdEventType::RewardAdShowFinished, 8);
  EXPECT_EQ(p.GetCurrentTier(PropType::sprint), 0);
  // 120 seconds apart, three a UTC day.
  EXPECT_FALSE(p.CheckIfFreeUpgrade());
  Clock::Advance(TimeSpan::FromSeconds(121));
  EXPECT_TRUE(p.CheckIfFreeUpgrade());
  p.UseFreeUpgrade();
  Clock::Advance(TimeSpan::FromSeconds(121));
  p.UseFreeUpgrade();
  Clock::Advance(TimeSpan::FromSeconds(121));
  EXPECT_FALSE(p.CheckIfFreeUpgrade());
}

TEST_F(ShopScreensTest, EveryRowAboveTierTwoLeavesNoFreeRow) {
  for (PropType t : UpgradeScreen::powerupPermanent())
    for (int i = 0; i < 3; ++i) Profile().IncreasePowerupTier(t);
  UpgradeScreen::GetFreeType();
  EXPECT_EQ(UpgradeScreen::freeType(), PropType::_notset);
  OpenUpgrades();
  EXPECT_EQ(UpgradeScreen::CurFreeVideoIdx(), 0);
}

TEST_F(ShopScreensTest, TheScoreBoosterTitleShowsItsWholeValue) {
  std::string title = UpgradeHelper::Title(PropType::scorebooster);
  int value = static_cast<int>(Profile().GetPowerupDuration(PropType::scorebooster));
  EXPECT_NE(title.find("+" + std::to_string(value)), std::string::npos) << title;
  EXPECT_EQ(title.find('.'), std::string::npos) << title;
}

class ChestCellTest : public ShopScreensTest {
 protected:
  UIShopScreen* OpenShop() {
    controller->PushScreen("CoinsUI_shop");
    Step(30);
    return dynamic_cast<UIShopScreen*>(controller->GetScreenFromCache("CoinsUI_shop"));
  }
  bool Tap(const char* name) {
    bool found = engine::ui::UIEventSystem::Get().TapObject(name);
    Step(2);
    return found;
  }
  UIChestButton* Cell(UIShopScreen* s, ChestType type) {
    for (auto& c : s->uiChestButtons)
      if (c->chestType() == type) return c.Get();
    return nullptr;
  }
};

TEST_F(ChestCellTest, ACoinChestMarksHowManyTheBalanceBuys) {
  ChestsData::chests()[ChestType::Normal].price = 500;
  UIShopScreen* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  UIChestButton* cell = Cell(shop, ChestType::Normal);
  ASSERT_NE(cell, nullptr);
  struct Case {
    int coins;
    bool marker;
    const char* count;
  };
  for (Case c : {Case{1250, true, "2"}, Case{499, false, "0"}, Case{500, true, "1"}}) {
    Profile().AddCoins(c.coins - Profile().amountOfCoins());  // the cell follows the balance
    EXPECT_EQ(cell->type(), 1);
    EXPECT_EQ(Shown(cell->tipGo), c.marker) << c.coins;
    EXPECT_EQ(cell->amountTipLbl->text, c.count) << c.coins;
  }
  EXPECT_EQ(cell->buyPrice->text, "500");
}

TEST_F(ChestCellTest, TheFreeChestCountsDownAndOpensAtZero) {
  UIShopScreen* shop = OpenShop();
  UIChestButton* cell = Cell(shop, ChestType::Free);
  ASSERT_NE(cell, nullptr);
  ShopManager::Instance().SetNewTime();
  Step(2);
  EXPECT_EQ(cell->type(), 5);
  EXPECT_EQ(cell->timeLbl->text, "03:00:00");
  EXPECT_FALSE(cell->boxCollider->enabled());
  Clock::Advance(TimeSpan::FromSeconds(10801));
  Step(1);
  EXPECT_EQ(cell->type(), 4);
  EXPECT_TRUE(cell->boxCollider->enabled());
  EXPECT_EQ(cell->timeLbl->text, "");
  EXPECT_EQ(cell->freeLbl->text, "Free");
}

TEST_F(ChestCellTest, AVideoChestWithVideoSpritesFollowsTheLoadedVideo) {
  Video(false);
  UIShopScreen* shop = OpenShop();
  UIChestButton* cell = Cell(shop, ChestType::View);
  ASSERT_NE(cell, nullptr);
  ASSERT_FALSE(cell->viewSprs.empty());
  cell->Refresh();
  EXPECT_EQ(cell->type(), 3);
  Video(true);
  cell->Refresh();
  EXPECT_EQ(cell->type(), 2);
  // A cell without video sprites always reports the video as there.
  Video(false);
  cell->viewSprs.clear();
  cell->Refresh();
  EXPECT_EQ(cell->type(), 2);
}

TEST_F(ChestCellTest, ThePreviewedChestGlittersInItsKindsColoursWhileInFront) {
  auto* tuning = engine::GameObject::Create("Tuning")->AddComponent<UIPosScalesAndAtlas>();
  using C = engine::Color;
  struct Case {
    ChestType type;
    C shine, glow, up, down;
  } cases[] = {
      {ChestType::Gold, tuning->shineColor_gold, tuning->glowColor_gold,
       tuning->xxStartUpColor_gold, tuning->xxStartDownColor_gold},
      {ChestType::Sliver, tuning->shineColor_sliver, tuning->glowColor_sliver,
       tuning->xxStartUpColor_sliver, tuning->xxStartDownColor_sliver},
      {ChestType::View, tuning->shineColor_view, tuning->glowColor_view,
       tuning->xxStartUpColor_view, tuning->xxStartDownColor_view},
  };
  auto between = [](float v, float a, float b) {
    return v >= std::min(a, b) - 1e-4f && v <= std::max(a, b) + 1e-4f;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.type));
    ShopManager::Instance().chestType = c.type;
    controller->PushPopup(BoxPreviewPopup::kPopupName);
    Seconds(0.5);
    auto* preview =
        dynamic_cast<BoxPreviewPopup*>(controller->GetScreenFromCache(BoxPreviewPopup::kPopupName));
    ASSERT_NE(preview, nullptr);
    UIChestButton* cell = preview->chestButton.Get();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->shinePs && cell->glowPs && cell->xxPs && cell->fxPs);
    EXPECT_EQ(cell->shinePs->main.startColor, c.shine);
    EXPECT_EQ(cell->glowPs->main.startColor, c.glow);
    C xx = cell->xxPs->main.startColor;
    EXPECT_TRUE(between(xx.r, c.up.r, c.down.r) && between(xx.g, c.up.g, c.down.g) &&
                between(xx.b, c.up.b, c.down.b));
    EXPECT_TRUE(cell->fxPs->isPlaying());
    EXPECT_GT(cell->shinePs->particleCount() + cell->glowPs->particleCount(), 0);
    // Another popup in front hides the chest and its effects, and stops the glints.
    controller->PushPopup("NotEnoughCurencyPopup");
    Seconds(0.5);
    EXPECT_FALSE(cell->chestModelParent->ActiveSelf());
    EXPECT_FALSE(cell->fxPs->isPlaying());
    controller->ClosePopup();
    Seconds(0.5);
    ASSERT_EQ(FrontPopup(), BoxPreviewPopup::kPopupName);
    EXPECT_TRUE(cell->chestModelParent->ActiveSelf());
    EXPECT_TRUE(cell->fxPs->isPlaying());
    controller->CloseAllPopups();
    Seconds(0.5);
  }
}

// The shop's list (its top 420 above the middle, its clip area 200 shorter than the UI's
// height) cuts a cell's 3D chest model and particle effects at its edges, fitted when the shop
// first shows; each effect gets a copy of its material, so no other system is cut.
TEST_F(ChestCellTest, AChestModelAndItsEffectsInACellAreCutAtTheListsEdges) {
  engine::GameObject::Create("Theme")->AddComponent<InitAssets>();
  UIShopScreen* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->hasAdaped);
  UIChestButton* cell = Cell(shop, ChestType::Gold);
  ASSERT_NE(cell, nullptr);
  auto material = engine::Material::Load("Materials/Chests/ChestGoldBody");
  ASSERT_TRUE(material);
  engine::GameObject* model =
      engine::GameObject::Create("Model3D", cell->chestModelParent->transform());
  auto* body = model->AddComponent<engine::MeshRenderer>();
  body->SetSharedMaterial(material);
  cell->currentChest = engine::Ref<engine::GameObject>(model);
  auto* glints = engine::GameObject::Create("Glints", model->transform())
                     ->AddComponent<engine::ParticleSystem>();
  glints->renderer.material = "Materials/Chests/SparkWhite";
  cell->shinePs = engine::Ref<engine::ParticleSystem>(glints);

  float h = static_cast<float>(controller->root->ActiveHeight());
  float up = 840 / h, down = (840 - 2 * (h - 200)) / h;
  shop->hasAdaped = false;  // as on the first show
  shop->AfterShow();
  ASSERT_TRUE(body->sharedMaterial());
  EXPECT_NEAR(body->sharedMaterial()->GetFloat("_ClipUp"), up, 1e-4f);
  EXPECT_NEAR(body->sharedMaterial()->GetFloat("_ClipDown"), down, 1e-4f);
  auto own = engine::ParticleMaterialInstance(*glints);
  EXPECT_NEAR(own->GetFloat("_ClipUp"), up, 1e-4f);
  EXPECT_NEAR(own->GetFloat("_ClipDown"), down, 1e-4f);
  EXPECT_NE(own.get(), engine::ParticleSharedMaterial(*glints).get());
  EXPECT_FALSE(engine::ParticleSharedMaterial(*glints)->HasProperty("_ClipUp"));

  // Later shows keep the first fit.
  body->sharedMaterial()->SetFloat("_ClipUp", 0.5f);
  shop->AfterShow();
  EXPECT_FLOAT_EQ(body->sharedMaterial()->GetFloat("_ClipUp"), 0.5f);
}

TEST_F(ChestCellTest, TheMenuButtonOpensTheShopAtTheFreeChestWhenItIsReady) {
  engine::GameObject* go = engine::GameObject::Create("BoxButton");
  engine::GameObject* tip = engine::GameObject::Create("Tip", go->transform());
  go->SetActive(false);
  BoxHelper* helper = go->AddComponent<BoxHelper>();
  helper->tipGo = tip;
  helper->popindex = 1;
  ShopManager::Instance().ForceCoolingDownOver();
  go->SetActive(true);
  EXPECT_TRUE(tip->ActiveSelf());
  helper->OnClick();
  EXPECT_EQ(ShopManager::Instance().barIndex, 3);
  Step(30);
  EXPECT_EQ(controller->GetTopScreenName(), "CoinsUI_shop");
}

// A bought chest ends the same way whatever its last prize: an experience bottle reaches a
// level, and the level-up popup this queues waits behind the chest instead of showing under it
// while the chest is opened.
TEST_F(ChestCellTest, ABoughtChestClosesAfterItsOkWhateverItsLastPrize) {
  ASSERT_NE(OpenShop(), nullptr);
  PlayerInfo& p = PlayerInfo::Instance();
  std::vector<PrizeEntryType> kinds = {PrizeEntryType::Coin, PrizeEntryType::Key};
  // Every other kind with a template, but for tokens the draw leaves out (characters this
  // profile's table cannot use).
  for (const auto& [kind, tpl] : ChestsData::prizeEntryTemplates())
    if (kind != PrizeEntryType::Coin && kind != PrizeEntryType::Key &&
        PrizeEntryPool{{PrizeEntry{kind, 1, 2, 2, ""}}}.Roll().itemType == kind)
      kinds.push_back(kind);
  for (PrizeEntryType bottle : {PrizeEntryType::SEB, PrizeEntryType::MEB, PrizeEntryType::LEB})
    ASSERT_NE(std::find(kinds.begin(), kinds.end(), bottle), kinds.end());
  ASSERT_GT(kinds.size(), 8u);
  for (PrizeEntryType kind : kinds) {
    SCOPED_TRACE(engine::EnumName(kind));
    ASSERT_TRUE(ChestsData::LoadChestFile());
    Chest* normal = ChestsData::chests().Find(ChestType::Normal);
    ASSERT_NE(normal, nullptr);
    ASSERT_EQ(normal->unlockType, Chest::UnlockType::coin);
    // One prize, so that it is the last (and the case short).
    normal->entryCount = 1;
    normal->PrizeEntryses = {PrizeEntryPool{{PrizeEntry{kind, 1, 2, 2, ""}}}};
    p.amountOfLevel(1);
    p.amountOfExp(0);
    p.AddCoins(normal->price - p.amountOfCoins());
    OrbisSdk::SentStatistics().clear();

    ShopManager::Instance().chestType = ChestType::Normal;
    controller->PushPopup(BoxPreviewPopup::kPopupName);
    Seconds(0.5);
    ASSERT_TRUE(Tap("Cell"));
    Seconds(0.5);
    ASSERT_EQ(FrontPopup(), OpenBoxPopup::kPopupName);
    auto* box =
        dynamic_cast<OpenBoxPopup*>(controller->GetScreenFromCache(OpenBoxPopup::kPopupName));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->_priceEntries.size(), 1u);
    EXPECT_EQ(box->_priceEntries[0].itemType, kind);
    // Nothing queued behind the chest shows while it is in front.
    for (const std::string& name : controller->_popupQueue)
      if (name != OpenBoxPopup::kPopupName)
        if (UIBaseScreen* behind = controller->GetScreenFromCache(name))
          EXPECT_FALSE(behind->isActive()) << name;
    Seconds(1.5);
    ASSERT_TRUE(Tap("Box"));
    // The card and its count-up take at most a few seconds.
    for (int i = 0; i < 60 && box->_openHasStarted; ++i) Seconds(0.1);
    EXPECT_FALSE(box->_openHasStarted);
    EXPECT_EQ(box->openCount(), 0);
    ASSERT_TRUE(Tap("Collect"));
    Seconds(0.5);
    ASSERT_TRUE(Tap("Ok"));
    Seconds(1);
    EXPECT_FALSE(controller->IsPopupAlreadyQueued(OpenBoxPopup::kPopupName));
    // Charged once, the prizes credited once.
    int charges = 0;
    for (const auto& st : OrbisSdk::SentStatistics())
      charges += st.c == "spend_coins_shop_buy_chest";
    EXPECT_EQ(charges, 1);
    EXPECT_EQ(p.amountOfCoins(), kind == PrizeEntryType::Coin ? 2 : 0);
    // A level reached shows its popup now; after it the player is back in the shop.
    if (FrontPopup() == "LevelUpPopup") {
      controller->ClosePopup();
      Seconds(1);
    }
    EXPECT_TRUE(controller->IsPopupQueueEmpty()) << FrontPopup();
    EXPECT_EQ(controller->GetTopScreenName(), "CoinsUI_shop");
    controller->CloseAllPopups();
    Seconds(1);
  }
}

}  // namespace
