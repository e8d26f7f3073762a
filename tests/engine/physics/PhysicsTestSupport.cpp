/*
 * Lets tests attach a recorder to an object and read back what physics told it. Trigger and
 * collision callbacks count on the recorder and also append a line to one process-wide list, which
 * the fixture empties before each test.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestComponents.h"

namespace physics_test {

TEST_COMPONENT(Recorder)

std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

void Recorder::OnTriggerEnter(engine::Collider& other) {
  ++enters;
  Events().push_back(gameObject()->Name() + " enter " + other.gameObject()->Name());
}

void Recorder::OnTriggerExit(engine::Collider& other) {
  ++exits;
  Events().push_back(gameObject()->Name() + " exit " + other.gameObject()->Name());
}

void Recorder::OnCollisionEnter(const engine::Collision& c) {
  ++collisions;
  collisionRecords.push_back(c);
  Events().push_back(gameObject()->Name() + " collision " + c.gameObject()->Name());
}

// Kept on this recorder alone: a controller hit adds no line to Events().
void Recorder::OnControllerColliderHit(const engine::ControllerColliderHit& h) {
  ++hits;
  controllerHits.push_back(h);
}

}  // namespace physics_test
