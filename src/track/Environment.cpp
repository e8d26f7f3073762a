/*
 * Loads environment and sub-environment records from JSON resources and keeps them in a cache that
 * belongs to the current World. Both loaders look in the cache first, read the resource through
 * LoadRecord on a miss and store the result, while SetRecord writes to the same cache directly.
 */
#include "src/track/Environment.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Archive.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace {

// Loaded once per path, so every track of an environment shares its record, as assets are.
struct RecordCache {
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, std::shared_ptr<Environment>, std::less<>> envs;
  std::map<std::string, std::shared_ptr<SubEnv>, std::less<>> subs;
};

RecordCache& Records() {
  return engine::World::Current().Service<RecordCache>();
}

template <class T>
std::shared_ptr<T> LoadRecord(std::string_view path) {
  if (!engine::Resources::Exists(path)) return nullptr;
  const engine::Json* doc = engine::Resources::LoadJson(path);
  if (!doc) return nullptr;
  if (!doc->is_object()) {
    engine::Log::Error("'" + std::string(path) + "' is not a JSON object");
    return nullptr;
  }
  auto record = std::make_shared<T>();
  engine::Archive a(engine::Reading, *doc);
  a.SetSource(std::string(path));
  a.ValueOf(*record);
  // Errors in the fields are only logged; the record is still returned.
  for (const auto& e : a.Errors()) engine::Log::Error(e);
  return record;
}

}  // namespace

std::shared_ptr<Environment> Environment::Load(EnvType type) {
  return LoadPath("Environment/" + engine::EnumName(type));
}

std::shared_ptr<Environment> Environment::LoadPath(std::string_view path) {
  auto& envs = Records().envs;
  auto it = envs.find(path);
  if (it != envs.end()) return it->second;
  auto env = LoadRecord<Environment>(path);
  // Failures are not stored, so a path that gave null is tried again at the next call.
  if (env) envs.emplace(std::string(path), env);
  return env;
}

std::string_view Environment::LanguageKeyName(LanguageKey k) {
  int v = static_cast<int>(k);
  return v >= 0 && v < kLanguageKeyCount ? kLanguageKeyNames[v] : std::string_view();
}

bool Environment::ParseLanguageKey(std::string_view name, LanguageKey& out) {
  for (int i = 0; i < kLanguageKeyCount; ++i)
    if (kLanguageKeyNames[i] == name) {
      out = static_cast<LanguageKey>(i);
      return true;
    }
  // An unknown name leaves out unchanged.
  return false;
}

std::shared_ptr<SubEnv> SubEnv::Load(std::string_view path) {
  auto& subs = Records().subs;
  auto it = subs.find(path);
  if (it != subs.end()) return it->second;
  auto sub = LoadRecord<SubEnv>(path);
  if (sub) subs.emplace(std::string(path), sub);
  return sub;
}

void Environment::SetRecord(const std::string& path, std::shared_ptr<Environment> record) {
  // Replaces a cached record for later loads, while holders of the old one keep it. A null record
  // is stored too and makes those loads answer null.
  Records().envs[path] = std::move(record);
}

void SubEnv::SetRecord(const std::string& path, std::shared_ptr<SubEnv> record) {
  Records().subs[path] = std::move(record);
}
