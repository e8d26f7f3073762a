/*
 * Keeps one TypeInfo per component type, in a map that owns it by name and in a vector that points
 * to it by id. Add takes the vector's size as the new id, so ids run from 0 without gaps, and
 * IsInstance answers through a bit mask that Extend grows as types are added. Both containers are
 * function statics, so a registration during static initialization finds them ready.
 */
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
std::vector<const TypeInfo*>& TypesById() {
  static std::vector<const TypeInfo*> types;
  return types;
}
}  // namespace

bool TypeInfo::IsInstance(const Component* c) const {
  return c && c->Type().Is(*this, c);
}

void TypeInfo::Extend(const Component* self) const {
  const auto& all = TypesById();
  mask_.resize((all.size() + 63) / 64, 0);
  // Only ids added since the last call are tested. With 70 types the mask has (70 + 63) / 64 = 2
  // words, and id 65 is bit 1 of word 1.
  for (size_t i = static_cast<size_t>(maskSize_); i < all.size(); ++i)
    if (all[i]->isInstance_(self)) mask_[i >> 6] |= uint64_t{1} << (i & 63);
  maskSize_ = static_cast<int>(all.size());
}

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
    // The first entry is handed back unchanged, so its id and pointers to it stay valid.
    Log::Error("Component type '" + name + "' is registered twice");
    return *it->second;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name_ = name;
  info->id_ = static_cast<int>(TypesById().size());
  TypesById().push_back(info.get());
  TypeInfo& ref = *info;
  types.emplace(std::move(name), std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& types = Types();
  auto it = types.find(name);
  return it == types.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::ById(int id) {
  const auto& all = TypesById();
  return id >= 0 && static_cast<size_t>(id) < all.size() ? all[static_cast<size_t>(id)] : nullptr;
}

int TypeRegistry::Count() {
  return static_cast<int>(TypesById().size());
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (const auto& [n, t] : Types()) out.push_back(t.get());
  return out;
}

}  // namespace engine
