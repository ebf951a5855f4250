// The minibosses and the boss in a running battle: where the level data brings them, their
// stats, landing, shots and hits, the boss's shield, teleports, minions and ice shot, their
// deaths, and a retry in the middle of the fight.
#include <algorithm>
#include <cmath>
#include <set>

#include "SoldierFixture.h"
#include "battle/ProjectileController.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/MinibossController.h"
#include "battle/enemies/ProjectileBossController.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "services/HPText.h"

namespace {
// Runs minibosses and the boss in real battles and checks their stats, shots, damage, pay and
// clean-up. Most tests play a wave of one big enemy, step the game until it has landed or raised
// its shield, then call its damage methods directly or let the clock run. The fixture asks the
// spawner anew at each lookup and gets null after a death, so the tests keep the raw pointer to go
// on reading the corpse. This helper gives an empty string when there is no skeleton or nothing on
// track 0, so a comparison fails instead of crashing.
std::string Playing(SkeletonAnimation* skeleton) {
  const TrackEntry* entry = skeleton != nullptr ? skeleton->state()->GetCurrent(0) : nullptr;
  return entry != nullptr ? entry->animationName() : std::string();
}

class BossFightTest : public SoldierTest {
 protected:
  // Both lookups read the spawner's reference at the time of the call. They return null before the
  // arrival and again after the death, so a test that needs the corpse must store the pointer
  // before the killing blow.
  static MinibossController* Miniboss() { return spawner()->CurrentMiniBoss.Get(); }
  static BossController* Boss() { return spawner()->CurrentBoss.Get(); }

  // A miniboss brought by a wave of its own, landed and about to patrol.
  MinibossController* LandedMiniboss(const std::string& id, int level) {
    // A helper that returns a value cannot use gtest's ASSERT macros, which return void. The
    // EXPECT only records a failed landing, and callers must check the pointer for null
    // themselves. ShieldedBoss works the same way.
    Play({EnemyData(id, level, 0.f)});
    EXPECT_TRUE(StepUntil([] { return Miniboss() != nullptr && Miniboss()->IsUpDown; }, 5)) << id;
    return Miniboss();
  }

  // The boss brought by a wave of its own, shield raised and its timers running.
  BossController* ShieldedBoss() {
    Play({EnemyData("b1", 1, 0.f)});
    hero()->hp = 1000000;  // the ice shots must not end the fight
    // The weak points show once it has come in.
    EXPECT_TRUE(StepUntil([] { return Boss() != nullptr && Boss()->Weakpoint1->activeInHierarchy(); }, 6));
    return Boss();
  }

  // The damage is set to the whole base defence, so the first hit already spends it, but a hit
  // breaks only the weak point it lands on and the second point needs its own. The wall then takes
  // time to fall, hence the wait. The hero keeps this damage afterwards, so callers that need
  // another value must set it after this call. The ASSERT leaves only this helper, not the test.
  void BreakShield(BossController* boss) {
    hero()->Damage = boss->BossData.BaseDef;
    boss->DamageToShield("target1");
    boss->DamageToShield("target2");
    ASSERT_TRUE(StepUntil([boss] { return !boss->isProtectedByShield; }, 2));
  }

  // Reports a text once and remembers it, even if its string changes later. Calling it and
  // dropping the result sets a baseline, so that the next call returns only what has appeared
  // since.
  std::vector<std::string> NewTexts() {
    std::vector<std::string> out;
    for (HPText* t : GameObject::FindObjectsOfType<HPText>()) {
      // The activity test comes first, so a hidden text is skipped without being remembered and
      // can still be reported once it shows.
      if (!t->gameObject()->activeInHierarchy() || !seen_.insert(t).second) continue;
      out.push_back(t->Text->text());
    }
    return out;
  }
  // gtest builds a new fixture object for each test, so this starts empty every time.
  std::set<const HPText*> seen_;
};

TEST_F(BossFightTest, EachMinibossAndTheBossCloseTheLastStageOfTheirCheckpoint) {
  struct Case {
    int checkpoint;
    const char* id;
  };
  for (const Case c : {Case{5, "mb1"}, Case{10, "mb2"}, Case{15, "mb3"}, Case{20, "b1"}}) {
    SCOPED_TRACE(c.id);
    // Booting inside the loop gives each case a new game. The check below expects one warning per
    // case, not a running total.
    Boot();
    IngameData saved;
    saved.currentCheckpoint = c.checkpoint;
    // Stages count from 0, so a checkpoint with 3 stages has its last one at index 2.
    saved.currentStage = GamePlayResource::Instance()->GetTotalStageInCheckpoint(c.checkpoint) - 1;
    // A million hit points keep the hero alive through the up to 90 s of waiting below.
    saved.hpBeforeStage = saved.maxHpBeforeStage = 1000000;
    ASSERT_TRUE(UIController::Instance()->OnPlayAtCheckpoint(c.checkpoint, true, saved));
    WaitForBattle();
    // The stage's soldiers fall as they come until the big one arrives.
    ASSERT_TRUE(StepUntil(
        [] {
          // The condition is evaluated again and again while the game steps, so this also fells
          // the soldiers that arrive later, not just those present at the start.
          KillLive();
          return Miniboss() != nullptr || Boss() != nullptr;
        },
        90));
    const bool boss = std::string(c.id) == "b1";
    // Only the chosen branch of the conditional is evaluated, so the lookup for the enemy that did
    // not come, which is null, is not dereferenced.
    SkeletonAnimation* figure = boss ? Boss()->BossAnim.Get() : Miniboss()->Skeleton.Get();
    if (!boss) {
      EXPECT_EQ(Miniboss()->ID, c.id);
    }
    ASSERT_NE(figure, nullptr);
    // A miniboss's skeleton carries its id, while the boss has the id b1 but a skeleton named
    // boss.
    EXPECT_EQ(figure->skeletonName, boss ? "boss" : c.id) << "its own figure";
    EXPECT_EQ(screens->warnings, 1);
    game().Wait(2.5);
    EXPECT_TRUE(figure->gameObject()->activeInHierarchy());
    EXPECT_TRUE(figure->valid());
  }
}

TEST_F(BossFightTest, AMinibossTakesItsTableStatsForItsLevelAndLandsInItsArea) {
  struct Case {
    const char* id;
    int level;
  };
  for (const Case c : {Case{"mb1", 1}, Case{"mb2", 2}, Case{"mb3", 4}}) {
    SCOPED_TRACE(std::string(c.id) + " level " + std::to_string(c.level));
    MinibossController* mb = LandedMiniboss(c.id, c.level);
    ASSERT_NE(mb, nullptr);
    const MiniBossData* row = GamePlayResource::Instance()->DataMiniBoss.FindBase(c.id);
    ASSERT_NE(row, nullptr);
    // The multiplier table has no row for level 1, so the ones set here stand in for it and the
    // same formulas serve all the cases.
    MiniBossMultiplier m;  // level 1: all ones
    m.HP = m.Dmg = m.Gold = m.Sm = m.Fr = m.Acc = 1.f;
    // Rows start at level 2: level 2 reads index 0 and level 4 reads index 2. at() throws if the
    // table is too short, rather than reading past its end.
    if (c.level >= 2) m = row->Multipliers->at(static_cast<size_t>(c.level - 2));
    // Hit points, damage and gold are cut down to whole numbers, so a product of 67.5 must give
    // 67. Speed, fire rate and accuracy stay fractional and are compared as floats.
    EXPECT_EQ(mb->HP, static_cast<int>(m.HP * static_cast<float>(row->BaseHP)));
    EXPECT_EQ(mb->maxhp, mb->HP);
    EXPECT_EQ(mb->Damage, static_cast<int>(m.Dmg * static_cast<float>(row->BaseDamage)));
    EXPECT_EQ(mb->Gold, static_cast<int>(m.Gold * static_cast<float>(row->BaseGold)));
    EXPECT_FLOAT_EQ(mb->Speed, row->BaseSpeedMove * m.Sm);
    EXPECT_FLOAT_EQ(mb->Firerate, row->BaseFirerate * m.Fr);
    EXPECT_FLOAT_EQ(mb->Accuracy, row->BaseAccuracy * m.Acc);
    const Vec2 at = mb->transform()->position();
    EXPECT_TRUE(at.x >= 5.f && at.x <= 9.5f && at.y >= -2.5f && at.y <= 1.f) << at.x << ", " << at.y;
    EXPECT_EQ(mb->Skeleton->skeleton()->scaleX, -1.f) << "it faces the hero";
    EXPECT_EQ(mb->ShieldTr.Get() != nullptr, std::string(c.id) != "mb1") << "the spearman alone has no shield";
  }
}

TEST_F(BossFightTest, AMinibossShootsAtItsFireRateInRealTimeWithItsDamage) {
  MinibossController* mb = LandedMiniboss("mb1", 1);
  ASSERT_NE(mb, nullptr);
  hero()->hp = 1000000;
  // The fire rate is in shots per second, so its inverse is the pause: a rate of 0.5 means 2 s.
  const double gap = 1.0 / mb->Firerate;
  // Half speed: the shot timer runs on real time all the same.
  Time::SetTimeScale(0.5f);
  // The two checks fall just before and just after the pause. With a pause of 2 s they come at 1.9
  // s and 2.05 s, and a timer on scaled time would need 4 s at half speed and fail the second.
  game().Wait(gap - 0.1);
  EXPECT_FALSE(mb->isShooting) << "no aim before 1/Firerate s";
  game().Wait(0.15);
  EXPECT_TRUE(mb->isShooting) << "aiming after 1/Firerate s of real time";
  Time::SetTimeScale(1.f);
  // isShooting marks the aim, and the projectile leaves only later, so the shot has to be waited
  // for separately.
  ASSERT_TRUE(StepUntil([mb] { return !mb->ShotsInFlight().empty(); }, 3));
  EnemyProjectileController* shot = mb->ShotsInFlight().front();
  EXPECT_EQ(Playing(mb->Skeleton.Get()), "atk");
  EXPECT_FLOAT_EQ(shot->damage, static_cast<float>(mb->Damage));
  ASSERT_NE(shot->rg2d.Get(), nullptr);
  EXPECT_LT(shot->rg2d->velocity().x, 0.f) << "toward the hero";
  EXPECT_NEAR(shot->rg2d->velocity().Magnitude(), MinibossController::kShotSpeed, 4.f);
}

TEST_F(BossFightTest, AMinibossTakesFullDamageOnTheHeadAndHalfOnTheBody) {
  MinibossController* mb = LandedMiniboss("mb2", 1);
  ASSERT_NE(mb, nullptr);
  // Marks the texts already on the screen as seen, so that each hit below must add exactly one new
  // text.
  NewTexts();
  struct Case {
    int damage;
    bool head;
    int lost;
    const char* text;
  };
  // Body damage is halved in whole numbers: 45 / 2 gives 22, and 1 / 2 gives 0. A hit that takes
  // nothing still shows its text and plays the hurt animation.
  for (const Case c : {Case{45, false, 22, "-22"}, Case{45, true, 45, "-45"}, Case{1, false, 0, "-0"}}) {
    const int before = mb->HP;
    mb->GetDamage(c.damage, c.head, "chest", {-5.f, 0.f});
    EXPECT_EQ(before - mb->HP, c.lost) << c.damage << (c.head ? " head" : " body");
    EXPECT_EQ(NewTexts(), std::vector<std::string>{c.text});
    EXPECT_EQ(Playing(mb->Skeleton.Get()), "hurt");
  }
  EXPECT_TRUE(mb->HPShow->activeSelf());
  EXPECT_FLOAT_EQ(mb->PrgHP->localScale().x, static_cast<float>(mb->HP) / static_cast<float>(mb->maxhp));
  // The three hits landed with no frame between them, so these waits count from the last one and
  // look at the bar at 1.9 s and at 2.1 s.
  game().Wait(1.9);
  EXPECT_TRUE(mb->HPShow->activeSelf());
  game().Wait(0.2);
  EXPECT_FALSE(mb->HPShow->activeSelf()) << "the bar hides 2 s after the last hit";
}

TEST_F(BossFightTest, AMinibossDeathPaysItsGoldEndsTheWaveAndDropsItAsARagdoll) {
  for (const bool head : {false, true}) {
    SCOPED_TRACE(head ? "headshot" : "body");
    Play({EnemyData("mb3", 1, 0.f)});
    ASSERT_TRUE(StepUntil([] { return Miniboss() != nullptr && Miniboss()->IsUpDown; }, 5));
    // Stored before the kill, because the lookup returns null as soon as the miniboss has died.
    MinibossController* mb = Miniboss();
    hero()->increaseGold = 0.5f;
    const int gold = battle()->currentIngameGold;
    const int wave = battle()->currentWave;
    // A body hit is halved, so twice the hit points is exactly enough to kill: with 1000 left,
    // 2000 / 2 takes 1000. The same amount serves the headshot round.
    mb->GetDamage(mb->HP * 2, head, "chest", {-5.f, 0.f});
    EXPECT_TRUE(mb->Dead);
    // The share is cut to a whole number before it is added: 5 gold at 0.5 pays 5 + 2 = 7.
    EXPECT_EQ(battle()->currentIngameGold - gold, mb->Gold + static_cast<int>(0.5f * static_cast<float>(mb->Gold)))
        << "its gold and the run's share, never doubled";
    EXPECT_EQ(mb->HaveHead, !head);
    EXPECT_FALSE(mb->HPShow->activeSelf());
    EXPECT_EQ(Miniboss(), nullptr);
    EXPECT_EQ(battle()->currentWave, wave + 1) << "its death ends the wave";
    EXPECT_TRUE(mb->Ragdoll->isActive);
    EXPECT_EQ(mb->groundRigid->bodyType(), RigidbodyType2D::Dynamic) << "its platform falls";
    const float y = mb->groundRigid->position().y;
    game().Wait(0.5);
    EXPECT_LT(mb->groundRigid->position().y, y);
    game().Wait(4);
    EXPECT_GT(mb->groundRigid->position().y, -6.f) << "it comes to rest on the ground";
    // The handle is asked 4.5 s after the death, so a shot timer that was cancelled and then set
    // again would be caught as well.
    EXPECT_FALSE(DelayedCalls::IsPending(mb->TAttack)) << "no shot after its death";
  }
}

TEST_F(BossFightTest, AMinibossPieceDropPaysExactlyThePieceQuantity) {
  MinibossController* mb = LandedMiniboss("mb1", 1);
  ASSERT_NE(mb, nullptr);
  mb->EnemyData.dropMaterial = true;
  battle()->PieceDropData->quan = 4;
  hero()->increaseMaterial = 0.5f;
  // The piece may go to any of the material counters, so the test compares their total instead of
  // one entry.
  const auto sum = [] {
    int n = 0;
    for (int q : battle()->MaterialsGained) n += q;
    return n;
  };
  const int before = sum();
  mb->GetDamage(mb->HP * 2, false, "chest", {-5.f, 0.f});
  // The counters change when the icon arrives, not at the death, which is why this steps on until
  // the total moves.
  ASSERT_TRUE(StepUntil([&] { return sum() > before; }, 6)) << "the piece icon lands";
  // The hero's bonus of 0.5 would make this 4 + 2 = 6 if it were applied.
  EXPECT_EQ(sum() - before, 4) << "no material bonus on a miniboss's piece";
}

TEST_F(BossFightTest, ShieldedMinibossesBobTheirShieldAtThreeQuartersOfTheirSpeed) {
  MinibossController* mb = LandedMiniboss("mb2", 1);
  ASSERT_NE(mb, nullptr);
  float body = mb->BodyTr->position().y, shield = mb->ShieldTr->position().y;
  float bodyTravel = 0, shieldTravel = 0;
  for (int i = 0; i < 30; ++i) {
    game().Frames(1);
    // Adding up absolute steps keeps the way up and the way down from cancelling out, so the ratio
    // holds wherever in the bob the 30 frames begin.
    bodyTravel += std::abs(mb->BodyTr->position().y - body);
    shieldTravel += std::abs(mb->ShieldTr->position().y - shield);
    body = mb->BodyTr->position().y, shield = mb->ShieldTr->position().y;
  }
  // Guards the division below: a body that did not move would leave no ratio to check.
  ASSERT_GT(bodyTravel, 0.f);
  EXPECT_NEAR(shieldTravel / bodyTravel, 0.75f, 0.01f);
}

TEST_F(BossFightTest, WhileTheHeroIsDeadAMinibossScheduledShotFiresNothing) {
  MinibossController* mb = LandedMiniboss("mb1", 1);
  ASSERT_NE(mb, nullptr);
  hero()->dead = true;
  // Lasts past the moment the pending shot falls due, plus 3 s for an aim and a projectile to
  // follow if the hero's death did not hold them back.
  game().Wait(1.0 / mb->Firerate + 3);
  EXPECT_TRUE(mb->ShotsInFlight().empty());
  EXPECT_FALSE(DelayedCalls::IsPending(mb->TAttack)) << "no next shot is scheduled";
  hero()->dead = false;
  spawner()->ReAttack();
  EXPECT_TRUE(mb->IsUpDown);
  EXPECT_TRUE(DelayedCalls::IsPending(mb->TAttack)) << "a revive resumes it";
}

TEST_F(BossFightTest, TheShieldAbsorbsUntilBothWeakPointsHaveBroken) {
  BossController* boss = ShieldedBoss();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->Def, 40000);
  EXPECT_TRUE(boss->Weakpoint1->activeSelf() && boss->Weakpoint2->activeSelf());
  hero()->Damage = 10000;
  boss->DamageToShield("target2");
  EXPECT_EQ(boss->Def, 30000);
  EXPECT_FALSE(boss->lost1shield);
  boss->DamageToShield("target2");
  EXPECT_EQ(boss->Def, 20000);
  EXPECT_TRUE(boss->lost1shield) << "half of 40000 breaks the first";
  EXPECT_EQ(boss->shieldLostName, "target2");
  EXPECT_TRUE(boss->Weakpoint1->activeSelf());
  EXPECT_FALSE(boss->Weakpoint2->activeSelf()) << "only the one hit breaks";
  // Read while the shield still stands. The last shield hit overshoots by 10000, and the later
  // check against this value proves that none of it reached the body.
  const int hp = boss->HP;
  // The hero's weapon on the broken point or the wall glances off; the body is out of reach.
  EXPECT_TRUE(boss->isProtectedByShield);
  // Searches only active children, so the result shows whether a weapon could touch the head or
  // body at that moment, not whether such colliders exist.
  const auto bodyHittable = [boss] {
    for (Collider2D* c : boss->BossAnim->gameObject()->GetComponentsInChildren<Collider2D>(false))
      if (c->tag() == "BossHead" || c->tag() == "Boss") return true;
    return false;
  };
  EXPECT_FALSE(bodyHittable());
  // 20000 is left, so this hit goes 10000 past zero. The check on Def accepts zero or less.
  hero()->Damage = 30000;
  boss->DamageToShield("target1");
  EXPECT_LE(boss->Def, 0);
  EXPECT_FALSE(boss->Weakpoint1->activeSelf());
  EXPECT_EQ(Playing(boss->ShieldAnim.Get()), "off");
  EXPECT_TRUE(boss->isProtectedByShield) << "until the wall has fallen";
  ASSERT_TRUE(StepUntil([boss] { return !boss->isProtectedByShield; }, 2));
  EXPECT_TRUE(bodyHittable()) << "in reach once the wall is down";
  hero()->Damage = 700;
  boss->Damage("chest", {-5.f, 0.f});
  EXPECT_EQ(boss->HP, hp - 700) << "the hero's damage, whatever the shot";
  EXPECT_FLOAT_EQ(screens->stageFill, static_cast<float>(boss->HP) / 60000.f);
}

TEST_F(BossFightTest, OneHitFromAboveHalfToZeroBreaksOnlyTheWeakPointHit) {
  BossController* boss = ShieldedBoss();
  ASSERT_NE(boss, nullptr);
  // 40000 - 45000 passes both the half mark and zero in one blow. Even so the other weak point
  // stays and the wall does not start to fall.
  hero()->Damage = 45000;
  boss->DamageToShield("target1");
  EXPECT_TRUE(boss->lost1shield);
  EXPECT_FALSE(boss->Weakpoint1->activeSelf());
  EXPECT_TRUE(boss->Weakpoint2->activeSelf());
  EXPECT_NE(Playing(boss->ShieldAnim.Get()), "off");
  boss->DamageToShield("target2");
  EXPECT_EQ(Playing(boss->ShieldAnim.Get()), "off") << "the next hit on the other one downs it";
}

TEST_F(BossFightTest, TheBossTeleportsEveryFiveToSevenSecondsIntoFreeFarSlotsOnly) {
  BossController* boss = ShieldedBoss();
  ASSERT_NE(boss, nullptr);
  // All far slots but two are taken by others.
  std::set<SpawnPoint*> taken;
  // The first two far slots other than the boss's own stay free: the counter goes 2, 1, 0, and
  // from then on slots are marked as taken. This leaves the boss somewhere to go.
  int freeLeft = 2;
  for (const auto& slot : spawner()->SpawnPoints) {
    if (slot->isNear || slot.Get() == boss->CurrentSpawnPoint.Get()) continue;
    if (freeLeft-- > 0) continue;
    slot->haveEnemy = true;
    taken.insert(slot.Get());
  }
  std::vector<double> moves;
  SpawnPoint* at = boss->CurrentSpawnPoint.Get();
  // Samples the slot once per frame. With pauses of up to 7 s, two moves fit within 14 s, so 20 s
  // is enough for the two required below.
  for (double t = 0; t < 20; t += 1.0 / 60) {
    game().Frames(1);
    if (boss->CurrentSpawnPoint.Get() != at) {
      at = boss->CurrentSpawnPoint.Get();
      moves.push_back(t);
      EXPECT_FALSE(taken.count(at)) << "never onto a taken slot";
      EXPECT_FALSE(at->isNear);
    }
  }
  ASSERT_GE(moves.size(), 2u);
  for (size_t i = 1; i < moves.size(); ++i) {
    // The tolerance of 0.05 s is three frames at 60 per second, to allow for the sampling.
    EXPECT_GE(moves[i] - moves[i - 1], 5.0 - 0.05);
    EXPECT_LE(moves[i] - moves[i - 1], 7.0 + 0.05);
  }
  // The current slot changes before the teleport is over, and the loop may have stopped in
  // between, so the parent is compared only once the move is complete.
  ASSERT_TRUE(StepUntil([boss] { return !boss->isTeleporting; }, 2));
  EXPECT_EQ(boss->transform()->parent(), boss->CurrentSpawnPoint->transform()) << "it stands at its slot";
  // With every far slot taken it stays.
  for (const auto& slot : spawner()->SpawnPoints)
    if (!slot->isNear) slot->haveEnemy = true;
  at = boss->CurrentSpawnPoint.Get();
  // Longer than the longest pause of 7 s, so at least one teleport falls due while there is
  // nowhere to go.
  game().Wait(8);
  EXPECT_EQ(boss->CurrentSpawnPoint.Get(), at);
}

TEST_F(BossFightTest, WithItsShieldDownTheBossCallsMinionsWhileAtMostFourLive) {
  BossController* boss = ShieldedBoss();
  ASSERT_NE(boss, nullptr);
  spawner()->CurrentAvailableEnemy = {"e5"};  // archers: none of them leaves the field on its own
  const size_t before = Live().size();
  BreakShield(boss);
  ASSERT_TRUE(StepUntil([before] { return Live().size() > before; }, 4.2));
  for (EnemyController* ec : Live()) EXPECT_EQ(ec->EnemyData.level, SpawnPointController::kMinionLevel);
  // Five alive: the call comes and goes without a new one.
  while (Live().size() < 5) spawner()->SpawnRandomMob();
  const size_t five = Live().size();
  // A call came within 4.2 s above, so 8.5 s leaves room for two more, and neither may add a
  // soldier.
  game().Wait(8.5);
  EXPECT_EQ(Live().size(), five);
  KillLive();
  EXPECT_TRUE(StepUntil([] { return !Live().empty(); }, 4.2)) << "the timer kept trying";
}

// The time limit of 6 / BaseFireRate leaves room for about six shots. ShieldedBoss sets the hero
// to exactly a million hit points, so any loss shows that a shot got through.
TEST_F(BossFightTest, TheIceShotFreezesTheHero) {
  BossController* boss = ShieldedBoss();
  ASSERT_NE(boss, nullptr);
  // A shot at his head or chest may break on his weapon on the way; a few shots get through.
  ASSERT_TRUE(StepUntil([] { return hero()->hp < 1000000; }, 6.0 / boss->BossData.BaseFireRate));
  EXPECT_EQ(hero()->SkeletonGraphic->timeScale, 0.f) << "frozen";
  EXPECT_TRUE(Shooter::Instance()->isShooting) << "he cannot aim while frozen";
}

TEST_F(BossFightTest, TheBossDeathPaysAFlatGoldAndItsBodyGoesFiveSecondsLater) {
  BossController* boss = ShieldedBoss();
  ASSERT_NE(boss, nullptr);
  BreakShield(boss);
  hero()->increaseGold = 0.5f;
  const int gold = battle()->currentIngameGold;
  // Has to follow BreakShield, which sets the hero's damage itself. A body hit takes this damage
  // in full, so one blow kills.
  hero()->Damage = boss->HP;
  // The raw pointer cannot tell when the object is gone, but the reference turns false. Past the 5
  // s mark only the reference may be used.
  const Ref<BossController> ref(boss);
  boss->Damage("chest", {-5.f, 0.f});
  EXPECT_TRUE(boss->dead);
  // The share of 0.5 would have made this 15000.
  EXPECT_EQ(battle()->currentIngameGold - gold, 10000);
  EXPECT_EQ(Boss(), nullptr);
  EXPECT_TRUE(boss->Ragdoll->isActive);
  EXPECT_FALSE(DelayedCalls::IsPending(boss->TShoot) || DelayedCalls::IsPending(boss->TTeleport) ||
               DelayedCalls::IsPending(boss->TSpawn));
  game().Wait(4.8);
  EXPECT_TRUE(ref);
  game().Wait(0.4);
  EXPECT_FALSE(ref) << "removed 5 s after its death";
}

TEST_F(BossFightTest, ARetryDuringTheBossFightLeavesNothingOfItRunning) {
  BossController* boss = ShieldedBoss();
  ASSERT_NE(boss, nullptr);
  BreakShield(boss);
  ASSERT_TRUE(StepUntil([] { return !GameObject::FindObjectsOfType<ProjectileBossController>().empty(); }, 3));
  // Copied before the retry, because the boss that holds these handles is removed by it and can no
  // longer be read.
  const DelayedCallHandle teleport = boss->TTeleport, minions = boss->TSpawn, shot = boss->TShoot;
  battle()->Retry();
  game().Frames(2);
  EXPECT_EQ(Boss(), nullptr);
  EXPECT_TRUE(GameObject::FindObjectsOfType<BossController>().empty());
  EXPECT_TRUE(GameObject::FindObjectsOfType<ProjectileBossController>().empty()) << "its ice shots went too";
  EXPECT_FALSE(DelayedCalls::IsPending(teleport) || DelayedCalls::IsPending(minions) || DelayedCalls::IsPending(shot));
  // 10 s outlasts both the 7 s teleport pause and the 4.2 s within which minions are called, so a
  // timer left running would show itself. The level tells a minion from the soldiers of the
  // restarted wave.
  for (double t = 0; t < 10; t += 1.0 / 60) {
    game().Frames(1);
    for (EnemyController* ec : Live()) ASSERT_NE(ec->EnemyData.level, SpawnPointController::kMinionLevel);
    ASSERT_TRUE(GameObject::FindObjectsOfType<ProjectileBossController>().empty());
  }
}
}  // namespace
