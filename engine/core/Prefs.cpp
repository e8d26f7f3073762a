#include "engine/core/Prefs.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A stored file larger than this is not read (and kept aside as damaged).
constexpr size_t kMaxPrefsBytes = 4u << 20;
// Damaged stores kept aside, newest first: prefs.json.bad, prefs.json.bad.1 ... this many.
constexpr int kKeptAside = 5;

using Value = std::variant<int, float, std::string>;

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// Order does not matter to the store; look-up must stay fast with many keys. The file is
// written with its keys sorted, so the same store always gives the same bytes.
struct Store {
  bool loaded = false;
  bool dirty = false;
  std::unordered_map<std::string, Value, StringHash, std::equal_to<>> values;
};

// nlohmann's plain json keeps objects in a sorted map: parsing is O(n log n), where the ordered
// form would insert each key by a linear search.
using PlainJson = nlohmann::json;

void KeepAside(const std::string& path, const std::string& why) {
  // The newest copy is always ".bad", older ones move down a number; the oldest goes.
  auto name = [&](int k) { return path + ".bad" + (k ? "." + std::to_string(k) : ""); };
  Files::Remove(name(kKeptAside - 1));
  for (int k = kKeptAside - 2; k >= 0; --k)
    if (Files::Exists(name(k))) Files::Rename(name(k), name(k + 1));
  std::string aside = name(0);
  if (Files::Rename(path, aside))
    Log::Error("Stored preferences in " + path + " " + why + "; kept aside as " + aside);
  else
    Log::Error("Stored preferences in " + path + " " + why + "; they could not be kept aside");
}

void Read(Store& s) {
  std::string path = Prefs::FilePath();
  Files::ReadResult r = Files::ReadRegular(path, kMaxPrefsBytes);
  switch (r.status) {
    case Files::ReadResult::Status::Ok:
      break;
    case Files::ReadResult::Status::Missing:
      return;
    case Files::ReadResult::Status::TooLarge:
      KeepAside(path, "are larger than 4 MB");
      return;
    case Files::ReadResult::Status::NotRegular:
      // A pipe or a device is never read; it is not ours to move either.
      Log::Warning("Stored preferences in " + path + " are not a regular file; they are ignored");
      return;
    case Files::ReadResult::Status::Failed:
      Log::Error("Stored preferences in " + path + " cannot be read: " + r.Reason());
      return;
  }
  bool ok = false;
  try {
    PlainJson j = PlainJson::parse(r.bytes);
    if (j.is_object()) {
      s.values.reserve(j.size() * 4);
      auto take = [&](const char* k, auto convert) {
        auto it = j.find(k);
        if (it == j.end() || !it->is_object()) return;
        for (auto& [key, v] : it->items())
          if (auto value = convert(v)) s.values.insert_or_assign(key, std::move(*value));
      };
      take("ints", [](const PlainJson& v) -> std::optional<Value> {
        if (!v.is_number_integer()) return std::nullopt;
        return Value(v.get<int>());
      });
      take("floats", [](const PlainJson& v) -> std::optional<Value> {
        if (!v.is_number()) return std::nullopt;
        return Value(v.get<float>());
      });
      take("strings", [](const PlainJson& v) -> std::optional<Value> {
        if (!v.is_string()) return std::nullopt;
        return Value(v.get<std::string>());
      });
      ok = true;
    }
  } catch (const PlainJson::exception&) {
  }
  if (!ok) {
    s.values.clear();
    KeepAside(path, "are damaged");
  }
}

Store& Raw() {
  static Store s;
  return s;
}

Store& PrefStore() {
  Store& s = Raw();
  if (!s.loaded) {
    s.loaded = true;
    s.dirty = false;
    s.values.clear();
    Read(s);
  }
  return s;
}

template <class T>
const T* Find(std::string_view key) {
  Store& s = PrefStore();
  auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

template <class T>
void Set(std::string_view key, T value) {
  Store& s = PrefStore();
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    if (const T* old = std::get_if<T>(&it->second); old && *old == value) return;
    it->second = Value(std::move(value));
  } else {
    s.values.emplace(std::string(key), Value(std::move(value)));
  }
  s.dirty = true;
}

}  // namespace

std::string Prefs::FilePath() {
  return Files::Join(Application::PersistentDataPath(), "prefs.json");
}

int Prefs::GetInt(std::string_view key, int d) {
  const int* v = Find<int>(key);
  return v ? *v : d;
}

float Prefs::GetFloat(std::string_view key, float d) {
  const float* v = Find<float>(key);
  return v ? *v : d;
}

std::string Prefs::GetString(std::string_view key, std::string_view d) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(d);
}

void Prefs::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  Set(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
  Store& s = PrefStore();
  return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
  Store& s = PrefStore();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void Prefs::DeleteAll() {
  Store& s = PrefStore();
  s.values.clear();
  s.dirty = true;
}

bool Prefs::Dirty() {
  return PrefStore().dirty;
}

bool Prefs::Save() {
  Store& s = PrefStore();
  if (!s.dirty) return true;
  PlainJson ints = PlainJson::object(), floats = PlainJson::object(), strings = PlainJson::object();
  for (const auto& [key, v] : s.values) {
    if (const int* i = std::get_if<int>(&v))
      ints[key] = *i;
    else if (const float* f = std::get_if<float>(&v))
      floats[key] = *f;
    else
      strings[key] = std::get<std::string>(v);
  }
  PlainJson j = PlainJson::object();
  j["floats"] = std::move(floats);
  j["ints"] = std::move(ints);
  j["strings"] = std::move(strings);
  if (!Files::CreateDirectories(Application::PersistentDataPath())) return false;
  std::string text = j.dump(1, ' ', false, PlainJson::error_handler_t::replace);
  if (!Files::WriteAtomic(FilePath(), text)) return false;
  s.dirty = false;
  return true;
}

void Prefs::Reload() {
  Raw().loaded = false;  // without reading the file now
}

}  // namespace engine
