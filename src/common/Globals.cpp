/*
 * Turns the profile's lists and maps into flat text and back. Map writers put a comma after each
 * key and value and cut the last one off; the readers split on commas and take the pieces in
 * pairs. Commas are not escaped, so no key or value may contain one. One bad element makes a list
 * reader reject the whole list, while the string-to-int map reader drops just the bad pair.
 */
#include "src/common/Globals.h"

#include <cctype>
#include <climits>

#include "engine/core/Application.h"

const std::string Globals::AppStoreURL = "test";

std::string Globals::GetUserDataPath() {
  return engine::Application::PersistentDataPath();
}

namespace {
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

std::optional<int> Globals::ParseInt(std::string_view s) {
  s = TrimBlanks(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Blank text and a lone sign both end up empty here and count as no number.
  if (s.empty()) return std::nullopt;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // Stops long digit runs before v can overflow. One past INT_MAX still passes, because
    // "-2147483648" reaches 2147483648 before its sign is applied; the range check below rejects
    // it when positive.
    if (v > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<bool> Globals::ParseBool(std::string_view s) {
  s = TrimBlanks(s);
  // Only the text is lowered, so word must be given in lower case.
  auto eq = [&](std::string_view word) {
    if (s.size() != word.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
    return true;
  };
  if (eq("true")) return true;
  if (eq("false")) return false;
  return std::nullopt;
}

// Empty pieces are kept: "a,,b" gives three, and empty text gives one empty piece.
std::vector<std::string> Globals::Split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t p = s.find(sep, start);
    if (p == std::string_view::npos) {
      out.emplace_back(s.substr(start));
      return out;
    }
    out.emplace_back(s.substr(start, p - start));
    start = p + 1;
  }
}

std::vector<std::string> Globals::convertAllIntToString(const std::vector<int>& values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (int v : values) out.push_back(std::to_string(v));
  return out;
}

std::optional<std::vector<int>> Globals::convertAllStringToInt(
    const std::vector<std::string>& texts) {
  std::vector<int> out;
  out.reserve(texts.size());
  for (const auto& t : texts) {
    auto v = ParseInt(t);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

std::vector<std::string> Globals::convertAllBoolToString(const std::vector<bool>& values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (bool v : values) out.emplace_back(v ? "True" : "False");
  return out;
}

std::optional<std::vector<bool>> Globals::convertAllStringToBool(
    const std::vector<std::string>& texts) {
  std::vector<bool> out;
  out.reserve(texts.size());
  for (const auto& t : texts) {
    auto v = ParseBool(t);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

std::string Globals::convertStringStringDictionaryToString(
    const OrderedMap<std::string, std::string>& map) {
  std::string s;
  // The pairs a=1 and b=2 become "a,1,b,2," before the last comma goes; an empty map gives empty
  // text.
  for (const auto& [k, v] : map) s += k + "," + v + ",";
  return TrimLast(s);
}

OrderedMap<std::string, std::string> Globals::convertStringToStringStringDictionary(
    std::string_view text) {
  OrderedMap<std::string, std::string> out;
  auto items = Split(text, ',');
  // An odd last item is ignored, which also makes empty text an empty map. A repeated key keeps
  // its first place but takes the later value.
  for (size_t i = 0; i + 1 < items.size(); i += 2) out[items[i]] = items[i + 1];
  return out;
}

std::string Globals::convertStringIntDictionaryToString(const OrderedMap<std::string, int>& map) {
  std::string s;
  for (const auto& [k, v] : map) s += k + "," + std::to_string(v) + ",";
  return TrimLast(s);
}

OrderedMap<std::string, int> Globals::convertStringToStringIntDictionary(std::string_view text) {
  OrderedMap<std::string, int> out;
  auto items = Split(text, ',');
  for (size_t i = 0; i + 1 < items.size(); i += 2)
    if (auto v = ParseInt(items[i + 1])) out[items[i]] = *v;
  return out;
}
