#include "src/profile/CharacterThemes.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "src/profile/Strings.h"
#include "src/profile/TableJson.h"

namespace {
struct ThemeTables {
  OrderedMap<Characters::CharacterType, std::vector<CharacterTheme>> themes;
};

// A name field that falls back to its default instead of failing.
template <class T, class Lookup>
void ReadLenient(const table_json::Json& j, std::string_view key, T& out, Lookup lookup) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return;
  if (auto v = lookup(it->template get<std::string>())) out = *v;
}
}  // namespace

CharacterTheme CharacterTheme::Parse(std::string_view json) {
  table_json::Json j = table_json::Parse(json, "outfit");
  if (!j.is_object()) throw table_json::TableError("outfit: expected an object");
  CharacterTheme t;
  table_json::ReadInt(j, "price", t.price);
  ReadLenient(j, "unlockType", t.unlockType,
              [](const std::string& s) { return engine::ParseEnum<Characters::UnlockType>(s); });
  table_json::ReadString(j, "buttonBgSpriteName", t.buttonBgSpriteName);
  table_json::ReadString(j, "buttonIconSpriteName", t.buttonIconSpriteName);
  ReadLenient(j, "unlockDescription", t.unlockDescription,
              [](const std::string& s) { return Strings::KeyByExactName(s); });
  ReadLenient(j, "title", t.title, [](const std::string& s) { return Strings::KeyByExactName(s); });
  table_json::ReadString(j, "description", t.description);
  table_json::ReadInt(j, "uiPriority", t.uiPriority);
  return t;
}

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

bool CharacterThemes::LoadFile() {
  constexpr std::string_view path = "Text/CharacterThemes";
  auto text = engine::Resources::LoadText(path);
  if (!text || text->empty()) {
    engine::Log::Error("CharacterThemes: " + std::string(path) + " is missing or empty");
    return false;
  }
  return ReadText(*text, path);
}

bool CharacterThemes::ReadText(std::string_view text, std::string_view source) {
  using table_json::TableError;
  auto doc = table_json::TryParse(text);
  if (!doc || !doc->is_object()) {
    engine::Log::Error(std::string(source) + ": not an object of outfit lists");
    return false;
  }
  auto& themes = characterCustomThemes();
  themes.Clear();
  try {
    for (const auto& [name, value] : doc->items()) {
      std::string what = std::string(source) + " " + name;
      auto type = table_json::EnumByName<Characters::CharacterType>(name, what);
      if (themes.Contains(type)) throw TableError(what + ": given twice");
      std::vector<CharacterTheme> list;
      auto inner = table_json::TryParse(table_json::AsString(value, what));
      // A value that is not a list gives the character no outfits.
      if (!inner || !inner->is_array())
        engine::Log::Warning(what + ": the outfits are not a JSON list; the character has none");
      else
        for (size_t i = 0; i < inner->size(); ++i) {
          std::string outfit = what + " outfit " + std::to_string(i + 1);
          const std::string& record = table_json::AsString((*inner)[i], outfit);
          list.push_back(
              table_json::InRecord(outfit, [&] { return CharacterTheme::Parse(record); }));
        }
      themes.Set(type, std::move(list));
    }
  } catch (const TableError& e) {
    engine::Log::Error(e.what());
    return false;
  }
  return true;
}
