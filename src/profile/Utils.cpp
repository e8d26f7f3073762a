/*
 * Provides stateless text helpers: dates with a fallback, scene paths, title case and binary
 * digits. The list form of the path builds on GetLongName, which climbs the parents by recursion.
 */
#include "src/profile/Utils.h"

#include <cctype>

#include "engine/core/Transform.h"

DateTime Utils::StringToDateTime(std::string_view value, DateTime defaultValue) {
  if (value.empty()) return defaultValue;
  return DateTime::Parse(value).value_or(defaultValue);
}

std::string Utils::GetLongName(const engine::Transform* transform) {
  if (!transform) return "";
  return GetLongName(transform->Parent()) + "/" + transform->gameObject()->Name();
}

std::string Utils::GetLongNameList(const std::vector<const engine::Component*>& components) {
  std::string s;
  for (size_t i = 0; i < components.size(); ++i) {
    if (i) s += ", ";
    // A null component adds no path but keeps its separator, as in "/a, , /b".
    if (components[i]) s += GetLongName(components[i]->transform());
  }
  return s;
}

std::string Utils::toTitleCase(std::string_view value) {
  std::string s(value);
  bool start = true;
  for (char& c : s) {
    // The character functions need an unsigned value; a negative char would be undefined
    // behaviour.
    auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      c = static_cast<char>(start ? std::toupper(u) : std::tolower(u));
      start = false;
    } else {
      // Digits and apostrophes do not start a new word, so "don't" becomes "Don't" and "3rd" keeps
      // its small r.
      start = !std::isdigit(u) && c != '\'';
    }
  }
  return s;
}

std::string Utils::GetIntBinaryString(int n) {
  std::string s(32, '0');
  auto u = static_cast<unsigned>(n);
  for (int i = 0; i < 32; ++i)
    if (u & (1u << (31 - i))) s[i] = '1';
  return s;
}
