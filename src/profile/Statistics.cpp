/*
 * Keeps one int per Stat in a fixed array and turns it into save text and back. Writes by enum, by
 * name, Clear and Copy all end in Set(Stat, int), which drops unchanged values, marks the table
 * dirty and calls the handlers. The handler lists stay empty until a first handler is added, so
 * code reading them compares the index with their size first.
 */
#include "src/profile/Statistics.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "src/common/Globals.h"

// Guards the array: an enum cast from a number outside 0 to 31 throws instead of reaching past the
// table.
int Statistics::IndexOf(Stat stat) {
  int i = static_cast<int>(stat);
  if (i < 0 || i >= kStatCount) throw std::invalid_argument("stat");
  return i;
}

int Statistics::Get(Stat stat) const {
  return _values[IndexOf(stat)];
}

void Statistics::Set(Stat stat, int value) {
  int i = IndexOf(stat);
  // An equal value stops here, so neither the dirty flag nor a handler reacts to it.
  if (_values[i] == value) return;
  _values[i] = value;
  dirty_ = true;
  if (i < static_cast<int>(_statChangedHandlers.size())) {
    // A copy is walked because a handler may add or remove handlers of this stat, which would
    // invalidate the iteration.
    auto handlers = _statChangedHandlers[i];
    for (auto& h : handlers) h(stat, value);
  }
}

namespace {
Stat StatByName(std::string_view name) {
  auto s = engine::ParseEnum<Stat>(name, true);
  if (!s) throw std::invalid_argument("Unknown stat " + std::string(name));
  return *s;
}
}  // namespace

int Statistics::Get(std::string_view statName) const {
  return Get(StatByName(statName));
}
void Statistics::Set(std::string_view statName, int value) {
  Set(StatByName(statName), value);
}

void Statistics::AddStatChangedHandler(Stat stat, StatChangedDelegate handler) {
  int i = IndexOf(stat);
  if (_statChangedHandlers.empty()) _statChangedHandlers.resize(kStatCount);
  _statChangedHandlers[i].push_back(std::move(handler));
}

void Statistics::RemoveStatChangedHandler(Stat stat) {
  int i = IndexOf(stat);
  if (i < static_cast<int>(_statChangedHandlers.size())) _statChangedHandlers[i].clear();
}

bool Statistics::AnyListenerForStat(Stat stat) const {
  int i = IndexOf(stat);
  return i < static_cast<int>(_statChangedHandlers.size()) && !_statChangedHandlers[i].empty();
}

void Statistics::Clear() {
  for (int i = 0; i < kStatCount; ++i) Set(static_cast<Stat>(i), 0);
}

// Takes over the values only; this table keeps its own handlers, which hear of each difference.
void Statistics::Copy(const Statistics& source) {
  for (int i = 0; i < kStatCount; ++i) Set(static_cast<Stat>(i), source._values[i]);
}

std::string Statistics::ToString() const {
  std::string s;
  for (int i = 0; i < kStatCount; ++i) {
    // Zeros can be left out because Parse starts from zeros: Diamond 3 and KeysCollected 7 give
    // "Diamond=3;KeysCollected=7".
    if (_values[i] == 0) continue;
    if (!s.empty()) s += ';';
    s += engine::EnumName(static_cast<Stat>(i)) + "=" + std::to_string(_values[i]);
  }
  return s;
}

std::optional<Statistics> Statistics::Parse(std::string_view text) {
  Statistics table;
  if (text.empty()) return table;
  for (const auto& piece : Globals::Split(text, ';')) {
    size_t eq = piece.find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string_view name = std::string_view(piece).substr(0, eq);
    int index = -1;
    if (auto byName = engine::ParseEnum<Stat>(name, true)) {
      index = static_cast<int>(*byName);
    } else if (auto number = Globals::ParseInt(name)) {
      // A stat given by number must lie inside the table.
      if (*number < 0 || *number >= kStatCount) return std::nullopt;
      index = *number;
    } else {
      engine::Log::Warning("Unknown int stat \"" + std::string(name) +
                           "\"encountered while reading statistics: ");
      // Skipped before its value is read, so a name this enum lacks does not lose the rest of the
      // save.
      continue;
    }
    auto value = Globals::ParseInt(std::string_view(piece).substr(eq + 1));
    if (!value) return std::nullopt;
    // Written without Set, so a freshly parsed table is not dirty; a stat given twice keeps the
    // later value.
    table._values[index] = *value;
  }
  return table;
}
