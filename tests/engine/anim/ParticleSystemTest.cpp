/*
 * Steps particle systems in frames of an eighth of a second and compares particle counts,
 * positions and colours with values worked out by hand. Make hands out a system that emits nothing
 * by itself, so the particles in a test come from the rate, burst or Emit call it sets up. From
 * there the tests follow particles from birth to death, through play, pause and stop, through
 * Simulate and rewriting, and through local and world space. The last one reads the settings from
 * prefab JSON instead.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public anim_test::AnimFixture {
 protected:
  // Rate 0 and playOnAwake off keep a new system empty and idle. The short 0.5 s life is four
  // frames; tests that count everything emitted raise it.
  ParticleSystem* Make(const std::string& name = "Fx") {
    GameObject* go = GameObject::Create(name);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 0;
    ps->main.loop = true;
    ps->main.duration = 1;
    return ps;
  }
};

constexpr double kParticleDt = 0.125;

TEST_F(ParticleSystemTest, EmissionRateGivesSteadyCounts) {
  ParticleSystem* ps = Make();
  // 8 per second * 0.125 s = 1.
  ps->emission.rateOverTime = 8;  // one a frame
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->isEmitting());
  // From the fifth frame on, one particle dies as another is born, so the count stands at 4.
  int expected[] = {1, 2, 3, 4, 4, 4, 4, 4};  // each lives 0.5 s = 4 frames
  for (int n : expected) {
    Step(1, kParticleDt);
    EXPECT_EQ(ps->particleCount(), n);
  }
  // Rates below one a frame carry over; 3 per second for 2 seconds makes 6.
  ParticleSystem* slow = Make("Slow");
  slow->emission.rateOverTime = 3;
  // Longer than the run, so the count is the total emitted.
  slow->main.startLifetime = 10;
  slow->Play();
  // 120 frames of 3 / 60 = 0.05 particles each; without the carried fraction none would ever
  // appear.
  Run(2.0, 1.0 / 60);
  EXPECT_EQ(slow->particleCount(), 6);
}

TEST_F(ParticleSystemTest, BurstsRepeatPerCycleAndMaxParticlesCaps) {
  // A burst reads as time, count, cycles, interval. {0, 5, 3, 0.25} fires 5 at 0, 0.25 and 0.5 s,
  // which makes 15 by 0.75 s. The burst at 0.5 s has given nothing by 0.375 s, and by 0.625 s its
  // 7 join the 2 from the start. The second row wants 30 but is held to its limit of 20.
  struct Case {
    std::vector<ParticleBurst> bursts;
    int maxParticles;
    double seconds;
    int expected;
  } cases[] = {
      {{{0, 30, 1, 0.01f}}, 1000, 0.125, 30},
      {{{0, 30, 1, 0.01f}}, 20, 0.125, 20},
      {{{0, 5, 3, 0.25f}}, 1000, 0.75, 15},
      {{{0.5f, 7, 1, 0.01f}}, 1000, 0.375, 0},
      {{{0.5f, 7, 1, 0.01f}, {0, 2, 1, 0.01f}}, 1000, 0.625, 9},
  };
  int i = 0;
  for (const Case& k : cases) {
    // The names count from 0, but i has moved on by the time of the check, so the message counts
    // cases from 1.
    ParticleSystem* ps = Make("Burst" + std::to_string(i++));
    // No particle dies during a case, so the count shows what the bursts gave.
    ps->main.startLifetime = 100;
    ps->main.maxParticles = k.maxParticles;
    ps->emission.bursts = k.bursts;
    ps->Play();
    Run(k.seconds, kParticleDt);
    EXPECT_EQ(ps->particleCount(), k.expected) << "case " << i;
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  }
  // A looping system bursts again each cycle.
  ParticleSystem* loop = Make("Loop");
  loop->main.startLifetime = 100;
  loop->emission.bursts = {{0, 4, 1, 0.01f}};
  loop->Play();
  Run(2.5, kParticleDt);  // cycles start at 0, 1 and 2
  // Three cycles of 4.
  EXPECT_EQ(loop->particleCount(), 12);
}

TEST_F(ParticleSystemTest, StopPauseClearAndTheEndOfASingleRun) {
  ParticleSystem* ps = Make();
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->emission.rateOverTime = 8;
  ps->Play();
  // Four frames reach the 0.5 s duration. The first particle has not yet lived out its own 0.5 s,
  // so all four are there.
  Step(4, kParticleDt);
  EXPECT_FALSE(ps->isEmitting()) << "past its duration";
  EXPECT_TRUE(ps->isPlaying()) << "while its particles live";
  EXPECT_EQ(ps->particleCount(), 4);
  Step(4, kParticleDt);
  EXPECT_EQ(ps->particleCount(), 0);
  // With emission over and the last particle dead, the system stops without a call to Stop.
  EXPECT_TRUE(ps->isStopped());

  ps->main.loop = true;
  ps->Play();
  Step(2, kParticleDt);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  // Copied by value, so it can be compared after the paused steps.
  Vector3 held = ps->Particles().front().position;
  Step(4, kParticleDt);
  EXPECT_EQ(ps->particleCount(), 2);
  EXPECT_EQ(ps->Particles().front().position, held);
  ps->Play();  // resumes
  // The two held particles did not age during the pause, so the new one makes three.
  Step(1, kParticleDt);
  EXPECT_EQ(ps->particleCount(), 3);
  ps->Stop();  // stops emitting; particles in flight go on
  EXPECT_TRUE(ps->isStopped());
  Step(1, kParticleDt);
  EXPECT_EQ(ps->particleCount(), 3) << "none new, none old enough to die";
  // The first particle has now had its four frames of unpaused time and dies.
  Step(1, kParticleDt);
  EXPECT_EQ(ps->particleCount(), 2);
  // The particles are there at once, without a step: 2 + 5.
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 7) << "emitting by hand works while stopped";
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);

  // Children follow their parent's play, stop and clear.
  GameObject* child = GameObject::Create("Sparks", ps->transform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  sparks->main.playOnAwake = false;
  ps->Play();
  EXPECT_TRUE(sparks->isPlaying());
  ps->Play(false);
  // With false, play and stop leave the children alone, so Sparks runs on from the earlier Play.
  ps->Stop(false);
  EXPECT_TRUE(sparks->isPlaying());
  ps->Stop();
  EXPECT_TRUE(sparks->isStopped());
}

TEST_F(ParticleSystemTest, SimulateIsRepeatableAndLiveParticlesCanBeRewritten) {
  auto make = [&](const std::string& name) {
    ParticleSystem* ps = Make(name);
    // The same seed and settings for both systems, which is what makes their random directions
    // agree.
    ps->randomSeed = 42;
    ps->main.startLifetime = 3;
    ps->main.startSpeed = 2;
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->emission.rateOverTime = 20;
    return ps;
  };
  ParticleSystem* a = make("A");
  ParticleSystem* b = make("B");
  // 20 per second for 1.5 s gives 30, and none dies because they live for 3 s. Simulate leaves the
  // system paused.
  a->Simulate(1.5f);
  b->Simulate(1.5f);
  EXPECT_TRUE(a->isPaused());
  ASSERT_EQ(a->particleCount(), 30);
  ASSERT_EQ(b->particleCount(), 30);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
  for (const Particle& p : a->Particles())
    EXPECT_NEAR(p.velocity.Magnitude(), 2.0f, 1e-4f) << "outwards at the start speed";

  // The caller's velocities move the particles from the next step on.
  std::vector<Particle> buf;
  // buf holds copies, so the changes below reach the system only through SetParticles.
  ASSERT_EQ(a->GetParticles(buf), 30);
  for (Particle& p : buf) {
    p.position = Vector3::Zero();
    p.velocity = Vector3(0, 0, 8);
  }
  buf[0].remainingLifetime = 0;  // dies at the next step
  a->SetParticles(buf);
  // Needed because Simulate left the system paused.
  a->Play();
  Step(1, kParticleDt);
  // One of the 30 dies, and 20 * 0.125 = 2.5 adds two whole particles.
  EXPECT_EQ(a->particleCount(), 29 + 2);  // and the rate emits on
  // 8 units per second for 0.125 s from the origin.
  EXPECT_FLOAT_EQ(a->Particles()[0].position.z, 1.0f);
}

TEST_F(ParticleSystemTest, SpacesGravityAndOverLifetimeModules) {
  ParticleSystem* local = Make("Local");
  ParticleSystem* world = Make("World");
  for (ParticleSystem* ps : {local, world}) {
    ps->shape.shapeType = ParticleSystemShapeType::Point;
    ps->main.startSpeed = 0;
    ps->main.startLifetime = 1;
    ps->transform()->SetPosition(Vector3(5, 0, 0));
    ps->Emit(1);
  }
  world->main.simulationSpace = ParticleSystemSimulationSpace::World;
  // Drops the particle emitted before the switch to world space, so that index 0 is one placed
  // under the new setting.
  world->Clear();
  world->Emit(1);
  EXPECT_EQ(world->Particles()[0].position, Vector3(5, 0, 0)) << "world space at emission";
  EXPECT_EQ(local->Particles()[0].position, Vector3(0, 0, 0));
  local->transform()->SetPosition(Vector3(9, 0, 0));
  world->transform()->SetPosition(Vector3(9, 0, 0));
  // The local particle stays at its own origin, and the matrix carries it along. For the world
  // system the matrix leaves the stored 5 as it is.
  EXPECT_EQ(local->SimulationToWorld().MultiplyPoint3x4(local->Particles()[0].position),
            Vector3(9, 0, 0))
      << "local particles move with the system";
  EXPECT_EQ(world->SimulationToWorld().MultiplyPoint3x4(world->Particles()[0].position),
            Vector3(5, 0, 0));

  world->main.gravityModifier = 1;
  world->Play();
  Step(4, kParticleDt);  // half a second of free fall from rest
  // Velocity under constant pull comes to the same however the steps are cut: -4.905 after 0.5 s.
  EXPECT_NEAR(world->Particles()[0].velocity.y, -9.81f * 0.5f, 1e-4f);

  ParticleSystem* fade = Make("Fade");
  fade->main.startLifetime = 1;
  fade->main.startSize = 2;
  fade->main.startColor = Color(1, 0.5f, 0, 1);
  fade->colorOverLifetime.enabled = true;
  // White at both ends, so the gradient changes only the alpha.
  fade->colorOverLifetime.color = Gradient::Between(Color::White(), Color(1, 1, 1, 0));
  fade->sizeOverLifetime.enabled = true;
  fade->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
  fade->Emit(1);
  fade->Play();
  Step(2, kParticleDt);  // a quarter of its life
  const Particle& p = fade->Particles()[0];
  // A quarter through, both the alpha and the size curve are at 0.75, so a start size of 2 becomes
  // 1.5. Green keeps its start value, multiplied by 1.
  EXPECT_FLOAT_EQ(p.GetCurrentColor(*fade).a, 0.75f);
  EXPECT_FLOAT_EQ(p.GetCurrentColor(*fade).g, 0.5f);
  EXPECT_FLOAT_EQ(p.GetCurrentSize(*fade), 1.5f);
}

TEST_F(ParticleSystemTest, SceneDataSetsTheModulesAndPlayOnAwakeStartsIt) {
  Write("Prefabs/Sparkle.json", R"({"name": "Sparkle", "components": [{"type": "ParticleSystem",
      "fields": {"main": {"duration": 1, "loop": false, "startLifetime": 2, "maxParticles": 10,
                          "startColor": "ff0000"},
                 "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 25}]},
                 "shape": {"shapeType": "Box", "boxSize": [2, 2, 2]},
                 "renderer": {"material": "Particles/Spark"}}}]})");
  GameObject* go = Resources::Instantiate("Prefabs/Sparkle");
  ASSERT_NE(go, nullptr);
  auto* ps = go->GetComponent<ParticleSystem>();
  // The JSON does not mention playOnAwake, so this rests on its being on by default.
  EXPECT_TRUE(ps->isPlaying());
  Step(1, kParticleDt);
  // The burst asks for 25, but maxParticles allows 10.
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_EQ(ps->renderer.material, "Particles/Spark");
  for (const Particle& p : ps->Particles()) {
    // Six hex digits give no alpha, and the colour comes out opaque.
    EXPECT_EQ(p.startColor, Color(1, 0, 0, 1));
    // The box is centred on the system, so a width of 2 reaches 1 to either side.
    EXPECT_LE(std::fabs(p.position.x), 1.0f);
  }
  EXPECT_EQ(log->Errors(), 0);
}

}  // namespace
