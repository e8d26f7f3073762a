#include "engine/core/PropertyId.h"

#include <unordered_map>
#include <vector>

namespace engine {

namespace {
struct Table {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
Table& T() {
  static Table t;
  return t;
}
}  // namespace

int PropertyId::ToId(std::string_view name) {
  Table& t = T();
  std::string key(name);
  auto it = t.ids.find(key);
  if (it != t.ids.end()) return it->second;
  int id = static_cast<int>(t.names.size()) + 1;
  t.ids.emplace(key, id);
  t.names.push_back(std::move(key));
  return id;
}

const std::string& PropertyId::Name(int id) {
  static const std::string empty;
  Table& t = T();
  if (id < 1 || id > static_cast<int>(t.names.size())) return empty;
  return t.names[id - 1];
}

int PropertyId::Count() {
  return static_cast<int>(T().names.size());
}

}  // namespace engine
