// The store's lifecycle: start, load with its repairs and the resume question, banking of
// the last run, saving, the background and quit handlers, and the counters under their
// own keys.
#include "state/DataManager.h"

#include <algorithm>
#include <set>

#include "data/Constants.h"
#include "data/LuckySpinPrizeTable.h"
#include "platform/io/Preferences.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"
#include "state/ManaSkillQueue.h"
#include "state/PlayerRecordCodec.h"
#include "tools/QBMaths.h"

namespace {

constexpr int kMaxCheckpoint = 20;

// Pads or cuts a fixed-size list, logging when a stored list had the wrong length.
void FitLength(std::vector<int>& list, size_t length, int fill, const char* name) {
  // An empty list is filled without a warning; a list of any other wrong length is reported first.
  if (list.empty()) {
    list.assign(length, fill);
    return;
  }
  if (list.size() == length) return;
  Log::Warning(Log::Line("Loading Data: ", name, " has ", list.size(), " entries instead of ", length,
                         "; missing entries count as empty"));
  // The leading entries survive: {4, 7} fitted to length 4 with fill 0 becomes {4, 7, 0, 0}, while
  // a longer list loses its tail.
  list.resize(length, fill);
}

// Distinct values, each in [0, count).
bool IsDistinctIndexList(const std::vector<int>& list, size_t length, int count) {
  if (list.size() != length) return false;
  std::set<int> seen;
  for (int v : list) {
    // insert().second is false for a value already seen, so a repeated index fails just as one out
    // of range does.
    if (v < 0 || v >= count || !seen.insert(v).second) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void DataManager::Awake() {
  Singleton<DataManager>::Awake();
  // Registered in Awake so that the holder is set before Start begins the load.
  ItemInventory::SetHolder(this);
}

void DataManager::Start() { StartRoutine(ISetUpData()); }

void DataManager::OnDestroy() {
  // A newer store may have registered itself by now; its registration must not be cleared.
  if (ItemInventory::CurrentHolder() == this) ItemInventory::SetHolder(nullptr);
}

Routine DataManager::ISetUpData() {
  Application::SetRunInBackground(true);
  co_await NextFrame();
  Load();
}

void DataManager::OnApplicationPause(bool paused) {
  if (NotificationScheduler* scheduler = notifications.Get()) scheduler->CancelDisplayed();
  Log::Info(std::string("On Application Pause ") + (paused ? "True" : "False"));
  if (paused) {
    Save();
    if (loaded_) {
      TimeOffline = Clock::NowMillis();
      // The time away is applied in one step on the way back; the loop must not count it too.
      StopTimerLoop();
      HandleNotification();
    }
    return;
  }
  // Save sets this flag and does not clear it itself; clearing it on the way back lets the next
  // save through.
  isSaving = false;
  // Empty when the pause came before the record was loaded; then there is no time away to apply.
  if (TimeOffline) {
    const double seconds = static_cast<double>(Clock::NowMillis() - *TimeOffline) / 1000.0;
    // Emptied before the time is applied, so a second resume without a pause cannot count it
    // again. An absence of 90500 ms is applied as 90.5 seconds.
    TimeOffline.reset();
    CalcOfflineTime(seconds);
  }
  if (loaded_) StartTimerLoop(true);
}

void DataManager::OnApplicationQuit() {
  Log::Info("On Application Quit");
  Save();
}

// ---------------------------------------------------------------- load

void DataManager::LoadDataDefault() {
  // Assigning through the base resets the record fields and leaves the store's other members, such
  // as its seams and loaded_, as they are.
  static_cast<PlayerData&>(*this) = PlayerData{};
  Level = 1;
  Materials.assign(kCategoryCount, 0);
  // -1 marks an empty slot; 0 would name the first inventory item.
  Equipped.assign(kCategoryCount, -1);
  CheckPoint = 1;
  LastOnlineDay = Clock::LocalNow().DayOfYear();
  StageClaimed = {-1, -1};
  StageReached = {-1, -1};
  FirstTime = true;
  Skills.assign(kManaSkillTypeCount, 0);
  ListBMShow = DrawMarketSections();
  ListLSItem = DrawLuckySpinItems();
  // Written straight to the field; Load passes the value through the setter later, once loaded_ is
  // true.
  Stamina_ = 100;
  StaminaTime = -1;
  ChapterStars = {ChapterStar(1)};
  RemakeSpecialPackageIDs();
}

void DataManager::Load() {
  // A starting value: a record taken over below brings its own saved day, so a day change since
  // that save can still be noticed.
  LastOnlineDay = Clock::LocalNow().DayOfYear();
  bool resuming = false;
  if (!Preferences::HasKey(Constants::PP_PLAYER_DATA)) {
    LoadDataDefault();
  } else {
    Log::Info("Loading Data...");
    const std::string text = Preferences::GetString(Constants::PP_PLAYER_DATA);
    PlayerRecordCodec::ReadResult read = PlayerRecordCodec::Read(text);
    // The raw text is put aside before the load goes on, because the next save overwrites the
    // record under the main key.
    if (!read.problems.empty()) KeepDamagedRecord(text, read.problems, read.parsed);
    if (!read.parsed) {
      LoadDataDefault();
    } else {
      // These values are read out before the record is moved away; TakeOverRecord also clears the
      // battle flag and the snapshot in the store.
      const double away = SecondsSince(read.record.LastOffline);
      const bool savedInBattle = read.record.IsIngame;
      const ::IngameData snapshot = read.record.IngameData;
      TakeOverRecord(std::move(read.record), read.questQty);

      const int checkpoint = snapshot.currentCheckpoint;
      const int stage = snapshot.currentStage;
      // The question is put just for a stage inside the checkpoint and past its first: with 10
      // stages, 1 to 9 pass, while 0 and 10 do not.
      if (savedInBattle && stage > 0 && stage < GamePlayResource::Instance()->GetTotalStageInCheckpoint(checkpoint)) {
        AskToResume(snapshot, checkpoint, stage);
        // Without a notice box AskToResume leaves the flag unset, and the run is then banked below
        // as on a normal load.
        resuming = resumePending_;
      }
      CalculateUserType();
      CalcOfflineTime(away);
    }
  }
  // Save refuses to write before this point, so a half-built record cannot replace the stored one.
  loaded_ = true;

  // Not a no-op: it sends the loaded value through the setter, so the setter's rules apply to it
  // as to any later change.
  Stamina(Stamina());
  CalculateBaseByLevel();
  EquipItem();
  // While the question is open, the run's coins and gems stay under their own keys;
  // OnResumeDeclined banks them if the answer is no.
  if (!resuming) BankLastRun();
  CheckPigData(resuming);
  if (SoundController* sounds = SoundController::Existing()) {
    if (!SettingData.BGM) sounds->MuteBGM(true);
    if (!SettingData.Sound) sounds->MuteSound(true);
  }
  ShowCurrencyTexts();
  StartTimerLoop();
}

void DataManager::TakeOverRecord(PlayerData record, const std::vector<std::optional<int>>& questQty) {
  static_cast<PlayerData&>(*this) = std::move(record);
  // The snapshot goes to the resumed battle only; the store's own starts empty.
  IngameData = ::IngameData{};
  IsIngame = false;
  // Has to come before the replay below, since a quest that reaches its target there calls back
  // into the store, which should then find a repaired record.
  RepairRecord();

  // Saved progress goes through the progress rule now that today's whole list is here. A
  // quest that an earlier replay already moved (FINISH_ALL) keeps that move.
  std::vector<int> asTaken;
  for (const auto& quest : DailyQuests) asTaken.push_back(quest._Qty);
  for (size_t i = 0; i < DailyQuests.size() && i < questQty.size(); ++i) {
    // If an earlier quest's completion has moved FINISH_ALL from 1 to 2, its saved 1 no longer
    // matches and is not replayed over the 2.
    if (!questQty[i] || DailyQuests[i]._Qty != asTaken[i]) continue;
    DailyQuests[i].Qty(*questQty[i]);
  }
}

void DataManager::RepairRecord() {
  FitLength(Materials, kCategoryCount, 0, "Materials");
  FitLength(Equipped, kCategoryCount, -1, "Equipped");
  for (size_t i = 0; i < Inventory.size(); ++i) {
    ItemInventory& item = Inventory[i];
    // An item's IID has to equal its position in Inventory, because Equipped names items by
    // position.
    if (item.IID != static_cast<int>(i)) {
      Log::Warning(Log::Line("Loading Data: item ", i, " said it was item ", item.IID, "; it is item ", i));
      item.IID = static_cast<int>(i);
    }
  }
  for (size_t slot = 0; slot < Equipped.size(); ++slot) {
    const int index = Equipped[slot];
    // -1 is the regular empty slot; other negative values count as damage and are reported.
    if (index == -1) continue;
    if (index < 0 || index >= static_cast<int>(Inventory.size())) {
      Log::Warning(Log::Line("Loading Data: equipped slot ", slot, " names item ", index,
                             ", which does not exist; the slot is empty"));
      Equipped[slot] = -1;
    }
  }
  // The checkpoint is held within 1 to 20: a stored 0 becomes 1 and a stored 25 becomes 20.
  if (CheckPoint < 1) CheckPoint = 1;
  if (CheckPoint > kMaxCheckpoint) CheckPoint = kMaxCheckpoint;
  FitLength(SpecialPackageIDs, 4, 0, "SpecialPackageIDs");
  if (StageClaimed.empty()) StageClaimed = {-1, -1};
  if (StageReached.empty()) StageReached = {-1, -1};
  while (StageClaimed.size() < 2) StageClaimed.push_back(-1);
  while (StageReached.size() < 2) StageReached.push_back(-1);
  // Expects two different sections out of five; {3, 3} and {1, 5} are both drawn again.
  if (!IsDistinctIndexList(ListBMShow, 2, 5)) {
    if (!ListBMShow.empty()) Log::Warning("Loading Data: ListBMShow is damaged; today's market sections are drawn again");
    ListBMShow = DrawMarketSections();
  }
  const int prizes = static_cast<int>(LuckySpinPrizeTable::BuiltIn().size());
  // Distinct indexes cannot outnumber the prizes, so a table shorter than the wheel lowers the
  // expected length.
  const size_t slots = static_cast<size_t>(std::min(LuckySpinPrizeTable::kSlots, prizes));
  if (!IsDistinctIndexList(ListLSItem, slots, prizes)) {
    if (!ListLSItem.empty()) Log::Warning("Loading Data: ListLSItem is damaged; today's wheel prizes are drawn again");
    ListLSItem = DrawLuckySpinItems();
  }
  FitLength(Skills, kManaSkillTypeCount, 0, "Skills");
  const auto badSkill = [](int s) { return s < 0 || s >= kManaSkillTypeCount; };
  // Unknown skills have to go before the loop below, which uses the queued values as indexes into
  // Skills.
  if (std::any_of(UsedSkill.begin(), UsedSkill.end(), badSkill)) {
    Log::Warning("Loading Data: UsedSkill names a mana skill that does not exist; it is dropped");
    UsedSkill.erase(std::remove_if(UsedSkill.begin(), UsedSkill.end(), badSkill), UsedSkill.end());
  }
  // Three slots take at most three skills; what a damaged queue holds beyond them goes back
  // to the stock it was taken from.
  while (static_cast<int>(UsedSkill.size()) > ManaSkillQueue::kMaxEquipped) {
    // Skills leave from the back, so the front of the queue is kept: with five queued, the fifth
    // and then the fourth return to the stock.
    const int extra = UsedSkill.back();
    UsedSkill.pop_back();
    Skills[static_cast<size_t>(extra)] = SaturatingMath::Add(Skills[static_cast<size_t>(extra)], 1);
    Log::Warning(Log::Line("Loading Data: UsedSkill holds more than ", ManaSkillQueue::kMaxEquipped,
                           " skills; mana skill ", extra, " goes back to the stock"));
  }
  // front() in the next step needs at least one chapter to exist.
  if (ChapterStars.empty()) ChapterStars = {ChapterStar(1)};
  FitLength(ChapterStars.front().CheckpointStars, ChapterStar::kCheckpoints, 0, "ChapterStars[0]");
}

void DataManager::KeepDamagedRecord(const std::string& text, const std::vector<std::string>& problems, bool parsed) {
  std::string what;
  for (const auto& p : problems) what += (what.empty() ? "" : "; ") + p;
  // Never overwrite an earlier copy: the first free key of the backup family holds this one.
  std::string key = kBackupKey;
  // Stops at a key that is free or already holds this very text, so loading the same damaged
  // record twice makes no second copy. If the plain key holds a different text, "_2" is tried
  // next.
  for (int n = 2; Preferences::HasKey(key) && Preferences::GetString(key) != text; ++n) {
    key = std::string(kBackupKey) + "_" + std::to_string(n);
  }
  Preferences::SetString(key, text);
  Log::Error("Loading Data: the stored player record is damaged (" + what + "); it is kept under " + key +
             (parsed ? " and the game goes on with what could be read" : " and the game starts with a fresh record"));
}

// ---------------------------------------------------------------- resume question

void DataManager::AskToResume(const ::IngameData& snapshot, int checkpoint, int stage) {
  NoticePrompt* prompt = notice.Get();
  if (prompt == nullptr) {
    Log::Warning("Loading Data: no notice box to offer resuming the battle; the run's coins and gems are banked");
    return;
  }
  // The number shown runs on across checkpoints and starts at 1: with a checkpoint starting at 10,
  // stage index 3 reads as 10 + 3 + 1 = 14.
  const int n = GamePlayResource::Instance()->GetStartStage(checkpoint) + stage + 1;
  NoticePrompt::Request request;
  request.content = "<color=#01ff03>You are playing Stage " + std::to_string(n) +
                    " - Chapter 1</color>\nResume previous progress ?";
  const Ref<DataManager> self(this);
  // The answer may come after this call has returned, so the snapshot is captured by value and the
  // store through a Ref.
  request.confirm = [self, snapshot] {
    DataManager* store = self.Get();
    // Lets one answer count: once the flag is cleared, a later confirm, cancel or replacement does
    // nothing.
    if (store == nullptr || !store->resumePending_) return;
    store->resumePending_ = false;
    MenuStateView* view = store->menu.Get();
    const bool entered = view != nullptr && view->OnPlayAtCheckpoint(1, true, snapshot);
    // A missing menu, or one that does not enter the battle, is treated like a no, so the run is
    // still settled.
    if (!entered) store->OnResumeDeclined();
  };
  request.cancel = [self] {
    if (DataManager* store = self.Get(); store != nullptr && store->resumePending_) store->OnResumeDeclined();
  };
  // A question pushed aside by another notice counts as a no; otherwise the run would stay
  // unsettled.
  request.replaced = request.cancel;
  // Set before the box is shown, because the callbacks test it and would ignore an answer given
  // during ShowNotice.
  resumePending_ = true;
  prompt->ShowNotice(std::move(request));
}

void DataManager::OnResumeDeclined() {
  // Not resuming after all: the interrupted run is settled as a normal load settles it.
  resumePending_ = false;
  BankLastRun();
  CheckPigData(false);
}

void DataManager::BankLastRun() {
  const int gold = InGameGold();
  if (gold > 0) {
    // The coins are already in the balance; the flight shows them arriving.
    Gold = SaturatingMath::Sub(Gold, gold);
    // With 500 coins of which 120 came from the run, Gold has just dropped to 380 and the 120 are
    // credited through the flight; without the subtraction they would count twice.
    CreditGoldFlight(gold);
    // Cleared so that the next load does not bank the same coins again.
    InGameGold(0);
    if (MenuStateView* view = menu.Get()) view->ShowGoldFlight(gold);
  }
  const int gems = InGameGem();
  if (gems > 0) {
    // Unlike the coins, the gems are not subtracted first: they are taken as not yet being in the
    // balance.
    CreditGemFlight(gems);
    InGameGem(0);
    if (MenuStateView* view = menu.Get()) view->ShowGemFlight(gems);
  }
}

// ---------------------------------------------------------------- save

void DataManager::Save() {
  if (!loaded_) {
    Log::Warning("Saving Data skipped: the player record is not loaded yet");
    return;
  }
  if (isSaving) return;
  isSaving = true;
  Log::Info("Saving Data...");
  // A copy is written, so the offline stamp and the battle flag do not change the running record.
  PlayerData record = static_cast<const PlayerData&>(*this);
  record.LastOffline = NowText();
  const BattleRunState* run = battle.Get();
  record.IsIngame = run != nullptr && run->IsIngame();
  if (record.IsIngame) {
    // Fills the store's own snapshot, which is then copied into the record.
    SaveIngameData();
    record.IngameData = IngameData;
  } else {
    // Outside a battle an empty snapshot is stored, so figures from an earlier save are not
    // carried along.
    record.IngameData = ::IngameData{};
  }
  // The store's day: a day change not yet handled must still be seen after a restart.
  record.LastOnlineDay = LastOnlineDay;
  Preferences::SetString(Constants::PP_PLAYER_DATA, PlayerRecordCodec::Write(record));
  // SetString has only handed the text to the preference store; a failure to write that store out
  // is logged and not retried here.
  if (!Preferences::Save()) Log::Error("Saving Data: the preference store could not be written");
}

void DataManager::SaveIngameData() {
  // Without a battle driver the snapshot keeps its present contents.
  if (const BattleRunState* run = battle.Get()) run->FillIngameData(IngameData);
}

// ---------------------------------------------------------------- counters under their own keys

int DataManager::InGameGold() { return inGameGold_.Get(); }
void DataManager::InGameGold(int value) { inGameGold_.Set(value); }
int DataManager::InGameGem() { return inGameGem_.Get(); }
void DataManager::InGameGem(int value) { inGameGem_.Set(value); }
int DataManager::SilverChestTime() { return silverChestTime_.Get(); }
void DataManager::SilverChestTime(int value) { silverChestTime_.Set(value); }
int DataManager::GoldenChestTime() { return goldenChestTime_.Get(); }
void DataManager::GoldenChestTime(int value) { goldenChestTime_.Set(value); }
int DataManager::FreeGoldTime() { return freeGoldTime_.Get(); }
void DataManager::FreeGoldTime(int value) { freeGoldTime_.Set(value); }
int DataManager::FreePieceTime() { return freePieceTime_.Get(); }
void DataManager::FreePieceTime(int value) { freePieceTime_.Set(value); }
int DataManager::SkipReviveCount() { return skipReviveCount_.Get(); }
// Wraps at three: 1 and 2 are stored as given, while 3 or more starts again at 0.
void DataManager::SkipReviveCount(int value) { skipReviveCount_.Set(value >= 3 ? 0 : value); }
int DataManager::skipSMCount() { return skipSMCount_.Get(); }
void DataManager::skipSMCount(int value) { skipSMCount_.Set(value >= 3 ? 0 : value); }
int DataManager::dailyQuestFinished() { return dailyQuestFinished_.Get(); }
void DataManager::dailyQuestFinished(int value) { dailyQuestFinished_.Set(value); }

bool DataManager::DoneTut() {
  // Read from the store every time; a device without the key gets it as 0.
  if (!Preferences::HasKey(Constants::PP_DONE_TUT)) Preferences::SetInt(Constants::PP_DONE_TUT, 0);
  return Preferences::GetInt(Constants::PP_DONE_TUT, 0) != 0;
}

void DataManager::DoneTut(bool value) { Preferences::SetInt(Constants::PP_DONE_TUT, value ? 1 : 0); }

bool DataManager::UseGachaOld() {
  // The assumption has to be made before the first Get, which is why IsRead is tested; a player
  // whose _MaxStage is 5 or less goes without it.
  if (!useGachaOld_.IsRead() && _MaxStage > 5) useGachaOld_.Assume(1);
  return useGachaOld_.Get() == 1;
}

void DataManager::UseGachaOld(bool value) { useGachaOld_.Set(value ? 1 : 0); }

// ---------------------------------------------------------------- draws

std::vector<int> DataManager::DrawMarketSections() const {
  // The 5 and the 2 have to match the check in RepairRecord, or a list drawn here would be
  // discarded and drawn again on the next load.
  std::vector<int> sections = Constants::GetIncreaseIntList(5);
  return QBMaths::GetRandomNoDuplicate(sections, 2);
}

std::vector<int> DataManager::DrawLuckySpinItems() const {
  // Sized from the prize table itself, the same bound RepairRecord tests, so a changed table needs
  // no change here.
  std::vector<int> prizes = Constants::GetIncreaseIntList(static_cast<int>(LuckySpinPrizeTable::BuiltIn().size()));
  return QBMaths::GetRandomNoDuplicate(prizes, LuckySpinPrizeTable::kSlots);
}
