#pragma once
// The fifteen balance datasets, in the order of their catalogue.

enum class DatasetId : int {
  Level = 0,
  Enemy,
  Equip,
  Boss,
  GachaMul,
  DailyQuest,
  DailyReward,
  SMMul,
  EquipMul,
  MiniBoss,
  ManaSkillPrice,
  OtherConfig,
  ChestPrice,
  UserClassMul,
  SkillsMul,
};

inline constexpr int kDatasetCount = 15;
