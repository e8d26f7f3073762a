/*
 * Picks the character to show, from the run hook when one is set and otherwise from the profile,
 * and fills the panel's rows with its skills.
 */
#include "src/pickups/CharSkillUICtl.h"

#include "engine/core/GameObject.h"
#include "src/profile/CharSkillConfig.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/RunHooks.h"

ENGINE_DEFINE_COMPONENT(CharSkillUICtl)

void CharSkillUICtl::FreshUI() {
  const RunHooks& h = RunHooks::Instance();
  FreshUI(h.shownCharacter ? h.shownCharacter() : PlayerInfo::Instance().currentCharacter());
}

void CharSkillUICtl::FreshUI(Characters::CharacterType type) {
  int level = PlayerInfo::Instance().amountOfLevel();
  const std::vector<CharSkillInfo>* list = CharSkillConfig::GetCharSkillInfosByChar(type);
  size_t n = list ? list->size() : 0;
  for (size_t i = 0; i < charskill.size(); ++i) {
    CharSkillUI* row = charskill[i].Get();
    if (!row) continue;
    // With two skills, rows 0 and 1 show and the others are hidden.
    bool shown = i < n && i < 4;
    row->gameObject()->SetActive(shown);
    if (!shown) continue;
    const CharSkillInfo& e = (*list)[i];
    // The text key comes from the record of the skill kind, the level and value from the
    // character's own entry.
    const CharSkillInfo* display = CharSkillConfig::GetCharSkillInfo(e.curCharskillType);
    row->FreshUI(display ? display->skillname : std::string(), e.locklevel, level, e.value);
  }
}
