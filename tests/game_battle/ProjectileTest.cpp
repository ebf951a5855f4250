// The hero's thrown weapon in the real game: its heading, its damage by charge and by the
// tag of what it touches, armour, shields, heads and helmets, once per soldier, the bounce
// at the play area's edge and the ways it ends.
#include <cmath>

#include "HeroFixture.h"
#include "battle/Angle.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/MinibossController.h"
#include "platform/core/Time.h"
#include "platform/sys/Random.h"

namespace {
// A velocity, of any length, and the heading expected for it in degrees.
struct HeadingCase {
  Vec2 velocity;
  float degrees;
};

// Left turns are positive, right turns negative, save that straight right is given as 270 and not
// as -90, which is the same heading. A velocity of zero gives 0. For (3, 1) the turn from straight
// up is atan(3 / 1), about 71.565 degrees to the right.
TEST(Angle, HeadingsAreMeasuredFromStraightUpCounterClockwise) {
  const HeadingCase cases[] = {
      {{0, 1}, 0.f},     {{-1, 1}, 45.f},     {{-1, 0}, 90.f}, {{-1, -1}, 135.f}, {{0, -1}, 180.f},
      {{1, -1}, -135.f}, {{1, 0}, 270.f},     {{1, 1}, -45.f}, {{0, 0}, 0.f},     {{3, 1}, -71.56505f},
  };
  for (const HeadingCase& c : cases)
    EXPECT_NEAR(Angle::CalculateAngle(c.velocity), c.degrees, 1e-3f) << c.velocity.x << "," << c.velocity.y;
}

// An unarmed hero in checkpoint 1 and a soldier with one box per tag. Contacts are made by calling
// OnTriggerEnter2D with a box, except in the test that lets a weapon fly into a head, so the
// outcome can be checked before another frame runs.
class ProjectileTest : public HeroTest {
 protected:
  void SetUp() override {
    BootHero();
    Enter(1);
    game().Frames(2);
    target = MakeTarget({4.f, 3.f});  // above the field, out of every soldier's way
    game().Frames(1);
  }
  // The weapon stuck: it now hangs on the box it touched, has lost its tag, and its body is marked
  // for destruction. This has to be asked before the next frame, while the marked body can still
  // be read.
  static bool Embedded(ProjectileController* p, Collider2D* in) {
    return p->transform()->parent() == in->transform() && p->body()->isPendingDestroy() &&
           p->gameObject()->tag == "Untagged";
  }
  // The weapon was turned away: its collider is on its way out, so it can hit nothing more, and
  // its speed is set to 1 however fast it was thrown. Ask before the next physics step, as gravity
  // changes the speed.
  static bool GlancedOff(ProjectileController* p) {
    return p->col2d->isPendingDestroy() && std::fabs(p->body()->velocity().Magnitude() - 1.f) < 1e-4f;
  }
  Target target;
};

// The body loses damage x charge / 5, so 50 becomes 100 at charge 10 and 0 at charge 0. A leg
// loses three quarters of that, cut to a whole number: at charge 3 the body's share would be 30
// and the leg's 22.5, hence 22.
TEST_F(ProjectileTest, ShotDamageGrowsWithTheChargeAndTheBodyTakesTheWholeFactor) {
  const int damage = hero()->Damage;  // 50 unarmed
  struct Case {
    float charge;
    const char* tag;
    int lost;
  };
  const Case cases[] = {{0.f, "Enemy", 0}, {10.f, "Enemy", 2 * damage}, {10.f, "EnemyLeg", damage * 3 / 2},
                        {5.f, "Enemy", damage}, {3.f, "EnemyLeg", 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.charge));
    // The one soldier serves all the cases and his losses add up, so each case compares with what
    // he had before it. Together they cost 247 of his 1000.
    const int before = target.soldier->hp;
    const int hits = target.soldier->HitCount;
    ProjectileController* p = Throw(c.charge);
    p->OnTriggerEnter2D(target[c.tag]);
    EXPECT_EQ(target.soldier->hp, before - c.lost);
    // A throw without charge still counts as a hit, although it takes no hit points.
    EXPECT_EQ(target.soldier->HitCount, hits + 1);
    EXPECT_TRUE(Embedded(p, target[c.tag]));
    EXPECT_EQ(target.soldier->attacker.Get(), p);
    game().Frames(1);
  }
}

TEST_F(ProjectileTest, ArmourMeetsTheFlatDamageAndPassesTheExcessOn) {
  // Less than the 50 of an unarmed throw. The armour meets 50 and not the 100 of a full charge, so
  // it ends at -20, those 20 pass to the body, and the weapon sticks.
  target.soldier->armorBlockCount = 30;
  ProjectileController* p = Throw(10.f);
  p->OnTriggerEnter2D(target["Enemy"]);
  EXPECT_EQ(target.soldier->armorBlockCount, -20);
  EXPECT_EQ(target.soldier->hp, 980) << "the excess of 20 only";
  EXPECT_TRUE(Embedded(p, target["Enemy"]));
  game().Frames(1);

  target.soldier->armorBlockCount = 80;
  p = Throw(0.f);
  p->OnTriggerEnter2D(target["Enemy"]);
  EXPECT_EQ(target.soldier->armorBlockCount, 30) << "the charge does not count against armour";
  EXPECT_EQ(target.soldier->hp, 980);
  EXPECT_TRUE(GlancedOff(p));
  // One spark for each of the two throws, whether the armour broke or held.
  EXPECT_EQ(views->sparks, 2);
}

TEST_F(ProjectileTest, ASoldierIsResolvedOncePerFlightAndAgainAfterABounce) {
  // Far more than one hit can break, so the shield holds: 500 - 50 = 450, with the full charge
  // left out of account as it is for armour.
  target.soldier->shieldBlockCount = 500;
  ProjectileController* p = Throw(10.f);
  p->OnTriggerEnter2D(target["EnemyShield"]);
  EXPECT_EQ(target.soldier->shieldBlockCount, 450);
  EXPECT_TRUE(GlancedOff(p)) << "a shield that holds sends the weapon back";
  p->OnTriggerEnter2D(target["EnemyHead"]);
  p->OnTriggerEnter2D(target["Enemy"]);
  EXPECT_EQ(target.soldier->hp, 1000) << "head after shield and body after that are ignored";
  EXPECT_FALSE(target.soldier->dead);
  EXPECT_EQ(target.soldier->HitCount, 1);

  // A bounce at the edge clears the memory: the same soldier can be hit on the way back.
  ProjectileController* b = Throw(10.f, ProjectileEffectType::Bounce);
  b->OnTriggerEnter2D(target["Enemy"]);
  EXPECT_EQ(target.soldier->hp, 900);
  EXPECT_FALSE(b->body()->isPendingDestroy()) << "a bouncing weapon flies on through soldiers";
  // Just past the right edge. Within the frames below the weapon bounces and forgets whom it has
  // hit, so the same box costs the soldier another 100, from 900 to 800.
  b->transform()->SetPosition({12.05f, 3.f});
  game().Frames(3);
  b->OnTriggerEnter2D(target["Enemy"]);
  EXPECT_EQ(target.soldier->hp, 800);
}

TEST_F(ProjectileTest, ABounceAtTheEdgeTurnsTheWeaponBackAndLeavesACopy) {
  ProjectileController* p = Throw(10.f, ProjectileEffectType::Bounce, {20.f, 0.f});
  p->transform()->SetPosition({12.05f, 0.f});
  // The copy's direction is random; a fixed seed makes the run repeatable.
  Random::SetSeed(3);
  // Stops as soon as the copy exists, so that the velocities are read close to the bounce, before
  // gravity has bent them much.
  for (int i = 0; i < 3 && Thrown().size() < 2; ++i) game().Frames(1);
  const std::vector<ProjectileController*> thrown = Thrown();
  ASSERT_EQ(thrown.size(), 2u);
  // The order in which the two weapons are found is not relied on; the copy is whichever is not
  // the one thrown.
  ProjectileController* copy = thrown[0] == p ? thrown[1] : thrown[0];
  EXPECT_FALSE(p->bouncing) << "once";
  EXPECT_EQ(copy->EffectType, ProjectileEffectType::None);
  EXPECT_LT(p->body()->velocity().x, 0.f);
  EXPECT_LT(copy->body()->velocity().x, 0.f);
  // The copy's angle from straight back to the left, in degrees: the sign of x is turned so that a
  // level return gives 0. A velocity of (-20, 2) gives about 5.7, inside the accepted 1.5 to 9.5
  // on either side.
  const float turn = std::atan2(copy->body()->velocity().y, -copy->body()->velocity().x) * 57.29578f;
  EXPECT_GE(std::fabs(turn), 1.5f);
  EXPECT_LE(std::fabs(turn), 9.5f);
  game().Frames(30);
  EXPECT_EQ(Thrown().size(), 2u) << "both came back inside";
  EXPECT_EQ(views->sparks, 1);
}

TEST_F(ProjectileTest, AWeaponLeavingThePlayAreaIsDestroyedAtThatStep) {
  // One point beyond each side of the play area. Thrown leaves out weapons already marked for
  // destruction, so the list must be empty before the next one is thrown.
  for (const Vec2 at : {Vec2(13.f, 0.f), Vec2(-13.f, 0.f), Vec2(0.f, 8.f), Vec2(0.f, -8.f)}) {
    ProjectileController* p = Throw(5.f);
    p->transform()->SetPosition(at);
    game().Frames(3);
    EXPECT_TRUE(Thrown().empty()) << at.x << "," << at.y;
  }
  // A bouncing weapon that touched a soldier's ground box first never bounces.
  ProjectileController* b = Throw(5.f, ProjectileEffectType::Bounce);
  // Touching the ground box switches the bounce off, so beyond the edge this weapon ends like a
  // plain one.
  b->OnTriggerEnter2D(target["EnemyGround"]);
  EXPECT_FALSE(b->bouncing);
  b->transform()->SetPosition({13.f, 0.f});
  game().Frames(3);
  EXPECT_TRUE(Thrown().empty());
}

TEST_F(ProjectileTest, ElementShotsSpareShieldsAndLightningEmbeds) {
  // Enough that none of the three element shots can kill him before the loop is through.
  target.soldier->hp = 100000;
  // Below the hero's 50, so a plain throw would break this shield. Element shots leave its value
  // alone, and of the three lightning alone is marked as piercing.
  target.soldier->shieldBlockCount = 30;
  for (ProjectileEffectType e : {ProjectileEffectType::Freeze, ProjectileEffectType::Fire, ProjectileEffectType::Lightning}) {
    ProjectileController* p = Throw(10.f, e);
    p->OnTriggerEnter2D(target["EnemyShield"]);
    EXPECT_EQ(target.soldier->shieldBlockCount, 30) << static_cast<int>(e);
    EXPECT_EQ(p->IsPierce(), e == ProjectileEffectType::Lightning) << "a weak shield lets lightning through";
    EXPECT_FALSE(p->col2d->isPendingDestroy()) << "it neither glances off nor sticks";
    game().Frames(1);
  }
  Target burning = MakeTarget({7.f, 3.f}, 1000);
  game().Frames(1);
  ProjectileController* fire = Throw(10.f, ProjectileEffectType::Fire);
  fire->OnTriggerEnter2D(burning["Enemy"]);
  EXPECT_FALSE(fire->body()->isPendingDestroy()) << "fire flies on";
  // Element damage only, a tenth of the damage per charge step: 50; its first fire tick
  // of 3 x 50 comes at once.
  EXPECT_EQ(burning.soldier->hp, 850);
  // Lightning gets a soldier of its own, since the burning one can lose more to later fire ticks.
  // The element damage is 50 / 10 x 10 = 50, and the strike takes twice that.
  Target struck = MakeTarget({9.f, 3.f}, 1000);
  game().Frames(1);
  ProjectileController* bolt = Throw(10.f, ProjectileEffectType::Lightning);
  bolt->OnTriggerEnter2D(struck["Enemy"]);
  EXPECT_TRUE(Embedded(bolt, struck["Enemy"]));
  EXPECT_EQ(struck.soldier->hp, 900) << "a strike of twice the element damage";
}

TEST_F(ProjectileTest, AWeakShieldIsPiercedAndTheNextSoldierTakesTheWeapon) {
  target.soldier->shieldBlockCount = 30;  // below the hero's 50
  // MakeTarget makes the box but does not tell the soldier it is his shield. With this link set,
  // the break is expected to remove the box.
  target.soldier->shield = target["EnemyShield"]->transform();
  ProjectileController* p = Throw(10.f);
  p->OnTriggerEnter2D(target["EnemyShield"]);
  EXPECT_TRUE(p->IsPierce());
  EXPECT_EQ(target.soldier->shieldBlockCount, -20);
  EXPECT_EQ(target.soldier->hp, 980) << "the shield's overflow";
  EXPECT_TRUE(target["EnemyShield"]->gameObject()->isPendingDestroy()) << "the broken shield's box goes";
  EXPECT_FALSE(p->col2d->isPendingDestroy()) << "it flies on";
  // The weapon is still flying and has not met this soldier, so the hit counts and ends its
  // flight.
  Target next = MakeTarget({7.f, 3.f});
  game().Frames(1);
  p->OnTriggerEnter2D(next["Enemy"]);
  EXPECT_EQ(p->transform()->parent(), next["Enemy"]->transform()) << "and sticks in the next one";
}

TEST_F(ProjectileTest, HeadHitsKillBareHeadsAndHelmetsHoldWhatTheyCan) {
  // At no charge a body hit would cost nothing, so this death can come from the headshot alone.
  ProjectileController* p = Throw(0.f);
  p->OnTriggerEnter2D(target["EnemyHead"]);
  EXPECT_TRUE(target.soldier->dead) << "a bare head dies at any charge";
  EXPECT_TRUE(p->didHeadshot);
  EXPECT_EQ(target.soldier->hp, 1000) << "a headshot kill leaves the hit points";

  Target helmeted = MakeTarget({7.f, 3.f}, 100);
  // MakeTarget leaves the soldier without a helmet; here he gets its name, its skin type and its
  // strength. The hit takes the flat 50, not the 100 of a full charge, so 300 becomes 250.
  helmeted.soldier->HelmetName = "sword_helmet";
  helmeted.soldier->SkinController->hatType = SkinController::SkinType::Skin1;
  helmeted.soldier->hatBlockCount = 300;
  game().Frames(1);
  p = Throw(10.f);
  p->OnTriggerEnter2D(helmeted["EnemyHead"]);
  EXPECT_FALSE(helmeted.soldier->dead);
  EXPECT_EQ(helmeted.soldier->hatBlockCount, 250);
  EXPECT_TRUE(GlancedOff(p)) << "a helmet that holds sends the weapon back";

  // A bomb carrier's bare head takes double damage, 2 x 50 = 100, where another soldier would die
  // outright. With 400 hit points he is left with 300.
  Target bomb = MakeTarget({9.f, 3.f}, 400, EnemyType::bomb);
  game().Frames(1);
  p = Throw(10.f);
  p->OnTriggerEnter2D(bomb["EnemyHead"]);
  EXPECT_FALSE(bomb.soldier->dead) << "a bomb carrier who survives double damage keeps his head";
  EXPECT_EQ(bomb.soldier->hp, 300);
  EXPECT_FALSE(p->didHeadshot);
}

TEST_F(ProjectileTest, BodyPartsFloorAndEnemyBodyEndTheFlightTheirOwnWays) {
  ProjectileController* p = Throw(10.f);
  p->OnTriggerEnter2D(target["EnemyBody"]);
  EXPECT_EQ(target.soldier->hp, 1000) << "no damage";
  EXPECT_EQ(p->transform()->parent(), target["EnemyBody"]->transform());

  // The floor: still flying, put away 3 s later.
  p = Throw(5.f, ProjectileEffectType::None, {0.f, -1.f});
  p->transform()->SetPosition({0.f, 1.f});
  // Without gravity the weapon sinks one unit a second, from 1 to about -2 in the time tested. It
  // thus stays inside the play area and cannot be destroyed at the edge before the floor's timer
  // puts it away.
  p->body()->SetGravityScale(0.f);
  GameObject* floor = GameObject::Find("Floor");
  ASSERT_NE(floor, nullptr);
  p->OnTriggerEnter2D(floor->GetComponent<Collider2D>());
  game().Wait(2.9);
  EXPECT_TRUE(p->gameObject()->activeSelf());
  // Put away means switched off, not destroyed, so the object can still be asked afterwards.
  game().Wait(0.2);
  EXPECT_FALSE(p->gameObject()->activeSelf());
}

TEST_F(ProjectileTest, AThrownWeaponFliesIntoASoldiersHead) {
  // The boxes stand 0.4 apart and are 0.3 high, the head third from below at 1.2. A level flight
  // at that height passes between its neighbours and meets the head alone.
  Target far = MakeTarget({0.f, 0.f});
  game().Frames(1);
  ProjectileController* p = Throw(10.f, ProjectileEffectType::None, {25.f, 0.f});
  p->body()->SetGravityScale(0.f);
  p->transform()->SetPositionAndRotation({-4.f, far["EnemyHead"]->bounds().center.y}, 0.f);
  const Ref<EnemyController> soldier(far.soldier);
  // Four units at 25 a second take about 0.16 seconds, so 60 frames are ample; the loop ends with
  // the headshot.
  for (int i = 0; i < 60 && !p->didHeadshot; ++i) game().Frames(1);
  EXPECT_TRUE(p->didHeadshot) << "it met the head first";
  EXPECT_TRUE(!soldier || soldier->dead);
}

TEST_F(ProjectileTest, BossAndMinibossPartsTakeTheirOwnHits) {
  GameObject* bossObject = GameObject::Create("Boss");
  auto* boss = bossObject->AddComponent<BossController>();
  boss->HP = 5000;
  boss->isProtectedByShield = false;
  GameObject* bubble = GameObject::Create("Circle", bossObject->transform());
  bubble->tag = "BossCircle";
  auto* bubbleBox = bubble->AddComponent<BoxCollider2D>();
  GameObject* part = GameObject::Create("head", bossObject->transform());
  part->tag = "BossHead";
  auto* partBox = part->AddComponent<BoxCollider2D>();
  game().Frames(1);

  ProjectileController* p = Throw(0.f);
  // Passing through an open bubble is not remembered as a hit, so the same weapon can be turned
  // away by the bubble once it is closed.
  p->OnTriggerEnter2D(bubbleBox);
  EXPECT_FALSE(p->col2d->isPendingDestroy()) << "an open bubble lets the weapon through";
  boss->isProtectedByShield = true;
  p->OnTriggerEnter2D(bubbleBox);
  EXPECT_TRUE(GlancedOff(p));
  // The first weapon has glanced off and its collider is going, so the head needs another throw.
  ProjectileController* q = Throw(0.f);
  q->OnTriggerEnter2D(partBox);
  EXPECT_TRUE(Embedded(q, partBox));
  EXPECT_EQ(boss->HP, 5000 - hero()->Damage) << "full damage to the boss at any charge";

  GameObject* mbObject = GameObject::Create("mb1");
  auto* miniboss = mbObject->AddComponent<MinibossController>();
  miniboss->HP = 300;
  GameObject* leg = GameObject::Create("leg", mbObject->transform());
  leg->tag = "MBossLeg";
  auto* legBox = leg->AddComponent<BoxCollider2D>();
  game().Frames(1);
  ProjectileController* r = Throw(10.f);
  r->OnTriggerEnter2D(legBox);
  // The full factor at charge 10 is 2, so 2 x 50 / 2 = 50 and 300 becomes 250. A common soldier's
  // leg would have lost 75 to the same throw.
  EXPECT_EQ(miniboss->HP, 300 - 2 * hero()->Damage / 2) << "legs take half of the full factor";
  EXPECT_TRUE(Embedded(r, legBox));
}
}  // namespace
