#include "src/run/GameStats.h"

#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"

GameStats& GameStats::Instance() {
  return engine::World::Current().Service<GameStats>();
}

int GameStats::tutorialUpgradeSkill() const {
  PlayerInfo* profile = PlayerInfo::TryInstance();
  if (!profile) return -1;
  if (engine::Prefs::GetInt("tutorialUpgradeSkill", 0) == 1) return 1;
  if (profile->tutorialCompleted()) return engine::Prefs::HasKey("tutorialUpgradeSkill") ? 1 : 0;
  return -1;
}

void GameStats::tutorialUpgradeSkill(int v) {
  engine::Prefs::SetInt("tutorialUpgradeSkill", v);
}
