#pragma once
// Scenes: sets of root objects loaded from assets/Scenes/<name>.json, additively and over
// several frames, with activation held back until allowed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  const std::string& Name() const { return name_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<GameObject*>& RootObjects() const { return roots_; }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  int handle_ = 0;
  bool loaded_ = false;
  bool persistent_ = false;  // the scene of objects kept across loads
  bool hidden_ = false;      // holds templates; never active
  bool unloading_ = false;
  std::vector<GameObject*> roots_;
};

class AsyncOperation {
 public:
  // 0..0.9 while loading; stays at 0.9 until activation is allowed; 1 when done.
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool allowSceneActivation = true;
  // Failed to load: the operation is done and no scene was added.
  bool Failed() const { return failed_; }
  // Runs once, when the operation is done.
  std::function<void(AsyncOperation&)> completed;

 private:
  friend class World;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(
      std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
  // Loads and activates at once; null when the scene file is missing or malformed.
  static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  static Scene* GetSceneByName(std::string_view name);
  static Scene* GetActiveScene();
  static void SetActiveScene(Scene* scene);
  static int SceneCount();  // loaded scenes, the persistent one excluded
  static Scene* GetSceneAt(int index);
  // Raised after a scene has been activated.
  static void AddSceneLoadedListener(std::function<void(Scene&)> listener);
};

}  // namespace engine
