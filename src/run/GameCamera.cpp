/*
 * Places the follow camera behind the runner and fades the screen through a colour. On each late
 * update the runner's position and the current mode yield a focus point, a target pitch, a target
 * yaw and a target distance; the current values ease towards these, and the camera is put at the
 * focus plus a rotated offset, with any shake added last. The reset methods copy targets into
 * current values to skip the easing. Field-of-view effects run as coroutines beside this path.
 * CameraCulling is independent of it: a small state machine that moves a material's tint down,
 * holds it and brings it back.
 */
#include "src/run/GameCamera.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "src/run/BoundJump.h"
#include "src/run/Character.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Game.h"
#include "src/run/SceneInstance.h"
#include "src/common/Shaders.h"
#include "src/track/TrackController.h"
#include "src/track/TrackPiece.h"
#include "src/track/TrackPieceData.h"

ENGINE_DEFINE_COMPONENT(GameCamera)
ENGINE_DEFINE_COMPONENT(CameraCulling)

using engine::Quaternion;
using engine::Vector3;
using engine::Mathf::Lerp;

namespace {

// Turns the short way round. From 170 to -170 the difference is 20, so halfway gives 180 instead
// of 0. The result isn't wrapped and may pass 180.
float LerpAngle(float a, float b, float t) {
  return a + engine::Mathf::DeltaAngle(a, b) * engine::Mathf::Clamp01(t);
}

// Falls back to 20 when there is no character or track controller, so the sideways focus
// arithmetic still has a spacing to work with.
float Spacing(Character* c) {
  TrackController* tc = c ? c->trackController.Get() : nullptr;
  return tc ? tc->TrackSpacing : 20.0f;
}

}  // namespace

GameCamera* GameCamera::Instance() {
  return SceneInstance<GameCamera>();
}

void GameCamera::Awake() {
  SetSceneInstance(this);
  state = CemaraState::TopMenu;
  // Saved in local space, so ResetToOrigin restores the pose relative to the parent, wherever the
  // parent has moved since.
  originLPosition = transform()->LocalPosition();
  originLRotation = transform()->LocalRotation();
  // The parent's animation is preferred. Animation() looks on the camera's own object only if none
  // was found here.
  if (engine::Transform* parent = transform()->Parent())
    animation_ = parent->gameObject()->GetComponent<engine::Animation>();
}

engine::Camera* GameCamera::Camera() {
  if (!camera_) camera_ = GetComponent<engine::Camera>();
  return camera_.Get();
}

engine::Animation* GameCamera::Animation() {
  if (!animation_) animation_ = GetComponent<engine::Animation>();
  return animation_.Get();
}

// Signed angle from first to second around the axis, in degrees. Both atan2 arguments scale with
// the vectors' lengths, so the inputs needn't be normalised. For a runner facing +x, the call
// below compares (0, 0, -1) with (-1, 0, 0) around up and gets 90.
float GameCamera::AngleDegree(Vector3 first, Vector3 second, Vector3 axis) {
  return std::atan2(Vector3::Dot(axis, Vector3::Cross(first, second)),
                    Vector3::Dot(first, second)) *
         57.29578f;
}

void GameCamera::OnLateUpdate(bool reset) {
  engine::Transform* target = targetObject.Get();
  if (!target) return;
  float dt = engine::Time::DeltaTime();
  engine::Transform* self = transform();
  // Coasts forward at a decaying speed, with the pitch removed so the height stays level. At dt
  // 0.02 the factor is 0.5, so a speed of 110 drops to 55 and moves the camera 1.1 units. This
  // must precede the isDead return, or the camera would halt at once on death.
  if (stopped) {
    interval = Lerp(interval, 0, dt * 25);
    Vector3 f = self->Forward();
    f.y = 0;
    self->SetPosition(self->Position() + f.Normalized() * (interval * dt));
  }
  Game* game = Game::Instance();
  if (game && game->isDead) return;
  // Must run before the easing below, because through computeCameraOffsets it refreshes the target
  // pitch, the target distance and the smoothing speeds.
  setFocusTargetPosition(false);
  // SmoothStep eases the fraction itself: dt 0.02 with a speed of 10 gives 0.2, which covers about
  // 0.104 of the remaining distance.
  mCurrentDistance =
      engine::Mathf::SmoothStep(mCurrentDistance, mTargetDistance, dt * SmoothZoomSpeed);
  float yaw = AngleDegree(Vector3(0, 0, -1), -target->Forward(), Vector3::Up());
  // Wraps the yaw into -180 up to but not including 180, so 180 itself becomes -180. LerpAngle
  // handles the jump at that seam.
  mTargetYaw = engine::Mathf::Repeat(yaw + 180, 360) - 180;
  if (reset) {
    mCurrentYaw = mTargetYaw;
    mCurrentPitch = mTargetPitch;
  }
  mCurrentYaw = LerpAngle(mCurrentYaw, mTargetYaw, dt * SmoothRotationSpeed);
  mCurrentPitch = LerpAngle(mCurrentPitch, mTargetPitch, dt * SmoothPitchSpeed);
  // Rotates a vector pointing straight back. With pitch 30, yaw 0 and distance 10 the offset is
  // about (0, 5, -8.66), so a positive pitch lifts the camera.
  Vector3 offset =
      Quaternion::Euler(mCurrentPitch, mCurrentYaw, 0) * Vector3(0, 0, -mCurrentDistance);
  engine::Animation* anim = Animation();
  // During the start pan the clip positions the camera; the current angles and distance keep
  // easing meanwhile, so the follow resumes from up-to-date values.
  bool panning = game && game->IsInGame.Value() && anim && anim->IsPlaying("startPan");
  if (!panning && FocusObject) {
    Vector3 focus = FocusObject->Position();
    self->SetPosition(focus + offset);
    self->LookAt(focus);
  }
  float smooth = dt;
  if (ShakeAfterDelay) {
    ShakeDelay -= smooth;
    if (ShakeDelay <= 0) {
      ShakeAfterDelay = false;
      StartShake(ShakeMagnitudeAfterDelay, ShakeDurationAfterDelay,
                 ShakeFrequencyMultiplierAfterDelay);
    }
  }
  // The magnitude falls linearly, and the differing sine rates keep the two axes from moving in
  // step. Outside the pan, the follow above has just set a fresh position, so offsets from earlier
  // frames don't add up.
  if (IsCameraShaking) {
    TimeSinceCameraShakeStart += smooth;
    CameraShakeMagnitude -= smooth * CameraShakeDamperRate;
    if (CameraShakeMagnitude <= 0 || TimeSinceCameraShakeStart > CameraShakeDuration) {
      IsCameraShaking = false;
    } else {
      float tt = TimeSinceCameraShakeStart;
      float f = CameraShakeFrequencyMultiplier;
      self->Translate(Vector3(std::sin(tt * 35 * f) * CameraShakeMagnitude,
                              std::sin(tt * 50 * f) * CameraShakeMagnitude, 0),
                      false);
    }
  }
}

// Heights here are kept relative to the path and pathY is added back at the end, so a rising or
// falling track carries the focus along without easing. If the target or focus object is missing,
// the method returns before computeCameraOffsets and all targets keep their last values.
void GameCamera::setFocusTargetPosition(bool reset) {
  engine::Transform* target = targetObject.Get();
  engine::Transform* focus = FocusObject.Get();
  if (!target || !focus) return;
  Character* c = Character::Instance();
  Game* game = Game::Instance();
  CharacterMoveForward* follower = c ? c->characterMoveForward() : nullptr;
  float pathY = follower ? follower->currentPosition.y : 0;
  float dt = engine::Time::DeltaTime();
  Vector3 runner = c ? c->transform()->Position() : target->Position();
  mFocusTargetPosition = runner;
  BoundJump* leap = BoundJump::Instance();
  // A flight and the smooth arc of a bound jump: the view keeps the runner's height.
  if (game && (game->IsInFlypackMode() || (leap && leap->IsActive()))) {
    // Sets target and current together, which bypasses the easing in this mode and leaves no jump
    // when normal following resumes.
    mTargetFocusY = mCurrentFocusY = runner.y - pathY;
  } else if (reset) {
    mTargetFocusY = mCurrentFocusY = 0;
  } else {
    TrackPiece* piece = follower ? follower->OnTrackPiece() : nullptr;
    // On the ground the focus takes the runner's height. In the air it can only go down: with the
    // path at 0, a jump from 0 to 8 leaves the target at 0, while a fall from a roof at 10 to 4
    // lowers it to 4. On a slope piece an airborne runner's focus returns to the path.
    if (c && c->IsGrounded.Value()) {
      mTargetFocusY = runner.y - pathY;
    } else if (piece) {
      if (piece->IsSlope())
        mTargetFocusY = 0;
      else if (runner.y < pathY + mTargetFocusY)
        mTargetFocusY = runner.y - pathY;
    }
    mCurrentFocusY =
        engine::Mathf::SmoothStep(mCurrentFocusY, mTargetFocusY, dt * SmoothCameraYSpeed);
  }
  mFocusTargetPosition.y = mCurrentFocusY + pathY;
  // The focus needs its new rotation before its Forward and Right are read for the final position.
  focus->SetPositionAndRotation(mFocusTargetPosition, target->Rotation());
  computeCameraOffsets();
  float x = c ? c->x : 0;
  // Once eased, the sideways shift is a quarter of the runner's offset, taken the opposite way.
  // With spacing 20 and x 40, the offset is 15 and the sum 15 - 40 + 20 = -5, so the view covers
  // only three quarters of the sideways move.
  Vector3 p = focus->Position() + Vector3::Up() * mCurrentFocusHeight +
              focus->Forward() * mFocusDistance +
              focus->Right() * (mCurrentFocusXOffset - x + Spacing(c));
  focus->SetPosition(p);
}

void GameCamera::computeCameraOffsets() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  float dt = engine::Time::DeltaTime();
  // Overwrites the follow height and distance on every call. The track piece's offsets are added
  // to them further down, and would pile up frame after frame without this fresh start.
  auto use = [&](float fh, float fd, float h, float d, float zoom, float cx, float cy, float fhs) {
    mFocusHeight = fh;
    mFocusDistance = fd;
    mFollowHeight = h;
    mFollowDistance = d;
    SmoothZoomSpeed = zoom;
    SmoothCameraXSpeed = cx;
    SmoothCameraYSpeed = cy;
    SmoothFocusHeightSpeed = fhs;
  };
  // The first match wins, so flying outranks wall walking, and both outrank a jump or a roll.
  if (game && game->IsInFlypackMode())
    use(mFlyFocusHeight, mFlyFocusDistance, mFlyFollowHeight, mFlyFollowDistance,
        FlySmoothZoomSpeed, FlySmoothCameraXSpeed, FlySmoothCameraYSpeed,
        FlySmoothFocusHeightSpeed);
  else if (game && game->IsInWallWalkingMode())
    use(mWallWalkingFocusHeight, mWallWalkingFocusDistance, mWallWalkingFollowHeight,
        mWallWalkingFollowDistance, WallWalkingSmoothZoomSpeed, WallWalkingSmoothCameraXSpeed,
        WallWalkingSmoothCameraYSpeed, WallWalkingSmoothFocusHeightSpeed);
  else if (useJumpParameters && c && c->IsJumping)
    use(mJumpFocusHeight, mJumpFocusDistance, mJumpFollowHeight, mJumpFollowDistance,
        JumpSmoothZoomSpeed, JumpSmoothCameraXSpeed, JumpSmoothCameraYSpeed,
        JumpSmoothFocusHeightSpeed);
  else if (useRollParameters && c && c->IsRolling)
    use(mRollFocusHeight, mRollFocusDistance, mRollFollowHeight, mRollFollowDistance,
        RollSmoothZoomSpeed, RollSmoothCameraXSpeed, RollSmoothCameraYSpeed,
        RollSmoothFocusHeightSpeed);
  else
    use(mRunFocusHeight, mRunFocusDistance, mRunFollowHeight, mRunFollowDistance,
        RunSmoothZoomSpeed, RunSmoothCameraXSpeed, RunSmoothCameraYSpeed,
        RunSmoothFocusHeightSpeed);
  mCurrentFocusHeight = Lerp(mCurrentFocusHeight, mFocusHeight, dt * SmoothFocusHeightSpeed);
  float x = c ? c->x : 0;
  mTargetFocusXOffset = (x - Spacing(c)) * 0.75f;
  mCurrentFocusXOffset = Lerp(mCurrentFocusXOffset, mTargetFocusXOffset, dt * SmoothCameraXSpeed);
  UpdatePosDirOffsets();
  mFollowHeight += currentPositionOffset.y;
  mFollowDistance += currentPositionOffset.z;
  // Converts height and distance into polar form for the orbit in OnLateUpdate: height 30 and
  // distance 40 give a pitch of about 36.9 degrees and a length of 50.
  mTargetPitch = std::atan2(mFollowHeight, mFollowDistance) * engine::Mathf::Rad2Deg;
  mTargetDistance = std::sqrt(mFollowHeight * mFollowHeight + mFollowDistance * mFollowDistance);
}

// Finds the path segment the runner is on and blends the piece's camera offsets along it. An early
// return leaves the previous offsets in place instead of clearing them.
void GameCamera::UpdatePosDirOffsets() {
  Character* c = Character::Instance();
  CharacterMoveForward* follower = c ? c->characterMoveForward() : nullptr;
  TrackPiece* piece = follower ? follower->OnTrackPiece() : nullptr;
  if (!piece || !piece->pieceData) return;
  const auto& locations =
      piece->UseAlternaterGeneratedPath ? piece->Alternate_PathLocations : piece->PathLocations;
  if (locations.size() < 2) return;
  Vector3 runner = c->transform()->Position();
  int nearest = -1, second = -1;
  float dn = INFINITY, ds = INFINITY;
  for (size_t i = 0; i < locations.size(); ++i) {
    if (!locations[i]) continue;
    float d = Vector3::Distance(locations[i]->Position(), runner);
    if (d < dn) {
      second = nearest;
      ds = dn;
      nearest = static_cast<int>(i);
      dn = d;
    } else if (d < ds) {
      second = static_cast<int>(i);
      ds = d;
    }
  }
  if (nearest < 0) return;
  int i = nearest;
  // Makes i the start of the segment. If the nearest point is 3 and the second nearest is 2, the
  // runner is between 2 and 3, so i becomes 2; if the second nearest is 4, i stays 3.
  if (second >= 0 && nearest >= second) i = nearest - 1;
  if (i < 0) i = 0;
  // Stays 1 when there is no usable segment, for example at the last point, where pick then reads
  // the final entry. Otherwise a runner 10 units into a 40 unit segment gets 0.25.
  float t = 1;
  if (i + 1 < static_cast<int>(locations.size()) && locations[i] && locations[i + 1]) {
    float span = Vector3::Distance(locations[i]->Position(), locations[i + 1]->Position());
    if (span > 0) t = Vector3::Distance(locations[i]->Position(), runner) / span;
  }
  const TrackPieceData& data = *piece->pieceData;
  size_t n = locations.size();
  auto pick = [&](const std::vector<Vector3>& list) {
    // A list with fewer entries than the path has points counts as absent and gives no offset,
    // which also keeps the indexing in range.
    if (list.size() < n) return Vector3::Zero();
    size_t j = static_cast<size_t>(i);
    size_t k = std::min(j + 1, list.size() - 1);
    return Vector3::Lerp(list[j], list[k], engine::Mathf::Clamp01(t));
  };
  currentPositionOffset = pick(data.CameraPositionOffsets);
  currentDirectionOffset = pick(data.CameraDirectionVectors);
}

// Snaps the whole view and cancels shake and coasting. The first focus pass computes the targets,
// the copies remove the easing, and the closing OnLateUpdate places the camera from them. That
// last call stops early while Game's isDead is true, so clear the flag first.
void GameCamera::StartReset(bool reset) {
  IsCameraShaking = ShakeAfterDelay = false;
  CameraShakeDuration = CameraShakeMagnitude = CameraShakeDamperRate =
      CameraShakeFrequencyMultiplier = 0;
  currentPositionOffset = currentDirectionOffset = Vector3::Zero();
  stopped = false;
  setFocusTargetPosition(reset);
  mCurrentPitch = mTargetPitch;
  mCurrentYaw = mTargetYaw;
  mCurrentFocusY = mTargetFocusY;
  mCurrentDistance = mTargetDistance;
  mCurrentFocusXOffset = mTargetFocusXOffset;
  mCurrentFocusHeight = mFocusHeight;
  OnLateUpdate(true);
}

// Snaps like StartReset but leaves shake, coasting and the focus height alone. The camera itself
// moves only at the next OnLateUpdate.
void GameCamera::BetweenReset() {
  setFocusTargetPosition(false);
  mCurrentPitch = mTargetPitch;
  mCurrentYaw = mTargetYaw;
  mCurrentDistance = mTargetDistance;
  mCurrentFocusXOffset = mTargetFocusXOffset;
  mCurrentFocusHeight = mFocusHeight;
}

void GameCamera::ResetToOrigin() {
  transform()->SetLocalPositionAndRotation(originLPosition, originLRotation);
}

void GameCamera::Shake(float magnitude, float duration, float freqMult, float delay) {
  // Rejects a zero duration, which StartShake would divide by. Written as a negated test, it also
  // rejects NaN.
  if (!(magnitude > 0 && duration > 0)) return;
  if (delay > 0) {
    // There is a single waiting slot, so a newer delayed shake replaces one that has not begun. A
    // shake already running continues until the delay is over.
    ShakeMagnitudeAfterDelay = magnitude;
    ShakeDurationAfterDelay = duration;
    ShakeFrequencyMultiplierAfterDelay = freqMult;
    ShakeDelay = delay;
    ShakeAfterDelay = true;
    return;
  }
  StartShake(magnitude, duration, freqMult);
}

void GameCamera::StartShake(float magnitude, float duration, float freqMult) {
  IsCameraShaking = true;
  TimeSinceCameraShakeStart = 0;
  CameraShakeMagnitude = magnitude;
  CameraShakeDuration = duration;
  // Chosen so the magnitude reaches zero just as the duration ends: magnitude 2 over 0.5 seconds
  // loses 4 per second and is down to 1 after 0.25.
  CameraShakeDamperRate = magnitude / duration;
  CameraShakeFrequencyMultiplier = freqMult;
}

void GameCamera::Stop() {
  stopped = true;
  if (Game* g = Game::Instance()) interval = g->currentLevelSpeed;
}

void GameCamera::UnStop() {
  StartCoroutine("UnStop", UnStopLater());
}

engine::Routine GameCamera::UnStopLater() {
  co_await engine::WaitForSeconds(0.1f);
  stopped = false;
}

void GameCamera::FOVGip(float time, float multiplier) {
  // A second pulse is ignored while one runs; it would otherwise take a half-changed field of view
  // as its base and restore that.
  if (fovGipping || !Camera()) return;
  fovGipping = true;
  StartCoroutine("FOVGip", FovPulse(time, multiplier));
}

engine::Routine GameCamera::FovPulse(float time, float multiplier) {
  engine::Camera* cam = Camera();
  float f0 = cam ? cam->fieldOfView : 60;
  float elapsed = 0;
  while (elapsed < time) {
    // Rises in the first half and returns in the second. From 60 with multiplier 1.2 it reads 66
    // at a quarter, 72 at half and 66 again at three quarters.
    float tt = time > 0 ? elapsed / time : 1;
    if (cam)
      cam->fieldOfView = tt < 0.5f ? engine::Mathf::Lerp(f0, f0 * multiplier, 2 * tt)
                                   : engine::Mathf::Lerp(f0 * multiplier, f0, 2 * tt - 1);
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }
  // Frames rarely land exactly on the end time, so the starting value is written back explicitly.
  if (cam) cam->fieldOfView = f0;
  fovGipping = false;
}

// ---------------------------------------------------------------- CameraCulling

void CameraCulling::Start() {
  if (!mat_) mat_ = std::make_shared<engine::Material>("Screen Fade");
  // A fade may have been requested before Start runs; switching off only in the None state keeps
  // that fade alive.
  if (state == FadeState::None) SetEnabled(false);
}

// Restarts from the beginning even if a fade is in progress. The tint goes from 1 to 0, holds, and
// returns to 1. The Advance at the end takes the first step at once instead of waiting for the
// next Update.
void CameraCulling::SetToAndThenBack(engine::Color c, float up, float on, float down) {
  fadeup = up;
  ing = on;
  fadedown = down;
  color = c;
  if (!mat_) mat_ = std::make_shared<engine::Material>("Screen Fade");
  mat_->SetColor(Shaders::Instance().Color, c);
  tint = 1;
  mat_->SetFloat(Shaders::Instance().TintValue, tint);
  if (auto* effect = GetComponent<engine::ImageEffect>()) {
    effect->material = mat_;
    effect->SetEnabled(true);
  }
  factor = 0;
  state = FadeState::FadeIn;
  SetEnabled(true);
  Advance(engine::Time::DeltaTime());
}

void CameraCulling::SetToAndThenBack(const FadeData& data) {
  SetToAndThenBack(data.color, data.fadeInDuration, data.onDuration, data.fadeOutDuration);
}

CameraCulling::FadeData CameraCulling::SetToAndThenBack() {
  SetToAndThenBack(defaultFadeData);
  // Returns the data used, so the caller can time its own work against the same durations.
  return defaultFadeData;
}

void CameraCulling::TransparentFXCullingDistance(float value) {
  // Changes one slot but submits the whole array, so the distances kept for other layers are sent
  // again unchanged.
  distances[1] = value;
  if (auto* cam = GetComponent<engine::Camera>()) cam->SetLayerCullDistances(distances);
}

void CameraCulling::Update() {
  Advance(engine::Time::DeltaTime());
}

// Moves factor from 0 to 1 through each phase in turn. With a fade-in of 0.5 and dt 0.125 each
// step adds 0.25, so the tint reaches 0 on the fourth call.
void CameraCulling::Advance(float dt) {
  // A phase of no length ends at once, so a zero duration never divides.
  auto step = [dt](float duration) { return duration > 0 ? dt / duration : 1.0f; };
  switch (state) {
    case FadeState::FadeIn:
      factor += step(fadeup);
      tint = std::max(1 - factor, 0.0f);
      if (factor >= 1) {
        state = FadeState::White;
        // Any excess over 1 is dropped, and this frame's time counts as the next phase's first
        // step. At most one phase changes per call, so even a hold of zero length lasts until the
        // next call.
        factor = step(ing);
      }
      break;
    case FadeState::White:
      factor += step(ing);
      if (factor >= 1) {
        state = FadeState::FadeOut;
        factor = step(fadedown);
        tint = std::min(factor, 1.0f);
      }
      break;
    case FadeState::FadeOut:
      factor = std::min(factor + step(fadedown), 1.0f);
      tint = factor;
      if (factor >= 1) {
        state = FadeState::None;
        if (auto* effect = GetComponent<engine::ImageEffect>()) effect->SetEnabled(false);
        SetEnabled(false);
      }
      break;
    case FadeState::None:
      SetEnabled(false);
      break;
  }
  // Written after the switch so that the final tint of 1 reaches the material even on the call
  // that disables the effect.
  if (mat_) mat_->SetFloat(Shaders::Instance().TintValue, tint);
}

// Moves the field of view from start to end while the game is running or in the mode alsoIn tests,
// which must not be null. In any other mode it jumps to end and holds it until the time is up.
// From 60 to 70 over 2 seconds, it reads 62.5 after 0.5.
engine::Routine GameCamera::TweenFov(float start, float end, float duration,
                                     bool (Game::*alsoIn)() const) {
  double t0 = engine::Time::GameTime();
  while (true) {
    // Looked up again after every wait, since the camera or the game may be gone by then; the
    // routine then simply ends.
    GameCamera* gc = GameCamera::Instance();
    engine::Camera* cam = gc ? gc->Camera() : nullptr;
    Game* game = Game::Instance();
    if (!cam || !game) co_return;
    float t = duration > 0 ? static_cast<float>((engine::Time::GameTime() - t0) / duration) : 1;
    t = engine::Mathf::Clamp01(t);
    if (game->IsInRunningMode() || (game->*alsoIn)())
      cam->fieldOfView = engine::Mathf::Lerp(start, end, t);
    else
      cam->fieldOfView = end;
    if (t >= 1) co_return;
    co_await engine::NextFrame();
  }
}
