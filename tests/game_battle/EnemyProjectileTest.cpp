// Enemy shots on the hero in the real game: each of his hit boxes by its tag, the armour
// and the shield, the weapon that knocks shots away, the floor, and the boss's ice shot.
#include "HeroFixture.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/ProjectileBossController.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"

namespace {
// Fires enemy shots at a hero wearing a weapon, a shield and a helmet, and checks what each part
// of him does with them. Most tests do not wait for a shot to fly: Hit hands the hero's tagged
// collider straight to the shot's trigger handler, so the contact and its order are exact. The
// results are read from the hero's health and defence values, the shot's body and parent, and the
// effect counters. Armour is left out on purpose of the setup, so a test that needs it adds it
// itself.
class EnemyProjectileTest : public HeroTest {
 protected:
  void SetUp() override {
    BootHero();
    Wear({"eq22", "eq10", "eq3"});  // weapon, shield and helmet, no armour
    Enter(1);
    game().Frames(3);
    ASSERT_NE(HeroBox("Player"), nullptr);
    ASSERT_NE(HeroBox("PlayerShield"), nullptr);
    ASSERT_NE(HeroBox("PlayerWeapon"), nullptr);
  }
  static void Hit(EnemyProjectileController* shot, const std::string& tag) { shot->OnTriggerEnter2D(HeroBox(tag)); }
};

// The health runs on through both hits: 500 - 30 = 470 for the body, then 30 x 0.75 = 22.5, cut to
// 22, leaves 448.
TEST_F(EnemyProjectileTest, ABoltHurtsTheBodyFullyAndTheLegsByThreeQuarters) {
  EnemyProjectileController* body = EnemyShot(30, {-15.f, 0.f});
  Hit(body, "Player");
  EXPECT_EQ(hero()->hp, 470);
  EXPECT_EQ(body->transform()->parent(), HeroBox("Player")->transform()) << "no armour: it sticks";
  // A sticking shot gives up its rigid body, so that it follows the hit box it is now a child of
  // instead of being moved by physics.
  EXPECT_TRUE(body->rg2d->isPendingDestroy());
  EnemyProjectileController* leg = EnemyShot(30, {-15.f, 0.f});
  Hit(leg, "PlayerLeg");
  EXPECT_EQ(hero()->hp, 448) << "30 x 0.75, truncated";
  EXPECT_EQ(views->bloods, 2);
  // The sticking shots are cleared with the hero's skeleton at the next stage.
  hero()->RemoveAllEnemyProjectile();
  EXPECT_TRUE(body->gameObject()->isPendingDestroy());
  EXPECT_TRUE(leg->gameObject()->isPendingDestroy());
}

TEST_F(EnemyProjectileTest, ArmourSendsTheShotBackYetTheHeroIsStillHurtWithTheFullDamage) {
  // Nothing worn gives armour, so both the maximum and the current value are set by hand.
  hero()->maxarmorDef = 200;
  hero()->armorDef(200);
  EnemyProjectileController* arrow = EnemyShot(30, {-15.f, 0.f});
  Hit(arrow, "Player");
  EXPECT_EQ(hero()->armorDef(), 170) << "GetHurt with the full 30, taken by the armour";
  EXPECT_EQ(hero()->hp, 500);
  EXPECT_NEAR(arrow->rg2d->velocity().x, 1.f, 1e-5f) << "back the way it came at speed 1";
  EXPECT_EQ(views->sparks, 1);
}

TEST_F(EnemyProjectileTest, TheHeadMeetsTheHelmetThenTheHero) {
  const int helmet = hero()->helmetDef();
  EnemyProjectileController* arrow = EnemyShot(40, {-15.f, 0.f});
  Hit(arrow, "PlayerHead");
  EXPECT_EQ(hero()->helmetDef(), helmet - 40);
  EXPECT_NEAR(arrow->rg2d->velocity().x, 1.f, 1e-5f) << "it glances off the helmet";
  EXPECT_EQ(hero()->hp, 500);
}

TEST_F(EnemyProjectileTest, TheShieldTakesTheShotWhileItLasts) {
  const int shield = hero()->shieldDef();
  EnemyProjectileController* spear = EnemyShot(55, {-15.f, 0.f});
  Hit(spear, "PlayerShield");
  EXPECT_EQ(hero()->shieldDef(), shield - 55);
  EXPECT_EQ(hero()->hp, 500);
  hero()->shieldDef(0);
  // A fresh shot is used because the first one has already had its contact.
  EnemyProjectileController* next = EnemyShot(55, {-15.f, 0.f});
  Hit(next, "PlayerShield");
  EXPECT_EQ(hero()->shieldDef(), 0) << "a spent shield takes no more";
}

TEST_F(EnemyProjectileTest, TheHerosWeaponKnocksAShotAwayOnceForTheResistantStar) {
  EnemyProjectileController* arrow = EnemyShot(30, {-15.f, 0.f});
  Hit(arrow, "PlayerWeapon");
  // The second contact of the same shot must not count again, or one shot resting on the weapon
  // would earn the star several times.
  Hit(arrow, "PlayerWeapon");
  EXPECT_EQ(battle()->StarResistantCount(), 1);
  EXPECT_TRUE(arrow->WasDeflected());
  EXPECT_EQ(hero()->hp, 500);
}

TEST_F(EnemyProjectileTest, AStraightBoltFallsAfterItsFirstContactOfAnyKind) {
  EnemyProjectileController* bolt = EnemyShot(30, {-15.f, 0.f});
  // A kinematic body is not pulled by gravity, which keeps the bolt straight; the first contact
  // makes it dynamic and so lets it fall.
  bolt->rg2d->SetBodyType(RigidbodyType2D::Kinematic);
  Target other = MakeTarget({4.f, 3.f});
  game().Frames(1);
  bolt->OnTriggerEnter2D(other["Enemy"]);
  EXPECT_EQ(bolt->rg2d->bodyType(), RigidbodyType2D::Dynamic);
  EXPECT_EQ(hero()->hp, 500) << "a contact with no hero collider hurts no one";
}

TEST_F(EnemyProjectileTest, AShotThatTouchedTheFloorGoesThreeSecondsLaterEvenShakenOff) {
  EnemyProjectileController* arrow = EnemyShot(30);
  arrow->rg2d->SetGravityScale(0.f);
  // The shot is marked as shaken off and no longer hits anything, yet the floor must still start
  // its removal, or such shots would pile up.
  arrow->noMoreCollision = true;
  arrow->OnTriggerEnter2D(GameObject::Find("Floor")->GetComponent<Collider2D>());
  // The raw pointer cannot tell whether the object still exists, so a Ref is kept, which turns
  // false once it is destroyed.
  const Ref<GameObject> shot(arrow->gameObject());
  game().Wait(2.9);
  EXPECT_TRUE(shot);
  game().Wait(0.2);
  EXPECT_FALSE(shot);
}

TEST_F(EnemyProjectileTest, AMageOrbBurstsOnTheHero) {
  EnemyProjectileController* orb = EnemyShot(25, {-15.f, 0.f});
  orb->isMageBullet = true;
  Hit(orb, "Player");
  EXPECT_EQ(hero()->hp, 475);
  EXPECT_TRUE(orb->gameObject()->isPendingDestroy());
}

TEST_F(EnemyProjectileTest, AReviveThrowsTheStuckShotsOffAndTheyHitNothingMore) {
  EnemyProjectileController* arrow = EnemyShot(30, {-15.f, 0.f});
  Hit(arrow, "Player");
  // The frame lets the removal of the stuck shot's rigid body take effect, so the body found after
  // the throw is a new one.
  game().Frames(1);
  ASSERT_EQ(arrow->transform()->parent(), HeroBox("Player")->transform());
  hero()->BreakWeapon();
  EXPECT_EQ(arrow->transform()->parent(), nullptr);
  EXPECT_TRUE(arrow->noMoreCollision);
  game().Frames(2);
  ASSERT_NE(arrow->rg2d.Get(), nullptr);
  EXPECT_GT(arrow->rg2d->velocity().x, 0.f) << "thrown back the way it came";
  // The health is noted after the first hit, so the comparison shows only what the thrown-off shot
  // does.
  const int hp = hero()->hp;
  Hit(arrow, "Player");
  EXPECT_EQ(hero()->hp, hp);
}

// The boss's ice shot, made as the boss makes it.
ProjectileBossController* IceShot() {
  GameObject* go = GameObject::Create("IceShot");
  go->transform()->SetPosition({0.f, 5.f});
  // Without gravity the shot hangs where it was made, well away from the floor, until the test
  // delivers the contact.
  go->AddComponent<Rigidbody2D>()->SetGravityScale(0.f);
  go->AddComponent<CircleCollider2D>()->SetTrigger(true);
  return go->AddComponent<ProjectileBossController>();
}

TEST_F(EnemyProjectileTest, TheBossIceShotFreezesTheHeroOnceWithTheBossDamage) {
  GameObject* bossObject = GameObject::Create("b1");
  auto* boss = bossObject->AddComponent<BossController>();
  // The damage comes from the boss the spawner holds, not from the shot: 500 - 45 = 455.
  boss->BossData.BaseDamage = 45;
  spawner()->CurrentBoss = boss;
  ProjectileBossController* shot = IceShot();
  game().Frames(1);
  shot->OnTriggerEnter2D(HeroBox("Player"));
  // Both contacts come before the shot is really gone, so it has to remember that it has already
  // frozen the hero.
  shot->OnTriggerEnter2D(HeroBox("Player"));
  EXPECT_EQ(hero()->hp, 455) << "frozen once";
  // The freeze holds the hero by keeping isShooting set; it is released again within the 1.1
  // seconds waited below.
  EXPECT_TRUE(Shooter::Instance()->isShooting);
  EXPECT_TRUE(shot->gameObject()->isPendingDestroy());
  game().Wait(1.1);
  EXPECT_FALSE(Shooter::Instance()->isShooting);

  ProjectileBossController* blocked = IceShot();
  game().Frames(1);
  blocked->OnTriggerEnter2D(HeroBox("PlayerWeapon"));
  EXPECT_TRUE(blocked->gameObject()->isPendingDestroy());
  EXPECT_EQ(views->somethings, 1) << "the ice breaks on the weapon with its impact";
  EXPECT_EQ(battle()->StarResistantCount(), 0) << "an ice shot on the weapon is no Resistant count";
  EXPECT_EQ(hero()->hp, 455);
  // The spawner's pointer was set by hand, so it is cleared by hand too and does not outlast the
  // boss.
  spawner()->CurrentBoss = nullptr;
}
}  // namespace
