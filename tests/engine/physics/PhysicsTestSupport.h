#pragma once
// Small builders and an event recorder shared by the physics tests.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "tests/support/WorldFixture.h"

namespace physics_test {

// Every contact callback of every recorder, in the order heard: "<object> <event> <other>".
std::vector<std::string>& Events();

class Recorder : public engine::Component {
  ENGINE_COMPONENT(Recorder)

 public:
  int enters = 0, exits = 0, collisions = 0, hits = 0;
  std::vector<engine::ControllerColliderHit> controllerHits;
  std::vector<engine::Collision> collisionRecords;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& h) override;
};

class PhysicsFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Events().clear();
  }
  engine::BoxCollider* Box(const std::string& name, engine::Vector3 pos, engine::Vector3 size,
                           bool trigger = false, int layer = 0) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->SetLayer(layer);
    auto* b = go->AddComponent<engine::BoxCollider>();
    b->SetSize(size);
    b->isTrigger = trigger;
    return b;
  }
  // A character controller standing with its base at the given point.
  engine::CharacterController* Controller(const std::string& name, engine::Vector3 base,
                                          float height = 2, float radius = 0.5f) {
    auto* go = engine::GameObject::Create(name);
    auto* cc = go->AddComponent<engine::CharacterController>();
    cc->SetHeight(height);
    cc->SetRadius(radius);
    cc->stepOffset = 0.3f;
    go->transform()->SetPosition(base + engine::Vector3(0, height / 2 + cc->skinWidth, 0));
    return cc;
  }
  // A moving body (no controller) with a solid sphere.
  engine::SphereCollider* Ball(const std::string& name, engine::Vector3 pos, float radius = 0.5f) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::Rigidbody>();
    go->transform()->SetPosition(pos);
    auto* s = go->AddComponent<engine::SphereCollider>();
    s->SetRadius(radius);
    return s;
  }
  template <class T>
  Recorder* Listen(T* component) {
    return component->gameObject()->template AddComponent<Recorder>();
  }
};

}  // namespace physics_test
