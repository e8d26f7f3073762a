/*
 * Gives access to two services of the current world and answers lookups in the friends list held
 * in memory.
 */
#include "src/server/SecondManager.h"

#include "engine/core/World.h"

SecondManager& SecondManager::Instance() {
  return engine::World::Current().Service<SecondManager>();
}

FacebookManger& FacebookManger::Instance() {
  return engine::World::Current().Service<FacebookManger>();
}

std::optional<std::string> FacebookManger::FriendsIds() const {
  if (friendsList.empty()) return std::nullopt;
  std::string out;
  // The early return ensures that a friend's id follows this comma: own id 7 with friends 8 and 9
  // gives "7,8,9".
  if (hasMe) out = me.id + ",";
  for (size_t i = 0; i < friendsList.size(); ++i) {
    if (i) out += ",";
    out += friendsList[i].id;
  }
  return out;
}

std::optional<std::string> FacebookManger::GetNameAccrodingID(const std::string& id) const {
  // With duplicate ids the first entry wins.
  for (const auto& f : friendsList)
    if (f.id == id) return f.name;
  return std::nullopt;
}

std::optional<std::string> FacebookManger::GetPictureAccrodingID(const std::string& id) const {
  for (const auto& f : friendsList)
    if (f.id == id) return f.picture;
  return std::nullopt;
}
