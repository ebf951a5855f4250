#pragma once
// The rules a parsed dataset must keep before the game may use it, beyond the field types the
// parse already checked. A text that breaks one is treated like a text that does not parse.
#include <optional>
#include <string>
#include <vector>

#include "data/DatasetId.h"
#include "data/Datasets.h"

class DatasetValidator {
 public:
  static constexpr int kMinCheckpoints = 20;  // the highest checkpoint the game lets a player reach
  static constexpr int kStarThresholds = 3;
  static constexpr int kDailyRewardDays = 30;
  // Far above any real wave; keeps a damaged text from building millions of spawn entries.
  static constexpr int kMaxGroupSize = 1000;

  // The broken rule of one dataset of `datasets`, or nullopt when it passes.
  static std::optional<std::string> Check(DatasetId id, const Datasets& datasets);

  static std::optional<std::string> CheckLevels(const std::vector<DataLevelNew>& levels);
  static std::optional<std::string> CheckEquipment(const DataItemInventory& catalogue);
  static std::optional<std::string> CheckEquipMul(const EquipMul& mul);
  static std::optional<std::string> CheckDailyQuests(const DataDailyQuest& catalogue);
  static std::optional<std::string> CheckDailyReward(const DataDailyReward& reward);
  static std::optional<std::string> CheckManaSkillPrice(const ManaSkillPrice& price);
  static std::optional<std::string> CheckOtherConfig(const OtherConfig& config);
  static std::optional<std::string> CheckSkillsMultiplier(const SkillsMultiplier& mul);
};
