#pragma once
// The outfit row beside the character preview: one button for the default outfit and one per
// custom outfit (at most four), pressed to preview that outfit.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIGrid.h"
#include "src/meta/CharacterThemeNewButton.h"
#include "src/profile/CharacterThemes.h"

class CharacterTheamNewShifter : public engine::Component {
  ENGINE_COMPONENT(CharacterTheamNewShifter)

 public:
  std::vector<engine::Ref<CharacterThemeNewButton>> _customButtons;
  engine::Ref<engine::ui::UIGrid> RewardUITable;
  std::array<std::string, 3> ThemeSpriteName;
  engine::Event<int> OnChangeTheme;

  template <class A>
  void Fields(A& a) {
    a("_customButtons", _customButtons);
    a("RewardUITable", RewardUITable);
  }

  // 1 without custom outfits, else their number plus one, at most 4.
  static int ButtonCount(const std::vector<CharacterTheme>* themes);
  void MakeCustomThemesAvailable(Characters::CharacterType type,
                                 const std::vector<CharacterTheme>* themes, int previewed);
  void SelectCharacterTheme(int selected, const std::vector<CharacterTheme>* themes);
  void ThemeButtonPressed(int index);
  void ChoseTheme(int index);
};
