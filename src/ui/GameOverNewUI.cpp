/*
 * Runs the game-over panel that offers a bonus on the run's coins for watching a video. Init wires
 * the buttons and hides the panel; Show resets it for a new run. From there OnClaimClick takes the
 * plain coins, or OnDoubleClick opens the video and OnDoubleVideoFinished adds the bonus. Both
 * endings call addCoinNoDounle, raise the foot bar and enable the close sprite. The flags
 * isAfterDoubleClick and doubled_ tell Hide and OnClaimClick which way was taken.
 */
#include "src/ui/GameOverNewUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/UIEventListener.h"
#include "src/app/DelayInvoke.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Saturate.h"
#include "src/profile/Strings.h"
#include "src/run/GameStats.h"
#include "src/ui/GameOverScreen.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(GameOverNewUI)

namespace {
void Event(const std::string& name, int value = 0) {
  OrbisSdk::Statistics("", "", name, 0, value);
}
using widget_ops::SetActive;
constexpr const char* kFootUpClip = "GameOverScreen_FootUp";
// The rewards' popups this panel opens and closes.
constexpr const char* kVideoLoadingPopup = "VideoLoadingPopup";
constexpr const char* kDoubleConfirmPopup = "GameOverDoubleConfirmPopup";
}  // namespace

void GameOverNewUI::Methods(engine::MethodTable<GameOverNewUI>& m) {
  m.Add("PlayFootAnim", &GameOverNewUI::PlayFootAnim);
  m.Add("LotteryReward", &GameOverNewUI::LotteryReward);
  m.Add("InitShowLotteryGo", &GameOverNewUI::InitShowLotteryGo);
  m.Add("freshLotteryGo", &GameOverNewUI::freshLotteryGo);
}

// Keeps the bonus between kMinBonus and kMaxBonus, so a run with fewer coins than the minimum is
// still offered the minimum.
int GameOverNewUI::ClampBonus(int coins) {
  return std::clamp(coins, kMinBonus, kMaxBonus);
}

void GameOverNewUI::Init(GameOverScreen* owner) {
  gameOverScreen = owner;
  // The toolkit has no underline tag: the template draws the underline as a sprite.
  if (engine::ui::UILabel* l = nothankslab.Get())
    l->SetText(Strings::Get(LanguageKey::UI_POPUP_TRY_ROLE_BUTTON_NO_THANKS));
  // The click handlers hold a Ref and test it, so a click that arrives after the panel is
  // destroyed does nothing.
  engine::Ref<GameOverNewUI> self(this);
  if (engine::GameObject* g = claimGo.Get())
    engine::ui::UIEventListener::Get(g)->onClick = [self](engine::GameObject*) {
      if (self) self->OnClaimClick();
    };
  if (engine::GameObject* g = doubleViewGo.Get())
    engine::ui::UIEventListener::Get(g)->onClick = [self](engine::GameObject*) {
      if (self) self->OnDoubleClick();
    };
  if (engine::Animation* foot = foot_anim.Get()) {
    // The bar's resting place has to be recorded before the first Show lowers it; PlayFootAnim
    // also falls back on it.
    footOrigin_ = foot->transform()->LocalPosition();
    footOriginKnown_ = true;
  }
  gameObject()->SetActive(false);
}

void GameOverNewUI::Show() {
  SetActive(claimGo, true);
  gameObject()->SetActive(true);
  SetActive(downGo, false);
  isAfterDoubleClick = false;
  doubled_ = false;
  if (engine::ui::UISprite* s = closeSpr.Get()) s->SetEnabled(false);
  if (engine::Animation* foot = foot_anim.Get()) {
    foot->Stop();
    // Starting from the recorded place keeps repeated Shows from adding up: with a resting y of 0
    // and footY 200, each one puts the bar at -200 instead of sinking it further.
    engine::Vector3 p = footOriginKnown_ ? footOrigin_ : foot->transform()->LocalPosition();
    p.y -= footY;
    foot->transform()->SetLocalPosition(p);
  }
  GameStats::Instance().gameOverPlayLotteryCount(0);
  if (engine::ui::UICollider* c = collider_claim.Get()) c->SetEnabled(true);
  if (engine::ui::UILabel* l = doublecoinlab.Get())
    l->SetText(std::to_string(ClampBonus(GameStats::Instance().coins())));
  Event("Videos_double_show");
  RefreshVideoLook();
}

void GameOverNewUI::Hide() {
  // Leaving without having opened the video is reported to the profile; once OnDoubleClick has set
  // the flag, the call is skipped.
  if (!isAfterDoubleClick) PlayerInfo::Instance().DonotClickDoubleCoinView();
  gameObject()->SetActive(false);
}

void GameOverNewUI::ShowDownGo(int) {
  SetActive(downGo, true);
  if (engine::Animation* a = anim.Get()) a->Play();
  OrbisSdk::Instance().HasRewardAd();  // asks for a video when none is ready
  if (engine::ui::UICollider* c = collider_claim.Get()) c->SetEnabled(true);
  RefreshVideoLook();
}

void GameOverNewUI::OnDoubleClick() {
  // Checked before the flag is set, so a click with no video ready still leaves the panel in its
  // undecided state.
  if (!OrbisSdk::Instance().HasRewardAd()) {
    // No video to show: the shared video-button rule.
    if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
    return;
  }
  isAfterDoubleClick = true;
  Event("Videos_double_click");
  ScreenHooks::Instance().OpenRewardVideo(kDoubleCoinsRewardId, "doublecoin", "gameoverscreen");
}

void GameOverNewUI::OnDoubleVideoFinished() {
  GameStats& stats = GameStats::Instance();
  // Read before the coins are added, so the bonus, the label and the events below all use the
  // run's own amount, whatever that call does to the counter.
  int a = stats.coins();
  stats.addCoinNoDounle();  // the run's coins, once per run
  // Sent just when the run fell short and the bonus is raised to the minimum.
  if (a < kMinBonus) Event("get_coins_in_game_run", a);
  AfterDoubleCoins(ClampBonus(a));
  OrbisSdk::Track("Constants.ACTION_LEVEL_REWARD", "0", "0");
  if (GameOverScreen* s = gameOverScreen.Get())
    if (engine::ui::UILabel* l = s->collectedCoinLabel.Get()) {
      l->color = GameOverScreen::yellow;
      // Shows coins plus bonus: 500 coins, if within the limits, give 1000, while a run outside
      // them gets the nearer limit added instead.
      l->SetText(std::to_string(a + ClampBonus(a)));
    }
  Event("Get_coins_run", a);
  // The saturating add holds the counter at its limit instead of letting it overflow.
  PlayerInfo::GameDoubleVideoTimes(SaturatingAdd(PlayerInfo::GameDoubleVideoTimes(), 1));
  doubled_ = true;
  PlayFootAnim();
  if (GameOverScreen* s = gameOverScreen.Get()) s->RefreshUpgradeTip();
  SetActive(downGo, false);
  if (engine::ui::UISprite* s = closeSpr.Get()) s->SetEnabled(true);
}

// Hands the already clamped bonus to the reward hook; HideDown runs from its callback, if the
// panel still exists by then.
void GameOverNewUI::AfterDoubleCoins(int coins) {
  engine::Ref<GameOverNewUI> self(this);
  ScreenHooks::Instance().GrantReward(RewardType::coins, "doubleCoin", "get_coins_in_game_run",
                                      coins, true, [self] {
                                        if (self) self->HideDown();
                                      });
  PlayerInfo::Instance().ResetGameOverDoubleCoinViewRate();
}

void GameOverNewUI::OnClaimClick() {
  PlayerInfo& p = PlayerInfo::Instance();
  if (p.tutorialStep() <= 1) {
    // The delayed call holds the screen and not this panel, and tests it when the half second is
    // over, since the screen may have closed by then.
    engine::Ref<GameOverScreen> screen = gameOverScreen;
    DelayInvoke::delayDo(
        [screen] {
          if (screen) screen->ShowFirstRunFinger();
        },
        0.5f, false);
  }
  isAfterDoubleClick = false;
  GameStats::Instance().addCoinNoDounle();
  p.DonotClickDoubleCoinView();
  PlayFootAnim();
  if (GameOverScreen* s = gameOverScreen.Get()) s->RefreshUpgradeTip();
  if (engine::ui::UISprite* s = closeSpr.Get()) s->SetEnabled(true);
  // Read before the button is hidden, so a second call with the button already gone cannot open
  // the confirmation again.
  bool wasShown = claimGo && claimGo->ActiveSelf();
  SetActive(claimGo, false);
  // Turning the double-coins video down asks once more, until the player ticks "don't ask
  // again"; not over the first run's guide, and not once the run's coins were doubled.
  if (wasShown && !doubled_ && p.tutorialStep() > 1 && !p.gameOverDoubleConfirmNoRemind())
    if (UIScreenController* c = UIScreenController::Instance())
      c->PushPopup(kDoubleConfirmPopup);
}

void GameOverNewUI::ShowClose() {
  if (engine::ui::UISprite* s = closeSpr.Get()) s->SetEnabled(true);
}

void GameOverNewUI::HideDown() {
  // The reward popup was collected and has closed; the loading popup behind it goes too.
  if (UIScreenController* c = UIScreenController::Instance()) {
    // The order matters: the loading popup lies in front, and the name is read again after closing
    // it so that a confirmation beneath it is found and closed too.
    if (c->GetCurrentPopupName() == kVideoLoadingPopup) c->ClosePopup();
    // So does the confirmation that asked for the video.
    if (c->GetCurrentPopupName() == kDoubleConfirmPopup) c->ClosePopup();
  }
  SetActive(downGo, false);
}

// Hides the lower part alone and leaves open popups as they are, unlike HideDown.
void GameOverNewUI::HideDownNoLotteryGo() {
  SetActive(downGo, false);
}

void GameOverNewUI::PlayFootAnim() {
  engine::Animation* foot = foot_anim.Get();
  if (!foot) return;
  foot->SetEnabled(true);
  if (!foot->Play(kFootUpClip)) {
    // Without the clip the bar goes straight to its place, so its buttons stay reachable.
    if (footOriginKnown_) foot->transform()->SetLocalPosition(footOrigin_);
  }
}

// Polled every frame because a video can finish loading while the panel is open.
void GameOverNewUI::Update() {
  RefreshVideoLook();
}

// Changes colours only: the button takes clicks in either look, and OnDoubleClick makes its own
// check for a video. Without a doubleViewGo there is nothing to colour.
void GameOverNewUI::RefreshVideoLook() {
  engine::GameObject* g = doubleViewGo.Get();
  if (!g) return;
  bool loaded = OrbisSdk::Instance().RewardVideoIsLoaded;
  engine::Color look = loaded ? engine::Color::White() : engine::Color(0, 1, 1, 1);
  for (engine::ui::UISprite* s : g->GetComponentsInChildren<engine::ui::UISprite>(true))
    s->color = look;
  for (engine::ui::UILabel* l : g->GetComponentsInChildren<engine::ui::UILabel>(true))
    l->color = loaded ? engine::Color::White() : engine::Color(0.55f, 0.55f, 0.55f, 1);
}
