/*
 * Guards the level text from three sides: the generator must reproduce it exactly, the rule
 * checker must find nothing wrong with it, and chosen stages must hold the expected values. The
 * checker is tested in turn by damaging a parsed copy in one place and looking for the matching
 * complaint. Checkpoints, stages and waves are numbered from 1 in names and messages but from 0 in
 * the vectors, so levels[4].stage[4] is checkpoint 5, stage 5.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/LevelQueries.h"
#include "data/levelgen/LevelGenerator.h"
#include "data/levelgen/LevelRules.h"
#include "platform/io/JsonRecord.h"

namespace {

std::vector<DataLevelNew> BuiltInLevels() {
  std::vector<DataLevelNew> levels;
  std::string error;
  EXPECT_TRUE(JsonRecord::Parse(Constants::STR_DATA_LEVEL, levels, &error)) << error;
  return levels;
}

// Takes numbers counted from 1. at() throws on a number out of range, 0 included, since 0 - 1
// turns into a huge size_t; the test then fails instead of reading stray memory. The result refers
// into levels, which must outlive it.
const DataLevelWaveNew& WaveAt(const std::vector<DataLevelNew>& levels, int cp, int stage, int wave) {
  return levels.at(static_cast<size_t>(cp - 1)).stage.at(static_cast<size_t>(stage - 1)).wave.at(static_cast<size_t>(wave - 1));
}

// The two texts are compared inside EXPECT_TRUE so that a mismatch prints the hint below and not
// both texts in full. An empty result means that generation failed, and it is reported with its
// own error first.
TEST(LevelText, RegeneratesByteForByte) {
  std::string error;
  const std::string text = LevelGenerator::Generate(&error);
  ASSERT_FALSE(text.empty()) << error;
  EXPECT_TRUE(text == Constants::STR_DATA_LEVEL)
      << "data/texts/DataLevel.json is stale: rebuild the target levelgen_write and commit it";
}

TEST(LevelText, KeepsEveryRuleOfTheTable) {
  const std::vector<std::string> problems = LevelRules::Check(Constants::STR_DATA_LEVEL);
  // Adds one failure for each problem, so a single run lists them all.
  for (const auto& problem : problems) ADD_FAILURE() << problem;
}

TEST(LevelText, StageCountsAndStartOffsets) {
  const auto levels = BuiltInLevels();
  ASSERT_EQ(levels.size(), 20u);
  EXPECT_EQ(LevelQueries::TotalStage(levels), 85);
  int waves = 0;
  for (const auto& cp : levels) {
    for (const auto& stage : cp.stage) waves += static_cast<int>(stage.wave.size());
  }
  EXPECT_EQ(waves, 173);
  // The start of a checkpoint is the number of stages before it: checkpoint 1 has one stage and
  // checkpoint 2 has two, so checkpoint 3 starts at 3. Offsets count from 0, so the last stage is
  // 78 + 7 - 1 = 84 out of 85.
  const int offsets[] = {0, 1, 3, 6, 10, 15, 17, 20, 24, 29, 35, 38, 42, 47, 53, 60, 63, 67, 72, 78};
  for (int cp = 1; cp <= 20; ++cp) EXPECT_EQ(LevelQueries::GetStartStage(levels, cp), offsets[cp - 1]) << cp;
  EXPECT_EQ(LevelQueries::GetTotalStageInCheckpoint(levels, 20), 7);
  EXPECT_EQ(LevelQueries::GetStartStage(levels, 20) + LevelQueries::GetTotalStageInCheckpoint(levels, 20) - 1, 84);
  // A checkpoint number outside 1 to 20 gives 0 stages and no error.
  EXPECT_EQ(LevelQueries::GetTotalStageInCheckpoint(levels, 21), 0);
  EXPECT_EQ(LevelQueries::GetTotalStageInCheckpoint(levels, 0), 0);
}

// Compares written JSON, so field order, the missing spaces, "4.0" for whole floats and null for
// absent parts are all fixed as well. A change in how JsonRecord writes would fail here even with
// the level data untouched.
TEST(LevelText, TheThreeStagesGivenInFull) {
  const auto levels = BuiltInLevels();
  const std::string cp1 = JsonRecord::Write(levels[0].stage[0]);
  EXPECT_EQ(cp1,
            R"({"id":"stage1","wave":[)"
            R"({"time":[{"second":4.0,"prob":0.5},{"second":3.0,"prob":0.5}],"enemies":[{"id":"e1","level":1,"quan":2},{"id":"e4","level":1,"quan":1}]},)"
            R"({"time":[{"second":4.0,"prob":0.5},{"second":3.0,"prob":0.5}],"enemies":[{"id":"e1","level":1,"quan":2},{"id":"e4","level":1,"quan":2}]}],)"
            R"("drop":null,"piece":{"prob":0.25,"quan":2},"skill":null})");
  const std::string cp5 = JsonRecord::Write(levels[4].stage[4]);
  EXPECT_EQ(cp5,
            R"({"id":"stage5","wave":[)"
            R"({"time":[{"second":4.0,"prob":0.8},{"second":3.0,"prob":0.2}],"enemies":[{"id":"e2","level":2,"quan":3},{"id":"e4","level":2,"quan":3},{"id":"e5","level":2,"quan":3}]},)"
            R"({"time":[{"second":4.0,"prob":0.5},{"second":3.0,"prob":0.5}],"enemies":[{"id":"e2","level":2,"quan":3},{"id":"e4","level":2,"quan":4},{"id":"e5","level":2,"quan":4}]},)"
            R"({"time":[{"second":1.0,"prob":1.0}],"enemies":[{"id":"mb1","level":1,"quan":1}]}],)"
            R"("drop":[{"eqid":"eq2","chance":1.0},{"eqid":"eq16","chance":1.0}],"piece":{"prob":1.0,"quan":3},"skill":null})");
  const std::string cp20 = JsonRecord::Write(levels[19].stage[6]);
  EXPECT_EQ(cp20,
            R"({"id":"stage7","wave":[)"
            R"({"time":[{"second":2.0,"prob":0.5},{"second":0.0,"prob":0.5}],"enemies":[{"id":"e3","level":6,"quan":3},{"id":"e4","level":6,"quan":3},{"id":"e4","level":6,"quan":3},{"id":"e6","level":6,"quan":3}]},)"
            R"({"time":[{"second":1.0,"prob":1.0}],"enemies":[{"id":"b1","level":1,"quan":1}]}],)"
            R"("drop":null,"piece":{"prob":1.0,"quan":6},"skill":{"type":4,"prob":0.3}})");
}

TEST(LevelText, MinibossAndBossWaves) {
  const auto levels = BuiltInLevels();
  const std::pair<int, const char*> bosses[] = {{5, "mb1"}, {10, "mb2"}, {15, "mb3"}};
  for (const auto& [cp, id] : bosses) {
    const auto& last = levels[static_cast<size_t>(cp - 1)].stage.back();
    // Fatal, because the next lines read the third wave. In these three checkpoints the miniboss
    // comes alone in a third wave, after two waves of soldiers.
    ASSERT_EQ(last.wave.size(), 3u) << cp;
    ASSERT_EQ(last.wave[2].enemies.size(), 1u);
    EXPECT_EQ(last.wave[2].enemies[0].id, id);
    EXPECT_EQ(last.wave[2].enemies[0].quan, 1);
    EXPECT_FLOAT_EQ(last.wave[2].time.at(0).second, 1.f);
  }
  // The final boss comes in the second wave, unlike the minibosses, as that stage has only two
  // waves.
  EXPECT_EQ(WaveAt(levels, 20, 7, 2).enemies.at(0).id, "b1");
  // the one wave whose weights do not add up to 1
  const auto& odd = WaveAt(levels, 9, 3, 2);
  ASSERT_EQ(odd.time.size(), 3u);
  // Three weights of 0.4 add up to 1.2, so code that draws a delay can't take it for granted that
  // the weights sum to 1.
  for (const auto& t : odd.time) EXPECT_FLOAT_EQ(t.prob, 0.4f);
}

TEST(LevelText, DropsAndStarsSpotChecks) {
  const auto levels = BuiltInLevels();
  EXPECT_EQ(levels[2].star.type, StarConditionType::Time);
  // Time thresholds fall from star to star, as a faster run earns more, while those of checkpoint
  // 17 below rise. Code that compares them has to look at the star type.
  EXPECT_EQ(levels[2].star.qty, (std::vector<int>{120, 100, 80}));
  EXPECT_EQ(levels[16].star.qty, (std::vector<int>{1500, 2500, 3500}));
  ASSERT_TRUE(levels[9].stage[5].drop.has_value());
  EXPECT_EQ((*levels[9].stage[5].drop)[1].eqid, "eq24");
  // Absent parts differ in form: drop and piece are optionals, tested with has_value, while skill
  // is a pointer that is null when there is none.
  EXPECT_FALSE(levels[9].stage[4].drop.has_value());
  ASSERT_NE(levels[8].stage[0].skill, nullptr);
  EXPECT_EQ(levels[8].stage[0].skill->type, ManaSkillType::Lightning);
  EXPECT_EQ(levels[8].stage[1].skill, nullptr);
  EXPECT_FLOAT_EQ(levels[13].stage[3].skill->prob, 0.2f);
  EXPECT_FLOAT_EQ(levels[13].stage[0].piece->prob, 0.25f);
  EXPECT_FLOAT_EQ(levels[13].stage[5].piece->prob, 1.f);
  EXPECT_EQ(levels[13].stage[5].piece->quan, 5);
}

// Each damaged copy of the built-in text must be caught by the checker.
struct Damage {
  // Used only in the failure message; the case is judged by whether expected occurs somewhere in a
  // reported problem.
  const char* what;
  std::function<void(std::vector<DataLevelNew>&)> apply;
  const char* expected;
};

class LevelRulesCatch : public ::testing::TestWithParam<Damage> {};

// Works on a freshly parsed copy, so one case can't affect another. Every problem is searched,
// since a single change may break several rules and the wanted message need not come first.
TEST_P(LevelRulesCatch, ADamagedText) {
  auto levels = BuiltInLevels();
  GetParam().apply(levels);
  const auto problems = LevelRules::Check(levels);
  bool found = false;
  for (const auto& p : problems) found = found || p.find(GetParam().expected) != std::string::npos;
  EXPECT_TRUE(found) << GetParam().what << ": no problem mentions \"" << GetParam().expected << "\"";
}

// Each case changes one thing and names part of the message it must cause. Numbers in messages
// count from 1: l[6].stage[0] is "checkpoint 7, stage 1". The evened-out wave is the subtle one:
// 0.2 + 0.4 + 0.4 is a proper sum of 1, so only the special rule for that wave can catch it. Test
// names are built from the index because the test framework allows no spaces in them, so inserting
// a case renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelRulesCatch,
    ::testing::Values(
        Damage{"one soldier more", [](auto& l) { l[6].stage[0].wave[0].enemies[0].quan += 1; },
               "checkpoint 7, stage 1: 26 soldiers"},
        Damage{"a delay outside the checkpoint's choices",
               [](auto& l) { l[1].stage[1].wave[0].time[0].second = 2; }, "checkpoint 2: uses the delay 2"},
        Damage{"a kind of another checkpoint", [](auto& l) { l[7].stage[0].wave[0].enemies[0].id = "e1"; },
               "\"e1\" is not a soldier of this checkpoint"},
        Damage{"a level outside the range",
               [](auto& l) { l[10].stage[0].wave[0].enemies[0].level = 5; }, "at level 5"},
        Damage{"a group of thirteen",
               [](auto& l) { l[11].stage[0].wave[0].enemies[0].quan = 13; },
               "a group of 13"},
        Damage{"one group only",
               [](auto& l) { l[3].stage[0].wave[0].enemies.resize(1); },
               "1 groups"},
        Damage{"weights off 1", [](auto& l) { l[5].stage[0].wave[0].time[0].prob += 0.1f; }, "weights add up to"},
        Damage{"the odd wave evened out",
               [](auto& l) { l[8].stage[2].wave[1].time[0].prob = 0.2f; },
               "must weigh every delay choice 0.4"},
        Damage{"no miniboss", [](auto& l) { l[9].stage[5].wave[2].enemies[0].id = "mb1"; }, "must hold one mb2"},
        Damage{"a stage too many", [](auto& l) { l[0].stage.push_back(l[0].stage[0]); }, "2 stages instead of 1"},
        Damage{"a given stage changed", [](auto& l) { l[0].stage[0].wave[1].enemies[1].quan = 1; },
               "differs from the stage given in full"},
        Damage{"a missing piece rule", [](auto& l) { l[12].stage[2].piece.reset(); }, "piece drop"},
        Damage{"an extra equipment drop",
               [](auto& l) { l[12].stage[2].drop = std::vector<ItemDropData>{{"eq1", 1.f}}; }, "has an equipment drop"},
        Damage{"a wrong skill drop", [](auto& l) { l[12].stage[2].skill->type = ManaSkillType::Fire; },
               "mana-skill drop"},
        Damage{"a star threshold", [](auto& l) { l[4].star.qty[1] = 601; }, "star thresholds"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
