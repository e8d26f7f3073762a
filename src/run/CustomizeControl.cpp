/*
 * Dresses a figure by switching its part renderers on or off for the chosen skin and giving them
 * that skin's materials. The parts, masks and roles lists run in parallel by index, and a missing
 * mask or role counts as 0. Flash works on the same renderers but uses the second material slot,
 * leaving the skin in the first.
 */
#include "src/run/CustomizeControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "src/run/AvatarEyeAnimation.h"

ENGINE_DEFINE_COMPONENT(CustomizeControl)
namespace {
// A mask of 0 fits any known skin; otherwise bit n stands for skin n, so mask 5 fits skins 0 and
// 2. The limit of 31 keeps the shift within the mask's non-sign bits.
bool InSkin(int mask, int index) {
  return mask == 0 || (index >= 0 && index < 31 && ((mask >> index) & 1));
}
}  // namespace

// Hiding keeps skin_, so showing again brings back the last chosen skin.
void CustomizeControl::SetShown(bool shown) {
  shown_ = shown;
  if (!shown) {
    for (auto& p : parts)
      if (engine::Renderer* r = p.Get()) r->gameObject()->SetActive(false);
    return;
  }
  ChangeSkin(skin_);
}

void CustomizeControl::ChangeSkin(int index) {
  skin_ = index;
  shown_ = true;
  if (engine::Transform* root = scaleRoot.Get()) root->SetLocalScale(bodyScale);
  // An unknown index is still remembered, but it hides the parts.
  bool known = index >= 0 && index < static_cast<int>(Skins.size());
  if (known && eyeAnima && !Skins[static_cast<size_t>(index)].materials.empty())
    eyeAnima->ChangeMat(engine::Material::Load(Skins[static_cast<size_t>(index)].materials[0]));
  for (size_t i = 0; i < parts.size(); ++i) {
    engine::Renderer* r = parts[i].Get();
    if (!r) continue;
    int mask = i < masks.size() ? masks[i] : 0;
    bool show = known && InSkin(mask, index);
    r->gameObject()->SetActive(show);
    if (!show) continue;
    int role = i < roles.size() ? roles[i] : 0;
    const std::vector<std::string>& mats = Skins[static_cast<size_t>(index)].materials;
    // With no material for its role the part stays visible in what it already wears.
    if (role < 0 || role >= static_cast<int>(mats.size()) || mats[static_cast<size_t>(role)].empty())
      continue;
    auto material = engine::Material::Load(mats[static_cast<size_t>(role)]);
    if (!material) continue;
    // Replaces the first slot alone, so a flash in the second survives a change of skin.
    std::vector<std::shared_ptr<engine::Material>> slots = r->sharedMaterials();
    if (slots.empty())
      slots.push_back(material);
    else
      slots[0] = material;
    r->SetSharedMaterials(std::move(slots));
  }
}

// The body may also be among the parts, so the loop skips it.
void CustomizeControl::Flash(const std::shared_ptr<engine::Material>& flash, bool isStart) {
  ChangeMaterials(body.Get(), flash, isStart);
  for (auto& p : parts)
    if (p.Get() != body.Get()) ChangeMaterials(p.Get(), flash, isStart);
}

void CustomizeControl::ChangeMaterials(engine::Renderer* renderer,
                                       const std::shared_ptr<engine::Material>& material,
                                       bool isStart) {
  if (!renderer || !material) return;
  std::vector<std::shared_ptr<engine::Material>> slots = renderer->sharedMaterials();
  if (slots.empty()) return;
  // Starting twice adds no third slot, and ending without a flash changes nothing. Ending keeps
  // only the first slot.
  if (slots.size() < 2) {
    if (isStart) renderer->SetSharedMaterials({slots[0], material});
  } else if (!isStart) {
    renderer->SetSharedMaterials({slots[0]});
  }
}
