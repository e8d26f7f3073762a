#include "engine/core/TypeRegistry.h"

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
  return types;
}
}  // namespace

std::unique_ptr<Component> TypeInfo::Create() const {
  return create_ ? create_() : nullptr;
}

const TypeInfo::Method* TypeInfo::FindMethod(std::string_view name) const {
  auto it = methods_.find(std::string(name));
  return it == methods_.end() ? nullptr : &it->second;
}

TypeInfo& TypeRegistry::Add(std::string name) {
  auto& types = Types();
  auto it = types.find(name);
  if (it != types.end()) {
    Log::Error("Component type '" + name + "' is registered twice");
    return *it->second;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name_ = name;
  TypeInfo& ref = *info;
  types.emplace(std::move(name), std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& types = Types();
  auto it = types.find(name);
  return it == types.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (const auto& [n, t] : Types()) out.push_back(t.get());
  return out;
}

}  // namespace engine
