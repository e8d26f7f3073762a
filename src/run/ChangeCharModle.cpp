/*
 * Each time it is enabled, shows the object of the profile's current character and, among that
 * object's children, the outfit of the current theme, falling back to character 0 and theme 0
 * without a profile.
 */
#include "src/run/ChangeCharModle.h"

#include "engine/core/GameObject.h"
#include "src/profile/PlayerInfo.h"

ENGINE_DEFINE_COMPONENT(ChangeCharModle)
void ChangeCharModle::OnEnable() {
  Apply();
}

void ChangeCharModle::Apply() {
  PlayerInfo* p = PlayerInfo::TryInstance();
  int character = p ? static_cast<int>(p->currentCharacter()) : 0;
  int theme = p ? p->currentThemeIndex() : 0;
  for (size_t i = 0; i < Customs.size(); ++i) {
    engine::GameObject* o = Customs[i].Get();
    if (!o) continue;
    bool shown = static_cast<int>(i) == character;
    o->SetActive(shown);
    if (!shown) continue;
    engine::Transform* t = o->transform();
    // Starting at 1 skips child 0; theme 2 shows child 3.
    for (int k = 1; k < t->ChildCount(); ++k)
      t->GetChild(k)->gameObject()->SetActive(k == theme + 1);
  }
}
