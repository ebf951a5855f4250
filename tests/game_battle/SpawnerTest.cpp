// The wave spawner inside a running battle: slot caps, delays restarted and skipped by
// deaths, the boss and miniboss arrivals, the hero's death and revive, the retry's removal,
// the boss's minions and the lookups.
#include <algorithm>

#include "BattleFixture.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/MinibossController.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Templates.h"

namespace {
// Entries whose level marks their place in the wave.
std::vector<EnemyData> Wave(const std::vector<float>& delays, const std::string& id = "e1") {
  // Levels run from 1 in list order: Wave({0.f, 0.1f, 2.f}) gives levels 1, 2 and 3, all with the
  // same id, so a live enemy's level tells which entry it came from.
  std::vector<EnemyData> wave;
  for (size_t i = 0; i < delays.size(); ++i) wave.emplace_back(id, static_cast<int>(i) + 1, delays[i]);
  return wave;
}

// Sorted, so a comparison does not depend on the order in which Live() returns the enemies.
std::vector<int> LiveLevels() {
  std::vector<int> levels;
  for (EnemyController* ec : BattleTest::Live()) levels.push_back(ec->EnemyData.level);
  std::sort(levels.begin(), levels.end());
  return levels;
}

// Each test that needs a wave starts through Play, which replaces the battle's own wave with one
// whose entries and delays the test knows. Time then moves only through game().Wait and
// game().Frames.
class SpawnerTest : public BattleTest {
 protected:
  // A battle is running; its field is cleared and the spawner is handed `wave` instead.
  void Play(std::vector<EnemyData> wave, bool final = false) {
    // The battle is booted anew on each call, so a test may call Play once per pass of a loop.
    Boot();
    Enter(1);
    spawner()->KillAll();
    // The slots are cleared one by one as well, so the counts of used slots start without
    // leftovers from the battle's own wave.
    for (const auto& slot : spawner()->SpawnPoints) slot->Clear();
    // One frame runs between the clearing and the new wave, so nothing the removal leaves to the
    // next frame is mixed with the new entries.
    game().Frames(1);
    spawner()->StartWave(std::move(wave), final);
  }
};

TEST_F(SpawnerTest, OccupiedSlotsAreCappedAtFiveAndSixteenOnTheFinalWave) {
  for (const bool final : {false, true}) {
    SCOPED_TRACE(final ? "final wave" : "wave");
    // The caps are read from the controller's constants, so the expectations below follow them
    // when they change.
    const int cap = final ? SpawnPointController::kFinalWaveSlotCap : SpawnPointController::kSlotCap;
    // Twenty entries are more than either cap, and at 0.1 s apart even the final wave fills up in
    // under 2 s, well within the 4 s wait.
    Play(Wave(std::vector<float>(20, 0.1f)), final);
    game().Wait(4);
    EXPECT_EQ(spawner()->UsingSpawnPointCount(), cap);
    EXPECT_EQ(spawner()->mobSpawned, cap);
    EXPECT_EQ(spawner()->PendingEntry(), -1) << "nothing is scheduled while the cap is reached";
    Live().front()->Dead(false, false);
    // PendingEntry counts from 0: with a cap of 5, entries 0 to 4 have come, so the next index is
    // 5, the cap itself.
    EXPECT_EQ(spawner()->PendingEntry(), cap) << "a death schedules the next entry";
    game().Wait(0.2);
    EXPECT_EQ(spawner()->UsingSpawnPointCount(), cap);
    EXPECT_EQ(spawner()->mobSpawned, cap + 1);
  }
}

TEST_F(SpawnerTest, ADeathRestartsThePendingDelayAndAnEmptyFieldBringsTheNextAtOnce) {
  // Entries 1 and 2 are out after about 0.1 s, and entry 3's 2 s start counting there.
  Play(Wave({0.f, 0.1f, 2.f, 5.f}));
  game().Wait(0.3);
  ASSERT_EQ(LiveLevels(), (std::vector<int>{1, 2}));
  // About 1.4 of entry 3's 2 s have now passed. Without a restart it would come some 0.6 s after
  // the death, well inside the 1.9 s wait that follows.
  game().Wait(1.2);
  Live().front()->Dead(false, false);  // one soldier is left: entry 3 waits its 2 s again
  game().Wait(1.9);
  EXPECT_EQ(spawner()->mobSpawned, 2) << "the delay counts from the death";
  game().Wait(0.2);
  EXPECT_EQ(spawner()->mobSpawned, 3);
  // Entry 4 waits 5 s, but once the field is empty it comes at once.
  KillLive();
  game().Frames(2);
  EXPECT_EQ(LiveLevels(), std::vector<int>{4});
}

TEST_F(SpawnerTest, BossAndMinibossArrivalsBlockAimingForThreeRealSecondsEvenWhilePaused) {
  for (const std::string id : {"mb2", "b1"}) {
    SCOPED_TRACE(id);
    // Level 3 is checked again after the reveal, to show that the entry's level reaches the
    // controller.
    Play({EnemyData(id, 3, 0.f)});
    game().Frames(1);
    EXPECT_TRUE(Shooter::Instance()->isShooting);
    EXPECT_EQ(screens->warnings, 1);
    EXPECT_EQ(screens->shieldBarWarnings, id == "b1" ? 1 : 0) << "only the boss has a shield";
    // With the time scale at zero a reveal counted in game time would not come, so the checks
    // below hold only if both steps run on real time.
    Time::SetTimeScale(0);
    // The two fields hold different controller types, so both are cast to Component and the rest
    // of the test treats them alike.
    Component* arrival = id == "b1" ? static_cast<Component*>(spawner()->CurrentBoss.Get())
                                    : static_cast<Component*>(spawner()->CurrentMiniBoss.Get());
    ASSERT_NE(arrival, nullptr);
    EXPECT_FALSE(arrival->gameObject()->activeInHierarchy()) << "hidden at first";
    // The waits bracket each moment: 1.9 s and 2.1 s around the reveal at 2 s, then 2.9 s and 3.1
    // s around the return of aiming at 3 s.
    game().Wait(1.9);
    EXPECT_FALSE(arrival->gameObject()->activeInHierarchy());
    game().Wait(0.2);
    EXPECT_TRUE(arrival->gameObject()->activeInHierarchy()) << "shown after 2 s of real time";
    if (id == "b1") {
      EXPECT_EQ(spawner()->CurrentBoss->EnemyData.level, 3);
    } else {
      EXPECT_EQ(spawner()->CurrentMiniBoss->EnemyData.level, 3);
    }
    game().Wait(0.8);
    EXPECT_TRUE(Shooter::Instance()->isShooting);
    game().Wait(0.2);
    EXPECT_FALSE(Shooter::Instance()->isShooting) << "aiming comes back 1 s after the reveal";
    // The scale is set through a static call, so it is put back before the next pass boots another
    // battle.
    Time::SetTimeScale(1);
  }
}

TEST_F(SpawnerTest, TheWaveIsNotOverWhileAMinibossLives) {
  Play({EnemyData("e1", 1, 0.f), EnemyData("mb1", 1, 0.f)});
  game().Wait(0.2);
  ASSERT_NE(spawner()->CurrentMiniBoss.Get(), nullptr);
  // This reaches the soldier only. The miniboss is held in CurrentMiniBoss and has to be killed
  // through its own DoDead.
  KillLive();
  game().Frames(1);
  EXPECT_EQ(battle()->currentWave, 0) << "no report while the miniboss is on the field";
  spawner()->CurrentMiniBoss->DoDead("body", {0, 0}, false);
  // No frame runs after DoDead, so the wave must be reported within that call.
  EXPECT_EQ(battle()->currentWave, 1) << "its death ends the wave";
  EXPECT_EQ(spawner()->UsingSpawnPointCount(), 0) << "its slot is free again";
}

TEST_F(SpawnerTest, AWaveThatEndedDuringTheDeathIsReportedByTheRevive) {
  Play(Wave({0.f, 0.1f}));
  game().Wait(0.3);
  // The hero has to fall before the last soldiers do, otherwise the wave would be reported at once
  // and nothing would be left for the revive.
  hero()->Dead();
  KillLive();
  game().Frames(1);
  EXPECT_EQ(battle()->currentWave, 0) << "reports during the death are ignored";
  // The revive is played by hand: the retry panel is called off, the dead flag is cleared, and
  // ReAttack lets the spawner catch up on the wave that ended meanwhile.
  Shooter::Instance()->CancelRetryPanel();
  hero()->dead = false;
  spawner()->ReAttack();
  EXPECT_EQ(battle()->currentWave, 1);
}

TEST_F(SpawnerTest, AnEntryScheduledByADeathDuringTheReviveIsNotScheduledAgainByTheRevive) {
  Play(Wave({0.f, 0.f, 3.f, 3.f}));
  game().Wait(0.2);
  ASSERT_EQ(LiveLevels(), (std::vector<int>{1, 2}));
  hero()->Dead();
  // Entry 3 was waiting its 3 s, and the hero's death cancels it.
  EXPECT_EQ(spawner()->PendingEntry(), -1);
  Live().front()->Dead(false, false);  // a death while the hero is down schedules entry 3
  EXPECT_EQ(spawner()->PendingEntry(), 2);
  Shooter::Instance()->CancelRetryPanel();
  hero()->dead = false;
  // The second in between tells the two schedules apart: entry 3 is due 3 s after the soldier's
  // death, so 2 s after ReAttack. A delay restarted by ReAttack would miss the 2.2 s wait below.
  game().Wait(1);
  spawner()->ReAttack();  // asks for entry 3 again
  EXPECT_EQ(spawner()->PendingEntry(), 2);
  game().Wait(2.2);
  EXPECT_EQ(LiveLevels(), (std::vector<int>{2, 3})) << "entry 3 once, 3 s after the death";
  game().Wait(3.2);
  EXPECT_EQ(LiveLevels(), (std::vector<int>{2, 3, 4})) << "and the wave goes on with entry 4";
  EXPECT_EQ(spawner()->mobSpawned, 4);
}

TEST_F(SpawnerTest, KillAllStopsTheBossTimersFirstAndEveryEnemyCallDiesWithIt) {
  // The third entry's 9 s keep it pending, so KillAll has a scheduled entry to cancel.
  Play({EnemyData("b1", 1, 0.f), EnemyData("e1", 1, 0.f), EnemyData("e1", 2, 9.f)});
  game().Wait(0.2);
  BossController* boss = spawner()->CurrentBoss.Get();
  ASSERT_NE(boss, nullptr);
  // The boss is not part of Live(), which holds the soldier alone.
  ASSERT_EQ(Live().size(), 1u);
  // A boss timer owned elsewhere would outlive the boss unless stopped.
  bool shot = false, soldierCall = false;
  boss->TShoot = DelayedCalls::After(screens, 0.5, [&] { shot = true; });
  // This call belongs to the soldier itself, so it has to end with its owner.
  DelayedCalls::After(Live().front(), 0.5, [&] { soldierCall = true; });
  // Taken before KillAll because a Ref reads null once its object is destroyed, while the plain
  // pointer `boss` must not be used after that.
  const Ref<BossController> bossRef(boss);
  spawner()->KillAll();
  EXPECT_EQ(spawner()->CurrentBoss.Get(), nullptr);
  EXPECT_TRUE(spawner()->CurrentEnemy.empty());
  EXPECT_EQ(spawner()->PendingEntry(), -1);
  // Three seconds pass both 0.5 s calls and the 2 s reveal of the boss.
  game().Wait(3);
  EXPECT_FALSE(shot);
  EXPECT_FALSE(soldierCall);
  EXPECT_EQ(bossRef.Get(), nullptr) << "destroyed, reveal call and all";
  EXPECT_TRUE(Live().empty());
}

TEST_F(SpawnerTest, MinionsComeOnlyWhileAtMostNineSlotsAreTaken) {
  // With an empty wave no entry takes a slot or adds to mobSpawned.
  Play({});
  auto& slots = spawner()->SpawnPoints;
  // The slots are only marked as taken, so Live() stays empty until a minion really comes.
  for (size_t i = 0; i < 10; ++i) slots[i]->haveEnemy = true;
  spawner()->SpawnRandomMob();
  EXPECT_TRUE(Live().empty()) << "ten slots taken";
  slots[9]->haveEnemy = false;
  spawner()->SpawnRandomMob();
  ASSERT_EQ(Live().size(), 1u);
  EXPECT_EQ(Live().front()->EnemyData.level, SpawnPointController::kMinionLevel);
  EXPECT_EQ(spawner()->UsingSpawnPointCount(), 10);
  EXPECT_EQ(spawner()->mobSpawned, 0) << "a minion is no entry of the wave";
}

TEST_F(SpawnerTest, EnemyIdsMapToTheirTemplatesAndUnknownOnesToTheSword) {
  Boot();
  const SpawnPointController* s = spawner();
  // An unknown id such as e9 falls back to the sword, but mb4 gets no template at all; the test
  // after this one relies on that.
  const struct {
    const char* id;
    const Template* expected;
  } cases[] = {{"e1", s->SwordEnemyPrefab}, {"e2", s->LanceEnemyPrefab},  {"e3", s->BombEnemyPrefab},
               {"e4", s->SpearEnemyPrefab}, {"e5", s->BowEnemyPrefab},    {"e6", s->CrossEnemyPrefab},
               {"e2_1", s->MinionPrefab},   {"e2_2", s->SkeletonPrefab},  {"e2_3", s->FlowerPrefab},
               {"e2_4", s->MagePrefab},     {"e2_5", s->NinjaPrfab},      {"b1", s->BossPrefab},
               {"mb1", s->MB1Prefab},       {"mb2", s->MB2Prefab},        {"mb3", s->MB3Prefab},
               {"e9", s->SwordEnemyPrefab}, {"", s->SwordEnemyPrefab},    {"mb4", nullptr}};
  for (const auto& c : cases) EXPECT_EQ(s->TemplateFor(c.id), c.expected) << c.id;
  // The table alone would also hold if the template fields were all null, so two of them are
  // checked to be set and distinct.
  EXPECT_NE(s->SwordEnemyPrefab, nullptr);
  EXPECT_NE(s->SwordEnemyPrefab, s->SpearEnemyPrefab) << "each kind has its own template";
  EXPECT_GE(s->SpawnPoints.size(), static_cast<size_t>(SpawnPointController::kFinalWaveSlotCap + 1));
}

TEST_F(SpawnerTest, AnEntryWithoutATemplateIsSkippedAndTheWaveStillEnds) {
  Play({EnemyData("mb4", 1, 0.f), EnemyData("e1", 1, 0.f)});
  game().Wait(0.2);
  // The entry without a template still counts as spawned, which lets the wave reach its end once
  // the one soldier is dead.
  EXPECT_EQ(spawner()->mobSpawned, 2);
  EXPECT_EQ(Live().size(), 1u);
  KillLive();
  EXPECT_EQ(battle()->currentWave, 1);
}

TEST_F(SpawnerTest, NearestEnemiesAreThoseWithinASquaredDistance) {
  Play(Wave({0.f, 0.f, 0.f}));
  game().Wait(0.2);
  std::vector<EnemyController*> live = Live();
  ASSERT_EQ(live.size(), 3u);
  live[0]->transform()->SetPosition({0, 0});
  live[1]->transform()->SetPosition({3, 0});   // squared distance 9
  live[2]->transform()->SetPosition({0, 7});   // squared distance 49
  // Of the squared distances 9 and 49 only 9 is below 40, and the enemy asked about is not in its
  // own result.
  EXPECT_EQ(spawner()->GetNearestEnemies(live[0], 40.f), std::vector<EnemyController*>{live[1]});
  EXPECT_EQ(spawner()->GetNearestEnemies(live[0], 9.f), std::vector<EnemyController*>{}) << "strictly below";
  // From (0, 1) the squared distances are 1, 10 and 36: all three are below 40, and only the first
  // is below 2.
  hero()->transform()->SetPosition({0, 1});
  EXPECT_EQ(spawner()->GetNearestEnemiesFromPlayer(40.f), (std::vector<EnemyController*>{live[0], live[1], live[2]}));
  EXPECT_EQ(spawner()->GetNearestEnemiesFromPlayer(2.f), std::vector<EnemyController*>{live[0]});
}
}  // namespace
