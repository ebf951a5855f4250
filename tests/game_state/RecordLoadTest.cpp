// Loading a stored record: key order, repairs, damaged texts and lists, unknown items, and
// the counters kept under their own keys.
#include "tests/game_state/StoreFixture.h"

namespace {

// The tests on damaged input take a record the store wrote itself, change a few keys in the json
// and start a second store on it. What they leave alone is therefore in the form a real save has,
// and a difference after the load comes from the edited keys.
class RecordLoadTest : public StoreFixture {
 protected:
  // The record a player who has played a little would have saved.
  nlohmann::json SavedRecord() {
    DataManager* store = StartStore();
    store->Gold = 1234;
    store->AddItemToInventory("eq1");
    store->AddItemToInventory("eq8");
    // Equipped holds a position in Inventory for each slot, not an item ID. Index 0 is "eq1", the
    // item added first; "eq8" sits at index 1 and is worn in no slot.
    store->Equipped[static_cast<int>(Category::Helmet)] = 0;
    store->CheckPoint = 4;
    SaveNow();
    // The store has to be gone before the caller edits the record and starts another one, or two
    // stores would work on the same key.
    DestroyStore();
    return StoredRecord();
  }

  DataManager* LoadRecord(const nlohmann::json& record) {
    // The record must be in place before the store starts, because the store reads it while
    // starting.
    StoreRecord(record);
    return StartStore();
  }
};

TEST_F(RecordLoadTest, TheSavedRecordKeepsTheFieldOrder) {
  const nlohmann::json record = SavedRecord();
  const std::string text = Preferences::GetString(Constants::PP_PLAYER_DATA);
  const std::vector<std::string> order{
      "Level", "Exp", "Gold", "Gem", "Inventory", "Materials", "Equipped", "CheckPoint", "_MaxStage", "Chapter",
      "LastOffline", "EquipDropLooted", "IsIngame", "IngameData", "SettingData", "LastOnlineDay", "SpecialPackageIDs",
      "BuySpecialPackage", "StageClaimed", "StageReached", "PiggyBankData", "NoAd", "FirstTime", "EarnedDailyReward",
      "_DailyRewardDayCount", "DailyQuests", "OpenChestCount", "ShowStarterPack", "StarterPackSale",
      "StarterPackGranted", "CountShowStarterPack", "StarterPackTime", "CountShowStarterPackLose", "ExpertPackGranted",
      "HeroPackGranted", "CountWinCheckpointStarterPack", "WillShowExpertPack", "WillShowHeroPack",
      "StarterPackCurrentItems", "Gem7DayBuy", "Gem7DayBuyFirstTime", "Gem7DayTimeGetFree", "Gem7DayClaimedCount",
      "Gem7DayNotClaimCount", "ShowRate", "ShowRateCount", "_DifficultCount", "_DiffucultLoseCount",
      "_DifficultWinCount", "DifficultWinRow", "DifficultWinRow2", "DifficultLoseRow", "FirstTimeOpenChest",
      "UsedSkill", "Skills", "TutManaSkillDone", "ListBMShow", "ListBMItem", "ListLSItem", "FreeLuckySpinCount",
      "LuckySpinTime", "Stamina_", "StaminaTime", "ChapterStars", "UserPropertyType", "MaxUserPropertyType"};
  // The plain json type sorts its keys by name, so the order in the text can only be seen through
  // ordered_json, which keeps keys as they were parsed.
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (auto it = ordered.begin(); it != ordered.end(); ++it) keys.push_back(it.key());
  // Comparing the whole vectors also catches a key that is missing, added or renamed, so a new
  // field in the record needs its place in this list.
  EXPECT_EQ(keys, order);
  std::optional<int> offset;
  const auto savedAt = DateTime::ParseIso8601(ordered["LastOffline"].get<std::string>(), &offset);
  ASSERT_TRUE(savedAt.has_value());
  EXPECT_EQ(offset, std::optional<int>(kZoneMinutes)) << "local time with its offset";
  EXPECT_EQ(savedAt->Date(), DefaultStart().Date());
  EXPECT_EQ(ordered["ChapterStars"][0].size(), 2u);
  // The total is written to the record although a loaded entry computes it from its stars through
  // TotalStar().
  EXPECT_EQ(ordered["ChapterStars"][0]["TotalStar"], 0);
  // Comparing the dumped text fixes the key order inside the nested object as well as its values.
  EXPECT_EQ(ordered["SettingData"].dump(), R"({"BloodType":0,"Sound":true,"BGM":true})");
  EXPECT_EQ(ordered["PiggyBankData"].dump(), R"({"GemCollected":0,"TimeToRestart":-1,"GemCollectedInGame":0})");
  EXPECT_EQ(ordered["IngameData"]["currentStage"], 0) << "a save outside a battle keeps an empty snapshot";
  EXPECT_EQ(ordered["Inventory"][0]["Data"]["Name"], "Barbarian Helmet");
}

TEST_F(RecordLoadTest, RepairsFillWhatIsMissingOrEmptyEachListOnItsOwn) {
  nlohmann::json record = SavedRecord();
  record["Materials"] = nlohmann::json::array();
  record.erase("Equipped");
  // StageClaimed keeps its own two values while StageReached, erased next, has to come back as two
  // times -1. A repair that reset the pair together would fail here.
  record["StageClaimed"] = {3, 5};
  record.erase("StageReached");
  record["Skills"] = nlohmann::json::array();
  record.erase("SpecialPackageIDs");
  record["ListBMShow"] = nlohmann::json::array();
  record.erase("ListLSItem");
  record.erase("ChapterStars");
  record.erase("SettingData");
  record.erase("PiggyBankData");
  record.erase("Inventory");
  record.erase("DailyQuests");
  record["CheckPoint"] = 0;
  DataManager* store = LoadRecord(record);
  EXPECT_EQ(store->Materials, (std::vector<int>{0, 0, 0, 0}));
  // -1 stands for an empty slot. The repaired list must not use 0, which would name the first item
  // of the inventory.
  EXPECT_EQ(store->Equipped, (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(store->StageClaimed, (std::vector<int>{3, 5}));
  EXPECT_EQ(store->StageReached, (std::vector<int>{-1, -1}));
  EXPECT_EQ(store->Skills, std::vector<int>(6, 0));
  EXPECT_EQ(store->SpecialPackageIDs, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(store->ListBMShow.size(), 2u);
  EXPECT_EQ(store->ListLSItem.size(), 5u);
  ASSERT_EQ(store->ChapterStars.size(), 1u);
  EXPECT_EQ(store->ChapterStars[0].CheckpointStars.size(), 20u);
  EXPECT_TRUE(store->SettingData.BGM);
  EXPECT_EQ(store->PiggyBankData.TimeToRestart, -1);
  EXPECT_TRUE(store->Inventory.empty());
  // Checkpoints count from 1, so the stored 0 is raised to the lowest valid one.
  EXPECT_EQ(store->CheckPoint, 1);
  // Gold was not edited, so 1234 shows that the repairs filled the gaps in this record and did not
  // swap it for a fresh one.
  EXPECT_EQ(store->Gold, 1234);
}

// This is the upper end of the range whose lower end the repair test covers with 0. Together they
// keep a loaded checkpoint between 1 and 20: 27 becomes 20 and the saved 4 stays 4.
TEST_F(RecordLoadTest, CheckpointAboveTwentyLoadsAsTwenty) {
  nlohmann::json record = SavedRecord();
  record["CheckPoint"] = 27;
  EXPECT_EQ(LoadRecord(record)->CheckPoint, 20);
}

TEST_F(RecordLoadTest, ListsOfTheWrongLengthAndEquippedIndicesThatNameNoItemLoad) {
  nlohmann::json record = SavedRecord();
  record["Materials"] = {7};
  // The inventory has two items, so only 0 and 1 are valid. Index 1 stays, 99 and -5 become -1, 0
  // stays, and the fifth and sixth entries are cut off, which gives {1, -1, -1, 0}.
  record["Equipped"] = {1, 99, -5, 0, 3, 3};
  record["Skills"] = {1, 2};
  // Valid prizes are below 8, so 4000 has to be replaced. The test leaves open by which prize.
  record["ListLSItem"] = {0, 1, 2, 3, 4000};
  // The two entries must differ after loading, so a repeated 4 counts as damage although the
  // length is right.
  record["ListBMShow"] = {4, 4};
  // Entries that name no skill are removed here and not blanked as in Equipped, because this list
  // is a queue: 17 and -1 go, and 2 and 5 move together in their old order.
  record["UsedSkill"] = {2, 17, -1, 5};
  // The inner pair makes an object and the outer braces an array around it, so this is one chapter
  // with two stars entries. The load extends them to 20, and the added ones count 0, so the total
  // is 3 + 3 = 6.
  record["ChapterStars"] = {{{"CheckpointStars", {3, 3}}}};
  record["MaxUserPropertyType"] = 9;
  DataManager* store = LoadRecord(record);
  EXPECT_EQ(store->Materials, (std::vector<int>{7, 0, 0, 0}));
  EXPECT_EQ(store->Equipped, (std::vector<int>{1, -1, -1, 0}));
  // Slot 1 held 99 and is now empty. Slot 0 holds index 1, which is "eq8". Slot 7 lies outside the
  // four slots and must give null instead of reading past the list.
  EXPECT_EQ(store->GetEquippedItem(1), nullptr);
  ASSERT_NE(store->GetEquippedItem(0), nullptr);
  EXPECT_EQ(store->GetEquippedItem(0)->ID, "eq8");
  EXPECT_EQ(store->GetEquippedItem(7), nullptr);
  EXPECT_EQ(store->Skills, (std::vector<int>{1, 2, 0, 0, 0, 0}));
  ASSERT_EQ(store->ListLSItem.size(), 5u);
  for (int prize : store->ListLSItem) EXPECT_LT(prize, 8);
  ASSERT_EQ(store->ListBMShow.size(), 2u);
  EXPECT_NE(store->ListBMShow[0], store->ListBMShow[1]);
  EXPECT_EQ(store->UsedSkill, (std::vector<int>{2, 5}));
  EXPECT_EQ(store->ChapterStars[0].CheckpointStars.size(), 20u);
  EXPECT_EQ(store->ChapterStars[0].TotalStar(), 6);
  EXPECT_EQ(store->MaxUserPropertyType, UserPropertyType::Fish);
  EXPECT_TRUE(Log::CapturedContains("Equipped has 6 entries instead of 4"));
}

TEST_F(RecordLoadTest, ARecordThatDoesNotParseIsKeptAsideAndTheGameStartsFresh) {
  SavedRecord();
  // The closing brace of the object is its last character, so a shorter prefix can never parse.
  // The full record is far longer than 300 characters, so the cut does remove something.
  const std::string broken = Preferences::GetString(Constants::PP_PLAYER_DATA).substr(0, 300);
  Preferences::SetString(Constants::PP_PLAYER_DATA, broken);
  DataManager* store = StartStore();
  // Level and Gold stand at the front of the record and are still readable in the cut text.
  // Getting 0 and 1 shows that nothing is salvaged from a text that does not parse.
  EXPECT_EQ(store->Gold, 0);
  EXPECT_EQ(store->Level, 1);
  EXPECT_EQ(Preferences::GetString(DataManager::kBackupKey), broken);
  EXPECT_TRUE(Log::CapturedContains("the stored player record is damaged"));
  EXPECT_TRUE(Log::CapturedContains("starts with a fresh record"));

  SaveNow();
  EXPECT_EQ(Preferences::GetString(DataManager::kBackupKey), broken) << "the first save keeps the backup";
  DestroyStore();

  // A second damaged text never replaces the first copy.
  Preferences::SetString(Constants::PP_PLAYER_DATA, "[1, 2");
  StartStore();
  EXPECT_EQ(Preferences::GetString(DataManager::kBackupKey), broken);
  // With the backup key already taken, the next damaged text goes under the same key with "_2"
  // added.
  EXPECT_EQ(Preferences::GetString(std::string(DataManager::kBackupKey) + "_2"), "[1, 2");
}

TEST_F(RecordLoadTest, AFieldOfTheWrongKindCostsOnlyThatField) {
  nlohmann::json record = SavedRecord();
  record["Gem"] = "lots";
  // This text has to match what StoreRecord writes character for character, since the backup is
  // compared with it below.
  const std::string text = record.dump();
  DataManager* store = LoadRecord(record);
  EXPECT_EQ(store->Gem, 0);
  EXPECT_EQ(store->Gold, 1234);
  EXPECT_EQ(store->Inventory.size(), 2u);
  // A record that parses but has one bad field is copied aside too, in its form before the repair,
  // with "lots" still in it.
  EXPECT_EQ(Preferences::GetString(DataManager::kBackupKey), text);
  EXPECT_TRUE(Log::CapturedContains("Gem: expected an integer"));
}

TEST_F(RecordLoadTest, ABadEntryInsideAListCostsOnlyThatEntryAndTheRestIsSavedAgain) {
  nlohmann::json record = SavedRecord();
  record["Inventory"][1]["Level"] = "x";        // one damaged field of the second item
  record["Materials"] = {5, 6, 7, "four"};      // one damaged count
  record["ChapterStars"][0]["Star"][2] = "y";   // deep inside a nested list
  DataManager* store = LoadRecord(record);
  // Equipped refers to items by position. Dropping a damaged item would shift those behind it, and
  // a slot could then point at the wrong item.
  ASSERT_EQ(store->Inventory.size(), 2u) << "both items are still there";
  EXPECT_EQ(store->Inventory[0].ID, "eq1");
  EXPECT_EQ(store->Inventory[1].ID, "eq8") << "the damaged item keeps everything but its level";
  // The unreadable count becomes 0 and keeps its place, because each position in Materials stands
  // for its own material.
  EXPECT_EQ(store->Materials, (std::vector<int>{5, 6, 7, 0}));
  EXPECT_EQ(store->Equipped[static_cast<int>(Category::Helmet)], 0) << "the equipped helmet stays on";
  EXPECT_EQ(store->Gold, 1234);
  SaveNow();
  const nlohmann::json saved = StoredRecord();
  EXPECT_EQ(saved["Inventory"].size(), 2u) << "a save after the repair loses nothing else";
  EXPECT_EQ(saved["Inventory"][1]["ID"], "eq8");
  EXPECT_EQ(saved["Materials"], nlohmann::json({5, 6, 7, 0}));
}

TEST_F(RecordLoadTest, AnItemTheDatasetNoLongerHoldsIsKeptAndSavedAsItWas) {
  nlohmann::json record = SavedRecord();
  // This copy is taken before the edits, so the checks after the save compare with what the store
  // first wrote.
  const nlohmann::json savedItem = record["Inventory"][0];
  record["Inventory"][0]["ID"] = "eq99";
  // A value that no calculation would arrive at: finding 4321.5 in the next save proves it was
  // carried over and not worked out again.
  record["Inventory"][0]["Attack"] = 4321.5;
  DataManager* store = LoadRecord(record);
  ASSERT_EQ(store->Inventory.size(), 2u);
  // The reference points into the Inventory vector and holds only as long as no item is added or
  // removed.
  const ItemInventory& unknown = store->Inventory[0];
  EXPECT_EQ(unknown.ID, "eq99");
  EXPECT_EQ(unknown.Data(), nullptr);
  // The getters answer 0 without a dataset entry, while the saved attack is held apart from them
  // and only written back.
  EXPECT_EQ(unknown.Attack(), 0.f);
  EXPECT_EQ(unknown.Defense(), 0);
  EXPECT_FALSE(unknown.CanUpgrade());
  EXPECT_FALSE(unknown.CanEvolve());
  EXPECT_EQ(store->GetEquippedItem(0), &store->Inventory[0]) << "still worn";
  // The unknown item is worn but adds 0, which leaves the damage at 50.
  EXPECT_EQ(store->GetBaseDamageAfterEquipped(), 50);

  SaveNow();
  const nlohmann::json saved = StoredRecord()["Inventory"][0];
  EXPECT_EQ(saved["ID"], "eq99");
  EXPECT_EQ(saved["Attack"], 4321.5);
  EXPECT_EQ(saved["Data"], savedItem["Data"]);
  EXPECT_EQ(saved["Defense"], savedItem["Defense"]);
}

TEST_F(RecordLoadTest, ValuesNestedThousandsDeepAreDroppedAndTheRestLoads) {
  nlohmann::json record = SavedRecord();
  record["Inventory"][0]["ID"] = "eq99";  // an item kept as saved: its values are copied and written back
  // The marker is swapped for the nesting only in the finished text. Building the value in json
  // would make dump() call itself once per level, and 100000 levels can exhaust the stack.
  record["Inventory"][0]["Data"] = "@deep@";
  record["Skills"] = "@deep@";
  constexpr int kDepth = 100000;
  const std::string deep = std::string(kDepth, '[') + "1" + std::string(kDepth, ']');
  std::string text = record.dump();
  // The marker is 8 characters long with its quotes, and these are replaced as well, so the value
  // becomes an array and not a string. The inserted text holds no marker, so searching from the
  // start again ends after both are replaced.
  for (size_t at = text.find("\"@deep@\""); at != std::string::npos; at = text.find("\"@deep@\""))
    text.replace(at, 8, deep);
  Preferences::SetString(Constants::PP_PLAYER_DATA, text);
  DataManager* store = StartStore();
  ASSERT_EQ(store->Inventory.size(), 2u);
  EXPECT_EQ(store->Inventory[0].ID, "eq99");
  EXPECT_EQ(store->Inventory[1].ID, "eq8");
  EXPECT_EQ(store->Gold, 1234);
  EXPECT_EQ(store->CheckPoint, 4);
  EXPECT_EQ(store->Skills.size(), static_cast<size_t>(kManaSkillTypeCount)) << "read as not saved, then repaired";
  EXPECT_EQ(Preferences::GetString(DataManager::kBackupKey), text) << "the damaged text is kept aside";
  EXPECT_TRUE(Log::CapturedContains("nested deeper than"));
  SaveNow();
  const nlohmann::json saved = StoredRecord();
  EXPECT_EQ(saved["Inventory"][0]["ID"], "eq99");
  EXPECT_EQ(saved["Gold"], 1234);
}

TEST_F(RecordLoadTest, ItemKeysMatchWithoutRegardToCaseAndSavedFlagsWin) {
  nlohmann::json record = SavedRecord();
  nlohmann::json& item = record["Inventory"][1];
  // The key is renamed to lower case and then given the value 4, so the level can only come out as
  // 4 if the load accepts the other spelling.
  item["level"] = item["Level"];
  item.erase("Level");
  item["level"] = 4;
  item["New"] = false;
  // The saved slots name only index 0, yet the flag stored with item 1 is taken as it stands and
  // not worked out from the slots.
  item["Equipped"] = true;
  DataManager* store = LoadRecord(record);
  EXPECT_EQ(store->Inventory[1].Level, 4);
  EXPECT_FALSE(store->Inventory[1].New);
  EXPECT_TRUE(store->Inventory[1].Equipped);
}

TEST_F(RecordLoadTest, StaminaCountdownContinuesAndLastOnlineDayIsTheRecordsOwn) {
  nlohmann::json record = SavedRecord();
  record["Stamina_"] = 50;
  record["StaminaTime"] = 37;
  // The test clock stands on 10 March, day 31 + 28 + 10 = 69 of the year, so 12 cannot be confused
  // with today.
  record["LastOnlineDay"] = 12;
  record["IngameData"]["currentStage"] = 3;  // not in a battle: ignored
  DataManager* store = LoadRecord(record);
  EXPECT_EQ(store->StaminaTime, 37);
  EXPECT_EQ(store->IngameData.currentStage, 0);
  // The loop has not run a step yet: the day is the record's until the new day runs.
  EXPECT_EQ(store->LastOnlineDay, 12);
}

TEST_F(RecordLoadTest, CountersUnderTheirOwnKeys) {
  DataManager* store = StartStore();
  EXPECT_EQ(store->SilverChestTime(), 86400);
  EXPECT_FALSE(Preferences::HasKey(Constants::PP_SILVER_CHEST_TIME)) << "the default is not written";
  EXPECT_EQ(store->GoldenChestTime(), 432000);
  EXPECT_EQ(store->FreeGoldTime(), -1);
  EXPECT_EQ(store->InGameGold(), 0);

  // The overload with an argument writes, the one without reads. The count starts again at three:
  // 2 is stored as it is, and 2 + 1 comes back as 0.
  store->SkipReviveCount(2);
  store->SkipReviveCount(store->SkipReviveCount() + 1);
  EXPECT_EQ(store->SkipReviveCount(), 0);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Preferences::GetInt(Constants::PP_SKIP_REVIVE_COUNT, -1), 0);
  store->skipSMCount(2);
  store->skipSMCount(store->skipSMCount() + 1);
  EXPECT_EQ(store->skipSMCount(), 0);

  // This has to come before the first DoneTut(), because that read already stores the 0.
  EXPECT_FALSE(Preferences::HasKey(Constants::PP_DONE_TUT));
  EXPECT_FALSE(store->DoneTut());
  EXPECT_EQ(Preferences::GetInt(Constants::PP_DONE_TUT, -1), 0) << "reading creates the key";
  Preferences::SetInt(Constants::PP_DONE_TUT, 1);
  EXPECT_TRUE(store->DoneTut()) << "read from the store every time";

  // A key read once keeps its value even when the store changes behind it.
  Preferences::SetInt(Constants::PP_INGAME_GOLD, 70);
  // The read near the start of the test fixed the value at 0, so the 70 written past the store
  // stays unseen. Writing through the store updates both its own value and the key.
  EXPECT_EQ(store->InGameGold(), 0);
  store->InGameGold(90);
  EXPECT_EQ(Preferences::GetInt(Constants::PP_INGAME_GOLD, 0), 90);
}

TEST_F(RecordLoadTest, UseGachaOldIsTrueWithoutTheStoreAfterStageFive) {
  DataManager* store = StartStore();
  // Set before the first read: above stage five the answer is true and the key is neither read nor
  // created.
  store->_MaxStage = 6;
  EXPECT_TRUE(store->UseGachaOld());
  EXPECT_FALSE(Preferences::HasKey(Constants::PP_USE_GACHA_OLD));
  DestroyStore();
  // A new store is needed, so that no answer from the first one can carry over. At stage 2 the key
  // decides, and reading it creates it with 0.
  store = StartStore();
  store->_MaxStage = 2;
  EXPECT_FALSE(store->UseGachaOld());
  EXPECT_EQ(Preferences::GetInt(Constants::PP_USE_GACHA_OLD, -1), 0);
  store->UseGachaOld(true);
  EXPECT_TRUE(store->UseGachaOld());
}

}  // namespace
