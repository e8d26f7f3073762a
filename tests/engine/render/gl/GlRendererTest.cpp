// Real drawing with OpenGL on an offscreen surface (Mesa's software renderer in CI), and the
// game's --screenshot run with no display at all. Pictures are probed with a tolerance.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleMaterial.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "tests/support/WorldFixture.h"

// Mesa keeps a few allocations until exit that the leak checker cannot attribute.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
};

class GlRendererTest : public testing_support::WorldFixture {
 protected:
  static constexpr int W = 160, H = 120;
  void SetUp() override {
    WorldFixture::SetUp();
    gl::GlWindow::Options o;
    o.width = W;
    o.height = H;
    o.visible = false;
    o.resizable = false;
    o.vsync = false;
    o.allowOffscreen = true;
    std::string error;
    window = gl::GlWindow::Create(o, error);
    if (!window) GTEST_SKIP() << "no OpenGL context: " << error;
    window->DrawableSize(w, h);
    Screen::SetSize(w, h);
    renderer = std::make_unique<gl::GlRenderer>();
    ASSERT_TRUE(renderer->Ok()) << renderer->Error();
    GameObject* go = GameObject::Create("Cam");
    cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 1, 1);
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
    Screen::SetSize(540, 960);
    WorldFixture::TearDown();
  }
  MeshRenderer* Box(Vector3 pos, Color c, const char* shader = "Unlit") {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale({4, 4, 4});
    go->AddComponent<MeshFilter>()->SetMeshName("box");
    auto* r = go->AddComponent<MeshRenderer>();
    auto m = std::make_shared<Material>(shader);
    m->SetColor(c);
    r->SetMaterial(m);
    return r;
  }
  void Draw() {
    RenderFrame f;
    FrameBuilder::Build(f, w, h);
    renderer->Draw(f);
    ASSERT_TRUE(renderer->ReadPixels(w, h, pixels));
  }
  // Screen pixel with the origin at the bottom-left.
  Rgb At(int x, int y) const {
    size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  static void ExpectColor(Rgb got, Rgb want, const char* what, int tol = 12) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
  }

  std::unique_ptr<gl::GlWindow> window;
  std::unique_ptr<gl::GlRenderer> renderer;
  Camera* cam = nullptr;
  int w = W, h = H;
  std::vector<uint8_t> pixels;
};

TEST_F(GlRendererTest, ClearsDrawsInFrontAndCullsBackFaces) {
  Box({0, 0, 20}, Color::Red());
  Box({0, 0, 40}, Color::Green());  // hidden behind the red one
  Draw();
  ExpectColor(At(w / 2, h / 2), {255, 0, 0}, "the near box");
  ExpectColor(At(2, 2), {0, 0, 255}, "the background");
  // From inside a box only back faces face the camera: nothing of it is drawn.
  Box({0, 0, 0}, Color::Green())->transform()->SetLocalScale({30, 30, 30});
  Draw();
  ExpectColor(At(w / 2, h / 2), {255, 0, 0}, "inside a box");
  EXPECT_GE(renderer->LastStats().drawCalls, 1);
}

TEST_F(GlRendererTest, InstancesAlikeBoxesInOneDraw) {
  auto shared = std::make_shared<Material>("Lit");
  for (int i = 0; i < 50; ++i) {
    MeshRenderer* r = Box({-20.0f + i, 0, 60}, Color::White(), "Lit");
    r->SetSharedMaterial(shared);
  }
  Draw();
  EXPECT_EQ(renderer->LastStats().instances, 50);
  EXPECT_EQ(renderer->LastStats().drawCalls, 1);
}

TEST_F(GlRendererTest, LightAndFogShadeLitSurfaces) {
  RenderSettings::Get().ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({0, 0, 0});  // shines along +z, straight at the box
  sun->AddComponent<Light>();
  Box({0, 0, 20}, Color::White(), "Lit");
  Draw();
  Rgb lit = At(w / 2, h / 2);
  EXPECT_GT(lit.r, 200) << "faces the light";
  sun->transform()->SetEulerAngles({0, 180, 0});
  Draw();
  Rgb dark = At(w / 2, h / 2);
  EXPECT_LT(dark.r, 80) << "faces away: ambient only";

  RenderSettingsData& s = RenderSettings::Get();
  s.fog = true;
  s.fogMode = FogMode::Linear;
  s.fogStartDistance = 0;
  s.fogEndDistance = 10;  // the box at 18 is wholly in the fog
  s.fogColor = Color(1, 1, 0, 1);
  Draw();
  ExpectColor(At(w / 2, h / 2), {255, 255, 0}, "fogged");
}

TEST_F(GlRendererTest, ScreenEffectBlendsTheImageTowardItsColour) {
  Box({0, 0, 20}, Color::Red());
  auto* fx = cam->gameObject()->AddComponent<ImageEffect>();
  fx->material = std::make_shared<Material>("Screen Fade");
  fx->material->SetColor(Color::White());
  fx->material->SetFloat("_TintValue", 0.0f);
  Draw();
  ExpectColor(At(w / 2, h / 2), {255, 255, 255}, "full colour");
  fx->material->SetFloat("_TintValue", 1.0f);
  Draw();
  ExpectColor(At(w / 2, h / 2), {255, 0, 0}, "plain image");
  fx->material->SetFloat("_TintValue", 0.5f);
  Draw();
  ExpectColor(At(w / 2, h / 2), {255, 128, 128}, "half way");

  // An effect on a camera drawn over another starts from the image below it.
  fx->SetEnabled(false);
  GameObject* over = GameObject::Create("Over");
  auto* top = over->AddComponent<Camera>();
  top->depth = 1;
  top->clearFlags = CameraClearFlags::Depth;
  top->cullingMask = 0;
  auto* fx2 = over->AddComponent<ImageEffect>();
  fx2->material = std::make_shared<Material>("Screen Fade");
  fx2->material->SetColor(Color::Black());
  fx2->material->SetFloat("_TintValue", 0.5f);
  Draw();
  ExpectColor(At(w / 2, h / 2), {128, 0, 0}, "the red box, half faded to black");
}

TEST_F(GlRendererTest, AnAreaHoldsMeshesAndParticlesUnderAWorldHeight) {
  // At the front of a box 20 away a pixel is about 0.17 world units: 7 pixels up from the
  // middle is y 1.2, 5 down is y -0.9.
  const int above = h / 2 + 7, below = h / 2 - 5;
  struct Case {
    float top;  // "_Area".w
    bool upperDrawn;
  };
  // The box spans y -1 to 3; a ceiling at 0.5 in its own space would sit at 1.5 in the world.
  for (Case c : {Case{0.0f, true}, Case{0.5f, false}, Case{2.0f, true}}) {
    SCOPED_TRACE(c.top);
    GameObject* box = Box({0, 1, 20}, Color::Red())->gameObject();
    box->GetComponent<MeshRenderer>()->material()->SetVector("_Area", {0, 0, 0, c.top});
    Draw();
    ExpectColor(At(w / 2, below), {255, 0, 0}, "under the ceiling");
    ExpectColor(At(w / 2, above), c.upperDrawn ? Rgb{255, 0, 0} : Rgb{0, 0, 255}, "the upper part");
    Destroy(box);
    Step();
  }

  // A particle quad is drawn in world space with its own copy of the shared material.
  GameObject* go = GameObject::Create("Sparks");
  go->transform()->SetPosition({0, 1, 20});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.startSpeed = 0;
  ps->main.startSize = 4;
  ps->main.startColor = Color::Green();
  ps->shape.shapeType = ParticleSystemShapeType::Point;
  ps->Emit(1);
  ParticleMaterialInstance(*ps)->SetVector("_Area", {0, 0, 0, 0.5f});
  Draw();
  ExpectColor(At(w / 2, below), {0, 255, 0}, "the quad under the ceiling");
  ExpectColor(At(w / 2, above), {0, 0, 255}, "the quad above it");
}

class Panel : public OverlaySource {
 public:
  Rect clip;
  std::shared_ptr<Texture> texture;
  void BuildDrawList(DrawList2D& out, int w, int h) override {
    DrawBatch2D b;
    b.texture = texture;
    b.clipRect = clip;
    Color c = Color::Green();
    b.vertices = {{{0, 0}, {0, 0}, c},
                  {{0, static_cast<float>(h)}, {0, 1}, c},
                  {{static_cast<float>(w / 2), static_cast<float>(h)}, {1, 1}, c},
                  {{static_cast<float>(w / 2), 0}, {1, 0}, c}};
    b.indices = {0, 1, 2, 0, 2, 3};
    out.batches.push_back(b);
  }
};

TEST_F(GlRendererTest, OverlaysDrawOverTheImageInsideTheirClip) {
  Box({0, 0, 20}, Color::Red());
  Panel panel;
  cam->AddOverlay(&panel);
  Draw();
  ExpectColor(At(w / 4, h / 2), {0, 255, 0}, "left half is the panel");
  ExpectColor(At(w - 3, h / 2), {0, 0, 255}, "right half untouched");
  panel.clip = Rect(0, 0, static_cast<float>(w / 8), static_cast<float>(h));
  Draw();
  ExpectColor(At(w / 16, h / 2), {0, 255, 0}, "inside the clip");
  ExpectColor(At(w / 4, h / 2), {0, 0, 255}, "clipped away");
  // A one-channel texture is coverage: zero covers nothing.
  panel.clip = {};
  panel.texture = std::make_shared<Texture>(1, 1, 1);
  Draw();
  ExpectColor(At(w / 4, h / 2), {0, 0, 255}, "no coverage");
  cam->RemoveOverlay(&panel);
}

// A camera that clears the colour of the whole screen hides the cameras before it, so they are
// not drawn at all; one that keeps the picture, or covers part of the screen, does not.
TEST_F(GlRendererTest, ACameraClearingTheWholeScreenHidesTheCamerasBeforeIt) {
  struct Case {
    const char* name;
    CameraClearFlags clear;
    Rect rect;
    bool boxShows;  // at the middle of the left half
  } cases[] = {
      {"solid colour over the screen", CameraClearFlags::SolidColor, {0, 0, 1, 1}, false},
      {"sky over the screen", CameraClearFlags::Skybox, {0, 0, 1, 1}, false},
      {"depth only", CameraClearFlags::Depth, {0, 0, 1, 1}, true},
      {"the right half", CameraClearFlags::SolidColor, {0.5f, 0, 0.5f, 1}, true},
  };
  MeshRenderer* box = Box({0, 0, 20}, Color::Red());
  box->transform()->SetLocalScale({40, 40, 4});  // fills the view
  GameObject* over = GameObject::Create("Over");
  auto* top = over->AddComponent<Camera>();
  top->depth = 1;
  top->cullingMask = 0;
  top->backgroundColor = Color::Green();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    top->clearFlags = c.clear;
    top->rect = c.rect;
    Draw();
    Rgb left = At(w / 4, h / 2);
    if (c.boxShows) {
      ExpectColor(left, {255, 0, 0}, "the box below");
      EXPECT_EQ(renderer->LastStats().drawCalls, 1);
    } else {
      ExpectColor(left, {0, 255, 0}, "the covering camera's clear");
      EXPECT_EQ(renderer->LastStats().drawCalls, 0) << "nothing drawn that nobody sees";
    }
  }
  // The covering camera's own overlay still draws.
  top->clearFlags = CameraClearFlags::SolidColor;
  top->rect = {0, 0, 1, 1};
  Panel panel;
  top->AddOverlay(&panel);
  Draw();
  ExpectColor(At(w / 4, h / 2), {0, 255, 0}, "the overlay");
  EXPECT_EQ(renderer->LastStats().drawCalls, 1);
  top->RemoveOverlay(&panel);
}

// Many small batches go up in one upload each frame; each still draws its own geometry with its
// own texture and clip, twice in a frame (two cameras' overlays) and frame after frame.
class Stripes : public OverlaySource {
 public:
  Color base;
  void BuildDrawList(DrawList2D& out, int w, int h) override {
    // Four quads of one size side by side, then a broken batch that must be skipped.
    for (int i = 0; i < 4; ++i) {
      DrawBatch2D b;
      float x0 = w * i / 4.0f, x1 = w * (i + 1) / 4.0f, y1 = static_cast<float>(h) / 2;
      Color c(base.r, base.g, i / 3.0f, 1);
      b.vertices = {{{x0, 0}, {0, 0}, c}, {{x0, y1}, {0, 1}, c}, {{x1, y1}, {1, 1}, c},
                    {{x1, 0}, {1, 0}, c}};
      b.indices = {0, 1, 2, 0, 2, 3};
      if (i == 2) b.clipRect = Rect(x0, 0, (x1 - x0) / 2, y1);  // only its left half
      out.batches.push_back(b);
    }
    DrawBatch2D broken;
    broken.vertices = {{{0, 0}, {0, 0}, Color::White()}};
    broken.indices = {0, 1, 2};
    out.batches.push_back(broken);
  }
};

TEST_F(GlRendererTest, ManyOverlayBatchesEachDrawTheirOwnGeometry) {
  Stripes below, above;
  below.base = Color(1, 0, 0, 1);
  above.base = Color(0, 1, 0, 1);
  cam->AddOverlay(&below);
  GameObject* over = GameObject::Create("Over");
  auto* top = over->AddComponent<Camera>();
  top->depth = 1;
  top->cullingMask = 0;
  top->clearFlags = CameraClearFlags::Depth;
  top->rect = {0, 0, 1, 1};
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    // The lower camera's stripes show where the upper ones are moved off: every other frame.
    if (frame == 1) top->AddOverlay(&above);
    if (frame == 2) top->RemoveOverlay(&above);
    Draw();
    bool upper = frame == 1;
    for (int i = 0; i < 4; ++i) {
      int blue = i * 255 / 3;
      Rgb want = upper ? Rgb{0, 255, blue} : Rgb{255, 0, blue};
      ExpectColor(At(w * i / 4 + 3, h / 4), want, "a stripe's left edge");
    }
    ExpectColor(At(w * 2 / 4 + w / 8 + 3, h / 4), {0, 0, 255}, "the clipped half shows the clear");
    ExpectColor(At(w / 2, h * 3 / 4), {0, 0, 255}, "above the stripes");
    EXPECT_EQ(renderer->LastStats().drawCalls, upper ? 8 : 4);
  }
  cam->RemoveOverlay(&below);
}

// Each material draws with a program built for the features it uses; the general program reads
// them from uniforms. A scene with every feature, under every fog mode, must come out the same
// both ways (a feature left out of a specialised program shows here as a pixel that differs).
TEST_F(GlRendererTest, SpecialisedProgramsDrawWhatTheGeneralProgramDraws) {
  RenderSettings::Get().ambientLight = Color(0.3f, 0.3f, 0.3f, 1);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({30, 20, 0});
  sun->AddComponent<Light>();
  auto checker = std::make_shared<Texture>(2, 2, 4, "checker");
  checker->Pixels() = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
  struct Item {
    const char* shader;
    Vector3 pos;
    bool textured;
    const char* floatName;  // set to floatValue when not null
    float floatValue;
  };
  const Item items[] = {
      {"Lit", {-9, 4, 30}, false, nullptr, 0},
      {"Lit", {-3, 4, 30}, true, nullptr, 0},
      {"Unlit", {3, 4, 30}, true, "_IsOpenFlowLight", 1},
      {"Unlit", {9, 4, 30}, false, nullptr, 0},
      {"Lit Fade", {-9, -4, 30}, false, "_FadeFar", 40},
      {"Glow", {-3, -4, 30}, true, "_Falloff", 45},
      {"Sky", {3, -4, 30}, true, "_TintValue", 0.4f},
      {"Lit Transparent", {9, -4, 25}, false, "_Alpha", 0.5f},
  };
  for (const Item& it : items) {
    MeshRenderer* r = Box(it.pos, Color(0.9f, 0.7f, 0.5f, 1), it.shader);
    r->transform()->SetEulerAngles({20, 35, 0});
    r->transform()->SetLocalScale({3, 3, 3});
    std::shared_ptr<Material> m = r->material();
    if (it.textured) m->SetTexture("_MainTex", checker);
    if (it.floatName) m->SetFloat(it.floatName, it.floatValue);
    if (std::string(it.floatName ? it.floatName : "") == "_IsOpenFlowLight")
      m->SetFloat("_FlowLightOffset", 0.4f);
  }
  struct Overlay : OverlaySource {
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> flow;
    void BuildDrawList(DrawList2D& out, int w, int h) override {
      for (int k = 0; k < 3; ++k) {
        DrawBatch2D b;
        b.texture = texture;
        float x0 = static_cast<float>(k * w / 3), x1 = static_cast<float>((k + 1) * w / 3);
        float y1 = static_cast<float>(h / 4);
        if (k == 1) b.material = flow;
        if (k == 2) {
          b.clipRect = Rect(x0 + 4, 0, x1 - x0 - 8, y1 - 6);
          b.clipSoftness = {3, 2};
        }
        Color c(1, 1, 1, 0.8f);
        b.vertices = {{{x0, 0}, {0, 0}, c}, {{x0, y1}, {0, 1}, c}, {{x1, y1}, {1, 1}, c},
                      {{x1, 0}, {1, 0}, c}};
        b.indices = {0, 1, 2, 0, 2, 3};
        out.batches.push_back(b);
      }
    }
  } overlay;
  overlay.texture = checker;
  overlay.flow = std::make_shared<Material>("UI Soft Clip");
  overlay.flow->SetFloat("_IsOpenFlowLight", 1);
  overlay.flow->SetFloat("_FlowLightOffset", 0.5f);
  cam->AddOverlay(&overlay);

  RenderSettingsData& s = RenderSettings::Get();
  s.fogColor = Color(0.6f, 0.7f, 0.9f, 1);
  s.fogStartDistance = 10;
  s.fogEndDistance = 60;
  s.fogDensity = 0.03f;
  struct FogCase {
    bool on;
    FogMode mode;
  };
  for (FogCase f : {FogCase{false, FogMode::Linear}, FogCase{true, FogMode::Linear},
                    FogCase{true, FogMode::Exponential},
                    FogCase{true, FogMode::ExponentialSquared}}) {
    SCOPED_TRACE(static_cast<int>(f.mode) * 2 + f.on);
    s.fog = f.on;
    s.fogMode = f.mode;
    renderer->SetSpecialisedPrograms(false);
    Draw();
    std::vector<uint8_t> general = pixels;
    renderer->SetSpecialisedPrograms(true);
    Draw();
    ASSERT_EQ(pixels.size(), general.size());
    int worst = 0;
    size_t where = 0, background = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      int d = std::abs(pixels[i] - general[i]);
      if (d > worst) worst = d, where = i / 4;
    }
    for (size_t i = 0; i < pixels.size(); i += 4)
      background += pixels[i] == 0 && pixels[i + 1] == 0 && pixels[i + 2] == 255;
    EXPECT_LE(worst, 1) << "at pixel " << where % w << ", " << where / w << " from the top";
    EXPECT_LT(background, pixels.size() / 4 * 9 / 10) << "the scene was drawn";
  }
  cam->RemoveOverlay(&overlay);
}

// An image from a file is held once, by GL; a renderer made afresh (its textures gone) reads it
// from the file again and draws it as before.
TEST_F(GlRendererTest, AFileImageIsHeldByGlAloneAndDrawsAgainAfterARestart) {
  testing_support::TempDir dir;
  Application::SetDataPath(dir.Path());
  const uint8_t px[4] = {0, 128, 0, 255};
  std::string error;
  ASSERT_TRUE(WritePngFile(dir.File("Half.png"), 1, 1, 4, px, error)) << error;
  Panel panel;
  panel.texture = Texture::Load("Half");
  ASSERT_NE(panel.texture, nullptr);
  cam->AddOverlay(&panel);
  Draw();
  ExpectColor(At(w / 4, h / 2), {0, 128, 0}, "drawn from the file");
  EXPECT_FALSE(panel.texture->PixelsHeld());
  renderer = std::make_unique<gl::GlRenderer>();
  Draw();
  ExpectColor(At(w / 4, h / 2), {0, 128, 0}, "drawn again by a new renderer");
  cam->RemoveOverlay(&panel);
  Application::SetDataPath(std::string(GAME_SOURCE_DIR) + "/assets");
}

// An image from a file reaches GL a strip of rows at a time: drawn, it is row for row the same
// as the image decoded whole.
TEST_F(GlRendererTest, AFileImageCopiedByStripsDrawsAsTheWholeImage) {
  testing_support::TempDir dir;
  Application::SetDataPath(dir.Path());
  const int tw = 2, th = 300;  // several strips, the last one short
  std::vector<uint8_t> px;
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x)
      px.insert(px.end(), {0, static_cast<uint8_t>(y * 255 / (th - 1)), 0, 255});
  std::string error;
  ASSERT_TRUE(WritePngFile(dir.File("Tall.png"), tw, th, 4, px.data(), error)) << error;
  Panel panel;
  cam->AddOverlay(&panel);
  panel.texture = Texture::Load("Tall");
  ASSERT_NE(panel.texture, nullptr);
  Draw();
  EXPECT_FALSE(panel.texture->PixelsHeld()) << "GL holds the only copy";
  const std::vector<uint8_t> streamed = pixels;
  panel.texture = std::make_shared<Texture>(tw, th, 4);
  panel.texture->Pixels() = px;
  Draw();
  EXPECT_EQ(streamed, pixels);
  EXPECT_NE(At(w / 4, h / 8).g, At(w / 4, h * 7 / 8).g) << "the rows differ";
  cam->RemoveOverlay(&panel);
  Application::SetDataPath(std::string(GAME_SOURCE_DIR) + "/assets");
}

TEST(Screenshot, TheGameWritesAPictureWithoutADisplay) {
  testing_support::TempDir dir;
  std::string out = dir.File("shot.png");
  std::string cmd =
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
      "ASAN_OPTIONS=detect_leaks=0 LP_NUM_THREADS=2 '" GAME_BINARY_DIR
      "/bin/lanewild' --data-dir '" +
      dir.Path() + "' --screenshot '" + out + "' --frames 120 > '" + dir.File("log.txt") + "' 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_EQ(rc, 0) << Files::ReadAll(dir.File("log.txt")).value_or("");
  std::string error;
  auto img = ReadPngFile(out, error);
  ASSERT_TRUE(img) << error;
  EXPECT_EQ(img->width, 540);
  EXPECT_EQ(img->height, 960);
  auto px = [&](int x, int y) {
    size_t i = (static_cast<size_t>(y) * img->width + x) * 4;
    return Rgb{img->pixels[i], img->pixels[i + 1], img->pixels[i + 2]};
  };
  // Sky at the top, ground and track below, and plenty of different colours in between.
  Rgb sky = px(270, 5), ground = px(270, 900);
  EXPECT_GT(sky.b, sky.r) << "a bluish sky";
  EXPECT_GT(std::abs(sky.r - ground.r) + std::abs(sky.g - ground.g) + std::abs(sky.b - ground.b),
            60);
  std::set<int> colours;
  for (int y = 0; y < img->height; y += 16)
    for (int x = 0; x < img->width; x += 16) {
      Rgb c = px(x, y);
      colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
    }
  EXPECT_GT(colours.size(), 12u);
}

}  // namespace
