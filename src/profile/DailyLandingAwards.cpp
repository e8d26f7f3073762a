/*
 * Reads the list of log-in awards from JSON text and serves them by day number. LoadFile fetches
 * the text, ReadText decodes each day through DailyLandingAward::Parse into a fresh list, and the
 * shared table of the current world is replaced only when all days were read.
 */
#include "src/profile/DailyLandingAwards.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "src/profile/TableJson.h"

namespace {
struct DailyTable {
  std::vector<DailyLandingAward> awards;
};

// An absent key is silent; a value that is no string or names nothing in the enumeration is
// logged. Either way the field keeps its value and the rest of the record is still read, unlike
// malformed JSON, which throws.
template <class E>
void ReadNamed(const table_json::Json& j, std::string_view key, E& out, std::string_view json,
               std::string_view source) {
  auto it = j.find(key);
  if (it == j.end()) return;
  std::optional<E> v;
  if (it->is_string()) v = engine::ParseEnum<E>(it->template get<std::string>());
  if (v) {
    out = *v;
    return;
  }
  std::string where =
      source.empty() ? std::string(key) : std::string(source) + ": " + std::string(key);
  engine::Log::Info("Parse Error." + std::string(json) + " (" + where + ")");
}
}  // namespace

DailyLandingAward& DailyLandingAward::Parse(std::string_view json) {
  return Parse(json, {});
}

DailyLandingAward& DailyLandingAward::Parse(std::string_view json, std::string_view source) {
  table_json::Json j = table_json::Parse(json, "daily award");
  if (!j.is_object()) throw table_json::TableError("daily award: expected an object");
  ReadNamed(j, "type", type, json, source);
  table_json::ReadInt(j, "Amount", Amount);
  ReadNamed(j, "chestType", chestType, json, source);
  ReadNamed(j, "characterType", characterType, json, source);
  table_json::ReadInt(j, "characterThemeIndex", characterThemeIndex);
  return *this;
}

std::vector<DailyLandingAward>& DailyLandingAwards::awards() {
  return engine::World::Current().Service<DailyTable>().awards;
}

const DailyLandingAward* DailyLandingAwards::GetDailyLandingAwardByID(int id) {
  auto& list = awards();
  // Checked before the shift to a 0-based index: in a table of 7 days, id 7 reads index 6, while 0
  // and 8 give null.
  if (id < 1 || id > static_cast<int>(list.size())) return nullptr;
  return &list[id - 1];
}

bool DailyLandingAwards::LoadFile() {
  constexpr std::string_view path = "Text/dailyLanding";
  auto text = engine::Resources::LoadText(path);
  if (!text || text->empty()) {
    engine::Log::Error("DailyLandingAwards: " + std::string(path) + " is missing or empty");
    return false;
  }
  return ReadText(*text, path);
}

bool DailyLandingAwards::ReadText(std::string_view text, std::string_view source) {
  std::vector<DailyLandingAward> list;
  try {
    table_json::Json doc = table_json::Parse(text, source);
    if (!doc.is_array()) throw table_json::TableError(std::string(source) + ": not a list");
    // An empty list is refused without a log line and leaves the current table untouched.
    if (doc.empty()) return false;
    for (size_t i = 0; i < doc.size(); ++i) {
      std::string what = std::string(source) + " day " + std::to_string(i + 1);
      // Each day is a string holding JSON, parsed a second time into the element just added, so
      // position i in the document stays day i + 1.
      const std::string& record = table_json::AsString(doc[i], what);
      table_json::InRecord(what, [&] { list.emplace_back().Parse(record, what); });
    }
  } catch (const table_json::TableError& e) {
    engine::Log::Error(e.what());
    return false;
  }
  // Replacing the list invalidates pointers handed out earlier by GetDailyLandingAwardByID.
  awards() = std::move(list);
  return true;
}
