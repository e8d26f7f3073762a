#pragma once
// A fresh world with its own assets folder, for the animation tests.

#include <fstream>
#include <memory>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "tests/support/WorldFixture.h"

namespace anim_test {

class AnimFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    assets = std::make_unique<testing_support::TempDir>();
    engine::Application::SetDataPath(assets->Path());
  }
  void TearDown() override {
    WorldFixture::TearDown();
    engine::Application::SetDataPath(std::string(GAME_SOURCE_DIR) + "/assets");
  }
  // Writes assets/<rel>, making its folder.
  void Write(const std::string& rel, const std::string& text) {
    std::string path = assets->Path() + "/" + rel;
    engine::Files::CreateDirectories(path.substr(0, path.find_last_of('/')));
    std::ofstream(path) << text;
  }
  // Steps whole frames for the given seconds.
  void Run(double seconds, double dt = 1.0 / 60.0) {
    int frames = static_cast<int>(seconds / dt + 0.5);
    Step(frames, dt);
  }
  std::unique_ptr<testing_support::TempDir> assets;
};

// A clip moving the root's x along a straight line from x0 to x1 over length seconds.
inline std::shared_ptr<engine::AnimationClip> MoveX(const std::string& name, float x0, float x1,
                                                    float length, engine::WrapMode wrap,
                                                    const std::string& path = "") {
  auto c = std::make_shared<engine::AnimationClip>(name);
  c->wrapMode = wrap;
  c->SetCurve(path, "m_LocalPosition.x", engine::AnimationCurve::Linear(0, x0, length, x1));
  return c;
}

// A clip holding x at one value for length seconds.
inline std::shared_ptr<engine::AnimationClip> HoldX(const std::string& name, float x, float length,
                                                    engine::WrapMode wrap = engine::WrapMode::Loop,
                                                    const std::string& path = "") {
  auto c = std::make_shared<engine::AnimationClip>(name);
  c->wrapMode = wrap;
  c->SetCurve(path, "m_LocalPosition.x", engine::AnimationCurve::Constant(0, length, x));
  return c;
}

}  // namespace anim_test
