/*
 * Keeps a proxy with a world-space shape for each registered collider, files the proxies in a
 * hashed grid, and answers ray, overlap and controller queries from it. Pose changes only queue a
 * slot; Sync later rebuilds the queued shapes and refiles them, so it has to run before the grid
 * is read. Once a frame PostLateUpdate compares the touching pairs with those of the previous
 * pass, stores the new state and only then calls the handlers. Colliders are told apart by serial,
 * because slots are reused, and sorting by serial gives results a stable order.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/CharacterController.h"

namespace engine {

namespace {

// Edge of a fine cell in world units; a coarse cell is 16 * 8 = 128 wide.
constexpr float kCell = 16.0f;
// A collider over more fine cells is filed in cells kCoarse times as wide, so laying a whole
// track piece or moving a wide trigger touches a handful of cells, not hundreds.
constexpr long long kCoarseFrom = 48;
constexpr float kCoarse = 8.0f;
constexpr int kCellLimit = 1 << 20;
constexpr long long kHugeCells = 512;  // a collider over more coarse cells is tested by every query
constexpr long long kQueryCells = 4096;  // a query over more cells walks the whole list
// Widens the filed bounds beyond the shape, so a region that only just touches the shape still
// finds it.
constexpr float kGridMargin = 0.05f;
constexpr size_t kSpareCells = 4096;  // emptied cells' storage kept for reuse

// Floors rather than truncates, so -1 falls in cell -1 and not in cell 0 (with size 16, 40 gives
// 2). The negated comparison also catches NaN, which lands in the lowest cell instead of reaching
// the cast.
int CellOf(float v, float size) {
  float c = std::floor(v / size);
  if (!(c > -kCellLimit)) return -kCellLimit;
  if (c > kCellLimit - 1) return kCellLimit - 1;
  return static_cast<int>(c);
}

// The top bit tells the coarse cells from the fine ones.
uint64_t CellKey(int x, int y, int z, bool coarse) {
  // Shifting by kCellLimit turns -2^20..2^20-1 into 0..2^21-1, which just fits the 21 bits given
  // to each axis, so clamped cells never share a key.
  auto u = [](int v) { return static_cast<uint64_t>(v + kCellLimit) & 0x1FFFFFu; };
  return (static_cast<uint64_t>(coarse) << 63) | (u(x) << 42) | (u(y) << 21) | u(z);
}

long long CellCount(int x0, int y0, int z0, int x1, int y1, int z1) {
  if (x1 < x0 || y1 < y0 || z1 < z0) return 0;
  return static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1);
}

// Accepts a layer number or a layer name; a negative result means the entry is unusable, and
// LoadSettings skips its pair.
int LayerFromJson(const Json& v) {
  if (v.is_number_integer()) {
    int l = v.get<int>();
    return l >= 0 && l <= 31 ? l : -1;
  }
  if (v.is_string()) return LayerMask::NameToLayer(v.get<std::string>());
  return -1;
}

bool InMask(int layer, int mask) {
  // The mask is shifted as unsigned, so layer 31, the sign bit of an int, is tested like the
  // others.
  return layer >= 0 && layer <= 31 && ((static_cast<unsigned>(mask) >> layer) & 1u);
}

}  // namespace

// One slot per registered collider. The slot number stays fixed while the collider is registered,
// and the grid cells and index lists refer to it.
struct PhysicsSystem::Proxy {
  Collider* collider = nullptr;  // null while the slot is free
  Transform* transform = nullptr;
  GameObject* object = nullptr;
  uint64_t serial = 0;
  // SyncTransforms compares this with the transform's present version to find moves that were not
  // reported.
  uint64_t version = 0;  // of the transform when last filed
  bool controller = false;
  bool valid = false;  // the shape is finite
  bool warnedInvalid = false;
  // Set while the slot waits in pending_, so repeated moves queue it once.
  bool pending = false;
  // Set while the slot waits in changed_ for the next pass to take over its shape as passShape.
  bool changed = false;
  physics::Shape shape;      // now
  physics::Shape passShape;  // at the last pass
  bool hasPassShape = false;
  CellRange range;
  bool inGrid = false;
  bool coarse = false;  // range counts coarse cells
  bool huge = false;
  Bounds gridBounds;
  Transform* body = nullptr;  // nearest moving body at or above, null when static; never read
  // Own position in dense_ and, below, in movers_ (-1 when not a mover), which lets an entry be
  // removed without a search.
  int dense = -1;
  int mover = -1;
  // Number of the last query that looked at this proxy, so a collider filed in several cells is
  // considered once.
  int stamp = 0;
};

struct PhysicsSystem::Event {
  // Deliver sorts by this value, so the order of the enumerators is the order of delivery.
  enum Kind { TriggerExit, TriggerEnter, CollisionEnter } kind;
  // Held as Ref because a handler of an earlier event may destroy either collider.
  Ref<Collider> a, b;
  Vector3 point, normal, velocity;  // collision enter: normal towards a, a's velocity
};

PhysicsSystem::PhysicsSystem() {
  // The hook is one static function for all worlds; each collider's system_ leads a change to the
  // system that registered it.
  Transform::SetPoseHook(&PhysicsSystem::OnPoseChanged);
  LoadSettings();
}

PhysicsSystem::~PhysicsSystem() {
  // Colliders that outlive the system must not keep a slot or a pointer into it.
  for (Proxy& p : proxies_) {
    if (p.collider) {
      p.collider->proxy_ = -1;
      p.collider->system_ = nullptr;
    }
  }
}

// Only queues the colliders on the moved object. Their shapes are rebuilt at the next Sync, so ten
// moves in a row cost one rebuild.
void PhysicsSystem::OnPoseChanged(Transform* t) {
  for (const auto& c : t->gameObject()->Components()) {
    auto* col = detail::As<Collider>(c.get());
    if (col && col->system_) col->system_->MarkChanged(col->proxy_);
  }
}

PhysicsSystem& PhysicsSystem::Get() {
  World& w = World::Current();
  if (auto* s = w.GetSystem<PhysicsSystem>()) return *s;
  return *w.AddSystem<PhysicsSystem>();
}

// Unlike Get, never creates a world or a system; null when there is none.
PhysicsSystem* PhysicsSystem::Find() {
  World* w = World::TryCurrent();
  return w ? w->GetSystem<PhysicsSystem>() : nullptr;
}

// A missing file leaves the defaults in place. A bad entry is logged and skipped while the rest
// still applies.
void PhysicsSystem::LoadSettings() {
  if (!Resources::Exists("Settings/Physics")) return;
  const Json* j = Resources::LoadJson("Settings/Physics");
  if (!j || !j->is_object()) {
    Log::Error("Settings/Physics: expected an object; every layer collides");
    return;
  }
  if (auto it = j->find("ignoreLayerCollisions"); it != j->end()) {
    if (!it->is_array()) {
      Log::Error("Settings/Physics: \"ignoreLayerCollisions\" must be a list of layer pairs");
    } else {
      for (const Json& pair : *it) {
        int a = -1, b = -1;
        if (pair.is_array() && pair.size() == 2) {
          a = LayerFromJson(pair[0]);
          b = LayerFromJson(pair[1]);
        }
        if (a < 0 || b < 0) {
          Log::Error("Settings/Physics: skipping layer pair " + pair.dump());
          continue;
        }
        IgnoreLayerCollision(a, b, true);
      }
    }
  }
  if (auto it = j->find("maxSweepDistance"); it != j->end()) {
    if (it->is_number() && it->get<double>() >= 0)
      maxSweepDistance = it->get<float>();
    else
      Log::Error("Settings/Physics: \"maxSweepDistance\" must be a number of at least 0");
  }
}

// Kept symmetric: ignoring 3 and 5 sets bit 5 in ignore_[3] and bit 3 in ignore_[5]. A trigger
// pair already touching when its layers are switched off drops out at the next pass and gets an
// exit there.
void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) + " and " +
               std::to_string(b));
    return;
  }
  if (ignore) {
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  return !LayersCollide(a, b);
}

// ---- registry ----

void PhysicsSystem::Register(Collider* c) {
  if (c->proxy_ >= 0) return;
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[slot];
  // A reused slot must not inherit flags or a pass shape: without a pass shape the first pass
  // tests the collider where it stands, with no sweep.
  p = Proxy{};
  p.collider = c;
  p.object = c->gameObject();
  p.transform = p.object->transform();
  p.transform->AddPoseWatch();
  p.serial = c->Serial();
  p.controller = detail::IsA<CharacterController>(c);
  p.dense = static_cast<int>(dense_.size());
  dense_.push_back(slot);
  c->proxy_ = slot;
  c->system_ = this;
  // Runs last because it needs the collider, transform and serial set above; it files the new
  // shape in the grid at once, without waiting for Sync.
  Refresh(slot);
}

// With live false the transform is left untouched. The slot is cleared only at the end, since
// leaving the grid and the lists needs the range and indices stored in it.
void PhysicsSystem::Unregister(Collider* c, bool live) {
  int slot = c->proxy_;
  if (slot < 0 || slot >= static_cast<int>(proxies_.size()) || proxies_[slot].collider != c) return;
  Proxy& p = proxies_[slot];
  if (live) p.transform->RemovePoseWatch();
  RemoveFromGrid(slot);
  SetMover(slot, false);
  // The last entry moves into the gap, so dense_ has no holes and no order.
  int last = dense_.back();
  dense_[p.dense] = last;
  proxies_[last].dense = p.dense;
  dense_.pop_back();
  if (p.pending) pending_.erase(std::find(pending_.begin(), pending_.end(), slot));
  if (p.changed) changed_.erase(std::find(changed_.begin(), changed_.end(), slot));
  // Its contacts end without an exit.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    // With its pairs forgotten, a collider that registers again and still touches counts as new
    // and gets a fresh enter.
    if (it->first.first == p.serial || it->first.second == p.serial)
      it = pairs_.erase(it);
    else
      ++it;
  }
  for (int m : movers_) {
    if (!proxies_[m].controller) continue;
    auto* cc = static_cast<CharacterController*>(proxies_[m].collider);
    auto& s = cc->contactSerials_;
    // The controllers' memory of solid touches is cleared of this collider for the same reason.
    s.erase(std::remove(s.begin(), s.end(), p.serial), s.end());
  }
  if (p.controller) static_cast<CharacterController*>(c)->contactSerials_.clear();
  c->proxy_ = -1;
  c->system_ = nullptr;
  p = Proxy{};
  freeSlots_.push_back(slot);
}

// A slot of -1, as an unregistered collider has, is ignored.
void PhysicsSystem::MarkChanged(int slot) {
  if (slot < 0 || slot >= static_cast<int>(proxies_.size())) return;
  Proxy& p = proxies_[slot];
  if (!p.collider || p.pending) return;
  p.pending = true;
  pending_.push_back(slot);
}

// Adding a body twice does nothing. Inactive children are included, and the new body reaches their
// proxies when Sync refreshes them.
void PhysicsSystem::AddBody(Component* body) {
  if (std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end()) return;
  bodies_.push_back(body);
  // Colliders at and below it now move with it.
  for (Collider* c : body->gameObject()->GetComponentsInChildren<Collider>(true))
    if (c->system_ == this) MarkChanged(c->proxy_);
}

void PhysicsSystem::RemoveBody(Component* body) {
  auto it = std::find(bodies_.begin(), bodies_.end(), body);
  if (it == bodies_.end()) return;
  bodies_.erase(it);
  bodiesDirty_ = true;  // its object may be going too: look again at the next sync
}

// Walks from t up to the root and returns the first transform that carries a body, so a body on a
// child wins over one on its parent.
Transform* PhysicsSystem::FindBody(Transform* t) const {
  if (bodies_.empty()) return nullptr;
  for (; t; t = t->Parent()) {
    for (Component* b : bodies_)
      if (b->transform() == t) return t;
  }
  return nullptr;
}

void PhysicsSystem::SetMover(int slot, bool mover) {
  Proxy& p = proxies_[slot];
  if (mover == (p.mover >= 0)) return;
  if (mover) {
    p.mover = static_cast<int>(movers_.size());
    movers_.push_back(slot);
  } else {
    int last = movers_.back();
    movers_[p.mover] = last;
    // Must come before p.mover is reset: when the slot is itself the last mover, both names mean
    // the same proxy, and it has to end at -1.
    proxies_[last].mover = p.mover;
    movers_.pop_back();
    p.mover = -1;
  }
}

// Rebuilds what depends on the pose: shape, validity, body and grid cells. The shape must be set
// before UpdateGrid, which derives the bounds from it.
void PhysicsSystem::Refresh(int slot) {
  Proxy& p = proxies_[slot];
  Collider* c = p.collider;
  p.shape = c->WorldShape();
  p.version = p.transform->Version();  // after the pose was read, so later moves report again
  p.valid = p.shape.IsFinite();
  // Logged once per registration, or a broken collider that keeps moving would fill the log.
  if (!p.valid && !p.warnedInvalid) {
    p.warnedInvalid = true;
    Log::Error("Collider has a shape that is not a number; it touches nothing", c);
  }
  p.body = FindBody(p.transform);
  SetMover(slot, p.body != nullptr);
  if (!p.changed) {
    p.changed = true;
    changed_.push_back(slot);
  }
  UpdateGrid(slot);
}

void PhysicsSystem::Sync() {
  // A removed body changes who counts as a mover without any pose change, so body and mover state
  // is looked up again for each collider.
  if (bodiesDirty_) {
    bodiesDirty_ = false;
    for (int slot : dense_) {
      Proxy& p = proxies_[slot];
      p.body = FindBody(p.transform);
      SetMover(slot, p.body != nullptr);
    }
  }
  while (!pending_.empty()) {
    std::vector<int> todo;
    // The list is swapped out because a refresh may queue more slots; the outer loop then picks
    // those up.
    todo.swap(pending_);
    for (int slot : todo) {
      Proxy& p = proxies_[slot];
      // Cleared before Refresh, so a change reported during it queues the slot again.
      p.pending = false;
      if (p.collider) Refresh(slot);
    }
  }
}

// Also finds transforms whose version moved on without a report, at the price of a walk over all
// colliders; Sync handles only what was queued.
void PhysicsSystem::SyncTransforms() {
  for (int slot : dense_) {
    const Proxy& p = proxies_[slot];
    if (p.transform->Version() != p.version) MarkChanged(slot);
  }
  Sync();
}

// ---- grid ----

Vector3 PhysicsSystem::SweepDelta(const Proxy& p) const {
  if (!p.hasPassShape) return {};
  Vector3 d = p.shape.center - p.passShape.center;
  if (!(d.SqrMagnitude() <= maxSweepDistance * maxSweepDistance)) return {};
  return d;
}

Bounds PhysicsSystem::GridBounds(const Proxy& p) const {
  Bounds b = p.shape.Aabb();
  Vector3 d = SweepDelta(p);
  // The box around the start and end poses holds the whole straight path, so a query finds a fast
  // mover anywhere along it.
  if (d != Vector3::Zero()) b.Encapsulate(p.shape.Translated(-d).Aabb());
  b.Expand(kGridMargin * 2);
  return b;
}

PhysicsSystem::CellRange PhysicsSystem::RangeOf(const Bounds& b, bool coarse) const {
  Vector3 mn = b.Min(), mx = b.Max();
  float size = coarse ? kCell * kCoarse : kCell;
  return {CellOf(mn.x, size), CellOf(mn.y, size), CellOf(mn.z, size),
          CellOf(mx.x, size), CellOf(mx.y, size), CellOf(mx.z, size)};
}

void PhysicsSystem::RemoveFromCell(int slot, uint64_t key) {
  auto it = cells_.find(key);
  if (it == cells_.end()) return;
  auto& v = it->second;
  auto f = std::find(v.begin(), v.end(), slot);
  // Order within a cell carries no meaning, so the last entry can fill the gap.
  if (f != v.end()) {
    *f = v.back();
    v.pop_back();
  }
  if (v.empty()) {
    // Its storage serves the next cell that fills, so a body moving along does not allocate.
    if (spareCells_.size() < kSpareCells) spareCells_.push_back(std::move(v));
    cells_.erase(it);
  }
}

void PhysicsSystem::AddToCell(int slot, uint64_t key) {
  auto [it, made] = cells_.try_emplace(key);
  if (made && !spareCells_.empty()) {
    // Spare vectors were emptied before they were stored, so only their capacity is reused.
    it->second = std::move(spareCells_.back());
    spareCells_.pop_back();
  }
  it->second.push_back(slot);
}

void PhysicsSystem::RemoveFromGrid(int slot) {
  Proxy& p = proxies_[slot];
  if (!p.inGrid) return;
  p.inGrid = false;
  if (p.huge) {
    huge_.erase(std::find(huge_.begin(), huge_.end(), slot));
    return;
  }
  // Clears exactly the cells recorded when the slot was filed, so range and coarse must not be
  // overwritten before this runs.
  const CellRange& r = p.range;
  for (int x = r.x0; x <= r.x1; ++x)
    for (int y = r.y0; y <= r.y1; ++y)
      for (int z = r.z0; z <= r.z1; ++z) RemoveFromCell(slot, CellKey(x, y, z, p.coarse));
}

// Files the slot as fine, coarse or huge by the number of cells its bounds cover. For example, 7
// by 1 by 7 fine cells make 49, over 48, so it goes to coarse cells. An invalid shape is kept out
// of the grid altogether.
void PhysicsSystem::UpdateGrid(int slot) {
  Proxy& p = proxies_[slot];
  if (!p.valid) {
    RemoveFromGrid(slot);
    return;
  }
  // Stored even when the cells stay the same, because Query tests these exact bounds after the
  // cell lookup.
  p.gridBounds = GridBounds(p);
  CellRange r = RangeOf(p.gridBounds, false);
  bool coarse = CellCount(r.x0, r.y0, r.z0, r.x1, r.y1, r.z1) > kCoarseFrom;
  if (coarse) r = RangeOf(p.gridBounds, true);
  bool huge = coarse && CellCount(r.x0, r.y0, r.z0, r.x1, r.y1, r.z1) > kHugeCells;
  if (p.inGrid && r == p.range && coarse == p.coarse && huge == p.huge) return;
  if (p.inGrid && !p.huge && !huge && coarse == p.coarse) {
    // A move to an overlapping range touches only the cells it leaves and the cells it enters.
    const CellRange old = p.range;
    auto inside = [](const CellRange& c, int x, int y, int z) {
      return x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1 && z >= c.z0 && z <= c.z1;
    };
    for (int x = old.x0; x <= old.x1; ++x)
      for (int y = old.y0; y <= old.y1; ++y)
        for (int z = old.z0; z <= old.z1; ++z)
          if (!inside(r, x, y, z)) RemoveFromCell(slot, CellKey(x, y, z, coarse));
    // Going from x cells 0..1 to 1..2 leaves cell 0 and enters cell 2; cell 1 is not touched.
    for (int x = r.x0; x <= r.x1; ++x)
      for (int y = r.y0; y <= r.y1; ++y)
        for (int z = r.z0; z <= r.z1; ++z)
          if (!inside(old, x, y, z)) AddToCell(slot, CellKey(x, y, z, coarse));
    p.range = r;
    return;
  }
  // The cell size or the huge state changed, or the slot was not filed, so it is taken out under
  // its old range and filed anew.
  RemoveFromGrid(slot);
  p.range = r;
  p.coarse = coarse;
  p.huge = huge;
  p.inGrid = true;
  if (huge) {
    huge_.push_back(slot);
    return;
  }
  for (int x = r.x0; x <= r.x1; ++x)
    for (int y = r.y0; y <= r.y1; ++y)
      for (int z = r.z0; z <= r.z1; ++z) AddToCell(slot, CellKey(x, y, z, coarse));
}

// Collects, in no set order, each filed slot whose bounds meet the region. The bounds include
// sweep and margin, so callers still test the shapes, and they must Sync first.
void PhysicsSystem::Query(const Bounds& region, std::vector<int>& out) {
  out.clear();
  // A new number makes the stamps of earlier queries stale without a walk to reset them.
  ++stamp_;
  auto consider = [&](int slot) {
    Proxy& p = proxies_[slot];
    if (p.stamp == stamp_) return;
    p.stamp = stamp_;
    if (p.inGrid && p.gridBounds.Intersects(region)) out.push_back(slot);
  };
  CellRange r = RangeOf(region, false);
  // A region of 16 by 16 by 16 cells, exactly 4096, is still looked up cell by cell; one more
  // layer of cells makes the plain walk take over.
  if (CellCount(r.x0, r.y0, r.z0, r.x1, r.y1, r.z1) > kQueryCells) {
    for (int slot : dense_) consider(slot);
    return;
  }
  for (int slot : huge_) consider(slot);
  // A collider is filed in one cell size only, so both sizes have to be searched.
  for (bool coarse : {false, true}) {
    if (coarse) r = RangeOf(region, true);
    for (int x = r.x0; x <= r.x1; ++x)
      for (int y = r.y0; y <= r.y1; ++y)
        for (int z = r.z0; z <= r.z1; ++z) {
          auto it = cells_.find(CellKey(x, y, z, coarse));
          if (it == cells_.end()) continue;
          for (int slot : it->second) consider(slot);
        }
  }
}

// ---- contacts ----

bool PhysicsSystem::TakesContacts(const Proxy& p) const {
  return p.valid &&
         (!p.controller || static_cast<CharacterController*>(p.collider)->detectCollisions);
}

// Checked again around handler calls, since a handler can unregister, destroy or silence either
// collider.
bool PhysicsSystem::LiveForContacts(const Collider* c) const {
  if (!c || c->proxy_ < 0 || c->system_ != this) return false;
  if (c->IsBeingDestroyed() || c->gameObject()->IsBeingDestroyed()) return false;
  return TakesContacts(proxies_[c->proxy_]);
}

// Runs in a fixed order: find trigger pairs, derive exits and enters from the old pairs, add the
// controllers' solid touches, move the sweep starts forward, then deliver.
void PhysicsSystem::PostLateUpdate() {
  Sync();
  long frame = World::Current().FrameCount();

  // Trigger pairs touched this frame.
  std::map<PairKey, Pair> touching;
  // A copy is sorted, because each proxy stores its index into movers_ itself.
  std::vector<int> movers = movers_;
  std::sort(movers.begin(), movers.end(),
            [&](int x, int y) { return proxies_[x].serial < proxies_[y].serial; });
  for (int ms : movers) {
    const Proxy& m = proxies_[ms];
    if (!m.inGrid || !TakesContacts(m)) continue;
    bool mTrigger = !m.controller && m.collider->isTrigger;
    int mLayer = m.object->Layer();
    // Refills the shared scratch_, so nothing inside the loop below may run another query through
    // it.
    Query(m.gridBounds, scratch_);
    for (int qs : scratch_) {
      if (qs == ms) continue;
      const Proxy& q = proxies_[qs];
      if (q.body == m.body) continue;                     // one body, or both without one
      if (q.mover >= 0 && q.serial < m.serial) continue;  // that mover tested this pair
      if (!TakesContacts(q)) continue;
      // Two solids make no trigger pair; at least one side has to be a trigger, and a controller
      // never is one.
      if (!mTrigger && (q.controller || !q.collider->isTrigger)) continue;
      if (!LayersCollide(mLayer, q.object->Layer())) continue;
      // The lower serial comes first, so a pair has the same key whichever side finds it.
      PairKey key = m.serial < q.serial ? PairKey{m.serial, q.serial} : PairKey{q.serial, m.serial};
      bool was = pairs_.count(key) > 0;
      // A pair already touching ends as soon as it is apart; a new one counts if the bodies
      // met anywhere along this frame's path.
      bool now = was ? physics::Overlaps(m.shape, q.shape)
                     : physics::SweptOverlaps(m.shape, SweepDelta(m), q.shape, SweepDelta(q));
      if (!now) continue;
      Collider* lo = m.serial < q.serial ? m.collider : q.collider;
      Collider* hi = m.serial < q.serial ? q.collider : m.collider;
      touching.emplace(key, Pair{Ref<Collider>(lo), Ref<Collider>(hi)});
    }
  }

  std::vector<Event> events;
  for (const auto& [key, pair] : pairs_) {
    if (touching.count(key)) continue;
    // Pairs whose collider went quiet (switched off, no contacts) end without an exit.
    if (LiveForContacts(pair.a) && LiveForContacts(pair.b))
      events.push_back({Event::TriggerExit, pair.a, pair.b, {}, {}, {}});
  }
  for (const auto& [key, pair] : touching) {
    if (!pairs_.count(key)) events.push_back({Event::TriggerEnter, pair.a, pair.b, {}, {}, {}});
  }
  // Replaced before delivery, so a collider that a handler unregisters is erased from the new set.
  pairs_ = std::move(touching);

  // Solid touches of the controllers' moves in this frame.
  for (int ms : movers) {
    Proxy& m = proxies_[ms];
    if (!m.controller) continue;
    auto* cc = static_cast<CharacterController*>(m.collider);
    // A controller that recorded no touches this frame keeps its old contacts, so it gets no
    // second enter for a wall it still touches when it moves again.
    if (cc->touchFrame_ != frame) continue;
    // A stable sort keeps the order of touches on one collider, so the first of them supplies the
    // point and normal and the later ones are skipped as duplicates.
    std::stable_sort(cc->frameTouches_.begin(), cc->frameTouches_.end(),
                     [](const auto& x, const auto& y) { return x.serial < y.serial; });
    std::vector<uint64_t> now;
    for (const auto& t : cc->frameTouches_) {
      if (std::find(now.begin(), now.end(), t.serial) != now.end()) continue;
      now.push_back(t.serial);
      if (std::find(cc->contactSerials_.begin(), cc->contactSerials_.end(), t.serial) ==
              cc->contactSerials_.end() &&
          t.collider)
        events.push_back({Event::CollisionEnter, Ref<Collider>(cc), t.collider, t.point, t.normal,
                          cc->velocity});
    }
    cc->contactSerials_ = std::move(now);
    cc->frameTouches_.clear();
  }

  // The poses of this pass start the next frame's sweeps.
  std::vector<int> changed;
  changed.swap(changed_);
  for (int slot : changed) {
    Proxy& p = proxies_[slot];
    if (!p.collider) continue;
    // The sweep is now zero, so UpdateGrid below shrinks the filed bounds back to the present
    // pose.
    p.passShape = p.shape;
    p.hasPassShape = true;
    p.changed = false;
    UpdateGrid(slot);
  }

  // Comes last because handlers may move, create or destroy objects; by now the state for the next
  // frame is complete.
  Deliver(events);
}

void PhysicsSystem::Deliver(std::vector<Event>& events) {
  if (events.empty()) return;
  std::vector<Ref<Component>> receivers;
  auto send = [&](Collider* self, Collider* other, const Event& e, bool first) {
    receivers.clear();
    // Handlers may add or remove components, so the receivers are listed as Refs first and looked
    // up again before each call.
    for (const auto& c : self->gameObject()->Components()) receivers.emplace_back(c.get());
    Collision col;
    if (e.kind == Event::CollisionEnter) {
      col.collider = other;
      Vector3 n = first ? e.normal : -e.normal;
      col.contacts.push_back({e.point, n});
      col.normal = n;
      // The other side is taken as standing still: a controller moving at (3, 0, 0) gets (-3, 0,
      // 0) and the wall it hits gets (3, 0, 0).
      col.relativeVelocity = first ? -e.velocity : e.velocity;
    }
    for (auto& r : receivers) {
      Component* c = r.Get();
      if (!c || c->IsBeingDestroyed()) continue;
      if (!LiveForContacts(self) || !LiveForContacts(other)) return;
      switch (e.kind) {
        case Event::TriggerExit:
          c->OnTriggerExit(*other);
          break;
        case Event::TriggerEnter:
          c->OnTriggerEnter(*other);
          break;
        case Event::CollisionEnter:
          c->OnCollisionEnter(col);
          break;
      }
    }
  };
  // Exits first, then enters, then collision enters; each already in creation order.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& x, const Event& y) { return x.kind < y.kind; });
  for (const Event& e : events) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!LiveForContacts(a) || !LiveForContacts(b)) continue;
    send(a, b, e, true);
    // The first side's handlers may have destroyed either collider, so both are read afresh before
    // the second side is told.
    a = e.a.Get();
    b = e.b.Get();
    if (!LiveForContacts(a) || !LiveForContacts(b)) continue;
    send(b, a, e, false);
  }
}

// ---- queries ----

void PhysicsSystem::SolidsNear(const CharacterController& cc, const Bounds& region,
                               std::vector<Solid>& out) {
  out.clear();
  Sync();
  Query(region, scratch_);
  int self = cc.proxy_;
  // An unregistered controller has no proxy to ask, so its own transform stands in and colliders
  // of that body are still left out.
  Transform* body = self >= 0 ? proxies_[self].body : cc.transform();
  int layer = cc.Layer();
  for (int slot : scratch_) {
    const Proxy& p = proxies_[slot];
    if (slot == self || !TakesContacts(p)) continue;
    if (!p.controller && p.collider->isTrigger) continue;
    if (p.body && p.body == body) continue;
    if (!LayersCollide(layer, p.object->Layer())) continue;
    // The grid bounds still include the path since the last pass; this keeps only shapes that are
    // in the region now.
    if (!p.shape.Aabb().Intersects(region)) continue;
    out.push_back({p.collider, p.serial, p.shape});
  }
  std::sort(out.begin(), out.end(),
            [](const Solid& x, const Solid& y) { return x.serial < y.serial; });
}

namespace {
bool RayRegion(Vector3 origin, Vector3 dir, float maxDistance, Bounds& region) {
  // An endless ray has no box: infinity times a zero direction component would be NaN. The caller
  // then tests the whole list.
  if (!std::isfinite(maxDistance)) return false;
  Vector3 end = origin + dir * maxDistance;
  region = Bounds::FromMinMax(Vector3::Min(origin, end), Vector3::Max(origin, end));
  return true;
}
}  // namespace

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vector3 origin, Vector3 direction,
                                                  float maxDistance, int layerMask,
                                                  bool queryTriggers) {
  std::vector<RaycastHit> hits;
  // Unit length makes maxDistance a world distance: direction (0, 0, 2) with a limit of 5 reaches
  // 5, not 10.
  Vector3 dir = direction.Normalized();
  // The negated comparison rejects a NaN distance as well as a negative one.
  if (dir == Vector3::Zero() || !(maxDistance >= 0) || layerMask == 0) return hits;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return hits;
  Sync();
  Bounds region;
  std::vector<int> candidates;
  if (RayRegion(origin, dir, maxDistance, region))
    Query(region, candidates);
  else
    candidates = dense_;
  std::vector<std::pair<uint64_t, RaycastHit>> found;
  for (int slot : candidates) {
    const Proxy& p = proxies_[slot];
    bool trigger = !p.controller && p.collider->isTrigger;
    // The full list also holds colliders outside the grid, so validity is tested here.
    if (!p.valid || !InMask(p.object->Layer(), layerMask) || (trigger && !queryTriggers)) continue;
    float te, tx;
    // The cheap box test comes first and spares most far shapes the exact one.
    if (!physics::RayAabb(origin, dir, p.shape.Aabb(), te, tx) || te > maxDistance) continue;
    float dist;
    Vector3 n;
    if (!physics::RaycastShape(p.shape, origin, dir, maxDistance, dist, n)) continue;
    RaycastHit h;
    h.collider = p.collider;
    h.point = origin + dir * dist;
    h.normal = n;
    h.distance = dist;
    found.push_back({p.serial, h});
  }
  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
    if (x.second.distance != y.second.distance) return x.second.distance < y.second.distance;
    return x.first < y.first;
  });
  hits.reserve(found.size());
  for (auto& f : found) hits.push_back(f.second);
  return hits;
}

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                            bool queryTriggers, RaycastHit& hit) {
  // Gathers and sorts all hits to take the nearest, and leaves hit unchanged when there is none.
  auto hits = RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<Collider*> PhysicsSystem::Overlap(const physics::Shape& shape, int layerMask,
                                              bool queryTriggers) {
  std::vector<Collider*> out;
  if (layerMask == 0 || !shape.IsFinite()) return out;
  Sync();
  Bounds region = shape.Aabb();
  std::vector<int> candidates;
  Query(region, candidates);
  std::vector<std::pair<uint64_t, Collider*>> found;
  for (int slot : candidates) {
    const Proxy& p = proxies_[slot];
    bool trigger = !p.controller && p.collider->isTrigger;
    if (!p.valid || !InMask(p.object->Layer(), layerMask) || (trigger && !queryTriggers)) continue;
    // Drops candidates found only through their sweep or margin before the exact test.
    if (!p.shape.Aabb().Intersects(region)) continue;
    if (physics::Overlaps(shape, p.shape)) found.push_back({p.serial, p.collider});
  }
  // Serial is the first part of the pair, so this sorts by creation order.
  std::sort(found.begin(), found.end());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

}  // namespace engine
