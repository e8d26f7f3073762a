/*
 * Sets the local depth, position and pitch of a model from the UI root's manual height. Start
 * finds the camera and root, then runs three steps in a fixed order: the anchor settings fill the
 * shared fields that the position and rotation steps read. Later, setting lookAtCamera makes
 * Update redo the rotation once.
 */
#include "src/run/CharacterScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/run/RunHooks.h"

ENGINE_DEFINE_COMPONENT(CharacterScaler)

void CharacterScaler::Start() {
  if (!_camera) _camera = GetComponentInParent<engine::Camera>();
  if (const RunHooks& h = RunHooks::Instance(); h.uiRoot) _root = h.uiRoot();
  if (!_root) {
    engine::Log::Warning("CharacterScaler found no UI root", this);
    return;
  }
  int h = _root->manualHeight;
  ApplyAnchorSettings(h);
  ApplyScaleAndPosition(h);
  ApplyRotation(h);
}

// Overwrites the loaded field values with the anchor's own. For the game-over anchor a height of
// 1280 gives y 640 - 230 = 410.
void CharacterScaler::ApplyAnchorSettings(int h) {
  switch (_anchorType) {
    case ScaleAnchorType::CharacterAnchor:
      _posX = 0, _posY = 30, _scaleDelta = 900, _scaleMultiplierForRotation = 56;
      break;
    case ScaleAnchorType::GameOverAnchor:
      _posX = -70, _posY = static_cast<float>(h / 2 - 230), _scaleDelta = 720,
      _scaleMultiplierForRotation = 32;
      break;
    case ScaleAnchorType::TutorialPupupAnchor:
      _posX = 0, _posY = -50, _scaleDelta = 600, _scaleMultiplierForRotation = 0;
      break;
    case ScaleAnchorType::CelebrationPopupAnchor:
      _posX = 0, _posY = 0, _scaleDelta = static_cast<float>(h), _scaleMultiplierForRotation = 0;
      break;
  }
}

void CharacterScaler::ApplyScaleAndPosition(int h) {
  engine::Vector3 p = transform()->LocalPosition();
  // A height of 1280 with a delta of 720 gives a depth of 560. The celebration anchor's delta
  // equals the height, so its depth is 0.
  p.z = _scaleDelta == 0 ? 0 : static_cast<float>(h) - _scaleDelta;
  p.x = _posX;
  p.y = _posY;
  transform()->SetLocalPosition(p);
}

void CharacterScaler::ApplyRotation(int h) {
  if (!_camera) {
    engine::Log::Warning("CharacterScaler has no camera to face", this);
    return;
  }
  // Zero means no pitch and also avoids dividing by zero. With height 1280 and a multiplier of 56,
  // 560 / 56 + 5 gives 15, applied as -15 about x.
  float a = _scaleMultiplierForRotation == 0
                ? 0.0f
                : (static_cast<float>(h) - 720.0f) / _scaleMultiplierForRotation + 5.0f;
  transform()->SetLocalRotation(engine::Quaternion::Euler(-a, 0, 0));
}

// The flag is a one-shot request, cleared even when there is no root to work from.
void CharacterScaler::Update() {
  if (!lookAtCamera) return;
  lookAtCamera = false;
  if (_root) ApplyRotation(_root->manualHeight);
}
