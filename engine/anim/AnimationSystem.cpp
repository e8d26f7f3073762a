/*
 * Keeps one list for each kind of player and ticks them from the world's PostUpdate. Players enter
 * and leave through Add and Remove; the lists tolerate both while they are being walked, and a
 * player added to a list during its own walk is still reached in it.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PlayableDirector.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() {
  World& w = World::Current();
  if (auto* s = w.GetSystem<AnimationSystem>()) return *s;
  return *w.AddSystem<AnimationSystem>();
}

// Neither creates the system nor needs a world, so it can be called while things shut down.
AnimationSystem* AnimationSystem::Find() {
  World* w = World::TryCurrent();
  return w ? w->GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(Animation* a) {
  animations_.Add(a);
}
void AnimationSystem::Remove(Animation* a) {
  animations_.Remove(a);
}
void AnimationSystem::Add(Animator* a) {
  animators_.Add(a);
}
void AnimationSystem::Remove(Animator* a) {
  animators_.Remove(a);
}
void AnimationSystem::Add(ParticleSystem* p) {
  particles_.Add(p);
}
void AnimationSystem::Remove(ParticleSystem* p) {
  particles_.Remove(p);
}
void AnimationSystem::Add(PlayableDirector* d) {
  directors_.Add(d);
}
void AnimationSystem::Remove(PlayableDirector* d) {
  directors_.Remove(d);
}

void AnimationSystem::PostUpdate() {
  World& w = World::Current();
  // Directors and animators get both times; animations and particles get the scaled one.
  float dt = w.deltaTime, real = w.unscaledDeltaTime;
  directors_.Walk([&](PlayableDirector& d) { d.Tick(dt, real); });
  animators_.Walk([&](Animator& a) { a.Tick(dt, real); });
  animations_.Walk([&](Animation& a) { a.Tick(dt); });
  particles_.Walk([&](ParticleSystem& p) { p.Tick(dt); });
}

}  // namespace engine
