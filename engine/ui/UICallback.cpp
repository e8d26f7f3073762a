/*
 * Keeps callbacks and runs them from a snapshot, so that they can change the list in the middle of
 * a run. Execute moves one-shots to pending_ and checks each snapshot entry again just before
 * calling it; Remove and Clear note ids in cancelled_ to reach entries the snapshot still holds.
 * Ids tell entries apart, since a key can be added again during a run.
 */
#include "engine/ui/UICallback.h"

#include <algorithm>

namespace engine::ui {

bool UICallbackList::Add(std::function<void()> fn, bool oneShot, std::string key) {
  if (!fn) return false;
  if (!key.empty() && Contains(key)) return false;
  entries_.push_back(Entry{std::move(fn), oneShot, std::move(key), nextId_++});
  return true;
}

bool UICallbackList::Remove(std::string_view key) {
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  if (it == entries_.end()) {
    // During a run a one-shot waits in pending_ for its turn, and can still be removed there by
    // key.
    auto p = std::find_if(pending_.begin(), pending_.end(),
                          [&](const Entry& e) { return e.key == key && !key.empty(); });
    if (p == pending_.end()) return false;
    cancelled_.push_back(p->id);
    pending_.erase(p);
    return true;
  }
  if (running_ > 0) cancelled_.push_back(it->id);
  entries_.erase(it);
  return true;
}

bool UICallbackList::Contains(std::string_view key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.key == key; });
}

void UICallbackList::Clear() {
  if (running_ > 0) {
    for (const Entry& e : entries_) cancelled_.push_back(e.id);
    for (const Entry& e : pending_) cancelled_.push_back(e.id);
    pending_.clear();
  }
  entries_.clear();
}

void UICallbackList::Execute() {
  if (entries_.empty()) return;
  std::vector<Entry> snapshot = entries_;
  // One-shots leave before any runs, so a callback that adds the same key again is kept.
  for (const Entry& e : entries_)
    if (e.oneShot) pending_.push_back(e);
  std::erase_if(entries_, [](const Entry& e) { return e.oneShot; });
  ++running_;
  for (Entry& e : snapshot) {
    bool gone = std::find(cancelled_.begin(), cancelled_.end(), e.id) != cancelled_.end();
    // One-shots have already left entries_, so only for the others does absence mean removal.
    if (!gone && !e.oneShot) {
      gone = std::none_of(entries_.begin(), entries_.end(),
                          [&](const Entry& x) { return x.id == e.id; });
    }
    if (gone) continue;
    if (e.oneShot) std::erase_if(pending_, [&](const Entry& x) { return x.id == e.id; });
    e.fn();
  }
  // Nested runs share both lists, so only the outermost one empties them.
  if (--running_ == 0) {
    cancelled_.clear();
    pending_.clear();
  }
}

}  // namespace engine::ui
