#pragma once
// State-machine animation for UI panels and small props: named states, each a clip or a
// plain duration, joined by transitions on parameters (triggers, bools, floats, integers)
// or at an exit time, with behaviours that hear a state's enter, update and exit.
//
// Asset format, assets/Animators/<name>.json:
//   {"parameters": [{"name": "trigger", "type": "Trigger"},
//                   {"name": "open", "type": "Bool", "default": false}],
//    "defaultState": "Enter",                      the first state otherwise
//    "states": [{"name": "Enter", "clip": "Animations/PanelIn", "speed": 1, "loop": false,
//                "behaviours": [{"type": "UIAnimatorEnterBehaviour",
//                                "fields": {"normalizedTime": 0.6}}],
//                "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1,
//                                 "duration": 0, "conditions": []}]},
//               {"name": "Idle", "length": 1, "loop": true}],
//    "anyStateTransitions": [{"to": "Exit",
//                             "conditions": [{"parameter": "trigger", "mode": "If"}]}]}
// A state without a clip lasts "length" seconds (1 by default); "loop" defaults to the clip's
// wrap mode. Condition modes: If, IfNot (bools and triggers), Greater, Less (floats and
// integers), Equals, NotEqual (integers); "threshold" holds the number. A transition's
// "duration" is a cross-fade in seconds.
//
// Scene data: {"type": "Animator", "fields": {"controller": "Animators/Panel", "speed": 1,
//   "updateMode": "UnscaledTime"}}

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/BehaviourFields.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Json.h"

namespace engine {

class Animator;

ENGINE_ENUM(AnimatorControllerParameterType, int, Float = 1, Int = 3, Bool = 4, Trigger = 9)
ENGINE_ENUM(AnimatorConditionMode, int, If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6,
            NotEqual = 7)
ENGINE_ENUM(AnimatorUpdateMode, int, Normal, UnscaledTime)

struct AnimatorStateInfo {
  std::string name;
  int shortNameHash = 0;
  int fullPathHash = 0;
  float normalizedTime = 0;  // grows past 1 while the state goes on
  float length = 0;          // seconds at speed 1
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view stateName) const;
};

// Hooks on one state of a state machine. Each Animator gets its own instances, made again
// whenever it is enabled.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {}
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {}
};

// Behaviour types that state-machine data may name: ENGINE_REGISTER_STATE_BEHAVIOUR(T) in a
// module's RegisterTypes function; fields in the data are read through T's Fields when it has them.
class StateMachineBehaviourRegistry {
 public:
  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>(const Json* fields,
                                                                       std::string_view source)>;
  static bool Register(std::string name, Factory factory);
  static bool Has(std::string_view name);
  // Null (and an error) for an unknown name.
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name, const Json* fields,
                                                       std::string_view source);
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string to;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
  float duration = 0;  // cross-fade seconds
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorStateData {
  using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // may be none
  float length = 1;                     // without a clip
  float speed = 1;
  bool loop = false;
  std::vector<BehaviourFactory> behaviours;
  std::vector<AnimatorTransition> transitions;
  float Length() const { return clip ? clip->length() : length; }
};

struct AnimatorParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

class AnimatorController {
 public:
  // A state machine under assets/ by resource path ("Animators/Panel"), shared while the world
  // lives; null, with an error naming the file, when missing or malformed.
  static std::shared_ptr<AnimatorController> Load(std::string_view path);
  static std::shared_ptr<AnimatorController> FromJson(const Json& doc, std::string_view source);

  std::string name;
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransition> anyStateTransitions;

  // Building in code.
  AnimatorStateData& AddState(std::string stateName, std::shared_ptr<AnimationClip> clip = {},
                              float length = 1);
  void AddParameter(std::string paramName, AnimatorControllerParameterType type);
  void AddTransition(std::string_view from, AnimatorTransition t);
  void AddAnyStateTransition(AnimatorTransition t) { anyStateTransitions.push_back(std::move(t)); }
  template <class T>
  void AddBehaviour(std::string_view state) {
    if (auto* s = FindState(state))
      s->behaviours.push_back([] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
  }
  AnimatorStateData* FindState(std::string_view stateName);
  const AnimatorStateData* FindState(std::string_view stateName) const;
  const std::string& ResourcePath() const { return resourcePath_; }

 private:
  friend class AnimationAssets;
  std::string resourcePath_;
};

// A state-machine field in scene data: its resource path ("Animators/Panel").
void ArchiveValue(Archive& a, std::shared_ptr<AnimatorController>& controller);

class Animator : public Component {
  ENGINE_COMPONENT(Animator)

 public:
  Animator();
  ~Animator() override;

  static int StringToHash(std::string_view name);

  std::shared_ptr<AnimatorController> runtimeAnimatorController() const { return controller_; }
  // Starts over in the default state.
  void SetController(std::shared_ptr<AnimatorController> controller);

  // Goes to the state at the next evaluation, without a transition; a normalised time below 0
  // (the default) starts a new state at 0 and leaves the current state where it is.
  void Play(std::string_view stateName, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  bool HasState(std::string_view stateName) const;

  // The first behaviour of that type in any state, or null.
  template <class T>
  T* GetBehaviour() const {
    for (auto* b : AllBehaviours())
      if (auto* t = dynamic_cast<T*>(b)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetBehaviours() const {
    std::vector<T*> out;
    for (auto* b : AllBehaviours())
      if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
    return out;
  }

  // Evaluates by hand, also while disabled: advances by dt x speed, runs transitions and
  // behaviours, and poses the object.
  void Update(float deltaTime);
  // The system's step, by the update mode.
  void Tick(float dt, float unscaledDt);

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  template <class A>
  void Fields(A& a) {
    FieldsImpl(a);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Runtime;
  void FieldsImpl(Archive& a);
  void Rebuild();
  std::vector<StateMachineBehaviour*> AllBehaviours() const;
  const AnimatorParameter* Param(std::string_view name, AnimatorControllerParameterType type,
                                 const char* op) const;

  std::shared_ptr<AnimatorController> controller_;
  std::shared_ptr<Runtime> runtime_;
  std::map<std::string, float, std::less<>> values_;  // parameters, as numbers
};

}  // namespace engine

// An expression (true once registered), for a module's RegisterTypes function.
#define ENGINE_REGISTER_STATE_BEHAVIOUR(T)                                     \
  ::engine::StateMachineBehaviourRegistry::Register(                           \
      #T, [](const ::engine::Json* fields, std::string_view source) {          \
        auto b = std::make_unique<T>();                                        \
        ::engine::detail::ReadBehaviourFields(*b, fields, #T, source);         \
        return std::unique_ptr<::engine::StateMachineBehaviour>(std::move(b)); \
      })
