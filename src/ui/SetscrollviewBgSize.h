#pragma once
// The menu's scrolling announcement line: the label takes the next live announcement, the
// sibling scroll bar carries it across in 12 s, a 2 s pause follows, then the next one; with
// none the line's icon and background hide.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

class SetscrollviewBgSize : public engine::Component {
  ENGINE_COMPONENT(SetscrollviewBgSize)

 public:
  engine::Ref<engine::ui::UISprite> Obj;  // the background the scroll view measures
  engine::Ref<engine::ui::UILabel> lab;
  int oriWith = 0;
  engine::Ref<engine::ui::UIScrollBar> bar;
  bool startroll = false;
  float waitTime = 0;
  engine::Ref<engine::GameObject> Obj_Icon;
  engine::Ref<engine::GameObject> Obj_bg;

  template <class A>
  void Fields(A& a) {
    a("Obj", Obj);
    a("oriWith", oriWith);
    a("Obj_Icon", Obj_Icon);
    a("Obj_bg", Obj_bg);
  }
  static void Methods(engine::MethodTable<SetscrollviewBgSize>& m);

  // Starts rolling once, only when an announcement is live.
  void StartRoll();

  void Awake() override;
  void Update() override;

 private:
  void FollowLabel();
  void SetBar(float v);
};
