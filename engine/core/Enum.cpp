/*
 * Turns the text of an enum's declaration list into value and name pairs, then answers lookups in
 * both directions. The constructor parses once and the lookups only read the table, with a direct
 * index when the values allow it and a linear scan otherwise.
 */
#include "engine/core/Enum.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

EnumInfo::EnumInfo(std::string_view decl) {
  long long next = 0;
  size_t pos = 0;
  // A trailing comma leaves an empty last item, which is skipped without using up a value.
  while (pos <= decl.size()) {
    size_t comma = decl.find(',', pos);
    if (comma == std::string_view::npos) comma = decl.size();
    std::string_view item = Trim(decl.substr(pos, comma - pos));
    pos = comma + 1;
    if (item.empty()) continue;
    size_t eq = item.find('=');
    std::string_view name = Trim(item.substr(0, eq));
    if (eq != std::string_view::npos) {
      std::string v(Trim(item.substr(eq + 1)));
      next = std::strtoll(v.c_str(), nullptr, 0);
    }
    // "A, B = 5, C" gives 0, 5, 6: B's 5 differs from its index 1, so NameOf must scan from then
    // on.
    if (next != static_cast<long long>(entries_.size())) contiguous_ = false;
    entries_.push_back({next, std::string(name)});
    ++next;
  }
}

std::string_view EnumInfo::NameOf(long long value) const {
  if (contiguous_) {
    if (value >= 0 && value < static_cast<long long>(entries_.size())) return entries_[value].name;
    return {};
  }
  // When two names share a value, the one declared first is returned.
  for (const auto& e : entries_)
    if (e.value == value) return e.name;
  return {};
}

std::optional<long long> EnumInfo::Parse(std::string_view name, bool ignoreCase) const {
  for (const auto& e : entries_) {
    if (ignoreCase ? EqualsIgnoreCase(e.name, name) : e.name == name) return e.value;
  }
  return std::nullopt;
}

}  // namespace engine
