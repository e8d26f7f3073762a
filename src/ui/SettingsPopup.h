#pragma once
// The settings popup "SettingsPopup", opened from the main menu and the pause screen: the best
// score, the public name with its rename panel, the redeem-code panel, the music and sound
// switches and the application version. Settings keeps the master volume in the stored
// preferences; SoundSlider edits it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "src/ui/UIBaseScreen.h"

class SettingsPopup : public UIBaseScreen {
  ENGINE_COMPONENT(SettingsPopup)

 public:
  engine::Ref<engine::ui::UILabel> titleLbl, nameLbl, redeemLbl, followLbl, enterNameLbl,
      submitLbl, redeemCodeLbl, connectLbl, loginedLbl, followUsLbl, followUsRedeemLbl, okLbl,
      VersionLabel, score, playerNameLbl;
  std::vector<engine::Ref<engine::ui::UISprite>> changeNameSprs;
  engine::Ref<engine::ui::UICollider> changeNameCollider;
  engine::Ref<engine::GameObject> changeNamePanel, sendRecodePanel, redeemGo, googleGo;
  engine::Ref<engine::ui::UIInput> inputField, inputRecodeField;
  engine::Ref<engine::GameObject> MusicOn, MusicOff, SoundOn, SoundOff;
  engine::Ref<engine::ui::UISprite> coutrySpr;
  std::string inputName;

  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("titleLbl", titleLbl);
    a("nameLbl", nameLbl);
    a("redeemLbl", redeemLbl);
    a("followLbl", followLbl);
    a("enterNameLbl", enterNameLbl);
    a("submitLbl", submitLbl);
    a("redeemCodeLbl", redeemCodeLbl);
    a("connectLbl", connectLbl);
    a("loginedLbl", loginedLbl);
    a("followUsLbl", followUsLbl);
    a("followUsRedeemLbl", followUsRedeemLbl);
    a("okLbl", okLbl);
    a("VersionLabel", VersionLabel);
    a("score", score);
    a("playerNameLbl", playerNameLbl);
    a("changeNameSprs", changeNameSprs);
    a("changeNameCollider", changeNameCollider);
    a("changeNamePanel", changeNamePanel);
    a("inputField", inputField);
    a("sendRecodePanel", sendRecodePanel);
    a("inputRecodeField", inputRecodeField);
    a("redeemGo", redeemGo);
    a("googleGo", googleGo);
    a("MusicOn", MusicOn);
    a("MusicOff", MusicOff);
    a("SoundOn", SoundOn);
    a("SoundOff", SoundOff);
    a("coutrySpr", coutrySpr);
  }
  static void Methods(engine::MethodTable<SettingsPopup>& m);

  // Raised after a switch (per world).
  static engine::Event<>& onChangeSound();
  static engine::Event<>& onChangeMusic();
  // True while the pause screen is enabled.
  static bool IsInPause();

  void Show() override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void CloseMusic() { SetMusic(0); }
  void OpenMusic() { SetMusic(1); }
  void CloseSound() { SetSound(0); }
  void OpenSound() { SetSound(1); }
  void RefreshSwitches();

  void OnChangeNameClick();
  void OnChangeNameCloseClick();
  void SubmitNameClick();
  void OnSendGiftClick();
  void CloseSendRecodePanel();
  void SendGiftRecode();
  void URL();
  void OnGoogleClick() {}
  // The OK and close buttons: the popup in front closes.
  void OnCloseClick();
  void RefreshPlayerNameUI();

 private:
  void SetMusic(int on);
  void SetSound(int on);
  void RefreshRenameButton();
  void RefreshFlag();
};

// The master sound volume, stored as "OPTION_SOUND_VOLUMN" and loaded once.
class Settings : public engine::Component {
  ENGINE_COMPONENT(Settings)

 public:
  static constexpr const char* OPTION_SOUND_KEY_VOLUME = "OPTION_SOUND_VOLUMN";
  static constexpr float OPTION_SOUND_DEFAULT_VOLUME = 1;

  template <class A>
  void Fields(A&) {}

  static float optionSoundVolume();
  static void optionSoundVolume(float v);
  static void LoadOptionsIfNeeded();
  // Forgets the loaded option (tests; a new world).
  static void ResetOptions();

  void Awake() override;
};

class SoundSlider : public engine::Component {
  ENGINE_COMPONENT(SoundSlider)

 public:
  engine::Ref<engine::ui::UIProgressBar> slider;
  template <class A>
  void Fields(A& a) {
    a("slider", slider);
  }
  static void Methods(engine::MethodTable<SoundSlider>& m) {
    m.Add("OnSliderValueChange", &SoundSlider::OnSliderValueChange);
  }
  void Start() override;
  void OnSliderValueChange();
};
