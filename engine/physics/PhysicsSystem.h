#pragma once
// The world's physics: the registry of colliders in a grid of two cell sizes, the contact pass
// and the queries behind Physics. Added to the world by the first collider or query.
//
// Colliders are filed in the grid when they register and again only when their transform
// reports a pose change or a shape setter runs, so a collider that does not move costs nothing
// per frame, whatever the length of the track, and one switched off is not in the grid at all.
// A wide collider is filed in coarse cells instead of many fine ones, and a move re-files only
// the cells it leaves and enters, so laying a piece or carrying a wide trigger stays cheap.
//
// Contact pass (PostLateUpdate, after all movement of the frame):
//   1. each collider on a moving body (see Collider.h) is tested against the colliders near the
//      path it took since the last pass, so a fast body cannot pass through a thin volume; a move
//      longer than maxSweepDistance counts as a jump and is tested at its end only;
//   2. pairs with a trigger that began touching get OnTriggerEnter, pairs that stopped get
//      OnTriggerExit, both on the two colliders' own objects; a character controller's solid
//      touches from this frame's moves that are new get OnCollisionEnter on both objects;
//   3. the events go out in a fixed order: exits, then enters, then collision enters, each by
//      the creation order of the colliders involved (lower first, and that one's object first).
// Handlers may switch colliders and objects, move and destroy things: a collider switched off
// or destroyed during the pass hears nothing more and causes nothing more in it; everything else
// is seen by the next pass. Contact callbacks reach every component of the object, enabled or
// not, since a contact is often what switches a component on.

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contacts.h"

namespace engine {

class CharacterController;

class PhysicsSystem : public WorldSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The current world's system, added on first use.
  static PhysicsSystem& Get();
  // The current world's system, or null when none was added yet.
  static PhysicsSystem* Find();

  void PostLateUpdate() override;

  // Which layers meet (all do unless ignored); read from Settings/Physics when created:
  //   {"ignoreLayerCollisions": [["Character", "Scenery"], [15, 15]], "maxSweepDistance": 50}
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  bool LayersCollide(int layer1, int layer2) const {
    return layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31 ||
           !((ignore_[layer1] >> layer2) & 1u);
  }
  float maxSweepDistance = 50;

  // Queries see every collider as it is at the moment of the call.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
               bool queryTriggers, RaycastHit& hit);
  std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                     int layerMask, bool queryTriggers);
  std::vector<Collider*> Overlap(const physics::Shape& shape, int layerMask, bool queryTriggers);
  // Files what changed since the last look (queries and moves do it themselves).
  void Sync();
  // Checks every registered collider's transform as well, for poses changed behind the
  // transform's back; not needed in normal use.
  void SyncTransforms();

  size_t ColliderCount() const { return dense_.size(); }
  size_t TouchingPairCount() const { return pairs_.size(); }

  // --- used by colliders and the controller ---
  void Register(Collider* c);
  // live: the collider's object is still whole (not called from a destructor).
  void Unregister(Collider* c, bool live);
  void MarkChanged(int slot);
  void AddBody(Component* body);
  void RemoveBody(Component* body);
  struct Solid {
    Collider* collider;
    uint64_t serial;
    physics::Shape shape;
  };
  // Solids a controller can touch within the region, in creation order.
  void SolidsNear(const CharacterController& controller, const Bounds& region,
                  std::vector<Solid>& out);

 private:
  struct Proxy;
  struct CellRange {
    int x0 = 0, y0 = 0, z0 = 0, x1 = -1, y1 = -1, z1 = -1;
    bool operator==(const CellRange&) const = default;
  };
  struct Pair {
    Ref<Collider> a, b;
  };
  struct Event;
  using PairKey = std::pair<uint64_t, uint64_t>;

  static void OnPoseChanged(Transform* t);
  void LoadSettings();
  void Refresh(int slot);
  Transform* FindBody(Transform* t) const;
  void SetMover(int slot, bool mover);
  Vector3 SweepDelta(const Proxy& p) const;
  Bounds GridBounds(const Proxy& p) const;
  void UpdateGrid(int slot);
  void RemoveFromGrid(int slot);
  void RemoveFromCell(int slot, uint64_t key);
  void AddToCell(int slot, uint64_t key);
  CellRange RangeOf(const Bounds& b, bool coarse) const;
  void Query(const Bounds& region, std::vector<int>& out);
  bool TakesContacts(const Proxy& p) const;
  bool LiveForContacts(const Collider* c) const;
  void Deliver(std::vector<Event>& events);

  std::vector<Proxy> proxies_;  // by slot
  std::vector<int> freeSlots_;
  std::vector<int> dense_;    // registered slots, for the per-pass checks
  std::vector<int> movers_;   // slots of colliders on a moving body
  std::vector<int> pending_;  // slots to refresh at the next look
  std::vector<int> changed_;  // slots refreshed since the last pass
  std::unordered_map<uint64_t, std::vector<int>> cells_;
  std::vector<std::vector<int>> spareCells_;  // storage of emptied cells, for reuse
  std::vector<int> huge_;          // colliders spanning too many cells, always candidates
  std::map<PairKey, Pair> pairs_;  // touching trigger pairs by creation order
  std::vector<Component*> bodies_;
  bool bodiesDirty_ = false;
  uint32_t ignore_[32] = {};
  int stamp_ = 0;
  std::vector<int> scratch_;
};

}  // namespace engine
