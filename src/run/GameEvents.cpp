// The run controller's entries through which the game changes the runner's movement state:
// critical hits and stumbles, death, the tutorial's return to a check point, revive and its skip,
// the invincibility display, and the power-up, wall and transition entries.

#include "engine/anim/Animation.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/profile/CharSkillConfig.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Saturate.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/CharacterRendering.h"
#include "src/run/CharacterState.h"
#include "src/run/Die.h"
#include "src/run/Flypack.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/GameStats.h"
#include "src/run/RunHooks.h"
#include "src/run/Running.h"
#include "src/run/Sprint.h"
#include "src/run/TraversingCity.h"
#include "src/run/WallWalking.h"
#include "src/track/TrackController.h"
#include "src/track/TrackPiece.h"
#include "src/track/Wall.h"

using CriticalHitType = Character::CriticalHitType;

// Plays the death sound and passes the hit to the current movement state. In a hill ride the state
// gets a plain Hit, and type and dieType keep their earlier values.
void Game::OnCriticalHit(CriticalHitType hitType) {
  ::CharacterState* state = characterState_.Get();
  // The stuck guard may fire while no state is current, also in a hill ride.
  if (!state) return;
  ::Character* c = character.Get();
  if (c && (c->InHill || c->InHillbyFall)) {
    state->HandleCriticalHit(DieType::Hit);
    PlaySound("Hr_death");
    return;
  }
  type = hitType;
  PlaySound("Hr_death");
  // Scene and Fall hits become FixedPoint deaths, and the remaining kinds become Hit. dieType is
  // stored before the state is told, because WillDie reads it.
  dieType = hitType == CriticalHitType::Scene || hitType == CriticalHitType::Fall
                ? DieType::FixedPoint
                : DieType::Hit;
  state->HandleCriticalHit(dieType);
}

// The kind and place of the stumble are ignored; what counts is whether the runner was already
// stumbling. A first stumble finds IsStumbling false and returns, and a second one during it
// starts the death sequence.
void Game::OnStumble(::Character::StumbleType, ::Character::StumbleHorizontalHit,
                     ::Character::StumbleVerticalHit, const std::string&) {
  ::Character* c = character.Get();
  ::CharacterState* state = characterState_.Get();
  // The runner tells before it marks itself stumbling: stumbling already means a second one.
  if (!c || !c->IsStumbling || !state) return;
  // A hill ride skips the slowdown and the delayed animation, and the hit goes to the state at
  // once.
  if (c->InHill || c->InHillbyFall) {
    state->HandleCriticalHit(DieType::Hit);
    return;
  }
  StartCoroutine(StumbleDeathSequence());
}

// Drops the speed to its minimum at once, then lets 0.2 seconds pass before the fall.
engine::Routine Game::StumbleDeathSequence() {
  currentSpeed = speed.min;
  co_await engine::WaitForSeconds(0.2f);
  // The run may have ended, or a flypack or sprint begun, during the wait, so the conditions are
  // tested after it and the death is called off.
  if (!IsInGame.Value() || IsInFlypackMode() || IsInSprintMode()) co_return;
  ::Character* c = character.Get();
  if (engine::Animation* anim = characterAnimation.Get()) {
    bool girl = c && c->characterModel && c->characterModel->IsGirl != 0;
    const char* clip = girl ? "nv_death_01" : "Death_01";
    // The clip is played only if the model has it; the death below goes ahead either way.
    if (anim->State(clip)) anim->CrossFade(clip, 0.2f);
  }
  if (::CharacterState* state = characterState_.Get()) {
    // WillDie looks for this value to trigger the stumble death display, so it is set before the
    // hit is handled.
    dieType = DieType::Stumble;
    state->HandleCriticalHit(DieType::Stumble);
  }
}

// Turns a fatal hit into the end of the run, or into a return to the check point on the tutorial
// track. The isDead test makes repeated calls harmless.
void Game::WillDie() {
  if (isDead) return;
  TrackController* tc = trackController.Get();
  if (tc && tc->IsRunningOnTutorialTrack()) {
    // A second fatal hit while the return is still waiting must not start another sequence.
    if (!goingBackToCheckpoint) StartCoroutine(BackToCheckPointSequence());
    return;
  }
  RunShield* shield = RunHooks::Instance().ShieldPowerup();
  if (shield && shield->isActive) shield->Stop(StopFlag::STOP_NO_ENDING);
  GameStats& s = GameStats::Instance();
  // UpdatePowerupTimes returns early while this is set, so the timers stand still until Revive
  // clears it.
  s.pausePowerups = true;
  if (RunHooks::Instance().activateAutoPilot) RunHooks::Instance().activateAutoPilot();
  ::Character* c = character.Get();
  if (c && c->IsStumbling) c->StopStumble();
  if (dieType == DieType::Stumble)
    if (CharacterRendering* r = characterRendering.Get()) r->OnStumbleDeath();
  isDead = true;
  canRevive = true;
  // Game time since the start: begun at 100 and ended at 160 gives a duration of 60.
  s.duration = static_cast<float>(engine::Time::GameTime()) - startTime;
  OnGameEnded();
  // Ends sequences still waiting on this object, such as a stumble death, before the die state
  // takes over.
  StopAllCoroutines();
  ChangeState(die.Get());
}

// Pauses the run, waits, then moves the runner back. The flag covers the whole sequence, because
// WillDie uses it to ignore further hits.
engine::Routine Game::BackToCheckPointSequence() {
  goingBackToCheckpoint = true;
  if (running) running->Pause(true);
  ChangeState(nullptr);
  co_await engine::WaitForSeconds(backToCheckpointDelayTime);
  if (running) running->Pause(false);
  // If the run ended during the delay, the move back is skipped, but the flag below is still
  // cleared; left set, it would block later returns.
  if (IsInGame.Value()) {
    if (::Character* c = character.Get()) c->SetBackToCheckPoint(backToCheckpointZoomTime);
    co_await engine::WaitForSeconds(backToCheckpointZoomTime);
  }
  goingBackToCheckpoint = false;
}

// Undoes what WillDie set and puts the runner back into the running state.
void Game::Revive() {
  isRunHua = false;
  ::Character* c = character.Get();
  if (c) {
    if (c->IsStumbling) c->StopStumble();
    c->ResetWalls();
  }
  // Must come before the invincibility window is started below, or it would stop that window too.
  StopAllCoroutines();
  GameStats::Instance().pausePowerups = false;
  IsInGame.Value(true);
  isDead = false;
  if (GameCamera* cam = characterCamera.Get()) cam->StartReset(true);
  canRevive = false;
  dieType = DieType::None;
  StartCoroutine("OnInvincibleShowChange", InvincibleWindow());
  ChangeState(running.Get());
  if (::Sprint* s = sprint.Get()) {
    s->havetime = 0;
    s->IsendwalkSprint = false;
  }
  fixspeedInTime = false;
  SetCharacterControllerEnable(true);
}

// The coroutine runs on the host, so StopAllCoroutines on this object does not end it.
void Game::StartSkipRevive(engine::Component* host) {
  if (host) host->StartCoroutine(SkipRevive());
}

// Withdraws the revive offer at once, then looks up the die state after the wait, when it may be
// gone.
engine::Routine Game::SkipRevive() {
  canRevive = false;
  co_await engine::WaitForSeconds(0.1f);
  if (Die* d = die.Get()) d->SkipRevive(true);
}

// ---------------------------------------------------------------- invincibility display

void Game::OnInvincibleShowChange(bool enable, bool force) {
  ::Character* c = character.Get();
  // Changes just the piece under the runner. The track controller's flag is separate, and callers
  // set it themselves.
  TrackPiece* p = c ? c->characterMoveForward()->OnTrackPiece() : nullptr;
  if (p) p->ShowInvincibleRecursiveVisibility(enable, force);
}

void Game::OnSprintStart() {
  if (TrackController* tc = trackController.Get()) tc->showInvincibleRecursiveVisibility = true;
  OnInvincibleShowChange(true, true);
}

void Game::OnSprintEnd() {
  // While the revive window is open, the end of a sprint leaves the display alone; the window
  // clears it when it closes.
  if (IninvincibleShowChange) return;
  if (TrackController* tc = trackController.Get()) tc->showInvincibleRecursiveVisibility = false;
  OnInvincibleShowChange(false, true);
}

engine::Routine Game::InvincibleWindow() {
  // On a pool track the window lasts 3 + (4 + 3) = 10 seconds, elsewhere 4 with no first wait.
  float extra = IsPoolTrack() ? 3.0f : 0.0f;
  IninvincibleShowChange = true;
  TrackController* tc = trackController.Get();
  if (extra > 0) co_await engine::WaitForSeconds(extra);
  OnInvincibleShowChange(false, true);
  if (tc) tc->showInvincibleRecursiveVisibility = true;
  co_await engine::WaitForSeconds(4 + extra);
  IninvincibleShowChange = false;
  OnInvincibleShowChange(false, true);
  if (tc) tc->showInvincibleRecursiveVisibility = false;
}

// Also called by GameStats::Reset, so it has to cope with no magnet being present.
void Game::OnCoinMagnetEnd() {
  if (RunCoinMagnet* magnet = RunHooks::Instance().CoinMagnetPowerup()) magnet->EndRending();
  if (CharacterRendering* r = characterRendering.Get()) r->SetMainCharShadow(true);
}

// ---------------------------------------------------------------- power-up entries

void Game::StartFlypack() {
  if (Flypack* f = flypack.Get()) {
    // Set before the state change, so the flypack state starts with the right type.
    f->powerType = PropType::flypack;
    ChangeState(f);
  }
}

// The pickup is counted even when no Game exists. Going through the setter also reports it to the
// missions.
void Game::PickupFlypack() {
  if (Game* g = Instance()) g->StartFlypack();
  GameStats& s = GameStats::Instance();
  s.flypackPickups(s.flypackPickups() + 1);
}

void Game::StartSprint() {
  if (::Sprint* s = sprint.Get()) {
    // Marks this as an ordinary sprint; Megaheadstart enters the same state with the flag set.
    s->headStart = false;
    ChangeState(s);
  }
}

void Game::PickupSprint() {
  if (Game* g = Instance()) g->StartSprint();
  GameStats& s = GameStats::Instance();
  s.sprintPickups(s.sprintPickups() + 1);
}

void Game::Megaheadstart() {
  if (isDead) return;
  ::Sprint* s = sprint.Get();
  // A head start already under way is not restarted and gives no second gem roll, yet the input
  // event below still fires.
  if (s && !(s->isActive && s->headStart)) {
    s->headStart = true;
    GetLuckGem();
    ChangeState(s);
  }
  OnTurboHeadstartInput();
}

void Game::GetLuckGem() {
  int a = CharSkillConfig::GetExtraPickup(CharSkillType::lucky);
  // The value is a chance: with 10, a roll from 0 to 10 wins. Without the test for zero, a roll of
  // 0 would win even with no skill.
  if (a > 0 && a >= engine::Random::Range(0, 100)) {
    PlayerInfo::Instance().AddKeys(1);
    OnFreshUIGet();
  }
}

void Game::PickupTransition() {
  if (TraversingCity* t = traversingCity.Get()) ChangeState(t);
}

void Game::OnStartWall(SwipeDir dir, Wall* wall) {
  if (!wall) return;
  ::Character* c = character.Get();
  // The wall's height is passed on only for a runner on the ground; in the air it is 0.
  float height = c && c->IsGrounded.Value() ? wall->Height() : 0;
  // The saturating add keeps the stored count from wrapping at the integer limit.
  engine::Prefs::SetInt("SideCount", SaturatingAdd(engine::Prefs::GetInt("SideCount", 0), 1));
  if (WallWalking* w = wallWalking.Get()) {
    w->SetData(dir, height, wall->Size_z());
    ChangeState(w);
  }
}
