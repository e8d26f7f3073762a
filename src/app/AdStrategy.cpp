/*
 * Passes ad requests on to OrbisSdk and announces banner changes to listeners. The component
 * reference and the event live in the world's service state, so each world has its own.
 */
#include "src/app/AdStrategy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/app/OrbisSdk.h"

ENGINE_DEFINE_COMPONENT(AdStrategy)

namespace {
struct AdStrategyState {
  engine::Ref<AdStrategy> instance;
  engine::Event<bool> bannerChanged;
};

AdStrategyState& AdData() {
  return engine::World::Current().Service<AdStrategyState>();
}

AdStrategy* FindOne() {
  auto all = engine::FindObjectsOfType<AdStrategy>();
  if (all.empty()) {
    engine::Log::Warning("Could not find object of type AdStrategy.");
    return nullptr;
  }
  // Several instances only cause a warning; the first one found is used.
  if (all.size() > 1) engine::Log::Warning("More than one instance found of type AdStrategy.");
  return all.front();
}
}  // namespace

AdStrategy* AdStrategy::Instance() {
  auto& s = AdData();
  // A failed search leaves the reference empty, so the next call searches and warns again.
  if (!s.instance) s.instance = FindOne();
  return s.instance.Get();
}

void AdStrategy::ShowGameOverFullAd() {
  OrbisSdk::Instance().ShowAd("");
}

void AdStrategy::ShowBanner() {
  OrbisSdk::Instance().ShowBanner(true);
  // Listeners hear of the change after the SDK call has returned, whatever came of it.
  AdData().bannerChanged.Invoke(true);
}

void AdStrategy::CloseBanner() {
  OrbisSdk::Instance().CloseBanner();
  AdData().bannerChanged.Invoke(false);
}

engine::Event<bool>& AdStrategy::BannerChanged() {
  return AdData().bannerChanged;
}
