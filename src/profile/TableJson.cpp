/*
 * Turns JSON text into checked C++ values for the table loaders. Parsing runs with a callback that
 * notes repeated member names, since the finished object could no longer show them; the Read
 * functions then look a member up, check its kind and only then write the result. Failures surface
 * as TableError carrying a label, except in TryParse, which answers with nothing, and in
 * ArchiveValue, which reports to the archive.
 */
#include "src/profile/TableJson.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "src/profile/Strings.h"

namespace table_json {

namespace {

// A table naming a member twice would lose one of them unseen; the reader refuses it.
struct DuplicateCheck {
  // One list of names for each object still open, innermost last, so the same name in a nested or
  // neighbouring object is no repeat.
  std::vector<std::vector<std::string>> open;
  std::string duplicate;
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        open.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        break;
      case Json::parse_event_t::key: {
        const std::string& key = parsed.get_ref<const std::string&>();
        auto& keys = open.back();
        if (std::find(keys.begin(), keys.end(), key) != keys.end() && duplicate.empty())
          duplicate = key;
        keys.push_back(key);
        break;
      }
      default:
        break;
    }
    // True keeps every value; false would make the parser drop it from the result.
    return true;
  }
};

}  // namespace

Json Parse(std::string_view text, std::string_view what) {
  DuplicateCheck check;
  Json j;
  try {
    // The parser takes its callback by value; std::ref makes it write to this check instead of to
    // a copy, whose finding would be lost.
    j = Json::parse(text.begin(), text.end(), std::ref(check));
  } catch (const Json::exception& e) {
    throw TableError(std::string(what) + ": not JSON (" + e.what() + ")");
  }
  if (!check.duplicate.empty())
    throw TableError(std::string(what) + ": \"" + check.duplicate + "\" is given twice");
  return j;
}

std::optional<Json> TryParse(std::string_view text) {
  DuplicateCheck check;
  Json j = Json::parse(text.begin(), text.end(), std::ref(check), false);
  if (j.is_discarded() || !check.duplicate.empty()) return std::nullopt;
  return j;
}

int AsInt(const Json& value, std::string_view what) {
  if (!value.is_number_integer())
    throw TableError(std::string(what) + ": expected an integer, found " + value.dump());
  // Widened first, so that 2147483648 is refused rather than cut down to an int.
  long long v = value.get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw TableError(std::string(what) + ": " + std::to_string(v) + " is out of range");
  return static_cast<int>(v);
}

const std::string& AsString(const Json& value, std::string_view what) {
  if (!value.is_string())
    throw TableError(std::string(what) + ": expected a string, found " + value.dump());
  return value.get_ref<const std::string&>();
}

bool ReadInt(const Json& obj, std::string_view key, int& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return false;
  // The check comes first, so a value of the wrong kind throws with out unchanged.
  out = AsInt(*it, key);
  return true;
}

bool ReadBool(const Json& obj, std::string_view key, bool& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return false;
  if (!it->is_boolean())
    throw TableError(std::string(key) + ": expected true or false, found " + it->dump());
  out = it->get<bool>();
  return true;
}

bool ReadString(const Json& obj, std::string_view key, std::string& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return false;
  out = AsString(*it, key);
  return true;
}

LanguageKey KeyByName(std::string_view name, std::string_view what) {
  auto key = Strings::KeyByExactName(name);
  if (!key)
    throw TableError(std::string(what) + ": unknown text key \"" + std::string(name) + "\"");
  return *key;
}

bool ReadKey(const Json& obj, std::string_view key, LanguageKey& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return false;
  out = KeyByName(AsString(*it, key), key);
  return true;
}

// Empty pieces are kept: "3--5" gives "3", "" and "5", and a trailing dash adds an empty last
// piece.
std::vector<std::string> SplitDash(std::string_view text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t start = 0;
  while (true) {
    size_t dash = text.find('-', start);
    parts.emplace_back(text.substr(start, dash == std::string_view::npos ? dash : dash - start));
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  return parts;
}

}  // namespace table_json

void ArchiveValue(engine::Archive& a, LanguageKey& key) {
  if (a.IsWriting()) {
    // Written by name, so a stored key survives a change in the order of the keys; key must be a
    // valid index here.
    engine::Json name = std::string(kLanguageKeyNames[static_cast<size_t>(key)]);
    a.ValueOf(name);
    return;
  }
  engine::Json j;
  a.ValueOf(j);
  if (j.is_number_integer()) {
    long long v = j.get<long long>();
    if (v >= 0 && v < kLanguageKeyCount) {
      key = static_cast<LanguageKey>(v);
      return;
    }
    // A failed read leaves key as it was and is noted in the archive, so the caller has to ask
    // a.Ok().
    a.AddError("no text key has the number " + std::to_string(v));
    return;
  }
  if (j.is_string()) {
    if (auto k = Strings::KeyByExactName(j.get<std::string>())) {
      key = *k;
      return;
    }
    a.AddError("unknown text key \"" + j.get<std::string>() + "\"");
    return;
  }
  a.AddError("expected a text key");
}
