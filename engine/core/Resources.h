#pragma once
// Packaged resources by path under the assets folder: "Text/Upgrades" finds
// assets/Text/Upgrades.json, .txt, .csv or .bytes; templates are loaded once and copied.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

class GameObject;
class Transform;

class Resources {
 public:
  // The file behind a resource path, or nothing (paths leaving the assets folder are refused).
  static std::optional<std::string> FindFile(std::string_view path);
  static bool Exists(std::string_view path) { return FindFile(path).has_value(); }
  // A further folder looked in after the assets folder (a program with resources of its own).
  static void AddSearchFolder(std::string folder);
  static std::optional<std::string> LoadText(std::string_view path);
  // Parsed once and kept; null (and an error log) when missing or malformed.
  static const Json* LoadJson(std::string_view path);
  // The template object (never active itself); null when missing or malformed.
  static GameObject* LoadTemplate(std::string_view path);
  // A copy of the template under parent (or at the root of the active scene).
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

  // Drops kept documents and templates; other asset caches register here.
  static void UnloadUnusedAssets();
  static void AddUnloadHandler(std::function<void()> handler);
  static void ClearCaches();
};

}  // namespace engine
