/*
 * Owns the objects, scenes, systems and services and advances them one Frame at a time. Components
 * queued by QueueStart get their Start, then enter the updater lists that RunUpdates walks.
 * Destruction takes two steps: QueueDestroy marks and queues, FlushDestroyed deletes. Scene loads
 * are jobs that StepJob moves forward bit by bit until ActivateScene switches the objects on.
 * Callbacks may add or remove things during these walks, so lists are swapped, copied or walked by
 * index. SceneManager and Time forward to the current world.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Time.h"

namespace engine {

// Shared by all worlds and only ever counted up, so a remembered value stays comparable when one
// world replaces another.
uint64_t World::findableVersion_ = 1;

namespace {
// The newest living world. Each world remembers the one before it in previous_ and restores it on
// destruction, so nested worlds have to be destroyed in reverse order of creation.
World* gCurrent = nullptr;

// The steady clock does not jump when the system time is changed, but its zero point is arbitrary,
// so only differences have a meaning.
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

World::World() {
  previous_ = gCurrent;
  gCurrent = this;
  realStart_ = SteadySeconds();
  persistentScene_ = CreateScene("DontDestroyOnLoad", true);
  persistentScene_->persistent_ = true;
  // Not loaded, so NewObject leaves objects made here inactive; hidden, so scene searches and
  // Scenes() pass it over.
  templateScene_ = CreateScene("Templates", false);
  templateScene_->hidden_ = true;
  // The default scene gives activeScene_ a value before anything is loaded. A Single load leaves
  // it in place.
  activeScene_ = defaultScene_ = CreateScene("Untitled", true);
}

World::~World() {
  // Every object hears OnDisable and OnDestroy while systems and services still exist.
  for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
    // OnDestroy may create new objects, hence several passes. Only roots are queued, since
    // QueueDestroy and DestroyNow take the whole subtree with them.
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
      if (!o->transform()->Parent()) roots.push_back(o.get());
    for (GameObject* r : roots) QueueDestroy(r);
    FlushDestroyed();
  }
  objects_.clear();
  routines_.Clear();
  pendingSystems_.clear();
  while (!systems_.empty()) systems_.pop_back();
  // Services go in reverse order of creation, so a later one can still use an earlier one while it
  // is torn down. A key already removed by ResetService is erased a second time without effect.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  services_.clear();
  Resources::ClearCaches();
  // Restored last, so callbacks and destructors above still reach this world through Current().
  gCurrent = previous_;
}

World& World::Current() {
  if (!gCurrent) {
    Log::Error("No engine world exists; creating one");
    // The constructor makes the fallback current, so later calls return it through gCurrent
    // without logging again.
    static World fallback;
    return fallback;
  }
  return *gCurrent;
}

World* World::TryCurrent() {
  return gCurrent;
}

double World::RealtimeSinceStartup() const {
  // Without the real clock this equals the sum of the frame steps, so waits on real time give the
  // same result however fast the frames are run.
  return realClock_ ? SteadySeconds() - realStart_ : unscaledTime;
}

void World::AddSystem(std::unique_ptr<WorldSystem> system) {
  // A system made during a phase joins at the next phase, so no phase runs one twice.
  pendingSystems_.push_back(std::move(system));
  if (!inFrame_) MergePendingSystems();
}

void World::MergePendingSystems() {
  if (pendingSystems_.empty()) return;
  for (auto& s : pendingSystems_) systems_.push_back(std::move(s));
  pendingSystems_.clear();
  // A stable sort keeps systems of equal Order in the order they were added: with orders 0 and 10
  // present, a new 0 lands between them.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void World::Frame(double seconds) {
  inFrame_ = true;
  ++frameCount_;
  unscaledDeltaTime = static_cast<float>(seconds);
  // With a step of 0.02 and a time scale of 0.5, deltaTime is 0.01 while unscaledDeltaTime stays
  // 0.02. At scale 0 game time stands still and frames go on.
  deltaTime = static_cast<float>(seconds * timeScale);
  gameTime += deltaTime;
  unscaledTime += seconds;

  // Loads come before RunStarts, so a Start queued while a scene activates still runs in this
  // frame.
  ProcessLoads();
  MergePendingSystems();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PreUpdate();
  RunStarts();
  RunUpdates(false);
  routines_.RunPhase(false);
  MergePendingSystems();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PostUpdate();
  RunUpdates(true);
  MergePendingSystems();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PostLateUpdate();
  routines_.RunPhase(true);
  FlushDestroyed();
  MergePendingSystems();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
  if (Prefs::Dirty()) Prefs::Save();
  // Done only after both update passes, because moving entries while RunUpdates walks by index
  // would skip or repeat components.
  CompactUpdaters();
  inFrame_ = false;
}

void World::RunStarts() {
  while (!startQueue_.empty()) {
    // Each round takes the whole queue, so a Start that queues further Starts fills a fresh vector
    // and those run in the same frame too.
    std::vector<Ref<Component>> queue;
    queue.swap(startQueue_);
    for (auto& r : queue) {
      Component* c = r.Get();
      if (!c) continue;
      // Cleared before the tests below, so a component that was disabled before its Start can be
      // queued again when it is enabled later.
      c->startQueued_ = false;
      if (c->started_ || c->destroyed_ || c->destroyPending_ || !c->onEnableCalled_) continue;
      // Set before the call, so QueueStart ignores this component if Start itself disables and
      // enables it.
      c->started_ = true;
      c->Start();
      // Updates begin only after Start, and only if Start left the component enabled.
      if (c->onEnableCalled_ && !c->destroyed_) AddUpdater(c);
    }
  }
}

void World::RunUpdates(bool late) {
  auto& list = late ? lateUpdaters_ : updaters_;
  // The size is read again each time round, so a component added by another's Update is reached in
  // the same pass.
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || c->destroyPending_) continue;
    long& last = late ? c->lastLateFrame_ : c->lastUpdateFrame_;
    // A component removed and added again during the pass gets a new slot at the end of the list.
    // The frame stamp keeps it from being updated twice in one frame.
    if (last == frameCount_) continue;
    last = frameCount_;
    if (late)
      c->LateUpdate();
    else
      c->Update();
  }
}

void World::QueueStart(Component* c) {
  if (c->startQueued_ || c->started_) return;
  c->startQueued_ = true;
  startQueue_.emplace_back(c);
}

void World::AddUpdater(Component* c) {
  const TypeInfo& t = c->Type();
  // A slot of -1 means not listed, so repeated calls add nothing, and types without an Update take
  // no place in the list.
  if (t.HasUpdate() && c->updateSlot_ < 0) {
    c->updateSlot_ = static_cast<int>(updaters_.size());
    updaters_.push_back(c);
  }
  if (t.HasLateUpdate() && c->lateSlot_ < 0) {
    c->lateSlot_ = static_cast<int>(lateUpdaters_.size());
    lateUpdaters_.push_back(c);
  }
}

void World::RemoveUpdater(Component* c) {
  if (c->updateSlot_ >= 0) {
    // The entry is nulled, not erased, because RunUpdates may be walking the list and the other
    // components' slots must stay right. CompactUpdaters closes the gaps later.
    updaters_[c->updateSlot_] = nullptr;
    c->updateSlot_ = -1;
    updatersDirty_ = true;
  }
  if (c->lateSlot_ >= 0) {
    lateUpdaters_[c->lateSlot_] = nullptr;
    c->lateSlot_ = -1;
    updatersDirty_ = true;
  }
}

void World::CompactUpdaters() {
  if (!updatersDirty_) return;
  updatersDirty_ = false;
  auto compact = [](std::vector<Component*>& list, bool late) {
    size_t j = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      // Order is kept and each moved component learns its new place: [A, null, B] becomes [A, B]
      // and the slot of B goes from 2 to 1.
      list[j] = list[i];
      (late ? list[j]->lateSlot_ : list[j]->updateSlot_) = static_cast<int>(j);
      ++j;
    }
    list.resize(j);
  };
  compact(updaters_, false);
  compact(lateUpdaters_, true);
}

GameObject* World::NewObject(std::string name, Scene* scene) {
  if (!scene) scene = activeScene_;
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* raw = go.get();
  // The object's place in objects_, which lets DestroyNow remove it without a search. Whoever
  // moves an entry must update it.
  raw->worldIndex_ = objects_.size();
  objects_.push_back(std::move(go));
  auto t = std::make_unique<Transform>();
  raw->transform_ = t.get();
  t->gameObject_ = raw;
  // The Transform is set up here and marked as awoken and started, so QueueStart passes it over.
  t->awoken_ = true;
  t->started_ = true;
  raw->components_.push_back(std::move(t));
  NoteFindableChange();
  scene->roots_.push_back(raw);
  // In a scene still loading the object stays inactive until ActivateScene turns its root on.
  raw->activeInHierarchy_ = scene->loaded_;
  return raw;
}

void World::QueueDestroy(GameObject* go) {
  if (go->destroyPending_) return;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // The whole subtree is marked at once, so RunStarts and RunUpdates skip it for the rest of the
    // frame, but only the top object is queued. A later QueueDestroy on a descendant returns
    // early.
    g->destroyPending_ = true;
    for (auto& c : g->components_) c->destroyPending_ = true;
    for (Transform* t : g->transform_->Children()) stack.push_back(t->gameObject());
  }
  destroyQueue_.emplace_back(go);
}

void World::QueueDestroy(Component* c) {
  if (c->destroyPending_) return;
  c->destroyPending_ = true;
  destroyComponentQueue_.emplace_back(c);
}

void World::FlushDestroyed() {
  // OnDestroy may queue more destruction, which the next round picks up. The limit of 64 rounds
  // stops callbacks that keep feeding each other; what is left stays queued for the next flush.
  for (int guard = 0; guard < 64; ++guard) {
    if (destroyQueue_.empty() && destroyComponentQueue_.empty()) return;
    std::vector<Ref<Component>> comps;
    comps.swap(destroyComponentQueue_);
    for (auto& r : comps)
      if (Component* c = r.Get()) DestroyComponentNow(c);
    std::vector<Ref<GameObject>> gos;
    gos.swap(destroyQueue_);
    for (auto& r : gos)
      if (GameObject* g = r.Get()) DestroyNow(g);
  }
  Log::Error("Destruction kept queueing more destruction; giving up for this frame");
}

void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject_;
  // OnDisable comes before OnDestroy, and OnDestroy is called only for a component that was
  // awoken.
  if (c->onEnableCalled_) c->DisableNow();
  if (c->awoken_ && !c->destroyed_) {
    c->destroyed_ = true;
    c->OnDestroy();
  }
  c->destroyed_ = true;
  if (c->routineCount_ > 0) routines_.StopAll(c);
  RemoveUpdater(c);
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Ownership is taken out first, so the component is deleted at the end of this block, when the
    // list no longer contains it.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    owned->ReleaseHandle();
  }
}

void World::DestroyNow(GameObject* go) {
  go->RefreshActive(false);
  std::vector<GameObject*> order;  // children before parents
  // Each object is pushed twice: first to expand its children, then to be written to the order
  // after them. For A with children B and C the order is C, B, A.
  std::vector<std::pair<GameObject*, bool>> stack{{go, false}};
  while (!stack.empty()) {
    auto [g, expanded] = stack.back();
    stack.pop_back();
    if (expanded) {
      order.push_back(g);
      continue;
    }
    stack.push_back({g, true});
    for (Transform* t : g->transform_->Children()) stack.push_back({t->gameObject(), false});
  }
  for (GameObject* g : order) {
    g->destroyPending_ = true;
    // Every OnDestroy in the subtree runs before anything is deleted, so callbacks can still reach
    // their parents and siblings. The index loop allows a callback to add components.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
      }
      c->destroyed_ = true;
      if (c->routineCount_ > 0) routines_.StopAll(c);
      RemoveUpdater(c);
    }
  }
  // Detach the root from its parent or scene.
  Transform* t = go->transform_;
  if (Transform* p = t->parent_) {
    auto& kids = p->children_;
    kids.erase(std::find(kids.begin(), kids.end(), t));
    t->parent_ = nullptr;
  } else if (go->scene_) {
    auto& roots = go->scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), go);
    if (it != roots.end()) roots.erase(it);
  }
  // All handles are released before the first deletion, so the deletions below start with the
  // whole subtree already let go.
  for (GameObject* g : order) {
    for (auto& c : g->components_) c->ReleaseHandle();
    g->ReleaseHandle();
  }
  for (GameObject* g : order) {
    size_t idx = g->worldIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
    if (idx + 1 != objects_.size()) {
      // The last object fills the gap, so removal costs the same at any size. With 5 objects,
      // removing index 1 moves the one at 4 to 1 and corrects its worldIndex_. The order of
      // objects_ is therefore not the order of creation.
      objects_[idx] = std::move(objects_.back());
      objects_[idx]->worldIndex_ = idx;
    }
    objects_.pop_back();
  }
}

void World::MoveToScene(GameObject* root, Scene* scene) {
  // Only roots are listed in a scene, so a child is detached from its parent first.
  if (root->transform_->Parent()) root->transform_->SetParent(nullptr, true);
  Scene* old = root->scene_;
  if (old == scene) return;
  if (old) {
    auto& roots = old->roots_;
    auto it = std::find(roots.begin(), roots.end(), root);
    if (it != roots.end()) roots.erase(it);
  }
  scene->roots_.push_back(root);
  std::vector<Transform*> stack{root->transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->scene_ = scene;
    for (Transform* c : t->Children()) stack.push_back(c);
  }
  // Only a move from an unloaded scene, or from none, into a loaded one lets a search find more
  // than before.
  if (scene->loaded_ && !(old && old->loaded_)) NoteFindableChange();
  // Runs after the whole subtree has its new scene, so callbacks it triggers already see the right
  // one.
  root->RefreshActive(scene->loaded_);
}

void World::SendApplicationPause(bool paused) {
  // Handlers may create or destroy objects, so the receivers are collected as Refs first and
  // tested again before each call.
  std::vector<Ref<Component>> all;
  for (const auto& o : objects_)
    if (o->activeInHierarchy_)
      for (const auto& c : o->components_) all.emplace_back(c.get());
  for (auto& r : all)
    if (Component* c = r.Get(); c && c->gameObject()->ActiveInHierarchy())
      c->OnApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
  std::vector<Ref<Component>> all;
  for (const auto& o : objects_)
    if (o->activeInHierarchy_)
      for (const auto& c : o->components_) all.emplace_back(c.get());
  for (auto& r : all)
    if (Component* c = r.Get(); c && c->gameObject()->ActiveInHierarchy())
      c->OnApplicationFocus(focused);
}

void World::SendApplicationQuit() {
  std::vector<Ref<Component>> all;
  for (const auto& o : objects_)
    if (o->activeInHierarchy_)
      for (const auto& c : o->components_) all.emplace_back(c.get());
  // Unlike pause and focus, activity is not tested again here: a component whose object an earlier
  // handler switched off is still told.
  for (auto& r : all)
    if (Component* c = r.Get()) c->OnApplicationQuit();
}

// ---------------------------------------------------------------- scenes

Scene* World::CreateScene(std::string name, bool loaded) {
  auto s = std::make_unique<Scene>();
  s->name_ = std::move(name);
  // Handles count up from 1 and are not reused after a scene is unloaded.
  s->handle_ = nextSceneHandle_++;
  s->loaded_ = loaded;
  NoteFindableChange();
  Scene* raw = s.get();
  scenes_.push_back(std::move(s));
  return raw;
}

void World::SetActiveScene(Scene* s) {
  if (s && s->loaded_ && !s->hidden_) activeScene_ = s;
}

// A scene that is still loading is found as well, while one being unloaded is not, so its name is
// free for a new load.
Scene* World::FindScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (!s->hidden_ && !s->persistent_ && s->name_ == name && !s->unloading_) return s.get();
  return nullptr;
}

std::vector<Scene*> World::Scenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (!s->hidden_) out.push_back(s.get());
  return out;
}

// State of one load between frames. Stage 0 reads and parses, stage 1 builds the roots in batches,
// stage 2 waits for permission to activate. The document and the builder live here because stage 1
// spans several steps.
struct World::LoadJob {
  std::shared_ptr<AsyncOperation> op;
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Additive;
  bool unload = false;
  int stage = 0;
  std::optional<Json> doc;
  Scene* scene = nullptr;
  std::unique_ptr<SceneBuilder> builder;
  size_t nextRoot = 0;
};

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto job = std::make_unique<LoadJob>();
  job->op = std::make_shared<AsyncOperation>();
  job->name = std::string(name);
  job->mode = mode;
  auto op = job->op;
  // Nothing is read yet: work starts when ProcessLoads reaches the job, which leaves the caller
  // time to set the operation's callback or hold back activation.
  loads_.push_back(std::move(job));
  return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(std::string_view name) {
  auto job = std::make_unique<LoadJob>();
  job->op = std::make_shared<AsyncOperation>();
  job->name = std::string(name);
  job->unload = true;
  auto op = job->op;
  Scene* s = FindScene(name);
  if (!s) {
    Log::Error("Cannot unload scene '" + std::string(name) + "': it is not loaded");
    op->done_ = true;
    op->failed_ = true;
    op->progress_ = 1;
    return op;
  }
  // Marked at once, though the objects live until the job runs, so a second request for the same
  // name fails instead of queueing the scene twice.
  s->unloading_ = true;
  job->scene = s;
  loads_.push_back(std::move(job));
  return op;
}

Scene* World::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  LoadJob job;
  job.op = std::make_shared<AsyncOperation>();
  job.name = std::string(name);
  job.mode = mode;
  // Goes through the same stages as an asynchronous load, but within one call and outside loads_.
  while (!StepJob(job)) {
  }
  return job.op->Failed() ? nullptr : job.scene;
}

void World::ProcessLoads() {
  // Each job advances one step per call. After an erase the next job sits at the same index, so i
  // stays.
  for (size_t i = 0; i < loads_.size();) {
    if (StepJob(*loads_[i]))
      loads_.erase(loads_.begin() + i);
    else
      ++i;
  }
}

bool World::StepJob(LoadJob& j) {
  bool finished = false;
  if (j.unload) {
    UnloadNow(j.scene);
    j.op->progress_ = 1;
    j.op->done_ = true;
    finished = true;
  } else if (j.stage == 0) {
    std::string path = "Scenes/" + j.name;
    auto text = Resources::LoadText(path);
    if (text)
      j.doc = ParseJson(*text, path);
    else
      Log::Error("Scene '" + path + "' was not found");
    if (!j.doc || !j.doc->is_object()) {
      if (j.doc) Log::Error("Scene '" + path + "' is not a JSON object");
      j.op->failed_ = true;
      j.op->done_ = true;
      j.op->progress_ = 1;
      finished = true;
    } else {
      // Created unloaded, so the objects built over the next steps stay inactive and no callbacks
      // run on a half-built scene.
      j.scene = CreateScene(j.name, false);
      j.builder = std::make_unique<SceneBuilder>(*this, path);
      j.stage = 1;
      j.op->progress_ = 0.1f;
    }
  } else if (j.stage == 1) {
    const Json* objs = nullptr;
    auto it = j.doc->find("objects");
    if (it != j.doc->end() && it->is_array()) objs = &*it;
    size_t total = objs ? objs->size() : 0;
    // A quarter of the roots, rounded up: 10 roots give batches of 3, 3, 3 and 1, with progress
    // 0.34 after the first. An empty scene gets by with one step.
    size_t batch = std::max<size_t>(1, (total + 3) / 4);
    for (size_t n = 0; n < batch && j.nextRoot < total; ++n, ++j.nextRoot)
      j.builder->BuildRoot((*objs)[j.nextRoot], j.scene);
    j.op->progress_ = 0.1f + 0.8f * (total ? static_cast<float>(j.nextRoot) / total : 1.0f);
    if (j.nextRoot >= total) {
      // References may point to roots of a later batch, so they are resolved only once all are
      // built.
      j.builder->ResolveReferences();
      j.op->progress_ = 0.9f;
      j.stage = 2;
    }
  }
  // Not an else branch: the step that builds the last batch can also activate. Otherwise the job
  // waits at progress 0.9 until activation is allowed.
  if (!finished && j.stage == 2 && j.op->allowSceneActivation) {
    if (j.mode == LoadSceneMode::Single) {
      // Collected first because UnloadNow erases from scenes_. The old scenes stay until the new
      // one is fully built, so a failed load leaves them untouched.
      std::vector<Scene*> others;
      for (const auto& s : scenes_)
        if (s.get() != j.scene && s->loaded_ && !s->persistent_ && !s->hidden_ &&
            s.get() != defaultScene_)
          others.push_back(s.get());
      for (Scene* s : others) UnloadNow(s);
    }
    ActivateScene(j.scene);
    // An additive load becomes active only when it takes over from the default scene.
    if (j.mode == LoadSceneMode::Single || activeScene_ == defaultScene_) activeScene_ = j.scene;
    j.op->progress_ = 1;
    j.op->done_ = true;
    finished = true;
  }
  if (finished && j.op->completed) {
    // Moved out before the call, so it runs once. Failed loads get here too, so the callback has
    // to check for failure itself.
    auto cb = std::move(j.op->completed);
    j.op->completed = nullptr;
    cb(*j.op);
  }
  return finished;
}

void World::ActivateScene(Scene* s) {
  s->loaded_ = true;
  NoteFindableChange();
  // Callbacks may add or reparent roots, so a copy is walked, and a root that has gained a parent
  // meanwhile is left to that parent.
  std::vector<GameObject*> roots = s->roots_;
  for (GameObject* r : roots) {
    Ref<GameObject> ref(r);
    if (ref && !r->transform_->Parent()) r->RefreshActive(true);
  }
  // A listener may add another listener; the copy keeps the loop valid, and the new one first
  // hears of the next scene.
  auto listeners = sceneLoaded_;
  for (auto& l : listeners) l(*s);
}

void World::UnloadNow(Scene* s) {
  std::vector<GameObject*> roots = s->roots_;
  for (GameObject* r : roots) QueueDestroy(r);
  // Flushes whatever else is queued as well, so unrelated objects marked earlier in the frame also
  // go now.
  FlushDestroyed();
  s->loaded_ = false;
  if (activeScene_ == s) {
    // A replacement is chosen before the scene is erased, so activeScene_ does not point to a
    // deleted scene.
    activeScene_ = nullptr;
    for (const auto& o : scenes_)
      if (o.get() != s && o->loaded_ && !o->persistent_ && !o->hidden_) {
        activeScene_ = o.get();
        break;
      }
    if (!activeScene_) activeScene_ = defaultScene_;
  }
  auto it =
      std::find_if(scenes_.begin(), scenes_.end(), [s](const auto& p) { return p.get() == s; });
  if (it != scenes_.end()) scenes_.erase(it);
}

GameObject* World::BuildObjects(const Json& node, Scene* scene, Transform* parent,
                                std::string_view source) {
  SceneBuilder b(*this, std::string(source));
  GameObject* root = b.BuildTemplateRoot(node, scene, parent);
  // Runs after the whole tree exists, since a reference may point to an object built later.
  b.ResolveReferences();
  return root;
}

// ---------------------------------------------------------------- SceneManager and Time

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
  return World::Current().LoadSceneAsync(name, mode);
}
Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  return World::Current().LoadSceneNow(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  return World::Current().UnloadSceneAsync(name);
}
Scene* SceneManager::GetSceneByName(std::string_view name) {
  Scene* s = World::Current().FindScene(name);
  return s && s->IsLoaded() ? s : nullptr;
}
Scene* SceneManager::GetActiveScene() {
  return World::Current().ActiveScene();
}
void SceneManager::SetActiveScene(Scene* scene) {
  World::Current().SetActiveScene(scene);
}
// Counts the default scene too, so a fresh world reports 1. GetSceneAt applies the same filter,
// which makes 0 to SceneCount() - 1 its valid indices.
int SceneManager::SceneCount() {
  int n = 0;
  for (Scene* s : World::Current().Scenes())
    if (s->IsLoaded() && s != World::Current().PersistentScene()) ++n;
  return n;
}
Scene* SceneManager::GetSceneAt(int index) {
  int n = 0;
  for (Scene* s : World::Current().Scenes()) {
    if (!s->IsLoaded() || s == World::Current().PersistentScene()) continue;
    // A negative or too large index matches nothing and ends in null.
    if (n++ == index) return s;
  }
  return nullptr;
}
void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  World::Current().AddSceneLoadedListener(std::move(listener));
}

float Time::DeltaTime() {
  return World::Current().deltaTime;
}
float Time::UnscaledDeltaTime() {
  return World::Current().unscaledDeltaTime;
}
double Time::GameTime() {
  return World::Current().gameTime;
}
double Time::UnscaledTime() {
  return World::Current().unscaledTime;
}
double Time::RealtimeSinceStartup() {
  return World::Current().RealtimeSinceStartup();
}
float Time::TimeScale() {
  return World::Current().timeScale;
}
void Time::SetTimeScale(float scale) {
  // A negative scale becomes 0, so game time can pause but not run backwards.
  World::Current().timeScale = scale < 0 ? 0 : scale;
}
long Time::FrameCount() {
  return World::Current().FrameCount();
}

}  // namespace engine
