#pragma once
// The runner's visual companion: clones the runner model, registers its clips, and plays the
// clip of each run event (intro, run, lane changes, jumps, rolls, landings, turns, stumbles,
// deaths, revive). The roll ends when its clip has played.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/run/CharacterModel.h"

namespace engine {
class Animation;
}
class Character;
class CharacterModel;

class CharacterRendering : public engine::Component {
  ENGINE_COMPONENT(CharacterRendering)

 public:
  // The clip-name table of one body type; each entry is drawn at random from its list.
  struct Animations {
    std::vector<std::string> RUN{"run"}, LAND{"landing"}, JUMP{"jump", "jump2", "jump_salto"},
        HANGTIME{"hangtime"}, ROLL{"roll"}, DODGE_LEFT{"dodgeLeft"}, DODGE_RIGHT{"dodgeRight"},
        TURN_LEFT{"turnLeft"}, TURN_RIGHT{"turnRight"}, FALL{"fall"},
        FALLINTOWATER{"fallIntoWater"}, FALLINTOMINE{"fallInMine"}, HIT_MID{"hitMid"},
        HIT_UPPER{"hitUpper"}, HIT_LOWER{"hitLower"}, HIT_MOVING{"hitMoving"}, HIT_ONE{"hitMid"},
        HIT_TWO{"hitUpper"}, HIT_THREE{"hitLower"}, FIRE{"fire"}, STUMBLE_MIX{"Stun_left"},
        STUMBLE_LEFT_SIDE{"Stun_left"}, STUMBLE_LEFT_CORNER{"Stun_left"},
        STUMBLE_RIGHT_SIDE{"Stun_right"}, STUMBLE_RIGHT_CORNER{"Stun_right"},
        STUMBLE_DEATH{"hitLow"}, STUMBLE{"stumble"}, RUN_HUA{"run_hua"}, RUN_PH{"run_ph"},
        START_WALLRUN{"startWallRun"}, WALLRUN{"wallRun"}, END_WALLRUN{"endWallRun"};
    // An empty list gives no clip (and one error).
    static std::string Pick(const std::vector<std::string>& list);
  };

  static CharacterRendering* Instance();

  // Template of the runner model and the clips registered on it.
  std::string characterModelPrefab = "Prefabs/Run/Runner";
  std::vector<std::string> clips;

  template <class A>
  void Fields(A& a) {
    a("characterModelPrefab", characterModelPrefab);
    a("clips", clips);
  }

  engine::Ref<::CharacterModel> characterModel;
  engine::Ref<engine::Animation> characterAnimation;
  Animations man_animations, woman_animations;
  bool isRolling = false;
  bool isInSingleChain = false;
  std::string jumpAnimation;

  ::CharacterModel* CharacterModel() const;
  const Animations& Current() const;

  void Initialize();
  void Play(const std::string& clipname);
  void OnRun(bool forceRun);
  void OnSprintStart() {}
  void OnSprintEnd() {}
  void OnStumbleDeath();
  void SetMainCharShadow(bool show);
  // The blob shadow shows exactly while the runner stands; a landing thuds.
  void OnChangeIsGrounded(bool isGrounded);
  void SetSprintParticleRate(float rate) {}
  void PlayMagent(bool active) {}
  void PlayStumble() {}
  void ChangeToSingleChain(bool isChain);
  void EndRollNow();

  void Awake() override;

 private:
  void CrossFade(const std::string& clip, float fade);
  void Queue(const std::string& clip, float fade);
  void OnChangeTrack(bool right);
  void OnStumble(int type, int horizontal, int vertical, const std::string& name);
  engine::Routine OnRollPlayAnimation();
  Character* character_ = nullptr;
  bool initialized_ = false;
};
