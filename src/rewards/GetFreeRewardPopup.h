#pragma once
// The reward popup of the grant-and-show service: up to three slots (middle, left, right) with
// icon and amount, the player's picture, level and experience bar, and one Get button. Get
// flies every shown reward to its counter; a reward still due is credited on the way,
// experience counts up through the level-ups, and each landing closes the front popup and runs
// the grant's callback.

#include <functional>
#include <optional>

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "src/ui/FlyHelper.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/ui/UIBaseScreen.h"

// One slot of the popup.
struct RewardItemAndFly {
  engine::Ref<FlyHelper> flyHelper;
  engine::Ref<Fly> fly;  // carries experience to the bar
  engine::Ref<engine::ui::UISprite> coinIcon, keyIcon, headstartIcon, scoreboosterIcon, symbolIcon,
      sebIcon, mebIcon, lebIcon;
  // A helmet has no icon of its own in the grant's kinds; the slot shows this one.
  engine::Ref<engine::ui::UISprite> helmetIcon;
  engine::Ref<engine::ui::UILabel> amountOfItemLbl;
  engine::Ref<engine::ParticleSystem> bgPs, coinPs, keyPs, propPs, coinBoomPs, keyBoomPs,
      propBoomPs;
  float fly_duration = 1;
  bool isRewardShowing = false;
  engine::Ref<engine::ui::UISprite> BGIcon;
  engine::Ref<engine::ui::UIProgressBar> SymbalSlider;
  engine::Ref<engine::ui::UILabel> Symbalnum;

  template <class A>
  void Fields(A& a) {
    a("flyHelper", flyHelper);
    a("fly", fly);
    a("coinIcon", coinIcon);
    a("keyIcon", keyIcon);
    a("headstartIcon", headstartIcon);
    a("scoreboosterIcon", scoreboosterIcon);
    a("symbolIcon", symbolIcon);
    a("sebIcon", sebIcon);
    a("mebIcon", mebIcon);
    a("lebIcon", lebIcon);
    a("helmetIcon", helmetIcon);
    a("amountOfItemLbl", amountOfItemLbl);
    a("bgPs", bgPs);
    a("coinPs", coinPs);
    a("keyPs", keyPs);
    a("propPs", propPs);
    a("coinBoomPs", coinBoomPs);
    a("keyBoomPs", keyBoomPs);
    a("propBoomPs", propBoomPs);
    a("fly_duration", fly_duration);
    a("BGIcon", BGIcon);
    a("SymbalSlider", SymbalSlider);
    a("Symbalnum", Symbalnum);
  }

  FreeRewardManager::Record PopupData;
  std::optional<PrizeEntryTemplate> Template;  // the experience bottle's, else none

  // Shows the record (none leaves the slot empty).
  void Init(FreeRewardManager::Record data);
  // Claims the slot: routines run on host, counted-up experience goes to receiver.
  void Start(engine::Component* host, std::function<void(int)> receiver);
  // The claim's payment: credits only a record still due, always reports.
  void PayReward();
  // Empty and not claiming.
  void Clear();

 private:
  static void PayRecord(const FreeRewardManager::Record& record,
                        const std::optional<PrizeEntryTemplate>& bottle);
  void Land(const FreeRewardManager::Record& record);
  engine::Routine BottleFlight(FreeRewardManager::Record record,
                               std::optional<PrizeEntryTemplate> bottle);
  void EnableIcons(bool on);
};

class GetFreeRewardPopup : public UIBaseScreen {
  ENGINE_COMPONENT(GetFreeRewardPopup)

 public:
  engine::Ref<engine::GameObject> hideGo;
  engine::Ref<engine::ui::UILabel> getLbl;
  engine::Ref<engine::ui::UILabel> titleLbl;
  RewardItemAndFly fly_mid, fly_left, fly_right;
  engine::Ref<engine::ui::UIAnchor> anchor;
  engine::Ref<engine::ui::UITexture> headTexture;
  engine::Ref<engine::ui::UILabel> levelLabel;
  engine::Ref<engine::ui::UIProgressBar> expSlider;
  engine::Ref<engine::GameObject> mid, left, right;
  engine::Ref<engine::ui::UIGrid> tablegrid;
  engine::Ref<engine::ParticleSystem> midps, midps1;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("hideGo", hideGo);
    a("getLbl", getLbl);
    a("titleLbl", titleLbl);
    a("fly_mid", fly_mid);
    a("fly_left", fly_left);
    a("fly_right", fly_right);
    a("anchor", anchor);
    a("headTexture", headTexture);
    a("levelLabel", levelLabel);
    a("expSlider", expSlider);
    a("mid", mid);
    a("left", left);
    a("right", right);
    a("tablegrid", tablegrid);
    a("midps", midps);
    a("midps1", midps1);
  }
  static void Methods(engine::MethodTable<GetFreeRewardPopup>& m) {
    m.Add("GetBtnOnClick", &GetFreeRewardPopup::GetBtnOnClick);
  }

  // Experience and level the bar shows.
  int oriExp = 0;
  int oriLevel = 1;

  void Init() override;
  void Show() override;
  void Hide() override;
  void GainFocus() override;
  void LooseFocus() override;
  void OnEnable() override;
  void OnDisable() override;

  void GetBtnOnClick();
  // The count-up's receiver: adds experience to the bar, through level-ups.
  void AddExps(int add);

  // Experience needed to leave a level.
  static float Need(int level);

 private:
  void RefreshExp(int level, int exp);
  void RefreshPicture();
};
