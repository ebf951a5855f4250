/*
 * Groups the whole persistent state in one flat struct whose members hold the starting values of a
 * new player. Fields walks them by name for any visitor, going into nested records through members
 * such as IngameData and PiggyBankData. The quest and timer code of DataManager works on values of
 * these names: the one-second step and the time-away calculation lower the countdowns, and a
 * change of day replaces the daily lists. The struct itself enforces no limits; the code that
 * changes a value has to keep them.
 */
#pragma once
// The save record: everything the player owns and has reached, stored as one JSON text
// under "PP_PLAYER_DATA". Keys are the field names, in this order; a key missing from a
// stored text keeps the constructor's value below (the player store then repairs what a
// fresh or damaged record lacks).
#include <string>
#include <vector>

#include "data/enums/UserPropertyType.h"
#include "equipment/ItemInventory.h"
#include "state/ChapterStar.h"
#include "state/DailyQuestPlayerData.h"
#include "state/IngameData.h"
#include "state/PiggyBankData.h"
#include "state/SettingData.h"

struct PlayerData {
  int Level = 0;
  float Exp = 0.f;
  int Gold = 0;
  int Gem = 0;
  std::vector<ItemInventory> Inventory;
  std::vector<int> Materials;
  std::vector<int> Equipped;
  // Starts at 1, below the checkpoint from which quest reports count.
  int CheckPoint = 1;
  int _MaxStage = 0;
  int Chapter = 0;
  // DataManager::NowText produces this form and SecondsSince reads it back; an empty text yields
  // zero seconds away.
  std::string LastOffline;  // ISO 8601 local time with its offset; empty = never saved
  std::vector<std::string> EquipDropLooted;
  // Some members below share the name of their type. The leading :: reaches the global type, which
  // the member's name hides inside this struct.
  bool IsIngame = false;
  ::IngameData IngameData;
  ::SettingData SettingData;
  // Day of the year, without the year, as NewDay writes it; UpdateTimer compares it with today's
  // and starts a new day when they differ.
  int LastOnlineDay = 0;
  // The braces list four elements, each 0, and not a size.
  std::vector<int> SpecialPackageIDs{0, 0, 0, 0};
  bool BuySpecialPackage = false;
  std::vector<int> StageClaimed;
  std::vector<int> StageReached;
  ::PiggyBankData PiggyBankData;
  bool NoAd = false;
  // While true, the timer does not offer the free pieces.
  bool FirstTime = false;
  bool EarnedDailyReward = false;
  int _DailyRewardDayCount = 0;
  // Emptied and drawn again on a new day, progress included.
  std::vector<DailyQuestPlayerData> DailyQuests;
  int OpenChestCount = 0;
  bool ShowStarterPack = false;
  bool StarterPackSale = false;
  bool StarterPackGranted = false;
  int CountShowStarterPack = 0;
  // Seconds, 3 * 86400, so the first period lasts three days. Later periods take their length from
  // Constants::STARTER_PACK_SALE_TIME.
  int StarterPackTime = 259200;
  int CountShowStarterPackLose = 0;
  bool ExpertPackGranted = false;
  bool HeroPackGranted = false;
  int CountWinCheckpointStarterPack = 0;
  bool WillShowExpertPack = false;
  bool WillShowHeroPack = false;
  std::vector<std::string> StarterPackCurrentItems;
  bool Gem7DayBuy = false;
  bool Gem7DayBuyFirstTime = true;
  // Seconds to the next pass day; counted down only while Gem7DayBuy is true.
  int Gem7DayTimeGetFree = 0;
  int Gem7DayClaimedCount = 0;
  // The timer code limits this to 7 minus Gem7DayClaimedCount when it adds days.
  int Gem7DayNotClaimCount = 0;
  bool ShowRate = true;
  int ShowRateCount = 0;
  int _DifficultCount = 0;
  // The spelling is also the stored key; changing it in Fields would leave the value in existing
  // saves unread.
  int _DiffucultLoseCount = 0;
  int _DifficultWinCount = 0;
  bool DifficultWinRow = false;
  bool DifficultWinRow2 = false;
  bool DifficultLoseRow = false;
  bool FirstTimeOpenChest = false;
  // ManaSkillQueue limits this to three entries, so changes should go through its methods.
  std::vector<int> UsedSkill;  // first in, first out: placed at the back, taken from the front
  std::vector<int> Skills;
  bool TutManaSkillDone = false;
  std::vector<int> ListBMShow;
  std::vector<std::string> ListBMItem;
  std::vector<int> ListLSItem;
  int FreeLuckySpinCount = 0;
  int LuckySpinTime = 0;
  int Stamina_ = 100;
  // -1 means no countdown is running. A stored 0 is not idle: the next timer step treats it as
  // finished and adds a point if stamina is below 100.
  int StaminaTime = -1;
  std::vector<ChapterStar> ChapterStars;
  ::UserPropertyType UserPropertyType = ::UserPropertyType::Fish;
  ::UserPropertyType MaxUserPropertyType = ::UserPropertyType::Fish;

  // Each member needs a line here as well as its declaration. One left out still compiles, but is
  // not saved and returns to its default on the next load.
  template <class V>
  void Fields(V& v) {
    v("Level", Level);
    v("Exp", Exp);
    v("Gold", Gold);
    v("Gem", Gem);
    v("Inventory", Inventory);
    v("Materials", Materials);
    v("Equipped", Equipped);
    v("CheckPoint", CheckPoint);
    v("_MaxStage", _MaxStage);
    v("Chapter", Chapter);
    v("LastOffline", LastOffline);
    v("EquipDropLooted", EquipDropLooted);
    v("IsIngame", IsIngame);
    v("IngameData", IngameData);
    v("SettingData", SettingData);
    v("LastOnlineDay", LastOnlineDay);
    v("SpecialPackageIDs", SpecialPackageIDs);
    v("BuySpecialPackage", BuySpecialPackage);
    v("StageClaimed", StageClaimed);
    v("StageReached", StageReached);
    v("PiggyBankData", PiggyBankData);
    v("NoAd", NoAd);
    v("FirstTime", FirstTime);
    v("EarnedDailyReward", EarnedDailyReward);
    v("_DailyRewardDayCount", _DailyRewardDayCount);
    v("DailyQuests", DailyQuests);
    v("OpenChestCount", OpenChestCount);
    v("ShowStarterPack", ShowStarterPack);
    v("StarterPackSale", StarterPackSale);
    v("StarterPackGranted", StarterPackGranted);
    v("CountShowStarterPack", CountShowStarterPack);
    v("StarterPackTime", StarterPackTime);
    v("CountShowStarterPackLose", CountShowStarterPackLose);
    v("ExpertPackGranted", ExpertPackGranted);
    v("HeroPackGranted", HeroPackGranted);
    v("CountWinCheckpointStarterPack", CountWinCheckpointStarterPack);
    v("WillShowExpertPack", WillShowExpertPack);
    v("WillShowHeroPack", WillShowHeroPack);
    v("StarterPackCurrentItems", StarterPackCurrentItems);
    v("Gem7DayBuy", Gem7DayBuy);
    v("Gem7DayBuyFirstTime", Gem7DayBuyFirstTime);
    v("Gem7DayTimeGetFree", Gem7DayTimeGetFree);
    v("Gem7DayClaimedCount", Gem7DayClaimedCount);
    v("Gem7DayNotClaimCount", Gem7DayNotClaimCount);
    v("ShowRate", ShowRate);
    v("ShowRateCount", ShowRateCount);
    v("_DifficultCount", _DifficultCount);
    v("_DiffucultLoseCount", _DiffucultLoseCount);
    v("_DifficultWinCount", _DifficultWinCount);
    v("DifficultWinRow", DifficultWinRow);
    v("DifficultWinRow2", DifficultWinRow2);
    v("DifficultLoseRow", DifficultLoseRow);
    v("FirstTimeOpenChest", FirstTimeOpenChest);
    v("UsedSkill", UsedSkill);
    v("Skills", Skills);
    v("TutManaSkillDone", TutManaSkillDone);
    v("ListBMShow", ListBMShow);
    v("ListBMItem", ListBMItem);
    v("ListLSItem", ListLSItem);
    v("FreeLuckySpinCount", FreeLuckySpinCount);
    v("LuckySpinTime", LuckySpinTime);
    v("Stamina_", Stamina_);
    v("StaminaTime", StaminaTime);
    v("ChapterStars", ChapterStars);
    v("UserPropertyType", UserPropertyType);
    v("MaxUserPropertyType", MaxUserPropertyType);
  }
};
