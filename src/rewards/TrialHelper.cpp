/*
 * Keeps a badge in step with the offer held by TrialManager. OnEnable makes the first check and
 * Update repeats it while the badge is shown; once hidden, it stays so until the component is
 * enabled again.
 */
#include "src/rewards/TrialHelper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIAtlas.h"
#include "src/profile/Strings.h"
#include "src/rewards/TrialManager.h"

ENGINE_DEFINE_COMPONENT(TrialHelper)

void TrialHelper::Show(bool on) {
  shown = on;
  if (auto* g = showGo.Get()) g->SetActive(on);
}

void TrialHelper::Check() {
  TrialManager& trials = TrialManager::Instance();
  if (!trials.currentTrialInfo || trials.nothingElse) {
    Show(false);
    return;
  }
  if (trials.OfferRuns()) {
    // The icon is set only on the change from hidden to shown, not on every frame's check.
    if (!shown) SetIcon(icon.Get(), trials.currentTrialInfo->icon);
    Show(true);
    return;
  }
  Show(false);
  // This clears the manager's own offer, so its other users see none either.
  trials.currentTrialInfo.reset();
}

void TrialHelper::SetIcon(engine::ui::UISprite* sprite, const std::string& name) {
  if (!sprite) return;
  if (auto atlas = engine::ui::UIAtlas::FindPackagedSprite(name)) sprite->SetAtlas(atlas);
  sprite->spriteName = name;
}

void TrialHelper::OnEnable() {
  if (auto* l = lbl.Get()) l->SetText(Strings::Get(LanguageKey::SHOP_BOX_LABEL_FERR));
  shown = false;
  Check();
}

void TrialHelper::Update() {
  if (shown) Check();
}
