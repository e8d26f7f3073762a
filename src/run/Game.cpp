/*
 * Runs the game's main loop: menu stage, run intro, run and pause, with at most one character
 * state at a time. ChangeState() pairs a state with a routine, and Update() steps that routine
 * once a frame, after setting the clocks and level speed it reads. State routines call back
 * HandleControls(), which passes swipes and leans to the current state. TopMenu() and Intro() are
 * routines without a state, so the IsIn...Mode() queries are false while they run; Intro() ends by
 * handing over to Running. Awake() must come first, since it gathers the scene objects the other
 * methods use.
 */
#include "src/run/Game.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "src/app/AdStrategy.h"
#include "src/app/AudioPlayer.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/CharacterRendering.h"
#include "src/run/CharacterState.h"
#include "src/run/Die.h"
#include "src/run/Flypack.h"
#include "src/run/GameCamera.h"
#include "src/run/GameStats.h"
#include "src/run/MissionsLink.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/run/SaveMeManager.h"
#include "src/run/SceneInstance.h"
#include "src/run/Sprint.h"
#include "src/run/TraversingCity.h"
#include "src/run/Tutorial.h"
#include "src/run/WallWalking.h"
#include "src/track/Environment.h"
#include "src/track/TrackController.h"
#include "src/track/TrackDatas.h"
#include "src/track/MovingO.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackPiece.h"
#include "src/track/TrackPieceConnectionMode.h"
#include "src/track/Wall.h"

ENGINE_DEFINE_COMPONENT(Game)

using engine::Vector3;

namespace {
float Now() {
  return static_cast<float>(engine::Time::GameTime());
}
}  // namespace

Game* Game::Instance() {
  return SceneInstance<Game>();
}

engine::CharacterController* Game::Charactercontroller() {
  return SceneInstance<engine::CharacterController>();
}

// ---------------------------------------------------------------- creation

void Game::Awake() {
  SetSceneInstance(this);
  character = ::Character::Instance();
  if (::Character* c = character.Get()) c->Initialize();
  characterRendering = CharacterRendering::Instance();
  if (CharacterRendering* r = characterRendering.Get()) characterAnimation = r->characterAnimation;
  trackController = TrackController::Instance();
  characterCamera = GameCamera::Instance();
  running = ::Running::Instance();
  flypack = Flypack::Instance();
  sprint = ::Sprint::Instance();
  traversingCity = TraversingCity::Instance();
  die = Die::Instance();
  wallWalking = WallWalking::Instance();
  attachmentOwned_ = std::make_unique<CharacterAttachmentCollection>();
  attachment = attachmentOwned_.get();
  if (::Character* c = character.Get()) {
    c->OnStumble.Add(engine::WhileAlive(
        this, [this](::Character::StumbleType t, ::Character::StumbleHorizontalHit h,
                     ::Character::StumbleVerticalHit v,
                     const std::string& n) { OnStumble(t, h, v, n); }));
    c->OnCriticalHit.Add(
        engine::WhileAlive(this, [this](::Character::CriticalHitType t) { OnCriticalHit(t); }));
  }
  if (::Sprint* s = sprint.Get()) {
    s->OnSprintStart.Add(engine::WhileAlive(this, [this] { OnSprintStart(); }));
    s->OnSprintEnd.Add(engine::WhileAlive(this, [this] { OnSprintEnd(); }));
  }
  currentLevelSpeed = Speed(0, speed);
  stats = &GameStats::Instance();
  startGameTime = Now();
  PlayerInfo& profile = PlayerInfo::Instance();
  // A current character whose collection is not complete is replaced by slick, in the profile and,
  // through the hook, with theme 0.
  if (!profile.IsCollectionComplete(profile.currentCharacter())) {
    profile.currentCharacter(Characters::CharacterType::slick);
    if (const RunHooks& h = RunHooks::Instance(); h.selectCharacterForPlay)
      h.selectCharacterForPlay(Characters::CharacterType::slick, 0);
  }
  // The track's movers pause with the run.
  OnPauseChange.Add(
      engine::WhileAlive(this, [](bool paused) { TrackHooks::Instance().OnPauseChange.Invoke(paused); }));
  awakeDone = true;
}

void Game::Start() {
  currentSpeed = speed.min;
  StartCoroutine("GameIntro", GameIntro());
}

void Game::OnDisable() {
  // The tried character is undone before the save, so the profile is written with the player's own
  // choice.
  ResetTest(true);
  if (PlayerInfo* p = PlayerInfo::TryInstance()) p->SaveIfDirty();
}

void Game::OnDestroy() {
  retired_.clear();
  currentThread_.reset();
}

engine::Routine Game::GameIntro() {
  rootTrack.Reset();
  if (const RunHooks& h = RunHooks::Instance(); h.showMainMenu) h.showMainMenu();
  ChangeState(nullptr, TopMenu());
  co_await engine::NextFrame();
}

// ---------------------------------------------------------------- states

::Character* Game::Character() const {
  return character.Get();
}
::Sprint* Game::Sprint() const {
  return sprint.Get();
}
::Flypack* Game::Jetpack() const {
  return flypack.Get();
}
::Running* Game::Running() const {
  return running.Get();
}
::CharacterState* Game::CharacterState() const {
  return characterState_.Get();
}

// The null check matters in these queries: without a state, a missing component would otherwise
// compare equal and the mode would read as true.
bool Game::IsInRunningMode() const {
  return characterState_ && characterState_.Get() == running.Get();
}
bool Game::IsInSprintMode() const {
  return characterState_ && characterState_.Get() == sprint.Get();
}
bool Game::IsInFlypackMode() const {
  return characterState_ && characterState_.Get() == flypack.Get();
}
bool Game::IsInTransition() const {
  return characterState_ && characterState_.Get() == traversingCity.Get();
}
bool Game::IsInWallWalkingMode() const {
  return characterState_ && characterState_.Get() == wallWalking.Get();
}
bool Game::IsCharacterState(const ::CharacterState* state) const {
  return characterState_.Get() == state;
}

void Game::EndReplacedSprint(::CharacterState* next) {
  // A sprint replaced by anything but a new sprint still runs its end steps; a wall run runs
  // them at its own end when the sprint does not resume.
  ::Sprint* s = sprint.Get();
  // Has to run while characterState_ still names the outgoing state, which is why both
  // ChangeState() forms call it before they assign.
  if (s && characterState_.Get() == s && s->isActive && next != s && next != wallWalking.Get())
    s->EndReplaced();
}

// Starts the state's own Begin() routine. A null state clears the state alone: the current routine
// is neither replaced nor stopped and goes on being stepped. To swap the routine as well, use the
// form below, as the menu does.
void Game::ChangeState(::CharacterState* state) {
  if (state) {
    ChangeState(state, state->Begin());
    return;
  }
  EndReplacedSprint(nullptr);
  characterState_ = nullptr;
}

void Game::ChangeState(::CharacterState* state, engine::Routine thread) {
  EndReplacedSprint(state);
  characterState_ = state;
  // The routine being stepped may be the one replaced: it is freed after its step.
  if (currentThread_) retired_.push_back(std::move(currentThread_));
  currentThread_ = std::make_unique<engine::Routine>(std::move(thread));
  if (!stepping_) retired_.clear();
}

void Game::StepThread() {
  if (!currentThread_) return;
  stepping_ = true;
  // A plain pointer, because a state change during Step() moves currentThread_ away; the routine
  // itself stays at the same address, held in retired_.
  engine::Routine* r = currentThread_.get();
  r->Step();
  stepping_ = false;
  retired_.clear();
}

// ---------------------------------------------------------------- per frame

float Game::Speed(float t, const SpeedInfo& info) {
  // Rises in a straight line and then holds: from 100 to 200 over 50 seconds, t = 10 gives 120. A
  // ramp of 0 returns max for any t from 0 up, so nothing is divided by 0.
  if (t < info.rampUpDuration) return info.min + (info.max - info.min) * t / info.rampUpDuration;
  return info.max;
}

void Game::Update() {
  float dt = engine::Time::DeltaTime();
  float now = Now();
  TrackController* tc = trackController.Get();
  if (SaveMeManager::IS_PURCHASE_RUNNING_INGAME() || (tc && tc->IsRunningOnTutorialTrack())) {
    // Moving the starting points along with the clock freezes the run time. With a start of 10 at
    // time 30, a purchase of 2 seconds moves them to 12 and 32, so 20 seconds have still passed
    // and the speed ramp does not climb.
    startTime += dt;
    startGameTime += dt;
    internalStartTime += dt;
  } else {
    t = now - internalStartTime;
    currentLevelSpeed = Speed(t, speed);
    if (missions_link::InRun()) {
      mRunSecond = static_cast<int>(now - startTime);
      mLastRunSecond = std::max(mLastRunSecond, mRunSecond);
    }
  }
  // Stepped after the speed is set, so the state works with this frame's value, and before the
  // attachments, which then see a state it may have changed to.
  StepThread();
  // Nothing is updated here without a state, so TopMenu() and Intro() update the collection
  // themselves after stopping it.
  if (!Paused && !_game_paused && characterState_ && attachment) attachment->Update();
  GameStats::Instance().UpdatePowerupTimes(dt);
}

// Called by the state routines, as Flypack does once a frame, and not by Update(); it turns the
// first touch and the tilt into calls on the current state.
void Game::HandleControls() {
  float dt = engine::Time::DeltaTime();
  if (doubleTapDelay <= 0) {
    touchCount = 0;
    doubleTapDelay = 0;
  } else {
    doubleTapDelay -= dt;
  }
  if (!Paused && !_game_paused && !_unHandlable && engine::Input::touchCount() > 0) {
    engine::Touch touch = engine::Input::GetTouch(0);
    Vector3 p(touch.position.x, touch.position.y, 0);
    if (touch.phase == engine::TouchPhase::Began) {
      currentSwipe = Swipe{p, p, Now(), Now()};
    } else if ((touch.phase == engine::TouchPhase::Moved ||
                touch.phase == engine::TouchPhase::Ended ||
                touch.phase == engine::TouchPhase::Canceled) &&
               currentSwipe) {
      currentSwipe->end = p;
      currentSwipe->endTime = Now();
      // Tested on every move and not just at the end, so a swipe acts as soon as it is long
      // enough. Clearing currentSwipe then makes the rest of that touch count for nothing until a
      // new one begins.
      SwipeDir dir = AnalyzeSwipe(*currentSwipe);
      if (dir != SwipeDir::None) {
        currentSwipe.reset();
        if (::CharacterState* s = characterState_.Get()) s->HandleSwipe(dir);
      }
    }
  }
  ::Character* c = character.Get();
  if (c && c->LeanRide()) {
    float a = engine::Input::acceleration().x;
    float s = a > 0 ? 1.0f : -1.0f;
    // The curve is read for the size of the tilt alone and the sign is put back afterwards, so
    // left and right respond alike: -0.3 gives minus the curve's value at 0.3.
    if (::CharacterState* st = characterState_.Get()) st->HandleLean(s * curve.Evaluate(s * a));
  }
}

SwipeDir Game::AnalyzeSwipe(const Swipe& s) const {
  // The length is measured between points 2 units in front of the camera, in world units and not
  // pixels. Without a main camera the minimum length is not applied.
  if (engine::Camera* cam = engine::Camera::main()) {
    Vector3 a = cam->ScreenToWorldPoint(Vector3(s.start.x, s.start.y, 2));
    Vector3 b = cam->ScreenToWorldPoint(Vector3(s.end.x, s.end.y, 2));
    if (Vector3::Distance(a, b) < swipe.distanceMin) return SwipeDir::None;
  }
  Vector3 d = s.end - s.start;
  float up = d.y, down = -d.y, left = -d.x, right = d.x;
  float u = std::max(up, 0.0f);
  // Each direction must beat the others strictly, and a tie goes to the later tests. A move of
  // (30, -40) has right 30 against down 40 and is Down; (30, 30) falls through to Up, and no
  // movement at all gives None.
  if (right > std::max({u, down, left})) return SwipeDir::Right;
  if (left > std::max(u, down)) return SwipeDir::Left;
  if (down > u) return SwipeDir::Down;
  if (up > 0) return SwipeDir::Up;
  return SwipeDir::None;
}

// ---------------------------------------------------------------- menu stage and run start

void Game::SkyInit() {
  // The environment's minimum speed becomes the ramp's; a minimum of 0 or less is a data error.
  TrackController* tc = trackController.Get();
  const Environment* env = nullptr;
  if (tc) {
    env = TrackDatas::FindEnvData(tc->firstEnvType);
    if (!env) env = tc->GetCurrentEnvironment();
  }
  if (env) {
    if (env->MinSpeed > 0)
      speed.min = static_cast<float>(env->MinSpeed);
    else
      engine::Log::Error("The environment's MinSpeed " + std::to_string(env->MinSpeed) +
                         " is not positive; the minimum speed stays " + std::to_string(speed.min));
  }
  if (RunHooks::Instance().skyInit) RunHooks::Instance().skyInit();
}

engine::Routine Game::TopMenu() {
  IsInGame.Value(false);
  IsInTopMenu.Value(true);
  if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayMusic("Start_station_bg", 1.0f);
  SkyInit();
  if (TrackController* tc = trackController.Get()) tc->DeactivateTrackPieces();
  if (attachment) {
    attachment->Resume();
    attachment->StopWithNoEnding();
    attachment->Update();
  }
  GameStats::Instance().ClearPowerups();
  RunHooks& hooks = RunHooks::Instance();
  if (hooks.releaseFlightCoins) hooks.releaseFlightCoins();
  // Cleared by hand, since a flight cut off by the menu does not reach its own landing steps.
  if (Flypack* f = flypack.Get()) f->isActive = false;
  StageMenuSequence();
  // Emptied first because InitTrackRoot() makes a root only when there is none.
  rootTrack.Reset();
  InitTrackRoot();
  if (GameCamera* cam = characterCamera.Get())
    if (engine::Animation* anim = cam->Animation())
      if (anim->State("menuIdle")) anim->CrossFade("menuIdle", 0.1f);
  _unHandlable = false;
  if (hooks.hillOver) hooks.hillOver();
  OnMenuScreenShown();
  co_await engine::NextFrame();
}

void Game::StageMenuSequence() {
  ::Character* c = character.Get();
  if (c) {
    c->StopAllCoroutines();
    if (c->characterModel && c->characterModel->blobShadow)
      c->characterModel->blobShadow->SetEnabled(true);
    c->transform()->SetPositionAndRotation(Vector3(0, 0.68f, 0), engine::Quaternion::Identity());
    c->Restart();
    if (c->characterModel) characterAnimation = c->characterModel->Animation();
  }
  GameCamera* cam = characterCamera.Get();
  if (cam) {
    cam->SetEnabled(false);
    if (engine::Camera* camera = cam->Camera()) {
      bool tablet = RunHooks::Instance().TabletDevice();
      // Dividing by the aspect ratio widens the view on narrow screens: 43 at 9:16 (0.5625) gives
      // about 76.4. Tablets take that value directly.
      camera->fieldOfView = tablet ? 76.4f : 43 / camera->aspect();
    }
    cam->ResetToOrigin();
  }
  isDead = false;
  OnStageMenuSequence();
  GameStats::Instance().ClearPowerups();
  GameStats::Instance().pausePowerups = false;
}

void Game::StartTopMenu() {
  if (TrackController* tc = trackController.Get()) tc->End();
  rootTrack.Reset();
  ChangeState(nullptr, TopMenu());
  if (RunHooks::Instance().resetTimeLine) RunHooks::Instance().resetTimeLine();
  if (::Sprint* s = sprint.Get()) s->headStart = false;
}

void Game::InitTrackRoot() {
  TrackController* tc = trackController.Get();
  if (!rootTrack && tc) rootTrack = tc->CreateTrackRoot(tc->firstEnvType);
  // The record of the last laid piece is cleared even when the root is kept, so that
  // IsFixedSpeed() does not go by a piece of the former run.
  TrackPieceConnectionMode::LastLaytrackPiece().Reset();
}

void Game::StartGame() {
  StartNewRun(false);
  if (const RunHooks& h = RunHooks::Instance(); h.pushScreen) h.pushScreen("IngameUI");
  SaveMeManager::ResetSaveMeForNewRun();
}

void Game::StartNewRun(bool) {
  // Left set, this flag would make Update() hold the run clocks still for the whole run.
  SaveMeManager::IS_PURCHASE_RUNNING_INGAME() = false;
  RunHooks& hooks = RunHooks::Instance();
  if (hooks.clearIngameSkillFlags) hooks.clearIngameSkillFlags();
  IsInTopMenu.Value(false);
  IsInGame.Value(true);
  if (AudioPlayer* audio = AudioPlayer::Instance())
    audio->PlaySound("ChristmasGameStart", 0.5f, 1, 1);
  OnSprintEnd();
  OnCoinMagnetEnd();
  SkyInit();
  lastAccelerationX = 0;
  if (AdStrategy* ads = AdStrategy::Instance()) ads->ResetRevive();
  ChangeState(nullptr, Intro());
}

engine::Routine Game::Intro() {
  ::Character* c = character.Get();
  TrackController* tc = trackController.Get();
  RunHooks& hooks = RunHooks::Instance();
  if (c)
    c->transform()->SetPositionAndRotation(Vector3(0, 0.68f, 0), engine::Quaternion::Identity());
  GameStats::Instance().Reset();
  if (attachment) {
    attachment->Stop();
    attachment->Update();
  }
  if (hooks.resetRobberList) hooks.resetRobberList();
  if (hooks.resetTimeLine) hooks.resetTimeLine();
  isDead = false;
  if (::Sprint* s = sprint.Get()) {
    s->havetime = 0;
    s->IsendwalkSprint = false;
  }
  Tutorial::NoPause() = false;
  if (c) {
    c->currentTrackIndex = 1;
    if (hooks.resetCoinEffect) hooks.resetCoinEffect(*c);
  }
  currentLevelSpeed = Speed(0, speed);
  startTime = Now();
  mRunSecond = mLastRunSecond = 0;
  internalStartTime = Now();
  if (hooks.restartSpawnUpgrade) hooks.restartSpawnUpgrade();
  // Track and runner are reset before the root piece is given to the runner's movement, and
  // LayTrackPieces() comes last so that it starts from this new state.
  if (tc) tc->Restart();
  if (c) c->Restart();
  InitTrackRoot();
  if (c && rootTrack) c->characterMoveForward()->ChooseNextTrackPiece(rootTrack.Get());
  if (tc) tc->LayTrackPieces();
  GameCamera* cam = characterCamera.Get();
  engine::Animation* camAnim = cam ? cam->Animation() : nullptr;
  if (camAnim && camAnim->State("startPan")) {
    camAnim->Play("startPan");
    camAnim->State("startPan")->speed = 1;
  }
  if (hooks.topMenuOnNewGameStart) hooks.topMenuOnNewGameStart();
  hooks.SetGetBtnPressed(true);
  OnIntroRun();
  startGameTime = Now();

  float clip = 1.5f;
  if (c && c->characterModel)
    if (engine::Animation* anim = c->characterModel->Animation())
      if (engine::AnimationState* s = anim->State("Intorrun")) clip = s->length();
  float endTime = Now() + clip;
  engine::Camera* camera = cam ? cam->Camera() : nullptr;
  float startFov = camera ? camera->fieldOfView : 60;
  bool tablet = hooks.TabletDevice();
  float runFov = running ? running->cameraFOV : 60;
  float endFov = tablet ? 76.4f : runFov / (camera ? camera->aspect() : 1);
  while (Now() < endTime) {
    // The weight is the number of seconds left, so over the last second it goes from 1 to 0: from
    // 80 to 60, a quarter second before the end gives 65.
    if (camera) camera->fieldOfView = engine::Mathf::Lerp(endFov, startFov, endTime - Now());
    co_await engine::NextFrame();
  }
  if (camera) camera->fieldOfView = endFov;
  if (cam) cam->StartReset(true);
  RunHooks::Instance().SetGetBtnPressed(false);
  if (tc && tc->IsRunningOnTutorialTrack()) {
    Tutorial::TutorialOutCtl() = true;
    isReadyForSlideinPowerups = false;
  } else {
    isReadyForSlideinPowerups = true;
  }
  // Replaces this very routine while it is being stepped; ChangeState() keeps it alive until the
  // step is over. With a Running in the scene, there is from here on a state for Update() and the
  // controls to work with.
  ChangeState(running.Get());
}

// ---------------------------------------------------------------- pause

void Game::Pause(bool active) {
  engine::Log::Info("TestSuoyin Pause:" + std::string(active ? "True" : "False"));
  if (active) {
    Paused = true;
    engine::Time::SetTimeScale(0);
    engine::AudioListener::volume = 0;
  } else {
    Paused = false;
    engine::Time::SetTimeScale(1);
    const RunHooks& h = RunHooks::Instance();
    // The volume is asked for again and not remembered from before the pause, so a setting changed
    // meanwhile takes effect; without the hook it is 1.
    engine::AudioListener::volume = h.soundVolume ? h.soundVolume() : 1.0f;
  }
}

void Game::TriggerPause(bool pauseGame) {
  _game_paused = pauseGame;
  // While Tutorial::NoPause() is set the scale stays 0 even when pauseGame is false, though the
  // flag and the event still say the pause is over.
  engine::Time::SetTimeScale(pauseGame || Tutorial::NoPause() ? 0 : 1);
  OnPauseChange(_game_paused);
}

// ---------------------------------------------------------------- rules and queries

float Game::NormalizedGameSpeed() const {
  return speed.min > 0 ? currentSpeed / speed.min : 1;
}

float Game::LaneChangeDuration(float length) const {
  // The time a lane change takes falls as speed rises: a length of 60 lasts 0.5 seconds at 120.
  // Below the minimum speed the minimum is used, so a slow or stopped runner does not get a very
  // long change.
  float v = std::max(currentSpeed, speed.min);
  return v > 0 ? length / v : 0;
}

bool Game::IsPoolTrack() const {
  ::Character* c = character.Get();
  TrackPiece* p = c ? c->characterMoveForward()->OnTrackPiece() : nullptr;
  return p && p->trackSceneType == TrackSceneType::Pool;
}

bool Game::IsHillTrack() const {
  ::Character* c = character.Get();
  TrackPiece* p = c ? c->characterMoveForward()->OnTrackPiece() : nullptr;
  return p && p->trackSceneType == TrackSceneType::Hill;
}

// Besides answering, this sets FixedSpeed, so it must be called, and have returned true, before
// that field is read; on false the old value stays. A pool counts as soon as its piece is the last
// laid, not only when the runner is on it, and it is tested before the hill.
bool Game::IsFixedSpeed() {
  TrackPiece* last = TrackPieceConnectionMode::LastLaytrackPiece().Get();
  ::Character* c = character.Get();
  if ((last && last->trackSceneType == TrackSceneType::Pool) || IsPoolTrack()) {
    FixedSpeed = 180;
    return true;
  }
  if (IsHillTrack() && c && c->InHill) {
    FixedSpeed = c->InHillbyFall ? 200 : (_unHandlable ? 200 : 100);
    return true;
  }
  return false;
}

const TrackIdxPro* Game::NoCharacterctlIdx() const {
  ::Character* c = character.Get();
  TrackPiece* p = c ? c->characterMoveForward()->OnTrackPiece() : nullptr;
  if (p && p->trackPieceType == TrackPieceType::ZSlope) return &p->NoCharCtlCollider;
  return nullptr;
}

DoubleSkillType Game::CurrentSkillType() const {
  std::string name = engine::Prefs::GetString("CurrentSkillType", "Sprint");
  return engine::ParseEnum<DoubleSkillType>(name).value_or(DoubleSkillType::Sprint);
}

void Game::CurrentSkillType(DoubleSkillType v) {
  engine::Prefs::SetString("CurrentSkillType", engine::EnumName(v));
}

void Game::UpdateMeters() {
  if (::Character* c = character.Get())
    GameStats::Instance().meters = std::rint(c->z / distancePerMeter);
}

float Game::GetDuration() const {
  return Now() - startTime;
}

float Game::GetStartGameDuration() const {
  return Now() - startGameTime;
}

void Game::SetToMine(bool IsStart) {
  ::Character* c = character.Get();
  if (!IsStart) {
    if (running) running->Pause(false);
    return;
  }
  TrackPiece* p = c ? c->characterMoveForward()->OnTrackPiece() : nullptr;
  engine::Transform* anchor = p ? p->transform()->Find("Ground/ToMineStartPlace") : nullptr;
  // A piece without the anchor leaves the runner where it is and the run unpaused. A found anchor
  // also means c is set, since the piece was reached through it.
  if (!anchor) return;
  c->transform()->SetPosition(anchor->Position());
  if (running) running->Pause(true);
}

void Game::SetToHill(bool IsStart) {
  ::Character* c = character.Get();
  if (!IsStart) {
    if (running) running->Pause(false);
    return;
  }
  TrackPiece* p = c ? c->characterMoveForward()->OnTrackPiece() : nullptr;
  engine::Transform* anchor = p ? p->transform()->Find("Ground/ToHillStartPlace") : nullptr;
  if (!anchor) return;
  c->transform()->SetPosition(anchor->Position());
  if (running) running->Pause(true);
}

void Game::SetToHillOut(bool IsStart) {
  if (!IsStart) {
    if (running) running->Pause(false);
    return;
  }
  SetToHill(true);
}

void Game::SetCharacterControllerEnable(bool ctlenable) {
  ::Character* c = character.Get();
  engine::CharacterController* cc = c ? c->characterController.Get() : Charactercontroller();
  if (!cc) return;
  // The requested state is the default; on a ZSlope piece the piece's record for the runner's lane
  // then overrides it, except in a sprint. In lane 0 with rec->left false, a request to switch on
  // therefore ends switched off.
  cc->SetEnabled(ctlenable);
  if (IsInSprintMode()) return;
  if (const TrackIdxPro* rec = NoCharacterctlIdx()) {
    float lane = c ? c->currentTrackIndex : 1;
    cc->SetEnabled(lane == 0 ? rec->left : (lane == 1 ? rec->mid : rec->right));
  }
}

void Game::TestCharacter(int characterType, int themeId) {
  IsTestChar = true;
  PlayerInfo& p = PlayerInfo::Instance();
  preCharacter = static_cast<int>(p.currentCharacter());
  preCharacterSkin = p.currentThemeIndex();
  if (const RunHooks& h = RunHooks::Instance(); h.selectCharacter)
    h.selectCharacter(static_cast<Characters::CharacterType>(characterType), themeId);
}

void Game::ResetTest(bool quit) {
  if (!IsTestChar) return;
  IsTestChar = false;
  auto type = static_cast<Characters::CharacterType>(preCharacter);
  if (!quit) {
    if (const RunHooks& h = RunHooks::Instance(); h.selectCharacter)
      h.selectCharacter(type, preCharacterSkin);
  } else if (PlayerInfo* p = PlayerInfo::TryInstance()) {
    // On quitting, the profile is written directly without the selection hook, and only if it
    // still exists.
    p->currentCharacter(type);
    p->currentThemeIndex(preCharacterSkin);
  }
}

float Game::GetExpCoefficient(int level) {
  auto& table = LevelExpManager::levelExpDatas();
  if (table.Size() == 0) return 29;
  int count = static_cast<int>(table.Size());
  const LevelExpManager::LevelExpData* found = nullptr;
  // A bracket includes minLevel but not maxLevel: with 1 to 10 and 10 to 20, level 10 takes the
  // second. A level no bracket holds gets the last one visited, and the search also ends at a key
  // equal to the table's size or above.
  for (const auto& [key, bracket] : table) {
    found = &bracket;
    if ((bracket.minLevel <= level && level < bracket.maxLevel) || key >= count) break;
  }
  return found ? static_cast<float>(found->expCoefficient) : 29;
}

float Game::GetExpCoefficient() const {
  return GetExpCoefficient(PlayerInfo::Instance().amountOfLevel());
}

void Game::SetfixspeddHitRobber() {
  ::Character* c = character.Get();
  if (!c || !c->AimRobber) return;
  // Proportional to the gap, so a farther target gives a higher speed: 100 units give 130.
  // FixSpeedInTime() marks it as in force for half a second.
  fixspeed = 1.3f * Vector3::Distance(c->transform()->Position(), c->AimRobber->Position());
  StartCoroutine("SetfixSpeedInTime", FixSpeedInTime());
}

engine::Routine Game::FixSpeedInTime() {
  fixspeedInTime = true;
  co_await engine::WaitForSeconds(0.5f);
  fixspeedInTime = false;
}

void Game::PlaySound(const char* name) {
  if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound(name);
}
