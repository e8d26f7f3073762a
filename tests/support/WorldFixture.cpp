/*
 * Gives each test a new world over its own data folder and takes both away afterwards. SetUp names
 * the folder before Prefs are reloaded, and seeds Random with 1 so that runs repeat.
 */
#include "tests/support/WorldFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"

namespace testing_support {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "lanewild-test-XXXXXX").string();
  // mkdtemp replaces the X's in tmpl itself, so the buffer must be writable.
  char* made = ::mkdtemp(tmpl.data());
  path_ = made ? made : tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void WorldFixture::SetUp() {
  dataDir = std::make_unique<TempDir>();
  engine::Application::SetPersistentDataPath(dataDir->Path());
#ifdef GAME_SOURCE_DIR
  engine::Application::SetDataPath(std::string(GAME_SOURCE_DIR) + "/assets");
#endif
  engine::Prefs::Reload();
  engine::Random::InitState(1);
  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  log = std::make_unique<engine::LogCapture>();
  world = std::make_unique<engine::World>();
}

void WorldFixture::TearDown() {
  // The world goes first, while the log capture and the data folder still exist for whatever its
  // destruction does.
  world.reset();
  log.reset();
  engine::Prefs::Reload();
  dataDir.reset();
}

void WorldFixture::Step(int frames, double dt) {
  for (int i = 0; i < frames; ++i) world->Frame(dt);
}

}  // namespace testing_support
