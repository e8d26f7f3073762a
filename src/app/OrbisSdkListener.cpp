/*
 * Turns the text answers that reach AdCallBack into typed ad events, and passes pause, focus and
 * quit notices on to OrbisSdk. The listener reference and the event sit in a service of the
 * current world, so a feature can subscribe before a listener object exists. AdEventSubscription
 * remembers which world issued its id and hands the id back only while that world is current.
 */
#include "src/app/OrbisSdkListener.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/app/AdBridge.h"

ENGINE_DEFINE_COMPONENT(OrbisSdkListener)

namespace {
struct ListenerState {
  engine::Ref<OrbisSdkListener> instance;
  OrbisSdkListener::AdEvent onAdEvent;
};

ListenerState& ListenerData() {
  return engine::World::Current().Service<ListenerState>();
}
}  // namespace

OrbisSdkListener* OrbisSdkListener::Instance() {
  ListenerState& s = ListenerData();
  if (!s.instance) s.instance = engine::FindObjectOfType<OrbisSdkListener>();
  if (!s.instance) {
    engine::GameObject* go = engine::GameObject::Create("OrbisSdkListener");
    engine::DontDestroyOnLoad(go);
    s.instance = go->AddComponent<OrbisSdkListener>();
  }
  return s.instance.Get();
}

OrbisSdkListener::AdEvent& OrbisSdkListener::OnAdEvent() {
  return ListenerData().onAdEvent;
}

void OrbisSdkListener::Awake() {
  OrbisSdk& sdk = OrbisSdk::Instance();
  // An activity that is already set is kept, so a later listener does not replace it.
  if (!sdk.JO) sdk.JO = AdBridge::CurrentActivity();
}

void OrbisSdkListener::AdCallBack(const std::string& text) {
  engine::Log::Error("newsdk Call Back=====" + text, this);
  OrbisSdk& sdk = OrbisSdk::Instance();
  AdEvent& event = OnAdEvent();
  using T = OrbisSdk::AdEventType;
  if (text == "RewardAdShowFinished") {
    engine::Log::Error(
        "newsdk OrbisSdk.Instance.RewardCurID=====" + std::to_string(sdk.RewardCurID), this);
    if (event) event(T::RewardAdShowFinished, sdk.RewardCurID, std::string());
  } else if (text == "RewardAdLoaded") {
    // Set before the event is raised, so a handler that reads the flag already finds the video
    // loaded.
    sdk.RewardVideoIsLoaded = true;
    if (event) event(T::RewardAdLoaded, sdk.RewardCurID, std::string());
  } else if (text == "AdLoaded") {
    if (event) event(T::AdLoaded, 0, std::string());
  }
}

void OrbisSdkListener::OnDestroy() {
  if (auto* w = engine::World::TryCurrent())
    if (auto* s = w->FindService<OrbisSdk>()) s->OnDestroy();
}

void OrbisSdkListener::OnApplicationPause(bool paused) {
  OrbisSdk& sdk = OrbisSdk::Instance();
  if (paused)
    sdk.OnPause();
  else
    sdk.OnResume();
}

// Losing focus maps to OnStop and pausing to OnPause, but both returns map to OnResume, so the SDK
// can be resumed by either notice.
void OrbisSdkListener::OnApplicationFocus(bool focused) {
  OrbisSdk& sdk = OrbisSdk::Instance();
  if (focused)
    sdk.OnResume();
  else
    sdk.OnStop();
}

void OrbisSdkListener::OnApplicationQuit() {
  OrbisSdk::Instance().OnExit();
}

void AdEventSubscription::Subscribe(Handler handler) {
  Unsubscribe();
  if (!handler) return;
  world_ = &engine::World::Current();
  id_ = OrbisSdkListener::OnAdEvent().Add(
      [h = std::move(handler)](OrbisSdk::AdEventType type, int id, std::string tag) {
        h(type, id, tag);
      });
}

void AdEventSubscription::Unsubscribe() {
  // The stored pointer is compared with the current world before it is used, because the world
  // that issued the id may be gone.
  if (id_ != 0 && world_ && world_ == engine::World::TryCurrent())
    if (auto* s = world_->FindService<ListenerState>()) s->onAdEvent.Remove(id_);
  id_ = 0;
  world_ = nullptr;
}
