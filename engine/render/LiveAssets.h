#pragma once
// Assets made in code have no resource name, so copying a component that holds one (Instantiate
// writes fields out and reads them back) names it by a number in this table instead. Entries
// hold the asset weakly and are dropped once it has gone.

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

template <class T>
class LiveAssets {
 public:
  static uint64_t Name(const std::shared_ptr<T>& asset) {
    auto& t = Table();
    Prune(t);
    for (auto& [id, weak] : t.entries)
      if (weak.lock() == asset) return id;
    uint64_t id = t.next++;
    t.entries[id] = asset;
    return id;
  }
  static std::shared_ptr<T> Find(uint64_t id) {
    auto& t = Table();
    auto it = t.entries.find(id);
    return it == t.entries.end() ? nullptr : it->second.lock();
  }

 private:
  struct Data {
    std::unordered_map<uint64_t, std::weak_ptr<T>> entries;
    uint64_t next = 1;
  };
  static Data& Table() {
    static Data d;
    return d;
  }
  static void Prune(Data& t) {
    if (t.entries.size() < 64) return;
    for (auto it = t.entries.begin(); it != t.entries.end();)
      it = it->second.expired() ? t.entries.erase(it) : std::next(it);
  }
};

}  // namespace engine
