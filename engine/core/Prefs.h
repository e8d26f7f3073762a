#pragma once
// Stored preferences: string-keyed ints, floats and texts in one file, prefs.json in the
// persistent data folder. Changes are written at the end of the frame in which they happen
// (or by Save), always through a temporary file, so a crash never loses the store.

#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes now when anything changed; false when the write failed.
  static bool Save();
  static bool Dirty();
  // Forgets the store in memory; the next use reads the file again (tests, --data-dir).
  static void Reload();
  static std::string FilePath();
};

}  // namespace engine
