/*
 * Each withUpdate pushes the helper's two colours into the widgets and copies the front's sprite
 * name or text to the shadow, assigning only what differs.
 */
#include "src/ui/UIShadowHelper.h"

ENGINE_DEFINE_COMPONENT(UISpriteShadowHelper)
ENGINE_DEFINE_COMPONENT(UITextShadowHelper)

void UISpriteShadowHelper::withUpdate() {
  engine::ui::UISprite* f = _front.Get();
  engine::ui::UISprite* s = shadow.Get();
  if (!f || !s) return;
  if (f->color != frontColor) f->color = frontColor;
  if (s->color != shadowColor) s->color = shadowColor;
  if (s->spriteName != f->spriteName) s->spriteName = f->spriteName;
}

void UITextShadowHelper::withUpdate() {
  engine::ui::UILabel* f = _front.Get();
  engine::ui::UILabel* s = shadow.Get();
  if (!f || !s) return;
  if (f->color != frontColor) f->color = frontColor;
  // The front label's own effect takes the shadow colour too, so both follow one field.
  if (f->effectColor != shadowColor) f->effectColor = shadowColor;
  if (s->text != f->text) s->text = f->text;
  if (s->color != shadowColor) s->color = shadowColor;
}
