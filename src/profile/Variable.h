#pragma once
// Observed values that raise their change event only when the value really changes.

#include <functional>
#include <unordered_set>

template <class T>
class Variable {
 public:
  using OnChangeDelegate = std::function<void(const T&)>;

  explicit Variable(T initial = T{}) : value_(std::move(initial)) {}

  const T& Value() const { return value_; }
  void Value(T v) {
    bool changed = !(v == value_);
    value_ = std::move(v);
    if (changed) FireOnChange();
  }
  void FireOnChange() const {
    if (OnChange) OnChange(value_);
  }
  void NotifyOnChange() const { FireOnChange(); }

  OnChangeDelegate OnChange;

 private:
  T value_;
};

// True while at least one holder claims it; each holder counts once.
class VariableBool {
 public:
  using OnChangeDelegate = std::function<void(bool)>;

  void Add(const void* holder) {
    objects_.insert(holder);
    UpdateValue();
  }
  void Remove(const void* holder) {
    objects_.erase(holder);
    UpdateValue();
  }
  void Clear() {
    objects_.clear();
    UpdateValue();
  }
  void UpdateValue() {
    bool v = !objects_.empty();
    if (v == value_) return;
    value_ = v;
    FireOnChange();
  }
  bool Value() const { return value_; }
  void FireOnChange() const {
    if (OnChange) OnChange(value_);
  }
  void NotifyOnChange() const { FireOnChange(); }

  OnChangeDelegate OnChange;

 private:
  std::unordered_set<const void*> objects_;
  bool value_ = false;
};
