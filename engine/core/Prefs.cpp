#include "engine/core/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
struct Store {
  bool loaded = false;
  bool dirty = false;
  Json ints = Json::object(), floats = Json::object(), strings = Json::object();
};

Store& S() {
  static Store s;
  if (!s.loaded) {
    s.loaded = true;
    s.dirty = false;
    s.ints = Json::object();
    s.floats = Json::object();
    s.strings = Json::object();
    std::string path = Prefs::FilePath();
    if (auto text = Files::ReadAll(path)) {
      bool ok = false;
      try {
        Json j = Json::parse(*text);
        if (j.is_object()) {
          auto take = [&](const char* k, Json& into, bool (Json::*test)() const) {
            auto it = j.find(k);
            if (it == j.end() || !it->is_object()) return;
            for (auto& [key, v] : it->items())
              if ((v.*test)()) into[key] = v;
          };
          take("ints", s.ints, &Json::is_number_integer);
          take("floats", s.floats, &Json::is_number);
          take("strings", s.strings, &Json::is_string);
          ok = true;
        }
      } catch (const Json::exception&) {
      }
      if (!ok) {
        std::string aside = path + ".bad";
        Log::Error("Stored preferences in " + path + " are damaged; kept aside as " + aside);
        Files::Rename(path, aside);
      }
    }
  }
  return s;
}

void EraseOthers(Store& s, const std::string& key, Json* keep) {
  if (keep != &s.ints) s.ints.erase(key);
  if (keep != &s.floats) s.floats.erase(key);
  if (keep != &s.strings) s.strings.erase(key);
}
}  // namespace

std::string Prefs::FilePath() {
  return Files::Join(Application::PersistentDataPath(), "prefs.json");
}

int Prefs::GetInt(std::string_view key, int d) {
  Store& s = S();
  auto it = s.ints.find(key);
  return it == s.ints.end() ? d : it->get<int>();
}

float Prefs::GetFloat(std::string_view key, float d) {
  Store& s = S();
  auto it = s.floats.find(key);
  return it == s.floats.end() ? d : it->get<float>();
}

std::string Prefs::GetString(std::string_view key, std::string_view d) {
  Store& s = S();
  auto it = s.strings.find(key);
  return it == s.strings.end() ? std::string(d) : it->get<std::string>();
}

void Prefs::SetInt(std::string_view key, int value) {
  Store& s = S();
  std::string k(key);
  auto it = s.ints.find(k);
  if (it != s.ints.end() && it->get<int>() == value) return;
  EraseOthers(s, k, &s.ints);
  s.ints[k] = value;
  s.dirty = true;
}

void Prefs::SetFloat(std::string_view key, float value) {
  Store& s = S();
  std::string k(key);
  auto it = s.floats.find(k);
  if (it != s.floats.end() && it->get<float>() == value) return;
  EraseOthers(s, k, &s.floats);
  s.floats[k] = value;
  s.dirty = true;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  Store& s = S();
  std::string k(key);
  auto it = s.strings.find(k);
  if (it != s.strings.end() && it->get<std::string>() == value) return;
  EraseOthers(s, k, &s.strings);
  s.strings[k] = std::string(value);
  s.dirty = true;
}

bool Prefs::HasKey(std::string_view key) {
  Store& s = S();
  return s.ints.contains(key) || s.floats.contains(key) || s.strings.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
  Store& s = S();
  if (!HasKey(key)) return;
  EraseOthers(s, std::string(key), nullptr);
  s.dirty = true;
}

void Prefs::DeleteAll() {
  Store& s = S();
  s.ints = Json::object();
  s.floats = Json::object();
  s.strings = Json::object();
  s.dirty = true;
}

bool Prefs::Dirty() {
  return S().dirty;
}

bool Prefs::Save() {
  Store& s = S();
  if (!s.dirty) return true;
  Json j = Json::object();
  j["ints"] = s.ints;
  j["floats"] = s.floats;
  j["strings"] = s.strings;
  if (!Files::CreateDirectories(Application::PersistentDataPath())) return false;
  if (!Files::WriteAtomic(FilePath(), DumpJson(j, 1))) return false;
  s.dirty = false;
  return true;
}

void Prefs::Reload() {
  S().loaded = false;
}

}  // namespace engine
