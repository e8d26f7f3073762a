// The settings popup, the scene picker, the run-start boosts, the power-up slots and the skill
// gauge's icon over the real main scene and an environment, with the screens from their
// templates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIEventSystem.h"
#include "src/app/AudioPlayer.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/GameStats.h"
#include "src/track/Track.h"
#include "src/ui/IngameScreen.h"
#include "src/ui/MapPopup.h"
#include "src/ui/ScrollingTextLabel.h"
#include "src/ui/SettingsPopup.h"
#include "src/ui/SlideinPowerupButton.h"
#include "src/ui/UIHelmetUpdateLabel.h"
#include "src/ui/UIScreenController.h"
#include "tests/run/RunWorld.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;

// Fixture that loads the main scene with the Forest environment for each test. Tests drive the
// screens through the controller and advance frames with Step, because taps, popups, scene swaps
// and run starts need frames to take effect.
class RunScreensTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // These options and flags are static and outlive a single test, so they are put back before
    // the scenes load. Otherwise a test could start with what the one before it left behind.
    UIScreenController::isGetBtnPressed = false;
    Settings::ResetOptions();
    run = std::make_unique<run_test::RunWorld>(*world);
    PlayerInfo::Instance().tutorialCompleted(true);
    // A fatal failure here makes gtest skip the test body, while TearDown still runs. That is why
    // the pointers set up below can be used in the tests without checks.
    ASSERT_TRUE(run->Load(EnvType::Forest, true));
    engine::Screen::SetSize(720, 1280);
    ui = UIScreenController::Instance();
    ASSERT_NE(ui, nullptr);
    Step(1);
  }
  void TearDown() override {
    // The time scale is global, so a test that ends with it changed would slow or freeze the next
    // one. The run world was built on the fixture's world and is therefore released before the
    // base class tears down.
    engine::Time::SetTimeScale(1);
    run.reset();
    WorldFixture::TearDown();
  }
  // Frames are stepped even when the tap hit nothing, and the result tells the caller whether the
  // object took it.
  bool Tap(const std::string& name) {
    bool ok = engine::ui::UIEventSystem::Get(*world).TapObject(name);
    Step(3);
    return ok;
  }
  // Pushes the popup, gives it 30 frames to open and expects it in front. Returns null when the
  // screen is not cached or carries no T, so callers assert on the result before using it.
  template <class T>
  T* Popup(const std::string& name) {
    ui->PushPopup(name);
    Step(30);
    EXPECT_EQ(ui->GetCurrentPopupName(), name);
    auto* s = ui->GetScreenFromCache(name);
    return s ? s->gameObject()->GetComponent<T>() : nullptr;
  }
  // Null counts as inactive. The whole parent chain must be active, so an object switched on under
  // a hidden parent is not reported as active.
  static bool Active(const engine::Ref<GameObject>& go) { return go && go->ActiveInHierarchy(); }
  static int EnvScenesLoaded() {
    int n = 0;
    for (const char* env : {"Forest", "Mine", "Rock"})
      if (engine::SceneManager::GetSceneByName(env)) ++n;
    return n;
  }
  // Steps until the swap ends, checking every frame that at most one environment is loaded.
  void FinishSwap() {
    // The cap of 600 frames turns a swap that never ends into a failure instead of a hang. Zero
    // loaded environments is accepted on the way, since the old one may be gone before the new one
    // is in.
    for (int i = 0; i < 600 && MapPopup::IsChangingScene(); ++i) {
      ASSERT_LE(EnvScenesLoaded(), 1) << "frame " << i;
      Step();
    }
    // A fatal assertion leaves only this helper, so the calling test carries on with its own
    // checks after a failure here.
    ASSERT_FALSE(MapPopup::IsChangingScene());
    Step(3);
  }
  // Starts the run directly on the game, without the picker, and waits up to 300 frames until the
  // intro has given way to running mode.
  void StartRunning() {
    run->game->StartGame();
    for (int i = 0; i < 300 && !run->game->IsInRunningMode(); ++i) Step();
    ASSERT_TRUE(run->game->IsInRunningMode());
  }

  std::unique_ptr<run_test::RunWorld> run;
  // Borrowed from the controller's singleton; the fixture does not own it.
  UIScreenController* ui = nullptr;
};

// ---------------------------------------------------------------- settings

TEST_F(RunScreensTest, SwitchesMuteAtOnceAndHoldAcrossARestart) {
  AudioPlayer* audio = AudioPlayer::Instance();
  ASSERT_NE(audio, nullptr);
  ASSERT_FALSE(audio->soundSrcs.empty());
  engine::AudioSource* loop = audio->soundSrcs.front().Get();
  // Looping keeps the source from ending on its own, so when it is found silent after the tap, the
  // switch is the cause.
  loop->loop = true;
  audio->PlaySound(loop, true);
  ASSERT_TRUE(loop->isPlaying());
  audio->PlayMusic("Start_station_bg");

  auto* popup = Popup<SettingsPopup>("SettingsPopup");
  ASSERT_NE(popup, nullptr);
  int soundEvents = 0, musicEvents = 0;
  SettingsPopup::onChangeSound().Add([&] { ++soundEvents; });
  SettingsPopup::onChangeMusic().Add([&] { ++musicEvents; });
  EXPECT_TRUE(Active(popup->SoundOn));
  EXPECT_FALSE(Active(popup->SoundOff));

  ASSERT_TRUE(Tap("SoundOn"));
  EXPECT_EQ(AudioPlayer::SoundWorld, 0);
  EXPECT_FALSE(loop->isPlaying()) << "a loop already playing goes quiet too";
  EXPECT_FALSE(Active(popup->SoundOn));
  EXPECT_TRUE(Active(popup->SoundOff));
  audio->PlaySound(loop, true);
  EXPECT_FALSE(loop->isPlaying()) << "no new sound while off";

  ASSERT_TRUE(Tap("MusicOn"));
  EXPECT_EQ(AudioPlayer::MusicWorld, 0);
  // There may be no current music source, so its volume is checked only if one exists. The maximum
  // volume must be 0 in either case.
  if (engine::AudioSource* m = audio->currentMusicAudioSource.Get()) EXPECT_EQ(m->volume, 0);
  EXPECT_EQ(audio->currentMusicMaxVolume, 0);
  EXPECT_EQ(soundEvents, 1);
  EXPECT_EQ(musicEvents, 1);

  // A restart reads both switches back from the stored preferences.
  ASSERT_TRUE(engine::Prefs::Save());
  engine::Prefs::Reload();
  // Both values are set to on in memory first, so the zeros expected after InitSoundMusic can only
  // have come from the stored preferences.
  AudioPlayer::SoundWorld = AudioPlayer::MusicWorld = 1;
  AudioPlayer::InitSoundMusic();
  EXPECT_EQ(AudioPlayer::SoundWorld, 0);
  EXPECT_EQ(AudioPlayer::MusicWorld, 0);

  // And back on.
  popup->Show();
  ASSERT_TRUE(Tap("SoundOff"));
  ASSERT_TRUE(Tap("MusicOff"));
  // The default of -1 tells a missing key apart from a stored 1.
  EXPECT_EQ(engine::Prefs::GetInt("SoundWorld", -1), 1);
  EXPECT_EQ(engine::Prefs::GetInt("MusicWorld", -1), 1);
  EXPECT_TRUE(Active(popup->SoundOn) && Active(popup->MusicOn));
}

TEST_F(RunScreensTest, MasterVolumeIsStoredAndReadOnce) {
  Settings::ResetOptions();
  // With the key gone, the volume has to fall back to its default of 1, whatever was stored
  // before.
  engine::Prefs::DeleteKey(Settings::OPTION_SOUND_KEY_VOLUME);
  EXPECT_EQ(Settings::optionSoundVolume(), 1) << "a first start without a stored volume";
  auto* popup = Popup<SettingsPopup>("SettingsPopup");
  ASSERT_NE(popup, nullptr);
  auto* slider = popup->GetComponentInChildren<SoundSlider>();
  ASSERT_NE(slider, nullptr) << "the popup carries the volume slider";
  // Setting the slider's value is enough: the listener and the stored preference must both follow
  // without a further call.
  slider->slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.25f);
  // The key is written out here instead of using the constant, which pins its exact spelling. A
  // changed key would no longer find volumes that are already stored.
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("OPTION_SOUND_VOLUMN", -1), 0.25f);
  // Imitates a restart: the options count as unread again and the listener is moved to 1, so 0.25
  // afterwards proves that the stored value was loaded and applied.
  Settings::ResetOptions();
  engine::AudioListener::volume = 1;
  Settings::LoadOptionsIfNeeded();
  EXPECT_FLOAT_EQ(Settings::optionSoundVolume(), 0.25f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.25f);
}

TEST_F(RunScreensTest, WithoutAServerRecordTheRenameButtonIsCyanAndOff) {
  auto* popup = Popup<SettingsPopup>("SettingsPopup");
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->changeNameSprs.empty());
  EXPECT_EQ(popup->changeNameSprs[0]->color, engine::Color(0, 1, 1, 1));
  // The colour alone would not stop a press; the disabled collider does.
  EXPECT_FALSE(popup->changeNameCollider->enabled());
  // Only a substring is looked for, so the label may hold other text around the version.
  EXPECT_NE(popup->VersionLabel->text.find(engine::Application::Version()), std::string::npos);
}

// ---------------------------------------------------------------- scene picker

TEST_F(RunScreensTest, TheMineOpensAtLevelTenOrForFiftyKeys) {
  // Each row gives the level and keys to start with, whether to press buy, and then the expected
  // unlock, swap, remaining keys and front popup. Rows 9/50 and 9/49 sit on either side of the
  // price of 50, and 9 and 10 on either side of the level limit.
  struct Case {
    int level, keys;
    bool buy, open, swapped;
    int keysAfter;
    const char* front;
  } cases[] = {
      {9, 0, false, false, false, 0, "MapPopup"},              // locked, with its buy button
      {10, 0, false, true, false, 0, "MapPopup"},              // open without payment
      {9, 50, true, true, true, 0, "MapPopup"},                // bought: 0 keys, the Mine at once
      {9, 49, true, false, false, 49, "NotEnoughCurencyPopup"},  // too few: nothing taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", keys " + std::to_string(c.keys));
    // The unlock is stored, so without this the purchase in the third case would leave the Mine
    // open for the fourth, which expects it locked.
    engine::Prefs::DeleteKey("lockedFroestScene");
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfLevel(c.level);
    p.amountOfKeys(c.keys);
    auto* map = Popup<MapPopup>("MapPopup");
    ASSERT_NE(map, nullptr);
    // These checks come before any purchase, so the level alone decides here: at 9 the buy button
    // shows, at 10 the select button takes its place.
    EXPECT_EQ(Active(map->MineLockBtnB), c.level < 10);
    EXPECT_EQ(Active(map->SelectMine_btn), c.level >= 10) << "offered only when open";
    EXPECT_FALSE(Active(map->SelectForest_btn)) << "the loaded one is not offered";
    EXPECT_TRUE(Active(map->SelectForest));
    if (c.buy) {
      map->BuyMineScene();
      map->BuyMineScene();  // a second press charges nothing more
      Step();
    }
    EXPECT_EQ(MapPopup::MineUnlocked(), c.open);
    EXPECT_EQ(p.amountOfKeys(), c.keysAfter);
    EXPECT_EQ(ui->GetCurrentPopupName(), c.front);
    EXPECT_EQ(MapPopup::IsChangingScene(), c.swapped);
    // A purchase also starts the swap to the Mine. Afterwards the Forest is loaded again, because
    // the next case expects it to be the environment in use.
    if (c.swapped) {
      FinishSwap();
      EXPECT_EQ(MapPopup::LastSceneName(), "Mine");
      EXPECT_FALSE(Active(map->MineLockBtnB));
      map->OnSelectForest();
      FinishSwap();
    }
    // Closes from the front until no popup is left. The case with too few keys has a second popup
    // over the picker, so a single close would not be enough.
    while (!ui->GetCurrentPopupName().empty()) {
      ui->ClosePopup(ui->GetCurrentPopupName());
      Step(30);
    }
  }
}

TEST_F(RunScreensTest, TheSwapKeepsOneEnvironmentAndRegistersTheNewTrack) {
  // Level 12 is past the limit of 10, so the Mine can be chosen without buying it.
  PlayerInfo::Instance().amountOfLevel(12);
  auto* map = Popup<MapPopup>("MapPopup");
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(EnvScenesLoaded(), 1);
  ASSERT_TRUE(engine::SceneManager::GetSceneByName("Forest"));

  map->OnSelectMine();
  ASSERT_TRUE(MapPopup::IsChangingScene());
  EXPECT_TRUE(map->slider_mineB->gameObject()->ActiveInHierarchy()) << "the Mine's bar shows the load";
  // Refused while loading: a second choice, and play, also after closing and opening again.
  map->OnSelectForest();
  map->PlayGame();
  ui->ClosePopup("MapPopup");
  ui->PushPopup("MapPopup");
  Step();
  ASSERT_TRUE(MapPopup::IsChangingScene()) << "closing the picker does not end the swap";
  map->PlayGame();
  // Neither press on play during the load may have started a run, and the target must still be the
  // Mine in spite of the Forest having been chosen in between.
  EXPECT_FALSE(run->game->IsInGame.Value());
  EXPECT_EQ(MapPopup::loadSceneName(), "Mine");
  FinishSwap();

  EXPECT_TRUE(engine::SceneManager::GetSceneByName("Mine"));
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Forest"));
  EXPECT_EQ(EnvScenesLoaded(), 1);
  // The stored number is 1 for the Mine and 0 for the Forest; the default of -1 would show that
  // nothing was written.
  EXPECT_EQ(engine::Prefs::GetInt("FirstEnv", -1), 1);
  EXPECT_EQ(run->track->firstEnvType, EnvType::Mine);
  auto it = run->track->trackDict.find(EnvType::Mine);
  ASSERT_NE(it, run->track->trackDict.end());
  ASSERT_TRUE(it->second);
  EXPECT_EQ(it->second->envType, EnvType::Mine);
  // The registered track must belong to the newly loaded scene, not be a leftover of the Forest,
  // whose scene is gone by now.
  EXPECT_EQ(it->second->gameObject()->GetScene(), engine::SceneManager::GetSceneByName("Mine"));
  EXPECT_TRUE(Active(map->SelectMine));
  EXPECT_TRUE(Active(map->SelectForest_btn));
  EXPECT_FALSE(map->slider_mineB->gameObject()->ActiveInHierarchy()) << "the bars hide after the load";

  // The same environment again: refused, nothing loads.
  map->OnSelectMine();
  EXPECT_FALSE(MapPopup::IsChangingScene());

  // The next run takes place in the new scene.
  map->PlayGame();
  // Same wait as in StartRunning, which cannot be used here because it would start the game
  // itself, while this run has to come from the picker's play button.
  for (int i = 0; i < 300 && !run->game->IsInRunningMode(); ++i) Step();
  ASSERT_TRUE(run->game->IsInRunningMode());
  EXPECT_EQ(run->track->currentTrack.Get(), it->second.Get());
  // During a run the picker refuses.
  map->OnSelectForest();
  EXPECT_FALSE(MapPopup::IsChangingScene());
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("Mine"));
}

TEST_F(RunScreensTest, ASwapWhoseSceneFailsLoadsThePreviousBack) {
  auto* map = Popup<MapPopup>("MapPopup");
  ASSERT_NE(map, nullptr);
  // ChooseEnv is called directly with the Mine's bar for the progress. It returns true because the
  // request is accepted; the failure shows only once the load is under way.
  ASSERT_TRUE(map->ChooseEnv(EnvType::Rock, map->slider_mineB.Get()));  // no such scene
  FinishSwap();
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("Forest"));
  EXPECT_EQ(MapPopup::LastSceneName(), "Forest");
  // The failed choice must not stay stored, or the next start would ask for a scene that cannot be
  // loaded.
  EXPECT_EQ(engine::Prefs::GetInt("FirstEnv", -1), 0);
  EXPECT_EQ(run->track->firstEnvType, EnvType::Forest);
  auto it = run->track->trackDict.find(EnvType::Forest);
  ASSERT_NE(it, run->track->trackDict.end());
  EXPECT_TRUE(it->second) << "the Forest's track is registered again";
  // The message is expected, so it is checked and then cleared before the run below adds to the
  // log.
  EXPECT_TRUE(log->Contains("could not be loaded"));
  log->Clear();
  StartRunning();  // and playable
}

TEST_F(RunScreensTest, TheNewMapHintShowsFromItsLevelUntilClicked) {
  // Level 10 is the first at which the Mine is open, and the deleted key makes the hint count as
  // not yet clicked.
  PlayerInfo::Instance().amountOfLevel(10);
  engine::Prefs::DeleteKey("NewMapUnlocklevel");
  auto* map = Popup<MapPopup>("MapPopup");
  ASSERT_NE(map, nullptr);
  GameObject* clone = nullptr;
  // rfind with position 0 is a prefix test, so a clone whose name has something appended to Mine
  // is found too. The original map is left out by comparing pointers, since its name may match as
  // well.
  for (engine::Transform* t : map->transform()->Children())
    if (t->gameObject()->Name().rfind("Mine", 0) == 0 && t->gameObject() != map->selectMap02.Get())
      clone = t->gameObject();
  ASSERT_NE(clone, nullptr) << "the second map is cloned over the popup";
  // Opening the popup again, twice, must not mark the hint as seen; only the click below may write
  // the key.
  for (int again = 0; again < 2; ++again) {
    ui->ClosePopup("MapPopup");
    Step(30);
    Popup<MapPopup>("MapPopup");
    EXPECT_FALSE(engine::Prefs::HasKey("NewMapUnlocklevel"));
  }
  ASSERT_TRUE(Tap("Mine"));
  EXPECT_EQ(engine::Prefs::GetInt("NewMapUnlocklevel", 0), 1);
}

// ---------------------------------------------------------------- run-start boosts

class BoostTest : public RunScreensTest {
 protected:
  // Null while there is no in-run screen. Button and Offered use the result unchecked, so call
  // them only after Offer has succeeded.
  SlideinPowerupHelper* Boosts() {
    IngameScreen* s = IngameScreen::Instance();
    return s ? s->slideinPowerupHelper.Get() : nullptr;
  }
  SlideinPowerupButton* Button(PropType type) {
    for (auto& b : Boosts()->powerupButtons)
      if (b && b->propType == type) return b.Get();
    return nullptr;
  }
  // Being visible is not enough: a button that has been used or sent out has its collider off and
  // no longer counts as offered.
  bool Offered(PropType type) {
    SlideinPowerupButton* b = Button(type);
    return b && b->gameObject()->ActiveInHierarchy() && b->ColliderOn();
  }
  // Sets coins and stock first and starts the run afterwards, since what the strip offers depends
  // on both. Returns once the strip is shown, or fails after 600 frames.
  void Offer(int coins, int headStarts, int boosters) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(coins);
    // The amount is changed by a difference, not set: with 2 owned and 0 wanted, -2 is added.
    p.IncreaseUpgradeAmount(PropType::headstart2000,
                            headStarts - p.GetUpgradeAmount(PropType::headstart2000));
    p.IncreaseUpgradeAmount(PropType::scorebooster,
                            boosters - p.GetUpgradeAmount(PropType::scorebooster));
    StartRunning();
    for (int i = 0; i < 600 && !Boosts()->shown; ++i) Step();
    ASSERT_TRUE(Boosts()->shown) << "offered when the intro's camera move ends";
  }
};

TEST_F(BoostTest, OffersAndPurchasesFollowTheCoins) {
  // The head start costs 2000 and the score booster 3000. A purchase removes its own button, and
  // the other stays only if the remaining coins cover it: 5000 - 2000 leaves 3000, just enough for
  // the booster, while 3500 - 3000 leaves 500, too little for the head start.
  struct Case {
    int coins;
    PropType buy;
    bool headOffered, scoreOffered;
    int coinsAfter;
    bool headStays, scoreStays;
  } cases[] = {
      {2500, PropType::headstart2000, true, false, 500, false, false},
      {3500, PropType::scorebooster, true, true, 500, false, false},
      {5000, PropType::headstart2000, true, true, 3000, false, true},
      {6000, PropType::scorebooster, true, true, 3000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("coins " + std::to_string(c.coins));
    Offer(c.coins, 0, 0);
    EXPECT_EQ(Offered(PropType::headstart2000), c.headOffered);
    EXPECT_EQ(Offered(PropType::scorebooster), c.scoreOffered);
    SlideinPowerupButton* b = Button(c.buy);
    EXPECT_TRUE(b->Buyobj->ActiveSelf()) << "none owned: the price shows";
    EXPECT_EQ(b->Coinamount->text, std::to_string(SlideinPowerupHelper::Price(c.buy)));
    b->Send();
    b->Send();  // the second press finds the button gone: charged once
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), c.coinsAfter);
    EXPECT_EQ(PlayerInfo::Instance().GetUpgradeAmount(c.buy), 0) << "a bought one is not stocked";
    EXPECT_EQ(Button(PropType::headstart2000)->ColliderOn(), c.headStays);
    EXPECT_EQ(Button(PropType::scorebooster)->ColliderOn(), c.scoreStays);
    if (c.buy == PropType::scorebooster)
      EXPECT_TRUE(GameStats::Instance().scoreBooster5Activated);
    else
      EXPECT_TRUE(run->game->IsInSprintMode()) << "the head start runs";
    // Back to the menu, so that the next case begins a new run with a new offer.
    run->game->StartTopMenu();
    Step(30);
  }
}

TEST_F(BoostTest, AnOwnedBoostIsUsedFromStockAndTheStripLeavesAfterFiveSeconds) {
  Offer(0, 2, 0);
  EXPECT_TRUE(Offered(PropType::headstart2000));
  EXPECT_FALSE(Offered(PropType::scorebooster));
  SlideinPowerupButton* head = Button(PropType::headstart2000);
  EXPECT_EQ(head->_amount->text, "2");
  EXPECT_FALSE(head->Buyobj->ActiveSelf());
  head->Send();
  EXPECT_EQ(PlayerInfo::Instance().GetUpgradeAmount(PropType::headstart2000), 1);
  // With no coins to spend, the boost can only have come from stock, which went from 2 to 1.
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 0);
  run->game->StartTopMenu();
  Step(30);

  Offer(0, 1, 1);
  ASSERT_TRUE(Offered(PropType::scorebooster));
  Button(PropType::headstart2000)->Send();  // the head start carries the runner past harm
  // At 60 frames a second this is 270 frames. The 40 further down make 310, just past the 300 that
  // equal five seconds.
  Step(static_cast<int>(4.5 * 60));
  ASSERT_FALSE(run->game->isDead);
  EXPECT_TRUE(Offered(PropType::scorebooster)) << "still in after 4.5 s";
  Step(40);
  EXPECT_FALSE(Offered(PropType::scorebooster)) << "gone after 5 s";
  EXPECT_FALSE(Offered(PropType::headstart2000));
  // Send is called directly, past the disabled collider, so the refusal has to come from the
  // button itself and the stock stays at 1.
  Button(PropType::scorebooster)->Send();
  EXPECT_EQ(PlayerInfo::Instance().GetUpgradeAmount(PropType::scorebooster), 1) << "too late";
  run->game->StartTopMenu();
  Step(30);

  // The save-me popup sends them out at once.
  Offer(0, 1, 1);
  // The notification is sent without opening the popup, and no frame is stepped before the checks,
  // so both buttons must be off as soon as the call returns.
  ui->OnPopupShown("SaveMePopup");
  EXPECT_FALSE(Offered(PropType::headstart2000));
  EXPECT_FALSE(Offered(PropType::scorebooster));
}

// ---------------------------------------------------------------- slots and gauge

TEST(PowerupSlots, StackFromTheOldestAtTheBottom) {
  // The column stays at x = 62 while y rises by 112 and 108 in turn (66, 178, 286, 398, 506), so
  // the spacing is not one constant step. Values are compared exactly.
  struct {
    int i;
    float x, y;
  } cases[] = {{0, 62, 66}, {1, 62, 178}, {2, 62, 286}, {3, 62, 398}, {4, 62, 506}};
  for (const auto& c : cases) {
    engine::Vector3 p = UIPowerupHandler::SlotPosition(c.i, 16, 66, 92, 108);
    EXPECT_EQ(p.x, c.x) << c.i;
    EXPECT_EQ(p.y, c.y) << c.i;
  }
}

TEST_F(RunScreensTest, SlotsShowTheRunningPowerupsAndAFifthMakesAFifthSlot) {
  StartRunning();
  IngameScreen* screen = IngameScreen::Instance();
  UIPowerupHandler* handler = screen->uipowerup.Get();
  ASSERT_NE(handler, nullptr);
  GameStats& stats = GameStats::Instance();
  const PropType kinds[] = {PropType::coinmagnet, PropType::shield, PropType::doubleMultiplier,
                            PropType::supershoes, PropType::sprint};
  // Registered in this order, the magnet is the oldest and the multiplier the newest. The slot
  // list runs from newest to oldest, while on screen the oldest is lowest, so index and height go
  // in opposite directions.
  for (int n = 0; n < 3; ++n) stats.RegisterPowerup(kinds[n]);
  Step();
  // Inactive slots are skipped, because a slot that is switched off may still hold the type it
  // showed last.
  auto slotOf = [&](PropType t) -> UIPowerupHelper* {
    for (auto& s : handler->_powerupSlots)
      if (s && s->gameObject()->ActiveSelf() && s->shownType() == t) return s.Get();
    return nullptr;
  };
  ASSERT_NE(slotOf(PropType::coinmagnet), nullptr);
  EXPECT_EQ(handler->_powerupSlots[0]->shownType(), PropType::doubleMultiplier) << "newest first";
  float y0 = slotOf(PropType::coinmagnet)->transform()->LocalPosition().y;
  float y1 = slotOf(PropType::shield)->transform()->LocalPosition().y;
  float y2 = slotOf(PropType::doubleMultiplier)->transform()->LocalPosition().y;
  EXPECT_LT(y0, y1);
  EXPECT_LT(y1, y2) << "the oldest at the bottom";
  EXPECT_EQ(slotOf(PropType::shield)->icon->spriteName, "prop_shield");
  stats.RegisterPowerup(kinds[3]);
  stats.RegisterPowerup(kinds[4]);
  Step();
  // Two more power-ups bring the total to five, and the list must have grown to exactly that, with
  // each kind in an active slot.
  EXPECT_EQ(handler->_powerupSlots.size(), 5u);
  for (PropType t : kinds) EXPECT_NE(slotOf(t), nullptr) << engine::EnumName(t);
}

TEST_F(RunScreensTest, TheGaugeShowsTheChosenSkillsIconAndFlashesOnCoins) {

  struct {
    DoubleSkillType skill;
    const char* sprite;
  } cases[] = {{DoubleSkillType::Sprint, "sprint"},       {DoubleSkillType::Shield, "shield"},
               {DoubleSkillType::GetGold, "jinbi"},  {DoubleSkillType::AddScore, "score_up"},
               {DoubleSkillType::AddGems, "diamond"},   {DoubleSkillType::Magnet, "magnet"},
               {DoubleSkillType::SuperSprint, "super_sprint"}};
  PlayerInfo::Instance().tutorialStep(5);
  for (const auto& c : cases) {
    // The skill is chosen before the run starts, because the icon is checked as the run shows it.
    // Each case then returns to the menu so the next choice gets its own run.
    run->game->CurrentSkillType(c.skill);
    StartRunning();
    IngameScreen* screen = IngameScreen::Instance();
    ASSERT_NE(screen->SkillIcon.Get(), nullptr);
    EXPECT_EQ(screen->SkillIcon->spriteName, c.sprite) << engine::EnumName(c.skill);
    // A right name is not enough: the sprite must also exist in the packaged atlases, or the gauge
    // would have nothing to draw.
    EXPECT_NE(engine::ui::UIAtlas::FindPackagedSprite(c.sprite), nullptr) << c.sprite;
    EXPECT_EQ(IngameScreen::CurrentSkillType(), c.skill);
    run->game->StartTopMenu();
    Step(30);
  }
  StartRunning();
  IngameScreen* screen = IngameScreen::Instance();
  // Raising the coin count is all it takes: the screen notices the change on the next frame,
  // lights the overlay and turns it off within 60 more.
  GameStats::Instance().CoinNum += 3;
  Step();
  EXPECT_TRUE(screen->SkillIconAdd->ActiveSelf()) << "a coin into the gauge";
  Step(60);
  EXPECT_FALSE(screen->SkillIconAdd->ActiveSelf());
}

TEST_F(RunScreensTest, HelmetsCountUpWithAFloatingPlusOne) {
  PlayerInfo& p = PlayerInfo::Instance();
  StartRunning();
  auto* label = IngameScreen::Instance()->GetComponentInChildren<UIHelmetUpdateLabel>();
  ASSERT_NE(label, nullptr) << "the in-run screen shows the owned helmets";
  int before = p.GetUpgradeAmount(PropType::helmet);
  EXPECT_EQ(label->amountLabel->text, std::to_string(before));
  // Two are added at once, but the label climbs by single steps: before + 1 after one frame,
  // before + 2 within the next 120.
  p.IncreaseUpgradeAmount(PropType::helmet, 2);
  Step();
  EXPECT_EQ(label->amountLabel->text, std::to_string(before + 1)) << "one step at a time";
  int floating = 0;
  // Only labels that are scrolling at this moment and read +1 are counted, so an idle one would
  // not pass for the floating text.
  for (auto* t : label->GetComponentsInChildren<ScrollingTextLabel>())
    if (t->_isScrolling && t->label->text == "+1") ++floating;
  EXPECT_EQ(floating, 1);
  Step(120);
  EXPECT_EQ(label->amountLabel->text, std::to_string(before + 2));
  Step(60);
  EXPECT_TRUE(label->GetComponentsInChildren<ScrollingTextLabel>().empty())
      << "each +1 is gone once it has risen";
  // From before + 2 one is used, and the label must show before + 1 after a single frame, without
  // the stepping or floating text of a rise.
  p.UseUpgrade(PropType::helmet);
  Step();
  EXPECT_EQ(label->amountLabel->text, std::to_string(before + 1)) << "a fall is written at once";

  // A floating text with no time to float refuses.
  auto* text = GameObject::Create("Text")->AddComponent<ScrollingTextLabel>();
  // This object is built by hand, not from a template, so its label has to be attached before
  // scrolling is tried.
  text->label = text->gameObject()->AddComponent<engine::ui::UILabel>();
  text->StartScrolling("+1", {0, 0, 0}, {0, 20, 0}, 0, 0, true);
  EXPECT_TRUE(log->Contains("Duration must be > 0"));
  EXPECT_FALSE(text->_isScrolling);
  log->Clear();
}

TEST_F(RunScreensTest, TheDoubleMultiplierPulsesTheLabelAndLeavesItNormal) {
  StartRunning();
  IngameScreen* screen = IngameScreen::Instance();
  engine::ui::UILabel* multiplier = screen->multiplierLabel.Get();
  GameStats::Instance().RegisterPowerup(PropType::doubleMultiplier);
  std::vector<engine::Color> seen;
  // The colour is sampled over 30 frames because a pulse can pass through the original colour, and
  // one frame alone could miss the change.
  for (int i = 0; i < 30; ++i) {
    Step();
    seen.push_back(multiplier->color);
  }
  bool changed = false;
  for (const auto& c : seen) changed = changed || !(c == screen->MULTIPLIER_LABEL_ORIGINAL_COLOR);
  EXPECT_TRUE(changed) << "the label pulses";
  GameStats::Instance().ClearPowerups();
  Step(2);
  // Ending the power-up in the middle of a pulse must restore the exact original colour, not leave
  // whatever shade the pulse had reached.
  EXPECT_EQ(multiplier->color, screen->MULTIPLIER_LABEL_ORIGINAL_COLOR);
}

}  // namespace
