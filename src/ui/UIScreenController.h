#pragma once
// Navigation of the whole game. Screens and popups are opened by the name of their template
// ("Prefabs/screens/<name>", "Prefabs/popups/<name>"), loaded once and kept.
//
// Screens form a stack: the top one is shown; a change hides the old top first and shows the new
// one when the old one has finished hiding. Popups form a queue: the front one is in front and
// has the focus; QueuePopup waits its turn, PushPopup goes in front at once (its panels raised
// above the previous front popup's).
//
// It also saves the profile when the application is paused or loses focus and freezes a live
// run, showing the pause screen when the application comes back.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "src/profile/CelebrationReward.h"
#include "src/ui/UIBaseScreen.h"
#include "src/ui/UIMessageHelper.h"

class UIScreenController : public engine::Component {
  ENGINE_COMPONENT(UIScreenController)

 public:
  ENGINE_NESTED_ENUM(DeviceType, int, Android, iPhone, iPad, iPhoneX)

  engine::Ref<engine::GameObject> backgroundAnchor, screenAnchor, popupAnchor, superPopupAnchor;
  engine::Ref<engine::Camera> CameraOverlay2d;
  engine::Ref<engine::ui::UIRoot> root;
  engine::Ref<engine::GameObject> MenuElements3D;
  bool LoadMenuOnStart = false;
  std::string FloatingTextFont = "DejaVuSans-Bold";
  std::string lilitaRegularFont = "DejaVuSans-Bold";
  std::string titanRegularFont = "DejaVuSans";
  engine::ui::UILabel::FontStyle style = engine::ui::UILabel::FontStyle::Normal;
  engine::Ref<UIMessageHelper> messageHelper;
  bool doSaveAndDelayRemainingPopups = false;
  bool ignoreLastPopupClosed = false;

  template <class A>
  void Fields(A& a) {
    a("backgroundAnchor", backgroundAnchor);
    a("screenAnchor", screenAnchor);
    a("popupAnchor", popupAnchor);
    a("superPopupAnchor", superPopupAnchor);
    a("CameraOverlay2d", CameraOverlay2d);
    a("root", root);
    a("MenuElements3D", MenuElements3D);
    a("LoadMenuOnStart", LoadMenuOnStart);
    a("FloatingTextFont", FloatingTextFont);
    a("lilitaRegularFont", lilitaRegularFont);
    a("titanRegularFont", titanRegularFont);
    a("style", style);
    a("messageHelper", messageHelper);
    a("doSaveAndDelayRemainingPopups", doSaveAndDelayRemainingPopups);
    a("ignoreLastPopupClosed", ignoreLastPopupClosed);
  }
  static void Methods(engine::MethodTable<UIScreenController>& m);

  // Runtime state.
  std::map<std::string, engine::Ref<UIBaseScreen>> _cachedScreens;
  std::vector<std::string> _screenStack;  // top = last
  std::vector<std::string> _popupQueue;   // front = first
  std::vector<std::string> _delayedPopups;
  bool _popupActive = false;
  bool _gameIsFocused = true;
  bool _isApplicationResuming = false;
  std::vector<std::string> _screenNamesWithoutBackground{"FrontUI", "IngameUI"};
  DeviceType curDeviceType = DeviceType::Android;
  float bannerHeight = 0;
  std::string text = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  int size = 16;

  // The controller of the loaded scenes, searched for again once the last one has gone.
  static UIScreenController* Instance();
  static bool isInstanced;
  // Set by the run controller from a run's intro until its camera move ends; pause and focus
  // events are ignored meanwhile.
  static bool isGetBtnPressed;
  static engine::Event<>& OnApplicationResumed();

  engine::Event<std::string> OnPopupShown, OnPopupClosed, OnChangedScreen;
  engine::Event<> OnLastPopupClosed;

  // Screens.
  // The run rules first ("PauseUI" and "IngameUI" are refused in some states); true when the
  // change was made or started.
  bool PushScreen(const std::string& name);
  void SwitchScreen(const std::string& name);
  void BackToPrevious();
  // Goes back when the screen below the top one is `name` (so a visit does not grow the
  // stack); false, and nothing done, otherwise.
  bool BackToIfBelow(const std::string& name);
  // Empty when the stack is empty.
  std::string GetTopScreenName() const;
  UIBaseScreen* GetScreenFromCache(const std::string& name) const;
  void GameOverTriggered();
  void ShowMainMenu();
  void GoToMainMenuFromGame(engine::GameObject* sender = nullptr);

  // Popups.
  void QueuePopup(const std::string& name);
  void PushPopup(const std::string& name);
  // Closes the front popup whatever the name (a different name is only warned about).
  void ClosePopup(const std::string& name = {});
  void CloseAllPopups();
  // Closes the named popup wherever it stands in the queue; nothing when it is not queued.
  void CloseQueuedPopup(const std::string& name) { CloseNamedPopup(name, false); }
  void CloseActivePopups(const std::string& popupToStopAt);
  void QueuePopupRightAfterCurrentActivePopup(const std::string& name);
  void QueueChest();
  void QueueUnlockCharacterChest();
  void SaveAndDelayPopups();
  void RequeueDelayedPopups();
  std::string GetCurrentPopupName() const;
  bool isShowingPopup() const { return !_popupQueue.empty(); }
  bool IsPopupQueueEmpty() const { return _popupQueue.empty(); }
  bool IsPopupAlreadyQueued(const std::string& name) const;
  void ActivateAnchors(bool on);

  // Other operations.
  bool CheckNetwork() const { return true; }
  bool GameIsFocused() const { return _gameIsFocused; }
  static void LogError(const std::string& message, const engine::Object* context = nullptr);
  void ReadyTutorial();
  void ShowTutorial(engine::GameObject* button, engine::Vector3 offset, float angle);
  void ShowTutorialNew(engine::GameObject* button, engine::Vector3 offset, float angle,
                       engine::Vector3 position, float scale);
  void HideTutorial();
  void AddToPRForCharacter(Characters::CharacterType type, int themeIndex);
  void AddUnlockForCharacterToReward(Characters::CharacterType type, int themeIndex);
  void AddToPRForHelmet(Helmets::HelmType type);
  void AddUnlockForHelmetToReward(Helmets::HelmType type);
  void PayoutCelebrationReward(const CelebrationReward& reward);
  void SpawnCollectText(engine::Vector3 startPosition, const std::string& text);
  void RecalculateViewportRectForClipCamera(engine::Camera* camera, bool popupSizedClip);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  UIBaseScreen* LoadScreenToCache(const std::string& name, bool popup);
  UIBaseScreen* LoadOverlay(const std::string& name);
  bool TemplateExists(const std::string& name, bool popup) const;
  void ChangeScreen(const std::string& name);
  void ContinueChange();
  void ShowScreen(const std::string& name);
  void SetBackground(const std::string& name);
  void ActivateNextPopup(const std::string& previousFront);
  void CloseNamedPopup(std::string name, bool front);
  void PopupClosed(std::string name);
  UIBaseScreen* TopScreen() const;
  void DismissMessageLabel();
  engine::Routine ShowMainMenuRoutine();
  engine::Routine GoToMainMenuRoutine();
  engine::Routine FloatingTextRoutine(engine::Ref<engine::ui::UILabel> label);
  engine::Routine FadeLabel(engine::Ref<engine::ui::UILabel> label, float to, float seconds);
  engine::Routine MoveLabel(engine::Ref<engine::ui::UILabel> label, float up, float seconds);

  std::string pendingChange_;  // the screen to show once the old top has hidden
  bool frozeRun_ = false;      // the focus loss set the time scale to 0
  float scaleBeforeFreeze_ = 1;
};
