#pragma once
// Version comparison, digit counts, render layers over a hierarchy and dates in stored
// preferences.

#include <string>
#include <string_view>

#include "src/profile/DateTime.h"

namespace engine {
class Transform;
}

class Utility {
 public:
  // Left part minus right part at the first difference; missing parts count 0.
  static int CompareVersions(std::string_view leftVersion, std::string_view rightVersion);
  // 1 for 0; the sign is not counted.
  static int NumberOfDigits(int number);
  static void SetLayerRecursively(engine::Transform* t, int layer);
  // "yyyy-MM-dd HH:mm:ss".
  static void SaveDateTimeInPlayerPrefs(const std::string& key, DateTime dt);
  // A key never stored reads as now (UTC); a text that does not read as a date as long ago, so
  // a wait measured from it is over.
  static DateTime GetDateTimeInPlayerPrefs(const std::string& key);
};
