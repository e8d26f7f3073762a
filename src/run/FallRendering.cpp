#include "src/run/FallRendering.h"

ENGINE_DEFINE_COMPONENT(FallRendering)

void FallRendering::Initialize(engine::Animation* anim, std::vector<std::string>& added) {
  using A = CharacterRendering::Animations;
  ride_clips::Apply({{&runAnimations, {&A::RUN}, 1},
                     {&dodgeLeftAnimations, {&A::DODGE_LEFT}, 3},
                     {&dodgeRightAnimations, {&A::DODGE_RIGHT}, 3},
                     {&hitOneAnimations, {&A::HIT_ONE}, 3},
                     {&leanLeftAnimations, {&A::LEAN_LEFT}, 2, 0, false, true},
                     {&leanRightAnimations, {&A::LEAN_RIGHT}, 2, 0, false, true}},
                    anim, added);
}
