#pragma once
// Power-up spawn points inside track pieces and the one manager that decides, point by point,
// whether a point shows one of its six prepared pickups and which, so that power-ups come at a
// controlled rate along the run. CollectUpgrade is the spawn point of the weekly tokens.

#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "src/track/Randomizer.h"

class SpawnUpgrade : public Randomizer {
  ENGINE_COMPONENT(SpawnUpgrade)

 public:
  engine::Ref<engine::GameObject> doubleScoreMultiplier, sprint, shield, magnetBooster, gem, chest;

  template <class A>
  void Fields(A& a) {
    a("doubleScoreMultiplier", doubleScoreMultiplier);
    a("sprint", sprint);
    a("shield", shield);
    a("magnetBooster", magnetBooster);
    a("gem", gem);
    a("chest", chest);
  }

  void Awake() override;
  void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;
};

class SpawnUpgradeManager {
 public:
  struct PickupType {
    std::function<engine::GameObject*(SpawnUpgrade&)> getObject;
    int spawnProbability = 0;
    float spawnDistanceMin = 0;
    float spawnZ = 0;
  };

  // Created on first use from the upgrade table and the run controller's metre size.
  static SpawnUpgradeManager& Instance();
  // A spawn point has come up in this world, so every run's intro restarts the selection
  // (the composition step's restartSpawnUpgrade hook asks).
  static void Register();
  static bool Registered();

  PickupType doubleScoreMultiplier, sprint, shield, magnetBooster;
  std::vector<PickupType*> pickups;
  engine::RandomSource randomGen;
  PickupType gem, chest;
  float spawnSpacing = 0;
  float spawnZ = 0;
  // The draw of the weighted choice, a whole number from 0 to max inclusive; tests replace it.
  std::function<int(int max)> draw;

  SpawnUpgradeManager();
  void PerformSelection(SpawnUpgrade& spawn, std::vector<engine::GameObject*>& objectsToVisit);
  void Restart();
  // The runner's distance the selection reads; the runner's own when not set.
  std::function<float()> runnerZ;

 private:
  float RunnerZ() const;
};

class CollectUpgrade : public Randomizer {
  ENGINE_COMPONENT(CollectUpgrade)

 public:
  engine::Ref<engine::GameObject> task1, task2, task4, task5;
  float Task1Dis = 5000, Task2Dis = 8000, Task4Dis = 6000, Task5Dis = 8000;

  template <class A>
  void Fields(A& a) {
    a("task1", task1);
    a("task2", task2);
    a("task4", task4);
    a("task5", task5);
    a("Task1Dis", Task1Dis);
    a("Task2Dis", Task2Dis);
    a("Task4Dis", Task4Dis);
    a("Task5Dis", Task5Dis);
  }

  void PerformRandomizer(std::vector<engine::GameObject*>& objects) override;
};
