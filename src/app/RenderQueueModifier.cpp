/*
 * Copies a widget's render queue, plus a small offset, to the materials of the renderers found
 * under this object at Start.
 */
#include "src/app/RenderQueueModifier.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

ENGINE_DEFINE_COMPONENT(RenderQueueModifier)

void RenderQueueModifier::Start() {
  _renderers.clear();
  for (auto* r : GetComponentsInChildren<engine::Renderer>(true)) _renderers.emplace_back(r);
}

void RenderQueueModifier::LateUpdate() {
  if (!m_target) return;
  int widgetQueue = m_target->RenderQueue();
  if (widgetQueue < 0) return;  // no draw call yet
  // For a widget at 3000 this gives 3002 for FRONT, 3001 for MID and 2998 for BACK.
  int queue = widgetQueue + (m_type == RenderType::FRONT ? 2 : m_type == RenderType::MID ? 1 : -2);
  if (queue == _lastQueue) return;
  _lastQueue = queue;
  for (auto& r : _renderers) {
    if (!r) continue;
    // Each renderer's own material instance, so shared materials stay untouched.
    for (auto& m : r->materials())
      if (m) m->renderQueue = queue;
  }
}
