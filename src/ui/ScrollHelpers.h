/*
 * Ties scroll behaviour to scene objects through references listed in Fields or, for the pixel
 * component, found in Start. None of the components calls another, so each can be used alone; the
 * height resizer is the one that can be asked to redo its work, through rearrange.
 */
#pragma once
// Small scroll components: a tap on a carousel handed to its screen, a scroll view kept on
// whole pixels, a scroll view that glides only while dragged, and a scroll area fitted to the
// display's height.

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"

class IScrollClick {
 public:
  virtual ~IScrollClick() = default;
  virtual void ScrollClicked(engine::Vector2 pos) = 0;
};

class UIScrollClick : public engine::Component, public engine::ui::UIEventHandler {
  ENGINE_COMPONENT(UIScrollClick)

 public:
  // Needs a component implementing IScrollClick; with none, taps have no effect.
  engine::Ref<engine::GameObject> target;
  template <class A>
  void Fields(A& a) {
    a("target", target);
  }
  IScrollClick* scollClick() const;
  void OnClick() override;
};

class ScrollPanelPixelPerfect : public engine::Component {
  ENGINE_COMPONENT(ScrollPanelPixelPerfect)

 public:
  // Active root height over screen height, set in Start; 0 turns the snapping off.
  float _pixelFactor = 1;
  engine::Ref<engine::Transform> _transform;
  engine::Ref<engine::ui::UIScrollView> dragPanel;
  void Start() override;
  void Update() override;
};

class ScrollViewOptimize : public engine::ui::UIScrollView {
  ENGINE_COMPONENT(ScrollViewOptimize)

 public:
  engine::Ref<engine::GameObject> panelTrans;
  float originPanelY = 0;
  template <class A>
  void Fields(A& a) {
    UIScrollView::Fields(a);
    a("panelTrans", panelTrans);
  }
  void Start() override;
};

class ScrollViewHeightResizer : public engine::Component {
  ENGINE_COMPONENT(ScrollViewHeightResizer)

 public:
  engine::Ref<engine::GameObject> _scrollBar, _scrollCollider;
  engine::Ref<engine::ui::UIPanel> _scrollPanel;
  engine::Ref<engine::GameObject> _grid;
  // Taken off the root's height before the list gets the rest.
  float _staticObjectsHeight = 0;
  // Added to half the root's height for the collider's centre.
  float _centerOffset = 0;
  bool _addTopCollider = false;
  bool _addBottomcollider = false;
  float _zDepth = 0;
  template <class A>
  void Fields(A& a) {
    a("_scrollBar", _scrollBar);
    a("_scrollCollider", _scrollCollider);
    a("_scrollPanel", _scrollPanel);
    a("_grid", _grid);
    a("_staticObjectsHeight", _staticObjectsHeight);
    a("_centerOffset", _centerOffset);
    a("_addTopCollider", _addTopCollider);
    a("_addBottomcollider", _addBottomcollider);
    a("_zDepth", _zDepth);
  }
  // Set to true for one new layout at the next Update, which clears it; changing Height does not
  // set it.
  bool rearrange = false;
  // Stays false while no root is found, so the getters retry LayOut.
  bool isCalculated = false;

  float Height() const { return _staticObjectsHeight; }
  void Height(float h) { _staticObjectsHeight = h; }
  engine::Vector4 clipping();
  engine::Vector3 scrollPanelPosition();

  void Start() override;
  void Update() override;
  void LayOut();

 private:
  void AddBlockers(int height);
};
