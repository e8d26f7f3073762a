#pragma once
// A multicast event. Listeners run in the order they were added; a raise calls the listeners
// present when it began, so a listener may add or remove listeners (itself included) safely.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;

  // The id removes the listener again.
  Id Add(Handler handler) {
    if (!handler) return 0;
    Id id = nextId_++;
    entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return id;
  }
  void Remove(Id id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id == id) {
        entries_.erase(it);
        return;
      }
  }
  Id operator+=(Handler handler) { return Add(std::move(handler)); }
  void operator-=(Id id) { Remove(id); }
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }
  size_t Count() const { return entries_.size(); }
  explicit operator bool() const { return !entries_.empty(); }

  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (const auto& e : snapshot) (*e.handler)(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    Id id;
    std::shared_ptr<Handler> handler;
  };
  std::vector<Entry> entries_;
  Id nextId_ = 1;
};

}  // namespace engine
