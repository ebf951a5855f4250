#pragma once
// What a rewarded video pays, named by the screen that asked for it. The values are the
// ones the screens pass to AdsManager::ShowRewardVideo; any other value pays nothing.

enum class AdRewardType : int {
  None = 0,
  FreeSilverChest = 1,
  FreeGoldenChest = 2,
  FreeCoins = 3,
  FreePieces = 4,
  Revive = 5,
  RewardWheelSpin = 6,
  SlotMachineRespin = 7,
  StageRewardX2 = 8,
  LuckyWheelSpin = 9,
  Stamina = 10,
  DailyRewardX2 = 11,
};

inline constexpr int kFirstAdRewardType = 1;
inline constexpr int kLastAdRewardType = 11;
