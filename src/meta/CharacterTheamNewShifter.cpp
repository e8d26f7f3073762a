/*
 * Fills the row of outfit buttons for one character and keeps two separate marks on them: the
 * outfit in use and the outfit being previewed. A press goes from the button to
 * ThemeButtonPressed, which raises OnChangeTheme and then moves the preview mark; the in-use mark
 * changes through SelectCharacterTheme.
 */
#include "src/meta/CharacterTheamNewShifter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "src/profile/PlayerInfo.h"

ENGINE_DEFINE_COMPONENT(CharacterTheamNewShifter)

int CharacterTheamNewShifter::ButtonCount(const std::vector<CharacterTheme>* themes) {
  if (!themes || themes->empty()) return 1;
  // Two custom outfits give 3 buttons; five would give 6 and are cut to 4.
  return std::min(static_cast<int>(themes->size()) + 1, 4);
}

void CharacterTheamNewShifter::MakeCustomThemesAvailable(Characters::CharacterType type,
                                                         const std::vector<CharacterTheme>* themes,
                                                         int previewed) {
  // All are hidden first, or a character with fewer outfits would keep buttons of the one before.
  for (auto& b : _customButtons)
    if (b) b->gameObject()->SetActive(false);
  ThemeSpriteName = {};
  if (const Characters::Model* m = Characters::characterData().Find(type))
    ThemeSpriteName = {m->Theme0, m->Theme1, m->Theme2};
  PlayerInfo& p = PlayerInfo::Instance();
  // -1 equals no button index, so a character not in use gets no in-use mark.
  int inUse = type == p.currentCharacter() ? p.currentThemeIndex() : -1;
  int count = std::min(ButtonCount(themes), static_cast<int>(_customButtons.size()));
  for (int i = 0; i < count; ++i) {
    CharacterThemeNewButton* b = _customButtons[i].Get();
    if (!b) continue;
    // Button 0 is the default outfit, which comes with the character.
    bool unlocked = i == 0 ? p.IsCollectionComplete(type) : p.IsThemeUnlockedForCharacter(type, i);
    b->_index = i;
    b->gameObject()->SetActive(true);
    // A fourth button has no picture in the character record: it shows none.
    b->changeThemePic(i < 3 ? ThemeSpriteName[i] : std::string(), unlocked);
    b->isSelectTheme(i == inUse);
    b->isChoseTheme(i == previewed);
    engine::Ref<CharacterTheamNewShifter> self(this);
    b->AddOnPressListener([self](int index) {
      if (CharacterTheamNewShifter* s = self.Get()) s->ThemeButtonPressed(index);
    });
  }
  if (RewardUITable) RewardUITable->Reposition();
}

void CharacterTheamNewShifter::SelectCharacterTheme(int selected,
                                                    const std::vector<CharacterTheme>* themes) {
  int count = std::min(ButtonCount(themes), static_cast<int>(_customButtons.size()));
  for (int i = 0; i < count; ++i)
    if (CharacterThemeNewButton* b = _customButtons[i].Get()) b->isSelectTheme(i == selected);
}

void CharacterTheamNewShifter::ThemeButtonPressed(int index) {
  // Listeners run before the mark moves, so if one of them refills the row, the pressed button
  // still ends up marked.
  OnChangeTheme(index);
  ChoseTheme(index);
}

void CharacterTheamNewShifter::ChoseTheme(int index) {
  for (size_t i = 0; i < _customButtons.size(); ++i)
    if (CharacterThemeNewButton* b = _customButtons[i].Get())
      b->isChoseTheme(static_cast<int>(i) == index);
}
