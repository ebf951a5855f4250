#pragma once
// The daily-quest family: what a quest's Go button opens, when it may be drawn, the pool it
// is drawn from, its reward kind, and a drawn quest's state.

enum class DailyQuestTargetAction : int {
  OPEN_SHOP_CHEST = 0,
  OPEN_DAILY_GIFT = 1,
  OPEN_INVENTORY_EQUIPMENT = 2,
  OPEN_INVENTORY_EVOLVE = 3,
  OPEN_SHOP_SPECIAL_PACK = 4,
  OPEN_SHOP_GEM = 5,
  OPEN_SHOP_GOLD = 6,
  OPEN_PIGGY_BANK = 7,
  OPEN_SELECT_CHECKPOINT = 8,
  OPEN_SETTING = 9,
  WATCH_ADS_TO_GET_MATERIALS = 10,
  PLAY = 11,
  PLAY_CHECKPOINT_1 = 12,
  PLAY_CHECKPOINT_2 = 13,
  PLAY_CHECKPOINT_3 = 14,
  PLAY_CHECKPOINT_4 = 15,
  PLAY_CHECKPOINT_5 = 16,
  NONE = 17,
};
inline constexpr int kDailyQuestTargetActionCount = 18;

enum class DailyQuestCondition : int {
  None = 0,
  Always = 1,
  Shield = 2,
  Weapon = 3,
  Helmet = 4,
  Armor = 5,
  Checkpoint = 6,
  BoughtSpecial = 7,
  CheckpointGreater = 8,
};
inline constexpr int kDailyQuestConditionCount = 9;

enum class DailyQuestType : int { Permanent = 0, Random = 1, Process = 2, NotUsed = 3 };
inline constexpr int kDailyQuestTypeCount = 4;

enum class DailyQuestPriceType : int {
  Gold = 0,
  Gem = 1,
  Material = 2,
  Material_Shield = 3,
  Material_Helmet = 4,
  Material_Armor = 5,
  Material_Weapon = 6,
  Material_Condition = 7,
};
inline constexpr int kDailyQuestPriceTypeCount = 8;

enum class DailyQuestState : int { Done = 0, Doing = 1, Claimed = 2 };
inline constexpr int kDailyQuestStateCount = 3;
