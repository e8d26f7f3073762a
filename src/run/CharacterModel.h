#pragma once
// The visible runner model: one figure that carries every character in all its outfits and
// shows the profile's choice. It keeps the bones that effects and rides attach to, its clip
// animation and blob shadow, the body type of the shown outfit (0 male, 1 female), by which
// the rendering and the runner's sounds pick their clips, and the sprint blink.

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine {
class Material;
}  // namespace engine
class CharacterCustomization;

class CharacterModel : public engine::Component {
  ENGINE_COMPONENT(CharacterModel)

 public:
  int IsGirl = 0;
  engine::Ref<engine::Animation> characterAnimation;
  // The flypack's wings: their clip animation sits on the flypack worn in flights (hidden
  // otherwise); its clips carry the names of the flypack's body clips.
  engine::Ref<engine::Animation> wingAnimation;
  engine::Ref<engine::Renderer> blobShadow;
  engine::Ref<engine::Transform> tramcarTransform, hillTransform, shieldTransform,
      HitRooberTransform, headJoint, footJoint, rightHand, spineTransform, avtar;
  engine::Ref<engine::Renderer> currentRender;
  // The spray on the hands after a fall ride; hidden when created.
  engine::Ref<engine::GameObject> LeftHandPS, RightHandPS;
  // The ride props' templates, and the props made from them.
  std::string tramcarPrefab, hillPrefab;
  engine::Ref<engine::Transform> currentTramcar, currentHill;

  template <class A>
  void Fields(A& a) {
    a("IsGirl", IsGirl);
    a("characterAnimation", characterAnimation);
    a("wingAnimation", wingAnimation);
    a("blobShadow", blobShadow);
    a("tramcarTransform", tramcarTransform);
    a("hillTransform", hillTransform);
    a("shieldTransform", shieldTransform);
    a("HitRooberTransform", HitRooberTransform);
    a("headJoint", headJoint);
    a("footJoint", footJoint);
    a("rightHand", rightHand);
    a("spineTransform", spineTransform);
    a("avtar", avtar);
    a("LeftHandPS", LeftHandPS);
    a("RightHandPS", RightHandPS);
    a("tramcarPrefab", tramcarPrefab);
    a("hillPrefab", hillPrefab);
  }

  void Awake() override;

  engine::Animation* Animation();
  engine::Animation* GetAnimation() { return Animation(); }
  // Shows the profile's current character in its current outfit.
  void ChangeCharacterOfPlayByPlayerInfo();
  // Shows `name` in outfit `themeIndex`. A name no outfit set carries, or an outfit it lacks,
  // falls back to the default figure (the first set, outfit 0) with one logged error.
  void ChangeCharacterModel(const std::string& name, int themeIndex);
  // The model name and outfit shown now ("" before the first change).
  const std::string& ShownName() const { return shownName_; }
  int ShownTheme() const { return shownTheme_; }
  // Lays the blink material over the shown character, or takes it off.
  void DoFlash(const std::shared_ptr<engine::Material>& material, bool isStart);
  void HideAllPowerups();
  // The mine cart and the hill ride's model, made from their templates (none without one).
  engine::Transform* AddTramcarModel();
  engine::Transform* AddHillModel();
  void HideBlobShadow();
  void SetHandPs(bool isshow);
  // The menu poses of the shown character's avatar (nothing when its body has none).
  void StartIdleAnimations();
  void StartHighScoreAnimations();
  void StopIdleAnimations();

  engine::Transform* BoneHead() { return Bone(headJoint); }
  engine::Transform* BoneFoot() { return Bone(footJoint); }
  engine::Transform* BoneRightHand() { return Bone(rightHand); }
  engine::Transform* BoneTramcar() { return Bone(tramcarTransform); }
  engine::Transform* BoneHill() { return Bone(hillTransform); }
  engine::Transform* BoneSpine() { return Bone(spineTransform); }
  engine::Transform* BoneShield() { return Bone(shieldTransform); }
  engine::Transform* BoneAvatar() { return Bone(avtar); }
  engine::Transform* BoneRobberHit() { return Bone(HitRooberTransform); }

 private:
  engine::Transform* Bone(const engine::Ref<engine::Transform>& t) {
    return t ? t.Get() : transform();
  }
  std::string shownName_;
  int shownTheme_ = 0;
  std::string flashName_;
  std::shared_ptr<engine::Material> flashMat_;
};
