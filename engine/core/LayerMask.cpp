/*
 * Keeps one process-wide table of 32 layer names and answers lookups between names, indices and
 * bit masks. The table fills itself from the settings on first use; SetNames overwrites it in
 * memory and Reload reads the settings again, dropping such names.
 */
#include "engine/core/LayerMask.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {
struct Table {
  std::string names[32];
  bool loaded = false;
};
Table& Get() {
  static Table t;
  if (!t.loaded) {
    // Set before reading, so a missing or malformed file is not retried on each lookup.
    t.loaded = true;
    for (auto& n : t.names) n.clear();
    t.names[0] = "Default";
    if (const Json* j = Resources::LoadJson("Settings/Layers")) {
      auto it = j->find("layers");
      if (it != j->end() && it->is_array()) {
        for (size_t i = 0; i < it->size() && i < 32; ++i)
          if ((*it)[i].is_string()) t.names[i] = (*it)[i].get<std::string>();
      } else {
        Log::Error("Settings/Layers: \"layers\" must be a list of names");
      }
    }
  }
  return t;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unused slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  Table& t = Get();
  for (int i = 0; i < 32; ++i)
    if (t.names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Get().names[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    // Names at indices 0 and 3 give 1 | 8 = 9.
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

void LayerMask::SetNames(const std::string (&names)[32]) {
  Table& t = Get();
  for (int i = 0; i < 32; ++i) t.names[i] = names[i];
}

void LayerMask::Reload() {
  Get().loaded = false;
  Get();
}

}  // namespace engine
