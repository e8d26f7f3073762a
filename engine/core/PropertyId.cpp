/*
 * Interns names in a two-way table: the map finds a name's id, the vector finds an id's name, and
 * both grow together in ToId.
 */
#include "engine/core/PropertyId.h"

#include <unordered_map>
#include <vector>

namespace engine {

namespace {
struct PropertyTable {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
PropertyTable& Properties() {
  static PropertyTable t;
  return t;
}
}  // namespace

int PropertyId::ToId(std::string_view name) {
  PropertyTable& t = Properties();
  std::string key(name);
  auto it = t.ids.find(key);
  if (it != t.ids.end()) return it->second;
  // Ids start at 1, so the first name sits at index 0 and Name subtracts 1.
  int id = static_cast<int>(t.names.size()) + 1;
  t.ids.emplace(key, id);
  t.names.push_back(std::move(key));
  return id;
}

const std::string& PropertyId::Name(int id) {
  static const std::string empty;
  PropertyTable& t = Properties();
  if (id < 1 || id > static_cast<int>(t.names.size())) return empty;
  return t.names[id - 1];
}

int PropertyId::Count() {
  return static_cast<int>(Properties().names.size());
}

}  // namespace engine
