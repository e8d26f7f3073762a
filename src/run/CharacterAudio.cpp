/*
 * Start subscribes to the runner's events, and each handler picks its clip when the event fires,
 * so a changed outfit is heard from the next sound on. Dodges are played at the runner's position,
 * the other movement sounds without one. An empty clip name means silence. The flypack methods are
 * not subscribed here: they are called from outside, and the stop call must follow the start call
 * for the loop to end.
 */
#include "src/run/CharacterAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "src/app/AudioPlayer.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/Game.h"
#include "src/run/RunHooks.h"

ENGINE_DEFINE_COMPONENT(CharacterAudio)
bool CharacterAudio::Girl() const {
  // Without a character or a model the male clips are used.
  CharacterModel* m = character_ ? character_->characterModel.Get() : nullptr;
  return m && m->IsGirl != 0;
}

void CharacterAudio::Plain(const std::string& name) {
  if (name.empty()) return;
  if (AudioPlayer* a = AudioPlayer::Instance()) a->PlaySound(name, true);
}

void CharacterAudio::Positional(const std::string& name) {
  if (name.empty() || !character_) return;
  AudioPlayer* a = AudioPlayer::Instance();
  if (!a) return;
  engine::Vector3 at = character_->transform()->Position();
  // A source found for the name is played at the runner's position; otherwise the name itself is
  // played there.
  if (engine::AudioSource* s = a->GetAudioSource(name))
    a->PlaySoundWithAudioSource(s, at);
  else
    a->PlaySound(name, at);
}

void CharacterAudio::Start() {
  character_ = GetComponent<Character>();
  if (!character_) character_ = Character::Instance();
  Character* c = character_;
  if (!c) return;
  c->OnChangeTrack.Add([this](Character::OnChangeTrackDirection d) {
    bool left = d == Character::OnChangeTrackDirection::Left;
    Positional(left ? Pick(dodgeLeft_man, dodgeLeft_woman) : Pick(dodgeRight_man, dodgeRight_woman));
  });
  c->OnJump.Add([this] { Plain(Pick(jump_man, jump_woman)); });
  c->OnRoll.Add([this] { Plain(Pick(roll_man, roll_woman)); });
  c->OnLanding.Add([this](engine::Transform*) {
    // A landing in the middle of a roll makes no landing sound.
    if (character_ && character_->IsRolling) return;
    Plain(Pick(landing_man, landing_woman));
  });
  c->OnTurn.Add([this](bool turnLeft) {
    Plain(turnLeft ? Pick(turnLeft_man, turnLeft_woman) : Pick(turnRight_man, turnRight_woman));
  });
  c->OnStumble.Add([this](Character::StumbleType t, Character::StumbleHorizontalHit,
                          Character::StumbleVerticalHit, const std::string&) {
    const std::vector<std::string>& list = Girl() ? stumbles_woman : stumbles_man;
    // The enum value is the index, so both lists must keep the order of the stumble types. With
    // two entries, type 2 plays nothing and logs an error, once per component however often it
    // recurs.
    size_t i = static_cast<size_t>(t);
    if (i < list.size()) {
      Plain(list[i]);
    } else if (!missingStumbleLogged_) {
      missingStumbleLogged_ = true;
      engine::Log::Error("No stumble sound for stumble type " + std::to_string(i), this);
    }
  });
  if (Game* game = Game::Instance())
    game->OnTurboHeadstartInput.Add([this] { Plain("Hr_turboheadstart"); });
  RunHooks::Instance().onScoreBoostActivated.Add(
      engine::WhileAlive(this, [this] { Plain("Hr_powerUp"); }));
}

void CharacterAudio::FlypackOnStart(bool isHeadStart) {
  AudioPlayer* a = AudioPlayer::Instance();
  if (!a) return;
  if (!isHeadStart) a->PlaySound("Hr_powerUp", true);
  a->PlaySound("Hr_flyPack_mainLOOP", 0.5f, 0.5f, 1.0f);
}

void CharacterAudio::FlypackOnStop() {
  AudioPlayer* a = AudioPlayer::Instance();
  if (!a) return;
  // Must be the same name that FlypackOnStart plays, since the loop is stopped by name.
  a->StopSound("Hr_flyPack_mainLOOP");
  a->PlaySound("Hr_powerDown", true);
}
