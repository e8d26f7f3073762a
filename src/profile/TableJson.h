#pragma once
// Reading the packaged data tables. The tables are trusted data that come with the game, so a
// malformed value ends the load of its table: the helpers throw TableError, and each loader
// catches it at its edge, logs it with the resource name and keeps what it read so far.

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Archive.h"
#include "engine/core/Enum.h"
#include "engine/core/Json.h"
#include "src/common/LanguageKey.h"

namespace table_json {

using Json = engine::Json;

struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text as JSON; malformed text, or an object naming a member twice, is a TableError naming
// `what`.
Json Parse(std::string_view text, std::string_view what);
// The same without the error: nothing (and no log).
std::optional<Json> TryParse(std::string_view text);

// Members of an object. Each throws when the value has the wrong kind; a missing key leaves
// `out` as it is and answers false.
bool ReadInt(const Json& obj, std::string_view key, int& out);
bool ReadBool(const Json& obj, std::string_view key, bool& out);
bool ReadString(const Json& obj, std::string_view key, std::string& out);
// A string holding an exact LanguageKey name.
bool ReadKey(const Json& obj, std::string_view key, LanguageKey& out);

// A JSON integer that fits in 32 bits.
int AsInt(const Json& value, std::string_view what);
// The string value of a member of a doubly encoded table.
const std::string& AsString(const Json& value, std::string_view what);

// An exact enumeration name.
template <engine::ReflectedEnum E>
E EnumByName(std::string_view name, std::string_view what) {
  auto v = engine::ParseEnum<E>(name);
  if (!v) throw TableError(std::string(what) + ": unknown name \"" + std::string(name) + "\"");
  return *v;
}
template <engine::ReflectedEnum E>
bool ReadEnum(const Json& obj, std::string_view key, E& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return false;
  out = EnumByName<E>(AsString(*it, key), key);
  return true;
}

// Runs `read` on one record of a table; a TableError from it is thrown again with `what` (the
// file and the record) in front, so the message names where the bad value stands.
template <class F>
auto InRecord(std::string_view what, F&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const TableError& e) {
    throw TableError(std::string(what) + ": " + e.what());
  }
}

// An exact LanguageKey name.
LanguageKey KeyByName(std::string_view name, std::string_view what);

// The pieces of a list text joined by "-" (an empty text gives nothing).
std::vector<std::string> SplitDash(std::string_view text);

// Fills a record by field name from its JSON text (enumerations as names or numbers); a text
// that is not JSON or a field of the wrong kind is a TableError.
template <engine::HasFields T>
void ReadRecord(std::string_view text, T& record, std::string_view what) {
  Json doc = Parse(text, what);
  engine::Archive a(engine::Reading, doc);
  a.ValueOf(record);
  if (!a.Ok()) throw TableError(std::string(what) + ": " + a.Errors().front());
}

}  // namespace table_json

// LanguageKey fields in records: an exact name or the key's number.
void ArchiveValue(engine::Archive& a, LanguageKey& key);
