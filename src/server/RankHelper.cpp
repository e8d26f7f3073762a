/*
 * Keeps the score and level widgets current between OnEnable and OnDisable by listening to the
 * profile and to ServerManager. Each callback goes through a Ref, so it does nothing once the
 * widget is gone.
 */
#include "src/server/RankHelper.h"

#include "src/profile/PlayerInfo.h"
#include "src/server/ServerManager.h"

ENGINE_DEFINE_COMPONENT(RankHelper)

void RankHelper::OnEnable() {
  PlayerInfo& p = PlayerInfo::Instance();
  // Drops an earlier listener first, so a repeated OnEnable does not add a second one.
  if (levelListener) p.onLevelChanged.Remove(levelListener);
  engine::Ref<RankHelper> self(this);
  levelListener = p.onLevelChanged.Add([self] {
    if (RankHelper* h = self.Get()) h->RefreshLevel();
  });
  ServerManager::Instance().RegisterOnScoreChange(this, [self] {
    if (RankHelper* h = self.Get()) h->RefreshScore();
  });
  // Catches up with changes made while nothing was listening.
  RefreshScore();
  RefreshLevel();
}

void RankHelper::OnDisable() {
  if (PlayerInfo* p = PlayerInfo::TryInstance(); p && levelListener) p->onLevelChanged.Remove(levelListener);
  levelListener = 0;
  ServerManager::Instance().UnregisterOnScoreChange(this);
}

void RankHelper::RefreshScore() {
  if (engine::ui::UILabel* l = scoreLbl.Get()) l->SetText(std::to_string(PlayerInfo::Instance().highestScore()));
}

void RankHelper::RefreshLevel() {
  if (NumberSprite* n = scoreMultiplier.Get()) n->SetLevelNumber(PlayerInfo::Instance().amountOfLevel());
}
