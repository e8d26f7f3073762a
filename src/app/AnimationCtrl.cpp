/*
 * Maps each state to a clip name in Start and crossfades to that clip on request. A clip that does
 * not loop locks out further requests for its length through the Block coroutine; a looping clip
 * leaves the lock open.
 */
#include "src/app/AnimationCtrl.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"

ENGINE_DEFINE_COMPONENT(AnimationCtrl)

void AnimationCtrl::Methods(engine::MethodTable<AnimationCtrl>& m) {
  m.Add("PlayEnterAni", &AnimationCtrl::PlayEnterAni);
  m.Add("PlayIdleAni", &AnimationCtrl::PlayIdleAni);
  m.Add("PlaySelectAni", &AnimationCtrl::PlaySelectAni);
  m.Add("PlayQuitAni", &AnimationCtrl::PlayQuitAni);
}

void AnimationCtrl::Start() {
  _animation = GetComponent<engine::Animation>();
  state2clip[AniState::enter] = enterName;
  state2clip[AniState::quit] = quitName;
  state2clip[AniState::selected] = selectName;
  state2clip[AniState::idle] = idleName;
}

void AnimationCtrl::SetState(AniState newstate) {
  // Requests made while the lock is held are dropped, not queued.
  if (!IsActiveAndEnabled() || isInAnimation) return;
  auto it = state2clip.find(newstate);
  if (it == state2clip.end() || it->second.empty() || !_animation) return;
  const std::string& name = it->second;
  auto clip = _animation->GetClip(name);
  if (!clip) return;
  _animation->CrossFade(name, 0.3f);
  engine::AnimationState* state = _animation->State(name);
  // The wrap mode of the animation state decides; the clip's own looping flag counts only when
  // there is no state.
  bool loops = state ? state->EffectiveWrapMode() == engine::WrapMode::Loop ||
                           state->EffectiveWrapMode() == engine::WrapMode::PingPong
                     : clip->isLooping();
  if (!loops) StartCoroutine(Block(clip->length()));
}

engine::Routine AnimationCtrl::Block(float seconds) {
  isInAnimation = true;
  co_await engine::WaitForSeconds(seconds);
  isInAnimation = false;
}
