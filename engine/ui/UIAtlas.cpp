/*
 * Loads atlases from a JSON description and a picture, and answers sprite lookups by name. Get is
 * the cached way in: it reads both files, has FromJson build the atlas, and remembers successes
 * and failures alike. Packaged runs Get over each JSON file in the atlas folder, and
 * FindPackagedSprite searches that list. The caches are shared by the whole process and have no
 * lock.
 */
#include "engine/ui/UIAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace engine::ui {

namespace {
// The std::less<> comparators let a string_view be looked up without building a string first.
struct AtlasCache {
  std::map<std::string, std::shared_ptr<UIAtlas>, std::less<>> loaded;
  std::set<std::string, std::less<>> missing;
  std::vector<std::shared_ptr<UIAtlas>> packaged;
  bool packagedListed = false;
};
AtlasCache& Atlases() {
  static AtlasCache c;
  return c;
}

// A missing or non-numeric entry counts as 0, and a fraction is cut off: 12.7 gives 12.
int IntAt(const nlohmann::ordered_json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<int>() : 0;
}
}  // namespace

std::shared_ptr<UIAtlas> UIAtlas::FromJson(std::string_view jsonText,
                                           std::shared_ptr<Texture> texture) {
  // The false turns parse exceptions off; bad text comes back as a discarded value, tested next.
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Atlas data is not a JSON object");
    return nullptr;
  }
  auto atlas = std::make_shared<UIAtlas>();
  atlas->name_ = doc.value("name", std::string());
  atlas->texture_ = std::move(texture);
  atlas->width_ = IntAt(doc, "width");
  atlas->height_ = IntAt(doc, "height");
  // The real picture size wins over the JSON: if the file says 512 and the image is 1024 wide, the
  // width is 1024.
  if (atlas->texture_) {
    atlas->width_ = atlas->texture_->Width();
    atlas->height_ = atlas->texture_->Height();
  }
  auto sprites = doc.find("sprites");
  if (sprites != doc.end() && sprites->is_array()) {
    for (const auto& s : *sprites) {
      // Entries without a text name are skipped, and the rest of the atlas still loads.
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) continue;
      UISpriteData d;
      d.name = s["name"].get<std::string>();
      d.x = IntAt(s, "x");
      d.y = IntAt(s, "y");
      d.width = IntAt(s, "w");
      d.height = IntAt(s, "h");
      // A border needs exactly four entries, else all sides stay 0; a non-number among the four
      // counts as 0.
      if (auto b = s.find("border"); b != s.end() && b->is_array() && b->size() == 4) {
        int v[4];
        for (int i = 0; i < 4; ++i) v[i] = (*b)[i].is_number() ? (*b)[i].get<int>() : 0;
        d.borderLeft = v[0];
        d.borderBottom = v[1];
        d.borderRight = v[2];
        d.borderTop = v[3];
      }
      if (auto p = s.find("pivot"); p != s.end() && p->is_array() && p->size() == 2 &&
                                    (*p)[0].is_number() && (*p)[1].is_number())
        d.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
      // When a name occurs twice, the later entry replaces the earlier.
      atlas->sprites_[d.name] = d;
    }
  }
  return atlas;
}

std::shared_ptr<UIAtlas> UIAtlas::Get(std::string_view name) {
  AtlasCache& c = Atlases();
  if (auto it = c.loaded.find(name); it != c.loaded.end()) return it->second;
  if (c.missing.count(name)) return nullptr;
  std::string path = "Atlases/" + std::string(name);
  auto text = Resources::Exists(path) ? Resources::LoadText(path) : std::nullopt;
  std::shared_ptr<Texture> texture = text ? Texture::Load(path) : nullptr;
  std::shared_ptr<UIAtlas> atlas = text ? FromJson(*text, texture) : nullptr;
  // An atlas needs both files. The failed name is kept, so later calls return null without
  // touching the disk or logging again until ClearCache.
  if (!atlas || !texture) {
    std::string why = !text      ? path + ".json is missing"
                      : !texture ? "the picture " + path + ".png could not be read"
                                 : path + ".json is not a JSON object";
    Log::Error("UI atlas '" + std::string(name) + "' could not be loaded: " + why);
    c.missing.insert(std::string(name));
    return nullptr;
  }
  // The name in the JSON is kept if there is one; the cache key is the requested name either way.
  if (atlas->name_.empty()) atlas->name_ = std::string(name);
  c.loaded[std::string(name)] = atlas;
  return atlas;
}

// Atlases still held elsewhere live on, but the next Get loads a separate copy.
void UIAtlas::ClearCache() {
  Atlases().loaded.clear();
  Atlases().missing.clear();
  Atlases().packaged.clear();
  Atlases().packagedListed = false;
}

const std::vector<std::shared_ptr<UIAtlas>>& UIAtlas::Packaged() {
  AtlasCache& c = Atlases();
  if (!c.packagedListed) {
    // Set before the loop, so the folder is listed once even if nothing in it loads.
    c.packagedListed = true;
    for (const std::string& file : Files::List(Files::Join(Application::DataPath(), "Atlases"))) {
      // Needs at least one character before the ending: "UI.json" passes and asks for "UI", while
      // ".json" does not.
      if (file.size() <= 5 || file.compare(file.size() - 5, 5, ".json") != 0) continue;
      if (auto a = Get(file.substr(0, file.size() - 5))) c.packaged.push_back(a);
    }
  }
  return c.packaged;
}

std::shared_ptr<UIAtlas> UIAtlas::FindPackagedSprite(std::string_view spriteName) {
  if (spriteName.empty()) return nullptr;
  for (const auto& a : Packaged())
    if (a->HasSprite(spriteName)) return a;
  return nullptr;
}

// The pointer leads into this atlas's own map, so it must not outlive the atlas.
const UISpriteData* UIAtlas::GetSprite(std::string_view spriteName) const {
  auto it = sprites_.find(spriteName);
  if (it != sprites_.end()) return &it->second;
  // An empty name gives null silently.
  if (!spriteName.empty() && !reportedMissing_.count(spriteName)) {
    reportedMissing_.insert(std::string(spriteName));
    Log::Error("Atlas '" + name_ + "' has no sprite '" + std::string(spriteName) + "'");
  }
  return nullptr;
}

// Never logs a miss, which lets FindPackagedSprite try atlas after atlas quietly.
bool UIAtlas::HasSprite(std::string_view spriteName) const {
  return sprites_.find(spriteName) != sprites_.end();
}

// Names come out sorted, in the map's order rather than the file's.
std::vector<std::string> UIAtlas::SpriteNames() const {
  std::vector<std::string> out;
  for (const auto& [n, d] : sprites_) out.push_back(n);
  return out;
}

}  // namespace engine::ui
