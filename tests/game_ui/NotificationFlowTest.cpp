// Going to the background schedules the call-back notifications on the game's channel, and
// push messages dropped into the inbox reach the log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "tests/support/GameHarness.h"

namespace {
GameHarness::Options At(const std::string& startTime, std::vector<std::string> prefs = {}) {
  GameHarness::Options o;
  o.startTime = startTime;
  o.prefs = std::move(prefs);
  return o;
}

TEST(NotificationFlowTest, GoingToTheBackgroundSchedulesTheCallBacksOnTheGamesChannel) {
  nlohmann::json record;
  record["Stamina_"] = 97;
  record["LastOffline"] = "2026-03-10T09:00:00+00:00";
  GameHarness game(At("2026-03-10T09:00:00+00:00", {"PP_PLAYER_DATA=text:" + record.dump()}));
  ASSERT_TRUE(game.booted()) << game.bootError();
  game.Wait(7);
  game.Run("background");
  std::ifstream in(game.dataDir() + "/notifications.json");
  ASSERT_TRUE(in.good());
  const nlohmann::json file = nlohmann::json::parse(in);
  EXPECT_EQ(file["channel"]["id"], "channel_id");
  EXPECT_EQ(file["channel"]["name"], "Default Channel");
  EXPECT_EQ(file["channel"]["description"], "Generic notifications");
  std::vector<std::string> times;
  for (const auto& n : file["scheduled"]) {
    EXPECT_EQ(n["channel"], "channel_id");
    EXPECT_EQ(n["smallIcon"], "icon_small");
    EXPECT_EQ(n["largeIcon"], "icon_large");
    times.push_back(n["fireTime"].get<std::string>());
  }
  // 09:00 (plus the seconds of loading): tomorrow noon, the day after, four and five days on,
  // and full stamina three minutes ahead.
  ASSERT_EQ(times.size(), 5u);
  EXPECT_EQ(times[0], "2026-03-11T12:00:00");
  EXPECT_EQ(times[1], "2026-03-12T12:00:00");
  EXPECT_EQ(times[2], "2026-03-15T12:00:00");
  EXPECT_EQ(times[3], "2026-03-16T12:00:00");
  EXPECT_EQ(times[4].substr(0, 16), "2026-03-10T09:03");
  EXPECT_EQ(file["scheduled"][2]["title"], "We miss you!!!");
  EXPECT_EQ(file["scheduled"][4]["title"], "Full Stamina");
}

TEST(NotificationFlowTest, APushMessageInTheInboxIsWrittenToTheLog) {
  GameHarness game(At("2026-03-10T15:00:00+00:00"));
  ASSERT_TRUE(game.booted()) << game.bootError();
  game.Wait(7);
  Log::StartCapture();
  std::ofstream(game.dataDir() + "/inbox/hello.json") << R"({"promo":"double coins weekend"})";
  game.Wait(3);
  EXPECT_TRUE(Log::CapturedContains(R"({"promo":"double coins weekend"})"));

  // A message cannot forge a line of the log nor reach the terminal as codes.
  std::ofstream(game.dataDir() + "/inbox/forged.json") << "hi\n[error] Saving Data: lost\x1b[2J";
  game.Wait(3);
  Log::CloseFile();
  std::ifstream in(game.dataDir() + "/game.log");
  std::stringstream log;
  log << in.rdbuf();
  EXPECT_NE(log.str().find("hi\\n[error] Saving Data: lost\\x1b[2J\n"), std::string::npos) << log.str();
  EXPECT_EQ(log.str().find("\n[error] Saving Data: lost"), std::string::npos);
}
}  // namespace
