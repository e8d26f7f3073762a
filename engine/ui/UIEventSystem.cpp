/*
 * Reads one pointer state a frame in PreUpdate, compares it with the frame before and turns the
 * difference into handler calls through Send. Raycast supplies the object under the pointer by
 * walking the tree of each UIRoot and sorting the hits. What earlier frames found is held in
 * hovered_, pressed_ and selected_, which are Refs because handlers may destroy objects between
 * events. A scripted source can stand in for engine input, and TapObject uses one to click an
 * object by name.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

GameObject* UIEventSystem::currentObject = nullptr;
Vector2 UIEventSystem::currentTouchPosition;

// ---- script ----
UIPointerState UIScriptedPointer::Read() {
  // A script that ends with the button down holds it down until more is pushed. Before the first
  // push there is no pointer at all.
  if (!queue_.empty()) {
    last_ = queue_.front();
    queue_.pop_front();
  }
  return last_;
}

void UIScriptedPointer::Press(Vector2 p) {
  // The values are present, position, down and hovers. As hovers stays false, a script acts like a
  // touch and sends no hover events.
  Push({true, p, true, false});
}
void UIScriptedPointer::Release(Vector2 p) {
  Push({true, p, false, false});
}
void UIScriptedPointer::MoveTo(Vector2 p, bool down) {
  Push({true, p, down, false});
}
void UIScriptedPointer::Tap(Vector2 p) {
  Press(p);
  Release(p);
}
void UIScriptedPointer::Drag(Vector2 from, Vector2 to, int frames, bool release) {
  Press(from);
  // At least one step, so the pointer reaches the end even without a release. From x = 0 to 100 in
  // 4 frames it moves to 25, 50, 75 and 100.
  frames = std::max(1, frames);
  for (int i = 1; i <= frames; ++i)
    MoveTo(from + (to - from) * (static_cast<float>(i) / frames), true);
  if (release) Release(to);
}

// ---- system ----
UIEventSystem& UIEventSystem::Get(World& world) {
  if (auto* s = world.GetSystem<UIEventSystem>()) return *s;
  return *world.AddSystem<UIEventSystem>(world);
}

UIEventSystem* UIEventSystem::Find(World& world) {
  return world.GetSystem<UIEventSystem>();
}

UIScriptedPointer& UIEventSystem::Script() {
  // The reference returned is good only while this source stays installed; the next Script or
  // SetSource call destroys it.
  auto script = std::make_unique<UIScriptedPointer>();
  UIScriptedPointer* raw = script.get();
  source_ = std::move(script);
  return *raw;
}

namespace {
struct Hit {
  GameObject* go;
  int root, panelDepth, panelIndex, widgetDepth, index;
  // Compared from left to right: a later root beats any panel depth, and the walk index settles
  // what is still equal.
  auto Key() const { return std::make_tuple(root, panelDepth, panelIndex, widgetDepth, index); }
};

bool InsideQuad(const Vector2 (&q)[4], Vector2 p) {
  // Convex quad in either winding.
  int sign = 0;
  // The cross product tells on which side of the edge the point lies, and the point is inside when
  // no two edges disagree. For the square (0,0), (0,2), (2,2), (2,0) the point (1,1) gives -2 four
  // times, while (3,1) gives -6, -2 and then 2, and fails. Zero takes no side, so points on the
  // border count as inside.
  for (int i = 0; i < 4; ++i) {
    Vector2 a = q[i], b = q[(i + 1) % 4];
    float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
    if (s == 0) continue;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return true;
}

int RaycastDepth(GameObject* go) {
  if (UIWidget* w = go->GetComponent<UIWidget>()) return w->depth;
  // Without a widget of its own, the object ranks at the lowest enabled depth below it. Over
  // widgets at 3, 5 and 8 it ranks at 3, so a child collider at depth 5 still comes before it.
  // With no enabled widget it ranks at 0.
  int best = INT_MAX;
  for (UIWidget* w : go->GetComponentsInChildren<UIWidget>())
    if (w->enabled()) best = std::min(best, w->depth);
  return best == INT_MAX ? 0 : best;
}

struct Collector {
  const UIRoot* root;
  int rootIndex;
  Vector2 point;
  bool all;  // every collider, else only those under the point
  std::vector<Hit>& out;
  int index = 0;

  void Walk(Transform* t, UIPanel* panel, int panelIndex) {
    GameObject* go = t->gameObject();
    if (!go->ActiveInHierarchy()) return;
    // Counted parent first, so children and later siblings get higher numbers and win ties.
    int my = index++;
    // An enabled panel on the object itself replaces the inherited one before the colliders are
    // tested, and is passed on to the children.
    for (UIPanel* p : go->GetComponents<UIPanel>())
      if (p->enabled()) {
        panel = p;
        panelIndex = my;
        break;
      }
    for (UICollider* c : go->GetComponents<UICollider>()) {
      if (!c->enabled()) continue;
      Vector4 r;
      if (!c->LocalRect(r)) continue;
      Matrix4x4 m = root->ToRootMatrix(t);
      // The corners go round the rectangle in order, as InsideQuad needs consecutive ones. They
      // are moved to the screen one by one, so a rotated collider is tested by its true outline.
      const Vector3 corners[4] = {{r.x, r.y, 0}, {r.x, r.w, 0}, {r.z, r.w, 0}, {r.z, r.y, 0}};
      Vector2 q[4];
      for (int i = 0; i < 4; ++i) q[i] = root->RootToScreen(m.MultiplyPoint3x4(corners[i]));
      if (!all) {
        if (!InsideQuad(q, point)) continue;
        Rect visible;
        if (!root->VisibleRect(panel, visible) || !visible.Contains(point)) continue;
      }
      out.push_back({go, rootIndex, panel ? panel->depth : 0, panelIndex, RaycastDepth(go), my});
      // One hit is enough; a second collider would list the object twice.
      break;
    }
    for (Transform* child : t->Children()) Walk(child, panel, panelIndex);
  }
};
}  // namespace

std::vector<GameObject*> UIEventSystem::RaycastAll(Vector2 pixel) const {
  std::vector<Hit> hits;
  const auto& roots = UIRoot::List();
  for (size_t i = 0; i < roots.size(); ++i) {
    Collector c{roots[i], static_cast<int>(i), pixel, false, hits};
    c.Walk(roots[i]->transform(), nullptr, -1);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const Hit& a, const Hit& b) { return a.Key() > b.Key(); });
  std::vector<GameObject*> out;
  for (const Hit& h : hits) out.push_back(h.go);
  return out;
}

GameObject* UIEventSystem::Raycast(Vector2 pixel) const {
  auto all = RaycastAll(pixel);
  return all.empty() ? nullptr : all.front();
}

bool UIEventSystem::ScreenPointOf(const GameObject* go, Vector2& out) const {
  if (!go) return false;
  const UICollider* c = go->GetComponent<UICollider>();
  const UIRoot* root = go->GetComponentInParent<UIRoot>();
  Vector4 r;
  if (!c || !root || !c->LocalRect(r)) return false;
  Vector3 centre{(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f, 0};
  out = root->RootToScreen(root->ToRootMatrix(go->transform()).MultiplyPoint3x4(centre));
  return true;
}

bool UIEventSystem::TapObject(std::string_view name) {
  for (UIRoot* root : UIRoot::List()) {
    for (UICollider* c : root->GetComponentsInChildren<UICollider>()) {
      if (c->gameObject()->Name() != name) continue;
      Vector2 p;
      if (!ScreenPointOf(c->gameObject(), p)) continue;
      // A script already installed is reused, with the tap queued behind what it still holds;
      // another kind of source is replaced. The tap itself plays over later frames.
      UIScriptedPointer* script = dynamic_cast<UIScriptedPointer*>(source_.get());
      if (!script) script = &Script();
      script->Tap(p);
      return true;
    }
  }
  return false;
}

template <class F>
void UIEventSystem::Send(GameObject* go, F&& fn) {
  if (!go || go->IsBeingDestroyed()) return;
  // Gathered before the first call, since a handler may add or destroy components. Those destroyed
  // meanwhile are skipped below.
  std::vector<Ref<Component>> targets;
  for (const auto& c : go->Components())
    if (dynamic_cast<UIEventHandler*>(c.get())) targets.emplace_back(c.get());
  // An event sent from within a handler, as by SetSelected, must hand currentObject back to the
  // outer event.
  GameObject* before = currentObject;
  currentObject = go;
  currentTouchPosition = position_;
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (!c || c->IsBeingDestroyed()) continue;
    fn(*dynamic_cast<UIEventHandler*>(c));
  }
  currentObject = before;
}

void UIEventSystem::SetSelected(GameObject* go) {
  GameObject* old = selected_.Get();
  if (old == go) return;
  // Set before the calls, so that handlers see the new selection and selecting the same object
  // again from one of them ends at the check above.
  selected_ = go;
  if (old) Send(old, [](UIEventHandler& h) { h.OnSelect(false); });
  if (go) Send(go, [](UIEventHandler& h) { h.OnSelect(true); });
}

UIPointerState UIEventSystem::ReadEngineInput() const {
  UIPointerState s;
  if (!InputSystem::Find(world_)) return s;
  for (const Touch& t : Input::touches()) {
    if (t.fingerId == InputSystem::kSwipeFinger) continue;
    s.present = true;
    s.position = t.position;
    // A touch ending in this frame is still present but up, so PreUpdate takes its ordinary
    // release path, where a click is possible.
    s.down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    return s;
  }
  Vector3 m = Input::mousePosition();
  s.present = true;
  s.position = {m.x, m.y};
  s.down = Input::GetMouseButton(0);
  s.hovers = true;
  return s;
}

void UIEventSystem::PreUpdate() {
  UIPointerState s = source_ ? source_->Read() : ReadEngineInput();
  // A button held when input is turned off reads as released.
  if (!acceptInput) s.down = false;
  if (!s.present) {
    // The pointer went away: a held press ends where it was, without a click.
    if (wasDown_) {
      // May be null if the object has gone; Send ignores that.
      GameObject* p = pressed_.Get();
      if (dragStarted_) Send(p, [](UIEventHandler& h) { h.OnDragEnd(); });
      Send(p, [](UIEventHandler& h) { h.OnPress(false); });
    }
    pressed_.Reset();
    wasDown_ = false;
    dragStarted_ = false;
    refreshHover_ = true;
    return;
  }
  Vector2 delta = s.position - position_;
  bool moved = delta.x != 0 || delta.y != 0;
  position_ = s.position;
  currentTouchPosition = position_;
  // The colliders are walked only when a press or release needs the object under the pointer,
  // or a hovering pointer moved (or came back, or was just let go): a still pointer costs
  // nothing.
  GameObject* hit = nullptr;
  bool hovering = s.hovers && !s.down && !wasDown_;
  if (s.down != wasDown_ || (hovering && (moved || refreshHover_))) {
    hit = Raycast(position_);
    if (hovering) refreshHover_ = false;
  } else if (hovering) {
    // Keeps hit equal to hovered_, so the last branch below sees no change.
    hit = hovered_.Get();
  }

  if (s.down && !wasDown_) {
    pressed_ = hit;
    totalDelta_ = {};
    dragStarted_ = false;
    if (hit) {
      // A mouse that moves onto an object and presses in the same frame never reached the hover
      // branch, so its hover events are sent here, ahead of the press.
      if (s.hovers && hovered_.Get() != hit) {
        if (GameObject* h = hovered_.Get()) Send(h, [](UIEventHandler& x) { x.OnHover(false); });
        hovered_ = hit;
        Send(hit, [](UIEventHandler& x) { x.OnHover(true); });
      }
      Send(hit, [](UIEventHandler& x) { x.OnPress(true); });
    }
    // Also runs without a hit: pressing on empty space clears the selection.
    SetSelected(hit);
  } else if (s.down && wasDown_) {
    if (delta.x != 0 || delta.y != 0) {
      // A net offset, not a path length: 3 pixels right and 3 back add up to 0 and start no drag.
      totalDelta_ += delta;
      GameObject* p = pressed_.Get();
      if (p && !dragStarted_ && totalDelta_.Magnitude() > dragThreshold) {
        dragStarted_ = true;
        // The first OnDrag carries the whole offset since the press, so nothing below the
        // threshold is lost. With a threshold of 4, moves of 3 and 2 along x start the drag with
        // an OnDrag of 5.
        Vector2 whole = totalDelta_;
        Send(p, [](UIEventHandler& x) { x.OnDragStart(); });
        Send(pressed_.Get(), [whole](UIEventHandler& x) { x.OnDrag(whole); });
      } else if (p && dragStarted_) {
        Send(p, [delta](UIEventHandler& x) { x.OnDrag(delta); });
      }
    }
  } else if (!s.down && wasDown_) {
    if (delta.x != 0 || delta.y != 0) totalDelta_ += delta;
    GameObject* p = pressed_.Get();
    if (p) {
      if (dragStarted_) Send(p, [](UIEventHandler& x) { x.OnDragEnd(); });
      Send(p, [](UIEventHandler& x) { x.OnPress(false); });
      // With the default thresholds a net move of 6 pixels sends drag events and still clicks,
      // being over 4 and under 10. pressed_ is read again because the handlers just called may
      // have destroyed the object.
      if (pressed_.Get() == hit && totalDelta_.Magnitude() < clickThreshold)
        Send(hit, [](UIEventHandler& x) { x.OnClick(); });
    }
    pressed_.Reset();
    dragStarted_ = false;
    refreshHover_ = true;
  } else if (s.hovers && hovered_.Get() != hit) {
    if (GameObject* h = hovered_.Get()) Send(h, [](UIEventHandler& x) { x.OnHover(false); });
    hovered_ = hit;
    if (hit) Send(hit, [](UIEventHandler& x) { x.OnHover(true); });
  }
  wasDown_ = s.down;
}

}  // namespace engine::ui
