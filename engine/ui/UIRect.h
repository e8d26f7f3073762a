#pragma once
// Base of widgets and panels: something with an alpha that its children inherit.

#include "engine/core/Component.h"

namespace engine::ui {

class UIRoot;
class UIPanel;

class UIRect : public Component {
  ENGINE_COMPONENT(UIRect)

 public:
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
  // Own alpha times that of every widget and panel above.
  float FinalAlpha() const;
  // The nearest widget or panel on an object above this one.
  UIRect* ParentRect() const;
  UIRoot* Root() const;
  // The nearest panel on this object or above.
  UIPanel* Panel() const;
};

}  // namespace engine::ui
