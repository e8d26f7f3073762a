#pragma once
// The new-best view the celebration screen shows for a new high score: the title and the score,
// then the player taking the place of the last beaten rival, who moves one place down.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

class NewHighScoreHandler : public engine::Component {
  ENGINE_COMPONENT(NewHighScoreHandler)

 public:
  engine::Ref<engine::ui::UILabel> _Title, _highScoreLbl, _myRankLbl, _myScoreLbl, _myNameLbl,
      _otherRankLbl, _otherScoreLbl, _otherNameLbl;
  engine::Ref<engine::ui::UITexture> _myHeadTxt, _otherHeadTxt;
  engine::Ref<engine::Animation> upAnim;

  template <class A>
  void Fields(A& a) {
    a("_Title", _Title);
    a("_highScoreLbl", _highScoreLbl);
    a("_myRankLbl", _myRankLbl);
    a("_myScoreLbl", _myScoreLbl);
    a("_myNameLbl", _myNameLbl);
    a("_myHeadTxt", _myHeadTxt);
    a("_otherRankLbl", _otherRankLbl);
    a("_otherScoreLbl", _otherScoreLbl);
    a("_otherNameLbl", _otherNameLbl);
    a("_otherHeadTxt", _otherHeadTxt);
    a("upAnim", upAnim);
  }

  void Start() override;

 private:
  engine::Routine Run();
};
