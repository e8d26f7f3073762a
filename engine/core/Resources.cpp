/*
 * Finds resource files by relative path and caches what is built from them. A template request
 * goes through LoadTemplate to LoadJson, LoadText and FindFile, and each step passes failure up as
 * null or nullopt. Parsed documents and template roots live in one shared cache until
 * UnloadUnusedAssets or ClearCaches empties it, while search folders and unload handlers stay
 * registered.
 */
#include "engine/core/Resources.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct Cache {
  std::map<std::string, std::unique_ptr<Json>, std::less<>> docs;
  std::map<std::string, Ref<GameObject>, std::less<>> templates;
  std::vector<std::function<void()>> unloadHandlers;
  std::vector<std::string> folders;
};
Cache& C() {
  static Cache c;
  return c;
}

// Rejects empty paths, absolute paths and those with a ".." part, so "a/../b" is refused but
// "a..b/c" passes.
bool SafePath(std::string_view p) {
  if (p.empty() || p.front() == '/') return false;
  size_t start = 0;
  while (start <= p.size()) {
    size_t slash = p.find('/', start);
    std::string_view part =
        p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}
}  // namespace

std::optional<std::string> Resources::FindFile(std::string_view path) {
  if (!SafePath(path)) {
    Log::Error("Refused resource path '" + std::string(path) + "'");
    return std::nullopt;
  }
  // Tried in this order, so "items" picks items.json before items.txt; the empty suffix comes last
  // and matches a path that already carries its extension.
  static const char* const exts[] = {".json", ".txt", ".csv", ".bytes", ""};
  auto in = [&](const std::string& folder) -> std::optional<std::string> {
    std::string base = Files::Join(folder, path);
    for (const char* e : exts) {
      std::string f = base + e;
      if (Files::Exists(f) && !Files::IsDirectory(f)) return f;
    }
    return std::nullopt;
  };
  // The data folder wins over added folders, which are searched in the order they were added.
  if (auto f = in(Application::DataPath())) return f;
  for (const std::string& folder : C().folders)
    if (auto f = in(folder)) return f;
  return std::nullopt;
}

void Resources::AddSearchFolder(std::string folder) {
  for (const std::string& f : C().folders)
    if (f == folder) return;
  C().folders.push_back(std::move(folder));
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto f = FindFile(path);
  if (!f) return std::nullopt;
  auto text = Files::ReadAll(*f);
  if (!text) Log::Error("Cannot read resource '" + std::string(path) + "'");
  return text;
}

const Json* Resources::LoadJson(std::string_view path) {
  Cache& c = C();
  auto it = c.docs.find(path);
  if (it != c.docs.end()) return it->second.get();
  auto text = LoadText(path);
  if (!text) {
    Log::Error("Resource '" + std::string(path) + "' was not found");
    return nullptr;
  }
  auto parsed = ParseJson(*text, path);
  if (!parsed) return nullptr;
  auto doc = std::make_unique<Json>(std::move(*parsed));
  const Json* raw = doc.get();
  // The map owns the document, so the returned pointer is valid only until the cache is cleared.
  // Failed loads are not stored and are tried again on the next call.
  c.docs.emplace(std::string(path), std::move(doc));
  return raw;
}

GameObject* Resources::LoadTemplate(std::string_view path) {
  Cache& c = C();
  auto it = c.templates.find(path);
  // The cached reference reads as empty once the template has been destroyed; the template is then
  // rebuilt and its entry replaced.
  if (it != c.templates.end() && it->second) return it->second.Get();
  const Json* doc = LoadJson(path);
  if (!doc) return nullptr;
  World& w = World::Current();
  GameObject* root = w.BuildObjects(*doc, w.TemplateScene(), nullptr, path);
  if (!root) return nullptr;
  c.templates[std::string(path)] = Ref<GameObject>(root);
  return root;
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
  GameObject* t = LoadTemplate(path);
  return t ? engine::Instantiate(t, parent) : nullptr;
}

void Resources::UnloadUnusedAssets() {
  Cache& c = C();
  c.docs.clear();
  for (auto& [p, r] : c.templates)
    if (GameObject* g = r.Get()) Destroy(g);
  c.templates.clear();
  // Runs a copy, so a handler that registers another does not invalidate this loop; the new one
  // first runs at the next unload.
  auto handlers = c.unloadHandlers;
  for (auto& h : handlers) h();
}

void Resources::AddUnloadHandler(std::function<void()> handler) {
  C().unloadHandlers.push_back(std::move(handler));
}

// Only forgets the entries: unlike UnloadUnusedAssets, it neither destroys the template objects
// nor runs the handlers.
void Resources::ClearCaches() {
  Cache& c = C();
  c.docs.clear();
  c.templates.clear();
}

}  // namespace engine
