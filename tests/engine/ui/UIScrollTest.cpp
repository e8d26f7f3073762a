// Scroll views: drag, spring-back within bounds, momentum, reset in place; grids and tables.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/ui/UITestWorld.h"

namespace ui_test {
namespace {

// Rows are 100 high with centres at 100, 0, -100 and so on to -800, so the content spans 150 down
// to -850: 1000 units in a view of 300. The list can therefore scroll from y = 0 to y = 700, the
// two limits that the tests below check against.
class UIScrollTest : public UITestWorld {
 protected:
  // A vertical list 200 x 300 showing rows of 100 from its top.
  void SetUp() override {
    UITestWorld::SetUp();
    events->dragThreshold = 5;
    list = Child("List");
    // The panel sits on the list itself and so moves with it. The clip region is centre and size,
    // covering y from -150 to 150.
    panel = ClipPanel(list, {0, 0, 200, 300}, 1);
    view = list->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Vertical;
    for (int i = 0; i < 10; ++i) {
      GameObject* row =
          Button("Row" + std::to_string(i), list, {0, 100.0f - 100.0f * i, 0}, 200, 100);
      row->AddComponent<UIDragScrollView>();
    }
    view->onDragStarted.Add([this] { ++started; });
    view->onDragFinished.Add([this] { ++finished; });
    view->onStoppedMoving.Add([this] { ++stopped; });
    Step(1);
  }
  float Y() const { return list->transform()->LocalPosition().y; }
  // How far the content is from lying within the view.
  float OutOfBounds() {
    Bounds b = view->bounds();
    return panel->CalculateConstrainOffset({b.Min().x, b.Min().y}, {b.Max().x, b.Max().y})
        .Magnitude();
  }

  GameObject* list = nullptr;
  UIPanel* panel = nullptr;
  UIScrollView* view = nullptr;
  int started = 0, finished = 0, stopped = 0;
};

TEST_F(UIScrollTest, DraggingMovesTheContentUnderAStillView) {
  // The last argument leaves the pointer down, so the drag is still in progress until Release
  // below.
  pointer->Drag(Px(0, 0), Px(40, 100), 5, false);
  Step(7);
  EXPECT_EQ(started, 1);
  EXPECT_NEAR(Y(), 100, 1e-3);
  EXPECT_FLOAT_EQ(list->transform()->LocalPosition().x, 0);  // vertical only
  // The panel rose by 100 with the list, so its clip offset goes down by 100 to cancel that.
  EXPECT_NEAR(panel->clipOffset.y, -100, 1e-3);
  // The clip region stays where it was on the screen.
  Rect visible;
  ASSERT_TRUE(root->VisibleRect(panel, visible));
  EXPECT_NEAR(visible.y, 640 - 150, 1e-3);
  // Row 3 (at -200 in the list) has scrolled into the view's lower half.
  ASSERT_NE(events->Raycast(Px(0, -120)), nullptr);
  EXPECT_EQ(events->Raycast(Px(0, -120))->Name(), "Row3");
  pointer->Release(Px(40, 100));
  Step(1);
  EXPECT_EQ(finished, 1);
}

TEST_F(UIScrollTest, PulledPastItsStartItSpringsBackWithinBounds) {
  Time::SetTimeScale(0);  // lists move in real time
  // Pulling down from the start opens a gap above Row0, a position outside the bounds. The pointer
  // is released at the end.
  pointer->Drag(Px(0, 0), Px(0, -120), 6);
  Step(8);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(finished, 1);
  // Beyond the edge the content gives way at half the finger's pace.
  EXPECT_LT(Y(), 0);
  EXPECT_GT(Y(), -120);
  // Two seconds of frames give the spring time to settle; it must report the stop once, not on
  // each frame.
  Step(120);
  EXPECT_LT(OutOfBounds(), 0.2f);
  EXPECT_NEAR(Y(), 0, 0.2f);
  EXPECT_EQ(stopped, 1);
  Time::SetTimeScale(1);
}

TEST_F(UIScrollTest, AFlingGlidesOnAndStopsWithinBounds) {
  pointer->Drag(Px(0, -100), Px(0, 100), 4);  // 50 units a frame
  Step(6);
  float atRelease = Y();
  EXPECT_GE(atRelease, 200);
  Step(30);
  EXPECT_GT(Y(), atRelease + 1);  // momentum carried it on
  Step(300);
  // Below 700 the list stopped by losing momentum and not by meeting its end, which the second
  // fling covers.
  EXPECT_LT(Y(), 700);
  EXPECT_EQ(stopped, 1);
  // A hard fling would leave the list: it stops with the last row at the bottom of the view.
  pointer->Drag(Px(0, -100), Px(0, 140), 2);
  Step(400);
  EXPECT_LT(OutOfBounds(), 0.2f);
  EXPECT_NEAR(Y(), 700, 0.2f);
  EXPECT_EQ(stopped, 2);
}

TEST_F(UIScrollTest, ResetInPlaceStopsAndSnapsWithinBounds) {
  // Moves within the range are rounded to whole units (123.4 to 123, 0.6 to 1); moves outside are
  // brought to the nearer limit (-55.5 to 0, 900.7 to 700).
  struct Case {
    float move;
    float expect;
  } cases[] = {{123.4f, 123}, {-55.5f, 0}, {900.7f, 700}, {0.6f, 1}};
  for (const auto& c : cases) {
    // MoveRelative adds to the current position, so each case has to start from zero again.
    view->ResetPosition();
    EXPECT_NEAR(Y(), 0, 1e-3);
    view->MoveRelative({0, c.move, 0});
    view->ResetInPlace();
    EXPECT_FLOAT_EQ(Y(), c.expect) << c.move;
    EXPECT_FLOAT_EQ(panel->clipOffset.y, -c.expect) << c.move;
    EXPECT_EQ(view->currentMomentum(), Vector3());
    Step(5);
    EXPECT_FLOAT_EQ(Y(), c.expect) << c.move;  // nothing moves it afterwards
  }
}

TEST_F(UIScrollTest, ScrollBarFollowsTheView) {
  GameObject* barGo = Child("Bar", nullptr, {150, 0, 0});
  auto* bg = Child("Bg", barGo)->AddComponent<UIWidget>();
  bg->width = 10;
  bg->height = 300;
  auto* fg = Child("Fg", barGo)->AddComponent<UIWidget>();
  fg->width = 10;
  auto* bar = barGo->AddComponent<UIScrollBar>();
  bar->backgroundWidget = bg;
  bar->foregroundWidget = fg;
  bar->fillDirection = UIProgressBar::FillDirection::TopToBottom;
  view->verticalScrollBar = bar;
  view->UpdateScrollbars(true);
  // The bar's size is the visible share of the content: 300 / 1000 = 0.3.
  EXPECT_NEAR(bar->barSize, 0.3f, 1e-3);
  // 350 is half of the 700 that can be scrolled, hence the value 0.5. No frame is stepped before
  // the check. The foreground takes 0.3 of the background's 300, which is 90.
  view->MoveRelative({0, 350, 0});
  EXPECT_NEAR(bar->value(), 0.5f, 1e-3);
  EXPECT_EQ(fg->height, 90);
}

TEST_F(UIScrollTest, GridsLayOutActiveChildrenInCells) {
  GameObject* g = Child("Grid");
  for (const char* n : {"d", "b", "a", "c", "e"}) Child(n, g);
  // The hidden child must take no cell: the sorted order is a, b, d, e, and d starts the second
  // line.
  g->transform()->Find("c")->gameObject()->SetActive(false);
  auto* grid = g->AddComponent<UIGrid>();
  grid->cellWidth = 100;
  grid->cellHeight = 50;
  grid->maxPerLine = 2;
  grid->sorting = UIGrid::Sorting::Alphabetic;
  grid->Reposition();
  auto pos = [&](const char* n) { return g->transform()->Find(n)->LocalPosition(); };
  EXPECT_EQ(pos("a"), Vector3(0, 0, 0));
  EXPECT_EQ(pos("b"), Vector3(100, 0, 0));
  EXPECT_EQ(pos("d"), Vector3(0, -50, 0));
  EXPECT_EQ(pos("e"), Vector3(100, -50, 0));
  // Lines now run downwards, two cells each: a and b in the first column, d and e in the second.
  // The cell centres span 100 x 50, so centring shifts them all by (-50, 25).
  grid->arrangement = UIGrid::Arrangement::Vertical;
  grid->pivot = UIWidget::Pivot::Center;
  grid->Reposition();
  EXPECT_EQ(pos("a"), Vector3(-50, 25, 0));
  EXPECT_EQ(pos("b"), Vector3(-50, -25, 0));
  EXPECT_EQ(pos("d"), Vector3(50, 25, 0));
}

TEST_F(UIScrollTest, TablesStackChildrenByTheirSizes) {
  GameObject* t = Child("Table");
  int heights[] = {40, 80, 20};
  for (int i = 0; i < 3; ++i) {
    auto* w = Child("r" + std::to_string(i), t)->AddComponent<UIWidget>();
    w->width = 100;
    w->height = heights[i];
  }
  auto* table = t->AddComponent<UITable>();
  table->columns = 1;
  // The padding of 5 applies above and below each child, so the rows take 50, 90 and 30. Each
  // expected centre is the rows above, plus 5, plus half the child's own height.
  table->padding = {0, 5};
  table->Reposition();
  auto y = [&](int i) { return t->transform()->GetChild(i)->LocalPosition().y; };
  EXPECT_FLOAT_EQ(y(0), -5 - 20);
  EXPECT_FLOAT_EQ(y(1), -50 - 5 - 40);
  EXPECT_FLOAT_EQ(y(2), -50 - 90 - 5 - 10);
  // Hiding the middle child closes its gap of 90, moving the last from -155 to -65. Child indices
  // do not change, so y(2) still reads the same child.
  t->transform()->GetChild(1)->gameObject()->SetActive(false);
  table->Reposition();
  EXPECT_FLOAT_EQ(y(2), -50 - 5 - 10);
}

}  // namespace
}  // namespace ui_test
