#pragma once
// The hand-over block between the remote configuration's worker and the loading screen:
// the worker writes the fifteen fetched texts, then sets dataLoaded (release); the main
// thread reads the texts only after it has seen the flag (acquire). Nothing is locked.
#include <atomic>
#include <string>

#include "data/DatasetId.h"

struct FetchedDatasetTexts {
  std::string strOldDataLevel;
  std::string strOldDataEquip;
  std::string strOldDataEnemy;
  std::string strOldDataBoss;
  std::string strOldDataGachaMul;
  std::string strOldDataDailyQuest;
  std::string strOldDataDailyReward;
  std::string strOldSMMul;
  std::string strOldEquipMul;
  std::string strOldDataMiniBoss;
  std::string strOldManaSkillPrice;
  std::string strOldOtherConfig;
  std::string strOldChestPrice;
  std::string strOldUserClassificationMultiplier;
  std::string strOldSkillsMul;

  std::atomic<bool> dataLoaded{false};

  // The field that holds one dataset's fetched text.
  std::string& Text(DatasetId id) {
    switch (id) {
      case DatasetId::Level: return strOldDataLevel;
      case DatasetId::Enemy: return strOldDataEnemy;
      case DatasetId::Equip: return strOldDataEquip;
      case DatasetId::Boss: return strOldDataBoss;
      case DatasetId::GachaMul: return strOldDataGachaMul;
      case DatasetId::DailyQuest: return strOldDataDailyQuest;
      case DatasetId::DailyReward: return strOldDataDailyReward;
      case DatasetId::SMMul: return strOldSMMul;
      case DatasetId::EquipMul: return strOldEquipMul;
      case DatasetId::MiniBoss: return strOldDataMiniBoss;
      case DatasetId::ManaSkillPrice: return strOldManaSkillPrice;
      case DatasetId::OtherConfig: return strOldOtherConfig;
      case DatasetId::ChestPrice: return strOldChestPrice;
      case DatasetId::UserClassMul: return strOldUserClassificationMultiplier;
      case DatasetId::SkillsMul: return strOldSkillsMul;
    }
    return strOldDataLevel;
  }
};
