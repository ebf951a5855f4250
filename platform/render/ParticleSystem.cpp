/*
 * Runs a particle emitter: each step ages and moves the live particles, removes the expired ones,
 * then adds new ones from bursts and a steady rate. Play and Stop mostly set flags and counters in
 * the shared state, which the next Simulate acts on. New particles pass through Emit, which holds
 * the cap and makes sure the random stream is seeded first. Draw turns what is alive into one
 * mesh.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Graphics.h"
#include "platform/render/Tessellator.h"
#include "platform/render/Texture.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr uint64_t kSaltBase = 0x5041525449434c45ull;
// Systems take their salts in the order they wake, which a headless run repeats.
uint64_t g_nextSalt = 0;

Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * kPi / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void ParticleSystem::SetRandomSeed(uint64_t salt) {
  state_.random = Random::MakeStream(kSaltBase + salt);
  // A seed set before Awake stays in force, because EnsureSeeded then finds the flag raised and
  // takes no number from the shared counter.
  state_.seeded = true;
}

void ParticleSystem::EnsureSeeded() {
  if (!state_.seeded) SetRandomSeed(g_nextSalt++);
}

void ParticleSystem::Awake() { EnsureSeeded(); }

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) {
    Clear();
    Play();
  }
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Play() {
  // A call while playing changes nothing. A non-looping system lowers this flag at the end of its
  // cycle, so it can be played again.
  if (state_.playing) return;
  state_.playing = true;
  state_.emitting = true;
  state_.cycleTime = 0;
  state_.rateCarry = 0;
  state_.startBurstsDue = true;
}

void ParticleSystem::Stop(bool clear) {
  state_.playing = false;
  state_.emitting = false;
  state_.startBurstsDue = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { state_.particles.clear(); }

bool ParticleSystem::IsAlive() const { return state_.emitting || !state_.particles.empty(); }

void ParticleSystem::Emit(int count) {
  EnsureSeeded();
  for (int i = 0; i < count && static_cast<int>(state_.particles.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  RandomStream& rng = state_.random;
  Particle p;
  // The floor keeps age / lifetime in Draw from dividing by zero.
  p.lifetime = std::max(rng.Range(startLifetime.min, startLifetime.max), 1e-3f);
  p.size = rng.Range(startSize.min, startSize.max);
  p.rotation = rng.Range(startRotation.min, startRotation.max);
  p.spin = rng.Range(rotationSpeed.min, rotationSpeed.max);
  p.color = startColor;
  const float speed = rng.Range(startSpeed.min, startSpeed.max);
  const float half = spreadAngle * 0.5f;
  Vec2 dir = Rotate(direction.SqrMagnitude() > 1e-8f ? direction.Normalized() : Vec2{0, 1}, rng.Range(-half, half));
  Vec2 offset{};
  if (radius > 0) {
    const float a = rng.Range(0.0f, 2 * kPi);
    const float r = radius * std::sqrt(rng.Value());  // even over the disc
    offset = {std::cos(a) * r, std::sin(a) * r};
  }
  const Transform* t = transform();
  // World particles take the object's place at birth and then move without it; local ones follow
  // it, since Draw applies the object's transform to them each time.
  if (simulationSpace == Space::World && t != nullptr) {
    p.position = t->TransformPoint(offset);
    dir = t->TransformDirection(dir).Normalized();
  } else {
    p.position = offset;
  }
  p.velocity = dir * speed;
  state_.particles.push_back(p);
}

void ParticleSystem::FireBursts(float from, float to, bool includeStart) {
  for (const Burst& b : bursts) {
    // Except at the start of a cycle the range leaves out `from`, so steps 0 to 0.5 and 0.5 to 1
    // fire a burst at 0.5 once, in the first.
    const bool due = includeStart ? (b.time >= from && b.time <= to) : (b.time > from && b.time <= to);
    if (due) Emit(b.count);
  }
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  EnsureSeeded();
  // Age and move what is alive, then emit: a new particle starts its life this frame.
  auto& ps = state_.particles;
  const float g = kGravity * gravityModifier;
  for (Particle& p : ps) {
    p.age += dt;
    // Velocity changes before position: from rest with gravityModifier 1, a 0.1 s step gives
    // -0.981 and moves the particle by -0.0981.
    p.velocity.y += g * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  ps.erase(std::remove_if(ps.begin(), ps.end(), [](const Particle& p) { return p.age >= p.lifetime; }), ps.end());

  if (!state_.emitting) return;
  if (state_.startBurstsDue) {
    state_.startBurstsDue = false;
    FireBursts(0, 0, true);
  }
  const float length = std::max(duration, 1e-3f);
  float remaining = dt;
  // A long step may cross several cycle ends; each crossing fires that cycle's bursts.
  for (int guard = 0; remaining > 0 && guard < 64; ++guard) {
    const float start = state_.cycleTime;
    // Cuts the step at the cycle's end: with length 1 and cycleTime 0.75, a looping system given
    // dt 0.5 runs 0.75 to 1, then 0 to 0.25.
    const float step = std::min(remaining, length - start);
    const float end = start + step;
    FireBursts(start, end, false);
    // The fraction carries over: at 10 per second, a 0.25 s step makes 2.5, emits 2 and keeps 0.5;
    // the next reaches 3 and emits 3.
    state_.rateCarry += std::max(rateOverTime, 0.0f) * step;
    const int n = static_cast<int>(state_.rateCarry);
    state_.rateCarry -= static_cast<float>(n);
    Emit(n);
    remaining -= step;
    state_.cycleTime = end;
    if (end >= length - 1e-6f) {
      if (!looping) {
        state_.emitting = false;
        state_.playing = false;
        break;
      }
      state_.cycleTime = 0;
      FireBursts(0, 0, true);
    }
  }
}

void ParticleSystem::Draw() {
  Affine2D toScreen;
  if (simulationSpace == Space::Local) {
    if (!LocalToScreen(toScreen)) return;
  } else if (!WorldToScreen(toScreen)) {
    return;
  }
  // The determinant is an area scale, so its root is a length scale: 100 by 100 pixels per unit
  // gives 10000, then 100. A flipped y axis makes it negative, hence the fabs.
  const float k = std::sqrt(std::fabs(toScreen.Determinant()));  // pixels per unit
  static Tessellator::Mesh mesh;
  mesh.Clear();
  const Texture* texture = sprite ? sprite->texture().get() : nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (texture != nullptr && texture->width() > 0 && texture->height() > 0) {
    const IntRect r = sprite->rect();
    // Pixel rect to texture fractions: x 64 and width 32 in a 256-pixel texture give 0.25 to
    // 0.375.
    u0 = static_cast<float>(r.x) / texture->width();
    v0 = static_cast<float>(r.y) / texture->height();
    u1 = static_cast<float>(r.x + r.w) / texture->width();
    v1 = static_cast<float>(r.y + r.h) / texture->height();
  }
  for (const Particle& p : state_.particles) {
    const float life = p.age / p.lifetime;
    const Color c = p.color * colorOverLifetime.Evaluate(life);
    const float sizePx = p.size * sizeOverLifetime.Evaluate(life) * k;
    if (c.a <= 0 || sizePx <= 0) continue;
    const Vec2 at = toScreen.Apply(p.position);
    if (texture == nullptr) {
      Tessellator::Circle(mesh, at, sizePx * 0.5f, c);
    } else {
      // Screen y points down: a counter-clockwise turn in the world is clockwise here.
      const Vec2 hx = Rotate({sizePx * 0.5f, 0}, -p.rotation), hy = Rotate({0, sizePx * 0.5f}, -p.rotation);
      const Vec2 corners[4] = {at - hx - hy, at + hx - hy, at + hx + hy, at - hx + hy};
      const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
      Tessellator::Quad(mesh, corners, uvs, c);
    }
  }
  if (!mesh.empty())
    Graphics::DrawGeometry(texture, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                           static_cast<int>(mesh.indices.size()));
}
