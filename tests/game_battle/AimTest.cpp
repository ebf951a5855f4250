// Aiming and the shot through the real game: a drag on the screen aims and charges, the
// release throws; the angle limit, the preview dots, the cooldown, the effect drawn from
// the chances and the Double and Multi shots.
#include <algorithm>
#include <cmath>

#include "HeroFixture.h"
#include "battle/Angle.h"
#include "battle/Trajectory.h"
#include "platform/anim/Bone.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/sys/Random.h"

namespace {
// Degrees per radian (180 / pi): multiplying turns atan2's radians into degrees, dividing turns
// degrees back for cos and sin.
constexpr float kDeg = 57.29578f;

// Degrees counter-clockwise from straight right, between -180 and 180; a zero vector gives 0.
float Heading(Vec2 v) { return std::atan2(v.y, v.x) * kDeg; }

// A drag from `down` to `moving`, in world units, and the aim it must give: direction and power in
// one vector.
struct AimCase {
  Vec2 down, moving;
  Vec2 expected;
};

// Length is clamped first to the range 1 to 3, and a pull to the left is turned round. (3, 4) has
// length 5, so it shrinks by 3/5 to (1.8, 2.4); (-2, 1) has length 2.24, already in range, so only
// its signs flip.
TEST(AimVector, TheDragAlwaysAimsRightWithItsLengthClampedToOneToThree) {
  const AimCase cases[] = {
      {{0, 0}, {0, 0}, {1, 0}},           // no length: straight right at power 1
      {{0, 0}, {0.3f, 0.4f}, {0.6f, 0.8f}},  // half a unit: power 1
      {{0, 0}, {3, 4}, {1.8f, 2.4f}},     // five units: power 3
      {{0, 0}, {-3, -4}, {1.8f, 2.4f}},   // pulled back down-left: up-right like a slingshot
      {{0, 0}, {2, 0}, {2, 0}},
      {{0, 0}, {-2, 1}, {2, -1}},         // pulled back up-left: down-right
  };
  for (const AimCase& c : cases) {
    const Vec2 aim = Shooter::AimVector(c.down, c.moving);
    EXPECT_NEAR(aim.x, c.expected.x, 1e-5f) << c.moving.x << "," << c.moving.y;
    EXPECT_NEAR(aim.y, c.expected.y, 1e-5f) << c.moving.x << "," << c.moving.y;
  }
}

TEST_F(HeroTest, BeyondSeventyDegreesTheAimFreezesUntilItComesBackInside) {
  BootHero();
  Enter(1);
  Shooter* s = Shooter::Instance();
  // With the drag starting at the origin, the point passed to DragStep is itself the pull.
  s->posDown = {0, 0};
  // Pulls two units away from the wanted heading, slingshot fashion. Two lies inside the 1 to 3
  // clamp, so only the angle varies between steps. The result is the heading of the aim in force,
  // which stays at the old one while frozen.
  const auto step = [&](float degrees) {
    s->DragStep({-2.f * std::cos(degrees / kDeg), -2.f * std::sin(degrees / kDeg)});
    return Heading(s->posUp);
  };
  EXPECT_NEAR(step(30.f), 30.f, 1e-3f);
  EXPECT_FALSE(s->isHigher);
  // The bone stands 90 degrees ahead of the aim: 30 gives 120 here, and the frozen -80 gives 10 at
  // the end.
  EXPECT_NEAR(s->bone->rotation, 120.f, 1e-3f) << "the upper body turns with the aim";
  EXPECT_NEAR(step(75.f), 75.f, 1e-3f) << "the first vector beyond the limit";
  EXPECT_TRUE(s->isHigher);
  EXPECT_NEAR(step(85.f), 75.f, 1e-3f);
  EXPECT_NEAR(step(70.f), 75.f, 1e-3f) << "exactly at the limit nothing changes";
  EXPECT_NEAR(step(65.f), 65.f, 1e-3f);
  EXPECT_FALSE(s->isHigher);
  // The limit is the same below: -80 is the first vector beyond it and is taken, then -89 is
  // ignored.
  EXPECT_NEAR(step(-80.f), -80.f, 1e-3f);
  EXPECT_NEAR(step(-89.f), -80.f, 1e-3f);
  EXPECT_NEAR(s->bone->rotation, 10.f, 1e-3f);
  // A release where the drag began still throws: straight right at power 1.
  s->isHigher = false;
  s->DragStep(s->posDown);
  // posUp is the aim times ten, so the smallest power, 1, becomes a speed of 10.
  EXPECT_NEAR(s->posUp.x, 10.f, 1e-4f);
  EXPECT_NEAR(s->posUp.y, 0.f, 1e-4f);
}

TEST_F(HeroTest, TheDotsLieOnTheArcTheShotWillFly) {
  BootHero();
  Enter(1);
  Trajectory* t = Shooter::Instance()->Trajectory.Get();
  ASSERT_NE(t, nullptr);
  // Draw takes the aim and a force, and returns their product, the launch velocity the arc is
  // built from.
  const Vec2 v = t->Draw({2.f, 1.f}, 10);
  EXPECT_EQ(v, Vec2(20.f, 10.f));
  const Vec2 p0 = t->transform()->position();
  const float g = Physics2D::gravity().y;
  for (int i = 0; i < 10; ++i) {
    // Dot spacing is counted in physics steps, so fixedDeltaTime turns it into seconds; dot 0
    // already lies dotShift steps along the arc.
    const float time = (t->dotSeparation * static_cast<float>(i) + t->dotShift) * Time::fixedDeltaTime;
    const Vec2 dot = t->Dots[static_cast<size_t>(i)]->transform()->position();
    EXPECT_NEAR(dot.x, p0.x + 20.f * time, 1e-4f);
    // Gravity's y carries its own sign, so the fall is added, not subtracted.
    EXPECT_NEAR(dot.y, p0.y + 10.f * time + 0.5f * g * time * time, 1e-4f);
  }
}

TEST_F(HeroTest, AScriptedDragAimsChargesAndThrowsTheWeapon) {
  BootHero();
  Wear({"eq22"});
  Enter(1);
  game().Frames(2);
  Shooter* s = Shooter::Instance();
  // Pulled back from the centre down-left, held past a full charge.
  game().Run("drag 640 360 400 480 0.6");
  const std::vector<ProjectileController*> thrown = Thrown();
  ASSERT_EQ(thrown.size(), 1u);
  ProjectileController* p = thrown[0];
  EXPECT_EQ(s->aimTime, 10.f);
  EXPECT_EQ(p->aimTime, 10);
  EXPECT_TRUE(p->maxForceEffect->activeSelf()) << "a full charge shows on the weapon";
  EXPECT_TRUE(s->isShooting) << "aiming is locked until the cooldown ends";
  EXPECT_FALSE(s->Trajectory->DotContainer->activeSelf());
  EXPECT_FALSE(hero()->WeaponT->activeSelf()) << "the weapon left his hand";
  EXPECT_EQ(battle()->StarAttackCount(), 1);
  // Pulled 4.5 by 2.25 units: power 3 at about 26.6 degrees up.
  game().Frames(2);
  // The pull is about 5.03 units long, clamped to 3 and times ten, hence a speed near 30; its
  // slope of 2.25 / 4.5 is 26.6 degrees. The tolerances leave room for the flight of the two
  // frames just run.
  const Vec2 v = p->body()->velocity();
  EXPECT_NEAR(v.Magnitude(), 30.f, 1.f);
  EXPECT_NEAR(Heading(v), 26.6f, 2.f);
  EXPECT_NEAR(p->transform()->rotation(), Angle::CalculateAngle(v) + 90.f, 1.f) << "it faces its flight";
  game().Wait(0.45);
  EXPECT_TRUE(hero()->WeaponT->activeSelf()) << "back in his hand when the throw's animation ends";
}

TEST_F(HeroTest, AReleaseBeforeTheFirstChargeStepThrowsAtChargeZero) {
  BootHero();
  Enter(1);
  // Stretches the charge interval so that a drag with no hold ends before a step falls due.
  GamePlayResource::Instance()->aimTimePer = 1.f;
  game().Run("drag 640 360 500 420 0");
  // Put back before the assertions, since a failed ASSERT leaves the test at once and would skip
  // it.
  GamePlayResource::Instance()->aimTimePer = 0.05f;
  const std::vector<ProjectileController*> thrown = Thrown();
  ASSERT_EQ(thrown.size(), 1u);
  EXPECT_EQ(thrown[0]->aimTime, 0);
  EXPECT_FALSE(thrown[0]->maxForceEffect->activeSelf());
}

TEST_F(HeroTest, ADragWhileAimingIsLockedOrTheHeroIsDeadThrowsNothing) {
  BootHero();
  Enter(1);
  Shooter::Instance()->isShooting = true;
  game().Run("drag 640 360 400 480 0.2");
  EXPECT_TRUE(Thrown().empty());
  // The lock is lifted first, so that only the hero's death can stop the second drag.
  Shooter::Instance()->isShooting = false;
  hero()->dead = true;
  game().Run("drag 640 360 400 480 0.2");
  EXPECT_TRUE(Thrown().empty());
}

struct CooldownCase {
  float firerate;
  double seconds;
};

// A rate of 2 gives 1 / 2 = 0.5 s and 1.6 gives 0.625 s; a rate of zero waits as long as 1.6 does.
TEST_F(HeroTest, TheNextAimWaitsOneOverTheFireRate) {
  const CooldownCase cases[] = {{2.f, 0.5}, {0.f, 0.625}, {1.6f, 0.625}};
  BootHero();
  Enter(1);
  for (const CooldownCase& c : cases) {
    SCOPED_TRACE(c.firerate);
    hero()->firerate = c.firerate;
    // Shoot is called directly here, without a drag, so the lock is set by hand for the cooldown
    // to release.
    Shooter::Instance()->isShooting = true;
    hero()->Shoot({10.f, 2.f});
    // Looks 0.05 s before and 0.05 s after the due moment: for a rate of 2, locked at 0.45 s and
    // free at 0.55 s.
    game().Wait(c.seconds - 0.05);
    EXPECT_TRUE(Shooter::Instance()->isShooting);
    game().Wait(0.1);
    EXPECT_FALSE(Shooter::Instance()->isShooting);
  }
}

struct DrawCase {
  float freeze, fire, lightning, bounce, doubled, multi;
  std::vector<double> expected;  // None, then the six effects
};

// Chances adding up to less than 1 leave the rest to None: four of 0.1 leave 0.6. Beyond 1 they
// are shares of their sum: 0.4, 0.3 and 0.7 make 1.4, so None never comes and the last gets 0.7 /
// 1.4 = 0.5.
TEST_F(HeroTest, TheShotsEffectIsDrawnInProportionToTheChances) {
  const DrawCase cases[] = {
      {0.1f, 0.1f, 0.f, 0.f, 0.1f, 0.1f, {0.6, 0.1, 0.1, 0, 0, 0.1, 0.1}},
      {0.4f, 0.f, 0.3f, 0.f, 0.f, 0.7f, {0, 0.4 / 1.4, 0, 0.3 / 1.4, 0, 0, 0.7 / 1.4}},
  };
  BootHero();
  Enter(1);
  // A fixed seed keeps the counts the same on each run; with 6000 draws the spread of a share is
  // under 0.007, well inside the 0.025 allowed.
  Random::SetSeed(7);
  constexpr int kDraws = 6000;
  for (const DrawCase& c : cases) {
    PlayerController* h = hero();
    // All six are set for each case, zeros included, because the same hero carries over from the
    // case before.
    h->ChanceFreeze(c.freeze);
    h->ChanceFire(c.fire);
    h->ChanceLightning(c.lightning);
    h->ChanceBounce(c.bounce);
    h->ChanceDouble(c.doubled);
    h->ChanceMulti(c.multi);
    std::vector<int> seen(7, 0);
    // The effect's enum value is the index, so `expected` must keep the enum's order.
    for (int i = 0; i < kDraws; ++i) ++seen[static_cast<size_t>(h->CalculateSkillChance())];
    for (size_t e = 0; e < 7; ++e)
      EXPECT_NEAR(static_cast<double>(seen[e]) / kDraws, c.expected[e], 0.025) << "effect " << e;
  }
}

TEST_F(HeroTest, ABonusEffectRageAndAManaSkillOverrideTheDraw) {
  BootHero();
  Enter(1);
  PlayerController* h = hero();
  // With Fire certain, any other effect below can only come from an override.
  h->ChanceFire(1.f);
  h->GachaEffectType = ProjectileEffectType::Freeze;
  h->Shoot({10.f, 0.f});
  EXPECT_EQ(h->EffectType, ProjectileEffectType::Freeze);
  EXPECT_EQ(h->GachaEffectType, ProjectileEffectType::None) << "a one-shot bonus";
  EXPECT_EQ(h->Weapon->EffectType, ProjectileEffectType::Freeze);
  h->Shoot({10.f, 0.f});
  EXPECT_EQ(h->EffectType, ProjectileEffectType::Fire);
  // Rage is switched on through this effect object. Fire's chance is still 1, so seeing all six
  // effects shows that rage passes over the chances.
  h->MultishotEffect->SetActive(true);
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 60; ++i) {
    h->Shoot({10.f, 0.f});
    ++seen[static_cast<size_t>(h->EffectType)];
  }
  EXPECT_EQ(seen[0], 0) << "rage always gives an effect";
  for (int e = 1; e <= 6; ++e) EXPECT_GT(seen[static_cast<size_t>(e)], 0) << e;
  // Rage is still on, so this also shows that the mana skill outranks it.
  h->ManaSkillEffectType = ProjectileEffectType::Lightning;
  h->Shoot({10.f, 0.f});
  EXPECT_EQ(h->EffectType, ProjectileEffectType::Lightning);
}

TEST_F(HeroTest, ADoubleShotThrowsItsSecondWeaponAFifthOfARealSecondLater) {
  BootHero();
  Enter(1);
  hero()->ChanceDouble(1.f);
  hero()->Shoot({12.f, 6.f});
  EXPECT_EQ(Thrown().size(), 1u);
  EXPECT_EQ(battle()->StarAttackCount(), 1);
  // Scaled time stands still from here, so the second weapon can arrive only if its delay runs on
  // real time.
  Time::SetTimeScale(0.f);  // paused just after the shot
  game().Wait(0.15);
  EXPECT_EQ(Thrown().size(), 1u);
  // 0.15 s and now 0.25 s bracket the 0.2 s delay.
  game().Wait(0.1);
  const std::vector<ProjectileController*> thrown = Thrown();
  ASSERT_EQ(thrown.size(), 2u);
  for (ProjectileController* p : thrown) EXPECT_EQ(p->EffectType, ProjectileEffectType::Double);
  Time::SetTimeScale(1.f);
  EXPECT_EQ(battle()->StarAttackCount(), 1) << "one shot, two weapons";
}

TEST_F(HeroTest, AMultiShotThrowsTwoSideWeaponsTwoDegreesEitherSide) {
  BootHero();
  Enter(1);
  hero()->ChanceMulti(1.f);
  const Vec2 v{20.f, 5.f};
  hero()->Shoot(v);
  const std::vector<ProjectileController*> thrown = Thrown();
  ASSERT_EQ(thrown.size(), 3u);
  std::vector<float> headings;
  for (ProjectileController* p : thrown) {
    // Measured against the shot's own heading, about 14 degrees, so the three should read -2, 0
    // and 2.
    headings.push_back(Heading(p->body()->velocity()) - Heading(v));
    // Only the hero's own weapon carries Multi; the side weapons fly without an effect.
    EXPECT_EQ(p->EffectType, p == hero()->Weapon.Get() ? ProjectileEffectType::Multi : ProjectileEffectType::None);
  }
  // Sorted so that the check does not depend on the order in which the weapons were thrown.
  std::sort(headings.begin(), headings.end());
  EXPECT_NEAR(headings[0], -2.f, 1e-3f);
  EXPECT_NEAR(headings[1], 0.f, 1e-3f);
  EXPECT_NEAR(headings[2], 2.f, 1e-3f);
  EXPECT_EQ(battle()->StarAttackCount(), 1) << "a Multi shot counts once for the star";
}
}  // namespace
