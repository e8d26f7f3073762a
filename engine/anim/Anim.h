#pragma once
// Everything of the animation module: clips, curves, state machines, particles, timelines.

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Gradient.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PlayableBehaviour.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/TimelineAsset.h"
