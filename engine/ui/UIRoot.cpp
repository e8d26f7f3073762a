/*
 * Scales a UI tree to the screen, converts between pixels and UI units, and turns the tree's
 * widgets into draw batches. Enabled roots sit in a shared list and attach to a camera as an
 * overlay; one screen hook rescales them and then tells the resize listeners. For drawing, Collect
 * sorts panels and widgets, VisibleRect finds the pixels each panel leaves, and each widget's
 * geometry is moved to root units and then to pixels. The conversions all rest on ActiveHeight, so
 * the scale is refreshed before the draw list is built.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

#if __has_include("engine/render/Camera.h")
#include "engine/render/Camera.h"
#define UI_HAS_CAMERA 1
#endif

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIRoot)

namespace {
std::vector<UIRoot*>& Roots() {
  static std::vector<UIRoot*> roots;
  return roots;
}
struct ResizeEntry {
  int id;
  std::function<void(int, int)> fn;
};
std::vector<ResizeEntry>& ResizeEntries() {
  static std::vector<ResizeEntry> entries;
  return entries;
}
int gNextResizeId = 1;

void HookScreenResize() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  // Roots are rescaled first, so listeners already see the new scale. Both lists are copied
  // because a callback may add or remove entries; a listener removed during the round is still
  // called in that round.
  Screen::AddResizeListener([](int w, int h) {
    for (UIRoot* r : std::vector<UIRoot*>(Roots())) r->UpdateScale();
    auto entries = ResizeEntries();
    for (auto& e : entries) e.fn(w, h);
  });
}
}  // namespace

const std::vector<UIRoot*>& UIRoot::List() {
  return Roots();
}

int UIRoot::AddResizeListener(std::function<void(int, int)> listener) {
  HookScreenResize();
  int id = gNextResizeId++;
  ResizeEntries().push_back({id, std::move(listener)});
  return id;
}

void UIRoot::RemoveResizeListener(int id) {
  std::erase_if(ResizeEntries(), [id](const ResizeEntry& e) { return e.id == id; });
}

// At least 1, which keeps the aspect and pixel ratios from dividing by zero while the screen
// reports no size.
int UIRoot::ScreenWidth() {
  return std::max(1, Screen::Width());
}
int UIRoot::ScreenHeight() {
  return std::max(1, Screen::Height());
}

void UIRoot::Awake() {
  HookScreenResize();
  UIEventSystem::Get();
  // Widgets always have a panel to belong to.
  if (!GetComponent<UIPanel>()) gameObject()->AddComponent<UIPanel>();
  UpdateScale();
}

void UIRoot::OnEnable() {
  Register();
  UpdateScale();
}

void UIRoot::OnDisable() {
  Unregister();
}

void UIRoot::OnDestroy() {
  Unregister();
}

void UIRoot::Update() {
  UpdateScale();
}

void UIRoot::Register() {
  auto& roots = Roots();
  // Guards against a second entry when the root is already listed.
  if (std::find(roots.begin(), roots.end(), this) == roots.end()) roots.push_back(this);
#ifdef UI_HAS_CAMERA
  // A camera on this object or above wins over one below. The Ref remembers it, so the overlay is
  // added once and Unregister can take it off the same camera.
  if (!camera_) {
    Camera* cam = GetComponentInParent<Camera>();
    if (!cam) cam = GetComponentInChildren<Camera>();
    if (cam) {
      cam->AddOverlay(this);
      camera_ = cam;
    }
  }
#endif
}

void UIRoot::Unregister() {
  // Runs on disable and again on destroy; the second run finds no list entry and an empty camera_.
  std::erase(Roots(), this);
#ifdef UI_HAS_CAMERA
  if (Camera* cam = static_cast<Camera*>(camera_.Get())) cam->RemoveOverlay(this);
#endif
  camera_.Reset();
}

int UIRoot::ActiveHeight() const {
  int w = ScreenWidth(), h = ScreenHeight();
  // With the default limits a screen 2560 pixels high gets 1536 units, and one 200 high gets 320.
  if (scalingStyle == Scaling::Flexible)
    return std::clamp(h, std::max(1, minimumHeight), std::max(minimumHeight, maximumHeight));
  float aspect = static_cast<float>(w) / static_cast<float>(h);
  float design = manualHeight > 0 ? static_cast<float>(manualWidth) / manualHeight : aspect;
  int mh = std::max(1, manualHeight);
  // With both set, the whole design stays visible. For 720x1280 (0.5625), a 1080x2400 screen has
  // aspect 0.45, so the height grows to 720 / 0.45 = 1600 and the width still fits; a wider screen
  // keeps 1280.
  if (fitWidth && fitHeight)
    return aspect < design ? std::max(1, static_cast<int>(std::lround(manualWidth / aspect))) : mh;
  if (fitWidth) return std::max(1, static_cast<int>(std::lround(manualWidth / aspect)));
  return mh;
}

float UIRoot::PixelSizeAdjustment() const {
  return static_cast<float>(ActiveHeight()) / static_cast<float>(ScreenHeight());
}

void UIRoot::UpdateScale() {
  // The active height times this scale is 2 world units, for example 1280 * 2 / 1280.
  float s = 2.0f / static_cast<float>(ActiveHeight());
  Vector3 cur = transform()->LocalScale();
  // Called every frame and for each draw list, so the transform is written only when the scale
  // differs.
  if (cur.x != s || cur.y != s || cur.z != s) transform()->SetLocalScale({s, s, s});
}

// The root's origin is the screen centre. On a 1080x1920 screen with 1280 units the scale is 1.5,
// so x = 100 lands at 150 + 540 = 690.
Vector2 UIRoot::RootToScreen(Vector3 p) const {
  float k = PixelScale();
  return {p.x * k + ScreenWidth() * 0.5f, p.y * k + ScreenHeight() * 0.5f};
}

Vector3 UIRoot::ScreenToRoot(Vector2 px) const {
  float a = PixelSizeAdjustment();
  return {(px.x - ScreenWidth() * 0.5f) * a, (px.y - ScreenHeight() * 0.5f) * a, 0};
}

Vector2 UIRoot::WorldToScreen(Vector3 world) const {
  return RootToScreen(transform()->InverseTransformPoint(world));
}

Vector3 UIRoot::ScreenToWorld(Vector2 px) const {
  return transform()->TransformPoint(ScreenToRoot(px));
}

Matrix4x4 UIRoot::ToRootMatrix(const Transform* t) const {
  return transform()->WorldToLocalMatrix() * t->LocalToWorldMatrix();
}

Vector3 UIRoot::ScreenToLocal(const Transform* t, Vector2 px) const {
  return ToRootMatrix(t).Inverse().MultiplyPoint3x4(ScreenToRoot(px));
}

bool UIRoot::VisibleRect(const UIPanel* panel, Rect& out) const {
  float x0 = 0, y0 = 0, x1 = static_cast<float>(ScreenWidth()),
        y1 = static_cast<float>(ScreenHeight());
  // Starts from the whole screen and cuts it by each enabled clipping panel up to the root. A null
  // panel skips the loop and leaves the full screen.
  for (const Transform* t = panel ? panel->transform() : nullptr; t; t = t->Parent()) {
    for (UIPanel* p : t->gameObject()->GetComponents<UIPanel>()) {
      if (!p->enabled() || !p->Clips()) continue;
      Vector4 r = p->FinalClipRegion();
      Matrix4x4 m = ToRootMatrix(p->transform());
      // Collects the pixel bounding box of the region's corners; a rotated region therefore yields
      // an upright box larger than itself.
      float cx0 = 1e30f, cy0 = 1e30f, cx1 = -1e30f, cy1 = -1e30f;
      for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks left or right and bit 1 bottom or top, so i = 1 is the bottom-right
        // corner.
        Vector3 corner{r.x + (i & 1 ? 0.5f : -0.5f) * r.z, r.y + (i & 2 ? 0.5f : -0.5f) * r.w, 0};
        Vector2 s = RootToScreen(m.MultiplyPoint3x4(corner));
        cx0 = std::min(cx0, s.x);
        cy0 = std::min(cy0, s.y);
        cx1 = std::max(cx1, s.x);
        cy1 = std::max(cy1, s.y);
      }
      x0 = std::max(x0, cx0);
      y0 = std::max(y0, cy0);
      x1 = std::min(x1, cx1);
      y1 = std::min(y1, cy1);
    }
    // Checked after the root's own panels have been counted; nothing above the root clips.
    if (t == transform()) break;
  }
  out = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
  return x1 > x0 && y1 > y0;
}

namespace {
// Walks the tree parents first, numbering objects as it meets them. The number later breaks ties
// between equal depths; components on one object share it.
struct Walker {
  std::vector<std::pair<UIPanel*, int>> panels;
  struct W {
    UIWidget* widget;
    UIPanel* panel;
    int index;
  };
  std::vector<W> widgets;
  int index = 0;

  void Walk(Transform* t, UIPanel* panel) {
    GameObject* go = t->gameObject();
    // An inactive object drops its whole subtree.
    if (!go->ActiveInHierarchy()) return;
    int my = index++;
    // Panels are looked for before widgets, so a widget belongs to a panel on its own object
    // whatever their component order. The first usable one is taken, and it also becomes the panel
    // for the children.
    for (const auto& c : go->Components()) {
      if (auto* p = engine::detail::As<UIPanel>(c.get());
          p && p->enabled() && !p->IsBeingDestroyed()) {
        panel = p;
        panels.push_back({p, my});
        break;
      }
    }
    // Widgets with no panel at or above them are left out.
    for (const auto& c : go->Components()) {
      if (auto* w = engine::detail::As<UIWidget>(c.get());
          w && w->enabled() && !w->IsBeingDestroyed() && panel)
        widgets.push_back({w, panel, my});
    }
    for (Transform* child : t->Children()) Walk(child, panel);
  }
};
}  // namespace

void UIRoot::Collect(Collected& out) const {
  Walker w;
  w.Walk(transform(), nullptr);
  // Panels at depths 1, 0, 1 come out as the second, first, third. The stable sort also keeps
  // component order for widgets on one object.
  std::stable_sort(w.panels.begin(), w.panels.end(), [](const auto& a, const auto& b) {
    return a.first->depth != b.first->depth ? a.first->depth < b.first->depth : a.second < b.second;
  });
  std::stable_sort(w.widgets.begin(), w.widgets.end(), [](const Walker::W& a, const Walker::W& b) {
    return a.widget->depth != b.widget->depth ? a.widget->depth < b.widget->depth
                                              : a.index < b.index;
  });
  out.panels.clear();
  out.widgets.clear();
  // Each panel gets an entry even without widgets, so the widget lists follow the panel order.
  for (auto& [p, i] : w.panels) {
    out.panels.push_back(p);
    out.widgets.push_back({p, {}});
  }
  // The widgets are already sorted across the tree, so appending keeps each panel's list in order.
  for (auto& e : w.widgets) {
    for (auto& [p, list] : out.widgets)
      if (p == e.panel) {
        list.push_back(e.widget);
        break;
      }
  }
}

void UIRoot::BuildDrawList(DrawList2D& out, int screenWidth, int screenHeight) {
  (void)screenWidth;
  (void)screenHeight;
  UpdateScale();
  Collected c;
  Collect(c);
  UIGeometry geo;
  // Batches are queued in draw order, so 3D renderers can be placed between them.
  int queue = 3000;
  for (auto& [panel, widgets] : c.widgets) {
    if (widgets.empty()) continue;
    Rect visible;
    if (!VisibleRect(panel, visible)) continue;
    bool clipped = visible.x > 0 || visible.y > 0 || visible.width < ScreenWidth() ||
                   visible.height < ScreenHeight();
    // The rectangle alone can't show a clip whose region reaches past the screen edges, so the
    // panels above are checked too; otherwise a soft edge there would be lost.
    for (const Transform* t = panel->transform(); t && !clipped; t = t->Parent()) {
      if (UIPanel* p = t->gameObject()->GetComponent<UIPanel>(); p && p->Clips()) clipped = true;
      if (t == transform()) break;
    }
    Vector2 softness;
    if (panel->clipping == UIPanel::Clipping::SoftClip) {
      // The lengths of the matrix's x and y columns are the panel's scale, which turns softness
      // from panel units into pixels.
      Matrix4x4 m = ToRootMatrix(panel->transform());
      float sx = Vector3(m.At(0, 0), m.At(1, 0), m.At(2, 0)).Magnitude();
      float sy = Vector3(m.At(0, 1), m.At(1, 1), m.At(2, 1)).Magnitude();
      softness = {panel->clipSoftness.x * sx * PixelScale(),
                  panel->clipSoftness.y * sy * PixelScale()};
    }
    for (UIWidget* w : widgets) {
      // Reset before the skips below, so a widget that is transparent or has no geometry does not
      // keep the queue of an earlier draw.
      w->renderQueue_ = -1;
      float alpha = w->FinalAlpha();
      if (alpha < 0.001f) continue;
      Matrix4x4 m;
      // A static panel takes each widget's root matrix once and reuses it, so later moves don't
      // show until Refresh clears the store.
      if (panel->widgetsAreStatic) {
        if (const Matrix4x4* s = panel->StaticPlacement(w)) {
          m = *s;
        } else {
          m = ToRootMatrix(w->transform());
          panel->RememberPlacement(w, m);
        }
      } else {
        m = ToRootMatrix(w->transform());
      }
      UIFillContext ctx;
      // The y column's length is the widget's scale, giving OnFill the pixels per local unit.
      float sy = Vector3(m.At(0, 1), m.At(1, 1), m.At(2, 1)).Magnitude();
      ctx.pixelScale = PixelScale() * sy;
      geo.Clear();
      w->OnFill(geo, ctx);
      // Tested before the queue number is taken, so empty widgets use none up.
      if (geo.Empty()) continue;
      DrawBatch2D b;
      b.texture = w->MainTexture();
      b.material = w->GetMaterial();
      if (clipped) {
        b.clipRect = visible;
        b.clipSoftness = softness;
      }
      if (panel->clipping == UIPanel::Clipping::TextureMask)
        b.material = panel->MaskedMaterial(b.material);
      b.owner = w;
      b.renderQueue = queue++;
      w->renderQueue_ = b.renderQueue;
      b.vertices.reserve(geo.positions.size());
      for (size_t i = 0; i < geo.positions.size(); ++i) {
        Color col = geo.colors[i];
        col.a *= alpha;
        b.vertices.push_back({RootToScreen(m.MultiplyPoint3x4(geo.positions[i])), geo.uvs[i], col});
      }
      b.indices = geo.indices;
      // Runs before the batch is moved away and gets the material it will use, mask included, or
      // null when there is none.
      if (w->onRender) w->onRender(b.material.get());
      out.batches.push_back(std::move(b));
    }
  }
}

}  // namespace engine::ui
