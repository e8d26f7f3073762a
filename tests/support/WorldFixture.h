#pragma once
// A fresh headless world per test: fixed frame time, its own data folder, captured log.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace testing_support {

// A temporary folder removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Steps frames of dt seconds.
  void Step(int frames = 1, double dt = 1.0 / 60.0);

  std::unique_ptr<TempDir> dataDir;
  std::unique_ptr<engine::LogCapture> log;
  std::unique_ptr<engine::World> world;
};

}  // namespace testing_support
