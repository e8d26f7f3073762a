#pragma once
// The rivals of a run: the preset rivals set in the scene (index 0 the strongest), or the real
// weekly board once a preset rival has been passed and a board answer has arrived.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/server/TopRun.h"

class HighestScoreSystem : public engine::Component {
  ENGINE_COMPONENT(HighestScoreSystem)

 public:
  std::vector<TopRun> topRuns_AI;
  int minimumInterval = 100;

  template <class A>
  void Fields(A& a) {
    a("topRuns_AI", topRuns_AI);
    a("minimumInterval", minimumInterval);
  }

  static HighestScoreSystem* Instance();

  std::optional<std::vector<std::string>> topRunList;
  int rankId = 0;
  std::optional<TopRun> lastBeatenTopRun;
  bool isAI = true;

  std::optional<TopRun> Init();
  std::optional<TopRun> Next();
  void End(int score);
  void Clear();
  void Add(const std::string& userId);
  void Request() {}

  void Awake() override;

 private:
  std::optional<TopRun> At(int cursor);
};
