/*
 * Declares six components that share one pattern on top of UITweener: two ends, a reader and a
 * writer for the property, and an OnUpdate that blends between the ends. A tween can be set up
 * through its fields, or started from code with the static Begin, which overwrites both ends. The
 * SetStart and SetEnd overrides copy the object's present state into an end.
 */
#pragma once
// The tweens: position, scale, alpha (of a widget or panel), colour, rotation and size.

#include "engine/core/Math.h"
#include "engine/ui/UITweener.h"

namespace engine::ui {

// Only pointers to these are used here, so the full headers are left to the source file.
class UIRect;
class UIWidget;

class TweenPosition : public UITweener {
  ENGINE_COMPONENT(TweenPosition)

 public:
  Vector3 from, to;
  // Applies to reading and writing alike, so from and to must both be given in the chosen space.
  bool worldSpace = false;
  template <class A>
  void Fields(A& a) {
    // The base's fields are visited first, then this tween's own. The visitor sees the quoted
    // names, so renaming a member does not change them.
    UITweener::Fields(a);
    a("from", from);
    a("to", to);
    a("worldSpace", worldSpace);
  }
  Vector3 value() const;
  void SetValue(Vector3 v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenPosition* Begin(GameObject* go, float duration, Vector3 position);

 protected:
  // The position blend depends on f alone; finished is ignored.
  void OnUpdate(float f, bool finished) override;
};

class TweenScale : public UITweener {
  ENGINE_COMPONENT(TweenScale)

 public:
  // Both ends start at one, so a tween with no ends set holds normal size instead of shrinking the
  // object to nothing.
  Vector3 from = Vector3::One(), to = Vector3::One();
  template <class A>
  void Fields(A& a) {
    UITweener::Fields(a);
    a("from", from);
    a("to", to);
  }
  Vector3 value() const;
  void SetValue(Vector3 v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenScale* Begin(GameObject* go, float duration, Vector3 scale);

 protected:
  void OnUpdate(float f, bool finished) override;
};

class TweenAlpha : public UITweener {
  ENGINE_COMPONENT(TweenAlpha)

 public:
  float from = 1, to = 1;
  template <class A>
  void Fields(A& a) {
    UITweener::Fields(a);
    a("from", from);
    a("to", to);
  }
  // The widget or panel on the same object.
  UIRect* Target() const;
  // The alpha the target has now, not the blended value; 1 when there is no target.
  float value() const;
  void SetValue(float v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenAlpha* Begin(GameObject* go, float duration, float alpha);

 protected:
  void OnUpdate(float f, bool finished) override;
};

class TweenColor : public UITweener {
  ENGINE_COMPONENT(TweenColor)

 public:
  Color from = Color::White(), to = Color::White();
  template <class A>
  void Fields(A& a) {
    UITweener::Fields(a);
    a("from", from);
    a("to", to);
  }
  // Null when the object has no widget; the colour then reads as white and writes are dropped.
  UIWidget* Target() const;
  Color value() const;
  void SetValue(Color c);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenColor* Begin(GameObject* go, float duration, Color color);

 protected:
  void OnUpdate(float f, bool finished) override;
};

class TweenRotation : public UITweener {
  ENGINE_COMPONENT(TweenRotation)

 public:
  Vector3 from, to;  // Euler degrees
  // Off, the three angles are mixed one by one; on, the ends become quaternions and are blended
  // with Slerp.
  bool quaternionLerp = false;
  template <class A>
  void Fields(A& a) {
    UITweener::Fields(a);
    a("from", from);
    a("to", to);
    a("quaternionLerp", quaternionLerp);
  }
  Quaternion value() const;
  void SetValue(Quaternion q);
  void SetStartToCurrentValue() override;
  void SetEndToCurrentValue() override;
  static TweenRotation* Begin(GameObject* go, float duration, Vector3 eulerTo);

 protected:
  void OnUpdate(float f, bool finished) override;
};

// The widget's width and height.
class TweenSize : public UITweener {
  ENGINE_COMPONENT(TweenSize)

 public:
  // Stored as fractions so that the blend stays smooth; SetValue rounds to whole units only when
  // writing.
  Vector2 from{100, 100}, to{100, 100};
  template <class A>
  void Fields(A& a) {
    UITweener::Fields(a);
    a("from", from);
    a("to", to);
  }
  UIWidget* Target() const;
  Vector2 value() const;
  void SetValue(Vector2 v);
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }
  static TweenSize* Begin(GameObject* go, float duration, Vector2 size);

 protected:
  void OnUpdate(float f, bool finished) override;
};

}  // namespace engine::ui
