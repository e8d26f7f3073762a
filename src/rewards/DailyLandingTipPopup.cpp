/*
 * Fills the tip popup from three values kept outside the popup object: other code writes them
 * through the static reference accessors, and Show then turns them into the title, the button text
 * and the picture.
 */
#include "src/rewards/DailyLandingTipPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/Strings.h"
#include "src/profile/TextColor.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(DailyLandingTipPopup)

namespace {
// Held as a world service rather than in the popup, so the values can be set before a popup object
// exists.
struct TipState {
  int remainDays = 0;
  Characters::CharacterType characterType = Characters::CharacterType::nijia;
  int characterThemeId = 0;
};
TipState& TipData() {
  return engine::World::Current().Service<TipState>();
}
}  // namespace

int& DailyLandingTipPopup::remainDays() {
  return TipData().remainDays;
}
Characters::CharacterType& DailyLandingTipPopup::characterType() {
  return TipData().characterType;
}
int& DailyLandingTipPopup::characterThemeId() {
  return TipData().characterThemeId;
}

// The theme's title wins; without a theme entry the character's own name is used. With neither,
// the name stays empty and the rest of the title is still built.
std::string DailyLandingTipPopup::TitleText() {
  std::string name;
  if (const CharacterTheme* t =
          CharacterThemes::GetThemeForCharacter(characterType(), characterThemeId()))
    name = Strings::Get(t->title);
  else if (const Characters::Model* m = Characters::characterData().Find(characterType()))
    name = Strings::Get(m->name);
  return TextColor::Format(Strings::Get(LanguageKey::UI_POPUP_GET_FREE_ROLE_TITLE1),
                           {std::to_string(remainDays())}) +
         " [cc6600]" +
         TextColor::Format(Strings::Get(LanguageKey::UI_POPUP_GET_FREE_ROLE_TITLE2), {name}) +
         "[-]";
}

void DailyLandingTipPopup::Show() {
  UIBaseScreen::Show();
  if (auto* l = titleLbl.Get()) l->SetText(TitleText());
  if (auto* l = knowLbl.Get()) l->SetText(Strings::Get(LanguageKey::UI_POPUP_GET_FREE_ROLE_BUTTON));
  // The sprite name joins enum name and theme number, so nijia with theme 0 gives nijia_theme0. A
  // character without a table entry has its picture hidden.
  if (auto* s = rolePicture.Get()) {
    const Characters::Model* m = Characters::characterData().Find(characterType());
    s->atlasName = "CharacterAtlas";
    s->spriteName =
        engine::EnumName(characterType()) + "_theme" + std::to_string(characterThemeId());
    s->gameObject()->SetActive(m != nullptr);
  }
}

void DailyLandingTipPopup::OnKnowClick() {
  if (UIScreenController* c = UIScreenController::Instance()) c->CloseAllPopups();
}
