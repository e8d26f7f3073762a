/*
 * Holds the bar's widgets, set through Fields, and the _origin amounts from which the manual
 * counts start. Init sets which groups are shown and whether the bar follows the profile, and its
 * first call fills the labels. A caller that counts by hand turns updateAutomatically off,
 * previews with the Add operations and settles with the AddOrigin ones; both experience operations
 * return at once while it is on.
 */
#pragma once
// The currency bar at the top of a screen: coins, keys, level and experience, and the player's
// picture. It follows the profile's balances while updateAutomatically is set; the chest
// opening turns that off and counts up with the Add operations instead.

#include "engine/core/Component.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

class CoinBoxSizer : public engine::Component {
  ENGINE_COMPONENT(CoinBoxSizer)

 public:
  // The coin, key and level parents also act as switches: updates and Add operations for a group
  // are ignored while its parent is unset or inactive.
  engine::Ref<engine::GameObject> _coinsParent, _keysParent, _levelParent, _closeParent;
  engine::Ref<engine::ui::UISprite> coinAdd, keyAdd;
  engine::Ref<engine::ui::UICollider> levelCollider;
  engine::Ref<engine::ui::UILabel> coinAmountLabel, keyAmountLabel, levelAmountLabel,
      expAmountLabel;
  engine::Ref<engine::ui::UIProgressBar> expSlider;
  engine::Ref<engine::ui::UITexture> headTexture;

  template <class A>
  void Fields(A& a) {
    a("_coinsParent", _coinsParent);
    a("_keysParent", _keysParent);
    a("_levelParent", _levelParent);
    a("_closeParent", _closeParent);
    a("coinAdd", coinAdd);
    a("keyAdd", keyAdd);
    a("levelCollider", levelCollider);
    a("coinAmountLabel", coinAmountLabel);
    a("keyAmountLabel", keyAmountLabel);
    a("levelAmountLabel", levelAmountLabel);
    a("expAmountLabel", expAmountLabel);
    a("expSlider", expSlider);
    a("headTexture", headTexture);
  }
  static void Methods(engine::MethodTable<CoinBoxSizer>& m);

  // The amounts at the last Refresh plus whatever the AddOrigin operations have added since;
  // automatic updates do not change them.
  int _originCoinAmount = 0, _originKeyAmount = 0, _originExpAmount = 0, _originLevelAmount = 0;
  // The local z that Init gives to the anchor on the parent object.
  float _depthOffset_default = -1;
  bool isInitialized = false;
  engine::Ref<engine::ui::UIAnchor> parentAnchor;

  void Init(bool fundsEnabled, bool coinsEnabled, bool keysEnabled, bool updateAutomatically,
            bool enableAdd);
  void Refresh();
  bool updateAutomatically() const { return _updateAutomatically; }
  // Turning it on redraws coins and keys at once, replacing any manually counted numbers.
  void updateAutomatically(bool on);
  void AddCoins(int n);
  void AddKeys(int n);
  void AddExps(int n);
  void AddLevel(int n);
  void AddOriginCoins(int n);
  void AddOriginKeys(int n);
  void AddOriginExps(int n);
  void AddOriginLevel(int n);
  engine::GameObject* Head() const { return gameObject(); }
  void ChangeToFrontUI();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static float Need(int level);
  void OnCoinsChanged();
  void OnKeysChanged();
  void RefreshExp(int level, int exp);
  void RefreshPicture();
  bool GroupActive(const engine::Ref<engine::GameObject>& g) const;
  bool _updateAutomatically = true;
  // Subscription ids taken in OnEnable and handed back in OnDisable.
  uint64_t coinsId_ = 0, keysId_ = 0, levelId_ = 0, expId_ = 0;
};
