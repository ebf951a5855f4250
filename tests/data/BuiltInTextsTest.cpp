/*
 * Checks the texts built into the program against the committed JSON files and against the values
 * the game expects from them. The content tests start from a freshly parsed Datasets, filled by
 * walking the catalogue and handing each text to the parser, so no state passes from one test to
 * the next. Two tests look at the catalogue itself: its keys, its order and the bytes of its
 * texts. Expected values are written out by hand, so a deliberate change to a text must be
 * repeated here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/Constants.h"
#include "data/DatasetCatalog.h"
#include "data/DatasetCrossCheck.h"
#include "data/DatasetParser.h"
#include "data/enums/SkillType.h"

namespace {

// Fills one Datasets from the whole catalogue. Each text is parsed under its own id into the same
// object. A text that fails is reported with the parser's message and the loop goes on, so one run
// shows every broken text; later checks on that dataset may then fail as well.
Datasets ParseAllBuiltIns() {
  Datasets d;
  for (const DatasetInfo& info : DatasetCatalog::All()) {
    std::string error;
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function that returns Datasets.
    EXPECT_TRUE(DatasetParser::ParseInto(info.id, info.builtIn, d, &error)) << error;
  }
  return d;
}

// Binary mode keeps line endings as they are on disk, which a byte-for-byte comparison needs. A
// file that cannot be opened yields an empty string instead of an error, so it shows up as a
// mismatch in the caller.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parsing looks at one text at a time; the cross-check then looks at the datasets together. No
// value in the optional means no problem was found, and a failure prints what the check returned.
TEST(BuiltInTexts, EveryTextParsesAndKeepsItsRulesAndTheCrossChecks) {
  const Datasets d = ParseAllBuiltIns();
  EXPECT_EQ(DatasetCrossCheck::Check(d), std::nullopt);
}

TEST(BuiltInTexts, EmbeddedTextsAreTheCommittedFilesByteForByte) {
  // Indexed by the numeric value of DatasetId, so the order here must follow the enum, and a new
  // id needs its name added at the matching place. The same name serves as remote key and as file
  // name without ".json".
  const char* files[] = {"DataLevel", "DataEnemy", "DataEquip", "DataBoss", "GachaMul",
                         "DataDailyQuest", "DataDailyReward", "SMMul", "EquipMul", "DataMiniBoss",
                         "ManaSkillPrice", "OtherConfig", "ChestPrice", "UserClassificationMultiplier", "SkillsMul"};
  for (const DatasetInfo& info : DatasetCatalog::All()) {
    const std::string file = files[static_cast<int>(info.id)];
    // The left side is a std::string, so this compares characters and not pointers. It also guards
    // the array above: a name in the wrong slot fails here before the file contents are compared.
    EXPECT_EQ(file, info.remoteKey);
    EXPECT_EQ(ReadFile(std::string(STICK_SOURCE_DIR) + "/data/texts/" + file + ".json"), info.builtIn) << file;
  }
}

TEST(BuiltInTexts, CatalogueKeys) {
  const auto& all = DatasetCatalog::All();
  EXPECT_STREQ(all[0].remoteKey, "DataLevel");
  EXPECT_STREQ(all[0].copyKey, "PP_DATA_LEVEL");
  EXPECT_EQ(all[0].builtIn, Constants::STR_DATA_LEVEL);
  EXPECT_STREQ(DatasetCatalog::Get(DatasetId::UserClassMul).remoteKey, "UserClassificationMultiplier");
  EXPECT_STREQ(DatasetCatalog::Get(DatasetId::UserClassMul).copyKey, "PP_USER_CLASS_MUL");
  EXPECT_STREQ(DatasetCatalog::Get(DatasetId::SkillsMul).remoteKey, "SkillsMul");
  EXPECT_EQ(DatasetCatalog::Get(DatasetId::SkillsMul).builtIn, Constants::STR_SKILLS_MUL);
  EXPECT_STREQ(DatasetCatalog::Get(DatasetId::ManaSkillPrice).copyKey, "PP_MANA_SKILL_PRICE");
  // Every entry sits at the position given by its id, so the catalogue can be indexed by id.
  // Inserting an entry in the middle without renumbering the enum breaks this.
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(static_cast<size_t>(all[i].id), i);
  // The refresh order is a separate list and not the catalogue order: Level is entry 0 of the
  // catalogue but comes third here, after Enemy and one other.
  EXPECT_EQ(DatasetCatalog::CopyRefreshOrder()[0], DatasetId::Enemy);
  EXPECT_EQ(DatasetCatalog::CopyRefreshOrder()[2], DatasetId::Level);
}

TEST(BuiltInTexts, EnemiesAndBosses) {
  const Datasets d = ParseAllBuiltIns();
  ASSERT_EQ(d.DataEnemy2.EnemyBase.size(), 6u);
  const EnemyBase* e2 = d.DataEnemy2.FindBase("e2");
  ASSERT_NE(e2, nullptr);
  EXPECT_FLOAT_EQ(e2->BaseHP, 150);
  EXPECT_FLOAT_EQ(e2->BaseSpeedMove, 2.5f);
  EXPECT_FLOAT_EQ(e2->BaseFireRate, 0.7f);
  EXPECT_FLOAT_EQ(e2->BaseAccuracy, 100);
  EXPECT_FLOAT_EQ(e2->BaseDamage, 70);
  // Five steps cover levels 2 to 6, as level 1 is the base row. For level 6 the step is Muls[4],
  // so e2 gets 150 x 3.2 = 480 hit points. The size is asserted first because the lines below
  // index up to 4.
  ASSERT_EQ(e2->Muls.size(), 5u);
  EXPECT_FLOAT_EQ(e2->Muls[4].HpMul, 3.2f);
  EXPECT_FLOAT_EQ(e2->Muls[1].SpMul, 1.5f);
  EXPECT_FLOAT_EQ(e2->Muls[3].FrMul, 1.f);
  const EnemyBase* e6 = d.DataEnemy2.FindBase("e6");
  ASSERT_NE(e6, nullptr);
  EXPECT_FLOAT_EQ(e6->Muls[1].SpMul, 1.f);
  EXPECT_FLOAT_EQ(e6->Muls[4].FrMul, 1.5f);
  EXPECT_FLOAT_EQ(e6->Muls[2].ArMul, 3.f);
  EXPECT_FLOAT_EQ(e6->Muls[2].GoMul, 2.5f);
  EXPECT_FLOAT_EQ(e6->Muls[0].DmMul, 1.4f);
  EXPECT_EQ(d.DataEnemy2.FindBase("E2"), nullptr);  // exact, case-sensitive

  const BossData* b1 = d.BossData.FindBase("b1");
  ASSERT_NE(b1, nullptr);
  EXPECT_EQ(b1->BaseHP, 60000);
  EXPECT_EQ(b1->BaseDef, 40000);
  EXPECT_EQ(b1->BaseArmor, 5);
  EXPECT_EQ(b1->BaseGold, 10000);
  EXPECT_FLOAT_EQ(b1->BaseFireRate, 0.6f);
  // An id without a row gives a null pointer, not a default row, so callers have to test the
  // result before using it.
  EXPECT_EQ(d.BossData.FindBase("b2"), nullptr);

  const MiniBossData* mb2 = d.DataMiniBoss.FindBase("mb2");
  ASSERT_NE(mb2, nullptr);
  EXPECT_EQ(mb2->Level, 4);
  EXPECT_EQ(mb2->BaseHP, 1500);
  EXPECT_FLOAT_EQ(mb2->BaseFirerate, 0.5f);
  // Multipliers is optional, and reading an empty optional through * is undefined, so its presence
  // and then its size are asserted before any element is touched.
  ASSERT_TRUE(mb2->Multipliers.has_value());
  ASSERT_EQ(mb2->Multipliers->size(), 5u);
  EXPECT_FLOAT_EQ((*mb2->Multipliers)[0].HP, 1.f);
  EXPECT_FLOAT_EQ((*mb2->Multipliers)[4].Gold, 5.f);

  ASSERT_NE(d.SkillsMultiplier.freeze, nullptr);
  EXPECT_EQ(d.SkillsMultiplier.freeze->time, 5);
  EXPECT_FLOAT_EQ(d.SkillsMultiplier.fire->dmg, 3.f);
  EXPECT_EQ(d.SkillsMultiplier.lightning->time, 0);
}

TEST(BuiltInTexts, EquipmentCatalogue) {
  const Datasets d = ParseAllBuiltIns();
  ASSERT_TRUE(d.DataItemInventory.ItemInventories.has_value());
  const auto& list = *d.DataItemInventory.ItemInventories;
  ASSERT_EQ(list.size(), 33u);
  // One counter for each Category, indexed by the enum's numeric value. The four expected counts,
  // 6 + 6 + 6 + 15, add up to the 33 items asserted above, so an item that changes category upsets
  // two of them.
  int perCategory[4] = {};
  for (const auto& def : list) {
    ++perCategory[static_cast<int>(def.Category)];
    EXPECT_NE(def.Rarity, Rarity::SuperRare);
  }
  EXPECT_EQ(perCategory[0], 6);
  EXPECT_EQ(perCategory[1], 6);
  EXPECT_EQ(perCategory[2], 6);
  EXPECT_EQ(perCategory[3], 15);
  EXPECT_EQ(list[18].ID, "eq22");  // list order, not identifier order
  EXPECT_EQ(list[22].ID, "eq24");
  // Identifiers have gaps: the list holds 33 items and yet no "eq7". An id can't be worked out
  // from a position, nor a position from an id; use FindBase.
  EXPECT_EQ(d.DataItemInventory.FindBase("eq7"), nullptr);

  const ItemInventoryBase* eq27 = d.DataItemInventory.FindBase("eq27");
  ASSERT_NE(eq27, nullptr);
  EXPECT_EQ(eq27->Name, "Jade Spear");
  EXPECT_EQ(eq27->Rarity, Rarity::Special);
  EXPECT_EQ(eq27->PieceLevelUp, 10);
  EXPECT_FLOAT_EQ(eq27->PriceLevelUpMultiplier, 0.8f);
  EXPECT_FLOAT_EQ(eq27->BaseDamage, 750);
  EXPECT_FLOAT_EQ(eq27->BaseFirerate, 2.2f);
  // The cost formula multiplies this price by the multiplier and the level, so the first upgrade
  // of this item costs 320 x 0.8 x 1 = 256.
  EXPECT_EQ(eq27->PriceLevelUp, 320);
  EXPECT_EQ(eq27->PriceEvolve, 6250);
  ASSERT_NE(eq27->BaseSkill, nullptr);
  EXPECT_EQ(eq27->BaseSkill->id, "double_");  // the skill is named by text
  // The text's spelling must match the name that SkillTypeFromName knows, underscore included. The
  // enumerator can't be plain "double", since that is a C++ keyword.
  EXPECT_EQ(SkillTypeFromName(eq27->BaseSkill->id), SkillType::double_);
  EXPECT_FLOAT_EQ(eq27->LvUpDamMul, 20);
  EXPECT_FLOAT_EQ(eq27->EvolFrParam, 0.1f);
  EXPECT_FLOAT_EQ(eq27->EvolSkillParam, 0.05f);

  const ItemInventoryBase* eq2 = d.DataItemInventory.FindBase("eq2");
  ASSERT_NE(eq2, nullptr);
  EXPECT_FLOAT_EQ(eq2->EvolSkillParam, 0.f);
  EXPECT_EQ(eq2->BaseSkill->id, "firerate");
  const ItemInventoryBase* eq5 = d.DataItemInventory.FindBase("eq5");
  EXPECT_FLOAT_EQ(eq5->BaseCritical, 0.15f);
  EXPECT_FLOAT_EQ(eq5->EvolCritParam, 0.02f);
  EXPECT_FLOAT_EQ(eq5->LvUpDefMul, 10);
  // An item without a skill has a null BaseSkill, so code that reads the skill id must test the
  // pointer first.
  EXPECT_EQ(eq5->BaseSkill, nullptr);
  const ItemInventoryBase* eq13 = d.DataItemInventory.FindBase("eq13");
  EXPECT_EQ(eq13->Category, Category::Shield);
  // A fraction, so the field has to stay floating point; as an int it would be cut to 0.
  EXPECT_FLOAT_EQ(eq13->BaseDamage, 0.25f);
  EXPECT_EQ(eq13->BaseDefense, 1360);
  EXPECT_EQ(eq13->PieceLevelUp, 15);
  EXPECT_FLOAT_EQ(eq13->PriceLevelUpMultiplier, 0.6f);
}

TEST(BuiltInTexts, EconomyTables) {
  const Datasets d = ParseAllBuiltIns();
  // Comparing whole vectors checks the length as well as the values, so an added or dropped step
  // fails too.
  EXPECT_EQ(d.EquipMul.DmgMul, (std::vector<int>{45, 75, 120, 185, 270}));
  EXPECT_EQ(d.EquipMul.DefMul, (std::vector<int>{45, 75, 120, 185, 270}));
  EXPECT_EQ(d.EquipMul.UpgradeMul, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(d.ChestPrice.Silver, 20);
  EXPECT_EQ(d.ChestPrice.SilverAgain, 15);
  EXPECT_EQ(d.ChestPrice.GoldX5Again, 430);
  EXPECT_EQ(d.ChestPrice.GoldX5FakePrice, 500);
  ASSERT_NE(d.ManaSkillPrice.double_, nullptr);
  EXPECT_EQ(d.ManaSkillPrice.double_->pbase, 300);
  // ForType picks the price rule by enum value, while the line above reads a rule through its
  // named member; both ways of access are covered.
  EXPECT_EQ(d.ManaSkillPrice.ForType(ManaSkillType::Multi)->pmax, 800);
  EXPECT_FLOAT_EQ(d.SMMul.bounce, 10);  // built-in value, not the record default 20
  EXPECT_FLOAT_EQ(d.SMMul.firerate, 0.3f);
  EXPECT_FLOAT_EQ(d.SMMul.gem, 0.5f);
  EXPECT_FLOAT_EQ(d.SMMul.healhp, 50);
  EXPECT_EQ(d.GachaMul.physic, 15);
  // The built-in text has no "material" key, as the search on the next line proves, so this 5 is
  // the record's own default left in place by the parser. Adding the key to the text would make
  // that search fail.
  EXPECT_EQ(d.GachaMul.material, 5);
  EXPECT_EQ(Constants::STR_DATA_GACHA_MUL.find("material"), std::string_view::npos);
  ASSERT_NE(d.OtherConfig.difConfig, nullptr);
  EXPECT_EQ(d.OtherConfig.difConfig->DifWinStart2, 16);
  EXPECT_EQ(d.OtherConfig.difConfig->DifLoseMax, 8);
  EXPECT_EQ(d.OtherConfig.difConfig->DifWinCount2, 2);
  EXPECT_EQ(d.OtherConfig.adsConfig->ShowRmAd, 6);
  EXPECT_EQ(d.OtherConfig.adsConfig->ShowBanner, 5);
  EXPECT_EQ(d.UserClassificationMultiplier.X, 15);
  EXPECT_EQ(d.UserClassificationMultiplier.Z, 3);
  EXPECT_EQ(d.UserClassificationMultiplier.Y, 2);
  EXPECT_FLOAT_EQ(d.UserClassificationMultiplier.W, 2);
}

TEST(BuiltInTexts, DailyQuestsAndRewards) {
  const Datasets d = ParseAllBuiltIns();
  const auto& quests = d.DataDailyQuest.DailyQuestBase;
  ASSERT_EQ(quests.size(), 101u);
  // The three groups, 9 + 53 + 39, add up to the 101 quests asserted above. A quest moved from one
  // type to another leaves the total alone but changes two of these counts.
  EXPECT_EQ(d.DataDailyQuest.GetDailyQuestsByType(DailyQuestType::Permanent).size(), 9u);
  EXPECT_EQ(d.DataDailyQuest.GetDailyQuestsByType(DailyQuestType::Random).size(), 53u);
  EXPECT_EQ(d.DataDailyQuest.GetDailyQuestsByType(DailyQuestType::Process).size(), 39u);
  int always = 0;
  // The comparison yields a bool, which adds as 0 or 1.
  for (const auto& q : quests) always += q.C == DailyQuestCondition::Always;
  EXPECT_EQ(always, 3);
  EXPECT_EQ(quests.front().I, "FINISH_ALL");
  EXPECT_EQ(quests.back().I, "GET_RARE_FROM_CHEST");

  // One expected row, with its fields in the order the table below fills them. The last three
  // numbers are compared with Q, CN and P: "FINISH_ALL" ends in 9, 0, 30, so Q is 9, CN is 0 and P
  // is 30.
  struct Expect {
    const char* id;
    DailyQuestTargetAction a;
    DailyQuestCondition c;
    DailyQuestType t;
    DailyQuestPriceType pt;
    int q, cn, p;
  };
  using A = DailyQuestTargetAction;
  using C = DailyQuestCondition;
  using T = DailyQuestType;
  using PT = DailyQuestPriceType;
  // The number in an id is not always the quantity: "HEADSHOT_20" has Q 50, "HEADSHOT_50" has 100
  // and "HEADSHOT_100" has 200. Take quantities from Q and never from the name. In these rows CN
  // is 0 wherever the condition is None or Always.
  const Expect table[] = {
      {"FINISH_ALL", A::NONE, C::Always, T::Permanent, PT::Gem, 9, 0, 30},
      {"BUY_GOLD_WITH_GEM", A::OPEN_SHOP_GOLD, C::None, T::Permanent, PT::Gem, 1, 0, 2},
      {"ACCUMULATE_PIGGY_BANK", A::OPEN_SELECT_CHECKPOINT, C::None, T::Permanent, PT::Material, 50, 0, 5},
      {"DO_REVIVE_2", A::OPEN_SELECT_CHECKPOINT, C::None, T::Permanent, PT::Gem, 2, 0, 2},
      {"GACHA_GET_FIRERATE_2", A::OPEN_SELECT_CHECKPOINT, C::None, T::Random, PT::Gold, 2, 0, 100},
      {"GACHA_GET_LIGHTNING_2", A::OPEN_SELECT_CHECKPOINT, C::CheckpointGreater, T::Random, PT::Gold, 2, 11, 50},
      {"UPGRADE_HELMET_2", A::OPEN_INVENTORY_EQUIPMENT, C::None, T::Random, PT::Material_Helmet, 2, 0, 1},
      {"COLLECT_ITEM", A::OPEN_SHOP_CHEST, C::None, T::Random, PT::Material_Condition, 1, 0, 1},
      {"COLLECT_INGAME_GOLD_2000", A::OPEN_SELECT_CHECKPOINT, C::None, T::Random, PT::Material_Condition, 2000, 0, 2},
      {"HEADSHOT_20", A::OPEN_SELECT_CHECKPOINT, C::None, T::Random, PT::Gold, 50, 0, 50},
      {"HEADSHOT_50", A::OPEN_SELECT_CHECKPOINT, C::None, T::Random, PT::Gold, 100, 0, 100},
      {"HEADSHOT_100", A::OPEN_SELECT_CHECKPOINT, C::None, T::Random, PT::Gem, 200, 0, 5},
      {"LAUNCH_FREEZE_50", A::OPEN_SELECT_CHECKPOINT, C::None, T::Random, PT::Gold, 50, 0, 50},
      {"LAUNCH_DOUBLE_50", A::OPEN_SELECT_CHECKPOINT, C::CheckpointGreater, T::Random, PT::Gold, 50, 6, 100},
      {"PERCENT_MULTI_30", A::OPEN_SELECT_CHECKPOINT, C::CheckpointGreater, T::Random, PT::Gem, 30, 11, 2},
      {"CHANGE_BLOOD_NO", A::OPEN_SETTING, C::None, T::Random, PT::Gem, 1, 0, 2},
      {"EVOLVE_HELMET_TO_RARE", A::OPEN_INVENTORY_EVOLVE, C::Helmet, T::Process, PT::Gem, 1, 2, 20},
      {"EVOLVE_ARMOR_TO_SRARE", A::OPEN_INVENTORY_EVOLVE, C::Armor, T::Process, PT::Gem, 1, 3, 50},
      {"PASS_CHECKPOINT_15", A::PLAY, C::Checkpoint, T::Process, PT::Gem, 1, 15, 30},
      {"PASS_CHECKPOINT_20", A::PLAY, C::Checkpoint, T::Process, PT::Gem, 1, 20, 35},
      {"GET_SPECIAL_FROM_CHEST", A::OPEN_SHOP_CHEST, C::None, T::Process, PT::Material, 1, 0, 20},
  };
  for (const Expect& e : table) {
    const DailyQuest* q = d.DataDailyQuest.FindBase(e.id);
    // Fatal, since the lines below dereference the pointer: the first missing quest ends the test.
    // The field checks are not fatal, so all wrong fields of a quest are listed, each with its id.
    ASSERT_NE(q, nullptr) << e.id;
    EXPECT_EQ(q->A, e.a) << e.id;
    EXPECT_EQ(q->C, e.c) << e.id;
    EXPECT_EQ(q->T, e.t) << e.id;
    EXPECT_EQ(q->PT, e.pt) << e.id;
    EXPECT_EQ(q->Q, e.q) << e.id;
    EXPECT_EQ(q->CN, e.cn) << e.id;
    EXPECT_EQ(q->P, e.p) << e.id;
  }
  EXPECT_EQ(d.DataDailyQuest.FindBase("NOT_A_QUEST"), nullptr);

  const auto& days = d.DataDailyReward.DailyRewardBase;
  // The index counts from 0, so days[29] is the thirtieth and last reward; the size is asserted
  // first to keep these reads in range.
  ASSERT_EQ(days.size(), 30u);
  EXPECT_EQ(days[0].Qty, 500);
  EXPECT_EQ(days[0].Type, DailyRewardType::Gold);
  EXPECT_EQ(days[1].Type, DailyRewardType::UncommonRandom);
  EXPECT_EQ(days[12].Qty, 30);
  EXPECT_EQ(days[12].Type, DailyRewardType::MaterialRandom);
  EXPECT_EQ(days[24].Qty, 3);
  EXPECT_EQ(days[24].Type, DailyRewardType::GoldChest);
  EXPECT_EQ(days[26].Qty, 30000);
  EXPECT_EQ(days[29].Qty, 2);
  EXPECT_EQ(days[29].Type, DailyRewardType::RareRandom);
}

}  // namespace
