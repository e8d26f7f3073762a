#include "src/track/BaseO.h"

#include "src/track/TrackObject.h"

void BaseO::Awake() {
  TrackObject* r = GetComponent<TrackObject>();
  if (!r) r = gameObject()->AddComponent<TrackObject>();
  // Bound through a reference: a behaviour destroyed on its own leaves a silent entry.
  engine::Ref<BaseO> self(this);
  r->OnActivate += [self] {
    if (BaseO* b = self.Get()) b->OnActivate();
  };
  r->OnDeactivate += [self] {
    if (BaseO* b = self.Get()) b->OnDeactivate();
  };
}

TrackObject* BaseO::relay() const {
  return GetComponent<TrackObject>();
}
