#pragma once
// Swaps the fade materials of laid scenery to their opaque ones once the runner's camera is
// near: late in every frame, over only the records still waiting for their swap.

#include <memory>
#include <vector>

#include "engine/core/Component.h"

struct RendererToMaterials;

class RendererActivatorManager : public engine::Component {
  ENGINE_COMPONENT(RendererActivatorManager)

 public:
  // The scene's manager; made on a new object "RendererActivatorManager" when there is none.
  static RendererActivatorManager* Instance();
  // The manager Instance() last gave or that awoke last, without a search: activators leaving
  // with the scene ask this, so tearing a scene down stays linear.
  static RendererActivatorManager* Existing();

  std::vector<std::shared_ptr<RendererToMaterials>> rendererActivators;

  void AddRendererActivator(const std::shared_ptr<RendererToMaterials>& r);
  void RemoveRendererActivator(const std::shared_ptr<RendererToMaterials>& r);
  void ClearRendererActivators() { rendererActivators.clear(); }
  void Awake() override;
  void LateUpdate() override;
  // Swaps went so far (for the report and the tests).
  int swaps = 0;

 private:
  std::vector<std::shared_ptr<RendererToMaterials>> TmpRenders;
};
