#pragma once
// Particles: emitted at a rate and in bursts from the object's position along its up
// direction (spread over a cone, from a disc), each living its lifetime under gravity,
// coloured and sized over its life. Draws round dots, or a sprite when one is set.
//
// Draws come from a random stream of its own derived from the run's seed, so a headless
// run repeats exactly. Re-enabling the object restarts a system that plays on awake (pooled
// effects replay when they are reused). Copies take the settings, not the live particles.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/ColorGradient.h"
#include "platform/render/FloatCurve.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/ValueRange.h"
#include "platform/sys/Random.h"

class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 10;
  };
  enum class Space { World, Local };
  static constexpr float kGravity = -9.81f;  // world units per second squared

  // Main.
  float duration = 1.0f;  // one emission cycle, seconds
  bool looping = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  ValueRange startLifetime{1.0f};
  ValueRange startSpeed{5.0f};
  ValueRange startSize{0.1f};        // world units across
  ValueRange startRotation{0.0f};    // degrees (sprites)
  ValueRange rotationSpeed{0.0f};    // degrees per second (sprites)
  Color startColor = Color::White();
  float gravityModifier = 0;
  int maxParticles = 1000;
  Space simulationSpace = Space::World;
  // Emission.
  float rateOverTime = 10;  // particles per second
  std::vector<Burst> bursts;
  // Shape: a cone of `spreadAngle` degrees around `direction` (local), from a disc.
  Vec2 direction{0, 1};
  float spreadAngle = 25;
  float radius = 0;
  // Over the particle's life (0 at birth, 1 at death); both multiply the start values.
  ColorGradient colorOverLifetime;
  FloatCurve sizeOverLifetime;
  // Look: null draws round dots.
  std::shared_ptr<Sprite> sprite;

  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits now, whether playing or not.
  void Emit(int count);
  // Emitting, or particles still alive.
  bool IsAlive() const;
  bool isPlaying() const { return state_.playing; }
  bool isEmitting() const { return state_.emitting; }
  int particleCount() const { return static_cast<int>(state_.particles.size()); }
  // Advances the system by dt seconds (the frame does this in Update).
  void Simulate(float dt);
  // Restarts the random stream (the same seed gives the same particles).
  void SetRandomSeed(uint64_t salt);

  struct Particle {
    Vec2 position;  // world, or local in Space::Local
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    float rotation = 0;
    float spin = 0;
    Color color;
  };
  const std::vector<Particle>& particles() const { return state_.particles; }

  bool IsVisible() const override { return Renderer::IsVisible() && !state_.particles.empty(); }
  void Draw() override;

 protected:
  bool ReceivesFrameCallbacks() const override { return true; }
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  // Live state: a copy of the component starts afresh.
  struct State {
    std::vector<Particle> particles;
    bool playing = false;
    bool emitting = false;
    float cycleTime = 0;
    float rateCarry = 0;
    bool startBurstsDue = false;  // fired by the next step, once the object is in place
    bool seeded = false;
    RandomStream random;
    State() = default;
    State(const State&) {}
    State& operator=(const State&) {
      *this = State();
      return *this;
    }
    State& operator=(State&&) = default;
  };
  void EmitOne();
  void FireBursts(float from, float to, bool includeStart);
  void EnsureSeeded();

  State state_;
};
