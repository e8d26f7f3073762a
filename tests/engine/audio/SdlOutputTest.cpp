// Sound through a real SDL device: the "disk" driver writes what the mixer produced to a file.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class SdlOutputTest : public testing_support::WorldFixture {
 protected:
  void TearDown() override {
    AudioOutput::Close();
    WorldFixture::TearDown();
  }
};

uintmax_t SizeOf(const std::string& path) {
  std::error_code ec;
  uintmax_t n = std::filesystem::file_size(path, ec);
  return ec ? 0 : n;
}

// Peak of the 16-bit stereo samples in [from, to) bytes of the file, as a share of full scale.
float PeakOf(const std::string& path, uintmax_t from, uintmax_t to) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  std::vector<char> bytes(static_cast<size_t>(to - from));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  size_t got = static_cast<size_t>(in.gcount()) & ~static_cast<size_t>(1);
  int peak = 0;
  for (size_t i = 0; i < got; i += 2) {
    int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                     (static_cast<uint8_t>(bytes[i + 1]) << 8));
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  return peak / 32767.0f;
}

TEST_F(SdlOutputTest, APlayedClipReachesTheDiskDriversOutput) {
  std::string file = dataDir->File("heard.raw");
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as it can: the file grows quickly
  std::string error;
  auto device = SdlAudioBackend::Open("disk", &error);
  if (!device) GTEST_SKIP() << "SDL cannot open the disk driver: " << error;
  EXPECT_EQ(device->Name(), "sdl:disk");
  AudioOutput::Use(std::move(device));

  auto coin = AudioClip::Load("Sounds/Hr_coin");
  ASSERT_TRUE(coin);
  auto* source = GameObject::Create("Coin")->AddComponent<AudioSource>();
  source->clip = coin;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (SizeOf(file) < 4096 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  uintmax_t beforePlay = SizeOf(file);

  source->Play();
  Step();  // the frame's voices go to the device at its end
  uintmax_t atPlay = SizeOf(file);
  // The whole clip is 0.36 s, about 64 KB of output; wait for well past it.
  while (SizeOf(file) < atPlay + 512 * 1024 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  AudioOutput::Close();
  uintmax_t total = SizeOf(file);

  EXPECT_GT(beforePlay, 0u);
  EXPECT_EQ(PeakOf(file, 0, beforePlay), 0.0f) << "silence until the clip plays";
  float peak = PeakOf(file, beforePlay, total);
  EXPECT_GT(peak, 0.3f) << "the clip peaks near -3 dBFS at volume 1";
  EXPECT_LE(peak, 1.0f);
  EXPECT_EQ(AudioOutput::Current().Name(), "null");
}

TEST_F(SdlOutputTest, OpeningFallsBackToTheDummyDriver) {
  // An unknown driver stands for a machine without a sound card.
  const char* was = std::getenv("SDL_AUDIODRIVER");
  std::string before = was ? was : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string name = AudioOutput::OpenDevice();
  if (was)
    setenv("SDL_AUDIODRIVER", before.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  if (name == "null") GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_EQ(name, "sdl:dummy");
  EXPECT_TRUE(log->Contains("dummy driver"));
}

}  // namespace
