/*
 * Ties props, particles and weapons to the clips of a menu avatar. Preparing an entry writes
 * events into its avatar clip; while that clip plays, the events reach the component by method
 * name, carry the clip's name, and are passed on to the entries that decorate it. Starting a clip
 * activates the prop's object, the event at time 0 plays the prop and shows its renderers, and
 * finishing hides the prop and the particles. The events have to be on the clip before it is
 * played.
 */
#include "src/run/AvatarAnimationsAdditions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/run/RunHooks.h"

ENGINE_DEFINE_COMPONENT(AvatarAnimationsAdditions)
namespace {
void ShowComponent(engine::Component* c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
// Switches the object as well as the renderer's own flag, since with either one off the mesh is
// not drawn. An empty slot is skipped.
void ShowRenderer(engine::Renderer* r, bool shown) {
  if (!r) return;
  r->gameObject()->SetActive(shown);
  r->SetEnabled(shown);
}
}  // namespace

void AvatarAnimationHelp::OnStart() {
  ShowComponent(particleSystem.Get(), false);
  ShowComponent(otherAnimation.Get(), false);
  ShowRenderer(meshrender.Get(), false);
  CloseWeapon();
}

void AvatarAnimationHelp::Prepare() {
  engine::AnimationClip* clip = animationClip.get();
  if (!clip) return;
  // The events live on the clip itself, so clearing first keeps a second Prepare from stacking
  // duplicates.
  clip->ClearEvents();
  if (engine::ParticleSystem* ps = particleSystem.Get()) {
    ShowComponent(ps, false);
    engine::AnimationEvent e;
    // Event times are in seconds: frame 60 at 30 frames per second gives 2. A rate of zero puts
    // the event at the start.
    e.time = clip->frameRate > 0 ? atFramesForParticleSystem / clip->frameRate : 0;
    e.functionName = "PlayParticleSystem";
    e.stringParameter = clip->name;
    e.messageOptions = engine::SendMessageOptions::DontRequireReceiver;
    clip->AddEvent(e);
  }
  if (engine::Animation* prop = otherAnimation.Get()) {
    engine::AnimationEvent e;
    e.time = 0;
    e.functionName = "PlayAnimation";
    e.stringParameter = clip->name;
    e.messageOptions = engine::SendMessageOptions::DontRequireReceiver;
    clip->AddEvent(e);
    if (otherClip) {
      if (!prop->GetClip(otherClip->name)) prop->AddClip(otherClip, otherClip->name);
      if (engine::AnimationState* s = prop->State(otherClip->name)) {
        // The prop's first pose, taken while it is hidden.
        prop->gameObject()->SetActive(true);
        // The state is enabled at full weight for this one sample only and switched off again at
        // once, so the pose stays without the clip running.
        s->enabled = true;
        s->weight = 1;
        s->SetNormalizedTime(0);
        prop->Sample();
        s->enabled = false;
      }
    }
    ShowComponent(prop, false);
  }
  ShowRenderer(meshrender.Get(), false);
  CloseWeapon();
}

void AvatarAnimationHelp::Start() {
  ShowComponent(otherAnimation.Get(), true);
}

void AvatarAnimationHelp::PlayAnimation() {
  engine::Animation* prop = otherAnimation.Get();
  // Once started, the prop's clip is moved on by one frame: at 0.02 s a frame it begins at 0.02 s.
  // The renderer and weapon are shown even when there is no prop clip.
  if (prop && otherClip && prop->Play(otherClip->name))
    if (engine::AnimationState* s = prop->State(otherClip->name))
      s->time = engine::Time::DeltaTime();
  ShowRenderer(meshrender.Get(), true);
  ShowWeapon();
}

void AvatarAnimationHelp::PlayParticle() {
  if (engine::ParticleSystem* ps = particleSystem.Get()) {
    ShowComponent(ps, true);
    ps->Play(true);
  }
}

void AvatarAnimationHelp::Finish() {
  if (engine::ParticleSystem* ps = particleSystem.Get()) {
    ps->Stop(true);
    ShowComponent(ps, false);
  }
  ShowComponent(otherAnimation.Get(), false);
}

void AvatarAnimationHelp::ShowWeapon() {
  const RunHooks& h = RunHooks::Instance();
  // Without a hook outfit 0 is taken. An index beyond the list leaves every weapon hidden.
  int shown = h.shownThemeIndex ? h.shownThemeIndex() : 0;
  for (size_t i = 0; i < Weapon.size(); ++i)
    ShowRenderer(Weapon[i].Get(), static_cast<int>(i) == shown);
}

void AvatarAnimationHelp::CloseWeapon() {
  for (auto& w : Weapon) ShowRenderer(w.Get(), false);
}

// ---------------------------------------------------------------- the additions

void AvatarAnimationsAdditions::Methods(engine::MethodTable<AvatarAnimationsAdditions>& m) {
  // These names must match the functionName strings written in Prepare, or the events find no
  // receiver.
  m.Add("PlayAnimation", &AvatarAnimationsAdditions::PlayAnimation);
  m.Add("PlayParticleSystem", &AvatarAnimationsAdditions::PlayParticleSystem);
}

void AvatarAnimationsAdditions::Awake() {
  for (auto& h : helps)
    if (h.animationClip) h.OnStart();
}

void AvatarAnimationsAdditions::Before() {
  for (auto& h : helps)
    if (h.animationClip) h.Prepare();
}

void AvatarAnimationsAdditions::Begain(const engine::AnimationClip* clip) {
  if (!clip) return;
  // Matching goes by name, so several entries can decorate one clip and all of them respond.
  for (auto& h : helps)
    if (h.Decorates(clip->name)) h.Start();
}

void AvatarAnimationsAdditions::End(const engine::AnimationClip* clip) {
  if (!clip) return;
  for (auto& h : helps)
    if (h.Decorates(clip->name)) h.Finish();
}

void AvatarAnimationsAdditions::Finish() {
  for (auto& h : helps)
    if (h.animationClip) h.Finish();
}

void AvatarAnimationsAdditions::PlayAnimation(const std::string& clipName) {
  for (auto& h : helps)
    if (h.Decorates(clipName)) h.PlayAnimation();
}

void AvatarAnimationsAdditions::PlayParticleSystem(const std::string& clipName) {
  for (auto& h : helps)
    if (h.Decorates(clipName)) h.PlayParticle();
}
