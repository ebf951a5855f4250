/*
 * Runs a checkpoint as a chain of steps. OnStart picks the checkpoint and stage, OnStartGame
 * resets or restores the run's counters and builds the waves, OnStartStage records the hero's
 * state and copies one stage's data, and OnStartWave hands a shuffled wave to the spawner. Each
 * step relies on the members the one before it has set, so they must run in this order. Drops are
 * decided before the enemies appear: MarkFinalWaveDrops writes them onto entries of the final
 * wave.
 */
#include "battle/GameplayController.h"

#include <algorithm>

#include "battle/PlayerController.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "tools/QBMaths.h"

namespace {
bool Hits(float chance) { return GameplayController::DropHits(Random::Range(0.f, 1.f), chance); }

// An equipped item dropping as a copy of itself, by its rarity.
float EquippedDropChance(Rarity rarity) {
  switch (rarity) {
    case Rarity::Common: return 0.15f;
    case Rarity::Uncommon: return 0.10f;
    case Rarity::Special: return 0.08f;
    case Rarity::Rare: return 0.05f;
    case Rarity::SuperRare: return 0.f;
  }
  // Reached only by a value outside the rarities listed above.
  return 0.f;
}

// The stage track's end marker: miniboss look for checkpoints 5, 10, 15, boss look for 20.
int LastStageLook(int checkpoint) {
  if (checkpoint == 5 || checkpoint == 10 || checkpoint == 15) return 1;
  if (checkpoint == 20) return 2;
  return 0;
}
}  // namespace

void GameplayController::Start() {
  currentCheckpoint = 1;
  currentStage = 0;
}

// ---------------------------------------------------------------- stars and combo

void GameplayController::SetStar(int& counter, StarConditionType type, int value) {
  // `value` is the new total, not an amount to add. The counter takes it whatever the chapter's
  // star type is, while AddQtyStar passes it to the display only when the type matches.
  counter = value;
  AddQtyStar(type, value);
}

void GameplayController::StarHeadShotCount(int value) { SetStar(StarHeadShotCount_, StarConditionType::Headshot, value); }
void GameplayController::StarRageCount(int value) { SetStar(StarRageCount_, StarConditionType::Rage, value); }
void GameplayController::StarResistantCount(int value) {
  SetStar(StarResistantCount_, StarConditionType::Resistant, value);
}
void GameplayController::StarAttackCount(int value) { SetStar(StarAttackCount_, StarConditionType::AttackCount, value); }
void GameplayController::StarGoldCount(int value) { SetStar(StarGoldCount_, StarConditionType::Gold, value); }

void GameplayController::AddQtyStar(StarConditionType type, int qty) {
  if (type != CurrentChapterStar.type) return;
  if (StarIngameDisplay* view = stars.Get()) view->AddQty(qty);
}

void GameplayController::HeadshotCount(int value) {
  _headshotCount = value;
  // Each call restarts the countdown. Left running, the previous timer would clear the new count
  // too early.
  DelayedCalls::Kill(TCountdownClearHeadShot);
  TCountdownClearHeadShot = DelayedCalls::After(this, kHeadshotComboSeconds, [this] { _headshotCount = 0; });
}

int GameplayController::MaxMonstersInStage() const {
  size_t entries = 0;
  for (const auto& wave : currentStageListData) entries += wave.size();
  return static_cast<int>(entries);
}

// `thresholds` are running totals and `max` is the last of them. Weights 20, 30 and 50 give 20, 50
// and 100, so a draw of 35 picks index 1. An empty list also gives 0, so the caller must check
// before indexing with it.
int GameplayController::GetIndexRandom(const std::vector<float>& thresholds, float max) {
  const float draw = Random::Range(0.f, max);
  for (size_t i = 0; i < thresholds.size(); ++i) {
    if (thresholds[i] >= draw) return static_cast<int>(i);
  }
  return 0;
}

// ---------------------------------------------------------------- entering a checkpoint

void GameplayController::OnStart(int checkpoint, bool iscontinue, const IngameData& data) {
  DataManager* store = DataManager::Instance();
  if (!store->DoneTut()) {
    // Marked as done before it is shown, so a tutorial that is broken off does not come again.
    store->DoneTut(true);
    if (BattleTutorial* first = tutorial.Get()) first->Show();
    Time::SetTimeScale(0);
  }
  SoundController::Instance()->PlayBGM("bgGamePlay", true);
  SoundController::Instance()->PrepareClips();
  PlayerController* hero = PlayerController::Instance();
  hero->StartGame(true);
  if (iscontinue) {
    currentCheckpoint = data.currentCheckpoint;
    currentStage = data.currentStage;
    showRevive = data.didRevive;
    // The saved data is applied after the ordinary start, so that start cannot overwrite it.
    hero->StartGameContinue(data);
  } else {
    currentCheckpoint = checkpoint;
    currentStage = 0;
  }
  // A number past the last checkpoint is quietly lowered to it, while one below 1 is logged first
  // and then raised.
  if (currentCheckpoint > kLastCheckpoint) currentCheckpoint = kLastCheckpoint;
  if (currentCheckpoint < 1) {
    Log::Warning(Log::Line("OnStart: checkpoint ", currentCheckpoint, " is played as checkpoint 1"));
    currentCheckpoint = 1;
  }
  // Set before the stage starts, because reward icons choose their sorting order by it.
  isIngame = true;
  OnStartGame(iscontinue, data);
}

// Turns level rules into concrete enemy entries: a group with a `quan` of 3 becomes three entries,
// each with its own drawn delay. The draws are made once per checkpoint, so a stage started again
// from checkpointData keeps the same delays.
std::vector<WaveData> GameplayController::BuildCheckpoint(const DataLevelNew& level) {
  std::vector<WaveData> stages;
  stages.reserve(level.stage.size());
  for (const DataLevelStageNew& stage : level.stage) {
    WaveData built;
    built.id = stage.id;
    for (const DataLevelWaveNew& wave : stage.wave) {
      // Probabilities 0.5, 0.3 and 0.2 become 0.5, 0.8 and 1.0; a draw of 0.6 then takes the
      // second delay. They need not add up to 1, since the draw runs up to `total`.
      std::vector<float> totals;
      float total = 0.f;
      for (const DataLevelWaveTimeNew& choice : wave.time) {
        total += choice.prob;
        totals.push_back(total);
      }
      std::vector<EnemyData> entries;
      for (const DataLevelWaveEnemyNew& group : wave.enemies) {
        for (int n = 0; n < group.quan; ++n) {
          const int index = GetIndexRandom(totals, total);
          // A wave without delay choices breaks the level rules; its enemies come without one.
          const float delay = wave.time.empty() ? 0.f : wave.time[static_cast<size_t>(index)].second;
          entries.emplace_back(group.id, group.level, delay);
        }
      }
      // Mixes the groups, which would otherwise come one after another.
      Constants::Shuffle(entries);
      built.ListMonster.push_back(std::move(entries));
    }
    built.piece = stage.piece;
    built.drop = stage.drop;
    built.skill = stage.skill;
    stages.push_back(std::move(built));
  }
  return stages;
}

void GameplayController::OnStartGame(bool isContinue, const IngameData& data) {
  DataManager* store = DataManager::Instance();
  if (BattleDisplay* view = display.Get()) {
    view->ShowInGameUI();
    // Tests the store's CheckPoint, not the one being played: replaying checkpoint 2 with a
    // CheckPoint of 8 still shows the zone.
    if (store->CheckPoint > 5) view->ShowManaSkillZone();
  }
  if (StageTrack* track = stageTrack.Get()) track->ShowLastStageCheckpoint(LastStageLook(currentCheckpoint));

  const auto& levels = GamePlayResource::Instance()->DataLevelNew;
  static const DataLevelNew kNoLevel;
  // The empty level stands in for a checkpoint the data does not have. It yields no stages, so
  // OnStartStage logs an error and starts no wave.
  const DataLevelNew* level = &kNoLevel;
  if (currentCheckpoint >= 1 && currentCheckpoint <= static_cast<int>(levels.size())) {
    level = &levels[static_cast<size_t>(currentCheckpoint - 1)];
  } else {
    Log::Error(Log::Line("OnStartGame: the level data has no checkpoint ", currentCheckpoint));
  }
  // Must be set before the star counters below, because AddQtyStar compares their type with it.
  CurrentChapterStar = level->star;
  if (StarIngameDisplay* view = stars.Get()) {
    for (int k = 0; k < 3; ++k) {
      // A star without a quantity in the level data is set up with 0.
      const int qty = k < static_cast<int>(CurrentChapterStar.qty.size()) ? CurrentChapterStar.qty[static_cast<size_t>(k)] : 0;
      view->SetupData(k, CurrentChapterStar.type, qty);
    }
    view->ShowStarIcon(CurrentChapterStar.type);
  }

  if (isContinue) {
    MaterialsGained = data.MaterialsGained;
    // A saved list that is too short is filled up with zeros and one that is too long is cut, so
    // there is one count per category.
    MaterialsGained.resize(kCategoryCount, 0);
    ItemsGained = data.ItemsGained;
    if (BattleDisplay* view = display.Get()) view->SetTxtGold(Constants::FormatNum(store->InGameGold()));
    // Restored through the setters rather than by assignment, so the display receives the saved
    // count as well.
    StarAttackCount(data.starAttackCount);
    StarHeadShotCount(data.starHeadshotCount);
    StarResistantCount(data.starResistantCount);
    StarRageCount(data.starRageCount);
    StarGoldCount(data.starGoldCount);
  } else {
    store->InGameGold(0);
    store->InGameGem(0);
    StarHeadShotCount_ = StarRageCount_ = StarResistantCount_ = StarAttackCount_ = StarGoldCount_ = 0;
    // Sends 0 for each type and lets AddQtyStar pass on the one in play. The loop relies on Gold
    // being the last type; one added after it would be left out.
    for (int type = 0; type <= static_cast<int>(StarConditionType::Gold); ++type)
      AddQtyStar(static_cast<StarConditionType>(type), 0);
    store->PiggyBankData.GemCollectedInGame = 0;
    MaterialsGained = {0, 0, 0, 0};
    ItemsGained.clear();
    SpawnPointController* spawner = SpawnPointController::Instance();
    for (const Ref<SpawnPoint>& slot : spawner->SpawnPoints) {
      // A fresh run must not begin with what an earlier run left at the spawn points.
      if (SpawnPoint* point = slot.Get()) point->Clear();
    }
    spawner->mobSpawned = 0;
  }

  checkpointData = BuildCheckpoint(*level);
  maxStage = static_cast<int>(checkpointData.size());
  OnStartStage();
}

// ---------------------------------------------------------------- stages and waves

void GameplayController::OnStartStage() {
  DataManager* store = DataManager::Instance();
  PlayerController* hero = PlayerController::Instance();
  if (StarIngameDisplay* view = stars.Get()) {
    view->PauseResumeStarIngame(true);
    view->PauseResumeStarIngame(false);
  }
  if (BattleAds* gate = ads.Get()) gate->ShowBanner();
  if (BattleDisplay* view = display.Get()) {
    for (int i = 0; i < kSkillSlots; ++i) {
      if (static_cast<int>(store->UsedSkill.size()) > i) {
        // A slot is shown only if UsedSkill has an entry for it. With two entries, slots 0 and 1
        // are shown and slot 2 is hidden, where Bounce merely fills the argument.
        view->SetupIngameSkillInventory(i, static_cast<ManaSkillType>(store->UsedSkill[static_cast<size_t>(i)]), true,
                                        false, false);
      } else {
        view->SetupIngameSkillInventory(i, ManaSkillType::Bounce, false, false, false);
      }
    }
  }
  if (GameObject* idle = hero->ManaSkillIdleEffect.Get()) idle->SetActive(false);
  hero->ManaSkillEffectType = ProjectileEffectType::None;

  GamePlayResource* hub = GamePlayResource::Instance();
  const int firstStage = hub->GetStartStage(currentCheckpoint);
  // The logged number counts across checkpoints: a first stage of 11 and a currentStage of 2 give
  // "lv13".
  Services::Get().Events().LogEvent("StartPlay", "stage", "lv" + std::to_string(firstStage + currentStage));

  // The hero's values are recorded before the first wave, so they hold nothing lost or gained in
  // this stage.
  hpBeforeStage = hero->hp;
  armorDefBeforeStage = hero->armorDef();
  helmetDefBeforeStage = hero->helmetDef();
  shieldDefBeforeStage = hero->shieldDef();
  maxHpBeforeStage = hero->maxhp;
  increaseGemBeforeStage = hero->increaseMaterial;
  increaseGoldBeforeStage = hero->increaseGold;
  decreaseDmgBeforeStage = hero->decreasedmg;
  didRevive = showRevive;

  if (StageTrack* track = stageTrack.Get())
    track->UpdateStageCheckpoint(
        StageTrackView::For(firstStage, hub->GetTotalStageInCheckpoint(currentCheckpoint), currentStage));
  // Shots still in the air from the previous stage must not hit the hero in this one.
  hero->RemoveAllEnemyProjectile();

  currentIngameGold = 0;
  goldCount = 0;
  ListGoldIngame.clear();
  ListPieceInGame.clear();
  ListEquipInGame.clear();
  if (GameObject* panel = PanelNext.Get()) panel->SetActive(false);
  havePieceDrop = hasClearLevel = finalWave = false;
  currentMonsterKilled = 0;
  currentWave = 0;

  // Checked only after the resets above, so a refused stage leaves clean counters. The emptied
  // list makes OnStartWave refuse as well.
  if (currentStage < 0 || currentStage >= static_cast<int>(checkpointData.size())) {
    Log::Error(Log::Line("OnStartStage: checkpoint ", currentCheckpoint, " has no stage ", currentStage));
    currentStageListData.clear();
    return;
  }
  const WaveData& stage = checkpointData[static_cast<size_t>(currentStage)];
  // The stage works on a copy, so checkpointData stays unchanged and the stage can be started from
  // it again.
  currentStageListData = stage.ListMonster;
  ItemDropData = stage.drop;
  PieceDropData = QBMaths::Clone(stage.piece);
  SkillDropData = QBMaths::Clone(stage.skill);
  // Counts the entries of currentStageListData, so it must follow the copy above. Waves of 3, 4
  // and 5 enemies give 12.
  maxMonstersInStage = MaxMonstersInStage();
  SpawnPointController::Instance()->isFinalWave = false;
  if (BattleDisplay* view = display.Get()) view->SetStageFill(1.f);

  // In a checkpoint with a single stage both quests advance.
  if (currentStage == 0) store->CheckQuestAndIncrease("PLAY_FIRST_STAGE", 1);
  if (currentStage + 1 == static_cast<int>(checkpointData.size())) store->CheckQuestAndIncrease("PLAY_LAST_STAGE", 1);
  OnStartWave();
}

void GameplayController::OnStartWave() {
  if (currentWave < 0 || currentWave >= static_cast<int>(currentStageListData.size())) {
    Log::Error(Log::Line("OnStartWave: the stage has no wave ", currentWave));
    return;
  }
  currentWaveListData = currentStageListData[static_cast<size_t>(currentWave)];
  // Shuffled before the first delay is cleared and the drops are marked, so both fall on enemies
  // in their final order.
  Constants::Shuffle(currentWaveListData);
  for (EnemyData& entry : currentWaveListData) {
    // Entries start without spawn or drop marks, so nothing from an earlier attempt at the wave is
    // carried along.
    entry.spawned = entry.dropMaterial = entry.dropEquip = entry.dropSkill = false;
    entry.equipDropId.clear();
  }
  // The first enemy comes at once.
  if (!currentWaveListData.empty()) currentWaveListData.front().time = 0.f;
  if (currentWave + 1 == static_cast<int>(currentStageListData.size())) {
    finalWave = true;
    // Must come before StartWave, which receives the marked entries.
    MarkFinalWaveDrops();
  }
  SpawnPointController::Instance()->StartWave(currentWaveListData, finalWave);
}

void GameplayController::MarkFinalWaveDrops() {
  // front() and back() below need at least one entry.
  if (currentWaveListData.empty()) return;
  DataManager* store = DataManager::Instance();
  EnemyData& first = currentWaveListData.front();
  // In a wave of one enemy, `first` and `last` are the same entry, which then carries the skill,
  // the piece and the equipment together.
  EnemyData& last = currentWaveListData.back();

  // A stage without a piece rule gets a default one, so the pointer can be read from here on.
  if (!PieceDropData) PieceDropData = std::make_shared<::PieceDropData>();
  if (Hits(PieceDropData->prob)) last.dropMaterial = true;

  if (SkillDropData) {
    // Until the mana-skill tutorial is done the drop is certain, whatever the draw gives, provided
    // the stage has a skill rule.
    if (Hits(SkillDropData->prob) || !store->TutManaSkillDone) {
      first.dropSkill = true;
      first.skillType = SkillDropData->type;
    }
  }

  // Leaving here also skips the copy of an equipped item at the end.
  if (currentCheckpoint < store->CheckPoint) return;  // equipment drops only at the frontier
  const DataItemInventory& catalogue = GamePlayResource::Instance()->DataItemInventory;
  if (ItemDropData) {
    for (const ::ItemDropData& rule : *ItemDropData) {
      // Each rule draws for itself, so the last enemy can carry several items.
      if (!Hits(rule.chance)) continue;
      const auto& looted = store->EquipDropLooted;
      // An item already listed as looted does not drop again by a rule.
      if (std::find(looted.begin(), looted.end(), rule.eqid) != looted.end()) continue;
      if (catalogue.FindBase(rule.eqid) == nullptr) continue;
      // Two rules naming one item drop it once.
      const bool already = std::any_of(last.equipDropId.begin(), last.equipDropId.end(),
                                       [&](const ItemInventory& item) { return item.ID == rule.eqid; });
      if (already) continue;
      if (std::optional<ItemInventory> item = store->GetItemInventoryByID(rule.eqid)) {
        last.dropEquip = true;
        last.equipDropId.push_back(std::move(*item));
      }
    }
  }
  std::vector<const ItemInventory*> equipped;
  for (Category slot : {Category::Armor, Category::Shield, Category::Weapon, Category::Helmet}) {
    if (const ItemInventory* item = store->GetEquippedItem(static_cast<int>(slot))) equipped.push_back(item);
  }
  if (equipped.empty()) return;
  // One filled slot is picked first and only its item is drawn for, so wearing more equipment does
  // not add further draws.
  const ItemInventory* picked = QBMaths::GetRandomNoDuplicate(equipped, 1).front();
  // A Rare item has a chance of 0.05, and it drops only while the count for its ID and rarity is
  // at most 2; from 3 on no further copy comes this way.
  if (Hits(EquippedDropChance(picked->Rarity)) && store->GetItemCount(picked->ID, picked->Rarity) <= 2) {
    last.dropEquip = true;
    last.equipDropId.push_back(*picked);
  }
}
