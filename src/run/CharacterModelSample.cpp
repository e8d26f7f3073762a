/*
 * Builds sample figures and menu heads from prefabs and dresses them for one character. The
 * factory registers itself in Awake, and Instance looks it up from there. A head request tries
 * CHPreviews first, instantiates the prefab on a miss, and ends in CharacterHead::Set, which
 * stores the key that Select later compares with.
 */
#include "src/run/CharacterModelSample.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/run/SceneInstance.h"

ENGINE_DEFINE_COMPONENT(CharacterModelSample)
ENGINE_DEFINE_COMPONENT(CharacterHead)
ENGINE_DEFINE_COMPONENT(CharacterModelSampleFactory)
void CharacterHead::Set(Characters::CharacterType key) {
  shown = key;
  // A head may carry the customization, the face sprite, both or neither; a missing one is
  // skipped. The sprite also keeps its old picture when the character table has no entry for the
  // key.
  if (CharacterCustomization* c = GetComponent<CharacterCustomization>())
    c->Customize(CharacterModelName(key), 0, nullptr);
  if (engine::ui::UISprite* s = headSpr.Get()) {
    if (const Characters::Model* m = Characters::characterData().Find(key))
      s->spriteName = m->buttonIconSpriteName;
  }
}

void CharacterHead::Select(Characters::CharacterType key) {
  bool mine = key == shown;
  if (engine::ui::UISprite* s = selectSpr.Get()) s->SetEnabled(mine);
  if (engine::ui::UISprite* s = headSpr.Get())
    s->transform()->SetLocalScale(mine ? engine::Vector3{1.2f, 1.2f, 1} : engine::Vector3{1, 1, 1});
}

CharacterModelSampleFactory* CharacterModelSampleFactory::Instance() {
  return SceneInstance<CharacterModelSampleFactory>();
}

void CharacterModelSampleFactory::Awake() {
  SetSceneInstance(this);
}

CharacterModelSample* CharacterModelSampleFactory::BuildCharacterSample(const std::string& name,
                                                                        int version,
                                                                        engine::Transform* parent) {
  // A missing prefab and a prefab without the component both leave sample null, so one error below
  // covers the two cases.
  engine::GameObject* obj = engine::Resources::Exists(characterModelSamplePrefab)
                                ? engine::Resources::Instantiate(characterModelSamplePrefab, parent)
                                : nullptr;
  CharacterModelSample* sample = obj ? obj->GetComponent<CharacterModelSample>() : nullptr;
  if (!sample) {
    engine::Log::Error("No character sample template at " + characterModelSamplePrefab, this);
    return nullptr;
  }
  sample->IsGirl = CharacterCustomization::Customize(sample->Customs, name, version, nullptr);
  return sample;
}

engine::GameObject* CharacterModelSampleFactory::BuildCharacterHead(Characters::CharacterType key) {
  engine::GameObject* head = nullptr;
  auto it = CHPreviews.find(key);
  // The map holds a reference, not the object itself, so an entry can be found and still give
  // null; the head is then built anew and the entry overwritten.
  if (it != CHPreviews.end()) head = it->second.Get();
  if (!head) {
    if (engine::Resources::Exists(characterHeadPrefab))
      head = engine::Resources::Instantiate(characterHeadPrefab);
    if (!head) {
      engine::Log::Error("No character head template at " + characterHeadPrefab, this);
      return nullptr;
    }
    CHPreviews[key] = head;
  }
  // A held head is set again too, so it matches the key even if SetHead gave it another character
  // meanwhile.
  SetHead(head, key);
  return head;
}

void CharacterModelSampleFactory::SetHead(engine::GameObject* head, Characters::CharacterType key) {
  if (CharacterHead* h = head ? head->GetComponent<CharacterHead>() : nullptr) h->Set(key);
}
