#pragma once
// A recycling list of typed items of different sizes (band headers and entries), with a pool of
// rows per type. Rows reach the owner through OnRefreshUI with the item's type and its number
// among the items of that type.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/ui/UIScrollView.h"
#include "src/server/RankCell.h"

class ScrollViewRecyclel : public engine::ui::UIScrollView {
  ENGINE_COMPONENT(ScrollViewRecyclel)

 public:
  int totalItemCount = 20;
  std::vector<float> _itemSizes;
  template <class A>
  void Fields(A& a) {
    UIScrollView::Fields(a);
    a("_itemSizes", _itemSizes);
  }

  std::optional<std::vector<int>> _containers;
  std::optional<std::map<int, std::vector<engine::Ref<RankCell>>>> _items;
  engine::Vector3 _originPos;
  int _lastIndex = 0;
  std::function<void(int type, int number, RankCell* item)> OnRefreshUI;
  bool firstGet = true;

  void AddItem(int type);
  void AddItem(int type, RankCell* item);
  void InitCell(int type, RankCell* cell, int i);
  virtual void PlaceItem(RankCell* item, int index);
  void InitOriginPos(engine::Vector3 p) { _originPos = p; }
  void Reset();

  void Start() override;
  engine::Bounds bounds() override;
  void MoveRelative(engine::Vector3 relative) override;

 private:
  float SizeOf(int type) const;
  float Offset(int index) const;  // the sizes of the items before index
  bool boundsDirty_ = true;
};
