/*
 * Feeds the entries of a wave one by one into the slots and reports when the wave is over.
 * SpawnMob schedules the next entry, SpawnEntry makes it and calls SpawnMob again, and this chain
 * runs until the slot cap or the end of the list is reached. A death that calls SpawnMob sets a
 * halted chain going again. mobSpawned is the index of the next entry and pendingEntry_ the one
 * already scheduled, or -1.
 */
#include "battle/enemies/SpawnPointController.h"

#include <algorithm>
#include <utility>

#include "battle/BattleDisplay.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/Shooter.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/MinibossController.h"
#include "battle/enemies/SpawnPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "services/SoundController.h"
#include "state/SceneSeam.h"

namespace {
bool IsBossId(std::string_view id) { return id == "b1"; }
// Matches "mb" anywhere in the id, so an unknown "mb9" counts as a miniboss as well.
bool IsMiniBossId(std::string_view id) { return id.find("mb") != std::string_view::npos; }
}  // namespace

void SpawnPointController::Awake() {
  Singleton<SpawnPointController>::Awake();
  CollectSpawnPoints();
}

// Looks at direct children alone. The list is emptied first, so a second call adds no duplicates.
void SpawnPointController::CollectSpawnPoints() {
  SpawnPoints.clear();
  for (Transform* child : transform()->children()) {
    if (SpawnPoint* slot = child->gameObject()->GetComponent<SpawnPoint>()) SpawnPoints.emplace_back(slot);
  }
}

// An unknown id falls back to the sword soldier, except an unknown miniboss id, which gives null
// so that SpawnEntry skips it.
const Template* SpawnPointController::TemplateFor(std::string_view id) const {
  if (id == "e1") return SwordEnemyPrefab;
  if (id == "e2") return LanceEnemyPrefab;
  if (id == "e3") return BombEnemyPrefab;
  if (id == "e4") return SpearEnemyPrefab;
  if (id == "e5") return BowEnemyPrefab;
  if (id == "e6") return CrossEnemyPrefab;
  if (id == "e2_1") return MinionPrefab;
  if (id == "e2_2") return SkeletonPrefab;
  if (id == "e2_3") return FlowerPrefab;
  if (id == "e2_4") return MagePrefab;
  if (id == "e2_5") return NinjaPrfab;
  if (IsBossId(id)) return BossPrefab;
  if (id == "mb1") return MB1Prefab;
  if (id == "mb2") return MB2Prefab;
  if (id == "mb3") return MB3Prefab;
  if (IsMiniBossId(id)) return nullptr;  // no such miniboss
  return SwordEnemyPrefab;
}

// Builds a separate list, so a caller can go through it while CurrentEnemy changes. Destroyed
// entries are passed over but stay in CurrentEnemy.
std::vector<EnemyController*> SpawnPointController::LiveEnemies() const {
  std::vector<EnemyController*> live;
  live.reserve(CurrentEnemy.size());
  for (const Ref<EnemyController>& ref : CurrentEnemy) {
    if (EnemyController* ec = ref.Get()) live.push_back(ec);
  }
  return live;
}

bool SpawnPointController::IsWaveOver() const {
  // Entries still to come keep the wave open even on an empty field. A wave with no entries passes
  // this test at once.
  if (mobSpawned < static_cast<int>(waveData.size())) return false;
  // A soldier destroyed without dying (a scene change) no longer holds the wave open.
  const bool noSoldier = std::none_of(CurrentEnemy.begin(), CurrentEnemy.end(),
                                      [](const Ref<EnemyController>& ec) { return static_cast<bool>(ec); });
  return noSoldier && !CurrentBoss && !CurrentMiniBoss;
}

int SpawnPointController::UsingSpawnPointCount() const {
  int used = 0;
  for (const Ref<SpawnPoint>& ref : SpawnPoints) {
    if (const SpawnPoint* slot = ref.Get(); slot != nullptr && slot->haveEnemy) ++used;
  }
  return used;
}

// Gives null when no free slot of the wanted kind is left; callers must check for it.
SpawnPoint* SpawnPointController::GetRandomSpawnPoint(SpawnPointType type) const {
  std::vector<SpawnPoint*> free;
  for (const Ref<SpawnPoint>& ref : SpawnPoints) {
    SpawnPoint* slot = ref.Get();
    if (slot == nullptr || slot->haveEnemy) continue;
    if (type == SpawnPointType::Near && !slot->isNear) continue;
    if (type == SpawnPointType::Far && slot->isNear) continue;
    free.push_back(slot);
  }
  if (free.empty()) return nullptr;
  return free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
}

// `radius` is compared with the squared distance, so a value of 9 reaches enemies less than 3
// units away. The enemy asked about is left out.
std::vector<EnemyController*> SpawnPointController::GetNearestEnemies(const EnemyController* e, float radius) const {
  std::vector<EnemyController*> near;
  if (e == nullptr) return near;
  const Vec2 from = e->transform()->position();
  for (EnemyController* other : LiveEnemies()) {
    if (other != e && (other->transform()->position() - from).SqrMagnitude() < radius) near.push_back(other);
  }
  return near;
}

// Here too the comparison is with the squared distance: 25 reaches 5 units.
std::vector<EnemyController*> SpawnPointController::GetNearestEnemiesFromPlayer(float radius) const {
  std::vector<EnemyController*> near;
  const Vec2 from = PlayerController::Instance()->transform()->position();
  for (EnemyController* other : LiveEnemies()) {
    if ((other->transform()->position() - from).SqrMagnitude() < radius) near.push_back(other);
  }
  return near;
}

void SpawnPointController::StartWave(std::vector<EnemyData> wave, bool finalwave) {
  isFinalWave = finalwave;
  // The counter and the list must be in place before SpawnMob, which reads both to pick the first
  // entry.
  mobSpawned = 0;
  waveData = std::move(wave);
  SpawnMob(false, true);
  MobKilledInWave = 0;
}

void SpawnPointController::KillPendingSpawn() {
  DelayedCalls::Kill(TSpawnMob);
  TSpawnMob = {};
  pendingEntry_ = -1;
}

// `stop` replaces a spawn already scheduled, so its delay starts afresh; without it, a call for
// the same entry is left to run. `shownow` asks for the next entry without its delay.
void SpawnPointController::SpawnMob(bool stop, bool shownow) {
  // The wish is raised here but not lowered: it lasts until SpawnEntry has dealt with an entry,
  // even if this call returns early.
  if (shownow) ShowNow = true;
  if (IsWaveOver()) {
    GameplayController::Instance()->OnCompleteWave();
    return;
  }
  const int cap = isFinalWave ? kFinalWaveSlotCap : kSlotCap;
  // At the cap nothing is scheduled, and the chain rests until SpawnMob is called again after a
  // slot is freed.
  if (UsingSpawnPointCount() >= cap) return;
  if (mobSpawned >= static_cast<int>(waveData.size())) return;
  const int index = mobSpawned;
  EnemyData& entry = waveData[static_cast<size_t>(index)];
  entry.spawned = true;
  if (stop) {
    KillPendingSpawn();
  } else if (PendingEntry() == index) {
    // Already on its way (a death during the revive scheduled it, then ReAttack asks
    // again): an entry is spawned once.
    return;
  } else {
    KillPendingSpawn();
  }
  const bool fieldEmpty = LiveEnemies().empty();
  // An entry with a time of 3 comes at once when ShowNow is set and no soldier lives, otherwise
  // after 3 s. A boss or miniboss does not count as filling the field here.
  const float delay = ShowNow && fieldEmpty ? 0.f : entry.time;
  pendingEntry_ = index;
  // The delay runs in scaled time, so it follows the game's time scale.
  TSpawnMob = DelayedCalls::After(this, delay, [this, index] { SpawnEntry(index); }, TimeMode::Scaled);
}

void SpawnPointController::SpawnEntry(int index) {
  // The call has run, so its handle and index are cleared first; otherwise SpawnMob would take
  // this entry for one still on its way.
  TSpawnMob = {};
  pendingEntry_ = -1;
  if (IsWaveOver()) {
    GameplayController::Instance()->OnCompleteWave();
    return;
  }
  // Drops a call whose entry is no longer the next one, so that no entry is skipped or made twice.
  if (index != mobSpawned || index >= static_cast<int>(waveData.size())) return;
  SpawnPoint* slot = GetRandomSpawnPoint(SpawnPointType::Both);
  if (slot == nullptr) {
    // The entry waits for the next death to schedule it again.
    Log::Warning(Log::Line("SpawnMob: no free slot for entry ", index, "; it waits for a death"));
    return;
  }
  const EnemyData& entry = waveData[static_cast<size_t>(index)];
  const Template* source = TemplateFor(entry.id);
  bool occupied = false;
  if (source == nullptr) {
    Log::Error(Log::Line("SpawnMob: no template for enemy ", entry.id, "; the entry is skipped"));
  } else if (IsBossId(entry.id)) {
    occupied = SpawnBoss(*source, *slot, entry);
  } else if (IsMiniBossId(entry.id)) {
    occupied = SpawnMiniBoss(*source, *slot, entry);
  } else {
    occupied = SpawnSoldier(*source, *slot, entry) != nullptr;
  }
  // Marked before SpawnMob below, whose cap check counts the occupied slots.
  if (occupied) slot->haveEnemy = true;
  // Advances for an entry that could not be made as well, so one bad id does not hold up the rest
  // of the wave.
  mobSpawned += 1;
  ShowNow = false;
  // ShowNow is down by now, so the next entry waits its own time.
  SpawnMob(false, false);
}

namespace {
// A copy of `source` under the slot and its controller; a template without one is logged and
// its copy removed.
template <class Controller>
std::pair<GameObject*, Controller*> MakeUnder(const Template& source, SpawnPoint& slot, const char* controllerName) {
  GameObject* root = GameObject::Instantiate(source, slot.transform());
  // The search includes inactive objects, so a template may keep its controller switched off.
  Controller* controller = root != nullptr ? root->GetComponentInChildren<Controller>(true) : nullptr;
  if (controller == nullptr) {
    Log::Error(Log::Line("SpawnMob: template ", source.name(), " has no ", controllerName, "; nothing is spawned"));
    // The returned root is then on its way out; callers test the controller before they touch the
    // root.
    if (root != nullptr) Object::Destroy(root);
  }
  return {root, controller};
}

// A boss or miniboss arrives: aiming is blocked, the warning shows (with the shield bar for
// the boss), the boss music plays.
void AnnounceArrival(bool boss) {
  // Whoever calls this must lift the block again; both arrivals below do so in their inner delayed
  // call.
  Shooter::Instance()->isShooting = true;
  if (BattleDisplay* display = GameplayController::Instance()->display.Get()) display->OnShowWarning(boss);
  SoundController::Instance()->PlayBGM("_bgBoss", true);
}
}  // namespace

// Leaves slot.haveEnemy to the caller, which sets it when the result is not null.
EnemyController* SpawnPointController::SpawnSoldier(const Template& source, SpawnPoint& slot, const EnemyData& entry) {
  auto [root, ec] = MakeUnder<EnemyController>(source, slot, "EnemyController");
  if (ec == nullptr) return nullptr;
  ec->SetupData(entry);
  CurrentEnemy.emplace_back(ec);
  slot.ec = ec;
  return ec;
}

bool SpawnPointController::SpawnBoss(const Template& source, SpawnPoint& slot, const EnemyData& entry) {
  auto [root, boss] = MakeUnder<BossController>(source, slot, "BossController");
  if (boss == nullptr) return false;
  AnnounceArrival(true);
  root->SetActive(false);
  boss->SetupData("b1");
  root->transform()->SetLocalPosition({0, 0});
  boss->isAttack = true;
  boss->SP = &slot;
  // Set while the boss is still hidden, so IsWaveOver already counts it.
  CurrentBoss = boss;
  // The boss's own calls: they die with it.
  const Ref<GameObject> shown(root);
  // Two delays in a row: the boss shows after kBossRevealSeconds, and aiming returns
  // kAimUnblockSeconds after that.
  DelayedCalls::After(boss, kBossRevealSeconds, [boss, shown, entry] {
    if (GameObject* go = shown.Get()) go->SetActive(true);
    boss->EnemyData = entry;
    DelayedCalls::After(boss, kAimUnblockSeconds, [] { Shooter::Instance()->isShooting = false; });
  });
  return true;
}

bool SpawnPointController::SpawnMiniBoss(const Template& source, SpawnPoint& slot, const EnemyData& entry) {
  auto [root, miniboss] = MakeUnder<MinibossController>(source, slot, "MinibossController");
  if (miniboss == nullptr) return false;
  AnnounceArrival(false);
  root->SetActive(false);
  // As with the boss, the reference holds the wave open through the hidden time.
  CurrentMiniBoss = miniboss;
  miniboss->EnemyData = entry;
  const Ref<GameObject> shown(root);
  const int level = entry.level;
  // The set-up waits for the reveal, so the landing is played in view. Until then the miniboss has
  // no stats.
  DelayedCalls::After(miniboss, kBossRevealSeconds, [miniboss, shown, level] {
    if (GameObject* go = shown.Get()) go->SetActive(true);
    miniboss->SetupData(level);
    DelayedCalls::After(miniboss, kAimUnblockSeconds, [] { Shooter::Instance()->isShooting = false; });
  });
  return true;
}

// Adds a soldier outside the wave's list. mobSpawned does not move, but the soldier joins
// CurrentEnemy, so the wave stays open while it lives.
void SpawnPointController::SpawnRandomMob() {
  if (CurrentAvailableEnemy.empty()) return;
  const std::string& id =
      CurrentAvailableEnemy[static_cast<size_t>(Random::Range(0, static_cast<int>(CurrentAvailableEnemy.size())))];
  const EnemyData entry(id, kMinionLevel);
  // The limit itself still passes: with a limit of 3, a minion comes at three used slots but not
  // at four.
  if (UsingSpawnPointCount() > kMinionSlotLimit) return;
  // Minions are soldiers only, whatever the list names.
  const bool soldierId = id.size() == 2 && id[0] == 'e' && id[1] >= '1' && id[1] <= '6';
  // An id such as "e2_1" gets the sword template, while its entry keeps the id it was drawn with.
  const Template* source = soldierId ? TemplateFor(id) : SwordEnemyPrefab;
  SpawnPoint* slot = GetRandomSpawnPoint(SpawnPointType::Both);
  if (source == nullptr || slot == nullptr) return;
  if (SpawnSoldier(*source, *slot, entry) != nullptr) slot->haveEnemy = true;
}

void SpawnPointController::StopAll() {
  for (EnemyController* ec : LiveEnemies()) ec->StopAll();
  StopAllRoutines();
  // mobSpawned stays where it is, so ReAttack goes on with the entry that was due.
  KillPendingSpawn();
  if (MinibossController* miniboss = CurrentMiniBoss.Get()) miniboss->StopAll();
}

void SpawnPointController::ReAttack() {
  if (IsWaveOver()) {
    GameplayController::Instance()->OnCompleteWave();
    return;
  }
  for (EnemyController* ec : LiveEnemies()) ec->ReAttack();
  // The marks are cleared throughout the list; SpawnMob below sets the one for the entry it
  // schedules.
  for (EnemyData& entry : waveData) entry.spawned = false;
  if (BossController* boss = CurrentBoss.Get()) {
    boss->Teleport();
    boss->Spawn();
  }
  if (MinibossController* miniboss = CurrentMiniBoss.Get()) miniboss->ResumeAll();
  // Without `stop`, a spawn that a death has scheduled in the meantime keeps its place.
  SpawnMob(false, true);
}

void SpawnPointController::KillAll() {
  for (EnemyController* ec : LiveEnemies()) Object::Destroy(ec->Root());
  CurrentEnemy.clear();
  KillPendingSpawn();
  // The arrival's overlay and bars go with them.
  if (CurrentBoss || CurrentMiniBoss)
    if (BattleDisplay* display = GameplayController::Instance()->display.Get()) display->ClearBossWarning();
  // Their timers stop first, so nothing of theirs runs between now and the destruction.
  if (BossController* boss = CurrentBoss.Get()) {
    boss->StopAll();
    Object::Destroy(SpawnPoint::RootOf(*boss));
  }
  if (MinibossController* miniboss = CurrentMiniBoss.Get()) {
    miniboss->StopAll();
    Object::Destroy(SpawnPoint::RootOf(*miniboss));
  }
  // Dropped last, because the warning check and the destruction above still read both references.
  CurrentBoss = nullptr;
  CurrentMiniBoss = nullptr;
}
