// The height clip: the renderers below it draw their own copies marked with the ceiling's world
// height, the materials shared with the rest of the world stay as they were, and the runner's
// weather is held under its ceiling.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/PropertyId.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleMaterial.h"
#include "engine/render/Renderer.h"
#include "src/pickups/EffectClip.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::ParticleSystem;
using engine::Vector3;

// Boxes given the same material pointer start out sharing it, so a test can tell a private copy
// from the shared material by comparing pointers. A null parent leaves the box at the scene's
// root, outside the effect.
MeshRenderer* Box(const char* name, engine::Transform* parent, std::shared_ptr<Material> m) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform()->SetParent(parent, false);
  go->AddComponent<engine::MeshFilter>()->SetMeshName("box");
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(std::move(m));
  return r;
}

class EffectClipTest : public testing_support::WorldFixture {};

TEST_F(EffectClipTest, RenderersBelowGetTheirOwnCopiesMarkedWithTheCeilingsWorldHeight) {
  auto shared = std::make_shared<Material>("Unlit");
  GameObject* fx = GameObject::Create("Fx");
  fx->transform()->SetPosition({0, 0, 20});
  GameObject* ceiling = GameObject::Create("Ceiling");
  ceiling->transform()->SetParent(fx->transform(), false);
  ceiling->transform()->SetLocalPosition({0, 35, 0});  // world height 35
  MeshRenderer* inside = Box("Inside", fx->transform(), shared);
  MeshRenderer* off = Box("SwitchedOff", fx->transform(), shared);
  // Switched off before the clip is added, so this box checks that inactive children get a copy
  // too.
  off->gameObject()->SetActive(false);
  MeshRenderer* outside = Box("Outside", nullptr, shared);
  GameObject* sparks = GameObject::Create("Sparks");
  // Hung under Inside rather than Fx, so the clip has to reach deeper than its direct children.
  sparks->transform()->SetParent(inside->transform(), false);
  auto* ps = sparks->AddComponent<ParticleSystem>();
  // Keeps the system from starting by itself; the particles looked for in the draw list come from
  // the Emit call further down.
  ps->main.playOnAwake = false;
  ps->renderer.material = "Materials/Run/Fx/Rain";
  auto clip = fx->AddComponent<EffectClip>();
  // The ceiling is assigned after the component is added, so this setup relies on the clip reading
  // it no earlier than the following Step.
  clip->top = engine::Ref<engine::Transform>(ceiling->transform());
  Step();

  // The height travels in w: Fx stands at y 0 and the ceiling 35 above it, giving 35. The other
  // three parts stay zero.
  const engine::Vector4 area(0, 0, 0, 35);
  for (MeshRenderer* r : {inside, off}) {
    SCOPED_TRACE(r->gameObject()->Name());
    ASSERT_NE(r->sharedMaterial(), shared) << "a copy of its own";
    EXPECT_EQ(r->sharedMaterial()->GetVector("_Area"), area);
  }
  const Material* drawn = engine::ParticleDrawMaterial(*ps);
  auto particleShared = engine::ParticleSharedMaterial(*ps);
  ASSERT_NE(drawn, particleShared.get());
  EXPECT_EQ(drawn->GetVector("_Area"), area);
  // One entry each for Inside, SwitchedOff and Sparks; Outside adds none.
  EXPECT_EQ(clip->m_materialList.size(), 3u);
  // The shared materials, and the renderer outside, are untouched.
  EXPECT_EQ(shared->FindValue(engine::PropertyId::ToId("_Area")), nullptr);
  // Asks for the stored value itself, since a null here shows the property was never set, which a
  // zero vector would not.
  EXPECT_EQ(particleShared->FindValue(engine::PropertyId::ToId("_Area")), nullptr);
  EXPECT_EQ(outside->sharedMaterial(), shared);

  // What is drawn is the copy: a live particle is recorded with it.
  GameObject::Create("Cam")->AddComponent<engine::Camera>();
  ps->Emit(3);
  engine::NullRenderer null;
  bool seen = false;
  // at(0) throws if nothing was rendered, so a missing camera can't pass as an empty draw list.
  for (const auto& d : null.Render().at(0).draws)
    if (d.object == "Sparks") {
      seen = true;
      EXPECT_EQ(d.materialPtr, drawn);
    }
  // Without this flag the test would pass even if no draw named Sparks was recorded.
  EXPECT_TRUE(seen);
}

// The clip is added with its top left unset: the box must keep the very same material pointer, and
// that material must gain no area value.
TEST_F(EffectClipTest, WithoutATopNothingIsClipped) {
  auto shared = std::make_shared<Material>("Unlit");
  GameObject* fx = GameObject::Create("Fx");
  MeshRenderer* inside = Box("Inside", fx->transform(), shared);
  fx->AddComponent<EffectClip>();
  Step();
  EXPECT_EQ(inside->sharedMaterial(), shared);
  EXPECT_EQ(shared->FindValue(engine::PropertyId::ToId("_Area")), nullptr);
}

TEST_F(EffectClipTest, TheRunnersWeatherFallsUnderItsCeiling) {
  GameObject* fx = engine::Resources::Instantiate("Prefabs/Run/RunnerEffects");
  ASSERT_NE(fx, nullptr);
  Step();
  for (const char* path : {"Weather/Snow", "Weather/SnowLow", "Weather/Rain", "Weather/RainLow"}) {
    SCOPED_TRACE(path);
    engine::Transform* t = fx->transform()->Find(path);
    ASSERT_NE(t, nullptr);
    auto* ps = t->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    // Read from the material used for drawing, not the shared one, because only the copy carries
    // the mark.
    float top = engine::ParticleDrawMaterial(*ps)->GetVector("_Area").w;
    EXPECT_FLOAT_EQ(top, 40);
    EXPECT_LT(top, t->Position().y) << "born above the ceiling, seen below it";
  }
  // The runner's own effects are not held down: the jet cloud flies with the flypack.
  auto* jet = fx->transform()->Find("JetCloud")->GetComponent<ParticleSystem>();
  // A w of 0 stands for no ceiling here, against the 40 on the weather systems of the same prefab.
  EXPECT_EQ(engine::ParticleDrawMaterial(*jet)->GetVector("_Area").w, 0);
}

}  // namespace
