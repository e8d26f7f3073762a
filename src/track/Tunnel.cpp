/*
 * Computes heights along a slope and a fade value that follows the runner through a stairway.
 * Awake derives length and slope from the markers. OnTriggerEnter sets the fade's start and span
 * by type and starts Fade, which watches inTunnel until OnTriggerExit clears it.
 */
#include "src/track/Tunnel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "src/track/TrackHooks.h"

ENGINE_DEFINE_COMPONENT(Tunnel)

namespace {
float RunDistance() {
  TrackHooks& hooks = TrackHooks::Instance();
  return hooks.characterZ ? hooks.characterZ() : 0.0f;
}
}  // namespace

void Tunnel::Awake() {
  engine::Transform* s = start.Get();
  engine::Transform* e = end.Get();
  if (!s || !e) {
    if (engine::Collider* c = GetComponent<engine::Collider>()) tunnelLength = c->Bounds().Size().z;
    return;
  }
  tunnelLength = e->Position().z - s->Position().z;
  // Markers at equal z would divide by zero, so slope then keeps its default. An end 20 further on
  // and 5 lower gives -0.25.
  if (tunnelLength != 0) slope = (e->Position().y - s->Position().y) / tunnelLength;
}

void Tunnel::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject()->CompareTag("Player")) return;
  engine::Transform* s = start.Get();
  engine::Transform* e = end.Get();
  engine::Transform* f = fadeInOut.Get();
  if (type == TunnelType::Downstair && s && f) {
    inTunnel = true;
    fadeDistance = f->Position().z - s->Position().z;
    startZ = s->Position().z;
    StartCoroutine("Fade", Fade(1, 0.5f));
  } else if (type == TunnelType::Upstair && e && f) {
    inTunnel = true;
    fadeDistance = e->Position().z - f->Position().z;
    startZ = f->Position().z;
    StartCoroutine("Fade", Fade(0.5f, 1));
  }
}

void Tunnel::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject()->CompareTag("Player")) inTunnel = false;
}

engine::Routine Tunnel::Fade(float from, float to) {
  while (RunDistance() < startZ) co_await engine::NextFrame();
  for (int frame = 0;; ++frame) {
    if (frame % 5 == 0) {
      // Leaving the volume, or a span of zero or less, forces f to 1, so fade jumps to its final
      // value and the coroutine ends. Going down with a span of 20, 5 past startZ gives f 0.25 and
      // a fade of about 0.92.
      float f = !inTunnel || fadeDistance <= 0 ? 1.0f : (RunDistance() - startZ) / fadeDistance;
      fade = engine::Mathf::SmoothStep(from, to, f);
      if (f >= 1) co_return;
    }
    co_await engine::NextFrame();
  }
}

float Tunnel::GetYFromZ(float z) const {
  engine::Transform* s = start.Get();
  return s ? s->Position().y + (z - s->Position().z) * slope : 0.0f;
}

float Tunnel::GetEndY() const {
  engine::Transform* e = end.Get();
  return e ? e->Position().y : 0.0f;
}
