#pragma once
// Small shared helpers: the look-up of a scene object by type behind many singletons, tolerant
// date parsing and a few text utilities.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/profile/DateTime.h"

class Utils {
 public:
  // None: a warning and null; several: a warning and the first.
  template <class T>
  static T* FindObject() {
    auto all = engine::FindObjectsOfType<T>();
    if (all.empty()) {
      engine::Log::Warning("Could not find object of type " + T::StaticType().Name() + ".");
      return nullptr;
    }
    if (all.size() > 1)
      engine::Log::Warning("More than one instance found of type " + T::StaticType().Name() + ".");
    return all.front();
  }
  template <class T>
  static T* FindObject(const engine::Component* obj) {
    T* found = engine::FindObjectOfType<T>();
    if (!found)
      engine::Log::Warning("Game object '" + (obj ? obj->Name() : std::string()) +
                           "' could not find object of type " + T::StaticType().Name() + ".");
    return found;
  }

  // Empty text, or one that does not read as a date, gives the default.
  static DateTime StringToDateTime(std::string_view value, DateTime defaultValue);
  // "/root/child/object"; empty for no object.
  static std::string GetLongName(const engine::Transform* transform);
  static std::string GetLongNameList(const std::vector<const engine::Component*>& components);
  static std::string toTitleCase(std::string_view value);
  static std::string GetIntBinaryString(int n);
};
