/*
 * Keeps a material as a shader plus a table of values by property id, and loads materials from
 * JSON into a cache. Load resolves the name, builds the material with its shader, then lets
 * ReadMaterial fill it; failures are logged and remembered as null. Setters by name turn the name
 * into an id and end in Set, which raises the version. The getters look in the table first and
 * then, textures aside, at the shader's default.
 */
#include "engine/render/Material.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/PropertyId.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

using PropertyKind = ShaderProperty::Kind;

// Raised by the constructors and lowered by the destructor; a constructor that does not raise it
// would make LiveCount too low.
std::atomic<int> gLive{0};

struct MaterialCache {
  // Keyed by the name asked for and by the full path, so two keys can share one material. A null
  // value marks a name that failed.
  std::unordered_map<std::string, std::shared_ptr<Material>> loaded;
  bool handlerAdded = false;
};

MaterialCache& MaterialStore() {
  static MaterialCache c;
  return c;
}

const Shader* ShaderOrDefault(std::string_view name) {
  if (const Shader* s = Shader::Find(name)) return s;
  Log::Error("Unknown shader '" + std::string(name) + "'; drawing with the default shader");
  return Shader::Default();
}

// out needs room for maxCount numbers. A shorter array leaves the rest as the caller set it, and a
// failure may leave some already overwritten.
bool ReadFloats(const Json& j, float* out, int minCount, int maxCount) {
  if (!j.is_array() || static_cast<int>(j.size()) < minCount ||
      static_cast<int>(j.size()) > maxCount)
    return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

bool ReadColor(const Json& j, Color& c) {
  if (j.is_string()) return Color::TryParseHex(j.get<std::string>(), c);
  float v[4] = {0, 0, 0, 1};
  if (!ReadFloats(j, v, 3, 4)) return false;
  c = {v[0], v[1], v[2], v[3]};
  return true;
}

// Fills the material from its file; false with the first problem in error.
bool ReadMaterial(const Json& doc, Material& m, std::string& error) {
  if (!doc.is_object()) {
    error = "expected an object";
    return false;
  }
  if (auto it = doc.find("renderQueue"); it != doc.end()) {
    if (!it->is_number_integer()) {
      error = "renderQueue must be a whole number";
      return false;
    }
    m.renderQueue = it->get<int>();
  }
  // A section that is absent counts as read. The first bad entry writes the error and ends the
  // walk, and the && chain below skips the sections after it.
  auto section = [&](const char* key, auto&& read) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_object()) {
      error = std::string(key) + " must be an object";
      return false;
    }
    for (auto& [name, value] : it->items()) {
      if (!read(name, value)) {
        error = std::string(key) + "." + name + " has a bad value";
        return false;
      }
    }
    return true;
  };
  bool ok = section("colors",
                    [&](const std::string& n, const Json& v) {
                      Color c;
                      if (!ReadColor(v, c)) return false;
                      m.SetColor(n, c);
                      return true;
                    }) &&
            section("floats",
                    [&](const std::string& n, const Json& v) {
                      if (!v.is_number()) return false;
                      m.SetFloat(n, v.get<float>());
                      return true;
                    }) &&
            section("vectors",
                    [&](const std::string& n, const Json& v) {
                      // Missing parts stay 0: [2, 3] reads as (2, 3, 0, 0).
                      float f[4] = {0, 0, 0, 0};
                      if (!ReadFloats(v, f, 2, 4)) return false;
                      m.SetVector(n, {f[0], f[1], f[2], f[3]});
                      return true;
                    }) &&
            section("textures", [&](const std::string& n, const Json& v) {
              if (!v.is_string()) return false;
              // A missing picture shows the placeholder rather than failing the material.
              auto t = Texture::Load(v.get<std::string>());
              m.SetTexture(n, t ? t : Texture::Placeholder());
              return true;
            });
  if (!ok) return false;
  for (auto [key, target] : {std::pair{"mainTextureScale", &m.mainTextureScale},
                             std::pair{"mainTextureOffset", &m.mainTextureOffset}}) {
    auto it = doc.find(key);
    if (it == doc.end()) continue;
    float f[2];
    if (!ReadFloats(*it, f, 2, 2)) {
      error = std::string(key) + " must be [x, y]";
      return false;
    }
    *target = {f[0], f[1]};
  }
  return true;
}

}  // namespace

Material::Material(std::string shaderName) : shader_(ShaderOrDefault(shaderName)) {
  // Starting at the shader's queue is what lets SetShader tell later whether the queue was set to
  // something else.
  renderQueue = shader_->RenderQueue();
  ++gLive;
}

Material::Material(const Shader* shader) : shader_(shader ? shader : Shader::Default()) {
  renderQueue = shader_->RenderQueue();
  ++gLive;
}

// Textures are shared with the original, not duplicated. resourcePath_ is left out, so the copy
// does not pass for the file's material when a component holding it is written.
Material::Material(const Material& o)
    : mainTextureOffset(o.mainTextureOffset),
      mainTextureScale(o.mainTextureScale),
      renderQueue(o.renderQueue),
      name(o.name),
      shader_(o.shader_),
      values_(o.values_) {
  ++gLive;
}

Material::~Material() {
  --gLive;
}

int Material::LiveCount() {
  return gLive.load();
}

std::shared_ptr<Material> Material::Load(std::string_view resourcePath) {
  MaterialCache& c = MaterialStore();
  std::string key(resourcePath);
  auto it = c.loaded.find(key);
  if (it != c.loaded.end()) return it->second;  // null for one already found missing
  if (!c.handlerAdded) {
    c.handlerAdded = true;
    Resources::AddUnloadHandler([] { Material::UnloadUnused(); });
  }
  // "Rock" and "TestStage/Rock" are looked for under Materials/ too.
  std::string path = key;
  // The rfind test asks whether the key already starts with Materials/: Rock becomes
  // Materials/Rock, while Materials/Rock is not prefixed twice.
  if (!Resources::Exists(path) && key.rfind("Materials/", 0) != 0) path = "Materials/" + key;
  if (!Resources::Exists(path)) {
    Log::Error("Material '" + key + "' was not found");
    // Remembered so that the next Load of this name returns null at once, without another search
    // or log entry.
    c.loaded[key] = nullptr;
    return nullptr;
  }
  // Asked for as Rock after Materials/Rock was loaded, the same object is handed out, so a change
  // made through one name shows under both.
  if (auto same = c.loaded.find(path); same != c.loaded.end() && same->second) {
    c.loaded[key] = same->second;
    return same->second;
  }
  const Json* doc = Resources::LoadJson(path);
  if (!doc) {
    c.loaded[key] = nullptr;  // already logged
    return nullptr;
  }
  auto shaderIt = doc->is_object() ? doc->find("shader") : doc->end();
  if (shaderIt == doc->end() || !shaderIt->is_string()) {
    Log::Error("Material '" + path + "' names no shader");
    c.loaded[key] = nullptr;
    return nullptr;
  }
  // The constructor sets the shader's queue, so the file must be read after it for its own
  // renderQueue to win.
  auto m = std::make_shared<Material>(shaderIt->get<std::string>());
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
  // the name.
  m->name = path.substr(path.find_last_of('/') + 1);
  m->resourcePath_ = path;
  std::string error;
  if (!ReadMaterial(*doc, *m, error)) {
    Log::Error("Material '" + path + "': " + error);
    c.loaded[key] = nullptr;
    return nullptr;
  }
  c.loaded[key] = m;
  c.loaded[path] = m;  // the name it is written under in copies
  return m;
}

void Material::UnloadUnused() {
  // Dropping null entries as well lets a name that was missing be looked for again by the next
  // Load.
  auto& loaded = MaterialStore().loaded;
  for (auto i = loaded.begin(); i != loaded.end();)
    i = (!i->second || i->second.use_count() == 1) ? loaded.erase(i) : std::next(i);
}

std::shared_ptr<Material> Material::Copy() const {
  return std::make_shared<Material>(*this);
}

const std::string& Material::ShaderName() const {
  return shader_->Name();
}

void Material::SetShader(std::string_view shaderName) {
  SetShader(ShaderOrDefault(shaderName));
}

void Material::SetShader(const Shader* shader) {
  if (!shader) shader = Shader::Default();
  // A queue left at the old shader's value follows the new shader.
  if (renderQueue == shader_->RenderQueue()) renderQueue = shader->RenderQueue();
  // Assigned after the queue comparison, which needs the old shader. Values already set stay in
  // the table, even those the new shader does not declare.
  shader_ = shader;
  ++version_;
}

// A value replaces the one under its id whatever its kind was, and the version rises even if
// nothing differs. Negative ids are ignored.
void Material::Set(int id, Value v) {
  if (id < 0) return;
  values_[id] = std::move(v);
  ++version_;
}

void Material::SetColor(std::string_view n, Color v) {
  SetColor(PropertyId::ToId(n), v);
}
void Material::SetColor(int id, Color v) {
  Value x;
  x.kind = PropertyKind::Color;
  x.color = v;
  Set(id, x);
}
void Material::SetFloat(std::string_view n, float v) {
  SetFloat(PropertyId::ToId(n), v);
}
void Material::SetFloat(int id, float v) {
  Value x;
  x.kind = PropertyKind::Float;
  x.value = v;
  Set(id, x);
}
void Material::SetVector(std::string_view n, Vector4 v) {
  SetVector(PropertyId::ToId(n), v);
}
void Material::SetVector(int id, Vector4 v) {
  Value x;
  x.kind = PropertyKind::Vector;
  x.vector = v;
  Set(id, x);
}
void Material::SetTexture(std::string_view n, std::shared_ptr<Texture> v) {
  SetTexture(PropertyId::ToId(n), std::move(v));
}
void Material::SetTexture(int id, std::shared_ptr<Texture> v) {
  Value x;
  x.kind = PropertyKind::Texture;
  x.texture = std::move(v);
  Set(id, std::move(x));
}

const Material::Value* Material::FindValue(int id) const {
  auto it = values_.find(id);
  return it == values_.end() ? nullptr : &it->second;
}

Color Material::GetColor(std::string_view n) const {
  return GetColor(PropertyId::ToId(n));
}
Color Material::GetColor(int id) const {
  // Colours and vectors can be read as each other: after SetVector with (1, 0, 0, 1), GetColor
  // gives red. A value of another kind is passed over in favour of the shader's default, and black
  // is the last resort.
  if (const Value* v = FindValue(id)) {
    if (v->kind == PropertyKind::Color) return v->color;
    if (v->kind == PropertyKind::Vector) return {v->vector.x, v->vector.y, v->vector.z, v->vector.w};
  }
  if (const ShaderProperty* p = shader_->FindProperty(id); p && p->kind == PropertyKind::Color)
    return p->color;
  return Color::Black();
}
float Material::GetFloat(std::string_view n) const {
  return GetFloat(PropertyId::ToId(n));
}
float Material::GetFloat(int id) const {
  if (const Value* v = FindValue(id); v && v->kind == PropertyKind::Float) return v->value;
  if (const ShaderProperty* p = shader_->FindProperty(id); p && p->kind == PropertyKind::Float)
    return p->value;
  return 0;
}
Vector4 Material::GetVector(std::string_view n) const {
  return GetVector(PropertyId::ToId(n));
}
Vector4 Material::GetVector(int id) const {
  if (const Value* v = FindValue(id)) {
    if (v->kind == PropertyKind::Vector) return v->vector;
    if (v->kind == PropertyKind::Color) return {v->color.r, v->color.g, v->color.b, v->color.a};
  }
  if (const ShaderProperty* p = shader_->FindProperty(id)) {
    if (p->kind == PropertyKind::Vector) return p->vector;
    if (p->kind == PropertyKind::Color) return {p->color.r, p->color.g, p->color.b, p->color.a};
  }
  return {};
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view n) const {
  return GetTexture(PropertyId::ToId(n));
}
std::shared_ptr<Texture> Material::GetTexture(int id) const {
  // Textures have no default from the shader: unset, or set as another kind, gives null.
  if (const Value* v = FindValue(id); v && v->kind == PropertyKind::Texture) return v->texture;
  return nullptr;
}
bool Material::HasProperty(std::string_view n) const {
  return HasProperty(PropertyId::ToId(n));
}
bool Material::HasProperty(int id) const {
  // True also for a value set on this material that its shader does not declare.
  return shader_->FindProperty(id) != nullptr || values_.count(id) != 0;
}

std::shared_ptr<Texture> Material::mainTexture() const {
  static const int id = PropertyId::ToId("_MainTex");
  return GetTexture(id);
}
void Material::SetMainTexture(std::shared_ptr<Texture> t) {
  static const int id = PropertyId::ToId("_MainTex");
  SetTexture(id, std::move(t));
}
Color Material::color() const {
  static const int id = PropertyId::ToId("_Color");
  return GetColor(id);
}
void Material::SetColor(Color c) {
  static const int id = PropertyId::ToId("_Color");
  SetColor(id, c);
}

}  // namespace engine
