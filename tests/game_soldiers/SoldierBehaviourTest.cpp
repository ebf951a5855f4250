// What soldiers do after their set-up: each kind's attack cadence and shot, the aim's choice
// of target with a seeded random source, the strike on the hero's gauges, the bomb and the
// minion, the shielded lance, freezing, the flower's rise, the mage's charge, the ninja's
// blink and its removal, and stopping and resuming around the hero's death.
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "SoldierFixture.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonJson.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/io/Assets.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// When each shot of the scene first appeared.
struct ShotLog {
  // times and shots grow together, so the same index in both speaks of the same shot.
  std::vector<double> times;
  std::vector<Ref<EnemyProjectileController>> shots;
  // Remembers ids, so a shot that flies for many frames is logged just once.
  std::unordered_set<ObjectId> seen;
  // Call it after each frame: a shot's time is the time of the first poll that finds it, and one
  // that came and went between two polls would be missed.
  void Poll() {
    for (EnemyProjectileController* p : GameObject::FindObjectsOfType<EnemyProjectileController>()) {
      if (seen.insert(p->id()).second) {
        times.push_back(Time::time());
        shots.emplace_back(p);
      }
    }
  }
};
}  // namespace

class SoldierBehaviourTest : public SoldierTest {
 protected:
  // Adds rows for the five kinds so Spawn can build them; the tests call it after Play and before
  // spawning. The 0.5 is the fire rate, which gives the 2 second interval (1 / 0.5) the cadence
  // test expects.
  void SetUpRows() {
    SetRow(Row("e2_1", 100, 0.5f, 50, 60, 3));
    SetRow(Row("e2_2", 100, 0.5f, 50, 40, 2));
    SetRow(Row("e2_3", 100, 0.5f, 50, 40, 0));
    SetRow(Row("e2_4", 100, 0.5f, 50, 40, 0));
    SetRow(Row("e2_5", 100, 0.5f, 50, 40, 0));
  }
  // Keeps the hero standing whatever he takes.
  void KeepHeroUp() {
    // Set once, not renewed: the figure is simply far more than the strikes of one test can use
    // up. With both gauges at zero, damage shows directly in the hit points.
    hero()->hp = 1000000;
    hero()->shieldDef(0);
    hero()->armorDef(0);
  }
};

// Lets one soldier at a time shoot for 1320 frames and measures the gaps between shots. A gap is
// the schedule's wait plus the animation, plus whatever the aim's turning adds. For e4 that is
// 3.33 + 0.5 = 3.83, so gaps from 3.78 to 6.33 seconds pass.
TEST_F(SoldierBehaviourTest, EachRangedKindShootsAtItsOwnCadenceWithItsOwnShot) {
  Play();
  SetUpRows();
  struct Case {
    const char* id;
    int level;
    double interval;  // the schedule's wait
    double between;   // animation time between one shot and the next schedule
    // For the flower this is a sum: 0.8 to come up, 5 as a bud, then the 2 second wait, so 7.8
    // seconds.
    double first;     // earliest first shot after the spawn
    bool straight;    // flies as a kinematic body
    const char* sprite;  // null: the mage's own orb
  } cases[] = {
      {"e4", 1, 1 / 0.3, 0.5, 1 / 0.3, false, "spear_weapon"},
      {"e5", 1, 1 / 0.4, 0.4, 1 / 0.4, false, "bow_bullet1"},
      {"e6", 1, 1 / 0.5, 0.35, 1 / 0.5, true, "cross_bullet1"},
      {"e2", 4, 2 / 0.7, 0.6, 1.5, false, "lance_weapon"},  // throws at once where it stops
      {"e2_3", 1, 2.0, 0.7, 0.8 + 5 + 2.0, false, "flower_bullet"},
      {"e2_4", 1, 2.0, 0.9, 2.0 + 0.55, false, nullptr},
      {"e2_5", 1, 2.0, 0.4 + 0.5, 2.0, true, "ninja_weapon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    KeepHeroUp();
    EnemyController* ec = Spawn(EnemyData(c.id, c.level), FarSlot(5));
    const double spawnedAt = Time::time();
    ShotLog log;
    for (int i = 0; i < 60 * 22; ++i) {
      game().Frames(1);
      log.Poll();
    }
    ASSERT_GE(log.times.size(), 3u);
    EXPECT_GE(log.times[0] - spawnedAt, c.first - 0.05);
    for (size_t i = 1; i < log.times.size(); ++i) {
      const double gap = log.times[i] - log.times[i - 1];
      EXPECT_GE(gap, c.interval + c.between - 0.05) << "shot " << i;
      EXPECT_LE(gap, c.interval + c.between + 2.5) << "shot " << i << " (the aim turns at most 2.4 s)";
    }
    // The last shot may already have hit something and gone, so its marks are checked only while
    // it still exists.
    if (EnemyProjectileController* shot = log.shots.back().Get()) {
      EXPECT_FLOAT_EQ(shot->damage, ec->damage);
      EXPECT_EQ(shot->isMageBullet, c.sprite == nullptr);
      EXPECT_EQ(shot->isNinjaBullet, ec->Kind() == EnemyType::ninja);
    }
    // The next case uses the same slot and counts shots from nothing, so soldier, slot and shots
    // in flight are all cleared. The frame afterwards lets the pending destruction happen.
    spawner()->KillAll();
    for (const auto& slot : spawner()->SpawnPoints) slot->Clear();
    for (EnemyProjectileController* p : Shots()) Object::Destroy(p->gameObject());
    game().Frames(1);
  }
}

// Fires by a direct call with a known velocity instead of waiting for the schedule, so position,
// body and look can be checked at the moment the shot is made.
TEST_F(SoldierBehaviourTest, AShotIsMadeFromItsKindsTemplateLookAndBodyAtTheWeapon) {
  Play();
  SetUpRows();
  struct Case {
    const char* id;
    const char* sprite;  // null: the mage's orb keeps its template's look
    bool kinematic;
  } cases[] = {{"e4", "spear_weapon", false}, {"e5", "bow_bullet1", false}, {"e6", "cross_bullet1", true},
               {"e2_3", "flower_bullet", false}, {"e2_4", nullptr, false}, {"e2_5", "ninja_weapon", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The case's index picks the slot (0 to 5), because earlier soldiers are left standing and
    // must not share one.
    EnemyController* ec = Spawn(EnemyData(c.id, 1), FarSlot(static_cast<int>(&c - cases)));
    game().Frames(4);
    const Vec2 v{-12.f, 3.f};
    ec->ShootProjectile(v, 100.f);
    std::vector<EnemyProjectileController*> shots = Shots();
    // Five frames pass per case, about thirty in all, which is too few for the soldiers' own
    // schedules to fire. The one shot found is thus the one made above.
    ASSERT_EQ(shots.size(), 1u);
    EnemyProjectileController* shot = shots.front();
    EXPECT_NEAR(Vec2::Distance(shot->transform()->position(), ec->WeaponT->position()), 0.f, 1e-3f);
    EXPECT_EQ(shot->rg2d->isKinematic(), c.kinematic);
    const auto* renderer = shot->GetComponent<SpriteRenderer>();
    if (c.sprite != nullptr) {
      ASSERT_NE(renderer->sprite, nullptr);
      EXPECT_EQ(renderer->sprite->name(), c.sprite);
      // Compares pointers: the shot must use the loader's own sprite, not another one of the same
      // name.
      EXPECT_EQ(renderer->sprite, GamePlayResource::Instance()->EquipmentSpriteLoader->GetSprite(c.sprite));
      auto* collider = shot->GetComponent<PolygonCollider2D>();
      ASSERT_NE(collider, nullptr);
      EXPECT_TRUE(collider->isTrigger());
      // Turned along its flight: the heading of (-12, 3) is 90 + atan(3/12), plus 90.
      EXPECT_NEAR(shot->transform()->rotation(), 180.f - 14.036243f, 0.01f);
      EXPECT_NEAR(shot->rg2d->velocity().x, v.x, 1e-3f);
    } else {
      EXPECT_TRUE(shot->isMageBullet);
      // Aimed again as it leaves, at its own speed of 9 (the hero is far to the left, a little below).
      EXPECT_LT(shot->rg2d->velocity().x, -8.f);
      // At a speed of 9 the x part cannot pass -9, so the range also proves that the -12 passed in
      // was replaced.
      EXPECT_GE(shot->rg2d->velocity().x, -9.f);
    }
    Object::Destroy(shot->gameObject());
    game().Frames(1);
  }
}

// Calls the aiming routine thousands of times and works out from each launch velocity which
// collider it points at. The shares are then compared with ranges, and the colliders are removed
// step by step to test the short lists.
TEST_F(SoldierBehaviourTest, TheAimPicksAHeroColliderButNeverTheLastOneAndTheHeadOneTimeInFive) {
  Play();
  SetUpRows();
  // A fixed seed makes the draws, and so the measured shares, the same on each run.
  Random::SetSeed(11);
  EnemyController* ninja = Spawn(EnemyData("e2_5", 1), FarSlot(11));
  game().Frames(4);
  // Left running, the ninja would blink to another slot and the weapon position taken below would
  // no longer be where its shots start.
  ninja->StopAll();
  // Order matters: "Back" stands last so that it is the one never picked, and the code below
  // reaches "Head" as index 2 and "Body" as index 0.
  std::vector<GameObject*> parts = GiveHeroColliders({{"Body", "Player", {0, 1.0f}},
                                                      {"Legs", "PlayerLeg", {0, 0.2f}},
                                                      {"Head", "PlayerHead", {0, 1.9f}},
                                                      {"Back", "Player", {-0.6f, 1.4f}}});
  const Vec2 from = ninja->WeaponT->position();
  // The ninja's shots fly straight, so a launch velocity points at its target.
  const auto aimedAt = [&](Vec2 v) -> std::string {
    std::string best = "miss";
    // A cosine of 0.99999 allows about a quarter of a degree off the line to the part. Nothing
    // that close counts as "miss"; otherwise the closest part wins.
    float bestCos = 0.99999f;
    for (GameObject* p : parts) {
      if (p == nullptr || p->isPendingDestroy()) continue;
      const Vec2 d = (p->transform()->position() - from).Normalized();
      const float cos = Vec2::Dot(d, v.Normalized());
      if (cos > bestCos) bestCos = cos, best = p->name;
    }
    return best;
  };
  struct Case {
    const char* what;
    float chance;
    std::map<std::string, std::pair<float, float>> share;  // name -> [low, high] fraction
  } cases[] = {
      {"always aimed", 100.f, {{"Head", {0.17f, 0.23f}}, {"Body", {0.36f, 0.44f}}, {"Legs", {0.36f, 0.44f}}, {"Back", {0, 0}}}},
      {"accuracy 0 still aims on a draw of 0", 0.f, {{"miss", {0.975f, 0.995f}}}},
      {"never aimed", -1.f, {{"miss", {1.f, 1.f}}}},
  };
  constexpr int kDraws = 3000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, int> counts;
    for (int i = 0; i < kDraws; ++i) counts[aimedAt(ninja->CalculateChanceAndPosToShoot(c.chance))] += 1;
    for (const auto& [name, range] : c.share) {
      // Indexing the map adds a zero for a name that was never hit, which is what lets "Back" be
      // checked against 0.
      const float share = static_cast<float>(counts[name]) / kDraws;
      EXPECT_GE(share, range.first) << name;
      EXPECT_LE(share, range.second) << name;
    }
  }

  // A miss goes to the top's x of a zone beside the hero, at a height inside the zone.
  for (int i = 0; i < 200; ++i) {
    const Vec2 v = ninja->CalculateChanceAndPosToShoot(-1.f);
    const HeroTargets::Zone upper = HeroTargets::Upper(), lower = HeroTargets::Lower();
    bool inside = false;
    for (const HeroTargets::Zone& z : {upper, lower}) {
      // Follows the straight flight to the zone's x. With v = (-10, 1) and a zone 8 units to the
      // left, the shot arrives 0.8 above the weapon.
      const float y = from.y + v.y / v.x * (z.top.x - from.x);
      inside = inside || (y >= z.bot.y - 1e-3f && y <= z.top.y + 1e-3f);
    }
    EXPECT_TRUE(inside) << "draw " << i;
  }

  // A collider destroyed since (the head torn off) is passed over, never aimed at.
  Object::Destroy(parts[2]);
  // The entry is nulled rather than erased, so the other parts keep their indices and aimedAt
  // skips this one.
  parts[2] = nullptr;
  game().Frames(1);
  std::map<std::string, int> counts;
  for (int i = 0; i < 1000; ++i) counts[aimedAt(ninja->CalculateChanceAndPosToShoot(100.f))] += 1;
  EXPECT_EQ(counts["Back"], 0);
  EXPECT_EQ(counts["miss"], 0);
  // With the head gone its fifth is not lost as misses: all 1000 draws fall on the two parts left
  // before the last.
  EXPECT_EQ(counts["Body"] + counts["Legs"], 1000);

  // One collider: that one, always.
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i] != nullptr && i != 0) Object::Destroy(parts[i]), parts[i] = nullptr;
  game().Frames(1);
  counts.clear();
  for (int i = 0; i < 300; ++i) counts[aimedAt(ninja->CalculateChanceAndPosToShoot(100.f))] += 1;
  EXPECT_EQ(counts["Body"], 300);
}

// Calls the strike directly and reads all three gauges after each, so a strike that spilled from
// one gauge into the next would show.
TEST_F(SoldierBehaviourTest, AMeleeStrikeGoesToTheShieldGaugeElseTheArmourElseTheHitPoints) {
  Play();
  EnemyController* sword = Spawn(EnemyData("e1", 1), FarSlot(0));
  game().Frames(4);
  sword->StopAll();
  struct Case {
    int shield, armor;
    int shieldAfter, armorAfter, hpLost;
  } cases[] = {{100, 80, 50, 80, 0}, {0, 80, 0, 30, 0}, {0, 30, 0, -20, 0}, {0, 0, 0, 0, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shield) + "/" + std::to_string(c.armor));
    hero()->hp = 500;
    hero()->shieldDef(c.shield);
    hero()->armorDef(c.armor);
    sword->MeleeAttack();
    EXPECT_EQ(hero()->shieldDef(), c.shieldAfter);
    EXPECT_EQ(hero()->armorDef(), c.armorAfter) << "the armour takes the whole strike";
    EXPECT_EQ(500 - hero()->hp, c.hpLost);
  }
}

// Follows each soldier from its slot until it dies by itself, recording whether it played a fuse
// and where it last stood. Both kinds share the steps and differ in stopping point and fuse.
TEST_F(SoldierBehaviourTest, TheBombCarrierBlowsUpAfterItsFuseAndTheMinionOnArrival) {
  Play();
  SetUpRows();
  struct Case {
    const char* id;
    float stopX;  // where it stops
    bool fuse;    // plays "atk" before it blows up
  } cases[] = {{"e3", HeroTargets::EnemyBombAttackPos().x, true}, {"e2_1", HeroTargets::RootPosition().x + 1.f, false}};
  HoldWaveOpen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    hero()->hp = 1000;
    EnemyController* ec = Spawn(EnemyData(c.id, 1), FarSlot(0));
    // Read now, because the soldier may be destroyed by the time the hero's loss is compared with
    // it.
    const int strike = static_cast<int>(ec->damage);
    const Ref<EnemyController> alive(ec);
    bool sawFuse = false;
    float lastX = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
          // Recorded only while the soldier lives, so lastX ends as the place where it blew up.
          if (EnemyController* e = alive.Get(); e != nullptr && !e->dead) {
            sawFuse = sawFuse || (!e->isRunning && Current(e) == "atk");
            lastX = e->Root()->transform()->position().x;
          }
          return alive.Get() == nullptr || alive->dead;
        },
        20))
        << "it blows itself up";
    EXPECT_EQ(sawFuse, c.fuse);
    EXPECT_LE(lastX, c.stopX + 0.1f);
    // Soldiers walk towards smaller x in whole frame steps, so one may end slightly past its
    // stopping point but not far.
    EXPECT_GE(lastX, c.stopX - 0.2f);
    // An exact match rules out both a miss and a second strike from the same blast.
    EXPECT_EQ(1000 - hero()->hp, strike) << "one strike on the hero";
  }
}

TEST_F(SoldierBehaviourTest, AShieldedLanceStopsAtItsDrawnPointAndThrowsFromBehindItsShield) {
  Play();
  KeepHeroUp();
  EnemyController* lance = Spawn(EnemyData("e2", 4), FarSlot(0));
  ASSERT_NE(lance->SkinController->shieldType, SkinController::SkinType::None);
  ASSERT_TRUE(StepUntil([&] { return lance->lanceStop; }, 10));
  const float stopX = lance->Root()->transform()->position().x;
  // It stops on the first step at or beyond the drawn point, so the place is at most a step's
  // length past it, never short of it.
  EXPECT_LE(stopX, lance->lancePosStop.x);
  EXPECT_GT(stopX, lance->lancePosStop.x - 0.2f);
  EXPECT_FALSE(lance->isRunning);
  ASSERT_TRUE(StepUntil([&] { return Current(lance) == "shield_atk"; }, 3));
  ASSERT_TRUE(StepUntil([&] { return !Shots().empty(); }, 2));
  ASSERT_TRUE(StepUntil([&] { return Current(lance) == "shield_idle"; }, 2));
  game().Frames(30);
  EXPECT_FLOAT_EQ(lance->Root()->transform()->position().x, stopX) << "it stays where it stopped";
}

// Changes nothing but the animation's time scale: walking must follow it, with no call to StopAll
// or ReAttack.
TEST_F(SoldierBehaviourTest, AFrozenSkeletonStandsStillAndWalksOnWhenItThaws) {
  Play();
  EnemyController* sword = Spawn(EnemyData("e1", 1), FarSlot(0));
  game().Frames(10);
  sword->SkeletonAnimation->timeScale = 0.f;
  const float x = sword->Root()->transform()->position().x;
  game().Frames(60);
  EXPECT_FLOAT_EQ(sword->Root()->transform()->position().x, x);
  sword->SkeletonAnimation->timeScale = 1.f;
  game().Frames(30);
  EXPECT_LT(sword->Root()->transform()->position().x, x - 0.5f);
}

// Times the rise from the moment the bud animation is seen, not from the spawn, since coming up
// takes time of its own. The head's tag is read before and after, because it changes with the
// rise.
TEST_F(SoldierBehaviourTest, TheFlowerRisesFiveSecondsAfterComingUpThenItsHeadCountsAsAHead) {
  Play();
  SetUpRows();
  KeepHeroUp();
  EnemyController* flower = Spawn(EnemyData("e2_3", 1), FarSlot(2));
  ASSERT_TRUE(StepUntil([&] { return Current(flower) == "income_idle"; }, 1.5));
  const double budAt = Time::time();
  EXPECT_EQ(flower->FlowerHead->tag, "Enemy");
  ASSERT_TRUE(StepUntil([&] { return flower->isFlowerIncome; }, 6));
  EXPECT_NEAR(Time::time() - budAt, 5.0, 0.05);
  EXPECT_EQ(Current(flower), "income_to_normal");
  EXPECT_EQ(flower->FlowerHead->tag, "EnemyHead");
  ASSERT_TRUE(StepUntil([&] { return !Shots().empty(); }, 5)) << "then it shoots";
}

TEST_F(SoldierBehaviourTest, TheMagesChargeLightsAtOnfxAndItsOrbLeavesAtOnatk) {
  Play();
  SetUpRows();
  KeepHeroUp();
  EnemyController* mage = Spawn(EnemyData("e2_4", 1), FarSlot(3));
  // MageBullet is the glow held during the swing, separate from the orb that flies. It must be lit
  // while no shot exists and dark once one does.
  ASSERT_TRUE(StepUntil([&] { return mage->MageBullet->activeSelf(); }, 4));
  EXPECT_EQ(Current(mage), "atk");
  EXPECT_TRUE(Shots().empty()) << "charging";
  ASSERT_TRUE(StepUntil([&] { return !Shots().empty(); }, 1));
  EXPECT_FALSE(mage->MageBullet->activeSelf());
  EXPECT_TRUE(Shots().front()->isMageBullet);
}

// Runs the same throw twice, with the spearman's own animation and with a copy whose "atk" has no
// events. The first shot must wait for the event's time, the second must leave at once.
TEST_F(SoldierBehaviourTest, AThrowerLetsGoAtOnshootAndOneWhoseSwingHasNoneAsTheSwingStarts) {
  Play();
  KeepHeroUp();
  auto text = Assets::ReadText("skeletons/spear.json");
  ASSERT_TRUE(text.has_value());
  nlohmann::json plain = nlohmann::json::parse(*text);
  // Starts at -1 so that a swing without the event fails the assertion below. It has to be read
  // before the events are erased.
  float release = -1;
  for (auto& a : plain["animations"]) {
    if (a["name"] != "atk") continue;
    for (auto& e : a["events"])
      if (e["name"] == "onshoot") release = e["time"].get<float>();
  }
  ASSERT_GT(release, 0.f) << "the spearman's throw lets go at onshoot";
  for (auto& a : plain["animations"])
    if (a["name"] == "atk") a.erase("events");
  struct Case {
    const char* what;
    std::shared_ptr<SkeletonData> data;  // null: the spearman's own
    float after;                         // seconds from the swing's start to the shot
  } cases[] = {{"its own throw", nullptr, release},
               {"a throw without onshoot", SkeletonJson::Parse(plain.dump(), "spear.json"), 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpawnPoint* slot = spawner()->SpawnPoints[static_cast<size_t>(FarSlot(4))].Get();
    // Built by hand instead of through Spawn, because the altered skeleton must be in place before
    // SetupData runs.
    GameObject* root = GameObject::Instantiate(*spawner()->TemplateFor("e4"), slot->transform());
    auto* spear = root->GetComponentInChildren<EnemyController>(true);
    if (c.data) spear->SkeletonAnimation->SetSkeletonData(c.data);
    spear->SetupData(EnemyData("e4", 1));
    // A throw without the event may put its shot in the scene as the swing begins, so either sign
    // counts as the start.
    ASSERT_TRUE(StepUntil([&] { return Current(spear) == "atk" || !Shots().empty(); }, 6));
    const double swingAt = Time::time();
    if (c.after > 0) {
      EXPECT_TRUE(Shots().empty()) << "still in hand as the swing starts";
    }
    ASSERT_TRUE(StepUntil([&] { return !Shots().empty(); }, 1));
    EXPECT_NEAR(Time::time() - swingAt, c.after, 0.03);
    EXPECT_EQ(hero()->hp, 1000000) << "a throw strikes nobody in melee";
    Object::Destroy(root);
    for (EnemyProjectileController* p : Shots()) Object::Destroy(p->gameObject());
    game().Frames(1);
  }
}

// Waits for the first blink and then checks that both slots, the root's parent and the ninja's own
// references agree on the move. A ninja moved only in part would leave a slot taken or a root
// behind.
TEST_F(SoldierBehaviourTest, TheNinjaBlinksToAFreeFarSlotAfterEachThrowAndGoesWithItsRoot) {
  Play();
  SetUpRows();
  KeepHeroUp();
  const int start = FarSlot(0);
  EnemyController* ninja = Spawn(EnemyData("e2_5", 1), start);
  SpawnPoint* first = spawner()->SpawnPoints[static_cast<size_t>(start)].Get();
  // Two waits, because the blink animation is already playing while the ninja still belongs to its
  // old slot.
  ASSERT_TRUE(StepUntil([&] { return Current(ninja) == "blink"; }, 6));
  ASSERT_TRUE(StepUntil([&] { return ninja->CurrentSpawnPoint.Get() != first; }, 1));
  SpawnPoint* now = ninja->CurrentSpawnPoint.Get();
  EXPECT_FALSE(now->isNear);
  EXPECT_TRUE(now->haveEnemy);
  EXPECT_EQ(now->ec.Get(), ninja);
  EXPECT_FALSE(first->haveEnemy) << "the old slot is free";
  EXPECT_TRUE(ninja->groundRigid->gameObject()->activeSelf());
  EXPECT_EQ(ninja->Root()->transform()->parent(), now->transform()) << "the root moved, not just the body";
  EXPECT_EQ(ninja->Root(), ninja->Parent.Get());
  EXPECT_EQ(ninja->Root()->transform()->localPosition(), Vec2(0, 0));
  EXPECT_EQ(Current(ninja), "income_to_idle");

  // A retry's removal takes all of it.
  spawner()->KillAll();
  game().Frames(2);
  EXPECT_TRUE(GameObject::FindObjectsOfType<EnemyController>(true).empty());
  // Searched by name as well, since a root or body left without its controller would escape the
  // search by component.
  EXPECT_EQ(GameObject::Find("Ninja"), nullptr);
  EXPECT_EQ(GameObject::Find("Enemy"), nullptr);
}

TEST_F(SoldierBehaviourTest, ANinjaWithNoFreeFarSlotStaysWhereItIs) {
  Play();
  SetUpRows();
  KeepHeroUp();
  const int start = NearSlot(0);
  // Only the flag is set, with no soldiers there; that is enough to make each far slot count as
  // taken.
  for (const auto& slot : spawner()->SpawnPoints)
    if (!slot->isNear) slot->haveEnemy = true;
  EnemyController* ninja = Spawn(EnemyData("e2_5", 1), start);
  // The blink still runs to its end, so the ninja must reappear in place with its ground body
  // switched on again.
  ASSERT_TRUE(StepUntil([&] { return Current(ninja) == "income_to_idle"; }, 8));
  EXPECT_EQ(ninja->CurrentSpawnPoint.Get(), spawner()->SpawnPoints[static_cast<size_t>(start)].Get());
  EXPECT_TRUE(ninja->groundRigid->gameObject()->activeSelf());
  EXPECT_TRUE(spawner()->SpawnPoints[static_cast<size_t>(start)]->haveEnemy);
}

// Stops four soldiers of different kinds, checks that nothing moves for 60 frames, then resumes
// them and looks at which routine runs for each. Thirty frames in, the flower is still a bud, so
// its resume differs from that of the others.
TEST_F(SoldierBehaviourTest, StopAllHaltsEveryoneAndReAttackResumesTheLivingByKind) {
  Play();
  SetUpRows();
  KeepHeroUp();
  EnemyController* sword = Spawn(EnemyData("e1", 1), FarSlot(0));
  EnemyController* bow = Spawn(EnemyData("e5", 1), FarSlot(1));
  EnemyController* flower = Spawn(EnemyData("e2_3", 1), FarSlot(2));
  EnemyController* corpse = Spawn(EnemyData("e4", 1), FarSlot(3));
  game().Frames(30);
  for (EnemyController* ec : {sword, bow, flower, corpse}) ec->StopAll();
  EXPECT_FALSE(sword->isRunning);
  EXPECT_FALSE(bow->isRunning);
  const float swordX = sword->Root()->transform()->position().x;
  const Vec2 bowAt = bow->Root()->transform()->position();
  game().Frames(60);
  EXPECT_FLOAT_EQ(sword->Root()->transform()->position().x, swordX);
  EXPECT_TRUE(bow->Root()->transform()->position() == bowAt);

  // Marked dead by its flag alone, after the stop: the object stays in the scene, so ReAttack
  // itself must be what passes it over.
  corpse->dead = true;
  for (EnemyController* ec : {sword, bow, flower, corpse}) ec->ReAttack();
  EXPECT_TRUE(sword->isRunning);
  EXPECT_TRUE(RoutineScheduler::IsRunning(sword->CRunningToPlayer));
  EXPECT_FALSE(bow->isRunning) << "a bow patrols again only after its next hurt";
  EXPECT_TRUE(RoutineScheduler::IsRunning(bow->CScheduleShootingPlayer));
  EXPECT_TRUE(RoutineScheduler::IsRunning(flower->CFlowerStartAttack)) << "still in the ground: its rise starts over";
  EXPECT_FALSE(RoutineScheduler::IsRunning(corpse->CScheduleShootingPlayer)) << "a dead soldier is not resumed";
  EXPECT_FALSE(corpse->isRunning);
  game().Frames(30);
  EXPECT_LT(sword->Root()->transform()->position().x, swordX - 0.5f);

  // A hurt bow patrols again when "hurt" ends.
  bow->SkeletonAnimation->state()->SetAnimation(0, "hurt", false);
  ASSERT_TRUE(StepUntil([&] { return bow->isRunning; }, 1));
  EXPECT_EQ(Current(bow), "idle");
}

// Kills the hero without stopping any soldier directly, so the halt has to reach them through the
// game's own handling of his death.
TEST_F(SoldierBehaviourTest, TheHerosDeathStopsEverySoldierThroughTheSpawner) {
  Play({EnemyData("e1", 1, 0.f), EnemyData("e4", 1, 0.f)});
  WaitAllSpawned();
  game().Frames(30);
  hero()->Dead();
  game().Frames(1);
  for (EnemyController* ec : Live()) {
    EXPECT_FALSE(ec->isRunning);
    const float x = ec->Root()->transform()->position().x;
    game().Frames(30);
    EXPECT_FLOAT_EQ(ec->Root()->transform()->position().x, x);
  }
  ShotLog log;
  // Six seconds outlast the spearman's wait of 3.33 plus the longest turn of the aim, 2.4, so a
  // schedule left running would have fired by then.
  for (int i = 0; i < 60 * 6; ++i) {
    game().Frames(1);
    log.Poll();
  }
  EXPECT_TRUE(log.times.empty()) << "nobody shoots at a dead hero";
}
