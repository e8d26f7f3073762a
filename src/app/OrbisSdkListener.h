#pragma once
// Receives the native side's answers: the persistent object "OrbisSdkListener" is sent the
// answer text by the method name "AdCallBack", and the listener raises one ad event for each
// answer that means something (a loaded or a finished video). Features that pay for a video
// listen to OnAdEvent and act only on (RewardAdShowFinished, their own reward id).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/app/OrbisSdk.h"

namespace engine {
class World;
}

class OrbisSdkListener : public engine::Component {
  ENGINE_COMPONENT(OrbisSdkListener)

 public:
  // (answer, reward id, tag); the tag is always empty.
  using AdEvent = engine::Event<OrbisSdk::AdEventType, int, std::string>;

  // The listener of the loaded scenes; made on a new persistent object "OrbisSdkListener"
  // when there is none.
  static OrbisSdkListener* Instance();
  // One for the class (one per world).
  static AdEvent& OnAdEvent();

  static void Methods(engine::MethodTable<OrbisSdkListener>& m) {
    m.Add("AdCallBack", &OrbisSdkListener::AdCallBack);
  }
  // Entry of every native answer.
  void AdCallBack(const std::string& text);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
};

// A feature's single subscription to OnAdEvent: Subscribe drops the earlier one first, so an
// object enabled twice still hears each answer once; Unsubscribe (and the destructor) removes
// it.
class AdEventSubscription {
 public:
  using Handler = std::function<void(OrbisSdk::AdEventType, int, const std::string&)>;

  AdEventSubscription() = default;
  ~AdEventSubscription() { Unsubscribe(); }
  AdEventSubscription(const AdEventSubscription&) = delete;
  AdEventSubscription& operator=(const AdEventSubscription&) = delete;

  void Subscribe(Handler handler);
  void Unsubscribe();
  bool Subscribed() const { return id_ != 0; }

 private:
  engine::World* world_ = nullptr;
  uint64_t id_ = 0;
};
