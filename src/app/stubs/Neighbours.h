#pragma once
// STAND-IN SEAM, to be removed: what the ad rules ask of the in-run screen, which is not built
// yet. Replace the bodies with the real calls (IngameScreen.Instance, SetBanner) when it lands.

namespace app_neighbours {

struct Standin {
  bool ingameScreen = false;  // IngameScreen.Instance exists
  bool banner = false;        // its banner strip is on
};
Standin& Get();

// IngameScreen.SetBanner when the in-run screen exists; nothing otherwise.
void SetIngameBanner(bool on);

}  // namespace app_neighbours
