#include "src/rewards/VideoLoadingPopup.h"

#include "engine/core/Random.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Strings.h"
#include "src/run/Game.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(VideoLoadingPopup)

int VideoLoadingPopup::adType = 0;
int VideoLoadingPopup::rewardId = 0;
std::string VideoLoadingPopup::ad_position;
std::string VideoLoadingPopup::ad_reason;

void VideoLoadingPopup::Show() {
  UIBaseScreen::Show();
  if (auto* l = content.Get()) l->SetText(Strings::Get(LanguageKey::UI_POPUP_VIDEO_LOADING));
  frame = 0;
  delay = engine::Random::Range(min_delay, max_delay);
}

void VideoLoadingPopup::Update() {
  if (!isActive()) return;
  if (frame >= max) {
    // Once this popup has left the queue it is only playing its exit: closing again would
    // take whatever popup is in front by then.
    UIScreenController* c = UIScreenController::Instance();
    if (c && c->IsPopupAlreadyQueued(kPopupName)) c->ClosePopup();
    return;
  }
  if (Game* g = Game::Instance(); g && g->Paused) return;
  frame += 1;
  if (frame == delay && adType == 2) OrbisSdk::Instance().ShowRewardAd(rewardId);
}
