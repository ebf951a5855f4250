// Particle systems: bursts and rates, lifetimes, gravity, stop and replay, copies, and the
// same particles from the same seed.
#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "tests/platform_render/RenderFixture.h"

namespace {
class ParticleTest : public RenderFixture {
 protected:
  // Makes a system that emits exactly count particles at time 0 and nothing more, since it has no
  // rate and does not loop. Tests change further settings before the first step, which is when the
  // burst comes out.
  ParticleSystem* MakeBurst(int count, float lifetime) {
    auto* go = GameObject::Create("Burst");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, count}};
    ps->startLifetime = lifetime;
    return ps;
  }
};

TEST_F(ParticleTest, ABurstIsAliveForItsLifetimeThenGone) {
  ParticleSystem* ps = MakeBurst(10, 1.0f);
  EXPECT_TRUE(ps->isPlaying());  // plays on awake
  EXPECT_TRUE(ps->IsAlive());
  loop_->Frame();  // the first frame has no time: the burst is due at once
  loop_->Frame();
  EXPECT_EQ(ps->particleCount(), 10);
  loop_->Seconds(0.5);
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_FALSE(ps->isEmitting());  // the half-second cycle is over and does not loop
  // About 1.05 seconds in all, just past the one-second lifetime.
  loop_->Seconds(0.55);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, TheRateEmitsThatManyASecondAndLoops) {
  auto* ps = GameObject::Create("Rain")->AddComponent<ParticleSystem>();
  ps->rateOverTime = 30;
  ps->duration = 0.25f;
  // Far longer than the test runs, so no particle dies and the count equals the number emitted.
  ps->startLifetime = 100;
  for (int i = 0; i < 120; ++i) ps->Simulate(1.0f / 60);
  // 120 steps of 1/60 are 2 seconds, and 30 a second gives 60, over eight cycles of 0.25 seconds.
  // The tolerance of 1 allows for a particle falling just before or after the last step.
  EXPECT_NEAR(ps->particleCount(), 60, 1);
  EXPECT_TRUE(ps->isEmitting());
  // Another 2 seconds would bring the count to about 120; the cap holds it at 70.
  ps->maxParticles = 70;
  for (int i = 0; i < 120; ++i) ps->Simulate(1.0f / 60);
  EXPECT_EQ(ps->particleCount(), 70);
}

TEST_F(ParticleTest, LoopingBurstsFireEveryCycleEvenInOneLongStep) {
  auto* ps = GameObject::Create("Pulse")->AddComponent<ParticleSystem>();
  ps->rateOverTime = 0;
  ps->duration = 0.1f;
  // Three particles a cycle: two at its start and one halfway through.
  ps->bursts = {{0, 2}, {0.05f, 1}};
  ps->startLifetime = 100;
  ps->Simulate(0.01f);
  EXPECT_EQ(ps->particleCount(), 2);
  ps->Simulate(0.05f);  // to 0.06: the second burst
  EXPECT_EQ(ps->particleCount(), 3);
  // One step from 0.06 to 0.36 passes the cycle starts at 0.1, 0.2 and 0.3 (two each) and the
  // halfway points at 0.15, 0.25 and 0.35 (one each): nine more, 12 in all.
  ps->Simulate(0.3f);  // three more cycles
  EXPECT_EQ(ps->particleCount(), 3 + 3 * 3);
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
  ParticleSystem* ps = MakeBurst(1, 10);
  // Without a starting speed, gravity alone moves the particle.
  ps->startSpeed = 0;
  ps->gravityModifier = 1;
  ps->transform()->SetPosition({1, 2});
  ps->Simulate(0.001f);
  ASSERT_EQ(ps->particleCount(), 1);
  // One second of falling: the velocity reaches kGravity and the height changes by half of it. The
  // tolerances cover the error of moving in steps of 0.01.
  for (int i = 0; i < 100; ++i) ps->Simulate(0.01f);
  const auto& p = ps->particles()[0];
  EXPECT_NEAR(p.velocity.y, ParticleSystem::kGravity * 1.0f, 0.05f);
  EXPECT_NEAR(p.position.y, 2 + 0.5f * ParticleSystem::kGravity, 0.1f);
  EXPECT_NEAR(p.position.x, 1, 1e-5f);
}

TEST_F(ParticleTest, ParticlesLeaveAlongTheObjectsUpWithinTheSpread) {
  ParticleSystem* ps = MakeBurst(50, 10);
  // The spread is the full width of the cone, so directions may differ by 10 degrees to either
  // side. With up turned to the right, the middle of the cone is angle 0 in atan2.
  ps->spreadAngle = 20;
  ps->startSpeed = 2;
  ps->transform()->SetRotation(-90);  // up turns to the right
  ps->Simulate(0.001f);
  ASSERT_EQ(ps->particleCount(), 50);
  for (const auto& p : ps->particles()) {
    const float angle = std::atan2(p.velocity.y, p.velocity.x) * 57.29578f;
    EXPECT_LE(std::fabs(angle), 10.01f);
    EXPECT_NEAR(p.velocity.Magnitude(), 2, 1e-4f);
  }
}

TEST_F(ParticleTest, StopEndsEmissionAndLetsParticlesFinish) {
  auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
  ps->rateOverTime = 20;
  ps->startLifetime = 0.5f;
  // Half a second at 20 a second makes about 10 particles.
  for (int i = 0; i < 30; ++i) ps->Simulate(1.0f / 60);
  const int before = ps->particleCount();
  ASSERT_GT(before, 5);
  ps->Stop();
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(0.1f);
  EXPECT_LE(ps->particleCount(), before);
  // 0.6 seconds after Stop, longer than the lifetime of 0.5, so even the youngest particle is
  // gone.
  ps->Simulate(0.5f);
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  ps->Simulate(0.2f);
  EXPECT_GT(ps->particleCount(), 0);
  // With true the live particles are removed at once instead of being left to finish.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, ReEnablingReplaysAndACopyStartsAfresh) {
  ParticleSystem* ps = MakeBurst(5, 0.2f);
  ps->Simulate(0.01f);
  // Outlasts both the 0.2 second lifetime and the half-second cycle, so nothing is alive or still
  // due.
  ps->Simulate(0.5f);
  EXPECT_FALSE(ps->IsAlive());
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);  // a pooled effect handed out again
  // Already alive before any step, as the replayed burst is still to come.
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(0.01f);
  EXPECT_EQ(ps->particleCount(), 5);
  GameObject* copy = GameObject::Instantiate(ps->gameObject());
  auto* copied = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->bursts.size(), 1u);
  EXPECT_FLOAT_EQ(copied->startLifetime.max, 0.2f);
  EXPECT_EQ(copied->particleCount(), 0);  // settings, not the live particles
}

// Keeps the particles' own order, so comparing two results checks each particle's exact position
// and its place in the list.
std::vector<Vec2> Positions(const ParticleSystem& ps) {
  std::vector<Vec2> out;
  for (const auto& p : ps.particles()) out.push_back(p.position);
  return out;
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
  // Each run seeds Random afresh, builds its own system and destroys it afterwards. What differs
  // between runs is then only the two seeds passed in.
  auto run = [&](uint64_t runSeed, uint64_t salt) {
    Random::SetSeed(runSeed);
    ParticleSystem* ps = MakeBurst(20, 5);
    ps->startSpeed = {1, 4};
    ps->spreadAngle = 180;
    ps->radius = 0.5f;
    ps->SetRandomSeed(salt);
    ps->Simulate(0.01f);
    for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
    std::vector<Vec2> out = Positions(*ps);
    Object::DestroyImmediate(ps->gameObject());
    return out;
  };
  // b repeats a; c changes only the run's seed and d only the system's own. Either change alone
  // must give other particles. The size check first makes sure that empty lists are not what is
  // compared.
  const auto a = run(7, 1), b = run(7, 1), c = run(8, 1), d = run(7, 2);
  ASSERT_EQ(a.size(), 20u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(a, d);
}

TEST_F(ParticleTest, ColourAndSizeFollowTheirCurvesOverLife) {
  const ColorGradient fade = ColorGradient::Between(Color(1, 1, 0, 1), Color(1, 0, 0, 0));
  EXPECT_EQ(fade.Evaluate(0), Color(1, 1, 0, 1));
  EXPECT_EQ(fade.Evaluate(1), Color(1, 0, 0, 0));
  EXPECT_NEAR(fade.Evaluate(0.5f).g, 0.5f, 1e-6f);
  // Times outside 0 to 1 take the nearest end's value, here and for the curve at -1.
  EXPECT_EQ(fade.Evaluate(2), Color(1, 0, 0, 0));
  // An empty gradient gives white and an empty curve 1, which leave a colour or size unchanged
  // when multiplied in.
  EXPECT_EQ(ColorGradient{}.Evaluate(0.3f), Color::White());
  const FloatCurve grow{{{0, 0.5f}, {0.5f, 1.0f}, {1, 0}}};
  // Halfway between the keys 0.5 and 1.0 gives 0.75; at 0.75, halfway between 1.0 and 0, it gives
  // 0.5.
  EXPECT_FLOAT_EQ(grow.Evaluate(0.25f), 0.75f);
  EXPECT_FLOAT_EQ(grow.Evaluate(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(grow.Evaluate(-1), 0.5f);
  EXPECT_FLOAT_EQ(FloatCurve{}.Evaluate(0.5f), 1.0f);

  // Drawn: a dot at the centre fades from yellow to transparent red.
  ParticleSystem* ps = MakeBurst(1, 1);
  ps->startSpeed = 0;
  ps->startSize = 0.4f;  // 20 px across
  ps->colorOverLifetime = fade;
  ps->Simulate(0.001f);
  auto early = Draw();
  EXPECT_TRUE(Near(early->At(160, 90), {255, 255, 0, 255}, 3));
  // Half of the one-second life: the gradient gives (1, 0.5, 0) at alpha 0.5, which over black
  // makes red 128 and green 64.
  ps->Simulate(0.5f);
  auto half = Draw();
  EXPECT_TRUE(Near(half->At(160, 90), {128, 64, 0, 255}, 4));
  // 14 pixels below the centre is outside the dot's radius of 10, so the background shows.
  EXPECT_TRUE(Near(half->At(160, 90 + 14), {0, 0, 0, 255}));
}
}  // namespace
