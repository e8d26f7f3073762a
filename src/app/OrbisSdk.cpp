#include "src/app/OrbisSdk.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {
struct OrbisSdkState {
  std::vector<OrbisSdk::StatisticsCall> sent;
};
}  // namespace

void OrbisSdk::Statistics(const std::string& a, const std::string& b, const std::string& c, int d,
                          int e) {
  engine::Log::Debug("Statistics " + c + " " + std::to_string(e));
  SentStatistics().push_back({a, b, c, d, e});
}

std::vector<OrbisSdk::StatisticsCall>& OrbisSdk::SentStatistics() {
  return engine::World::Current().Service<OrbisSdkState>().sent;
}
