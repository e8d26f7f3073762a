#pragma once
// The 3D character previews of the menus and popups: each is a copy of one model template,
// dressed as a character and outfit, placed under one of the anchors with the pose
// UIPosScalesAndAtlas holds for its kind. Selecting for play sets the profile's selection and
// shows it on the runner's model.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "src/profile/Helmets.h"
#include "src/profile/Characters.h"

class CharacterModel;

class UIModelController : public engine::Component {
  ENGINE_COMPONENT(UIModelController)

 public:
  ENGINE_NESTED_ENUM(ModelScreen, int, Character, GameOver, TrialRolePopup, TrialHelmetPopup,
                     Popup, Helms, CelebrationCharacterUnlock, CelebrationHelmUnlock,
                     CelebrationHighScore, DuelResultPopup, CelebrationTopRun, DailyTipPopup)

  engine::Ref<engine::GameObject> CharacterAnchor, GameOverAnchor, CelebrationPopupAnchor,
      TutorialPopupAnchor, PauseScreenAnchor;
  // The model template (it carries a CharacterModel), by resource path.
  std::string ModelPrefab = "Prefabs/Run/Runner";

  template <class A>
  void Fields(A& a) {
    a("CharacterAnchor", CharacterAnchor);
    a("GameOverAnchor", GameOverAnchor);
    a("CelebrationPopupAnchor", CelebrationPopupAnchor);
    a("TutorialPopupAnchor", TutorialPopupAnchor);
    a("PauseScreenAnchor", PauseScreenAnchor);
    a("ModelPrefab", ModelPrefab);
  }

  engine::Ref<CharacterModel> _cachedActiveModel;
  ModelScreen _currentActivatedScreenModel = ModelScreen::Character;
  Characters::CharacterType _currentCharacterShownModel = Characters::CharacterType::slick;
  int _currentCThemeShownIndex = 0;
  bool isShownInCelebrate = false;

  // The controller of the loaded scenes, or null.
  static UIModelController* Instance();
  void Awake() override;

  // Makes the character and outfit the ones the player runs with (no controller needed).
  static void SelectCharacterForPlay(Characters::CharacterType type, int themeIndex);

  void ShowMenuCharacterModel(Characters::CharacterType type, int themeIndex);
  void SelectThemeForCurrentCharacterModel(int themeIndex);
  void ActivateHelmetModel();
  engine::GameObject* ShowCharacterInCelebration(Characters::CharacterType type, int themeIndex,
                                                 ModelScreen screen);
  void ActivateCelebrationHelmWithStripes(Helmets::HelmType helmType, ModelScreen screen);
  void ActivateTrailRoleModel(Characters::CharacterType type, int themeIndex);
  void ActivateTrailHelmetModel(Helmets::HelmType) {}
  void ActivateDailyRoleModel(Characters::CharacterType type, int themeIndex);
  void ActivateTutorialPopup(bool active);
  void DeactivateCelebrationPopupModels();
  void ClearModels();
  void ShowHelmetMenuModel(Helmets::HelmType, bool) {}
  // Shows or hides the screen previews (character and game-over anchors) while a popup is in
  // front; the popups' own anchors stay.
  void ActivateAnchors(bool on);

  Characters::CharacterType currentCharacterModelShown() const {
    return _currentCharacterShownModel;
  }
  int currentCThemeShownIndex() const { return _currentCThemeShownIndex; }
  CharacterModel* cachedActiveModel() const;

  // The preview request: a new model of that character and outfit for a kind that has one
  // (its anchor and pose by the kind), else none.
  engine::GameObject* _ActivateModel(Characters::CharacterType type, int themeIndex,
                                     ModelScreen screen);
};
