#pragma once
// The custom clips of the cut-scene timelines. Each clip's behaviour calls the cut-scene
// controller when its timeline's graph starts and stops, so the timelines decide when the main
// camera is given up and returned:
//   PlayableEvent                  start: MainCamClose         stop: MainCamOpen
//   PlayableStartEvent             start: MainCamClose         stop: nothing
//   PlayableEndEvent               start: nothing              stop: MainCamOpen
//   Playable_OtherCam_Start_Event  start: SetOtherCam(true)    stop: SetOtherCam(false)
// Timeline data names them in a playable track's clips ("behaviour": "PlayableEvent"); the
// clip's "name" is its asset's (PlayableEventAsset, PlayableEventAsset_Start,
// PlayableEventAsset_End, PlayableEventAsset_OtherCam_Start). Every call is skipped when no
// controller is in the scene.

#include "engine/anim/PlayableBehaviour.h"

class PlayableEvent : public engine::PlayableBehaviour {
 public:
  void OnGraphStart(engine::Playable& playable) override;
  void OnGraphStop(engine::Playable& playable) override;
};

class PlayableStartEvent : public engine::PlayableBehaviour {
 public:
  void OnGraphStart(engine::Playable& playable) override;
  void OnGraphStop(engine::Playable& playable) override;
};

class PlayableEndEvent : public engine::PlayableBehaviour {
 public:
  void OnGraphStart(engine::Playable& playable) override;
  void OnGraphStop(engine::Playable& playable) override;
};

class Playable_OtherCam_Start_Event : public engine::PlayableBehaviour {
 public:
  void OnGraphStart(engine::Playable& playable) override;
  void OnGraphStop(engine::Playable& playable) override;
};

// Registers the four behaviours with the engine (once, before any timeline loads).
void RegisterCutSceneClips();
