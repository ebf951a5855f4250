#pragma once
// The player-state store of the main scene: everything the player owns and has reached
// (the record's fields, held here directly), the counters kept under their own keys, the
// one-second loop with time away and the new day, the daily quests, and the operations
// other subsystems call. Every return to the menu reloads the scene, so each visit has a
// new store that loads the record again.
//
// The visible side of its rules (texts, flights, badges, the hero's look, the notice) goes
// through the seams of state/ that the scene's screens implement; without them the record
// still changes exactly as the rules say.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/DailyQuest.h"
#include "data/records/DifficultConfig.h"
#include "equipment/ItemInventory.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/sys/DateTime.h"
#include "services/NotificationScheduler.h"
#include "state/BattleRunState.h"
#include "state/CurrencyView.h"
#include "state/HeroOutfit.h"
#include "state/LazyPrefInt.h"
#include "state/MenuStateView.h"
#include "state/NoticePrompt.h"
#include "state/PlayerData.h"
#include "state/QuestToastQueue.h"
#include "state/RewardedAdProbe.h"
#include "state/SceneSeam.h"

class DataManager : public Singleton<DataManager>, public PlayerData, public ItemInventory::Holder {
 public:
  // Behind the clock by more than this, the one-second loop stops catching up.
  static constexpr double kTimerStallSeconds = 2.0;
  // Store keys of its own.
  static constexpr const char* kBackupKey = "PP_PLAYER_DATA_BACKUP";
  // A damaged time of the last save never counts for more than this (about 68 years).
  static constexpr double kMaxOfflineSeconds = 2147483647.0;

  // ---- not saved ----
  int _pauseCount = 0;
  int _pauseWant = -1;
  int ShowAdTime = 0;
  float Damage = 0.f;
  float HP = 0.f;
  float Firerate = 0.f;
  bool claimQuest = false;
  bool isSaving = false;
  // The instant (ms since 1970, UTC) the application last went to the background after the
  // record was loaded; none when it has not.
  std::optional<int64_t> TimeOffline;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The first-frame routine: keep running in the background, wait one frame, load.
  Routine ISetUpData();
  void Load();
  void LoadDataDefault();
  // Writes the record and flushes the store; skipped while isSaving is set and before the
  // record is loaded (a fresh store must never overwrite the saved one).
  void Save();
  void SaveIngameData();
  bool IsLoaded() const { return loaded_; }
  // The resume question is waiting for its answer.
  bool IsAskingToResume() const { return resumePending_; }

  // ---- counters under their own keys ----
  int InGameGold();
  void InGameGold(int value);
  int InGameGem();
  void InGameGem(int value);
  int SilverChestTime();
  void SilverChestTime(int value);
  int GoldenChestTime();
  void GoldenChestTime(int value);
  int FreeGoldTime();
  void FreeGoldTime(int value);
  int FreePieceTime();
  void FreePieceTime(int value);
  int SkipReviveCount();
  void SkipReviveCount(int value);
  int skipSMCount();
  void skipSMCount(int value);
  bool DoneTut();
  void DoneTut(bool value);
  bool UseGachaOld();
  void UseGachaOld(bool value);
  int dailyQuestFinished();
  void dailyQuestFinished(int value);

  // ---- one-second loop, time away, new day ----
  Routine IUpdateTimer();
  // One step of the loop.
  void UpdateTimer();
  void CalcOfflineTime(double seconds);
  void NewDay();
  // Seconds from a saved "LastOffline" text to now: never negative, at most
  // kMaxOfflineSeconds, 0 for an empty or unreadable text.
  static double SecondsSince(const std::string& savedLocalTime);
  // The current local time as the record saves it (ISO 8601 with the local offset).
  static std::string NowText();

  // ---- daily quests ----
  DailyQuestPlayerData* GetDailyQuest(std::string_view id);
  void CheckQuestAndIncrease(std::string_view id, int quantity);
  void CheckQuestAndSet(std::string_view id, int quantity);
  void GenerateListQuests();
  bool CheckQuestCondition(const DailyQuest& quest);
  // The progress rule's effects once a quest became Done.
  void OnDailyQuestDone(const DailyQuestPlayerData& quest);
  // Toasts queued while no toast queue exists yet.
  const std::vector<std::string>& PendingQuestToasts() const { return pendingToasts_; }

  // ---- player-state operations ----
  int Gold_() const { return Gold; }
  void Gold_(int value);
  int Gem_() const { return Gem; }
  void Gem_(int value);
  int Stamina() const { return Stamina_; }
  void Stamina(int value);
  int MaxStage() const { return _MaxStage; }
  void MaxStage(int value) { _MaxStage = value; }
  // The added item (valid until the inventory grows again); null when the catalogue lacks
  // the identifier, which adds nothing.
  ItemInventory* AddItemToInventory(std::string_view id);
  ItemInventory* AddItemToInventory(const ItemInventory& item);
  std::optional<ItemInventory> GetItemInventoryByID(std::string_view id) const;
  void AddMaterialToInventory(int category, int quantity);
  int GetItemCount(std::string_view id, ::Rarity rarity) const override;
  int MaterialCount(::Category category) const override;
  // Null for an empty slot or an index that names no item.
  ItemInventory* GetEquippedItem(int category);
  const ItemInventory* GetEquippedItem(int category) const;
  void ClearNewItem();
  int GetLeastMaterial() const;
  void CalculateBaseByLevel();
  int GetBaseDamageAfterEquipped() const;
  void EquipItem();
  int DifficultCount();
  void DifficultCount(int value);
  int DifficultLoseCount() const { return _DiffucultLoseCount; }
  void DifficultLoseCount(int value);
  int DifficultWinCount() const { return _DifficultWinCount; }
  void DifficultWinCount(int value);

  // ---- item changes the equipment screens make (DataManagerItems.cpp) ----
  // One level up, paid in pieces of its kind by its rarity (the coins are the caller's):
  // the upgrade quest of its kind, the analytics, and the end of a losing streak's count.
  // Refused (false) at the cap, without the pieces or for an item the catalogue lacks.
  bool UpgradeItem(ItemInventory& item);
  // Takes a worn item off, or wears it in place of the one in its slot; re-dresses the hero.
  void ToggleEquip(ItemInventory& item);
  // Three equal items become one of the next rarity at level 1: `keep` evolves, the two
  // others are consumed (taken off first when worn, so the hero never wears a consumed
  // item). Coins are taken unless the gem-for-coins dialog already paid. False, with
  // nothing changed, unless the three are distinct unconsumed items of one identifier and
  // rarity below SuperRare.
  bool EvolveItems(ItemInventory& keep, ItemInventory& second, ItemInventory& third, bool paidWithGems);
  // Marks the items (by index) consumed, skipping worn, consumed and unknown ones; returns
  // how many were marked.
  int RemoveItems(const std::vector<int>& iids);
  ItemInventory* ItemAt(int iid);

  // The difficulty steps and limits: the configuration's, else the built-in ones.
  const DifficultConfig& Difficulty() const;
  void RemakeSpecialPackageIDs();

  // ---- segment ----
  void CalculateUserType();

  // ---- ad gates (DataManagerAds.cpp) ----
  // An interstitial when the segment, the checkpoint, the no-ads flag and the cool-down
  // allow one; the game stands still while it shows. Clears claimQuest either way.
  void ShowInterstitial();
  // The banner during battles, for Fish and ForeverFish from the banner checkpoint on.
  void ShowBanner();
  // The pause screen's counter; writing it may ask for an interstitial.
  int PauseCount() const { return _pauseCount; }
  void PauseCount(int value);

  // ---- notifications ----
  void HandleNotification();
  void PushNotiByType(int type, const DateTime& fireTime);

  // ---- record side of the menu's flights and piggy display ----
  // Coins or gems that fly into the counters: credited at once (the flight is only shown),
  // so a save at any moment of it writes them; sends "GetCoin"/"GetGem" and, for coins,
  // raises the in-battle gold quests.
  void CreditGoldFlight(int earn);
  void CreditGemFlight(int earn);
  // The piggy check: starts the 48-hour countdown of a full bank, and (unless iscontinue)
  // counts the gems put aside into the bank at once, up to the bar's top.
  void CheckPigData(bool iscontinue);

  // The seams (tests and screens may look at what the store reaches).
  SceneSeam<MenuStateView> menu;
  SceneSeam<NoticePrompt> notice;
  SceneSeam<HeroOutfit> hero;
  SceneSeam<BattleRunState> battle;
  SceneSeam<RewardedAdProbe> ads;
  SceneSeam<NotificationScheduler> notifications;
  SceneSeam<QuestToastQueue> toasts;

 private:
  void TakeOverRecord(PlayerData record, const std::vector<std::optional<int>>& questQty);
  void RepairRecord();
  void KeepDamagedRecord(const std::string& text, const std::vector<std::string>& problems, bool parsed);
  void AskToResume(const ::IngameData& snapshot, int checkpoint, int stage);
  void OnResumeDeclined();
  void BankLastRun();
  void StartTimerLoop(bool afterReturn = false);
  Routine IResumeTimer();
  void StopTimerLoop();
  void ShowCurrencyTexts();
  void ShowStaminaTexts();
  void DeliverQuestToasts();
  bool IsRewardedAdReady();
  std::vector<int> DrawMarketSections() const;
  std::vector<int> DrawLuckySpinItems() const;

  bool loaded_ = false;
  bool resumePending_ = false;
  RoutineHandle timerLoop_;
  std::vector<std::string> pendingToasts_;

  LazyPrefInt inGameGold_{"PP_INGAME_GOLD", 0};
  LazyPrefInt inGameGem_{"PP_INGAME_GEM", 0};
  LazyPrefInt silverChestTime_{"PP_SILVER_CHEST_TIME", 86400};
  LazyPrefInt goldenChestTime_{"PP_GOLDEN_CHEST_TIME", 432000};
  LazyPrefInt freeGoldTime_{"PP_FREE_GOLD_TIME", -1};
  LazyPrefInt freePieceTime_{"PP_FREE_PIECE_TIME", -1};
  LazyPrefInt skipReviveCount_{"PP_SKIP_REVIVE_COUNT", 0};
  LazyPrefInt skipSMCount_{"PP_SKIP_SM_COUNT", 0};
  LazyPrefInt useGachaOld_{"PP_USE_GACHA_OLD", 0, true};
  LazyPrefInt dailyQuestFinished_{"PP_DAILY_QUEST_FINISHED", 0};
};
