/*
 * Looks up the engine's layer numbers by name and keeps the table as a service of the current
 * world. Instance builds it on first use in a world, while Init looks all names up again and
 * replaces the table.
 */
#include "src/common/Layers.h"

#include <memory>
#include <string>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

Layers::Layers()
    : Default(FindLayer("Default")),
      HitBounceOnly(FindLayer("HitBounceOnly")),
      KeepOnHelmet(FindLayer("KeepOnHelmet")),
      _3DGUI(FindLayer("3DGUI")),
      CELEBRATION(FindLayer("CELEBRATION")),
      _2DGUI(FindLayer("2DGUI")),
      Character(FindLayer("Character")),
      LoadScreenLayer(FindLayer("LoadScreenLayer")),
      HIT(FindLayer("Hit")),
      RECIEVESHADOW(FindLayer("RecieveShadow")) {}

Layers& Layers::Init() {
  auto table = std::make_shared<Layers>();
  // The world must hold the table, or the reference returned below would dangle.
  engine::World::Current().SetService<Layers>(table);
  return *table;
}

Layers& Layers::Instance() {
  if (Layers* l = engine::World::Current().FindService<Layers>()) return *l;
  return Init();
}

int Layers::FindLayer(std::string_view name) {
  int layer = engine::LayerMask::NameToLayer(name);
  if (layer < 0) engine::Log::Error("Could not find layer '" + std::string(name) + "'.");
  return layer;
}
