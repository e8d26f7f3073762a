/*
 * Keeps one process-wide table of shader descriptions, looked up by name, and a separate table of
 * global property values for each world. The first call that touches the shader table fills it
 * with the built-in set; Register then adds an entry or replaces the one of the same name. Global
 * setters go through SetGlobal, which stores the value under its property id and raises the number
 * GlobalsVersion returns, so a reader can tell that something was set since it last looked.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <unordered_map>

#include "engine/core/PropertyId.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using Kind = ShaderProperty::Kind;

ShaderProperty ColorProp(std::string name, Color c) {
  ShaderProperty p;
  p.name = std::move(name);
  p.kind = Kind::Color;
  p.color = c;
  return p;
}
ShaderProperty FloatProp(std::string name, float v) {
  ShaderProperty p;
  p.name = std::move(name);
  p.kind = Kind::Float;
  p.value = v;
  return p;
}
ShaderProperty TextureProp(std::string name) {
  ShaderProperty p;
  p.name = std::move(name);
  p.kind = Kind::Texture;
  return p;
}

// Each shader has its own heap allocation, so the plain pointers in byName and those handed to
// callers survive growth of the container.
struct Registry {
  std::deque<std::unique_ptr<Shader>> shaders;
  std::unordered_map<std::string, Shader*> byName;
  Registry();
  const Shader* Add(Shader::Desc d) {
    // FindProperty compares ids only, so they are filled in before the description moves into a
    // shader.
    for (auto& p : d.properties) p.id = PropertyId::ToId(p.name);
    auto it = byName.find(d.name);
    // A known name overwrites the existing object instead of adding one: pointers given out
    // earlier stay valid and show the new description.
    if (it != byName.end()) {
      *it->second = Shader(std::move(d));
      return it->second;
    }
    shaders.push_back(std::make_unique<Shader>(std::move(d)));
    Shader* s = shaders.back().get();
    // The name is read from the shader, since d has been moved from.
    byName[s->Name()] = s;
    return s;
  }
};

// Built on first use, so a static initialiser elsewhere can register a shader without depending on
// initialisation order.
Registry& Reg() {
  static Registry r;
  return r;
}

// Depth writing follows from the blend mode: Opaque gives true, AlphaBlend and Additive give
// false. Callers that need something else change the returned description before Add.
Shader::Desc Make(std::string name, ShaderProgram program, BlendMode blend, int queue,
                  std::vector<ShaderProperty> props) {
  Shader::Desc d;
  d.name = std::move(name);
  d.program = program;
  d.blend = blend;
  d.renderQueue = queue;
  d.zWrite = blend == BlendMode::Opaque;
  d.properties = std::move(props);
  return d;
}

// The shaders every build has. "Unlit/Transparent Colored" is the name UI code asks for.
Registry::Registry() {
  const Color white = Color::White();
  Add(Make("Lit", ShaderProgram::Lit, BlendMode::Opaque, 2000,
           {ColorProp("_Color", white), TextureProp("_MainTex")}));
  Add(Make("Lit Transparent", ShaderProgram::Lit, BlendMode::AlphaBlend, 3000,
           {ColorProp("_Color", white), TextureProp("_MainTex"), FloatProp("_Alpha", 1)}));
  // Far scenery fades in as it comes closer; swapped for the opaque variant once near.
  Add(Make("Lit Fade", ShaderProgram::Lit, BlendMode::AlphaBlend, 2450,
           {ColorProp("_Color", white), TextureProp("_MainTex"), FloatProp("_FadeNear", 150),
            FloatProp("_FadeFar", 260)}));
  Add(Make("Unlit", ShaderProgram::Unlit, BlendMode::Opaque, 2000,
           {ColorProp("_Color", white), TextureProp("_MainTex")}));
  Add(Make("Unlit Transparent", ShaderProgram::Unlit, BlendMode::AlphaBlend, 3000,
           {ColorProp("_Color", white), TextureProp("_MainTex"), FloatProp("_Alpha", 1)}));
  {
    auto d = Make("Additive", ShaderProgram::Unlit, BlendMode::Additive, 3000,
                  {ColorProp("_TintColor", white), TextureProp("_MainTex")});
    d.fog = false;
    Add(d);
  }
  {
    // Fades out with distance over "_Falloff" units.
    auto d =
        Make("Glow", ShaderProgram::Unlit, BlendMode::Additive, 3000,
             {ColorProp("_MainColor", white), TextureProp("_MainTex"), FloatProp("_Falloff", 200)});
    d.fog = false;
    Add(d);
  }
  {
    // Queue 1000 sorts it ahead of the opaque 2000, and without depth writes it cannot hide what
    // is drawn afterwards.
    auto d =
        Make("Sky", ShaderProgram::Sky, BlendMode::Opaque, 1000,
             {TextureProp("_MainTex"), ColorProp("_Color", white), FloatProp("_TintValue", 0)});
    d.zWrite = false;
    d.fog = false;
    d.cull = CullMode::Off;
    Add(d);
  }
  for (auto [name, blend] : {std::pair{"Particles Additive", BlendMode::Additive},
                             std::pair{"Particles Alpha", BlendMode::AlphaBlend}}) {
    auto d = Make(name, ShaderProgram::Unlit, blend, 3000,
                  {ColorProp("_TintColor", white), TextureProp("_MainTex")});
    d.fog = blend != BlendMode::Additive;
    d.cull = CullMode::Off;
    Add(d);
  }
  for (const char* name : {"UI Soft Clip", "Unlit/Transparent Colored"}) {
    auto d = Make(name, ShaderProgram::Overlay2D, BlendMode::AlphaBlend, 3000,
                  {TextureProp("_MainTex"), ColorProp("_Color", white)});
    d.fog = false;
    d.cull = CullMode::Off;
    Add(d);
  }
  {
    // "_TintValue" 1 shows the plain image, 0 the full colour.
    auto d = Make("Screen Fade", ShaderProgram::ScreenEffect, BlendMode::Opaque, 5000,
                  {ColorProp("_Color", white), FloatProp("_TintValue", 1)});
    d.fog = false;
    d.zWrite = false;
    d.cull = CullMode::Off;
    Add(d);
  }
}

// Only the field that kind names carries a value; the setters leave the others at their defaults.
struct Global {
  Kind kind;
  Color color;
  float value = 0;
  Vector4 vector;
  std::shared_ptr<Texture> texture;
};

struct ShaderGlobals {
  std::unordered_map<int, Global> values;
};

// One counter for the globals of all worlds; it goes up on each accepted set, even when the value
// is the same as before.
uint64_t gGlobalsVersion = 1;

// Each world has its own values, so the table is looked up anew on every call; the static one
// serves while no world exists.
ShaderGlobals& Globals() {
  if (World* w = World::TryCurrent()) return w->Service<ShaderGlobals>();
  static ShaderGlobals fallback;
  return fallback;
}

void SetGlobal(int id, Global g) {
  // A negative id is dropped and leaves the version as it was.
  if (id < 0) return;
  Globals().values[id] = std::move(g);
  ++gGlobalsVersion;
}

const Global* FindGlobal(int id) {
  auto& v = Globals().values;
  auto it = v.find(id);
  return it == v.end() ? nullptr : &it->second;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  auto& r = Reg();
  auto it = r.byName.find(std::string(name));
  return it == r.byName.end() ? nullptr : it->second;
}

const Shader* Shader::Register(Desc desc) {
  return Reg().Add(std::move(desc));
}

std::vector<std::string> Shader::Names() {
  std::vector<std::string> out;
  for (auto& s : Reg().shaders) out.push_back(s->Name());
  return out;
}

const Shader* Shader::Default() {
  // Looked up once; the pointer holds even if "Lit" is registered again, because Add overwrites
  // that same object.
  static const Shader* lit = Find("Lit");
  return lit;
}

const ShaderProperty* Shader::FindProperty(int id) const {
  for (const auto& p : desc_.properties)
    if (p.id == id) return &p;
  return nullptr;
}

void Shader::SetGlobalColor(std::string_view name, Color v) {
  SetGlobalColor(PropertyId::ToId(name), v);
}
void Shader::SetGlobalColor(int id, Color v) {
  SetGlobal(id, Global{Kind::Color, v, 0, {}, nullptr});
}
void Shader::SetGlobalFloat(std::string_view name, float v) {
  SetGlobalFloat(PropertyId::ToId(name), v);
}
void Shader::SetGlobalFloat(int id, float v) {
  SetGlobal(id, Global{Kind::Float, {}, v, {}, nullptr});
}
void Shader::SetGlobalVector(std::string_view name, Vector4 v) {
  SetGlobalVector(PropertyId::ToId(name), v);
}
void Shader::SetGlobalVector(int id, Vector4 v) {
  SetGlobal(id, Global{Kind::Vector, {}, 0, v, nullptr});
}
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> v) {
  SetGlobalTexture(PropertyId::ToId(name), std::move(v));
}
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> v) {
  SetGlobal(id, Global{Kind::Texture, {}, 0, {}, std::move(v)});
}
// Tells an unset global from one whose getter falls back to a default; the kind is ignored, and a
// texture set to null counts as present.
bool Shader::HasGlobal(int id) {
  return FindGlobal(id) != nullptr;
}
Color Shader::GetGlobalColor(int id) {
  const Global* g = FindGlobal(id);
  if (!g) return Color::Black();
  // Colours and vectors can be read as each other, component by component: the vector (1, 0.5, 0,
  // 1) gives r 1, g 0.5, b 0, a 1.
  if (g->kind == Kind::Vector) return {g->vector.x, g->vector.y, g->vector.z, g->vector.w};
  return g->kind == Kind::Color ? g->color : Color::Black();
}
float Shader::GetGlobalFloat(int id) {
  const Global* g = FindGlobal(id);
  // Nothing is converted here: a colour or vector under this id reads as 0, just like a missing
  // one.
  return g && g->kind == Kind::Float ? g->value : 0.0f;
}
Vector4 Shader::GetGlobalVector(int id) {
  const Global* g = FindGlobal(id);
  if (!g) return {};
  if (g->kind == Kind::Color) return {g->color.r, g->color.g, g->color.b, g->color.a};
  return g->kind == Kind::Vector ? g->vector : Vector4{};
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(int id) {
  const Global* g = FindGlobal(id);
  return g && g->kind == Kind::Texture ? g->texture : nullptr;
}
uint64_t Shader::GlobalsVersion() {
  return gGlobalsVersion;
}

}  // namespace engine
