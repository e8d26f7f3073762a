/*
 * Finds outfit records by exact name; a single pass gives the matching ones their skin and hides
 * the rest, so no separate step is needed to clear the previous figure.
 */
#include "src/run/CharacterCustomization.h"

ENGINE_DEFINE_COMPONENT(CharacterCustomization)
int CharacterCustomization::Customize(std::vector<CustomControl>& customs,
                                      const std::string& name, int themeIndex,
                                      engine::Renderer** body) {
  int girl = 0;
  for (CustomControl& c : customs) {
    CustomizeControl* set = c.customSets.Get();
    if (c.name != name) {
      if (set) set->SetShown(false);
      continue;
    }
    // Read before the set is checked, so a record without an outfit set still answers with its
    // body type.
    girl = c.isGirl;
    if (!set) continue;
    set->ChangeSkin(themeIndex);
    if (body && set->body) *body = set->body.Get();
  }
  return girl;
}

bool CharacterCustomization::Has(const std::string& name) const {
  for (const CustomControl& c : Customs)
    if (c.name == name) return true;
  return false;
}

void CharacterCustomization::DoFlash(const std::string& name,
                                     const std::shared_ptr<engine::Material>& flash,
                                     bool isStart) {
  for (CustomControl& c : Customs)
    if (c.name == name)
      if (CustomizeControl* set = c.customSets.Get()) set->Flash(flash, isStart);
}
