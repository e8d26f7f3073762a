/*
 * Turns the sprite's pixel rectangle into fractions of the atlas and writes them to the override
 * material once, at start. That material must exist by then, or nothing is set.
 */
#include "src/pickups/FlowLightForSprite.h"

#include "engine/render/Material.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "src/common/Shaders.h"

ENGINE_DEFINE_COMPONENT(FlowLightForSprite)
void FlowLightForSprite::Start() {
  auto* sprite = GetComponent<engine::ui::UISprite>();
  if (!sprite || !sprite->OverrideMaterial()) return;
  std::shared_ptr<engine::ui::UIAtlas> atlas = sprite->Atlas();
  const engine::ui::UISpriteData* d = sprite->SpriteData();
  if (!atlas || !d || atlas->Width() <= 0 || atlas->Height() <= 0) return;
  engine::Material& m = *sprite->OverrideMaterial();
  const Shaders& ids = Shaders::Instance();
  float w = static_cast<float>(atlas->Width()), h = static_cast<float>(atlas->Height());
  m.SetFloat(ids.WidthRate, d->width / w);
  m.SetFloat(ids.HeightRate, d->height / h);
  m.SetFloat(ids.OffsetXRate, d->x / w);
  // Flips the offset to count from the bottom: in an atlas 1024 high, a sprite at y 100 and 200
  // high gives 724 / 1024, about 0.71.
  m.SetFloat(ids.OffsetYRate, (h - d->y - d->height) / h);
  m.SetTexture(ids.MainTex, atlas->GetTexture());
}
