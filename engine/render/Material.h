#pragma once
// A shader and the property values it is drawn with. Renderers share materials through
// std::shared_ptr; a renderer's private copy is made by Copy().
//
// Material files: assets/Materials/<name>.json
//   {"shader": "Lit", "renderQueue": 2000,
//    "colors": {"_Color": "#ffcc00" or [r, g, b, a]}, "floats": {"_TintValue": 0.5},
//    "vectors": {"_Area": [0, 0, 0, 1]}, "textures": {"_MainTex": "Textures/Coin"},
//    "mainTextureScale": [1, 1], "mainTextureOffset": [0, 0]}
// Every key but "shader" may be left out.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

class Material {
 public:
  struct Value {
    ShaderProperty::Kind kind = ShaderProperty::Kind::Float;
    Color color;
    float value = 0;
    Vector4 vector;
    std::shared_ptr<Texture> texture;
  };

  // An unknown shader name logs an error and draws with the default shader.
  explicit Material(std::string shaderName);
  explicit Material(const Shader* shader);
  Material(const Material& other);
  Material& operator=(const Material&) = delete;
  ~Material();

  // "Materials/Coin" (or just "Coin") finds assets/Materials/Coin.json. Loaded once and shared;
  // null and an error log when missing or malformed.
  static std::shared_ptr<Material> Load(std::string_view resourcePath);
  // Drops loaded materials nobody holds any more.
  static void UnloadUnused();
  // Every material alive (tests check that private copies are freed).
  static int LiveCount();

  // A new material with the same shader, values, queue and name.
  std::shared_ptr<Material> Copy() const;

  const std::string& ShaderName() const;
  const Shader* GetShader() const { return shader_; }
  void SetShader(std::string_view shaderName);
  void SetShader(const Shader* shader);

  void SetColor(std::string_view name, Color value);
  void SetColor(int id, Color value);
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  void SetVector(std::string_view name, Vector4 value);
  void SetVector(int id, Vector4 value);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> value);
  void SetTexture(int id, std::shared_ptr<Texture> value);
  // Own value, else the shader's default, else black, 0, zero or null.
  Color GetColor(std::string_view name) const;
  Color GetColor(int id) const;
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  Vector4 GetVector(std::string_view name) const;
  Vector4 GetVector(int id) const;
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(int id) const;
  // The shader reads the property, or a value was set on this material.
  bool HasProperty(std::string_view name) const;
  bool HasProperty(int id) const;
  // The value set on this material, or null.
  const Value* FindValue(int id) const;
  const std::unordered_map<int, Value>& Values() const { return values_; }

  // "_MainTex" and "_Color".
  std::shared_ptr<Texture> mainTexture() const;
  void SetMainTexture(std::shared_ptr<Texture> texture);
  Color color() const;
  void SetColor(Color value);

  Vector2 mainTextureOffset{0, 0};
  Vector2 mainTextureScale{1, 1};
  // Drawing order; starts at the shader's queue (2000 opaque, 3000 transparent).
  int renderQueue = 2000;
  std::string name;

  // The resource path it was loaded from; empty for materials made in code and for copies.
  const std::string& ResourcePath() const { return resourcePath_; }
  // Bumped on every change.
  uint64_t Version() const { return version_; }

 private:
  void Set(int id, Value v);
  const Shader* shader_;
  std::unordered_map<int, Value> values_;
  std::string resourcePath_;
  uint64_t version_ = 1;
};

}  // namespace engine
