#pragma once
// The chest models per chest kind: the one shown in a shop cell and the one opened in the chest
// opening popup. Set on a scene component; a kind listed twice is a configuration error.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/profile/ChestsData.h"

struct ChestSelection {
  ChestType chestType = ChestType::None;
  std::string chestPrefabInCell;   // template path
  std::string chestPrefabForOpen;  // template path

  template <class A>
  void Fields(A& a) {
    a("chestType", chestType);
    a("chestPrefabInCell", chestPrefabInCell);
    a("chestPrefabForOpen", chestPrefabForOpen);
  }
};

class ChestModelFactory : public engine::Component {
  ENGINE_COMPONENT(ChestModelFactory)

 public:
  std::vector<ChestSelection> chestSelections;

  template <class A>
  void Fields(A& a) {
    a("chestSelections", chestSelections);
  }

  // The copy of the loaded scenes, found on first use; null when there is none.
  static ChestModelFactory* Instance();

  // Fills the two maps; throws std::invalid_argument for a kind listed twice.
  void Build();
  void Awake() override;
  void OnDestroy() override;

  // The template for that kind, or null when the kind has no selection.
  engine::GameObject* GetChestInCell(ChestType type) const;
  engine::GameObject* GetChestForOpen(ChestType type) const;

  std::map<ChestType, std::string> chestInCellThatMatchChestType, chestForOpenThatMatchChestType;
};
