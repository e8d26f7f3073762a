/*
 * Supports scroll areas with four independent components. Taps go to the first IScrollClick on a
 * target, a scroll view's y is nudged onto a fixed step each frame, another view switches itself
 * on and off with the drag, and the height resizer turns the root's manualHeight into sizes for
 * panel, collider and bar. The resizer lays out in Start, or earlier if clipping or
 * scrollPanelPosition is asked first, and again when rearrange is set.
 */
#include "src/ui/ScrollHelpers.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(UIScrollClick)
ENGINE_DEFINE_COMPONENT(ScrollPanelPixelPerfect)
ENGINE_DEFINE_COMPONENT(ScrollViewOptimize)
ENGINE_DEFINE_COMPONENT(ScrollViewHeightResizer)

// ---- carousel tap ----
IScrollClick* UIScrollClick::scollClick() const {
  engine::GameObject* t = target.Get();
  if (!t) return nullptr;
  // IScrollClick is a plain interface, not a component, so the target's components are cast one by
  // one; the first match in their order takes the tap.
  for (const auto& c : t->Components())
    if (auto* r = dynamic_cast<IScrollClick*>(c.get())) return r;
  return nullptr;
}

void UIScrollClick::OnClick() {
  if (IScrollClick* r = scollClick())
    r->ScrollClicked(engine::ui::UIEventSystem::currentTouchPosition);
}

// ---- whole pixels ----
void ScrollPanelPixelPerfect::Start() {
  _transform = transform();
  const auto& roots = engine::ui::UIRoot::List();
  int h = engine::ui::UIRoot::ScreenHeight();
  _pixelFactor = roots.empty() ? 1.0f : static_cast<float>(roots.front()->ActiveHeight()) / h;
  dragPanel = GetComponent<engine::ui::UIScrollView>();
}

void ScrollPanelPixelPerfect::Update() {
  engine::Transform* t = _transform.Get();
  engine::ui::UIScrollView* sv = dragPanel.Get();
  if (!t || !sv || _pixelFactor == 0) return;
  float y = t->LocalPosition().y;
  // Snaps y to multiples of 1 / _pixelFactor: at factor 0.5, y 10.6 becomes 5.3, rounds to 5 and
  // gives 10, a move of -0.6.
  float target = std::nearbyint(y * _pixelFactor) / _pixelFactor;  // halves to even
  // Goes through the scroll view, so that a view overriding MoveRelative sees the shift too.
  if (target != y) sv->MoveRelative({0, target - y, 0});
}

// ---- glide only while dragged ----
void ScrollViewOptimize::Start() {
  UIScrollView::Start();
  // The handlers test this reference, so they do nothing once the component is gone.
  engine::Ref<ScrollViewOptimize> self(this);
  onDragStarted.Add([self] {
    if (self) self->SetEnabled(true);
  });
  onDragFinished.Add([self] {
    if (self) self->SetEnabled(false);
  });
  if (engine::GameObject* p = panelTrans.Get()) originPanelY = p->transform()->LocalPosition().y;
}

// ---- height fit ----
void ScrollViewHeightResizer::Start() {
  rearrange = false;
  if (!_scrollBar) engine::Log::Error("ScrollBar not set in ScrollViewHeightResizer", this);
  if (!_scrollCollider)
    engine::Log::Error("ScrollCollider not set in ScrollViewHeightResizer", this);
  if (!_scrollPanel) engine::Log::Error("ScrollPanel not set in ScrollViewHeightResizer", this);
  if (!_grid) engine::Log::Error("Grid not set in ScrollViewHeightResizer", this);
  LayOut();
}

void ScrollViewHeightResizer::Update() {
  if (!rearrange) return;
  engine::Log::Info("ScrollViewResizer update (rearrange)" + gameObject()->Name(), this);
  LayOut();
  rearrange = false;
}

engine::Vector4 ScrollViewHeightResizer::clipping() {
  // A caller may ask before Start has run; without a root nothing is laid out and the next call
  // tries again.
  if (!isCalculated) LayOut();
  engine::ui::UIPanel* p = _scrollPanel.Get();
  return p ? p->FinalClipRegion() : engine::Vector4{};
}

engine::Vector3 ScrollViewHeightResizer::scrollPanelPosition() {
  if (!isCalculated) LayOut();
  engine::ui::UIPanel* p = _scrollPanel.Get();
  return p ? p->transform()->LocalPosition() : engine::Vector3{};
}

void ScrollViewHeightResizer::LayOut() {
  UIScreenController* c = UIScreenController::Instance();
  engine::ui::UIRoot* root = c ? c->root.Get() : nullptr;
  if (!root) {
    engine::Log::Warning("Root is not set in the UIScreenController", this);
    return;
  }
  int H = root->manualHeight;
  // With manualHeight 1280 and 200 taken by static objects, the area is 1080 high, the collider's
  // centre is at 640 plus _centerOffset and the bar at 540.
  float h = static_cast<float>(H) - _staticObjectsHeight;
  if (engine::ui::UIPanel* p = _scrollPanel.Get()) {
    p->baseClipRegion.w = h;
    engine::Vector3 pos = p->transform()->LocalPosition();
    // Position and clip offset then sum to 0 in y, which undoes any scrolling.
    pos.y = -p->clipOffset.y;
    p->transform()->SetLocalPosition(pos);
  }
  if (engine::GameObject* g = _grid.Get()) {
    engine::Vector3 pos = g->transform()->LocalPosition();
    pos.y = 0;
    g->transform()->SetLocalPosition(pos);
  }
  if (engine::GameObject* col = _scrollCollider.Get()) {
    engine::Transform* t = col->transform();
    engine::Vector3 pos = t->LocalPosition();
    pos.y = _centerOffset + static_cast<float>(H / 2);
    t->SetLocalPosition(pos);
    engine::Vector3 s = t->LocalScale();
    s.y = h;
    t->SetLocalScale(s);
  }
  int rh = static_cast<int>(std::lround(h));
  if (engine::GameObject* bar = _scrollBar.Get()) {
    if (auto* sb = bar->GetComponent<engine::ui::UIProgressBar>()) {
      if (auto* bg = sb->backgroundWidget.Get()) bg->height = rh;
      if (auto* fg = sb->foregroundWidget.Get()) fg->height = rh;
    }
    engine::Vector3 pos = bar->transform()->LocalPosition();
    pos.y = static_cast<float>(rh / 2);
    bar->transform()->SetLocalPosition(pos);
  }
  // Blockers are created objects, so they are made on the first layout alone; a second pass would
  // stack duplicates.
  if (!isCalculated) AddBlockers(H);
  isCalculated = true;
}

void ScrollViewHeightResizer::AddBlockers(int) {
  engine::GameObject* col = _scrollCollider.Get();
  if (!col) return;
  float dw = static_cast<float>(engine::Screen::Width());
  float dh = static_cast<float>(engine::Screen::Height());
  float cy = col->transform()->LocalPosition().y;
  float half = col->transform()->LocalScale().y * 0.5f;
  // The collider is a unit cube, so the object's scale is its size.
  auto make = [&](const char* name, engine::Vector3 pos, engine::Vector3 scale) {
    engine::GameObject* go = engine::GameObject::Create(name, transform());
    auto* c = go->AddComponent<engine::ui::UICollider>();
    c->center = {0, 0, _zDepth};
    c->size = {1, 1, 1};
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalScale(scale);
  };
  if (_addTopCollider) {
    // With a screen height of 1280, centre 600 and half height 500, the top edge is 1100, the gap
    // 180 and the blocker's centre 1190; below, the bottom edge 100 gives a blocker 100 high
    // centred at 50.
    float top = cy + half;
    float gap = dh - top;
    make("TopScrollBlocker", {0, dh - gap / 2, 0}, {dw, gap, 1});
  }
  if (_addBottomcollider) {
    float bottom = cy - half;
    make("BottomScrollBlocker", {0, bottom / 2, 0}, {dw, bottom, 1});
  }
}
