/*
 * Rolls the current character's three pickup skills and applies those that hit to the running
 * game; the draw is kept per world, so replacing it through Draw affects later calls of RollAll.
 */
#include "src/pickups/PickupSkills.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "src/pickups/PowerupModifiers.h"
#include "src/run/CharacterAttachmentCollection.h"
#include "src/run/Game.h"

namespace {
struct SkillDraw {
  std::function<int()> draw;
};
}  // namespace

bool PickupSkills::Roll(int v, const std::function<int()>& draw0to99) {
  if (v < 1) return false;
  int r = draw0to99 ? draw0to99() : engine::Random::Range(0, 100);
  return r <= v;
}

std::function<int()>& PickupSkills::Draw() {
  return engine::World::Current().Service<SkillDraw>().draw;
}

void PickupSkills::RollAll() {
  Game* game = Game::Instance();
  if (!game) return;
  const std::function<int()>& draw = Draw();
  CharacterAttachmentCollection* list = game->attachment;
  // The roll stands before the list test, so a missing list still uses up its draw and the later
  // skills' draws keep their order.
  if (Roll(CharSkillConfig::GetExtraPickup(CharSkillType::magnetic_force), draw) && list)
    list->Add(list->CoinMagnet());
  if (Roll(CharSkillConfig::GetExtraPickup(CharSkillType::guard), draw) && list)
    list->Add(list->Shield());
  if (Roll(CharSkillConfig::GetExtraPickup(CharSkillType::frantic), draw)) game->StartSprint();
}
