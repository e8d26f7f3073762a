/*
 * Turns the profile's character and outfit into the figure on screen, starting in Awake. A change
 * of figure validates the request, takes the blink and menu poses off the old figure, lets
 * CharacterCustomization switch the sets, and then gives both to the new one. The shown name, the
 * body renderer and the blink's name and material are the state that carries this over. Ride props
 * are created separately, on request.
 */
#include "src/run/CharacterModel.h"

#include "engine/anim/Animation.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "src/profile/Characters.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/AvatarAnimations.h"
#include "src/run/CharacterCustomization.h"

ENGINE_DEFINE_COMPONENT(CharacterModel)

namespace {
// The avatar sits on the body renderer's own object, so currentRender decides whose poses start
// and stop.
AvatarAnimations* AvatarOf(engine::Renderer* body) {
  return body ? body->gameObject()->GetComponent<AvatarAnimations>() : nullptr;
}
}  // namespace

// The model name of a character: the table's, else the kind's own name (they agree in our table).
std::string CharacterModelName(Characters::CharacterType type) {
  if (const Characters::Model* m = Characters::characterData().Find(type))
    if (!m->modelName.empty()) return m->modelName;
  return engine::EnumName(type);
}

void CharacterModel::Awake() {
  SetHandPs(false);
  ChangeCharacterOfPlayByPlayerInfo();
}

engine::Animation* CharacterModel::Animation() {
  // Looked up on first use and kept; a failed search is repeated at the next call.
  if (!characterAnimation) characterAnimation = GetComponentInChildren<engine::Animation>(true);
  return characterAnimation.Get();
}

void CharacterModel::ChangeCharacterOfPlayByPlayerInfo() {
  PlayerInfo* p = PlayerInfo::TryInstance();
  // Without a profile the figure is slick in outfit 0.
  Characters::CharacterType type = p ? p->currentCharacter() : Characters::CharacterType::slick;
  ChangeCharacterModel(CharacterModelName(type), p ? p->currentThemeIndex() : 0);
}

void CharacterModel::ChangeCharacterModel(const std::string& name, int themeIndex) {
  CharacterCustomization* custom = GetComponent<CharacterCustomization>();
  if (!custom || custom->Customs.empty()) return;
  std::string shown = name;
  int theme = themeIndex;
  const CharacterCustomization::CustomControl* match = nullptr;
  for (const auto& c : custom->Customs)
    if (c.name == name) match = &c;
  CustomizeControl* set = match ? match->customSets.Get() : nullptr;
  // A set with 3 skins accepts outfits 0 to 2; asking for 3 shows the first record in outfit 0.
  // That record exists because an empty list has returned above.
  if (!set || theme < 0 || theme >= static_cast<int>(set->Skins.size())) {
    engine::Log::Error("No figure for character \"" + name + "\" in outfit " +
                           std::to_string(themeIndex) + "; showing the default figure",
                       this);
    shown = custom->Customs.front().name;
    theme = 0;
  }
  bool flashing = !flashName_.empty();
  // Goes to the outfit records directly, because this class's own DoFlash would clear the name and
  // material needed to restore the blink below.
  if (flashing) custom->DoFlash(flashName_, flashMat_, false);
  // A figure changed while its menu poses play hands them to the new one.
  AvatarAnimations* idle = AvatarOf(currentRender.Get());
  bool idling = idle && idle->PlayIdleAnimations;
  if (idling) idle->StopIdleAnimations();
  engine::Renderer* body = nullptr;
  IsGirl = custom->Customize(shown, theme, &body);
  // When the new set has no body renderer, the previous one stays current.
  if (body) currentRender = body;
  shownName_ = shown;
  shownTheme_ = theme;
  // Has to follow the update of shownName_, since DoFlash lays the material on the character of
  // that name.
  if (flashing) DoFlash(flashMat_, true);
  if (idling) StartIdleAnimations();
}

void CharacterModel::DoFlash(const std::shared_ptr<engine::Material>& material, bool isStart) {
  CharacterCustomization* custom = GetComponent<CharacterCustomization>();
  if (!custom) return;
  custom->DoFlash(shownName_, material, isStart);
  // The name is kept so that a later figure change can take the blink off the right character; an
  // empty name means no blink is on.
  flashName_ = isStart ? shownName_ : std::string();
  flashMat_ = isStart ? material : nullptr;
}

void CharacterModel::HideAllPowerups() {
  if (shieldTransform) shieldTransform->gameObject()->SetActive(false);
}

void CharacterModel::SetHandPs(bool isshow) {
  if (LeftHandPS) LeftHandPS->SetActive(isshow);
  if (RightHandPS) RightHandPS->SetActive(isshow);
}

void CharacterModel::HideBlobShadow() {
  if (blobShadow) blobShadow->SetEnabled(false);
}

void CharacterModel::StartIdleAnimations() {
  if (AvatarAnimations* a = AvatarOf(currentRender.Get())) a->StartIdleAnimations();
}

void CharacterModel::StartHighScoreAnimations() {
  if (AvatarAnimations* a = AvatarOf(currentRender.Get())) a->StartHighscoreAnimations();
}

void CharacterModel::StopIdleAnimations() {
  if (AvatarAnimations* a = AvatarOf(currentRender.Get())) a->StopIdleAnimations();
}

namespace {
// A ride prop: far above the track, turned a quarter, until its ride shows it.
engine::Transform* MakeRideProp(const std::string& path, engine::Ref<engine::Transform>& slot) {
  if (path.empty() || !engine::Resources::Exists(path)) {
    engine::Log::Error("No ride prop at \"" + path + "\"");
    return nullptr;
  }
  engine::GameObject* prop = engine::Resources::Instantiate(path);
  if (!prop) return nullptr;
  engine::Transform* t = prop->transform();
  t->SetLocalPositionAndRotation(engine::Vector3(0, 1000, 0), engine::Quaternion::Euler(0, 90, 0));
  t->SetLocalScale(engine::Vector3::One());
  // Reached only on success, so a missing template leaves the slot as it was.
  slot = t;
  return t;
}
}  // namespace

engine::Transform* CharacterModel::AddTramcarModel() {
  return MakeRideProp(tramcarPrefab, currentTramcar);
}

engine::Transform* CharacterModel::AddHillModel() {
  return MakeRideProp(hillPrefab, currentHill);
}
