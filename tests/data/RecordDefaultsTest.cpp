/*
 * Pins down what the dataset records hold when their JSON leaves fields out, and how a value of
 * the wrong type is reported. The first tests mostly parse small fragments straight into a fresh
 * record with JsonRecord::Parse, so the values they see come from the records' own member
 * defaults. The table at the end goes through DatasetParser::ParseInto instead, which puts the
 * dataset's name in front of the error and must leave the holder untouched on failure. No state is
 * shared between tests, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/DatasetParser.h"
#include "data/enums/ProjectileEffectType.h"
#include "data/enums/SkillType.h"
#include "data/records/RemoteGameVersion.h"
#include "platform/io/JsonRecord.h"

namespace {

// Parsing overwrites only the keys that are present: freeze becomes 12 while bounce stays 20 and
// gem stays 1. Changing a member default of SMMul therefore changes what an incomplete text means.
TEST(RecordDefaults, SlotMachineKeepsTheRecordDefaultsNotTheBuiltInValues) {
  SMMul sm;
  ASSERT_TRUE(JsonRecord::Parse(R"({"freeze": 12})", sm));
  EXPECT_FLOAT_EQ(sm.freeze, 12);
  EXPECT_FLOAT_EQ(sm.bounce, 20);
  EXPECT_FLOAT_EQ(sm.multi, 15);
  EXPECT_FLOAT_EQ(sm.double_, 15);
  EXPECT_FLOAT_EQ(sm.healhp, 30);
  EXPECT_FLOAT_EQ(sm.firerate, 20);
  EXPECT_FLOAT_EQ(sm.gold, 100);
  EXPECT_FLOAT_EQ(sm.gem, 1);
}

TEST(RecordDefaults, RewardWheelWithoutMaterialKeepsFive) {
  GachaMul gacha;
  ASSERT_TRUE(JsonRecord::Parse(R"({"physic": 20, "gem": 7})", gacha));
  EXPECT_EQ(gacha.physic, 20);
  EXPECT_EQ(gacha.material, 5);
  EXPECT_EQ(gacha.element, 10);
}

// JsonRecord::Parse applies no dataset rules, so a group with quan 0 is accepted here, although
// ParseInto refuses a level text whose wave adds up to no enemies. The parts a stage lacks stay
// unset or null rather than becoming empty records, so readers must test for them first.
TEST(RecordDefaults, LevelStageWithoutRulesHasNoRules) {
  std::vector<DataLevelNew> levels;
  ASSERT_TRUE(JsonRecord::Parse(R"([{"stage": [{"wave": [{"time": [{"second": 1}], "enemies": [{"id": "e1"}]}]}]}])",
                                levels));
  const DataLevelStageNew& stage = levels[0].stage[0];
  EXPECT_FALSE(stage.drop.has_value());
  EXPECT_EQ(stage.piece, nullptr);
  EXPECT_EQ(stage.skill, nullptr);
  EXPECT_EQ(levels[0].star.type, StarConditionType::Headshot);
  EXPECT_EQ(levels[0].star.qty, (std::vector<int>{0, 0, 0}));
  EXPECT_FLOAT_EQ(stage.wave[0].time[0].prob, 0);
  EXPECT_EQ(stage.wave[0].enemies[0].level, 0);
  EXPECT_EQ(stage.wave[0].enemies[0].quan, 0);
}

TEST(RecordDefaults, SkillDropWithoutTypeIsBounce) {
  SkilldropData skill;
  ASSERT_TRUE(JsonRecord::Parse(R"({"prob": 0.3})", skill));
  EXPECT_EQ(skill.type, ManaSkillType::Bounce);
}

TEST(RecordDefaults, QuestWithoutTargetNeedsOne) {
  DailyQuest quest;
  ASSERT_TRUE(JsonRecord::Parse(R"({"I": "X"})", quest));
  EXPECT_EQ(quest.Q, 1);
  EXPECT_EQ(quest.A, DailyQuestTargetAction::OPEN_SHOP_CHEST);
  EXPECT_EQ(quest.T, DailyQuestType::Permanent);
}

// Absence shows in two ways: Muls is a container and ends up empty, while Multipliers is an
// optional and stays unset, so it needs a has_value test before use.
TEST(RecordDefaults, EnemyWithoutStepsAndMinibossWithoutMultipliers) {
  DataEnemy2 enemies;
  ASSERT_TRUE(JsonRecord::Parse(R"({"EnemyBase": [{"Id": "e1", "BaseHP": 150}]})", enemies));
  EXPECT_TRUE(enemies.EnemyBase[0].Muls.empty());
  DataMiniBoss minis;
  ASSERT_TRUE(JsonRecord::Parse(R"({"MiniBossBase": [{"ID": "mb1"}]})", minis));
  EXPECT_FALSE(minis.MiniBossBase[0].Multipliers.has_value());
}

TEST(RecordDefaults, NestedRecordsWhoseDefaultIsNoneStayAbsent) {
  OtherConfig other;
  ASSERT_TRUE(JsonRecord::Parse(R"({})", other));
  EXPECT_EQ(other.difConfig, nullptr);
  EXPECT_EQ(other.adsConfig, nullptr);
  ManaSkillPrice price;
  // A nested record exists as soon as its key does. Here fire is created from pbase alone and its
  // step falls back to 0, while freeze, whose key is absent, stays null.
  ASSERT_TRUE(JsonRecord::Parse(R"({"fire": {"pbase": 1}})", price));
  EXPECT_EQ(price.freeze, nullptr);
  ASSERT_NE(price.fire, nullptr);
  EXPECT_EQ(price.fire->step, 0);
  DataItemInventory items;
  ASSERT_TRUE(JsonRecord::Parse(R"({})", items));
  EXPECT_FALSE(items.ItemInventories.has_value());
  // The lookup has to cope with a list that was never set, and answers null just as it would for
  // an unknown identifier.
  EXPECT_EQ(items.FindBase("eq1"), nullptr);
  // Nothing is parsed into this one, so the five zeros come from construction itself.
  EquipMul mul;
  EXPECT_EQ(mul.DmgMul, (std::vector<int>{0, 0, 0, 0, 0}));
  RemoteGameVersion version;
  ASSERT_TRUE(JsonRecord::Parse(R"({"android": 3})", version));
  EXPECT_EQ(version.ios, 0);
}

// Matching is case-sensitive, and an unknown name gives the same None as the name "None", so a
// caller cannot tell the two apart from the result.
TEST(RecordDefaults, SkillNamesAreExact) {
  EXPECT_EQ(SkillTypeFromName("fire"), SkillType::fire);
  EXPECT_EQ(SkillTypeFromName("double_"), SkillType::double_);
  EXPECT_EQ(SkillTypeFromName("Fire"), SkillType::None);
  EXPECT_EQ(SkillTypeFromName("None"), SkillType::None);
  EXPECT_EQ(SkillTypeFromName(""), SkillType::None);
  EXPECT_EQ(ProjectileEffectOf(ManaSkillType::Freeze), ProjectileEffectType::Freeze);
  EXPECT_EQ(ProjectileEffectOf(ManaSkillType::Multi), ProjectileEffectType::Multi);
}

// Parsing accepts repeated identifiers and keeps the rows in order; FindBase then returns the
// earlier one, so BaseHP is 1 and not 2 for "e1".
TEST(RecordDefaults, FirstOfTwoEqualIdentifiersWins) {
  DataEnemy2 enemies;
  ASSERT_TRUE(JsonRecord::Parse(R"({"EnemyBase": [{"Id": "e1", "BaseHP": 1}, {"Id": "e1", "BaseHP": 2}]})", enemies));
  EXPECT_FLOAT_EQ(enemies.FindBase("e1")->BaseHP, 1);
  DataItemInventory items;
  ASSERT_TRUE(JsonRecord::Parse(R"({"ItemInventories": [{"ID": "eq1", "Name": "a"}, {"ID": "eq1", "Name": "b"}]})", items));
  EXPECT_EQ(items.FindBase("eq1")->Name, "a");
  DataBosses bosses;
  ASSERT_TRUE(JsonRecord::Parse(R"({"BossBase": [{"ID": "b1", "BaseHP": 5}, {"ID": "b1", "BaseHP": 6}]})", bosses));
  EXPECT_EQ(bosses.FindBase("b1")->BaseHP, 5);
}

// The error member holds only the beginning of the expected message, which lets a row stop before
// wording that comes from the JSON library.
struct WrongType {
  DatasetId id;
  const char* text;
  const char* error;
};

class DatasetWrongType : public ::testing::TestWithParam<WrongType> {};

TEST_P(DatasetWrongType, FailsNamingTheDatasetAndTheKey) {
  Datasets d;
  // A marker value: if a failed parse wrote into the holder or reset it, 77 would be gone. The
  // enemy table serves the same purpose, since the first row's "e1" is valid and would be left
  // behind if rows were stored before "e2" fails.
  d.GachaMul.atk = 77;
  std::string error;
  EXPECT_FALSE(DatasetParser::ParseInto(GetParam().id, GetParam().text, d, &error));
  EXPECT_EQ(error.substr(0, std::string(GetParam().error).size()), GetParam().error) << error;
  EXPECT_EQ(d.GachaMul.atk, 77);
  EXPECT_TRUE(d.DataEnemy2.EnemyBase.empty());
}

// Paths count array elements from zero, so a fault in the second row reads EnemyBase[1], and a
// wrong outermost value is called (root). Integer fields refuse fractions such as 1000.5 instead
// of rounding them. Tests are named by position, Case0 to Case11, so a row inserted in the middle
// renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, DatasetWrongType,
    ::testing::Values(
        WrongType{DatasetId::Enemy, R"({"EnemyBase": [{"Id": "e1"}, {"Id": "e2", "BaseHP": "lots"}]})",
                  "DataEnemy: EnemyBase[1].BaseHP: expected a number"},
        WrongType{DatasetId::Enemy, R"({"EnemyBase": {"Id": "e1"}})", "DataEnemy: EnemyBase: expected an array"},
        WrongType{DatasetId::MiniBoss, R"({"MiniBossBase": [{"ID": "mb1", "BaseHP": 1000.5}]})",
                  "DataMiniBoss: MiniBossBase[0].BaseHP: expected an integer"},
        WrongType{DatasetId::Level, R"([{"stage": [{"wave": [{"enemies": [{"id": "e1", "quan": 2.5}]}]}]}])",
                  "DataLevel: [0].stage[0].wave[0].enemies[0].quan: expected an integer"},
        WrongType{DatasetId::Level, R"({"stage": []})", "DataLevel: (root): expected an array"},
        WrongType{DatasetId::GachaMul, R"({"atk": 10.5})", "GachaMul: atk: expected an integer"},
        WrongType{DatasetId::Equip, R"({"ItemInventories": [{"ID": "eq1", "BaseSkill": "fire"}]})",
                  "DataEquip: ItemInventories[0].BaseSkill: expected an object"},
        WrongType{DatasetId::DailyQuest, R"({"DailyQuestBase": [{"I": "A", "Q": "9"}]})",
                  "DataDailyQuest: DailyQuestBase[0].Q: expected an integer"},
        WrongType{DatasetId::SkillsMul, R"({"freeze": {"time": 1.5}})", "SkillsMul: freeze.time: expected an integer"},
        WrongType{DatasetId::ChestPrice, R"({"Silver": true})", "ChestPrice: Silver: expected an integer"},
        WrongType{DatasetId::Boss, R"({"BossBase": [{"ID": 1}]})", "DataBoss: BossBase[0].ID: expected a string"},
        WrongType{DatasetId::OtherConfig, R"({"difConfig": {"DifWinMax": 5,}})",
                  "OtherConfig: invalid JSON: "}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
