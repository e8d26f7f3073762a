#pragma once
// The helmet selection screen "HelmScreen": a carousel of 3D helmet models (the centred one
// spins, the others turn back to rest, each scaled by its distance from the centre), the
// helmet's name and skills, the select, buy and try button, and the player's character as a
// preview.

#include <utility>
#include <vector>

#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "src/meta/CenterOnChild.h"
#include "src/meta/HelmetSelectButton.h"
#include "src/meta/OverlayIndex.h"
#include "src/meta/UIDrag.h"
#include "src/profile/Helmets.h"
#include "src/ui/ScrollHelpers.h"
#include "src/ui/UIBaseScreen.h"

class HelmScreen : public UIBaseScreen, public IScrollClick {
  ENGINE_COMPONENT(HelmScreen)

 public:
  struct HelmState {
    Helmets::HelmType type = Helmets::HelmType::normal;
    engine::Quaternion defaultRotation;
    engine::Ref<engine::GameObject> helmRoot;
    engine::Ref<engine::Transform> helmTransform;
  };

  engine::Ref<engine::GameObject> scrollAnchor;
  engine::Ref<engine::ui::UIGrid> scrollGrid;
  engine::Ref<engine::ui::UIPanel> scrollPanel;
  engine::Ref<engine::GameObject> dummyObject, skill1Go, skill2Go;
  engine::Ref<engine::ui::UILabel> skill1Title, skill2Title, skill1Label, skill2Label, nameLabel;
  std::string selectSound = "Sounds/UI_select_helmet";
  engine::Ref<HelmetSelectButton> selectBtn;
  float minScale = 30, maxScale = 60;
  engine::Ref<UIDrag> drag;
  bool resetHelmAnimation = false;
  // Render layer of the models (seen by the menu's model camera).
  int modelLayer = 20;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("scrollAnchor", scrollAnchor);
    a("scrollGrid", scrollGrid);
    a("scrollPanel", scrollPanel);
    a("dummyObject", dummyObject);
    a("skill1Go", skill1Go);
    a("skill2Go", skill2Go);
    a("skill1Title", skill1Title);
    a("skill2Title", skill2Title);
    a("skill1Label", skill1Label);
    a("skill2Label", skill2Label);
    a("nameLabel", nameLabel);
    a("selectSound", selectSound);
    a("selectBtn", selectBtn);
    a("minScale", minScale);
    a("maxScale", maxScale);
    a("drag", drag);
    a("modelLayer", modelLayer);
  }

  float _cellWidth = 200;
  CenterOnChild* _centerer = nullptr;
  Helmets::HelmType _currentHelmShown = Helmets::HelmType::normal;
  bool _hasInited = false, _modelsEnabled = false, _popupActive = false;
  std::vector<engine::Ref<OverlayIndex>> helmIndices;
  std::vector<std::pair<Helmets::HelmType, Helmets::Helm>> helmList;
  std::vector<HelmState> scrollHelms;

  // The helmets the carousel lists, in the catalogue's order: unlocked or not hidden.
  static std::vector<std::pair<Helmets::HelmType, Helmets::Helm>> CarouselHelmets();
  // A model's scale for the anchor's x: maxScale at the centre, minScale from 1.5 cells on.
  static float ModelScale(float anchorX, int index, float cellWidth, float minScale,
                          float maxScale);

  void Init() override;
  void Show() override;
  void GainFocus() override;
  void Hide() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Methods(engine::MethodTable<HelmScreen>& m) {
    m.Add("OnCloseClick", &HelmScreen::OnCloseClick);
  }
  void ScrollClicked(engine::Vector2 pos) override;
  void OnHandleDir(SwipeDir dir);
  // The back button: the screen below, or the menu when this one was opened alone.
  void OnCloseClick();
  // The cell of a helmet (its place among the built models), -1 when it has none.
  int CellOf(Helmets::HelmType type) const;
  void CenterOnHelmet(Helmets::HelmType type);

 private:
  void BuildCarousel();
  void ScaleModels();
  void Refresh();
  void RefreshNames();
  engine::Transform* Cell(int index) const;
};
