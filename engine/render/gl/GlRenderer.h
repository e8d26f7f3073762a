#pragma once
// Draws render frames with OpenGL 3.3 core: one instanced draw per run of alike renderers,
// a directional light with ambient, linear or exponential fog, alpha and additive blending,
// the full-screen effect through an offscreen image, and the overlay pass last per camera.
// Needs a current context for its whole life.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {
class Texture;
}

namespace engine::gl {

class GlRenderer : public RenderBackend {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False when the shaders did not build (the error says why).
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

  void Draw(const RenderFrame& frame) override;
  // Hands what was drawn to the driver to carry out now (a software renderer's threads start on
  // it) without waiting for it.
  void Flush();
  // The drawn image, RGBA rows top to bottom; call before the buffers are swapped.
  bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba);

  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    long triangles = 0;
  };
  const Stats& LastStats() const { return stats_; }
  // On (the default), each material draws with a program built for what it uses; off, every
  // material draws with the general program. Both give the same pixels.
  void SetSpecialisedPrograms(bool on) { specialise_ = on; }

  // GPU-side records, defined with the back end.
  struct Program;
  struct MeshGpu;

 private:
  static bool HidesEarlierPasses(const CameraPass& pass, int width, int height);
  void DrawPass(const RenderFrame& frame, const CameraPass& pass);
  void DrawItems(const RenderFrame& frame, const CameraPass& pass);
  void SetPassUniforms(Program& p, const RenderFrame& frame, const CameraPass& pass);
  void DrawOverlay(const RenderFrame& frame, const DrawList2D& list);
  void DrawEffect(const CameraPass& pass);
  MeshGpu* Upload(const Mesh* mesh);
  uint32_t TextureHandle(const std::shared_ptr<Texture>& tex);
  void PruneMeshes();
  void PruneTextures();
  bool EnsureTarget(int width, int height);
  // The program for a material's features (the k...3D bits, the shading program in bits 1-2 and
  // the fog mode in bits 3-4), built at its first use; the general one when it cannot be built.
  Program* Variant3D(uint32_t key);
  Program* Variant2D(uint32_t key);
  static constexpr uint32_t kClip3D = 1u, kFlow3D = 1u << 5, kFade3D = 1u << 6,
                            kFalloff3D = 1u << 7, kTextured3D = 1u << 8;
  static constexpr uint32_t kFlow2D = 1u, kClip2D = 2u;

  bool ok_ = false;
  std::string error_;
  std::unique_ptr<Program> lit_, litClip_, overlay_, effect_;
  bool specialise_ = true;
  std::unordered_map<uint32_t, std::unique_ptr<Program>> variants3D_, variants2D_;
  std::unordered_map<const Mesh*, std::unique_ptr<MeshGpu>> meshes_;
  // Uploaded textures with their handles, so the handles go with the textures or with us.
  std::vector<std::pair<std::weak_ptr<Texture>, uint32_t>> textures_;
  uint32_t instanceVbo_ = 0;
  std::vector<float> instanceData_;
  std::vector<float> uploadScratch_;
  // Overlay geometry: a set of buffers for each overlay drawn in a frame, so that none is
  // refilled while draws from it are still queued.
  struct OverlayBuffers {
    uint32_t vao = 0, vbo = 0, ebo = 0;
  };
  OverlayBuffers& NextOverlayBuffers();
  std::vector<OverlayBuffers> overlayBuffers_;
  size_t overlaysDrawn_ = 0;
  std::vector<Vertex2D> overlayVertices_;
  std::vector<uint32_t> overlayIndices_;
  struct OverlaySpan {
    const DrawBatch2D* batch;
    size_t firstIndex;
    int baseVertex;
  };
  std::vector<OverlaySpan> overlaySpans_;
  uint32_t effectVao_ = 0;
  uint32_t targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;
  int targetW_ = 0, targetH_ = 0;
  long frame_ = 0;
  Stats stats_;
};

}  // namespace engine::gl
