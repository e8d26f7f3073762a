/*
 * Keeps one ride prop and shows it at markers for the runner to reach. OfferPlace decides whether
 * a marker may take the prop, SetTramcarActive binds what is missing and places it, and
 * SetTramcarDeActive hides it and ends the waiting.
 */
#include "src/run/RideAttachment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"
#include "src/run/CharacterRendering.h"
#include "src/run/Game.h"

void RideAttachment::Bind() {
  if (!character) character = Character::Instance();
  if (!characterRendering) characterRendering = CharacterRendering::Instance();
  if (!characterModel) {
    if (CharacterRendering* r = characterRendering.Get()) characterModel = r->characterModel;
    if (!characterModel)
      if (Character* c = character.Get()) characterModel = c->characterModel;
  }
  // Tried again on each Bind until a runner model exists; the new prop starts hidden.
  if (!currentTramcar)
    if (CharacterModel* m = characterModel.Get())
      if (engine::Transform* prop = MakeProp(*m)) {
        currentTramcar = prop;
        prop->gameObject()->SetActive(false);
      }
}

engine::GameObject* RideAttachment::Prop() const {
  engine::Transform* t = currentTramcar.Get();
  return t ? t->gameObject() : nullptr;
}

void RideAttachment::SetTramcarActive(engine::Transform* place, bool lean) {
  Bind();
  engine::Transform* t = currentTramcar.Get();
  if (!t || !place) return;
  t->SetPositionAndRotation(place->Position(),
                            place->Rotation() * engine::Quaternion::Euler(0, 90, 0));
  t->gameObject()->SetActive(true);
  canLean = lean;
  waiting = true;
}

void RideAttachment::SetTramcarDeActive() {
  if (engine::GameObject* g = Prop()) g->SetActive(false);
  waiting = false;
}

void RideAttachment::OfferPlace(engine::Transform* place, bool lean) {
  if (isActive) return;
  // A prop 30 units ahead keeps its marker; at 0 or less the runner has reached or passed it, and
  // the new marker takes it.
  if (waiting && currentTramcar && character && DistanceToRunner() > 0) return;
  SetTramcarActive(place, lean);
}

float RideAttachment::DistanceToRunner() const {
  engine::Transform* t = currentTramcar.Get();
  Character* c = character.Get();
  if (!t || !c) return 0;
  // Along the runner's heading, so that a runner beside the prop or already past it arrives too.
  engine::Vector3 ahead = t->Position() - c->transform()->Position();
  // Sideways offset does not count: for a runner facing along z, a prop 30 ahead and 5 to the side
  // gives 30.
  return engine::Vector3::Dot(ahead, c->transform()->Forward());
}

float RideAttachment::TwoFrames() {
  Game* g = Game::Instance();
  // At speed 100 and 0.02 s a frame this is 4 units; without a Game it is 0.
  return 2 * (g ? g->currentSpeed : 0) * engine::Time::DeltaTime();
}
