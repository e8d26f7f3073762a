#pragma once
// The prize label of the celebration screen: a main line naming what was won (counting coins
// up) and a second line with what it is for or how many tokens are still missing.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "src/common/PropType.h"
#include "src/profile/Characters.h"

class CelebrationPopupLabelTemplate : public engine::Component {
  ENGINE_COMPONENT(CelebrationPopupLabelTemplate)

 public:
  engine::Ref<engine::ui::UILabel> bigLabel, subLabel;
  engine::Ref<engine::GameObject> normalStateGO;

  template <class A>
  void Fields(A& a) {
    a("bigLabel", bigLabel);
    a("subLabel", subLabel);
    a("normalStateGO", normalStateGO);
  }

  // The label's panel goes one above the screen's background.
  void Init(int backgroundDepth);

  void SetupCoins();
  void SetupPowerup(PropType type, int amount);
  void SetupSymbol(Characters::CharacterType type, int amount);
  void SetupKeys(int amount);
  void SetupCharacter(const std::string& name);
  void SetupEventSpecialHelm(const std::string& name);
  // These leave the alpha as it is.
  void UpdateCoins(int amount);
  void SetDoubleCions(int amount);
  void SetDoublePowerup(PropType type, int amount);
  void SetupDoubleSymbol(Characters::CharacterType type, int amount);
  void SetupDoubleKeys(int amount);

  float Alpha() const;
  void Alpha(float a);

  void OnEnable() override;

  // "{0:#,###0}": 12345 -> "12,345".
  static std::string GroupThousands(long long n);
  static std::string CoinsText(int amount);
  static std::string KeysText(int amount);
  static std::string PowerupText(PropType type, int amount);

 private:
  void Show();
  void SetBig(const std::string& text);
  void SetSub(const std::string& text);
  void PlaceSubLabel();
  void SymbolLines(Characters::CharacterType type, int shown, int amount);
};
