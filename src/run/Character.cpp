/*
 * Keeps the runner's lane, height, jump, roll, stumble and collider state, and changes it for the
 * run's states. Initialize wires the runner to the other run objects once, and Restart puts the
 * state back for a new run. Lane changes are coroutines that slide x and trackIndexPosition
 * together, while jumps, rolls and gravity work through verticalSpeed. Stopping the runner's
 * coroutines cuts a slide short, so code that does so has to leave the lane fields in agreement.
 * Update watches for a runner that is stuck or off the track and answers with a critical hit.
 */
#include "src/run/Character.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "src/app/AudioPlayer.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/TasksManager.h"
#include "src/run/CharacterModel.h"
#include "src/run/Collectable.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/CharacterRendering.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/common/Layers.h"
#include "src/run/MissionsLink.h"
#include "src/run/Revive.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/run/SceneInstance.h"
#include "src/run/Tutorial.h"
#include "src/track/OnTriggerObject.h"
#include "src/track/TrackController.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackPiece.h"
#include "src/track/Wall.h"

ENGINE_DEFINE_COMPONENT(Character)

using engine::Quaternion;
using engine::Vector3;

Character* Character::Instance() {
  return SceneInstance<Character>();
}

void Character::Awake() {
  SetSceneInstance(this);
  // Awake can run twice, since Initialize calls it when the run controller wakes first; clearing
  // keeps the squeeze handler from being added again.
  SqueezeCollider.OnChange.Clear();
  SqueezeCollider.OnChange.Add(
      engine::WhileAlive(this, [this](bool squeeze) { DelegateSqueeze(squeeze); }));
  moveForward_ = std::make_unique<CharacterMoveForward>(this);
}

void Character::Start() {
  Restart();
}

void Character::OnDestroy() {
  if (revive && reviveListener_) revive->OnRevive.Remove(reviveListener_);
  if (game && isInGameListener_) game->IsInGame.OnChange.Remove(isInGameListener_);
  if (initialized_) {
    // The callback given to the tasks manager captures this runner, so it must not outlive it. A
    // runner that was never initialized set no callback and leaves the current one alone.
    TasksManager::Instance().sameLaneTimeStamp = nullptr;
  }
  moveForward_.reset();
}

bool Character::IsAboveGround() const {
  // This is height in the world, not height over the path.
  return transform()->Position().y > 20;
}

float Character::PathHeight() const {
  return moveForward_ ? moveForward_->currentPosition.y : 0;
}

Vector3 Character::BodyPosition() const {
  return transform()->Position();
}

// ---------------------------------------------------------------- wiring

void Character::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  // The run controller may wake first.
  if (!moveForward_) Awake();
  layers = &Layers::Instance();
  game = Game::Instance();
  if (Game* g = game.Get()) {
    // The listener holds a Ref instead of a bare pointer, so a call that comes after the runner is
    // gone does nothing.
    engine::Ref<Character> self(this);
    isInGameListener_ = g->IsInGame.OnChange.Add([self](const bool& inGame) {
      if (Character* c = self.Get()) c->DelegateIsInGame(inGame);
    });
  }
  trackController = TrackController::Instance();
  characterController = GetComponent<engine::CharacterController>();
  running = Running::Instance();
  revive = Revive::Instance();
  if (Revive* r = revive.Get())
    reviveListener_ = r->OnRevive.Add(engine::WhileAlive(this, [this] { HandleRevive(); }));
  CharacterRendering* rendering = GetComponent<CharacterRendering>();
  if (rendering) rendering->Initialize();
  RunHooks& hooks = RunHooks::Instance();
  shield = hooks.ShieldPowerup();
  if (characterModel) characterRoot = characterModel->transform();
  characterCamera = GameCamera::Instance();
  if (hooks.pickupParticles) CharacterPickupParticleSystem = hooks.pickupParticles(*this);
  if (engine::CapsuleCollider* body = characterCollider.Get()) {
    characterColliderTrigger = body->GetComponent<OnTriggerObject>();
    // Contacts reach the runner through this relay, so one is added when the body has none.
    if (!characterColliderTrigger)
      characterColliderTrigger = body->gameObject()->AddComponent<OnTriggerObject>();
    characterColliderTrigger->OnEnter.Add(
        engine::WhileAlive(this, [this](engine::Collider& c) { OnCharacterColliderEnter(c); }));
    characterColliderTrigger->OnExit.Add(
        engine::WhileAlive(this, [this](engine::Collider& c) { OnCharacterColliderExit(c); }));
    // The full sizes are remembered because squeezing and leaning overwrite the colliders and
    // later restore them from these values. They have to be read before either happens.
    characterColliderCenter = body->Center();
    characterColliderHeight = body->Height();
  }
  if (characterModel && characterModel->tramcarTransform) {
    // The cart's collider reports to the same two handlers as the body, so a contact is handled
    // alike on foot and in the cart.
    engine::Transform* anchor = characterModel->tramcarTransform.Get();
    tramcarCollider = anchor->gameObject()->GetComponentInChildren<OnTriggerObject>(true);
    tramcarCapsuleCollider =
        anchor->gameObject()->GetComponentInChildren<engine::CapsuleCollider>(true);
    if (OnTriggerObject* relay = tramcarCollider.Get()) {
      relay->OnEnter.Add(
          engine::WhileAlive(this, [this](engine::Collider& c) { OnCharacterColliderEnter(c); }));
      relay->OnExit.Add(
          engine::WhileAlive(this, [this](engine::Collider& c) { OnCharacterColliderExit(c); }));
    }
    if (engine::CapsuleCollider* cart = tramcarCapsuleCollider.Get()) {
      tramcarColliderCenter = cart->Center();
      tramcarColliderHeight = cart->Height();
    }
  }
  if (engine::CharacterController* cc = characterController.Get()) {
    characterControllerCenter = cc->Center();
    characterControllerHeight = cc->Height();
    // The body meets obstacles through its trigger and the contact rules; the capsule itself
    // only stands on the ground.
    if (layers->Character >= 0 && layers->HIT >= 0)
      engine::Physics::IgnoreLayerCollision(layers->Character, layers->HIT);
  }
  OnLanding.Add(
      [](engine::Transform* t) { TasksManager::Instance().OnChangeIsCharacterOnGround(t); });
  // A callback is handed over instead of a value, because the time stamp changes with each lane
  // change and restart.
  TasksManager::Instance().sameLaneTimeStamp = [this] {
    return static_cast<double>(sameLaneTimeStamp);
  };
  if (const RunHooks& h = RunHooks::Instance(); h.setShownThemeIndex)
    h.setShownThemeIndex(PlayerInfo::Instance().currentThemeIndex());
}

void Character::UseController(bool on) {
  if (engine::CharacterController* cc = characterController.Get()) cc->SetEnabled(on);
}

void Character::DelegateIsInGame(bool isInGame) {
  if (isInGame) return;
  // This may cut off MoveBackToCheckPoint before its end, where it would drop the immunity, turn
  // the controller on and allow collisions again. The lines below do that in its place.
  StopAllCoroutines();
  immuneToCriticalHit = false;
  UseController(true);
  stopColliding = false;
}

void Character::DelegateSqueeze(bool squeeze) {
  engine::CharacterController* cc = characterController.Get();
  engine::CapsuleCollider* body = characterCollider.Get();
  engine::CapsuleCollider* cart = tramcarCapsuleCollider.Get();
  if (squeeze) {
    if (cc) {
      // A height of 4 around a centre at 2 covers 0 to 4. The body's centre sits at 4, so it
      // covers 2 to 6. Only the depth offset of the full-size shape is kept.
      cc->SetHeight(4);
      cc->SetCenter(Vector3(0, 2, characterControllerCenter.z));
    }
    if (body) {
      body->SetHeight(4);
      body->SetCenter(Vector3(0, 4, characterColliderCenter.z));
    }
    if (cart) {
      cart->SetCenter(Vector3(0, 2, tramcarColliderCenter.z));
      cart->SetHeight(4);
    }
  } else {
    if (cc) {
      cc->SetCenter(characterControllerCenter);
      cc->SetHeight(characterControllerHeight);
    }
    if (body) {
      body->SetCenter(characterColliderCenter);
      body->SetHeight(characterColliderHeight);
    }
    if (cart) {
      cart->SetCenter(tramcarColliderCenter);
      cart->SetHeight(tramcarColliderHeight);
    }
  }
}

// ---------------------------------------------------------------- restart and the stuck guard

void Character::Restart() {
  TrackController* tc = trackController ? trackController.Get() : TrackController::Instance();
  trackIndex = TrackIndexTarget = initialTrackIndex;
  // Without a track controller the lanes are taken to be 20 apart, so lane 1 lies at x = 20. The
  // same fallback is used wherever a lane is turned into x.
  x = tc ? tc->GetTrackX(trackIndex) : 20.0f * static_cast<float>(trackIndex);
  z = 0;
  TrackMovement = 0;
  trackIndexPosition = static_cast<float>(trackIndex);
  IntrackMoveContinue = InAttackField = false;
  engine::Time::SetTimeScale(1);
  trackMovementNext = 0;
  // Drops every holder of the squeeze, so a roll cut off by the end of the last run does not leave
  // the colliders small.
  SqueezeCollider.Clear();
  engine::CharacterController* cc = characterController.Get();
  // Whatever the last run ended in (a flight, a wall run), the new one detects collisions.
  if (cc) cc->detectCollisions = true;
  // Moves the capsule down by 2 to meet the ground at the start; a controller that is switched off
  // is left where it is.
  if (cc && cc->enabled()) cc->Move(Vector3(0, -2, 0));
  verticalSpeed = 0;
  inAirJump = IsJumping = IsRolling = false;
  jumpHeight = jumpHeightNormal;
  IsFalling = false;
  IsGrounded.Value(false);
  lastGroundedY = 0;
  startedJumpFromGround = false;
  sameLaneTimeStamp = static_cast<float>(engine::Time::GameTime());
  subwayColliders.clear();
  walls = {};
  IsInsideSubway = false;
  if (characterRoot) characterRoot->SetLocalRotation(Quaternion::Identity());
  characterRotation = 0;
  if (IsStumbling) {
    IsStumbling = false;
    // The decay may be hosted by the model, out of reach of the runner's own StopAllCoroutines, so
    // it is stopped by its id.
    if (decay_) engine::World::Current().Routines().Stop(decay_.Id());
    OnStopStumble();
  }
  if (LeanRide()) OutLean();
  InMine = InHill = InHillbyFall = hillLean = false;
  if (moveForward_) moveForward_->OnRestart();
  InMineTimeline = false;
}

void Character::Update() {
  Game* g = game.Get();
  if (!g || !g->IsInGame.Value() || g->isDead) return;
  OffTrackGuard();
  Vector3 now = transform()->Position();
  bool runningPaused = running && running->Pause();
  // A transition's fade holds the runner still on purpose.
  if (engine::Time::TimeScale() >= 1 && !runningPaused && !g->IsInTransition()) {
    // A distance below FLT_MIN means that the runner has not moved at all. The first 100 units of
    // a run are exempt.
    if (Vector3::Distance(now, lastPosition) < FLT_MIN && z > 100) {
      // A moving frame sets the count to 5, so the fifth motionless frame in a row reports the
      // hit. If the runner still does not move, the next report takes 50 more frames.
      if (--frames <= 0) {
        OnCriticalHit(CriticalHitType::None);
        frames = 50;
      }
    } else {
      frames = 5;
    }
    lastPosition = now;
  }
}

// ---------------------------------------------------------------- gravity, jump and roll

void Character::TrainSample(bool anyHitAdvances) {
  // The ground below a jump is sampled at intervals of run distance, the first one a sample length
  // after take-off. Jumps that did not start from the ground are never sampled.
  if (!startedJumpFromGround || z < trainJumpSampleZ) return;
  // A missing layer gives an empty mask, so the ray hits nothing.
  int mask = Layers::MaskOf(Layers::FindLayer("Hit"));
  engine::RaycastHit hit;
  bool hitSomething = mask != 0 && engine::Physics::Raycast(transform()->Position(),
                                                            Vector3::Down(), 40, mask, hit);
  bool train = hitSomething && hit.gameObject() && hit.gameObject()->CompareTag("HitTrain");
  if (train) trainJump = true;
  // A train moves the next sample on by one length; other hits do so only when the caller asks for
  // it. After a miss the mark stays, so the ray is cast again on the next call.
  if (train || (anyHitAdvances && hitSomething)) trainJumpSampleZ += trainJumpSampleLength;
}

void Character::FallTest() {
  // A roll sets its own downward speed and does not count as a fall. Since IsFalling blocks this
  // branch, OnHangtime is raised once per fall.
  if (!IsFalling && verticalSpeed < verticalFallSpeedLimit && !IsRolling) {
    IsFalling = true;
    OnHangtime();
    IsGrounded.Value(false);
  }
}

// Runs on each grounded gravity step, not just at touchdown, so the parts that belong to a landing
// are guarded by the jump and fall flags.
void Character::Land(bool fromController) {
  bool plainGround = IsRunningOnGround();
  if (fromController ? (startedJumpFromGround && trainJump && plainGround)
                     : (startedJumpFromGround && plainGround && trainJump))
    OnJumpOverTrain();
  // Clearing this after the train test makes one jump count once. While the run position is air,
  // the mark is kept.
  if (!(running && running->currentRunPosition == Running::RunPositions::air))
    startedJumpFromGround = false;
  verticalSpeed = 0;
  IsGrounded.Value(true);
  // Without this test OnLanding would be raised again on every step the runner spends on the
  // ground.
  if (IsJumping || IsFalling) {
    IsJumping = IsFalling = false;
    IsGrounded.Value(true);
    OnLanding(transform());
    if (fromController && IsRolling && plainGround) OnJumpRoll();
  }
}

void Character::ApplyGravity() {
  float dt = engine::Time::DeltaTime();
  engine::CharacterController* cc = characterController.Get();
  float pathY = PathHeight();
  float bodyY = transform()->Position().y;
  // An enabled controller decides by its own ground contact; without one, the body's height is
  // compared with the path's.
  if (cc && cc->enabled()) {
    if (verticalSpeed >= 0 || !cc->isGrounded) {
      TrainSample(false);
      verticalSpeed -= gravity * dt;
      if (!cc->isGrounded) FallTest();
    } else {
      Land(true);
      // Landing has just set the speed to 0, so this leaves it slightly negative: -4 with a
      // gravity of 200 and a frame of 0.02 s. The next step needs a negative speed to take the
      // grounded branch again.
      verticalSpeed -= gravity * dt;
      if (!cc->isGrounded) FallTest();
    }
    return;
  }
  // The body counts as grounded up to 0.68 above the path: with the path at 10, a body at 10.5
  // lands. A rising runner never does, so a jump is not cancelled at take-off.
  if (verticalSpeed < 0 && bodyY <= pathY + 0.68f) {
    Land(false);
    verticalSpeed -= gravity * dt;
    if (bodyY > pathY) FallTest();
    return;
  }
  TrainSample(true);
  verticalSpeed -= gravity * dt;
  if (bodyY > pathY) FallTest();
}

void Character::CheckInAirJump() {
  engine::CharacterController* cc = characterController.Get();
  bool grounded =
      cc && cc->enabled() ? cc->isGrounded : (moveForward_ && moveForward_->IsGrounded());
  // Carries out a jump that was asked for in the air. Jump may refuse and set the flag again, so
  // clearing it afterwards makes the request good for one try.
  if (grounded && inAirJump) {
    Jump();
    inAirJump = false;
  }
}

float Character::CalculateJumpVerticalSpeed(float height) const {
  // The take-off speed that just reaches the height under gravity: height 16 and gravity 200 give
  // the root of 6400, which is 80. A negative height has no real root.
  return std::sqrt(2 * height * gravity);
}

float Character::JumpLength(float speed, float height) const {
  // Rise and fall each take the take-off speed divided by gravity. With 80 and 200 that is 0.8 s
  // in the air, so a run speed of 100 covers 80.
  return 2 * speed * std::sqrt(2 * height * gravity) / gravity;
}

bool Character::IsRunningOnGround() const {
  return running && running->currentRunPosition == Running::RunPositions::ground;
}

void Character::Jump() {
  if (InHill || isInsideUnderpass) return;
  // A runner that has only begun to drop may still jump. With a tolerance of -30, a speed of -10
  // qualifies and one of -40 does not; CanJump has the final word.
  bool grace = !IsJumping && verticalSpeed_jumpTolerance < verticalSpeed && verticalSpeed <= 0;
  if (!moveForward_ || !moveForward_->CanJump(grace)) {
    // Only a request made on the way down is remembered, so a second swipe during the rise does
    // not cause another jump on landing.
    if (verticalSpeed < 0) inAirJump = true;
    return;
  }
  IsJumping = true;
  IsFalling = false;
  IsGrounded.Value(false);
  OnJump();
  verticalSpeed = CalculateJumpVerticalSpeed(jumpHeight);
  if (IsRunningOnGround()) {
    startedJumpFromGround = true;
    trainJump = false;
    // Puts the first look for a train one sample length ahead instead of right at the take-off
    // point.
    trainJumpSampleZ = z + trainJumpSampleLength;
  }
}

void Character::Roll() {
  if (InHill) return;
  if (InMine && IsRolling) {
    OnRoll();
    return;
  }
  // Only the start of a roll squeezes the colliders and sets the speed. Another roll during it
  // just raises OnRoll again.
  if (!IsRolling) {
    SqueezeCollider.Add(this);
    // The speed of a jump turned downwards, which replaces any rise and so breaks off a jump at
    // once.
    verticalSpeed = -CalculateJumpVerticalSpeed(jumpHeight);
    IsRolling = true;
  }
  OnRoll();
}

void Character::EndRoll() {
  // The squeeze is held under the runner's own pointer, the key Roll added it with, so squeezes
  // held by others stay in force.
  SqueezeCollider.Remove(this);
  IsRolling = false;
}

// ---------------------------------------------------------------- lanes

void Character::ChangeTrack(int movement, float duration) {
  // Clamped to lanes 0 to 2, so repeated swipes against an edge do not add up.
  currentTrackIndex =
      engine::Mathf::Clamp(currentTrackIndex + static_cast<float>(movement), 0.0f, 2.0f);
  Game* g = game.Get();
  // In this mode the middle lane runs without the character controller and the side lanes with it,
  // so the switch follows the lane just chosen.
  if (g && g->isRunHua) {
    if (currentTrackIndex == 1) {
      UseController(false);
      OnEnterRunHua(true);
    } else {
      UseController(true);
      OnEnterRunHua(false);
    }
  } else if (g) {
    engine::CharacterController* cc = characterController.Get();
    g->SetCharacterControllerEnable(cc && cc->enabled());
  }
  float now = static_cast<float>(engine::Time::GameTime());
  // Reports whole seconds, so 12.7 s in a lane counts as 12. The task is then cleared and the
  // stamp renewed, because the new stay starts from zero.
  missions_link::Report(TaskTarget::StayInOneLane, static_cast<int>(now - sameLaneTimeStamp));
  missions_link::Clear(TaskTarget::StayInOneLane);
  sameLaneTimeStamp = now;
  // A second swipe in the direction of the current slide is queued and picked up when that slide
  // ends. A swipe the other way interrupts the slide at once.
  if (TrackMovement == movement) {
    trackMovementNext = movement;
    return;
  }
  ForceChangeTrack(movement, duration, false);
}

void Character::ForceChangeTrack(int movement, float duration, bool force) {
  // Two slides would both write x, so the old one has to stop first. The new one starts from the
  // position reached, which avoids a jump sideways.
  StopAllCoroutines();
  StartCoroutine(ChangeTrackRoutine(movement, duration, force));
}

engine::Routine Character::ChangeTrackForCar(float duration) {
  StopAllCoroutines();
  // Leads to the middle lane: a target of 0 gives a movement of 1, a target of 2 gives -1, and a
  // target of 1 gives none. The routine is returned for the caller to run.
  return ChangeTrackRoutine(1 - TrackIndexTarget, duration, false);
}

bool Character::isCharacterInMidTrack() const {
  // A runner still sliding towards the middle lane already counts as being there.
  return (trackIndex == 1 && TrackMovement == 0) || TrackIndexTarget == 1;
}

engine::Routine Character::ChangeTrackRoutine(int movement, float duration, bool force) {
  if (InAttackField) {
    IntrackMoveContinue = true;
    if (Game* g = game.Get()) g->SetfixspeddHitRobber();
  }
  trackMovementNext = 0;
  TrackMovement = movement;
  // Counts from the lane last aimed at, not the lane last reached. A swipe left during a slide
  // from lane 1 to lane 2 therefore leads back to 1, not to 0.
  int newLane = TrackIndexTarget + movement;
  CharacterRendering::CharWillInRoad() = newLane;
  float startLane = trackIndexPosition;
  float startX = x;
  TrackController* tc = trackController.Get();
  float endX = tc ? tc->GetTrackX(newLane) : 20.0f * static_cast<float>(newLane);
  float direction = engine::Mathf::Sign(static_cast<float>(newLane - TrackIndexTarget));
  if (newLane == TrackIndexTarget) direction = 0;
  float startLean = characterRotation;
  int lanes = tc && tc->NumberOfTracks > 0 ? tc->NumberOfTracks : 3;
  if (newLane < 0 || newLane >= lanes) co_return;
  if (!force)
    OnChangeTrack(movement >= 0 ? OnChangeTrackDirection::Right : OnChangeTrackDirection::Left);
  TrackIndexTarget = newLane;
  // The duration is that of one full lane and is scaled by the distance left. From position 1.5 to
  // lane 1 at 0.3 s a lane, the slide takes 0.15 s.
  float span = std::fabs(static_cast<float>(newLane) - startLane) * duration;
  double t0 = engine::Time::GameTime();
  auto step = [&](float t) {
    trackIndexPosition = engine::Mathf::Lerp(startLane, static_cast<float>(newLane), t);
    x = engine::Mathf::Lerp(startX, endX, t);
    if (!characterRoot) return;
    if (InAttackField) {
      characterRoot->SetLocalRotation(Quaternion::Identity());
    } else if (!(InHill && !InHillbyFall)) {
      // The bell is 0 at both ends and 1 halfway; at t = 0.25 it is 0.5, half of characterAngle.
      // The body turns into the change and straightens again, while a lean left by an interrupted
      // slide fades out evenly.
      float bell = engine::Mathf::SmoothStep(0, 1, 1 - 2 * std::fabs(t - 0.5f));
      characterRotation = bell * direction * characterAngle + engine::Mathf::Lerp(startLean, 0, t);
      characterRoot->SetLocalRotation(Quaternion::Euler(0, characterRotation, 0));
    }
  };
  while (true) {
    double now = engine::Time::GameTime();
    if (span > 0 && now < t0 + span) {
      step(engine::Mathf::Clamp01(static_cast<float>((now - t0) / span)));
      co_await engine::NextFrame();
      continue;
    }
    // Places the runner exactly on the lane whatever the last frame time was, and also serves a
    // span of zero, which skips the sliding.
    step(1);
    break;
  }
  TrackMovement = 0;
  trackIndex = newLane;
  // Starts only after trackIndex is settled, and the new routine clears the queue itself, so a
  // queued swipe is used once.
  if (trackMovementNext != 0)
    StartCoroutine(ChangeTrackRoutine(trackMovementNext, duration, force));
}

void Character::Lean(float offset) {
  if (!LeanRide()) return;
  // Slope goes along as a callback, so whoever handles the lean can move the colliders with it.
  OnLean(offset, [this](float v) { Slope(v); });
}

void Character::Slope(float offset) {
  // The shift is 3 units for each unit of lean, so 0.5 moves the colliders by 1.5. It is added to
  // the remembered centres, so repeated calls do not build up and an offset of 0 restores them.
  Vector3 shift(3 * offset, 0, 0);
  if (engine::CharacterController* cc = characterController.Get())
    cc->SetCenter(characterControllerCenter + shift);
  if (engine::CapsuleCollider* body = characterCollider.Get())
    body->SetCenter(characterColliderCenter + shift);
  if (engine::CapsuleCollider* cart = tramcarCapsuleCollider.Get())
    cart->SetCenter(tramcarColliderCenter + shift);
}

void Character::OutLean() {
  Slope(0);
  OnOutLean();
}

// ---------------------------------------------------------------- stumble

void Character::HandleStumble(StumbleType type, StumbleHorizontalHit horizontal,
                              StumbleVerticalHit vertical, const std::string& colliderName) {
  Game* g = game.Get();
  // In a flight or a sprint the hit leaves no trace: no event, no stumbling flag and no decay.
  if (g && (g->IsInFlypackMode() || g->IsInSprintMode())) return;
  OnStumble(type, horizontal, vertical, colliderName);
  IsStumbling = true;
  TrackController* tc = trackController.Get();
  if (!(tc && tc->IsRunningOnTutorialTrack()))
    if (CharacterRendering* r = CharacterRendering::Instance()) r->PlayStumble();
  // The stumble sound is the runner's own, by body type: CharacterAudio plays it.
  // One decay per runner, hosted by the model so that stopping the runner's own routines does
  // not end a stumble; a new stumble starts it again.
  engine::Component* host = characterModel ? static_cast<engine::Component*>(characterModel.Get())
                                           : static_cast<engine::Component*>(this);
  if (decay_) engine::World::Current().Routines().Stop(decay_.Id());
  decay_ = host->StartCoroutine(StumbleDecay(stumbleDecayTime));
}

engine::Routine Character::StumbleDecay(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // The handle is emptied first, because StopStumble stops whatever decay it finds and would
  // otherwise stop the very routine that is calling it.
  decay_ = engine::Coroutine();
  StopStumble();
}

void Character::StopStumble() {
  if (decay_) {
    engine::Coroutine running = decay_;
    decay_ = engine::Coroutine();
    engine::World::Current().Routines().Stop(running.Id());
  }
  // Reached without a running decay as well, so OnStopStumble listeners must accept a call when no
  // stumble was going on.
  IsStumbling = false;
  OnStopStumble();
}

// ---------------------------------------------------------------- death moves

void Character::MoveWithGravity() {
  engine::CharacterController* cc = characterController.Get();
  if (!cc || !cc->enabled()) return;
  float dt = engine::Time::DeltaTime();
  // The cap at 0 removes any upward speed: a runner hit while rising at 80 begins to drop at once
  // instead of finishing the jump.
  verticalSpeed = std::min(verticalSpeed - gravity * dt, 0.0f);
  cc->Move(Vector3::Up() * (dt * verticalSpeed));
}

bool Character::SlopDown() {
  Vector3 p = transform()->Position();
  // Meant to be called once a frame until it returns true, within 1.2 of the path. The drop has a
  // constant rate: a gravity of 200 and a frame of 0.02 s lower the body by 4.
  if (p.y < PathHeight() + 1.2f) return true;
  p.y -= gravity * engine::Time::DeltaTime();
  transform()->SetPosition(p);
  return false;
}

// ---------------------------------------------------------------- turns, check points, revive

void Character::SqureTurn(int lane, bool turnLeft) {
  // Puts the runner into the lane without a slide. Lane, target, position and x are set together,
  // since the next lane change starts from them.
  trackIndex = TrackIndexTarget = lane;
  trackIndexPosition = static_cast<float>(lane);
  TrackMovement = 0;
  trackMovementNext = 0;
  TrackController* tc = trackController.Get();
  x = tc ? tc->GetTrackX(lane) : 20.0f * static_cast<float>(lane);
  if (GameCamera* cam = GameCamera::Instance()) cam->BetweenReset();
  OnTurn(turnLeft);
}

void Character::HandleRevive() {
  StopAllCoroutines();
  // A roll cut short by the revive ends here; nothing else would clear it.
  if (IsRolling) EndRoll();
  if (CharacterRendering* r = CharacterRendering::Instance()) r->isRolling = false;
  // The decay may run on the model, so stopping the runner's own coroutines above does not end it.
  if (decay_) {
    engine::World::Current().Routines().Stop(decay_.Id());
    decay_ = engine::Coroutine();
  }
  IsStumbling = false;
  OnStopStumble();
  if (moveForward_) moveForward_->IsOverGround = true;
  TrackController* tc = trackController.Get();
  // Returns to the lane last reached, not the one aimed at: a slide from 1 to 2 cut off by the hit
  // ends in lane 1. Every lane field is then brought into line with it.
  x = tc ? tc->GetTrackX(trackIndex) : 20.0f * static_cast<float>(trackIndex);
  TrackMovement = 0;
  trackMovementNext = 0;
  TrackIndexTarget = trackIndex;
  trackIndexPosition = currentTrackIndex = static_cast<float>(trackIndex);
  if (characterRoot) characterRoot->SetLocalRotation(Quaternion::Identity());
  characterRotation = 0;
  IsFalling = false;
}

void Character::MoveCharacterToRevivePosition() {
  StopAllCoroutines();
  if (!moveForward_) return;
  TrackPiece* piece = moveForward_->OnTrackPiece();
  if (!piece) return;
  // Near the end of a piece without check points the next one is used, when there is one.
  if (piece->CheckPoints.empty() && piece->lastZ - z < 20) {
    TrackPiece* next = piece->UseAlternaterGeneratedPath ? piece->Alternate_NextTrackPiece.Get()
                                                         : piece->NextTrackPiece.Get();
    if (next) piece = next;
  }
  TrackPiece::CheckPointValue lane = piece->GetNextCheckPoint_Type("TrackNumber", z);
  // The check point's value has a type that depends on its name, an int for the lane and a float
  // for Z. Without a lane value the runner keeps its current lane.
  if (const int* l = std::get_if<int>(&lane)) {
    TrackMovement = 0;
    trackMovementNext = 0;
    trackIndex = TrackIndexTarget = *l;
    trackIndexPosition = static_cast<float>(*l);
    TrackController* tc = trackController.Get();
    x = tc ? tc->GetTrackX(*l) : 20.0f * static_cast<float>(*l);
  }
  TrackPiece::CheckPointValue cz = piece->GetNextCheckPoint_Type("Z", z);
  const float* zv = std::get_if<float>(&cz);
  // Without a Z value the body is not moved, although the lane may already have been set.
  if (!zv) return;
  // The check point's Z counts from the start of the piece, which lies at lastZ less the piece's
  // length. With lastZ 900, length 300 and Z 50, the point is at run distance 650. The lane's x
  // must be set by now, as it goes into the position.
  engine::Vector4 at = piece->GetPosition(x, *zv + piece->lastZ - piece->EstimateLength, nullptr,
                                          piece->UseAlternaterGeneratedPath);
  // Raised by 0.5 so that the runner starts slightly above the path. The fourth component carries
  // the segment index.
  Vector3 pos(at.x, at.y + 0.5f, at.z);
  transform()->SetPosition(pos);
  int segment = static_cast<int>(at.w);
  // The piece is chosen before the segment is set, because the index only has meaning within that
  // piece.
  if (moveForward_->OnTrackPiece() != piece) moveForward_->ChooseNextTrackPiece(piece);
  moveForward_->CurrentSegment = segment;
  piece->SetCurrentSegment(segment);
  // Run distance changes by the part of the move that lies along the runner's facing, so a move
  // back lowers z. Storing the new position afterwards keeps the next step from counting this move
  // again.
  z += Vector3::Dot(pos - moveForward_->LastcharacterPosition, transform()->Forward());
  moveForward_->LastcharacterPosition = pos;
  if (TrackController* tc = trackController.Get()) {
    Game* g = game.Get();
    tc->LayEmptyPieces(z, g ? g->currentSpeed : 0);
  }
}

void Character::SetBackToCheckPoint(float zoomTime) {
  currentTrackIndex = 1;
  if (TrackController* tc = trackController.Get()) (void)tc->GetLastCheckPoint(z);
  // The lane fields switch at once, but x is left to the coroutine, which eases it over during the
  // zoom.
  trackIndex = TrackIndexTarget = initialTrackIndex;
  TrackMovement = 0;
  trackIndexPosition = static_cast<float>(trackIndex);
  trackMovementNext = 0;
  TrackController* tc = trackController.Get();
  float newX = tc ? tc->GetTrackX(trackIndex) : 20.0f * static_cast<float>(trackIndex);
  StartCoroutine(MoveBackToCheckPoint(newX, zoomTime));
}

engine::Routine Character::MoveBackToCheckPoint(float newX, float zoomTime) {
  Game* g = game.Get();
  // With no state set, none of them drives the runner while it is carried back.
  if (g) g->ChangeState(nullptr);
  if (moveForward_) {
    moveForward_->IsOverGround = true;
    moveForward_->MoveBack = true;
    // Held one segment ahead during the move and lowered again at the end; the two changes have to
    // stay paired.
    moveForward_->CurrentSegment += 1;
  }
  // The way back can lead through obstacles, so hits, collisions and the controller are all off
  // until the runner has arrived.
  immuneToCriticalHit = true;
  stopColliding = true;
  UseController(false);
  OnTutorialMoveBackToCheckPoint(zoomTime);
  float oldX = x;
  double t0 = engine::Time::GameTime();
  while (zoomTime > 0 && engine::Time::GameTime() < t0 + zoomTime) {
    float t = static_cast<float>((engine::Time::GameTime() - t0) / zoomTime);
    x = engine::Mathf::SmoothStep(oldX, newX, t);
    co_await engine::NextFrame();
  }
  // Sets the exact lane position after the last eased frame, and does the whole move when zoomTime
  // is zero.
  x = newX;
  if (moveForward_) {
    moveForward_->CurrentSegment -= 1;
    moveForward_->MoveBack = false;
  }
  immuneToCriticalHit = false;
  UseController(true);
  OnTutorialStartFromCheckPoint();
  stopColliding = false;
  // Running resumes only once the controller and collisions are back, so it does not start with a
  // runner that passes through things.
  if (g) g->ChangeState(g->Running());
  ResetWalls();
}

void Character::SetWhenEnvironmentChange() {
  if (!moveForward_) return;
  TrackPiece* piece = moveForward_->OnTrackPiece();
  if (!piece || piece->PathLocations.size() < 2 || !piece->PathLocations[0] ||
      !piece->PathLocations[1])
    return;
  // A point 60 percent of the way from the first path location to the second: between 0 and 10
  // that is 6. Two locations are needed, hence the checks above.
  Vector3 p =
      piece->PathLocations[1]->Position() * 0.6f + piece->PathLocations[0]->Position() * 0.4f;
  transform()->SetPosition(p);
  z += Vector3::Dot(p - moveForward_->LastcharacterPosition, transform()->Forward());
  moveForward_->LastcharacterPosition = p;
}

// ---------------------------------------------------------------- walls and the tutorial

Wall* Character::CanWallWithSwipeDir(SwipeDir dir) const {
  Wall* w = walls[dir == SwipeDir::Left ? 0 : 1].Get();
  if (!w) return nullptr;
  // A remembered wall can be used only while the runner is inside its bounds; outside them the
  // answer is the same as for no wall.
  return w->Bounds().Contains(transform()->Position()) ? w : nullptr;
}

void Character::WallEndWithSwipeDir(SwipeDir dir) {
  if (dir == SwipeDir::Left) {
    walls[0].Reset();
    walls[1].Reset();
  } else {
    walls[1].Reset();
  }
}

void Character::ResetWalls() {
  for (auto& w : walls)
    if (Wall* wall = w.Get())
      if (wall->Collider()) wall->Collider()->SetEnabled(true);
  walls = {};
}

bool Character::CanCotrolSwipeByTutorial(SwipeDir dir) const {
  // Without a tutorial object the answer is no, so callers must not read this as leave to swipe
  // freely.
  return Curturorial ? Curturorial->ControlSwipeDir(dir) : false;
}

void Character::ForceLeaveSubway() {
  subwayColliders.clear();
  IsInsideSubway = false;
}

void Character::NotifyPickup(Collectable* pickup) {
  if (pickup) pickup->Collect(*this);
}

void Character::NotifyPickupCheck(Collectable* chest) {
  if (chest) chest->Collect(*this);
}

// ---------------------------------------------------------------- the off-track guard

// Outside every piece: no piece followed, or far beside or below the one followed (its path and
// its second branch). Above the track (jumps, flights) is not outside.
bool Character::IsOffTrack() const {
  TrackPiece* piece = moveForward_ ? moveForward_->OnTrackPiece() : nullptr;
  if (!piece) return true;
  TrackController* tc = trackController.Get();
  float spacing = tc && tc->TrackSpacing > 0 ? tc->TrackSpacing : 20.0f;
  Vector3 at = transform()->Position();
  float best = FLT_MAX, bestY = at.y;
  // Looks for the nearest point on either path as seen from above, so height plays no part in
  // choosing it. Its height is kept for the test of being below the track.
  for (const auto* path : {&piece->GeneratedPath, &piece->Alternate_GeneratedPath}) {
    for (size_t i = 0; i + 1 < path->size(); ++i) {
      Vector3 a = (*path)[i], b = (*path)[i + 1];
      Vector3 ab(b.x - a.x, 0, b.z - a.z);
      float len2 = ab.SqrMagnitude();
      // The share of the segment at which the runner stands beside it: 4 along a segment of 10
      // gives 0.4. Clamping keeps the point on the segment, and a segment without length uses its
      // start.
      float t = len2 > 0 ? std::clamp(Vector3::Dot(Vector3(at.x - a.x, 0, at.z - a.z), ab) / len2,
                                      0.0f, 1.0f)
                         : 0.0f;
      Vector3 p = a + (b - a) * t;
      float d = Vector3(at.x - p.x, 0, at.z - p.z).Magnitude();
      if (d < best) {
        best = d;
        bestY = p.y;
      }
    }
  }
  if (best == FLT_MAX) return false;  // a piece without a path yet: nothing to measure against
  // With a spacing of 20 the runner is outside when more than 60 to the side of the path or more
  // than 30 below it.
  return best > 3 * spacing || at.y < bestY - 1.5f * spacing;
}

// Whatever put the runner there, a run never goes on with nothing under the runner.
void Character::OffTrackGuard() {
  // A runner that ignores hits (tests, the tutorial's return) takes no fall either.
  if (stopColliding || !IsOffTrack()) {
    // A single update back on the track starts the count afresh, so only an unbroken stay outside
    // leads to the fall.
    offTrackSeconds = 0;
    offTrackLogged_ = false;
    return;
  }
  offTrackSeconds += engine::Time::DeltaTime();
  if (offTrackSeconds <= kOffTrackSeconds) return;
  // If the runner is still outside after this hit, the next one takes another full wait. The log
  // entry is not repeated until the runner has been on the track again.
  offTrackSeconds = 0;
  if (!offTrackLogged_) {
    offTrackLogged_ = true;
    Game* g = game.Get();
    ::CharacterState* state = g ? g->CharacterState() : nullptr;
    TrackPiece* piece = moveForward_ ? moveForward_->OnTrackPiece() : nullptr;
    Vector3 at = transform()->Position();
    char where[96];
    // The output is bounded by the buffer, so very large coordinates are cut short instead of
    // running past its end.
    std::snprintf(where, sizeof where, "(%.1f, %.1f, %.1f)", at.x, at.y, at.z);
    engine::Log::Error(
        "The runner has been outside every track piece for more than " +
            std::to_string(static_cast<int>(kOffTrackSeconds)) +
            " s and dies as in a fall: state " +
            (state ? state->Type().Name() : std::string("none")) + ", position " + where + ", z " +
            std::to_string(static_cast<int>(z)) + ", lane " + std::to_string(trackIndex) +
            ", piece " + (piece ? piece->gameObject()->Name() : std::string("none")) +
            ", segment " + std::to_string(moveForward_ ? moveForward_->CurrentSegment : -1) +
            (IsFalling ? ", falling" : "") + (IsJumping ? ", jumping" : ""),
        this);
  }
  if (moveForward_) {
    // A turn still waiting for the next segment is dropped, so it is not carried out after the
    // fall.
    moveForward_->DoTurnLeftNextSegment = moveForward_->DoTurnRightNextSegment = false;
    moveForward_->dirctionFlag = 1;
  }
  OnCriticalHit(CriticalHitType::Fall);
}
