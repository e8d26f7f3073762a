#pragma once
// Figures and heads of the characters away from the runner: a sample figure (a copy of the
// character model showing one character in one outfit) for scripted scenes and sheets, and a
// head per character for the menu screens, built by the factory, which keeps one head per
// character and builds it again once it has been destroyed.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UISprite.h"
#include "src/profile/Characters.h"
#include "src/run/CharacterCustomization.h"

// The model name of a character kind: the character table's, else the kind's own name.
std::string CharacterModelName(Characters::CharacterType type);

class CharacterModelSample : public engine::Component {
  ENGINE_COMPONENT(CharacterModelSample)

 public:
  engine::Ref<engine::Transform> _boneHead, _boneRightHand, _boneHelmet;
  std::vector<CharacterCustomization::CustomControl> Customs;
  int IsGirl = 0;

  template <class A>
  void Fields(A& a) {
    a("_boneHead", _boneHead);
    a("_boneRightHand", _boneRightHand);
    a("_boneHelmet", _boneHelmet);
    a("Customs", Customs);
  }

  engine::Transform* BoneHead() const { return _boneHead.Get(); }
  engine::Transform* BoneRightHand() const { return _boneRightHand.Get(); }
  engine::Transform* BoneHelmet() const { return _boneHelmet.Get(); }
};

// A character's head for the menus: shows the parts of one character's head (a 3D head), or
// its face sprite and selection frame (a carousel cell of the character screen).
class CharacterHead : public engine::Component {
  ENGINE_COMPONENT(CharacterHead)

 public:
  Characters::CharacterType shown = Characters::CharacterType::none;
  engine::Ref<engine::ui::UISprite> headSpr, selectSpr;
  template <class A>
  void Fields(A& a) {
    a("headSpr", headSpr);
    a("selectSpr", selectSpr);
  }
  void Set(Characters::CharacterType key);
  // The selection frame shows, and the face grows to 1.2, only for its own character.
  void Select(Characters::CharacterType key);
  bool Equals(Characters::CharacterType key) const { return shown == key; }
  Characters::CharacterType characterType() const { return shown; }
};

class CharacterModelSampleFactory : public engine::Component {
  ENGINE_COMPONENT(CharacterModelSampleFactory)

 public:
  static CharacterModelSampleFactory* Instance();

  std::string characterModelSamplePrefab = "Prefabs/Run/CharacterSample";
  std::string characterHeadPrefab = "Prefabs/Run/CharacterHead";
  std::map<Characters::CharacterType, engine::Ref<engine::GameObject>> CHPreviews;

  template <class A>
  void Fields(A& a) {
    a("characterModelSamplePrefab", characterModelSamplePrefab);
    a("characterHeadPrefab", characterHeadPrefab);
  }

  void Awake() override;

  // A new figure showing model `name` in outfit `version`; null (and an error) without the
  // template.
  CharacterModelSample* BuildCharacterSample(const std::string& name, int version,
                                             engine::Transform* parent = nullptr);
  CharacterModelSample* BuildCharacterModelSample(const std::string& name, int version,
                                                  engine::Transform* parent = nullptr) {
    return BuildCharacterSample(name, version, parent);
  }
  // The head of that character: the one held, else a new one that is held from then on.
  engine::GameObject* BuildCharacterHead(Characters::CharacterType key);
  engine::GameObject* GetCharacterHeadSample(Characters::CharacterType key) {
    return BuildCharacterHead(key);
  }
  void SetHead(engine::GameObject* head, Characters::CharacterType key);
};
