/*
 * Fills the helmet catalogue from two JSON texts and hands out the records and their display
 * order, both held in one table of the current world. Load fetches the texts and passes them to
 * ReadText, which stores the helmet records first and the order second. A bad record, a repeated
 * kind or an unusable order is logged and ends the read with false. Entries stored before the
 * failure remain in the table, so the return value is what tells whether the catalogue is
 * complete.
 */
#include "src/profile/Helmets.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "src/profile/TableJson.h"

namespace {
struct HelmetsTable {
  OrderedMap<Helmets::HelmType, Helmets::Helm> helmData;
  std::vector<Helmets::HelmType> helmOrder;
};
}  // namespace

OrderedMap<Helmets::HelmType, Helmets::Helm>& Helmets::helmData() {
  return engine::World::Current().Service<HelmetsTable>().helmData;
}

std::vector<Helmets::HelmType>& Helmets::helmOrder() {
  return engine::World::Current().Service<HelmetsTable>().helmOrder;
}

Helmets::Helm Helmets::Helm::Parse(std::string_view json) {
  // Starts from a default Helm and overwrites the fields that are read, so a key left out keeps
  // its default, such as a price of 0.
  table_json::Json j = table_json::Parse(json, "helmet");
  if (!j.is_object()) throw table_json::TableError("helmet: expected an object");
  Helm h;
  table_json::ReadKey(j, "name", h.name);
  table_json::ReadString(j, "helmModelName", h.helmModelName);
  table_json::ReadInt(j, "price", h.price);
  table_json::ReadEnum(j, "unlockType", h.unlockType);
  table_json::ReadInt(j, "level", h.level);
  table_json::ReadKey(j, "description", h.description);
  table_json::ReadBool(j, "useMagent", h.useMagent);
  table_json::ReadBool(j, "useMutiplier", h.useMutiplier);
  return h;
}

bool Helmets::Load() {
  helmData().Clear();
  auto helmText = engine::Resources::LoadText(path);
  if (!helmText || helmText->empty()) {
    engine::Log::Error("Helmets: " + std::string(path) + " is missing or empty");
    return false;
  }
  std::string orderPath = std::string(path) + "Order";
  auto orderText = engine::Resources::LoadText(orderPath);
  // A missing order becomes an empty text, so ReadText still loads the helmets and then reports
  // the order with its own message.
  if (!orderText) orderText = std::string();
  return ReadText(*helmText, *orderText, path, orderPath);
}

bool Helmets::ReadText(std::string_view helmText, std::string_view orderText,
                       std::string_view helmSource, std::string_view orderSource) {
  using table_json::TableError;
  auto& data = helmData();
  data.Clear();
  const std::string helmFile(helmSource), orderFile(orderSource);
  try {
    auto doc = table_json::TryParse(helmText);
    if (!doc || !doc->is_object() || doc->empty()) {
      engine::Log::Error("Helmets: " + helmFile + " is not an object of helmets");
      return false;
    }
    for (const auto& [name, value] : doc->items()) {
      std::string what = helmFile + " " + name;
      auto type = table_json::EnumByName<HelmType>(name, helmFile);
      // Each value is a string that itself holds JSON, not a nested object, so it is parsed a
      // second time. InRecord is given the file and helmet name for that step.
      const std::string& record = table_json::AsString(value, what);
      Helm helm = table_json::InRecord(what, [&] { return Helm::Parse(record); });
      if (data.Contains(type)) {
        engine::Log::Error(name + " has exist! (" + helmFile + ")");
        return false;
      }
      data.Set(type, helm);
    }
    auto& order = helmOrder();
    // Cleared only once every helmet has been read; a failure in the loop above leaves the earlier
    // order in place.
    order.clear();
    order.reserve(data.Size());
    auto list = table_json::TryParse(orderText);
    if (orderText.empty() || !list || !list->is_array() || list->empty()) {
      engine::Log::Error("Helmets: the helmet order " + orderFile + " is missing or not a list");
      return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
      std::string what = orderFile + " entry " + std::to_string(i);
      const std::string& name = table_json::AsString((*list)[i], what);
      auto type = table_json::EnumByName<HelmType>(name, what);
      // Repeats are refused, but the list is not compared with helmData, so a kind can stand in
      // the order without having a record.
      if (std::find(order.begin(), order.end(), type) != order.end()) {
        engine::Log::Error(name + " has exist! (" + what + ")");
        return false;
      }
      order.push_back(type);
    }
  } catch (const TableError& e) {
    engine::Log::Error(e.what());
    return false;
  }
  return true;
}
