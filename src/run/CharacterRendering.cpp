#include "src/run/CharacterRendering.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "src/app/AudioPlayer.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/Game.h"
#include "src/run/Revive.h"
#include "src/run/SceneInstance.h"
#include "src/track/TrackPiece.h"

ENGINE_REGISTER_COMPONENT(CharacterRendering)

using engine::Animation;

std::string CharacterRendering::Animations::Pick(const std::vector<std::string>& list) {
  if (list.empty()) {
    engine::Log::Error("A clip-name list of the runner is empty");
    return {};
  }
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

CharacterRendering* CharacterRendering::Instance() {
  return SceneInstance<CharacterRendering>();
}

void CharacterRendering::Awake() {
  SetSceneInstance(this);
}

::CharacterModel* CharacterRendering::CharacterModel() const {
  return characterModel.Get();
}

const CharacterRendering::Animations& CharacterRendering::Current() const {
  return characterModel && characterModel->IsGirl != 0 ? woman_animations : man_animations;
}

void CharacterRendering::Initialize() {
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
  if (!characterModel) characterModel = model->AddComponent<::CharacterModel>();
  characterAnimation = characterModel->Animation();
  if (Animation* anim = characterAnimation.Get())
    for (const std::string& path : clips)
      if (auto clip = engine::AnimationClip::Load(path)) anim->AddClip(clip);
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
    jumpAnimation = Animations::Pick(Current().JUMP);
    CrossFade(jumpAnimation, 0.15f);
  }));
  c->OnRoll.Add(engine::WhileAlive(this, [this] {
    if (isRolling) return;
    StartCoroutine("OnRollPlayAnimation", OnRollPlayAnimation());
  }));
  c->OnLanding.Add(engine::WhileAlive(this, [this](engine::Transform*) {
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
  if (Game* game = Game::Instance()) {
    game->OnIntroRun.Add(engine::WhileAlive(this, [this] {
      if (characterModel) characterModel->transform()->SetLocalPosition(engine::Vector3::Zero());
      if (Animation* anim = characterAnimation.Get()) anim->Stop();
      bool girl = characterModel && characterModel->IsGirl != 0;
      Play(girl ? "WomanIntorrun" : "Intorrun");
      Queue(Animations::Pick(Current().RUN), 0);
    }));
    game->OnStageMenuSequence.Add(engine::WhileAlive(this, [this] {
      isInSingleChain = false;
      Play("idle");
    }));
    game->OnTurboHeadstartInput.Add(engine::WhileAlive(this, [this] { EndRollNow(); }));
  }
  if (Revive* revive = Revive::Instance())
    revive->OnRevive.Add(engine::WhileAlive(this, [this] {
      StopAllCoroutines();
      isRolling = false;
      Play(Animations::Pick(Current().RUN));
    }));
}

void CharacterRendering::Play(const std::string& clipname) {
  if (Animation* anim = characterAnimation.Get())
    if (!clipname.empty() && anim->State(clipname)) anim->Play(clipname);
}

void CharacterRendering::CrossFade(const std::string& clip, float fade) {
  if (Animation* anim = characterAnimation.Get())
    if (!clip.empty() && anim->State(clip)) anim->CrossFade(clip, fade);
}

void CharacterRendering::Queue(const std::string& clip, float fade) {
  if (Animation* anim = characterAnimation.Get())
    if (!clip.empty() && anim->State(clip)) anim->CrossFadeQueued(clip, fade);
}

void CharacterRendering::OnRun(bool forceRun) {
  Character* c = character_;
  Game* game = Game::Instance();
  if (!c || c->IsFalling || c->IsJumping) return;
  if (!(c->IsGrounded.Value() || c->InHill || forceRun)) return;
  std::string run = Animations::Pick(Current().RUN);
  if (forceRun) {
    if (game && game->IsInGame.Value()) Play(run);
  } else {
    CrossFade(run, 0.01f);
  }
}

void CharacterRendering::OnChangeTrack(bool right) {
  Character* c = character_;
  if (!c) return;
  if (c->IsGrounded.Value() || c->InHill) {
    std::string d = Animations::Pick(right ? Current().DODGE_RIGHT : Current().DODGE_LEFT);
    if (Animation* anim = characterAnimation.Get())
      if (engine::AnimationState* s = anim->State(d)) s->time = 0;
    CrossFade(d, 0.02f);
  }
  if (!c->IsJumping && !c->InMine) Queue(Animations::Pick(Current().RUN), 0.02f);
}

void CharacterRendering::OnStumble(int type, int horizontal, int vertical,
                                   const std::string& name) {
  Character* c = character_;
  Game* game = Game::Instance();
  if (!c) return;
  const Animations& a = Current();
  if (c->IsStumbling && game && game->CharacterState() && game->IsInRunningMode()) {
    engine::Log::Error(" this.Play(animations.HitLower");
    Play(Animations::Pick(a.HIT_ONE));
    return;
  }
  if (c->InHill || c->InHillbyFall) return;
  using T = Character::StumbleType;
  using H = Character::StumbleHorizontalHit;
  using V = Character::StumbleVerticalHit;
  if (type == static_cast<int>(T::Bush) || name == "lightSignal" || name == "powerbox") {
    CrossFade(Animations::Pick(a.STUMBLE_MIX), 0.05f);
    return;
  }
  if (type == static_cast<int>(T::Normal)) {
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
    Queue(Animations::Pick(a.RUN), 0.1f);
    return;
  }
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

void CharacterRendering::OnChangeIsGrounded(bool isGrounded) {
  SetMainCharShadow(isGrounded);
  if (!isGrounded || !character_ || character_->z < 10) return;
  if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("fall_ground");
}

void CharacterRendering::SetMainCharShadow(bool show) {
  if (characterModel && characterModel->blobShadow) characterModel->blobShadow->SetEnabled(show);
}

void CharacterRendering::ChangeToSingleChain(bool isChain) {
  isInSingleChain = isChain;
  CrossFade(Animations::Pick(isChain ? Current().RUN_PH : Current().RUN), 0.3f);
}

engine::Routine CharacterRendering::OnRollPlayAnimation() {
  isRolling = true;
  std::string r = Animations::Pick(Current().ROLL);
  Animation* anim = characterAnimation.Get();
  Character* c = character_;
  bool inCart = c && c->InMine;
  if (anim && !inCart) anim->Stop();
  CrossFade(r, 0.1f);
  if (!inCart) Queue(Animations::Pick(Current().RUN), 0.1f);
  engine::AnimationState* state = anim ? anim->State(r) : nullptr;
  double end = engine::Time::GameTime() + (state ? state->length() : 0.7f);
  while (engine::Time::GameTime() < end && isRolling) {
    state = anim ? anim->State(r) : nullptr;
    if (state && !state->enabled) break;
    co_await engine::NextFrame();
  }
  EndRollNow();
}

void CharacterRendering::EndRollNow() {
  if (!isRolling) return;
  isRolling = false;
  if (character_) character_->EndRoll();
}
