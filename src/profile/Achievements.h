#pragma once
// The achievement table. For now only its fixed size; the loader of "Text/Task/Achievements"
// comes with the mission tables.

class Achievements {
 public:
  static constexpr int NUMBER_OF_ACHIEVEMENTS = 20;
};
