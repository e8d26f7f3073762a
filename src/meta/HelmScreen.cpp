/*
 * Builds one 3D model and one grid cell for each listed helmet that has a model, then keeps both
 * in step while the player scrolls. Init comes first: it fills scrollHelms and helmIndices, where
 * the same index means the same helmet. The cell centred by CenterOnChild decides
 * _currentHelmShown; Update notices a change and refreshes the name, the skills and the select
 * button from it. Swipes and clicks ask the centerer to move, and the labels follow through
 * Update.
 */
#include "src/meta/HelmScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UISound.h"
#include "src/meta/UIModelController.h"
#include "src/pickups/HelmetManager.h"
#include "src/pickups/HelmetModelPreviewFactory.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(HelmScreen)

namespace {
using widget_ops::SetLayerRecursively;
}  // namespace

std::vector<std::pair<Helmets::HelmType, Helmets::Helm>> HelmScreen::CarouselHelmets() {
  std::vector<std::pair<Helmets::HelmType, Helmets::Helm>> out;
  // Either test is enough, so an unlocked helmet stays listed even when it is not active.
  for (const auto& [type, helm] : Helmets::helmData())
    if (HelmetManager::isHelmetUnlocked(type) || HelmetManager::isHelmActive(type))
      out.emplace_back(type, helm);
  return out;
}

float HelmScreen::ModelScale(float anchorX, int index, float cellWidth, float minScale,
                             float maxScale) {
  float x = std::fabs(anchorX);
  // The anchor's distance from the place where this cell is centred, as a share of 1.5 cells. With
  // cells 200 wide, the anchor at -200 and scales 30 to 60, cell 1 gets t = 0 and scale 60; cell 0
  // gets t = 200 / 300, which the smooth curve turns into 0.74, so its scale is about 37.8. A
  // width of zero or less gives minScale without dividing.
  float t = cellWidth > 0 ? std::fabs(x - cellWidth * static_cast<float>(index)) / (cellWidth * 1.5f)
                          : 1.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return maxScale + (minScale - maxScale) * (3 * t * t - 2 * t * t * t);
}

void HelmScreen::Init() {
  UIBaseScreen::Init();
  // The button ignores UpdateSelectState until InitButton has run, so this comes before any
  // Refresh.
  if (selectBtn) selectBtn->InitButton();
  if (scrollGrid) {
    // Read before BuildCarousel, which spaces the models by this width to match the grid's cells.
    _cellWidth = scrollGrid->cellWidth;
    _centerer = scrollGrid->gameObject()->GetComponent<CenterOnChild>();
  }
  BuildCarousel();
  _hasInited = true;
  InitializeCoinbox(true, true, true, true, true, false);
}

void HelmScreen::BuildCarousel() {
  helmList = CarouselHelmets();
  HelmetModelPreviewFactory* factory = HelmetModelPreviewFactory::Instance();
  if (!scrollAnchor || !scrollGrid || !dummyObject) {
    engine::Log::Error("HelmScreen: the carousel has no anchor, table or cell template", this);
    return;
  }
  // Counts only the models that were built. A helmet without one leaves no gap, and its index
  // stays the same in scrollHelms, helmIndices and the row of positions.
  int p = 0;
  for (const auto& [type, helm] : helmList) {
    std::string setName = helm.helmModelName;
    engine::GameObject* root = factory ? factory->GetHelmetModelForScroll(setName, type) : nullptr;
    if (!root) {
      engine::Log::Error("Helm: '" + engine::EnumName(type) + "' not found.", this);
      continue;
    }
    char prefix[16];
    // Three digits keep the names in list order when compared as text: 002 sorts before 010.
    std::snprintf(prefix, sizeof prefix, "%03d", p);
    std::string name = prefix + std::string(kLanguageKeyNames[static_cast<size_t>(helm.name)]);
    root->SetName(name);
    HelmState st;
    st.type = type;
    st.helmRoot = root;
    // Update turns this child while the root takes the position and scale, so spinning does not
    // disturb the placement.
    st.helmTransform = root->transform()->ChildCount() > 0 ? root->transform()->GetChild(0) : nullptr;
    // A root that is not null means the factory is not null either, so it needs no second check.
    st.defaultRotation = factory->GetHelmetDefaultRotation(setName);
    scrollHelms.push_back(st);
    root->transform()->SetParent(scrollAnchor->transform(), false);
    root->transform()->SetLocalPosition({_cellWidth * static_cast<float>(p), 0, 50});
    // A provisional size; ScaleModels replaces it at the end of the build.
    root->transform()->SetLocalScale({7, 7, 7});
    root->transform()->SetLocalEulerAngles({53, 183, 360});
    engine::GameObject* cell = engine::Instantiate(dummyObject.Get(), scrollGrid->transform());
    cell->SetActive(true);
    cell->SetName(name);
    OverlayIndex* idx = cell->GetComponent<OverlayIndex>();
    if (!idx) idx = cell->AddComponent<OverlayIndex>();
    idx->index = p;
    helmIndices.push_back(idx);
    ++p;
  }
  // Done after the loop, so that the models just placed under the anchor get the layer too.
  SetLayerRecursively(scrollAnchor.Get(), modelLayer);
  scrollGrid->Reposition();
  Helmets::HelmType current = PlayerInfo::Instance().currentHelmet();
  // The helmet in use may have no cell, for instance when its model was not found; the first built
  // one then takes its place. With no models at all the value stays and centring does nothing.
  if (CellOf(current) < 0 && !scrollHelms.empty()) current = scrollHelms.front().type;
  CenterOnHelmet(current);
  // Set directly, so that Update sees no change when this helmet is the one centred.
  _currentHelmShown = current;
  ScaleModels();
  _modelsEnabled = true;
}

int HelmScreen::CellOf(Helmets::HelmType type) const {
  for (size_t i = 0; i < scrollHelms.size(); ++i)
    if (scrollHelms[i].type == type) return static_cast<int>(i);
  return -1;
}

engine::Transform* HelmScreen::Cell(int index) const {
  // The -1 that CellOf gives for a helmet without a cell ends here as null, so callers can pass
  // its result on unchecked.
  if (index < 0 || index >= static_cast<int>(helmIndices.size()) || !helmIndices[index])
    return nullptr;
  return helmIndices[index]->transform();
}

void HelmScreen::CenterOnHelmet(Helmets::HelmType type) {
  if (_centerer)
    if (engine::Transform* c = Cell(CellOf(type))) _centerer->CenterOnTransform(c, true);
}

void HelmScreen::ScaleModels() {
  if (!scrollAnchor) return;
  // The models follow the scroll panel sideways.
  if (scrollPanel) {
    engine::Vector3 a = scrollAnchor->transform()->LocalPosition();
    a.x = scrollPanel->transform()->LocalPosition().x;
    scrollAnchor->transform()->SetLocalPosition(a);
  }
  float x = scrollAnchor->transform()->LocalPosition().x;
  for (size_t i = 0; i < scrollHelms.size(); ++i)
    if (engine::GameObject* r = scrollHelms[i].helmRoot.Get()) {
      float s = ModelScale(x, static_cast<int>(i), _cellWidth, minScale, maxScale);
      r->transform()->SetLocalScale({s, s, s});
    }
}

void HelmScreen::Update() {
  if (!_hasInited) return;
  // Matches no model, so with nothing centred they all turn back to rest.
  int selected = -1;
  if (_centerer)
    if (engine::GameObject* sel = _centerer->centeredObject())
      if (OverlayIndex* idx = sel->GetComponent<OverlayIndex>()) selected = idx->index;
  float dt = engine::Time::DeltaTime();
  for (size_t i = 0; i < scrollHelms.size(); ++i) {
    HelmState& h = scrollHelms[i];
    engine::Transform* t = h.helmTransform.Get();
    if (!t) continue;
    if (static_cast<int>(i) == selected) {
      t->SetLocalRotation(t->LocalRotation() * engine::Quaternion::Euler({0, 30 * dt, 0}));
      if (h.type != _currentHelmShown) {
        _currentHelmShown = h.type;
        Refresh();
      }
    } else {
      // The cap at 1 keeps a long frame from overshooting: at 0.2 seconds 10 * dt is 2, and the
      // model lands exactly on its rest rotation.
      t->SetLocalRotation(
          engine::Quaternion::Slerp(t->LocalRotation(), h.defaultRotation, std::min(1.0f, 10 * dt)));
    }
  }
  ScaleModels();
  UIScreenController* ui = UIScreenController::Instance();
  _popupActive = ui && ui->isShowingPopup();
  // Acts only when a popup appears or goes, with _modelsEnabled remembering the last state.
  if (_popupActive && _modelsEnabled) {
    _modelsEnabled = false;
    if (scrollAnchor) scrollAnchor->SetActive(false);
  } else if (!_popupActive && !_modelsEnabled) {
    _modelsEnabled = true;
    if (scrollAnchor) scrollAnchor->SetActive(true);
    Refresh();
  }
}

void HelmScreen::Show() {
  UIBaseScreen::Show();
  if (scrollAnchor) scrollAnchor->SetActive(true);
  // Cleared although the anchor is on, so the next Update without a popup takes the enabling
  // branch and refreshes once more.
  _modelsEnabled = false;
  if (UIModelController* c = UIModelController::Instance()) {
    c->ActivateHelmetModel();
    c->ShowHelmetMenuModel(_currentHelmShown, false);
  }
  Refresh();
}

void HelmScreen::GainFocus() {
  UIBaseScreen::GainFocus();
  Refresh();
}

void HelmScreen::Hide() {
  if (UIModelController* c = UIModelController::Instance()) c->ClearModels();
  if (scrollAnchor) scrollAnchor->SetActive(false);
  UIBaseScreen::Hide();
}

void HelmScreen::OnEnable() {
  if (UIDrag* d = drag.Get()) {
    engine::Ref<HelmScreen> self(this);
    d->onHandleDir = [self](SwipeDir dir) {
      if (HelmScreen* s = self.Get()) s->OnHandleDir(dir);
    };
  }
}

void HelmScreen::OnDisable() {
  if (UIDrag* d = drag.Get()) d->onHandleDir = nullptr;
}

void HelmScreen::Refresh() {
  RefreshNames();
  if (selectBtn) selectBtn->UpdateSelectState(_currentHelmShown);
}

void HelmScreen::RefreshNames() {
  const Helmets::Helm* h = Helmets::helmData().Find(_currentHelmShown);
  if (!h) return;
  if (nameLabel) {
    nameLabel->text = Strings::Get(h->name);
    nameLabel->gameObject()->SetActive(true);
  }
  std::string title = Strings::Get(LanguageKey::UI_POPUP_TRY_HOVERBOARD_SKILL_TITLE_H);
  if (skill1Title) skill1Title->text = title;
  if (skill2Title) skill2Title->text = title;
  if (skill1Label) skill1Label->text = Strings::Get(LanguageKey::UI_POPUP_TRY_HOVERBOARD_SKILL1_H);
  if (skill2Label) skill2Label->text = Strings::Get(LanguageKey::UI_POPUP_TRY_HOVERBOARD_SKILL2_H);
  // The skill texts are the same for every helmet; these two flags decide which rows are seen.
  if (skill1Go) skill1Go->SetActive(h->useMutiplier);
  if (skill2Go) skill2Go->SetActive(h->useMagent);
}

void HelmScreen::OnHandleDir(SwipeDir dir) {
  int index = CellOf(_currentHelmShown);
  if (index < 0 || !_centerer) return;
  // Stays -1 when the swipe would pass either end, and Cell turns that into null, so nothing
  // moves. A left swipe goes forward: of five helmets, index 2 leads to 3, and index 4 stays.
  int target = -1;
  if (dir == SwipeDir::Right && index > 0) target = index - 1;
  if (dir == SwipeDir::Left && index < static_cast<int>(scrollHelms.size()) - 1) target = index + 1;
  if (engine::Transform* c = Cell(target)) _centerer->CenterOnTransform(c, true);
}

void HelmScreen::ScrollClicked(engine::Vector2 pos) {
  if (!_centerer) return;
  bool wasSelected = _centerer->CenterOnClosestChildAtPosition(pos);
  // Both conditions are needed to put the helmet on; otherwise the profile is left as it is.
  if (wasSelected && HelmetManager::isHelmetUnlocked(_currentHelmShown)) {
    PlayerInfo::Instance().currentHelmet(_currentHelmShown);
    PlayerInfo::Instance().SaveIfDirty();
    // Update would not refresh the button here, because _currentHelmShown has not changed.
    if (selectBtn) selectBtn->UpdateSelectState(_currentHelmShown);
    engine::ui::UISound::Play(selectSound);
  }
}

void HelmScreen::OnCloseClick() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  if (c->_screenStack.size() >= 2 && c->GetScreenFromCache(c->GetTopScreenName()) == this)
    c->BackToPrevious();
  else
    c->SwitchScreen("FrontUI");
}
