#pragma once
// Builds scene objects from scene and template data.
//
// An object:
//   {"name": "Gate", "tag": "Untagged", "layer": "Hit" or 12, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) or [x, y, z, w],
//    "scale": [x, y, z],
//    "components": [{"type": "BoxCollider", "enabled": true, "fields": {...}}],
//    "children": [ ...objects... ]}
// An object with "template": "Prefabs/Coin" is that template's copy, then its own keys apply:
// name, tag, layer, active and pose replace the template's, children are added, and a component
// whose type the template root already has gets these fields on top of the template's.
// A reference field holds a path of object names: in a scene from a root ("Track/Piece 3"),
// in a template from the template's root ("Body/Head", "" for the root itself).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class World;
class Scene;
class GameObject;
class Transform;
class TypeInfo;
class RefBase;

class SceneBuilder {
 public:
  SceneBuilder(World& world, std::string source);
  ~SceneBuilder();

  // A root object of a scene file.
  GameObject* BuildRoot(const Json& node, Scene* scene);
  // The root of a template file, placed under parent or at the scene's root.
  GameObject* BuildTemplateRoot(const Json& node, Scene* scene, Transform* parent);
  // Resolves every reference read so far; missing targets are logged errors.
  void ResolveReferences();
  int ErrorCount() const { return errors_; }

 private:
  struct Context;
  struct PendingRef;
  class FileRefs;
  GameObject* Build(const Json& node, Scene* scene, Transform* parent, Context& ctx, int depth);
  void ApplyObjectKeys(GameObject* go, const Json& node, Context& ctx);
  void ApplyComponents(GameObject* go, const Json& node, Context& ctx, bool overrideExisting);
  void Error(const std::string& msg);

  World& world_;
  std::string source_;
  std::vector<std::unique_ptr<Context>> contexts_;
  std::vector<PendingRef> pending_;
  int errors_ = 0;
};

}  // namespace engine
