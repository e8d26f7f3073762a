#pragma once
// Base of the behaviours inside a track piece that work while their piece is laid: on creation
// it binds OnActivate and OnDeactivate to the object's TrackObject relay (adding one when the
// object has none). Subclasses that override Awake call BaseO::Awake where they choose.

#include "engine/core/Component.h"

class TrackObject;

class BaseO : public engine::Component {
 public:
  void Awake() override;
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}

 protected:
  TrackObject* relay() const;
};
