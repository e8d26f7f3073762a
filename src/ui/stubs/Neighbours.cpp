#include "src/ui/stubs/Neighbours.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/app/OrbisSdk.h"

namespace ui_neighbours {

Standin& Get() {
  return engine::World::Current().Service<Standin>();
}

namespace {
void Call(std::string what) {
  Get().calls.push_back(std::move(what));
}
}  // namespace

bool RunControllerExists() {
  return Get().runController;
}
bool RunnerDead() {
  return Get().runController && Get().runnerDead;
}
bool RunningPausedWithGameCamera() {
  return Get().runningPaused && Get().gameCameraEnabled;
}
void SetWasButtonClicked() {
  Get().wasButtonClicked = true;
}
void SetLastScreenName(const std::string& name) {
  Get().lastScreenName = name;
}
void StartGame() {
  Call("StartGame");
}
void StartNewRun(bool fromTry) {
  Call(std::string("StartNewRun(") + (fromTry ? "true" : "false") + ")");
}
void StartTopMenu() {
  Call("StartTopMenu");
}
void TriggerPause(bool paused) {
  Call(std::string("TriggerPause(") + (paused ? "true" : "false") + ")");
  engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
}
void ResetTest(bool quit) {
  Call(std::string("ResetTest(") + (quit ? "true" : "false") + ")");
}
float GetExpCoefficient(int) {
  return 29;  // the coefficient of an empty level table
}
DoubleSkillType CurrentSkillType() {
  return Get().currentSkill;
}
void SetMainCharShadow(bool on) {
  Call(std::string("SetMainCharShadow(") + (on ? "true" : "false") + ")");
}
void ResetSaveMeForNewRun() {
  Call("ResetSaveMeForNewRun");
}
void TutorialReady(UIBaseScreen*) {
  Call("TutorialPanel.Ready");
}
void TutorialShow(UIBaseScreen*, engine::GameObject*, engine::Vector3, float) {
  Call("TutorialPanel.Show");
}
void TutorialShowNew(UIBaseScreen*, engine::GameObject*, engine::Vector3, float, engine::Vector3,
                     float) {
  Call("TutorialPanel.ShowNew");
}
void TutorialHide(UIBaseScreen*) {
  Call("TutorialPanel.Hide");
}
bool LoadFinished() {
  return Get().loadFinished;
}
bool FirstEnvIsMine() {
  return Get().firstEnvIsMine;
}
void HideDebugOverlay() {
  Get().debugOverlay = false;
}
void SetTasksInRun(bool inRun) {
  Get().tasksInRun = inRun;
}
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
bool GuideNewVersion() {
  return Get().guideNewVersion;
}
void SetGuideNewVersion(bool on) {
  Get().guideNewVersion = on;
}
void AddGameoverMenuBackMainTimes(int n) {
  Get().gameoverMenuBackMainTimes += n;
}
int AddOnUpgradePurchase(std::function<void(PropType)> handler) {
  return static_cast<int>(Get().onUpgradePurchase.Add(std::move(handler)));
}
void RemoveOnUpgradePurchase(int id) {
  if (auto* s = engine::World::TryCurrent()) s->Service<Standin>().onUpgradePurchase.Remove(id);
}
bool HasPictureUrl() {
  return Get().hasPicture;
}
int RegisterOnPictrueUrlChange(std::function<void()> handler) {
  return static_cast<int>(Get().onPictureUrlChange.Add(std::move(handler)));
}
void UnregisterOnPictrueUrlChange(int id) {
  if (auto* s = engine::World::TryCurrent()) s->Service<Standin>().onPictureUrlChange.Remove(id);
}
int AddOnTaskComplete(std::function<void(std::string)> handler) {
  return static_cast<int>(Get().onTaskComplete.Add(std::move(handler)));
}
void RemoveOnTaskComplete(int id) {
  if (auto* s = engine::World::TryCurrent()) s->Service<Standin>().onTaskComplete.Remove(id);
}
int AddOnTaskSetComplete(std::function<void()> handler) {
  return static_cast<int>(Get().onTaskSetComplete.Add(std::move(handler)));
}
void RemoveOnTaskSetComplete(int id) {
  if (auto* s = engine::World::TryCurrent()) s->Service<Standin>().onTaskSetComplete.Remove(id);
}
void SetModelAnchorsActive(bool on, engine::GameObject*, bool startIdle) {
  Get().modelAnchorsActive = on;
  Get().menuModelsIdle = on && startIdle;
}
void GameOverSetupAfterChest(UIBaseScreen*) {
  Call("GameOverScreen.SetupAfterChest");
}
void HelmScreenResetAnimation(UIBaseScreen*) {
  Get().helmResetAnimation = true;
}

}  // namespace ui_neighbours
