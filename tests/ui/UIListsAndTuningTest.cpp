// Recycling lists, the small scroll components, and the UI tuning values.

#include <gtest/gtest.h>

#include "src/ui/ScrollHelpers.h"
#include "src/ui/ScrollViewRecycle.h"
#include "src/server/ScrollViewRecyclel.h"
#include "src/ui/UIButtons.h"
#include "src/ui/UIDisplayFit.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "tests/support/TestComponents.h"
#include "tests/ui/UIFrameworkWorld.h"

namespace ui_framework_test {

// Rows are plain widgets; the data is an int.
class TestRecycle : public ScrollViewRecycle<UIWidget, int> {
  ENGINE_COMPONENT(TestRecycle)

 public:
  // Records each binding as the cell's index and the value taken from the order table, not the
  // list position. The list keeps growing, so tests compare its size before and after a move.
  void RefreshUI(int cellIndex, int index) override { bound.push_back({cellIndex, index}); }
  std::vector<std::pair<int, int>> bound;
};
TEST_COMPONENT(TestRecycle)

namespace {

class UIListsTest : public UIFrameworkWorld {
 protected:
  // Builds a vertical list of `top` rows of height `topH` followed by `rest` rows of height `h`,
  // holding `count` entries. A negative `rows` creates as many row widgets as Init asks for. The
  // clip area is 300 high with its top edge at y = 0.
  TestRecycle* List(int top, int topH, int rest, int h, int count, int rows = -1) {
    GameObject* go = GameObject::Create("List", rootObject->transform());
    auto* panel = go->AddComponent<UIPanel>();
    panel->clipping = UIPanel::Clipping::SoftClip;
    panel->baseClipRegion = {0, -150, 200, 300};
    panel->clipSoftness = {0, 0};
    auto* l = go->AddComponent<TestRecycle>();
    l->movement = UIScrollView::Movement::Vertical;
    l->topCount = top;
    l->topCellHeight = topH;
    l->elseCount = rest;
    l->cellHeight = h;
    Step(1);
    int n = l->Init(count);
    // The order table is filled after Init, and its values start at 100 so that a bound value
    // cannot be mistaken for a position: position 1 shows up as 101.
    for (int i = 0; i < count; ++i) l->_orders()[static_cast<size_t>(i)] = 100 + i;
    for (int j = 0; j < (rows < 0 ? n : rows); ++j) {
      auto* w =
          GameObject::Create("Row" + std::to_string(j), go->transform())->AddComponent<UIWidget>();
      l->InitCell(w, j);
    }
    return l;
  }
  // MoveRelative takes a distance, so the absolute target is turned into one: going from 150 to
  // -80 moves by -230.
  void MoveTo(UIScrollView* v, float y) {
    v->MoveRelative({0, y - v->transform()->LocalPosition().y, 0});
  }
};

TEST_F(UIListsTest, FixedRowsBindToListPositionsByIndex) {
  TestRecycle* empty = List(0, 0, 8, 100, 0);
  EXPECT_EQ(empty->Init(0), 0);
  EXPECT_EQ(empty->bounds().Size(), Vector3(0, 0, 0));
  TestRecycle* l = List(0, 0, 8, 100, 3);  // a pool of 8 for 3 entries: 3 rows
  EXPECT_EQ(l->_monos().size(), 3u);
  // There is one place for each of the 8 pool rows plus a last one, where rows without an entry
  // are parked.
  EXPECT_EQ(l->_twos().size(), 9u);
  // Places are row centres: one full row of 100 plus half a row gives -150.
  EXPECT_EQ(l->_cells()[1]->transform()->LocalPosition(), Vector3(0, -150, 0));
  MoveTo(l, 150);  // first position 1
  EXPECT_LE(l->bound.size(), 3u);
  // At offset 150 the first row has scrolled out, as 150 / 100 rounds down to 1. Entries 1 and 2
  // remain for cells 1 and 2, and cell 0 has nothing to show.
  EXPECT_EQ(l->bound, (std::vector<std::pair<int, int>>{{1, 101}, {2, 102}}));
  EXPECT_EQ(l->_cells()[0]->transform()->LocalPosition(), l->_twos().back());  // parked
  // Pulled above the top: position 0, and nothing is bound again once it is there.
  MoveTo(l, -80);
  size_t before = l->bound.size();
  MoveTo(l, -120);
  EXPECT_EQ(l->_lastIndex, 0);
  EXPECT_EQ(l->bound.size(), before);
  Bounds b = l->bounds();
  EXPECT_FLOAT_EQ(b.Size().y, 100 + 200);  // first to last row plus one row
}

TEST_F(UIListsTest, FirstPositionFollowsBothRowHeights) {
  TestRecycle* l = List(2, 150, 6, 100, 20);
  // The first group is 2 x 150 = 300 high. Below that the position is offset / 150, so 299 gives
  // 1; from there on it is 2 + (offset - 300) / 100, so 1000 gives 9. Negative offsets stay at 0.
  struct Case {
    float offset;
    int first;
  } cases[] = {{299, 1}, {300, 2}, {301, 2}, {399, 2}, {400, 3}, {-5, 0}, {150, 1}, {1000, 9}};
  for (const auto& c : cases) {
    // The moves go up and down in turn without a reset, so the position must depend on the current
    // offset alone, not on the path to it.
    MoveTo(l, c.offset);
    EXPECT_EQ(l->_lastIndex, c.first) << c.offset;
  }
  // Rows of the second group sit below the first group.
  EXPECT_EQ(l->_twos()[2], Vector3(0, -(300 + 50), 0));
}

// Sets up a list with two item types and logs every call of its refresh callback, so tests can
// tell which row was rebound, for which type and with which number.
class TypedListTest : public UIFrameworkWorld {
 protected:
  void SetUp() override {
    UIFrameworkWorld::SetUp();
    GameObject* go = GameObject::Create("Typed", rootObject->transform());
    list = go->AddComponent<ScrollViewRecyclel>();
    list->movement = UIScrollView::Movement::Vertical;
    // The index is the type: type 0 items are 60 high and type 1 items 100. The sizes must be set
    // before items are added, since positions and bounds are built from them.
    list->_itemSizes = {60, 100};
    Step(1);
    list->OnRefreshUI = [this](int type, int number, RankCell* row) {
      calls.push_back({type, number, row});
    };
  }
  RankCell* Row(int type) {
    return GameObject::Create("row" + std::to_string(type), list->transform())
        ->AddComponent<RankCell>();
  }
  struct Call {
    int type, number;
    RankCell* row;
  };
  ScrollViewRecyclel* list = nullptr;
  std::vector<Call> calls;
};

TEST_F(TypedListTest, BoundsCoverEveryItemAndAMargin) {
  list->Reset();
  list->AddItem(0, Row(0));
  list->AddItem(1, Row(1));
  // An item added without a row still takes up its height; it is shown later by a row of the same
  // type that has scrolled away.
  list->AddItem(1);
  Bounds b = list->bounds();
  // The heights are 60 + 100 + 100 = 260, and a margin of 50 makes 310. The centre lies at half of
  // that, so the top edge stays at 0.
  EXPECT_EQ(b.Size(), Vector3(540, 310, 0));
  EXPECT_EQ(b.center, Vector3(0, -155, 0));
}

TEST_F(TypedListTest, RowsAreHandedTheirOrdinalInTheirType) {
  // A header, then 30 entries; 2 header rows and 10 entry rows.
  list->Reset();
  std::vector<RankCell*> entryRows;
  list->AddItem(0, Row(0));
  for (int i = 0; i < 30; ++i) {
    if (i < 10) {
      entryRows.push_back(Row(1));
      list->AddItem(1, entryRows.back());
    } else {
      list->AddItem(1);
    }
  }
  // The tenth entry lies below the header of 60 and nine entries of 100, and half its own height
  // leads to its centre: -1010.
  EXPECT_EQ(entryRows[9]->transform()->LocalPosition().y, -(60 + 9 * 100 + 50));
  // The header and six entries end at 660, so at 700 the seventh entry is the first one still in
  // view.
  list->MoveRelative({0, 700, 0});  // past the header and six entries
  ASSERT_FALSE(calls.empty());
  int moved = 0;
  for (auto& c : calls) {
    EXPECT_EQ(c.type, 1);
    EXPECT_NE(c.row, entryRows[9]);  // the last registered row keeps its entry
    ++moved;
  }
  // Ten entry rows exist and the last of them stays put, so at most nine can be rebound.
  EXPECT_LE(moved, 9);
  EXPECT_EQ(calls.front().number, 5);  // item 6 is the sixth entry, number 5
  // Back near the top after scrolling down: rebound from item 0, whose row hears -1.
  calls.clear();
  list->MoveRelative({0, -680, 0});
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().type, 1);  // the only header row is the last of its type
  // Beyond the end: the last item first, one above its ordinal.
  calls.clear();
  // The items are 60 + 30 x 100 = 3060 high in total, so this move ends far beyond the last one.
  list->MoveRelative({0, 5000, 0});
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().number, 30);
}

TEST_F(TypedListTest, AHeaderRowAtTheTopHearsMinusOne) {
  list->Reset();
  list->AddItem(0, Row(0));
  list->AddItem(0, Row(0));  // two header rows: the first may move
  list->AddItem(1, Row(1));
  list->AddItem(1, Row(1));
  // Both headers end at 120, so moving to 200 takes them out of view. The log is cleared
  // afterwards, so that the checks see just the calls made on the way back.
  list->MoveRelative({0, 200, 0});
  calls.clear();
  list->MoveRelative({0, -170, 0});  // 30 from the top: item 0 alone reaches it
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().type, 0);
  EXPECT_EQ(calls.front().number, -1);
}

TEST_F(UIListsTest, PixelPerfectPanelsSnapHalvesToEven) {
  GameObject* go = GameObject::Create("Snap", rootObject->transform());
  auto* view = go->AddComponent<UIScrollView>();
  auto* snap = go->AddComponent<ScrollPanelPixelPerfect>();
  Step(1);
  // On the fixture's 720 x 1280 display one UI unit is one pixel, so the cases below snap to whole
  // units.
  EXPECT_FLOAT_EQ(snap->_pixelFactor, 1);
  // A half goes to the even neighbour, so 10.5 falls to 10 while 11.5 rises to 12. Other values go
  // to the nearest whole number.
  struct Case {
    float y, snapped;
  } cases[] = {{10.5f, 10}, {11.5f, 12}, {3.2f, 3}, {-2.5f, -2}};
  for (const auto& c : cases) {
    // The previous case left the panel on its snapped position, so the distance is measured from
    // where it is now.
    view->MoveRelative({0, c.y - go->transform()->LocalPosition().y, 0});
    Step(1);
    EXPECT_FLOAT_EQ(go->transform()->LocalPosition().y, c.snapped) << c.y;
  }
}

TEST_F(UIListsTest, AnOptimizedViewGlidesOnlyWhileDragged) {
  GameObject* go = GameObject::Create("Opt", rootObject->transform());
  auto* panel = go->AddComponent<UIPanel>();
  panel->clipping = UIPanel::Clipping::SoftClip;
  panel->baseClipRegion = {0, 0, 200, 200};
  panel->clipSoftness = {0, 0};
  auto* view = go->AddComponent<ScrollViewOptimize>();
  view->movement = UIScrollView::Movement::Vertical;
  // Ten rows of 100 overflow the 200 high clip area, which leaves room to scroll. The first row's
  // top edge meets the top of that area at y = 100.
  for (int i = 0; i < 10; ++i) {
    GameObject* row = GameObject::Create("r" + std::to_string(i), go->transform());
    row->transform()->SetLocalPosition({0, 50.0f - 100.0f * i, 0});
    row->AddComponent<UIWidget>()->SetDimensions(200, 100);
    row->AddComponent<UICollider>();
    row->AddComponent<UIDragScrollView>();
  }
  Step(1);
  // The view starts switched off, so finding it enabled during the drag shows that the drag itself
  // turned it on.
  view->SetEnabled(false);
  UIEventSystem::Get(*world).dragThreshold = 5;
  // The drag covers 200 pixels in 4 moves, far above the threshold of 5, so it counts as a drag
  // and not as a click.
  pointer->Drag({360, 640}, {360, 840}, 4);
  Step(3);
  EXPECT_TRUE(view->enabled());
  Step(3);
  EXPECT_FALSE(view->enabled());
  // The position is noted once the view is off again; 30 further frames must not change it.
  float y = go->transform()->LocalPosition().y;
  Step(30);
  EXPECT_FLOAT_EQ(go->transform()->LocalPosition().y, y);  // no glide after the drag
}

TEST_F(UIListsTest, HeightResizerFitsTheAreaToTheDesignHeight) {
  GameObject* go = GameObject::Create("Resizer", rootObject->transform());
  // The fields are assigned while the object is off, so the resizer finds them when it starts.
  go->SetActive(false);
  auto* r = go->AddComponent<ScrollViewHeightResizer>();
  GameObject* area = GameObject::Create("Area", go->transform());
  auto* panel = area->AddComponent<UIPanel>();
  panel->clipOffset = {0, 40};
  GameObject* collider = GameObject::Create("Drag", go->transform());
  r->_scrollPanel = panel;
  r->_scrollCollider = collider;
  r->_grid = GameObject::Create("Grid", area->transform());
  r->_staticObjectsHeight = 400;
  r->_addTopCollider = true;
  go->SetActive(true);
  Step(1);
  EXPECT_TRUE(log->Contains("ScrollBar not set in ScrollViewHeightResizer"));
  // The design height of 1280 less the 400 taken by static objects leaves 880. The missing scroll
  // bar is logged but does not stop the layout.
  EXPECT_FLOAT_EQ(panel->baseClipRegion.w, 880);
  // The panel moves by the opposite of its clip offset, so the offset of 40 puts it at -40.
  EXPECT_FLOAT_EQ(area->transform()->LocalPosition().y, -40);
  EXPECT_FLOAT_EQ(collider->transform()->LocalPosition().y, 640);
  EXPECT_FLOAT_EQ(collider->transform()->LocalScale().y, 880);
  EXPECT_TRUE(go->transform()->Find("TopScrollBlocker"));
  // Setting the flag repeats the layout on the next frame, which must reuse the existing blocker
  // instead of adding a second one.
  r->rearrange = true;
  Step(1);
  int blockers = 0;
  for (engine::Transform* c : go->transform()->Children())
    blockers += c->gameObject()->Name() == "TopScrollBlocker";
  EXPECT_EQ(blockers, 1);  // made once
}

TEST(UITuning, SpriteNamesOfRewardsAndSkills) {
  UIPosScalesAndAtlas t;
  EXPECT_EQ(t.GetSprName(RewardType::symbol), "");
  EXPECT_EQ(t.GetSprName(RewardType::coins), "jinbi");
  EXPECT_EQ(t.GetSprNameSp(RewardType::keys), "diamond1");
  EXPECT_EQ(t.GetSprNameInWeekly(RewardType::coins), "jinbi2");
  EXPECT_EQ(t.GetUnlockName(Characters::UnlockType::symbols), "headstart2000");
  EXPECT_EQ(t.GetUnlockName(Characters::UnlockType::free), "");
  EXPECT_EQ(t.GetSprNameBySkillbytype(DoubleSkillType::GetGold, false), "skill_coin");
  // The flag switches to another set of names; for GetGold it gives the same sprite as the coins
  // reward above.
  EXPECT_EQ(t.GetSprNameBySkillbytype(DoubleSkillType::GetGold, true), "jinbi");
  EXPECT_EQ(t.GetSprNameBySkillbytype(DoubleSkillType::AddGems, true), "diamond");
  EXPECT_EQ(t.GetSprNameBySkillbytype(DoubleSkillType::SuperSprint, false), "super_sprint");
  UIButtonOverlayOff::ButtonType unknown = static_cast<UIButtonOverlayOff::ButtonType>(9);
  // The capture must exist before the call, because it counts the error logged for a type that has
  // no colours. The returned scheme then has its colours unset.
  engine::LogCapture capture;
  ButtonColorScheme s = GlobalColors::GetButtonColorScheme(unknown, nullptr);
  EXPECT_FALSE(s.light.has_value());
  EXPECT_EQ(capture.Errors(), 1);
}

TEST(UITuning, DesignHeightAndClipViewportFollowTheDisplay) {
  // Tall displays scale to a width of 720: 720 x 2340 / 1080 = 1560. For 768 x 1024 that would
  // give 960, but the result is 1280. For 600 x 1200 the height passed in, 1234, comes back
  // unchanged.
  struct Height {
    int w, h, expect;
  } heights[] = {{1080, 2340, 1560}, {720, 1440, 1440}, {768, 1024, 1280}, {600, 1200, 1234}};
  for (const auto& c : heights)
    EXPECT_EQ(UIRootScaler::DesignHeight(c.w, c.h, 1234), c.expect) << c.w << "x" << c.h;
  // The viewport is centred in each case, so x is 0.5 minus half the width. The divisors follow
  // the aspect ratio: 480 x 768 / 1024 = 360 and 480 x 540 / 960 = 270. In the 540 x 960 case the
  // width exceeds 1 and x is negative.
  struct Clip {
    int w, h;
    bool popup;
    float x, width;
  } clips[] = {{768, 1024, false, 0.5f - 150.0f / 360, 300.0f / 360},
               {768, 1024, true, 0.5f - 132.5f / 360, 265.0f / 360},
               {540, 960, false, 0.5f - 150.0f / 270, 300.0f / 270},
               {1080, 2340, true, 0.085f, 0.83f},
               {1080, 2340, false, 0.05f, 0.9f}};
  for (const auto& c : clips) {
    float x, width;
    UICameraScreenClipping::ViewportFor(c.w, c.h, c.popup, x, width);
    EXPECT_NEAR(x, c.x, 1e-4) << c.w;
    EXPECT_NEAR(width, c.width, 1e-4) << c.w;
  }
}

TEST_F(UIListsTest, StaticPanelsSettleForTheirFramesFirst) {
  // With 0 frames the panel is static as soon as it is activated, before any step. With 2 it stays
  // dynamic through the first step and turns static on the second.
  for (int frames : {0, 2}) {
    GameObject* go = GameObject::Create("P", rootObject->transform());
    go->SetActive(false);
    auto* panel = go->AddComponent<UIPanel>();
    auto* d = go->AddComponent<UIPanelStaticDelayer>();
    d->framesToWait = frames;
    go->SetActive(true);
    if (frames == 0) {
      EXPECT_TRUE(panel->widgetsAreStatic);
    } else {
      EXPECT_FALSE(panel->widgetsAreStatic);
      Step(1);
      EXPECT_FALSE(panel->widgetsAreStatic);
      Step(1);
      EXPECT_TRUE(panel->widgetsAreStatic);
    }
  }
  GameObject* go = GameObject::Create("Bad", rootObject->transform());
  go->SetActive(false);
  go->AddComponent<UIPanel>();
  // The negative value is set before activation, and activating the object is enough to report it,
  // with no frame needed.
  go->AddComponent<UIPanelStaticDelayer>()->framesToWait = -1;
  go->SetActive(true);
  EXPECT_TRUE(log->Contains("UIPanelStaticDelayer.framesToWait can not be less than 0"));
}

}  // namespace
}  // namespace ui_framework_test
