#include "src/profile/Achievements.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "src/profile/TableJson.h"

namespace {
struct AchievementTables {
  std::optional<std::vector<Task>> tasks;
  std::optional<std::vector<AchievementInfo>> infos;
};
AchievementTables& AchievementData() {
  return engine::World::Current().Service<AchievementTables>();
}
}  // namespace

std::optional<std::vector<Task>>& Achievements::achievementArray() {
  return AchievementData().tasks;
}
std::optional<std::vector<AchievementInfo>>& Achievements::achievementInfo() {
  return AchievementData().infos;
}

const std::vector<Task>* Achievements::LoadFile() {
  constexpr std::string_view path = "Text/Task/Achievements";
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Info("The file is not exist. (" + std::string(path) + ")");
    return nullptr;
  }
  return ReadText(*text, path);
}

const std::vector<Task>* Achievements::ReadText(std::string_view text, std::string_view source) {
  using table_json::TableError;
  std::vector<Task> tasks(NUMBER_OF_ACHIEVEMENTS);
  std::vector<AchievementInfo> infos(NUMBER_OF_ACHIEVEMENTS);
  try {
    // Text that is not JSON is a load error; a list without elements is only an empty file.
    table_json::Json list = table_json::Parse(text, source);
    if (!list.is_array() || list.empty()) {
      engine::Log::Info("Error, the file is empty. (" + std::string(source) + ")");
      return nullptr;
    }
    for (size_t i = 0; i < static_cast<size_t>(NUMBER_OF_ACHIEVEMENTS) && i < list.size(); ++i) {
      std::string what = std::string(source) + " entry " + std::to_string(i);
      auto parts = table_json::SplitDash(table_json::AsString(list[i], what));
      if (parts.size() < 2) throw TableError(what + ": no \"-\" between task and record");
      tasks[i] = table_json::InRecord(what + " task", [&] { return Task::Parse(parts[0]); });
      table_json::InRecord(what + " record", [&] { infos[i].Parse(parts[1]); });
    }
  } catch (const TableError& e) {
    engine::Log::Error(e.what());
    return nullptr;
  }
  achievementArray() = std::move(tasks);
  achievementInfo() = std::move(infos);
  return &*achievementArray();
}
