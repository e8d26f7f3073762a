/*
 * Decides which prepared object, if any, a track spawn point shows, for power-ups and for weekly
 * tokens. A SpawnUpgrade point passes itself to the world's one manager, which draws by weight
 * among the kinds whose distance has run out, puts the winner's object on the visit list and
 * switches the others off. Two gates along z hold the rate down, one shared by all points and one
 * for each kind. Restart sets them for a run; until it is called the shared spacing is zero.
 * CollectUpgrade works without the manager and keeps its last position in GameStats.
 */
#include "src/pickups/SpawnUpgrade.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "src/profile/Upgrades.h"
#include "src/profile/CollectionManage.h"
#include "src/run/Character.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/run/RunHooks.h"

ENGINE_DEFINE_COMPONENT(SpawnUpgrade)
ENGINE_DEFINE_COMPONENT(CollectUpgrade)

namespace {

// The most negative float, so a kind marked with it is open at any ordinary runner position; min()
// would be a tiny positive number.
constexpr float kLowest = std::numeric_limits<float>::lowest();

float DistancePerMeter() {
  Game* game = Game::Instance();
  return game ? game->distancePerMeter : 8.0f;
}

}  // namespace

// ---------------------------------------------------------------- spawn point

void SpawnUpgrade::Awake() {
  // Spawn points come with the environment's pieces, before any run starts.
  SpawnUpgradeManager::Register();
}

void SpawnUpgrade::PerformRandomizer(std::vector<engine::GameObject*>& objects) {
  SpawnUpgradeManager::Instance().PerformSelection(*this, objects);
}

// ---------------------------------------------------------------- manager

SpawnUpgradeManager& SpawnUpgradeManager::Instance() {
  return engine::World::Current().Service<SpawnUpgradeManager>();
}

namespace {
struct SpawnPointsSeen {
  bool any = false;
};
}  // namespace

// Marks a small record of its own instead of calling Instance(), so a spawn point waking up does
// not build the manager and read the upgrade table.
void SpawnUpgradeManager::Register() {
  engine::World::Current().Service<SpawnPointsSeen>().any = true;
}

bool SpawnUpgradeManager::Registered() {
  const SpawnPointsSeen* s = engine::World::Current().FindService<SpawnPointsSeen>();
  return s && s->any;
}

SpawnUpgradeManager::SpawnUpgradeManager()
    // The shared source is seeded from the clock unless the run asks for a seed, so a seeded
    // run repeats its spawns too.
    : randomGen((static_cast<uint64_t>(engine::Random::Source().NextU32()) << 32) |
                engine::Random::Source().NextU32()) {
  draw = [this](int max) { return randomGen.Range(0, max + 1); };
  struct Kind {
    PickupType* entry;
    PropType row;
    engine::Ref<engine::GameObject> SpawnUpgrade::*object;
  };
  // This order is also the order of the weighted draw. The entries point at this object's own
  // members, so a copied manager would still refer to the first one.
  const Kind kinds[] = {
      {&doubleScoreMultiplier, PropType::doubleMultiplier, &SpawnUpgrade::doubleScoreMultiplier},
      {&sprint, PropType::sprint, &SpawnUpgrade::sprint},
      {&shield, PropType::shield, &SpawnUpgrade::shield},
      {&magnetBooster, PropType::coinmagnet, &SpawnUpgrade::magnetBooster},
      {&gem, PropType::gem, &SpawnUpgrade::gem},
      {&chest, PropType::chest, &SpawnUpgrade::chest},
  };
  float perMeter = DistancePerMeter();
  auto& table = Upgrades::upgrades();
  for (const Kind& k : kinds) {
    const Upgrade* row = table.Find(k.row);
    if (!row) {
      // Without every row the points stay empty rather than choosing from half a list.
      engine::Log::Error(std::string("SpawnUpgradeManager: the upgrade table has no row ") +
                         std::string(engine::EnumName(k.row)));
      pickups.clear();
      return;
    }
    // Converted once, at construction: 100 minimum metres at 8 units a metre become 800. Restart
    // leaves this value alone.
    k.entry->spawnDistanceMin = static_cast<float>(row->minimumMeters) * perMeter;
    k.entry->spawnProbability = row->spawnProbability;
    k.entry->spawnZ = kLowest;
    auto member = k.object;
    k.entry->getObject = [member](SpawnUpgrade& s) { return (s.*member).Get(); };
    pickups.push_back(k.entry);
  }
}

float SpawnUpgradeManager::RunnerZ() const {
  if (runnerZ) return runnerZ();
  Character* c = Character::Instance();
  return c ? c->z : 0;
}

void SpawnUpgradeManager::Restart() {
  float perMeter = DistancePerMeter();
  // At 8 units a metre the first power-up can come once the runner is past 2000, and later choices
  // are at least 2400 units apart.
  spawnSpacing = 300 * perMeter;
  spawnZ = 250 * perMeter;
  for (PickupType* p : pickups) p->spawnZ = kLowest;
}

void SpawnUpgradeManager::PerformSelection(SpawnUpgrade& spawn,
                                           std::vector<engine::GameObject*>& objectsToVisit) {
  float z = RunnerZ();
  PickupType* chosen = nullptr;
  if (spawnZ < z) {
    std::vector<PickupType*> candidates;
    for (PickupType* p : pickups)
      if (p->spawnZ < z) candidates.push_back(p);
    if (!candidates.empty()) {
      std::vector<int> cumulative;
      int total = 0;
      // Running totals turn weights into ranges: weights 10 and 20 give 10 and 30, so a draw of 0
      // to 10 takes the first and 11 to 30 the second.
      for (PickupType* p : candidates) cumulative.push_back(total += p->spawnProbability);
      int r = draw ? draw(total) : 0;
      for (size_t i = 0; i < candidates.size(); ++i)
        if (r <= cumulative[i]) {
          chosen = candidates[i];
          break;
        }
      if (chosen) {
        // Both gates count from the runner's position at the choice: at z 2100 with a minimum of
        // 800 this kind reopens past 2900, while a spacing of 2400 holds all points until past
        // 4500.
        chosen->spawnZ = z + chosen->spawnDistanceMin;
        spawnZ = z + spawnSpacing;
      }
    }
  }
  for (PickupType* p : pickups) {
    engine::GameObject* o = p->getObject ? p->getObject(spawn) : nullptr;
    if (!o) continue;
    if (p == chosen)
      objectsToVisit.push_back(o);
    else
      o->SetActive(false);
  }
  // The constructor leaves no kinds when a table row is missing, so the loop above had nothing to
  // hide and the six objects are switched off directly.
  if (pickups.empty())
    for (auto* ref : {&spawn.doubleScoreMultiplier, &spawn.sprint, &spawn.shield,
                      &spawn.magnetBooster, &spawn.gem, &spawn.chest})
      if (engine::GameObject* o = ref->Get()) o->SetActive(false);
}

// ---------------------------------------------------------------- weekly tokens

void CollectUpgrade::PerformRandomizer(std::vector<engine::GameObject*>&) {
  for (auto* ref : {&task1, &task2, &task4, &task5})
    if (engine::GameObject* o = ref->Get()) o->SetActive(false);
  const CollectionManage::Pack* pack = CollectionManage::Instance().GetCurCollection();
  if (!pack || !pack->Check() || GameStats::WeekCollectRewardGet()) return;
  engine::Ref<engine::GameObject>* token = nullptr;
  float distance = 5000;
  if (pack->version == "1") {
    token = &task1;
    distance = Task1Dis;
  } else if (pack->version == "2") {
    token = &task2;
    distance = Task2Dis;
  } else if (pack->version == "4") {
    token = &task4;
    distance = Task4Dis;
  } else if (pack->version == "5") {
    token = &task5;
    distance = Task5Dis;
  } else {
    return;
  }
  Character* c = Character::Instance();
  GameStats& stats = GameStats::Instance();
  float z = c ? c->z : 0;
  // Plain z units, not metres: with a distance of 5000 and the last token at 1000, the next shows
  // from 6000. The mark moves when a point comes due, whether or not the runner takes the token.
  if (z - stats.LastCollectZ >= distance && !GameStats::IsCollectFull()) {
    if (engine::GameObject* o = token->Get()) o->SetActive(true);
    stats.LastCollectZ = z;
  }
}
