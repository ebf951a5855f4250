// Saved numbers at the ends of the 32-bit range: the store loads them, runs its loop, counts
// time away, schedules its reminders and saves without overflowing (UBSan stops the suite on
// any signed overflow); sums saturate, a number used as an enumeration that names nothing is
// a bad entry, and every other value is written back as it was stored.
#include <climits>
#include <random>

#include "tests/game_state/StoreFixture.h"

namespace {

using Json = nlohmann::json;

constexpr int kMax = INT_MAX;
constexpr int kMin = INT_MIN;

// Every integer inside a saved value, as JSON pointer texts (keys hold no '/' or '~').
void IntegerLeaves(const Json& value, const std::string& at, std::vector<std::string>& out) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) IntegerLeaves(*it, std::string(at).append("/").append(it.key()), out);
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) IntegerLeaves(value[i], std::string(at).append("/").append(std::to_string(i)), out);
  } else if (value.is_number_integer()) {
    out.push_back(at);
  }
}

class ExtremeNumbersTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    screens_ = AddScreens();
    base_ = RichRecord();
  }

  // A record with something in every list: equipped items, quests, a battle snapshot.
  Json RichRecord() {
    DataManager* store = StartStore();
    for (const char* id : {"eq1", "eq8", "eq15", "eq22"}) store->AddItemToInventory(id);
    store->Equipped = {0, 1, 2, 3};
    store->GenerateListQuests();
    store->Gem7DayBuy = true;
    store->PiggyBankData = {700, 5000, 30};
    store->StaminaTime = 30;
    store->Stamina_ = 50;
    SaveNow();
    Json record = StoredRecord();
    DestroyStore();
    record["IsIngame"] = true;
    record["IngameData"]["currentCheckpoint"] = 1;
    record["IngameData"]["currentStage"] = 1;
    record["IngameData"]["MaterialsGained"] = {1, 2, 3, 4};
    record["IngameData"]["ItemsGained"] = Json::array({record["Inventory"][3]});
    return record;
  }

  // Loads the record as the scene does, then runs what a session does with it.
  void PlayWith(const Json& record, const std::vector<std::pair<const char*, int>>& keys = {}) {
    DestroyStore();
    Preferences::DeleteAll();
    StoreRecord(record);
    for (const auto& [key, value] : keys) Preferences::SetInt(key, value);
    DataManager* store = StartStore();
    for (int i = 0; i < 3; ++i) store->UpdateTimer();
    store->CalcOfflineTime(DataManager::kMaxOfflineSeconds);
    store->CreditGoldFlight(1);
    store->CreditGemFlight(1);
    store->AddMaterialToInventory(0, 1);
    store->CheckPigData(false);
    store->GetBaseDamageAfterEquipped();
    store->DifficultCount();
    ItemInventory::TotalDefense(store->GetEquippedItem(0), store->GetEquippedItem(1), store->GetEquippedItem(2));
    store->OnApplicationPause(true);
    store->OnApplicationPause(false);
    SaveNow();
  }

  FakeScreens* screens_ = nullptr;
  Json base_;
};

TEST_F(ExtremeNumbersTest, NamedExtremesLoadAndSaveAsStored) {
  // Kept: the value comes back as stored; otherwise a rule of the session changes it.
  struct Case {
    std::string at;
    int value;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"/Level", kMax, true},
      {"/Level", kMin, true},
      {"/Inventory/3/Level", kMax, true},
      {"/Inventory/3/Level", kMin, true},
      {"/Inventory/0/Level", kMax, true},
      {"/Inventory/0/Level", kMin, true},
      {"/Gem7DayClaimedCount", kMin, true},
      {"/_DifficultCount", kMax, true},
      {"/StaminaTime", kMin, false},
      {"/Gem7DayNotClaimCount", kMax, false},
      {"/PiggyBankData/GemCollected", kMax, false},
      {"/PiggyBankData/GemCollectedInGame", kMax, false},
      {"/Gold", kMax, false},
      {"/IngameData/MaterialsGained/0", kMax, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    SCOPED_TRACE(c.value);
    const Json::json_pointer at(c.at);
    Json record = base_;
    record[at] = c.value;
    PlayWith(record);
    const Json saved = StoredRecord();
    if (c.kept) {
      EXPECT_EQ(saved[at], c.value);
    }
  }
  // A credit on top of a full balance stays at the top.
  Json record = base_;
  record["Gold"] = kMax;
  PlayWith(record);
  EXPECT_EQ(StoredRecord()["Gold"], kMax);
}

TEST_F(ExtremeNumbersTest, StarTotalsSaturate) {
  Json record = base_;
  record["ChapterStars"][0]["CheckpointStars"] = std::vector<int>(20, kMax);
  PlayWith(record);
  EXPECT_EQ(store_->ChapterStars[0].TotalStar(), kMax);
  const Json saved = StoredRecord();
  EXPECT_EQ(saved["ChapterStars"][0]["CheckpointStars"], std::vector<int>(20, kMax));
  EXPECT_EQ(saved["ChapterStars"][0]["TotalStar"], kMax);

  record["ChapterStars"][0]["CheckpointStars"] = std::vector<int>(20, kMin);
  PlayWith(record);
  EXPECT_EQ(store_->ChapterStars[0].TotalStar(), kMin);
}

TEST_F(ExtremeNumbersTest, AnEnumerationThatNamesNothingIsABadEntry) {
  // A bad value counts as a missing one: the field's default, or the definition's skill.
  struct Case {
    std::string at;
    int value;
    std::string logged;
    std::optional<Json> loadsAs;  // none: replaced by a later rule
  };
  const std::vector<Case> cases = {
      {"/Inventory/0/Rarity", kMin, "Inventory[0].Rarity", 0},
      {"/Inventory/3/Rarity", kMax, "Inventory[3].Rarity", 0},
      {"/Inventory/2/Category", 4, "Inventory[2].Category", 0},
      {"/Inventory/1/SkillType", kMax, "Inventory[1].SkillType", base_["Inventory"][1]["SkillType"]},
      {"/IngameData/ItemsGained/0/Rarity", kMax, "IngameData.ItemsGained[0].Rarity", std::nullopt},
      {"/DailyQuests/0/State", -1, "DailyQuests[0].State", static_cast<int>(DailyQuestState::Doing)},
      {"/UserPropertyType", kMin, "UserPropertyType", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const Json::json_pointer at(c.at);
    Json record = base_;
    record[at] = c.value;
    Log::TakeCaptured();
    PlayWith(record);
    const std::string log = Log::TakeCaptured();
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_NE(log.find(DataManager::kBackupKey), std::string::npos) << "the record as it was is kept";
    EXPECT_EQ(Preferences::GetString(DataManager::kBackupKey), record.dump());
    if (!c.loadsAs) continue;
    const Json saved = StoredRecord();
    EXPECT_EQ(saved[at], *c.loadsAs);
    EXPECT_EQ(saved[at.parent_pointer()]["ID"], base_[at.parent_pointer()]["ID"]) << "the rest of the entry stays";
  }
}

// Random combinations of extremes over every integer of the record and the counters kept under
// their own keys; values no rule changes come back exactly as stored.
TEST_F(ExtremeNumbersTest, FuzzedRecordsNeverOverflow) {
  std::vector<std::string> leaves;
  IntegerLeaves(base_, "", leaves);
  ASSERT_GT(leaves.size(), 80u);
  const std::vector<int> extremes = {kMax, kMin, kMax - 1, kMin + 1, -1, 0, 1, 3, 100, 59};
  const std::vector<const char*> keys = {"PP_INGAME_GOLD",      "PP_INGAME_GEM",       "PP_SILVER_CHEST_TIME",
                                         "PP_GOLDEN_CHEST_TIME", "PP_FREE_GOLD_TIME",   "PP_FREE_PIECE_TIME",
                                         "PP_SKIP_REVIVE_COUNT", "PP_DAILY_QUEST_FINISHED"};
  // Kept exactly as stored whatever else the record holds.
  auto keptAsStored = [](const std::string& path) {
    static const std::vector<std::string> fields = {"/Level", "/_MaxStage", "/Chapter", "/OpenChestCount",
                                                    "/ShowRateCount", "/FreeLuckySpinCount", "/CountShowStarterPack",
                                                    "/_DailyRewardDayCount"};
    for (const auto& f : fields)
      if (path == f) return true;
    return path.starts_with("/Skills/") || path.starts_with("/ChapterStars/0/CheckpointStars/") ||
           (path.starts_with("/Inventory/") && path.ends_with("/Level"));
  };
  std::mt19937 random(1207);
  for (int round = 0; round < 120; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    Json record = base_;
    std::vector<std::string> changed;
    for (const auto& at : leaves) {
      if (random() % 4 != 0) continue;
      record[Json::json_pointer(at)] = extremes[random() % extremes.size()];
      changed.push_back(at);
    }
    std::vector<std::pair<const char*, int>> stored;
    for (const char* key : keys)
      if (random() % 2 == 0) stored.emplace_back(key, extremes[random() % extremes.size()]);
    PlayWith(record, stored);
    const Json saved = StoredRecord();
    ASSERT_TRUE(saved.is_object());
    for (const auto& at : changed) {
      const Json::json_pointer pointer(at);
      if (keptAsStored(at)) {
        EXPECT_EQ(saved[pointer], record[pointer]) << at;
      }
    }
  }
}

}  // namespace
