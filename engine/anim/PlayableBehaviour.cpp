/*
 * Keeps a table from behaviour name to factory, filled by Register and read by Create, and answers
 * a playable's questions about its clip and bound object.
 */
#include "engine/anim/PlayableBehaviour.h"

#include <map>

#include "engine/anim/PlayableDirector.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Made on first use, so registering works whatever the order of static initialisation.
std::map<std::string, PlayableBehaviourRegistry::Factory, std::less<>>& Types() {
  static std::map<std::string, PlayableBehaviourRegistry::Factory, std::less<>> m;
  return m;
}
}  // namespace

bool PlayableBehaviourRegistry::Register(std::string name, Factory factory) {
  // A second registration under the same name replaces the first.
  Types()[std::move(name)] = std::move(factory);
  return true;
}

bool PlayableBehaviourRegistry::Has(std::string_view name) {
  return Types().count(name) != 0;
}

std::unique_ptr<PlayableBehaviour> PlayableBehaviourRegistry::Create(std::string_view name,
                                                                     const Json* fields,
                                                                     std::string_view source) {
  auto it = Types().find(name);
  if (it == Types().end()) {
    Log::Error("Unknown timeline behaviour '" + std::string(name) + "'" +
               (source.empty() ? std::string() : " in '" + std::string(source) + "'"));
    return nullptr;
  }
  return it->second(fields, source);
}

double Playable::GetDuration() const {
  return clip_ ? clip_->duration : 0.0;
}

// Asked of the director each time, so a rebinding during play shows at once.
GameObject* Playable::binding() const {
  return director_ ? director_->TrackTarget(track_) : nullptr;
}

}  // namespace engine
