#pragma once
// The live state of the engine: objects, scenes, routines, time and the per-frame order.
//
// One frame, in this order:
//   1. time advances; systems' PreUpdate (input, scene loading)
//   2. Start of components waiting for it
//   3. Update of every enabled component on an active object
//   4. routines waiting for the next frame, seconds or a condition; systems' PostUpdate
//      (animation sampling, particles)
//   5. LateUpdate
//   6. systems' PostLateUpdate (contacts)
//   7. routines waiting for the end of the frame
//   8. destruction of what was destroyed during the frame
//   9. systems' EndOfFrame (stored preferences are written here)
// Drawing follows, outside the world, when a window exists.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

// A piece of the engine that works at fixed points of the frame (physics, input, audio).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void PreUpdate() {}
  virtual void PostUpdate() {}
  virtual void PostLateUpdate() {}
  virtual void EndOfFrame() {}
  // Lower runs first within a phase.
  virtual int Order() const { return 0; }
};

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  Coroutine Start(Component* host, std::string name, Routine routine);
  void Stop(uint64_t id);
  void StopNamed(Component* host, std::string_view name);
  void StopAll(Component* host);
  bool IsRunning(uint64_t id) const;
  // Resumes what waits for frames, seconds or conditions (endOfFrame false) or for the end of
  // the frame (true).
  void RunPhase(bool endOfFrame);
  size_t Count() const;
  void Clear();

 private:
  struct Entry;
  void Finish(Entry& e);
  void Cleanup();
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<uint64_t, Entry*> byId_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* TryCurrent();

  // Runs one frame of the given real seconds (game time moves by seconds * time scale).
  void Frame(double seconds);
  long FrameCount() const { return frameCount_; }

  // Time.
  float deltaTime = 0, unscaledDeltaTime = 0;
  double gameTime = 0, unscaledTime = 0;
  float timeScale = 1;
  // Real time read by real-time waits; in fixed-step runs it is the sum of the steps.
  double RealtimeSinceStartup() const;
  void SetRealClock(bool real) { realClock_ = real; }

  // Systems.
  template <class S, class... Args>
  S* AddSystem(Args&&... args) {
    auto s = std::make_unique<S>(std::forward<Args>(args)...);
    S* raw = s.get();
    AddSystem(std::unique_ptr<WorldSystem>(std::move(s)));
    return raw;
  }
  void AddSystem(std::unique_ptr<WorldSystem> system);
  template <class S>
  S* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* p = dynamic_cast<S*>(s.get())) return p;
    for (const auto& s : pendingSystems_)
      if (auto* p = dynamic_cast<S*>(s.get())) return p;
    return nullptr;
  }

  // Plain objects that live as long as the world (the game's single instances).
  template <class T>
  T* FindService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T, class... Args>
  T& Service(Args&&... args) {
    if (T* t = FindService<T>()) return *t;
    auto p = std::shared_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = p.get();
    services_[std::type_index(typeid(T))] = p;
    serviceOrder_.push_back(std::type_index(typeid(T)));
    return *raw;
  }
  template <class T>
  void SetService(std::shared_ptr<T> p) {
    auto key = std::type_index(typeid(T));
    if (!services_.count(key)) serviceOrder_.push_back(key);
    services_[key] = std::move(p);
  }
  template <class T>
  void ResetService() {
    services_.erase(std::type_index(typeid(T)));
  }

  // Application events, sent to every component on an active object.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Scenes.
  Scene* ActiveScene() const { return activeScene_; }
  void SetActiveScene(Scene* s);
  Scene* PersistentScene() const { return persistentScene_; }
  Scene* TemplateScene() const { return templateScene_; }
  Scene* FindScene(std::string_view name) const;
  std::vector<Scene*> Scenes() const;
  Scene* CreateScene(std::string name, bool loaded);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode);
  Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  void AddSceneLoadedListener(std::function<void(Scene&)> l) {
    sceneLoaded_.push_back(std::move(l));
  }
  // Objects built from scene or template data that are not yet placed.
  GameObject* BuildObjects(const Json& node, Scene* scene, Transform* parent,
                           std::string_view source);

  RoutineScheduler& Routines() { return routines_; }
  const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return objects_; }
  // Changes whenever a search by type may find something it did not before: a component
  // added, a scene loaded, objects moved into another scene. A search that found nothing need
  // not walk every object again while this stays the same.
  static uint64_t FindableVersion() { return findableVersion_; }
  static void NoteFindableChange() { ++findableVersion_; }

  // Objects pending destruction are destroyed now (normally at the end of the frame).
  void FlushDestroyed();
  // Only for objects no callback can be walking (fresh, unplaced ones).
  void DestroyImmediate(GameObject* go) { DestroyNow(go); }

  // --- used by the object model ---
  GameObject* NewObject(std::string name, Scene* scene);
  void QueueDestroy(GameObject* go);
  void QueueDestroy(Component* c);
  void QueueStart(Component* c);
  void AddUpdater(Component* c);
  void RemoveUpdater(Component* c);
  void MoveToScene(GameObject* root, Scene* scene);

 private:
  struct LoadJob;
  void ProcessLoads();
  bool StepJob(LoadJob& job);
  void RunStarts();
  void RunUpdates(bool late);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void ActivateScene(Scene* s);
  void UnloadNow(Scene* s);
  void CompactUpdaters();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* defaultScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  Scene* templateScene_ = nullptr;
  int nextSceneHandle_ = 1;
  std::vector<std::unique_ptr<LoadJob>> loads_;
  std::vector<std::function<void(Scene&)>> sceneLoaded_;

  std::vector<Ref<Component>> startQueue_;
  std::vector<Component*> updaters_, lateUpdaters_;
  bool updatersDirty_ = false;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> destroyComponentQueue_;

  void MergePendingSystems();
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::vector<std::unique_ptr<WorldSystem>> pendingSystems_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::type_index> serviceOrder_;
  RoutineScheduler routines_;

  long frameCount_ = 0;
  static uint64_t findableVersion_;
  bool realClock_ = false;
  double realStart_ = 0;
  bool inFrame_ = false;
  World* previous_ = nullptr;
};

}  // namespace engine
