/*
 * Passes ad requests to the activity object as method names and records analytics calls in lists
 * owned by the current world. Ad methods return without a result from the native side; the state
 * they leave here is the reward id and the loaded flag that HasRewardAd reads. Init must run
 * before ad requests, as CallNative needs JO.
 */
#include "src/app/OrbisSdk.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/app/AdBridge.h"
#include "src/app/OrbisSdkListener.h"

namespace {
constexpr size_t kSinkLimit = 1000;

struct AnalyticsSink {
  std::vector<OrbisSdk::StatisticsCall> statistics;
  std::vector<OrbisSdk::AnalyticsCall> analytics;
};

AnalyticsSink& Sink() {
  return engine::World::Current().Service<AnalyticsSink>();
}

// A long session must not grow the record without end.
template <class T>
void Keep(std::vector<T>& list, T item) {
  // Dropping half at once keeps the erasing rare: at 1000 entries the oldest 500 go, and the list
  // holds 501 after the new one is added.
  if (list.size() >= kSinkLimit) list.erase(list.begin(), list.begin() + kSinkLimit / 2);
  list.push_back(std::move(item));
}
}  // namespace

OrbisSdk& OrbisSdk::Instance() {
  return engine::World::Current().Service<OrbisSdk>();
}

void OrbisSdk::Init() {
  // Called for its side effect: creating the listener also fetches JO.
  OrbisSdkListener::Instance();
}

void OrbisSdk::CallNative(const std::string& method) {
  // Without an activity the request is logged and dropped, so no answer will follow it.
  if (!JO) {
    engine::Log::Error("jo is  null!");
    return;
  }
  JO->Call(method);
}

void OrbisSdk::ShowAd(const std::string&) {
  CallNative("ShowInterAD");
}

bool OrbisSdk::HasRewardAd() {
  if (RewardVideoIsLoaded) return true;
  CallNative("LoadRewardAd");
  return RewardVideoIsLoaded;
}

void OrbisSdk::ShowRewardAd(int rewardId) {
  // Stored before the call, so the id is in place whenever the answer arrives; a newer request
  // replaces it.
  RewardCurID = rewardId;
  CallNative("ShowRewardAD");
}

void OrbisSdk::Rate() {
  engine::Application::OpenURL(storePageAddress + engine::Application::Identifier());
}

void OrbisSdk::ShowBanner(bool) {}

void OrbisSdk::CloseBanner() {}

void OrbisSdk::Statistics(const std::string& a, const std::string& b, const std::string& c, int d,
                          int e) {
  engine::Log::Debug("Statistics " + c + " " + std::to_string(e));
  Keep(Sink().statistics, StatisticsCall{a, b, c, d, e});
}

void OrbisSdk::TrackEvent(const std::string& name, const std::string& parameters) {
  engine::Log::Debug("TrackEvent " + name + " " + parameters);
  Keep(Sink().analytics, AnalyticsCall{"TrackEvent", name, parameters});
}

void OrbisSdk::Track(const std::string& action, const std::string& parameter1,
                     const std::string& parameter2) {
  engine::Log::Debug("Track " + action + " " + parameter1 + " " + parameter2);
  // Parameters "a" and "b" are recorded as "a,b".
  Keep(Sink().analytics, AnalyticsCall{"Track", action, parameter1 + "," + parameter2});
}

void OrbisSdk::FisrtStatic(const std::string& name) {
  engine::Log::Debug("FisrtStatic " + name);
  Keep(Sink().analytics, AnalyticsCall{"FisrtStatic", name, {}});
}

// Returns the live list of the current world, so a caller can also clear it.
std::vector<OrbisSdk::StatisticsCall>& OrbisSdk::SentStatistics() {
  return Sink().statistics;
}

std::vector<OrbisSdk::AnalyticsCall>& OrbisSdk::SentAnalytics() {
  return Sink().analytics;
}
