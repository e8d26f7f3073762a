#pragma once
// Turns the runner's events into run statistics and mission reports.

#include "engine/core/Component.h"

class Character;
class GameStats;

class CharacterStats : public engine::Component {
  ENGINE_COMPONENT(CharacterStats)

 public:
  Character* character = nullptr;
  GameStats* stats = nullptr;

  void Start() override;
  void OnJumpOverBus();
  void OnJumpOverCar();
};
