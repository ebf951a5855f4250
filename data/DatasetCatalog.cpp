/*
 * Keeps one fixed table that ties each dataset id to its keys and built-in text, and a second list
 * that gives the order for refreshing the copies. Both are built on the first call and shared by
 * reference afterwards. Get() uses the id's numeric value as the row index, and Name() in the
 * header goes through Get(), so a row's position in the table must equal its id's value.
 */
#include "data/DatasetCatalog.h"

#include "data/Constants.h"

const std::array<DatasetInfo, kDatasetCount>& DatasetCatalog::All() {
  static const std::array<DatasetInfo, kDatasetCount> all{{
      {DatasetId::Level, "DataLevel", Constants::PP_DATA_LEVEL, Constants::STR_DATA_LEVEL},
      {DatasetId::Enemy, "DataEnemy", Constants::PP_DATA_ENEMY, Constants::STR_DATA_ENEMY},
      {DatasetId::Equip, "DataEquip", Constants::PP_DATA_EQUIP, Constants::STR_DATA_EQUIP},
      {DatasetId::Boss, "DataBoss", Constants::PP_DATA_BOSS, Constants::STR_DATA_BOSS},
      {DatasetId::GachaMul, "GachaMul", Constants::PP_DATA_GACHA_MUL, Constants::STR_DATA_GACHA_MUL},
      {DatasetId::DailyQuest, "DataDailyQuest", Constants::PP_DATA_DAILY_QUEST, Constants::STR_DATA_DAILY_QUEST},
      {DatasetId::DailyReward, "DataDailyReward", Constants::PP_DATA_DAILY_REWARD, Constants::STR_DATA_DAILY_REWARD},
      {DatasetId::SMMul, "SMMul", Constants::PP_DATA_SM_MUL, Constants::STR_DATA_SM_MUL},
      {DatasetId::EquipMul, "EquipMul", Constants::PP_DATA_EQUIP_MUL, Constants::STR_DATA_EQUIP_MUL},
      {DatasetId::MiniBoss, "DataMiniBoss", Constants::PP_DATA_MINI_BOSS, Constants::STR_DATA_MINI_BOSS},
      {DatasetId::ManaSkillPrice, "ManaSkillPrice", Constants::PP_MANA_SKILL_PRICE, Constants::STR_MANA_SKILL_PRICE},
      {DatasetId::OtherConfig, "OtherConfig", Constants::PP_OTHER_CONFIG, Constants::STR_OTHER_CONFIG},
      {DatasetId::ChestPrice, "ChestPrice", Constants::PP_CHEST_PRICE, Constants::STR_CHEST_PRICE},
      {DatasetId::UserClassMul, "UserClassificationMultiplier", Constants::PP_USER_CLASS_MUL,
       Constants::STR_USER_CLASS_MUL},
      {DatasetId::SkillsMul, "SkillsMul", Constants::PP_SKILLS_MUL, Constants::STR_SKILLS_MUL},
  }};
  return all;
}

// An id outside the table yields row 0, the level dataset, instead of an error, so a caller cannot
// tell this fallback from a real request for that row.
const DatasetInfo& DatasetCatalog::Get(DatasetId id) {
  const int index = static_cast<int>(id);
  if (index < 0 || index >= kDatasetCount) return All()[0];
  return All()[static_cast<size_t>(index)];
}

const std::array<DatasetId, kDatasetCount>& DatasetCatalog::CopyRefreshOrder() {
  // Each id has to appear exactly once. An extra entry does not compile, but a forgotten one does:
  // the tail is then filled with the id whose value is 0.
  static const std::array<DatasetId, kDatasetCount> order{
      DatasetId::Enemy,       DatasetId::Equip,          DatasetId::Level,       DatasetId::Boss,
      DatasetId::GachaMul,    DatasetId::DailyQuest,     DatasetId::DailyReward, DatasetId::SMMul,
      DatasetId::EquipMul,    DatasetId::MiniBoss,       DatasetId::ManaSkillPrice, DatasetId::OtherConfig,
      DatasetId::ChestPrice,  DatasetId::UserClassMul,   DatasetId::SkillsMul,
  };
  return order;
}
