#pragma once
// The volume of a slope or tunnel in a piece. Its length and slope come from its start and end
// markers (or the collider's depth without them). When the runner enters a stairway down or up,
// a fade value runs from the volume's fade marker on: from 1 to 0.5 going down, from 0.5 to 1
// going up, reaching its end as the runner covers the fade distance.

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Routine.h"

class Tunnel : public engine::Component {
  ENGINE_COMPONENT(Tunnel)

 public:
  ENGINE_NESTED_ENUM(TunnelType, int, Tunnel, Upstair, Downstair, None)

  TunnelType type = TunnelType::Tunnel;
  float tunnelLength = 0;
  float slope = 1;
  engine::Ref<engine::Transform> start, end, fadeInOut;
  float fadeDistance = 0;
  float startZ = 0;
  bool inTunnel = false;
  // The last value of the fade computation.
  float fade = 1;

  template <class A>
  void Fields(A& a) {
    a("type", type);
    a("start", start);
    a("end", end);
    a("fadeInOut", fadeInOut);
  }

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The straight slope from start to end: its height at world z, the rise over dz, its end.
  float GetYFromZ(float z) const;
  float GetDeltaY(float dz) const { return dz * slope; }
  float GetEndY() const;

 private:
  engine::Routine Fade(float from, float to);
};
