/*
 * Builds sample figures through the factory and places them in a grid under this object, once, at
 * Start. Outfits a character lacks leave their rows empty, and built counts the figures kept.
 */
#include "src/run/CharacterSheet.h"

#include "engine/core/GameObject.h"
#include "src/run/CharacterModelSample.h"

ENGINE_DEFINE_COMPONENT(CharacterSheet)
void CharacterSheet::Start() {
  CharacterModelSampleFactory* factory = CharacterModelSampleFactory::Instance();
  if (!factory) return;
  // Relies on none following the real character types, so its value serves as their count.
  int kinds = static_cast<int>(Characters::CharacterType::none);
  for (int k = 0; k < kinds; ++k) {
    std::string name = CharacterModelName(static_cast<Characters::CharacterType>(k));
    for (int outfit = 0; outfit < 3; ++outfit) {
      for (int back = 0; back < 2; ++back) {
        CharacterModelSample* s = factory->BuildCharacterSample(name, outfit, transform());
        if (!s) return;
        const CustomizeControl* set = nullptr;
        for (const auto& c : s->Customs)
          if (c.name == name) set = c.customSets.Get();
        // The skin list is known only after building, so the surplus sample is destroyed; break
        // moves on to the next outfit.
        if (!set || outfit >= static_cast<int>(set->Skins.size())) {
          engine::Destroy(s->gameObject());
          break;
        }
        // Centres the columns on zero: three kinds at spacing 9 stand at -9, 0 and 9.
        float x = (static_cast<float>(k) - static_cast<float>(kinds - 1) / 2) * spacingX;
        float y = -static_cast<float>(outfit * 2 + back) * spacingY;
        s->transform()->SetLocalPositionAndRotation(
            engine::Vector3(x, y, 0), engine::Quaternion::Euler(0, back ? 0.0f : 180.0f, 0));
        ++built;
      }
    }
  }
}
