// Sprites from atlases, bars and sliders, toggles, input fields and UI sounds.

#include <gtest/gtest.h>

#include "engine/core/PropertyId.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/engine/ui/UITestWorld.h"

namespace ui_test {
namespace {

class UIWidgetsTest : public UITestWorld {
 protected:
  // The name serves both as the object's and as the sprite's, so a name that the atlas lacks gives
  // a sprite that cannot be found.
  UISprite* Sprite(const std::string& name, int w, int h) {
    auto* s = Child(name)->AddComponent<UISprite>();
    s->SetAtlas(atlas);
    s->spriteName = name;
    s->width = w;
    s->height = h;
    return s;
  }
  // Returns the first batch of a widget, or null if it drew nothing. The pointer goes into the
  // list, so it must not be used once the list is cleared or rebuilt.
  const DrawBatch2D* BatchOf(const DrawList2D& list, const void* owner) {
    for (auto& b : list.batches)
      if (b.owner == owner) return &b;
    return nullptr;
  }
  // Sums half the cross product of each triangle, taken absolute so that winding does not matter:
  // a 16 x 16 quad gives 128 + 128 = 256. Overlapping triangles count twice, so a sprite that
  // covers a place twice shows up as too large.
  static float Area(const DrawBatch2D& b) {
    float a = 0;
    for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
      Vector2 p = b.vertices[b.indices[i]].position, q = b.vertices[b.indices[i + 1]].position,
              r = b.vertices[b.indices[i + 2]].position;
      a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
  }
  std::shared_ptr<UIAtlas> atlas = FixtureAtlas();
};

TEST_F(UIWidgetsTest, SpriteTypesFillTheirRectangles) {
  UISprite* simple = Sprite("dot", 16, 16);
  UISprite* sliced = Sprite("box", 100, 60);
  sliced->type = UISprite::SpriteType::Sliced;
  UISprite* tiled = Sprite("dot", 40, 16);
  tiled->type = UISprite::SpriteType::Tiled;
  DrawList2D list;
  root->BuildDrawList(list, 720, 1280);
  const DrawBatch2D* s = BatchOf(list, simple);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->indices.size(), 6u);
  EXPECT_EQ(s->texture, atlas->GetTexture());
  // uv of "dot": x 32..48 of 64, rows 16..32 of 64.
  float u0 = 1, u1 = 0;
  for (auto& v : s->vertices) {
    u0 = std::min(u0, v.uv.x);
    u1 = std::max(u1, v.uv.x);
  }
  // 32 / 64 = 0.5 and 48 / 64 = 0.75. The search starts from reversed limits so that the first
  // vertex replaces both.
  EXPECT_FLOAT_EQ(u0, 0.5f);
  EXPECT_FLOAT_EQ(u1, 0.75f);
  // A sliced sprite is a 3 x 3 grid of quads with 6 indices each, together covering 100 x 60 =
  // 6000.
  EXPECT_EQ(BatchOf(list, sliced)->indices.size(), 9u * 6);
  EXPECT_NEAR(Area(*BatchOf(list, sliced)), 6000, 0.5);
  EXPECT_EQ(BatchOf(list, tiled)->indices.size(), 3u * 6);  // 16 + 16 + 8
  EXPECT_NEAR(Area(*BatchOf(list, tiled)), 640, 0.5);
  // Without its centre the sprite loses what lies inside the borders of 8: 84 x 44 = 3696, leaving
  // 2304.
  sliced->fillCenter = false;
  // BatchOf returns the first match, so batches from the last build have to go before the new ones
  // are examined.
  list.Clear();
  root->BuildDrawList(list, 720, 1280);
  EXPECT_NEAR(Area(*BatchOf(list, sliced)), 6000 - (100 - 16) * (60 - 16), 0.5);
}

TEST_F(UIWidgetsTest, FilledSpritesCoverTheirShare) {
  struct Case {
    UISprite::FillDirection dir;
    float amount;
    float share;
  } cases[] = {
      {UISprite::FillDirection::Horizontal, 0.3f, 0.3f},
      {UISprite::FillDirection::Vertical, 0.75f, 0.75f},
      {UISprite::FillDirection::Radial90, 0.5f, 0.5f},
      {UISprite::FillDirection::Radial180, 0.5f, 0.5f},
      {UISprite::FillDirection::Radial360, 0.25f, 0.25f},
      {UISprite::FillDirection::Radial360, 0.625f, 0.625f},
      {UISprite::FillDirection::Radial360, 1.0f, 1.0f},
      {UISprite::FillDirection::Radial360, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    // Inverting changes which part is filled but not how much, so both passes expect the same
    // area.
    for (bool invert : {false, true}) {
      UISprite* s = Sprite("dot", 100, 100);
      s->type = UISprite::SpriteType::Filled;
      s->fillDirection = c.dir;
      s->fillAmount = c.amount;
      s->invert = invert;
      DrawList2D list;
      root->BuildDrawList(list, 720, 1280);
      const DrawBatch2D* b = BatchOf(list, s);
      // A sprite filled to 0 may draw no batch at all, which counts as an area of 0.
      float area = b ? Area(*b) : 0;
      EXPECT_NEAR(area, 10000 * c.share, 1) << static_cast<int>(c.dir) << " " << c.amount;
      // The sprite is destroyed and flushed at once, so that each case draws a single sprite.
      Destroy(s->gameObject());
      world->FlushDestroyed();
    }
  }
}

TEST_F(UIWidgetsTest, MissingSpritesShowAPlaceholderAndLogOncePerName) {
  UISprite* a = Sprite("nope", 20, 20);
  UISprite* b = Sprite("nope", 20, 20);
  UISprite* c = Sprite("other", 20, 20);
  DrawList2D list;
  root->BuildDrawList(list, 720, 1280);
  // The second build asks for the same names again. With two sprites called "nope" that makes
  // repeated failures, but one log entry for the name.
  root->BuildDrawList(list, 720, 1280);
  for (UISprite* s : {a, b, c}) {
    const DrawBatch2D* batch = BatchOf(list, s);
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->texture, Texture::Placeholder());
  }
  EXPECT_EQ(log->Count("'nope'"), 1);
  EXPECT_EQ(log->Count("'other'"), 1);
  // A missing atlas is logged once too and draws the placeholder.
  auto* d = Child("d")->AddComponent<UISprite>();
  d->atlasName = "NoSuchAtlas";
  d->spriteName = "x";
  // This sprite has no sprite name, only the missing atlas, which must not add a second entry to
  // the log.
  auto* e = Child("e")->AddComponent<UISprite>();
  e->atlasName = "NoSuchAtlas";
  list.Clear();
  root->BuildDrawList(list, 720, 1280);
  EXPECT_EQ(BatchOf(list, d)->texture, Texture::Placeholder());
  EXPECT_EQ(log->Count("NoSuchAtlas"), 1);
  EXPECT_TRUE(log->Contains("Atlases/NoSuchAtlas.json is missing")) << "the file is named";
}

TEST_F(UIWidgetsTest, PackagedAtlasLoadsWithBorders) {
  auto ui = UIAtlas::Get("UIAtlas");
  ASSERT_TRUE(ui);
  ASSERT_TRUE(ui->GetTexture());
  const UISpriteData* btn = ui->GetSprite("AX_blueBtn");
  ASSERT_TRUE(btn);
  EXPECT_TRUE(btn->HasBorder());
  EXPECT_EQ(ui->Width(), ui->GetTexture()->Width());
  auto* s = Child("s")->AddComponent<UISprite>();
  // No atlas is set here, so the sprite has to find one by itself from its name.
  s->spriteName = "AX_blueBtn";
  s->MakePixelPerfect();
  EXPECT_EQ(s->width, btn->width);
  // A name from another packaged atlas is drawn from that one.
  auto* coin = Child("coin")->AddComponent<UISprite>();
  coin->spriteName = "jinbi";
  EXPECT_EQ(coin->MainTexture(), UIAtlas::Get("IconAtlas")->GetTexture());
  EXPECT_EQ(log->Errors(), 0);
}

TEST_F(UIWidgetsTest, OverrideMaterialReplacesTheAtlasMaterialWhileSet) {
  UISprite* s = Sprite("dot", 16, 16);
  auto mat = std::make_shared<Material>(Shader::Default());
  s->SetOverrideMaterial(mat);
  int draws = 0;
  Material* seen = nullptr;
  // The callback runs once per build with the material in use, so the two builds below make two
  // draws, the second after the override is gone.
  s->onRender = [&](Material* m) {
    ++draws;
    seen = m;
  };
  DrawList2D list;
  root->BuildDrawList(list, 720, 1280);
  EXPECT_EQ(BatchOf(list, s)->material, mat);
  EXPECT_EQ(seen, mat.get());
  s->ClearOverrideMaterial();
  list.Clear();
  root->BuildDrawList(list, 720, 1280);
  EXPECT_EQ(BatchOf(list, s)->material, nullptr);
  EXPECT_EQ(draws, 2);
}

TEST_F(UIWidgetsTest, MaskedPanelsHandTheirMaskAndSharpnessToTheMaterial) {
  // The property ids are static and shared by all panels. Names used only here show that the panel
  // writes to the ids it was given; the last line puts the usual ones back.
  UIPanel::SetClipPropertyIds(PropertyId::ToId("_TestClipTex"), PropertyId::ToId("_TestClipSharp"));
  GameObject* p = Child("Masked");
  auto* panel = p->AddComponent<UIPanel>();
  panel->clipping = UIPanel::Clipping::TextureMask;
  // Sharpness is the region's size divided by the softness on each axis: 200 / 10 = 20 and 100 / 4
  // = 25.
  panel->baseClipRegion = {0, 0, 200, 100};
  panel->clipSoftness = {10, 4};
  auto mask = std::make_shared<Texture>(4, 4, 1);
  panel->SetClipTexture(mask);
  auto* s = Child("s", p)->AddComponent<UISprite>();
  s->SetAtlas(atlas);
  s->spriteName = "dot";
  auto own = std::make_shared<Material>(Shader::Default());
  auto* t = Child("t", p)->AddComponent<UITexture>();
  t->material = own;
  DrawList2D list;
  root->BuildDrawList(list, 720, 1280);
  // The sprite has no material of its own while the texture widget does; both must end up with one
  // that carries the mask.
  for (const void* owner : {static_cast<const void*>(s), static_cast<const void*>(t)}) {
    const DrawBatch2D* b = BatchOf(list, owner);
    ASSERT_TRUE(b && b->material);
    EXPECT_EQ(b->material->GetTexture(PropertyId::ToId("_TestClipTex")), mask);
    Vector4 sharp = b->material->GetVector(PropertyId::ToId("_TestClipSharp"));
    EXPECT_FLOAT_EQ(sharp.x, 20);
    EXPECT_FLOAT_EQ(sharp.y, 25);
  }
  EXPECT_NE(BatchOf(list, t)->material, own);  // a copy: the widget's own stays as it was
  // If the panel wrote into the widget's own material, the mask would follow that material to
  // wherever else it is used.
  EXPECT_FALSE(own->FindValue(PropertyId::ToId("_TestClipTex")));
  UIPanel::SetClipPropertyIds(PropertyId::ToId("_ClipTex"), PropertyId::ToId("_ClipSharpness"));
}

TEST_F(UIWidgetsTest, ProgressBarsFillOrSizeTheirForeground) {
  GameObject* go = Child("Bar");
  UISprite* fill = Sprite("dot", 200, 20);
  fill->type = UISprite::SpriteType::Filled;
  fill->fillDirection = UISprite::FillDirection::Horizontal;
  auto* bar = go->AddComponent<UIProgressBar>();
  bar->foregroundWidget = fill;
  int changes = 0;
  float seen = -1;
  bar->onChange.Add([&] {
    ++changes;
    // UIProgressBar::current is the bar that is reporting, readable while its callbacks run.
    seen = UIProgressBar::current->value();
  });
  bar->SetValue(0.4f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f);
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(seen, 0.4f);
  // Setting the same value again reports nothing, so only the clamped 7 counts as the second
  // change.
  bar->SetValue(0.4f);
  bar->SetValue(7);  // clamped
  EXPECT_EQ(changes, 2);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  // A plain foreground is sized from its full width.
  auto* w = Child("Plain")->AddComponent<UIWidget>();
  w->width = 300;
  auto* sized = Child("Sized")->AddComponent<UIProgressBar>();
  sized->foregroundWidget = w;
  sized->numberOfSteps = 5;
  // Five steps leave four intervals of 0.25, and 0.3 goes to the nearest, 0.25. The foreground
  // becomes 300 * 0.25 = 75 wide.
  sized->SetValue(0.3f);  // steps of a quarter
  EXPECT_FLOAT_EQ(sized->value(), 0.25f);
  EXPECT_EQ(w->width, 75);
}

TEST_F(UIWidgetsTest, SlidersFollowThePointer) {
  GameObject* go = Child("Slider");
  auto* bg = go->AddComponent<UIWidget>();
  bg->width = 200;
  bg->height = 40;
  go->AddComponent<UICollider>();
  auto* slider = go->AddComponent<UISlider>();
  slider->backgroundWidget = bg;
  GameObject* thumb = Child("Thumb", go);
  thumb->AddComponent<UIWidget>()->width = 20;
  thumb->AddComponent<UICollider>();
  slider->thumb = thumb;
  slider->startValue = 0;
  Step(1);
  // The background spans -100 to 100, so a press at -50 gives (-50 + 100) / 200 = 0.25. A press
  // alone is enough, without a drag.
  pointer->Press(Px(-50, 0));
  Step(1);
  EXPECT_NEAR(slider->value(), 0.25f, 1e-3);
  EXPECT_NEAR(thumb->transform()->LocalPosition().x, -50, 1e-3);
  // The pointer ends 200 beyond the right edge; the value stays at 1 and the thumb stops at 100.
  pointer->Drag(Px(-50, 0), Px(300, 0), 4);
  Step(6);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_NEAR(thumb->transform()->LocalPosition().x, 100, 1e-3);
  // Dragging the thumb moves it too.
  pointer->Drag(Px(100, 0), Px(0, 0), 4);
  Step(6);
  EXPECT_NEAR(slider->value(), 0.5f, 1e-3);
}

TEST_F(UIWidgetsTest, TogglesInAGroupLeaveOneOn) {
  UIToggle* t[3];
  for (int i = 0; i < 3; ++i) {
    GameObject* go = Button("T" + std::to_string(i), nullptr, {i * 120.0f, 0, 0}, 100, 100);
    t[i] = go->AddComponent<UIToggle>();
    t[i]->group = 4;
    // The first toggle begins as the one that is on, so the tap below has to switch it off as well
    // as switch the second on.
    t[i]->startsActive = i == 0;
  }
  Step(1);
  int changes = 0;
  // Added after the first frame, so changes made while the toggles start up are not counted.
  t[1]->onChange.Add([&] { ++changes; });
  pointer->Tap(Px(120, 0));
  Step(2);
  EXPECT_FALSE(t[0]->value());
  EXPECT_TRUE(t[1]->value());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(UIToggle::GetActiveToggle(4), t[1]);
  pointer->Tap(Px(120, 0));  // the last one on stays on
  Step(2);
  EXPECT_TRUE(t[1]->value());
  EXPECT_EQ(changes, 1);
  // Without a group a click flips it.
  GameObject* solo = Button("Solo", nullptr, {0, 300, 0}, 100, 100);
  auto* s = solo->AddComponent<UIToggle>();
  Step(1);
  // The two taps are queued and played one after the other, two frames each. That is why the
  // toggle is on after the first Step(2) and off after the second.
  pointer->Tap(Px(0, 300));
  pointer->Tap(Px(0, 300));
  Step(2);
  EXPECT_TRUE(s->value());
  Step(2);
  EXPECT_FALSE(s->value());
}

TEST_F(UIWidgetsTest, InputFieldsValidateLimitAndEscape) {
  GameObject* go = Button("Name", nullptr, {0, 0, 0}, 300, 60);
  auto* label = Child("Text", go)->AddComponent<UILabel>();
  auto* input = go->AddComponent<UIInput>();
  input->label = label;
  input->characterLimit = 8;
  input->defaultText = "Your name";
  Step(1);
  // While the field is empty its label shows the default text, which is not part of the value.
  EXPECT_EQ(label->text, "Your name");
  int changes = 0, submits = 0;
  input->onChange.Add([&] { ++changes; });
  input->onSubmit.Add([&] { ++submits; });
  pointer->Tap(Px(0, 0));
  Step(2);
  EXPECT_TRUE(input->isSelected());
  UIInput::selection->Insert("[ff0000]Bob");
  // "[ff0000]" is exactly 8 characters, so the limit drops "Bob" and leaves text that looks like a
  // complete tag.
  EXPECT_EQ(input->value(), "[ff0000]");               // cut at 8 characters
  EXPECT_EQ(label->PrintedLines().at(0), "[ff0000]");  // shown as typed, not as a tag
  // Three backspaces turn "[ff0000]" into "[ff00", then x is added and the newline submits without
  // entering the value.
  input->Insert("\b\b\bx\n");
  EXPECT_EQ(input->value(), "[ff00x");
  EXPECT_EQ(submits, 1);
  input->SetValue("a\tb\x01");
  EXPECT_EQ(input->value(), "ab");  // control characters never enter
  struct Case {
    UIInput::Validation v;
    const char* in;
    const char* out;
  } cases[] = {{UIInput::Validation::Integer, "-12-3a4", "-1234"},
               {UIInput::Validation::Float, "1.2.3", "1.23"},
               {UIInput::Validation::Alphanumeric, "a_b!9", "ab9"},
               {UIInput::Validation::Username, "Bob_1 x", "bob_1x"},
               {UIInput::Validation::Name, "  ann  lee", "ann lee"}};
  for (const auto& c : cases) EXPECT_EQ(UIInput::Validate(c.in, c.v), c.out) << c.in;
  EXPECT_GE(changes, 3);
}

TEST_F(UIWidgetsTest, UISoundsPlayAtTheSwitchTimesTheToolkitVolume) {
  struct Played {
    std::string clip;
    float volume;
  };
  std::vector<Played> played;
  UISound::SetPlayer([&](const std::string& c, float v, float) { played.push_back({c, v}); });
  float soundSwitch = 1;
  UISound::SetSoundSwitch([&] { return soundSwitch; });
  UISound::volume = 0.5f;
  // The volume passed to Play does not count: 0.1 and 1.0 both come out as 1 * 0.5, the switch
  // times the toolkit's volume.
  UISound::Play("UI_button_click", 0.1f);
  UISound::Play("UI_button_click", 1.0f);
  // With the switch at 0 the player is not called at all, so the list stays at two entries instead
  // of gaining a silent one.
  soundSwitch = 0;
  UISound::Play("UI_button_click", 1.0f);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(played[1].volume, 0.5f);
  // A sound component on a button plays on its click.
  soundSwitch = 1;
  GameObject* b = Button("B", nullptr, {0, 0, 0}, 100, 100);
  auto* snd = b->AddComponent<UIPlaySound>();
  snd->audioClip = "UI_button_back";
  snd->volume = 0.2f;
  pointer->Tap(Px(0, 0));
  Step(2);
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[2].clip, "UI_button_back");
  // The component's own 0.2 is left out in the same way.
  EXPECT_FLOAT_EQ(played[2].volume, 0.5f);
}

TEST_F(UIWidgetsTest, ButtonColoursSnapOrFade) {
  GameObject* b = Button("B", nullptr, {0, 0, 0}, 100, 100);
  auto* w = b->GetComponent<UIWidget>();
  // The colour is set before the button is added, and it is the one the button returns to in its
  // normal state.
  w->color = Color(0.2f, 0.4f, 0.6f, 1);
  auto* btn = b->AddComponent<UIButton>();
  btn->pressed = Color(0, 0, 0, 1);
  int clicks = 0;
  btn->onClick.Add([&] { ++clicks; });
  pointer->Press(Px(0, 0));
  // The change to the pressed colour may be a fade, so it gets half a second before an exact
  // comparison.
  Step(30);
  EXPECT_EQ(w->color, Color(0, 0, 0, 1));
  pointer->Release(Px(0, 0));
  Step(1);
  EXPECT_EQ(clicks, 1);
  // The second argument applies the colour at once, so it can be checked without stepping a frame.
  btn->SetState(UIButtonColor::State::Normal, true);
  EXPECT_EQ(w->color, Color(0.2f, 0.4f, 0.6f, 1));
  // A disabled button must ignore the tap, leaving the count at the one click from before.
  btn->SetEnabledState(false);
  pointer->Tap(Px(0, 0));
  Step(3);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui_test
