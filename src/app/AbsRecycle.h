#pragma once
// A pool of copies of one scene object. Items wrap the copies and say whether they are in use.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class AbsRecycleItem {
 public:
  virtual ~AbsRecycleItem() = default;
  virtual bool IsUsing() const = 0;
  virtual void Release() = 0;
  virtual void Retain() = 0;
};

// T derives from AbsRecycleItem.
template <class T>
class AbsRecycle : public engine::Component {
 public:
  engine::Ref<engine::GameObject> origGo;  // what is copied; the pool's own object by default
  std::vector<std::unique_ptr<T>> recycleItems;
  int max = 20;

  template <class A>
  void Fields(A& a) {
    a("origGo", origGo);
    a("max", max);
  }

  void Awake() override {
    if (!origGo) origGo = gameObject();
    recycleItems.clear();
  }

  virtual std::unique_ptr<T> NewRecycleItem(engine::GameObject* copy) = 0;

  // An item in use: a new copy while the pool is below max (even when an idle one exists),
  // else the first idle item; null when all are busy.
  virtual T* Retain() {
    if (static_cast<int>(recycleItems.size()) < max && origGo) {
      // Copies live under the pool, so they go when the pool's scene goes.
      engine::GameObject* copy = engine::Instantiate(origGo.Get(), transform());
      if (!copy) return nullptr;
      std::unique_ptr<T> item = NewRecycleItem(copy);
      T* raw = item.get();
      raw->Retain();
      recycleItems.push_back(std::move(item));
      return raw;
    }
    for (auto& item : recycleItems) {
      if (!item->IsUsing()) {
        item->Retain();
        return item.get();
      }
    }
    return nullptr;
  }

  // Fills the pool over several frames, four copies a frame.
  virtual void WarmUp() { StartCoroutine("WarmUpC", WarmUpC()); }

 protected:
  engine::Routine WarmUpC() {
    while (static_cast<int>(recycleItems.size()) < max && origGo) {
      for (int i = 0; i < 4 && static_cast<int>(recycleItems.size()) < max && origGo; ++i)
        Instantiate();
      co_await engine::NextFrame();
    }
  }

  // A hidden idle copy under the pool.
  T* Instantiate() {
    engine::GameObject* copy = engine::Instantiate(origGo.Get(), transform());
    if (!copy) return nullptr;
    std::unique_ptr<T> item = NewRecycleItem(copy);
    T* raw = item.get();
    recycleItems.push_back(std::move(item));
    copy->SetActive(false);
    return raw;
  }
};
