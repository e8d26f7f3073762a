/*
 * Awake takes the front widget from its own object, then sets the depth and name of the assigned
 * shadow. Start runs the first full sync through UpdateT, and Update repeats it only while
 * updateDynamically is set; otherwise a later change to the front reaches the shadow through a
 * call to UpdateNow. The sprite and text subclasses plug their copying into UpdateT by overriding
 * withUpdate.
 */
#pragma once
// Keeps a shadow widget one depth below a front widget, at a fixed offset, with the same sprite
// or text and its own colour.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

template <class W>
class UIShadowHelper : public engine::Component {
 public:
  engine::Ref<W> shadow;
  bool updateDynamically = false;
  engine::Vector3 shadowOffset;

  template <class A>
  void Fields(A& a) {
    a("shadow", shadow);
    a("updateDynamically", updateDynamically);
    a("shadowOffset", shadowOffset);
  }

  engine::Ref<W> _front;
  engine::Ref<engine::Transform> _frontTransform, _shadowTransform;

  void Awake() override {
    _front = GetComponent<W>();
    _frontTransform = transform();
    if (W* s = shadow.Get()) {
      _shadowTransform = s->transform();
      if (W* f = _front.Get()) s->depth = f->depth - 1;
      s->gameObject()->SetName(gameObject()->Name() + "Shadow");
    }
  }
  void OnEnable() override {
    // A shadow on this same object is skipped, since toggling it would toggle the helper's own
    // object.
    if (W* s = shadow.Get(); s && s->gameObject() != gameObject()) s->gameObject()->SetActive(true);
  }
  void OnDisable() override {
    if (W* s = shadow.Get(); s && s->gameObject() != gameObject())
      s->gameObject()->SetActive(false);
  }
  void Start() override { UpdateT(); }
  void Update() override {
    // With one widget in both roles, each UpdateT would lower its depth by one and move it by the
    // offset again; once the reference is dropped, UpdateT returns early.
    if (_front.Get() && _front.Get() == shadow.Get()) {
      engine::Log::Error("front and shadow label are the same!", gameObject());
      shadow.Reset();
    }
    if (updateDynamically) {
      if (!_shadowTransform && shadow) _shadowTransform = shadow->transform();
      UpdateT();
    }
  }
  void UpdateNow() { UpdateT(); }

 protected:
  virtual void withUpdate() {}
  void UpdateT() {
    W* s = shadow.Get();
    W* f = _front.Get();
    if (!s || !f) return;
    withUpdate();
    if (f->depth != s->depth + 1) s->depth = f->depth - 1;
    // Local positions are combined here, so the offset holds on screen only when both widgets'
    // parents share the same space.
    s->transform()->SetLocalPosition(f->transform()->LocalPosition() + shadowOffset);
  }
};

class UISpriteShadowHelper : public UIShadowHelper<engine::ui::UISprite> {
  ENGINE_COMPONENT(UISpriteShadowHelper)

 public:
  engine::Color frontColor = engine::Color::White();
  engine::Color shadowColor{1, 0, 1, 1};
  template <class A>
  void Fields(A& a) {
    UIShadowHelper::Fields(a);
    a("frontColor", frontColor);
    a("shadowColor", shadowColor);
  }

 protected:
  void withUpdate() override;
};

class UITextShadowHelper : public UIShadowHelper<engine::ui::UILabel> {
  ENGINE_COMPONENT(UITextShadowHelper)

 public:
  engine::Color frontColor = engine::Color::White();
  engine::Color shadowColor{1, 0, 1, 1};
  template <class A>
  void Fields(A& a) {
    UIShadowHelper::Fields(a);
    a("frontColor", frontColor);
    a("shadowColor", shadowColor);
  }

 protected:
  void withUpdate() override;
};
