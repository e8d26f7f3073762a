#pragma once
// The runner's visual companion: clones the runner model, registers its clips, and plays the
// clip of each run event (intro, run, lane changes, jumps, rolls, landings, turns, stumbles,
// deaths, revive). The roll ends when its clip has played.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterRenderingEffects.h"

namespace engine {
class Animation;
}
class Character;
class CharacterModel;
class CharacterRenderingEffects;
class TramcarRendering;
class HillRendering;
class FallRendering;
namespace engine {
class GameObject;
class Material;
}  // namespace engine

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
        START_WALLRUN{"startWallRun"}, WALLRUN{"wallRun"}, END_WALLRUN{"endWallRun"},
        LEAN_LEFT{"runL"}, LEAN_RIGHT{"runR"}, GET_ON_CAR;
    // The clip a ride's rendering names as its default ("" for none).
    std::string DEFAULT_TRAMCAR_ANIMATION;
    // An empty list gives no clip (and one error).
    static std::string Pick(const std::vector<std::string>& list);
  };

  // The clips of one body type by run event (resource paths; a clip's name is its file name).
  struct AnimationClipLists {
    std::vector<std::string> run, jump, hangtime, landing, dodgeLeft, dodgeRight, turnLeft,
        turnRight, roll;
    template <class A>
    void Fields(A& a) {
      a("run", run);
      a("jump", jump);
      a("hangtime", hangtime);
      a("landing", landing);
      a("dodgeLeft", dodgeLeft);
      a("dodgeRight", dodgeRight);
      a("turnLeft", turnLeft);
      a("turnRight", turnRight);
      a("roll", roll);
    }
  };
  // The flypack's clips of one body type.
  struct JetpackClips {
    std::vector<std::string> run, dodgeLeft, dodgeRight, turnLeft, turnRight;
    template <class A>
    void Fields(A& a) {
      a("run", run);
      a("dodgeLeft", dodgeLeft);
      a("dodgeRight", dodgeRight);
      a("turnLeft", turnLeft);
      a("turnRight", turnRight);
    }
  };

  // Where the clip calls of the run events go: the model's clip animation, or a stand-in
  // that tests put in to record them.
  class ClipPlayer {
   public:
    virtual ~ClipPlayer() = default;
    virtual bool Has(const std::string& clip) = 0;
    virtual void Play(const std::string& clip) = 0;
    virtual void CrossFade(const std::string& clip, float fade) = 0;
    virtual void CrossFadeQueued(const std::string& clip, float fade) = 0;
  };
  void SetClipPlayer(std::unique_ptr<ClipPlayer> player) { clipPlayer_ = std::move(player); }
  // The same for the flypack's wings.
  void SetWingPlayer(std::unique_ptr<ClipPlayer> player) { wingPlayer_ = std::move(player); }
  // The wings' folded pose: shown as the flypack comes out and as a flight ends.
  static constexpr const char* kWingsClosed = "wings_closed";

  static CharacterRendering* Instance();
  // Lanes that hold a robber (the robber encounter fills and empties it), and the lane the
  // runner is changing to (written as a lane change starts).
  static std::vector<int>& RobberInRoad();
  static int& CharWillInRoad();

  // Template of the runner model, the clips registered on it, and the effects template.
  std::string characterModelPrefab = "Prefabs/Run/Runner";
  std::string characterRenderingEffectsPrefab = "Prefabs/Run/RunnerEffects";
  std::vector<std::string> clips;
  AnimationClipLists manAnimations, womanAnimations;
  JetpackClips man_jetpackAnimations, woman_jetpackAnimations;
  std::string flashMat = "Materials/Run/Fx/Flash";
  float flashSpeed = 6;

  template <class A>
  void Fields(A& a) {
    a("characterModelPrefab", characterModelPrefab);
    a("characterRenderingEffectsPrefab", characterRenderingEffectsPrefab);
    a("clips", clips);
    a("manAnimations", manAnimations);
    a("womanAnimations", womanAnimations);
    a("man_jetpackAnimations", man_jetpackAnimations);
    a("woman_jetpackAnimations", woman_jetpackAnimations);
    a("flashMat", flashMat);
    a("flashSpeed", flashSpeed);
  }

  engine::Ref<::CharacterModel> characterModel;
  engine::Ref<::CharacterRenderingEffects> characterRenderingEffects;
  bool isFlashing = false;
  engine::Ref<engine::Animation> characterAnimation;
  // The model's wing animation; its object (the worn flypack) shows only around a flight.
  engine::Ref<engine::Animation> wingAnimation;
  Animations man_animations, woman_animations;
  bool isRolling = false;
  bool isInSingleChain = false;
  std::string jumpAnimation;
  // The robber attack pose shown last, and the side it faces (0 left, 1 right).
  std::string hitrobberAnimationName;
  int curdirection = 0;
  // The lean clip blended in while the runner leans in a mine cart ("" for none).
  std::string leanAnimation;
  float lastLeanOffset = 0;
  bool canLean = false;
  // The clip components of the ride the runner is on (none off a ride).
  engine::Ref<::TramcarRendering> tramcarRendering;
  engine::Ref<::HillRendering> hillRendering;
  engine::Ref<::FallRendering> fallRendering;
  std::vector<std::string>& AddedClipNames() { return addedAnimClipsNames; }

  ::CharacterModel* CharacterModel() const;
  ::CharacterRenderingEffects* CharacterRenderingEffects() const {
    return characterRenderingEffects.Get();
  }
  // The working copy of the blink material, made on first use.
  std::shared_ptr<engine::Material> MaterialTmp();
  const Animations& Current() const;
  // The worn flypack with its wings is out.
  bool WingsShown() const;

  void Initialize();
  void Play(const std::string& clipname);
  void OnRun(bool forceRun);
  // A robber passed: the plain run, or the attack run toward the side of the attack pose.
  void PlayRun(bool noattack);
  void OnSprintStart();
  void OnSprintEnd();
  void OnSwitchToRunning();
  void OnSwitchToFlypack();
  void FlypackOnStop();
  void OnStumbleDeath();
  void SetMainCharShadow(bool show);
  void SetSprintParticleRate(float rate);
  void PlayMagent(bool active);
  void PlayStumble();
  void OnChangeIsGrounded(bool isGrounded);
  void ChangeToSingleChain(bool isChain);
  void EndRollNow();
  // Blends the lean clip of the offset's side in by its size, or out near zero.
  void OnLean(float offset, const std::function<void(float)>& slope);
  void OnOutLean();
  // The rides: getting in and out of the mine cart (the answer is the boarding delay), and
  // entering and leaving hill mode.
  float OnEnterTramcar(engine::GameObject* tramcar, bool canLean);
  void OnSwitchToTramcar(engine::GameObject* tramcar);
  void OnExitTramcar(bool stopNoEnding);
  float OnEnterHill(engine::GameObject* hill, bool isInto);
  void OnSwitchToHill(engine::GameObject* hill);
  void OnExitHill(bool stopNoEnding);
  // The plain run clips again, without touching the ride components.
  void OnSwithNormal();

  void Awake() override;

 private:
  void CrossFade(const std::string& clip, float fade);
  void Queue(const std::string& clip, float fade);
  void ShowWings(bool show);
  void WingsPlay(const std::string& clip);
  void WingsCrossFade(const std::string& clip, float fade);
  void WingsQueue(const std::string& clip, float fade);
  bool InFlypack() const;
  // Hill lean ends with the ride: the colliders come back and the lean clip goes.
  void EndHillLean();
  void OnChangeTrack(bool right);
  void OnStumble(int type, int horizontal, int vertical, const std::string& name);
  engine::Routine OnRollPlayAnimation();
  engine::Routine Flash();
  engine::Routine Wait(float t);
  engine::Routine WaitSetAnimation(float t);
  engine::Routine StopAnimationNextFrame();
  void ToggleCustomTramcar(engine::GameObject* tramcar);
  void ToggleCustomHill(engine::GameObject* hill);
  void StopBody();
  float OnSwitchToTramcarAnswer();
  void PlayDust(engine::Vector3 local);
  void RegisterClip(const std::string& path);
  static std::vector<std::string> Names(const std::vector<std::string>& paths);
  std::unique_ptr<ClipPlayer> clipPlayer_, wingPlayer_;
  std::vector<std::string> addedAnimClipsNames;
  Animations baseMan_, baseWoman_;
  std::shared_ptr<engine::Material> flashMatTmp_;
  Character* character_ = nullptr;
  bool initialized_ = false;
};
