#pragma once
// A back end that draws nothing and records what would have been drawn, camera by camera, so
// tests can check culling, materials and overlays without a GPU.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class NullRenderer : public RenderBackend {
 public:
  struct Recorded {
    std::string object;    // the renderer's object name
    std::string mesh;      // mesh name
    std::string material;  // material name
    std::string shader;
    Matrix4x4 world;
    int layer = 0;
    const Renderer* renderer = nullptr;
    const Material* materialPtr = nullptr;
  };
  struct Pass {
    std::string camera;  // the camera's object name
    float depth = 0;
    Rect viewport;
    std::vector<Recorded> draws;
    std::vector<DrawBatch2D> overlay;
    std::string effectShader;  // empty without a full-screen effect
  };

  // Builds the current world's frame at the screen size and records it.
  const std::vector<Pass>& Render();
  void Draw(const RenderFrame& frame) override;

  const std::vector<Pass>& LastFrame() const { return passes_; }
  const Pass* FindPass(std::string_view camera) const;
  int FramesDrawn() const { return frames_; }
  // Object names drawn by that camera in the last frame, in drawing order.
  std::vector<std::string> DrawnObjects(std::string_view camera) const;

 private:
  RenderFrame frame_;
  std::vector<Pass> passes_;
  int frames_ = 0;
};

}  // namespace engine
