#pragma once
// The twenty achievements: entry i is combined entry 3 + i of the missions engine. Read once at
// start-up from "Text/Task/Achievements", a list of strings each holding a task object and an
// achievement record joined by "-".

#include <optional>
#include <string_view>
#include <vector>

#include "src/profile/TasksData.h"

class Achievements {
 public:
  static constexpr int NUMBER_OF_ACHIEVEMENTS = 20;

  // Absent until loaded; then exactly NUMBER_OF_ACHIEVEMENTS entries (places the file leaves
  // out hold a task of type none and an empty record).
  static std::optional<std::vector<Task>>& achievementArray();
  static std::optional<std::vector<AchievementInfo>>& achievementInfo();

  // The task array, or null on failure (the arrays stay unset).
  static const std::vector<Task>* LoadFile();
  // The reader over a text, for tools and tests.
  static const std::vector<Task>* ReadText(std::string_view text, std::string_view source);
};
