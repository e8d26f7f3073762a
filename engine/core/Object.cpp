/*
 * Gives each Object a slot in a shared table when it is constructed and frees that slot when it is
 * released, so a handle resolves by index plus generation.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};
// Slots are reused with a new generation, so a stale handle never resolves to a newcomer.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots;
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
size_t gLive = 0;
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  Slot& s = slots[index];
  // Skips 0 on wrap-around, since 0 means a null handle: a new slot starts at 1, and 0xFFFFFFFF is
  // followed by 1.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.object = this;
  handle_ = {index, s.generation};
  ++gLive;
}

Object::~Object() {
  ReleaseHandle();
  mark_ = kDeadMark;
}

namespace {
uint64_t gReleased = 0;
}  // namespace

uint64_t Object::ReleasedCount() {
  return gReleased;
}

void Object::ReleaseHandle() {
  // The destructor calls this again after an early release; pushing the index twice would let two
  // objects share one slot.
  if (released_) return;
  released_ = true;
  ++gReleased;
  Slots()[handle_.index].object = nullptr;
  FreeSlots().push_back(handle_.index);
  --gLive;
}

Object* Object::Resolve(ObjectHandle h) {
  if (h.generation == 0) return nullptr;
  auto& slots = Slots();
  if (h.index >= slots.size()) return nullptr;
  const Slot& s = slots[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}

size_t Object::LiveCount() {
  return gLive;
}

}  // namespace engine
