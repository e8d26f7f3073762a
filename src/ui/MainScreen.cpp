/*
 * Drives the main menu: a top bar that mirrors the profile, a side menu that folds and unfolds,
 * the scenery around the idle runner, and the screen that ties tips, popups and tutorial together.
 * The top bar follows profile events while it is enabled, whereas the screen works out its tips
 * afresh in Show and GainFocus. The tutorial hangs on the profile's tutorialStep: Show starts
 * TutorialRoutine, which points a finger at a button or puts a clone in its place, and clicks and
 * focus changes then move the step on or hide and restore the hints. Hide has to undo what the
 * clone changed, because the original button stays switched off while its clone exists.
 */
#include "src/ui/MainScreen.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "src/app/AdStrategy.h"
#include "src/app/AppHooks.h"
#include "src/app/AudioPlayer.h"
#include "src/app/NotificationsObserver.h"
#include "src/app/OrbisSdk.h"
#include "src/app/myTween.h"
#include "src/profile/BattlePassManager.h"
#include "src/profile/CollectionManage.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/RewardManager.h"
#include "src/profile/Saturate.h"
#include "src/profile/Strings.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/Tutorial.h"
#include "src/track/TrackController.h"
#include "src/ui/MainScreenLinks.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/SetscrollviewBgSize.h"
#include "src/ui/TutorialPanel.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(MainScreenTopUI)
ENGINE_DEFINE_COMPONENT(MenuSlider)
ENGINE_DEFINE_COMPONENT(TopMenuAnimations)
ENGINE_DEFINE_COMPONENT(MainScreen)

using engine::GameObject;
using engine::Vector3;

namespace {

// The season and weekly panels' answers; the scoring challenge is read as outside its reward
// window.
bool WeeklyOrSeasonNeedsUpdate() {
  const ScreenHooks& h = ScreenHooks::Instance();
  return h.WeeklyNeedsUpdate() || h.SeasonNeedsUpdate();
}
bool WeeklyOrSeasonIsNewComing() {
  const ScreenHooks& h = ScreenHooks::Instance();
  return h.WeeklyNewComing() || h.SeasonNewComing();
}
bool WeeklyShowIsNeedToShow() {
  return ScreenHooks::Instance().WeeklyNeedToShow();
}
int ScoringChallengeStatus() {
  return 0;
}
// The scene-picker hint: -1 below level 5, 0 until the Mine was chosen once.
int TutorialMap() {
  return Tutorial::tutorialMap();
}

using widget_ops::Format;

using widget_ops::SetActive;

// Held as a service of the current world, so a new world starts with both flags false.
struct MainScreenStatics {
  bool show_TaskTipsCanGetReward = false;
  bool GoBtnTutorial_noBoxFree = false;
};
MainScreenStatics& Statics() {
  return engine::World::Current().Service<MainScreenStatics>();
}

}  // namespace

// ================================================================ top bar

void MainScreenTopUI::Awake() {
  SetActive(coinAdd, false);
  SetActive(keyAdd, false);
}

void MainScreenTopUI::OnEnable() {
  PlayerInfo& p = PlayerInfo::Instance();
  // One set of handlers per enable: a second Add would overwrite the stored ids, and the first
  // handlers could then no longer be removed.
  if (!subscribed_) {
    // The handlers hold a Ref and test it, so one that fires after this component is gone does
    // nothing.
    engine::Ref<MainScreenTopUI> self(this);
    coinsId_ = p.onCoinsChanged.Add([self] {
      if (self) self->WriteCoins();
    });
    keysId_ = p.onKeysChanged.Add([self] {
      if (self) self->WriteKeys();
    });
    levelId_ = p.onLevelChanged.Add([self] {
      if (self) self->WriteLevel();
    });
    expId_ = p.onExpChanged.Add([self] {
      if (self) self->WriteExp();
    });
    // This hook may be unset. The component itself is the key under which OnDisable takes the
    // handler off again.
    if (const auto& on = ScreenHooks::Instance().onPictureUrlChange)
      on(this, [self] {
        if (self) self->WritePicture();
      });
    subscribed_ = true;
  }
  // Runs even when already subscribed, since changes made while the bar was disabled raised no
  // handler here.
  Refresh();
}

void MainScreenTopUI::OnDisable() {
  if (!subscribed_) return;
  subscribed_ = false;
  // The profile may already be gone, and then there is nothing left to unsubscribe from.
  if (PlayerInfo* p = PlayerInfo::TryInstance()) {
    p->onCoinsChanged.Remove(coinsId_);
    p->onKeysChanged.Remove(keysId_);
    p->onLevelChanged.Remove(levelId_);
    p->onExpChanged.Remove(expId_);
  }
  if (const auto& off = ScreenHooks::Instance().offPictureUrlChange) off(this);
}

void MainScreenTopUI::Refresh() {
  WriteCoins();
  WriteKeys();
  WriteLevel();
  WriteExp();
  WritePicture();
}

void MainScreenTopUI::WriteCoins() {
  if (engine::ui::UILabel* l = coinAmountLabel.Get())
    l->text = std::to_string(PlayerInfo::Instance().amountOfCoins());
}

void MainScreenTopUI::WriteKeys() {
  if (engine::ui::UILabel* l = keyAmountLabel.Get())
    l->text = std::to_string(PlayerInfo::Instance().amountOfKeys());
}

void MainScreenTopUI::WriteLevel() {
  engine::ui::UILabel* l = levelAmountLabel.Get();
  if (!l) return;
  l->text = std::to_string(PlayerInfo::Instance().amountOfLevel());
  // The experience is written along with the level, so the bar does not wait for an experience
  // event of its own.
  WriteExp();
}

void MainScreenTopUI::WriteExp() {
  PlayerInfo& p = PlayerInfo::Instance();
  // The bar is full at 3 points: 1 gives about 0.33, and 3 or more is clamped to 1. The label
  // below shows the unclamped amount.
  if (engine::ui::UIProgressBar* s = expSlider.Get())
    s->SetValue(std::clamp(static_cast<float>(p.amountOfExp()) / 3.0f, 0.0f, 1.0f));
  if (engine::ui::UILabel* l = expAmountLabel.Get()) l->text = std::to_string(p.amountOfExp());
}

void MainScreenTopUI::WritePicture() {
  // Until the server picture has arrived the texture keeps what the template shows.
  const auto& picture = ScreenHooks::Instance().playerPicture;
  if (engine::ui::UITexture* t = headTexture.Get())
    if (auto image = picture ? picture() : nullptr) t->SetMainTexture(image);
}

// ================================================================ side menu

void MenuSlider::Awake() {
  // The template's layout can be recorded only once. After a collapse the entries sit at their
  // hidden positions, and a second pass would store those as the shown ones.
  if (created_) return;
  created_ = true;
  if (auto* m = _menuMask.Get()) m->SetEnabled(false);
  for (MenuTween& t : tweens) {
    // The shown position comes from the layout itself and replaces a value set in the template.
    // The hidden one is the parent's origin, so the entries gather there when the menu collapses.
    if (engine::Transform* tr = t.tween.Get()) t.showLocalPos = tr->LocalPosition();
    t.hideLocalPos = Vector3(0, 0, 0);
  }
  // The full size along the sliding axis, taken before SetBgSize changes it. Collapse and Expand
  // both measure from it.
  if (engine::ui::UISprite* bg = menuBg.Get())
    menuBgInitialValue = Vertical() ? bg->height : bg->width;
}

void MenuSlider::Start() {
  JumpToSavedState();
}

void MenuSlider::OnDisable() {
  // A slide cut off halfway is finished at once. Show saves the new state when the slide starts,
  // so the jump lands where the slide was heading.
  StopAllCoroutines();
  moving_ = false;
  JumpToSavedState();
}

void MenuSlider::JumpToSavedState() {
  // Progress 1 also runs the closing steps of Expand or Collapse, so the mask, the moving flag and
  // the tip come out as after a full slide.
  if (PlayerInfo::Instance().menuSliderShow())
    Expand(1);
  else
    Collapse(1);
}

void MenuSlider::SetBgSize(float v) {
  engine::ui::UISprite* bg = menuBg.Get();
  if (!bg) return;
  // Rounded to the nearest whole unit rather than cut off: 51.5 becomes 52. Only the sliding axis
  // is changed.
  int size = static_cast<int>(std::lround(v));
  if (Vertical())
    bg->height = size;
  else
    bg->width = size;
}

void MenuSlider::Collapse(float t) {
  // Progress runs from 0, fully shown, to 1, collapsed. Everything is worked out from the stored
  // end poses, not from the current ones, so a single call with any t gives the right picture.
  t = std::clamp(t, 0.0f, 1.0f);
  for (MenuTween& m : tweens)
    if (engine::Transform* tr = m.tween.Get())
      tr->SetLocalPosition(m.showLocalPos + (m.hideLocalPos - m.showLocalPos) * t);
  // With a full size of 300 and a hide value of 2, t = 0.5 gives 300 + (2 - 300) * 0.5 = 151. The
  // arrow is then at 90 degrees on its way from 180 to 0.
  SetBgSize(static_cast<float>(menuBgInitialValue) +
            (menuBgHideValue - static_cast<float>(menuBgInitialValue)) * t);
  if (engine::ui::UISprite* a = menuArrow.Get())
    a->transform()->SetLocalEulerAngles(Vector3(0, 0, 180 - 180 * t));
  // The last step gives up the mask and the moving flag. The tip lights up only on a collapsed
  // menu, and only when the profile reports an achievement award.
  if (t >= 1) {
    if (auto* m = _menuMask.Get()) m->SetEnabled(false);
    moving_ = false;
    GameObject* tip = menuTip.Get();
    if (tip && !tip->ActiveSelf() && PlayerInfo::Instance().GetAllAchievementAward())
      tip->SetActive(true);
  }
}

void MenuSlider::Expand(float t) {
  // The mirror of Collapse: 0 is collapsed and 1 is shown, with the arrow turning from 0 to 180
  // degrees.
  t = std::clamp(t, 0.0f, 1.0f);
  for (MenuTween& m : tweens)
    if (engine::Transform* tr = m.tween.Get())
      tr->SetLocalPosition(m.hideLocalPos + (m.showLocalPos - m.hideLocalPos) * t);
  SetBgSize(menuBgHideValue + (static_cast<float>(menuBgInitialValue) - menuBgHideValue) * t);
  if (engine::ui::UISprite* a = menuArrow.Get())
    a->transform()->SetLocalEulerAngles(Vector3(0, 0, 180 * t));
  if (t >= 1) {
    if (auto* m = _menuMask.Get()) m->SetEnabled(false);
    moving_ = false;
    // An open menu needs no tip; Collapse switches it on again if an award is still reported.
    SetActive(menuTip, false);
  }
}

void MenuSlider::Show() {
  // The mask stays enabled for the length of the slide, and the final step of Collapse or Expand
  // disables it.
  if (auto* m = _menuMask.Get()) m->SetEnabled(true);
  moving_ = true;
  PlayerInfo& p = PlayerInfo::Instance();
  bool wasShown = p.menuSliderShow();
  engine::Ref<MenuSlider> self(this);
  // The direction is fixed here by wasShown. Reading the profile inside the step would reverse the
  // slide, because the saved state is flipped at the end of this method.
  auto step = [self, wasShown](float t) {
    if (!self) return;
    if (wasShown)
      self->Collapse(t);
    else
      self->Expand(t);
  };
  // Two slides at once would write opposite positions to the same entries, so an earlier one is
  // stopped first.
  StopAllCoroutines();
  StartCoroutine(myTween::To(duration, step));
  if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("chilun");
  // Saved at the start of the slide, not at its end, which is what lets OnDisable jump to the
  // right state.
  p.menuSliderShow(!wasShown);
}

// ================================================================ menu stage

GameObject* TopMenuAnimations::Decoration() const {
  // The scenery is the second entry of starts. With fewer than two entries there is none, and
  // callers must cope with null.
  return starts.size() > 1 ? starts[1].Get() : nullptr;
}

void TopMenuAnimations::Start() {
  Game* g = Game::Instance();
  if (!g || subscribed_) return;
  subscribed_ = true;
  engine::Ref<TopMenuAnimations> self(this);
  shownId_ = g->OnMenuScreenShown.Add([self] {
    if (self) self->OnMenuScreenShown();
  });
  introId_ = g->OnIntroRun.Add([self] {
    if (self) self->OnNewGameStart();
  });
  // The track piece event also needs a character with a forward mover; the two events above need
  // only the game.
  if (Character* c = Character::Instance())
    if (CharacterMoveForward* mf = c->characterMoveForward())
      pieceId_ = mf->OnChangeOnTrackPiece.Add([self](TrackPiece* a, TrackPiece* b) {
        if (self) self->OnChangeOnTrackPiece(a, b);
      });
}

void TopMenuAnimations::OnDestroy() {
  if (!subscribed_) return;
  // The publishers are looked up again instead of being kept, as either may be gone before this
  // component.
  if (Game* g = Game::Instance()) {
    g->OnMenuScreenShown.Remove(shownId_);
    g->OnIntroRun.Remove(introId_);
  }
  if (Character* c = Character::Instance())
    if (CharacterMoveForward* mf = c->characterMoveForward())
      mf->OnChangeOnTrackPiece.Remove(pieceId_);
}

void TopMenuAnimations::OnMenuScreenShown() {
  // The start environment follows the generator's.
  if (TrackController* tc = TrackController::Instance())
    if (AppHooks::Instance().setFirstEnvType) AppHooks::Instance().setFirstEnvType(tc->firstEnvType);
  // The counterpart of OnChangeOnTrackPiece, which switches the scenery off during the run.
  if (GameObject* d = Decoration()) d->SetActive(true);
  Character* c = Character::Instance();
  if (CharacterModel* model = c ? c->characterModel.Get() : nullptr) model->StartIdleAnimations();
}

void TopMenuAnimations::OnChangeOnTrackPiece(TrackPiece* oldPiece, TrackPiece* newPiece) {
  GameObject* d = Decoration();
  Character* c = Character::Instance();
  // The first piece has no predecessor and is ignored. A change at z = 990 leaves the scenery
  // standing, the next one at 1100 hides it, and later changes find it inactive and do nothing.
  if (oldPiece && newPiece && c && c->z > 1000 && d && d->ActiveSelf()) d->SetActive(false);
}

void TopMenuAnimations::OnNewGameStart() {
  Character* c = Character::Instance();
  if (CharacterModel* model = c ? c->characterModel.Get() : nullptr) model->StopIdleAnimations();
}

// ================================================================ main menu

bool& MainScreen::show_TaskTipsCanGetReward() {
  return Statics().show_TaskTipsCanGetReward;
}

bool& MainScreen::GoBtnTutorial_noBoxFree() {
  return Statics().GoBtnTutorial_noBoxFree;
}

void MainScreen::Methods(engine::MethodTable<MainScreen>& m) {
  // Templates reach the methods through these strings, so renaming a C++ method must leave its
  // string unchanged.
  m.Add("TapStartOnClick", &MainScreen::TapStartOnClick);
  m.Add("OpenTaskweekly", &MainScreen::OpenTaskweekly);
  m.Add("OnCoinPlusClick", &MainScreen::OnCoinPlusClick);
  m.Add("OnKeyPlusClick", &MainScreen::OnKeyPlusClick);
  m.Add("ForcefreshFreeRole", &MainScreen::ForcefreshFreeRole);
  m.Add("ShowTutorialCharacterScreenPanelClose",
        &MainScreen::ShowTutorialCharacterScreenPanelClose);
}

void MainScreen::Init() {
  UIBaseScreen::Init();
  PlayerInfo& p = PlayerInfo::Instance();
  // A profile past step 2 counts as having finished the tutorial even if the flag was not saved.
  // TutorialRoutine uses the same limit.
  if (!p.tutorialCompleted() && p.tutorialStep() > 2) p.tutorialCompleted(true);
  for (const auto& g : gameobjectsToTween) SetActive(g, p.tutorialCompleted());
  RankUnlocklevel = p.RankUnlockLevel;
  // Step 5 is the end of the tutorial and has no further use for the overlay.
  if (p.tutorialStep() == 5) DestroyOverlay();
  NotificationsObserver::Instance().RegisterNotificationAction(gameObject());
  if (GameObject* lock = RankLockButton.Get()) {
    engine::Ref<MainScreen> self(this);
    // The level is read through self at the time of the click, so a later change of
    // RankUnlocklevel is respected.
    engine::ui::UIEventListener::Get(lock)->onClick = [self](GameObject*) {
      if (!self) return;
      if (UISliderInController* s = UISliderInController::Instance())
        s->OnNoLevelToUnlock(std::to_string(self->RankUnlocklevel));
    };
  }
}

void MainScreen::OnEnable() {
  UIBaseScreen::OnEnable();
  if (Game* g = Game::Instance()) g->OnCoinMagnetEnd();
  if (auto* l = rankLabel.Get()) l->text = Strings::Get(LanguageKey::BUTTON_LABEL_RANK);
  if (auto* l = achivementLabel.Get())
    l->text = Strings::Get(LanguageKey::BUTTON_LABEL_ACHIEVEMENT);
  if (auto* l = roleLabel.Get()) l->text = Strings::Get(LanguageKey::BUTTON_LABEL_ROLE);
  if (auto* l = goLabel.Get()) l->text = Strings::Get(LanguageKey::BUTTON_LABEL_GO);
}

void MainScreen::RefreshTips() {
  // The map hint goes first. At 0 it shows and the reward tip is held back; at -1 or after the
  // Mine was chosen, the reward tip may show.
  SetActive(MapTutorial, TutorialMap() == 0);
  bool needUpdate = TutorialMap() != 0 && WeeklyOrSeasonNeedsUpdate();
  // The larger first-time hint appears as long as the preference key does not exist. This method
  // reads the key without writing it, so showing the hint does not use it up.
  bool firstTime = needUpdate && !engine::Prefs::HasKey("TaskTipsCanGetReward");
  SetActive(TaskTipsCanGetReward, needUpdate);
  SetActive(TaskTutorial, firstTime);
  show_TaskTipsCanGetReward() = firstTime;
  if (GameObject* tips = TaskTips.Get()) {
    // New content wins over an available update, and with neither the text stays empty and the
    // bubble is hidden. The map hint does not hold this bubble back.
    std::string text;
    if (WeeklyOrSeasonIsNewComing())
      text = Strings::Get(LanguageKey::TASK_TIPS_01);
    else if (WeeklyOrSeasonNeedsUpdate())
      text = Strings::Get(LanguageKey::TASK_TIPS_02);
    tips->SetActive(!text.empty());
    if (!text.empty())
      if (engine::Transform* lab = tips->transform()->Find("lab"))
        if (auto* l = lab->gameObject()->GetComponent<engine::ui::UILabel>()) l->text = text;
  }
  // The two character tips exclude each other: exactly one of them is switched on.
  bool newSkill = GameStats::NewSkillTipShow();
  SetActive(CharNewSkillTip, newSkill);
  SetActive(CharTip, !newSkill);
}

void MainScreen::RefreshRankButtons() {
  SetActive(RankButton, false);
  SetActive(RankLockButton, false);
  SetActive(RankTip, ScoringChallengeStatus() == 2);
}

void MainScreen::DailyReset() {
  PlayerInfo& p = PlayerInfo::Instance();
  DateTime today = Clock::UtcNow().Date();
  // Any whole-day difference counts, a clock set back included.
  if ((today - p.gameOverFullAdDate().Date()).Days() == 0) return;
  // Storing today's date makes the reset happen once per UTC day. From 23:50 on the 10th to 00:05
  // on the 11th is one day, since only the dates are compared; a second call on the 11th gives 0
  // and returns early.
  p.gameOverFullAdDate(today);
  p.showTrialPopupCount(0);
  p.gameOverFullAdCount(0);
  PlayerInfo::GameDoubleVideoTimes(0);
  p.watchFreeVideoTime(5);
  // Reset only if it exists, so that a missing key stays missing and can still be told apart from
  // a stored 0.
  if (engine::Prefs::HasKey("ShowTryCharacterPopup"))
    engine::Prefs::SetInt("ShowTryCharacterPopup", 0);
  engine::Prefs::SetInt("PreShowRatingLevel", 0);
  // Makes Show, which calls this just before testing the flag, report the player's level once for
  // the new day.
  _hasStatisticsPlayerLevel = true;
}

void MainScreen::Show() {
  UIBaseScreen::Show();
  PlayerInfo& p = PlayerInfo::Instance();
  UIScreenController* c = UIScreenController::Instance();
  if (auto* l = LockRnakLevelLable.Get())
    l->text = Format(Strings::Get(LanguageKey::UNLOCK_LV), std::to_string(RankUnlocklevel));
  // Both hints start hidden; for step 5 the tutorial routine puts back the one that applies.
  SetActive(tutorialUpdateObj, false);
  SetActive(tutorialRankObj, false);
  // The in-run screen may still be cached and active from the last run, so it is switched off
  // under the menu.
  if (c)
    if (UIBaseScreen* ingame = c->GetScreenFromCache("IngameUI"))
      ingame->gameObject()->SetActive(false);
  GameStats::Instance().ResetScore();

  RefreshTips();
  // Rewards still waiting for their celebration (a new best, one left by a closed game).
  if (c && RewardManager::rewardsToUnlockCount() > 0) c->QueueChest();

  BattlePassManager::Instance().RequestBattlePassInfo();
  CollectionManage::Instance().RequestCollectionInfo();
  if (const auto& request = ScreenHooks::Instance().requestNotices) request();
  if (GameObject* line = noticeScrollview.Get())
    if (auto* roll = line->GetComponentInChildren<SetscrollviewBgSize>(true)) roll->StartRoll();

  RefreshRankButtons();

  if (AdStrategy* ads = AdStrategy::Instance()) ads->CloseBanner();
  NotificationsObserver::Instance().NotifyNotificationDataChange();

  // Players still in the tutorial skip the daily reset and the self-opening popups and go straight
  // to the tutorial routine.
  if (p.tutorialCompleted()) {
    DailyReset();
    if (_hasStatisticsPlayerLevel) {
      _hasStatisticsPlayerLevel = false;
      OrbisSdk::Statistics("", "Lv" + std::to_string(p.amountOfLevel()), "player_level", 0, 0);
    }
    bool isToday = false;
    p.GetDailyLandingDaysInRow(isToday);
    GameStats& stats = GameStats::Instance();
    // From here on, a return means something was chosen to open by itself, so the later candidates
    // and the tutorial routine are skipped. The flag is cleared first, which keeps the tips from
    // opening again on the next show.
    if (stats.AutoOpenGlobalShow) {
      stats.AutoOpenGlobalShow = false;
      if (c) c->PushPopup("NewTipsPopup");
      return;
    }
    if (stats.AutoOpenTaskPopup()) {
      if (c) c->PushPopup("Task_popup");
      return;
    }
    if (p.DailyLandingPayOut()) {
      // A clock set back to before the install gives a negative count and still counts as the
      // install day.
      bool installDay = (Clock::UtcNow() - p.firstInstallDate()).Days() <= 0;
      if (installDay) {
        // On the install day the rewards wait for the second counted show: the first stores 1 and
        // queues nothing, the second stores 2 and queues the popup. The saturating add keeps the
        // counter from overflowing.
        int times = SaturatingAdd(engine::Prefs::GetInt("NewPlayBackMainTimes", 0), 1);
        engine::Prefs::SetInt("NewPlayBackMainTimes", times);
        if (times >= 2 && c) c->QueuePopup("DailyRewardsPopup");
      } else if (c) {
        c->QueuePopup("DailyRewardsPopup");
      }
    }
    ScreenHooks::Instance().DropPendingTrial();
    // The character screen opens by itself once: the shown flag is set and the request cleared
    // together.
    if (p.shouldShowPlayerMenuPopup() && !p.hasShownPlayerMenuPopup()) {
      if (c) c->PushScreen("CharacterScreen");
      p.hasShownPlayerMenuPopup(true);
      p.shouldShowPlayerMenuPopup(false);
      return;
    }
  }

  // Show can run again without a Hide in between, and two routines would both place a finger.
  StopCoroutine("Tutorial");
  StartCoroutine("Tutorial", TutorialRoutine());
  engine::Resources::UnloadUnusedAssets();
}

void MainScreen::EnterMissionsStep() {
  // The step is saved before the popup is queued. TutorialRoutine keeps its own copy and has to
  // set that to 4 itself.
  PlayerInfo::Instance().tutorialStep(4);
  // The missions' tutorial pop-up: its Ok opens them, its Later leaves the finger on them.
  if (UIScreenController* c = UIScreenController::Instance()) c->QueuePopup("TutorialTasksPopup");
}

void MainScreen::ShowStepTip(int step) {
  // Bubbles are matched by object name, so step 1 shows "TutorialTip1". Callers pass -1 to hide
  // them all, as no step has that number.
  std::string name = "TutorialTip" + std::to_string(step);
  for (const auto& tip : tutorialTips)
    if (GameObject* t = tip.Get()) t->SetActive(t->Name() == name);
}

void MainScreen::Hide() {
  // Stopped first, or a routine still waiting for its next frame could place a finger on the
  // hidden menu.
  StopCoroutine("Tutorial");
  ShowStepTip(-1);
  // A cloned-button finger left untapped (the run started from the start button) goes with
  // the menu; the next show brings it back.
  if (GameObject* cl = clone_.Get()) {
    UIScreenController* c = UIScreenController::Instance();
    auto* panel = c ? dynamic_cast<TutorialPanel*>(c->GetScreenFromCache("TutorialPanel")) : nullptr;
    // The tutorial panel is shared, so it is closed only while it points at this menu's clone and
    // not at another target.
    if (panel && panel->Target() == cl) c->HideTutorial();
    // The original was switched off when it was cloned; without this the menu would come back
    // lacking that button.
    SetActive(cloneOriginal_, true);
    engine::Destroy(cl);
    clone_.Reset();
  }
  UIBaseScreen::Hide();
}

void MainScreen::ShowTutorialHints() {
  // At 1 the update hint shows. At 2 the rank hint shows, but only from level 5 on, so 2 at level
  // 4 shows neither. OnGoCloneClicked stores the 1.
  int update = engine::Prefs::GetInt("tutorialUpdate", 0);
  SetActive(tutorialUpdateObj, update == 1);
  SetActive(tutorialRankObj, update == 2 && PlayerInfo::Instance().amountOfLevel() > 4);
}

void MainScreen::DestroyOverlay() {
  if (GameObject* t = tutorialRoot.Get()) engine::Destroy(t);
  // Makes OverlayExists false at once, whenever the destroy itself takes effect.
  tutorialRoot.Reset();
}

float MainScreen::ActiveHeight() const {
  // The controller's root comes first, then a root above this object, then a fixed 1280, so the
  // divisions by this height have a value even without a root.
  if (UIScreenController* c = UIScreenController::Instance())
    if (engine::ui::UIRoot* r = c->root.Get()) return static_cast<float>(r->ActiveHeight());
  if (auto* r = GetComponentInParent<engine::ui::UIRoot>())
    return static_cast<float>(r->ActiveHeight());
  return 1280;
}

void MainScreen::PointFinger(GameObject* button, main_screen_links::Finger which) {
  GameObject* f = finger.Get();
  if (!button || !f) return;
  auto pose = main_screen_links::GetFinger(which);
  f->SetActive(true);
  // Pose offsets are in UI units, and the factor turns them into world units, with the active
  // height spanning 2 of them: at a height of 1280 an offset of 128 becomes 0.2.
  f->transform()->SetPosition(button->transform()->Position() +
                              pose.offset * (2.0f / ActiveHeight()));
  f->transform()->SetEulerAngles(Vector3(0, 0, pose.rotZ));
}

engine::Routine MainScreen::TutorialRoutine() {
  PlayerInfo& p = PlayerInfo::Instance();
  int step = p.tutorialStep();
  // The buttons arrive step by step: step 0 has only the start button, step 1 adds the character
  // button and the top bar, step 2 the chest, and from step 3 on the rest follows.
  SetActive(goTween, step >= 0);
  SetActive(charTween, step > 0);
  if (MainScreenTopUI* top = topUI.Get()) top->gameObject()->SetActive(step > 0);
  // The chest button shows from the step whose finger points at it on.
  if (step >= 2) {
    if (GameObject* chest = chestTween.Get()) {
      chest->SetActive(true);
      chest->transform()->SetLocalScale(Vector3(1, 1, 1));
    }
  } else {
    SetActive(chestTween, false);
  }
  if (step > 2) {
    p.tutorialCompleted(true);
    for (const auto& g : gameobjectsToTween) SetActive(g, true);
  }
  ShowStepTip(-1);
  if (step == 5) {
    DestroyOverlay();
    ShowTutorialHints();
    co_return;
  }
  if (OverlayExists()) {
    // A mission finished before this show moves the step on right here, and the overlay then comes
    // up for step 4 below.
    if (step == 3 && p.hasTaskCompleted()) {
      EnterMissionsStep();
      step = 4;
    }
    // Step 3 waits for a finished mission without a finger. GainFocus makes the same check again
    // later.
    if (step == 3) {
      SetActive(tutorialRoot, false);
      co_return;
    }
    if (step == 4) SetActive(tutorialRoot, true);
  }
  // Button positions are read one frame after the buttons were switched on. The step is read again
  // afterwards, since it may have changed meanwhile.
  co_await engine::NextFrame();

  using main_screen_links::Finger;
  step = p.tutorialStep();
  ShowStepTip(step);
  switch (step) {
    case 0:
      PointFinger(goBtn.Get(), Finger::Play);
      if (auto* a = goAnim.Get()) a->PlayForward();
      break;
    case 1:
      // The clone gets its finger from the controller's tutorial panel, so the menu's own overlay
      // must not show a second one.
      SetActive(tutorialRoot, false);
      CloneButtonFinger(charBtn.Get(), &MainScreen::OnCharCloneClicked);
      break;
    case 2:
      PointFinger(chestBtn.Get(), Finger::Chest);
      if (auto* a = chestAnim.Get()) a->PlayForward();
      break;
    case 4:
      PointFinger(taskBtn.Get(), Finger::Task);
      break;
    default:
      break;
  }
}

void MainScreen::CloneButtonFinger(GameObject* button, void (MainScreen::*onClone)()) {
  UIScreenController* c = UIScreenController::Instance();
  if (!button || !c) return;
  c->ReadyTutorial();
  engine::Transform* parent = button->transform()->Parent();
  GameObject* copy = engine::Instantiate(button, parent);
  // The copy first takes the original's place under the same parent, where the local position
  // means the same. It then moves under the screen with its world position kept, so it appears
  // exactly over the original.
  copy->transform()->SetLocalPosition(button->transform()->LocalPosition());
  copy->transform()->SetLocalScale(Vector3(1, 1, 1));
  // The original's collider may be disabled, and the clone has to receive the tap.
  if (auto* col = copy->GetComponent<engine::ui::UICollider>()) col->SetEnabled(true);
  copy->transform()->SetParent(transform(), true);
  copy->SetActive(true);
  button->SetActive(false);
  // Both references are kept so that either the click below or Hide can remove the clone and bring
  // the original back.
  clone_ = copy;
  cloneOriginal_ = button;
  // The clone's own buttons still act; the listener adds what the hint does on top.
  engine::Ref<MainScreen> self(this);
  // onClone runs last, when the original is visible again and clone_ is empty, so it finds the
  // menu in its normal state.
  engine::ui::UIEventListener::Get(copy)->onClick = [self, onClone](GameObject*) {
    if (!self) return;
    SetActive(self->cloneOriginal_, true);
    if (GameObject* cl = self->clone_.Get()) engine::Destroy(cl);
    self->clone_.Reset();
    (self.Get()->*onClone)();
  };
  auto pose = main_screen_links::GetFinger(main_screen_links::Finger::ClonedButton);
  c->ShowTutorialNew(copy, pose.offset * (2.0f / ActiveHeight()), pose.rotZ,
                     copy->transform()->Position(), 1);
}

void MainScreen::OnCharCloneClicked() {
  ShowStepTip(-1);
}

void MainScreen::OnGoCloneClicked() {
  // The last tutorial tap: with step 5 and this value stored, ShowTutorialHints shows the update
  // hint the next time it runs.
  engine::Prefs::SetInt("tutorialUpdate", 1);
  if (UIScreenController* c = UIScreenController::Instance()) c->HideTutorial();
  PlayerInfo::Instance().tutorialStep(5);
  GoBtnTutorial_noBoxFree() = false;
}

void MainScreen::ShowTutorialCharacterScreenPanelClose() {
  CloneButtonFinger(goBtn.Get(), &MainScreen::OnGoCloneClicked);
  // Stays true while the start button's clone waits for its tap; OnGoCloneClicked clears it.
  GoBtnTutorial_noBoxFree() = true;
}

void MainScreen::GainFocus() {
  UIBaseScreen::GainFocus();
  SetActive(tutorialUpdateObj, false);
  SetActive(tutorialRankObj, false);
  RefreshTips();
  RefreshRankButtons();
  PlayerInfo& p = PlayerInfo::Instance();
  if (p.tutorialStep() == 5) {
    DestroyOverlay();
    ShowTutorialHints();
  } else if (OverlayExists()) {
    // Two separate tests on purpose: EnterMissionsStep raises the step from 3 to 4, and the next
    // line then shows the finger within the same call.
    if (p.tutorialStep() == 3 && p.hasTaskCompleted()) EnterMissionsStep();
    if (p.tutorialStep() == 4) {
      SetActive(tutorialRoot, true);
      PointFinger(taskBtn.Get(), main_screen_links::Finger::Task);
      ShowStepTip(4);
    } else if (p.tutorialStep() <= 2 && (clone_ || (finger && finger->ActiveSelf()))) {
      // LooseFocus hid the bubble. It returns only while a clone or an active finger is there for
      // it to explain.
      ShowStepTip(p.tutorialStep());
    }
  }
}

void MainScreen::LooseFocus() {
  UIBaseScreen::LooseFocus();
  PlayerInfo& p = PlayerInfo::Instance();
  if (p.tutorialStep() == 5) {
    DestroyOverlay();
    ShowTutorialHints();
  } else if (p.tutorialStep() == 4) {
    // Takes the finger away while another screen or popup has the focus; GainFocus switches it on
    // again.
    SetActive(tutorialRoot, false);
  }
  ShowStepTip(-1);
}

void MainScreen::Update() {
  // The weekly button is checked on every 15th update instead of each frame.
  if (++framecount < 15) return;
  framecount = 0;
  GameObject* weekly = WeeklyButton.Get();
  if (!weekly) return;
  bool show = WeeklyShowIsNeedToShow();
  // Without a change the table is left alone, so its layout is redone only when the button appears
  // or disappears.
  if (weekly->ActiveSelf() == show) return;
  weekly->SetActive(show);
  if (engine::ui::UITable* t = uigiftbtntable_left.Get()) t->Reposition();
}

void MainScreen::TapStartOnClick() {
  if (Game* g = Game::Instance())
    g->StartGame();
  else
    engine::Log::Error("MainScreen.TapStartOnClick: no run controller", this);
}

void MainScreen::OpenTaskweekly() {
  // The tab is requested before the popup is pushed, so the request is already in place when the
  // popup opens.
  ScreenHooks::Instance().WeeklyTaskTabNext();
  if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup("Task_popup");
}
