// Characters and helmets through the real menu scene, tapped and swiped as a player would: a
// profile with coins buys a coins character on the character screen (the unlock popup shows
// and selects it) and a helmet on the helmet screen, selects the helmet, chooses a tap skill,
// and starts a run from the character screen: the runner wears the bought character, the run
// has the helmet in use and the gauge's skill is the one chosen. After a restart (the profile
// read back from its files) both are owned and selected.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UIEventSystem.h"
#include "src/app/DesktopAdBridge.h"
#include "src/app/OrbisSdk.h"
#include "src/meta/CharacterScreen.h"
#include "src/meta/CharacterScreenManager.h"
#include "src/meta/HelmScreen.h"
#include "src/pickups/HelmetManager.h"
#include "src/profile/Helmets.h"
#include "src/profile/Characters.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/Game.h"
#include "src/ui/IngameScreen.h"
#include "src/ui/UIScreenController.h"
#include "tests/support/WorldFixture.h"

namespace {

using C = Characters::CharacterType;
using H = Helmets::HelmType;

class CharacterLoopTest : public testing_support::WorldFixture {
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
    Step(40);
    log->Clear();
    OrbisSdk::Instance().JO = std::make_shared<DesktopAdBridge>();
  }
  bool Tap(const std::string& name) {
    bool found = engine::ui::UIEventSystem::Get().TapObject(name);
    Step(2);
    return found;
  }
  // A swipe across the middle of the screen at a height in UI units from the centre.
  void Swipe(float dx, float uiY) {
    float scale = 960.0f / 1280.0f;
    engine::Vector2 from{270, 480 + uiY * scale};
    engine::ui::UIEventSystem::Get().Script().Drag(from, {from.x + dx, from.y}, 8);
    Step(14);
  }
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

TEST_F(CharacterLoopTest, BuysACharacterAndAHelmetRunsWithThemAndKeepsThemAfterARestart) {
  Load();
  PlayerInfo& p = PlayerInfo::Instance();
  p.AddCoins(20000 - p.amountOfCoins());
  p.amountOfLevel(3);
  p.SaveIfDirty();
  const int characterPrice = Characters::characterData()[C::frank].Price;
  const int helmetPrice = Helmets::helmData()[H::bouncer].price;
  ASSERT_EQ(Characters::characterData()[C::frank].unlockType, Characters::UnlockType::coins);

  // The character screen from the menu, two heads to the right: the coins character.
  ASSERT_TRUE(Tap("CharBtn"));
  Step(40);
  ASSERT_EQ(controller->GetTopScreenName(), "CharacterScreen");
  auto* screen = dynamic_cast<CharacterScreen*>(controller->GetScreenFromCache("CharacterScreen"));
  ASSERT_NE(screen, nullptr);
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  EXPECT_EQ(m.currenCharacterShown(), p.currentCharacter());
  ASSERT_TRUE(Tap("ArrowRight"));
  Step(40);
  ASSERT_TRUE(Tap("ArrowRight"));
  Step(40);
  ASSERT_EQ(m.currenCharacterShown(), C::frank);
  EXPECT_EQ(screen->characterNameLbl->text, Strings::Get(Characters::characterData()[C::frank].name));
  EXPECT_EQ(screen->_characterSelectButton->_activeState,
            CharacterScreenSelectButton::ButtonStates::buy);

  // Buy: charged once, the unlock popup shows it and the character is selected.
  ASSERT_TRUE(Tap("SelectBtn"));
  Step(20);
  EXPECT_EQ(p.amountOfCoins(), 20000 - characterPrice);
  EXPECT_TRUE(p.IsCollectionComplete(C::frank));
  ASSERT_EQ(controller->GetCurrentPopupName(), "UnlockCharacterPopup");
  EXPECT_FALSE(screen->headViewGameObj->ActiveSelf()) << "the heads hide under the popup";
  ASSERT_TRUE(Tap("TapArea"));
  Step(30);
  EXPECT_TRUE(controller->GetCurrentPopupName().empty());
  EXPECT_TRUE(screen->headViewGameObj->ActiveSelf());
  EXPECT_EQ(p.currentCharacter(), C::frank);
  ASSERT_TRUE(Tap("SelectBtn"));  // already selected: a notice, no second charge
  Step(10);
  EXPECT_EQ(p.amountOfCoins(), 20000 - characterPrice);

  // The skill panel: the shield is chosen as the tap skill.
  ASSERT_TRUE(Tap("Skill_button"));
  Step(10);
  ASSERT_TRUE(screen->SkillVeiw->ActiveSelf());
  ASSERT_TRUE(Tap("UseShield")) << "level 3 reaches the shield";
  EXPECT_EQ(Game::Instance()->CurrentSkillType(), DoubleSkillType::Shield);
  ASSERT_TRUE(Tap("CloseBtn"));
  Step(10);
  EXPECT_FALSE(screen->SkillVeiw->ActiveSelf());

  // The helmet screen through the footer; a swipe to the next helmet, buy it, select it.
  ASSERT_TRUE(Tap("FootHelm"));
  Step(40);
  ASSERT_EQ(controller->GetTopScreenName(), "HelmScreen");
  auto* helms = dynamic_cast<HelmScreen*>(controller->GetScreenFromCache("HelmScreen"));
  ASSERT_NE(helms, nullptr);
  EXPECT_EQ(helms->scrollHelms.size(), Helmets::helmData().Size() - 1) << "the hidden one is left out";
  EXPECT_EQ(helms->_currentHelmShown, p.currentHelmet());
  Swipe(-200, -200);
  ASSERT_EQ(helms->_currentHelmShown, H::bouncer);
  int coins = p.amountOfCoins();
  ASSERT_TRUE(Tap("SelectBtn"));
  Step(20);
  EXPECT_EQ(p.amountOfCoins(), coins - helmetPrice);
  EXPECT_TRUE(HelmetManager::isHelmetUnlocked(H::bouncer));
  ASSERT_EQ(controller->GetCurrentPopupName(), "UnlockCharacterPopup");
  ASSERT_TRUE(Tap("TapArea"));
  Step(30);
  EXPECT_NE(p.currentHelmet(), H::bouncer) << "bought, not yet selected";
  ASSERT_TRUE(Tap("SelectBtn"));
  Step(5);
  EXPECT_EQ(p.currentHelmet(), H::bouncer);
  EXPECT_EQ(p.amountOfCoins(), coins - helmetPrice);

  // Back to the character screen and into a run.
  ASSERT_TRUE(Tap("FootCharacter"));
  Step(40);
  ASSERT_EQ(controller->GetTopScreenName(), "CharacterScreen");
  ASSERT_TRUE(Tap("PlayBtn"));
  Step(120);
  ASSERT_EQ(controller->GetTopScreenName(), "IngameUI");
  Character* runner = Character::Instance();
  ASSERT_NE(runner, nullptr);
  ASSERT_NE(runner->characterModel.Get(), nullptr);
  EXPECT_EQ(runner->characterModel->ShownName(), Characters::characterData()[C::frank].modelName);
  EXPECT_EQ(p.currentHelmet(), H::bouncer);
  EXPECT_EQ(IngameScreen::CurrentSkillType(), DoubleSkillType::Shield)
      << "the in-run gauge fires the chosen skill";
  EXPECT_EQ(Errors(), "");

  // The restart: the next launch reads the files.
  PlayerInfo::ResetInstance();
  Characters::LoadFile();
  PlayerInfo& again = PlayerInfo::Instance();
  EXPECT_TRUE(again.IsCollectionComplete(C::frank));
  EXPECT_EQ(again.currentCharacter(), C::frank);
  EXPECT_TRUE(HelmetManager::isHelmetUnlocked(H::bouncer));
  EXPECT_EQ(again.currentHelmet(), H::bouncer);
  EXPECT_EQ(again.amountOfCoins(), 20000 - characterPrice - helmetPrice);
  EXPECT_EQ(engine::Prefs::GetString("CurrentSkillType"), "Shield");
}

}  // namespace
