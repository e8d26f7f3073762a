#pragma once
// Text codecs for the profile's arrays and maps inside the save file, plus the folder of the
// save files. The text forms are part of the file format: separators, order and the tolerance
// on reading must stay as they are.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "src/common/OrderedMap.h"

class Globals {
 public:
  static const std::string AppStoreURL;
  static std::string GetUserDataPath();

  // Numbers as the save file writes them: optional blanks and sign around decimal digits.
  static std::optional<int> ParseInt(std::string_view s);
  // "True"/"False" in any letter case, blanks around allowed.
  static std::optional<bool> ParseBool(std::string_view s);
  static std::vector<std::string> Split(std::string_view s, char sep);

  static std::vector<std::string> convertAllIntToString(const std::vector<int>& values);
  // Fails (nothing) when any element does not parse.
  static std::optional<std::vector<int>> convertAllStringToInt(
      const std::vector<std::string>& texts);
  static std::vector<std::string> convertAllBoolToString(const std::vector<bool>& values);
  static std::optional<std::vector<bool>> convertAllStringToBool(
      const std::vector<std::string>& texts);

  static std::string convertStringStringDictionaryToString(
      const OrderedMap<std::string, std::string>& map);
  static OrderedMap<std::string, std::string> convertStringToStringStringDictionary(
      std::string_view text);
  static std::string convertStringIntDictionaryToString(const OrderedMap<std::string, int>& map);
  static OrderedMap<std::string, int> convertStringToStringIntDictionary(std::string_view text);

  template <engine::ReflectedEnum E>
  static std::string convertEnumBoolDictionaryToString(const OrderedMap<E, bool>& map) {
    std::string s;
    for (const auto& [k, v] : map) s += engine::EnumName(k) + "," + (v ? "True" : "False") + ",";
    return TrimLast(s);
  }

  template <engine::ReflectedEnum E>
  static OrderedMap<E, bool> convertStringToEnumBoolDictionary(std::string_view text) {
    OrderedMap<E, bool> out;
    auto items = Split(text, ',');
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
      auto key = engine::ParseEnum<E>(items[i]);
      if (!key) continue;
      if (auto v = ParseBool(items[i + 1])) out[*key] = *v;
    }
    return out;
  }

  template <engine::ReflectedEnum E>
  static std::string convertEnumIntDictionaryToString(const OrderedMap<E, int>& map) {
    std::string s;
    for (const auto& [k, v] : map) s += engine::EnumName(k) + "," + std::to_string(v) + ",";
    return TrimLast(s);
  }

  template <engine::ReflectedEnum E>
  static OrderedMap<E, int> convertStringToEnumIntDictionary(std::string_view text) {
    OrderedMap<E, int> out;
    auto items = Split(text, ',');
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
      auto key = engine::ParseEnum<E>(items[i]);
      if (!key) continue;
      if (auto v = ParseInt(items[i + 1]))
        out[*key] = *v;
      else
        engine::Log::Error("Source string could not parse int");
    }
    return out;
  }

  // Entries with an empty array are left out: they mean the same as no entry.
  template <engine::ReflectedEnum E>
  static std::string convertEnumIntArrayDictionaryToString(
      const OrderedMap<E, std::vector<int>>& map) {
    std::string s;
    for (const auto& [k, values] : map) {
      if (values.empty()) continue;
      std::string inner;
      for (int v : values) inner += std::to_string(v) + ",";
      s += engine::EnumName(k) + "-" + TrimLast(inner) + ";";
    }
    return TrimLast(s);
  }

  template <engine::ReflectedEnum E>
  static OrderedMap<E, std::vector<int>> convertStringToEnumIntArrayDictionary(
      std::string_view text) {
    OrderedMap<E, std::vector<int>> out;
    for (const auto& piece : Split(text, ';')) {
      if (piece.empty()) continue;
      auto parts = Split(piece, '-');
      if (parts.size() != 2) continue;
      auto key = engine::ParseEnum<E>(parts[0]);
      if (!key) continue;
      std::vector<int> values;
      for (const auto& item : Split(parts[1], ',')) values.push_back(ParseInt(item).value_or(0));
      out[*key] = std::move(values);
    }
    return out;
  }

 private:
  static std::string TrimLast(std::string s) {
    if (!s.empty()) s.pop_back();
    return s;
  }
};
