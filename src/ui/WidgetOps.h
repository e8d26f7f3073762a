#pragma once
// Small helpers the screens and popups share, null-safe for the widgets a template may leave out.

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "src/common/LanguageKey.h"
#include "src/profile/Strings.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"

namespace widget_ops {

inline void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
inline void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

// An object, or the object of a widget, shown or hidden.
inline void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
inline void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
template <class W>
void Show(const engine::Ref<W>& w, bool on) {
  if (W* c = w.Get()) c->gameObject()->SetActive(on);
}

// A bar's fill, held to 0..1.
inline void SetBar(engine::ui::UIProgressBar* bar, double value) {
  if (bar) bar->SetValue(static_cast<float>(std::clamp(value, 0.0, 1.0)));
}
inline void SetBar(const engine::Ref<engine::ui::UIProgressBar>& bar, double value) {
  SetBar(bar.Get(), value);
}

inline void Play(const engine::Ref<engine::ParticleSystem>& ps) {
  if (engine::ParticleSystem* p = ps.Get()) p->Play();
}
inline void StopAndClear(const engine::Ref<engine::ParticleSystem>& ps) {
  if (engine::ParticleSystem* p = ps.Get()) {
    p->Stop();
    p->Clear();
  }
}

// An object and all below it moved to a layer (a model shown in a screen's camera).
inline void SetLayerRecursively(engine::GameObject* go, int layer) {
  go->SetLayer(layer);
  engine::Transform* t = go->transform();
  for (int i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

// A colour between two, t held to 0..1.
inline engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                       a.a + (b.a - a.a) * t);
}

// Eases from one value to another as t goes 0..1.
inline double SmoothStep(double from, double to, double t) {
  t = std::clamp(t, 0.0, 1.0);
  t = t * t * (3 - 2 * t);
  return from + (to - from) * t;
}

inline void SetText(const engine::Ref<engine::ui::UILabel>& l, const std::string& text) {
  if (engine::ui::UILabel* label = l.Get()) label->SetText(text);
}

inline void SetText(const engine::Ref<engine::ui::UILabel>& l, LanguageKey key) {
  SetText(l, Strings::Get(key));
}

// The first "{0}" of a text replaced by a value.
inline std::string Format(std::string text, const std::string& value) {
  size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

inline std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

inline void CloseFront() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

// The slide-in notice that no video is ready.
inline void NoVideo() {
  if (UISliderInController* s = UISliderInController::Instance()) s->OnNoFreeViewPickedUp();
}

// The labels' state colours: selected or done in cyan, unavailable in grey.
inline const engine::Color kCyan{0, 1, 1, 1};
inline const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace widget_ops
