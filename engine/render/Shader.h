#pragma once
// Named descriptions of how a material is drawn: the back end's program, blending, depth writes,
// fog, and the properties the shader reads with their defaults. Materials and UI code find
// shaders by name, so the names are data. Global properties are seen by every material that
// does not set its own value of the same name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class ShaderProgram {
  Lit,        // directional light, ambient, lightmap tint, fog; optional texture and vertex colour
  Unlit,      // texture x tint, optional fog
  Sky,        // texture blended toward a tint colour by "_TintValue", scaled by "_AMultiplier"
  Overlay2D,  // screen-space batches: texture x vertex colour, soft clip rectangle
  ScreenEffect,  // full-screen pass over the camera's image: blend toward "_Color" by "_TintValue"
};

enum class BlendMode { Opaque, AlphaBlend, Additive };
enum class CullMode { Back, Off };

struct ShaderProperty {
  enum class Kind { Color, Float, Vector, Texture };
  std::string name;
  int id = -1;
  Kind kind = Kind::Float;
  Color color = Color::White();
  float value = 0;
  Vector4 vector;
};

class Shader {
 public:
  struct Desc {
    std::string name;
    ShaderProgram program = ShaderProgram::Lit;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool zWrite = true;
    bool fog = true;
    int renderQueue = 2000;
    std::vector<ShaderProperty> properties;  // ids are filled in when registered
  };

  // The registered shader of that name; null when none has it.
  static const Shader* Find(std::string_view name);
  // Adds a shader or replaces the one of the same name (pointers stay valid).
  static const Shader* Register(Desc desc);
  static std::vector<std::string> Names();
  // "Lit": used where a material names an unknown shader.
  static const Shader* Default();

  const std::string& Name() const { return desc_.name; }
  ShaderProgram Program() const { return desc_.program; }
  BlendMode Blend() const { return desc_.blend; }
  CullMode Cull() const { return desc_.cull; }
  bool ZWrite() const { return desc_.zWrite; }
  bool Fog() const { return desc_.fog; }
  int RenderQueue() const { return desc_.renderQueue; }
  const std::vector<ShaderProperty>& Properties() const { return desc_.properties; }
  const ShaderProperty* FindProperty(int id) const;
  bool IsTransparent() const { return desc_.blend != BlendMode::Opaque; }

  // Values shared by every material (the world's; a process-wide set when no world exists).
  static void SetGlobalColor(std::string_view name, Color value);
  static void SetGlobalColor(int id, Color value);
  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalFloat(int id, float value);
  static void SetGlobalVector(std::string_view name, Vector4 value);
  static void SetGlobalVector(int id, Vector4 value);
  static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value);
  static void SetGlobalTexture(int id, std::shared_ptr<Texture> value);
  static bool HasGlobal(int id);
  // Unset globals read as black, 0, zero and null.
  static Color GetGlobalColor(int id);
  static float GetGlobalFloat(int id);
  static Vector4 GetGlobalVector(int id);
  static std::shared_ptr<Texture> GetGlobalTexture(int id);
  // Bumped on every global change; the back end caches against it.
  static uint64_t GlobalsVersion();

  explicit Shader(Desc desc) : desc_(std::move(desc)) {}

 private:
  Desc desc_;
};

}  // namespace engine
