/*
 * Plays the ad side inside the desktop game: a bridge turns method names into requests on a card
 * component, and the card's routines wait in real time before sending answer texts to the listener
 * object. The bridge reads video availability per request and passes it along. Cover sets
 * playing_, which makes the card drop further shows until the current one ends, and also stops and
 * restores game time.
 */
#include "src/app/DesktopAdBridge.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

ENGINE_DEFINE_COMPONENT(DesktopVideoCard)

bool DesktopAdBridge::VideoAvailable() {
  // The command-line flag wins: the stored preference is read only when the flag is absent.
  if (engine::App* app = engine::App::Current(); app && app->Options().Has(kNoVideoFlag))
    return false;
  return engine::Prefs::GetInt(kNoVideoPref, 0) != 1;
}

DesktopVideoCard* DesktopAdBridge::Card() {
  if (card_) return card_.Get();
  engine::GameObject* go = nullptr;
  if (engine::Resources::Exists(kCardTemplate)) go = engine::Resources::Instantiate(kCardTemplate);
  DesktopVideoCard* card = go ? go->GetComponent<DesktopVideoCard>() : nullptr;
  // Covers both a missing template and one without the component; the latter's instance is
  // destroyed first. The bare card has no view or labels, hence the null checks around them, but
  // it still sends its answers.
  if (!card) {
    engine::Log::Error(std::string("The video card ") + kCardTemplate +
                       " could not be loaded; videos play without a picture");
    if (go) engine::Destroy(go);
    go = engine::GameObject::Create("DesktopVideoCard");
    card = go->AddComponent<DesktopVideoCard>();
  }
  engine::DontDestroyOnLoad(go);
  card_ = card;
  return card;
}

void DesktopAdBridge::Call(const std::string& method) {
  engine::Log::Debug("native call " + method);
  if (method == "LoadRewardAd") {
    Card()->Load(VideoAvailable());
  } else if (method == "ShowRewardAD") {
    Card()->ShowRewarded(VideoAvailable());
  } else if (method == "ShowInterAD") {
    Card()->ShowInterstitial();
  } else {
    engine::Log::Warning("The desktop ad side has no method " + method);
  }
}

void DesktopVideoCard::Awake() {
  if (engine::GameObject* v = view.Get()) v->SetActive(false);
}

void DesktopVideoCard::Load(bool videoAvailable) {
  // Without a video the native side stays silent; one pending answer serves every request.
  if (!videoAvailable || loadPending_) return;
  loadPending_ = true;
  StartCoroutine(LoadRoutine());
}

void DesktopVideoCard::ShowRewarded(bool videoAvailable) {
  if (playing_) {
    engine::Log::Warning("A video is already playing; the request is dropped", this);
    return;
  }
  // NoVideoRoutine leaves playing_ false, because it covers nothing.
  StartCoroutine(videoAvailable ? RewardedRoutine() : NoVideoRoutine());
}

void DesktopVideoCard::ShowInterstitial() {
  if (playing_) {
    engine::Log::Warning("A video is already playing; the interstitial is dropped", this);
    return;
  }
  StartCoroutine(InterstitialRoutine());
}

engine::Routine DesktopVideoCard::LoadRoutine() {
  co_await engine::NextFrame();
  co_await engine::WaitForSecondsRealtime(loadSeconds);
  // Cleared before answering, so a listener that requests another load from within the answer is
  // not ignored.
  loadPending_ = false;
  Answer("RewardAdLoaded");
}

engine::Routine DesktopVideoCard::RewardedRoutine() {
  Cover(true, rewardedTitle, rewardedCaption);
  // Answers arrive between frames, never inside the request.
  co_await engine::NextFrame();
  Answer("RewardAdOpen");
  // With countdownFrom = 3 the label shows 3, 2, 1 for a second each. The wait is in real time
  // because Cover has set the time scale to 0.
  for (int n = countdownFrom; n > 0; --n) {
    if (auto* l = countLabel.Get()) l->SetText(std::to_string(n));
    co_await engine::WaitForSecondsRealtime(1.0f);
  }
  // Uncovering first means the listener handles the answers with playing_ cleared and the time
  // scale already restored.
  Cover(false, {}, {});
  Answer("RewardAdShowFinished");
  Answer("RewardAdClosed");
}

engine::Routine DesktopVideoCard::InterstitialRoutine() {
  Cover(true, interstitialTitle, interstitialCaption);
  // Blanks the number a previous rewarded countdown may have left on the shared label.
  if (auto* l = countLabel.Get()) l->SetText({});
  co_await engine::NextFrame();
  co_await engine::WaitForSecondsRealtime(interstitialSeconds);
  Cover(false, {}, {});
  Answer("AdClosed");
}

engine::Routine DesktopVideoCard::NoVideoRoutine() {
  co_await engine::NextFrame();
  Answer("RewardAdClosed");
}

void DesktopVideoCard::Cover(bool on, const std::string& title, const std::string& caption) {
  playing_ = on;
  if (on) {
    if (auto* l = titleLabel.Get()) l->SetText(title);
    if (auto* l = captionLabel.Get()) l->SetText(caption);
    // Remembers the scale for the uncovering: a game at 0.5 goes to 0 and returns to 0.5.
    scaleBefore_ = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
  } else if (engine::Time::TimeScale() == 0) {
    // Somebody else may have set the scale meanwhile; theirs stays.
    engine::Time::SetTimeScale(scaleBefore_);
  }
  if (engine::GameObject* v = view.Get()) v->SetActive(on);
}

void DesktopVideoCard::Answer(const std::string& text) {
  // Looked up by name for each answer, so the listener may be created after the card.
  engine::GameObject* listener = engine::GameObject::Find("OrbisSdkListener");
  if (!listener || !listener->SendMessage("AdCallBack", text))
    engine::Log::Warning("Nobody listens for the ad answer " + text, this);
}
