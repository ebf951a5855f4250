#pragma once
// The fifteen parsed datasets, under the names the configuration hub gives them. Default
// constructed, every field holds its record defaults (an equipment multiplier of zeros).
#include <vector>

#include "data/records/ChestPrice.h"
#include "data/records/DataBosses.h"
#include "data/records/DataDailyQuest.h"
#include "data/records/DataDailyReward.h"
#include "data/records/DataEnemy2.h"
#include "data/records/DataItemInventory.h"
#include "data/records/DataLevelNew.h"
#include "data/records/DataMiniBoss.h"
#include "data/records/EquipMul.h"
#include "data/records/GachaMul.h"
#include "data/records/ManaSkillPrice.h"
#include "data/records/OtherConfig.h"
#include "data/records/SMMul.h"
#include "data/records/SkillsMultiplier.h"
#include "data/records/UserClassificationMultiplier.h"

struct Datasets {
  std::vector<::DataLevelNew> DataLevelNew;
  ::DataEnemy2 DataEnemy2;
  ::DataItemInventory DataItemInventory;
  ::DataBosses BossData;
  ::GachaMul GachaMul;
  ::DataDailyQuest DataDailyQuest;
  ::DataDailyReward DataDailyReward;
  ::SMMul SMMul;
  ::EquipMul EquipMul;
  ::DataMiniBoss DataMiniBoss;
  ::ManaSkillPrice ManaSkillPrice;
  ::OtherConfig OtherConfig;
  ::ChestPrice ChestPrice;
  ::UserClassificationMultiplier UserClassificationMultiplier;
  ::SkillsMultiplier SkillsMultiplier;
};
