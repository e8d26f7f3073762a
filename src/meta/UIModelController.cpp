/*
 * Builds preview models on request and keeps a reference to the one in use. The menu request can
 * redress that model in place; the other previews go straight to _ActivateModel, which picks the
 * anchor and pose by screen kind, copies the template and dresses the copy. Celebration requests
 * raise isShownInCelebrate just before that call, so that the models already on show survive the
 * next build. Selection for play runs apart from this: it writes the profile and then updates the
 * runner.
 */
#include "src/meta/UIModelController.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterModelSample.h"
#include "src/run/SceneInstance.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(UIModelController)

namespace {

using widget_ops::SetLayerRecursively;

void DestroyChildren(engine::GameObject* anchor) {
  if (!anchor) return;
  // Walks a copy of the child list, so that destroying children cannot disturb the loop.
  for (engine::Transform* c : std::vector<engine::Transform*>(anchor->transform()->Children()))
    engine::Destroy(c->gameObject());
}

}  // namespace

UIModelController* UIModelController::Instance() { return SceneInstance<UIModelController>(); }

void UIModelController::Awake() { SetSceneInstance(this); }

void UIModelController::SelectCharacterForPlay(Characters::CharacterType type, int themeIndex) {
  PlayerInfo& profile = PlayerInfo::Instance();
  // The profile is written first: the runner's model is asked to change without being told the
  // character or outfit, so the choice must already be stored there.
  profile.currentCharacter(type);
  profile.currentThemeIndex(themeIndex);
  // The runner's model shows the choice at once, on the menu stage and in the next run.
  if (Character* c = Character::Instance())
    if (CharacterModel* model = c->characterModel.Get()) {
      model->ChangeCharacterOfPlayByPlayerInfo();
      model->StartIdleAnimations();
    }
}

CharacterModel* UIModelController::cachedActiveModel() const { return _cachedActiveModel.Get(); }

engine::GameObject* UIModelController::_ActivateModel(Characters::CharacterType type,
                                                      int themeIndex, ModelScreen screen) {
  // A remembered model means a clean start, with the four preview anchors emptied. A celebration
  // request skips this, so the screen's model is still there when the celebration closes. The flag
  // counts for one request and is lowered before any early return, so a request that builds
  // nothing uses it up too.
  if (_cachedActiveModel && !isShownInCelebrate) ClearModels();
  isShownInCelebrate = false;
  std::string modelName = CharacterModelName(type);
  // ShowMenuCharacterModel compares this kind. After a celebration it is no longer Character, so
  // the next menu request builds a new model instead of redressing the remembered one.
  _currentActivatedScreenModel = screen;
  UIPosScalesAndAtlas* pos = UIPosScalesAndAtlas::Instance();
  if (!pos) return nullptr;
  engine::GameObject* anchor = nullptr;
  engine::Vector3 p, s, r;
  // The defaults suit an ordinary preview: remembered and idling. The cases below change only what
  // differs; the high-score celebration, for example, is not remembered and plays its own
  // animation instead of the idle one.
  bool cache = true, idle = true, highScore = false;
  switch (screen) {
    case ModelScreen::Character:
      anchor = CharacterAnchor.Get();
      p = pos->characterScreenCharacterModelLocalPos, s = pos->characterScreenCharacterModelLocalScl,
      r = pos->characterScreenCharacterModelLocalRot;
      break;
    case ModelScreen::TrialRolePopup:
      anchor = TutorialPopupAnchor.Get();
      p = pos->tryCharacterModelLocalPos, s = pos->tryCharacterModelLocalScl,
      r = pos->tryCharacterModelLocalRot;
      break;
    case ModelScreen::Helms:
      anchor = CharacterAnchor.Get();
      p = pos->helmetScreenCharacterModelLocalPos, s = pos->helmetScreenCharacterModelLocalScl,
      r = pos->helmetScreenCharacterModelLocalRot;
      idle = false;
      break;
    case ModelScreen::CelebrationCharacterUnlock:
      anchor = TutorialPopupAnchor.Get();
      p = pos->celebrationCharacterUnlockCharacterModelLocalPos,
      s = pos->celebrationCharacterUnlockCharacterModelLocalScl,
      r = pos->celebrationCharacterUnlockCharacterModelLocalRot;
      // Not remembered, so _cachedActiveModel keeps pointing at the model of the screen behind the
      // celebration.
      cache = false;
      break;
    case ModelScreen::CelebrationHighScore:
      anchor = TutorialPopupAnchor.Get();
      p = pos->celebrationHighScoreCharacterModelLocalPos,
      s = pos->celebrationHighScoreCharacterModelLocalScl,
      r = pos->celebrationHighScoreCharacterModelLocalRot;
      cache = false, idle = false, highScore = true;
      break;
    case ModelScreen::DailyTipPopup:
      anchor = TutorialPopupAnchor.Get();
      p = pos->dailyCharacterModelLocalPos, s = pos->dailyCharacterModelLocalScl,
      r = pos->dailyCharacterModelLocalRot;
      break;
    default:
      // Kinds without a case, such as GameOver or DuelResultPopup, have no pose here and give
      // null.
      return nullptr;
  }
  if (!anchor) return nullptr;
  if (!engine::Resources::Exists(ModelPrefab)) {
    engine::Log::Error("UIModelController: no model template at " + ModelPrefab, this);
    return nullptr;
  }
  engine::GameObject* go = engine::Resources::Instantiate(ModelPrefab, anchor->transform());
  if (!go) return nullptr;
  go->transform()->SetLocalPosition(p);
  SetLayerRecursively(go, anchor->Layer());
  go->transform()->SetLocalScale(s);
  go->transform()->SetLocalEulerAngles(r);
  CharacterModel* model = go->GetComponent<CharacterModel>();
  if (model) {
    model->ChangeCharacterModel(modelName, themeIndex);
    model->HideAllPowerups();
    model->HideBlobShadow();
    if (idle) model->StartIdleAnimations();
    if (highScore) model->StartHighScoreAnimations();
    // Parts the dressing switched on take the anchor's layer too.
    SetLayerRecursively(go, anchor->Layer());
  }
  if (cache) _cachedActiveModel = model;
  return go;
}

void UIModelController::ShowMenuCharacterModel(Characters::CharacterType type, int themeIndex) {
  // Nothing to do only if the character, the outfit, a live model and the screen kind all match.
  // The last two matter because the remembered numbers outlive the model, for instance after
  // ClearModels.
  if (type == _currentCharacterShownModel && themeIndex == _currentCThemeShownIndex &&
      _cachedActiveModel && _currentActivatedScreenModel == ModelScreen::Character)
    return;
  _currentCharacterShownModel = type;
  _currentCThemeShownIndex = themeIndex;
  // A live model on the character screen is redressed instead of rebuilt: going from outfit 0 to 1
  // of the same character ends here. Powerups, shadow, idle animation and layer are set again
  // because the dressing may have switched parts on.
  if (CharacterModel* m = _cachedActiveModel.Get();
      m && _currentActivatedScreenModel == ModelScreen::Character) {
    m->ChangeCharacterModel(CharacterModelName(type), themeIndex);
    m->HideAllPowerups();
    m->HideBlobShadow();
    m->StartIdleAnimations();
    if (CharacterAnchor) SetLayerRecursively(m->gameObject(), CharacterAnchor->Layer());
    return;
  }
  _ActivateModel(type, themeIndex, ModelScreen::Character);
}

void UIModelController::SelectThemeForCurrentCharacterModel(int themeIndex) {
  _currentCThemeShownIndex = themeIndex;
  // The outfit goes with the character last previewed, which need not be the one in the profile,
  // so this call can change the played character as well.
  SelectCharacterForPlay(_currentCharacterShownModel, themeIndex);
}

void UIModelController::ActivateHelmetModel() {
  PlayerInfo& p = PlayerInfo::Instance();
  // The preview state is taken back from the profile, so the helmet screen shows the character
  // being played and not the one last browsed.
  _currentCharacterShownModel = p.currentCharacter();
  _currentCThemeShownIndex = p.currentThemeIndex();
  _ActivateModel(_currentCharacterShownModel, _currentCThemeShownIndex, ModelScreen::Helms);
}

engine::GameObject* UIModelController::ShowCharacterInCelebration(Characters::CharacterType type,
                                                                  int themeIndex,
                                                                  ModelScreen screen) {
  // Must be set before the call, which reads the flag and lowers it.
  isShownInCelebrate = true;
  return _ActivateModel(type, themeIndex, screen);
}

void UIModelController::ActivateCelebrationHelmWithStripes(Helmets::HelmType, ModelScreen screen) {
  isShownInCelebrate = true;
  PlayerInfo& p = PlayerInfo::Instance();
  // A high score belongs to the character being played; the other kinds show the character last
  // previewed. The helm type is unnamed because the model does not depend on it here.
  if (screen == ModelScreen::CelebrationHighScore)
    _ActivateModel(p.currentCharacter(), p.currentThemeIndex(), screen);
  else
    _ActivateModel(_currentCharacterShownModel, p.currentThemeIndex(), screen);
}

void UIModelController::ActivateTrailRoleModel(Characters::CharacterType type, int themeIndex) {
  _ActivateModel(type, themeIndex, ModelScreen::TrialRolePopup);
}

void UIModelController::ActivateDailyRoleModel(Characters::CharacterType type, int themeIndex) {
  _ActivateModel(type, themeIndex, ModelScreen::DailyTipPopup);
}

void UIModelController::ActivateTutorialPopup(bool active) {
  engine::GameObject* anchor = TutorialPopupAnchor.Get();
  if (!anchor) return;
  // The anchor is switched before the walk, so on opening the idle animations start on objects
  // that are already active.
  anchor->SetActive(active);
  // Visits the children before the object itself, at any depth, and includes the anchor.
  std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
    for (engine::Transform* c : t->Children()) walk(c);
    if (CharacterModel* m = t->gameObject()->GetComponent<CharacterModel>()) {
      if (active)
        m->StartIdleAnimations();
      else
        m->StopIdleAnimations();
    }
  };
  walk(anchor->transform());
}

void UIModelController::DeactivateCelebrationPopupModels() {
  isShownInCelebrate = false;
  // Both celebration kinds that _ActivateModel can build stand under this anchor, so emptying it
  // is enough and the character screen's model stays.
  DestroyChildren(TutorialPopupAnchor.Get());
}

void UIModelController::ClearModels() {
  // The reference goes first, so nothing can redress a model that is about to be destroyed.
  _cachedActiveModel = nullptr;
  DestroyChildren(CharacterAnchor.Get());
  DestroyChildren(GameOverAnchor.Get());
  DestroyChildren(TutorialPopupAnchor.Get());
  DestroyChildren(CelebrationPopupAnchor.Get());
}

void UIModelController::ActivateAnchors(bool on) {
  // TutorialPopupAnchor is left out because ActivateTutorialPopup switches it together with its
  // animations. Anchors that are not set are skipped.
  for (engine::GameObject* a : {CharacterAnchor.Get(), GameOverAnchor.Get(),
                                CelebrationPopupAnchor.Get()})
    if (a) a->SetActive(on);
  // The pause screen's anchor only comes back on.
  if (on)
    if (engine::GameObject* a = PauseScreenAnchor.Get()) a->SetActive(true);
}
