/*
 * Runs a sprint as one coroutine: Begin sets up the power-up, the coin magnet and the view, then
 * goes frame by frame through a boost loop and a cool-down loop before it hands over to the
 * running state. Both loops move the runner themselves, because the character controller is
 * switched off at the start. IsendwalkSprint makes Begin take its duration from havetime, which
 * the boost loop keeps up to date with the seconds left. isActive tells EndReplaced whether there
 * is still a sprint to close.
 */
#include "src/run/Sprint.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "src/profile/CharSkillConfig.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Character.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/CharacterRendering.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/GameStats.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/run/SceneInstance.h"
#include "src/run/Tutorial.h"
#include "src/track/OnTriggerObject.h"
#include "src/track/TrackPiece.h"

ENGINE_DEFINE_COMPONENT(Sprint)

namespace {
// Held as a service of the current world, so listeners can subscribe without a Sprint in the
// scene.
struct SprintShared {
  engine::Event<SwipeDir> onSwipe;
};
}  // namespace

Sprint* Sprint::Instance() {
  return SceneInstance<Sprint>();
}

engine::Event<SwipeDir>& Sprint::OnSwipeEvent() {
  return engine::World::Current().Service<SprintShared>().onSwipe;
}

void Sprint::Awake() {
  SetSceneInstance(this);
}

// Ends a sprint rather than suspending it: when this turns true the boost loop breaks, the
// cool-down loop breaks on its first pass, and Begin reaches its closing steps in the same frame.
bool Sprint::IsSprintPause() const {
  Character* c = Character::Instance();
  return c && (c->InMineTimeline || c->InHill);
}

engine::Routine Sprint::Begin() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  if (!game || !c) co_return;
  GameStats& stats = GameStats::Instance();
  CharacterMoveForward* follower = c->characterMoveForward();
  PlayerInfo& profile = PlayerInfo::Instance();

  isActive = true;
  inColding = false;
  Powerup = stats.RegisterPowerup(headStart ? PropType::headstart2000 : PropType::sprint);
  c->IsGrounded.Value(false);
  SetCoinMagnetStart();
  if (c->IsStumbling) c->StopStumble();
  game->SetCharacterControllerEnable(false);
  if (CharacterRendering* r = CharacterRendering::Instance()) r->OnRun(true);
  float D = 0, S = 0;
  // The rest of an interrupted sprint is tested first, so it wins over headStart; its flag is used
  // up here and D is the time that was left.
  if (IsendwalkSprint) {
    IsendwalkSprint = false;
    D = havetime;
    S = game->currentLevelSpeed * speedup;
  } else if (headStart) {
    D = profile.GetPowerupDuration(PropType::headstart2000) + fovTransition;
    S = profile.GetPowerupSpeed(PropType::headstart2000);
  } else {
    D = profile.GetPowerupDuration(PropType::sprint);
    S = game->currentLevelSpeed * speedup;
  }
  SetFOV();
  float elapsed = 0;
  float startSpeed = game->currentSpeed;
  OnSprintStart();
  int frameCount = 0;

  // The first pass adds no time, since its frame's delta passed before the sprint began; the clock
  // starts after the first NextFrame.
  for (bool first = true;; first = false) {
    float dt = engine::Time::DeltaTime();
    if (!first) {
      elapsed += dt;
      ++frameCount;
      havetime = D - elapsed;
    }
    // Written as a negation so that a zero or NaN duration also ends the loop at once.
    if (!(elapsed < D) || IsSprintPause()) break;
    if (game->IsFixedSpeed())
      game->currentSpeed =
          engine::Mathf::Lerp(game->currentSpeed, game->FixedSpeed, dt * (c->InHill ? 30 : 10));
    else
      game->currentSpeed = engine::Mathf::Lerp(startSpeed, S, fovTransition);
    // Runs on passes 0, 5, 10 and so on with the share of the sprint already spent: 3 of 10
    // seconds gives 0.3.
    if (frameCount % 5 == 0)
      if (CharacterRendering* r = CharacterRendering::Instance())
        r->SetSprintParticleRate(D > 0 ? elapsed / D : 1);
    game->HandleControls();
    c->ApplyGravity();
    follower->MoveForwardMixture();
    // The camera and the metre count come after the move, so they work from this frame's position.
    if (GameCamera* cam = GameCamera::Instance()) cam->OnLateUpdate(false);
    game->UpdateMeters();
    co_await engine::NextFrame();
  }
  RevertFOV();
  // The same clock now times the cool-down, and a havetime of zero leaves nothing to carry over.
  elapsed = 0;
  havetime = 0;
  IsendwalkSprint = false;
  inColding = true;

  for (bool first = true;; first = false) {
    float dt = engine::Time::DeltaTime();
    if (!first) {
      elapsed += dt;
      // If the controller was switched on during the cool-down it goes off again, because this
      // loop is still moving the runner itself.
      if (c->characterController && c->characterController->enabled())
        game->SetCharacterControllerEnable(false);
    }
    if (!(elapsed < coldDown) || IsSprintPause()) break;
    game->HandleControls();
    c->ApplyGravity();
    follower->MoveForwardMixture();
    if (game->IsFixedSpeed()) {
      if (c->InHill)
        game->currentSpeed = game->FixedSpeed;
      else
        game->currentSpeed = engine::Mathf::Lerp(game->currentSpeed, game->FixedSpeed, dt * 30);
    } else {
      // The share grows with time and is taken from the current speed, not from a fixed start: 0.5
      // seconds into the default 2, one frame closes a quarter of the gap that is left.
      game->currentSpeed = engine::Mathf::Lerp(game->currentSpeed, game->currentLevelSpeed,
                                               coldDown > 0 ? elapsed / coldDown : 1);
    }
    if (GameCamera* cam = GameCamera::Instance()) cam->OnLateUpdate(false);
    game->UpdateMeters();
    co_await engine::NextFrame();
  }

  EndSteps();
  TrackPiece* piece = follower->OnTrackPiece();
  // On a slope piece the controller is left off when running resumes.
  if (!(piece && piece->IsSlope())) game->SetCharacterControllerEnable(true);
  c->lastGroundedY = c->transform()->Position().y;
  game->ChangeState(game->Running());
  game->UseSkillInSprint = false;
  game->UseSkillInSuperSprint = false;
}

void Sprint::EndSteps() {
  // The flags are cleared before OnSprintEnd is raised, so its listeners already see the sprint as
  // over. headStart goes last, which makes the next Begin a plain sprint unless it is set again.
  if (Powerup) Powerup->timeLeft = -1;
  inColding = false;
  isActive = false;
  OnSprintEnd();
  SetCoinMagnetEnd();
  headStart = false;
}

void Sprint::EndReplaced() {
  // Makes a second call, or one after Begin has finished, do nothing.
  if (!isActive) return;
  EndSteps();
  if (Character* c = Character::Instance()) c->lastGroundedY = c->transform()->Position().y;
  if (Game* game = Game::Instance()) {
    game->UseSkillInSprint = false;
    game->UseSkillInSuperSprint = false;
  }
}

void Sprint::HandleSwipe(SwipeDir swipeDir) {
  Character* c = Character::Instance();
  Game* game = Game::Instance();
  if (!c || !game) return;
  if (Tutorial::TutorialOutCtl() || Running::MoveOutCtl()) return;
  if (swipeDir == SwipeDir::Down) {
    c->Roll();
    return;
  }
  if (swipeDir == SwipeDir::Up) {
    if (engine::Animation* anim = game->characterAnimation.Get()) {
      bool inCart = RunHooks::Instance().TramcarActive();
      // The first playing clip that counts decides: a jump or hang name swallows the swipe, any
      // other lets the jump through. In the cart, clips without "car" in their name are passed
      // over, so "carJump" blocks there but "Jump" does not.
      for (engine::AnimationState* s : anim->States()) {
        if (!s || !anim->IsPlaying(s->name())) continue;
        std::string name = s->name();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (inCart && name.find("car") == std::string::npos) continue;
        if (name.find("jump") != std::string::npos || name.find("hangtime") != std::string::npos)
          return;
        break;
      }
    }
    c->Jump();
    return;
  }
  if (swipeDir != SwipeDir::Left && swipeDir != SwipeDir::Right) return;
  if (Running::NoRightAndLeftCtl() || c->CanCotrolSwipeByTutorial(swipeDir)) return;
  // Raised before the wall test, so listeners also hear a swipe that turns into a wall run instead
  // of a lane change.
  OnSwipeEvent()(swipeDir);
  if (Wall* wall = c->CanWallWithSwipeDir(swipeDir)) {
    game->OnStartWall(swipeDir, wall);
    return;
  }
  c->ChangeTrack(swipeDir == SwipeDir::Left ? -1 : 1,
                 game->LaneChangeDuration(characterChangeTrackLength));
}

void Sprint::HandleLean(float offset) {
  if (Character* c = Character::Instance()) c->Lean(offset);
}

void Sprint::SetCoinMagnetStart() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  if (!game || !c) return;
  bool super =
      CharSkillConfig::GetSupreSprint() > 0 ||
      (game->CurrentSkillType() == DoubleSkillType::SuperSprint && game->UseSkillInSuperSprint);
  if (!super) return;
  RunCoinMagnet* magnet = RunHooks::Instance().CoinMagnetPowerup();
  if (OnTriggerObject* relay = c->coinMagnetCollider.Get()) {
    // The old handlers go first; otherwise each new sprint would add another and one coin would be
    // reported several times.
    relay->OnEnter.Clear();
    if (magnet)
      relay->OnEnter.Add([magnet](engine::Collider& other) { magnet->CoinTriggerHit(other); });
    if (auto* col = relay->GetComponent<engine::Collider>()) col->SetEnabled(true);
  }
  if (magnet) magnet->PlayLook(true);
}

void Sprint::SetCoinMagnetEnd() {
  RunCoinMagnet* magnet = RunHooks::Instance().CoinMagnetPowerup();
  // A magnet power-up running in its own right still needs the collider and the look, so both are
  // left on.
  if (magnet && magnet->IsActive) return;
  Character* c = Character::Instance();
  if (c && c->coinMagnetCollider)
    if (auto* col = c->coinMagnetCollider->GetComponent<engine::Collider>()) col->SetEnabled(false);
  if (magnet) magnet->PlayLook(false);
}

void Sprint::SetFOV() {
  GameCamera* gc = GameCamera::Instance();
  engine::Camera* cam = gc ? gc->Camera() : nullptr;
  Running* running = Running::Instance();
  if (!cam || !running) return;
  // Dividing by the aspect widens the angle on narrow screens: a cameraFOV of 35 plus 10 at an
  // aspect of 0.5625 gives 80.
  float end = (running->cameraFOV + FOV) / cam->aspect();
  StartCoroutine("SprintFOV",
                 GameCamera::TweenFov(cam->fieldOfView, end, fovTransition, &Game::IsInSprintMode));
}

void Sprint::RevertFOV() {
  GameCamera* gc = GameCamera::Instance();
  engine::Camera* cam = gc ? gc->Camera() : nullptr;
  Running* running = Running::Instance();
  if (!cam || !running) return;
  // The tween starts from the camera's present angle, so a sprint cut short while still widening
  // turns back without a jump.
  float end = running->cameraFOV / cam->aspect();
  StartCoroutine("SprintFOV",
                 GameCamera::TweenFov(cam->fieldOfView, end, fovTransition, &Game::IsInSprintMode));
}
