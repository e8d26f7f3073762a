/*
 * Subscribes to the activation event of the TrackObject beside it, adding one if missing; each
 * activation writes id into the parent piece's first check point.
 */
#include "src/track/TunnelActivator.h"

#include "engine/core/GameObject.h"
#include "src/track/TrackObject.h"
#include "src/track/TrackPiece.h"

ENGINE_DEFINE_COMPONENT(TunnelActivator)

void TunnelActivator::Awake() {
  TrackObject* relay = GetComponent<TrackObject>();
  if (!relay) relay = gameObject()->AddComponent<TrackObject>();
  to = relay;
  // The handler tests this Ref on each call, as the relay may outlive the component.
  engine::Ref<TunnelActivator> self(this);
  relay->OnActivate += [self] {
    if (TunnelActivator* t = self.Get()) t->OnActivate();
  };
  tp = GetComponentInParent<TrackPiece>();
}

void TunnelActivator::OnActivate() {
  TrackPiece* piece = tp.Get();
  if (!piece || piece->CheckPoints.empty()) return;
  piece->CheckPoints[0].TrackNumber = id;
}
