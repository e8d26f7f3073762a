#pragma once
// STAND-IN SEAM, to be removed: what the UI framework asks of neighbours. Most entries are now
// thin calls into the real classes (Game, Running, GameCamera, CharacterRendering,
// SaveMeManager, TasksManager, PurchaseHandler, GameStats, LoadScene, GlobalInit). The state
// below answers only for what is not built yet, and for LoadScene and GlobalInit in scenes
// opened without them: DebugShow, GlobalShow, TrialManager.End and
// preUseTryRole, the picture of ServerManager, the anchors of UIModelController,
// and HelmScreen's resetHelmAnimation. When one lands, replace
// its body with the real call and delete its state.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/pickups/PropType.h"
#include "src/run/RunTypes.h"

namespace engine {
class GameObject;
}
class UIBaseScreen;

namespace ui_neighbours {

// The answers of the missing neighbours; one per world, so tests start clean.
struct Standin {
  // App frame.
  bool loadFinished = true;    // LoadScene.finished
  bool firstEnvIsMine = true;  // GlobalInit.firstEnvType == Mine
  bool debugOverlay = true;    // DebugShow.willShowDebugInfoByGUI
  // Rewards, server, meta and run screens.
  bool taskInMoving = false;           // GlobalShow.TaskInMoving
  bool preUseTryRole = false;          // TrialManager.preUseTryRole
  bool hasPicture = false;             // ServerManager.PictureUrl exists
  bool modelAnchorsActive = true;      // UIModelController's anchors
  bool menuModelsIdle = true;          // CharacterModel idle animations under MenuElements3D
  bool helmResetAnimation = false;     // HelmScreen.resetHelmAnimation
  engine::Event<> onPictureUrlChange;  // ServerManager picture change
  // Actions asked of the missing neighbours, in order ("TrialManager.End" ...).
  std::vector<std::string> calls;
};
Standin& Get();

// Game
bool RunControllerExists();
bool RunnerDead();
bool RunningPausedWithGameCamera();
void SetWasButtonClicked();
void SetLastScreenName(const std::string& name);
void StartGame();
void StartNewRun(bool fromTry);
void StartTopMenu();
void TriggerPause(bool paused);
void ResetTest(bool quit);
float GetExpCoefficient(int level);
DoubleSkillType CurrentSkillType();
// CharacterRendering, SaveMeManager
void SetMainCharShadow(bool on);
void ResetSaveMeForNewRun();
// TutorialPanel, on the loaded overlay
void TutorialReady(UIBaseScreen* overlay);
void TutorialShow(UIBaseScreen* overlay, engine::GameObject* control, engine::Vector3 offset,
                  float angle);
void TutorialShowNew(UIBaseScreen* overlay, engine::GameObject* control, engine::Vector3 offset,
                     float angle, engine::Vector3 position, float scale);
void TutorialHide(UIBaseScreen* overlay);
// LoadScene, GlobalInit, DebugShow
bool LoadFinished();
bool FirstEnvIsMine();
void HideDebugOverlay();
// TasksManager
void SetTasksInRun(bool inRun);
// TrialManager
void TrialEnd();
void SetPreUseTryRole(bool on);
// GlobalShow
bool TaskInMoving();
// OrbisSdk: the real call now; callers may call OrbisSdk::FisrtStatic directly.
void FisrtStatic(const std::string& eventName);
// GameStats
bool GuideNewVersion();
void SetGuideNewVersion(bool on);
void AddGameoverMenuBackMainTimes(int n);
// PurchaseHandler
int AddOnUpgradePurchase(std::function<void(PropType)> handler);
void RemoveOnUpgradePurchase(int id);
// ServerManager
bool HasPictureUrl();
int RegisterOnPictrueUrlChange(std::function<void()> handler);
void UnregisterOnPictrueUrlChange(int id);
// TasksManager events
int AddOnTaskComplete(std::function<void(std::string)> handler);
void RemoveOnTaskComplete(int id);
int AddOnTaskSetComplete(std::function<void()> handler);
void RemoveOnTaskSetComplete(int id);
// UIModelController anchors and the menu stage's character models
void SetModelAnchorsActive(bool on, engine::GameObject* menuElements, bool startIdle);
// GameOverScreen, HelmScreen
void GameOverSetupAfterChest(UIBaseScreen* gameOverScreen);
void HelmScreenResetAnimation(UIBaseScreen* helmScreen);

}  // namespace ui_neighbours
