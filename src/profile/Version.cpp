/*
 * Hides the notice's child on waking and, after a delay, destroys the whole object if no network
 * is reported. The network check and the popup are reached through hooks, so an unset hook is
 * passed over instead of called.
 */
#include "src/profile/Version.h"

#include "src/app/DelayInvoke.h"
#include "src/app/AppHooks.h"
#include "src/profile/ProfileHooks.h"

ENGINE_DEFINE_COMPONENT(Version)

void Version::Methods(engine::MethodTable<Version>& m) {
  m.Add("ShowUpdate", &Version::ShowUpdate);
  m.Add("GetReward", &Version::GetReward);
  m.Add("CheckUpdate", &Version::CheckUpdate);
}

// Without the start-up (a scene opened on its own) there is no network to ask.
bool Version::NetworkAvailable() {
  const AppHooks& h = AppHooks::Instance();
  // An unset hook and a hook that cannot tell both end up as no network.
  std::optional<bool> up = h.checkNetwork ? h.checkNetwork() : std::nullopt;
  return up.value_or(false);
}

void Version::Awake() {
  Version* self = this;
  StartCoroutine(DelayInvoke::start([self] { self->Check(); }, 3.0f));
  if (child) child->SetActive(false);
}

void Version::Check() {
  if (!NetworkAvailable()) CancelUpdate();
}

void Version::CancelUpdate() {
  engine::Destroy(gameObject());
}

void Version::ShowUpdate() {
  // True opens the popup as the notice; GetReward passes false for the reward.
  if (const auto& show = ProfileHooks::Instance().showUpdatePopup) show(true);
}

void Version::GetReward() {
  if (const auto& show = ProfileHooks::Instance().showUpdatePopup) show(false);
}
