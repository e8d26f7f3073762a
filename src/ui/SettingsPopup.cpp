/*
 * Runs the settings popup and the stored master volume. Show fills in the texts and switches;
 * button handlers then act through ScreenHooks for the name and redeem code, and through
 * AudioPlayer for music and sound. Name and picture changes come back through hook subscriptions
 * held from OnEnable to OnDisable. The master volume is separate from the two switches: Settings
 * keeps it in a per-world SoundOption, loads it from the preferences on first use and applies it
 * to the AudioListener, while SoundSlider passes the bar's value to it.
 */
#include "src/ui/SettingsPopup.h"

#include <algorithm>
#include <optional>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/ui/UIEventListener.h"
#include "src/app/AudioPlayer.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/ui/PauseScreen.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(SettingsPopup)
ENGINE_DEFINE_COMPONENT(Settings)
ENGINE_DEFINE_COMPONENT(SoundSlider)

using engine::GameObject;
using engine::Ref;
using engine::ui::UILabel;

namespace {
// Kept as a world service, so listeners added in one world are not raised from another.
struct SettingsEvents {
  engine::Event<> onChangeSound, onChangeMusic;
};

struct SoundOption {
  // Tells a volume not yet read from the preferences apart from one that happens to equal the
  // default.
  bool loaded = false;
  float volume = Settings::OPTION_SOUND_DEFAULT_VOLUME;
};
// Loaded once per application (one world); a test's new world loads it again.
SoundOption& Option() {
  return engine::World::Current().Service<SoundOption>();
}

using widget_ops::SetActive;
using widget_ops::SetText;


// Strips blanks at both ends and keeps those inside: " Bob \n" has a = 1 and b = 3, giving "Bob".
// Text made of blanks alone gives an empty string, which SubmitNameClick refuses.
std::string Trimmed(const std::string& s) {
  const char* blanks = " \t\r\n";
  size_t a = s.find_first_not_of(blanks);
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(blanks);
  return s.substr(a, b - a + 1);
}

using widget_ops::Format;
// The public name when the server's record holds one.
std::optional<std::string> PlayerName() {
  // An unset hook and a hook without a name both give nullopt, and callers then leave their text
  // as it is.
  const auto& name = ScreenHooks::Instance().playerName;
  return name ? name() : std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------- popup

void SettingsPopup::Methods(engine::MethodTable<SettingsPopup>& m) {
  // These strings are the names under which the handlers can be found, so renaming a method here
  // must keep its string in step with whatever refers to it.
  m.Add("CloseMusic", &SettingsPopup::CloseMusic);
  m.Add("OpenMusic", &SettingsPopup::OpenMusic);
  m.Add("CloseSound", &SettingsPopup::CloseSound);
  m.Add("OpenSound", &SettingsPopup::OpenSound);
  m.Add("OnSendGiftClick", &SettingsPopup::OnSendGiftClick);
  m.Add("CloseSendRecodePanel", &SettingsPopup::CloseSendRecodePanel);
  m.Add("SendGiftRecode", &SettingsPopup::SendGiftRecode);
  m.Add("OnChangeNameCloseClick", &SettingsPopup::OnChangeNameCloseClick);
  m.Add("SubmitNameClick", &SettingsPopup::SubmitNameClick);
  m.Add("URL", &SettingsPopup::URL);
  m.Add("OnGoogleClick", &SettingsPopup::OnGoogleClick);
  m.Add("OnCloseClick", &SettingsPopup::OnCloseClick);
}

engine::Event<>& SettingsPopup::onChangeSound() {
  return engine::World::Current().Service<SettingsEvents>().onChangeSound;
}
engine::Event<>& SettingsPopup::onChangeMusic() {
  return engine::World::Current().Service<SettingsEvents>().onChangeMusic;
}
bool SettingsPopup::IsInPause() {
  return PauseScreen::IsInPause();
}

void SettingsPopup::Awake() {
  // An assigned sprite wins. Otherwise the flag is searched under the tween's object by exact
  // path, so renaming an object on that path leaves coutrySpr empty and RefreshFlag does nothing.
  if (!coutrySpr)
    if (engine::ui::UITweener* t = tween.Get())
      if (engine::Transform* f =
              t->transform()->Find("0CenterAnchor - Settings/0settingsFillParent/TexCountry/Country"))
        coutrySpr = f->gameObject()->GetComponent<engine::ui::UISprite>();
}

void SettingsPopup::Start() {
  if (engine::ui::UICollider* c = changeNameCollider.Get()) {
    // The listener sits on the collider's object, so the callback holds a Ref and does nothing
    // once the popup is gone.
    Ref<SettingsPopup> self(this);
    engine::ui::UIEventListener::Get(c->gameObject())->onClick = [self](GameObject*) {
      if (SettingsPopup* s = self.Get()) s->OnChangeNameClick();
    };
  }
}

void SettingsPopup::OnEnable() {
  // Catches a country change that happened while the popup was disabled and not subscribed.
  RefreshFlag();
  Ref<SettingsPopup> self(this);
  const ScreenHooks& hooks = ScreenHooks::Instance();
  // The popup's pointer is the subscription key; OnDisable passes the same one to remove both
  // callbacks.
  if (hooks.onPlayerNameChange)
    hooks.onPlayerNameChange(this, [self] {
      if (SettingsPopup* s = self.Get()) s->RefreshPlayerNameUI();
    });
  if (hooks.onPictureUrlChange)
    hooks.onPictureUrlChange(this, [self] {
      if (SettingsPopup* s = self.Get()) s->RefreshFlag();
    });
}

void SettingsPopup::OnDisable() {
  const ScreenHooks& hooks = ScreenHooks::Instance();
  if (hooks.offPlayerNameChange) hooks.offPlayerNameChange(this);
  if (hooks.offPictureUrlChange) hooks.offPictureUrlChange(this);
}

void SettingsPopup::Show() {
  UIBaseScreen::Show();
  // The texts below are set at each opening, so a reopened popup shows the current strings, score
  // and name.
  RefreshPlayerNameUI();
  SetText(titleLbl, LanguageKey::UI_POPUP_SETTING_TITLE);
  SetText(nameLbl, LanguageKey::UI_POPUP_SETTING_NAME);
  SetText(redeemLbl, LanguageKey::UI_POPUP_SETTING_REDEEM);
  SetText(followLbl, LanguageKey::UI_POPUP_SETTING_FOLLOW);
  SetText(enterNameLbl, LanguageKey::UI_POPUP_SETTING_INPUT_NAME_TITLE);
  SetText(submitLbl, LanguageKey::UI_POPUP_SETTING_INPUT_NAME_SUBMIT);
  SetText(redeemCodeLbl, LanguageKey::UI_POPUP_SETTING_INPUT_REDEEM_TITLE);
  SetText(followUsLbl, LanguageKey::UI_POPUP_SETTING_INPUT_REDEEM_FOLLOW_US);
  SetText(followUsRedeemLbl, LanguageKey::UI_POPUP_SETTING_INPUT_REDEEM_FOLLOW_REDEEM);
  SetText(okLbl, LanguageKey::UI_POPUP_SETTING_INPUT_REDEEM_OK);
  SetText(connectLbl, LanguageKey::UI_POPUP_SETTING_CONNECT);
  SetText(loginedLbl, LanguageKey::UI_POPUP_SETTING_LGINED);
  if (UILabel* l = score.Get()) l->text = std::to_string(PlayerInfo::Instance().highestScore());
  if (UILabel* l = VersionLabel.Get())
    l->text = Format(Strings::Get(LanguageKey::VERSION_LAB), engine::Application::Version());
  RefreshSwitches();
  SetActive(googleGo, false);
  SetActive(redeemGo, false);
}

void SettingsPopup::RefreshPlayerNameUI() {
  // Without a public name the label keeps its present text, but the rename button is still
  // refreshed.
  if (UILabel* l = playerNameLbl.Get())
    if (std::optional<std::string> name = PlayerName()) l->text = *name;
  RefreshRenameButton();
}

void SettingsPopup::RefreshRenameButton() {
  const auto& canRename = ScreenHooks::Instance().canRenamePlayer;
  // Renaming needs a hook that is set and answers true. Otherwise the sprites turn cyan and the
  // collider is disabled, so the button takes no clicks.
  bool can = canRename && canRename();
  engine::Color tint = can ? engine::Color::White() : engine::Color(0, 1, 1, 1);
  for (const auto& r : changeNameSprs)
    if (auto* s = r.Get()) s->color = tint;
  if (engine::ui::UICollider* c = changeNameCollider.Get()) c->SetEnabled(can);
}

void SettingsPopup::RefreshFlag() {
  engine::ui::UISprite* flag = coutrySpr.Get();
  const auto& country = ScreenHooks::Instance().countryCode;
  if (!flag || !country) return;
  // A code of "us" selects the sprite "us@2x"; with no code the present flag stays.
  if (std::optional<std::string> code = country()) flag->spriteName = *code + "@2x";
}

void SettingsPopup::RefreshSwitches() {
  // Each pair compares the same value with 1 and 0, so a value other than these hides both of its
  // objects.
  SetActive(MusicOn, AudioPlayer::MusicWorld == 1);
  SetActive(MusicOff, AudioPlayer::MusicWorld == 0);
  SetActive(SoundOn, AudioPlayer::SoundWorld == 1);
  SetActive(SoundOff, AudioPlayer::SoundWorld == 0);
}

// Takes 0 or 1 and uses it as a volume too. The playing source and its maximum are set together,
// so they agree when changeVolume runs at the end. The setting is passed on and the event raised
// even when there is no AudioPlayer instance.
void SettingsPopup::SetMusic(int on) {
  AudioPlayer* audio = AudioPlayer::Instance();
  if (audio) {
    if (engine::AudioSource* m = audio->currentMusicAudioSource.Get())
      m->volume = static_cast<float>(on);
    audio->currentMusicMaxVolume = static_cast<float>(on);
  }
  AudioPlayer::SetMusic(on);
  RefreshSwitches();
  onChangeMusic()();
  // The audio manager's answer: a running fade leaves the volume set here.
  if (audio) audio->changeVolume();
}

void SettingsPopup::SetSound(int on) {
  AudioPlayer::SetSound(on);
  // Must come before RefreshSwitches, which reads SoundWorld, and before the event, whose
  // listeners may read it.
  AudioPlayer::SoundWorld = on;
  // Loops already playing go quiet at once, not only the sounds started later.
  if (on == 0)
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->StopAllSounds();
  RefreshSwitches();
  onChangeSound()();
}

void SettingsPopup::OnChangeNameClick() {
  SetActive(changeNamePanel, true);
  // The field starts from the current public name; without one it keeps what was typed before.
  if (engine::ui::UIInput* in = inputField.Get())
    if (std::optional<std::string> name = PlayerName()) in->SetValue(*name);
}

void SettingsPopup::OnChangeNameCloseClick() {
  SetActive(changeNamePanel, false);
}

void SettingsPopup::SubmitNameClick() {
  SetActive(changeNamePanel, false);
  // The panel is already closed here, so a blank name simply cancels. The label is not written in
  // this method: it changes when the name-change hook calls RefreshPlayerNameUI.
  inputName = Trimmed(inputField ? inputField->value() : std::string());
  if (inputName.empty()) return;
  if (const auto& rename = ScreenHooks::Instance().renamePlayer) rename(inputName);
}

void SettingsPopup::OnSendGiftClick() {
  SetActive(sendRecodePanel, true);
  // Clears the code left from an earlier opening.
  if (engine::ui::UIInput* in = inputRecodeField.Get()) in->SetValue("");
}

void SettingsPopup::CloseSendRecodePanel() {
  SetActive(sendRecodePanel, false);
}

void SettingsPopup::SendGiftRecode() {
  SetActive(sendRecodePanel, false);
  if (const auto& send = ScreenHooks::Instance().sendRedeemCode)
    send(inputRecodeField ? inputRecodeField->value() : "");
}

void SettingsPopup::URL() {}

void SettingsPopup::OnCloseClick() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup(c->GetCurrentPopupName());
}

// ---------------------------------------------------------------- master volume

void Settings::LoadOptionsIfNeeded() {
  SoundOption& o = Option();
  if (o.loaded) return;
  // Later calls return early, so a preference changed elsewhere is not picked up until
  // ResetOptions.
  o.loaded = true;
  o.volume = engine::Prefs::GetFloat(OPTION_SOUND_KEY_VOLUME, OPTION_SOUND_DEFAULT_VOLUME);
  engine::AudioListener::volume = o.volume;
}

float Settings::optionSoundVolume() {
  LoadOptionsIfNeeded();
  return Option().volume;
}

void Settings::optionSoundVolume(float v) {
  SoundOption& o = Option();
  // Marks the option as loaded, so a later LoadOptionsIfNeeded cannot replace the new volume with
  // a stored one.
  o.loaded = true;
  o.volume = v;
  engine::AudioListener::volume = o.volume;
  engine::Prefs::SetFloat(OPTION_SOUND_KEY_VOLUME, o.volume);
}

void Settings::ResetOptions() {
  // Resets the memory copy alone: the preference and the listener's volume stay, and the next read
  // loads the preference again.
  Option() = SoundOption{};
}

void Settings::Awake() {
  LoadOptionsIfNeeded();
}

void SoundSlider::Start() {
  engine::ui::UIProgressBar* s = slider.Get();
  if (!s) return;
  // Set before subscribing, so this first value does not return through the callback and get
  // written to the preferences.
  s->SetValue(Settings::optionSoundVolume());
  s->onChange.Add(engine::WhileAlive(this, [this] { OnSliderValueChange(); }));
}

void SoundSlider::OnSliderValueChange() {
  if (engine::ui::UIProgressBar* s = slider.Get()) Settings::optionSoundVolume(s->value());
}
