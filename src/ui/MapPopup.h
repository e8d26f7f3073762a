#pragma once
// The scene picker "MapPopup": the player picks the environment of the next run and starts it.
// Each environment has its own additively loaded scene named after its EnvType; choosing the
// other one unloads the current scene and loads the chosen one while its bar fills. The Mine is
// locked until level 10 or a purchase of 50 keys. Two first-time finger hints: the play button
// at the end of the character screen's tutorial, and the second map once the level opens it.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIProgressBar.h"
#include "src/common/EnvType.h"
#include "src/ui/UIBaseScreen.h"

class CoinBoxSizer;

class MapPopup : public UIBaseScreen {
  ENGINE_COMPONENT(MapPopup)

 public:
  static constexpr int MinePrice = 50;

  engine::Ref<engine::GameObject> CloseObj;
  engine::Ref<engine::ui::UIProgressBar> slider_forestB, slider_mineB;
  engine::Ref<engine::GameObject> SelectMine, SelectForest, SelectMine_btn, SelectForest_btn,
      MineLockBtnB, playBtu, selectMap02;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("CloseObj", CloseObj);
    a("slider_forestB", slider_forestB);
    a("slider_mineB", slider_mineB);
    a("SelectMine", SelectMine);
    a("SelectForest", SelectForest);
    a("SelectMine_btn", SelectMine_btn);
    a("SelectForest_btn", SelectForest_btn);
    a("MineLockBtnB", MineLockBtnB);
    a("playBtu", playBtu);
    a("selectMap02", selectMap02);
  }
  static void Methods(engine::MethodTable<MapPopup>& m) {
    m.Add("OnSelectForest", &MapPopup::OnSelectForest);
    m.Add("OnSelectMine", &MapPopup::OnSelectMine);
    m.Add("BuyMineScene", &MapPopup::BuyMineScene);
    m.Add("PlayGame", &MapPopup::PlayGame);
    m.Add("CloseMapPopup", &MapPopup::CloseMapPopup);
    m.Add("OnCloseClick", &MapPopup::OnCloseClick);
  }

  int NewMapUnlocklevel = 10;
  engine::Ref<engine::ui::UIProgressBar> slider;
  engine::Ref<CoinBoxSizer> coinbox;

  // The environment scene loaded now, the one being loaded and the load running; per world, so
  // a swap outlives the popup's hide.
  static std::string& LastSceneName();
  static std::string& loadSceneName();
  static std::shared_ptr<engine::AsyncOperation>& ao();
  // True from the start of a swap until its scene has loaded (Hide leaves it alone).
  static bool& IsChangingScene();
  // Set by the character screen when its tutorial ends and the play button is to be pointed at.
  static bool& GoBtnTutorial();

  // The mine is open: level 10 or more, or bought ("lockedFroestScene" exists).
  static bool MineUnlocked();

  void Init() override;
  void Show() override;
  void Hide() override;
  void Awake() override;

  void OnSelectForest();
  void OnSelectMine();
  void BuyMineScene();
  void PlayGame();
  void CloseMapPopup() {}
  void OnCloseClick();
  // Marks and buttons follow the loaded scene and the lock.
  void RefreshMarks();
  void ShowPlayHint();
  void ShowNewMapHint();

  // Starts the swap to env with its bar; false (with a log line) when it is refused.
  bool ChooseEnv(EnvType env, engine::ui::UIProgressBar* bar);

 private:
  void CloneHint(engine::GameObject* button, bool playHint);
  float ActiveHeight() const;
  engine::Ref<engine::GameObject> clone_, cloneOriginal_;
};
