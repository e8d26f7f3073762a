/*
 * Emits, moves and retires particles held in a plain vector, in the simulation space chosen in
 * main. Tick, for running frames, and Simulate, for jumps in time, both advance through Step,
 * which moves and drops the old particles before it adds new ones from the rate and the bursts.
 * Both sources, and Emit, create particles through EmitNow, which holds the particle limit. The
 * playing state and the emitting flag are separate, so a finished run stays Playing until its last
 * particle is gone.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(ParticleSystem)

namespace {

constexpr float kGravity = 9.81f;
constexpr float kSimulateStep = 1.0f / 60.0f;
constexpr int kMaxCyclesPerStep = 1000;
constexpr float kMaxSimulateSteps = 100000;

// Seeds in creation order, so that a run repeats without drawing from the game's own source.
struct ParticleSeeds {
  uint32_t next = 0;
};

// Scrambles the counter so that neighbouring seeds start unlike sequences. A result of 0 becomes
// 1, so a derived seed is never 0, the value that means "not set" in randomSeed.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x ? x : 1;
}

// Runs from 0 at birth to 1 at death: a lifetime of 2 with 0.5 left gives 0.75. A lifetime of zero
// or less counts as over, which also avoids dividing by it.
float LifeFraction(const Particle& p) {
  if (p.startLifetime <= 0) return 1;
  return Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime);
}

}  // namespace

Color Particle::GetCurrentColor(const ParticleSystem& system) const {
  if (!system.colorOverLifetime.enabled) return startColor;
  return startColor * system.colorOverLifetime.color.Evaluate(LifeFraction(*this));
}

float Particle::GetCurrentSize(const ParticleSystem& system) const {
  const auto& m = system.sizeOverLifetime;
  if (!m.enabled || m.size.keys.empty()) return startSize;
  return startSize * m.size.Evaluate(LifeFraction(*this));
}

void ParticleSystem::Awake() {
  seed_ = randomSeed ? randomSeed : Mix(++World::Current().Service<ParticleSeeds>().next);
  random_.Seed(seed_);
}

void ParticleSystem::Register() {
  AnimationSystem::Get().Add(this);
}

void ParticleSystem::OnEnable() {
  Register();
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  if (AnimationSystem* sys = AnimationSystem::Find()) sys->Remove(this);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  return GetComponentsInChildren<ParticleSystem>(true);
}

// Rewinds the clock and reseeds, so each run draws the same random sequence. Live particles and
// state_ are left to the caller.
void ParticleSystem::Restart() {
  time_ = 0;
  rateCarry_ = 0;
  emitting_ = true;
  random_.Seed(randomSeed ? randomSeed : seed_);
}

// Only a stopped system starts over; a paused one resumes at its old time.
void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (p->state_ == State::Stopped) p->Restart();
    p->state_ = State::Playing;
  }
}

// Without the clear, live particles stay, and Tick goes on stepping them until they run out.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->state_ = State::Stopped;
    p->emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren))
    if (p->state_ == State::Playing) p->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  EmitNow(count);
}

// Splits the span into equal steps of at most 1/60 s: 0.11 s takes 7 steps of about 0.0157 s. The
// time goes to Step directly, so simulationSpeed does not scale it.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (restart) p->particles_.clear();
    if (restart || p->state_ == State::Stopped) p->Restart();
    p->state_ = State::Playing;
    if (t > 0 && std::isfinite(t)) {
      // Long spans take longer steps rather than forever.
      int steps = static_cast<int>(std::ceil(std::min(t / kSimulateStep, kMaxSimulateSteps)));
      float step = t / static_cast<float>(steps);
      for (int i = 0; i < steps; ++i) p->Step(step);
    }
    // Left paused, so that Tick does not move the result on; a run that ended during the steps
    // stays Stopped.
    if (p->state_ == State::Playing) p->state_ = State::Paused;
  }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return particleCount();
}

int ParticleSystem::GetParticles(Particle* out, int size) const {
  int n = std::min(size, particleCount());
  if (!out || n <= 0) return 0;
  std::copy(particles_.begin(), particles_.begin() + n, out);
  return n;
}

void ParticleSystem::SetParticles(const Particle* in, int size) {
  // The inner max keeps the clamp's bounds in order when maxParticles is negative. A null input
  // empties the list.
  int n = std::clamp(size, 0, std::max(0, main.maxParticles));
  particles_.assign(in, in + (in ? n : 0));
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
  switch (main.simulationSpace) {
    case ParticleSystemSimulationSpace::World:
      return Matrix4x4::Identity();
    case ParticleSystemSimulationSpace::Custom:
      if (Transform* c = main.customSimulationSpace.Get()) return c->LocalToWorldMatrix();
      [[fallthrough]];
    default:
      return transform()->LocalToWorldMatrix();
  }
}

void ParticleSystem::Tick(float dt) {
  if (state_ == State::Paused) return;
  if (state_ == State::Stopped && particles_.empty()) return;
  Step(dt * main.simulationSpeed);
}

// Works in any state, so Emit also adds particles to a stopped system. It gives up at the limit
// before drawing random numbers.
void ParticleSystem::EmitNow(int count) {
  Transform* self = transform();
  Transform* custom = main.customSimulationSpace.Get();
  for (int i = 0; i < count; ++i) {
    if (particleCount() >= main.maxParticles || !(main.startLifetime > 0)) return;
    Vector3 pos, dir(0, 0, 1);
    if (shape.enabled) {
      switch (shape.shapeType) {
        case ParticleSystemShapeType::Sphere: {
          // An even z with an even angle covers the sphere's surface evenly. The cube root below
          // then fills the volume evenly: half the radius holds an eighth of the points.
          float z = random_.Range(-1.0f, 1.0f), a = random_.Range(0.0f, 2 * Mathf::PI);
          float r = std::sqrt(std::max(0.0f, 1 - z * z));
          dir = Vector3(r * std::cos(a), r * std::sin(a), z);
          pos = dir * (shape.radius * std::cbrt(random_.Value()));
          break;
        }
        case ParticleSystemShapeType::Cone: {
          // The square root spreads points evenly over the disc; without it they would crowd the
          // centre.
          float u = std::sqrt(random_.Value()), a = random_.Range(0.0f, 2 * Mathf::PI);
          pos = Vector3(std::cos(a), std::sin(a), 0) * (shape.radius * u);
          // Further out on the disc, further from the axis, as a cone opens.
          float tilt = shape.angle * Mathf::Deg2Rad * u;
          dir = Vector3(std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a), std::cos(tilt));
          break;
        }
        case ParticleSystemShapeType::Box:
          pos = Vector3((random_.Value() - 0.5f) * shape.boxSize.x,
                        (random_.Value() - 0.5f) * shape.boxSize.y,
                        (random_.Value() - 0.5f) * shape.boxSize.z);
          break;
        case ParticleSystemShapeType::Point:
          break;
      }
    }
    Particle p;
    // Position and direction are stored in simulation space, so world particles stay behind when
    // the emitter moves and local ones follow it.
    switch (main.simulationSpace) {
      case ParticleSystemSimulationSpace::World:
        p.position = self->TransformPoint(pos);
        dir = self->TransformDirection(dir);
        break;
      case ParticleSystemSimulationSpace::Custom:
        if (custom) {
          p.position = custom->InverseTransformPoint(self->TransformPoint(pos));
          dir = custom->InverseTransformDirection(self->TransformDirection(dir));
          break;
        }
        // Custom space with no transform set acts as local, as in SimulationToWorld and Step.
        [[fallthrough]];
      default:
        p.position = pos;
    }
    p.velocity = dir * main.startSpeed;
    p.startColor = main.startColor;
    p.startSize = main.startSize;
    p.startLifetime = p.remainingLifetime = main.startLifetime;
    particles_.push_back(p);
  }
}

// Takes the span as half-open, so a burst on the border of two steps fires once: at 0.1 it belongs
// to 0.1-0.2, not 0-0.1.
void ParticleSystem::FireBursts(double from, double to) {
  if (!emission.enabled) return;
  bool closed = !main.loop && to >= main.duration;  // the last instant of a single run counts
  auto inside = [&](double at) { return at >= from && (at < to || (closed && at <= to)); };
  for (const ParticleBurst& b : emission.bursts) {
    double cycles = std::max(1, b.cycles);
    double interval = std::max(0.0f, b.repeatInterval);
    if (interval <= 0) {
      // Every repeat at once.
      if (inside(b.time))
        for (double k = 0; k < cycles && particleCount() < main.maxParticles; ++k) EmitNow(b.count);
      continue;
    }
    // Only the repeats that can fall in this step.
    double first = std::max(0.0, std::ceil((from - b.time) / interval) - 1);
    // One spare repeat on each side absorbs rounding, and inside() has the final say. With time 1,
    // interval 0.5, ten cycles and a step 2.0-2.1, k runs 1 to 3 and only k = 2 fires.
    double last = std::min(cycles - 1, std::floor((to - b.time) / interval) + 1);
    for (double k = first; k <= last; ++k)
      if (inside(b.time + k * interval)) EmitNow(b.count);
  }
}

void ParticleSystem::Step(float dt) {
  if (!(dt > 0)) return;
  Vector3 g(0, -kGravity * main.gravityModifier, 0);
  if (main.gravityModifier != 0) {
    Transform* custom = main.customSimulationSpace.Get();
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local ||
        (main.simulationSpace == ParticleSystemSimulationSpace::Custom && !custom))
      g = transform()->InverseTransformDirection(g);
    else if (main.simulationSpace == ParticleSystemSimulationSpace::Custom)
      g = custom->InverseTransformDirection(g);
  }
  // Velocity changes before position, so this step's gravity already counts in the move. Particles
  // born later in the step are not aged by it.
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return !(p.remainingLifetime > 0); });

  if (state_ != State::Playing || !emitting_) {
    if (state_ == State::Playing && particles_.empty()) state_ = State::Stopped;
    return;
  }
  // The floor keeps the loop and fmod below from working with a zero duration.
  double duration = std::max(0.0001f, main.duration);
  double t0 = time_, t1 = t0 + dt;
  double rate = emission.enabled ? std::max(0.0f, emission.rateOverTime) : 0.0;
  if (main.loop) {
    rateCarry_ += rate * dt;
    // Each wrap fires the rest of the old cycle first. With duration 1, time 0.9 and dt 0.3, the
    // spans are 0.9-1 and 0-0.2.
    for (int cycles = 0; t1 >= duration && cycles < kMaxCyclesPerStep; ++cycles) {
      FireBursts(t0, duration);
      t0 = 0;
      t1 -= duration;
    }
    // Past the cycle cap only the remainder is kept, and the skipped cycles fire no bursts.
    if (t1 >= duration) t1 = std::fmod(t1, duration);
    FireBursts(t0, t1);
    time_ = t1;
  } else {
    double end = std::min(t1, duration);
    // Only the time before the end earns particles: from 0.95 of 1, a step of 0.1 counts as 0.05.
    rateCarry_ += rate * (end - t0);
    FireBursts(t0, end);
    time_ = end;
    if (t1 >= duration) emitting_ = false;
  }
  // Fractions carry over: a rate of 10 at 1/60 s adds about 0.167 a step, so one particle appears
  // every sixth. The small addition catches sums just short of a whole number.
  int n = static_cast<int>(std::floor(rateCarry_ + 1e-6));
  if (n > 0) {
    // The whole part is spent even if the limit turns particles away, so no backlog bursts out
    // later.
    rateCarry_ = std::max(0.0, rateCarry_ - n);
    EmitNow(n);
  }
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

}  // namespace engine
