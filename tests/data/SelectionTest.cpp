/*
 * Exercises how DatasetSelection::Select decides, dataset by dataset, between an offered text and
 * the built-in one. The helpers make variants by parsing a built-in text, editing the JSON and
 * writing it back out, so the variants stay valid in other respects. The tests go from no offers,
 * through texts that fail alone, to texts that fail only in combination, and end with faulty
 * built-ins. Results are read from the returned choices and datasets, and some also from the
 * captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "data/DatasetSelection.h"
#include "platform/sys/Log.h"

namespace {

using Texts = DatasetSelection::Texts;

// Texts is indexed by the numeric value of the dataset id, so this cast is how a test addresses a
// slot.
size_t At(DatasetId id) { return static_cast<size_t>(id); }

// The built-in enemy table without one soldier kind.
std::string EnemiesWithout(const char* id) {
  auto j = nlohmann::json::parse(Constants::STR_DATA_ENEMY);
  auto& rows = j["EnemyBase"];
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]["Id"] == id) {
      rows.erase(i);
      // Erasing shifts the later rows down, so the loop stops at the first match instead of going
      // on with a stale index.
      break;
    }
  }
  return j.dump();
}

// The built-in level text with one soldier kind renamed.
std::string LevelRenaming(const char* from, const char* to) {
  auto j = nlohmann::json::parse(Constants::STR_DATA_LEVEL);
  for (auto& cp : j) {
    for (auto& stage : cp["stage"]) {
      for (auto& wave : stage["wave"]) {
        for (auto& g : wave["enemies"]) {
          // Each group with the old name is changed, so the level text no longer mentions that
          // soldier at all.
          if (g["id"] == from) g["id"] = to;
        }
      }
    }
  }
  return j.dump();
}

std::string EnemiesAdding(const char* id) {
  auto j = nlohmann::json::parse(Constants::STR_DATA_ENEMY);
  // The new soldier is a copy of the first row under another identifier. The existing rows stay,
  // so level texts that fit the built-in table fit this one as well.
  auto row = j["EnemyBase"][0];
  row["Id"] = id;
  j["EnemyBase"].push_back(row);
  return j.dump();
}

class DatasetSelectionTest : public ::testing::Test {
 protected:
  // The log settings are static and outlive a single test, which is why TearDown turns the echo
  // back on.
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::StartCapture();
  }
  void TearDown() override {
    Log::TakeCaptured();
    Log::SetEchoToStderr(true);
  }
};

TEST_F(DatasetSelectionTest, NothingOfferedTakesEveryBuiltIn) {
  const auto result = DatasetSelection::Select(Texts{});
  EXPECT_TRUE(result.ok) << result.error;
  for (const auto& choice : result.choices) {
    EXPECT_EQ(choice.source, DatasetSource::BuiltIn);
    EXPECT_TRUE(choice.rejection.empty());
  }
  EXPECT_EQ(result.datasets.DataLevelNew.size(), 20u);
  EXPECT_EQ(result.datasets.GachaMul.material, 5);
}

TEST_F(DatasetSelectionTest, GoodOfferedTextsAreUsed) {
  Texts offered;
  offered[At(DatasetId::GachaMul)] = R"({"physic": 40})";
  // UsesOffered reports where a text came from, not whether it differs: the built-in level text
  // counts as offered once it is passed in.
  offered[At(DatasetId::Level)] = Constants::STR_DATA_LEVEL;
  const auto result = DatasetSelection::Select(offered);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.UsesOffered(DatasetId::GachaMul));
  EXPECT_TRUE(result.UsesOffered(DatasetId::Level));
  EXPECT_FALSE(result.UsesOffered(DatasetId::Enemy));
  EXPECT_EQ(result.datasets.GachaMul.physic, 40);
  EXPECT_EQ(result.datasets.GachaMul.element, 10);  // the record default, not a merge with the built-in
}

// The first text fails in the JSON parser and the second parses but breaks a rule of its dataset.
// Both end the same way, with a recorded rejection and the built-in values in place, such as a
// freeze time of 5.
TEST_F(DatasetSelectionTest, TextsThatDoNotParseOrBreakARuleFallBackAlike) {
  Texts offered;
  offered[At(DatasetId::SkillsMul)] = "{not json";
  offered[At(DatasetId::OtherConfig)] = R"({"difConfig": {}})";
  const auto result = DatasetSelection::Select(offered);
  EXPECT_TRUE(result.ok);
  EXPECT_FALSE(result.UsesOffered(DatasetId::SkillsMul));
  EXPECT_FALSE(result.UsesOffered(DatasetId::OtherConfig));
  // Searching backwards from position 0 is a starts-with test; the library's own wording follows
  // the prefix.
  EXPECT_EQ(result.Choice(DatasetId::SkillsMul).rejection.rfind("SkillsMul: invalid JSON", 0), 0u);
  EXPECT_EQ(result.Choice(DatasetId::OtherConfig).rejection, "OtherConfig: \"adsConfig\" is missing");
  ASSERT_NE(result.datasets.SkillsMultiplier.freeze, nullptr);
  EXPECT_EQ(result.datasets.SkillsMultiplier.freeze->time, 5);
  ASSERT_NE(result.datasets.OtherConfig.adsConfig, nullptr);
  EXPECT_EQ(result.datasets.OtherConfig.adsConfig->ShowAd, 3);
  EXPECT_TRUE(Log::CapturedContains("OtherConfig: \"adsConfig\" is missing; using the built-in text"));
}

// The renamed text is well-formed, and only the comparison with the enemy table shows that "e9"
// does not exist. Finding "e1" in the first group proves the built-in data was put back.
TEST_F(DatasetSelectionTest, ALevelTextNamingAnUnknownSoldierFallsBackToBuiltIn) {
  const std::string level = LevelRenaming("e1", "e9");
  Texts offered;
  offered[At(DatasetId::Level)] = level;
  const auto result = DatasetSelection::Select(offered);
  EXPECT_TRUE(result.ok);
  EXPECT_FALSE(result.UsesOffered(DatasetId::Level));
  EXPECT_NE(result.Choice(DatasetId::Level).rejection.find("\"e9\""), std::string::npos);
  EXPECT_EQ(result.datasets.DataLevelNew[0].stage[0].wave[0].enemies[0].id, "e1");
}

// The same level text that is refused on its own is accepted here, because the agreement check
// runs on the offered texts together and not on each one against the built-ins.
TEST_F(DatasetSelectionTest, ALevelTextAndTheTableThatHoldsItsSoldiersAreTakenTogether) {
  const std::string level = LevelRenaming("e1", "e9");
  const std::string enemies = EnemiesAdding("e9");
  Texts offered;
  offered[At(DatasetId::Level)] = level;
  offered[At(DatasetId::Enemy)] = enemies;
  const auto result = DatasetSelection::Select(offered);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.UsesOffered(DatasetId::Level));
  EXPECT_TRUE(result.UsesOffered(DatasetId::Enemy));
}

TEST_F(DatasetSelectionTest, AnOfferedTableTheBuiltInLevelTextNeedsFallsBackToo) {
  // The offered level text and the offered table agree with neither built-in counterpart:
  // the level falls back first, then the table, which the built-in level text still needs.
  const std::string level = LevelRenaming("e1", "e9");
  const std::string enemies = EnemiesWithout("e3");
  Texts offered;
  offered[At(DatasetId::Level)] = level;
  offered[At(DatasetId::Enemy)] = enemies;
  offered[At(DatasetId::GachaMul)] = R"({"atk": 12})";
  const auto result = DatasetSelection::Select(offered);
  EXPECT_TRUE(result.ok);
  EXPECT_FALSE(result.UsesOffered(DatasetId::Level));
  EXPECT_FALSE(result.UsesOffered(DatasetId::Enemy));
  // Only the datasets in conflict are given up; GachaMul has no part in the disagreement, so its
  // offered text survives both fallbacks.
  EXPECT_TRUE(result.UsesOffered(DatasetId::GachaMul));
  EXPECT_NE(result.Choice(DatasetId::Enemy).rejection.find("\"e3\", which is missing (DataEnemy)"), std::string::npos);
  EXPECT_NE(result.datasets.DataEnemy2.FindBase("e3"), nullptr);
  EXPECT_TRUE(Log::CapturedContains("using the built-in DataEnemy text"));
}

TEST_F(DatasetSelectionTest, AStoredCopyOfABrokenMinibossTableIsRefusedWithTheBuiltInLevelText) {
  Texts offered;
  offered[At(DatasetId::MiniBoss)] = R"({"MiniBossBase": [{"ID": "mb1"}, {"ID": "mb2"}]})";
  const auto result = DatasetSelection::Select(offered);
  EXPECT_TRUE(result.ok);
  EXPECT_FALSE(result.UsesOffered(DatasetId::MiniBoss));
  // The offered table has no "mb3", so finding it shows that the built-in table is in use.
  EXPECT_NE(result.datasets.DataMiniBoss.FindBase("mb3"), nullptr);
}

// The second argument replaces the built-in texts. With nothing offered there is nothing further
// to fall back on, so Select must return ok as false with an error naming the cause.
TEST_F(DatasetSelectionTest, BuiltInTextsThatDisagreeAreReportedNotHidden) {
  Texts builtIn = DatasetSelection::CatalogBuiltIns();
  const std::string enemies = EnemiesWithout("e4");
  builtIn[At(DatasetId::Enemy)] = enemies;
  const auto result = DatasetSelection::Select(Texts{}, builtIn);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("\"e4\""), std::string::npos);
  EXPECT_TRUE(Log::CapturedContains("Built-in dataset texts disagree"));

  // Starts from a fresh set of built-ins, so the missing soldier above cannot hide the parse
  // failure tested here.
  Texts broken = DatasetSelection::CatalogBuiltIns();
  broken[At(DatasetId::ChestPrice)] = "[";
  const auto parse = DatasetSelection::Select(Texts{}, broken);
  EXPECT_FALSE(parse.ok);
  EXPECT_EQ(parse.error.rfind("ChestPrice: invalid JSON", 0), 0u);
}

}  // namespace
