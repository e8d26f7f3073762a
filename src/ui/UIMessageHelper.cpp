/*
 * Shows one message at a time on the label of its own object. ShowMessage resets the label's look
 * and starts FadeOut, which squashes the object, deactivates it and tells UISliderInController
 * that the next message may come. Hiding is either temporary or lasting, and _wasPermanentlyHidden
 * tells the two apart.
 */
#include "src/ui/UIMessageHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/ui/UISliderInController.h"

ENGINE_DEFINE_COMPONENT(UIMessageHelper)

void UIMessageHelper::Awake() {
  _label = GetComponent<engine::ui::UILabel>();
}

void UIMessageHelper::ShowMessage(const std::string& text, bool bigText) {
  _wasPermanentlyHidden = false;
  engine::ui::UILabel* l = _label.Get();
  if (!l) {
    engine::Log::Error("UIMessageHelper has no label", this);
    return;
  }
  // FadeOut leaves the object inactive, so it has to be activated before the routine is started on
  // it.
  gameObject()->SetActive(true);
  l->SetEnabled(true);
  l->text = text;
  l->color = shownColor;
  l->fontSize = bigText ? 50 : 40;
  // An earlier fade goes on alongside; each releases the next message when it ends.
  StartCoroutine(FadeOut());
}

engine::Routine UIMessageHelper::FadeOut() {
  co_await engine::WaitForSeconds(2);
  engine::Vector3 scale = transform()->LocalScale();
  float t = 0;
  while (t < 1) {
    // The fold takes 0.2 seconds: frames of 0.05 seconds bring the height to 75, 50, 25 and 0
    // percent. The clamp makes it end at exactly zero.
    t = std::min(1.0f, t + engine::Time::DeltaTime() / 0.2f);
    transform()->SetLocalScale({scale.x, scale.y * (1 - t), scale.z});
    if (t < 1) co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(0.5f);
  if (auto* l = _label.Get()) l->text.clear();
  // The height is restored before deactivation; otherwise the next message would appear with zero
  // height.
  transform()->SetLocalScale(scale);
  gameObject()->SetActive(false);
  if (UISliderInController* c = UISliderInController::Instance()) c->ReadyForNextMessage();
}

void UIMessageHelper::DisableShowLabel() {
  engine::ui::UILabel* l = _label.Get();
  if (!l) return;
  // Set only if a message was showing. SetTemporaryHidden(false) then leaves the label off until
  // the next ShowMessage clears the flag.
  _wasPermanentlyHidden = !l->text.empty();
  l->SetEnabled(false);
}

void UIMessageHelper::SetTemporaryHidden(bool hidden) {
  engine::ui::UILabel* l = _label.Get();
  if (!l) return;
  if (hidden)
    l->SetEnabled(false);
  else if (!_wasPermanentlyHidden)
    l->SetEnabled(true);
}
