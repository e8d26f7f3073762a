#include "src/run/TimeLinePlayables.h"

#include "src/run/TimeLineCtl.h"

namespace {

// Every clip tells the controller its graph is live, so the controller knows when no
// cut-scene is playing any more and can check the view.
TimeLineCtl* Started(engine::Playable& p) {
  TimeLineCtl* ctl = TimeLineCtl::Instance();
  if (ctl) ctl->GraphStarted(p.director());
  return ctl;
}

void Stopped(engine::Playable& p, TimeLineCtl* ctl) {
  if (ctl) ctl->GraphStopped(p.director());
}

}  // namespace

void PlayableEvent::OnGraphStart(engine::Playable& p) {
  if (TimeLineCtl* ctl = Started(p)) ctl->MainCamClose();
}
void PlayableEvent::OnGraphStop(engine::Playable& p) {
  TimeLineCtl* ctl = TimeLineCtl::Instance();
  if (ctl) ctl->MainCamOpen();
  Stopped(p, ctl);
}

void PlayableStartEvent::OnGraphStart(engine::Playable& p) {
  if (TimeLineCtl* ctl = Started(p)) ctl->MainCamClose();
}
void PlayableStartEvent::OnGraphStop(engine::Playable& p) {
  Stopped(p, TimeLineCtl::Instance());
}

void PlayableEndEvent::OnGraphStart(engine::Playable& p) {
  Started(p);
}
void PlayableEndEvent::OnGraphStop(engine::Playable& p) {
  TimeLineCtl* ctl = TimeLineCtl::Instance();
  if (ctl) ctl->MainCamOpen();
  Stopped(p, ctl);
}

void Playable_OtherCam_Start_Event::OnGraphStart(engine::Playable& p) {
  if (TimeLineCtl* ctl = Started(p)) ctl->SetOtherCam(true);
}
void Playable_OtherCam_Start_Event::OnGraphStop(engine::Playable& p) {
  // Only when the controller exists: the scene may be going away.
  TimeLineCtl* ctl = TimeLineCtl::Instance();
  if (ctl) ctl->SetOtherCam(false);
  Stopped(p, ctl);
}

void RegisterCutSceneClips() {
  static const bool once = [] {
    ENGINE_REGISTER_PLAYABLE_BEHAVIOUR(PlayableEvent);
    ENGINE_REGISTER_PLAYABLE_BEHAVIOUR(PlayableStartEvent);
    ENGINE_REGISTER_PLAYABLE_BEHAVIOUR(PlayableEndEvent);
    ENGINE_REGISTER_PLAYABLE_BEHAVIOUR(Playable_OtherCam_Start_Event);
    return true;
  }();
  (void)once;
}
