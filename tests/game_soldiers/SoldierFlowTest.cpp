// Checkpoint 1 as a player meets it: its soldiers come on their skeletons, dressed by their
// level, the swordsmen walk in from the right and strike the hero at their fire rate, the
// spearman stands in his slot and throws. STICK_SHOTS=DIR also writes what the battle
// looks like at the three screen sizes into DIR.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "SoldierFixture.h"
#include "platform/anim/Skeleton.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "services/PlayArea.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Skin.h"

namespace {
constexpr float kStroke = 0.3f;

// How far left and right a soldier's figure reaches: every bone from its root to its tip.
std::pair<float, float> DrawnSpan(EnemyController* ec) {
  SkeletonAnimation* sa = ec->SkeletonAnimation.Get();
  float left = 1e9f, right = -1e9f;
  for (const Bone& bone : sa->skeleton()->bones()) {
    const Affine2D world = sa->BoneToWorld(bone);
    for (const Vec2 p : {world.Apply({0.f, 0.f}), world.Apply({bone.data().length, 0.f})}) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
  }
  return {left, right};
}
}  // namespace


TEST_F(SoldierTest, CheckpointOnesSwordsmenWalkInAndStrikeTheHeroWhileTheSpearmanThrows) {
  Boot();
  Enter(1);
  EnemyController* sword = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        for (EnemyController* ec : Live())
          if (ec->Kind() == EnemyType::sword) sword = ec;
        return sword != nullptr;
      },
      10));
  // The swordsman starts off the right edge at the hero's height and walks in.
  const float heroY = HeroTargets::RootPosition().y;
  EXPECT_NEAR(sword->Root()->transform()->position().y, heroY, 1e-4f);
  EXPECT_GT(sword->Root()->transform()->position().x, 12.f);
  EXPECT_EQ(Current(sword), "shield_run");
  game().Frames(4);
  WaitAllSpawned();
  EnemyController* spear = nullptr;
  for (EnemyController* ec : Live())
    if (ec->Kind() == EnemyType::spear) spear = ec;
  ASSERT_NE(spear, nullptr);
  const Vec2 spearAt = spear->Root()->transform()->position();
  bool thrown = false;

  // Level 1: the base row, no pieces, the level's armour, faced toward the hero.
  EXPECT_EQ(sword->hp, 150);
  EXPECT_FLOAT_EQ(sword->maxhp, 150.f);
  EXPECT_EQ(sword->shieldBlockCount + sword->hatBlockCount + sword->armorBlockCount, 0);
  EXPECT_TRUE(sword->isMelee);
  EXPECT_FALSE(spear->isMelee);
  EXPECT_TRUE(Wears(sword, "armor", "armor")) << "armor/1 is worn";
  EXPECT_TRUE(Wears(sword, "weapon", "weapon"));
  EXPECT_FALSE(Wears(sword, "hat", "hat")) << "no helmet below level 2";
  EXPECT_LT(sword->SkeletonAnimation->skeleton()->scaleX, 0.f);

  const int hpBefore = hero()->hp;
  ASSERT_TRUE(StepUntil(
      [&] {
        thrown = thrown || !Shots().empty();
        return !sword->isRunning;
      },
      15))
      << "he reaches the hero";
  EXPECT_LE(sword->Root()->transform()->position().x, HeroTargets::EnemyAttackPos().x + 0.1f);

  // Strikes land at "onatk", 1 / fire rate apart (0.8 a second at level 1).
  std::vector<double> strikes;
  int last = hero()->hp;
  for (double t = 0; t < 6 && !hero()->dead; t += 1.0 / 60) {
    game().Frames(1);
    thrown = thrown || !Shots().empty();
    if (hero()->hp < last) strikes.push_back(Time::time());
    last = hero()->hp;
  }
  ASSERT_GE(strikes.size(), 3u);
  EXPECT_LT(hero()->hp, hpBefore);
  for (size_t i = 1; i < strikes.size(); ++i) {
    const double gap = strikes[i] - strikes[i - 1];
    // Two swordsmen may strike in one interval; each one's own strikes are 1.25 s apart.
    EXPECT_TRUE(std::abs(gap - 1.25) < 0.05 || gap < 1.2) << "gap " << gap;
  }
  EXPECT_TRUE(thrown) << "the spearman throws";
  EXPECT_TRUE(spear->Root()->transform()->position() == spearAt) << "from where he stands";

  if (const char* dir = std::getenv("STICK_SHOTS")) game().Run(std::string("screenshot ") + dir + "/battle_1280x720.png");
}

// Every kind on the field at once, at each of the three screen sizes: each is drawn, faces
// the hero and stands inside the battle view. With STICK_SHOTS=DIR the views are written
// there (kinds_WxH.png).
TEST_F(SoldierTest, EveryKindStandsOnTheFieldInsideTheViewAtEachScreenSize) {
  int round = 0;
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 720}, {2340, 1080}, {1024, 768}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Play();
    Screen::SetSize(w, h);
    for (const char* id : {"e2_1", "e2_2", "e2_3", "e2_4", "e2_5"}) SetRow(Row(id, 100, 0.5f, 50, 40, 2));
    hero()->hp = 1000000;
    const std::vector<std::pair<const char*, int>> kinds = {
        {"e4", 4}, {"e5", 3}, {"e6", 2}, {"e2_3", 1}, {"e2_4", 2}, {"e2_5", 3}};
    // The slots furthest right first, three kinds a round in the last column, so that
    // every kind stands there at some size.
    const int farSlots = static_cast<int>(std::count_if(spawner()->SpawnPoints.begin(), spawner()->SpawnPoints.end(),
                                                        [](const auto& slot) { return !slot->isNear; }));
    for (size_t k = 0; k < kinds.size(); ++k) {
      const auto& [id, level] = kinds[(k + 3 * static_cast<size_t>(round)) % kinds.size()];
      Spawn(EnemyData(id, level), FarSlot(farSlots - 1 - static_cast<int>(k)));
    }
    ++round;
    for (const char* id : {"e1", "e2", "e3", "e2_1", "e2_2"}) {
      Spawn(EnemyData(id, 4), NearSlot(0));
      game().Frames(25);  // they walk in one behind the other
    }
    // Their whole figures, weapons held out included, over three seconds of their moves
    // (the patrols reach their ends), inside what the camera shows.
    const Vec2 half = PlayArea::BattleViewHalfExtent();
    const Vec2 centre = Camera::main()->transform()->position();
    std::map<std::string, Vec2> reach;  // the kind's leftmost and rightmost drawn x
    for (int frame = 0; frame < 60 * 3; ++frame) {
      game().Frames(1);
      for (EnemyController* ec : Live()) {
        if (ec->isMelee) continue;  // they walk in from off the right edge
        const auto [left, right] = DrawnSpan(ec);
        auto [it, fresh] = reach.try_emplace(std::string(EnemyTypeName(ec->Kind())), Vec2{left, right});
        if (!fresh) it->second = {std::min(it->second.x, left), std::max(it->second.y, right)};
      }
    }
    for (EnemyController* ec : Live()) {
      SCOPED_TRACE(EnemyTypeName(ec->Kind()));
      EXPECT_TRUE(ec->SkeletonAnimation->IsVisible());
      EXPECT_LT(ec->SkeletonAnimation->skeleton()->scaleX, 0.f);
      const Vec2 at = ec->Root()->transform()->position();
      EXPECT_LT(std::abs(at.y - centre.y), half.y);
    }
    for (const auto& [kind, span] : reach) {
      SCOPED_TRACE(kind);
      // The bones' ends, and room for the strokes drawn around them.
      EXPECT_GT(span.x, centre.x - half.x + kStroke);
      EXPECT_LT(span.y, centre.x + half.x - kStroke);
    }
    if (const char* dir = std::getenv("STICK_SHOTS"))
      game().Run(std::string("screenshot ") + dir + "/kinds_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  }
}
