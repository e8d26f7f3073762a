/*
 * Loads a ride's clips and enters their names in the runner's animation set. Initialize pairs each
 * clip list with its animation, and Apply picks the man or woman set, fills it and adjusts the
 * states. The added list, owned by the caller, carries over between calls so that a clip is not
 * loaded twice.
 */
#include "src/run/RideClips.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "src/run/CharacterModel.h"

namespace ride_clips {

namespace {
std::string ClipName(const std::string& path) {
  // "ride/run1" gives "run1". Without a slash, npos + 1 wraps to 0 and the whole path is kept.
  return path.substr(path.find_last_of('/') + 1);
}
}  // namespace

bool AddClipsToAnimationComp(const std::string& path, engine::Animation* anim,
                             std::vector<std::string>& added) {
  if (!anim || path.empty()) return false;
  std::string name = ClipName(path);
  // Clips are told apart by name alone, so a second path with the same last part is skipped.
  for (const std::string& n : added)
    if (n == name) return false;
  auto clip = engine::AnimationClip::Load(path);
  if (!clip) return false;
  // Recorded only after a successful load, so a failed one is tried again next time.
  added.push_back(name);
  anim->AddClip(clip, name);
  return true;
}

std::vector<std::string> GetNamesAddAnimationClips(const std::vector<RideClipPair>& pairs,
                                                   bool girl, engine::Animation* anim,
                                                   std::vector<std::string>& added) {
  std::vector<std::string> names;
  for (const RideClipPair& p : pairs) {
    const std::string& path = girl ? p.womanAnimationClip : p.manAnimationClip;
    if (path.empty()) continue;
    // The name is listed even if the clip is already added or fails to load; Apply skips names
    // without a state.
    names.push_back(ClipName(path));
    AddClipsToAnimationComp(path, anim, added);
  }
  return names;
}

void Apply(const std::vector<Entry>& entries, engine::Animation* anim,
           std::vector<std::string>& added) {
  CharacterRendering* r = CharacterRendering::Instance();
  if (!r) return;
  CharacterModel* model = r->CharacterModel();
  bool girl = model && model->IsGirl != 0;
  CharacterRendering::Animations& set = girl ? r->woman_animations : r->man_animations;
  for (const Entry& e : entries) {
    std::vector<std::string> names = GetNamesAddAnimationClips(*e.pairs, girl, anim, added);
    for (auto target : e.targets) set.*target = names;
  }
  if (!anim) return;
  for (const Entry& e : entries)
    for (const std::string& name : set.*(e.targets.front())) {
      engine::AnimationState* s = anim->State(name);
      if (!s) continue;
      // A negative layer or weight leaves the state's own value.
      if (e.layer >= 0) s->layer = e.layer;
      if (e.weight >= 0) s->weight = e.weight;
      if (e.setEnabled) s->enabled = e.enabled;
    }
}

}  // namespace ride_clips

void RideRenderingClips::Initialize(engine::Animation* anim, std::vector<std::string>& added) {
  using A = CharacterRendering::Animations;
  ride_clips::Apply({{&runAnimations, {&A::RUN}, 1},
                     {&dodgeLeftAnimations, {&A::DODGE_LEFT}, 3},
                     {&dodgeRightAnimations, {&A::DODGE_RIGHT}, 3},
                     {&hitOneAnimations, {&A::HIT_ONE}, 3},
                     {&leanLeftAnimations, {&A::LEAN_LEFT}, 2, 0, false, true},
                     {&leanRightAnimations, {&A::LEAN_RIGHT}, 2, 0, false, true}},
                    anim, added);
}
