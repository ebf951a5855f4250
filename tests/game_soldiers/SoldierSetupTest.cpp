// A soldier's set-up: stats by id and level with the difficulty's scaling in 32-bit floats,
// the defence pieces by level, the composed skin, the shield collider and the bars'
// denominators over four frames, where melee and ranged kinds begin, the patrol box.
#include <map>
#include <optional>
#include <set>

#include "SoldierFixture.h"
#include "battle/enemies/EnemyTemplates.h"
#include "platform/anim/BoneFollower.h"
#include "platform/anim/SkeletonUtilityBone.h"
#include "platform/physics/Physics2D.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Skin.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/sys/Log.h"


// Spawns one soldier per case through Spawn, after putting the case's row and difficulty count in
// place, because SetupData works the stats out as it runs. The stats are read before a frame is
// stepped, and the bar's denominator again after three.
TEST_F(SoldierTest, StatsComeFromTheRowAndLevelThenTheDifficultyScalesHitPointsAndFireRate) {
  Play();
  EnemyBase small = Row("e1", 55, 0.8f, 0, 50, 2);
  // Muls[0] is the step that level 2 reads, so the changed factor shows in the level 2 case: 100 x
  // 0.29 gives 29 hit points.
  EnemyBase steep = Row("e1", 100, 0.7f, 10, 40, 2);
  steep.Muls[0].HpMul = 0.29f;  // 100 x 0.29 is 29 in 32 bits (28.999... in 64)
  EnemyBase bare = Row("e1", 120, 0.5f, 0, 30, 2);
  bare.Muls.clear();  // level 1 never reads the steps
  // Each difficulty count is worth a tenth, on hit points and fire rate alone. Level 3 at count 5:
  // 210 + 105 = 315 and 0.8 x 1.5 = 1.2, while damage, speed, accuracy and gold stay as at count
  // 0. A negative count takes away: 150 - 120 = 30 at count -8. The hit point share is truncated:
  // half of 55 is 27.5, so 55 + 27 = 82.
  struct Case {
    const char* what;
    std::optional<EnemyBase> row;  // none: the built-in row
    const char* id;
    int level;
    int difficulty;
    int hp;
    float firerate, damage, speedmove, accuracy;
    int gold;
  } cases[] = {
      {"sword, level 1", {}, "e1", 1, 0, 150, 0.8f, 50, 2, 0, 3},
      {"sword, level 3", {}, "e1", 3, 0, 210, 0.8f, 90, 3, 0, 6},
      {"sword, level 3, count 5", {}, "e1", 3, 5, 315, 1.2f, 90, 3, 0, 6},
      {"sword, level 1, count -8", {}, "e1", 1, -8, 30, 0.16f, 50, 2, 0, 3},
      {"lance, level 6", {}, "e2", 6, 0, 480, 0.7f, 210, 3.75f, 100, 14},
      {"spear, level 2, count 1", {}, "e4", 2, 1, 132, 0.363f, 98, 0, 20, 4},
      {"55 hit points, count 5", small, "e1", 1, 5, 82, 1.2f, 50, 2, 0, 3},
      {"a step of 0.29", steep, "e1", 2, 0, 29, 0.7f, 40, 2, 10, 6},
      {"no steps at level 1", bare, "e1", 1, 0, 120, 0.5f, 30, 2, 0, 3},
  };
  // Held by value, because SetRow overwrites the table's entry in place. A pointer would show the
  // last case's row instead of the built-in one.
  const EnemyBase builtIn = *GamePlayResource::Instance()->DataEnemy2.FindBase("e1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetRow(c.row ? *c.row : builtIn);
    store()->DifficultCount(c.difficulty);
    // The case's index in the array picks its slot, so c has to be a reference into cases; with a
    // copy the subtraction would mean nothing.
    EnemyController* ec = Spawn(EnemyData(c.id, c.level), FarSlot(static_cast<int>(&c - cases)));
    EXPECT_EQ(ec->hp, c.hp);
    EXPECT_FLOAT_EQ(ec->firerate, c.firerate);
    EXPECT_FLOAT_EQ(ec->damage, c.damage);
    EXPECT_FLOAT_EQ(ec->speedmove, c.speedmove);
    EXPECT_FLOAT_EQ(ec->accuracy, c.accuracy);
    EXPECT_EQ(ec->gold, c.gold);
    EXPECT_FLOAT_EQ(ec->maxhp, 0.f) << "the bar's denominator comes on the fourth frame";
    // The set-up in Spawn counts as the first frame, so three more reach the fourth.
    game().Frames(3);
    EXPECT_FLOAT_EQ(ec->maxhp, static_cast<float>(c.hp));
  }
}

// Difficulty is applied to the hit points before the armour term multiplies them, and each piece
// gets the full product, not a share of it. The swordsman at level 4 has 270 hit points and term
// 3, so shield, hat and armour hold 810 blocks each.
TEST_F(SoldierTest, DefencePiecesFollowTheLevelAndTakeHitPointsTimesTheArmourTerm) {
  Play();
  struct Case {
    const char* id;
    int level;
    int difficulty;
    bool shield, hat, armor;
    int strength;  // each piece's blocks: hp after difficulty x the armour term
  } cases[] = {
      {"e1", 4, 0, true, true, true, 270 * 3},   // sword: 150 x 1.8, term 0 + 3
      {"e1", 5, 2, true, true, true, 432 * 4},   // 360 + truncate(0.2 x 360) = 432, term 4
      {"e5", 4, 0, false, true, true, 180 * 3},  // bow: never a shield
      {"e6", 3, 0, false, true, true, 140 * 2},  // crossbow at level 3: always hat and armour
      {"e3", 3, 0, false, true, true, 280 * 2},  // bomb
      {"e1", 1, 0, false, false, false, 0},
      {"e1", 7, 0, false, false, false, 0},      // above 6: none, though the steps apply
  };
  // The lambda extends a copy of the row, which SetRow then writes back. Level n reads step n - 2,
  // so level 7 needs an entry at index 5.
  SetRow([] {
    EnemyBase b = *GamePlayResource::Instance()->DataEnemy2.FindBase("e1");
    b.Muls.push_back(b.Muls.back());  // a sixth step, for level 7
    return b;
  }());
  // Capture has to be on before the level 7 soldier is spawned, since the message checked after
  // the loop comes from composing his skin.
  Log::StartCapture();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " level " + std::to_string(c.level));
    store()->DifficultCount(c.difficulty);
    EnemyController* ec = Spawn(EnemyData(c.id, c.level), FarSlot(static_cast<int>(&c - cases)));
    const auto* skin = ec->SkinController.Get();
    EXPECT_EQ(ec->shieldBlockCount, c.shield ? c.strength : 0);
    EXPECT_EQ(ec->hatBlockCount, c.hat ? c.strength : 0);
    EXPECT_EQ(ec->armorBlockCount, c.armor ? c.strength : 0);
    EXPECT_EQ(skin->shieldType, c.shield ? SkinController::SkinType::Skin1 : SkinController::SkinType::None);
    EXPECT_EQ(skin->hatType, c.hat ? SkinController::SkinType::Skin1 : SkinController::SkinType::None);
    // The number follows the level even at 7, where the skeleton has no such part: the type is
    // still set and just the attachment is missing.
    EXPECT_EQ(SkinNumber(skin->amorType), c.level) << "the armour look is the level";
    EXPECT_EQ(Wears(ec, "shield", "shield"), c.shield);
    EXPECT_EQ(Wears(ec, "hat", "hat"), c.hat);
    EXPECT_EQ(ec->ShieldName, c.shield ? std::string(EnemyTypeName(ec->Kind())) + "_shield" : "none");
    EXPECT_EQ(ec->HelmetName, c.hat ? std::string(EnemyTypeName(ec->Kind())) + "_helmet" : "none");
    // The shield collider is made on the third frame, the defence denominator on the fourth.
    game().Frames(1);
    EXPECT_FALSE(ec->shield);
    game().Frames(1);
    // An assertion that stops the test, because the lines below dereference the shield collider.
    ASSERT_EQ(static_cast<bool>(ec->shield), c.shield);
    if (c.shield) {
      EXPECT_EQ(ec->shield->gameObject()->tag, "EnemyShield");
      EXPECT_EQ(ec->shield->gameObject()->name, "Shield");
    }
    game().Frames(1);
    // The denominator is the sum over the pieces worn: 810 x 3 = 2430 for the level 4 swordsman,
    // 540 x 2 = 1080 for the bowman without a shield, and 0 where there are none.
    EXPECT_FLOAT_EQ(ec->maxdef, static_cast<float>(c.strength * ((c.shield ? 1 : 0) + (c.hat ? 1 : 0) + (c.armor ? 1 : 0))));
  }
  EXPECT_TRUE(Log::CapturedContains("has no part skin 'armor/7'")) << "a look the skeleton lacks is left out, logged";
}

// Draws 90 swordsmen per level and counts which pieces came with blocks. Exactly three different
// outcomes, each found in the expected set, means that the two sets are equal.
TEST_F(SoldierTest, ALevelThreeSwordsmanWearsOneOfThreePairsWithEqualChanceAndALevelTwoOnePiece) {
  Play();
  for (int level : {2, 3}) {
    std::map<std::string, int> seen;
    for (int i = 0; i < 90; ++i) {
      EnemyController* ec = Spawn(EnemyData("e1", level), FarSlot(i % 12));
      // The key is built from block counts, not from the skin. "shield " and "hat " keep their
      // trailing space, and the expected strings below must match that.
      std::string pieces = std::string(ec->shieldBlockCount > 0 ? "shield " : "") +
                           (ec->hatBlockCount > 0 ? "hat " : "") + (ec->armorBlockCount > 0 ? "armour" : "");
      seen[pieces] += 1;
      Object::Destroy(ec->Root());
      spawner()->CurrentEnemy.clear();
      // The twelve far slots are used in turn, and a frame is stepped after the last of them,
      // before the round starts over at the first.
      if (i % 12 == 11) game().Frames(1);
    }
    const std::set<std::string> expected =
        level == 3 ? std::set<std::string>{"shield hat ", "hat armour", "shield armour"}
                   : std::set<std::string>{"shield ", "hat ", "armour"};
    ASSERT_EQ(seen.size(), 3u) << "level " << level;
    for (const auto& [pieces, n] : seen) {
      EXPECT_TRUE(expected.count(pieces)) << pieces;
      // Equal chance gives about 30 of 90 for each outcome. The bound of 15 lies more than three
      // standard deviations (about 4.5 each) below that, so ordinary luck passes and a strong bias
      // does not.
      EXPECT_GT(n, 15) << pieces << " at level " << level;
    }
  }
}

// Level 5 would give a swordsman all three pieces, so zero blocks here come from the kind and not
// from a low level.
TEST_F(SoldierTest, TheRemoteOnlyKindsKeepTheirOwnPartsAndWearNoPieces) {
  Play();
  for (const char* id : {"e2_1", "e2_2", "e2_3", "e2_4", "e2_5"}) SetRow(Row(id, 100, 0.5f, 50, 40, 2));
  struct Case {
    const char* id;
    EnemyType kind;
    bool melee;
  } cases[] = {{"e2_1", EnemyType::minion, true},
               {"e2_2", EnemyType::skeleton, true},
               {"e2_3", EnemyType::flower, false},
               {"e2_4", EnemyType::mage, false},
               {"e2_5", EnemyType::ninja, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EnemyController* ec = Spawn(EnemyData(c.id, 5), FarSlot(static_cast<int>(&c - cases)));
    EXPECT_EQ(ec->Kind(), c.kind);
    EXPECT_EQ(ec->isMelee, c.melee);
    EXPECT_TRUE(ec->IsChapter2);
    // A step multiplies the base value and does not build on the steps before it: every step in
    // Row doubles, yet level 5 has 100 x 2 = 200.
    EXPECT_EQ(ec->hp, 200);
    EXPECT_EQ(ec->shieldBlockCount + ec->hatBlockCount + ec->armorBlockCount, 0);
    // The helmet's name and the hat attachment are there although hatBlockCount is 0, so neither
    // can be used to tell whether a piece still blocks.
    EXPECT_EQ(ec->HelmetName, std::string(EnemyTypeName(c.kind)) + "_helmet");
    EXPECT_TRUE(Wears(ec, "hat", "hat")) << "its own headgear";
  }
}

// Checks where Spawn leaves each soldier, with no frame stepped in between. The swordsman's slot
// does not place him: his x comes from MeleeSpawnPos and his y from the hero.
TEST_F(SoldierTest, MeleeKindsStartOffTheRightEdgeAndRangedOnesInTheirSlotsTheFlowerInTheGround) {
  Play();
  SetRow(Row("e2_3", 100, 0.5f, 50, 40, 0));
  EnemyController* sword = Spawn(EnemyData("e1", 1), FarSlot(0));
  EnemyController* spear = Spawn(EnemyData("e4", 1), FarSlot(1));
  EnemyController* flower = Spawn(EnemyData("e2_3", 1), FarSlot(2));
  const Vec2 slot1 = spawner()->SpawnPoints[static_cast<size_t>(FarSlot(1))]->transform()->position();
  EXPECT_FLOAT_EQ(sword->Root()->transform()->position().x, battle()->MeleeSpawnPos->position().x);
  EXPECT_FLOAT_EQ(sword->Root()->transform()->position().y, HeroTargets::RootPosition().y);
  // The stopping place is held to a range, not to one value.
  EXPECT_GE(sword->lancePosStop.x, 0.f);
  EXPECT_LE(sword->lancePosStop.x, 5.f);
  EXPECT_TRUE(sword->isRunning);
  EXPECT_TRUE(spear->Root()->transform()->position() == slot1);
  EXPECT_FALSE(spear->isRunning);
  EXPECT_TRUE(RoutineScheduler::IsRunning(spear->CScheduleShootingPlayer));
  EXPECT_FALSE(RoutineScheduler::IsRunning(flower->CScheduleShootingPlayer)) << "the flower waits for its rise";
  EXPECT_EQ(flower->FlowerHead->tag, "Enemy");
  EXPECT_EQ(Current(flower), "income");
}

// The box reaches 5 to each side of the start and is then cut to the limits. From x 9.5 that is
// 4.5..14.5, cut to 4.5..10.5; from y -4.3 it is -9.3..0.7, cut to -4.4..-3.
TEST_F(SoldierTest, ABowOrCrossbowPatrolsABoxOfTenAroundItsStartClippedToTheSpawnersLimits) {
  Play();
  // Slot at (9.5, -4.3); limits x 4..10.5, y -4.4..-3.
  int slot = -1;
  // The slot is looked up by its position, so the expected numbers do not depend on the order of
  // the spawner's list.
  for (size_t i = 0; i < spawner()->SpawnPoints.size(); ++i) {
    const Vec2 at = spawner()->SpawnPoints[i]->transform()->position();
    if (std::abs(at.x - 9.5f) < 1e-3f && std::abs(at.y + 4.3f) < 1e-3f) slot = static_cast<int>(i);
  }
  ASSERT_GE(slot, 0);
  EnemyController* bow = Spawn(EnemyData("e5", 1), slot);
  EXPECT_TRUE(bow->isRunning);
  EXPECT_FLOAT_EQ(bow->MoveMinX, 4.5f);
  EXPECT_FLOAT_EQ(bow->MoveMaxX, 10.5f);
  EXPECT_FLOAT_EQ(bow->MoveMinY, -4.4f);
  EXPECT_FLOAT_EQ(bow->MoveMaxY, -3.f);
  // Beyond a limit the box is empty along that axis: its lower bound goes 5 below its upper.
  spawner()->MaxX->SetPosition({3.f, -3.75f});
  // Spawned after the limit has moved, because the box is worked out during set-up. The upper
  // bound becomes 3, below the lower limit of 4, so the lower bound is set to 3 - 5 = -2.
  EnemyController* cross = Spawn(EnemyData("e6", 1), FarSlot(0));
  EXPECT_FLOAT_EQ(cross->MoveMaxX, 3.f);
  EXPECT_FLOAT_EQ(cross->MoveMinX, -2.f);

  // The crossbow moves up and down inside its box, the bow left and right.
  float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
  // Eight seconds at 60 frames a second, collecting the extremes both soldiers reach.
  for (int i = 0; i < 60 * 8; ++i) {
    game().Frames(1);
    const Vec2 c = cross->Root()->transform()->position();
    lowest = std::min(lowest, c.y), highest = std::max(highest, c.y);
    const Vec2 b = bow->Root()->transform()->position();
    left = std::min(left, b.x), right = std::max(right, b.x);
  }
  EXPECT_GE(lowest, cross->MoveMinY - 0.1f);
  EXPECT_LE(highest, cross->MoveMaxY + 0.1f);
  // Without a least distance covered, a soldier standing still would pass the bounds above.
  EXPECT_GT(highest - lowest, 0.5f);
  EXPECT_GE(left, bow->MoveMinX - 0.1f);
  EXPECT_LE(right, bow->MoveMaxX + 0.1f);
  EXPECT_GT(right - left, 1.f);
}

TEST_F(SoldierTest, ASoldiersCollidersSitOnTheSoldierLayerWhichNeverMeetsItself) {
  Play();
  EnemyController* ec = Spawn(EnemyData("e1", 4), FarSlot(0));
  game().Frames(3);
  ASSERT_TRUE(ec->shield);
  // Applied before the colliders are collected, so that the ragdoll's parts are in the list too.
  // The three frames before it are there for the shield collider, which is not made at spawn.
  ec->Ragdoll->Apply();
  const std::vector<Collider2D*> colliders = ec->Root()->GetComponentsInChildren<Collider2D>(true);
  // A short list would let the loop below pass without having looked at the parts it is meant for.
  ASSERT_GT(colliders.size(), 9u) << "hit boxes, ground, shield and the ragdoll's parts";
  for (const Collider2D* c : colliders) EXPECT_EQ(c->gameObject()->layer, EnemyTemplates::kSoldierLayer) << c->gameObject()->name;
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(EnemyTemplates::kSoldierLayer, EnemyTemplates::kSoldierLayer));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(EnemyTemplates::kSoldierLayer, 0)) << "what flies at them still meets them";
}

// Instantiates from a soldier already in play instead of a template, then checks that the
// references inside the copy lead to the copy's own objects. One left on the original would let
// either soldier change the other.
TEST_F(SoldierTest, ACopyOfALiveSoldierPointsAtItsOwnPartsNotTheOriginals) {
  Play();
  EnemyController* original = Spawn(EnemyData("e1", 4), FarSlot(0));
  game().Frames(4);
  GameObject* copyRoot = GameObject::Instantiate(original->Root(), original->Root()->transform()->parent());
  auto* copy = copyRoot->GetComponentInChildren<EnemyController>(true);
  ASSERT_NE(copy, nullptr);
  // Climbs the parents from the component until it meets the copy's root; running out of parents
  // means the part belongs elsewhere. The argument must not be null, which the loop below asserts
  // first.
  const auto inCopy = [&](const Component* c) {
    for (const Transform* t = c->transform(); t != nullptr; t = t->parent())
      if (t == copyRoot->transform()) return true;
    return false;
  };
  EXPECT_EQ(copy->Parent.Get(), copyRoot);
  const std::vector<const Component*> parts = {
           copy->SkeletonAnimation.Get(), copy->SkinController.Get(), copy->Ragdoll.Get(), copy->HeadFollower.Get(),
           copy->HeadCollider.Get(), copy->groundRigid.Get(), copy->WeaponT.Get(), copy->ShieldT.Get(), copy->HatT.Get(),
           copy->HPTextShow.Get(), copy->PrgHp.Get(), copy->PrgDef.Get(), copy->ShieldSkeletonUtilityBone.Get()};
  for (const Component* part : parts) {
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(inCopy(part)) << part->gameObject()->name;
  }
  // One reference further in: the skin controller holds its own link to the animation, which has
  // to be redirected as well.
  EXPECT_EQ(copy->SkinController->skeletonAnimation.Get(), copy->SkeletonAnimation.Get());
  EXPECT_EQ(copy->bone, nullptr) << "it finds its own aim bone when it starts";
  game().Frames(2);
  // The aim bone belongs to a skeleton and is compared by address, so each soldier must have found
  // "hip" in his own.
  EXPECT_EQ(copy->bone, copy->SkeletonAnimation->skeleton()->FindBone("hip"));
  EXPECT_NE(copy->bone, original->bone);
}
