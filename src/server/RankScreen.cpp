/*
 * Runs the leaderboard screen and its two popups, one for loading and one for a missing network.
 * Show fills the texts and opens the global board only when network, social start-up and server
 * time are all ready; otherwise it pushes the network popup. Every change of board goes through
 * ChangeState, which activates the right list, starts it and updates the player's own row. The
 * popups animate with coroutines, which Show stops and restarts so that an earlier run cannot
 * disturb a new one.
 */
#include "src/server/RankScreen.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UIEventListener.h"
#include "src/app/AppHooks.h"
#include "src/profile/Strings.h"
#include "src/server/RankUi.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(RankScreen)
ENGINE_DEFINE_COMPONENT(RankLoadingPopup)
ENGINE_DEFINE_COMPONENT(NoNetworkPopup)
using namespace rank_ui;

void RankScreen::Methods(engine::MethodTable<RankScreen>& m) {
  m.Add("ToggleGlobalScrollView", &RankScreen::ToggleGlobalScrollView);
  m.Add("ToggleVIPScrollView", &RankScreen::ToggleVIPScrollView);
  m.Add("ToggleFriendScrollView", &RankScreen::ToggleFriendScrollView);
  m.Add("OnConnectClick", &RankScreen::OnConnectClick);
  m.Add("OnCloseClick", &RankScreen::OnCloseClick);
}

namespace {

// The app's own check decides when it is installed and gives an answer, even a "no". Without a
// hook, or with an empty answer, the engine's reachability is used.
bool HasNetwork() {
  if (const auto& check = AppHooks::Instance().checkNetwork)
    if (std::optional<bool> on = check()) return *on;
  return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace

void RankScreen::Show() {
  UIBaseScreen::Show();
  Text(titleLbl, Strings::Get(LanguageKey::UI_SCREEN_RANK_HIGHSCORE_TITLE));
  Text(globalLbl, Strings::Get(LanguageKey::UI_SCREEN_RANK_GLOBAL_TITLE));
  Text(vipLbl, Strings::Get(LanguageKey::UI_SCREEN_RANK_VIP_TITLE));
  Text(friendLbl, Strings::Get(LanguageKey::UI_SCREEN_RANK_FRIEND_TITLE));
  Text(changeNameLbl, Strings::Get(LanguageKey::UI_POPUP_SETTING_INPUT_NAME_TITLE));
  Text(submitLbl, Strings::Get(LanguageKey::UI_POPUP_SETTING_INPUT_NAME_SUBMIT));
  bool linked = SecondManager::Instance().facebook();
  // A linked account has nothing left to connect, so the button stops taking taps and its label
  // says so.
  if (auto* c = connectCollider.Get()) c->SetEnabled(!linked);
  Text(connectLbl, Strings::Get(linked ? LanguageKey::UI_POPUP_SETTING_LGINED
                                       : LanguageKey::UI_POPUP_SETTING_CONNECT));
  rank_ui::Show(vipGo, false);
  // All three are needed before a list is started. If one fails, no board is chosen and the own
  // row is not updated.
  if (HasNetwork() && SecondManager::Instance().hasInited() &&
      ServeTimeUpdate::Instance().ServerTimeValid()) {
    if (RankToggles* t = toggles.Get()) t->Global();
    ChangeState(RankPopupType::HighScore);
    if (MyRankCell* c = myRankCell.Get()) c->Show();
  } else if (UIScreenController* c = UIScreenController::Instance()) {
    c->PushPopup("NoNetworkPopup");
  }
}

// Popups opened over the screen are closed with it, and the lists are marked as not shown.
void RankScreen::Hide() {
  if (UIScreenController* c = UIScreenController::Instance(); c && c->isShowingPopup())
    c->CloseAllPopups();
  currentType = RankPopupType::None;
  if (auto* l = highScore.Get()) l->Hide();
  if (auto* l = vip.Get()) l->Hide();
  if (auto* l = friends.Get()) l->Hide();
  UIBaseScreen::Hide();
}

// The chosen list's object is activated before its Show is called. The count-down belongs to the
// global board only, and the VIP list stays off whatever the type.
void RankScreen::ChangeState(RankPopupType type) {
  currentType = type;
  auto show = [](auto& ref, bool on) {
    if (auto* c = ref.Get()) c->gameObject()->SetActive(on);
  };
  show(highScore, type == RankPopupType::HighScore);
  show(vip, false);
  show(friends, type == RankPopupType::Friends);
  show(timeLeft, type == RankPopupType::HighScore);
  if (type == RankPopupType::HighScore) {
    if (auto* l = highScore.Get()) l->Show();
  } else if (type == RankPopupType::Friends) {
    if (auto* l = friends.Get()) l->Show();
  }
  if (MyRankCell* c = myRankCell.Get()) c->UpdateUI(type);
}

void RankScreen::ToggleGlobalScrollView() {
  if (RankToggles* t = toggles.Get()) t->Global();
  ChangeState(RankPopupType::HighScore);
}

void RankScreen::ToggleFriendScrollView() { ChangeState(RankPopupType::Friends); }

void RankScreen::OnConnectClick() {
  FacebookManger& f = FacebookManger::Instance();
  // Repeated taps would otherwise stack up handlers; removing the old one keeps a single
  // subscription.
  if (loginSubscribed_) f.OnFacebookLoginResult.Remove(loginId_);
  engine::Ref<RankScreen> self(this);
  loginId_ = f.OnFacebookLoginResult.Add([self](bool ok) {
    if (RankScreen* s = self.Get()) s->OnLoginFacebookResult(ok);
  });
  loginSubscribed_ = true;
  // Comes after the subscription, so a result delivered during the call itself is not missed.
  f.LoginFacebook();
}

// Unsubscribes on success and failure alike, so each tap handles one result. After a failure the
// button stays as it was and can be tapped again.
void RankScreen::OnLoginFacebookResult(bool success) {
  if (loginSubscribed_) FacebookManger::Instance().OnFacebookLoginResult.Remove(loginId_);
  loginSubscribed_ = false;
  if (!success) return;
  Text(connectLbl, Strings::Get(LanguageKey::UI_POPUP_SETTING_LGINED));
  if (auto* c = connectCollider.Get()) c->SetEnabled(false);
}

void RankScreen::OnCloseClick() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  // Going back needs a screen beneath this one and this one on top; in other cases the front
  // screen is opened.
  if (c->_screenStack.size() >= 2 && c->GetScreenFromCache(c->GetTopScreenName()) == this)
    c->BackToPrevious();
  else
    c->SwitchScreen("FrontUI");
}

void RankLoadingPopup::Init() {
  UIBaseScreen::Init();
  if (engine::GameObject* bg = bgBtn.Get()) {
    engine::Ref<RankLoadingPopup> self(this);
    engine::ui::UIEventListener::Get(bg)->onPress = [self](engine::GameObject*, bool pressed) {
      if (RankLoadingPopup* p = self.Get()) p->OnPress(pressed);
    };
  }
  if (auto* l = tipLbl.Get()) {
    // The tween is kept still until Tip plays it.
    ta = l->gameObject()->GetComponent<engine::ui::UITweener>();
    if (auto* t = ta.Get()) t->SetEnabled(false);
  }
}

void RankLoadingPopup::Show() {
  UIBaseScreen::Show();
  Text(tipLbl, Strings::Get(LanguageKey::UI_POPUP_RANK_LOADING_CONTENT));
  StopAllCoroutines();
  StartCoroutine(Tip());
}

engine::Routine RankLoadingPopup::Tip() {
  if (auto* l = tipLbl.Get()) {
    l->gameObject()->SetActive(true);
    l->SetAlpha(0);
  }
  float delay = 0;
  if (auto* t = ta.Get()) {
    t->ResetToBeginning();
    t->PlayForward();
    delay = t->delay;
  }
  // The tip stays for four seconds after the tween's own delay: a delay of 2 gives 6 seconds in
  // all.
  co_await engine::WaitForSeconds(delay + 4);
  if (auto* t = ta.Get()) t->SetEnabled(false);
  if (auto* l = tipLbl.Get()) l->gameObject()->SetActive(false);
}

// Acts on the press and ignores the release, so one tap closes one popup.
void RankLoadingPopup::OnPress(bool pressed) {
  if (!pressed) return;
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

void RankLoadingPopup::Update() {
  if (!isActive()) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
      engine::Input::GetKeyDown(engine::KeyCode::Home))
    OnPress(true);
}

void RankLoadingPopup::Hide() {
  if (auto* t = ta.Get()) t->SetEnabled(false);
  if (auto* l = tipLbl.Get()) l->gameObject()->SetActive(false);
  UIBaseScreen::Hide();
}

void NoNetworkPopup::Init() {
  UIBaseScreen::Init();
  // A tween set beforehand is kept; otherwise the popup's own object is searched first, then its
  // children. Sampling at 0 puts it in its start state.
  if (!tweenAlpha.Get()) {
    tweenAlpha = gameObject()->GetComponent<engine::ui::UITweener>();
    if (!tweenAlpha.Get()) tweenAlpha = gameObject()->GetComponentInChildren<engine::ui::UITweener>(true);
  }
  if (auto* t = tweenAlpha.Get()) t->Sample(0, false);
}

void NoNetworkPopup::Show() {
  UIBaseScreen::Show();
  Text(textLbl, Strings::Get(LanguageKey::UI_TOP_TIP_NET_ERROR));
  StopAllCoroutines();
  StartCoroutine(FadeIn());
}

// Fades the background in, holds it, then closes the popup. Real time is used so that a changed
// game time scale does not stretch it.
engine::Routine NoNetworkPopup::FadeIn() {
  double start = engine::Time::RealtimeSinceStartup();
  float d = 0.2f;
  if (auto* t = tweenAlpha.Get()) {
    t->PlayForward();
    d = t->duration;
  }
  for (;;) {
    float e = static_cast<float>(engine::Time::RealtimeSinceStartup() - start);
    // Leaves before the division below, so a duration of 0 goes straight to the final alpha.
    if (e >= d) break;
    // Runs from 0.1 to 0.8: halfway, at 0.1 s of 0.2 s, the alpha is 0.1 + 0.7 * 0.5 = 0.45.
    if (auto* b = background.Get()) b->SetAlpha(0.1f + (0.8f - 0.1f) * e / d);
    co_await engine::WaitForSecondsRealtime(0);
  }
  if (auto* b = background.Get()) b->SetAlpha(0.8f);
  // The showing time counts from the start of the fade: 2 s with a 0.2 s fade leaves about 1.8 s
  // to wait.
  float left = duartion - static_cast<float>(engine::Time::RealtimeSinceStartup() - start);
  if (left > 0) co_await engine::WaitForSecondsRealtime(left);
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup("NoNetworkPopup");
}

// Stopping the coroutines also cancels the timed close still waiting in FadeIn. The base Hide is
// left to FadeOut, so the popup stays visible while it fades.
void NoNetworkPopup::Hide() {
  StopAllCoroutines();
  StartCoroutine(FadeOut());
}

// Mirrors FadeIn from 0.8 down to 0.1, and only then really hides the popup.
engine::Routine NoNetworkPopup::FadeOut() {
  double start = engine::Time::RealtimeSinceStartup();
  float d = tweenAlpha.Get() ? tweenAlpha.Get()->duration : 0.2f;
  for (;;) {
    float e = static_cast<float>(engine::Time::RealtimeSinceStartup() - start);
    if (e >= d) break;
    if (auto* b = background.Get()) b->SetAlpha(0.8f + (0.1f - 0.8f) * e / d);
    co_await engine::WaitForSecondsRealtime(0);
  }
  if (auto* t = tweenAlpha.Get()) t->SetEnabled(false);
  UIBaseScreen::Hide();
}
