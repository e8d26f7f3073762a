#pragma once
// One tap-skill button of the skill panel: choose, locked or chosen. Choosing stores the skill
// as the run controller's "CurrentSkillType", which the in-run gauge fires.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/common/RunTypes.h"

class UseSkill : public engine::Component {
  ENGINE_COMPONENT(UseSkill)

 public:
  DoubleSkillType curskill = DoubleSkillType::Sprint;
  int LimitMaxLevel = 0;
  engine::Ref<engine::GameObject> usebtn, lockbtn, usedbtn;
  engine::Ref<engine::ui::UILabel> locklabel, DescripLabel;
  std::string DescripLankey;
  engine::Ref<engine::ui::UISprite> newtip;
  int locklevel = 0;

  template <class A>
  void Fields(A& a) {
    a("curskill", curskill);
    a("LimitMaxLevel", LimitMaxLevel);
    a("usebtn", usebtn);
    a("lockbtn", lockbtn);
    a("usedbtn", usedbtn);
    a("locklabel", locklabel);
    a("DescripLabel", DescripLabel);
    a("DescripLankey", DescripLankey);
    a("newtip", newtip);
    a("locklevel", locklevel);
  }
  static void Methods(engine::MethodTable<UseSkill>& m) { m.Add("USESkill", &UseSkill::USESkill); }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnChangeskill() { Refresh(); }
  void Refresh();
  void FreshNewTip();
  void USESkill();

 private:
  engine::Event<>::Id changeId_ = 0;
};
