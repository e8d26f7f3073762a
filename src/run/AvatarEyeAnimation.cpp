/*
 * Blinks a menu avatar's eyes by switching a closed-eye mesh on and off against two marks in game
 * time, the start and the end of the next blink. An update between the marks shows the mesh; the
 * first one past the end hides it and draws new marks. While animating is off, updates keep the
 * mesh hidden.
 */
#include "src/run/AvatarEyeAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

ENGINE_DEFINE_COMPONENT(AvatarEyeAnimation)
engine::RandomSource& AvatarRandom() {
  // Built on first use with a fixed seed and shared by all callers, so each draw by one avatar
  // moves the sequence on for the others.
  static engine::RandomSource source(7);
  return source;
}

void AvatarEyeAnimation::Schedule(double from) {
  // From 10 s with a drawn wait of 2 s and a blinkTime of 0.1, the eyes are shut from 12.0 to 12.1
  // s.
  waitForBlinkEndTime = from + AvatarRandom().Range(blinkWaitTimeMin, blinkWaitTimeMax);
  blinkEndTime = waitForBlinkEndTime + blinkTime;
}

void AvatarEyeAnimation::StartAnimatingEyes() {
  animating = true;
  Schedule(engine::Time::GameTime());
}

void AvatarEyeAnimation::StopAnimatingEyes() {
  animating = false;
  ShowClosed(false);
}

void AvatarEyeAnimation::ForceBlink() {
  // Moving the start mark to now makes the next update show the closed eyes, provided animating is
  // on.
  waitForBlinkEndTime = engine::Time::GameTime();
  blinkEndTime = waitForBlinkEndTime + blinkTime;
}

void AvatarEyeAnimation::ChangeMat(const std::shared_ptr<engine::Material>& material) {
  if (engine::Renderer* r = closedEyes.Get(); r && material) r->SetSharedMaterials({material});
}

void AvatarEyeAnimation::ShowClosed(bool shown) {
  if (engine::Renderer* r = closedEyes.Get()) {
    r->gameObject()->SetActive(shown);
    r->SetEnabled(shown);
  }
}

void AvatarEyeAnimation::Update() {
  if (!animating) {
    ShowClosed(false);
    return;
  }
  if (!closedEyes) return;
  if (blinkWaitTimeMax < blinkWaitTimeMin) {
    engine::Log::Info(
        "AvatarEyeAnimation: You need to make blinkWaitTimeMax larger then or equal "
        "blinkWaitTimeMin");
    return;
  }
  double now = engine::Time::GameTime();
  if (now < waitForBlinkEndTime) return;
  if (now < blinkEndTime) {
    ShowClosed(true);
    return;
  }
  ShowClosed(false);
  Schedule(now);
}

void AvatarEyeAnimation::OnDisable() {
  // A hidden avatar never keeps its eyes shut.
  ShowClosed(false);
}
