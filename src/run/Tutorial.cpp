/*
 * Runs the lessons of the tutorial track, each a trigger volume that reacts when the runner enters
 * or leaves it. A lesson may stop time and show an arrow; a swipe then passes through
 * ControlSwipeDir, which judges its direction, or CatchSwipeDir, which starts time again for the
 * wall run. All lessons share two world-wide flags and the arrow under the main camera, so a
 * change made by one is seen by the others. Progress lives in the player profile and in stored
 * preferences. Since stopped time would also stop the arrow, both arrow animations advance on
 * unscaled time.
 */
#include "src/run/Tutorial.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/app/FirstEnvPlan.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Character.h"
#include "src/run/Game.h"
#include "src/common/Layers.h"
#include "src/run/Running.h"
#include "src/run/Sprint.h"
#include "src/run/WallWalking.h"
#include "src/track/TrackController.h"
#include "src/track/TrackHooks.h"

ENGINE_DEFINE_COMPONENT(Tutorial)

using engine::Quaternion;
using engine::Vector3;

namespace {
// Kept as a service of the world and not in a lesson, so that all lessons read and write the same
// pair.
struct TutorialFlags {
  bool tutorialOutCtl = false;
  bool noPause = false;
};
TutorialFlags& Flags() {
  return engine::World::Current().Service<TutorialFlags>();
}

int Step() {
  return PlayerInfo::Instance().tutorialStep();
}

// Writes a preference and saves the store; a failure is logged and the caller goes on, so a
// lesson never leaves time stopped over a full disk.
void StoreFlag(const char* key, int value) {
  engine::Prefs::SetInt(key, value);
  if (!engine::Prefs::Save()) engine::Log::Error("Could not store preference value");
}

// Parking puts the arrow out of sight while it stays active; switching it off would end the loop
// in StepMeshRoutine.
const Vector3 kParked(1000, 1000, 0);

// The names follow the order of SwipeDir's values; a value outside the five reads as "None".
const char* DirName(SwipeDir d) {
  static const char* names[] = {"Up", "Down", "Left", "Right", "None"};
  int i = static_cast<int>(d);
  return i >= 0 && i < 5 ? names[i] : "None";
}
}  // namespace

bool& Tutorial::TutorialOutCtl() {
  return Flags().tutorialOutCtl;
}

bool& Tutorial::NoPause() {
  return Flags().noPause;
}

// ---------------------------------------------------------------- stored preferences

int Tutorial::tutorialMap() {
  // Answers -1 while amountOfLevel is below 5, then 0 until the key exists and 1 after. Only the
  // key's presence counts, so storing 0 also reads back as 1.
  if (PlayerInfo::Instance().amountOfLevel() < 5) return -1;
  return engine::Prefs::HasKey("tutorialMap") ? 1 : 0;
}

void Tutorial::tutorialMap(int value) {
  StoreFlag("tutorialMap", value);
}

int Tutorial::tutorialSkill() {
  if (Step() < 2) return -1;
  // -2 stands for "not stored", so any other stored value, 0 included, answers 1.
  return engine::Prefs::GetInt("tutorialSkill", -2) != -2 ? 1 : 0;
}

void Tutorial::tutorialSkill(int value) {
  StoreFlag("tutorialSkill", value);
}

// Completion is stored as 0; the test is against the default -2, not against zero.
bool Tutorial::CompelteTutorial() {
  return engine::Prefs::GetInt("WallWalkTutorial", -2) != -2;
}

void Tutorial::SetCompelteTutorial() {
  StoreFlag("WallWalkTutorial", 0);
}

// ---------------------------------------------------------------- engine steps

void Tutorial::Start() {
  if (WallWalkTrigger && !subscribed_) {
    subscribed_ = true;
    // The handlers are never removed from the swipe events, so they hold a reference and check it
    // on each call instead of keeping a bare pointer to a lesson that may be gone.
    engine::Ref<Tutorial> self(this);
    auto catcher = [self](SwipeDir dir) {
      if (Tutorial* t = self.Get()) t->CatchSwipeDir(dir);
    };
    Running::OnSwipeEvent() += catcher;
    Sprint::OnSwipeEvent() += catcher;
  }
  // Marked done only once a Game exists; without one the three references stay unset.
  if (!hasInited) {
    if (Game* g = Game::Instance()) {
      hasInited = true;
      game = g;
      character = g->character.Get();
      trackController = g->trackController.Get();
    }
  }
  if (Step() > 0) SetEnabled(tutorialWallwalk);
}

void Tutorial::Update() {
  // Tested again each frame because the step can rise while this lesson lives: OnTriggerExit sets
  // it to 1, after which only wall-run lessons stay enabled.
  if (Step() > 0) SetEnabled(tutorialWallwalk);
  StepSwipeHint();
  StepMeshRoutine();
}

void Tutorial::OnEnable() {
  if (Step() < 1) TutorialOutCtl() = true;
}

void Tutorial::OnDisable() {
  // The flag is shared, so disabling one lesson clears it for all of them.
  TutorialOutCtl() = false;
  IsShowNewMesh = false;
}

// Lessons switch their collider off once used; this arms it again when the piece is activated
// anew.
void Tutorial::OnActivateNow() {
  SetColliderEnabled(true);
}

bool Tutorial::OnCharacterLayer(const engine::Collider& other) const {
  return other.gameObject()->Layer() == Layers::Instance().Character;
}

void Tutorial::SetColliderEnabled(bool on) {
  if (engine::Collider* c = GetComponent<engine::Collider>()) c->SetEnabled(on);
}

void Tutorial::ShowText() {
  if (!displayText) return;
  TrackHooks& hooks = TrackHooks::Instance();
  if (hooks.queueMessage) hooks.queueMessage(text);
}

// ---------------------------------------------------------------- contacts

void Tutorial::OnTriggerEnter(engine::Collider& other) {
  if (!OnCharacterLayer(other) || IsGood) return;
  Character* c = Character::Instance();
  // This kind only raises the flag, and no longer does so once the wall run is learnt.
  if (TutorialOutCtlTrigger) {
    if (!CompelteTutorial()) TutorialOutCtl() = true;
    return;
  }
  if (ForcePauseNew) {
    TutorialOutCtl() = false;
    ShowText();
    if (displayMesh) ShowMesh();
    if (c) c->Curturorial = this;
    // Time stands still until ControlSwipeDir sees the wanted direction. The collider goes off
    // below so that the same lesson cannot trigger twice.
    engine::Time::SetTimeScale(0);
    NoPause() = true;
    SetColliderEnabled(false);
    engine::Log::Info(std::string("tutorial: ") + gameObject()->Name() + " waits for " +
                      DirName(ForcePauseSwipeDir));
    return;
  }
  if (WallWalkTrigger && CompelteTutorial()) return;
  if (!c || c->stopColliding) return;
  TutorialOutCtl() = false;
  c->Curturorial = this;
  // For the wall run, 0 means inside the trigger, 1 left it, and a negative value that side swipes
  // no longer concern this lesson.
  IsWallWalkState = 0;
  if (static_cast<int>(c->currentTrackIndex) == 1) {
    ShowNewMeshStart();
    engine::Time::SetTimeScale(0);
    NoPause() = true;
  }
  if (WallWalkTrigger)
    engine::Log::Info(std::string("tutorial: ") + gameObject()->Name() + " wall run begins in lane " +
                      std::to_string(static_cast<int>(c->currentTrackIndex)));
}

void Tutorial::OnTriggerExit(engine::Collider& other) {
  if (ForcePauseNew) return;
  Character* c = Character::Instance();
  if (WallWalkTrigger) {
    // Only the runner's own collider ends the lesson: the runner carries another volume off the
    // character layer, which may leave first and would otherwise switch the lesson off unended.
    if (!OnCharacterLayer(other)) return;
    if (c) c->Curturorial = nullptr;
    if (CompelteTutorial()) return;
    if (c && !c->stopColliding && OnCharacterLayer(other)) {
      IsWallWalkState = 1;
      Game* g = Game::Instance();
      // A runner already on the wall has done what was asked, so time runs on; otherwise it stops
      // until a side swipe arrives.
      bool onWall = g && g->wallWalking && g->IsCharacterState(g->wallWalking.Get());
      if (!onWall) {
        ShowNewMeshStart();
        engine::Time::SetTimeScale(0);
        NoPause() = true;
      }
      // Stored at the exit, even if the swipe is still awaited, so later wall-run triggers return
      // early in OnTriggerEnter.
      SetCompelteTutorial();
      engine::Log::Info(std::string("tutorial: ") + gameObject()->Name() + " wall run complete" +
                        (onWall ? " on the wall" : ", waiting for a side swipe"));
    }
    SetColliderEnabled(false);
    return;
  }
  if (!c || c->stopColliding || !OnCharacterLayer(other)) return;
  ShowText();
  if (displayMesh) ShowMesh();
  PlayerInfo& p = PlayerInfo::Instance();
  TrackController* tc = Game::Instance() ? Game::Instance()->trackController.Get() : nullptr;
  if (endTutorial) {
    TrackHooks& hooks = TrackHooks::Instance();
    if (hooks.analyticsTrack) {
      hooks.analyticsTrack("Constants.ACTION_TUTORIAL_END", "0", "0");
      hooks.analyticsTrack("Constants.ACTION_TUTORIAL_REWARD", "0", "0");
    }
    // The profile first: a failed preference store must not bring the tutorial back.
    if (tc) tc->SetIsRunningOnTutorialTrack(false);
    p.tutorialStep(1);
    StoreFlag("IsNewPlayerStatus", 1);
    StoreFlag("NewPlayerFirstSaveStatus", 1);
    if (first_env_plan::PlanB()) TutorialOutCtl() = false;
    engine::Log::Info("tutorial: done");
  } else if (ForestendTutorial) {
    // The step is only raised, never lowered: a player at step 3 who runs the Forest lesson stays
    // at 3.
    if (p.tutorialStep() < 1) {
      p.tutorialStep(1);
      StoreFlag("IsNewPlayerStatus", 1);
      StoreFlag("NewPlayerFirstSaveStatus", 1);
    }
    PlayerInfo::TutorialForest(true);
    if (tc) tc->SetIsRunningOnTutorialTrack(false);
    TutorialOutCtl() = false;
    engine::Log::Info("tutorial: Forest done");
  }
  SetColliderEnabled(false);
}

// ---------------------------------------------------------------- swipes

bool Tutorial::ControlSwipeDir(SwipeDir dir) {
  Character* c = Character::Instance();
  if (ForcePauseNew) {
    if (dir != ForcePauseSwipeDir) return true;
    TutorialOutCtl() = true;
    if (c) c->Curturorial = nullptr;
    engine::Time::SetTimeScale(1);
    NoPause() = false;
    HideMesh();
    engine::Log::Info(std::string("tutorial: ") + gameObject()->Name() + " passed");
    return false;
  }
  if (WallWalkTrigger && IsWallWalkState != -1 && c) {
    int lane = static_cast<int>(c->currentTrackIndex);
    if (dir == SwipeDir::Right && lane == 0) return true;
    if (dir == SwipeDir::Left && (lane == 1 || lane == 2)) return true;
  }
  return false;
}

void Tutorial::CatchSwipeDir(SwipeDir dir) {
  // Each wall-run lesson hears the swipes of the whole run, so those not entered or already
  // finished drop out here.
  if (!WallWalkTrigger || IsWallWalkState < 0) return;
  if (dir != SwipeDir::Left && dir != SwipeDir::Right) return;
  engine::Time::SetTimeScale(1);
  NoPause() = false;
  ShowNewMeshEnd();
  // In state 0 the lesson stays open for the exit still to come; only after the exit does a side
  // swipe close it.
  if (IsWallWalkState == 1) IsWallWalkState = -1;
}

// ---------------------------------------------------------------- hint mesh

engine::Transform* Tutorial::Mesh() {
  // Looked up on first need and then kept. It is null without a main camera or an "Arrow" child,
  // so callers test it.
  if (!_mesh)
    if (engine::Camera* cam = engine::Camera::main()) _mesh = cam->transform()->Find("Arrow");
  return _mesh.Get();
}

void Tutorial::HideMesh() {
  meshRoutine_ = false;
  if (engine::Transform* m = Mesh()) m->gameObject()->SetActive(false);
}

void Tutorial::ShowNewMeshStart() {
  NewMeshMoveTime = 0;
  IsShowNewMesh = true;
  Character* c = Character::Instance();
  // The sign also picks the direction of travel in StepSwipeHint: 90 for lane 0, -90 for the
  // others.
  meshDir = c && static_cast<int>(c->currentTrackIndex) == 0 ? 90.0f : -90.0f;
  engine::Transform* m = Mesh();
  if (!m) return;
  Vector3 forward = c ? c->transform()->Forward() : Vector3(0, 0, 1);
  // The arrow is turned to suit the runner's heading: forward.x of 0 gives 180 degrees, 1 gives
  // -90 and -1 gives 90.
  float y = forward.x == 0 ? 180.0f : forward.x * -90.0f;
  m->SetRotation(Quaternion::AngleAxis(meshDir, forward) * Quaternion::Euler(Vector3(0, y, 0)));
  m->gameObject()->SetActive(true);
  Meshpos = Vector3(0, 0, 20);
}

void Tutorial::ShowNewMeshEnd() {
  IsShowNewMesh = false;
  if (engine::Transform* m = Mesh()) m->gameObject()->SetActive(false);
}

void Tutorial::StepSwipeHint() {
  if (!IsShowNewMesh) return;
  engine::Transform* m = Mesh();
  if (m) {
    // A pass lasts 0.75 seconds, then the arrow is parked for one frame before the next begins.
    if (NewMeshMoveTime >= 0.75f) {
      NewMeshMoveTime = 0;
      m->SetLocalPosition(kParked);
    } else {
      // Elapsed seconds serve directly as the fraction, so a pass ends at about three quarters of
      // the path: from -5 to roughly 2.5 along the arrow's up axis.
      float t = std::clamp(NewMeshMoveTime, 0.0f, 1.0f);
      Character* c = Character::Instance();
      float fx = c ? c->transform()->Forward().x : 0.0f;
      if (fx == 0) {
        Vector3 u = m->Up();
        m->SetLocalPosition(Vector3::Lerp(Meshpos - u * 5, Meshpos + u * 5, t));
      } else {
        // With Meshpos.x at 0, a positive meshDir moves the arrow from 5 towards -5, a negative
        // one from -5 towards 5.
        float from = meshDir > 0 ? Meshpos.x + 5 : -5.0f;
        float to = meshDir > 0 ? Meshpos.x - 5 : 5.0f;
        m->SetLocalPosition(Vector3(from + (to - from) * t, Meshpos.y, Meshpos.z));
      }
      if (engine::Renderer* r = m->GetComponentInChildren<engine::Renderer>())
        if (auto mat = r->material()) mat->mainTextureOffset = engine::Vector2(0, -0.035f * t);
    }
  }
  NewMeshMoveTime += engine::Time::UnscaledDeltaTime();
}

void Tutorial::ShowMesh() {
  engine::Transform* m = Mesh();
  if (!m) return;
  m->SetRotation(Quaternion::AngleAxis(meshDir, Vector3(0, 0, 1)) *
                 Quaternion::Euler(Vector3(0, 180, 0)));
  m->gameObject()->SetActive(true);
  meshRoutine_ = true;
  meshRoutineTime_ = 0;
  // Stepped once at once, so the arrow does not show at its old position until the next Update.
  StepMeshRoutine();
}

// One real-time pass of `time` seconds after the other while the mesh stays shown.
void Tutorial::StepMeshRoutine() {
  if (!meshRoutine_) return;
  engine::Transform* m = Mesh();
  // The arrow can also be hidden elsewhere, as ShowNewMeshEnd does; the loop then ends by itself.
  if (!m || !m->gameObject()->ActiveSelf()) {
    meshRoutine_ = false;
    return;
  }
  // The floor keeps a zero or negative time from breaking the division. With time at 2, half a
  // second gives v = 0.25, which is 2.5 units below the middle of the path.
  float seconds = std::max(time, 0.01f);
  float v = std::clamp(meshRoutineTime_ / seconds, 0.0f, 1.0f);
  Vector3 base(0, 0, 20), u = m->Up();
  m->SetLocalPosition(Vector3::Lerp(base - u * 5, base + u * 5, v));
  if (engine::Renderer* r = m->GetComponentInChildren<engine::Renderer>())
    if (auto mat = r->material()) mat->mainTextureOffset = engine::Vector2(0, -0.035f * v);
  Game* g = Game::Instance();
  // Outside the game the arrow is parked, not switched off, so the loop lives on and the arrow
  // returns with the game.
  if (!(g && g->IsInGame.Value())) m->SetLocalPosition(kParked);
  meshRoutineTime_ += engine::Time::UnscaledDeltaTime();
  if (meshRoutineTime_ >= seconds) meshRoutineTime_ = 0;
}
