#pragma once
// The runner's movement sounds: jump, roll, dodges, landing, turns and stumbles, each in a male
// and a female version picked by the body type of the shown outfit, and the head-start sound.
// Every sound goes through the audio manager and is silent while sound is switched off.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class Character;
class CharacterModel;

class CharacterAudio : public engine::Component {
  ENGINE_COMPONENT(CharacterAudio)

 public:
  std::string jump_man, jump_woman, roll_man, roll_woman, dodgeLeft_man, dodgeLeft_woman,
      dodgeRight_man, dodgeRight_woman, turnLeft_man, turnLeft_woman, turnRight_man,
      turnRight_woman, landing_man, landing_woman;
  std::vector<std::string> stumbles_man, stumbles_woman;  // by stumble type: normal, bush, side

  template <class A>
  void Fields(A& a) {
    a("jump_man", jump_man);
    a("jump_woman", jump_woman);
    a("roll_man", roll_man);
    a("roll_woman", roll_woman);
    a("dodgeLeft_man", dodgeLeft_man);
    a("dodgeLeft_woman", dodgeLeft_woman);
    a("dodgeRight_man", dodgeRight_man);
    a("dodgeRight_woman", dodgeRight_woman);
    a("turnLeft_man", turnLeft_man);
    a("turnLeft_woman", turnLeft_woman);
    a("turnRight_man", turnRight_man);
    a("turnRight_woman", turnRight_woman);
    a("landing_man", landing_man);
    a("landing_woman", landing_woman);
    a("stumbles_man", stumbles_man);
    a("stumbles_woman", stumbles_woman);
  }

  void Start() override;
  // Flypack start (a head start skips the power-up sound) and stop: the jet loop.
  void FlypackOnStart(bool isHeadStart);
  void FlypackOnStop();

 private:
  bool Girl() const;
  const std::string& Pick(const std::string& man, const std::string& woman) const {
    return Girl() ? woman : man;
  }
  void Plain(const std::string& name);
  void Positional(const std::string& name);
  Character* character_ = nullptr;
  bool missingStumbleLogged_ = false;
};
