/*
 * Keeps the pairs in one vector and scans it from the front for a key, so a lookup takes time
 * linear in the size. Insertion goes through operator[], which appends only when the scan finds
 * nothing; this keeps keys unique.
 */
#pragma once
// A map that enumerates its entries in the order they were added, as the save texts need.

#include <algorithm>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  V& operator[](const K& key) {
    for (auto& e : entries_)
      if (e.first == key) return e.second;
    // Appending may reallocate the vector, so references, pointers and iterators obtained earlier
    // must not be used afterwards.
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  void Set(const K& key, V value) { (*this)[key] = std::move(value); }
  const V* Find(const K& key) const {
    for (const auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  V* Find(const K& key) {
    for (auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  V GetOr(const K& key, V fallback) const {
    const V* v = Find(key);
    return v ? *v : fallback;
  }
  bool Remove(const K& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    // Later entries move down in order; a removed key that is added again goes to the end.
    entries_.erase(it);
    return true;
  }
  void Clear() { entries_.clear(); }
  size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  // Order counts: equal pairs added in a different order compare unequal.
  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<Entry> entries_;
};
