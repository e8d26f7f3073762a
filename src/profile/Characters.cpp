#include "src/profile/Characters.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "src/profile/TableJson.h"

namespace {
struct CharacterTables {
  OrderedMap<Characters::CharacterType, Characters::Model> data;
  std::vector<Characters::CharacterType> order;
};
}  // namespace

OrderedMap<Characters::CharacterType, Characters::Model>& Characters::characterData() {
  return engine::World::Current().Service<CharacterTables>().data;
}

std::vector<Characters::CharacterType>& Characters::characterOrder() {
  return engine::World::Current().Service<CharacterTables>().order;
}

std::optional<Characters::Model> Characters::Model::Parse(std::string_view json) {
  if (json.empty()) return std::nullopt;
  auto j = table_json::TryParse(json);
  if (!j || !j->is_object() || j->empty()) return std::nullopt;
  Model m;
  table_json::ReadKey(*j, "name", m.name);
  table_json::ReadString(*j, "modelName", m.modelName);
  table_json::ReadInt(*j, "Price", m.Price);
  table_json::ReadEnum(*j, "unlockType", m.unlockType);
  table_json::ReadInt(*j, "Level", m.Level);
  table_json::ReadKey(*j, "symbolName", m.symbolName);
  table_json::ReadString(*j, "symbolSprite2dName", m.symbolSprite2dName);
  table_json::ReadEnum(*j, "taskTargetKey", m.taskTargetKey);
  table_json::ReadString(*j, "buttonBgSpriteName", m.buttonBgSpriteName);
  table_json::ReadString(*j, "buttonIconSpriteName", m.buttonIconSpriteName);
  table_json::ReadInt(*j, "freeReviveCount", m.freeReviveCount);
  table_json::ReadInt(*j, "order", m.order);
  table_json::ReadInt(*j, "CoinBonus", m.CoinBonus);
  table_json::ReadString(*j, "Theme0", m.Theme0);
  table_json::ReadString(*j, "Theme1", m.Theme1);
  table_json::ReadString(*j, "Theme2", m.Theme2);
  return m;
}

bool Characters::LoadFile() {
  constexpr std::string_view path = "Characters/data";
  auto text = engine::Resources::LoadText(path);
  if (!text || text->empty()) {
    engine::Log::Error("Characters: " + std::string(path) + " is missing or empty");
    return false;
  }
  return ReadText(*text, path);
}

bool Characters::ReadText(std::string_view text, std::string_view source) {
  using table_json::TableError;
  auto doc = table_json::TryParse(text);
  if (!doc || !doc->is_object() || doc->empty()) {
    engine::Log::Error(std::string(source) + ": not an object of characters");
    return false;
  }
  auto& data = characterData();
  auto& order = characterOrder();
  data.Clear();
  order.clear();
  try {
    for (const auto& [name, value] : doc->items()) {
      std::string what = std::string(source) + " " + name;
      CharacterType type = table_json::EnumByName<CharacterType>(name, what);
      const std::string& record = table_json::AsString(value, what);
      auto model = table_json::InRecord(what, [&] { return Model::Parse(record); });
      if (!model) throw TableError(what + ": not a character record");
      if (data.Contains(type)) throw TableError(what + ": given twice");
      data.Set(type, *model);
      order.push_back(CharacterType::slick);
    }
    int n = static_cast<int>(data.Size());
    for (const auto& [type, model] : data) {
      if (model.order < 0 || model.order >= n)
        throw TableError(std::string(source) + " " + engine::EnumName(type) + ": order " +
                         std::to_string(model.order) + " is outside 0 to " + std::to_string(n - 1));
      order[model.order] = type;
    }
  } catch (const TableError& e) {
    engine::Log::Error(e.what());
    return false;
  }
  return true;
}
