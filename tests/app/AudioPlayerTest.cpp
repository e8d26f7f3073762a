/*
 * Checks how AudioPlayer builds its sources, plays and stops sounds, fades and switches music, and
 * follows the stored on and off switches. Most tests call Make for a small player with made-up
 * clips, start something, step the world and look at volumes and play states. Frames and Seconds
 * move time in fixed ticks, so a test can look in half way through a fade. The two switches are
 * static and outlive a player, so SetUp clears them before each test.
 */
#include "src/app/AudioPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "tests/support/WorldFixture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {

// Seconds in one frame: 0.25 s is 5 frames and 1 s is 20. Checks in the middle of a fade use
// ranges, so they do not depend on the exact frame.
constexpr double kTick = 0.05;

std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
  // With 1000 samples a second, a 1 s tone has 1000 samples and a 10 s tone has 10000.
  return AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
}

AudioPlayer::AudioClipInfo Entry(std::shared_ptr<AudioClip> clip, float volume, bool loop = false,
                                 float pitch = 1) {
  AudioPlayer::AudioClipInfo e;
  e.Clip = std::move(clip);
  // Setting minimum and maximum alike leaves no spread, so tests can expect exact volumes and
  // pitches.
  e.minVolume = e.maxVolume = volume;
  e.minPitch = e.maxPitch = pitch;
  e.loop = loop;
  return e;
}

class AudioPlayerTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    AudioPlayer::SoundWorld = AudioPlayer::MusicWorld = 0;
  }

  // Sounds: beep (1 s), slow (1 s at half speed), loopy (1 s loop); music A (0.8), B (0.6).
  AudioPlayer* Make() {
    GameObject* go = GameObject::Create("AudioPlayer");
    go->SetActive(false);  // fields first, as scene data would set them
    auto* p = go->AddComponent<AudioPlayer>();
    // At pitch 0.5 the 1 s clip of "slow" would need 2 s to play out, which lets a test tell clip
    // length from playing time.
    p->sounds = {Entry(Tone("beep", 1), 0.6f), Entry(Tone("slow", 1), 0.6f, false, 0.5f),
                 Entry(Tone("loopy", 1), 0.6f, true)};
    p->musics = {Entry(Tone("A", 10), 0.8f, true), Entry(Tone("B", 10), 0.6f, true)};
    go->SetActive(true);
    return p;
  }
  void Frames(int n) { Step(n, kTick); }
  // Rounding matters because a quotient such as 0.15 / 0.05 can fall just below 3 in binary, and
  // cutting it off would lose a frame.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kTick))); }
  AudioSource* Music(AudioPlayer* p, const char* name) {
    // The music list is passed explicitly because the lookup by name alone searches the sounds.
    return AudioPlayer::GetAudioSource(name, p->musicSrcs);
  }
  // What the settings popup does when the player switches music on or off.
  static void SettingsMusic(AudioPlayer* p, int on) {
    // The level becomes 1 or 0, not the track's configured volume, so after switching on a test
    // expects 1 and not 0.8.
    if (p->currentMusicAudioSource) p->currentMusicAudioSource->volume = static_cast<float>(on);
    p->currentMusicMaxVolume = static_cast<float>(on);
    AudioPlayer::SetMusic(on);
    p->changeVolume();
  }
};

TEST_F(AudioPlayerTest, CreationBuildsOneSourcePerEntryInOrder) {
  GameObject* go = GameObject::Create("AudioPlayer");
  go->SetActive(false);
  auto* p = go->AddComponent<AudioPlayer>();
  AudioPlayer::AudioClipInfo ranged;
  ranged.Clip = Tone("ranged", 1);
  // The middle entry has no clip. Its slot must stay as null so that the indices of sounds and
  // sources still match and "ranged" is found at index 2.
  p->sounds = {Entry(Tone("first", 1), 0.6f), AudioPlayer::AudioClipInfo{}, ranged};
  p->musics = {Entry(Tone("tune", 5), 1, true)};
  go->SetActive(true);

  auto* t = go->transform();
  ASSERT_TRUE(t->Find("Sound") && t->Find("Music") && t->Find("Recycle"));
  ASSERT_EQ(p->soundSrcs.size(), 3u);
  EXPECT_EQ(p->soundSrcs[0]->gameObject()->Name(), "first");
  EXPECT_FALSE(p->soundSrcs[1]) << "an entry without a clip keeps its place";
  AudioSource* r = p->soundSrcs[2];
  EXPECT_EQ(r->transform()->Parent(), t->Find("Sound"));
  // "ranged" keeps the default limits of its entry, so volume and pitch can only be checked
  // against a range.
  EXPECT_GE(r->volume, 0.5f);
  EXPECT_LE(r->volume, 0.7f);
  EXPECT_GE(r->pitch, 0.8f);
  EXPECT_LE(r->pitch, 1.1f);
  EXPECT_EQ(r->rolloffMode, engine::AudioRolloffMode::Linear);
  ASSERT_EQ(p->musicSrcs.size(), 1u);
  EXPECT_TRUE(p->musicSrcs[0]->loop);
  EXPECT_FALSE(p->musicSrcs[0]->isPlaying());
  EXPECT_EQ(AudioPlayer::Instance(), p);
  EXPECT_EQ(p->GetAudioSource("ranged"), r);
  EXPECT_EQ(p->GetAudioSource("tune"), nullptr) << "music is looked up among the music sources";

  AudioPlayer* second = Make();
  EXPECT_EQ(AudioPlayer::Instance(), p) << "the first one created stays the instance";
  EXPECT_NE(second, p);
}

TEST_F(AudioPlayerTest, ThePackagedTemplateHasEveryClip) {
  GameObject* go = engine::Resources::Instantiate("Prefabs/AudioPlayer");
  ASSERT_TRUE(go);
  auto* p = go->GetComponent<AudioPlayer>();
  ASSERT_TRUE(p);
  // These counts belong to the packaged template, so adding or removing a clip there means
  // changing them here.
  EXPECT_EQ(p->soundSrcs.size(), 62u);
  EXPECT_EQ(p->musicSrcs.size(), 3u);
  // Here no slot may be empty, unlike in the test above: each source must exist and have its clip.
  for (const auto& s : p->soundSrcs) EXPECT_TRUE(s && s->clip);
  for (const char* name : {"Hr_coin", "deat combo", "Hr_flyPack_mainLOOP", "UI_level_up"})
    EXPECT_TRUE(p->GetAudioSource(name)) << name;
  EXPECT_TRUE(p->GetAudioSource("Hr_flyPack_mainLOOP")->loop);
  for (const char* name : {"Start_station_bg", "Forest_run_bg", "Mine_run_bg"}) {
    AudioSource* m = Music(p, name);
    ASSERT_TRUE(m) << name;
    EXPECT_TRUE(m->loop);
    EXPECT_FLOAT_EQ(m->pitch, 1);
  }
  AudioSoundRecycle* coins = p->GetAudioSourceRecycle("Hr_coin");
  ASSERT_TRUE(coins) << "the coin pool is filled at start";
  EXPECT_EQ(coins->recycleItems.size(), 20u);
  EXPECT_EQ(log->Errors(), 0);
}

TEST_F(AudioPlayerTest, SwitchesComeFromStoredPreferences) {
  struct Case {
    // The value -1 leaves the key unwritten, and the expected result is then 1, so both switches
    // default to on.
    int storedSound, storedMusic;  // -1: nothing stored
    int sound, music;
  };
  const Case cases[] = {{-1, -1, 1, 1}, {0, -1, 0, 1}, {-1, 0, 1, 0}, {1, 0, 1, 0}};
  for (const Case& c : cases) {
    engine::Prefs::DeleteAll();
    if (c.storedSound >= 0) engine::Prefs::SetInt("SoundWorld", c.storedSound);
    if (c.storedMusic >= 0) engine::Prefs::SetInt("MusicWorld", c.storedMusic);
    // 7 is neither a stored value nor the default, so a match afterwards proves that creating the
    // player set both switches.
    AudioPlayer::SoundWorld = AudioPlayer::MusicWorld = 7;
    Make();
    EXPECT_EQ(AudioPlayer::SoundWorld, c.sound);
    EXPECT_EQ(AudioPlayer::MusicWorld, c.music);
  }
  AudioPlayer::SetSound(0);
  AudioPlayer::SetMusic(0);
  Frames(1);  // stored at the end of the frame
  // Reloading makes the reads below depend on what was really stored. Their default is 1, so a
  // missing key would fail the check for 0.
  engine::Prefs::Reload();
  EXPECT_EQ(engine::Prefs::GetInt("SoundWorld", 1), 0);
  EXPECT_EQ(engine::Prefs::GetInt("MusicWorld", 1), 0);
  EXPECT_EQ(AudioPlayer::SoundWorld, 0);
}

TEST_F(AudioPlayerTest, SoundOffPlaysNothingButStillStops) {
  AudioPlayer* p = Make();
  // The loop starts while sound is still on, so that stopping it can be tested after the switch
  // goes off.
  p->PlaySound("loopy");
  ASSERT_TRUE(p->IsPlaying("loopy"));
  AudioPlayer::SetSound(0);
  // One call for each way to play: plain, restart, delayed, with a music duck, at a position, and
  // at a position with a number. The 0.1 s delays are well over after the 0.5 s step, so a late
  // start would be noticed.
  p->PlaySound("beep");
  p->PlaySound("beep", true);
  p->PlaySound("beep", 0.1f, false);
  p->PlaySound("beep", 0.1f, 0.1f, 0.1f);
  p->PlaySound("beep", engine::Vector3{1, 2, 3});
  p->PlaySound("beep", 1.5f, engine::Vector3{1, 2, 3});
  Seconds(0.5);
  EXPECT_FALSE(p->IsPlaying("beep"));
  EXPECT_FALSE(p->GetAudioSourceRecycle("beep")) << "no pooled copy was made";
  // The call with three times would normally lower the music; with sound off it must not start
  // that fade either.
  EXPECT_FALSE(p->isFading);
  // A loop started before the switch went off must not outlive it.
  p->StopSound("loopy");
  EXPECT_FALSE(p->IsPlaying("loopy"));

  AudioPlayer::SetSound(1);
  p->PlaySound("beep");
  EXPECT_TRUE(p->IsPlaying("beep"));
  // Unknown names have no expectation of their own: the calls only have to return without a crash.
  p->PlaySound("no such sound");
  p->PlaySound("no such sound", engine::Vector3{});
  p->StopSound("no such sound");
}

TEST_F(AudioPlayerTest, PlaySoundRestartsOnlyWhenAskedAndStopsAfterTheClip) {
  AudioPlayer* p = Make();
  AudioSource* beep = p->GetAudioSource("beep");
  p->PlaySound("beep");
  // Four frames are 0.2 s, the position the sound must still have after the second call.
  Frames(4);
  p->PlaySound("beep");
  EXPECT_NEAR(beep->time(), 0.2f, 1e-4f) << "a second call without restart plays it once";
  p->PlaySound("beep", true);
  EXPECT_EQ(beep->timeSamples(), 0) << "with restart it starts again";

  // Stopped after the clip's length in game time, even when its pitch would make it last longer.
  p->PlaySound("slow");
  AudioSource* slow = p->GetAudioSource("slow");
  // At 0.9 s the sound still plays, and at 1.1 s it is stopped although at half speed it has only
  // got about half way.
  Seconds(0.9);
  EXPECT_TRUE(slow->isPlaying());
  Seconds(0.2);
  EXPECT_FALSE(slow->isPlaying());

  p->PlaySound("loopy");
  Seconds(2.5);
  EXPECT_TRUE(p->IsPlaying("loopy")) << "a looping sound plays until stopped";
  p->PauseSound("loopy");
  EXPECT_FALSE(p->IsPlaying("loopy"));
  p->PlaySound("loopy");
  // The stop is due after 0.5 s: the loop is checked at 0.25 s, still playing, and at 0.75 s,
  // silent.
  p->StopSoundDelay(p->GetAudioSource("loopy"), 0.5f);
  Seconds(0.25);
  EXPECT_TRUE(p->IsPlaying("loopy"));
  Seconds(0.5);
  EXPECT_FALSE(p->IsPlaying("loopy"));

  p->PlaySound("beep", 0.5f, false);  // delayed
  // Stopping does not cancel a start that is still waiting: nothing plays at 0.25 s, but at 0.75 s
  // the 1 s clip is running.
  p->StopSound("beep");
  Seconds(0.25);
  EXPECT_FALSE(p->IsPlaying("beep"));
  Seconds(0.5);
  EXPECT_TRUE(p->IsPlaying("beep"));
}

TEST_F(AudioPlayerTest, ADuckLowersTheMusicHoldsItAndRaisesItAgain) {
  AudioPlayer* p = Make();
  p->PlayMusic("A");
  AudioSource* a = Music(p, "A");
  ASSERT_EQ(p->currentMusicAudioSource.Get(), a);
  ASSERT_FLOAT_EQ(a->volume, 0.8f);

  // The three times are 0.5 s each, for going down, holding and coming up. At 0.25 s the volume is
  // about half of 0.8, at 0.75 s it is held at 0, and by 1.5 s it is back.
  p->PlaySound("beep", 0.5f, 0.5f, 0.5f);
  EXPECT_TRUE(p->isFading);
  EXPECT_TRUE(p->IsPlaying("beep"));
  Seconds(0.25);
  EXPECT_GT(a->volume, 0.2f);
  EXPECT_LT(a->volume, 0.6f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(a->volume, 0) << "held silent";
  EXPECT_TRUE(a->isPlaying()) << "ducked, not stopped";

  // This call comes 0.75 s into the duck and must not start it over. A new duck would last until
  // 2.25 s, but the fade is expected to be finished at 1.75 s.
  p->PlaySound("beep", 0.5f, 0.5f, 0.5f);  // while a fade runs: a plain restart
  EXPECT_EQ(p->GetAudioSource("beep")->timeSamples(), 0);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(a->volume, 0.8f);
  EXPECT_FALSE(p->isFading);
}

TEST_F(AudioPlayerTest, TurningMusicOnDuringADuckLeavesItAtFullVolume) {
  engine::Prefs::SetInt("MusicWorld", 0);
  AudioPlayer* p = Make();
  p->PlayMusic("A");
  AudioSource* a = Music(p, "A");
  EXPECT_FLOAT_EQ(a->volume, 0) << "music is off";
  p->PlaySound("beep", 0.5f, 0.5f, 0.5f);
  Seconds(0.25);
  // Music comes on half way through the lowering. Once the duck is over, the volume must be the
  // new 1, not the 0 from which the duck began.
  SettingsMusic(p, 1);
  Seconds(2);
  EXPECT_FLOAT_EQ(a->volume, 1);
  EXPECT_FALSE(p->isFading);

  // A disabled manager does not listen.
  p->SetEnabled(false);
  // The flag is set to false by hand, and it must still be false after changeVolume, which shows
  // that the disabled player ignored the call.
  p->soundOpenorClose = false;
  p->changeVolume();
  EXPECT_FALSE(p->soundOpenorClose);
}

TEST_F(AudioPlayerTest, ACrossFadeTakesTheMusicDownAndTheNewTrackUp) {
  AudioPlayer* p = Make();
  AudioSource* a = Music(p, "A");
  AudioSource* b = Music(p, "B");
  p->PlayMusic("A");
  // With 0.5 s for each stage, A is half way down at 0.25 s, B plays but is still held at 1.25 s,
  // B is rising at 1.75 s and has its full 0.6 by 2.25 s.
  p->PlayMusic("B", 0.5f, 0.5f, 0.5f);
  EXPECT_TRUE(p->isFading);
  Seconds(0.25);
  EXPECT_GT(a->volume, 0.2f);
  EXPECT_LT(a->volume, 0.6f);
  EXPECT_FALSE(b->isPlaying());
  Seconds(1.0);  // down, held, switched, held again
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FLOAT_EQ(a->volume, 0.8f) << "the old track gets its full volume back";
  EXPECT_EQ(p->currentMusicAudioSource.Get(), b);
  EXPECT_TRUE(b->isPlaying());
  EXPECT_FLOAT_EQ(p->currentMusicMaxVolume, 0.6f);
  Seconds(0.5);
  EXPECT_GT(b->volume, 0.1f);
  EXPECT_LT(b->volume, 0.6f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(b->volume, 0.6f);
  EXPECT_FALSE(p->isFading);

  // The second call names a track that does not exist. After 3 s, long enough for a whole
  // cross-fade, B must still be current and at full volume.
  p->PlayMusic("B", 0.5f, 0.5f, 0.5f);  // to the track already playing: it runs through
  p->PlayMusic("no such music", 0.5f, 0.5f, 0.5f);
  Seconds(3);
  EXPECT_EQ(p->currentMusicAudioSource.Get(), b);
  EXPECT_FLOAT_EQ(b->volume, 0.6f);
}

TEST_F(AudioPlayerTest, WithMusicOffACrossFadeStaysSilent) {
  engine::Prefs::SetInt("MusicWorld", 0);
  AudioPlayer* p = Make();
  p->PlayMusic("A");
  p->PlayMusic("B", 0.5f, 0.5f, 0.5f);
  AudioSource* b = Music(p, "B");
  int heard = 0;
  // Sixty frames are 3 s, longer than the whole cross-fade. The volume is checked in every frame
  // in which B plays, so even a short burst of sound would fail.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    if (!b->isPlaying()) continue;
    ++heard;
    EXPECT_FLOAT_EQ(b->volume, 0);
  }
  // Without this count the test would also pass if B never started, because the loop would then
  // check nothing.
  EXPECT_GT(heard, 20) << "the new track plays, silently";
  EXPECT_FLOAT_EQ(p->currentMusicMaxVolume, 0);
  EXPECT_FALSE(p->isFading);
}

TEST_F(AudioPlayerTest, AMusicSwitchCarriesTheVolumeRatioAndNeverNaN) {
  struct Case {
    const char* what;
    int music;
    float currentVolume, maxVolume;
    float newVolume;  // B is configured at 0.6
  };
  // The new volume is current / full * 0.6: 0.4 / 0.8 gives 0.3, and 0.8 / 0.8 gives 0.6. With a
  // full volume of 0 the ratio cannot be formed, so the result is 0 with music off and 0.6 with it
  // on.
  const Case cases[] = {
      {"music off after the settings switched it", 0, 0, 0, 0},
      {"music on, no full volume known", 1, 0.3f, 0, 0.6f},
      {"music on, half way through a fade", 1, 0.4f, 0.8f, 0.3f},
      {"music on, full", 1, 0.8f, 0.8f, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioPlayer* p = Make();
    // Set after Make, because creating a player reads the switch from the preferences and would
    // overwrite it.
    AudioPlayer::SetMusic(c.music);
    p->PlayMusic("A");
    p->currentMusicAudioSource->volume = c.currentVolume;
    p->currentMusicMaxVolume = c.maxVolume;
    p->PlayMusic("B");
    AudioSource* b = Music(p, "B");
    EXPECT_EQ(p->currentMusicAudioSource.Get(), b);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(std::isnan(b->volume));
    EXPECT_NEAR(b->volume, c.newVolume, 1e-5f);
    // The old track is left at the full volume that was known, not at the faded level, ready for
    // its next use.
    EXPECT_FLOAT_EQ(Music(p, "A")->volume, c.maxVolume);
    EXPECT_FALSE(Music(p, "A")->isPlaying());
    // The player is destroyed and a frame is stepped, so the next case starts with a player of its
    // own.
    Destroy(p->gameObject());
    Frames(1);
  }
}

TEST_F(AudioPlayerTest, PlainSwitchesAndRestarts) {
  AudioPlayer* p = Make();
  AudioSource* a = Music(p, "A");
  p->PlayMusic("A");
  // Ten frames are 0.5 s. Asking for the current track with restart must leave its position there.
  Frames(10);
  p->PlayMusic("A", true);
  EXPECT_NEAR(a->time(), 0.5f, 1e-4f) << "the current track is left alone";
  // A requested track that plays already (here started by hand) restarts the current one.
  AudioSource* b = Music(p, "B");
  // B now plays without being the current track. Asking for it with restart sends A back to its
  // start, and A stays current; asking without restart does not switch either.
  b->Play();
  p->PlayMusic("B", true);
  EXPECT_EQ(a->timeSamples(), 0);
  EXPECT_EQ(p->currentMusicAudioSource.Get(), a);
  p->PlayMusic("B");
  EXPECT_EQ(p->currentMusicAudioSource.Get(), a);
}

TEST_F(AudioPlayerTest, AFadeInAlwaysTargetsFullVolume) {
  AudioPlayer* p = Make();
  AudioSource* a = Music(p, "A");
  // A single time means a fade in. Half way through 1 s the volume is about 0.55, and after 1.1 s
  // it has arrived at 1.
  p->PlayMusic("A", 1.0f);
  EXPECT_TRUE(p->isFading);
  EXPECT_LT(a->volume, 0.1f);
  Seconds(0.5);
  EXPECT_NEAR(a->volume, 0.55f, 0.06f);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(a->volume, 1) << "not the source's own 0.8";
  EXPECT_FLOAT_EQ(p->currentMusicMaxVolume, 1);
  EXPECT_FALSE(p->isFading);

  // While a fade runs a new cross-fade switches at once, keeping the fade's share.
  p->PlayMusic("B", 1.0f);  // fade in B; A stops
  EXPECT_FALSE(a->isPlaying());
  Seconds(0.5);
  AudioSource* b = Music(p, "B");
  // The share is how far B's fade has got, for example 0.5 of its full volume. A must take over at
  // the same share instead of starting from silence.
  float share = b->volume / p->currentMusicMaxVolume;
  p->PlayMusic("A", 0.5f, 0.5f, 0.5f);
  EXPECT_EQ(p->currentMusicAudioSource.Get(), a);
  EXPECT_TRUE(a->isPlaying());
  // The factor is 1, the level at which the first fade in left A, and not its configured 0.8.
  EXPECT_NEAR(a->volume, share * 1.0f, 1e-5f);
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioPlayerTest, AFadeInWithMusicOffStaysSilent) {
  engine::Prefs::SetInt("MusicWorld", 0);
  AudioPlayer* p = Make();
  p->PlayMusic("A", 0.5f);
  Seconds(1);
  // Music that is off still plays, at volume 0, and the fade must aim at 0 as well.
  EXPECT_TRUE(Music(p, "A")->isPlaying());
  EXPECT_FLOAT_EQ(Music(p, "A")->volume, 0);
  EXPECT_FLOAT_EQ(p->currentMusicMaxVolume, 0);
}

TEST_F(AudioPlayerTest, AnApplicationPauseStopsTheMusicAndAResumeGoesOnWhereItWas) {
  AudioPlayer* p = Make();
  world->SendApplicationPause(true);
  // The log is searched as a whole, so both checks for a missing line have to come before the
  // music starts. The texts must match the player's messages.
  EXPECT_FALSE(log->Contains("Stop Music")) << "nothing to stop";
  world->SendApplicationPause(false);
  EXPECT_FALSE(log->Contains("Replay Music"));

  p->PlayMusic("A");
  AudioSource* a = Music(p, "A");
  Seconds(1.5);
  world->SendApplicationPause(true);
  EXPECT_TRUE(log->Contains("Stop Music"));
  EXPECT_FALSE(a->isPlaying());
  EXPECT_TRUE(p->audioPlayPaused);
  // The second that passes during the pause must not count: the track resumes at 1.5 s, not at 2.5
  // s.
  Seconds(1);
  world->SendApplicationPause(false);
  EXPECT_TRUE(log->Contains("Replay Music"));
  EXPECT_TRUE(a->isPlaying());
  EXPECT_NEAR(a->time(), 1.5f, 1e-3f);
  EXPECT_FALSE(p->audioPlayPaused);
}

}  // namespace
