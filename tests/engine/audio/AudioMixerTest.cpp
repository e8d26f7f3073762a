/*
 * Hands lists of voices to AudioMixer and compares the rendered samples with values worked out by
 * hand. Update takes the whole set of voices to be heard, and Render then writes interleaved left
 * and right floats, so out[2 * n] is the left side of frame n. Between calls the mixer keeps its
 * place in a voice by the voice's id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

// The value shows the position it was read from: i / frames on the first channel, its negative on
// the other. The 1.0f comes first so that the division is done in floats.
std::shared_ptr<const std::vector<float>> Ramp(int frames, int channels) {
  auto d = std::make_shared<std::vector<float>>(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      (*d)[i * channels + c] = (c == 0 ? 1.0f : -1.0f) * i / frames;
  return d;
}

MixVoice Voice(uint64_t id, std::shared_ptr<const std::vector<float>> data, int channels,
               int frequency) {
  MixVoice v;
  v.id = id;
  v.data = std::move(data);
  v.channels = channels;
  v.frequency = frequency;
  return v;
}

TEST(AudioMixer, ResamplesToTheOutputRateAndEnds) {
  AudioMixer mixer(400);
  // 100 frames at 200 Hz last half a second: 200 output frames, each source frame twice.
  mixer.Update({Voice(1, Ramp(100, 1), 1, 200)});
  std::vector<float> out(2 * 300);
  mixer.Render(out.data(), 300);
  // Output frame n reads source position n * 200 / 400, so frame 11 falls at 5.5 and gives (0.05 +
  // 0.06) / 2.
  EXPECT_FLOAT_EQ(out[2 * 10], 0.05f) << "frame 5 of the ramp";
  EXPECT_FLOAT_EQ(out[2 * 11], 0.055f) << "half way to frame 6";
  EXPECT_FLOAT_EQ(out[2 * 10 + 1], out[2 * 10]) << "mono is heard on both sides";
  EXPECT_NE(out[2 * 197], 0.0f);
  EXPECT_EQ(out[2 * 200], 0.0f) << "silence once the clip is over";
  EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(AudioMixer, KeepsItsPlaceAcrossUpdatesAndRestartsANewVoice) {
  AudioMixer mixer(100);
  auto data = Ramp(100, 2);
  MixVoice v = Voice(7, data, 2, 100);
  v.gainRight = 0.5f;
  mixer.Update({v});
  std::vector<float> out(2 * 10);
  mixer.Render(out.data(), 10);
  EXPECT_FLOAT_EQ(out[2 * 9], 0.09f);
  EXPECT_FLOAT_EQ(out[2 * 9 + 1], -0.045f) << "stereo keeps its sides, scaled by the gain";

  v.startPosition = 50;  // ignored: the mixer already plays voice 7
  mixer.Update({v});
  mixer.Render(out.data(), 10);
  // Ten frames were rendered before, so voice 7 goes on at source frame 10; a restart at 50 would
  // give 0.50.
  EXPECT_FLOAT_EQ(out[0], 0.10f);

  MixVoice seek = v;
  seek.id = 8;  // a seek comes as a new voice
  mixer.Update({seek});
  mixer.Render(out.data(), 10);
  EXPECT_FLOAT_EQ(out[0], 0.50f);

  mixer.Update({});
  mixer.Render(out.data(), 10);
  for (float s : out) EXPECT_EQ(s, 0.0f);
}

TEST(AudioMixer, LoopsGlideGainsAndClampsTheSum) {
  AudioMixer mixer(100);
  auto loud = std::make_shared<std::vector<float>>(10, 0.8f);
  MixVoice a = Voice(1, loud, 1, 100);
  a.loop = true;
  MixVoice b = a;
  b.id = 2;
  mixer.Update({a, b});
  std::vector<float> out(2 * 50);
  mixer.Render(out.data(), 50);
  for (float s : out) EXPECT_FLOAT_EQ(s, 1.0f) << "two loud voices are clipped, not wrapped";
  EXPECT_EQ(mixer.ActiveVoices(), 2u) << "loops go on past their end";

  // Voice b is left out of the next list and stops at once, so a alone falls from 0.8 to 0 over
  // the 50 frames.
  a.gainLeft = a.gainRight = 0;
  mixer.Update({a});
  mixer.Render(out.data(), 50);
  EXPECT_GT(out[0], 0.7f) << "a fade glides over the buffer";
  EXPECT_LT(out[0], 0.8f);
  EXPECT_NEAR(out[2 * 49], 0.0f, 1e-6f);
}

TEST(AudioMixer, BadVoicesAreSilentNotACrash) {
  AudioMixer mixer(100);
  auto data = Ramp(10, 1);
  MixVoice nanGain = Voice(1, data, 1, 100);
  nanGain.gainLeft = NAN;
  nanGain.pitch = NAN;
  MixVoice pastEnd = Voice(2, data, 1, 100);
  // Turning a number this large into an integer is undefined in C++, so it must be compared with
  // the clip's length first.
  pastEnd.startPosition = 1e30;
  MixVoice noData = Voice(3, nullptr, 1, 100);
  MixVoice badChannels = Voice(4, data, 5, 100);
  MixVoice empty = Voice(5, std::make_shared<std::vector<float>>(), 1, 100);
  mixer.Update({nanGain, pastEnd, noData, badChannels, empty});
  std::vector<float> out(2 * 20);
  mixer.Render(out.data(), 20);
  for (float s : out) EXPECT_TRUE(std::isfinite(s));
}

TEST(AudioMixer, TooManyVoicesKeepTheImportantOnes) {
  AudioMixer mixer(100);
  auto data = std::make_shared<std::vector<float>>(10, 0.001f);
  std::vector<MixVoice> many;
  for (uint64_t i = 1; i <= AudioMixer::kMaxVoices + 10; ++i)
    many.push_back(Voice(i, data, 1, 100));
  // A lower number is more important. This voice stands last in the list, so a cut by order would
  // drop it; the quiet ones that remain lift the sum just above 0.5.
  many.back().priority = 0;
  many.back().data = std::make_shared<std::vector<float>>(10, 0.5f);
  mixer.Update(many);
  EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
  std::vector<float> out(2);
  mixer.Render(out.data(), 1);
  EXPECT_GT(out[0], 0.5f) << "the most important voice is among those heard";
}

}  // namespace
