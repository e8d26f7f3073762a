/*
 * Drives AudioSource components through whole frames and checks their play state, their position
 * and the list of voices that AudioSystem builds from them. Calls such as Play, Pause and Stop
 * show in isPlaying and timeSamples at once, while Voices() is read after a frame has run. Make
 * and Frames keep the tests short, and the shared clip is long enough to count positions in whole
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

constexpr double kDt = 0.05;  // 20 frames a second keeps the arithmetic readable

class AudioSourceTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The master volume is static and outlives a test, so it is reset before and after; a value
    // left behind would scale the gains of the next test.
    AudioListener::volume = 1;
    // One second at 1000 Hz: a frame of 0.05 s moves 50 samples.
    clip = AudioClip::Create("second", 1000, 1, 1000);
    std::vector<float> ones(1000, 0.5f);
    clip->SetData(ones, 0);
  }
  void TearDown() override {
    AudioListener::volume = 1;
    WorldFixture::TearDown();
  }
  // The clip is set after AddComponent has enabled the source, so play on awake finds nothing to
  // start and the test decides when to call Play.
  AudioSource* Make(const char* name = "Speaker", Vector3 at = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }
  void Frames(int n) { Step(n, kDt); }
  const std::vector<MixVoice>& Voices() { return AudioSystem::Of(*world).Voices(); }

  std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, PlayStateFollowsRealFrameTimeToTheEnd) {
  AudioSource* s = Make();
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->timeSamples(), 0);
  world->timeScale = 0;  // a paused game still hears its sounds
  Frames(4);
  EXPECT_EQ(s->timeSamples(), 200);
  EXPECT_NEAR(s->time(), 0.2f, 1e-5f);
  world->timeScale = 1;
  // These bring the total to 19 frames and the position to 950; the 20th reaches 1000, the end.
  Frames(15);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  EXPECT_FALSE(s->isPlaying()) << "a clip that has played out ends";
  EXPECT_EQ(s->timeSamples(), 0);
  EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, LoopAndPitchChangeTheCourse) {
  AudioSource* looped = Make("Loop");
  looped->loop = true;
  AudioSource* fast = Make("Fast");
  fast->pitch = 2;
  looped->Play();
  fast->Play();
  // At pitch 2 a frame moves 100 samples, so ten frames use up the clip. The loop has moved 24 *
  // 50 = 1200 by the end, which wraps to 200.
  Frames(10);
  EXPECT_FALSE(fast->isPlaying()) << "double speed ends in half the time";
  Frames(14);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_EQ(looped->timeSamples(), 200) << "1.2 s into a 1 s loop";
}

TEST_F(AudioSourceTest, PauseHoldsStopRewindsAndPlayRestarts) {
  AudioSource* s = Make();
  s->Play();
  Frames(4);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  Frames(4);
  EXPECT_EQ(s->timeSamples(), 200) << "held while paused";
  EXPECT_TRUE(Voices().empty()) << "a paused source is not heard";
  s->UnPause();
  Frames(2);
  EXPECT_EQ(s->timeSamples(), 300);

  s->Play();  // while playing: from the start
  EXPECT_EQ(s->timeSamples(), 0);
  Frames(2);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->timeSamples(), 0);

  s->SetTime(0.5f);  // a stopped source starts where it was set
  EXPECT_EQ(s->timeSamples(), 500);
  s->Play();
  Frames(1);
  EXPECT_EQ(s->timeSamples(), 550);
  s->SetTimeSamples(100);  // seeking while playing
  EXPECT_NEAR(s->time(), 0.1f, 1e-6f);
  s->SetTime(-5);
  EXPECT_EQ(s->timeSamples(), 0);
  // Position 1000 would already be the end, so the seek is held at the last sample.
  s->SetTime(99);
  EXPECT_EQ(s->timeSamples(), 999) << "a seek stays inside the clip";
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndByThemselves) {
  AudioSource* s = Make();
  // 150 samples last three frames: the one-shot is alone in the first, shares the second with the
  // clip and ends in the third.
  auto shortClip = AudioClip::Create("blip", 150, 1, 1000);
  s->PlayOneShot(shortClip, 0.5f);
  EXPECT_TRUE(s->isPlaying());
  Frames(1);
  ASSERT_EQ(Voices().size(), 1u);
  EXPECT_FLOAT_EQ(Voices()[0].gainLeft, 0.5f);
  s->Play();
  Frames(1);
  EXPECT_EQ(Voices().size(), 2u);
  Frames(1);
  EXPECT_EQ(Voices().size(), 1u) << "the 0.15 s one-shot is over";
  EXPECT_TRUE(s->isPlaying());
  s->PlayOneShot(nullptr);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlayAndDisablingStops) {
  AudioSource* s = Make();
  s->Play();
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log->Warnings(), 1);

  // Play on awake: each time it is enabled with a clip.
  GameObject* go = GameObject::Create("Later");
  // Made inactive before the source is added, so the clip can be set ahead of the first enabling,
  // which then starts it.
  go->SetActive(false);
  auto* later = go->AddComponent<AudioSource>();
  later->clip = clip;
  EXPECT_FALSE(later->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(later->isPlaying());

  later->clip = AudioClip::Create("other", 10, 1, 1000);
  Frames(1);
  EXPECT_FALSE(later->isPlaying()) << "a new clip stops the old one";
}

TEST_F(AudioSourceTest, PositionalGainsFollowRolloffDistanceAndPan) {
  GameObject* ears = GameObject::Create("Camera");
  ears->AddComponent<AudioListener>();
  struct Case {
    const char* what;
    AudioRolloffMode mode;
    float blend;
    Vector3 at;
    float left, right;
  };
  // Linear gain is (max - d) / (max - min), so a distance of 55 gives 45 / 90 = 0.5. Logarithmic
  // gain is min / d, so 40 gives 0.25, and 400 is held at the 10 / 100 of the maximum distance. A
  // blend of 0.5 averages the full level with the positional one.
  const Case cases[] = {
      {"plain stereo ignores distance", AudioRolloffMode::Linear, 0, {0, 0, 300}, 1, 1},
      {"linear, inside min", AudioRolloffMode::Linear, 1, {0, 0, 5}, 1, 1},
      {"linear, half way", AudioRolloffMode::Linear, 1, {0, 0, 55}, 0.5f, 0.5f},
      {"linear, beyond max", AudioRolloffMode::Linear, 1, {0, 0, 150}, 0, 0},
      {"logarithmic", AudioRolloffMode::Logarithmic, 1, {0, 0, 40}, 0.25f, 0.25f},
      {"logarithmic holds past max", AudioRolloffMode::Logarithmic, 1, {0, 0, 400}, 0.1f, 0.1f},
      {"half blend", AudioRolloffMode::Linear, 0.5f, {0, 0, 150}, 0.5f, 0.5f},
      {"on the right", AudioRolloffMode::Linear, 1, {10, 0, 0}, 0, 1},
      {"on the left", AudioRolloffMode::Linear, 1, {-10, 0, 0}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource* s = Make("Point", c.at);
    s->spatialBlend = c.blend;
    s->rolloffMode = c.mode;
    s->minDistance = 10;
    s->maxDistance = 100;
    s->Play();
    Frames(1);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_NEAR(Voices()[0].gainLeft, c.left, 1e-4f);
    EXPECT_NEAR(Voices()[0].gainRight, c.right, 1e-4f);
    // Destruction is carried out at the end of a frame, so one more is stepped to let the next
    // case start with no other source.
    Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(AudioSourceTest, VolumesAreHeardWithinRange) {
  AudioSource* s = Make();
  s->Play();
  struct Case {
    float volume, master;
    bool mute;
    float heard;
  };
  // Volumes above 1 are heard as 1, and negative or NAN ones as 0. Silent and muted sources still
  // hold a voice, so the count stays 1. Seven frames use 350 of the clip's 1000 samples, so it
  // does not end on the way.
  const Case cases[] = {{0.5f, 1, false, 0.5f}, {0.5f, 0.5f, false, 0.25f}, {3, 1, false, 1},
                        {-1, 1, false, 0},      {NAN, 1, false, 0},         {1, 7, false, 1},
                        {1, 1, true, 0}};
  for (const Case& c : cases) {
    s->volume = c.volume;
    s->mute = c.mute;
    AudioListener::volume = c.master;
    Frames(1);
    ASSERT_EQ(Voices().size(), 1u);
    EXPECT_FLOAT_EQ(Voices()[0].gainLeft, c.heard) << c.volume << " x " << c.master;
  }
}

TEST_F(AudioSourceTest, TheNullBackEndIsTheDefaultAndHearsTheFrame) {
  EXPECT_EQ(AudioOutput::Current().Name(), "null");
  Make("A")->Play();
  Make("B")->Play();
  Frames(1);
  // LastVoiceCount belongs to the null back end, hence the cast. The back end outlives the world
  // and can be asked again after the reset.
  auto* null = dynamic_cast<NullAudioBackend*>(&AudioOutput::Current());
  ASSERT_TRUE(null);
  EXPECT_EQ(null->LastVoiceCount(), 2u);
  world.reset();  // a world that goes takes its sound with it
  EXPECT_EQ(null->LastVoiceCount(), 0u);
}

}  // namespace
