/*
 * Checks dataset rules at two levels. The first part hands DatasetParser::ParseInto texts that are
 * valid JSON but break a rule of their own dataset, and compares the whole error message. The
 * second part loads all built-in texts into one Datasets, damages it in memory and asks
 * DatasetCrossCheck::Check whether the tables still agree. Many cases are edits of the built-in
 * texts, so the positions and counts in the expected messages depend on what those texts contain,
 * and changing them can require changes here.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/Constants.h"
#include "data/DatasetCatalog.h"
#include "data/DatasetCrossCheck.h"
#include "data/DatasetParser.h"
#include "platform/io/JsonRecord.h"

namespace {

// The built-in level text with one change, as a text.
std::string LevelWith(void (*change)(nlohmann::json&)) {
  // The parameter is a plain function pointer, so only lambdas that capture nothing can be passed
  // in.
  nlohmann::json levels = nlohmann::json::parse(Constants::STR_DATA_LEVEL);
  change(levels);
  return levels.dump();
}

// Removes one group of quests, chosen by a tag. An unknown tag removes nothing, which leaves the
// built-in text valid and makes the test that expects a refusal fail.
std::string QuestsWithout(const char* type) {
  nlohmann::json quests = nlohmann::json::parse(Constants::STR_DATA_DAILY_QUEST);
  auto& list = quests["DailyQuestBase"];
  nlohmann::json kept = nlohmann::json::array();
  for (auto& q : list) {
    // Rows with T 0 and C 1 stay in, and the expected message shows that they do not satisfy the
    // rule about a Permanent quest that is not Always.
    if (std::string(type) == "permanent" && q["T"] == 0 && q["C"] != 1) continue;
    if (std::string(type) == "random" && q["T"] == 1) continue;
    // Only rows with C 0 are dropped, so other rows with T 2 may remain; the rule asks for one
    // that is open to every player.
    if (std::string(type) == "process-open" && q["T"] == 2 && q["C"] == 0) continue;
    // Survivors are collected in a second array and assigned back afterwards, because erasing from
    // the list during the loop would invalidate its iterators.
    kept.push_back(q);
  }
  list = kept;
  return quests.dump();
}

// The text is an owning string because many rows compute it at run time. The name becomes part of
// the test name, so it must be unique and contain only characters GoogleTest accepts there.
struct Broken {
  const char* name;
  DatasetId id;
  std::string text;
  const char* rule;
};

class DatasetRules : public ::testing::TestWithParam<Broken> {};

TEST_P(DatasetRules, ABrokenTextIsRefusedNamingTheRule) {
  Datasets d;
  std::string error;
  EXPECT_FALSE(DatasetParser::ParseInto(GetParam().id, GetParam().text, d, &error));
  // The message is compared in full, so rewording a rule means updating its row in the table
  // below.
  EXPECT_EQ(error, GetParam().rule);
}

// Messages count from one while the edits index from zero: l[2]["stage"][1] is reported as
// checkpoint 3, stage 2. Where a text breaks several rules, the expected message also fixes the
// order of the checks. The UnknownCategory text lacks "eq8" too, yet the category is reported, so
// definitions are examined before the base pieces. For nested records an empty object counts as
// present, which is why {"freeze":{},"fire":{}} fails only on "lightning".
INSTANTIATE_TEST_SUITE_P(
    Table, DatasetRules,
    ::testing::Values(
        Broken{"NineteenCheckpoints", DatasetId::Level, LevelWith([](nlohmann::json& l) { l.erase(19); }),
               "DataLevel: holds 19 checkpoints, needs at least 20"},
        Broken{"CheckpointWithoutStage", DatasetId::Level, LevelWith([](nlohmann::json& l) { l[3]["stage"] = nlohmann::json::array(); }),
               "DataLevel: checkpoint 4 has no stage"},
        Broken{"StageWithoutWave", DatasetId::Level,
               LevelWith([](nlohmann::json& l) { l[2]["stage"][1]["wave"] = nlohmann::json::array(); }),
               "DataLevel: checkpoint 3, stage 2 has no wave"},
        Broken{"WaveWithoutDelay", DatasetId::Level,
               LevelWith([](nlohmann::json& l) { l[5]["stage"][0]["wave"][1].erase("time"); }),
               "DataLevel: checkpoint 6, stage 1, wave 2 has no delay choice"},
        Broken{"WaveWithoutEnemy", DatasetId::Level,
               LevelWith([](nlohmann::json& l) { l[5]["stage"][0]["wave"][0]["enemies"] = nlohmann::json::array(); }),
               "DataLevel: checkpoint 6, stage 1, wave 1 has no enemy"},
        Broken{"WaveOfEmptyGroups", DatasetId::Level,
               LevelWith([](nlohmann::json& l) {
                 // Setting each group to 0 gives the same message as an empty enemy list, so the
                 // rule looks at the number of enemies and not of groups. A single group of 0 is
                 // within the allowed 0 to 1000.
                 for (auto& g : l[0]["stage"][0]["wave"][1]["enemies"]) g["quan"] = 0;
               }),
               "DataLevel: checkpoint 1, stage 1, wave 2 has no enemy"},
        Broken{"HugeGroup", DatasetId::Level,
               LevelWith([](nlohmann::json& l) { l[0]["stage"][0]["wave"][0]["enemies"][0]["quan"] = 2000000000; }),
               "DataLevel: checkpoint 1, stage 1, wave 1: a group of \"e1\" holds 2000000000 enemies (0 to 1000 allowed)"},
        Broken{"UnknownMiniboss", DatasetId::Level,
               LevelWith([](nlohmann::json& l) { l[4]["stage"][4]["wave"][2]["enemies"][0]["id"] = "mb4"; }),
               "DataLevel: checkpoint 5, stage 5, wave 3 names \"mb4\", a miniboss that does not exist"},
        Broken{"TwoStarThresholds", DatasetId::Level,
               LevelWith([](nlohmann::json& l) { l[7]["star"]["qty"] = {1, 2}; }),
               "DataLevel: checkpoint 8: the star condition needs three thresholds, has 2"},
        Broken{"UnknownStarType", DatasetId::Level, LevelWith([](nlohmann::json& l) { l[7]["star"]["type"] = 6; }),
               "DataLevel: checkpoint 8: star condition type 6 is unknown"},
        Broken{"UnknownSkillDrop", DatasetId::Level,
               LevelWith([](nlohmann::json& l) { l[5]["stage"][0]["skill"]["type"] = 9; }),
               "DataLevel: checkpoint 6, stage 1: mana skill type 9 is unknown"},
        Broken{"ShortMultipliers", DatasetId::EquipMul, R"({"DmgMul":[1,2,3,4,5],"DefMul":[1,2,3,4]})",
               "EquipMul: DefMul needs five entries (one per rarity), has 4"},
        Broken{"TwentyNineDays", DatasetId::DailyReward,
               [] {
                 // The lambda is called on the spot to build the text. Removing one entry of the
                 // thirty leaves the 29 that the message reports.
                 auto j = nlohmann::json::parse(Constants::STR_DATA_DAILY_REWARD);
                 j["DailyRewardBase"].erase(0);
                 return j.dump();
               }(),
               "DataDailyReward: needs thirty days, has 29"},
        Broken{"UnknownRewardType", DatasetId::DailyReward,
               [] {
                 auto j = nlohmann::json::parse(Constants::STR_DATA_DAILY_REWARD);
                 // Index 4 is the fifth entry, hence day 5 in the message.
                 j["DailyRewardBase"][4]["Type"] = 11;
                 return j.dump();
               }(),
               "DataDailyReward: day 5 has the unknown reward type 11"},
        Broken{"NoEquipmentList", DatasetId::Equip, R"({"Items":[]})",
               "DataEquip: the equipment list \"ItemInventories\" is missing"},
        Broken{"NoBaseShield", DatasetId::Equip, R"({"ItemInventories":[{"ID":"eq1"},{"ID":"eq15","Category":2}]})",
               "DataEquip: the base piece \"eq8\" is missing"},
        Broken{"UnknownRarity", DatasetId::Equip,
               R"({"ItemInventories":[{"ID":"eq1"},{"ID":"eq8","Rarity":5},{"ID":"eq15"}]})",
               "DataEquip: definition \"eq8\" has the unknown rarity 5"},
        Broken{"UnknownCategory", DatasetId::Equip, R"({"ItemInventories":[{"ID":"eq1","Category":-1}]})",
               "DataEquip: definition \"eq1\" has the unknown category -1"},
        Broken{"NoPermanentQuest", DatasetId::DailyQuest, QuestsWithout("permanent"),
               "DataDailyQuest: needs a Permanent quest that is not Always"},
        Broken{"NoRandomQuest", DatasetId::DailyQuest, QuestsWithout("random"),
               "DataDailyQuest: needs five Random quests open to every player, has 0"},
        Broken{"NoOpenProcessQuest", DatasetId::DailyQuest, QuestsWithout("process-open"),
               "DataDailyQuest: needs a Process quest open to every player"},
        Broken{"UnknownQuestAction", DatasetId::DailyQuest, R"({"DailyQuestBase":[{"I":"X","A":18}]})",
               "DataDailyQuest: quest \"X\" has an unknown action, condition, type or reward kind"},
        Broken{"MissingManaPrice", DatasetId::ManaSkillPrice,
               R"({"freeze":{},"fire":{},"lightning":{},"bounce":{},"multi":{}})",
               "ManaSkillPrice: \"double_\" is missing"},
        Broken{"MissingAdsConfig", DatasetId::OtherConfig, R"({"difConfig":{}})",
               "OtherConfig: \"adsConfig\" is missing"},
        Broken{"MissingDifficulty", DatasetId::OtherConfig, R"({"adsConfig":{}})",
               "OtherConfig: \"difConfig\" is missing"},
        Broken{"MissingLightning", DatasetId::SkillsMul, R"({"freeze":{},"fire":{}})",
               "SkillsMul: \"lightning\" is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fills one holder from the catalog, dataset by dataset. A text that fails to parse is reported as
// a test failure, but the loop goes on and the holder is still returned.
Datasets BuiltIns() {
  Datasets d;
  for (const DatasetInfo& info : DatasetCatalog::All()) EXPECT_TRUE(DatasetParser::ParseInto(info.id, info.builtIn, d));
  return d;
}

// The damage is done to the parsed structures, not to texts, so it reaches the cross-check without
// passing the parser's own rules first.
TEST(DatasetCrossCheck, NamesTheTableTheLevelTextDisagreesWith) {
  struct Case {
    void (*change)(Datasets&);
    DatasetId against;
    const char* message;
  };
  // Each case pairs a change with the table to be blamed and a part of the message. Cutting the
  // steps of "e6" to 3 fails because a group names it at level 5. For "mb1" the change also raises
  // the group to level 2, and the unset Multipliers then count as 0 steps. The last case shows
  // that level 0 is refused as well.
  const Case cases[] = {
      {[](Datasets& d) { d.DataEnemy2.EnemyBase.erase(d.DataEnemy2.EnemyBase.begin()); }, DatasetId::Enemy,
       "DataLevel: checkpoint 1, stage 1, wave 1 names the soldier \"e1\", which is missing (DataEnemy)"},
      {[](Datasets& d) { d.DataEnemy2.EnemyBase[5].Muls.resize(3); }, DatasetId::Enemy,
       "names \"e6\" at level 5, which has 3 level steps (DataEnemy)"},
      {[](Datasets& d) { d.DataMiniBoss.MiniBossBase.erase(d.DataMiniBoss.MiniBossBase.begin() + 1); },
       DatasetId::MiniBoss, "DataLevel: checkpoint 10, stage 6, wave 3 names the miniboss \"mb2\", which is missing (DataMiniBoss)"},
      {[](Datasets& d) { d.DataLevelNew[4].stage[4].wave[2].enemies[0].level = 2; d.DataMiniBoss.MiniBossBase[0].Multipliers.reset(); },
       DatasetId::MiniBoss, "names \"mb1\" at level 2, which has 0 level steps (DataMiniBoss)"},
      {[](Datasets& d) { d.BossData.BossBase.clear(); }, DatasetId::Boss,
       "DataLevel: checkpoint 20, stage 7, wave 2 names the boss \"b1\", which is missing (DataBoss)"},
      {[](Datasets& d) { d.DataLevelNew[0].stage[0].wave[0].enemies[0].level = 0; }, DatasetId::Enemy,
       "names \"e1\" at level 0"},
  };
  for (const Case& c : cases) {
    // Loaded anew for each case, so one case's damage cannot cause the failure that another one
    // expects.
    Datasets d = BuiltIns();
    c.change(d);
    const auto failure = DatasetCrossCheck::Check(d);
    // Stops the test here if no failure came back, since the next lines dereference it.
    ASSERT_TRUE(failure.has_value()) << c.message;
    EXPECT_EQ(failure->against, c.against);
    // A substring search, because some expected texts leave out the checkpoint, stage and wave.
    EXPECT_NE(failure->message.find(c.message), std::string::npos) << failure->message;
  }
}

// Level one needs no step entry, so a table with no steps at all still agrees with level data that
// stays at that level.
TEST(DatasetCrossCheck, ASoldierWithoutStepsServesLevelOne) {
  Datasets d = BuiltIns();
  for (auto& cp : d.DataLevelNew) {
    for (auto& stage : cp.stage) {
      for (auto& wave : stage.wave) {
        for (auto& g : wave.enemies) {
          // The prefix test picks the soldiers, "e1" and the like; groups named "mb1" or "b1" keep
          // their levels, and their tables are left unchanged.
          if (g.id.rfind("e", 0) == 0) g.level = 1;
        }
      }
    }
  }
  for (auto& e : d.DataEnemy2.EnemyBase) e.Muls.clear();
  EXPECT_EQ(DatasetCrossCheck::Check(d), std::nullopt);
}

}  // namespace
