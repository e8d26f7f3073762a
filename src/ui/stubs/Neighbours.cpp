#include "src/ui/stubs/Neighbours.h"

#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "src/app/GlobalInit.h"
#include "src/app/LoadScene.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PurchaseHandler.h"
#include "src/profile/TasksManager.h"
#include "src/run/CharacterRendering.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/GameStats.h"
#include "src/run/Running.h"
#include "src/run/SaveMeManager.h"
#include "src/ui/GameOverScreen.h"
#include "src/ui/TutorialPanel.h"

namespace ui_neighbours {

Standin& Get() {
  return engine::World::Current().Service<Standin>();
}

namespace {
void Call(std::string what) {
  Get().calls.push_back(std::move(what));
}
// Removing a listener while the world goes away must not build the service again.
template <class T>
T* Existing() {
  engine::World* w = engine::World::TryCurrent();
  return w ? w->FindService<T>() : nullptr;
}
}  // namespace

// ---- Game ----
bool RunControllerExists() {
  return Game::Instance() != nullptr;
}
bool RunnerDead() {
  Game* g = Game::Instance();
  return g && g->isDead;
}
bool RunningPausedWithGameCamera() {
  Running* running = Running::Instance();
  if (!running || !running->Pause()) return false;
  GameCamera* cam = GameCamera::Instance();
  engine::Camera* camera = cam ? cam->Camera() : nullptr;
  return camera && camera->enabled();
}
void SetWasButtonClicked() {
  if (Game* g = Game::Instance()) g->wasButtonClicked = true;
}
void SetLastScreenName(const std::string& name) {
  if (Game* g = Game::Instance()) g->lastScreenName = name;
}
void StartGame() {
  if (Game* g = Game::Instance()) g->StartGame();
}
void StartNewRun(bool fromTry) {
  if (Game* g = Game::Instance()) g->StartNewRun(fromTry);
}
void StartTopMenu() {
  if (Game* g = Game::Instance()) g->StartTopMenu();
}
void TriggerPause(bool paused) {
  if (Game* g = Game::Instance()) g->TriggerPause(paused);
}
void ResetTest(bool quit) {
  if (Game* g = Game::Instance()) g->ResetTest(quit);
}
float GetExpCoefficient(int level) {
  return Game::GetExpCoefficient(level);
}
DoubleSkillType CurrentSkillType() {
  if (Game* g = Game::Instance()) return g->CurrentSkillType();
  std::string name = engine::Prefs::GetString("CurrentSkillType", "Sprint");
  return engine::ParseEnum<DoubleSkillType>(name).value_or(DoubleSkillType::Sprint);
}

// ---- CharacterRendering, SaveMeManager ----
void SetMainCharShadow(bool on) {
  if (CharacterRendering* r = CharacterRendering::Instance()) r->SetMainCharShadow(on);
}
void ResetSaveMeForNewRun() {
  SaveMeManager::ResetSaveMeForNewRun();
}

// ---- TutorialPanel ----
void TutorialReady(UIBaseScreen* overlay) {
  Call("TutorialPanel.Ready");
  if (auto* t = dynamic_cast<TutorialPanel*>(overlay)) t->Ready();
}
void TutorialShow(UIBaseScreen* overlay, engine::GameObject* control, engine::Vector3 offset,
                  float angle) {
  Call("TutorialPanel.Show");
  if (auto* t = dynamic_cast<TutorialPanel*>(overlay)) t->Show(control, offset, angle);
}
void TutorialShowNew(UIBaseScreen* overlay, engine::GameObject* control, engine::Vector3 offset,
                     float angle, engine::Vector3 position, float scale) {
  Call("TutorialPanel.ShowNew");
  if (auto* t = dynamic_cast<TutorialPanel*>(overlay))
    t->ShowNew(control, offset, angle, position, scale);
}
void TutorialHide(UIBaseScreen* overlay) {
  Call("TutorialPanel.Hide");
  if (auto* t = dynamic_cast<TutorialPanel*>(overlay)) t->HideFinger();
}

// ---- LoadScene, GlobalInit, DebugShow (not built yet) ----
bool LoadFinished() {
  // Scenes opened without the launch's loading screen (tools, tests) have nothing to wait for.
  return Get().loadFinished && (LoadScene::finished() || !LoadScene::everCreated());
}
bool FirstEnvIsMine() {
  if (GlobalInit* g = GlobalInit::Instance()) return g->firstEnvType() == EnvType::Mine;
  return Get().firstEnvIsMine;
}
void HideDebugOverlay() {
  Get().debugOverlay = false;
}

// ---- TasksManager ----
void SetTasksInRun(bool inRun) {
  TasksManager::Instance().inRun(inRun);
}

// ---- TrialManager, GlobalShow (members not built yet) ----
void TrialEnd() {
  Call("TrialManager.End");
}
void SetPreUseTryRole(bool on) {
  Get().preUseTryRole = on;
}
bool TaskInMoving() {
  return Get().taskInMoving;
}
void FisrtStatic(const std::string& eventName) {
  OrbisSdk::FisrtStatic(eventName);
}

// ---- GameStats ----
bool GuideNewVersion() {
  return GameStats::GuideNewVersion();
}
void SetGuideNewVersion(bool on) {
  GameStats::GuideNewVersion(on);
}
void AddGameoverMenuBackMainTimes(int n) {
  GameStats::Instance().GameoverMenuBackMainTimes += n;
}

// ---- PurchaseHandler ----
int AddOnUpgradePurchase(std::function<void(PropType)> handler) {
  return static_cast<int>(PurchaseHandler::Instance().AddOnUpgradePurchase(std::move(handler)));
}
void RemoveOnUpgradePurchase(int id) {
  if (auto* p = Existing<PurchaseHandler>()) p->RemoveOnUpgradePurchase(id);
}

// ---- ServerManager picture (not built yet) ----
bool HasPictureUrl() {
  return Get().hasPicture;
}
int RegisterOnPictrueUrlChange(std::function<void()> handler) {
  return static_cast<int>(Get().onPictureUrlChange.Add(std::move(handler)));
}
void UnregisterOnPictrueUrlChange(int id) {
  if (auto* s = Existing<Standin>()) s->onPictureUrlChange.Remove(id);
}

// ---- TasksManager events ----
int AddOnTaskComplete(std::function<void(std::string)> handler) {
  return static_cast<int>(TasksManager::Instance().onTaskComplete.Add(std::move(handler)));
}
void RemoveOnTaskComplete(int id) {
  if (auto* t = Existing<TasksManager>()) t->onTaskComplete.Remove(id);
}
int AddOnTaskSetComplete(std::function<void()> handler) {
  return static_cast<int>(TasksManager::Instance().onTaskSetComplete.Add(std::move(handler)));
}
void RemoveOnTaskSetComplete(int id) {
  if (auto* t = Existing<TasksManager>()) t->onTaskSetComplete.Remove(id);
}

// ---- UIModelController, HelmScreen (members not built yet); GameOverScreen ----
void SetModelAnchorsActive(bool on, engine::GameObject*, bool startIdle) {
  Get().modelAnchorsActive = on;
  Get().menuModelsIdle = on && startIdle;
}
void GameOverSetupAfterChest(UIBaseScreen* screen) {
  Call("GameOverScreen.SetupAfterChest");
  if (auto* s = dynamic_cast<GameOverScreen*>(screen)) s->SetupAfterChest();
}
void HelmScreenResetAnimation(UIBaseScreen*) {
  Get().helmResetAnimation = true;
}

}  // namespace ui_neighbours
