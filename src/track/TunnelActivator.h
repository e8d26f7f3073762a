#pragma once
// The lane override of a tunnel piece: at every activation the first check point of the piece
// it sits in is moved to lane id, so a runner brought back there starts in the tunnel's lane.
// A piece without check points is left alone.

#include "engine/core/Component.h"

class TrackObject;
class TrackPiece;

class TunnelActivator : public engine::Component {
  ENGINE_COMPONENT(TunnelActivator)

 public:
  int id = 1;
  engine::Ref<TrackObject> to;
  engine::Ref<TrackPiece> tp;

  template <class A>
  void Fields(A& a) {
    a("id", id);
  }

  void Awake() override;
  void OnActivate();
};
