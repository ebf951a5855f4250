#pragma once
// The wave spawner: brings a wave's entries onto the field one after another, each after
// its own delay, into free slots under a cap on occupied slots; owns the live soldiers and
// the current miniboss and boss; stops and resumes around the hero's death and revive;
// removes everything for a retry; answers nearest-enemy queries; spawns the boss's
// minions; and tells the battle driver when a wave is over.
#include <string>
#include <string_view>
#include <vector>

#include "battle/enemies/EnemyData.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

class BossController;
class EnemyController;
class MinibossController;
class SpawnPoint;
class Template;

class SpawnPointController : public Singleton<SpawnPointController> {
 public:
  enum class SpawnPointType { Near = 0, Far = 1, Both = 2 };

  static constexpr int kSlotCap = 5;            // occupied slots during a wave
  static constexpr int kFinalWaveSlotCap = 16;  // on a stage's last wave
  static constexpr int kMinionSlotLimit = 9;    // no minion above this many occupied slots
  static constexpr int kMinionLevel = 6;
  static constexpr double kBossRevealSeconds = 2.0;  // real time, hidden
  static constexpr double kAimUnblockSeconds = 1.0;  // real time after being shown

  const Template* SwordEnemyPrefab = nullptr;
  const Template* SpearEnemyPrefab = nullptr;
  const Template* BowEnemyPrefab = nullptr;
  const Template* BombEnemyPrefab = nullptr;
  const Template* LanceEnemyPrefab = nullptr;
  const Template* CrossEnemyPrefab = nullptr;
  const Template* BossPrefab = nullptr;
  const Template* MB1Prefab = nullptr;
  const Template* MB2Prefab = nullptr;
  const Template* MB3Prefab = nullptr;
  const Template* MinionPrefab = nullptr;
  const Template* SkeletonPrefab = nullptr;
  const Template* FlowerPrefab = nullptr;
  const Template* MagePrefab = nullptr;
  const Template* NinjaPrfab = nullptr;
  std::vector<std::string> CurrentAvailableEnemy{"e1", "e2", "e3", "e4", "e5", "e6"};
  std::vector<Ref<SpawnPoint>> SpawnPoints;
  std::vector<Ref<EnemyController>> CurrentEnemy;  // wave entries and minions, in spawn order
  bool isFinalWave = false;
  Ref<BossController> CurrentBoss;
  Ref<MinibossController> CurrentMiniBoss;
  Ref<Transform> MinX, MinY, MaxX, MaxY;  // bounds of the ranged soldiers' movement
  int mobSpawned = 0;
  std::vector<EnemyData> waveData;
  DelayedCallHandle TSpawnMob;
  int MobKilledInWave = 0;
  bool ShowNow = false;

  // Registers as the instance and takes the slots of its direct children, in child order.
  void Awake() override;
  void CollectSpawnPoints();

  void StartWave(std::vector<EnemyData> wave, bool finalwave);
  // Schedules the next entry, or reports the wave over. `stop` restarts a pending entry's
  // delay; `shownow` lets it come at once when no soldier is on the field.
  void SpawnMob(bool stop, bool shownow);
  int UsingSpawnPointCount() const;
  // A random free slot of the kind; null when none is free.
  SpawnPoint* GetRandomSpawnPoint(SpawnPointType type) const;
  // Live soldiers other than `e` closer than the square root of `radius` (a squared distance).
  std::vector<EnemyController*> GetNearestEnemies(const EnemyController* e, float radius) const;
  std::vector<EnemyController*> GetNearestEnemiesFromPlayer(float radius) const;
  void StopAll();
  void ReAttack();
  void KillAll();
  void SpawnRandomMob();

  // All entries out, no soldier, no miniboss, no boss.
  bool IsWaveOver() const;
  const Template* TemplateFor(std::string_view id) const;
  // The entry a spawn is pending for, or -1.
  int PendingEntry() const { return DelayedCalls::IsPending(TSpawnMob) ? pendingEntry_ : -1; }

 private:
  void SpawnEntry(int index);
  EnemyController* SpawnSoldier(const Template& source, SpawnPoint& slot, const EnemyData& entry);
  bool SpawnBoss(const Template& source, SpawnPoint& slot, const EnemyData& entry);
  bool SpawnMiniBoss(const Template& source, SpawnPoint& slot, const EnemyData& entry);
  void KillPendingSpawn();
  std::vector<EnemyController*> LiveEnemies() const;

  int pendingEntry_ = -1;
};
