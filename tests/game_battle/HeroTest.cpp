// The hero in the real game: battle-start stats from his gear, hits on each gauge and on his
// hit points, the freeze, the headshot banner and rage, death, revive and the resume of a
// saved battle.
#include <cmath>

#include "HeroFixture.h"
#include "platform/anim/BoundingBoxFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "battle/CharacterRagdoll.h"
#include "platform/core/Time.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// One row of the table below: what the hero wears and the stats he must start with. A weapon has
// to stand first in the gear, because the check of the weapon's name looks at the first id alone
// and takes one beginning with eq2 for a weapon.
struct StatsCase {
  std::vector<std::string> gear;
  int damage;
  float firerate;
  float chanceFire;
};

// Damage is 50 for the bare hero plus the weapon's attack plus the share of that attack the other
// gear adds. With eq22, eq16 and eq10 that is 50 + 100 + 10 + 10 = 170; without a weapon the same
// armour and shield have nothing to take a share of, so he stays at 50. The critical of eq3 raises
// fire from 0.1 to 0.15 with eq25, but leaves a chance of 0 at 0.
TEST_F(HeroTest, BattleStartStatsComeFromTheGearAndGearAttackCountsOnlyWithAWeapon) {
  // eq22 spear: attack 100, 1.6 shots a second. eq16 armour and eq10 shield: 0.1 of the
  // weapon's attack each. eq3 helmet: critical 0.05. eq25 fire spear: attack 350, fire 0.1.
  const StatsCase cases[] = {
      {{}, 50, 1.6f, 0.f},
      {{"eq16", "eq10", "eq3"}, 50, 1.6f, 0.f},
      {{"eq22"}, 150, 1.6f, 0.f},
      {{"eq22", "eq16", "eq10", "eq3"}, 170, 1.6f, 0.f},
      {{"eq25"}, 400, 2.f, 0.1f},
      {{"eq25", "eq3"}, 400, 2.f, 0.15f},
  };
  BootHero();
  Enter(1);
  for (const StatsCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.gear));
    Wear(c.gear);
    // The battle is entered once; each row starts it anew with empty saved data, so the stats are
    // worked out again from the gear just put on.
    battle()->OnStart(1, false, IngameData{});
    EXPECT_EQ(hero()->Damage, c.damage);
    EXPECT_FLOAT_EQ(hero()->firerate, c.firerate);
    EXPECT_EQ(hero()->hp, 500);
    EXPECT_EQ(hero()->maxhp, 500);
    EXPECT_NEAR(hero()->ChanceFire(), c.chanceFire, 1e-6f);
    EXPECT_EQ(hero()->ChanceFreeze(), 0.f) << "the critical bonus raises only chances above 0";
    const ItemInventory* armour = store()->GetEquippedItem(static_cast<int>(Category::Armor));
    EXPECT_EQ(hero()->maxarmorDef, armour != nullptr ? armour->Defense() : 0);
    EXPECT_EQ(hero()->armorDef(), hero()->maxarmorDef);
    EXPECT_EQ(hero()->CurrentWeaponStr, c.gear.empty() || c.gear[0].rfind("eq2", 0) != 0 ? "none" : c.gear[0]);
    // Slot 1 is the shield's, and eq10 is the one shield in the table, so a filled slot must give
    // that name and an empty one "none".
    EXPECT_EQ(hero()->CurrentShieldStr, store()->GetEquippedItem(1) != nullptr ? "eq10" : "none");
    EXPECT_EQ(static_cast<bool>(hero()->shield), store()->GetEquippedItem(1) != nullptr) << "a shield has its hit box";
    game().Frames(1);
  }
}

// The gauges and chances are pushed to the display, so the test reads what the fake views were
// last told and never asks the hero for them.
TEST_F(HeroTest, TheDisplayShowsTheGaugesAndTheChancesAsTheyChange) {
  BootHero();
  Wear({"eq25", "eq15"});
  Enter(1);
  EXPECT_FLOAT_EQ(views->fills[HeroGearDisplay::Gauge::Armor], 1.f);
  EXPECT_FLOAT_EQ(views->fills[HeroGearDisplay::Gauge::Shield], 0.f) << "no shield: an empty bar, never a division by 0";
  EXPECT_TRUE(views->chanceShown[ProjectileEffectType::Fire]);
  EXPECT_EQ(views->chanceTexts[ProjectileEffectType::Fire], "10%");
  EXPECT_FALSE(views->chanceShown[ProjectileEffectType::Multi]);
  // The division is a whole-number one, so the fill can come out a little under a quarter: a
  // maximum of 50 would give 12, a fill of 0.24. The tolerance of 0.02 leaves room for that.
  hero()->armorDef(hero()->maxarmorDef / 4);
  EXPECT_NEAR(views->fills[HeroGearDisplay::Gauge::Armor], 0.25f, 0.02f);
}

// Armour above 0 absorbs a hit of whatever size and may end below 0; from then on hits reach the
// hit points. Here 10 - 120 leaves -110 with the hit points at 500, and the second 120 brings them
// to 380.
TEST_F(HeroTest, BodyHitsMeetTheArmourWholeThenTheHitPoints) {
  BootHero();
  Enter(1);
  PlayerController* h = hero();
  const int hits = battle()->attackCount;
  h->maxarmorDef = 10;
  h->armorDef(10);
  h->DealDamage(120, "hip", {-20.f, 0.f});
  EXPECT_EQ(h->hp, 500) << "the armour takes the whole hit";
  EXPECT_EQ(h->armorDef(), -110);
  h->DealDamage(120, "hip", {-20.f, 0.f});
  EXPECT_EQ(h->hp, 380);
  // The reduction is cut to a whole number before it is taken off: 10 x 0.25 = 2.5 becomes 2, the
  // hit costs 8, and 380 goes to 372.
  h->decreasedmg = 0.25f;
  h->DealDamage(10, "hip", {-20.f, 0.f});
  EXPECT_EQ(h->hp, 372) << "10 less the whole part of 2.5";
  h->DealDamage(-40, "hip", {-20.f, 0.f});
  EXPECT_EQ(h->hp, 372) << "a hit never heals";
  // All four calls are counted, the one with negative damage included, although it changed nothing
  // else.
  EXPECT_EQ(battle()->attackCount, hits + 4);
}

// A projectile is remembered after its first hurt, so passing the same arrow again costs nothing,
// while a second arrow does hurt. A melee strike comes with no projectile to remember, so both
// strikes of 25 count: 500 - 30 - 30 - 25 - 25 = 390.
TEST_F(HeroTest, AnEnemyShotHurtsTheBodyOnceAndAMeleeStrikeEveryTime) {
  BootHero();
  Enter(1);
  PlayerController* h = hero();
  EnemyProjectileController* arrow = EnemyShot(30);
  h->GetHurt(30, arrow, false, false);
  h->GetHurt(30, arrow, false, false);
  EXPECT_EQ(h->hp, 470) << "one hurt per projectile";
  h->GetHurt(30, EnemyShot(30), false, false);
  EXPECT_EQ(h->hp, 440);
  h->GetHurt(25, nullptr, true, false);
  h->GetHurt(25, nullptr, true, false);
  EXPECT_EQ(h->hp, 390);
  EXPECT_EQ(views->bloods, 2) << "melee blood at the chest";
}

TEST_F(HeroTest, HeadHitsMeetTheHelmetOrCostDoublePastTheArmour) {
  BootHero();
  Wear({"eq22", "eq15", "eq3"});
  Enter(1);
  game().Frames(3);
  PlayerController* h = hero();
  const int armour = h->armorDef();
  ASSERT_GT(armour, 0);
  const int helmet = h->helmetDef();
  // The first shot deals 40, so the helmet must hold more than that for it to survive the hit.
  ASSERT_GT(helmet, 40);

  int hits = battle()->attackCount;
  EnemyProjectileController* first = EnemyShot(40);
  h->HeadShot(first, {-10.f, 0.f}, HeroBox("PlayerHead")->transform(), HeroBox("PlayerHead"));
  EXPECT_EQ(h->helmetDef(), helmet - 40);
  EXPECT_EQ(h->hp, 500);
  EXPECT_EQ(views->sparks, 1);
  h->HeadShot(first, {-10.f, 0.f}, HeroBox("PlayerHead")->transform(), HeroBox("PlayerHead"));
  EXPECT_EQ(h->helmetDef(), helmet - 40) << "a projectile hits the head once";
  EXPECT_EQ(battle()->attackCount, hits + 1);

  // The helmet breaks: it flies off and the hero shows his bare head.
  h->HeadShot(EnemyShot(static_cast<float>(helmet)), {-10.f, 0.f}, HeroBox("PlayerHead")->transform(),
              HeroBox("PlayerHead"));
  // The helmet had 40 less than its full value left, so a shot of the full value takes it to -40.
  // That excess is not passed on: the 420 hit points checked further down are 500 less the 80 of
  // the next shot alone.
  EXPECT_LE(h->helmetDef(), 0);
  EXPECT_EQ(h->CurrentHelmetStr, "none");
  EXPECT_FALSE(h->WearsHelmet());

  // Bare head, not lethal: twice the damage to the hit points, the armour as it was, two hits.
  hits = battle()->attackCount;
  // A new shot is needed here, as one that has already hit the head is ignored. Its 40 counts
  // double on a bare head, and 80 is far from lethal at 500 hit points.
  EnemyProjectileController* arrow = EnemyShot(40);
  h->HeadShot(arrow, {-10.f, 0.f}, HeroBox("PlayerHead")->transform(), HeroBox("PlayerHead"));
  EXPECT_EQ(h->hp, 420);
  EXPECT_EQ(h->armorDef(), armour);
  EXPECT_EQ(battle()->attackCount, hits + 2);
  EXPECT_EQ(arrow->transform()->parent(), HeroBox("PlayerHead")->transform()) << "the arrow sticks in the head";
}

TEST_F(HeroTest, ALethalHeadshotTakesTheHeadAndARevivePutsANewOneOn) {
  BootHero();
  Wear({"eq22", "eq15", "eq10"});
  Enter(1);
  game().Frames(3);
  PlayerController* h = hero();
  // Low enough for a shot of 60 to kill. The hit points then stop at 0 and do not go negative as
  // the gauges do.
  h->hp = 50;
  Collider2D* head = HeroBox("PlayerHead");
  ASSERT_NE(head, nullptr);
  EnemyProjectileController* arrow = EnemyShot(60);
  const int hits = battle()->attackCount;
  h->HeadShot(arrow, {-10.f, 0.f}, head->transform(), head);
  EXPECT_TRUE(h->dead);
  EXPECT_EQ(h->hp, 0);
  EXPECT_EQ(battle()->attackCount, hits + 1) << "a lethal headshot counts one hit";
  EXPECT_EQ(head->transform()->parent(), arrow->transform()) << "the head flies off with the shot";
  EXPECT_TRUE(h->headSprite->gameObject()->activeInHierarchy());
  EXPECT_TRUE(h->Ragdoll->isActive);
  // The head that was torn off is examined before these frames; after them the follower is gone
  // and the hero's colliders no longer include a head.
  game().Frames(2);
  EXPECT_FALSE(h->HeadFollower);
  EXPECT_EQ(HeroBox("PlayerHead"), nullptr);

  // A revive: full hit points of the current maximum, the gauges refilled, a head to be hit in.
  h->maxhp = 640;
  h->Damage = 999;  // a run bonus, lost with the revive
  h->Revive();
  game().Frames(8);
  EXPECT_FALSE(h->dead);
  EXPECT_EQ(h->hp, 640);
  EXPECT_EQ(h->armorDef(), h->maxarmorDef);
  EXPECT_EQ(h->shieldDef(), h->maxshieldDef);
  // 50 of his own, 100 from eq22 and 10 from the tenth that eq10 adds, so eq15 brings no attack.
  // The 999 set before the revive is gone because the stats are built again from the gear.
  EXPECT_EQ(h->Damage, 160);
  EXPECT_FALSE(h->Ragdoll->isActive);
  EXPECT_TRUE(Shooter::Instance()->isShooting) << "no aiming while he gets up";
  ASSERT_TRUE(h->HeadFollower);
  ASSERT_NE(HeroBox("PlayerHead"), nullptr);
  // The head's collider is held in two places, the list of hit colliders and HeadCollider, and
  // after a revive both must point to the same new one.
  EXPECT_EQ(HeroBox("PlayerHead"), h->HeadCollider.Get());
  EXPECT_FALSE(h->headSprite->gameObject()->activeInHierarchy());
  const int hp = h->hp;
  h->HeadShot(EnemyShot(30), {-10.f, 0.f}, HeroBox("PlayerHead")->transform(), HeroBox("PlayerHead"));
  EXPECT_EQ(h->hp, hp - 60) << "the new head can be hit";
  // Getting up takes seconds: after the 8 frames above the shooter is still blocked, and within
  // this wait the revive completes and frees it.
  game().Wait(5.2);
  EXPECT_TRUE(h->isReviveComplete);
  EXPECT_FALSE(Shooter::Instance()->isShooting);
}

TEST_F(HeroTest, TheShieldTakesItsHitsAndBreaksOffAtZero) {
  BootHero();
  Wear({"eq22", "eq10"});
  Enter(1);
  PlayerController* h = hero();
  const int shield = h->shieldDef();
  // The first hit is 100 and must leave the shield standing.
  ASSERT_GT(shield, 100);
  const int hits = battle()->attackCount;
  h->DamageToShield({-10.f, 0.f}, 100);
  EXPECT_EQ(h->shieldDef(), shield - 100);
  EXPECT_EQ(h->hp, 500);
  EXPECT_EQ(h->shield->gameObject()->tag, "PlayerShield");
  // The shield has 100 less than its full value left, so a hit of the full value ends at -100. The
  // shield object can still be read right after the break; what has changed at once is its tag and
  // the name of the shield he carries.
  h->DamageToShield({-10.f, 0.f}, shield);
  EXPECT_EQ(h->shieldDef(), -100);
  EXPECT_EQ(h->hp, 500) << "nothing spills over into the hit points";
  EXPECT_EQ(h->shield->gameObject()->tag, "Untagged");
  EXPECT_EQ(h->CurrentShieldStr, "none");
  EXPECT_EQ(battle()->attackCount, hits + 2);
}

TEST_F(HeroTest, NoHitLandsOnceTheStageIsCleared) {
  BootHero();
  Wear({"eq22", "eq10"});
  Enter(1);
  PlayerController* h = hero();
  // Each hit below is worth more than these 20 hit points, so any that got through would show as a
  // loss or a death.
  h->hp = 20;
  battle()->hasClearLevel = true;
  const int shield = h->shieldDef();
  h->DealDamage(100, "hip", {});
  h->GetHurt(100, EnemyShot(100), false, false);
  h->HeadShot(EnemyShot(100), {}, HeroBox("PlayerHead")->transform(), HeroBox("PlayerHead"));
  h->DamageToShield({}, 100);
  h->Freeze("Enemy", 100);
  h->Dead();
  EXPECT_EQ(h->hp, 20);
  EXPECT_EQ(h->shieldDef(), shield);
  EXPECT_FALSE(h->dead);
  EXPECT_TRUE(h->HeadFollower);
  // The freeze blocks aiming through this same flag, so it must still be down after the ignored
  // Freeze.
  EXPECT_FALSE(Shooter::Instance()->isShooting);
}

// A freeze costs hit points, 500 - 35 = 465, blocks the shooter and stops the hero's animation.
// The thaw has to fall between 0.9 and 1.1 seconds, and undo the last two together.
TEST_F(HeroTest, TheIceShotFreezesHimForOneSecondOfRealTime) {
  BootHero();
  Enter(1);
  PlayerController* h = hero();
  h->Freeze("Enemy", 35);
  EXPECT_EQ(h->hp, 465);
  EXPECT_TRUE(Shooter::Instance()->isShooting);
  EXPECT_EQ(h->SkeletonGraphic->timeScale, 0.f);
  Time::SetTimeScale(0.f);  // a pause does not hold the thaw back
  game().Wait(0.9);
  EXPECT_TRUE(Shooter::Instance()->isShooting);
  game().Wait(0.2);
  EXPECT_FALSE(Shooter::Instance()->isShooting);
  EXPECT_EQ(h->SkeletonGraphic->timeScale, 1.f);
  // The scale is global to the game and not the hero's own, so it is put back.
  Time::SetTimeScale(1.f);
}

TEST_F(HeroTest, HeadshotCombosShowTheBannerAndFiveStartEightSecondsOfRage) {
  BootHero();
  Enter(1);
  PlayerController* h = hero();
  h->ShowHeadShot(1);
  EXPECT_EQ(h->TxtHeadshot->text(), "HEADSHOT!");
  EXPECT_TRUE(h->HeadShotHolder->activeSelf());
  game().Wait(1.1);
  EXPECT_FALSE(h->HeadShotHolder->activeSelf()) << "the banner goes after a second";
  h->ShowHeadShot(3);
  EXPECT_EQ(h->TxtHeadshot->text(), "HEADSHOT!x3");
  EXPECT_EQ(h->TxtHeadshotShadow->text(), "HEADSHOT!x3");
  EXPECT_FALSE(h->InRage());
  // ShowHeadShot is given the combo, but the battle keeps its own count. It is set to 5 here so
  // that its reset to 0 by the start of rage can be seen.
  battle()->HeadshotCount(5);
  h->ShowHeadShot(5);
  EXPECT_TRUE(h->InRage());
  EXPECT_EQ(battle()->HeadshotCount(), 0);
  EXPECT_EQ(battle()->StarRageCount(), 1);
  // Three banners have been shown by now, for combos 1, 3 and 5; the star count goes up by one for
  // each and not by the combo.
  EXPECT_EQ(battle()->StarHeadShotCount(), 3);
  h->ShowHeadShot(6);
  EXPECT_EQ(battle()->StarRageCount(), 1) << "rage does not start again while it is on";
  Time::SetTimeScale(0.f);
  game().Wait(7.8);
  EXPECT_TRUE(h->InRage());
  game().Wait(0.3);
  EXPECT_FALSE(h->InRage()) << "rage lasts 8 s of real time";
  Time::SetTimeScale(1.f);
}

TEST_F(HeroTest, TheHeadshotBannerStaysAboveTheHeroAndInsideTheScreen) {
  struct Case {
    int width, height;
  };
  for (const Case& c : {Case{1024, 768}, Case{1280, 720}, Case{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The game is booted anew for each screen size, so the hero and the banner's rectangle have to
    // be fetched again inside the loop.
    BootHero({}, c.width, c.height);
    Enter(1);
    PlayerController* h = hero();
    auto* rect = h->HeadShotHolder->GetComponent<RectTransform>();
    for (int combo : {1, 9}) {
      SCOPED_TRACE("combo " + std::to_string(combo));
      h->ShowHeadShot(combo);
      game().Frames(1);
      Vec2 text;
      ASSERT_TRUE(h->TxtHeadshot->PreferredSize(text));
      const float parent = rect->ParentRect().width;
      // The anchor is a share of the parent's width and the position an offset from it. With a
      // parent 1000 wide, an anchor of 0.5 and no offset the centre is at 500, and a text 400 wide
      // reaches from 300 to 700.
      const float centre = parent * rect->anchorMin().x + rect->anchoredPosition().x;
      EXPECT_GE(centre - text.x * 0.5f, 0.f) << "the text runs off the left edge";
      EXPECT_LE(centre + text.x * 0.5f, parent);
      if (combo == 1) {
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0) << "the plain banner stays where it is put: " << text.x
                                                       << " wide in " << parent;
      }
    }
  }
}

TEST_F(HeroTest, AResumeKeepsTheRunsWonChancesOnceAndARevivesKeepsThemToo) {
  BootHero();
  Wear({"eq25", "eq3", "eq10"});
  IngameData saved;
  saved.currentCheckpoint = 2;
  saved.currentStage = 1;
  saved.hpBeforeStage = 300;
  saved.maxHpBeforeStage = 500;
  saved.damage = 400;
  saved.firerate = 2.f;
  saved.chanceFire = 0.1f;
  saved.chanceMulti = 0.2f;
  saved.shieldDefBeforeStage = 0;  // the shield broke before the save
  saved.helmetDefBeforeStage = 0;
  ASSERT_TRUE(UIController::Instance()->OnPlayAtCheckpoint(2, true, saved));
  WaitForBattle();
  game().Frames(2);
  PlayerController* h = hero();
  EXPECT_EQ(h->hp, 300);
  EXPECT_NEAR(h->ChanceFire(), 0.1f + 0.05f + 0.1f, 1e-5f) << "gear, the helmet's critical and the won chance";
  EXPECT_NEAR(h->ChanceMulti(), 0.2f, 1e-5f);
  // The won part is kept apart from the total of 0.25. A later save takes this part alone, so gear
  // is not added a second time when that save is resumed.
  EXPECT_NEAR(h->ChanceFireSkill, 0.1f, 1e-6f);
  EXPECT_EQ(h->CurrentShieldStr, "none");
  EXPECT_FALSE(h->shield) << "a broken shield has no box";
  EXPECT_EQ(h->CurrentHelmetStr, "none");

  // A later save carries the won chances on, a revive keeps them.
  IngameData next;
  battle()->FillIngameData(next);
  EXPECT_NEAR(next.chanceFire, 0.1f, 1e-6f);
  h->Dead();
  h->Revive();
  game().Frames(8);
  // The revive's stats: the won chance, then the gear, then the critical on what is above 0.
  EXPECT_NEAR(h->ChanceMulti(), 0.2f + 0.05f, 1e-5f);
  EXPECT_NEAR(h->ChanceFire(), 0.1f + 0.1f + 0.05f, 1e-5f);
  EXPECT_NEAR(h->ChanceFireSkill, 0.1f, 1e-6f);
}

// While the stage counts as cleared, Dead does nothing at all, so the same hero can still die once
// the flag is lowered. The second call on a dead hero must not lead to another offer.
TEST_F(HeroTest, ADeathAfterTheClearIsIgnoredAndADeathHandsOverOnce) {
  BootHero();
  Enter(1);
  battle()->hasClearLevel = true;
  hero()->Dead();
  EXPECT_FALSE(hero()->dead);
  battle()->hasClearLevel = false;
  hero()->Dead();
  hero()->Dead();
  EXPECT_TRUE(hero()->dead);
  EXPECT_TRUE(hero()->Ragdoll->isActive);
  // The revive offer comes with a delay, so the test waits it out before counting.
  game().Wait(3.1);
  EXPECT_EQ(screens->reviveOffers, 1);
}
}  // namespace
