/*
 * Runs a state machine of clips for one object. FromJson or the Add methods fill an
 * AnimatorController, which several animators may share; Rebuild turns it into a private Runtime
 * with its own behaviours and clip bindings. Setters and Play record values and requests, and the
 * next Update acts on them: it delivers callbacks, advances time, tests transitions and then poses
 * the object. Callbacks may replace or drop the Runtime, so Update holds its own share and stops
 * once that is no longer the current one.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Animator)

// ---- behaviours ----

namespace {
// A function-local static is made on first use, so Register works from static initialisers of
// other files whatever order they run in.
std::map<std::string, StateMachineBehaviourRegistry::Factory, std::less<>>& Behaviours() {
  static std::map<std::string, StateMachineBehaviourRegistry::Factory, std::less<>> m;
  return m;
}
}  // namespace

bool StateMachineBehaviourRegistry::Register(std::string name, Factory factory) {
  Behaviours()[std::move(name)] = std::move(factory);
  return true;
}

bool StateMachineBehaviourRegistry::Has(std::string_view name) {
  return Behaviours().count(name) != 0;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(
    std::string_view name, const Json* fields, std::string_view source) {
  auto it = Behaviours().find(name);
  if (it == Behaviours().end()) {
    Log::Error("Unknown state behaviour '" + std::string(name) + "'" +
               (source.empty() ? std::string() : " in '" + std::string(source) + "'"));
    return nullptr;
  }
  return it->second(fields, source);
}

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  return name == stateName;
}

// ---- controller ----

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
  return AnimationAssets::Current().Controller(path);
}

AnimatorStateData& AnimatorController::AddState(std::string stateName,
                                                std::shared_ptr<AnimationClip> clip, float length) {
  AnimatorStateData s;
  s.name = std::move(stateName);
  // Read before the clip is moved away below; a state without a clip does not loop by default.
  s.loop = clip && clip->isLooping();
  s.clip = std::move(clip);
  s.length = length;
  states.push_back(std::move(s));
  // The reference holds until states grows again, so finish with it before the next AddState.
  return states.back();
}

void AnimatorController::AddParameter(std::string paramName, AnimatorControllerParameterType type) {
  AnimatorParameter p;
  p.name = std::move(paramName);
  p.type = type;
  parameters.push_back(std::move(p));
}

void AnimatorController::AddTransition(std::string_view from, AnimatorTransition t) {
  // Without a state of that name the transition is dropped silently.
  if (auto* s = FindState(from)) s->transitions.push_back(std::move(t));
}

AnimatorStateData* AnimatorController::FindState(std::string_view stateName) {
  for (auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

const AnimatorStateData* AnimatorController::FindState(std::string_view stateName) const {
  for (const auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

namespace {

bool ReadFloat(const Json& j, const char* key, float& out) {
  // An absent key is success and leaves the caller's default; false means a wrong type or a number
  // that is not finite. ReadBool and ReadText treat an absent key alike.
  if (!j.contains(key)) return true;
  if (!j[key].is_number()) return false;
  out = j[key].get<float>();
  return std::isfinite(out);
}

bool ReadBool(const Json& j, const char* key, bool& out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_boolean()) return false;
  out = j[key].get<bool>();
  return true;
}

bool ReadText(const Json& j, const char* key, std::string& out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_string()) return false;
  out = j[key].get<std::string>();
  return true;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& doc,
                                                                 std::string_view source) {
  std::string src(source);
  auto fail = [&](const std::string& what) {
    Log::Error("State machine '" + src + "' is malformed: " + what);
    return nullptr;
  };
  if (!doc.is_object()) return fail("expected an object");
  auto c = std::make_shared<AnimatorController>();
  c->name = src.substr(src.find_last_of('/') == std::string::npos ? 0 : src.find_last_of('/') + 1);
  if (!ReadText(doc, "name", c->name) || !ReadText(doc, "defaultState", c->defaultState))
    return fail("\"name\" and \"defaultState\" are texts");

  if (doc.contains("parameters")) {
    const Json& ps = doc["parameters"];
    if (!ps.is_array()) return fail("\"parameters\" is not a list");
    for (const Json& pj : ps) {
      AnimatorParameter p;
      std::string type = "Float";
      if (!pj.is_object() || !ReadText(pj, "name", p.name) || p.name.empty() ||
          !ReadText(pj, "type", type))
        return fail("a parameter is not {name, type}");
      auto t = ParseEnum<AnimatorControllerParameterType>(type);
      if (!t) return fail("parameter '" + p.name + "' has the unknown type '" + type + "'");
      p.type = *t;
      if (pj.contains("default")) {
        const Json& d = pj["default"];
        if (d.is_boolean()) {
          p.defaultBool = d.get<bool>();
        } else if (d.is_number()) {
          // Casting a double outside the range of int is undefined, so 3e9 becomes 2147483647
          // first. A default of 0.5 is stored as float 0.5, int 0 and bool true.
          double v = std::clamp(d.get<double>(), -2147483648.0, 2147483647.0);
          p.defaultFloat = static_cast<float>(v);
          p.defaultInt = static_cast<int>(v);
          p.defaultBool = p.defaultFloat != 0;
        } else {
          return fail("parameter '" + p.name + "' has a bad default");
        }
      }
      c->parameters.push_back(std::move(p));
    }
  }

  auto readTransition = [&](const Json& tj, AnimatorTransition& t, std::string& error) {
    if (!tj.is_object() || !ReadText(tj, "to", t.to) || t.to.empty()) {
      error = "a transition has no \"to\"";
      return false;
    }
    // A duration of 0 is allowed and makes Update switch at once instead of blending.
    if (!ReadBool(tj, "hasExitTime", t.hasExitTime) || !ReadFloat(tj, "exitTime", t.exitTime) ||
        !ReadFloat(tj, "duration", t.duration) || t.duration < 0) {
      error = "the transition to '" + t.to + "' has a bad exit time or duration";
      return false;
    }
    if (tj.contains("conditions")) {
      if (!tj["conditions"].is_array()) {
        error = "the conditions of the transition to '" + t.to + "' are not a list";
        return false;
      }
      for (const Json& cj : tj["conditions"]) {
        AnimatorCondition cond;
        std::string mode = "If";
        if (!cj.is_object() || !ReadText(cj, "parameter", cond.parameter) ||
            !ReadText(cj, "mode", mode) || !ReadFloat(cj, "threshold", cond.threshold)) {
          error = "a condition of the transition to '" + t.to + "' is malformed";
          return false;
        }
        auto m = ParseEnum<AnimatorConditionMode>(mode);
        if (!m) {
          error = "unknown condition mode '" + mode + "'";
          return false;
        }
        cond.mode = *m;
        t.conditions.push_back(std::move(cond));
      }
    }
    return true;
  };

  // At least one state is needed because Rebuild starts from index 0 when no default state is
  // named.
  if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
    return fail("no \"states\"");
  for (const Json& sj : doc["states"]) {
    if (!sj.is_object()) return fail("a state is not an object");
    AnimatorStateData s;
    if (!ReadText(sj, "name", s.name) || s.name.empty()) return fail("a state has no name");
    std::string where = "state '" + s.name + "'";
    // Transitions and Play refer to states by name, so a name must be unique.
    if (c->FindState(s.name)) return fail(where + " is there twice");
    std::string clipPath;
    if (!ReadText(sj, "clip", clipPath)) return fail(where + ": \"clip\" is not a path");
    if (!clipPath.empty()) {
      s.clip = AnimationAssets::Current().Clip(clipPath);
      // A missing clip leaves a state that only takes its time.
    }
    // Set before ReadBool, which overwrites it if the document has its own "loop".
    s.loop = s.clip && s.clip->isLooping();
    if (!ReadFloat(sj, "length", s.length) || s.length < 0 || !ReadFloat(sj, "speed", s.speed) ||
        !ReadBool(sj, "loop", s.loop))
      return fail(where + " has a bad length, speed or loop");
    if (sj.contains("behaviours")) {
      if (!sj["behaviours"].is_array()) return fail(where + ": \"behaviours\" is not a list");
      for (const Json& bj : sj["behaviours"]) {
        std::string type;
        if (!bj.is_object() || !ReadText(bj, "type", type) || type.empty())
          return fail(where + ": a behaviour has no type");
        if (!StateMachineBehaviourRegistry::Has(type)) {
          Log::Error("State machine '" + src + "': " + where + " names the unknown behaviour '" +
                     type + "'");
          continue;
        }
        // A shared copy, because the factory below is called when doc may be long gone.
        auto fields = std::make_shared<Json>(bj.contains("fields") ? bj["fields"] : Json::object());
        // Made once here so that bad fields are reported once, with the file.
        StateMachineBehaviourRegistry::Create(type, fields.get(), src);
        // Each call makes a new behaviour, so animators on the same controller do not share
        // behaviour objects.
        s.behaviours.push_back([type, fields] {
          return StateMachineBehaviourRegistry::Create(type, fields.get(), {});
        });
      }
    }
    if (sj.contains("transitions")) {
      if (!sj["transitions"].is_array()) return fail(where + ": \"transitions\" is not a list");
      for (const Json& tj : sj["transitions"]) {
        AnimatorTransition t;
        std::string error;
        if (!readTransition(tj, t, error)) return fail(where + ": " + error);
        s.transitions.push_back(std::move(t));
      }
    }
    c->states.push_back(std::move(s));
  }
  if (doc.contains("anyStateTransitions")) {
    if (!doc["anyStateTransitions"].is_array())
      return fail("\"anyStateTransitions\" is not a list");
    for (const Json& tj : doc["anyStateTransitions"]) {
      AnimatorTransition t;
      std::string error;
      if (!readTransition(tj, t, error)) return fail(error);
      c->anyStateTransitions.push_back(std::move(t));
    }
  }
  // Transitions that could never be taken are reported and dropped; the rest still works.
  auto check = [&](std::vector<AnimatorTransition>& list, const std::string& from) {
    std::erase_if(list, [&](const AnimatorTransition& t) {
      std::string why;
      if (!c->FindState(t.to)) why = "leads to the unknown state '" + t.to + "'";
      if (!t.hasExitTime && t.conditions.empty()) why = "has neither an exit time nor conditions";
      for (const auto& cond : t.conditions) {
        auto p = std::find_if(c->parameters.begin(), c->parameters.end(),
                              [&](const AnimatorParameter& x) { return x.name == cond.parameter; });
        if (p == c->parameters.end()) why = "tests the unknown parameter '" + cond.parameter + "'";
      }
      if (why.empty()) return false;
      Log::Error("State machine '" + src + "': the transition from " + from + " " + why);
      return true;
    });
  };
  // Checked after the whole list is read, since a transition may lead to a state that comes later.
  for (auto& s : c->states) check(s.transitions, "'" + s.name + "'");
  check(c->anyStateTransitions, "any state");
  if (!c->defaultState.empty() && !c->FindState(c->defaultState))
    return fail("the default state '" + c->defaultState + "' does not exist");
  return c;
}

// ---- animator ----

struct Animator::Runtime {
  struct State {
    // Points into the states of controller below, so that list must not change while this Runtime
    // is in use.
    const AnimatorStateData* data = nullptr;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    detail::BoundClip bound;
  };
  // Keeps the state data alive when SetController swaps the animator's own pointer during an
  // Update.
  std::shared_ptr<AnimatorController> controller;
  std::vector<State> states;
  int current = -1;
  float time = 0;
  // Normalized time after the last step; -1 marks a state that was just entered and has not been
  // stepped.
  float prevNormalized = -1;
  // The state being blended in, or -1 outside a blend; elapsed and duration measure that blend.
  int next = -1;
  float nextTime = 0;
  float elapsed = 0, duration = 0;
  // The starting state's OnStateEnter waits for the first Update rather than running inside
  // Rebuild.
  bool enterPending = true;
  // Index asked for by Play, -1 for none; pendingTime goes with it and may be negative.
  int pendingPlay = -1;
  float pendingTime = 0;
  detail::PoseMixer mixer;
};

namespace {

// The whole part counts finished passes: 2.5 seconds into a 1 second state give 2.5. A state
// without length is done, at 1, as soon as its time is above 0.
float Normalized(const AnimatorStateData& s, float time) {
  float len = s.Length();
  if (len > 0) return time / len;
  return time > 0 ? 1.0f : 0.0f;
}

AnimatorStateInfo Info(const AnimatorStateData& s, float time) {
  AnimatorStateInfo i;
  i.name = s.name;
  i.shortNameHash = i.fullPathHash = Animator::StringToHash(s.name);
  i.normalizedTime = Normalized(s, time);
  i.speed = s.speed;
  // Length in playing time: 2 seconds at speed 0.5 last 4. Speed 0 keeps the plain length instead
  // of dividing by it.
  i.length = s.speed != 0 ? s.Length() / std::fabs(s.speed) : s.Length();
  i.loop = s.loop;
  return i;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char ch : name) {
    h ^= ch;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  // An inactive animator is left without a Runtime, and OnEnable builds it. Setting the same
  // controller again also starts over.
  if (IsActiveAndEnabled())
    Rebuild();
  else
    runtime_.reset();
}

void Animator::Rebuild() {
  values_.clear();
  runtime_.reset();
  if (!controller_ || controller_->states.empty()) return;
  for (const auto& p : controller_->parameters) {
    // Values of each type live in one float map: 1 or 0 for Bool, and a trigger starts unset
    // whatever its default.
    float v = p.defaultFloat;
    if (p.type == AnimatorControllerParameterType::Int) v = static_cast<float>(p.defaultInt);
    if (p.type == AnimatorControllerParameterType::Bool) v = p.defaultBool ? 1.0f : 0.0f;
    if (p.type == AnimatorControllerParameterType::Trigger) v = 0;
    values_[p.name] = v;
  }
  auto rt = std::make_shared<Runtime>();
  rt->controller = controller_;
  for (const auto& sd : controller_->states) {
    Runtime::State s;
    s.data = &sd;
    for (const auto& make : sd.behaviours)
      if (auto b = make()) s.behaviours.push_back(std::move(b));
    if (sd.clip) s.bound = detail::BoundClip(sd.clip, transform());
    rt->states.push_back(std::move(s));
  }
  rt->current = 0;
  if (!controller_->defaultState.empty())
    for (size_t i = 0; i < controller_->states.size(); ++i)
      if (controller_->states[i].name == controller_->defaultState)
        rt->current = static_cast<int>(i);
  runtime_ = std::move(rt);
}

// The pointers belong to the Runtime and end with it on a rebuild or when the animator is
// disabled.
std::vector<StateMachineBehaviour*> Animator::AllBehaviours() const {
  std::vector<StateMachineBehaviour*> out;
  if (!runtime_) return out;
  for (const auto& s : runtime_->states)
    for (const auto& b : s.behaviours) out.push_back(b.get());
  return out;
}

bool Animator::HasState(std::string_view stateName) const {
  return controller_ && controller_->FindState(stateName);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!runtime_) Rebuild();
  if (!runtime_) {
    Log::Warning("Animator on '" + gameObject()->Name() + "' has no state machine", this);
    return;
  }
  for (size_t i = 0; i < runtime_->states.size(); ++i) {
    if (runtime_->states[i].data->name != stateName) continue;
    // Just a request: the next Update carries it out, and a later Play before that replaces it.
    runtime_->pendingPlay = static_cast<int>(i);
    runtime_->pendingTime = normalizedTime;
    return;
  }
  Log::Warning(
      "Animator on '" + gameObject()->Name() + "': no state '" + std::string(stateName) + "'",
      this);
}

const AnimatorParameter* Animator::Param(std::string_view name,
                                         AnimatorControllerParameterType type,
                                         const char* op) const {
  if (controller_)
    for (const auto& p : controller_->parameters)
      if (p.name == name) {
        if (p.type == type) return &p;
        break;
      }
  Log::Warning("Animator on '" + gameObject()->Name() + "': " + op + " of '" + std::string(name) +
                   "', which is no parameter of that type",
               this);
  return nullptr;
}

// The trigger stays set until a transition that tests it is taken, or until ResetTrigger or a
// rebuild.
void Animator::SetTrigger(std::string_view name) {
  if (auto* p = Param(name, AnimatorControllerParameterType::Trigger, "SetTrigger"))
    values_[p->name] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = Param(name, AnimatorControllerParameterType::Trigger, "ResetTrigger"))
    values_[p->name] = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = Param(name, AnimatorControllerParameterType::Bool, "SetBool"))
    values_[p->name] = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (auto* p = Param(name, AnimatorControllerParameterType::Float, "SetFloat"))
    values_[p->name] = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (auto* p = Param(name, AnimatorControllerParameterType::Int, "SetInteger"))
    values_[p->name] = static_cast<float>(value);
}
bool Animator::GetBool(std::string_view name) const {
  // The getters do not check the type or warn: an unknown name reads as false or 0.
  auto it = values_.find(name);
  return it != values_.end() && it->second != 0;
}
// Update tests conditions through this for all parameter types, so a true Bool or a set trigger
// reads as 1.
float Animator::GetFloat(std::string_view name) const {
  auto it = values_.find(name);
  return it != values_.end() ? it->second : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  // Truncates towards zero, so a Float parameter at 2.7 reads as 2.
  return static_cast<int>(GetFloat(name));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  if (!runtime_ || runtime_->current < 0) return {};
  return Info(*runtime_->states[runtime_->current].data, runtime_->time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int) const {
  if (!runtime_ || runtime_->next < 0) return {};
  return Info(*runtime_->states[runtime_->next].data, runtime_->nextTime);
}

bool Animator::IsInTransition(int) const {
  return runtime_ && runtime_->next >= 0;
}

void Animator::Update(float deltaTime) {
  if (!runtime_) Rebuild();
  // A local share keeps the Runtime alive until this returns, even if a callback drops it.
  std::shared_ptr<Runtime> rt = runtime_;
  if (!rt) return;
  Ref<Animator> self(this);
  // Behaviours may switch the object off, play or rebuild; what follows then is dropped.
  auto alive = [&] { return self && runtime_ == rt; };
  // which selects the callback: 0 enter, 1 update, 2 exit. A false result means this Update has
  // lost its Runtime, and the caller must return without touching anything more.
  auto call = [&](int index, float time, int which) {
    Runtime::State& s = rt->states[index];
    AnimatorStateInfo info = Info(*s.data, time);
    for (size_t i = 0; i < s.behaviours.size() && alive(); ++i) {
      StateMachineBehaviour& b = *s.behaviours[i];
      if (which == 0) b.OnStateEnter(*this, info, 0);
      if (which == 1) b.OnStateUpdate(*this, info, 0);
      if (which == 2) b.OnStateExit(*this, info, 0);
    }
    return alive();
  };
  float dt = deltaTime * speed;

  if (rt->enterPending) {
    // Cleared before the callback, so a nested Update would not enter the state twice.
    rt->enterPending = false;
    if (!call(rt->current, rt->time, 0)) return;
  }
  if (rt->pendingPlay >= 0) {
    int target = rt->pendingPlay;
    float nt = rt->pendingTime;
    // Cleared before the callbacks below, so a Play made from one is kept for the next Update.
    rt->pendingPlay = -1;
    const AnimatorStateData& td = *rt->states[target].data;
    // Play cuts a running blend short; the incoming state had its enter call already and so gets
    // its exit.
    if (rt->next >= 0) {
      int n = rt->next;
      rt->next = -1;
      if (!call(n, rt->nextTime, 2)) return;
    }
    // Playing the current state moves its time without exit or enter calls; a negative time leaves
    // it running on. With length 2, 0.5 sets the time to 1.
    if (target == rt->current) {
      if (nt >= 0) {
        rt->time = nt * td.Length();
        rt->prevNormalized = nt > 0 ? nt : -1;
      }
    } else {
      // The old index and time are saved and the fields switched first, so callbacks that query
      // the animator see the new state while the exit info describes the old one.
      int old = rt->current;
      float oldTime = rt->time;
      rt->current = target;
      rt->time = std::max(nt, 0.0f) * td.Length();
      rt->prevNormalized = nt > 0 ? nt : -1;
      if (!call(old, oldTime, 2)) return;
      if (!call(target, rt->time, 0)) return;
    }
  }

  const AnimatorStateData* cur = rt->states[rt->current].data;
  float n0 = rt->prevNormalized;
  rt->time += dt * cur->speed;
  float n1 = Normalized(*cur, rt->time);
  rt->prevNormalized = n1;
  if (rt->next >= 0) {
    rt->nextTime += dt * rt->states[rt->next].data->speed;
    // The absolute value lets a blend finish when the animator plays backwards.
    rt->elapsed += std::fabs(dt);
    if (rt->elapsed >= rt->duration) {
      // The incoming state takes over with the time it has reached. It was entered when the blend
      // began, so just the old state's exit is due.
      int old = rt->current;
      float oldTime = rt->time;
      rt->current = rt->next;
      rt->time = rt->nextTime;
      // Starts from the time already played, so an exit time crossed in a looping state during the
      // blend is not counted afterwards.
      rt->prevNormalized = Normalized(*rt->states[rt->current].data, rt->time);
      rt->next = -1;
      if (!call(old, oldTime, 2)) return;
    }
  } else {
    // The exit time, if used, and each condition must hold; transitions are not tested while a
    // blend runs.
    auto holds = [&](const AnimatorTransition& t) {
      if (t.hasExitTime) {
        bool passed;
        // With exit time 0.75, a step from 1.7 to 1.8 raises floor(n - 0.75) from 0 to 1 and
        // passes; one from 1.8 to 1.9 does not. A state just entered has n0 = -1 and takes the
        // plain comparison.
        if (cur->loop && t.exitTime < 1 && n0 >= 0) {
          // Each pass crosses the exit time once.
          passed = std::floor(n1 - t.exitTime) > std::floor(n0 - t.exitTime);
        } else {
          // An exit time of 1 or more counts whole passes and keeps holding once reached, as it
          // does in a state that does not loop.
          passed = n1 >= t.exitTime;
        }
        if (!passed) return false;
      }
      for (const auto& c : t.conditions) {
        float v = GetFloat(c.parameter);
        bool ok = false;
        switch (c.mode) {
          case AnimatorConditionMode::If:
            ok = v != 0;
            break;
          case AnimatorConditionMode::IfNot:
            ok = v == 0;
            break;
          case AnimatorConditionMode::Greater:
            ok = v > c.threshold;
            break;
          case AnimatorConditionMode::Less:
            ok = v < c.threshold;
            break;
          case AnimatorConditionMode::Equals:
            ok = v == c.threshold;
            break;
          case AnimatorConditionMode::NotEqual:
            ok = v != c.threshold;
            break;
        }
        if (!ok) return false;
      }
      return true;
    };
    const AnimatorTransition* taken = nullptr;
    // Tested before the state's own transitions, and the first match wins. Skipping the current
    // state keeps a condition that stays true from restarting it over and over.
    for (const auto& t : rt->controller->anyStateTransitions)
      if (t.to != cur->name && holds(t)) {
        taken = &t;
        break;
      }
    if (!taken)
      for (const auto& t : cur->transitions)
        if (holds(t)) {
          taken = &t;
          break;
        }
    if (taken) {
      // A transition uses up the triggers it tested.
      for (const auto& c : taken->conditions)
        for (const auto& prm : rt->controller->parameters)
          if (prm.name == c.parameter && prm.type == AnimatorControllerParameterType::Trigger)
            values_[prm.name] = 0;
      int to = 0;
      for (size_t i = 0; i < rt->states.size(); ++i)
        if (rt->states[i].data->name == taken->to) to = static_cast<int>(i);
      if (taken->duration > 0) {
        // The old state stays current until the blend ends, and the new one is entered now.
        rt->next = to;
        rt->nextTime = 0;
        rt->elapsed = 0;
        rt->duration = taken->duration;
        if (!call(to, 0, 0)) return;
      } else {
        int old = rt->current;
        float oldTime = rt->time;
        rt->current = to;
        rt->time = 0;
        rt->prevNormalized = -1;
        if (!call(old, oldTime, 2)) return;
        if (!call(to, 0, 0)) return;
      }
    }
  }

  // Runs after the transitions, so a state taken in this Update also gets its first update call
  // now; in a blend both states get one.
  if (!call(rt->current, rt->time, 1)) return;
  if (rt->next >= 0 && !call(rt->next, rt->nextTime, 1)) return;

  // Pose.
  auto clipTime = [](const AnimatorStateData& s, float time) {
    float len = s.Length();
    if (len <= 0) return 0.0f;
    // A loop of length 2 at time 5 samples 1; without loop it stays at 2.
    return s.loop ? Mathf::Repeat(time, len) : std::clamp(time, 0.0f, len);
  };
  Runtime::State& cs = rt->states[rt->current];
  // Weight of the incoming state: 0.1 into a blend of 0.4 gives 0.25, leaving 0.75 to the current
  // one.
  float blend = rt->next >= 0 && rt->duration > 0 ? std::min(1.0f, rt->elapsed / rt->duration) : 0;
  bool any = cs.data->clip || (rt->next >= 0 && rt->states[rt->next].data->clip);
  if (!any) return;
  // The mixer is kept between updates, so the previous inputs have to go first.
  rt->mixer.Reset();
  if (cs.data->clip) rt->mixer.AddClip(cs.bound, clipTime(*cs.data, rt->time), 1.0f - blend);
  if (rt->next >= 0) {
    Runtime::State& ns = rt->states[rt->next];
    if (ns.data->clip) rt->mixer.AddClip(ns.bound, clipTime(*ns.data, rt->nextTime), blend);
  }
  rt->mixer.Apply();
}

void Animator::Tick(float dt, float unscaledDt) {
  Update(updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
}

void Animator::OnEnable() {
  Rebuild();
  AnimationSystem::Get().Add(this);
}

void Animator::OnDisable() {
  // Find rather than Get, so that disabling does not create a system during shutdown.
  if (AnimationSystem* sys = AnimationSystem::Find()) sys->Remove(this);
  // Enabling again starts over in the default state, with fresh behaviours.
  runtime_.reset();
}

void Animator::FieldsImpl(Archive& a) {
  // The Runtime and the parameter values are not stored, so a copy begins in the default state
  // with default values.
  a("controller", controller_);
  a("speed", speed);
  a("updateMode", updateMode);
}

}  // namespace engine
