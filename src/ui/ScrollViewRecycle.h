/*
 * Binds a fixed ring of row objects to a list of any length. The owner calls Init with the list
 * length, fills _orders, hands over the returned number of rows through InitCell and calls
 * ResetCell for the first fill. From then on MoveRelative turns the scroll distance into a first
 * index and, when that changes, moves the rows and calls RefreshUI with slot and value. Init must
 * come first, since it empties rows and values.
 */
#pragma once
// Long lists drawn with a few row objects that are moved and refilled as the list scrolls.
//
// ScrollViewRecycle<T, V>: rows of one height (optionally a first group of another height); a
// ring of P = topCount + elseCount rows is bound to list positions by index. Subclasses fill a
// row in RefreshUI.

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIScrollView.h"

template <class T, class V>
class ScrollViewRecycle : public engine::ui::UIScrollView {
 public:
  int topCount = 0;
  int topCellHeight = 0;
  int elseCount = 0;
  int cellHeight = 0;

  template <class A>
  void Fields(A& a) {
    UIScrollView::Fields(a);
    a("topCount", topCount);
    a("topCellHeight", topCellHeight);
    a("elseCount", elseCount);
    a("cellHeight", cellHeight);
  }

  int _currentCellCount = 0;
  engine::Vector3 _originPos;
  int _lastIndex = 0;
  bool firstGet = true;

  std::vector<engine::Ref<T>>& _monos() { return monos_; }
  std::vector<engine::Ref<engine::GameObject>>& _cells() { return cells_; }
  std::vector<V>& _orders() { return orders_; }
  // Positions of the first group, and of every list position plus one parking place below.
  const std::vector<engine::Vector3>& _ones() {
    // Built once, so topCount and topCellHeight must be set before the first use; _twos is rebuilt
    // after each Init.
    if (!onesBuilt_) {
      onesBuilt_ = true;
      ones_.clear();
      for (int i = 0; i < topCount; ++i)
        ones_.push_back(
            {0, -(static_cast<float>(i) + 0.5f) * static_cast<float>(topCellHeight), 0});
    }
    return ones_;
  }
  const std::vector<engine::Vector3>& _twos() {
    if (!twosBuilt_) {
      twosBuilt_ = true;
      const auto& ones = _ones();
      // With 8 entries and a pool of 6 there are 9 places, the last being the parking place.
      int n = std::max(_currentCellCount, Pool()) + 1;
      twos_.clear();
      for (int i = 0; i < n; ++i) {
        if (i < topCount)
          twos_.push_back(ones[static_cast<size_t>(i)]);
        else
          twos_.push_back(
              {0,
               -(static_cast<float>(topCount * topCellHeight) +
                 (static_cast<float>(i - topCount) + 0.5f) * static_cast<float>(cellHeight)),
               0});
      }
    }
    return twos_;
  }
  int Pool() const { return topCount + elseCount; }

  // Returns how many rows the owner must supply.
  int Init(int cellCount) {
    _currentCellCount = std::max(0, cellCount);
    boundsDirty_ = true;
    orders_.assign(static_cast<size_t>(_currentCellCount), V{});
    twosBuilt_ = false;
    twos_.clear();
    // A list shorter than the pool needs just one row per entry.
    int len = std::min(_currentCellCount, Pool());
    monos_.assign(static_cast<size_t>(len), nullptr);
    cells_.assign(static_cast<size_t>(len), nullptr);
    return len;
  }
  void InitCell(T* cell, int i) {
    if (i < 0 || i >= _currentCellCount || i >= static_cast<int>(monos_.size())) return;
    monos_[static_cast<size_t>(i)] = engine::Ref<T>(cell);
    cells_[static_cast<size_t>(i)] = cell ? cell->gameObject() : nullptr;
    Place(i, i);
  }
  void ResetCell() {
    // Slot s takes value s, which matches the ring while the first index is 0.
    for (size_t s = 0; s < monos_.size() && s < orders_.size(); ++s)
      RefreshUI(static_cast<int>(s), orders_[s]);
  }
  virtual void RefreshUI(int cellIndex, V index) {}

  void Start() override {
    UIScrollView::Start();
    _originPos = transform()->LocalPosition();
    _lastIndex = 0;
  }

  engine::Bounds bounds() override {
    if (!boundsDirty_) return bounds_;
    boundsDirty_ = false;
    if (_currentCellCount <= 0) {
      bounds_ = engine::Bounds();
      return bounds_;
    }
    engine::Vector3 first = topCount >= 1 ? _ones()[0] : _twos()[0];
    engine::Vector3 last = _twos()[static_cast<size_t>(_currentCellCount - 1)];
    // Centre to centre plus one row height: three rows of 100 run from -50 to -250, giving a
    // height of 300 centred at -150.
    bounds_ = engine::Bounds((first + last) * 0.5f,
                             {100, first.y - last.y + static_cast<float>(cellHeight), 0});
    return bounds_;
  }

  void MoveRelative(engine::Vector3 relative) override {
    // The origin is read again on the first move, so a shift after Start does not count as
    // scrolling.
    if (firstGet) {
      _originPos = transform()->LocalPosition();
      firstGet = false;
    }
    UIScrollView::MoveRelative(relative);
    // Read after the base call, so this move is included.
    int a = static_cast<int>(std::trunc(transform()->LocalPosition().y - _originPos.y));
    int f = 0;
    int topSpan = topCount * topCellHeight;
    // First list position in view: with one top row of 200 and others of 100, a scroll of 450
    // gives 1 + 250 / 100 = 3. A pull above the start stays at 0.
    if (a < 0)
      f = 0;
    else if (a > topSpan)
      f = topCount + (cellHeight != 0 ? (a - topSpan) / cellHeight : 0);
    else
      f = topCellHeight >= 1 ? a / topCellHeight : 0;
    if (f == _lastIndex) return;
    _lastIndex = f;
    int pool = Pool();
    if (pool <= 0) return;
    for (int i = 0; i < pool; ++i) {
      // Position c lives in slot c % pool: with a pool of 6 and first index 3, slots 3 to 5 hold
      // positions 3 to 5 and slots 0 to 2 hold 6 to 8. The whole pool is refilled, not just the
      // rows that wrapped.
      int c = f + i;
      int s = c % pool;
      // The pool can exceed the rows supplied for a short list.
      if (s >= static_cast<int>(cells_.size())) continue;
      if (c < _currentCellCount) {
        Place(s, c);
        RefreshUI(s, orders_[static_cast<size_t>(c)]);
      } else if (engine::GameObject* row = cells_[static_cast<size_t>(s)].Get()) {
        // Past the end of the list, the row waits at the parking place.
        row->transform()->SetLocalPosition(_twos().back());
      }
    }
  }

 protected:
  engine::Vector3 PositionOf(int c) {
    return c < topCount ? _ones()[static_cast<size_t>(c)] : _twos()[static_cast<size_t>(c)];
  }
  void Place(int slot, int c) {
    if (slot < 0 || slot >= static_cast<int>(cells_.size())) return;
    if (engine::GameObject* row = cells_[static_cast<size_t>(slot)].Get())
      row->transform()->SetLocalPosition(PositionOf(c));
  }

 private:
  std::vector<engine::Ref<T>> monos_;
  std::vector<engine::Ref<engine::GameObject>> cells_;
  std::vector<V> orders_;
  std::vector<engine::Vector3> ones_, twos_;
  bool onesBuilt_ = false, twosBuilt_ = false;
  bool boundsDirty_ = true;
};
