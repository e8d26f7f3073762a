/*
 * Hides a cell's tip sprite; Refresh looks the sprite up while it is unset, and Hide does no
 * lookup.
 */
#include "src/meta/OverlayIndex.h"

#include "engine/core/GameObject.h"

ENGINE_DEFINE_COMPONENT(OverlayIndex)

void OverlayIndex::Refresh(bool) {
  if (!tip)
    if (engine::Transform* t = transform()->Find("tip"))
      tip = t->gameObject()->GetComponent<engine::ui::UISprite>();
  if (tip) tip->gameObject()->SetActive(false);
}

void OverlayIndex::Hide() {
  if (tip) tip->gameObject()->SetActive(false);
}
