// The battle driver's second half: the end of a wave, the stage clear with its difficulty
// adaptation, the way on after a won checkpoint, the way back to the menu, the retry in
// place and the snapshot a save takes.
#include "battle/FylingCoinGem.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/Shooter.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "state/DataManager.h"
#include "tools/SmartPool.h"

// Called once for each finished wave. In a stage of three waves the reports take currentWave from
// 0 to 1 and from 1 to 2, starting the next wave each time; the third makes it 3, which equals the
// list's size, so the stage is cleared instead. A dead hero's report changes nothing.
void GameplayController::OnCompleteWave() {
  // The spawner reports again after a revive.
  if (PlayerController::Instance()->dead) return;
  currentWave += 1;
  if (currentWave < static_cast<int>(currentStageListData.size())) {
    OnStartWave();
    return;
  }
  // Logged before ClearLevel raises currentStage, so the name carries the 0-based stage just won:
  // the first stage reports "lv0".
  Services::Get().Events().LogEvent("Win", "stage", "lv" + std::to_string(currentStage));
  ClearLevel();
}

void GameplayController::ClearLevel() {
  // The flag makes the clear happen once. A second pass would advance the stage again and pay
  // currentIngameGold into the store twice.
  if (hasClearLevel || PlayerController::Instance()->dead) return;
  hasClearLevel = true;
  currentStage += 1;
  for (auto* list : {&ListGoldIngame, &ListEquipInGame, &ListPieceInGame}) {
    for (const Ref<FylingCoinGem>& pickup : *list) {
      if (FylingCoinGem* flying = pickup.Get()) flying->DoCoinEffect();
    }
  }
  if (StarIngameDisplay* view = stars.Get()) view->PauseResumeStarIngame(true);
  if (BattleAds* gate = ads.Get()) gate->HideBanner();

  DataManager* store = DataManager::Instance();
  // The plain field: the coins were reported as they were won.
  store->Gold += currentIngameGold;
  store->CheckQuestAndIncrease("CLEAR_STAGES_10", 1);
  store->DifficultLoseCount(0);
  // currentStage was raised above, so it now counts cleared stages: clearing index 2 gives 3,
  // which replaces a stored 2 but not a stored 4. Replaying an earlier checkpoint leaves the
  // record alone, since it belongs to the frontier checkpoint.
  if (store->MaxStage() < currentStage && currentCheckpoint == store->CheckPoint) store->MaxStage(currentStage);
  store->DifficultLoseRow = false;
  // Must run before attackCount is zeroed below, because it judges this stage by that count.
  AdaptDifficulty();

  attackCount = 0;
  PlayerController* hero = PlayerController::Instance();
  hero->ManaSkillEffectType = ProjectileEffectType::None;
  if (GameObject* effect = hero->ManaSkillEffect.Get()) effect->SetActive(false);

  // The count-up follows the landing of the stage's last coin; a stage that left no coin to
  // land counts up at once instead of waiting for ever.
  if (ListGoldIngame.empty()) {
    if (BattleDisplay* view = display.Get()) view->IncreaseInGameGold(currentIngameGold);
  }
}

// Raises the difficulty for a run of good clears. A first good clear only adds to the win count;
// once DifficultWinRow2 is set, the next one adds DifWinRage, adds to the win count and hands over
// to DifficultWinRow, under which later good clears add DifWinRage alone. Any other clear ends the
// run through reset, which leaves DifficultCount as it was.
void GameplayController::AdaptDifficulty() {
  DataManager* store = DataManager::Instance();
  const DifficultConfig& config = store->Difficulty();
  const int frontier = store->CheckPoint;
  const auto reset = [store] {
    store->DifficultWinRow = false;
    store->DifficultWinRow2 = false;
    store->DifficultWinCount(0);
  };
  // Reaching either start is enough to go on. With starts of 5 and 10, frontier 4 resets and
  // leaves, frontier 7 uses DifWinCount and frontier 10 uses DifWinCount2.
  if (frontier < config.DifWinStart && frontier < config.DifWinStart2) {
    reset();
    return;
  }
  const int threshold = frontier >= config.DifWinStart2 ? config.DifWinCount2 : config.DifWinCount;
  // The limit is inclusive: with a threshold of 3, an attackCount of 3 is still good and 4 is not.
  // Stages of an already beaten checkpoint never count as good.
  const bool goodClear = currentCheckpoint == frontier && attackCount <= threshold;
  if (!goodClear) {
    reset();
  } else if (store->DifficultWinRow2) {
    store->DifficultCount(store->DifficultCount() + config.DifWinRage);
    store->DifficultWinCount(store->DifficultWinCount() + 1);
    store->DifficultWinRow = true;
    store->DifficultWinRow2 = false;
  } else if (store->DifficultWinRow) {
    store->DifficultCount(store->DifficultCount() + config.DifWinRage);
  } else {
    store->DifficultWinCount(store->DifficultWinCount() + 1);
    if (store->DifficultWinCount() == 0) store->DifficultWinRow2 = true;
  }
}

// ---------------------------------------------------------------- leaving

void GameplayController::OnNextCheckPoint() {
  DataManager* store = DataManager::Instance();
  // Winning a checkpoint behind the frontier skips the whole block and just goes back to the menu.
  if (currentCheckpoint >= store->CheckPoint) {
    // The frontier moves by one and stops at kLastCheckpoint: 19 becomes 20, and 20 stays 20.
    store->CheckPoint = std::min(store->CheckPoint + 1, kLastCheckpoint);
    store->MaxStage(0);
    // Chapter is used as an index, so a value outside StageReached is skipped rather than written
    // past the vector's end.
    if (store->Chapter >= 0 && store->Chapter < static_cast<int>(store->StageReached.size()))
      store->StageReached[static_cast<size_t>(store->Chapter)] += 1;
    store->CountShowStarterPack = 0;
    currentCheckpoint += 1;
  }
  ReloadScene();
}

void GameplayController::ReloadScene() {
  if (BattleAds* gate = ads.Get()) gate->HideBanner();
  // The interstitial is asked for before the return to the menu starts, and for this one user
  // property only; other users go straight on.
  if (DataManager::Instance()->UserPropertyType == UserPropertyType::ForeverFish) {
    if (BattleAds* gate = ads.Get()) gate->ShowInterstitial();
  }
  LoadMainMenu();
}

void GameplayController::LoadMainMenu() {
  // The overlay saves and reloads; the scene always holds one (unseen without its layout).
  if (LoadingOverlay* overlay = loading.Get()) {
    overlay->LoadingMainMenu();
    return;
  }
  Log::Error("Back to the menu: the scene has no loading overlay; the battle stays");
}

// ---------------------------------------------------------------- retry in place

void GameplayController::Retry() {
  // The abandoned attempt's hand-off to the revive offer, and an offer already open, end
  // here: neither may act on the new attempt.
  Shooter::Instance()->CancelRetryPanel();
  if (ReviveOffer* offer = revive.Get()) offer->OnClose();
  // A second call restarts the sequence from its top. Left running, the older routine would call
  // OnStart as well and empty retry_ while the newer one was still at work.
  if (retry_) StopRoutine(retry_);
  retry_ = StartRoutine(IRetry());
}

// Drops what the abandoned attempt left on the hero and on this controller. The two delayed calls
// are killed before their handles are emptied, since an emptied handle could no longer stop a call
// due in the new attempt.
void GameplayController::ResetRunForRetry() {
  PlayerController* hero = PlayerController::Instance();
  hero->decreasedmg = 0.f;
  hero->increaseGold = 0.f;
  hero->increaseMaterial = 0.f;
  hero->GachaEffectType = ProjectileEffectType::None;
  DelayedCalls::Kill(hero->TCountdownClearHeadShot);
  hero->TCountdownClearHeadShot = {};
  if (GameObject* rage = hero->MultishotEffect.Get()) rage->SetActive(false);
  DelayedCalls::Kill(TCountdownClearHeadShot);
  TCountdownClearHeadShot = {};
  // Written directly: the HeadshotCount setter would start a new reset countdown.
  _headshotCount = 0;
  attackCount = 0;
}

// Spreads the restart over several frames. Pickups and enemies go first, then the run's values,
// and then OnStart enters the same checkpoint as a fresh one, with an empty snapshot. The gold and
// gem counters and their text are zeroed after that.
Routine GameplayController::IRetry() {
  ClearStuffs();
  co_await NextFrame();
  co_await NextFrame();
  SpawnPointController::Instance()->KillAll();
  co_await NextFrame();
  ResetRunForRetry();
  OnStart(currentCheckpoint, false, IngameData{});
  co_await NextFrame();
  co_await NextFrame();
  if (BattleDisplay* view = display.Get()) view->SetHPProgress();
  co_await NextFrame();
  currentIngameGold = 0;
  co_await NextFrame();
  DataManager::Instance()->InGameGem(0);
  co_await NextFrame();
  DataManager::Instance()->InGameGold(0);
  co_await NextFrame();
  if (BattleDisplay* view = display.Get()) view->SetTxtGold("0");
  // Emptied last, so IsRetrying stays true until the gold text has been reset too.
  retry_ = {};
}

// References whose pickup no longer exists are skipped. This loop does not itself remove entries
// from the three lists.
void GameplayController::ClearStuffs() {
  SmartPool* pool = SmartPool::Instance();
  for (auto* list : {&ListGoldIngame, &ListPieceInGame, &ListEquipInGame}) {
    for (const Ref<FylingCoinGem>& pickup : *list) {
      if (FylingCoinGem* item = pickup.Get()) pool->Despawn(item->gameObject());
    }
  }
}

// ---------------------------------------------------------------- the save's snapshot

void GameplayController::FillIngameData(IngameData& data) const {
  // After a clear currentStage already names the next stage, so a snapshot taken then points past
  // the one just won.
  data.currentCheckpoint = currentCheckpoint;
  data.currentStage = currentStage;
  data.hpBeforeStage = hpBeforeStage;
  data.armorDefBeforeStage = armorDefBeforeStage;
  data.helmetDefBeforeStage = helmetDefBeforeStage;
  data.shieldDefBeforeStage = shieldDefBeforeStage;
  data.maxHpBeforeStage = maxHpBeforeStage;
  data.increaseGoldBeforeStage = increaseGoldBeforeStage;
  data.increaseGemBeforeStage = increaseGemBeforeStage;
  data.decreaseDmgBeforeStage = decreaseDmgBeforeStage;
  data.didRevive = didRevive;
  data.ItemsGained = ItemsGained;
  data.MaterialsGained = MaterialsGained;
  data.starHeadshotCount = StarHeadShotCount_;
  data.starRageCount = StarRageCount_;
  data.starResistantCount = StarResistantCount_;
  data.starAttackCount = StarAttackCount_;
  data.starGoldCount = StarGoldCount_;
  // The chances won in this run; the gear's come back with the gear on resuming.
  const PlayerController* hero = PlayerController::Existing();
  // Without a hero the fields below keep what the caller put in them; everything above is already
  // filled.
  if (hero == nullptr) return;
  data.chanceFreeze = hero->ChanceFreezeSkill;
  data.chanceLightning = hero->ChanceLightningSkill;
  data.chanceFire = hero->ChanceFireSkill;
  data.chanceBounce = hero->ChanceBounceSkill;
  data.chanceDouble = hero->ChanceDoubleSkill;
  data.chanceMulti = hero->ChanceMultiSkill;
  data.firerate = hero->firerate;
  data.damage = hero->Damage;
}
