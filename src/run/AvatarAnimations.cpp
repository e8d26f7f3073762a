/*
 * Plays an avatar's idle clips as a routine that Update steps once a frame. Begin sets the mode
 * flags, adds that mode's clips to Target and starts Play, which runs an optional start clip and
 * then picks random clips from ModeList until stopped. StopIdleAnimations removes clips by the
 * same flags, so it has to be called before another mode is begun, or the earlier mode's clips
 * stay on Target.
 */
#include "src/run/AvatarAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/run/AvatarAnimationsAdditions.h"
#include "src/run/AvatarEyeAnimation.h"

ENGINE_DEFINE_COMPONENT(AvatarAnimations)
namespace {
std::string NameOf(const AvatarAnimations::Clip& c) {
  return c ? c->name : std::string();
}
}  // namespace

// Looks at the object itself first, then upwards, and takes the nearest Animation; a null object
// gives null.
engine::Animation* AvatarAnimations::FindAnimationInParent(engine::GameObject* object) {
  for (engine::Transform* t = object ? object->transform() : nullptr; t; t = t->Parent())
    if (auto* a = t->gameObject()->GetComponent<engine::Animation>()) return a;
  return nullptr;
}

void AvatarAnimations::Init() {
  if (_hasInited) return;
  eyeAnimation = GetComponent<AvatarEyeAnimation>();
  Target = FindAnimationInParent(gameObject());
  celebrateName = NameOf(Celebrate);
  breathName = NameOf(Breath);
  startClipName = NameOf(startClip);
  HighscoreName.clear();
  IdlesName.clear();
  UnlockPopupName.clear();
  for (const Clip& c : HighscorePopup) HighscoreName.push_back(NameOf(c));
  for (const Clip& c : Idles) IdlesName.push_back(NameOf(c));
  for (const Clip& c : UnlockPopup) UnlockPopupName.push_back(NameOf(c));
  // Set before the Target check, so a missing Animation is reported once and later calls to Begin
  // just return.
  _hasInited = true;
  if (!Target) {
    engine::Log::Error("AvatarAnimations: No animation component for avatar animations", this);
    return;
  }
  avatarAdditions = Target->gameObject()->GetComponent<AvatarAnimationsAdditions>();
}

void AvatarAnimations::AddClip(const Clip& clip) {
  if (clip && Target) Target->AddClip(clip, clip->name);
}

void AvatarAnimations::RemoveClip(const Clip& clip) {
  if (clip && Target && Target->State(clip->name)) Target->RemoveClip(clip->name);
}

const std::vector<AvatarAnimations::Clip>& AvatarAnimations::ModeList() const {
  if (useHighscoreIdles) return HighscorePopup;
  if (useUnlockIdles) return UnlockPopup;
  return Idles;
}

void AvatarAnimations::StartEyes() {
  if (AvatarEyeAnimation* eyes = eyeAnimation.Get(); eyes && !eyes->IsAnimating())
    eyes->StartAnimatingEyes();
}

void AvatarAnimations::Begin(Mode mode) {
  Init();
  if (!Target) return;
  PlayIdleAnimations = true;
  Paused = false;
  useHighscoreIdles = mode == Mode::Highscore;
  useUnlockIdles = mode == Mode::Unlock;
  if (mode == Mode::Highscore) {
    // Highscore opens with Celebrate, yet only when startClip is set as well.
    useStartClip = startClip && Celebrate;
    if (useStartClip) AddClip(Celebrate);
  } else {
    AddClip(Breath);
    useStartClip = startClip != nullptr;
    if (useStartClip) AddClip(startClip);
  }
  for (const Clip& c : ModeList()) AddClip(c);
  StartEyes();
  if (AvatarAnimationsAdditions* add = avatarAdditions.Get()) add->Finish();
  // Replaces any routine under way. The first Step is made at once, so the opening clip starts in
  // this call and not at the next Update.
  routine_ = Play();
  if (!routine_.Step()) routine_ = {};
}

void AvatarAnimations::StartIdleAnimations() {
  Begin(Mode::Normal);
}

void AvatarAnimations::StartHighscoreAnimations() {
  Begin(Mode::Highscore);
}

void AvatarAnimations::StartUnlockAnimations() {
  Begin(Mode::Unlock);
}

void AvatarAnimations::StopIdleAnimations() {
  PlayIdleAnimations = false;
  RemoveClip(Breath);
  if (useHighscoreIdles) {
    for (const Clip& c : HighscorePopup) RemoveClip(c);
  } else if (useUnlockIdles) {
    RemoveClip(Celebrate);
    for (const Clip& c : UnlockPopup) RemoveClip(c);
  } else {
    RemoveClip(startClip);
    for (const Clip& c : Idles) RemoveClip(c);
  }
  if (AvatarEyeAnimation* eyes = eyeAnimation.Get(); eyes && eyes->IsAnimating())
    eyes->StopAnimatingEyes();
  if (AvatarAnimationsAdditions* add = avatarAdditions.Get()) add->Finish();
  routine_ = {};
}

void AvatarAnimations::Update() {
  // While Paused the routine is not stepped, so the countdown in nextTime stands still and so does
  // the unlock turn below.
  if (!PlayIdleAnimations || !routine_.Valid() || Paused) return;
  if (!routine_.Step()) {
    routine_ = {};
    return;
  }
  if (useUnlockIdles)
    if (engine::Animation* t = Target.Get())
      t->transform()->Rotate(engine::Vector3(0, 50 * engine::Time::DeltaTime(), 0));
}

engine::Routine AvatarAnimations::Wait(float seconds) {
  // One member holds the countdown, so only one Wait may run at a time; a length of 0 returns
  // without waiting a frame.
  nextTime = seconds;
  while (nextTime > 0) {
    co_await engine::NextFrame();
    nextTime -= engine::Time::DeltaTime();
  }
}

// Begain, play (or restart), wait the clip's length, End.
engine::Routine AvatarAnimations::PlayOne(Clip clip, bool restart) {
  AvatarAnimationsAdditions* add = avatarAdditions.Get();
  engine::Animation* target = Target.Get();
  if (add) add->Begain(clip.get());
  if (target) {
    // A restart rewinds the state of a clip the caller has already started, without calling Play
    // again.
    if (restart) {
      if (engine::AnimationState* s = target->State(clip->name)) s->time = 0;
    } else {
      target->Play(clip->name);
    }
  }
  co_await Wait(clip->length());
  // Fetched again, since the component may have gone during the wait.
  if ((add = avatarAdditions.Get())) add->End(clip.get());
}

engine::Routine AvatarAnimations::Play() {
  if (AvatarAnimationsAdditions* add = avatarAdditions.Get()) add->Before();
  if (useStartClip) {
    Clip first = useHighscoreIdles ? Celebrate : startClip;
    co_await PlayOne(first, false);
    useStartClip = false;
  }
  StartEyes();
  bool normal = !useHighscoreIdles && !useUnlockIdles;
  if (normal && Breath) co_await PlayOne(Breath, false);
  while (PlayIdleAnimations) {
    // The list is rebuilt each round without its empty entries, so the index drawn below lands on
    // a real clip. If none is left the routine ends, even in normal mode with a Breath clip.
    std::vector<Clip> existing;
    for (const Clip& c : ModeList())
      if (c) existing.push_back(c);
    if (existing.empty()) {
      if (AvatarAnimationsAdditions* add = avatarAdditions.Get()) add->Finish();
      co_return;
    }
    Clip idle =
        existing[static_cast<size_t>(AvatarRandom().Range(0, static_cast<int>(existing.size())))];
    co_await PlayOne(idle, false);
    if (normal && Breath) {
      if (engine::Animation* target = Target.Get()) target->Play(Breath->name);
      // The bound 5 is exclusive, so 2 to 4 breaths come between two idles, each rewinding the
      // clip played just above.
      int n = AvatarRandom().Range(2, 5);
      for (int i = 0; i < n; ++i) co_await PlayOne(Breath, true);
    }
  }
}
