// A whole checkpoint played through the real game: entered from the menu's way in, its
// waves spawned with their delays, the enemies killed, the stage cleared, the coins booked,
// the frontier advanced and the record saved on the way back to the menu.
#include <cmath>

#include "BattleFixture.h"
#include "data/Constants.h"
#include "platform/io/Preferences.h"

namespace {
// Steps frame by frame until the spawner has brought `count` entries of the wave, noting
// the scaled time of each arrival.
std::vector<double> SpawnTimes(GameHarness& game, int count) {
  std::vector<double> times;
  int seen = SpawnPointController::Instance()->mobSpawned;
  for (int frame = 0; frame < 60 * 20 && static_cast<int>(times.size()) < count; ++frame) {
    game.Frames(1);
    const int now = SpawnPointController::Instance()->mobSpawned;
    for (; seen < now; ++seen) times.push_back(Time::time());
  }
  return times;
}

TEST_F(BattleTest, CheckpointOneIsPlayedFromTheMenuToTheSavedRecord) {
  Boot();
  store()->Gold = 100;
  const int staminaBefore = store()->Stamina();
  ASSERT_TRUE(UIController::Instance()->OnPlayAtCheckpoint(1, false, IngameData{}));
  EXPECT_EQ(store()->Stamina(), staminaBefore - UIController::kStaminaPerBattle);
  WaitForBattle();
  EXPECT_EQ(battle()->maxStage, 1);
  ASSERT_EQ(battle()->currentStageListData.size(), 2u) << "checkpoint 1 has two waves";
  EXPECT_EQ(battle()->currentStageListData[0].size(), 3u);
  EXPECT_EQ(battle()->currentStageListData[1].size(), 4u);
  for (const auto& wave : battle()->currentStageListData)
    for (const EnemyData& entry : wave) EXPECT_TRUE(entry.time == 3.f || entry.time == 4.f) << entry.time;
  EXPECT_EQ(screens->inGameUI, 1);
  EXPECT_EQ(screens->lastStageLooks, std::vector<int>{0});

  int paid = 0;
  size_t entriesKilled = 0;
  for (int wave = 0; wave < 2; ++wave) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    const std::vector<EnemyData> entries = spawner()->waveData;
    EXPECT_EQ(battle()->finalWave, wave == 1);
    EXPECT_EQ(spawner()->isFinalWave, wave == 1);
    const double started = Time::time();
    const std::vector<double> times = SpawnTimes(game(), static_cast<int>(entries.size()));
    ASSERT_EQ(times.size(), entries.size());
    EXPECT_LE(times[0] - started, 2.5 / 60) << "the first entry comes at once";
    for (size_t i = 1; i < times.size(); ++i)
      EXPECT_NEAR(times[i] - times[i - 1], entries[i].time, 1.5 / 60) << "entry " << i << " waits its own delay";
    ASSERT_EQ(Live().size(), entries.size());
    // Each soldier stands in a slot of its own.
    std::set<SpawnPoint*> slots;
    for (EnemyController* ec : Live()) slots.insert(ec->CurrentSpawnPoint.Get());
    EXPECT_EQ(slots.size(), entries.size());
    EXPECT_EQ(spawner()->UsingSpawnPointCount(), static_cast<int>(entries.size()));
    // Each death books its gold into the run: twice a soldier's gold for a kill at one hit.
    for (EnemyController* ec : Live()) paid += 2 * ec->gold;
    entriesKilled += entries.size();
    // The last death ends the wave and starts the next at once.
    KillLive();
  }
  game().Frames(2);

  EXPECT_TRUE(battle()->hasClearLevel);
  EXPECT_EQ(battle()->currentStage, 1);
  ASSERT_GT(paid, 0);
  EXPECT_EQ(battle()->currentIngameGold, paid);
  EXPECT_EQ(store()->Gold, 100 + paid) << "the stage's coins are booked at the clear";
  EXPECT_EQ(store()->MaxStage(), 1);
  // Each death left a coin lying; the clear sends them to the counter, and the last one to
  // land starts the count-up.
  EXPECT_EQ(battle()->ListGoldIngame.size(), entriesKilled);
  EXPECT_TRUE(screens->countUps.empty()) << "the coins fly first";
  game().Wait(2);
  EXPECT_EQ(battle()->goldCount, static_cast<int>(entriesKilled));
  EXPECT_EQ(screens->countUps, std::vector<int>{paid});
  ASSERT_EQ(Events("Win").size(), 1u);
  EXPECT_EQ(Events("Win")[0]["stage"], "lv0");
  EXPECT_EQ(spawner()->UsingSpawnPointCount(), 0) << "every death freed its slot";

  // The count-up's result is the won checkpoint; its tap goes on and back to the menu.
  battle()->OnNextCheckPoint();
  EXPECT_EQ(store()->CheckPoint, 2);
  game().Wait(1);
  EXPECT_NE(GameplayController::Existing(), nullptr) << "the main scene was loaded again";
  const auto record = nlohmann::json::parse(Preferences::GetString(Constants::PP_PLAYER_DATA));
  EXPECT_EQ(record["CheckPoint"], 2);
  EXPECT_EQ(record["_MaxStage"], 0);
  EXPECT_EQ(record["Gold"], 100 + paid);
  EXPECT_EQ(record["IsIngame"], false);
  EXPECT_EQ(record["StageReached"][0], 0) << "the chapter's stage mark moved from -1";
  EXPECT_EQ(record["FirstTime"], false);
}

TEST_F(BattleTest, ASaveMidBattleKeepsTheStageStartSnapshotAndAResumeRestoresIt) {
  Boot();
  Enter(2);
  PlayerController* player = hero();
  battle()->StarHeadShotCount(3);
  battle()->StarGoldCount(40);
  battle()->MaterialsGained = {1, 0, 2, 0};
  battle()->showRevive = true;
  player->ChanceFireSkill = 0.1f;
  // The stage is cleared and the next one begins with the hero hurt and a bonus won.
  game().Frames(2);
  spawner()->KillAll();
  spawner()->mobSpawned = static_cast<int>(spawner()->waveData.size());
  battle()->currentWave = static_cast<int>(battle()->currentStageListData.size()) - 1;
  battle()->OnCompleteWave();
  ASSERT_EQ(battle()->currentStage, 1);
  player->hp = 321;
  player->increaseGold = 0.25f;
  battle()->OnStartStage();
  player->hp = 10;  // hurt again later in the stage: the save keeps the stage's start
  store()->Save();

  const auto record = nlohmann::json::parse(Preferences::GetString(Constants::PP_PLAYER_DATA));
  ASSERT_EQ(record["IsIngame"], true);
  const auto& snapshot = record["IngameData"];
  EXPECT_EQ(snapshot["currentCheckpoint"], 2);
  EXPECT_EQ(snapshot["currentStage"], 1);
  EXPECT_EQ(snapshot["hpBeforeStage"], 321);
  EXPECT_FLOAT_EQ(snapshot["increaseGoldBeforeStage"].get<float>(), 0.25f);
  EXPECT_EQ(snapshot["didRevive"], true);
  EXPECT_EQ(snapshot["starHeadshotCount"], 3);
  EXPECT_EQ(snapshot["starGoldCount"], 40);
  EXPECT_EQ(snapshot["MaterialsGained"], nlohmann::json({1, 0, 2, 0}));
  EXPECT_FLOAT_EQ(snapshot["chanceFire"].get<float>(), 0.1f);

  // Resumed in a new scene: the stage's start, the spent revive and the counters come back.
  IngameData saved;
  saved.currentCheckpoint = 2;
  saved.currentStage = 1;
  saved.hpBeforeStage = 321;
  saved.maxHpBeforeStage = 500;
  saved.didRevive = true;
  saved.starHeadshotCount = 3;
  saved.MaterialsGained = {1, 0, 2, 0};
  battle()->showRevive = false;
  battle()->OnStart(1, true, saved);
  EXPECT_EQ(battle()->currentCheckpoint, 2);
  EXPECT_EQ(battle()->currentStage, 1);
  EXPECT_TRUE(battle()->showRevive);
  EXPECT_EQ(player->hp, 321);
  EXPECT_EQ(battle()->StarHeadShotCount(), 3);
  EXPECT_EQ(battle()->MaterialsGained, (std::vector<int>{1, 0, 2, 0}));
}

TEST_F(BattleTest, TheRetryButtonSavesBeforeItReloads) {
  Boot();
  Enter(2);
  store()->Gold = 777;
  const Ref<GameplayController> before(battle());
  Shooter::Instance()->OnRetryButton();
  game().Wait(1);
  EXPECT_EQ(before.Get(), nullptr) << "the scene was reloaded";
  const auto record = nlohmann::json::parse(Preferences::GetString(Constants::PP_PLAYER_DATA));
  EXPECT_EQ(record["Gold"], 777) << "nothing since the last save is lost";
  EXPECT_EQ(record["IsIngame"], false) << "the reload leaves the battle, so no resume is offered";
}

TEST_F(BattleTest, TheHerosDeathStopsTheWaveThenOffersTheReviveOnceThenTheResult) {
  Boot();
  Enter(3);
  game().Frames(2);
  ASSERT_FALSE(Live().empty());
  hero()->Dead();
  EXPECT_EQ(spawner()->PendingEntry(), -1) << "the spawner stops at the death";
  game().Wait(2.9);
  EXPECT_EQ(screens->reviveOffers, 0);
  game().Wait(0.2);
  EXPECT_EQ(screens->reviveOffers, 1);
  EXPECT_TRUE(battle()->showRevive);
  // Revived (the hero's side), then dead again: the offer is spent.
  hero()->dead = false;
  spawner()->ReAttack();
  hero()->Dead();
  game().Wait(3.1);
  EXPECT_EQ(screens->reviveOffers, 1);
  EXPECT_EQ(screens->results, std::vector<bool>{true});
}
}  // namespace
