#pragma once
// Particles: emitted over time and in bursts from a simple shape, moved by their velocity and
// gravity, coloured and sized over their life. Simulated in the frame's PostUpdate phase with
// a random source of their own, so a run is the same every time. Drawing is the renderer's:
// it reads Particles(), the current colour and size of each and the renderer settings.
//
// Scene data: {"type": "ParticleSystem", "fields": {
//   "main": {"duration": 1, "loop": false, "startLifetime": 0.5, "startSpeed": 5,
//            "startSize": 1, "startColor": "ffcc00", "gravityModifier": 0,
//            "simulationSpace": "Local", "maxParticles": 100, "playOnAwake": true},
//   "emission": {"rateOverTime": 10, "bursts": [{"time": 0, "count": 20}]},
//   "shape": {"shapeType": "Cone", "radius": 1, "angle": 25},
//   "colorOverLifetime": {"enabled": true, "color": {"colorKeys": [...]}},
//   "sizeOverLifetime": {"enabled": true, "size": {"keys": [...]}},
//   "renderer": {"renderMode": "Billboard", "material": "Particles/Spark"}}}

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {

class Material;
class ParticleSystem;

ENGINE_ENUM(ParticleSystemSimulationSpace, int, Local, World, Custom)
ENGINE_ENUM(ParticleSystemShapeType, int, Point, Sphere, Cone, Box)
ENGINE_ENUM(ParticleSystemRenderMode, int, Billboard, Stretch)
ENGINE_ENUM(ParticleSystemStopBehavior, int, StopEmittingAndClear, StopEmitting)

struct Particle {
  Vector3 position;  // in the system's simulation space
  Vector3 velocity;
  Color startColor = Color::White();
  float startSize = 1;
  float remainingLifetime = 0;  // dies at 0
  float startLifetime = 1;

  // The colour and size shown now, after the over-lifetime modules.
  Color GetCurrentColor(const ParticleSystem& system) const;
  float GetCurrentSize(const ParticleSystem& system) const;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle of the system
  int count = 1;
  int cycles = 1;
  float repeatInterval = 0.01f;
  template <class A>
  void Fields(A& a) {
    a("time", time);
    a("count", count);
    a("cycles", cycles);
    a("repeatInterval", repeatInterval);
  }
};

class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem)

 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    float gravityModifier = 0;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    Ref<Transform> customSimulationSpace;
    float simulationSpeed = 1;
    int maxParticles = 1000;
    bool playOnAwake = true;
    template <class A>
    void Fields(A& a) {
      a("duration", duration);
      a("loop", loop);
      a("startLifetime", startLifetime);
      a("startSpeed", startSpeed);
      a("startSize", startSize);
      a("startColor", startColor);
      a("gravityModifier", gravityModifier);
      a("simulationSpace", simulationSpace);
      a("customSimulationSpace", customSimulationSpace);
      a("simulationSpeed", simulationSpeed);
      a("maxParticles", maxParticles);
      a("playOnAwake", playOnAwake);
    }
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    template <class A>
    void Fields(A& a) {
      a("enabled", enabled);
      a("rateOverTime", rateOverTime);
      a("bursts", bursts);
    }
  };
  // Where particles start and which way they go, in the system's own axes: a point and a box
  // send them along +z, a sphere outwards, a cone within angle degrees of +z from a disc.
  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1;
    float angle = 25;
    Vector3 boxSize = Vector3::One();
    template <class A>
    void Fields(A& a) {
      a("enabled", enabled);
      a("shapeType", shapeType);
      a("radius", radius);
      a("angle", angle);
      a("boxSize", boxSize);
    }
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;  // multiplies the start colour, by the fraction of life lived
    template <class A>
    void Fields(A& a) {
      a("enabled", enabled);
      a("color", color);
    }
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    AnimationCurve size;  // multiplies the start size, by the fraction of life lived
    template <class A>
    void Fields(A& a) {
      a("enabled", enabled);
      a("size", size);
    }
  };
  struct RendererModule {
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    std::string material;
    std::string texture;
    // This system's own copy of its material, once one was asked for (engine/render's
    // ParticleMaterialInstance); drawn in place of the shared one. Not scene data.
    std::shared_ptr<Material> materialInstance;
    template <class A>
    void Fields(A& a) {
      a("renderMode", renderMode);
      a("material", material);
      a("texture", texture);
    }
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  RendererModule renderer;
  uint32_t randomSeed = 0;  // 0: one of its own, fixed by creation order

  template <class A>
  void Fields(A& a) {
    a("main", main);
    a("emission", emission);
    a("shape", shape);
    a("colorOverLifetime", colorOverLifetime);
    a("sizeOverLifetime", sizeOverLifetime);
    a("renderer", renderer);
    a("randomSeed", randomSeed);
  }

  // With children: this system and every one below it.
  void Play(bool withChildren = true);
  // Stops emitting; the particles in flight live out their lives unless cleared.
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits now, whether playing or not.
  void Emit(int count);
  // Runs the simulation forward by t seconds at once, then pauses (Play goes on from there);
  // restart begins from an empty, fresh system.
  void Simulate(float t, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  // Playing and still inside its duration (or looping).
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  bool IsAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return static_cast<float>(time_); }

  // Live particles. Set replaces them all; entries with no lifetime left go at the next step.
  const std::vector<Particle>& Particles() const { return particles_; }
  int GetParticles(std::vector<Particle>& out) const;
  int GetParticles(Particle* out, int size) const;
  void SetParticles(const std::vector<Particle>& in) { SetParticles(in.data(), int(in.size())); }
  void SetParticles(const Particle* in, int size);

  // From simulation space to world space, for drawing.
  Matrix4x4 SimulationToWorld() const;

  // One step of dt game seconds (the system calls it).
  void Tick(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  std::vector<ParticleSystem*> Family(bool withChildren);
  void Restart();
  void Step(float dt);
  void EmitNow(int count);
  void FireBursts(double from, double to);
  void Register();

  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  double time_ = 0;  // within the current cycle
  double rateCarry_ = 0;
  uint32_t seed_ = 0;
  RandomSource random_;
};

}  // namespace engine
