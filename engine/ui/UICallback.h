#pragma once
// A list of callbacks run when something happens (a tween finished, a value changed).
// One-shot entries leave the list as they run; entries added while the list runs wait for the
// next run, so a callback may safely add or remove others.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class UICallbackList {
 public:
  // With a key, an entry already holding that key is not added again. Returns whether it was
  // added.
  bool Add(std::function<void()> fn, bool oneShot = false, std::string key = {});
  bool Remove(std::string_view key);
  bool Contains(std::string_view key) const;
  void Clear();
  bool Empty() const { return entries_.empty(); }
  size_t Size() const { return entries_.size(); }
  // Runs the entries present when called, in the order they were added.
  void Execute();

 private:
  struct Entry {
    std::function<void()> fn;
    bool oneShot = false;
    std::string key;
    uint64_t id = 0;
  };
  std::vector<Entry> entries_;
  std::vector<uint64_t> cancelled_;  // removed while Execute runs
  std::vector<Entry> pending_;       // one-shots taken out by the running Execute, not yet run
  uint64_t nextId_ = 1;
  int running_ = 0;
};

}  // namespace engine::ui
