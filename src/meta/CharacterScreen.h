/*
 * Declares the screen that ties the scene's widgets to the character choice shared through
 * CharacterScreenManager. Fields lists the widget references and the sound name; the members from
 * _centerer on are left out of it and hold the state of the running screen. Input arrives as
 * swipes, scroll clicks, outfit presses and button handlers, and a choice travels through them as
 * a character type plus an outfit index. Index 0 is the default outfit, and index n from 1 up is
 * entry n - 1 of the character's outfit table.
 */
#pragma once
// The character selection screen "CharacterScreen": a carousel of heads moved by swipes, taps
// and two arrows; the centred head drives the 3D preview, the name, the outfit row, the skill
// panel and the select button. It also runs the first-time tutorial of the skill panel.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "src/meta/CenterOnChild.h"
#include "src/meta/CharacterScreenSelectButton.h"
#include "src/meta/CharacterTheamNewShifter.h"
#include "src/meta/OverlayIndex.h"
#include "src/meta/UIDrag.h"
#include "src/pickups/CharSkillUICtl.h"
#include "src/profile/Characters.h"
#include "src/run/CharacterModelSample.h"
#include "src/ui/ScrollHelpers.h"
#include "src/ui/UIBaseScreen.h"

class CharacterScreenManager;

class CharacterScreen : public UIBaseScreen, public IScrollClick {
  ENGINE_COMPONENT(CharacterScreen)

 public:
  engine::Ref<engine::GameObject> headViewGameObj, characterAnchor;
  engine::Ref<engine::ui::UILabel> characterNameLbl;
  engine::Ref<engine::ui::UIGrid> characterGrid;
  engine::Ref<engine::ui::UIPanel> scrollPanel;
  engine::Ref<engine::GameObject> dummyObject;
  std::string selectSound = "Sounds/ui_select";
  engine::Ref<CharacterTheamNewShifter> characterThemeNewShifter;
  engine::Ref<CharacterScreenSelectButton> _characterSelectButton;
  engine::Ref<engine::GameObject> SkillVeiw, SkillNewTip;
  engine::Ref<engine::ui::UISprite> SkillIcon;
  engine::Ref<UIDrag> drag;
  engine::Ref<CharSkillUICtl> charskilldes;
  engine::Ref<engine::ui::UISprite> Rank;
  engine::Ref<engine::GameObject> close, play;
  engine::Ref<engine::GameObject> SkillBtn, UseSkillBtn, UseSkillPanelCloseBtn;

  template <class A>
  void Fields(A& a) {
    // The base class lists its own fields here; without this call the visitor would not see them.
    UIBaseScreen::Fields(a);
    a("headViewGameObj", headViewGameObj);
    a("characterAnchor", characterAnchor);
    a("characterNameLbl", characterNameLbl);
    a("characterGrid", characterGrid);
    a("scrollPanel", scrollPanel);
    a("dummyObject", dummyObject);
    a("selectSound", selectSound);
    a("characterThemeNewShifter", characterThemeNewShifter);
    a("_characterSelectButton", _characterSelectButton);
    // The keys are plain strings that repeat the member names, odd spelling included, so renaming
    // a member does not rename its key.
    a("SkillVeiw", SkillVeiw);
    a("SkillNewTip", SkillNewTip);
    a("SkillIcon", SkillIcon);
    a("drag", drag);
    a("charskilldes", charskilldes);
    a("Rank", Rank);
    a("close", close);
    a("play", play);
    a("SkillBtn", SkillBtn);
    a("UseSkillBtn", UseSkillBtn);
    a("UseSkillPanelCloseBtn", UseSkillPanelCloseBtn);
  }
  static void Methods(engine::MethodTable<CharacterScreen>& m);

  CenterOnChild* _centerer = nullptr;
  // Same element type as the manager's GetCharacterList: a character with a copy of its record,
  // which is a default Model when the table has none.
  std::vector<std::pair<Characters::CharacterType, Characters::Model>> _characterList;
  std::vector<engine::Ref<OverlayIndex>> characterIndices;
  std::vector<engine::Ref<CharacterHead>> characterModels;
  bool _hasInited = false, _hasShownModel = false, _charactersEnabled = true,
       _popupActive = false, show = true;
  // Static, so CharacterScreenManager::SelectCharacter can set it without having a screen at hand.
  // It is set before the selection event is raised, so listeners already find it true.
  static bool forceCenterOnCurrentlySelectedCharacter;
  // The scene picker's play-button hint is due: set when the lesson's play button is pressed.
  static bool& GoBtnTutorial();

  void Init() override;
  void Show() override;
  void Hide() override;
  void AfterShow() override {}
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  void ScrollClicked(engine::Vector2 pos) override;
  void OnHandleDir(SwipeDir dir);
  // Takes the arguments of the manager's unlock event. That event is raised after SelectCharacter,
  // so the bought character is already the one in play by then.
  void OnCharacterUnlocked(Characters::CharacterType type, int themeIndex);
  void UpdateSelectedCharacter();
  void ThemeButtonClicked(int index);
  void ChangeCurrentCharacterShow(Characters::CharacterType type, int themeIndex);
  void CenterScrollOnCharacterType(Characters::CharacterType type);
  // The carousel position of a character (clamped with a warning); -1 without cells.
  int CellIndexOf(Characters::CharacterType type) const;
  // CellIndexOf can answer -1, so its result needs a check before it is treated as a carousel
  // position.
  engine::Transform* Cell(int index) const;

  void ButtonLeft();
  void ButtonRight();
  void ShowSkill();
  void CloseSkill();
  void OnCloseClick();
  void OnRankClick();
  void OnPlayClick();

  // The tutorial's steps 3 to 5 (the copies' clicks).
  void TutorialCloseSkill();
  void TutorialPlay();
  void TutorialGo();

 private:
  engine::Routine DelayedCentre();
  void BuildCarousel();
  void SelectScaleHeads();
  void RefreshSkillIcon();
  void RefreshIndices();
  void SkillButtonTutorial();
  void DropTutorialCopies();
  engine::GameObject* CopyForTutorial(engine::GameObject* original, engine::Transform* parent,
                                      bool reparentToScreen);
  engine::Vector3 FingerOffset() const;
  // Ids of the kind the manager's Add functions return; its Remove functions take the id and not
  // the handler, so losing one means the handler cannot be taken off.
  engine::Event<>::Id unlockedId_ = 0, selectedId_ = 0, themeId_ = 0;
  std::vector<engine::Ref<engine::GameObject>> tutorialCopies_;
};
