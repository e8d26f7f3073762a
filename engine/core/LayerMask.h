#pragma once
// The project's 32 layer names, read from assets/Settings/Layers.json ({"layers": [...]}).

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  // -1 when no layer has the name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Bit mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Replaces the table (tests, or a project without the settings file).
  static void SetNames(const std::string (&names)[32]);
  static void Reload();
};

}  // namespace engine
