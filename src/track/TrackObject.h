#pragma once
// The activation relay on every object inside a track piece that reacts to its piece being laid
// or recycled. Behaviours bind to its two events (see BaseO).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TrackObject : public engine::Component {
  ENGINE_COMPONENT(TrackObject)

 public:
  engine::Event<> OnActivate;
  engine::Event<> OnDeactivate;

  // Raises OnActivate, then OnActivateNow.
  void Activate();
  void Deactivate();
  // Hook for relays with work of their own (the tutorial).
  virtual void OnActivateNow() {}
};

// Marks an obstacle that may be hidden ahead of the runner after a revive or a shield hit.
class FlagObject : public engine::Component {
  ENGINE_COMPONENT(FlagObject)
};
