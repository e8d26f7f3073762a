/*
 * Plays the run's cut-scenes through playable directors and moves the view between the game
 * camera, its secondary camera and a separate cut-scene camera. Call or a direct call starts an
 * operation, while SetOtherCam and the MainCam methods swap the cameras and update the runner's
 * state around it. GraphStarted collects the running directors in live_; LateUpdate drops the
 * stopped ones and, once none is left, has CheckView put back the view that fits the run. Pausing
 * the game or disabling the component during a cut-scene stops everything in live_ and makes the
 * same check.
 */
#include "src/run/TimeLineCtl.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "src/app/AudioPlayer.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/CharacterRendering.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/run/SceneInstance.h"
#include "src/run/Tutorial.h"
#include "src/track/TrackController.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackPiece.h"

ENGINE_DEFINE_COMPONENT(TimeLineCtl)

namespace {

// With no runner or no model the answer is false, so PlayPair falls to the male timeline.
bool RunnerIsFemale() {
  Character* c = Character::Instance();
  CharacterModel* m = c ? c->characterModel.Get() : nullptr;
  return m && m->IsGirl != 0;
}

// The hook's answer comes before the track controller's; with neither, Forest stands and the Hua
// cut-scenes are allowed.
bool FirstEnvIsForest() {
  const TrackHooks& h = TrackHooks::Instance();
  EnvType env = EnvType::Forest;
  if (h.globalFirstEnvType)
    env = h.globalFirstEnvType();
  else if (TrackController* t = TrackController::Instance())
    env = t->firstEnvType;
  return engine::EnumName(env) == "Forest";
}

void RunnerShadow(bool show) {
  if (CharacterRendering* r = CharacterRendering::Instance()) r->SetMainCharShadow(show);
}

void HandParticles(bool show) {
  Character* c = Character::Instance();
  if (CharacterModel* m = c ? c->characterModel.Get() : nullptr) m->SetHandPs(show);
}

void WaterfallParticles(bool on) {
  GameCamera* cam = GameCamera::Instance();
  if (engine::ParticleSystem* ps = cam ? cam->CamWaterFallps.Get() : nullptr)
    ps->gameObject()->SetActive(on);
}

void ForceRun() {
  if (CharacterRendering* r = CharacterRendering::Instance()) r->OnRun(true);
}

}  // namespace

TimeLineCtl* TimeLineCtl::Instance() {
  return SceneInstance<TimeLineCtl>();
}

void TimeLineCtl::Awake() {
  SetSceneInstance(this);
}

void TimeLineCtl::Start() {
  if (Game* g = Game::Instance())
    g->OnPauseChange.Add(engine::WhileAlive(this, [this](bool paused) {
      // A pause ends the running cut-scenes instead of freezing them, so the game resumes in its
      // normal view.
      if (paused && AnyPlaying()) EndAll();
    }));
  if (engine::PlayableDirector* d = PH_end.Get()) d->Play();
}

void TimeLineCtl::OnDisable() {
  // Leaving the scene (or switched off) during a cut-scene: the game view comes back.
  if (AnyPlaying()) EndAll();
}

// A director added here needs a row in ByName as well, or IsPlaying will report it as idle.
std::vector<TimeLineCtl::Director*> TimeLineCtl::All() {
  return {&PH_strat, &PH_end,        &Hua_strat_Forest, &Hua_end_Forest, &HillInto, &HillInto_women,
          &HillEnd,  &HillEnd_women, &FallInto,         &FallInto_women, &FallEnd,  &FallEnd_women};
}

engine::PlayableDirector* TimeLineCtl::ByName(std::string_view name) const {
  struct Entry {
    const char* name;
    const Director* d;
  };
  // Built anew on each call because the rows point at this object's own members. An unknown name
  // and a director that is not set both give null.
  const Entry entries[] = {{"PH_strat", &PH_strat},
                           {"PH_end", &PH_end},
                           {"Hua_strat_Forest", &Hua_strat_Forest},
                           {"Hua_end_Forest", &Hua_end_Forest},
                           {"HillInto", &HillInto},
                           {"HillInto_women", &HillInto_women},
                           {"HillEnd", &HillEnd},
                           {"HillEnd_women", &HillEnd_women},
                           {"FallInto", &FallInto},
                           {"FallInto_women", &FallInto_women},
                           {"FallEnd", &FallEnd},
                           {"FallEnd_women", &FallEnd_women}};
  for (const Entry& e : entries)
    if (name == e.name) return e.d->Get();
  return nullptr;
}

bool TimeLineCtl::Playing(const Director& d) {
  const engine::PlayableDirector* p = d.Get();
  return p && p->state() == engine::PlayState::Playing;
}

// True means that a timeline was really started; it is false while either version plays and when
// the chosen one is not set.
bool TimeLineCtl::PlayPair(Director& male, Director& female) {
  // Neither version restarts while the other plays.
  if (Playing(male) || Playing(female)) return false;
  Director& pick = RunnerIsFemale() ? female : male;
  engine::PlayableDirector* d = pick.Get();
  if (!d) return false;
  d->Play();
  return true;
}

// ---------------------------------------------------------------- director operations

void TimeLineCtl::Director_HillInto_start() {
  PlayPair(HillInto, HillInto_women);
}

void TimeLineCtl::Director_FallInto_start() {
  PlayPair(FallInto, FallInto_women);
}

void TimeLineCtl::Director_HillEnd_start() {
  // The run animation is forced only when a timeline began, so a repeated call during the
  // cut-scene changes nothing.
  if (HillEnd && PlayPair(HillEnd, HillEnd_women)) ForceRun();
}

void TimeLineCtl::Director_FallEnd_start() {
  if (FallEnd && PlayPair(FallEnd, FallEnd_women)) ForceRun();
}

void TimeLineCtl::Director_Hua_start() {
  if (!FirstEnvIsForest() || Playing(Hua_strat_Forest)) return;
  // While this is set, Sprint::HandleSwipe ignores swipes. Director_Hua_end and MainCamOpen clear
  // it again.
  Running::MoveOutCtl() = true;
  if (engine::PlayableDirector* d = Hua_strat_Forest.Get()) d->Play();
}

void TimeLineCtl::Director_Hua_end() {
  if (!FirstEnvIsForest()) return;
  Running::MoveOutCtl() = false;
  // The opening timeline is stopped first, so that the two do not drive the same scene at once.
  if (engine::PlayableDirector* d = Hua_strat_Forest.Get()) d->Stop();
  if (engine::PlayableDirector* d = Hua_end_Forest.Get()) d->Play();
}

void TimeLineCtl::Director_PH_start() {
  if (Playing(PH_strat)) return;
  if (engine::PlayableDirector* d = PH_strat.Get()) d->Play();
}

void TimeLineCtl::Director_PH_end() {
  if (engine::PlayableDirector* d = PH_strat.Get()) d->Stop();
  if (engine::PlayableDirector* d = PH_end.Get()) d->Play();
}

void TimeLineCtl::Director_Wall_Start(bool) {}

void TimeLineCtl::Director_Wall_End(bool) {
  // Gives swipes back: Sprint::HandleSwipe ignores them while this flag is set.
  Tutorial::TutorialOutCtl() = false;
}

void TimeLineCtl::Director_MineInto_start() {}

void TimeLineCtl::ResetTimeLine() {
  for (Director* d : All())
    if (engine::PlayableDirector* p = d->Get()) p->Stop();
  // The scenes' own cut-scenes too: the plain view is wanted whoever plays.
  std::vector<engine::Ref<engine::PlayableDirector>> rest = live_;
  // The list is emptied before the stops and the loop runs on a copy, so a stop that calls back
  // and changes live_ cannot upset the iteration.
  live_.clear();
  for (auto& d : rest)
    if (engine::PlayableDirector* p = d.Get()) p->Stop();
  // Comes after all the stops, so the plain view wins over whatever the timelines did to the
  // cameras while ending.
  MainCamOpen();
  if (engine::GameObject* o = otherCam.Get()) o->SetActive(false);
  otherCamOpen_ = false;
  RunnerShadow(true);
  WaterfallParticles(false);
  HandParticles(false);
}

// ---------------------------------------------------------------- cameras

engine::Camera* TimeLineCtl::MainCamera() const {
  GameCamera* cam = GameCamera::Instance();
  return cam ? cam->Camera() : nullptr;
}

// The secondary camera is the child named "Camera" under the game camera's object; without that
// child the result is null, which callers have to check.
engine::Camera* TimeLineCtl::SecondaryCamera() const {
  GameCamera* cam = GameCamera::Instance();
  engine::Transform* t = cam ? cam->transform()->Find("Camera") : nullptr;
  return t ? t->GetComponent<engine::Camera>() : nullptr;
}

void TimeLineCtl::MainCamClose() {
  engine::Camera* main = MainCamera();
  engine::Camera* second = SecondaryCamera();
  if (main) main->SetEnabled(false);
  if (second) {
    // The picture settings are copied before the secondary camera is switched on, so the change of
    // camera shows no jump in angle or background.
    if (main) {
      second->fieldOfView = main->fieldOfView;
      second->backgroundColor = main->backgroundColor;
    }
    second->SetEnabled(true);
  }
}

void TimeLineCtl::MainCamOpen() {
  Running::MoveOutCtl() = false;
  engine::Camera* main = MainCamera();
  engine::Camera* second = SecondaryCamera();
  if (main) main->SetEnabled(true);
  if (second) {
    if (main) second->fieldOfView = main->fieldOfView;
    second->SetEnabled(false);
    // A hill ride's held view is over: left playing, it would hold the secondary camera at
    // the ride's pose through every later section cut-scene. Back to the run view.
    if (engine::Animation* anim = second->GetComponent<engine::Animation>()) anim->Stop();
    // A zero local pose puts the camera exactly where its parent, the game camera's object, is.
    second->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    second->transform()->SetLocalRotation(engine::Quaternion::Identity());
  }
}

// Prepares the secondary camera but leaves it off; for a hill ride SetOtherCam(false) switches it
// on later, already in the right pose.
void TimeLineCtl::SetMainOtherCam() {
  engine::Camera* main = MainCamera();
  engine::Camera* second = SecondaryCamera();
  if (!second) return;
  if (main) {
    second->fieldOfView = main->fieldOfView;
    second->backgroundColor = main->backgroundColor;
  }
  second->SetEnabled(false);
  Character* c = Character::Instance();
  if (!c || !c->InHill) return;
  if (engine::Animation* anim = second->GetComponent<engine::Animation>()) {
    std::string clip = c->InHillbyFall ? "WaterFall_hold" : "Cliff_hold";
    if (anim->Play(clip))
      if (engine::AnimationState* s = anim->State(clip)) {
        // Jumps to the clip's last frame, and Sample applies that pose at once instead of at the
        // next animation update. The camera thus starts from the held end position.
        s->SetNormalizedTime(1);
        anim->Sample();
      }
  }
  // Inside a ride a fixed angle replaces the one copied from the main camera, wider on tall
  // phones.
  const RunHooks& h = RunHooks::Instance();
  bool tall = h.tallPhoneDevice && h.tallPhoneDevice();
  second->fieldOfView = tall ? 84.44f : 71.11f;
}

// Opening hands the view to the cut-scene camera and hides the runner's shadow and particles.
// Closing gives control back and then takes one of three ways out: into the mine, into a hill ride
// or back to the ordinary track. The mine is tested first, so it wins if both flags are set.
void TimeLineCtl::SetOtherCam(bool open) {
  if (engine::GameObject* o = otherCam.Get()) {
    o->SetActive(open);
    // The car is hidden on opening and closing alike.
    if (engine::Transform* car = o->transform()->Find("Car_skin"))
      car->gameObject()->SetActive(false);
  }
  otherCamOpen_ = open;
  Character* c = Character::Instance();
  Game* game = Game::Instance();
  if (open) {
    RunnerShadow(false);
    WaterfallParticles(false);
    HandParticles(false);
    TrackPiece* piece = c ? c->characterMoveForward()->OnTrackPiece() : nullptr;
    // The track piece under the runner can carry a marker for the camera; without one the camera
    // keeps the pose it has.
    engine::Transform* place = piece ? piece->transform()->Find("Ground/ToMineCamPlace") : nullptr;
    if (place && otherCam)
      otherCam->transform()->SetPositionAndRotation(place->Position(), place->Rotation());
    if (engine::Camera* main = MainCamera()) main->SetEnabled(false);
    SetMainOtherCam();
    Running::ForceMoveMid();
    if (c && c->InMine)
      if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("dizhen", true);
    return;
  }
  Running::MoveOutCtl() = false;
  if (c) {
    if (engine::CharacterController* cc = c->characterController.Get()) cc->SetEnabled(true);
    if (engine::CapsuleCollider* col = c->characterCollider.Get()) col->SetEnabled(true);
  }
  if (c && c->InMine) {
    // In the mine the capsule enabled just above goes off again, while the character controller
    // stays on.
    if (engine::CapsuleCollider* col = c->characterCollider.Get()) col->SetEnabled(false);
    // Sprint::IsSprintPause tests this flag, so a sprint begun before this point would end at
    // once.
    c->InMineTimeline = false;
    if (game) game->SetToMine(false);
    // Raised on each such entry until the profile records the lean tutorial as done.
    if (!PlayerInfo::Instance().hasLeanTutorial()) OnTramcarTutorial.Invoke();
    MainCamOpen();
    RunnerShadow(true);
  } else if (c && c->InHill) {
    if (game) game->SetToHill(false);
    // The main camera stays off from the opening, so the secondary one carries the ride; CheckView
    // accepts exactly this pair of states while InHill is set.
    if (engine::Camera* second = SecondaryCamera()) second->SetEnabled(true);
    ForceRun();
    if (c->InHillbyFall) {
      WaterfallParticles(true);
      HandParticles(true);
    }
  } else {
    if (game) game->SetToHillOut(false);
    if (RunHooks::Instance().skyShow) RunHooks::Instance().skyShow();
    MainCamOpen();
    if (engine::Camera* second = SecondaryCamera()) second->SetEnabled(false);
    ForceRun();
    RunnerShadow(true);
  }
}

// ---------------------------------------------------------------- hooks and bookkeeping

bool TimeLineCtl::Call(std::string_view op) {
  using F = void (TimeLineCtl::*)();
  struct Entry {
    const char* name;
    F f;
  };
  // Only operations without arguments fit this table. Director_Wall_Start and Director_Wall_End
  // take a bool and have to be called directly.
  static const Entry entries[] = {
      {"Director_HillInto_start", &TimeLineCtl::Director_HillInto_start},
      {"Director_FallInto_start", &TimeLineCtl::Director_FallInto_start},
      {"Director_HillEnd_start", &TimeLineCtl::Director_HillEnd_start},
      {"Director_FallEnd_start", &TimeLineCtl::Director_FallEnd_start},
      {"Director_Hua_start", &TimeLineCtl::Director_Hua_start},
      {"Director_Hua_end", &TimeLineCtl::Director_Hua_end},
      {"Director_PH_start", &TimeLineCtl::Director_PH_start},
      {"Director_PH_end", &TimeLineCtl::Director_PH_end},
      {"Director_MineInto_start", &TimeLineCtl::Director_MineInto_start},
      {"ResetTimeLine", &TimeLineCtl::ResetTimeLine}};
  for (const Entry& e : entries)
    if (op == e.name) {
      (this->*e.f)();
      // Says that the name was known, not that a timeline started: the operation may have
      // declined, for instance because one was already playing.
      return true;
    }
  engine::Log::Error("TimeLineCtl: no cut-scene operation '" + std::string(op) + "'", this);
  return false;
}

bool TimeLineCtl::IsPlaying(std::string_view director) const {
  engine::PlayableDirector* d = ByName(director);
  return d && d->state() == engine::PlayState::Playing;
}

// Anything not stopped counts here, so a paused director still holds the view, whereas Playing and
// IsPlaying accept just the playing state.
bool TimeLineCtl::AnyPlaying() const {
  for (const auto& d : live_)
    if (d && d->state() != engine::PlayState::Stopped) return true;
  return false;
}

void TimeLineCtl::GraphStarted(engine::PlayableDirector* director) {
  if (!director) return;
  // A director that starts again while still listed is not added twice.
  for (const auto& d : live_)
    if (d.Get() == director) return;
  live_.emplace_back(director);
}

// A graph's clips hear their stop one after another: the view is checked once the frame's
// updates are over.
void TimeLineCtl::LateUpdate() {
  live_.erase(std::remove_if(live_.begin(), live_.end(),
                             [](const engine::Ref<engine::PlayableDirector>& d) {
                               // References whose director is gone are dropped too; otherwise
                               // live_ would never empty and the view would not come back.
                               return !d || d->state() == engine::PlayState::Stopped;
                             }),
              live_.end());
  // This runs every frame while no cut-scene is on, so CheckView has to return without touching
  // anything when the view is already right.
  if (live_.empty()) CheckView();
}

void TimeLineCtl::EndAll() {
  std::vector<engine::Ref<engine::PlayableDirector>> playing = live_;
  for (auto& d : playing)
    if (engine::PlayableDirector* p = d.Get()) p->Stop();
  live_.clear();
  // Called here directly, because after a pause or OnDisable the next LateUpdate may not come in
  // time, or at all.
  CheckView();
}

void TimeLineCtl::CheckView() {
  // Nothing plays: the view is the game camera's, or its secondary camera's inside a hill ride.
  engine::Camera* main = MainCamera();
  // Without a main camera there is no view to restore, and otherCamOpen_ keeps its value for a
  // later check.
  if (!main) return;
  Character* c = Character::Instance();
  bool inHill = c && c->InHill;
  engine::Camera* second = SecondaryCamera();
  bool secondOn = second && second->enabled();
  if (otherCamOpen_) {
    otherCamOpen_ = false;
    if (engine::GameObject* o = otherCam.Get()) o->SetActive(false);
  }
  // Two settled views are left alone: the main camera by itself, or the secondary one by itself
  // during a hill ride. Any other mix, such as both on or both off, falls through to MainCamOpen,
  // which leaves just the main camera on.
  if (main->enabled() && !secondOn) return;
  if (inHill && secondOn && !main->enabled()) return;
  MainCamOpen();
}
