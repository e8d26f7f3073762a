#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(CharacterController)

namespace {

constexpr float kMinTravel = 1e-4f;  // shorter travels are rounding and count as none

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// One move: the capsule's offset from where the move started and what it touched.
struct CharacterController::Pass {
  struct Hit {
    int solid;
    Vector3 point, normal;
    float moved;
  };
  physics::Shape base;
  Vector3 offset;
  float gap = 0;
  float walkableY = 0;  // surfaces whose normal rises less than this are walls
  CollisionFlags flags = CollisionFlags::None;
  float moved = 0;
  const std::vector<PhysicsSystem::Solid>* solids = nullptr;
  std::vector<engine::Bounds> solidBounds;
  std::vector<Hit> hits;

  physics::Shape Now() const { return base.Translated(offset); }

  CollisionFlags Where(Vector3 point) const {
    physics::Shape s = Now();
    float lo = std::min(s.a.y, s.b.y), hi = std::max(s.a.y, s.b.y);
    if (point.y < lo - kMinTravel) return CollisionFlags::Below;
    if (point.y > hi + kMinTravel) return CollisionFlags::Above;
    return CollisionFlags::Sides;
  }

  // The earliest solid on the way of v from the current offset.
  bool First(Vector3 v, float& tBest, Hit& hit) const {
    physics::Shape s = Now();
    engine::Bounds swept = s.Aabb();
    swept.Encapsulate(s.Translated(v).Aabb());
    swept.Expand(gap * 2 + 0.01f);
    bool found = false;
    tBest = 2;
    for (size_t i = 0; i < solids->size(); ++i) {
      if (!swept.Intersects(solidBounds[i])) continue;
      float t;
      Vector3 n, p;
      if (!physics::SweepCapsule(s, v, (*solids)[i].shape, gap, t, n, p)) continue;
      if (t < tBest) {
        tBest = t;
        hit = {static_cast<int>(i), p, n, 0};
        found = true;
      }
    }
    return found;
  }

  // Moves by v; with slide the rest of the motion follows the surfaces it meets.
  // Returns whether anything blocked it.
  bool Sweep(Vector3 v, int iterations, bool slide, bool record, Hit* last = nullptr) {
    Vector3 original = v;
    bool blocked = false;
    for (int i = 0; i < iterations; ++i) {
      float len = v.Magnitude();
      if (len < 1e-6f) break;
      float t;
      Hit h;
      if (!First(v, t, h)) {
        offset += v;
        moved += len;
        break;
      }
      blocked = true;
      Vector3 travel = v * t;
      if (travel.Magnitude() < kMinTravel) travel = Vector3::Zero();
      offset += travel;
      moved += travel.Magnitude();
      h.moved = moved;
      if (record) {
        flags |= Where(h.point);
        hits.push_back(h);
      }
      if (last) *last = h;
      v -= travel;
      if (!slide) break;
      Vector3 n = h.normal;
      if (n.y > 0 && n.y < walkableY) {
        // Too steep to walk up: slide along it as along a wall.
        Vector3 flat(n.x, 0, n.z);
        if (flat.SqrMagnitude() > 1e-12f) n = flat.Normalized();
      }
      float dn = Vector3::Dot(v, n);
      if (dn < 0) v -= n * dn;
      if (Vector3::Dot(v, original) <= 0) break;
    }
    return blocked;
  }
};

CharacterController::~CharacterController() {
  // Leave the registry while this is still a controller.
  LeaveSystem();
  if (bodyOf_) bodyOf_->RemoveBody(this);
}

void CharacterController::Awake() {
  bodyOf_ = &PhysicsSystem::Get();
  bodyOf_->AddBody(this);
}

physics::Shape CharacterController::WorldShape() const {
  const Transform* t = transform();
  Vector3 s = t->LossyScale();
  float r = std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.z));
  float h = std::fabs(height_) * std::fabs(s.y);
  float halfLen = std::max(0.0f, h * 0.5f - r);
  Vector3 c = t->TransformPoint(center_);
  return physics::Shape::MakeCapsule(c - Vector3::Up() * halfLen, c + Vector3::Up() * halfLen, r);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  if (!IsActiveAndEnabled()) {
    if (!warnedInactive_) {
      warnedInactive_ = true;
      Log::Warning("CharacterController.Move called on a controller that is switched off", this);
    }
    return CollisionFlags::None;
  }
  if (!Finite(motion)) {
    if (!warnedBadMotion_) {
      warnedBadMotion_ = true;
      Log::Error("CharacterController.Move: the motion is not a number; not moving", this);
    }
    motion = Vector3::Zero();
  }
  World& world = World::Current();
  float dt = world.deltaTime;
  if (touchFrame_ != world.FrameCount()) {
    frameTouches_.clear();
    touchFrame_ = world.FrameCount();
  }
  Transform* t = transform();
  Vector3 start = t->Position();
  bool wasGrounded = isGrounded;

  if (!detectCollisions) {
    if (motion != Vector3::Zero()) t->SetPosition(start + motion);
    isGrounded = false;
    collisionFlags = CollisionFlags::None;
    velocity = dt > 0 ? motion / dt : Vector3::Zero();
    return CollisionFlags::None;
  }

  PhysicsSystem& sys = PhysicsSystem::Get();
  Pass pass;
  pass.base = WorldShape();
  if (!pass.base.IsFinite() || !Finite(start)) {
    if (!warnedBadMotion_) {
      warnedBadMotion_ = true;
      Log::Error("CharacterController.Move: the controller's pose is not a number", this);
    }
    return CollisionFlags::None;
  }
  pass.gap = std::max(skinWidth, 1e-3f);
  pass.walkableY = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
  Vector3 side(motion.x, 0, motion.z);
  float up = std::max(motion.y, 0.0f), down = std::max(-motion.y, 0.0f);
  float step = stepOffset > 0 && wasGrounded && side.SqrMagnitude() > 1e-12f ? stepOffset : 0.0f;
  float budget = pass.base.radius * 0.5f;  // depenetration allowed this move

  std::vector<PhysicsSystem::Solid> solids;
  engine::Bounds region = pass.base.Aabb();
  region.Encapsulate(pass.base.Translated(motion).Aabb());
  float reach = pass.gap + step + budget + 0.05f;
  region.Expand(reach * 2);
  sys.SolidsNear(*this, region, solids);
  pass.solids = &solids;
  pass.solidBounds.reserve(solids.size());
  for (const auto& s : solids) pass.solidBounds.push_back(s.shape.Aabb());

  // Out of what the capsule already overlaps, a bounded push a move.
  for (int iter = 0; iter < 4 && budget > 0; ++iter) {
    bool any = false;
    for (size_t i = 0; i < solids.size() && budget > 0; ++i) {
      Vector3 dir;
      float depth;
      if (!physics::CapsulePenetration(pass.Now(), solids[i].shape, dir, depth) || depth < 1e-5f)
        continue;
      // Out to the skin again, as far as the budget goes.
      float push = std::min(depth + pass.gap, budget);
      pass.offset += dir * push;
      budget -= push;
      any = true;
      pass.flags |= dir.y > 0.5f ? CollisionFlags::Below
                                 : (dir.y < -0.5f ? CollisionFlags::Above : CollisionFlags::Sides);
      pass.hits.push_back(
          {static_cast<int>(i), solids[i].shape.ClosestPoint(pass.Now().center), dir, 0});
    }
    if (!any) break;
  }

  // Up (with the step height), sideways, then down by as much as was stepped up.
  auto passes = [&](float stepUp) {
    float climbed = 0;
    if (up + stepUp > 0) {
      float before = pass.offset.y;
      Pass::Hit h;
      bool blocked = pass.Sweep({0, up + stepUp, 0}, 1, false, false, &h);
      climbed = pass.offset.y - before;
      if (blocked && climbed < up - kMinTravel) {
        pass.flags |= CollisionFlags::Above;
        pass.hits.push_back(h);
      }
    }
    float beforeSide = pass.offset.y;
    pass.Sweep(side, 4, true, true);
    float stepBack = std::max(0.0f, climbed - up);
    // On the ground, what sliding over an edge lifted is taken back (a ramp stays climbed: the
    // down move meets it at once).
    if (wasGrounded) stepBack += std::max(0.0f, pass.offset.y - beforeSide);
    Pass::Hit landing{-1, {}, {}, 0};
    if (down + stepBack > 0) pass.Sweep({0, -(down + stepBack), 0}, 1, false, true, &landing);
    return landing;
  };
  Vector3 startOffset = pass.offset;
  CollisionFlags startFlags = pass.flags;
  size_t startHits = pass.hits.size();
  float startMoved = pass.moved;
  Pass::Hit landing = passes(step);
  float rise = pass.offset.y - startOffset.y - motion.y;
  if (step > 0 && rise > kMinTravel &&
      (rise > step + kMinTravel || landing.solid < 0 || landing.normal.y < pass.walkableY)) {
    // The step did not end on walkable ground within reach: move as if there were no step.
    pass.offset = startOffset;
    pass.flags = startFlags;
    pass.hits.resize(startHits);
    pass.moved = startMoved;
    passes(0);
  }

  Vector3 offset = pass.offset;
  bool below = HasFlag(pass.flags, CollisionFlags::Below);
  // Standing: the step dance must not leave rounding drift in the height.
  if (below && motion.y <= 0 && std::fabs(offset.y) < kMinTravel) offset.y = 0;
  if (offset != Vector3::Zero()) t->SetPosition(start + offset);
  CollisionFlags result = pass.flags;
  collisionFlags = result;
  isGrounded = below;
  velocity = dt > 0 ? offset / dt : Vector3::Zero();

  // One report per touched collider, after the move.
  std::vector<ControllerColliderHit> reports;
  Vector3 dir = motion.Normalized();
  for (const auto& h : pass.hits) {
    const auto& s = solids[h.solid];
    bool seen = false;
    for (const auto& r : reports)
      if (r.collider.Get() == s.collider) seen = true;
    if (seen) continue;
    ControllerColliderHit r;
    r.controller = this;
    r.collider = s.collider;
    r.point = h.point;
    r.normal = h.normal;
    r.moveDirection = dir;
    r.moveLength = h.moved;
    reports.push_back(r);
    frameTouches_.push_back({Ref<Collider>(s.collider), s.serial, h.point, h.normal});
  }
  if (!reports.empty()) {
    Ref<CharacterController> self(this);
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject()->Components()) receivers.emplace_back(c.get());
    for (const auto& r : reports) {
      if (!r.collider) continue;
      for (auto& ref : receivers) {
        if (!self || IsBeingDestroyed()) return result;
        Component* c = ref.Get();
        if (!c || c->IsBeingDestroyed()) continue;
        c->OnControllerColliderHit(r);
      }
    }
  }
  return result;
}

}  // namespace engine
