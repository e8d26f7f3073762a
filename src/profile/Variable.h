#pragma once
// Observed values that raise their change event only when the value really changes.

#include <unordered_set>

#include "engine/core/Event.h"

template <class T>
class Variable {
 public:
  // Every listener hears each change (the runner and its rendering both listen).
  using OnChangeDelegate = engine::Event<const T&>;

  explicit Variable(T initial = T{}) : value_(std::move(initial)) {}

  const T& Value() const { return value_; }
  void Value(T v) {
    bool changed = !(v == value_);
    value_ = std::move(v);
    if (changed) FireOnChange();
  }
  void FireOnChange() const { OnChange(value_); }
  void NotifyOnChange() const { FireOnChange(); }

  OnChangeDelegate OnChange;

 private:
  T value_;
};

// True while at least one holder claims it; each holder counts once.
class VariableBool {
 public:
  using OnChangeDelegate = engine::Event<bool>;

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
  void FireOnChange() const { OnChange(value_); }
  void NotifyOnChange() const { FireOnChange(); }

  OnChangeDelegate OnChange;

 private:
  std::unordered_set<const void*> objects_;
  bool value_ = false;
};
