/*
 * Turns JSON nodes into game objects in two passes. Build makes the object, or a copy of its
 * template by calling itself on the template's data, then applies keys, components and children;
 * reference paths met on the way are only queued, as their targets may not exist yet.
 * ResolveReferences must follow once the roots are built, while this builder still owns the
 * contexts that tell where a path starts. A bad entry is logged and counted, and building goes on
 * with the rest.
 */
#include "engine/core/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include "engine/core/Archive.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace engine {

// One per scene file or template copy, so that equal paths in two copies of a template find each
// copy's own objects. Held by pointer, it stays in place for pending references while contexts_
// grows.
struct SceneBuilder::Context {
  GameObject* root = nullptr;  // template root; null for the scene file itself
  std::vector<Ref<GameObject>> sceneRoots;
  std::string file;
};

// ref points at a component's field, which must stay where it is until ResolveReferences has run.
// A null type asks for the object itself rather than one of its components.
struct SceneBuilder::PendingRef {
  RefBase* ref;
  std::string path;
  const TypeInfo* type;
  Context* ctx;
  std::string where;
};

class SceneBuilder::FileRefs : public RefResolver {
 public:
  FileRefs(SceneBuilder& b, Context& ctx, std::string where)
      : b_(b), ctx_(ctx), where_(std::move(where)) {}
  void WriteRef(const RefBase&, Json& out) override { out = nullptr; }
  void ReadRef(const Json& in, RefBase& ref, const TypeInfo* type) override {
    if (in.is_null()) {
      ref.Reset();
      return;
    }
    if (!in.is_string()) {
      b_.Error(where_ + ": a reference must be a path text");
      return;
    }
    // Takes a copy of where_ and the address of the context, not of this resolver, which is gone
    // once ApplyComponents has read the fields.
    b_.pending_.push_back({&ref, in.get<std::string>(), type, &ctx_, where_});
  }

 private:
  SceneBuilder& b_;
  Context& ctx_;
  std::string where_;
};

SceneBuilder::SceneBuilder(World& world, std::string source)
    : world_(world), source_(std::move(source)) {}

// Defaulted here because Context and PendingRef are complete types only in this file.
SceneBuilder::~SceneBuilder() = default;

void SceneBuilder::Error(const std::string& msg) {
  ++errors_;
  Log::Error(msg);
}

GameObject* SceneBuilder::BuildRoot(const Json& node, Scene* scene) {
  // The roots of one file share the front context, so a reference in one root can name an object
  // under another.
  if (contexts_.empty()) {
    contexts_.push_back(std::make_unique<Context>());
    contexts_.back()->file = source_;
  }
  Context& ctx = *contexts_.front();
  GameObject* go = Build(node, scene, nullptr, ctx, 0);
  if (go) ctx.sceneRoots.emplace_back(go);
  return go;
}

GameObject* SceneBuilder::BuildTemplateRoot(const Json& node, Scene* scene, Transform* parent) {
  contexts_.push_back(std::make_unique<Context>());
  Context& ctx = *contexts_.back();
  ctx.file = source_;
  GameObject* go = Build(node, scene, parent, ctx, 0);
  ctx.root = go;
  return go;
}

static std::string ObjectPath(GameObject* go) {
  std::string p = go->Name();
  for (Transform* t = go->transform()->Parent(); t; t = t->Parent())
    p = t->gameObject()->Name() + "/" + p;
  return p;
}

// Only a template step raises depth; children keep their parent's. A template that includes itself
// is thus refused at depth 33, and the object at depth 32 is built as a plain one.
GameObject* SceneBuilder::Build(const Json& node, Scene* scene, Transform* parent, Context& ctx,
                                int depth) {
  if (!node.is_object()) {
    Error(ctx.file + ": an object entry is not a JSON object");
    return nullptr;
  }
  if (depth > 32) {
    Error(ctx.file + ": templates nest too deeply (does a template include itself?)");
    return nullptr;
  }
  GameObject* go = nullptr;
  auto tpl = node.find("template");
  if (tpl != node.end()) {
    if (!tpl->is_string()) {
      Error(ctx.file + ": \"template\" must be a resource path");
    } else {
      std::string path = tpl->get<std::string>();
      const Json* tnode = Resources::LoadJson(path);
      if (!tnode) {
        Error(ctx.file + ": template '" + path + "' could not be loaded");
      } else {
        contexts_.push_back(std::make_unique<Context>());
        Context& tctx = *contexts_.back();
        tctx.file = path;
        go = Build(*tnode, scene, parent, tctx, depth + 1);
        tctx.root = go;
      }
    }
  }
  // False also when the template failed to load: the node then becomes a plain object with its own
  // keys, components and children.
  bool isTemplateInstance = go != nullptr;
  if (!go) {
    std::string name = "GameObject";
    auto n = node.find("name");
    if (n != node.end() && n->is_string()) name = n->get<std::string>();
    go = world_.NewObject(name, scene);
    // Keeps the local values. With the world pose kept, a new object at the origin under an
    // unrotated, unscaled parent at x = 5 would start at local x = -5.
    if (parent) go->transform()->SetParent(parent, false);
  }
  // The node's own values come after the template's and replace them. They use ctx, not the
  // template's context, so reference paths written here start from the including file's root or
  // roots.
  ApplyObjectKeys(go, node, ctx);
  ApplyComponents(go, node, ctx, isTemplateInstance);
  auto kids = node.find("children");
  if (kids != node.end()) {
    if (!kids->is_array()) {
      Error(ctx.file + ": object '" + ObjectPath(go) + "': \"children\" must be a list");
    } else {
      for (const auto& k : *kids) Build(k, scene, go->transform(), ctx, depth);
    }
  }
  return go;
}

void SceneBuilder::ApplyObjectKeys(GameObject* go, const Json& node, Context& ctx) {
  auto n = node.find("name");
  if (n != node.end() && n->is_string()) go->SetName(n->get<std::string>());
  auto tag = node.find("tag");
  if (tag != node.end()) {
    if (tag->is_string())
      go->SetTag(tag->get<std::string>());
    else
      Error(ctx.file + ": object '" + ObjectPath(go) + "': \"tag\" must be a text");
  }
  auto layer = node.find("layer");
  if (layer != node.end()) {
    if (layer->is_string()) {
      int l = LayerMask::NameToLayer(layer->get<std::string>());
      if (l < 0)
        Error(ctx.file + ": object '" + ObjectPath(go) + "': unknown layer \"" +
              layer->get<std::string>() + "\"");
      else
        go->SetLayer(l);
    } else if (layer->is_number_integer()) {
      go->SetLayer(layer->get<int>());
    } else {
      Error(ctx.file + ": object '" + ObjectPath(go) + "': \"layer\" must be a name or a number");
    }
  }
  // Reading starts from the present pose, so a key the node leaves out keeps what a template has
  // set.
  Vector3 p = go->transform()->LocalPosition();
  Quaternion r = go->transform()->LocalRotation();
  Vector3 s = go->transform()->LocalScale();
  Archive a(Reading, node);
  a.SetSource(ctx.file + ": object '" + ObjectPath(go) + "'");
  a("position", p);
  a("rotation", r);
  a("scale", s);
  for (const auto& e : a.Errors()) Error(e);
  go->transform()->SetLocalPosition(p);
  go->transform()->SetLocalRotation(r);
  go->transform()->SetLocalScale(s);
  auto active = node.find("active");
  if (active != node.end()) {
    if (active->is_boolean())
      go->SetActive(active->get<bool>());
    else
      Error(ctx.file + ": object '" + ObjectPath(go) + "': \"active\" must be true or false");
  }
}

void SceneBuilder::ApplyComponents(GameObject* go, const Json& node, Context& ctx,
                                   bool overrideExisting) {
  auto comps = node.find("components");
  if (comps == node.end()) return;
  if (!comps->is_array()) {
    Error(ctx.file + ": object '" + ObjectPath(go) + "': \"components\" must be a list");
    return;
  }
  for (const auto& c : *comps) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Error(ctx.file + ": object '" + ObjectPath(go) + "': a component needs a \"type\" name");
      continue;
    }
    std::string typeName = c["type"].get<std::string>();
    // The pose comes from the node's own keys, handled in ApplyObjectKeys.
    if (typeName == "Transform") continue;
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
      Error(ctx.file + ": object '" + ObjectPath(go) + "': unknown component type \"" + typeName +
            "\"");
      continue;
    }
    Component* comp = nullptr;
    // Types match exactly, by TypeInfo address, and the first match is taken, so two entries of
    // one type in a template copy land on the same component.
    if (overrideExisting) {
      for (const auto& existing : go->Components())
        if (&existing->Type() == type) {
          comp = existing.get();
          break;
        }
    }
    if (!comp) comp = go->AddComponent(*type);
    if (!comp) {
      Error(ctx.file + ": object '" + ObjectPath(go) + "': cannot create \"" + typeName + "\"");
      continue;
    }
    auto en = c.find("enabled");
    if (en != c.end() && en->is_boolean()) comp->SetEnabled(en->get<bool>());
    auto fields = c.find("fields");
    if (fields != c.end()) {
      std::string where =
          ctx.file + ": object '" + ObjectPath(go) + "' component '" + typeName + "'";
      FileRefs refs(*this, ctx, where);
      Archive a(Reading, *fields, &refs);
      a.SetSource(where);
      comp->Serialize(a);
      for (const auto& e : a.Errors()) Error(e);
    }
  }
}

// Works in reading order, so where a template and the node using it both give a path for one
// field, the node's is set last. A failed lookup leaves the field as it was.
void SceneBuilder::ResolveReferences() {
  for (const auto& p : pending_) {
    GameObject* target = nullptr;
    if (p.ctx->root) {
      Transform* t = p.path.empty() || p.path == "." ? p.ctx->root->transform()
                                                     : p.ctx->root->transform()->Find(p.path);
      if (t) target = t->gameObject();
    } else {
      // "Track/Piece 3" splits at index 5 into the root name "Track" and the rest "Piece 3".
      std::string_view path = p.path;
      size_t slash = path.find('/');
      std::string_view first = path.substr(0, slash);
      std::string_view rest =
          slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      // Roots may share a name, so the search goes on until one of them has the rest of the path.
      for (auto& r : p.ctx->sceneRoots) {
        if (!r || r->Name() != first) continue;
        Transform* t = r->transform()->Find(rest);
        if (t) {
          target = t->gameObject();
          break;
        }
      }
    }
    if (!target) {
      Error(p.where + ": reference \"" + p.path + "\" names no object");
      continue;
    }
    if (p.type) {
      Component* c = target->GetComponent(*p.type);
      if (!c) {
        Error(p.where + ": reference \"" + p.path + "\" has no " + p.type->Name());
        continue;
      }
      p.ref->Set(c);
    } else {
      p.ref->Set(target);
    }
  }
  // A further call then handles only the references read since.
  pending_.clear();
}

}  // namespace engine
