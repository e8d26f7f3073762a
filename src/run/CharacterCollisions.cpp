// The runner's contact rules: every contact of its body (and mine-cart) collider is sorted by
// tag, name and layer into nothing, a pickup, a ride or wall hand-over, a barrier trigger
// remembered for missions, a stumble, a shield use or a critical hit; solid obstacles are
// further classified by the side of the runner they hit.

#include <cmath>

#include "engine/physics/Physics.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/CharacterRendering.h"
#include "src/run/Collectable.h"
#include "src/run/Game.h"
#include "src/common/Layers.h"
#include "src/track/TrackController.h"
#include "src/track/TrackObject.h"
#include "src/run/HillAttachPickup.h"
#include "src/run/TimedPowerups.h"
#include "src/run/TramcarPickup.h"
#include "src/track/Wall.h"

using engine::Bounds;
using engine::Vector3;

// Contacts count only during a live run: a missing game, a run not in progress or a dead runner
// all give false.
bool Character::InGame() const {
  Game* g = game.Get();
  return g && g->IsInGame.Value() && !g->isDead;
}

bool Character::Sprinting() const {
  Game* g = game.Get();
  return g && g->IsInSprintMode();
}

bool Character::ShieldActive() const {
  return shield && shield->isActive;
}

// This only passes a stop request to the shield; isActive is not written here.
void Character::UseShield() {
  if (shield) shield->Stop(StopFlag::STOP);
}

Character::ObstacleType Character::ObstacleTypeByTag(const std::string& tag) {
  if (tag == "RollBarrier") return ObstacleType::RollBarrier;
  if (tag == "JumpBarrier") return ObstacleType::JumpBarrier;
  if (tag == "JumpHighBarrier") return ObstacleType::JumpHighBarrier;
  return ObstacleType::None;
}

// Different tags can share one type: HitOne, HitTwo and HitThree all become Gear. A tag not listed
// gives None.
Character::CriticalHitType Character::CriticalHitTypeByTag(const std::string& tag) {
  if (tag == "HitReal") return CriticalHitType::Scene;
  if (tag == "HitTrain") return CriticalHitType::Train;
  if (tag == "HitBarrier") return CriticalHitType::Barrier;
  if (tag == "HitMovingTrain") return CriticalHitType::MovingTrain;
  if (tag == "Fall") return CriticalHitType::Fall;
  if (tag == "HitOne" || tag == "HitTwo" || tag == "HitThree") return CriticalHitType::Gear;
  if (tag == "Robber") return CriticalHitType::Robber;
  return CriticalHitType::None;
}

// The type comes from lastHitTag, so the tag must be stored before this call. Queued turns are
// cancelled before the listeners run; with no listener the method returns first and leaves them
// queued.
void Character::NotifyCriticalHit() {
  if (OnCriticalHit.Empty()) return;
  CriticalHitType type = CriticalHitTypeByTag(lastHitTag);
  if (moveForward_) {
    moveForward_->DoTurnLeftNextSegment = moveForward_->DoTurnRightNextSegment = false;
    moveForward_->dirctionFlag = 1;
  }
  OnCriticalHit(type);
}

void Character::NotifyOnHitCliff(const std::string& name) {
  if (moveForward_) moveForward_->dirctionFlag = 1;
  OnHitCliff(name);
}

void Character::NotifyOnFallIntoCliff(const std::string& name) {
  if (moveForward_) moveForward_->dirctionFlag = 1;
  OnFallIntoCliff(name);
}

// The name goes to the cliff listeners, while the critical type is derived separately from
// lastHitTag. The two can differ: a HitBarrier trigger is announced as "HitReal" here, yet its
// critical type is Barrier.
void Character::FatalHit(const std::string& name) {
  NotifyOnHitCliff(name);
  NotifyCriticalHit();
}

void Character::FatalFall(const std::string& name) {
  NotifyOnFallIntoCliff(name);
  NotifyCriticalHit();
}

namespace {
void PlayDeathClip(Character& c) {
  CharacterRendering* r = CharacterRendering::Instance();
  if (!r) return;
  bool girl = c.characterModel && c.characterModel->IsGirl != 0;
  r->Play(girl ? "death_05_nv" : "death_05");
}
}  // namespace

// Reports Scene directly instead of reading lastHitTag, so it works before the contact's tag has
// been stored. Unlike NotifyCriticalHit it cancels queued turns even when nobody listens.
void Character::HIT_DEATHPlay() {
  if (moveForward_) {
    moveForward_->DoTurnLeftNextSegment = moveForward_->DoTurnRightNextSegment = false;
    moveForward_->dirctionFlag = 1;
  }
  OnCriticalHit(CriticalHitType::Scene);
  PlayDeathClip(*this);
}

void Character::RobberAttack() {
  // Contacts tagged Robber are ignored in OnCharacterColliderEnter, so the tag is set by hand for
  // NotifyCriticalHit to turn into the Robber type.
  lastHitTag = "Robber";
  NotifyCriticalHit();
  PlayDeathClip(*this);
}

// The first matching rule ends the contact, so the order of the tests decides which rule wins.
// Pickups, rides and walls are tested before the general sprint check and still work while
// sprinting; hits are tested after it and don't.
void Character::OnCharacterColliderEnter(engine::Collider& c) {
  if (!InGame()) return;
  engine::GameObject* go = c.gameObject();
  const std::string& tag = go->Tag();
  const std::string& name = go->Name();
  if (tag == "Coin") {
    Collectable* p = go->GetComponentInChildren<Collectable>();
    // Coins are taken ahead of stopColliding and the layer tests, so neither can block them. A
    // chest tagged Coin falls through to the chest rule below.
    if (p && p->ContactKind() != Collectable::Kind::Chest) {
      NotifyPickup(p);
      return;
    }
  }
  if (tag == "Robber") return;
  if (tag == "HIT_DEATH" && !Sprinting()) {
    // The shield is used up here but does not prevent the death.
    if (ShieldActive()) UseShield();
    HIT_DEATHPlay();
    return;
  }
  if (name == "ground") return;
  if (name == "EndTramcar") {
    InMine = false;
    OutLean();
    return;
  }
  if (name == "runhuaCollider") {
    if (Sprinting()) return;
    // The flag is set on whichever track the runner is; only track index 1 enters directly, the
    // others go through UseController.
    if (Game* g = game.Get()) g->isRunHua = true;
    if (currentTrackIndex == 1)
      OnEnterRunHua(true);
    else
      UseController(true);
    return;
  }
  if (name == "exitrunhua") {
    if (!Sprinting()) OnEnterRunHua(false);
    return;
  }
  // The markers above are still obeyed while stopColliding is set; everything below is skipped.
  if (stopColliding) return;
  int layer = go->Layer();
  if (layers && layer == layers->KeepOnHelmet) return;
  if (tag != "HitBarrier") {
    // An obstacle carrying coins (a moving cart's roof) is an obstacle, not a pickup; the
    // portal is taken even there.
    Collectable* p = go->GetComponentInChildren<Collectable>();
    // Chest is only a filler when there is no collectable; the chest rule below tests p as well,
    // so the filler never triggers it.
    Collectable::Kind kind = p ? p->ContactKind() : Collectable::Kind::Chest;
    bool onObstacle = layers && layer == layers->HIT;
    if (p &&
        (kind == Collectable::Kind::Portal || (kind == Collectable::Kind::Pickup && !onObstacle))) {
      NotifyPickup(p);
      return;
    }
    if (TramcarPickup* cart = go->GetComponentInChildren<TramcarPickup>()) {
      cart->NotifyTake();
      return;
    }
    if (HillAttachPickup* hill = go->GetComponentInChildren<HillAttachPickup>()) {
      hill->NotifyTake();
      return;
    }
    // Chests come after carts and hills, so an object carrying both a cart and a chest is treated
    // as a cart.
    if (p && kind == Collectable::Kind::Chest) {
      NotifyPickupCheck(p);
      return;
    }
    if (Wall* wall = go->GetComponentInChildren<Wall>()) {
      // Slot 0 holds the wall swiped to the left and slot 1 any other; a newer wall replaces the
      // one in its slot.
      walls[wall->swipeDir == SwipeDir::Left ? 0 : 1] = wall;
      wall->OnTrigger();
      return;
    }
  }
  // Nothing on the Default layer can hurt the runner: solid contacts are dropped, and triggers
  // only confirm the ground and record barriers.
  if (layers && layer == layers->Default) {
    if (c.isTrigger) {
      engine::CharacterController* cc = characterController.Get();
      if (cc && cc->enabled() && cc->isGrounded) IsGrounded.Value(true);
      ObstacleType kind = ObstacleTypeByTag(tag);
      if (kind != ObstacleType::None) {
        // Type and track are kept as a pair for OnCharacterColliderExit, which counts a barrier as
        // passed only if the runner leaves it on the track where it was entered.
        lastObstacleTriggerType = kind;
        lastObstacleTriggerTrackIndex = trackIndex;
      }
    }
    return;
  }
  if (Sprinting()) return;
  // Stored before the rules run, because NotifyCriticalHit reads the tag to find the type of hit.
  lastHitTag = tag;
  lastHitName = go->Name();
  if (c.isTrigger)
    TriggerRules(c);
  else
    SolidRules(c);
}

// Falls and HitReal are tested before the shield, so a shield can't stop them. Every later rule is
// absorbed by an active shield: a shielded runner touching a bush loses the shield and doesn't
// stumble.
void Character::TriggerRules(engine::Collider& c) {
  engine::GameObject* go = c.gameObject();
  const std::string& tag = go->Tag();
  const std::string& name = go->Name();
  if (name == "fall" || name == "fallIntoWater") {
    FatalFall(name);
    if (moveForward_) moveForward_->IsOverGround = false;
    return;
  }
  if (name == "fallInMine") {
    FatalFall("fallInMine");
    return;
  }
  if (tag == "HitReal") {
    FatalHit("HitReal");
    return;
  }
  if (ShieldActive()) {
    UseShield();
    return;
  }
  if (name == "bush" || name == "powerbox") {
    HandleStumble(StumbleType::Bush, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
    return;
  }
  if (tag == "Fire") {
    FatalHit("fire");
    return;
  }
  if (tag == "HitBarrier") {
    FatalHit("HitReal");
    return;
  }
  // A trigger that matches none of the rules costs a stumble, not the run.
  HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle,
                name);
}

// The tags listed here decide the outcome without looking at geometry. Other solid hits, HitTrain
// among them, depend on where the runner struck and go to ImpactClassification.
void Character::SolidRules(engine::Collider& c) {
  const std::string& tag = c.gameObject()->Tag();
  if (tag == "HitOne" || tag == "HitTwo" || tag == "HitThree") {
    if (ShieldActive())
      HandleShieldDisplace(c);
    else
      FatalHit(tag);
    return;
  }
  if (tag == "HitReal" || tag == "HitBarrier") {
    if (ShieldActive())
      HandleShieldDisplace(c);
    else
      FatalHit("HitReal");
    return;
  }
  ImpactClassification(c);
}

// Places the obstacle's box relative to the runner on each axis, then sorts the hit into one from
// the side, one straight ahead or a clipped corner. Anything but a box collider, or a runner
// without a capsule, is ignored.
void Character::ImpactClassification(engine::Collider& c) {
  auto* box = dynamic_cast<engine::BoxCollider*>(&c);
  engine::CapsuleCollider* body = characterCollider.Get();
  if (!box || !body) return;
  engine::Transform* self = transform();
  engine::Transform* other = c.transform();
  const std::string& name = c.gameObject()->Name();

  // Boxes in the runner's space (z forward, y up, x right).
  Vector3 oCenter = self->InverseTransformPoint(c.Bounds().center);
  Vector3 oSize = self->InverseTransformPoint(other->TransformPoint(box->Size()));
  oSize = Vector3(std::fabs(oSize.x), std::fabs(oSize.y), std::fabs(oSize.z));
  Bounds ob(oCenter, oSize);
  Vector3 rCenter = self->InverseTransformPoint(body->Bounds().center);
  Bounds rb(rCenter, Vector3(2 * body->Radius(), body->Height(), 2 * body->Radius()));

  Vector3 omin = ob.Min(), omax = ob.Max(), rmin = rb.Min(), rmax = rb.Max();
  // The middle of the shared width, measured from the box's left edge. With ColliderTrackWidth 3,
  // m is 0.99; a box from -1 to 1 and a body from -0.2 to 0.6 share a middle of 0.2, so overlapX
  // is 1.2. That exceeds 2 - 0.99 = 1.01 and gives Right.
  float overlapX = (std::max(omin.x, rmin.x) + std::min(omax.x, rmax.x)) / 2 - omin.x;
  float m = ColliderTrackWidth * 0.33f;
  float w = omax.x - omin.x;
  ImpactX ix =
      overlapX > w - m ? ImpactX::Right : (overlapX >= m ? ImpactX::Middle : ImpactX::Left);

  float rh = rmax.y - rmin.y;
  // The middle of the shared height as a fraction of the body's height. For a body from 0 to 2, a
  // box from 0 to 1 gives 0.5 / 2 = 0.25, Lower; a box from 0 to 3 gives 0.5, Middle. A body
  // without height counts as Lower.
  float h = rh > 0 ? ((std::max(omin.y, rmin.y) + std::min(omax.y, rmax.y)) / 2 - rmin.y) / rh : 0;
  ImpactY iy = h < 0.33f ? ImpactY::Lower : (h < 0.66f ? ImpactY::Middle : ImpactY::Upper);
  // In the mine a glancing side hit is thus always a stumble, since the side rules below kill on
  // Lower and Upper.
  if (InMine) iy = ImpactY::Middle;

  float depth = omax.z - omin.z;
  // For boxes up to 30 deep the test below asks whether the box's centre is behind the runner's
  // origin. A box from z -3 to 1 has t 2, and 1 - 2 is negative, so it is After. On a hill ride
  // the same box counts as Middle and so as a side hit.
  float t = depth > 30 ? stumbleCornerTolerance : depth / 2;
  ImpactZ iz;
  if (omax.z - t < 0)
    iz = (InHill || InHillbyFall) ? ImpactZ::Middle : ImpactZ::After;
  else
    iz = omin.z + stumbleCornerTolerance <= 0 ? ImpactZ::Middle : ImpactZ::Before;

  float runnerX = self->Position().x;
  float middle = c.Bounds().center.x;
  // True when the sideways move leads to the box's centre: a runner at x 0 and a box at x 2 need
  // TrackMovement 1. Equal x always counts as toward.
  bool toward =
      runnerX < middle ? TrackMovement == 1 : (runnerX > middle ? TrackMovement == -1 : true);
  engine::CharacterController* cc = characterController.Get();
  float ccz = cc ? cc->Center().z : 0;
  // A box still ahead also counts as a side hit if the runner is moving into it and the
  // controller's centre has reached its near face.
  bool sideHit = iz == ImpactZ::Middle || (iz == ImpactZ::Before && toward && ccz >= omin.z);
  bool shieldOn = ShieldActive();
  TrackController* tc = trackController.Get();
  Game* g = game.Get();
  float speed = g ? g->currentSpeed : 0;

  if (sideHit) {
    if (TrackMovement != 0) {
      if (shieldOn && tc) tc->LayEmptyPieces(z, speed);
      float d = tc && tc->IsRunningOnTutorialTrack() ? 0.2f : 0.5f;
      // The sideways move is reversed before the outcome is decided, so TrackMovement 1 becomes a
      // change by -1.
      ChangeTrack(-TrackMovement, d);
    }
    if (ix == ImpactX::Middle) {
      if (shieldOn)
        HandleShieldDisplace(c);
      else
        FatalHit("HitReal");
    } else if (shieldOn) {
      HandleShieldDisplace(c);
    } else if (iy == ImpactY::Middle) {
      // Near an edge only a hit at middle height is survivable without a shield; low and high ones
      // are fatal.
      HandleStumble(StumbleType::Normal,
                    ix == ImpactX::Left ? StumbleHorizontalHit::Left : StumbleHorizontalHit::Right,
                    StumbleVerticalHit::Middle, name);
    } else {
      FatalHit("HitReal");
    }
    return;
  }
  // From here on it is not a side hit. A box in the middle band, or met while holding the track,
  // is a frontal hit, unless it already lies behind.
  if (ix == ImpactX::Middle || TrackMovement == 0) {
    if (iz == ImpactZ::After) return;
    if (shieldOn)
      HandleShieldDisplace(c);
    else
      FatalHit("HitReal");
    return;
  }
  bool a = toward && iz == ImpactZ::Before;
  bool b = layers && c.gameObject()->Layer() == layers->HitBounceOnly;
  // With just one condition true the runner is sent back: moving toward a box ahead on an ordinary
  // layer, or touching a bounce-only box in another way. With neither true the track change goes
  // on.
  if (a != b) {
    ForceChangeTrack(-TrackMovement, 0.5f, false);
  } else if (a && b) {
    if (shieldOn)
      UseShield();
    else
      HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower,
                    name);
  }
  // Only Left and Right can arrive here, because the middle band has returned above.
  if (ix == ImpactX::Right) {
    if (ShieldActive())
      UseShield();
    else
      HandleStumble(StumbleType::Normal, StumbleHorizontalHit::RightCorner,
                    StumbleVerticalHit::Middle, name);
  } else if (ix == ImpactX::Left) {
    if (ShieldActive())
      UseShield();
    else
      HandleStumble(StumbleType::Normal, StumbleHorizontalHit::LeftCorner,
                    StumbleVerticalHit::Middle, name);
  }
}

// Spends the shield, cancels queued turns and then makes room. HitReal moves the runner to the
// revive position, except on a pool track, and lays no empty pieces; gear and barrier hits keep
// the runner in place and clear the track ahead instead.
void Character::HandleShieldDisplace(engine::Collider& c) {
  UseShield();
  if (moveForward_) {
    moveForward_->DoTurnLeftNextSegment = moveForward_->DoTurnRightNextSegment = false;
    moveForward_->dirctionFlag = 1;
  }
  const std::string& tag = c.gameObject()->Tag();
  if (tag == "HitReal" || tag == "HIT_DEATH") {
    Game* g = game.Get();
    if (!(g && g->IsPoolTrack())) MoveCharacterToRevivePosition();
    return;
  }
  if (tag == "HitOne" || tag == "HitBarrier") {
    if (TrackObject* relay = c.gameObject()->GetComponent<TrackObject>()) {
      relay->Deactivate();
      relay->gameObject()->SetActive(false);
    }
  }
  if (TrackController* tc = trackController.Get()) {
    Game* g = game.Get();
    tc->LayEmptyPieces(z, g ? g->currentSpeed : 0);
  }
}

// There is no InGame check, so the sets of entered areas stay correct even when the run ends
// inside one.
void Character::OnCharacterColliderExit(engine::Collider& c) {
  const std::string& tag = c.gameObject()->Tag();
  if (tag == "Underpass") {
    // With two overlapping colliders, leaving the first keeps the flag true and leaving the second
    // clears it. A collider that was never recorded changes nothing.
    if (underpassColliders.erase(&c)) isInsideUnderpass = !underpassColliders.empty();
    return;
  }
  if (tag == "Subway") {
    if (subwayColliders.erase(&c)) IsInsideSubway = !subwayColliders.empty();
    return;
  }
  ObstacleType kind = ObstacleTypeByTag(tag);
  if (kind == lastObstacleTriggerType && lastObstacleTriggerTrackIndex == trackIndex)
    OnPassedObstacle(kind);
  // Called for each roll barrier left, even if the track changed in between.
  if (kind == ObstacleType::RollBarrier) OnRollGuard();
}
