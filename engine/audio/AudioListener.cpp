#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {

ENGINE_DEFINE_COMPONENT(AudioListener)

float AudioListener::volume = 1.0f;

namespace {
// References read as empty once a listener is gone, so no world teardown order matters.
std::vector<Ref<AudioListener>>& Enabled() {
  static std::vector<Ref<AudioListener>> list;
  return list;
}
}  // namespace

AudioListener* AudioListener::Active() {
  auto& list = Enabled();
  list.erase(
      std::remove_if(list.begin(), list.end(), [](const Ref<AudioListener>& r) { return !r; }),
      list.end());
  for (auto& r : list)
    if (r->IsActiveAndEnabled()) return r.Get();
  return nullptr;
}

void AudioListener::OnEnable() {
  Enabled().emplace_back(this);
}

void AudioListener::OnDisable() {
  auto& list = Enabled();
  list.erase(std::remove(list.begin(), list.end(), Ref<AudioListener>(this)), list.end());
}

}  // namespace engine
