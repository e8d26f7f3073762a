#include "src/run/TimeLinePlayables.h"

#include "src/run/TimeLineCtl.h"

namespace {

// Every clip tells the controller its graph is live, so that it knows when no cut-scene plays
// any more and can check the view.
TimeLineCtl* Started(engine::Playable& p) {
  TimeLineCtl* ctl = TimeLineCtl::Instance();
  if (ctl) ctl->GraphStarted(p.director());
  return ctl;
}

}  // namespace

void PlayableEvent::OnGraphStart(engine::Playable& p) {
  if (TimeLineCtl* ctl = Started(p)) ctl->MainCamClose();
}
void PlayableEvent::OnGraphStop(engine::Playable&) {
  if (TimeLineCtl* ctl = TimeLineCtl::Instance()) ctl->MainCamOpen();
}

void PlayableStartEvent::OnGraphStart(engine::Playable& p) {
  if (TimeLineCtl* ctl = Started(p)) ctl->MainCamClose();
}
void PlayableStartEvent::OnGraphStop(engine::Playable&) {}

void PlayableEndEvent::OnGraphStart(engine::Playable& p) {
  Started(p);
}
void PlayableEndEvent::OnGraphStop(engine::Playable&) {
  if (TimeLineCtl* ctl = TimeLineCtl::Instance()) ctl->MainCamOpen();
}

void Playable_OtherCam_Start_Event::OnGraphStart(engine::Playable& p) {
  if (TimeLineCtl* ctl = Started(p)) ctl->SetOtherCam(true);
}
void Playable_OtherCam_Start_Event::OnGraphStop(engine::Playable&) {
  // Only when the controller exists: the scene may be going away.
  if (TimeLineCtl* ctl = TimeLineCtl::Instance()) ctl->SetOtherCam(false);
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
