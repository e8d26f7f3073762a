#pragma once
// Keeps the 3D renderers of an object drawn just in front of, with, or behind a UI widget.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIWidget.h"

class RenderQueueModifier : public engine::Component {
  ENGINE_COMPONENT(RenderQueueModifier)

 public:
  ENGINE_NESTED_ENUM(RenderType, int, FRONT, MID, BACK)

  engine::Ref<engine::ui::UIWidget> m_target;
  RenderType m_type = RenderType::FRONT;
  template <class A>
  void Fields(A& a) {
    a("m_target", m_target);
    a("m_type", m_type);
  }

  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<engine::Ref<engine::Renderer>> _renderers;
  int _lastQueue = 0;
};
