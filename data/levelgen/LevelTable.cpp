/*
 * Supplies the numbers that the generator builds from and the rules check against: twenty
 * checkpoint plans and three stages written out in full. The plans are built once, on first use,
 * and shared by reference, while a fixed stage is made anew for each call. The two overlap,
 * because a fixed stage must also keep its plan's soldier count, waves and drops, so a change to
 * one has to be carried into the other.
 */
#include "data/levelgen/LevelTable.h"

#include <memory>

namespace {

using Plan = LevelCheckpointPlan;
using ST = StarConditionType;
using MS = ManaSkillType;

// For checkpoints with equal stages. The count has to match the plan's number of stages, since the
// soldiers are looked up by stage.
std::vector<int> Repeat(int value, int count) { return std::vector<int>(static_cast<size_t>(count), value); }

// The wave total is entered by hand and has to follow the stages: two each, plus one for a
// miniboss. Checkpoint 5 has 5 * 2 + 1 = 11; checkpoint 20 stays at 7 * 2 = 14, because "b1" takes
// the place of a second soldier wave. Time thresholds fall, as in 120, 100, 80, while those of the
// other conditions rise.
std::vector<Plan> MakePlans() {
  std::vector<Plan> p(20);
  // A kind's numbers are its lowest and highest level, and each level in between must turn up
  // somewhere in the checkpoint: {"e1", 2, 3} asks for both 2 and 3. Each delay must be used as
  // well, so longer lists make a covering draw harder to find.
  auto set = [&](int n, int stages, int waves, ST star, std::array<int, 3> qty, int pieces,
                 std::vector<Plan::EquipDrop> equip, std::vector<Plan::SkillDrop> skills, std::vector<Plan::Kind> kinds,
                 std::vector<int> soldiers, std::vector<float> delays) {
    // The number picks the slot, so the rows could stand in any order, but n must lie within 1 to
    // 20.
    Plan& plan = p[static_cast<size_t>(n - 1)];
    plan.number = n;
    plan.stages = stages;
    plan.waves = waves;
    plan.star = star;
    plan.thresholds = qty;
    plan.piecesPerDrop = pieces;
    plan.equipDrops = std::move(equip);
    plan.skillDrops = std::move(skills);
    plan.kinds = std::move(kinds);
    plan.soldiersPerStage = std::move(soldiers);
    plan.delays = std::move(delays);
  };
  set(1, 1, 2, ST::Headshot, {3, 5, 7}, 2, {}, {}, {{"e1", 1, 1}, {"e4", 1, 1}}, {7}, {3, 4});
  set(2, 2, 4, ST::Gold, {100, 120, 150}, 3, {{1, {"eq22"}}}, {}, {{"e1", 1, 1}, {"e2", 1, 1}, {"e4", 1, 1}},
      {10, 15}, {3});
  set(3, 3, 6, ST::Time, {120, 100, 80}, 3, {{3, {"eq15"}}}, {}, {{"e1", 1, 1}, {"e2", 1, 1}, {"e4", 1, 1}},
      Repeat(15, 3), {3});
  set(4, 4, 8, ST::Rage, {2, 5, 7}, 3, {{1, {"eq8"}}, {4, {"eq9"}}}, {}, {{"e1", 2, 2}, {"e2", 1, 2}, {"e4", 1, 2}},
      {15, 15, 20, 20}, {2, 3});
  set(5, 5, 11, ST::Gold, {300, 600, 900}, 3, {{3, {"eq1"}}, {5, {"eq2", "eq16"}}}, {},
      {{"e1", 2, 2}, {"e2", 2, 2}, {"e4", 2, 2}, {"e5", 2, 2}, {"mb1", 1, 1}}, Repeat(20, 5), {1, 3, 4});
  set(6, 2, 4, ST::Time, {130, 100, 80}, 4, {}, {{1, MS::Bounce, 0.3f}, {2, MS::Double, 0.3f}},
      {{"e1", 2, 3}, {"e2", 2, 3}, {"e5", 2, 3}}, {25, 25}, {0, 2, 3});
  set(7, 3, 6, ST::Headshot, {15, 30, 40}, 4, {{3, {"eq10"}}}, {{1, MS::Multi, 0.3f}, {3, MS::Freeze, 0.3f}},
      {{"e1", 3, 3}, {"e2", 3, 3}, {"e5", 3, 3}}, Repeat(25, 3), {0, 2, 3});
  set(8, 4, 8, ST::Gold, {600, 1000, 1300}, 4, {{4, {"eq3"}}},
      {{1, MS::Fire, 0.3f}, {3, MS::Freeze, 0.3f}, {4, MS::Fire, 0.3f}}, {{"e4", 3, 3}, {"e5", 3, 3}}, Repeat(25, 4),
      {2, 3});
  set(9, 5, 10, ST::Time, {315, 250, 210}, 4, {},
      {{1, MS::Lightning, 0.3f}, {3, MS::Bounce, 0.3f}, {4, MS::Bounce, 0.3f}, {5, MS::Double, 0.3f}},
      {{"e2", 3, 4}, {"e4", 3, 4}, {"e5", 3, 4}}, Repeat(25, 5), {2, 3, 4});
  set(10, 6, 13, ST::Headshot, {50, 90, 130}, 4, {{6, {"eq17", "eq24"}}},
      {{1, MS::Multi, 0.3f}, {3, MS::Bounce, 0.3f}, {5, MS::Double, 0.3f}},
      {{"e1", 4, 4}, {"e2", 4, 4}, {"e4", 4, 4}, {"e5", 4, 4}, {"mb2", 1, 1}}, Repeat(25, 6), {1, 3, 4});
  set(11, 3, 6, ST::Time, {230, 190, 150}, 5, {}, {{1, MS::Multi, 0.2f}, {3, MS::Freeze, 0.3f}},
      {{"e2", 4, 4}, {"e4", 4, 4}, {"e6", 4, 4}}, {30, 30, 27}, {2, 3});
  set(12, 4, 8, ST::Rage, {4, 8, 12}, 5, {}, {{1, MS::Fire, 0.2f}, {3, MS::Lightning, 0.3f}},
      {{"e2", 4, 5}, {"e5", 4, 5}, {"e6", 4, 5}}, Repeat(30, 4), {2, 3});
  set(13, 5, 10, ST::Gold, {2000, 2500, 3000}, 5, {},
      {{1, MS::Bounce, 0.2f}, {3, MS::Double, 0.3f}, {5, MS::Multi, 0.3f}},
      {{"e2", 4, 5}, {"e5", 4, 5}, {"e6", 4, 5}}, {30, 30, 30, 31, 30}, {1, 2, 3});
  set(14, 6, 12, ST::Headshot, {100, 140, 170}, 5, {},
      {{2, MS::Freeze, 0.3f}, {4, MS::Fire, 0.2f}, {6, MS::Lightning, 0.3f}}, {{"e2", 4, 5}, {"e6", 4, 5}},
      Repeat(35, 6), {0, 2, 3});
  set(15, 7, 15, ST::Time, {620, 500, 420}, 5, {{7, {"eq12", "eq33"}}},
      {{1, MS::Bounce, 0.2f}, {3, MS::Double, 0.3f}, {5, MS::Multi, 0.2f}, {7, MS::Freeze, 0.3f}},
      {{"e1", 5, 5}, {"e3", 4, 5}, {"e4", 5, 5}, {"mb3", 1, 1}}, Repeat(35, 7), {0, 1, 2});
  set(16, 3, 6, ST::Rage, {4, 7, 10}, 6, {}, {{1, MS::Fire, 0.2f}, {3, MS::Lightning, 0.3f}},
      {{"e1", 5, 5}, {"e3", 5, 5}, {"e5", 5, 5}}, Repeat(35, 3), {3});
  set(17, 4, 8, ST::Gold, {1500, 2500, 3500}, 6, {}, {{2, MS::Double, 0.3f}, {4, MS::Multi, 0.3f}},
      {{"e2", 5, 6}, {"e3", 5, 5}, {"e5", 5, 6}, {"e6", 5, 6}}, {35, 35, 36, 35}, {1, 2, 3});
  set(18, 5, 10, ST::Headshot, {90, 120, 150}, 6, {},
      {{1, MS::Freeze, 0.2f}, {3, MS::Fire, 0.3f}, {5, MS::Lightning, 0.2f}},
      {{"e1", 5, 6}, {"e2", 6, 6}, {"e3", 5, 6}, {"e6", 5, 6}}, Repeat(35, 5), {2, 3});
  set(19, 6, 12, ST::Time, {550, 450, 350}, 6, {},
      {{2, MS::Double, 0.2f}, {4, MS::Multi, 0.3f}, {6, MS::Freeze, 0.2f}},
      {{"e2", 6, 6}, {"e3", 6, 6}, {"e4", 5, 6}, {"e6", 6, 6}}, Repeat(35, 6), {0, 1, 2, 3});
  set(20, 7, 14, ST::Headshot, {100, 150, 200}, 6, {},
      {{1, MS::Fire, 0.3f}, {3, MS::Lightning, 0.2f}, {5, MS::Bounce, 0.3f}, {7, MS::Double, 0.3f}},
      {{"e3", 6, 6}, {"e4", 5, 6}, {"e6", 6, 6}, {"b1", 1, 1}}, {35, 35, 35, 35, 35, 35, 12}, {0, 1, 2, 3});
  return p;
}

// A time entry is a delay in seconds and its weight; an enemy entry is an id, a level and a group
// size.
DataLevelWaveNew Wave(std::vector<DataLevelWaveTimeNew> time, std::vector<DataLevelWaveEnemyNew> enemies) {
  DataLevelWaveNew wave;
  wave.time = std::move(time);
  wave.enemies = std::move(enemies);
  return wave;
}

// Each call makes its own object, so no two stages share a piece drop; a stage with a null pointer
// has none.
std::shared_ptr<PieceDropData> Piece(float prob, int quan) {
  auto piece = std::make_shared<PieceDropData>();
  piece->prob = prob;
  piece->quan = quan;
  return piece;
}

}  // namespace

// The local static is built by the first call, once even with several threads, and later calls
// return the same list.
const std::vector<LevelCheckpointPlan>& LevelTable::Checkpoints() {
  static const std::vector<LevelCheckpointPlan> plans = MakePlans();
  return plans;
}

// An empty result tells the generator to compose the stage itself and the rules to skip the full
// comparison.
std::optional<DataLevelStageNew> LevelTable::FixedStage(int checkpoint, int stage) {
  DataLevelStageNew s;
  s.id = "stage" + std::to_string(stage);
  // Waves of 3 and 4 soldiers make the plan's 7. As the checkpoint's only stage it keeps the piece
  // chance of 0.25.
  if (checkpoint == 1 && stage == 1) {
    s.piece = Piece(0.25f, 2);
    s.wave.push_back(Wave({{4, 0.5f}, {3, 0.5f}}, {{"e1", 1, 2}, {"e4", 1, 1}}));
    s.wave.push_back(Wave({{4, 0.5f}, {3, 0.5f}}, {{"e1", 1, 2}, {"e4", 1, 2}}));
    return s;
  }
  // Waves of 9 and 11 soldiers make the plan's 20, and the miniboss stands alone in the third. The
  // drops repeat the plan's ids in the same order, because they are compared by position.
  if (checkpoint == 5 && stage == 5) {
    s.piece = Piece(1.f, 3);
    s.drop = std::vector<ItemDropData>{{"eq2", 1.f}, {"eq16", 1.f}};
    s.wave.push_back(Wave({{4, 0.8f}, {3, 0.2f}}, {{"e2", 2, 3}, {"e4", 2, 3}, {"e5", 2, 3}}));
    s.wave.push_back(Wave({{4, 0.5f}, {3, 0.5f}}, {{"e2", 2, 3}, {"e4", 2, 4}, {"e5", 2, 4}}));
    s.wave.push_back(Wave({{1, 1.f}}, {{"mb1", 1, 1}}));
    return s;
  }
  // One soldier wave holds all 12 of the plan before "b1" arrives. The plan also asks for "e4" at
  // level 5 and for the delay 3, which are absent here and so must come from the earlier stages.
  if (checkpoint == 20 && stage == 7) {
    s.piece = Piece(1.f, 6);
    s.skill = std::make_shared<SkilldropData>();
    s.skill->type = ManaSkillType::Double;
    s.skill->prob = 0.3f;
    s.wave.push_back(Wave({{2, 0.5f}, {0, 0.5f}}, {{"e3", 6, 3}, {"e4", 6, 3}, {"e4", 6, 3}, {"e6", 6, 3}}));
    s.wave.push_back(Wave({{1, 1.f}}, {{"b1", 1, 1}}));
    return s;
  }
  return std::nullopt;
}
