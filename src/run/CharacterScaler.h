#pragma once
// Places a 3D character model shown under a UI anchor: depth, position and a pitch toward the
// UI camera that follow the UI root's design height.

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"

class CharacterScaler : public engine::Component {
  ENGINE_COMPONENT(CharacterScaler)

 public:
  ENGINE_NESTED_ENUM(ScaleAnchorType, int, CharacterAnchor, GameOverAnchor, TutorialPupupAnchor,
                     CelebrationPopupAnchor)

  bool lookAtCamera = false;
  engine::Ref<engine::Camera> _camera;
  ScaleAnchorType _anchorType = ScaleAnchorType::CharacterAnchor;
  float _posX = 90, _posY = 225;
  engine::Ref<engine::ui::UIRoot> _root;
  float _scaleDelta = 450;
  float _scaleMultiplierForRotation = 56;

  template <class A>
  void Fields(A& a) {
    a("lookAtCamera", lookAtCamera);
    a("_camera", _camera);
    a("_anchorType", _anchorType);
    a("_posX", _posX);
    a("_posY", _posY);
    a("_scaleDelta", _scaleDelta);
    a("_scaleMultiplierForRotation", _scaleMultiplierForRotation);
  }

  void Start() override;
  void Update() override;
  // The anchor's settings for a root of the given manual height.
  void ApplyAnchorSettings(int manualHeight);
  void ApplyScaleAndPosition(int manualHeight);
  void ApplyRotation(int manualHeight);
};
