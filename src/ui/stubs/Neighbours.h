#pragma once
// STAND-IN SEAM, to be removed: what the UI framework asks of classes (or members) that other
// subsystems have not built yet. Each function names the call it stands for; its body is the
// least working form. When the real member exists, replace the body with the real call (or
// the call sites with it) and delete the stand-in state it used.
//
// Stand-ins for: Game, Character, GameCamera, CharacterRendering, CharacterModel, SaveMeManager,
// TutorialPanel (run core); LoadScene, GlobalInit, DebugShow (app frame); PurchaseHandler and
// the missing members of TasksManager (profile); the anchors of UIModelController (meta);
// GlobalShow, TrialManager.End and preUseTryRole (rewards); the picture of ServerManager
// (server); GameStats.GuideNewVersion and GameoverMenuBackMainTimes;
// GameOverScreen.SetupAfterChest (run screens); HelmScreen.resetHelmAnimation (meta).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/pickups/PropType.h"

namespace engine {
class GameObject;
}
class UIBaseScreen;

// The tap skill of a run (Part of the pickups subsystem), by name in "CurrentSkillType".
ENGINE_ENUM(DoubleSkillType, int, Sprint, Shield, GetGold, AddScore, AddGems, Magnet, SuperSprint)

namespace ui_neighbours {

// The answers of the missing neighbours; one per world, so tests start clean.
struct Standin {
  // Run controller and runner.
  bool runController = false;                              // Game.Instance exists
  bool runnerDead = false;                                 // Game.isDead
  bool runningPaused = false;                              // Character.running.Pause
  bool gameCameraEnabled = false;                          // GameCamera.Camera enabled
  bool wasButtonClicked = false;                           // Game.wasButtonClicked
  std::string lastScreenName;                              // Game.lastScreenName
  DoubleSkillType currentSkill = DoubleSkillType::Sprint;  // Game.CurrentSkillType
  // App frame.
  bool loadFinished = true;    // LoadScene.finished
  bool firstEnvIsMine = true;  // GlobalInit.firstEnvType == Mine
  bool debugOverlay = true;    // DebugShow.willShowDebugInfoByGUI
  // Profile, rewards and run statistics.
  bool tasksInRun = false;                    // TasksManager.inRun
  bool taskInMoving = false;                  // GlobalShow.TaskInMoving
  bool preUseTryRole = false;                 // TrialManager.preUseTryRole
  bool guideNewVersion = false;               // GameStats.GuideNewVersion
  int gameoverMenuBackMainTimes = 0;          // GameStats.GameoverMenuBackMainTimes
  bool hasPicture = false;                    // ServerManager.PictureUrl exists
  bool modelAnchorsActive = true;             // UIModelController's anchors
  bool menuModelsIdle = true;                 // CharacterModel idle animations under MenuElements3D
  bool helmResetAnimation = false;            // HelmScreen.resetHelmAnimation
  engine::Event<std::string> onTaskComplete;  // TasksManager.onTaskComplete
  engine::Event<> onTaskSetComplete;          // TasksManager.onTaskSetComplete
  engine::Event<PropType> onUpgradePurchase;  // PurchaseHandler upgrade-purchase event
  engine::Event<> onPictureUrlChange;         // ServerManager picture change
  // Actions asked of the missing neighbours, in order ("StartGame", "TriggerPause(false)" ...).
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
