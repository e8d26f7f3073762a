/*
 * Fills one skill row with its text and unlock level, and tints it by whether the player has
 * reached that level.
 */
#include "src/pickups/CharSkillUI.h"

#include "engine/core/GameObject.h"
#include "src/profile/MetaText.h"

ENGINE_DEFINE_COMPONENT(CharSkillUI)

void CharSkillUI::FreshUI(const std::string& key, int locklevel, int playerlevel, int val) {
  if (skilldes) skilldes->text = meta_text::Fill0(meta_text::ByName(key), std::to_string(val));
  // Without the level label only the text changes; colours and lock keep their state.
  if (!locklv) return;
  locklv->text = meta_text::Fill0(Strings::Get(LanguageKey::RANK_SCREEN_LV_LABEL),
                                  std::to_string(locklevel));
  // Reaching the level unlocks: locklevel 5 is locked at 4, open at 5.
  bool isLocked = playerlevel < locklevel;
  const float g = 151.0f / 255.0f;
  if (skilldes) skilldes->color = isLocked ? engine::Color{g, g, g, 1} : engine::Color{1, 1, 1, 1};
  if (star)
    star->color = isLocked ? engine::Color{0, 126.0f / 255.0f, 1, 1} : engine::Color{1, 1, 1, 1};
  if (locked) locked->SetActive(isLocked);
}
