/*
 * Runs the character selection screen: a carousel of heads, the model and theme on show, the skill
 * panel and a guided first visit. The carousel's selected cell drives the display: input moves the
 * centerer, and Update notices the new cell and switches the character held in
 * CharacterScreenManager. That shared record and PlayerInfo's saved choice are separate, so
 * browsing does not by itself change the character played. Init builds the cells before Show can
 * centre on one, and Show and Hide pair the listener registrations.
 */
#include "src/meta/CharacterScreen.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISound.h"
#include "src/meta/CharacterScreenManager.h"
#include "src/meta/UIModelController.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/ui/MapPopup.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"

ENGINE_DEFINE_COMPONENT(CharacterScreen)

bool CharacterScreen::forceCenterOnCurrentlySelectedCharacter = false;
// Returns a reference to MapPopup's flag, so an assignment through this function changes the value
// there.
bool& CharacterScreen::GoBtnTutorial() {
  return MapPopup::GoBtnTutorial();
}

void CharacterScreen::Methods(engine::MethodTable<CharacterScreen>& m) {
  m.Add("ButtonLeft", &CharacterScreen::ButtonLeft);
  m.Add("ButtonRight", &CharacterScreen::ButtonRight);
  m.Add("ShowSkill", &CharacterScreen::ShowSkill);
  m.Add("CloseSkill", &CharacterScreen::CloseSkill);
  m.Add("OnCloseClick", &CharacterScreen::OnCloseClick);
  m.Add("OnRankClick", &CharacterScreen::OnRankClick);
  m.Add("OnPlayClick", &CharacterScreen::OnPlayClick);
  m.Add("TutorialCloseSkill", &CharacterScreen::TutorialCloseSkill);
  m.Add("TutorialPlay", &CharacterScreen::TutorialPlay);
  m.Add("TutorialGo", &CharacterScreen::TutorialGo);
}

namespace {
// Counts the cells actually built, which can be zero while _characterList is filled if the
// carousel had no template or table.
int CountOf(const CharacterScreen& s) { return static_cast<int>(s.characterIndices.size()); }
}  // namespace

// ---------------------------------------------------------------- building

void CharacterScreen::Init() {
  UIBaseScreen::Init();
  // Looked up before anything centres; with no CenterOnChild on the grid, the scrolling methods
  // return without moving.
  if (characterGrid) _centerer = characterGrid->gameObject()->GetComponent<CenterOnChild>();
  BuildCarousel();
  if (CharacterScreenSelectButton* b = _characterSelectButton.Get()) {
    if (UIPosScalesAndAtlas* pos = UIPosScalesAndAtlas::Instance())
      b->transform()->SetLocalPosition(pos->characterScreenSelectedButtonPos);
    b->InitButton();
  }
  InitializeCoinbox(true, true, true, true, true, false);
  // Makes the next Show centre on the player's current character instead of redrawing the one last
  // shown.
  forceCenterOnCurrentlySelectedCharacter = true;
  _hasInited = true;
}

// Builds one cell per listed character. Position i in _characterList, characterIndices and
// characterModels refers to the same cell, and Update uses OverlayIndex to get from a cell back to
// its character, so the three must stay in step.
void CharacterScreen::BuildCarousel() {
  if (headViewGameObj) headViewGameObj->SetActive(false);
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  m.InitCharacters();
  _characterList = m.GetCharacterList();
  if (!dummyObject || !characterGrid) {
    engine::Log::Error("Character Screen: the carousel has no cell template or table", this);
    return;
  }
  engine::Transform* table = characterGrid->transform();
  for (size_t i = 0; i < _characterList.size(); ++i) {
    Characters::CharacterType t = _characterList[i].first;
    std::string typeName = engine::EnumName(t);
    if (!Characters::characterData().Contains(t))
      engine::Log::Error("The " + typeName + "does not int characterDatas!", this);
    char prefix[16];
    // Zero padding makes names sort in list order: index 2 becomes "002" and comes before "010",
    // whereas plain "10" would sort before "2".
    std::snprintf(prefix, sizeof prefix, "%03d", static_cast<int>(i));
    engine::GameObject* cell = engine::Instantiate(dummyObject.Get(), table);
    cell->SetActive(true);
    cell->SetName(prefix + typeName);
    OverlayIndex* idx = cell->GetComponent<OverlayIndex>();
    if (!idx) idx = cell->AddComponent<OverlayIndex>();
    // Set on the fallback path too, so a cell with a default head still stands for the listed
    // character when it is centred.
    idx->index = static_cast<int>(i);
    characterIndices.push_back(idx);
    CharacterHead* head = cell->GetComponentInChildren<CharacterHead>(true);
    if (!head) {
      engine::Log::Error("Character Screen: GetCharacterModelPreview for character " + typeName +
                             " has failed. Creating default model.",
                         this);
      // A cell without a head gets a default one rather than being skipped, which keeps the lists
      // aligned by index.
      head = cell->AddComponent<CharacterHead>();
      head->Set(Characters::CharacterType::frank);
    } else {
      head->Set(t);
    }
    characterModels.push_back(head);
  }
  characterGrid->Reposition();
  SelectScaleHeads();
  // The heads show once no popup is in front (every frame's check).
  _charactersEnabled = false;
}

// ---------------------------------------------------------------- show and hide

void CharacterScreen::Show() {
  UIBaseScreen::Show();
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  engine::Ref<CharacterScreen> self(this);
  // A zero id means not registered. Checking each id keeps a second Show without a Hide from
  // adding the same listener twice, and the Ref lets a callback find out whether the screen still
  // exists.
  if (characterThemeNewShifter && !themeId_)
    themeId_ = characterThemeNewShifter->OnChangeTheme.Add([self](int i) {
      if (CharacterScreen* s = self.Get()) s->ThemeButtonClicked(i);
    });
  if (!unlockedId_)
    unlockedId_ = m.AddOnCharacterUnlockedListener([self](Characters::CharacterType t, int i) {
      if (CharacterScreen* s = self.Get()) s->OnCharacterUnlocked(t, i);
    });
  if (!selectedId_)
    selectedId_ = m.AddOnShownCharacterSelectedListener([self] {
      if (CharacterScreen* s = self.Get()) s->UpdateSelectedCharacter();
    });
  // The first Show after Init centres on the saved character. Later visits redraw what was last on
  // show, and if no model has been shown yet, Update does the first display without waiting for
  // the next frame.
  if (forceCenterOnCurrentlySelectedCharacter) {
    forceCenterOnCurrentlySelectedCharacter = false;
    CenterScrollOnCharacterType(PlayerInfo::Instance().currentCharacter());
  } else if (_hasShownModel) {
    ChangeCurrentCharacterShow(m.currenCharacterShown(), m.currentCThemeShownIndex);
  } else {
    Update();
  }
  SkillButtonTutorial();
  if (show) StartCoroutine("DelayedCentre", DelayedCentre());
  PlayerInfo& p = PlayerInfo::Instance();
  // The tint uses the same level limit as OnRankClick, so the button looks different exactly when
  // a click would give the level message instead of the rank screen.
  if (Rank)
    Rank->color = p.amountOfLevel() < p.RankUnlockLevel ? engine::Color{0, 1, 1, 1}
                                                        : engine::Color::White();
}

// Centres again after a tenth of a second, going straight to the centerer because
// CenterScrollOnCharacterType does not move the view once a cell is selected. With no cells the
// index is -1, Cell gives null and only the flag is cleared.
engine::Routine CharacterScreen::DelayedCentre() {
  co_await engine::WaitForSeconds(0.1f);
  int i = CellIndexOf(PlayerInfo::Instance().currentCharacter());
  if (engine::Transform* c = Cell(i); c && _centerer) _centerer->CenterOnTransform(c, true);
  show = false;
}

void CharacterScreen::Hide() {
  if (UIModelController* c = UIModelController::Instance()) c->ClearModels();
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  if (unlockedId_) m.RemoveOnCharacterUnlockedListener(unlockedId_);
  if (selectedId_) m.RemoveOnShownCharacterSelectedListener(selectedId_);
  if (characterThemeNewShifter && themeId_) characterThemeNewShifter->OnChangeTheme.Remove(themeId_);
  // Cleared ids let the next Show register afresh.
  unlockedId_ = selectedId_ = themeId_ = 0;
  // Copies left from an unfinished tutorial step go with the screen. The skill button hidden
  // behind its copy is turned on again by SkillButtonTutorial at the next Show.
  for (auto& c : tutorialCopies_)
    if (c) engine::Destroy(c.Get());
  tutorialCopies_.clear();
  UIBaseScreen::Hide();
}

void CharacterScreen::OnEnable() {
  if (UIDrag* d = drag.Get()) {
    engine::Ref<CharacterScreen> self(this);
    // The drag has a single handler slot, filled here and emptied in OnDisable, so swipes reach
    // the screen only while it is enabled.
    d->onHandleDir = [self](SwipeDir dir) {
      if (CharacterScreen* s = self.Get()) s->OnHandleDir(dir);
    };
  }
  // Skipped on an enable that precedes Init.
  if (_hasInited) RefreshSkillIcon();
}

void CharacterScreen::OnDisable() {
  if (UIDrag* d = drag.Get()) d->onHandleDir = nullptr;
}

// ---------------------------------------------------------------- every frame

void CharacterScreen::Update() {
  if (!_hasInited) return;
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  // Taps, swipes and springs only change the centerer's selection; this check turns that selection
  // into the character on show. The index is range checked because it is used directly in
  // _characterList.
  if (_centerer)
    if (engine::GameObject* sel = _centerer->centeredObject())
      if (OverlayIndex* idx = sel->GetComponent<OverlayIndex>();
          idx && idx->index >= 0 && idx->index < static_cast<int>(_characterList.size())) {
        Characters::CharacterType t = _characterList[idx->index].first;
        PlayerInfo& p = PlayerInfo::Instance();
        // The first display is forced, since the manager may already hold this same type and the
        // comparison below would then never bring up a model. The flag is set first so this
        // happens once.
        if (!_hasShownModel) {
          _hasShownModel = true;
          ChangeCurrentCharacterShow(t, p.GetIndexForLastSelectedTheme(t));
          CenterScrollOnCharacterType(t);
        }
        // The character in play appears in the theme currently worn, any other in the theme last
        // picked for it.
        if (t != m.currenCharacterShown())
          ChangeCurrentCharacterShow(t, t == p.currentCharacter() ? p.currentThemeIndex()
                                                                  : p.GetIndexForLastSelectedTheme(t));
      }
  // Runs after the possible switch above, so the heads are scaled for the new character in the
  // same frame.
  SelectScaleHeads();
  UIScreenController* ui = UIScreenController::Instance();
  // The two branches act only when the popup state and _charactersEnabled disagree, so hiding and
  // refreshing happen once per change rather than every frame. _charactersEnabled starts false
  // after building, which makes the first frame without a popup reveal the heads.
  _popupActive = ui && ui->isShowingPopup();
  if (_popupActive && _charactersEnabled) {
    _charactersEnabled = false;
    if (headViewGameObj) headViewGameObj->SetActive(false);
    for (auto& i : characterIndices)
      if (i) i->Hide();
  } else if (!_popupActive && !_charactersEnabled) {
    _charactersEnabled = true;
    if (headViewGameObj) headViewGameObj->SetActive(true);
    RefreshIndices();
  }
}

void CharacterScreen::SelectScaleHeads() {
  Characters::CharacterType shown = CharacterScreenManager::Instance().currenCharacterShown();
  for (auto& h : characterModels)
    if (h) h->Select(shown);
}

void CharacterScreen::RefreshIndices() {
  for (auto& i : characterIndices)
    if (i) i->Refresh(false);
}

// ---------------------------------------------------------------- showing a character

void CharacterScreen::ChangeCurrentCharacterShow(Characters::CharacterType type, int themeIndex) {
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  // Recorded before the views are refreshed. Update compares the selected cell with this value, so
  // storing it also keeps the next frame from repeating the switch.
  m.currenCharacterShown(type);
  m.currentCThemeShownIndex = themeIndex;
  if (UIModelController* c = UIModelController::Instance()) c->ShowMenuCharacterModel(type, themeIndex);
  if (characterNameLbl) {
    // Index 0 means no separate theme, so the character's own name is used; the same happens if
    // the theme is not found. A type with no data either gets an empty label.
    const CharacterTheme* theme =
        themeIndex > 0 ? CharacterThemes::GetThemeForCharacter(type, themeIndex) : nullptr;
    const Characters::Model* model = Characters::characterData().Find(type);
    characterNameLbl->text = theme ? Strings::Get(theme->title)
                                   : (model ? Strings::Get(model->name) : std::string());
  }
  if (_characterSelectButton) _characterSelectButton->ReloadButton();
  RefreshIndices();
  if (characterThemeNewShifter)
    characterThemeNewShifter->MakeCustomThemesAvailable(
        type, CharacterThemes::TryGetCustomThemesForChar(type), themeIndex);
  if (characterGrid) characterGrid->Reposition();
  if (charskilldes) charskilldes->FreshUI(type);
}

// Turns a type into a cell index, or -1 when there are no cells. A type missing from the list
// starts as the list's size and falls into the clamp: with 12 characters and 12 cells it becomes
// 12, is logged, and ends as 11, the last cell.
int CharacterScreen::CellIndexOf(Characters::CharacterType type) const {
  int count = CountOf(*this);
  if (count == 0) return -1;
  int index = static_cast<int>(_characterList.size());
  for (size_t i = 0; i < _characterList.size(); ++i)
    if (_characterList[i].first == type) {
      index = static_cast<int>(i);
      break;
    }
  if (index >= count) {
    engine::Log::Warning("CharacterScreen: Index of character: " + std::to_string(index) +
                             " - is bigger or equal than character indices count: " +
                             std::to_string(count),
                         this);
    index = count - 1;
  }
  return index;
}

// Accepts any index and gives null for -1, for one past the end and for a cell that has gone, so
// callers need only test the result.
engine::Transform* CharacterScreen::Cell(int index) const {
  if (index < 0 || index >= CountOf(*this) || !characterIndices[index]) return nullptr;
  return characterIndices[index]->transform();
}

void CharacterScreen::CenterScrollOnCharacterType(Characters::CharacterType type) {
  int index = CellIndexOf(type);
  if (index < 0 || !_centerer) return;
  // When a cell is already selected the scroll position is kept and the character on show is
  // redrawn; the requested type matters only while nothing is selected.
  if (_centerer->centeredObject()) {
    CharacterScreenManager& m = CharacterScreenManager::Instance();
    ChangeCurrentCharacterShow(m.currenCharacterShown(), m.currentCThemeShownIndex);
    return;
  }
  // Update picks up this selection and shows the matching model.
  _centerer->CenterOnTransform(Cell(index), true);
}

// ---------------------------------------------------------------- input

void CharacterScreen::OnHandleDir(SwipeDir dir) {
  const auto& order = Characters::characterOrder();
  Characters::CharacterType shown = CharacterScreenManager::Instance().currenCharacterShown();
  auto it = std::find(order.begin(), order.end(), shown);
  if (it == order.end() || !_centerer) return;
  // The position in characterOrder is used directly as a cell index, so that order and the
  // carousel's order have to match.
  int index = static_cast<int>(it - order.begin());
  int target = -1;
  // A right swipe goes to the previous cell and a left swipe to the next. At either end the target
  // stays -1, Cell returns null and the swipe has no effect.
  if (dir == SwipeDir::Right && index > 0) target = index - 1;
  if (dir == SwipeDir::Left && index < CountOf(*this) - 1) target = index + 1;
  if (engine::Transform* c = Cell(target)) _centerer->CenterOnTransform(c, true);
}

void CharacterScreen::ScrollClicked(engine::Vector2 pos) {
  if (!_centerer) return;
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  // Taken before the centerer handles the tap, so it names the character that was on show when the
  // tap came.
  Characters::CharacterType t = m.currenCharacterShown();
  bool wasSelected = _centerer->CenterOnClosestChildAtPosition(pos);
  PlayerInfo& p = PlayerInfo::Instance();
  int last = p.GetIndexForLastSelectedTheme(t);
  // A tap on another cell only scrolls to it. A tap on the cell already selected picks the
  // character for play, provided its collection is complete and the theme on show is the one last
  // selected for it.
  if (wasSelected && p.IsCollectionComplete(t) && last == m.currentCThemeShownIndex) {
    if (UIModelController* c = UIModelController::Instance())
      c->SelectThemeForCurrentCharacterModel(last);
    else
      UIModelController::SelectCharacterForPlay(t, last);
    UpdateSelectedCharacter();
    engine::ui::UISound::Play(selectSound);
  }
}

// Acts as a tap 170/1125 of the screen width left of the middle, so the neighbouring cell is
// chosen on any width: at 1125 pixels that is x 392.5, at 2250 it is 785. The centerer ignores the
// height.
void CharacterScreen::ButtonLeft() {
  float w = static_cast<float>(engine::Screen::Width());
  ScrollClicked({w * 0.5f - w / 1125.0f * 170.0f, 1120});
}

// Mirrors ButtonLeft: at 1125 pixels wide the tap falls at x 732.5.
void CharacterScreen::ButtonRight() {
  float w = static_cast<float>(engine::Screen::Width());
  ScrollClicked({w * 0.5f + w / 1125.0f * 170.0f, 1120});
}

void CharacterScreen::UpdateSelectedCharacter() {
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  Characters::CharacterType t = m.currenCharacterShown();
  int theme = m.currentCThemeShownIndex;
  // What the model controller has on display takes precedence; the manager's record serves when
  // there is no controller.
  if (UIModelController* c = UIModelController::Instance()) {
    t = c->currentCharacterModelShown();
    theme = c->currentCThemeShownIndex();
  }
  PlayerInfo& p = PlayerInfo::Instance();
  // Both the character and the theme must be owned before the choice is saved. The save comes
  // before the theme row and select button are refreshed; otherwise nothing but a warning results.
  if (p.IsCollectionComplete(t) && p.IsThemeUnlockedForCharacter(t, theme)) {
    p.SetLastSelectedTheme(t, theme);
    if (characterThemeNewShifter)
      characterThemeNewShifter->SelectCharacterTheme(theme,
                                                     CharacterThemes::TryGetCustomThemesForChar(t));
    if (_characterSelectButton) _characterSelectButton->ReloadButton();
  } else {
    engine::Log::Warning("Trying to select a character or theme we don't currently own.", this);
  }
}

void CharacterScreen::ThemeButtonClicked(int index) {
  CharacterScreenManager& m = CharacterScreenManager::Instance();
  m.currentCThemeShownIndex = index;
  ChangeCurrentCharacterShow(m.currenCharacterShown(), index);
  PlayerInfo& p = PlayerInfo::Instance();
  // Only step 1 advances. From step 2 on, SkillButtonTutorial and ShowSkill no longer put up their
  // guided copies.
  if (p.tutorialStep() == 1) p.tutorialStep(2);
}

void CharacterScreen::OnCharacterUnlocked(Characters::CharacterType type, int themeIndex) {
  ChangeCurrentCharacterShow(type, themeIndex);
}

// ---------------------------------------------------------------- buttons

void CharacterScreen::OnCloseClick() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  // Back to the menu without growing the stack (a push would leave this screen below it).
  if (!c->BackToIfBelow("FrontUI")) c->SwitchScreen("FrontUI");
  c->OnChangedScreen("CharacterScreen");
}

// Reaching the limit exactly is enough: with a limit of 10, level 10 opens the rank screen and
// level 9 gets the message naming the level needed.
void CharacterScreen::OnRankClick() {
  PlayerInfo& p = PlayerInfo::Instance();
  if (p.amountOfLevel() >= p.RankUnlockLevel) {
    if (UIScreenController* c = UIScreenController::Instance()) c->PushScreen("RankScreen");
  } else if (UISliderInController* s = UISliderInController::Instance()) {
    s->OnNoLevelToUnlock(std::to_string(p.RankUnlockLevel));
  }
}

void CharacterScreen::OnPlayClick() {
  if (Game* g = Game::Instance()) g->StartGame();
}

void CharacterScreen::ShowSkill() {
  UIScreenController* ui = UIScreenController::Instance();
  // Removes the finger left by SkillButtonTutorial before this step points at something else.
  if (ui) ui->HideTutorial();
  if (SkillVeiw) SkillVeiw->SetActive(true);
  if (Game* g = Game::Instance())
    if (g->CharCamInMenu) g->CharCamInMenu->SetActive(false);
  if (PlayerInfo::Instance().tutorialStep() <= 1 && UseSkillBtn && ui) {
    // Step 2: the finger points at a copy of the first use button.
    DropTutorialCopies();
    engine::GameObject* copy = CopyForTutorial(UseSkillBtn.Get(), UseSkillBtn->transform()->Parent(),
                                               true);
    if (copy)
      if (engine::Transform* fill = copy->transform()->Find("fill")) {
        if (auto* col = fill->gameObject()->GetComponent<engine::ui::UICollider>())
          col->SetEnabled(true);
        engine::Ref<CharacterScreen> self(this);
        engine::ui::UIEventListener::Get(fill->gameObject())->onClick = [self](engine::GameObject*) {
          if (CharacterScreen* s = self.Get()) s->TutorialCloseSkill();
        };
        ui->ReadyTutorial();
        ui->ShowTutorialNew(fill->gameObject(), FingerOffset(), 0, fill->LocalPosition(), 1);
      }
  }
  GameStats::NewSkillTipShow(true);
}

void CharacterScreen::CloseSkill() {
  // Brings the icon and description up to date with whatever was chosen in the panel.
  RefreshSkillIcon();
  if (SkillVeiw) SkillVeiw->SetActive(false);
  if (Game* g = Game::Instance())
    if (g->CharCamInMenu) g->CharCamInMenu->SetActive(true);
}

void CharacterScreen::RefreshSkillIcon() {
  if (engine::ui::UISprite* icon = SkillIcon.Get())
    if (UIPosScalesAndAtlas* pos = UIPosScalesAndAtlas::Instance()) {
      std::string name = pos->GetSprNameBySkill(false);
      // If no packaged atlas holds the sprite, the current atlas is kept though the name still
      // changes. Sizing comes last because it depends on both.
      if (auto atlas = engine::ui::UIAtlas::FindPackagedSprite(name)) icon->SetAtlas(atlas);
      icon->spriteName = name;
      icon->MakePixelPerfect();
    }
  if (SkillNewTip) SkillNewTip->SetActive(GameStats::NewSkillTipShow());
  if (charskilldes) charskilldes->FreshUI();
}

// ---------------------------------------------------------------- first-time tutorial

engine::Vector3 CharacterScreen::FingerOffset() const {
  UIPosScalesAndAtlas* pos = UIPosScalesAndAtlas::Instance();
  // Converts UI units to a scale where the active screen height spans 2: with a height of 1280, an
  // offset of 128 becomes 0.2. The height of 1280 is assumed when no root exists, and a missing
  // settings object gives a zero offset.
  engine::Vector3 o = pos ? pos->taskPopupButtoneFingerOffset : engine::Vector3{};
  float h = 1280;
  if (const auto& roots = engine::ui::UIRoot::List(); !roots.empty())
    h = static_cast<float>(roots.front()->ActiveHeight());
  return {o.x / h * 2, o.y / h * 2, o.z / h * 2};
}

engine::GameObject* CharacterScreen::CopyForTutorial(engine::GameObject* original,
                                                     engine::Transform* parent,
                                                     bool reparentToScreen) {
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Instantiate(original, parent);
  // Placed under the original's parent first, where the same local position means the same spot;
  // the later move to the screen then keeps that spot.
  copy->transform()->SetLocalPosition(original->transform()->LocalPosition());
  copy->SetActive(true);
  if (reparentToScreen) {
    copy->transform()->SetParent(transform(), true);
    // Drawn and tapped above every panel of the screen (the skill panel and its dim too).
    int top = 0;
    // Inactive panels count too, since one may open later. Depths of 3, 10 and 7 put the copy at
    // 11.
    for (auto* panel : GetComponentsInChildren<engine::ui::UIPanel>(true))
      top = std::max(top, panel->depth);
    copy->AddComponent<engine::ui::UIPanel>()->depth = top + 1;
  }
  // Changing parent while keeping the world placement can alter the local scale, so it is reset
  // afterwards.
  copy->transform()->SetLocalScale({1, 1, 1});
  if (auto* col = copy->GetComponent<engine::ui::UICollider>()) col->SetEnabled(true);
  // Listed so that the next step or Hide can destroy it; the caller does not own the copy.
  tutorialCopies_.push_back(copy);
  return copy;
}

void CharacterScreen::DropTutorialCopies() {
  // Each step's copy goes when the next step begins; the skill button is itself again.
  for (auto& c : tutorialCopies_)
    if (c) engine::Destroy(c.Get());
  tutorialCopies_.clear();
  if (SkillBtn) SkillBtn->SetActive(true);
}

// Starts the guided visit while the step is 1 or lower; later the ordinary button simply stays
// visible. The copy takes the place of the original, which is hidden until DropTutorialCopies or
// the next Show brings it back.
void CharacterScreen::SkillButtonTutorial() {
  if (SkillBtn) SkillBtn->SetActive(true);
  UIScreenController* ui = UIScreenController::Instance();
  if (PlayerInfo::Instance().tutorialStep() > 1 || !SkillBtn || !ui) return;
  engine::GameObject* copy = CopyForTutorial(SkillBtn.Get(), SkillBtn->transform()->Parent(), true);
  SkillBtn->SetActive(false);
  ui->ReadyTutorial();
  ui->ShowTutorialNew(copy, FingerOffset(), 0, copy->transform()->LocalPosition(), 1);
}

void CharacterScreen::TutorialCloseSkill() {
  UIScreenController* ui = UIScreenController::Instance();
  if (ui) ui->HideTutorial();
  // Checked before the old copies are dropped, so a missing close button leaves them in place,
  // though the finger is already hidden.
  if (!UseSkillPanelCloseBtn || !ui) return;
  DropTutorialCopies();
  // This copy stays under the panel's own parent instead of moving to the screen, so it gets no
  // panel of its own.
  engine::GameObject* copy = CopyForTutorial(UseSkillPanelCloseBtn.Get(),
                                             UseSkillPanelCloseBtn->transform()->Parent(), false);
  engine::Ref<CharacterScreen> self(this);
  engine::ui::UIEventListener::Get(copy)->onClick = [self](engine::GameObject*) {
    if (CharacterScreen* s = self.Get()) s->TutorialPlay();
  };
  float h = 1280;
  if (const auto& roots = engine::ui::UIRoot::List(); !roots.empty())
    h = static_cast<float>(roots.front()->ActiveHeight());
  ui->ReadyTutorial();
  // Uses its own offset and an angle argument of -90 where the other steps pass 0. At a height of
  // 1280 the offset is about -0.047 across and -0.136 down.
  ui->ShowTutorialNew(copy, {-30 / h * 2, -87 / h * 2, 0}, -90, copy->transform()->LocalPosition(),
                      1);
}

void CharacterScreen::TutorialPlay() {
  UIScreenController* ui = UIScreenController::Instance();
  if (ui) ui->HideTutorial();
  // Found by its path in the hierarchy, so renaming either node ends the guide here with no finger
  // shown.
  engine::Transform* playBtn = transform()->Find("BottomAnchor/PlayBtn");
  if (!playBtn || !ui) return;
  DropTutorialCopies();
  engine::GameObject* copy = CopyForTutorial(playBtn->gameObject(), playBtn->Parent(), true);
  engine::Ref<CharacterScreen> self(this);
  // Tapping the copy leads to TutorialGo, which records the end of this sequence before starting
  // the game.
  engine::ui::UIEventListener::Get(copy)->onClick = [self](engine::GameObject*) {
    if (CharacterScreen* s = self.Get()) s->TutorialGo();
  };
  ui->ReadyTutorial();
  ui->ShowTutorialNew(copy, FingerOffset(), 0, copy->transform()->LocalPosition(), 1);
}

void CharacterScreen::TutorialGo() {
  if (UIScreenController* ui = UIScreenController::Instance()) ui->HideTutorial();
  // Step 5 is past the limit of 1 that the guided steps test, so they do not begin again. It and
  // the MapPopup flag are set before StartGame so that they are in place when the game begins.
  PlayerInfo::Instance().tutorialStep(5);
  GoBtnTutorial() = true;
  if (Game* g = Game::Instance()) g->StartGame();
}
