/*
 * Checks that events and user properties are written as one JSON object per line in the data
 * folder, and as readable text in the log. Each test logs first, then reads the file back and
 * parses it line by line.
 */
#include <nlohmann/json.hpp>

#include "platform/services/Analytics.h"
#include "ServicesTestSupport.h"

namespace {
// parse throws on invalid JSON, so a single malformed line fails the calling test.
std::vector<nlohmann::json> Lines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}
}  // namespace

class AnalyticsTest : public ServicesTest {};

TEST_F(AnalyticsTest, EventsAndUserPropertyAreJsonLinesInTheDataFolderAndTheLog) {
  Analytics analytics;
  analytics.LogEvent("ClickFreeCoin");
  analytics.LogEvent("Win", "stage", "lv3");
  analytics.LogEvent("SpendGem", "number", 40);
  analytics.LogEvent("LevelOfDifficult", {{"stage", 12}, {"level", 2.5f}, {"note", std::string("ok")}});
  analytics.SetUserProperty("paid_user", "ForeverFish");

  ASSERT_EQ(Analytics::FilePath(), Dir() + "/analytics.jsonl");
  const auto lines = Lines(ReadFile(Analytics::FilePath()));
  ASSERT_EQ(lines.size(), 5u);
  for (const auto& line : lines) EXPECT_EQ(line["time"], "2026-03-02T02:00:00Z");
  EXPECT_EQ(lines[0]["event"], "ClickFreeCoin");
  // params is expected to be empty for an event logged without any.
  EXPECT_TRUE(lines[0]["params"].empty());
  EXPECT_EQ(lines[1]["params"]["stage"], "lv3");
  // Whole numbers must stay integers in the file, not turn into 40.0.
  EXPECT_TRUE(lines[2]["params"]["number"].is_number_integer());
  EXPECT_EQ(lines[2]["params"]["number"], 40);
  EXPECT_EQ(lines[3]["params"]["stage"], 12);
  EXPECT_DOUBLE_EQ(lines[3]["params"]["level"].get<double>(), 2.5);
  EXPECT_EQ(lines[3]["params"]["note"], "ok");
  EXPECT_EQ(lines[4]["user_property"], "paid_user");
  EXPECT_EQ(lines[4]["value"], "ForeverFish");

  EXPECT_TRUE(Log::CapturedContains("Analytics event Win {\"stage\":\"lv3\"}"));
  EXPECT_TRUE(Log::CapturedContains("Analytics event ClickFreeCoin"));
  EXPECT_TRUE(Log::CapturedContains("Analytics user property paid_user = ForeverFish"));
}

TEST_F(AnalyticsTest, OddValuesStillGiveValidLines) {
  Analytics analytics;
  // The byte \xff is not valid UTF-8, and a raw line break would split the entry in two, so
  // neither may reach the file unchanged.
  analytics.LogEvent("TypeSlotMachine", "type", std::string("bad \xff byte\nnew line"));
  // JSON has no infinity, so the value is expected as null.
  analytics.LogEvent("Odd", "ratio", std::numeric_limits<double>::infinity());
  analytics.LogEvent("", "type", "x");  // dropped
  const auto lines = Lines(ReadFile(Analytics::FilePath()));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "TypeSlotMachine");
  EXPECT_TRUE(lines[1]["params"]["ratio"].is_null());
  EXPECT_TRUE(Log::CapturedContains("an event without a name was dropped"));
}
