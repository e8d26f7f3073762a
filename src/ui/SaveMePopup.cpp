/*
 * Drives the revive offer from its opening to one of two ends. Show picks which buttons appear and
 * starts Clock, which counts timeLeft down and sets the ColliderEnable flag that the key and video
 * buttons check. A key payment, a finished rewarded video or a free revive ends in ReviveGameSuc;
 * a cancel or the clock running out sends the skip to Revive and resets SaveMeManager. The video's
 * answer comes back later through the ad subscription held while the popup is enabled. Init has to
 * store the button positions before Show moves them.
 */
#include "src/ui/SaveMePopup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/app/AdStrategy.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Helmets.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/MissionsLink.h"
#include "src/run/Revive.h"
#include "src/run/RunHooks.h"
#include "src/run/SaveMeManager.h"
#include "src/run/SceneInstance.h"
#include "src/track/TrackPiece.h"
#include "src/ui/CoinBoxSizer.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"

ENGINE_DEFINE_COMPONENT(SaveMePopup)
ENGINE_DEFINE_COMPONENT(SaveMeButton)
ENGINE_DEFINE_COMPONENT(SaveMeCancelButton)
ENGINE_DEFINE_COMPONENT(SaveMeAnimateClock)

namespace {
// Marks the revive video's answer in OnFreeReward; the 3 in Show is the video limit, a separate
// number.
constexpr int kReviveRewardId = 3;

UIScreenController* Screens() {
  return UIScreenController::isInstanced ? UIScreenController::Instance() : nullptr;
}

// The in-run screen's pause button, when that screen is on top.
void PauseButtonVisible(bool visible) {
  // The hook's own answer counts too: the error is logged when another screen is on top, when the
  // hook is empty and when it returns false.
  RunHooks& hooks = RunHooks::Instance();
  UIScreenController* ui = Screens();
  bool shown = ui && ui->GetTopScreenName() == "IngameUI" && hooks.setPauseButtonVisibility &&
               hooks.setPauseButtonVisibility(visible);
  if (!shown) engine::Log::Error("IngameScreen == NULL");
}

void Label(engine::ui::UILabel* l, const std::string& text) {
  if (l) l->SetText(text);
}
}  // namespace

// ---------------------------------------------------------------- popup

SaveMePopup* SaveMePopup::Instance() {
  return SceneInstance<SaveMePopup>();
}

void SaveMePopup::Awake() {
  SetSceneInstance(this);
}

void SaveMePopup::Init() {
  UIBaseScreen::Init();
  Label(titleLabel.Get(), Strings::Get(LanguageKey::SAVE_ME_POPUP_BUTTON_LABEL));
  // Show moves these buttons, so their template positions are kept here for the layout that offers
  // both.
  if (WatchVideoBtn) watchVideoOriginePos = WatchVideoBtn->transform()->LocalPosition();
  if (UseKeysBtn) useKeyOriginePos = UseKeysBtn->transform()->LocalPosition();
}

void SaveMePopup::Show() {
  UIBaseScreen::Show();
  if (gridbtn) gridbtn->SetEnabled(true);
  StartCoroutine("Clock", Clock());
  SaveMeManager::IS_PURCHASE_RUNNING_INGAME() = true;
  PauseButtonVisible(false);
  int videos = SaveMeManager::_numberOfFreeVideoInCurrentRun();
  Label(VideoTimes.Get(), std::to_string(3 - videos));
  auto show = [](engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
  };
  GameStats& stats = GameStats::Instance();
  UIScreenController* ui = Screens();
  // The cases go by priority: a stored free revive hides both other buttons, a missing ad or
  // network leaves keys alone, the first offer of a run shows just the video, and later offers
  // show keys, plus the video while fewer than three have been used.
  if (stats.reviveCount > 0) {
    show(FreeBtn.Get(), true);
    show(WatchVideoBtn.Get(), false);
    show(UseKeysBtn.Get(), false);
    // The free revive is used up as it is offered, so OnFreeReviveClick has nothing to subtract.
    --stats.reviveCount;
  } else if (!OrbisSdk::Instance().HasRewardAd() || !(ui && ui->CheckNetwork())) {
    show(FreeBtn.Get(), false);
    show(WatchVideoBtn.Get(), false);
    show(UseKeysBtn.Get(), true);
    if (UseKeysBtn)
      UseKeysBtn->transform()->SetLocalPosition(engine::Vector3(0, watchVideoOriginePos.y, 0));
  } else if (SaveMeManager::_numberInCurrentRun() <= 0) {
    show(FreeBtn.Get(), false);
    show(UseKeysBtn.Get(), false);
    show(WatchVideoBtn.Get(), true);
    if (WatchVideoBtn)
      WatchVideoBtn->transform()->SetLocalPosition(engine::Vector3(0, watchVideoOriginePos.y, 0));
    OrbisSdk::Statistics("", "", "Videos_saveme_show", 0, 1);
  } else {
    show(FreeBtn.Get(), false);
    if (videos <= 2) OrbisSdk::Statistics("", "", "Videos_saveme_show", 0, 1);
    show(WatchVideoBtn.Get(), videos < 3);
    show(UseKeysBtn.Get(), true);
    if (WatchVideoBtn) WatchVideoBtn->transform()->SetLocalPosition(watchVideoOriginePos);
    if (UseKeysBtn) UseKeysBtn->transform()->SetLocalPosition(useKeyOriginePos);
  }
  // Comes after the choice above, which reads the count from before this offer, and before
  // recordSceneRun, which reads it again.
  SaveMeManager::IncrementNumber();
  Game* game = Game::Instance();
  int sub = 0;
  if (Character* c = Character::Instance())
    if (TrackPiece* p = c->characterMoveForward()->OnTrackPiece()) sub = p->subscene;
  GameStats::recordSceneRun(false, SaveMeManager::_numberInCurrentRun(), sub,
                            game ? game->GetDuration() : 0);
  bool tall = ui && ui->curDeviceType == UIScreenController::DeviceType::iPhoneX;
  if (coinbox)
    if (engine::Transform* parent = coinbox->transform()->Parent())
      for (engine::ui::UIAnchor* a :
           parent->gameObject()->GetComponentsInChildren<engine::ui::UIAnchor>(true))
        a->pixelOffset.y = tall ? -132.0f : 0.0f;
}

void SaveMePopup::GainFocus() {
  UIBaseScreen::GainFocus();
  engine::Time::SetTimeScale(1);
}

void SaveMePopup::LooseFocus() {
  UIBaseScreen::LooseFocus();
  engine::Time::SetTimeScale(0);
}

// Frame loop from 5 down to -0.2: the extra 0.2 seconds keep the empty clock in view before the
// offer is skipped. Clamp01 holds the fill at 0 through that stretch, and 2.5 seconds left give a
// fill of 0.5.
engine::Routine SaveMePopup::Clock() {
  timeLeft = 5;
  // Set on each start, since the flag outlives the popup and the last countdown may have left it
  // false.
  SaveMeButton::ColliderEnable() = true;
  while (true) {
    if (timeLeft <= -0.2f) {
      if (UIScreenController* ui = Screens()) ui->ClosePopup("SaveMePopup");
      if (Revive* r = Revive::Instance()) r->SendSkipRevive();
      SaveMeManager::ResetSaveMeForNewRun();
      co_return;
    }
    if (SaveMeAnimateClock* clock = saveMeAnimateClock.Get())
      clock->FillSpriteAmount(engine::Mathf::Clamp01(timeLeft / 5));
    timeLeft -= engine::Time::DeltaTime();
    // Key and video taps stop in the last second, though the popup stays up a little longer; the
    // cancel button does not look at this flag.
    if (timeLeft < 1) SaveMeButton::ColliderEnable() = false;
    co_await engine::NextFrame();
  }
}

// ---------------------------------------------------------------- buttons

bool& SaveMeButton::ColliderEnable() {
  // One flag per world, shared by the buttons and Clock; it starts false, so taps are refused
  // until Clock first runs.
  struct Flag {
    bool on = false;
  };
  return engine::World::Current().Service<Flag>().on;
}

void SaveMeButton::Methods(engine::MethodTable<SaveMeButton>& m) {
  m.Add("OnClick", &SaveMeButton::OnClick);
  m.Add("WatchVideoOnClick", &SaveMeButton::WatchVideoOnClick);
  m.Add("OnFreeReviveClick", &SaveMeButton::OnFreeReviveClick);
}

void SaveMeButton::OnEnable() {
  missions_link::Clear(TaskTarget::MetersNOdie);
  Label(watchLbl.Get(), Strings::Get(LanguageKey::UI_POPUP_CONFIRM_BUTTON_WATCH));
  Label(freeLbl.Get(), Strings::Get(LanguageKey::UI_POPUP_SAVE_ME_BUTTON_FREE));
  Label(adLbl.Get(), Strings::Get(LanguageKey::UI_POPUP_SAVE_ME_AD_REVIVE_TIP));
  Label(saveMePrice.Get(), std::to_string(SaveMeManager::GetNumberOfKeysToSaveMe()));
  SetCancelCollider(true);
  if (PlayerInfo* p = PlayerInfo::TryInstance()) {
    const auto& order = Characters::characterOrder();
    auto it = std::find(order.begin(), order.end(), p->currentCharacter());
    // Index in characterOrder as text, so the first entry gives 0 and a character not listed gives
    // -1. The helmet below works the same way.
    characterID = std::to_string(it == order.end() ? -1 : static_cast<int>(it - order.begin()));
    const auto& helms = Helmets::helmOrder();
    auto h = std::find(helms.begin(), helms.end(), p->currentHelmet());
    helmetID = std::to_string(h == helms.end() ? -1 : static_cast<int>(h - helms.begin()));
  }
}

void SaveMeButton::SetCancelCollider(bool on) {
  if (engine::GameObject* go = cancleCollider.Get())
    if (auto* c = go->GetComponent<engine::ui::UICollider>()) c->SetEnabled(on);
}

void SaveMeButton::OnDisable() {}

void SaveMeButton::OnClick() {
  if (!ColliderEnable()) return;
  if (Game* g = Game::Instance()) g->wasButtonClicked = true;
  SetCancelCollider(false);
  // Read once, before the used-key count goes up, so the charge, the statistic and the mission
  // report carry the same amount.
  int price = SaveMeManager::GetNumberOfKeysToSaveMe();
  PlayerInfo& p = PlayerInfo::Instance();
  if (p.amountOfKeys() < price) return;
  p.AddKeys(-price);
  if (price <= 1024) OrbisSdk::Statistics("", "", "Spend_diamonds_revive_run", 0, price);
  missions_link::Report(TaskTarget::SpendKeys, price);
  SaveMeManager::IncrementNumberOfUsedKeys();
  ReviveGameSuc();
}

// The click just asks for the video; the revive follows in OnFreeReward once the ad has finished.
void SaveMeButton::WatchVideoOnClick() {
  if (!ColliderEnable()) return;
  OrbisSdk::Statistics("", "", "Videos_saveme_click", 0, 1);
  if (Game* g = Game::Instance()) {
    g->wasButtonClicked = true;
    g->closePopupOnAdEvent = false;
  }
  UIScreenController* ui = Screens();
  if (!(ui && ui->CheckNetwork())) {
    if (ui) ui->PushPopup("NoNetworkPopup");
    return;
  }
  if (!OrbisSdk::Instance().HasRewardAd()) {
    if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
    return;
  }
  OrbisSdk::Instance().ShowRewardAd(kReviveRewardId);
}

// Both revive buttons show at the second offer; the popup alone hears the video's answer, so one
// answer is one revive.
void SaveMePopup::OnEnable() {
  // Held between enable and disable, so a video's answer that arrives while the popup is disabled
  // revives nobody.
  adEvents_.Subscribe([](OrbisSdk::AdEventType type, int id, const std::string& tag) {
    SaveMeButton::OnFreeReward(type, id, tag);
  });
}

void SaveMePopup::OnDisable() {
  adEvents_.Unsubscribe();
}

void SaveMeButton::OnFreeReward(OrbisSdk::AdEventType type, int id, const std::string&) {
  if (type != OrbisSdk::AdEventType::RewardAdShowFinished || id != kReviveRewardId) return;
  if (UIScreenController* ui = Screens()) ui->ClosePopup("SaveMePopup");
  if (AdStrategy* ads = AdStrategy::Instance()) ads->Revive();
  SaveMeManager::IncrementNumberOfFreeVideo();
  // A video counts as a used key too, so it raises the next key price like a paid revive.
  SaveMeManager::IncrementNumberOfUsedKeys();
  ReviveGameSuc();
}

void SaveMeButton::OnFreeReviveClick() {
  ReviveGameSuc();
}

// Shared last step of the key, video and free revives; the caller settles payment and counters
// before this.
void SaveMeButton::ReviveGameSuc() {
  PauseButtonVisible(true);
  if (Revive* r = Revive::Instance()) r->SendRevive();
  if (UIScreenController* ui = Screens()) ui->ClosePopup("SaveMePopup");
  SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME() = false;
  SaveMeManager::IS_PURCHASE_RUNNING_INGAME() = false;
}

// ---------------------------------------------------------------- cancel and clock

void SaveMeCancelButton::Methods(engine::MethodTable<SaveMeCancelButton>& m) {
  m.Add("OnClick", &SaveMeCancelButton::OnClick);
}

void SaveMeCancelButton::OnClick() {
  SaveMePopup* popup = saveMePopup.Get();
  if (!popup || popup->timeLeft >= 4) return;
  CloseSaveMe();
}

// Ends the offer with the same three calls as Clock's timeout; a change to one end belongs in the
// other as well.
void SaveMeCancelButton::CloseSaveMe() {
  if (UIScreenController* ui = Screens()) ui->ClosePopup("SaveMePopup");
  if (Revive* r = Revive::Instance()) r->SendSkipRevive();
  SaveMeManager::ResetSaveMeForNewRun();
}

// Takes the share of the five seconds left, not the seconds; the label cuts to whole seconds, so
// 0.5 fills half the sprite and shows 2.
void SaveMeAnimateClock::FillSpriteAmount(float amount) {
  engine::ui::UISprite* sprite = clockTexture.Get();
  if (!sprite) {
    engine::Log::Info("ClockTexture == NULL");
    return;
  }
  sprite->fillAmount = amount;
  if (engine::ui::UILabel* l = timeLabel.Get())
    l->SetText(std::to_string(static_cast<int>(amount * 5)));
}
