#include "src/app/AdStrategy.h"

#include "engine/core/World.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Utils.h"
#include "src/ui/IngameScreen.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(AdStrategy)

namespace {
struct AdStrategyState {
  engine::Ref<AdStrategy> instance;
};
}  // namespace

AdStrategy* AdStrategy::Instance() {
  auto& s = engine::World::Current().Service<AdStrategyState>();
  if (!s.instance) s.instance = Utils::FindObject<AdStrategy>();
  return s.instance.Get();
}

void AdStrategy::ShowGameOverFullAd() {
  OrbisSdk::Instance().ShowAd("");
}

void AdStrategy::ShowBanner() {
  OrbisSdk::Instance().ShowBanner(true);
  if (IngameScreen* screen = IngameScreen::Instance()) screen->SetBanner(true);
}

void AdStrategy::CloseBanner() {
  OrbisSdk::Instance().CloseBanner();
  if (IngameScreen* screen = IngameScreen::Instance()) screen->SetBanner(false);
}

void AdStrategy::OnDisable() {
  if (screenChangeId_ == 0) return;
  if (UIScreenController* c = UIScreenController::Instance())
    c->OnChangedScreen.Remove(screenChangeId_);
  screenChangeId_ = 0;
}
