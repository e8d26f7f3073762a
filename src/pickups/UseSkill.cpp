/*
 * Runs one skill's entry in a chooser, showing one of three buttons: in use, locked or free to
 * use. Refresh works this out from the chosen skill and the player's level each time the entry is
 * enabled. USESkill stores the choice, in Game when there is one and in the preferences otherwise,
 * and then announces it through Game. Awake subscribes to Game's change event and OnDestroy leaves
 * it.
 */
#include "src/pickups/UseSkill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/MetaText.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"

ENGINE_DEFINE_COMPONENT(UseSkill)

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
// Without a Game the saved name decides, and a missing or unknown name falls back to Sprint.
DoubleSkillType Chosen() {
  if (Game* g = Game::Instance()) return g->CurrentSkillType();
  std::string name = engine::Prefs::GetString("CurrentSkillType", "Sprint");
  return engine::ParseEnum<DoubleSkillType>(name).value_or(DoubleSkillType::Sprint);
}
}  // namespace

void UseSkill::Awake() {
  if (Game* g = Game::Instance()) {
    // The listener holds a reference instead of a raw pointer, so a call after this object is gone
    // does nothing.
    engine::Ref<UseSkill> self(this);
    changeId_ = g->OnChangeSkill.Add([self] {
      if (UseSkill* u = self.Get()) u->OnChangeskill();
    });
  }
}

void UseSkill::OnDestroy() {
  if (Game* g = Game::Instance(); g && changeId_) g->OnChangeSkill.Remove(changeId_);
}

void UseSkill::OnEnable() { Refresh(); }

void UseSkill::Refresh() {
  if (curskill == DoubleSkillType::SuperSprint) LimitMaxLevel = 0;
  int level = PlayerInfo::Instance().amountOfLevel();
  if (Chosen() == curskill) {
    Show(usedbtn, true);
    Show(lockbtn, false);
    Show(usebtn, false);
  } else {
    Show(usebtn, level >= LimitMaxLevel);
    Show(lockbtn, level < LimitMaxLevel);
    Show(usedbtn, false);
  }
  if (locklabel)
    locklabel->text =
        meta_text::Fill0(Strings::Get(std::string_view("UNLOCK_LV")), std::to_string(LimitMaxLevel));
  if (DescripLabel &&
      (curskill == DoubleSkillType::AddScore || curskill == DoubleSkillType::GetGold)) {
    // The amount shown is that of the unlock level until the player passes it: limit 5 and level 3
    // give 5, so 2500 for AddScore or 25 for GetGold.
    int a = std::max(LimitMaxLevel, level);
    int v = curskill == DoubleSkillType::AddScore ? a * 500 : a * 5;
    DescripLabel->text = meta_text::Fill0(meta_text::ByName(DescripLankey), std::to_string(v));
  }
  FreshNewTip();
}

void UseSkill::FreshNewTip() {
  if (!newtip) return;
  int level = PlayerInfo::Instance().amountOfLevel();
  // A missing preference reads as -1, which still lets the tip show; only a stored 0 hides it.
  bool on = GameStats::NewSkillTipShow() && level >= locklevel &&
            engine::Prefs::GetInt(std::to_string(locklevel) + "NewSkillTipShow", -1) != 0;
  newtip->SetEnabled(on);
}

void UseSkill::USESkill() {
  if (Game* g = Game::Instance()) {
    g->CurrentSkillType(curskill);
  } else {
    engine::Prefs::SetString("CurrentSkillType", engine::EnumName(curskill));
  }
  Show(usedbtn, true);
  Show(lockbtn, false);
  Show(usebtn, false);
  if (Game* g = Game::Instance()) g->OnChangeSKILL();
  if (PlayerInfo::Instance().tutorialStep() == 1) OrbisSdk::FisrtStatic("Guide_Skill_Equip");
}
