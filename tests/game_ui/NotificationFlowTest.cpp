// Going to the background schedules the call-back notifications on the game's channel, coming
// back removes those on display, and push messages dropped into the inbox reach the log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/sys/Log.h"
#include "tests/support/GameHarness.h"

namespace {
using Json = nlohmann::json;

// Boots the game with a chosen local clock, stamina and chest countdowns, sends it to the
// background and reads back the notifications.json it leaves in the data directory. The scheduled
// list is read by position: two chest or quest notices, two absence reminders, then the stamina
// notice if stamina is not full. Texts are drawn anew at each going away, so DrawSchedules repeats
// the trip and collects what turns up. The last two tests drop files into the inbox and look for
// them in the captured log.
const std::set<std::string> kMissYouTexts{"My Lord! Daily gift is available now.", "Keep fighting, bro!",
                                          "We miss you, comeback and fighting!"};
// The notice that can come up whatever the chests do. A ready chest adds its own text as a second
// possibility, and gold takes the place of silver when both are ready.
const char* const kQuestText = "New Daily Quest is opening now. Keep fighting!";
const char* const kSilverText = "Time to open free Silver Chest now!";
const char* const kGoldText = "Time to open free Gold Chest now!";

// A player whose stamina and chest countdowns (seconds) are given; the clock starts at
// startTime, whose offset is the local zone.
GameHarness::Options Player(const std::string& startTime, int stamina, int silverChest = 900000,
                            int goldenChest = 900000) {
  Json record;
  record["Stamina_"] = stamina;
  // The last save equals the start time, so no time away is credited and the stamina begins as
  // given.
  record["LastOffline"] = startTime;
  GameHarness::Options o;
  o.startTime = startTime;
  // The default of 900000 s is 250 h, far beyond the two chest notices at 27 h and 51 h after a
  // 09:00 start, so by default no chest is ready for them.
  o.prefs = {"PP_PLAYER_DATA=text:" + record.dump(), "PP_SILVER_CHEST_TIME=" + std::to_string(silverChest),
             "PP_GOLDEN_CHEST_TIME=" + std::to_string(goldenChest)};
  return o;
}

Json ReadNotifications(GameHarness& game) {
  std::ifstream in(game.dataDir() + "/notifications.json");
  // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. A
  // missing file is reported as a failure and yields an empty object.
  EXPECT_TRUE(in.good());
  if (!in.good()) return Json::object();
  return Json::parse(in);
}

// Keeps the list's order, which the callers compare. A value that is not a string makes get throw.
std::vector<std::string> Fields(const Json& list, const char* key) {
  std::vector<std::string> out;
  for (const Json& n : list) out.push_back(n[key].get<std::string>());
  return out;
}

TEST(NotificationFlowTest, GoingToTheBackgroundSchedulesTheCallBacksOnTheGamesChannel) {
  // Three short of the full 100. Stamina comes back at one a minute, so the notice is due at
  // 09:03.
  GameHarness game(Player("2026-03-10T09:00:00+00:00", 97));
  ASSERT_TRUE(game.booted()) << game.bootError();
  game.Wait(7);
  game.Run("background");
  const Json file = ReadNotifications(game);
  EXPECT_EQ(file["channel"]["id"], "channel_id");
  EXPECT_EQ(file["channel"]["name"], "Default Channel");
  EXPECT_EQ(file["channel"]["importance"], "high");
  EXPECT_EQ(file["channel"]["description"], "Generic notifications");
  for (const Json& n : file["scheduled"]) {
    EXPECT_EQ(n["channel"], "channel_id");
    EXPECT_EQ(n["smallIcon"], "icon_small");
    EXPECT_EQ(n["largeIcon"], "icon_large");
  }
  // 09:00 (plus the seconds of loading): tomorrow noon, the day after, four and five days on,
  // and full stamina three minutes ahead.
  const std::vector<std::string> times = Fields(file["scheduled"], "fireTime");
  ASSERT_EQ(times.size(), 5u);
  EXPECT_EQ(times[0], "2026-03-11T12:00:00");
  EXPECT_EQ(times[1], "2026-03-12T12:00:00");
  EXPECT_EQ(times[2], "2026-03-15T12:00:00");
  EXPECT_EQ(times[3], "2026-03-16T12:00:00");
  // Cut after the minutes (16 characters), since the seconds depend on how long loading took.
  EXPECT_EQ(times[4].substr(0, 16), "2026-03-10T09:03");
  EXPECT_EQ(file["scheduled"][4]["title"], "Full Stamina");
  EXPECT_EQ(file["scheduled"][4]["text"], "Stamina is full. Time to comeback and stronger!");
}

TEST(NotificationFlowTest, TheFirstSlotFollowsTheLocalTimeOfGoingAway) {
  struct Case {
    const char* start;  // local time with its zone
    const char* first;  // F, local
    // One, four and five days after F, at the same hour.
    const char* second, *fourth, *fifth;
  };
  // In these cases F is the first 12:00 or 20:30 more than a day ahead. 20:29 leaves a minute for
  // loading and still gets 20:30 the next day; from 20:30 on it becomes noon two days later. The
  // last row carries this over the end of a month.
  const Case cases[] = {
      {"2026-03-10T09:00:00+07:00", "2026-03-11T12:00:00", "2026-03-12T12:00:00", "2026-03-15T12:00:00",
       "2026-03-16T12:00:00"},
      {"2026-03-10T15:00:00-05:00", "2026-03-11T20:30:00", "2026-03-12T20:30:00", "2026-03-15T20:30:00",
       "2026-03-16T20:30:00"},
      {"2026-03-10T20:29:00+00:00", "2026-03-11T20:30:00", "2026-03-12T20:30:00", "2026-03-15T20:30:00",
       "2026-03-16T20:30:00"},
      {"2026-03-10T20:30:00+00:00", "2026-03-12T12:00:00", "2026-03-13T12:00:00", "2026-03-16T12:00:00",
       "2026-03-17T12:00:00"},
      {"2026-03-31T23:00:00+02:00", "2026-04-02T12:00:00", "2026-04-03T12:00:00", "2026-04-06T12:00:00",
       "2026-04-07T12:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // Lives for one pass of the loop, so a harness is gone before the next one starts.
    GameHarness game(Player(c.start, 100));
    ASSERT_TRUE(game.booted()) << game.bootError();
    game.Wait(7);
    game.Run("background");
    const Json file = ReadNotifications(game);
    // Full stamina: no stamina notification besides the four.
    EXPECT_EQ(Fields(file["scheduled"], "fireTime"), (std::vector<std::string>{c.first, c.second, c.fourth, c.fifth}));
  }
}

// Every going to the background draws the schedule anew; many visits show what each slot
// can hold.
struct Draws {
  // Sets, so repeated draws collapse and what remains is the range of texts seen. pairDiffered
  // needs just one visit whose two reminders differ.
  std::set<std::string> first, second, missYou;
  bool pairDiffered = false;
};

Draws DrawSchedules(int silverChest, int goldenChest) {
  // Full stamina keeps the stamina notice out, which fixes the list at four entries.
  GameHarness game(Player("2026-03-10T09:00:00+00:00", 100, silverChest, goldenChest));
  Draws draws;
  EXPECT_TRUE(game.booted()) << game.bootError();
  if (!game.booted()) return draws;
  game.Wait(7);
  // A text drawn half of the time would be missed by all 40 visits about once in a trillion runs.
  for (int visit = 0; visit < 40; ++visit) {
    game.Run("background");
    const Json scheduled = ReadNotifications(game)["scheduled"];
    EXPECT_EQ(scheduled.size(), 4u);
    // Stops before the indexing below, which needs all four entries.
    if (scheduled.size() != 4u) break;
    draws.first.insert(scheduled[0]["text"].get<std::string>());
    draws.second.insert(scheduled[1]["text"].get<std::string>());
    for (int i : {2, 3}) {
      EXPECT_EQ(scheduled[i]["title"], "We miss you!!!");
      draws.missYou.insert(scheduled[i]["text"].get<std::string>());
    }
    if (scheduled[2]["text"] != scheduled[3]["text"]) draws.pairDiffered = true;
    // The return has to be handled before the next going away, hence the two frames.
    game.Run("foreground");
    game.Frames(2);
  }
  return draws;
}

TEST(NotificationFlowTest, TheChestNoticesNameTheChestThatWillBeReady) {
  struct Case {
    const char* name;
    int silver, golden;
    std::set<std::string> first, second;
  };
  // F is 27 h away: a countdown of a day is ready by then, one of ten days is not.
  const Case cases[] = {
      {"both far", 900000, 900000, {kQuestText}, {kQuestText}},
      {"silver ready", 86400, 900000, {kSilverText, kQuestText}, {kSilverText, kQuestText}},
      {"both ready", 0, 0, {kGoldText, kQuestText}, {kGoldText, kQuestText}},
      {"golden ready", 900000, -5, {kGoldText, kQuestText}, {kGoldText, kQuestText}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Draws draws = DrawSchedules(c.silver, c.golden);
    // Equality of sets works both ways: each listed text must have turned up, and no other may
    // have. In the "both ready" case this rules out the silver text.
    EXPECT_EQ(draws.first, c.first);
    EXPECT_EQ(draws.second, c.second);
  }
}

TEST(NotificationFlowTest, TheAbsenceRemindersComeInAPairWithTextsDrawnEachOnItsOwn) {
  const Draws draws = DrawSchedules(900000, 900000);
  EXPECT_EQ(draws.missYou, kMissYouTexts);
  // One draw shared by both reminders would pass the check above but never this one.
  EXPECT_TRUE(draws.pairDiffered);
}

TEST(NotificationFlowTest, ComingBackRemovesWhatIsOnDisplayAndKeepsTheSchedule) {
  GameHarness game(Player("2026-03-10T09:00:00+00:00", 90));
  ASSERT_TRUE(game.booted()) << game.bootError();
  game.Wait(7);
  game.Run("background");
  const Json before = ReadNotifications(game)["scheduled"];
  ASSERT_EQ(before.size(), 5u);
  ASSERT_EQ(before[4]["title"], "Full Stamina");
  ASSERT_EQ(before[4]["fireTime"].get<std::string>().substr(0, 16), "2026-03-10T09:10");

  // Stamina fills while the game is away: its notification is shown then, and cleared on return.
  game.Wait(20 * 60);
  // Started after the wait, so only what is logged from the return on counts.
  Log::StartCapture();
  game.Run("foreground");
  game.Frames(3);
  EXPECT_TRUE(Log::CapturedContains("shown on channel_id: Full Stamina"));
  const Json after = ReadNotifications(game);
  EXPECT_TRUE(after["displayed"].empty()) << after["displayed"].dump();
  EXPECT_EQ(Fields(after["scheduled"], "fireTime"),
            (std::vector<std::string>{"2026-03-11T12:00:00", "2026-03-12T12:00:00", "2026-03-15T12:00:00",
                                      "2026-03-16T12:00:00"}));
  // Cancelling and scheduling again would give the same times, so only the ids can show that the
  // entries were left alone.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(after["scheduled"][i]["id"], before[i]["id"]) << "kept, not made anew";

  // The next going away replaces them.
  game.Run("background");
  const Json again = ReadNotifications(game)["scheduled"];
  ASSERT_EQ(again.size(), 4u) << "stamina is full by now";
  // Ids grow, so a first id above the old list's last one means a new schedule and not the kept
  // one.
  EXPECT_GT(again[0]["id"].get<int>(), before[4]["id"].get<int>());
}

TEST(NotificationFlowTest, APushMessageInTheInboxIsWrittenToTheLog) {
  GameHarness game(Player("2026-03-10T15:00:00+00:00", 100));
  ASSERT_TRUE(game.booted()) << game.bootError();
  game.Wait(7);
  Log::StartCapture();
  // The temporary stream closes at the end of the statement, so the whole message is on disk
  // before the wait in which the inbox is read.
  std::ofstream(game.dataDir() + "/inbox/hello.json") << R"({"promo":"double coins weekend"})";
  game.Wait(3);
  EXPECT_TRUE(Log::CapturedContains(R"({"promo":"double coins weekend"})"));
  EXPECT_FALSE(std::ifstream(game.dataDir() + "/inbox/hello.json").good()) << "taken once";
}

TEST(NotificationFlowTest, APushMessageCannotForgeLogLines) {
  GameHarness game(Player("2026-03-10T15:00:00+00:00", 100));
  ASSERT_TRUE(game.booted()) << game.bootError();
  game.Wait(7);
  Log::StartCapture();
  // Holds a line feed, a carriage return, an escape character and a tab. The hex escape ends at
  // the bracket, which is not a hex digit.
  std::ofstream(game.dataDir() + "/inbox/forged.txt") << "{\"a\":1}\n[ERROR] Save failed\r\x1b[2J\tend";
  game.Wait(3);
  const std::string captured = Log::TakeCaptured();
  // The control characters must come out as visible text, a line feed as a backslash and an n, so
  // the message stays on one log line. Quotes and braces pass unchanged.
  EXPECT_NE(captured.find("{\"a\":1}\\n[ERROR] Save failed\\r\\x1b[2J\\tend"), std::string::npos) << captured;
  EXPECT_EQ(captured.find("\n[ERROR]"), std::string::npos);
  EXPECT_EQ(captured.find('\x1b'), std::string::npos);
}
}  // namespace
