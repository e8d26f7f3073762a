/*
 * Builds a list as long as the longer of the two map lists and installs it after the mode; with 3
 * far maps and 1 near map, entries 1 and 2 get colour only.
 */
#include "src/track/SerializedLightmapSetting.h"

#include <algorithm>

ENGINE_DEFINE_COMPONENT(SerializedLightmapSetting)

void SerializedLightmapSetting::RefreshLightmapSettings(const Maps* far, const Maps* near) {
  engine::LightmapSettings::SetLightmapsMode(mode);
  size_t nf = far ? far->size() : 0, nn = near ? near->size() : 0;
  size_t n = std::max(nf, nn);
  std::vector<engine::LightmapData> maps(n);
  for (size_t i = 0; i < n; ++i) {
    if (i < nf) maps[i].lightmapColor = (*far)[i];
    if (i < nn) maps[i].lightmapDir = (*near)[i];
  }
  engine::LightmapSettings::SetLightmaps(std::move(maps));
}
