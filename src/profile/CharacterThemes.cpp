#include "src/profile/CharacterThemes.h"

#include "engine/core/World.h"

namespace {
struct ThemeTables {
  OrderedMap<Characters::CharacterType, std::vector<CharacterTheme>> themes;
};
}  // namespace

OrderedMap<Characters::CharacterType, std::vector<CharacterTheme>>&
CharacterThemes::characterCustomThemes() {
  return engine::World::Current().Service<ThemeTables>().themes;
}

const std::vector<CharacterTheme>* CharacterThemes::TryGetCustomThemesForChar(
    Characters::CharacterType type) {
  return characterCustomThemes().Find(type);
}

const CharacterTheme* CharacterThemes::GetThemeForCharacter(Characters::CharacterType type,
                                                            int index) {
  const auto* list = TryGetCustomThemesForChar(type);
  if (!list || index < 1 || index > static_cast<int>(list->size())) return nullptr;
  return &(*list)[index - 1];
}
