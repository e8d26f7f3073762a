// What the frame builder hands a back end: culling, order, materials, overlays, visibility.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestComponents.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Builds small scenes and checks the frame that NullRenderer records for them: what each camera
// draws, in which order, with which material, overlays and effect. SetUp gives every test a 540 x
// 960 screen, a main camera and one shared material; Box adds a box that uses this material, and
// Drawn renders a frame and returns the names drawn. Rendering also updates which renderers count
// as visible, so the number of frames matters where visibility is checked. After Destroy the tests
// call Step before they look at the next frame.
class NullRendererTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Screen::SetSize(540, 960);
    GameObject* go = GameObject::Create("Main");
    go->SetTag("MainCamera");
    cam = go->AddComponent<Camera>();
    lit = std::make_shared<Material>("Lit");
    lit->name = "lit";
  }
  void TearDown() override {
    // The fixture object outlives TearDown, so without this reset the material would still be
    // alive while the world is torn down.
    lit.reset();
    WorldFixture::TearDown();
  }
  // Returns the renderer, through which tests reach the object and its other components. All boxes
  // share lit, so they differ in draw order only by position, or by a material a test sets
  // afterwards.
  MeshRenderer* Box(const std::string& name, Vector3 pos, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->SetLayer(layer);
    go->AddComponent<MeshFilter>()->SetMeshName("box");
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(lit);
    return r;
  }
  // Renders a new frame on each call, so changes made since the last one are included; the names
  // come in draw order.
  std::vector<std::string> Drawn(const char* camera = "Main") {
    null.Render();
    return null.DrawnObjects(camera);
  }
  static bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }

  // Belongs to its GameObject; the fixture only borrows the pointer.
  Camera* cam = nullptr;
  std::shared_ptr<Material> lit;
  NullRenderer null;
};

TEST_F(NullRendererTest, CullingMaskSkipsLayersAndFrustumSkipsWhatIsBehind) {
  Box("Ahead", {0, 0, 20}, 0);
  // Stands at the same spot as Ahead, so only the layer can tell the two apart, and neither hides
  // the other.
  Box("OtherLayer", {0, 0, 20}, 5);
  Box("Behind", {0, 0, -20});
  // The box is one unit wide, so at 50 past the far plane no part of it reaches back into view.
  Box("TooFar", {0, 0, cam->farClipPlane + 50});
  auto d = Drawn();
  EXPECT_TRUE(Has(d, "Ahead"));
  EXPECT_TRUE(Has(d, "OtherLayer"));
  EXPECT_FALSE(Has(d, "Behind"));
  EXPECT_FALSE(Has(d, "TooFar"));
  // The mask has one bit per layer; clearing bit 5 hides layer 5 and leaves the others.
  cam->cullingMask = ~(1 << 5);
  d = Drawn();
  EXPECT_TRUE(Has(d, "Ahead"));
  EXPECT_FALSE(Has(d, "OtherLayer"));
}

TEST_F(NullRendererTest, PerLayerCullDistanceCutsOnlyThatLayer) {
  Box("Near1", {0, 0, 50}, 1);
  Box("Far1", {0, 0, 250}, 1);
  Box("Far0", {0, 0, 250}, 0);
  // Off to the side: 150 along the view, but farther than 200 from the camera.
  Box("Side1", {130, 0, 160}, 1);
  // Wide enough to take in Side1, which is 130 to the side at a depth of 160, about 39 degrees off
  // the view axis.
  cam->fieldOfView = 120;
  std::vector<float> d(32, 0.0f);
  // Limits layer 1 alone: Near1 at 50 stays and Far1 at 250 goes, while Far0, just as far but in
  // layer 0, stays.
  d[1] = 200;
  cam->SetLayerCullDistances(d);
  auto drawn = Drawn();
  EXPECT_TRUE(Has(drawn, "Near1"));
  EXPECT_FALSE(Has(drawn, "Far1"));
  EXPECT_TRUE(Has(drawn, "Far0")) << "0 means the far plane";
  EXPECT_TRUE(Has(drawn, "Side1")) << "measured along the view";
  // Now the straight distance counts: for Side1 the root of 130² + 160² is about 206, past the
  // limit of 200 that its depth of 160 kept within.
  cam->layerCullSpherical = true;
  EXPECT_FALSE(Has(Drawn(), "Side1"));
}

TEST_F(NullRendererTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
  MeshRenderer* a = Box("A", {0, 0, 20});
  MeshRenderer* b = Box("B", {0, 0, 20});
  MeshRenderer* c = Box("C", {0, 0, 20});
  a->SetEnabled(false);
  b->gameObject()->SetActive(false);
  // The third way not to be drawn: the renderer is enabled and its object active, but there is no
  // mesh.
  c->GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
  EXPECT_TRUE(Drawn().empty());
  a->SetEnabled(true);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"A"});
  Destroy(a->gameObject());
  Step();
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(NullRendererTest, PrivateMaterialCopiesAreMadeOnceAndFreed) {
  // Other materials, such as lit, are alive already, so the counts below are taken relative to
  // this one.
  int before = Material::LiveCount();
  MeshRenderer* r = Box("A", {0, 0, 20});
  // The first call copies the shared material and puts the copy into the slot, which is why
  // sharedMaterial() returns the copy as well from then on.
  auto own = r->material();
  ASSERT_NE(own, lit);
  EXPECT_EQ(r->material(), own) << "one copy per slot";
  EXPECT_EQ(r->sharedMaterial(), own);
  own->SetColor("_Color", Color::Red());
  EXPECT_EQ(lit->GetColor("_Color"), Color::White()) << "the shared material is untouched";
  null.Render();
  EXPECT_EQ(null.LastFrame()[0].draws[0].materialPtr, own.get());
  std::weak_ptr<Material> watch = own;
  // Leaves the renderer as the only holder; with own still set, the copy could not be freed below.
  own.reset();
  EXPECT_EQ(Material::LiveCount(), before + 1);
  r->SetSharedMaterial(lit);  // a new material: the copy goes
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(Material::LiveCount(), before);

  // The slot holds lit again, so this makes a second copy, and the weak pointer leaves it to the
  // renderer alone.
  watch = r->material();
  Destroy(r->gameObject());
  Step();
  EXPECT_TRUE(watch.expired()) << "destroying the renderer frees its copy";
  EXPECT_EQ(Material::LiveCount(), before);
}

TEST_F(NullRendererTest, InstantiateSharesMaterialsMadeInCode) {
  MeshRenderer* r = Box("A", {0, 0, 20});
  auto extra = std::make_shared<Material>("Unlit");
  r->SetSharedMaterials({lit, extra});
  GameObject* copy = Instantiate(r->gameObject());
  auto* cr = copy->GetComponent<MeshRenderer>();
  ASSERT_NE(cr, nullptr);
  // Shared pointers compare by address: the copy must use the very same materials, not equal ones.
  EXPECT_EQ(cr->sharedMaterials(), r->sharedMaterials());
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh(),
            r->GetComponent<MeshFilter>()->sharedMesh());
}

TEST_F(NullRendererTest, SlotsAndMissingMaterials) {
  MeshRenderer* r = Box("A", {0, 0, 20});
  // A renderer without any slot is still drawn once, with the material that marks a missing one.
  r->SetSharedMaterials({});
  null.Render();
  ASSERT_EQ(null.LastFrame()[0].draws.size(), 1u);
  EXPECT_EQ(null.LastFrame()[0].draws[0].materialPtr, FrameBuilder::MissingMaterial());
  auto second = std::make_shared<Material>("Unlit");
  r->SetSharedMaterials({lit, second});  // more slots than parts draws the last part again
  null.Render();
  EXPECT_EQ(null.LastFrame()[0].draws.size(), 2u);
  r->SetMaterialNames({"NoSuchMaterial"});
  // Checked before the next frame: the name is looked up when it is set, not when it is drawn.
  EXPECT_TRUE(log->Contains("NoSuchMaterial"));
  null.Render();
  EXPECT_EQ(null.LastFrame()[0].draws[0].materialPtr, FrameBuilder::MissingMaterial());
}

TEST_F(NullRendererTest, OpaqueFirstThenTransparentFarToNear) {
  auto glass = std::make_shared<Material>("Lit Transparent");
  Box("NearGlass", {0, 0, 10})->SetSharedMaterial(glass);
  Box("FarGlass", {0, 0, 40})->SetSharedMaterial(glass);
  Box("Wall", {0, 0, 60});
  auto late = std::make_shared<Material>("Lit");
  late->renderQueue = 2400;
  Box("Late", {0, 0, 5})->SetSharedMaterial(late);
  // The queue outranks distance: Late is nearest, at 5, but its queue of 2400 puts it after Wall
  // at 60 and still before the glass. The glass goes from far to near, 40 and then 10, so that
  // nearer panes blend over farther ones.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Wall", "Late", "FarGlass", "NearGlass"}));
}

// Produces one triangle per frame and carries its tag in renderQueue, so a test can tell from a
// recorded batch which overlay made it. The corners are placed at the width and height passed in,
// which shows the size the overlay was given.
class Overlay : public OverlaySource {
 public:
  explicit Overlay(int tag) : tag_(tag) {}
  void BuildDrawList(DrawList2D& out, int w, int h) override {
    DrawBatch2D b;
    b.renderQueue = tag_;
    b.vertices = {{{0, 0}, {0, 0}, Color::White()},
                  {{static_cast<float>(w), 0}, {1, 0}, Color::White()},
                  {{0, static_cast<float>(h)}, {0, 1}, Color::White()}};
    b.indices = {0, 1, 2};
    out.batches.push_back(b);
  }

 private:
  int tag_;
};

TEST_F(NullRendererTest, CamerasInDepthOrderEachWithItsOverlaysAndEffect) {
  GameObject* uiGo = GameObject::Create("UI");
  auto* ui = uiGo->AddComponent<Camera>();
  ui->depth = 5;
  cam->depth = 0;
  // The cameras get plain addresses, so these must stay alive for every Render below.
  Overlay first(1), second(2), other(3);
  ui->AddOverlay(&first);
  ui->AddOverlay(&second);
  ui->AddOverlay(&first);  // once only
  cam->AddOverlay(&other);
  auto* fx = cam->gameObject()->AddComponent<ImageEffect>();
  // The effect sits on the main camera's object and therefore shows up in that camera's pass only.
  fx->material = std::make_shared<Material>("Screen Fade");

  const auto& passes = null.Render();
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].camera, "Main");
  EXPECT_EQ(passes[1].camera, "UI");
  EXPECT_EQ(passes[0].effectShader, "Screen Fade");
  EXPECT_EQ(passes[1].effectShader, "");
  // Three calls to AddOverlay leave two entries, in the order in which they were first added.
  ASSERT_EQ(passes[1].overlay.size(), 2u);
  EXPECT_EQ(passes[1].overlay[0].renderQueue, 1);
  EXPECT_EQ(passes[1].overlay[1].renderQueue, 2);
  ASSERT_EQ(passes[0].overlay.size(), 1u);
  EXPECT_EQ(passes[0].overlay[0].vertices[1].position.x, 540);

  fx->SetEnabled(false);
  ui->RemoveOverlay(&first);
  null.Render();
  // A switched-off effect is recorded just like none at all, with an empty shader name.
  EXPECT_EQ(null.LastFrame()[0].effectShader, "");
  EXPECT_EQ(null.LastFrame()[1].overlay.size(), 1u);
}

// Notes each visibility message it gets, true for seen and false for no longer seen. Methods ties
// the message names to the two functions, so the strings have to match the names that are sent.
class VisibilityProbe : public Component {
  ENGINE_COMPONENT(VisibilityProbe)
 public:
  std::vector<bool> events;
  void Visible() { events.push_back(true); }
  void Invisible() { events.push_back(false); }
  static void Methods(MethodTable<VisibilityProbe>& m) {
    m.Add("OnBecameVisible", &VisibilityProbe::Visible);
    m.Add("OnBecameInvisible", &VisibilityProbe::Invisible);
  }
};
TEST_COMPONENT(VisibilityProbe)

TEST_F(NullRendererTest, VisibilityChangesAreTold) {
  MeshRenderer* r = Box("A", {0, 0, 20});
  auto* probe = r->gameObject()->AddComponent<VisibilityProbe>();
  null.Render();
  null.Render();
  EXPECT_TRUE(r->isVisible());
  r->transform()->SetPosition({0, 0, -30});
  null.Render();
  EXPECT_FALSE(r->isVisible());
  r->transform()->SetPosition({0, 0, 30});
  r->SetEnabled(false);
  null.Render();
  r->SetEnabled(true);
  null.Render();
  // Five frames give three messages: the first frame tells true and the second, unchanged,
  // nothing; moving behind the camera tells false; back in front but switched off, nothing;
  // switched on, true.
  EXPECT_EQ(probe->events, (std::vector<bool>{true, false, true}));
}

// The frame walks only the enabled renderers: the list follows every way a renderer is switched
// (its own switch, its object's or a parent's activation, destruction) and keeps the order of
// the whole registry, which equal draws keep.
TEST_F(NullRendererTest, OnlyEnabledRenderersAreWalkedAndTheyKeepTheRegistryOrder) {
  GameObject* pool = GameObject::Create("Pool");
  std::vector<MeshRenderer*> parked;
  for (const char* n : {"P0", "P1", "P2"}) {
    MeshRenderer* r = Box(n, {0, 0, 20});
    r->transform()->SetParent(pool->transform());
    parked.push_back(r);
  }
  // The pool's pieces are registered before A to D, so they hold the front of the registry even
  // while parked.
  pool->SetActive(false);
  MeshRenderer* a = Box("A", {0, 0, 20});
  MeshRenderer* b = Box("B", {0, 0, 20});
  MeshRenderer* c = Box("C", {0, 0, 20});
  MeshRenderer* d = Box("D", {0, 0, 20});
  // Reads the expected order from the registry itself, keeping only the given renderers, because a
  // removal moves entries around. The boxes have the same place and material, so nothing else
  // orders them.
  auto registryOrder = [](std::vector<Renderer*> of) {
    std::vector<std::string> names;
    for (Renderer* r : RenderWorld::Current()->renderers.All())
      if (std::find(of.begin(), of.end(), r) != of.end()) names.push_back(r->gameObject()->Name());
    return names;
  };
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"A", "B", "C", "D"}));
  // The last renderer takes B's place in the registry; A switched off and on again comes back
  // in its place, not at the end.
  Destroy(b->gameObject());
  Step();
  a->SetEnabled(false);
  EXPECT_EQ(Drawn(), registryOrder({c, d}));
  // Removing B from P0 P1 P2 A B C D moves D into its place, giving P0 P1 P2 A D C; with A
  // switched off, D and C remain in that order.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"D", "C"}));
  a->SetEnabled(true);
  EXPECT_EQ(Drawn(), registryOrder({a, c, d}));
  EXPECT_EQ(Drawn().front(), "A");
  // Parked pieces come and go with their pool; one switched off while parked stays out.
  parked[1]->SetEnabled(false);
  pool->SetActive(true);
  auto drawn = Drawn();
  EXPECT_TRUE(Has(drawn, "P0") && Has(drawn, "P2") && !Has(drawn, "P1"));
  // A, D and C plus P0 and P2; P1 joins below and makes six, and parking the pool again leaves
  // three.
  EXPECT_EQ(drawn.size(), 5u);
  parked[1]->SetEnabled(true);
  EXPECT_EQ(Drawn().size(), 6u);
  pool->SetActive(false);
  EXPECT_EQ(Drawn().size(), 3u);
  // A drawn renderer parked or destroyed is told it is no longer seen, and leaves no trace.
  EXPECT_FALSE(parked[0]->isVisible());
  Destroy(c->gameObject());
  Step();
  EXPECT_EQ(Drawn().size(), 2u);
  // The list holds plain pointers, so the destroyed C must be gone from it; A and D are the two
  // left.
  for (Renderer* r : RenderWorld::Current()->renderers.Visible())
    EXPECT_NE(r->gameObject(), nullptr);
  EXPECT_EQ(RenderWorld::Current()->renderers.Visible().size(), 2u);
}

TEST_F(NullRendererTest, SceneDataBuildsRenderersWithNamedMeshesAndMaterials) {
  GameObject* go = GameObject::Create("FromData");
  go->transform()->SetPosition({0, 0, 20});
  auto* f = go->AddComponent<MeshFilter>();
  auto* r = go->AddComponent<MeshRenderer>();
  Json fields = Json::parse(R"({"mesh": "cylinder"})");
  {
    Archive a(Reading, fields);
    f->Serialize(a);
  }
  Json rf = Json::parse(R"({"materials": ["TestStage/Coin"], "lightmapIndex": 2})");
  {
    Archive a(Reading, rf);
    r->Serialize(a);
    // Reading the renderer's fields must leave no error in the archive.
    EXPECT_TRUE(a.Ok());
  }
  ASSERT_NE(f->sharedMesh(), nullptr);
  EXPECT_EQ(f->sharedMesh()->name, "cylinder");
  ASSERT_NE(r->sharedMaterial(), nullptr);
  // The name in the data is relative to the Materials folder, and the renderer shares the loaded
  // material instead of getting its own copy.
  EXPECT_EQ(r->sharedMaterial(), Material::Load("Materials/TestStage/Coin"));
  EXPECT_EQ(r->lightmapIndex, 2);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"FromData"});
}

TEST_F(NullRendererTest, ParticlesAreDrawnAsCameraFacingQuads) {
  GameObject* go = GameObject::Create("Sparks");
  go->transform()->SetPosition({0, 0, 30});
  auto* ps = go->AddComponent<ParticleSystem>();
  // With no start by itself, no speed and no shape, the emitted particles are the only ones and
  // stay at the object's position, in view of the camera.
  ps->main.playOnAwake = false;
  ps->main.startSpeed = 0;
  ps->main.startSize = 2;
  ps->shape.enabled = false;
  ps->Emit(3);
  null.Render();
  // All three particles go into a single draw.
  ASSERT_EQ(null.LastFrame()[0].draws.size(), 1u);
  // Refers into the recorded frame, so it is read only before the next Render replaces that frame.
  const auto& d = null.LastFrame()[0].draws[0];
  EXPECT_EQ(d.object, "Sparks");
  EXPECT_EQ(d.shader, "Particles Alpha");
  // A particle draw has no Renderer behind it, so code that walks the draws has to expect null
  // here.
  EXPECT_EQ(d.renderer, nullptr);
  // The culling mask applies to particles as well: 0 leaves out every layer, and -1 below has all
  // bits set again.
  cam->cullingMask = 0;
  EXPECT_TRUE(Drawn().empty());
  cam->cullingMask = -1;
  ps->Clear();
  EXPECT_TRUE(Drawn().empty()) << "no particles, nothing drawn";
}

// Particle systems come from the ticking ones, in the order of the world's objects whatever
// order they were switched on in; parked or switched-off systems draw nothing.
TEST_F(NullRendererTest, ParticleSystemsDrawWhileEnabledInTheOrderOfTheObjects) {
  std::vector<ParticleSystem*> systems;
  for (const char* n : {"S0", "S1", "S2"}) {
    GameObject* go = GameObject::Create(n);
    go->transform()->SetPosition({0, 0, 30});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0;
    // Long enough that no particle dies of age during the test and changes the result.
    ps->main.startLifetime = 100;
    ps->shape.enabled = false;
    ps->Emit(1);
    systems.push_back(ps);
  }
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"S0", "S1", "S2"}));
  systems[0]->SetEnabled(false);
  systems[1]->gameObject()->SetActive(false);
  EXPECT_EQ(Drawn(), std::vector<std::string>{"S2"});
  systems[1]->gameObject()->SetActive(true);
  systems[0]->SetEnabled(true);
  // Emits again so that both systems have something to draw, whatever being switched off did to
  // their earlier particles.
  systems[0]->Emit(1);
  systems[1]->Emit(1);
  // S1 was switched on before S0, and S2 stayed on throughout, yet the draws follow the order in
  // which the objects were created.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"S0", "S1", "S2"}));
}

}  // namespace
