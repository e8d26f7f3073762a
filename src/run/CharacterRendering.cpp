/*
 * Turns what happens to the runner into clips, wing movement, particles and cut-scene calls.
 * Initialize builds the model and effects, registers the clips and then subscribes to the runner,
 * the game and the rides; after that the listeners do the work. Clip names come from the table for
 * the model's body type, which the flypack overwrites in part and OnSwithNormal restores. Body and
 * wing calls end in Drive, which ignores unknown clips. The flags isRolling, canLean and
 * isFlashing are shared between listeners and coroutines and decide what may interrupt what.
 */
#include "src/run/CharacterRendering.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/app/AudioPlayer.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/FallRendering.h"
#include "src/run/Flypack.h"
#include "src/run/Game.h"
#include "src/run/HillAttach.h"
#include "src/run/HillRendering.h"
#include "src/run/Revive.h"
#include "src/run/RunHooks.h"
#include "src/run/SceneInstance.h"
#include "src/run/Sprint.h"
#include "src/run/TimeLineCtl.h"
#include "src/run/Tramcar.h"
#include "src/run/TramcarRendering.h"
#include "src/run/WallWalking.h"
#include "src/track/RobberHooks.h"
#include "src/track/TrackPiece.h"

ENGINE_DEFINE_COMPONENT(CharacterRendering)

namespace {
// With no cut-scene controller in the scene, nothing else ends a ride's start-up: its closing
// steps run at once.
bool NoCutScenes() {
  return !RunHooks::Instance().CutScenesReady();
}
}  // namespace

using engine::Animation;

std::string CharacterRendering::Animations::Pick(const std::vector<std::string>& list) {
  if (list.empty()) {
    engine::Log::Error("A clip-name list of the runner is empty");
    return {};
  }
  // The upper bound is left out, so three names give index 0 to 2. Two calls on the same list may
  // give different names. An empty list gives an empty name, which Drive ignores.
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

CharacterRendering* CharacterRendering::Instance() {
  return SceneInstance<CharacterRendering>();
}

std::vector<int>& CharacterRendering::RobberInRoad() {
  // This is the shared list itself, not a copy; a change through the reference is seen by the
  // robbers' side too.
  return RobberHooks::Instance().robberInRoad;
}

int& CharacterRendering::CharWillInRoad() {
  // One value for the whole program, handed out by reference so that callers can write the lane
  // the runner is heading for. OnChangeTrack compares it with the robbers' lanes.
  static int lane = 0;
  return lane;
}

void CharacterRendering::Awake() {
  SetSceneInstance(this);
}

::CharacterModel* CharacterRendering::CharacterModel() const {
  return characterModel.Get();
}

const CharacterRendering::Animations& CharacterRendering::Current() const {
  // Without a model the man's table is used.
  return characterModel && characterModel->IsGirl != 0 ? woman_animations : man_animations;
}

void CharacterRendering::Initialize() {
  // A second pass would instantiate another model and subscribe the listeners twice. The flag is
  // set before the work, so a failed start is not tried again.
  if (initialized_) return;
  initialized_ = true;
  character_ = GetComponent<Character>();
  if (!character_) character_ = Character::Instance();
  engine::GameObject* model = nullptr;
  if (engine::Resources::Exists(characterModelPrefab))
    model = engine::Resources::Instantiate(characterModelPrefab, transform());
  if (!model) {
    engine::Log::Error("No runner model at " + characterModelPrefab, this);
    return;
  }
  model->transform()->SetLocalPositionAndRotation(engine::Vector3::Zero(),
                                                  engine::Quaternion::Identity());
  characterModel = model->GetComponent<::CharacterModel>();
  // A prefab without the component gets one added, so the code below can rely on it.
  if (!characterModel) characterModel = model->AddComponent<::CharacterModel>();
  characterAnimation = characterModel->Animation();
  wingAnimation = characterModel->wingAnimation;
  // The wings belong to the model but stay hidden until a flypack starts.
  ShowWings(false);
  // Clips: the run-event lists of both body types, then the shared ones; each once.
  for (const AnimationClipLists* l : {&manAnimations, &womanAnimations})
    for (const auto* list : {&l->run, &l->jump, &l->hangtime, &l->landing, &l->dodgeLeft,
                             &l->dodgeRight, &l->roll, &l->turnLeft, &l->turnRight})
      for (const std::string& path : *list) RegisterClip(path);
  for (const JetpackClips* l : {&man_jetpackAnimations, &woman_jetpackAnimations})
    for (const auto* list : {&l->run, &l->dodgeLeft, &l->dodgeRight, &l->turnLeft, &l->turnRight})
      for (const std::string& path : *list) RegisterClip(path);
  for (const std::string& path : clips) RegisterClip(path);
  // Effects: a copy of their template under the runner, set up on the model's anchors.
  if (engine::Resources::Exists(characterRenderingEffectsPrefab))
    if (engine::GameObject* fx =
            engine::Resources::Instantiate(characterRenderingEffectsPrefab, transform())) {
      fx->transform()->SetLocalPositionAndRotation(engine::Vector3::Zero(),
                                                   engine::Quaternion::Identity());
      characterRenderingEffects = fx->GetComponent<::CharacterRenderingEffects>();
      // The effects are attached to the model's anchors, so the model has to exist by now.
      if (auto* e = characterRenderingEffects.Get()) e->Initialize(characterModel.Get());
    }
  if (!characterRenderingEffects)
    engine::Log::Error("No runner effects at " + characterRenderingEffectsPrefab, this);
  // Without a runner the model stays in place, but no listener is added, neither here nor for the
  // game and the rides.
  if (!character_) return;
  character_->characterModel = characterModel;
  Character* c = character_;
  engine::Ref<CharacterRendering> self(this);
  c->IsGrounded.OnChange.Add([self](const bool& grounded) {
    if (CharacterRendering* r = self.Get()) r->OnChangeIsGrounded(grounded);
  });
  c->OnChangeTrack.Add(engine::WhileAlive(this, [this](Character::OnChangeTrackDirection d) {
    OnChangeTrack(d == Character::OnChangeTrackDirection::Right);
  }));
  c->OnJump.Add(engine::WhileAlive(this, [this] {
    // The picked name is stored, because picking again could give a different jump clip.
    jumpAnimation = Animations::Pick(Current().JUMP);
    CrossFade(jumpAnimation, 0.15f);
    OnOutLean();
    canLean = character_->LeanRide();
  }));
  c->OnRoll.Add(engine::WhileAlive(this, [this] {
    // A second roll during a roll is dropped. Leaning stays off until the coroutine has finished.
    if (isRolling) return;
    OnOutLean();
    canLean = false;
    PlayDust(engine::Vector3(0, 1, 7));
    StartCoroutine("OnRollPlayAnimation", OnRollPlayAnimation());
  }));
  c->OnLanding.Add(engine::WhileAlive(this, [this](engine::Transform*) {
    canLean = character_->LeanRide();
    // A roll started in the air goes on over the landing; otherwise the landing clip would cut it
    // short.
    if (isRolling) return;
    CrossFade(Animations::Pick(Current().LAND), 0.01f);
    Queue(Animations::Pick(Current().RUN), 0.1f);
  }));
  c->OnHangtime.Add(engine::WhileAlive(this, [this] {
    if (!isRolling) CrossFade(Animations::Pick(Current().HANGTIME), 0.3f);
  }));
  c->OnTurn.Add(engine::WhileAlive(this, [this](bool left) {
    CrossFade(Animations::Pick(left ? Current().TURN_LEFT : Current().TURN_RIGHT), 0.3f);
    Queue(Animations::Pick(Current().RUN), 0.3f);
  }));
  c->OnStumble.Add(
      engine::WhileAlive(this, [this](Character::StumbleType t, Character::StumbleHorizontalHit h,
                                      Character::StumbleVerticalHit v, const std::string& n) {
        OnStumble(static_cast<int>(t), static_cast<int>(h), static_cast<int>(v), n);
      }));
  // The tag selects the kind of hit, and a tag not listed here leaves the current clip running. No
  // run clip is queued, since the run ends with the hit.
  c->OnHitCliff.Add(engine::WhileAlive(this, [this](const std::string& tag) {
    const Animations& a = Current();
    if (tag == "fire")
      Play(Animations::Pick(a.FIRE));
    else if (tag == "HitOne" || tag == "HitReal" || tag == "HitBarrier")
      Play(Animations::Pick(a.HIT_ONE));
    else if (tag == "HitTwo")
      Play(Animations::Pick(a.HIT_TWO));
    else if (tag == "HitThree")
      Play(Animations::Pick(a.HIT_THREE));
    else if (tag == "HitMovingTrain")
      Play(Animations::Pick(a.HIT_MOVING));
  }));
  c->OnFallIntoCliff.Add(engine::WhileAlive(this, [this](const std::string& name) {
    const Animations& a = Current();
    if (name == "fall")
      Play(Animations::Pick(a.FALL));
    else if (name == "fallIntoWater")
      Play(Animations::Pick(a.FALLINTOWATER));
    else if (name == "fallInMine")
      Play(Animations::Pick(a.FALLINTOMINE));
    else if (name == "HitBarrier")
      Play(Animations::Pick(a.HIT_ONE));
  }));
  c->OnTutorialMoveBackToCheckPoint.Add(engine::WhileAlive(
      this, [this](float) { CrossFade(Animations::Pick(Current().RUN), 0.3f); }));
  c->OnTutorialStartFromCheckPoint.Add(
      engine::WhileAlive(this, [this] { Play(Animations::Pick(Current().RUN)); }));
  c->OnLean.Add(engine::WhileAlive(
      this, [this](float offset, std::function<void(float)> slope) { OnLean(offset, slope); }));
  c->OnOutLean.Add(engine::WhileAlive(this, [this] { OnOutLean(); }));
  // The slide section: its clip, and the section's cut-scene.
  c->OnEnterRunHua.Add(engine::WhileAlive(this, [this](bool enter) {
    CrossFade(Animations::Pick(enter ? Current().RUN_HUA : Current().RUN), 0.05f);
    if (auto* e = characterRenderingEffects.Get(); e && e->huaParticle) {
      if (enter)
        e->huaParticle->Play();
      else
        e->huaParticle->Stop();
    }
    if (!enter)
      if (Game* g = Game::Instance()) g->isRunHua = false;
    if (auto* e = characterRenderingEffects.Get(); e && e->huaParticle) {
      if (enter)
        e->huaParticle->Play();
      else
        e->huaParticle->Stop();
    }
    if (TimeLineCtl* t = TimeLineCtl::Instance()) {
      if (enter)
        t->Director_Hua_start();
      else
        t->Director_Hua_end();
    }
  }));
  c->OnStopStumble.Add(engine::WhileAlive(this, [this] {
    if (auto* e = characterRenderingEffects.Get()) e->DisPlayStumble();
  }));
  // Sprint, wall run, flypack, game and revive are looked up once, here. One that is not in the
  // scene at this moment gets no listeners, so they must exist before Initialize runs.
  if (Sprint* sprint = Sprint::Instance()) {
    sprint->OnSprintStart.Add(engine::WhileAlive(this, [this] { OnSprintStart(); }));
    sprint->OnSprintEnd.Add(engine::WhileAlive(this, [this] { OnSprintEnd(); }));
  }
  if (WallWalking* wall = WallWalking::Instance()) {
    // The wall run's cut-scene calls: leaving the wall hands the swipes back.
    wall->OnJumpAheadStart.Add(engine::WhileAlive(this, [](SwipeDir dir) {
      if (TimeLineCtl* t = TimeLineCtl::Instance()) t->Director_Wall_Start(dir == SwipeDir::Right);
    }));
    wall->OnLeaveWall.Add(engine::WhileAlive(this, [](SwipeDir dir) {
      if (TimeLineCtl* t = TimeLineCtl::Instance()) t->Director_Wall_End(dir == SwipeDir::Right);
    }));
  }
  if (Flypack* flypack = Flypack::Instance()) {
    flypack->OnStart.Add(engine::WhileAlive(this, [this] { OnSwitchToFlypack(); }));
    flypack->OnStop.Add(engine::WhileAlive(this, [this] { FlypackOnStop(); }));
  }
  if (Game* game = Game::Instance()) {
    game->OnIntroRun.Add(engine::WhileAlive(this, [this] {
      // Leftovers of the last run go first: effects, wings and clip names. The names must be back
      // to normal before the run clip is picked for the queue below.
      if (auto* e = characterRenderingEffects.Get()) e->StopAll();
      ShowWings(false);
      OnSwitchToRunning();
      if (characterModel) characterModel->transform()->SetLocalPosition(engine::Vector3::Zero());
      if (Animation* anim = characterAnimation.Get()) anim->Stop();
      bool girl = characterModel && characterModel->IsGirl != 0;
      Play(girl ? "WomanIntorrun" : "Intorrun");
      Queue(Animations::Pick(Current().RUN), 0);
    }));
    game->OnStageMenuSequence.Add(engine::WhileAlive(this, [this] {
      // The flash is ended before the character may change, so that it is taken off the look it
      // was put on.
      if (isFlashing) OnSprintEnd();
      if (auto* e = characterRenderingEffects.Get()) e->StopAll();
      ShowWings(false);
      if (characterModel) characterModel->ChangeCharacterOfPlayByPlayerInfo();
      isInSingleChain = false;
      Play("idle");
    }));
    game->OnTurboHeadstartInput.Add(engine::WhileAlive(this, [this] { EndRollNow(); }));
    game->OnPauseChange.Add(engine::WhileAlive(this, [this](bool paused) {
      // Pausing stops the bursts; resuming does not start them again.
      if (auto* e = characterRenderingEffects.Get(); e && paused) e->StopBursts();
    }));
  }
  if (Revive* revive = Revive::Instance()) {
    revive->OnRevive.Add(engine::WhileAlive(this, [this] {
      // This also cuts off a running roll coroutine before it reaches its end, so isRolling is
      // cleared by hand. Left set, it would block later rolls and landing clips.
      StopAllCoroutines();
      isRolling = false;
      if (auto* e = characterRenderingEffects.Get()) {
        e->DisPlayStumble();
        if (e->huaParticle) e->huaParticle->Stop();
        if (e->reviveBurst) e->reviveBurst->Play();
      }
      Play(Animations::Pick(Current().RUN));
    }));
    revive->OnSwitchToRunning.Add(engine::WhileAlive(this, [this] { OnSwitchToRunning(); }));
  }
  // The rides outlive this component: their listeners check that it is still there.
  baseMan_ = man_animations;
  baseWoman_ = woman_animations;
  Tramcar& cart = Tramcar::Instance();
  cart.OnEnterTramcar.Add([self](engine::GameObject* o, bool lean) {
    CharacterRendering* r = self.Get();
    // The ride expects a number in return, so a listener whose component is gone answers 0.
    return r ? r->OnEnterTramcar(o, lean) : 0.0f;
  });
  cart.OnExitTramcar.Add([self](bool noEnding) {
    if (CharacterRendering* r = self.Get()) r->OnExitTramcar(noEnding);
  });
  HillAttach& hill = HillAttach::Instance();
  hill.OnEnterTramcar.Add([self](engine::GameObject* o, bool into) {
    CharacterRendering* r = self.Get();
    return r ? r->OnEnterHill(o, into) : 0.0f;
  });
  hill.OnExitTramcar.Add([self](bool noEnding) {
    if (CharacterRendering* r = self.Get()) r->OnExitHill(noEnding);
  });
}

namespace {
enum class ClipCall { Play, CrossFade, Queue };

// One clip call to the stand-in when there is one, else to the animation; a clip that neither
// knows plays nothing.
void Drive(CharacterRendering::ClipPlayer* player, Animation* anim, ClipCall call,
           const std::string& clip, float fade) {
  // Pick gives an empty name for an empty list, and such a call ends here.
  if (clip.empty()) return;
  if (player) {
    if (!player->Has(clip)) return;
    if (call == ClipCall::Play) player->Play(clip);
    if (call == ClipCall::CrossFade) player->CrossFade(clip, fade);
    if (call == ClipCall::Queue) player->CrossFadeQueued(clip, fade);
    return;
  }
  if (!anim || !anim->State(clip)) return;
  if (call == ClipCall::Play) anim->Play(clip);
  if (call == ClipCall::CrossFade) anim->CrossFade(clip, fade);
  if (call == ClipCall::Queue) anim->CrossFadeQueued(clip, fade);
}
}  // namespace

void CharacterRendering::Play(const std::string& clipname) {
  Drive(clipPlayer_.get(), characterAnimation.Get(), ClipCall::Play, clipname, 0);
}

void CharacterRendering::CrossFade(const std::string& clip, float fade) {
  Drive(clipPlayer_.get(), characterAnimation.Get(), ClipCall::CrossFade, clip, fade);
}

void CharacterRendering::Queue(const std::string& clip, float fade) {
  Drive(clipPlayer_.get(), characterAnimation.Get(), ClipCall::Queue, clip, fade);
}

void CharacterRendering::OnRun(bool forceRun) {
  Character* c = character_;
  Game* game = Game::Instance();
  // A runner in the air keeps the clip of the jump or fall, even when the run is forced.
  if (!c || c->IsFalling || c->IsJumping) return;
  if (!(c->IsGrounded.Value() || c->InHill || forceRun)) return;
  std::string run = Animations::Pick(Current().RUN);
  if (forceRun) {
    // Forced, the run clip starts without a blend, and not outside a game. The plain call blends
    // over 0.01 seconds.
    if (game && game->IsInGame.Value()) Play(run);
  } else {
    CrossFade(run, 0.01f);
  }
}

void CharacterRendering::PlayRun(bool noattack) {
  Character* c = character_;
  if (!c || c->IsJumping || isRolling) return;
  if (noattack) {
    CrossFade(Animations::Pick(Current().RUN), 0.2f);
    return;
  }
  bool girl = characterModel && characterModel->IsGirl != 0;
  // The side was stored by OnChangeTrack when the attack began. The clip name is put together from
  // it: 1 and a girl model give right_attack_run_nv, 0 and a man left_attack_run.
  bool right = curdirection == 1;
  c->RobberMoveDir = right ? 1 : -1;
  CrossFade(std::string(right ? "right" : "left") + "_attack_run" + (girl ? "_nv" : ""), 0.02f);
}

void CharacterRendering::OnChangeTrack(bool right) {
  Character* c = character_;
  if (!c) return;
  const std::vector<int>& robbers = RobberInRoad();
  // Changing into a lane with a robber, inside the attack field, plays the attack instead of the
  // dodge. CharWillInRoad must hold the new lane before this event comes. The early return skips
  // the queued run and the lean handling.
  if (c->InAttackField &&
      std::find(robbers.begin(), robbers.end(), CharWillInRoad()) != robbers.end()) {
    curdirection = right ? 1 : 0;
    bool girl = characterModel && characterModel->IsGirl != 0;
    hitrobberAnimationName =
        std::string(right ? "right" : "left") + "_attack_ready" + (girl ? "_nv" : "");
    // Rewound, since a second attack to the same side would otherwise go on from where the clip
    // stands.
    if (Animation* anim = characterAnimation.Get())
      if (engine::AnimationState* s = anim->State(hitrobberAnimationName)) s->time = 0;
    CrossFade(hitrobberAnimationName, 0.02f);
    return;
  }
  bool flying = InFlypack();
  // In the air no dodge is shown, so the jump clip goes on over the lane change.
  if (c->IsGrounded.Value() || c->InHill) {
    std::string d = Animations::Pick(right ? Current().DODGE_RIGHT : Current().DODGE_LEFT);
    if (Animation* anim = characterAnimation.Get())
      if (engine::AnimationState* s = anim->State(d)) s->time = 0;
    CrossFade(d, 0.02f);
    if (flying) WingsCrossFade(d, 0.02f);
  }
  // Stays 0 in the air, and the waits below then have no clip to sit out.
  float t = 0;
  if (c->IsGrounded.Value() || c->InHill)
    if (Animation* anim = characterAnimation.Get())
      if (engine::AnimationState* s =
              anim->State(Animations::Pick(right ? Current().DODGE_RIGHT : Current().DODGE_LEFT)))
        t = s->length();
  if (!c->IsJumping && !c->InMine) {
    // On a hill the run clip comes back by a timer rather than by the queue. The earlier timer is
    // stopped first, so two quick lane changes do not bring the run back in the middle of the
    // second dodge.
    if (c->InHill) {
      if (Animation* anim = characterAnimation.Get())
        if (engine::AnimationState* s = anim->State(Animations::Pick(Current().RUN))) s->time = 0;
      StopCoroutine("WaitSetAnimation");
      StartCoroutine("WaitSetAnimation", WaitSetAnimation(t));
    } else {
      Queue(Animations::Pick(Current().RUN), 0.02f);
    }
    if (flying) WingsQueue(Animations::Pick(Current().RUN), 0.4f);
  }
  // The lean would mix into the dodge, so it is removed now and allowed again by Wait after the
  // clip's length.
  OnOutLean();
  canLean = false;
  if (c->LeanRide()) StartCoroutine("Wait", Wait(t));
}

engine::Routine CharacterRendering::WaitSetAnimation(float t) {
  // Starts the run a little before the dodge ends: a dodge of 0.5 seconds is replaced after 0.45.
  // The hill may be over by then, which is why it is tested again after the wait.
  co_await engine::WaitForSeconds(0.9f * t);
  if (!character_ || !character_->InHill) co_return;
  std::string run = Animations::Pick(Current().RUN);
  if (Animation* anim = characterAnimation.Get())
    if (engine::AnimationState* s = anim->State(run)) s->time = 0;
  CrossFade(run, 0.1f);
}

engine::Routine CharacterRendering::Wait(float t) {
  co_await engine::WaitForSeconds(t);
  // The ride may have ended during the wait, so LeanRide is asked again instead of simply
  // switching the lean on.
  if (character_) canLean = character_->LeanRide();
}

void CharacterRendering::OnLean(float offset, const std::function<void(float)>& slope) {
  if (!canLean) return;
  // The slope gets the raw offset; the smoothing below affects the clip alone.
  if (slope) slope(offset);
  // Closes a fifth of the gap per call. A steady offset of 1 gives 0.2, then 0.36, then 0.488.
  float v = lastLeanOffset + (offset - lastLeanOffset) * 0.2f;
  Animation* anim = characterAnimation.Get();
  if (!anim) return;
  const Animations& a = Current();
  std::string left = Animations::Pick(a.LEAN_LEFT), right = Animations::Pick(a.LEAN_RIGHT);
  // Both sides must be known before one is switched on, so the state looked up further down cannot
  // be null.
  if (!anim->State(left) || !anim->State(right)) return;
  engine::AnimationState* blended = leanAnimation.empty() ? nullptr : anim->State(leanAnimation);
  // Close to upright the lean clip is switched off and its name forgotten, and the next lean
  // starts afresh.
  if (std::fabs(v) < 0.001f) {
    if (blended) {
      blended->weight = 0;
      blended->enabled = false;
      leanAnimation.clear();
    }
    lastLeanOffset = v;
    return;
  }
  // Still on the same side: the clip keeps running and its weight alone follows the tilt. A last
  // offset of 0 counts for either side.
  bool sameSign = (v < 0 && lastLeanOffset <= 0) || (v > 0 && lastLeanOffset >= 0);
  if (sameSign && blended) {
    blended->weight = std::fabs(v);
    blended->enabled = true;
    lastLeanOffset = v;
    return;
  }
  if (blended) blended->enabled = false;
  // The name is stored, since Pick may give another one in the next call, and the weight has to go
  // to the clip that is already blended in.
  leanAnimation = v >= 0 ? right : left;
  engine::AnimationState* s = anim->State(leanAnimation);
  // The new side starts at the beginning of its clip, with the size of the offset as weight: -0.3
  // gives the left clip at 0.3.
  s->SetNormalizedTime(0);
  s->weight = std::fabs(v);
  s->enabled = true;
  lastLeanOffset = v;
}

void CharacterRendering::OnOutLean() {
  // The clip is switched off at once. The smoothing also restarts from 0, so the next lean does
  // not begin with the old tilt.
  if (!leanAnimation.empty())
    if (Animation* anim = characterAnimation.Get())
      if (engine::AnimationState* s = anim->State(leanAnimation)) s->enabled = false;
  leanAnimation.clear();
  lastLeanOffset = 0;
}

void CharacterRendering::OnStumble(int type, int horizontal, int vertical,
                                   const std::string& name) {
  Character* c = character_;
  Game* game = Game::Instance();
  if (!c) return;
  const Animations& a = Current();
  // A stumble during a stumble in plain running is shown as a hit. No run clip is queued after it.
  if (c->IsStumbling && game && game->CharacterState() && game->IsInRunningMode()) {
    engine::Log::Error(" this.Play(animations.HitLower");
    Play(Animations::Pick(a.HIT_ONE));
    return;
  }
  // On a hill, or falling onto one, the ride's movement is not interrupted by a stumble.
  if (c->InHill || c->InHillbyFall) return;
  using T = Character::StumbleType;
  using H = Character::StumbleHorizontalHit;
  using V = Character::StumbleVerticalHit;
  // A bush and these two obstacles share one clip, whichever side was hit.
  if (type == static_cast<int>(T::Bush) || name == "lightSignal" || name == "powerbox") {
    CrossFade(Animations::Pick(a.STUMBLE_MIX), 0.05f);
    return;
  }
  if (type == static_cast<int>(T::Normal)) {
    // The side decides the clip. In the centre the height decides too: upper and middle have their
    // own clips, and any other height gives the plain stumble.
    switch (static_cast<H>(horizontal)) {
      case H::Left:
        Play(Animations::Pick(a.STUMBLE_LEFT_SIDE));
        break;
      case H::LeftCorner:
        Play(Animations::Pick(a.STUMBLE_LEFT_CORNER));
        break;
      case H::RightCorner:
        Play(Animations::Pick(a.STUMBLE_RIGHT_CORNER));
        break;
      case H::Right:
        Play(Animations::Pick(a.STUMBLE_RIGHT_SIDE));
        break;
      case H::Center:
        if (vertical == static_cast<int>(V::Upper))
          CrossFade(Animations::Pick(a.HIT_UPPER), 0.07f);
        else if (vertical == static_cast<int>(V::Middle))
          CrossFade(Animations::Pick(a.HIT_MID), 0.07f);
        else
          CrossFade(Animations::Pick(a.STUMBLE), 0.05f);
        break;
    }
    // Queued behind the stumble, so the runner is running again when it ends.
    Queue(Animations::Pick(a.RUN), 0.1f);
    return;
  }
  // For the remaining kinds a hit on the side shows its clip, except in flight or sprint, where
  // the run clip is queued instead.
  bool fast = game && (game->IsInFlypackMode() || game->IsInSprintMode());
  if (!fast &&
      (horizontal == static_cast<int>(H::Right) || horizontal == static_cast<int>(H::RightCorner)))
    CrossFade(Animations::Pick(a.STUMBLE_RIGHT_SIDE), 0.2f);
  else if (!fast && (horizontal == static_cast<int>(H::Left) ||
                     horizontal == static_cast<int>(H::LeftCorner)))
    CrossFade(Animations::Pick(a.STUMBLE_LEFT_SIDE), 0.2f);
  else if (!c->IsJumping && !c->InMine)
    Queue(Animations::Pick(a.RUN), 0.02f);
}

void CharacterRendering::OnStumbleDeath() {
  CrossFade(Animations::Pick(Current().STUMBLE_DEATH), 0.1f);
}

void CharacterRendering::SetMainCharShadow(bool show) {
  if (characterModel && characterModel->blobShadow) characterModel->blobShadow->SetEnabled(show);
}

void CharacterRendering::ChangeToSingleChain(bool isChain) {
  // The run clip and the cut-scene change together; the call comes from the track follower at the
  // ends of a chain piece.
  isInSingleChain = isChain;
  CrossFade(Animations::Pick(isChain ? Current().RUN_PH : Current().RUN), 0.3f);
  if (TimeLineCtl* t = TimeLineCtl::Instance()) {
    if (isChain)
      t->Director_PH_start();
    else
      t->Director_PH_end();
  }
}

engine::Routine CharacterRendering::OnRollPlayAnimation() {
  isRolling = true;
  std::string r = Animations::Pick(Current().ROLL);
  Animation* anim = characterAnimation.Get();
  Character* c = character_;
  // In a mine cart the other clips are not stopped before the roll, and no run is queued after it.
  bool inCart = c && c->InMine;
  if (anim && !inCart) anim->Stop();
  CrossFade(r, 0.1f);
  if (!inCart) Queue(Animations::Pick(Current().RUN), 0.1f);
  engine::AnimationState* state = anim ? anim->State(r) : nullptr;
  // Without a clip the roll still lasts 0.7 seconds, so the runner's own roll state ends as well.
  double end = engine::Time::GameTime() + (state ? state->length() : 0.7f);
  // Three things end the wait: the time is up, EndRollNow was called from elsewhere, or the roll
  // clip is no longer enabled because something else replaced it.
  while (engine::Time::GameTime() < end && isRolling) {
    state = anim ? anim->State(r) : nullptr;
    if (state && !state->enabled) break;
    co_await engine::NextFrame();
  }
  if (character_) canLean = character_->LeanRide();
  // Does nothing if the roll has already been ended from outside.
  EndRollNow();
}

void CharacterRendering::EndRollNow() {
  if (!isRolling) return;
  // Cleared before the runner is told, so a call that comes back here from EndRoll returns at
  // once.
  isRolling = false;
  if (character_) character_->EndRoll();
}

void CharacterRendering::RegisterClip(const std::string& path) {
  Animation* anim = characterAnimation.Get();
  if (!anim || path.empty()) return;
  // The name is what follows the last slash: a/b/run1 gives run1. A path without a slash is kept
  // whole, because the position found wraps round to 0.
  std::string name = path.substr(path.find_last_of('/') + 1);
  // Clips are told apart by name, not by path, so of two files with the same name in different
  // folders the first one stays.
  for (const std::string& n : addedAnimClipsNames)
    if (n == name) return;
  if (auto clip = engine::AnimationClip::Load(path)) {
    // Recorded after a successful load, so the list passed on to the rides names clips that were
    // really added.
    addedAnimClipsNames.push_back(name);
    anim->AddClip(clip, name);
  }
}

std::vector<std::string> CharacterRendering::Names(const std::vector<std::string>& paths) {
  std::vector<std::string> out;
  for (const std::string& p : paths) out.push_back(p.substr(p.find_last_of('/') + 1));
  return out;
}

void CharacterRendering::OnSwitchToRunning() {
  Character* c = character_;
  // Still on a hill the clip tables are left as they are. The ride's renderers are dropped, the
  // body is stopped and the run restarts, unless the runner is in the air.
  if (c && c->InHill) {
    hillRendering.Reset();
    fallRendering.Reset();
    StopBody();
    if (!c->IsFalling && !c->IsJumping) {
      std::string run = Animations::Pick(Current().RUN);
      // The speed is set back to 1, so a pace given to this clip during the ride does not carry
      // over into the run.
      if (Animation* anim = characterAnimation.Get())
        if (engine::AnimationState* s = anim->State(run)) s->speed = 1;
      CrossFade(run, 0.01f);
    }
    return;
  }
  // Off the hill the normal clip names return and the cart's renderer is let go.
  OnSwithNormal();
  tramcarRendering.Reset();
}

void CharacterRendering::OnSwithNormal() {
  // Every entry a ride or the flypack rewrote comes back; the run-event entries from the clip
  // lists (an empty list keeps the default).
  if (initialized_) {
    // Before Initialize the copies have not been taken, and restoring from them would replace the
    // tables with something that was never read from them.
    man_animations = baseMan_;
    woman_animations = baseWoman_;
  }
  auto take = [](std::vector<std::string>& entry, const std::vector<std::string>& paths) {
    if (!paths.empty()) entry = Names(paths);
  };
  for (auto [table, lists] : {std::pair{&man_animations, &manAnimations},
                              std::pair{&woman_animations, &womanAnimations}}) {
    take(table->RUN, lists->run);
    take(table->LAND, lists->landing);
    take(table->JUMP, lists->jump);
    take(table->HANGTIME, lists->hangtime);
    take(table->ROLL, lists->roll);
    take(table->DODGE_LEFT, lists->dodgeLeft);
    take(table->DODGE_RIGHT, lists->dodgeRight);
    take(table->TURN_LEFT, lists->turnLeft);
    take(table->TURN_RIGHT, lists->turnRight);
  }
}

void CharacterRendering::OnSwitchToFlypack() {
  auto take = [](std::vector<std::string>& entry, const std::vector<std::string>& paths) {
    if (!paths.empty()) entry = Names(paths);
  };
  for (auto [table, lists] : {std::pair{&man_animations, &man_jetpackAnimations},
                              std::pair{&woman_animations, &woman_jetpackAnimations}}) {
    // Five entries are replaced and the rest keeps its running clips. Both body types are
    // rewritten, so it does not matter which one the model shows.
    take(table->RUN, lists->run);
    take(table->DODGE_LEFT, lists->dodgeLeft);
    take(table->DODGE_RIGHT, lists->dodgeRight);
    take(table->TURN_LEFT, lists->turnLeft);
    take(table->TURN_RIGHT, lists->turnRight);
  }
  // Picked once and used for body and wings alike, so both play the clip of the same name.
  std::string run = Animations::Pick(Current().RUN);
  CrossFade(run, 0.01f);
  // The flypack comes out with its wings folded and they open into the flight's beat.
  ShowWings(true);
  WingsPlay(kWingsClosed);
  WingsCrossFade(run, 0.3f);
  if (auto* e = characterRenderingEffects.Get())
    if (e->jetCloud) e->jetCloud->Play();
}

void CharacterRendering::FlypackOnStop() {
  if (auto* e = characterRenderingEffects.Get())
    if (e->jetCloud) e->jetCloud->Stop();
  // The wings fold for the drop; the flypack goes at the touch of the ground.
  if (WingsShown()) WingsCrossFade(kWingsClosed, 0.3f);
  // Brings back the running names. The wings stay visible until OnChangeIsGrounded finds the
  // runner on the ground and out of flypack mode.
  OnSwitchToRunning();
}

bool CharacterRendering::InFlypack() const {
  Game* g = Game::Instance();
  return g && g->IsInFlypackMode();
}

bool CharacterRendering::WingsShown() const {
  Animation* w = wingAnimation.Get();
  // There is no separate flag: whether the wings' object is active is the record.
  return w && w->gameObject()->ActiveSelf();
}

void CharacterRendering::ShowWings(bool show) {
  if (Animation* w = wingAnimation.Get()) {
    // Stopped while still active, so the wings do not resume an old clip when they are shown
    // again.
    if (!show) w->Stop();
    w->gameObject()->SetActive(show);
  }
}

void CharacterRendering::WingsPlay(const std::string& clip) {
  Drive(wingPlayer_.get(), wingAnimation.Get(), ClipCall::Play, clip, 0);
}

void CharacterRendering::WingsCrossFade(const std::string& clip, float fade) {
  Drive(wingPlayer_.get(), wingAnimation.Get(), ClipCall::CrossFade, clip, fade);
}

void CharacterRendering::WingsQueue(const std::string& clip, float fade) {
  Drive(wingPlayer_.get(), wingAnimation.Get(), ClipCall::Queue, clip, fade);
}

std::shared_ptr<engine::Material> CharacterRendering::MaterialTmp() {
  // The flash changes the tint every frame, so it works on a copy and the loaded material keeps
  // its colour. The copy is made once; if loading fails the result is null and the next call tries
  // again.
  if (!flashMatTmp_)
    if (auto m = engine::Material::Load(flashMat)) {
      flashMatTmp_ = m->Copy();
      flashMatTmp_->SetColor("_TintColor", engine::Color(0, 0, 0, 1));
    }
  return flashMatTmp_;
}

void CharacterRendering::OnSprintStart() {
  if (auto* e = characterRenderingEffects.Get()) {
    if (PaticlesHelper* trail = e->sprintParticle.Get()) {
      trail->SprintPlay();
      // The trail plays but emits nothing yet; SetSprintParticleRate turns it up.
      trail->SetEmission(0);
    }
  }
  if (characterModel) characterModel->DoFlash(MaterialTmp(), true);
  isFlashing = true;
  // An older flash is stopped first, otherwise two coroutines would write the same tint.
  StopCoroutine("Flash");
  StartCoroutine("Flash", Flash());
}

void CharacterRendering::OnSprintEnd() {
  isFlashing = false;
  if (auto* e = characterRenderingEffects.Get()) {
    if (e->sprintParticle) e->sprintParticle->SprintStop();
  }
  StopCoroutine("Flash");
  // Stopping the coroutine skips its closing line, so the tint is set to black here before the
  // flash is taken off the model.
  if (auto m = MaterialTmp()) m->SetColor("_TintColor", engine::Color(0, 0, 0, 1));
  if (characterModel) characterModel->DoFlash(MaterialTmp(), false);
}

void CharacterRendering::SetSprintParticleRate(float rate) {
  if (auto* e = characterRenderingEffects.Get())
    if (PaticlesHelper* trail = e->sprintParticle.Get()) trail->SetEmission(rate);
}

engine::Routine CharacterRendering::Flash() {
  float t = 0;
  while (isFlashing) {
    std::shared_ptr<engine::Material> m = MaterialTmp();
    if (!m) break;
    float step = engine::Time::DeltaTime() * flashSpeed;
    t += step;
    // The blink speeds up: one step per frame up to 3, then two. While the sprint is in its
    // inColding state two more are added, which makes three or four.
    if (t > 3) t += step;
    Sprint* sprint = Sprint::Instance();
    if (sprint && sprint->inColding) t += 2 * step;
    // A wave that rises and falls between 0 and 0.55. A t of 0.3 gives 0.3, 0.8 also gives 0.3 and
    // 1.0 gives 0.1; at 1.1 it begins again.
    float v = std::fmod(t, 1.1f);
    if (v > 0.55f) v = 1.1f - v;
    m->SetColor("_TintColor", engine::Color(v, v, v, 1));
    co_await engine::NextFrame();
  }
  // Additive blink: black adds nothing, the plain look.
  if (auto m = MaterialTmp()) m->SetColor("_TintColor", engine::Color(0, 0, 0, 1));
}

void CharacterRendering::PlayMagent(bool active) {
  if (auto* e = characterRenderingEffects.Get()) e->PlayMagent(active);
}

void CharacterRendering::PlayStumble() {
  if (auto* e = characterRenderingEffects.Get()) e->PlayStumble();
}

void CharacterRendering::PlayDust(engine::Vector3 local) {
  Character* c = character_;
  auto* e = characterRenderingEffects.Get();
  // A cart has no ground under the runner's feet, so no dust is raised in the mine.
  if (!e || !e->groundDust || (c && c->InMine)) return;
  e->groundDust->transform()->SetLocalPosition(local);
  e->groundDust->Play();
}

void CharacterRendering::OnChangeIsGrounded(bool isGrounded) {
  // The blob shadow is shown while the runner stands and hidden in the air.
  if (characterModel && characterModel->blobShadow)
    characterModel->blobShadow->SetEnabled(isGrounded);
  // The second half of the flypack's end: the folded wings disappear at the touchdown.
  if (isGrounded && WingsShown() && !InFlypack()) ShowWings(false);
  Character* c = character_;
  // Within the first 10 units of the run a touchdown makes neither dust nor sound.
  if (!isGrounded || !c || c->z < 10) return;
  auto* e = characterRenderingEffects.Get();
  // Dust that is still playing, from a roll for example, suppresses the sound as well, not just a
  // second puff.
  if (e && e->groundDust && e->groundDust->isPlaying()) return;
  PlayDust(engine::Vector3(0, 1, -2));
  if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("fall_ground");
}

// ---------------------------------------------------------------- rides

void CharacterRendering::StopBody() {
  if (clipPlayer_) return;
  if (Animation* anim = characterAnimation.Get()) anim->Stop();
}

engine::Routine CharacterRendering::StopAnimationNextFrame() {
  // The callers have just started the run clip; the stop comes one frame later and leaves the body
  // to the cut-scene.
  co_await engine::NextFrame();
  StopBody();
  // A cut-scene's end forces the run clip again; without one the runner would stand still.
  if (NoCutScenes()) OnRun(true);
}

void CharacterRendering::ToggleCustomTramcar(engine::GameObject* tramcar) {
  // A null cart clears the reference. The renderer is given the names of the registered clips
  // along with the animation.
  tramcarRendering = tramcar ? tramcar->GetComponentInChildren<::TramcarRendering>(true) : nullptr;
  if (::TramcarRendering* t = tramcarRendering.Get())
    t->Initialize(characterAnimation.Get(), addedAnimClipsNames);
}

float CharacterRendering::OnEnterTramcar(engine::GameObject* tramcar, bool lean) {
  Character* c = character_;
  Game* game = Game::Instance();
  // Set before the clips are chosen, because rolls, dust and lane changes ask for it.
  if (c) c->InMine = lean;
  canLean = lean;
  if (game) game->SetToMine(true);
  // The start-up state set just above is taken back at once, since no cut-scene will report its
  // end.
  if (NoCutScenes() && c) {
    c->InMineTimeline = false;
    if (game) game->SetToMine(false);
  }
  ToggleCustomTramcar(tramcar);
  return OnSwitchToTramcarAnswer();
}

float CharacterRendering::OnSwitchToTramcarAnswer() {
  Character* c = character_;
  // The number goes back to the ride: 0.1 for a runner on his feet, whose run clip is queued, and
  // -1 for one still in the air, who gets the hangtime clip.
  if (c && !c->IsFalling && !c->IsJumping) {
    Queue(Animations::Pick(Current().RUN), 0.05f);
    return 0.1f;
  }
  CrossFade(Animations::Pick(Current().HANGTIME), 0.2f);
  return -1;
}

void CharacterRendering::OnSwitchToTramcar(engine::GameObject* tramcar) {
  ToggleCustomTramcar(tramcar);
  OnSwitchToTramcarAnswer();
}

void CharacterRendering::OnExitTramcar(bool stopNoEnding) {
  Character* c = character_;
  if (c) c->InMine = false;
  canLean = false;
  OnOutLean();
  StopBody();
  // When the ride is stopped without an ending, the body stays still and the clip names are not
  // restored here.
  if (stopNoEnding) return;
  OnSwitchToRunning();
  CrossFade(Animations::Pick(Current().RUN), 0.2f);
  // The runner leaves the cart with a jump, but not onto a hill or below an underpass.
  if (c && !c->InHill && !c->isInsideUnderpass) c->Jump();
}

void CharacterRendering::ToggleCustomHill(engine::GameObject* hill) {
  // Both are cleared first, so at most one of the two renderers is held.
  hillRendering.Reset();
  fallRendering.Reset();
  if (!hill) return;
  Character* c = character_;
  // InHillbyFall chooses the renderer, so it must be set before the ride is entered.
  if (c && c->InHillbyFall) {
    fallRendering = hill->GetComponentInChildren<::FallRendering>(true);
    if (::FallRendering* f = fallRendering.Get())
      f->Initialize(characterAnimation.Get(), addedAnimClipsNames);
  } else {
    hillRendering = hill->GetComponentInChildren<::HillRendering>(true);
    if (::HillRendering* h = hillRendering.Get())
      h->Initialize(characterAnimation.Get(), addedAnimClipsNames);
  }
}

float CharacterRendering::OnEnterHill(engine::GameObject* hill, bool isInto) {
  Game* game = Game::Instance();
  if (isInto) {
    // A ride whose marker allows it is leaned on by the tilt, as in a mine cart.
    if (character_) {
      // Stored on the runner before LeanRide is asked, as EndHillLean does when it takes the
      // permission back.
      character_->hillLean = HillAttach::Instance().canLean;
      canLean = character_->LeanRide();
    }
    if (game) game->SetToHill(true);
    OnSwitchToHill(hill);
    if (NoCutScenes()) {
      // The order counts: the hill state is closed before the run is forced, and OnSwitchToHill
      // has already set up the ride's renderer.
      if (game) game->SetToHill(false);
      OnRun(true);
    }
  } else {
    EndHillLean();
    if (game) game->SetToHillOut(true);
    if (NoCutScenes()) {
      if (game) game->SetToHillOut(false);
      // The normal names come back before OnRun picks a clip, so the run is not chosen from a
      // changed table.
      OnSwithNormal();
      OnRun(true);
    }
  }
  return 1;
}

void CharacterRendering::OnSwitchToHill(engine::GameObject* hill) {
  ToggleCustomHill(hill);
  // Started after the renderer is set up, so a run entry changed during that set-up is already in
  // use here.
  Play(Animations::Pick(Current().RUN));
  StartCoroutine("StopAnimationNextFrame", StopAnimationNextFrame());
}

void CharacterRendering::EndHillLean() {
  Character* c = character_;
  // A hill without leaning changes nothing. Leaving a hill can reach this twice, through
  // OnEnterHill and through OnExitHill, and the second call ends here.
  if (!c || !c->hillLean) return;
  c->hillLean = false;
  canLean = c->LeanRide();
  c->OutLean();
}

void CharacterRendering::OnExitHill(bool stopNoEnding) {
  EndHillLean();
  StopBody();
  // Comes after StopBody, so that the stop does not cut off the run clip this may start.
  OnSwitchToRunning();
  Play(Animations::Pick(Current().RUN));
  // With an ending, the clip just started is stopped again in the next frame; with no cut-scenes
  // that coroutine then forces the run. Without an ending the run simply goes on.
  if (!stopNoEnding) StartCoroutine("StopAnimationNextFrame", StopAnimationNextFrame());
}
