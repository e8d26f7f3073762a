/*
 * Flies the runner over the track and drives the look that goes with it. Flypack::Begin() is the
 * state routine: it turns the power-up's time into a distance, has track laid for it, and then
 * runs a climb, a level flight and a landing, one step a frame. Its events mark the stages;
 * SpeedStripes listens to them to fade in or hide, while JetPackCloud scrolls its texture on its
 * own. ResetDistance() can change the length in mid-flight, since the level loop reads the shared
 * duration again each frame.
 */
#include "src/run/Flypack.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "src/run/Character.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/GameStats.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/run/SceneInstance.h"
#include "src/track/TrackController.h"
#include "src/track/TrackHooks.h"

ENGINE_DEFINE_COMPONENT(Flypack)
ENGINE_DEFINE_COMPONENT(SpeedStripes)
ENGINE_DEFINE_COMPONENT(JetPackCloud)

Flypack* Flypack::Instance() {
  return SceneInstance<Flypack>();
}

void Flypack::Awake() {
  SetSceneInstance(this);
}

engine::Routine Flypack::Begin() {
  Game* game = Game::Instance();
  Character* c = Character::Instance();
  if (!game || !c) co_return;
  GameStats& stats = GameStats::Instance();
  TrackController* tc = TrackController::Instance();
  RunHooks& hooks = RunHooks::Instance();
  CharacterMoveForward* follower = c->characterMoveForward();
  engine::Transform* body = c->transform();

  isActive = true;
  flyingDuration = 0;
  c->IsGrounded.Value(false);
  if (powerType != PropType::headstart2000) stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
  Powerup = stats.RegisterPowerup(powerType);
  if (game->attachment) game->attachment->PauseInFlypackMode();
  if (c->IsStumbling) c->StopStumble();
  OnStart();
  if (hooks.clearTopLevelLines) hooks.clearTopLevelLines();
  if (c->characterController) c->characterController->detectCollisions = false;
  if (c->characterCollider) c->characterCollider->SetEnabled(false);
  float startY = body->Position().y;

  flyingDuration = Powerup ? Powerup->timeLeft : 0;
  // With a level speed of 100, a speedup of 2, 10 seconds of power-up and a climb of 1.5 seconds,
  // v is 200, flyAheadDistance 300 and planned 2300. If that much is laid, flypackDistance is 2300
  // - 2 * 50 = 2200 and extendedFlyDuration 2200 / 200 - 1.5 = 9.5 seconds.
  float v = game->currentLevelSpeed * speedup;
  flypackSpeed = v;
  flyAheadDistance = v * flyAheadDuration;
  float planned = v * flyingDuration + flyAheadDistance;
  float laid = tc ? tc->LayJetpackPieces(c->z, planned, false) : planned;
  flypackDistance = laid - 2 * stopBeforeLandingChunkDistance;
  extendedFlyDuration = v > 0 ? flypackDistance / v - flyAheadDuration : 0;
  // The trail begins one climb plus coinOffset ahead; in the same example it is 200 * 9.5 - 200 =
  // 1700 long. A short flight would make the length negative, hence the floor of 0.
  if (hooks.spawnFlightCoins)
    hooks.spawnFlightCoins(c->z + flyAheadDistance + coinOffset,
                           std::max(0.0f, v * extendedFlyDuration - coinOffset), flyHeight);
  startTime = static_cast<float>(engine::Time::GameTime());
  game->currentSpeed = v;
  bool ceilingBurst = false;

  // Climb.
  while (true) {
    float now = static_cast<float>(engine::Time::GameTime());
    // Share of the climb done; a climb time of 0 counts as finished, which avoids the division.
    float a = flyAheadDuration > 0 ? (now - startTime) / flyAheadDuration : 1;
    if (a >= 1) break;
    game->HandleControls();
    follower->MoveForwardMixture();
    engine::Vector3 p = body->Position();
    // The climb starts from the height the runner had on entry and eases at both ends: from 0 to
    // 95, half the time gives 47.5.
    p.y = startY + (flyHeight - startY) * engine::Mathf::SmoothStep(0, 1, a);
    body->SetPosition(p);
    if (GameCamera* cam = GameCamera::Instance()) cam->OnLateUpdate(false);
    if (!ceilingBurst && p.y > hitCeilingZPosition && c->IsInsideSubway) {
      ceilingBurst = true;
      if (engine::ParticleSystem* burst = ceilingBrickExpolsion.Get()) {
        burst->gameObject()->SetActive(true);
        burst->Play();
      }
      c->ForceLeaveSubway();
      // Out in the open again: the environment's own sky.
      if (const auto& tint = TrackHooks::Instance().changeTintValue) tint(false);
    }
    game->UpdateMeters();
    co_await engine::NextFrame();
  }
  if (c->characterCollider) c->characterCollider->SetEnabled(true);
  // Worked out again without taking off the climb, because startTime now begins at the level
  // flight: 2200 / 200 = 11 seconds in the example above.
  extendedFlyDuration = flypackSpeed > 0 ? flypackDistance / flypackSpeed : 0;
  startTime = static_cast<float>(engine::Time::GameTime());
  if (extendedFlyDuration > 0) OnLevelFlight();

  // Level flight; a flight with no time left lands at once.
  while (extendedFlyDuration > 0) {
    float now = static_cast<float>(engine::Time::GameTime());
    float p = (now - startTime) / extendedFlyDuration;
    if (p >= 1) break;
    // This event is raised each frame from 80% until the flag is set at 90%, so its listeners must
    // bear repeats; the one below is raised once.
    if (p > 0.8f && !deactivateTurboHeadstart) OnHidTurboHeadstartButtons();
    if (p > 0.9f && !deactivateTurboHeadstart) {
      deactivateTurboHeadstart = true;
      OnDeactivateTurboHeadstart();
    }
    game->HandleControls();
    follower->MoveForwardMixture();
    engine::Vector3 pos = body->Position();
    pos.y = flyHeight;
    body->SetPosition(pos);
    if (GameCamera* cam = GameCamera::Instance()) cam->OnLateUpdate(false);
    game->UpdateMeters();
    co_await engine::NextFrame();
  }

  // Landing.
  isActive = false;
  OnStop();
  if (c->characterController) c->characterController->detectCollisions = true;
  c->verticalSpeed = c->CalculateJumpVerticalSpeed(0);
  RevertFOV();
  if (hooks.releaseFlightCoins) hooks.releaseFlightCoins();
  c->lastGroundedY = body->Position().y;
  deactivateTurboHeadstart = false;
  currentHeadstartTime = 0;
  // Game holds the replaced routine until its step is over, so the line after this one still runs.
  game->ChangeState(game->Running());
  if (game->attachment) game->attachment->Resume();
}

void Flypack::HandleSwipe(SwipeDir swipeDir) {
  Character* c = Character::Instance();
  Game* game = Game::Instance();
  if (!c || !game) return;
  if (swipeDir == SwipeDir::Left)
    c->ChangeTrack(-1, game->LaneChangeDuration(characterChangeTrackLength));
  else if (swipeDir == SwipeDir::Right)
    c->ChangeTrack(1, game->LaneChangeDuration(characterChangeTrackLength));
}

// Lays the flight pieces again from the runner's present z and the full flyingDuration, by the
// same sums as Begin(). startTime is not touched, so the level loop measures the new duration from
// where it already began.
void Flypack::ResetDistance() {
  Character* c = Character::Instance();
  TrackController* tc = TrackController::Instance();
  flyAheadDistance = flypackSpeed * flyAheadDuration;
  float planned = flypackSpeed * flyingDuration + flyAheadDistance;
  float laid = tc && c ? tc->LayJetpackPieces(c->z, planned, true) : planned;
  flypackDistance = laid - 2 * stopBeforeLandingChunkDistance;
  extendedFlyDuration = flypackSpeed > 0 ? flypackDistance / flypackSpeed - flyAheadDuration : 0;
}

void Flypack::RevertFOV() {
  GameCamera* gc = GameCamera::Instance();
  engine::Camera* cam = gc ? gc->Camera() : nullptr;
  Running* running = Running::Instance();
  if (!cam || !running) return;
  // The field of view is divided by the aspect ratio: a cameraFOV of 40 at an aspect of 0.5 ends
  // at 80.
  float end = running->cameraFOV / cam->aspect();
  StartCoroutine("RevertFOV", GameCamera::TweenFov(cam->fieldOfView, end, trasitionTime,
                                                   &Game::IsInFlypackMode));
}

// ---------------------------------------------------------------- speed stripes

void SpeedStripes::Start() {
  // OnDestroy() matches these ids to events by position, so both lists must keep the same order.
  if (Flypack* f = Flypack::Instance())
    for (engine::Event<>* e : {&f->OnDeactivateTurboHeadstart, &f->OnStart, &f->OnStop})
      flypackIds_.push_back(e->Add(engine::WhileAlive(this, [this] { Deactivate(); })));
  if (Flypack* f = Flypack::Instance())
    levelId_ = f->OnLevelFlight.Add(engine::WhileAlive(this, [this] { Activate(); }));
  if (Game* g = Game::Instance())
    menuId_ = g->OnStageMenuSequence.Add(engine::WhileAlive(this, [this] { Reset(); }));
  if (auto original = engine::Material::Load(_OriginalMaterial)) {
    // A copy, so that the fade changes colours on the stripes' own material and not on the loaded
    // one.
    material_ = std::make_shared<engine::Material>(*original);
    tint_ = material_->GetColor("_TintColor");
    material_->SetColor("_MainColor", engine::Color::Black());
    if (engine::Renderer* r = _renderer.Get()) r->SetMaterial(material_);
  }
  Show(false);
}

void SpeedStripes::OnDestroy() {
  if (Flypack* f = Flypack::Instance()) {
    engine::Event<>* events[] = {&f->OnDeactivateTurboHeadstart, &f->OnStart, &f->OnStop};
    for (size_t i = 0; i < flypackIds_.size() && i < 3; ++i) events[i]->Remove(flypackIds_[i]);
    if (levelId_) f->OnLevelFlight.Remove(levelId_);
  }
  if (Game* g = Game::Instance())
    if (menuId_) g->OnStageMenuSequence.Remove(menuId_);
}

void SpeedStripes::Show(bool visible) {
  if (engine::Renderer* r = _renderer.Get()) r->SetEnabled(visible);
  if (engine::GameObject* a = _animator.Get()) a->SetActive(visible);
}

void SpeedStripes::Activate(float time) {
  Show(true);
  StartCoroutine("FadeIn", FadeIn(time));
}

engine::Routine SpeedStripes::FadeIn(float time) {
  double t0 = engine::Time::GameTime();
  while (true) {
    // A fade time of 0 or less goes straight to the full tint; otherwise 0.25 seconds into a fade
    // of 0.5 is halfway from black.
    float t = time > 0 ? static_cast<float>((engine::Time::GameTime() - t0) / time) : 1;
    t = engine::Mathf::Clamp01(t);
    if (material_)
      material_->SetColor("_MainColor", engine::Color::Lerp(engine::Color::Black(), tint_, t));
    if (t >= 1) co_return;
    co_await engine::NextFrame();
  }
}

void SpeedStripes::Deactivate() {
  // Stopped before blackening, or the next step of the fade would colour the stripes again.
  StopCoroutine("FadeIn");
  if (material_) material_->SetColor("_MainColor", engine::Color::Black());
  Show(false);
}

void SpeedStripes::Reset() {
  StopAllCoroutines();
  Deactivate();
}

// ---------------------------------------------------------------- cloud

void JetPackCloud::Awake() {
  if (auto* r = GetComponent<engine::Renderer>()) material_ = r->material();
  if (!material_) return;
  material_->mainTextureOffset = engine::Vector2(startOffset, 0);
  // A scrolled picture reads past its edge: it must repeat.
  if (auto tex = material_->mainTexture()) tex->wrapMode = engine::TextureWrapMode::Repeat;
}

void JetPackCloud::Update() {
  if (!material_) return;
  float x = material_->mainTextureOffset.x + scrollSpeed * engine::Time::DeltaTime();
  // Keeps only the fraction, so the offset does not grow without end: 1.03 becomes 0.03, and -0.02
  // from a negative speed becomes 0.98.
  material_->mainTextureOffset.x = x - std::floor(x);
}
