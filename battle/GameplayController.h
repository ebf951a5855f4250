#pragma once
// The battle driver: enters a checkpoint of the level dataset (fresh, by the pause screen's
// retry, or resumed from a saved snapshot), builds its stages and waves, starts each stage
// and wave, marks the drops of each stage's final wave, hears from the spawner when a wave
// is over, clears stages (coins, pickups, difficulty), keeps the star counters and the
// headshot combo, advances the frontier after a won checkpoint and goes back to the menu.
// A scene singleton of "Gameplay": every return to the menu reloads the scene, so nothing
// of it outlives a battle but what it wrote into the player store.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleAds.h"
#include "battle/BattleDisplay.h"
#include "battle/BattleEffects.h"
#include "battle/BattleTutorial.h"
#include "battle/GameOverScreen.h"
#include "battle/HeroGearDisplay.h"
#include "battle/LoadingOverlay.h"
#include "battle/ReviveOffer.h"
#include "battle/StageTrack.h"
#include "battle/StarIngameDisplay.h"
#include "battle/WaveData.h"
#include "data/records/DataLevelNew.h"
#include "data/records/DifficultConfig.h"
#include "data/records/StarCondition.h"
#include "equipment/ItemInventory.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "state/BattleRunState.h"
#include "state/IngameData.h"
#include "state/SceneSeam.h"

class FylingCoinGem;

class GameplayController : public Singleton<GameplayController>, public BattleRunState {
 public:
  static constexpr int kLastCheckpoint = 20;
  static constexpr double kHeadshotComboSeconds = 8.0;  // real time
  static constexpr int kSkillSlots = 3;

  float forceToHead = 150.f;
  float forceToBody = 100.f;
  float enemyForce = 20.f;
  int currentCheckpoint = 0;  // 1-based
  int currentStage = 0;       // 0-based; one past the last after the final clear
  int maxStage = 0;
  int currentMonsterKilled = 0;
  int maxMonstersInStage = 0;
  int currentIngameGold = 0;
  int currentWave = 0;
  int hpBeforeStage = 0;
  int armorDefBeforeStage = 0;
  int helmetDefBeforeStage = 0;
  int shieldDefBeforeStage = 0;
  int maxHpBeforeStage = 0;
  float increaseGoldBeforeStage = 0.f;
  float increaseGemBeforeStage = 0.f;
  float decreaseDmgBeforeStage = 0.f;
  Ref<GameObject> PanelNext;
  Ref<Transform> MeleeSpawnPos;
  std::vector<Ref<FylingCoinGem>> ListGoldIngame;
  std::vector<Ref<FylingCoinGem>> ListPieceInGame;
  std::vector<Ref<FylingCoinGem>> ListEquipInGame;
  int goldCount = 0;
  bool IsEvolving = false;
  bool finalWave = false;
  bool isIngame = false;
  Ref<GameObject> PosMiniBossTop, PosMiniBossBot;
  std::vector<std::vector<EnemyData>> currentStageListData;
  std::vector<EnemyData> currentWaveListData;
  std::shared_ptr<::PieceDropData> PieceDropData = std::make_shared<::PieceDropData>();
  std::shared_ptr<SkilldropData> SkillDropData = std::make_shared<SkilldropData>();
  std::optional<std::vector<::ItemDropData>> ItemDropData;
  std::vector<WaveData> checkpointData;
  std::vector<int> MaterialsGained{0, 0, 0, 0};
  std::vector<ItemInventory> ItemsGained;
  StarCondition CurrentChapterStar;
  bool havePieceDrop = false;
  bool hasClearLevel = false;
  int attackCount = 0;
  bool showRevive = false;
  bool didRevive = false;
  DelayedCallHandle TCountdownClearHeadShot;

  void Awake() override { Singleton<GameplayController>::Awake(); }
  void Start() override;

  // ---- star counters and the headshot combo ----
  int StarHeadShotCount() const { return StarHeadShotCount_; }
  void StarHeadShotCount(int value);
  int StarRageCount() const { return StarRageCount_; }
  void StarRageCount(int value);
  int StarResistantCount() const { return StarResistantCount_; }
  void StarResistantCount(int value);
  int StarAttackCount() const { return StarAttackCount_; }
  void StarAttackCount(int value);
  int StarGoldCount() const { return StarGoldCount_; }
  void StarGoldCount(int value);
  int HeadshotCount() const { return _headshotCount; }
  // Stores the combo and restarts its 8 s reset.
  void HeadshotCount(int value);
  int MaxMonstersInStage() const;
  // The star counters of the display move only for the checkpoint's own condition.
  void AddQtyStar(StarConditionType type, int qty);
  // Whether a draw in [0, 1] hits a drop chance. The draw may be exactly 0, so a chance of
  // 0 never hits.
  static bool DropHits(float draw, float chance) { return chance > 0.f && draw <= chance; }
  // Draws a float in [0, max] and returns the first index whose threshold is at least it.
  static int GetIndexRandom(const std::vector<float>& thresholds, float max);
  // Every stage of a checkpoint with its waves drawn: each enemy takes a delay weighted by
  // the wave's time choices, and each wave is shuffled once.
  static std::vector<WaveData> BuildCheckpoint(const DataLevelNew& level);

  // ---- the run ----
  void OnStart(int checkpoint, bool iscontinue, const IngameData& data);
  void OnStartGame(bool isContinue, const IngameData& data);
  void OnStartStage();
  void OnStartWave();
  void OnCompleteWave();
  void ClearLevel();
  void OnNextCheckPoint();
  void ReloadScene();
  // Restarts the checkpoint in place: no stamina, no reload, the revive offer stays spent.
  void Retry();
  bool IsRetrying() const { return static_cast<bool>(retry_); }
  // Every pickup of the three lists goes back to its pool.
  void ClearStuffs();
  // Back to the menu through the loading overlay, which saves and reloads the scene.
  void LoadMainMenu();

  // ---- BattleRunState ----
  bool IsIngame() const override { return isIngame; }
  int CurrentCheckpoint() const override { return currentCheckpoint; }
  int CurrentStage() const override { return currentStage; }
  void FillIngameData(IngameData& data) const override;

  // The screens the battle reaches.
  SceneSeam<BattleDisplay> display;
  SceneSeam<StageTrack> stageTrack;
  SceneSeam<StarIngameDisplay> stars;
  SceneSeam<BattleTutorial> tutorial;
  SceneSeam<ReviveOffer> revive;
  SceneSeam<GameOverScreen> result;
  SceneSeam<LoadingOverlay> loading;
  SceneSeam<BattleAds> ads;
  SceneSeam<BattleEffects> effects;
  SceneSeam<HeroGearDisplay> heroGear;

 private:
  Routine IRetry();
  void MarkFinalWaveDrops();
  void AdaptDifficulty();
  void ResetRunForRetry();
  void SetStar(int& counter, StarConditionType type, int value);

  int StarHeadShotCount_ = 0;
  int StarRageCount_ = 0;
  int StarResistantCount_ = 0;
  int StarAttackCount_ = 0;
  int StarGoldCount_ = 0;
  int _headshotCount = 0;
  RoutineHandle retry_;
};
