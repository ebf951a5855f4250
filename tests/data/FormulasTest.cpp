/*
 * Tests the arithmetic that turns table rows into game numbers: enemy stats for a level, upgrade
 * costs and mana skill prices. Many cases sit where float and double, or truncating and rounding,
 * give different integers, so changing the type of an intermediate value shows up here. The enemy
 * tests share a fixture that captures the log, because out-of-range levels are corrected and
 * reported rather than refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Constants.h"
#include "data/DatasetParser.h"
#include "data/EconomyFormulas.h"
#include "data/EnemyLevelStats.h"
#include "platform/io/JsonRecord.h"
#include "platform/sys/Log.h"

namespace {

DataEnemy2 BuiltInEnemies() {
  DataEnemy2 enemies;
  EXPECT_TRUE(JsonRecord::Parse(Constants::STR_DATA_ENEMY, enemies));
  return enemies;
}

// Silences stderr and collects log text for the length of one test. TearDown takes whatever is
// left in the capture before it turns the echo on again.
class Quiet : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::StartCapture();
  }
  void TearDown() override {
    Log::TakeCaptured();
    Log::SetEchoToStderr(true);
  }
};

using EnemyStatsTest = Quiet;

// The row has no steps at all, which level 1 does not need. Hit points, armour, gold and
// experience are cut to whole numbers, 150.9 to 150, while fire rate and damage stay floats.
TEST_F(EnemyStatsTest, LevelOneIsTheBaseRowEvenWithoutSteps) {
  EnemyBase row;
  row.Id = "x";
  row.BaseHP = 150.9f;
  row.BaseArmor = 2.7f;
  row.BaseGold = 3.9f;
  row.BaseXP = 4.2f;
  row.BaseFireRate = 0.8f;
  row.BaseDamage = 50;
  const EnemyLevelStats s = EnemyLevelStats::At(row, 1);
  EXPECT_EQ(s.hp, 150);
  EXPECT_EQ(s.armor, 2);
  EXPECT_EQ(s.gold, 3);
  EXPECT_EQ(s.xp, 4);
  EXPECT_FLOAT_EQ(s.firerate, 0.8f);
  EXPECT_FLOAT_EQ(s.damage, 50);
  EXPECT_EQ(Log::TakeCaptured(), "");  // level 1 is no fault
}

// Level n reads Muls[n - 2], so level 6 reads Muls[4] and e1 gets 150 x 3.2 = 480 hit points. Each
// step applies to the base row and not to the previous level, so steps don't compound.
TEST_F(EnemyStatsTest, LevelKPlusTwoUsesStepK) {
  const DataEnemy2 enemies = BuiltInEnemies();
  const EnemyBase& e1 = *enemies.FindBase("e1");
  struct Case {
    int level;
    int hp, armor, gold, xp;
    float speed, damage;
  };
  const Case cases[] = {
      {2, 180, 1, 4, 4, 2.f, 70.f},
      // 150 x 1.4 in float is 210; widened to double it would truncate to 209
      {3, 210, 2, 6, 6, 3.f, 90.f},
      {6, 480, 5, 10, 10, 3.f, 150.f},  // gold: truncate(3 x 3.5)
  };
  for (const Case& c : cases) {
    const EnemyLevelStats s = EnemyLevelStats::At(e1, c.level);
    EXPECT_EQ(s.hp, c.hp) << c.level;
    EXPECT_EQ(s.armor, c.armor) << c.level;
    EXPECT_EQ(s.gold, c.gold) << c.level;
    EXPECT_EQ(s.xp, c.xp) << c.level;
    EXPECT_FLOAT_EQ(s.speedmove, c.speed) << c.level;
    EXPECT_FLOAT_EQ(s.firerate, 0.8f) << c.level;
    EXPECT_FLOAT_EQ(s.damage, c.damage) << c.level;
    EXPECT_FLOAT_EQ(s.accuracy, 0.f);
  }
  // Shows why the float product matters: 1.4f is slightly less than 1.4, so in double the product
  // stays just under 210 and truncates to 209.
  EXPECT_EQ(static_cast<int>(150.0 * static_cast<double>(e1.Muls[1].HpMul)), 209);
  const EnemyLevelStats e5 = EnemyLevelStats::At(*enemies.FindBase("e5"), 4);
  EXPECT_FLOAT_EQ(e5.firerate, 0.4f * 1.3f);
  EXPECT_FLOAT_EQ(e5.speedmove, 2.5f);
  EXPECT_FLOAT_EQ(e5.accuracy, 30.f);
  EXPECT_EQ(Log::TakeCaptured(), "");
}

TEST_F(EnemyStatsTest, TheArmourStepIsAddedExceptOnChapterTwoTemplates) {
  EnemyBase row;
  row.BaseArmor = 1.5f;
  row.Muls = {EnemyMultiplier{1, 2.9f, 1, 1, 1, 1, 1}};
  EXPECT_EQ(EnemyLevelStats::At(row, 2).armor, 4);  // truncate(1.5 + 2.9)
  // With the third argument true the step is left out, and the base 1.5 alone truncates to 1.
  EXPECT_EQ(EnemyLevelStats::At(row, 2, true).armor, 1);
}

TEST_F(EnemyStatsTest, LevelsOutsideTheStepsAreClampedAndLogged) {
  EnemyBase row;
  row.Id = "e7";
  row.BaseHP = 100;
  row.Muls = {EnemyMultiplier{2, 0, 1, 1, 1, 1, 1}, EnemyMultiplier{3, 0, 1, 1, 1, 1, 1}};
  // Two steps reach up to level 3, so level 9 uses the last one: 100 x 3 = 300. Levels below 1,
  // and rows without steps, fall back to the base row. The log texts are matched too, so rewording
  // a message means editing this test.
  EXPECT_EQ(EnemyLevelStats::At(row, 9).hp, 300);
  EXPECT_TRUE(Log::CapturedContains("\"e7\" has 2 level steps; level 9 uses level 3"));
  EXPECT_EQ(EnemyLevelStats::At(row, 0).hp, 100);
  EXPECT_EQ(EnemyLevelStats::At(row, -5).hp, 100);
  EXPECT_TRUE(Log::CapturedContains("level -5 is below 1"));
  row.Muls.clear();
  EXPECT_EQ(EnemyLevelStats::At(row, 4).hp, 100);
  EXPECT_TRUE(Log::CapturedContains("\"e7\" has no level steps"));
}

TEST_F(EnemyStatsTest, HugeValuesSaturateInsteadOfOverflowing) {
  EnemyBase row;
  row.BaseHP = 3e38f;
  row.Muls = {EnemyMultiplier{10, 0, -1e30f, 1, 1, 1, 1}};
  EXPECT_EQ(EnemyLevelStats::At(row, 1).hp, 2147483647);
  row.BaseGold = 1e10f;
  // 1e10 x -1e30 is beyond the range of float and becomes minus infinity, which must end as the
  // lowest int.
  EXPECT_EQ(EnemyLevelStats::At(row, 2).gold, -2147483647 - 1);
}

// The cost is price x multiplier x level, truncated once at the end, so it grows in a straight
// line: 200 x 0.8 gives 160 at level 1 and 1600 at level 10. In float 270 x 0.7 rounds to exactly
// 189.
TEST(EconomyFormulas, UpgradeCostIsComputedInFloat) {
  ItemInventoryBase roman;  // the built-in "Roman Armor"
  roman.PriceLevelUp = 270;
  roman.PriceLevelUpMultiplier = 0.7f;
  EXPECT_EQ(EconomyFormulas::UpgradeCost(roman, 1), 189);
  // the same product widened to double truncates one lower
  EXPECT_EQ(static_cast<int>(static_cast<double>(roman.PriceLevelUpMultiplier) * 270.0), 188);

  ItemInventoryBase weapon;
  weapon.PriceLevelUp = 200;
  weapon.PriceLevelUpMultiplier = 0.8f;
  EXPECT_EQ(EconomyFormulas::UpgradeCost(weapon, 1), 160);
  EXPECT_EQ(EconomyFormulas::UpgradeCost(weapon, 2), 320);
  EXPECT_EQ(EconomyFormulas::UpgradeCost(weapon, 10), 1600);
  weapon.PriceLevelUpMultiplier = 0.4f;
  EXPECT_EQ(EconomyFormulas::UpgradeCost(weapon, 1), 80);
  EXPECT_EQ(EconomyFormulas::UpgradeCost(weapon, 2), 160);
  EXPECT_EQ(EconomyFormulas::UpgradeCost(weapon, 10), 800);
}

// The price is base + step x (checkpoint - 6), never below the base or above the cap. Checkpoint
// 10 gives 300 + 30 x 4 = 420; checkpoint 30 would give 1020 and is held at 800. The last case
// goes far beyond 32 bits before the cap applies, so the sum can't be done in plain int.
TEST(EconomyFormulas, ManaSkillPriceRisesFromCheckpointSixUpToItsCap) {
  const ManaSkillPriceItem rule{300, 30, 800};
  EXPECT_EQ(EconomyFormulas::ManaSkillRealPrice(rule, 1), 300);
  EXPECT_EQ(EconomyFormulas::ManaSkillRealPrice(rule, 5), 300);
  EXPECT_EQ(EconomyFormulas::ManaSkillRealPrice(rule, 6), 300);
  EXPECT_EQ(EconomyFormulas::ManaSkillRealPrice(rule, 10), 420);
  EXPECT_EQ(EconomyFormulas::ManaSkillRealPrice(rule, 20), 720);
  EXPECT_EQ(EconomyFormulas::ManaSkillRealPrice(rule, 30), 800);
  EXPECT_EQ(EconomyFormulas::ManaSkillRealPrice(ManaSkillPriceItem{2000000000, 2000000000, 2147483647}, 100),
            2147483647);
}

}  // namespace
