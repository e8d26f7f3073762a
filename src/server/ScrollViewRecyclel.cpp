/*
 * Lays out items of mixed sizes and moves a pool of rows along them as the view scrolls. AddItem
 * appends a type to _containers and may register a row for it in _items; positions are summed from
 * the sizes of the items before. MoveRelative finds the item at the view's edge and, when that
 * changes, moves rows and passes them to OnRefreshUI. Start zeroes totalItemCount, which limits
 * that pass, so rows have to be registered after it.
 */
#include "src/server/ScrollViewRecyclel.h"

#include <cmath>

#include "engine/core/GameObject.h"

ENGINE_DEFINE_COMPONENT(ScrollViewRecyclel)

float ScrollViewRecyclel::SizeOf(int type) const {
  // An unknown type takes no space, so it does not shift the items after it.
  return type >= 0 && type < static_cast<int>(_itemSizes.size())
             ? _itemSizes[static_cast<size_t>(type)]
             : 0.0f;
}

float ScrollViewRecyclel::Offset(int index) const {
  float sum = 0;
  if (!_containers) return 0;
  // An index equal to the item count gives the length of the whole list, which bounds() relies on.
  for (int i = 0; i < index && i < static_cast<int>(_containers->size()); ++i)
    sum += SizeOf((*_containers)[static_cast<size_t>(i)]);
  return sum;
}

void ScrollViewRecyclel::AddItem(int type) {
  if (!_containers) _containers.emplace();
  _containers->push_back(type);
  boundsDirty_ = true;
}

void ScrollViewRecyclel::AddItem(int type, RankCell* item) {
  AddItem(type);
  // The type is appended first, so the new item's index is the size minus one and PlaceItem finds
  // it in range.
  if (item) InitCell(type, item, static_cast<int>(_containers->size()) - 1);
}

void ScrollViewRecyclel::InitCell(int type, RankCell* cell, int i) {
  if (!_items) _items.emplace();
  (*_items)[type].emplace_back(cell);
  totalItemCount += 1;
  PlaceItem(cell, i);
}

void ScrollViewRecyclel::PlaceItem(RankCell* item, int index) {
  if (!item || !_containers || index < 0 || index >= static_cast<int>(_containers->size())) return;
  // Rows are placed by their centre: with sizes 100 and 200, index 1 gives 100 + 100, so y is
  // -200.
  float p = Offset(index) + SizeOf((*_containers)[static_cast<size_t>(index)]) * 0.5f;
  item->transform()->SetLocalPosition({0, -p, 0});
}

void ScrollViewRecyclel::Reset() {
  if (_containers) _containers->clear();
  if (_items) _items->clear();
  _lastIndex = 0;
  totalItemCount = 0;
}

void ScrollViewRecyclel::Start() {
  UIScrollView::Start();
  _lastIndex = 0;
  totalItemCount = 0;
}

engine::Bounds ScrollViewRecyclel::bounds() {
  if (!_containers) return UIScrollView::bounds();
  // The sum over all items is redone only after AddItem has marked it stale.
  if (boundsDirty_) {
    float total = Offset(static_cast<int>(_containers->size())) + 50;
    if (movement == Movement::Vertical) {
      bounds_ = engine::Bounds({0, -total / 2, 0}, {540, total, 0});
      boundsDirty_ = false;
    } else if (movement == Movement::Horizontal) {
      bounds_ = engine::Bounds({total / 2, 0, 0}, {total, 540, 0});
      boundsDirty_ = false;
    }
  }
  return bounds_;
}

void ScrollViewRecyclel::MoveRelative(engine::Vector3 relative) {
  // The position before the first move is the zero point for all later scroll distances.
  if (firstGet) {
    _originPos = transform()->LocalPosition();
    firstGet = false;
  }
  UIScrollView::MoveRelative(relative);
  engine::Vector3 pos = transform()->LocalPosition();
  int a = 0;
  if (movement == Movement::Horizontal) a = static_cast<int>(std::trunc(pos.x - _originPos.x));
  if (movement == Movement::Vertical) a = static_cast<int>(std::trunc(pos.y - _originPos.y));
  int n = _containers ? static_cast<int>(_containers->size()) : 0;
  std::vector<int> counts(_itemSizes.size(), 0);
  auto typeOf = [&](int i) { return (*_containers)[static_cast<size_t>(i)]; };
  auto count = [&](int t) -> int* {
    return t >= 0 && t < static_cast<int>(counts.size()) ? &counts[static_cast<size_t>(t)]
                                                         : nullptr;
  };
  int f = 0;
  if (a >= 0 && n > 0) {
    float running = 0;
    bool reached = false;
    // Finds the item where the running size reaches the scroll distance and starts one item before
    // it. With sizes of 100 and a distance of 250, the sum reaches 300 at item 2, so f is 1.
    for (int i = 0; i < n; ++i) {
      running += SizeOf(typeOf(i));
      if (running >= static_cast<float>(a)) {
        reached = true;
        if (i == 0) {
          f = 0;
          if (int* c = count(0)) *c -= 1;
        } else {
          f = i - 1;
          if (int* c = count(typeOf(i - 1))) *c -= 1;
        }
        break;
      }
      if (int* c = count(typeOf(i))) *c += 1;
    }
    if (!reached) f = n - 1;
  }
  // While the first item stays the same the rows are already in place, so small moves cost no
  // refresh.
  if (f == _lastIndex) return;
  _lastIndex = f;
  // Counts the rows already dealt out per type. With three rows of a type, rows 0 and 1 are used
  // in turn.
  std::vector<int> used(_itemSizes.size(), 0);
  for (int j = 0; j < totalItemCount; ++j) {
    int b = f + j;
    if (b >= n) continue;
    int t = typeOf(b);
    if (t < 0 || t >= static_cast<int>(used.size()) || !_items) continue;
    auto it = _items->find(t);
    int rows = it == _items->end() ? 0 : static_cast<int>(it->second.size());
    int r = used[static_cast<size_t>(t)];
    // The last registered row of each type keeps its place and content.
    if (r + 1 >= rows) continue;
    RankCell* row = it->second[static_cast<size_t>(r)].Get();
    float p = Offset(b) + SizeOf(t) * 0.5f;
    if (row) {
      if (movement == Movement::Horizontal)
        row->transform()->SetLocalPosition({p, 0, row->transform()->LocalPosition().z});
      else if (movement == Movement::Vertical)
        row->transform()->SetLocalPosition({0, -p, row->transform()->LocalPosition().z});
    }
    // The row may be null when its object is gone, so the handler must accept that.
    if (OnRefreshUI) OnRefreshUI(t, counts[static_cast<size_t>(t)], row);
    counts[static_cast<size_t>(t)] += 1;
    used[static_cast<size_t>(t)] += 1;
  }
}
