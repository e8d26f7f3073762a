/*
 * Builds WAV files in memory and checks what AudioClip makes of them, then follows clips through
 * loading by path, copying with a source, scene data and edits. A WavSpec holds the header facts
 * and sample bytes, MakeWav lays them out as a RIFF file, and FromWav decodes the result, so a
 * test states just the fields that depart from a plain 16-bit mono file. Tests that load or attach
 * clips use the fixture's world and log; the others need no world.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the host's byte order: 22050
// is 0x5622 and becomes 22 56.
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}

struct WavSpec {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  int blockAlignDelta = 0;
  bool extensible = false;
  std::string extraChunk;  // inserted before "data"
  std::string samples;     // raw sample bytes
  int dataSizeDelta = 0;   // a header that claims more or less than follows
};

std::string MakeWav(const WavSpec& w) {
  std::string fmt;
  // For 16-bit stereo this is 2 * 16 / 8 = 4. The byte rate below is computed from the result, so
  // a delta makes both disagree with the channels and bits.
  uint16_t blockAlign = static_cast<uint16_t>(w.channels * w.bits / 8 + w.blockAlignDelta);
  Put16(fmt, w.extensible ? 0xFFFE : w.format);
  Put16(fmt, w.channels);
  Put32(fmt, w.rate);
  Put32(fmt, w.rate * blockAlign);
  Put16(fmt, blockAlign);
  Put16(fmt, w.bits);
  if (w.extensible) {
    // The extension size counts what follows it: 2 bytes of valid bits, 4 of channel mask and 16
    // of sub-format id, whose first two bytes are the format code.
    Put16(fmt, 22);
    Put16(fmt, w.bits);
    Put32(fmt, 0);
    Put16(fmt, w.format);
    fmt.append(14, '\0');  // rest of the sub-format id
  }
  std::string body = "WAVE";
  body += "fmt ";
  Put32(body, static_cast<uint32_t>(fmt.size()));
  body += fmt;
  body += w.extraChunk;
  body += "data";
  // With a delta of 100, 8 sample bytes are announced as 108. The RIFF size below is taken from
  // the real body, so it stays true.
  Put32(body, static_cast<uint32_t>(w.samples.size() + w.dataSizeDelta));
  body += w.samples;
  std::string out = "RIFF";
  Put32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

// The cast keeps the two's complement bits, so -32768 is written as 00 80. Stereo values are given
// interleaved, left first.
std::string Samples16(std::initializer_list<int16_t> v) {
  std::string s;
  for (int16_t x : v) Put16(s, static_cast<uint16_t>(x));
  return s;
}

TEST(AudioClipWav, DecodesEveryReadableLayout) {
  struct Case {
    const char* what;
    WavSpec spec;
    // The samples field counts frames, one value per channel: the four values of the stereo case
    // make 2.
    int samples, channels, rate;
    std::vector<float> data;
  };
  WavSpec mono16;
  mono16.samples = Samples16({0, 16384, -32768, 32767});
  WavSpec stereo16 = mono16;
  stereo16.channels = 2;
  stereo16.rate = 44100;
  WavSpec mono8;
  mono8.bits = 8;
  mono8.rate = 8000;
  // 8-bit WAV samples are unsigned around 128: 0xC0 gives (192 - 128) / 128 = 0.5 and 0xFF gives
  // 127 / 128. The explicit length keeps the zero byte from ending the string.
  mono8.samples = std::string("\x80\xC0\x00\xFF", 4);
  WavSpec ext = mono16;
  ext.extensible = true;
  // The id, size, data and pad take 4 + 4 + 3 + 1 = 12 bytes, the length passed below. The literal
  // is split before abc because those letters are hex digits and would be read as part of the
  // escape.
  WavSpec padded = mono16;
  // An odd-sized chunk is followed by a pad byte the reader must skip.
  padded.extraChunk = std::string(
      "LIST\x03\x00\x00\x00"
      "abc"
      "\x00",
      12);
  WavSpec truncated = mono16;
  truncated.dataSizeDelta = 100;  // the file ends before the data the header claims

  const Case cases[] = {
      {"16-bit mono", mono16, 4, 1, 22050, {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
      {"16-bit stereo", stereo16, 2, 2, 44100, {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
      {"8-bit mono", mono8, 4, 1, 8000, {0.0f, 0.5f, -1.0f, 127 / 128.0f}},
      {"extensible header", ext, 4, 1, 22050, {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
      {"padded extra chunk", padded, 4, 1, 22050, {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
      {"truncated data", truncated, 4, 1, 22050, {0.0f, 0.5f, -1.0f, 32767 / 32768.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto clip = AudioClip::FromWav("tone", MakeWav(c.spec), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples(), c.samples);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.samples) / c.rate);
    std::vector<float> got(c.data.size());
    ASSERT_TRUE(clip->GetData(got, 0));
    for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.data[i]) << "sample " << i;
  }
}

TEST(AudioClipWav, RefusesWhatItCannotPlayWithAReason) {
  WavSpec good;
  good.samples = Samples16({1, 2, 3, 4});
  auto with = [&](auto change) {
    WavSpec w = good;
    change(w);
    return MakeWav(w);
  };
  std::string noData = MakeWav(good);
  // The new id has the same length, so the chunk sizes still add up and the data chunk is the one
  // thing missing.
  noData.replace(noData.find("data"), 4, "junk");
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not RIFF", "RIFX" + MakeWav(good).substr(4)},
      {"only a header", MakeWav(good).substr(0, 12)},
      {"float samples", with([](WavSpec& w) {
         // Format 3 is IEEE float. The block size follows the bits (1 * 32 / 8 = 4), so the header
         // agrees with itself and the refusal has to come from the format.
         w.format = 3;
         w.bits = 32;
       })},
      {"24-bit", with([](WavSpec& w) { w.bits = 24; })},
      {"three channels", with([](WavSpec& w) { w.channels = 3; })},
      {"no channels", with([](WavSpec& w) { w.channels = 0; })},
      {"rate 0", with([](WavSpec& w) { w.rate = 0; })},
      {"block size lies", with([](WavSpec& w) { w.blockAlignDelta = 3; })},
      {"no data chunk", noData},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    std::string error;
    EXPECT_EQ(AudioClip::FromWav("bad", bytes, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

class AudioClipTest : public testing_support::WorldFixture {};

TEST_F(AudioClipTest, LoadsAPackagedClipOnceByPath) {
  auto coin = AudioClip::Load("Sounds/Hr_coin");
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->Name(), "Hr_coin");
  EXPECT_EQ(coin->Key(), "Sounds/Hr_coin");
  EXPECT_EQ(coin->frequency(), 22050);
  EXPECT_EQ(coin->channels(), 1);
  EXPECT_NEAR(coin->length(), 0.36f, 0.01f);
  EXPECT_EQ(AudioClip::Load("Sounds/Hr_coin"), coin) << "one clip per path";

  auto spaced = AudioClip::Load("Sounds/deat combo");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(spaced->Name(), "deat combo");
  auto music = AudioClip::Load("Music/Start_station_bg");
  ASSERT_TRUE(music);
  EXPECT_NEAR(music->length(), 16.0f, 0.01f);
  EXPECT_EQ(log->Errors(), 0);
}

TEST_F(AudioClipTest, AMissingOrEscapingPathIsAnErrorNotACrash) {
  EXPECT_EQ(AudioClip::Load("Sounds/NoSuchClip"), nullptr);
  EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
  EXPECT_TRUE(log->Contains("'Sounds/NoSuchClip' was not found"));
  EXPECT_TRUE(log->Contains("Refused resource path '../outside.wav'"));
}

TEST_F(AudioClipTest, CopiesOfASourceKeepLoadedAndMadeClips) {
  auto made = AudioClip::Create("tone", 100, 1, 8000);
  ASSERT_TRUE(made);
  // The made clip did not come from a path, so a copy that kept just a path would lose it.
  for (auto clip : {AudioClip::Load("Sounds/Hr_coin"), made}) {
    GameObject* go = GameObject::Create("Speaker");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = clip;
    src->volume = 0.25f;
    src->rolloffMode = AudioRolloffMode::Linear;
    GameObject* copy = Instantiate(go);
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->clip, clip);
    EXPECT_FLOAT_EQ(copied->volume, 0.25f);
    EXPECT_EQ(copied->rolloffMode, AudioRolloffMode::Linear);
  }
}

TEST_F(AudioClipTest, SceneDataNamesClipsByPath) {
  const char* scene = R"({"name": "S", "components": [{"type": "AudioSource", "fields":
      {"clip": "Sounds/Hr_powerUp", "loop": true, "rolloffMode": "Linear", "playOnAwake": false}}]})";
  auto node = ParseJson(scene, "test");
  ASSERT_TRUE(node);
  GameObject* go = world->BuildObjects(*node, world->ActiveScene(), nullptr, "test");
  ASSERT_TRUE(go);
  auto* src = go->GetComponent<AudioSource>();
  // No frame has been stepped yet, so the path must be resolved to a clip by the time BuildObjects
  // returns.
  ASSERT_TRUE(src && src->clip);
  EXPECT_EQ(src->clip->Name(), "Hr_powerUp");
  EXPECT_TRUE(src->loop);
  EXPECT_EQ(src->rolloffMode, AudioRolloffMode::Linear);
  EXPECT_EQ(log->Errors(), 0);
}

TEST(AudioClipData, SetDataClampsAndSwapsTheBlock) {
  auto clip = AudioClip::Create("tone", 4, 2, 8000);
  ASSERT_TRUE(clip);
  auto before = clip->Data();
  // The offset counts frames: frame 1 of a stereo clip is index 2, so the four values land in 2 to
  // 5 as 1, -1, 0.25 and, for NAN, 0.
  ASSERT_TRUE(clip->SetData({2.0f, -3.0f, 0.25f, NAN}, 1));
  EXPECT_NE(clip->Data(), before) << "a mixer holding the old block keeps it whole";
  std::vector<float> got(8);
  clip->GetData(got, 0);
  EXPECT_EQ(got, (std::vector<float>{0, 0, 1, -1, 0.25f, 0, 0, 0}));
  EXPECT_FALSE(clip->SetData({1}, 5)) << "past the end";
  EXPECT_EQ(AudioClip::Create("bad", 10, 3, 8000), nullptr);
}

// A 16-bit file is kept as read; what is heard from it is what its floats would give, and
// an edit in code makes it a float clip with the edit and the rest unchanged.
TEST(AudioClipData, ASixteenBitClipSoundsAsItsFloatsAndTakesEdits) {
  WavSpec stereo;
  stereo.channels = 2;
  stereo.rate = 8000;
  stereo.samples = Samples16({0, 100, 16384, -16384, -32768, 32767, 7, -7, 1234, -4321});
  std::string error;
  auto clip = AudioClip::FromWav("tone", MakeWav(stereo), &error);
  ASSERT_TRUE(clip) << error;
  ASSERT_TRUE(clip->Pcm16());
  std::vector<float> floats(10);
  ASSERT_TRUE(clip->GetData(floats, 0));

  MixVoice kept;
  kept.id = 1;
  kept.pcm16 = clip->Pcm16();
  kept.channels = 2;
  kept.frequency = 8000;
  kept.loop = true;
  kept.gainRight = 0.5f;
  MixVoice asFloats = kept;
  asFloats.pcm16 = nullptr;
  asFloats.data = std::make_shared<std::vector<float>>(floats);
  std::vector<float> heard[2];
  const MixVoice* voices[2] = {&kept, &asFloats};
  for (int k = 0; k < 2; ++k) {
    // A step is 8000 / 11025, about 0.73 source frames, so 64 output frames cover about 46, or
    // nine rounds of the 5-frame clip.
    AudioMixer mixer(11025);  // resampled, and looped several times over
    mixer.Update({*voices[k]});
    heard[k].resize(2 * 64);
    mixer.Render(heard[k].data(), 64);
  }
  // Exact equality, so both forms must come to the same arithmetic. The next line rules out two
  // silent buffers: the left of output frame 1 lies between 0 and 0.5, at about 0.36.
  EXPECT_EQ(heard[0], heard[1]);
  EXPECT_NE(heard[0][2], 0.0f);

  // Frame 2 on the left is index 4, which held -1. One value is less than a frame, and the right
  // side keeps its 32767 / 32768.
  ASSERT_TRUE(clip->SetData({0.75f}, 2));
  EXPECT_EQ(clip->Pcm16(), nullptr);
  ASSERT_TRUE(clip->Data());
  std::vector<float> edited(10);
  ASSERT_TRUE(clip->GetData(edited, 0));
  std::vector<float> want = floats;
  want[4] = 0.75f;
  EXPECT_EQ(edited, want);
}

}  // namespace
