/*
 * Stores rank-list answers as files and hands them back when asked. Writing passes through Daily,
 * which lets one successful save through per list and then closes a flag in the preferences.
 * Reading checks the stored file and falls back to the packaged copy. The flags carry no date: a
 * caller has to reset them with the setters at the end before a list can be written again.
 */
#include "src/server/Cache.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "src/server/ServerAnswer.h"

namespace {

// 4,194,304 bytes; Read treats a larger file as damaged.
constexpr size_t kMaxFile = 4u << 20;

bool IsListAnswer(const std::string& text) {
  return server_answer::ParseEnvelope(text).has_value();
}

// The text is saved as given, without a check that it is a list answer; Read makes that check
// later.
void Daily(const char* flag, const char* fileName, const char* message, const std::string& text) {
  if (engine::Prefs::GetInt(flag, 0) == 1) return;
  if (!Cache::Save(fileName, text)) return;  // the flag stays 0: a later answer tries again
  engine::Log::Error(message);
  engine::Prefs::SetInt(flag, 1);
}

}  // namespace

std::string Cache::GetPersistentPath(const std::string& fileName) {
  return engine::Application::PersistentDataPath() + "/Rank/" + fileName;
}

std::string Cache::GetStreamingAssetsPath(const std::string& fileName) { return "Rank/" + fileName; }

bool Cache::Save(const std::string& fileName, const std::string& text) {
  std::string dir = engine::Application::PersistentDataPath() + "/Rank";
  // A folder that cannot be made is not reported here; it shows as a failed write below.
  if (!engine::Files::IsDirectory(dir)) engine::Files::CreateDirectories(dir);
  if (!engine::Files::WriteAtomic(GetPersistentPath(fileName), text)) {
    engine::Log::Error("Could not write the rank-list cache " + fileName);
    return false;
  }
  return true;
}

std::optional<std::string> Cache::Read(const std::string& fileName) {
  std::string path = GetPersistentPath(fileName);
  if (engine::Files::Exists(path)) {
    auto text = engine::Files::ReadAll(path);
    if (text && text->size() <= kMaxFile && IsListAnswer(*text)) return text;
    engine::Log::Warning("The rank-list cache " + fileName + " is damaged; it is set aside");
    // An earlier set-aside copy is removed first so that it cannot block the rename. Only the
    // latest damaged file is kept.
    engine::Files::Remove(path + ".damaged");
    engine::Files::Rename(path, path + ".damaged");
  }
  auto seed = engine::Resources::LoadText(GetStreamingAssetsPath(fileName));
  if (!seed) return std::nullopt;
  // The result of the save is ignored on purpose of the return value: the packaged text is
  // returned even when it could not be stored, and the next Read then tries the same again.
  Save(fileName, *seed);
  return seed;
}

// The callback runs before this returns. When there is neither a usable file nor a packaged copy
// it is not called at all, so a caller must not wait for it.
void Cache::ReadAllRank(const std::function<void(const std::string&)>& onComplete) {
  if (auto t = Read(allrank); t && onComplete) onComplete(*t);
}

void Cache::ReadVIPRun(const std::function<void(const std::string&)>& onComplete) {
  if (auto t = Read(dadid); t && onComplete) onComplete(*t);
}

void Cache::WriteAllRank(const std::string& text) {
  Daily("CacheAllRankToday", allrank, "writeallrank", text);
}

void Cache::WriteVIPRun(const std::string& text) {
  Daily("CacheVipRankToday", dadid, "writeaurun", text);
}

// These pairs read and set the flags that Daily tests: true blocks further writes of that list,
// false allows the next one.
bool Cache::IsCacheAllRank() { return engine::Prefs::GetInt("CacheAllRankToday", 0) == 1; }
void Cache::IsCacheAllRank(bool v) { engine::Prefs::SetInt("CacheAllRankToday", v ? 1 : 0); }
bool Cache::IsCacheVipRank() { return engine::Prefs::GetInt("CacheVipRankToday", 0) == 1; }
void Cache::IsCacheVipRank(bool v) { engine::Prefs::SetInt("CacheVipRankToday", v ? 1 : 0); }
