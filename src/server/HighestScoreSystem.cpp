/*
 * Walks a ranking from weak to strong, with rankId as the cursor and index 0 as the top. Init
 * places the cursor for a run, Next moves it to the next worthwhile rival, and End finds the
 * strongest rival the final score beat. Next and End both move the cursor, so Init must run before
 * each new run.
 */
#include "src/server/HighestScoreSystem.h"

#include "engine/core/GameObject.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/GameStats.h"
#include "src/run/RunHooks.h"
#include "src/run/SceneInstance.h"
#include "src/server/SecondManager.h"
#include "src/server/ServerManager.h"

ENGINE_DEFINE_COMPONENT(HighestScoreSystem)
HighestScoreSystem* HighestScoreSystem::Instance() { return SceneInstance<HighestScoreSystem>(); }

void HighestScoreSystem::Awake() {
  if (engine::World* w = engine::World::TryCurrent()) {
    auto& slot = w->Service<SceneInstanceSlot<HighestScoreSystem>>();
    if (!slot.ref.Get()) slot.ref = this;
  }
  engine::DontDestroyOnLoad(gameObject());
  lastBeatenTopRun.reset();
  // Looks the instance up at call time, so the hook does nothing when none exists.
  RunHooks::Instance().newBestScore = [](int score) {
    if (HighestScoreSystem* s = Instance()) s->End(score);
  };
}

std::optional<TopRun> HighestScoreSystem::At(int cursor) {
  if (isAI) {
    if (cursor < 0 || cursor >= static_cast<int>(topRuns_AI.size())) return std::nullopt;
    return topRuns_AI[static_cast<size_t>(cursor)];
  }
  if (!topRunList || cursor < 0 || cursor >= static_cast<int>(topRunList->size()))
    return std::nullopt;
  const std::string& id = (*topRunList)[static_cast<size_t>(cursor)];
  // A board id without a known run still yields an entry, with just its id filled in.
  if (TopRun* t = ServerManager::Instance().GetGlobalTopRun(id)) return *t;
  TopRun blank;
  blank.userId = id;
  return blank;
}

std::optional<TopRun> HighestScoreSystem::Init() {
  if (topRunList && PlayerInfo::Instance().transcendByLeadborad()) {
    isAI = false;
    const std::string& me = SecondManager::Instance().userId();
    int at = -1;
    for (size_t i = 0; i < topRunList->size(); ++i)
      if ((*topRunList)[i] == me) {
        at = static_cast<int>(i);
        break;
      }
    // Starts one place above the player: own index 5 gives 4. A player not on a board of 10 starts
    // at 9, the last place; a player at the top gets -1 and no rival.
    rankId = at >= 0 ? at - 1 : static_cast<int>(topRunList->size()) - 1;
    if (rankId < 0) return std::nullopt;
    return At(rankId);
  }
  isAI = true;
  rankId = static_cast<int>(topRuns_AI.size()) - 1;
  if (rankId < 0) return std::nullopt;
  return At(rankId);
}

std::optional<TopRun> HighestScoreSystem::Next() {
  int s = GameStats::Instance().score();
  for (;;) {
    rankId -= 1;
    if (rankId < 0) return std::nullopt;
    std::optional<TopRun> t = At(rankId);
    if (!t) return std::nullopt;
    // Reaching a further preset rival lets later runs use the board, provided topRunList exists by
    // then.
    if (isAI) PlayerInfo::Instance().transcendByLeadborad(true);
    if (t->highestScore < s) lastBeatenTopRun = t;
    // Skips rivals too close to be worth showing. At score 950 and interval 100, 900 is recorded
    // as beaten, 1000 is passed over and 1060 is returned. The 64-bit sum can't overflow near the
    // int limit.
    if (static_cast<int64_t>(t->highestScore) >= static_cast<int64_t>(s) + minimumInterval) return t;
  }
}

// Needs a beaten rival to start from. With 900 beaten and 1100 and 1300 above it, a final 1200
// ends on 1100.
void HighestScoreSystem::End(int score) {
  if (!lastBeatenTopRun) return;
  std::optional<TopRun> examined = lastBeatenTopRun;
  while (examined && examined->highestScore < score) {
    lastBeatenTopRun = examined;
    rankId -= 1;
    if (rankId < 0) break;
    examined = At(rankId);
  }
}

// Leaves an empty list, not an absent one, so Init can still choose the board and then finds no
// rival.
void HighestScoreSystem::Clear() {
  if (!topRunList) topRunList.emplace();
  topRunList->clear();
}

// Append order is rank order, strongest first.
void HighestScoreSystem::Add(const std::string& userId) {
  if (userId.empty()) return;
  if (!topRunList) topRunList.emplace();
  topRunList->push_back(userId);
}
