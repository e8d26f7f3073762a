/*
 * Gathers independent static helpers for version texts, digit counts, layers and stored dates. The
 * two date methods form a pair: one writes the ISO text under a key and the other parses it back,
 * with separate answers for a missing key and an unreadable text.
 */
#include "src/profile/Utility.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "src/common/Globals.h"

int Utility::CompareVersions(std::string_view leftVersion, std::string_view rightVersion) {
  auto left = Globals::Split(leftVersion, '.');
  auto right = Globals::Split(rightVersion, '.');
  size_t n = std::max(left.size(), right.size());
  for (size_t i = 0; i < n; ++i) {
    // Parts compare as numbers, so "1.10" is above "1.9" by 1 and "1.2" equals "1.2.0". A part
    // that is not a number counts as 0.
    int l = i < left.size() ? Globals::ParseInt(left[i]).value_or(0) : 0;
    int r = i < right.size() ? Globals::ParseInt(right[i]).value_or(0) : 0;
    if (l != r) return l - r;
  }
  return 0;
}

int Utility::NumberOfDigits(int number) {
  // Widened first, because -2147483648 has no positive int; it gives 10 digits.
  long long n = std::llabs(static_cast<long long>(number));
  int digits = 1;
  while (n >= 10) {
    n /= 10;
    ++digits;
  }
  return digits;
}

void Utility::SetLayerRecursively(engine::Transform* t, int layer) {
  if (!t) return;
  t->gameObject()->SetLayer(layer);
  for (engine::Transform* child : t->Children()) SetLayerRecursively(child, layer);
}

void Utility::SaveDateTimeInPlayerPrefs(const std::string& key, DateTime dt) {
  engine::Prefs::SetString(key, dt.ToIsoString());
}

DateTime Utility::GetDateTimeInPlayerPrefs(const std::string& key) {
  std::string text = engine::Prefs::GetString(key, "-1");
  // "-1" stands for a key never stored, so storing that very text would read as now too.
  if (text == "-1") return Clock::UtcNow();
  if (auto d = DateTime::Parse(text)) return *d;
  engine::Log::Warning("Stored date " + key + " does not read as a date");
  return DateTime::MinValue();
}
