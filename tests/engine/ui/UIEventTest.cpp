// The pointer: hit tests in reverse draw order within the panels' clip regions, click and drag
// thresholds, and the events each object hears.

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "tests/engine/ui/UITestWorld.h"

namespace ui_test {
namespace {

class UIEventTest : public UITestWorld {
 protected:
  struct Heard {
    int clicks = 0, presses = 0, releases = 0, dragStarts = 0, dragEnds = 0;
    Vector2 dragged;
  };
  Heard& Listen(GameObject* go) {
    auto h = std::make_shared<Heard>();
    heard_.push_back(h);
    auto* l = UIEventListener::Get(go);
    l->onClick = [h](GameObject*) { ++h->clicks; };
    l->onPress = [h](GameObject*, bool down) { ++(down ? h->presses : h->releases); };
    l->onDragStart = [h](GameObject*) { ++h->dragStarts; };
    l->onDrag = [h](GameObject*, Vector2 d) { h->dragged += d; };
    l->onDragEnd = [h](GameObject*) { ++h->dragEnds; };
    return *h;
  }
  std::vector<std::shared_ptr<Heard>> heard_;
};

TEST_F(UIEventTest, TheTopmostColliderInDrawOrderIsHit) {
  // Same panel: widget depth decides, then hierarchy order.
  GameObject* low = Button("Low", nullptr, {0, 0, 0}, 200, 200, 1);
  GameObject* high = Button("High", nullptr, {50, 0, 0}, 200, 200, 5);
  GameObject* later = Button("Later", nullptr, {-50, 0, 0}, 200, 200, 5);
  EXPECT_EQ(events->Raycast(Px(0, 0)), later);
  EXPECT_EQ(events->Raycast(Px(120, 0)), high);
  EXPECT_EQ(events->Raycast(Px(-120, 0)), later);
  high->GetComponent<UIWidget>()->depth = 9;
  EXPECT_EQ(events->Raycast(Px(0, 0)), high);
  EXPECT_EQ(events->Raycast(Px(-140, 0)), later);
  EXPECT_EQ(events->Raycast(Px(0, 150)), nullptr);
  auto all = events->RaycastAll(Px(0, 0));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2], low);
  // A higher panel beats any widget depth below it.
  GameObject* popup = Child("Popup");
  popup->AddComponent<UIPanel>()->depth = 2;
  GameObject* inPopup = Button("InPopup", popup, {0, 0, 0}, 50, 50, 0);
  EXPECT_EQ(events->Raycast(Px(0, 0)), inPopup);
  // Switched off, disabled or inactive colliders are not hit.
  inPopup->GetComponent<UICollider>()->SetEnabled(false);
  EXPECT_EQ(events->Raycast(Px(0, 0)), high);
  high->SetActive(false);
  EXPECT_EQ(events->Raycast(Px(0, 0)), later);
}

TEST_F(UIEventTest, ClipRegionsHideWhatTheyCut) {
  GameObject* behind = Button("Behind", nullptr, {0, -150, 0}, 400, 400, 0);
  GameObject* list = Child("List", nullptr, {0, 0, 0});
  ClipPanel(list, {0, 0, 200, 200}, 1);
  GameObject* inside = Button("Inside", list, {0, 0, 0}, 100, 100);
  GameObject* cut = Button("Cut", list, {0, -200, 0}, 100, 100);  // below the clip region
  EXPECT_EQ(events->Raycast(Px(0, 0)), inside);
  EXPECT_EQ(events->Raycast(Px(0, -200)), behind);  // the clipped row does not take it
  // Nested clipping: the child panel sees only the overlap with its parent's region.
  GameObject* inner = Child("Inner", list, {0, 0, 0});
  ClipPanel(inner, {90, 0, 100, 100}, 2);
  GameObject* wide = Button("Wide", inner, {90, 0, 0}, 100, 100);
  EXPECT_EQ(events->Raycast(Px(80, 0)), wide);
  EXPECT_EQ(events->Raycast(Px(120, 0)), behind);  // outside the outer panel's region
  // Moving the clip offset moves the visible window over the content.
  list->GetComponent<UIPanel>()->clipOffset = {0, -200};
  EXPECT_EQ(events->Raycast(Px(0, -200)), cut);
  EXPECT_EQ(events->Raycast(Px(0, 0)), behind);
}

TEST_F(UIEventTest, ClickNeedsPressAndReleaseOnTheSameObjectWithinTheThreshold) {
  events->clickThreshold = 10;
  events->dragThreshold = 10;
  GameObject* a = Button("A", nullptr, {0, 0, 0}, 100, 100);
  GameObject* b = Button("B", nullptr, {200, 0, 0}, 100, 100);
  Heard& ha = Listen(a);
  Heard& hb = Listen(b);
  ASSERT_TRUE(events->TapObject("A"));
  Step(2);
  EXPECT_EQ(ha.presses, 1);
  EXPECT_EQ(ha.releases, 1);
  EXPECT_EQ(ha.clicks, 1);
  // Moved a little: still a click, no drag.
  pointer->Drag(Px(0, 0), Px(6, 0), 2);
  Step(4);
  EXPECT_EQ(ha.clicks, 2);
  EXPECT_EQ(ha.dragStarts, 0);
  // Moved past the thresholds: a drag, no click.
  pointer->Drag(Px(0, 0), Px(0, 30), 3);
  Step(5);
  EXPECT_EQ(ha.clicks, 2);
  EXPECT_EQ(ha.dragStarts, 1);
  EXPECT_EQ(ha.dragEnds, 1);
  EXPECT_NEAR(ha.dragged.y, 30, 1e-3);  // the whole movement reaches the object
  // Pressed on A, released over B: A hears its release, nobody clicks.
  pointer->Press(Px(0, 0));
  pointer->MoveTo(Px(200, 0), true);
  pointer->Release(Px(200, 0));
  Step(3);
  EXPECT_EQ(ha.releases, 4);
  EXPECT_EQ(ha.clicks, 2);
  EXPECT_EQ(hb.presses, 0);
  EXPECT_EQ(hb.clicks, 0);
}

// The object under the pointer is looked for when the button changes or a hovering pointer
// moves, comes back or was just let go; a pointer standing still looks for nothing, so what
// appears under it is found at its next move or press.
TEST_F(UIEventTest, TheObjectUnderThePointerIsLookedForOnlyWhenThePointerMovesOrPresses) {
  GameObject* a = Button("A", nullptr, {0, 0, 0}, 100, 100, 1);
  Heard& ha = Listen(a);
  std::vector<std::string> hovers;
  auto hoverLog = [&hovers](GameObject* go, bool on) {
    hovers.push_back((on ? "+" : "-") + go->Name());
  };
  UIEventListener::Get(a)->onHover = hoverLog;
  auto mouse = [this](Vector2 p, bool down) { pointer->Push({true, p, down, true}); };
  mouse(Px(0, 0), false);
  Step();
  EXPECT_EQ(hovers, (std::vector<std::string>{"+A"}));

  // B appears on top under the still pointer: nothing is looked for until the pointer moves.
  GameObject* b = Button("B", nullptr, {0, 0, 0}, 100, 100, 5);
  Heard& hb = Listen(b);
  UIEventListener::Get(b)->onHover = hoverLog;
  mouse(Px(0, 0), false);
  Step(3);
  EXPECT_EQ(events->hoveredObject(), a);
  mouse(Px(1, 0), false);
  Step();
  EXPECT_EQ(hovers, (std::vector<std::string>{"+A", "-A", "+B"}));

  // A press where the pointer stands finds the topmost object, C, which came without a move.
  GameObject* c = Button("C", nullptr, {0, 0, 0}, 100, 100, 9);
  Heard& hc = Listen(c);
  UIEventListener::Get(c)->onHover = hoverLog;
  mouse(Px(1, 0), true);
  mouse(Px(1, 0), false);
  Step(2);
  EXPECT_EQ(hc.presses, 1);
  EXPECT_EQ(hc.clicks, 1);
  EXPECT_EQ(hb.presses + ha.presses, 0);
  // Held and moved, a press looks for nothing: the drag stays with what was pressed.
  pointer->Drag(Px(1, 0), Px(1, 80), 4, false);
  Step(5);
  EXPECT_EQ(events->pressedObject(), c);
  EXPECT_EQ(hc.dragStarts, 1);
  mouse(Px(1, 80), false);
  Step();
  EXPECT_EQ(hc.releases, 2);

  // Let go over nothing, the pointer still: the next frame looks once and leaves the hover.
  mouse(Px(1, 80), false);
  Step();
  EXPECT_EQ(hovers.back(), "-C");
  // The pointer goes away and comes back where it was: it looks again.
  c->SetActive(false);
  mouse(Px(1, 0), false);
  Step();
  EXPECT_EQ(hovers.back(), "+B");
  pointer->Push({false, Px(1, 0), false, true});
  Step();
  b->SetActive(false);
  mouse(Px(1, 0), false);
  Step();
  EXPECT_EQ(hovers.back(), "+A");
}

TEST_F(UIEventTest, HandlersOnTheObjectHearEventsAndMayDestroyIt) {
  GameObject* a = Button("A", nullptr, {0, 0, 0}, 100, 100);
  auto* l = UIEventListener::Get(a);
  int clicks = 0;
  l->onPress = [](GameObject* go, bool down) {
    if (!down) Destroy(go);
  };
  l->onClick = [&](GameObject*) { ++clicks; };
  pointer->Tap(Px(0, 0));
  Step(3);
  EXPECT_EQ(clicks, 0);  // destroyed on release, before its click
  EXPECT_EQ(events->pressedObject(), nullptr);
}

TEST_F(UIEventTest, SelectionFollowsPresses) {
  GameObject* a = Button("A", nullptr, {0, 0, 0}, 100, 100);
  std::vector<std::string> seen;
  UIEventListener::Get(a)->onSelect = [&](GameObject*, bool on) {
    seen.push_back(on ? "A+" : "A-");
  };
  pointer->Tap(Px(0, 0));
  pointer->Tap(Px(300, 300));
  Step(4);
  EXPECT_EQ(seen, (std::vector<std::string>{"A+", "A-"}));
  EXPECT_EQ(events->selectedObject(), nullptr);
}

TEST_F(UIEventTest, DrawListFollowsPanelDepthThenWidgetDepthThenHierarchy) {
  auto tex = std::make_shared<Texture>(1, 1, 4);
  auto make = [&](const char* name, GameObject* parent, int depth) {
    auto* t = Child(name, parent)->AddComponent<UITexture>();
    t->SetMainTexture(tex);
    t->depth = depth;
    return t;
  };
  GameObject* front = Child("Front");
  front->AddComponent<UIPanel>()->depth = 3;
  GameObject* back = Child("Back");
  back->AddComponent<UIPanel>()->depth = -1;
  UITexture* a = make("a", nullptr, 2);
  UITexture* b = make("b", nullptr, 1);
  UITexture* c = make("c", front, 0);
  UITexture* d = make("d", back, 7);
  UITexture* e = make("e", nullptr, 1);
  DrawList2D list;
  root->BuildDrawList(list, 720, 1280);
  std::vector<const void*> order;
  for (auto& batch : list.batches) order.push_back(batch.owner);
  EXPECT_EQ(order, (std::vector<const void*>{d, b, e, a, c}));
  // Transparent widgets and inactive objects draw nothing.
  a->color.a = 0;
  back->SetActive(false);
  list.Clear();
  root->BuildDrawList(list, 720, 1280);
  EXPECT_EQ(list.batches.size(), 3u);
}

TEST_F(UIEventTest, PanelAlphaAndClipReachTheBatches) {
  GameObject* p = Child("P", nullptr, {100, 0, 0});
  UIPanel* panel = ClipPanel(p, {0, 0, 200, 100});
  panel->alpha = 0.5f;
  panel->clipSoftness = {4, 4};
  auto* t = Child("T", p)->AddComponent<UITexture>();
  t->color = Color(1, 1, 1, 0.5f);
  DrawList2D list;
  root->BuildDrawList(list, 720, 1280);
  ASSERT_EQ(list.batches.size(), 1u);
  const auto& b = list.batches[0];
  EXPECT_FLOAT_EQ(b.vertices[0].color.a, 0.25f);
  EXPECT_FLOAT_EQ(b.clipRect.x, 360 + 100 - 100);
  EXPECT_FLOAT_EQ(b.clipRect.y, 640 - 50);
  EXPECT_FLOAT_EQ(b.clipRect.width, 200);
  EXPECT_FLOAT_EQ(b.clipSoftness.x, 4);
}

TEST_F(UIEventTest, RootKeepsTheDesignHeightAndReportsResizes) {
  EXPECT_EQ(root->ActiveHeight(), 1280);
  Screen::SetSize(360, 640);  // half the pixels: same layout
  EXPECT_EQ(root->ActiveHeight(), 1280);
  EXPECT_FLOAT_EQ(root->PixelSizeAdjustment(), 2.0f);
  GameObject* a = Button("A", nullptr, {100, 0, 0}, 100, 100);
  EXPECT_EQ(events->Raycast({180 + 50, 320}), a);
  EXPECT_FLOAT_EQ(rootObject->transform()->LocalScale().y, 2.0f / 1280);
  int calls = 0;
  int id = UIRoot::AddResizeListener([&](int w, int h) { calls += (w == 720 && h == 1440); });
  Screen::SetSize(720, 1440);
  UIRoot::RemoveResizeListener(id);
  Screen::SetSize(720, 1280);
  EXPECT_EQ(calls, 1);
  root->fitWidth = true;
  Screen::SetSize(720, 1560);
  EXPECT_EQ(root->ActiveHeight(), 1560);  // a taller screen keeps 720 units across
}

}  // namespace
}  // namespace ui_test
