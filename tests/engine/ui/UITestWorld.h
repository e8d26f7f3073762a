/*
 * Gives UI tests a fixture that owns a root object on a screen of known size and hands out the
 * event system's scripted pointer. Tests build widgets under the root with the helpers, queue
 * input on the pointer, then step frames and look at the results. Derived fixtures must call this
 * SetUp before using the helpers, since the root is created there.
 */
#pragma once
// A headless world with one UI root on a 720 x 1280 screen, and small builders.

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButtonColor.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISound.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"
#include "tests/support/WorldFixture.h"

namespace ui_test {

using namespace engine;
using namespace engine::ui;

class UITestWorld : public testing_support::WorldFixture {
 protected:
  // The base fixture goes first because the event system is looked up from its world. The screen
  // size is static state, so the old one is kept for TearDown.
  void SetUp() override {
    WorldFixture::SetUp();
    savedW_ = Screen::Width();
    savedH_ = Screen::Height();
    Screen::SetSize(720, 1280);
    rootObject = GameObject::Create("UIRoot");
    root = rootObject->AddComponent<UIRoot>();
    events = &UIEventSystem::Get(*world);
    pointer = &events->Script();
  }
  // Tests hand UISound callbacks that capture their own locals by reference, so these must not
  // outlive the test.
  void TearDown() override {
    Screen::SetSize(savedW_, savedH_);
    UISound::Reset();
    WorldFixture::TearDown();
  }

  // The position is local to the parent; with no parent given the object goes under the root.
  GameObject* Child(const std::string& name, GameObject* parent = nullptr, Vector3 pos = {}) {
    GameObject* go = GameObject::Create(name, (parent ? parent : rootObject)->transform());
    go->transform()->SetLocalPosition(pos);
    return go;
  }
  // A plain widget with a collider: something to press.
  GameObject* Button(const std::string& name, GameObject* parent, Vector3 pos, int w, int h,
                     int depth = 0) {
    GameObject* go = Child(name, parent, pos);
    auto* wd = go->AddComponent<UIWidget>();
    wd->width = w;
    wd->height = h;
    wd->depth = depth;
    go->AddComponent<UICollider>();
    return go;
  }
  // An existing panel is reused, so an object can be clipped again without gaining a second one.
  // The region is centre x, centre y, width, height.
  UIPanel* ClipPanel(GameObject* go, Vector4 region, int depth = 0) {
    auto* p =
        go->GetComponent<UIPanel>() ? go->GetComponent<UIPanel>() : go->AddComponent<UIPanel>();
    p->clipping = UIPanel::Clipping::SoftClip;
    p->baseClipRegion = region;
    p->clipSoftness = {0, 0};
    p->depth = depth;
    return p;
  }
  // Screen pixel of a point in the root's units (the root's centre is the screen's).
  static Vector2 Px(float x, float y) { return {360 + x, 640 + y}; }

  GameObject* rootObject = nullptr;
  UIRoot* root = nullptr;
  UIEventSystem* events = nullptr;
  UIScriptedPointer* pointer = nullptr;

 private:
  int savedW_ = 0, savedH_ = 0;
};

// A 64 x 64 atlas of two sprites: "box" (sliced, borders 8) and "dot".
std::shared_ptr<UIAtlas> FixtureAtlas();

}  // namespace ui_test
