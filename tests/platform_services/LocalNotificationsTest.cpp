/*
 * Drives LocalNotifications through its public calls and compares the result with
 * notifications.json in the test's data folder, with the captured log and with what a second
 * instance reads back. Load comes first and RegisterChannel second, because Schedule answers -1
 * until a matching channel is registered. Changes reach the file as they are made, so a new object
 * on the same folder stands for a restart of the program. Time moves through Clock::Advance or
 * through frames, and PumpFrame is where a due note passes from Scheduled to Displayed. The last
 * tests put damaged or extreme files in place before Load.
 */
#include <climits>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/services/LocalNotifications.h"
#include "ServicesTestSupport.h"

namespace {
NotificationChannel GameChannel() {
  return {"channel_id", "Default Channel", NotificationChannel::Importance::High, "Generic notifications"};
}

// Leaves channelId at its default. The first test finds such a note stored under channel_id, the
// registered channel, so callers need to set the field only to name another one.
LocalNotification Note(const char* title, const char* text, DateTime at) {
  LocalNotification n;
  n.title = title;
  n.text = text;
  n.smallIcon = "icon_small";
  n.largeIcon = "icon_large";
  n.fireTime = at;
  return n;
}

const DateTime kTomorrowNoon{2026, 3, 3, 12, 0, 0, 0};
// Counts on the fixture's clock starting at 09:00 local time on 2 March: 299 s later it is
// 09:04:59 and a note for 09:05 is still waiting.
const DateTime kInFiveMinutes{2026, 3, 2, 9, 5, 0, 0};
}  // namespace

class LocalNotificationsTest : public ServicesTest {};

TEST_F(LocalNotificationsTest, ScheduleIsWrittenToTheDataFolder) {
  LocalNotifications notes;
  notes.Load();
  notes.RegisterChannel(GameChannel());
  const int id = notes.Schedule(Note("Daily Quest", "New Daily Quest is opening now. Keep fighting!", kTomorrowNoon));
  EXPECT_EQ(id, 1);

  // No save call comes before this read; Schedule itself has to put the file in place.
  const auto file = nlohmann::json::parse(ReadFile(Dir() + "/notifications.json"));
  EXPECT_EQ(file["channel"]["id"], "channel_id");
  EXPECT_EQ(file["channel"]["name"], "Default Channel");
  EXPECT_EQ(file["channel"]["importance"], "high");
  EXPECT_EQ(file["channel"]["description"], "Generic notifications");
  ASSERT_EQ(file["scheduled"].size(), 1u);
  const auto& entry = file["scheduled"][0];
  EXPECT_EQ(entry["id"], 1);
  EXPECT_EQ(entry["channel"], "channel_id");
  EXPECT_EQ(entry["title"], "Daily Quest");
  EXPECT_EQ(entry["text"], "New Daily Quest is opening now. Keep fighting!");
  EXPECT_EQ(entry["smallIcon"], "icon_small");
  EXPECT_EQ(entry["largeIcon"], "icon_large");
  EXPECT_EQ(entry["fireTime"], "2026-03-03T12:00:00");
}

TEST_F(LocalNotificationsTest, NothingIsScheduledWithoutTheChannel) {
  LocalNotifications notes;
  notes.Load();
  EXPECT_EQ(notes.Schedule(Note("Full Stamina", "x", kTomorrowNoon)), -1);
  notes.RegisterChannel(GameChannel());
  LocalNotification other = Note("Full Stamina", "x", kTomorrowNoon);
  // Having a channel is not enough: the note must name the registered one. Neither refusal may
  // leave an entry behind.
  other.channelId = "other_channel";
  EXPECT_EQ(notes.Schedule(other), -1);
  EXPECT_TRUE(notes.Scheduled().empty());
}

TEST_F(LocalNotificationsTest, ScheduleSurvivesARestartAndCancelAllEmptiesIt) {
  {
    LocalNotifications notes;
    notes.Load();
    notes.RegisterChannel(GameChannel());
    notes.Schedule(Note("Daily Chest", "Time to open free Gold Chest now!", kTomorrowNoon));
    notes.Schedule(Note("We miss you!!!", "Keep fighting, bro!", kTomorrowNoon.AddDays(4)));
  }
  // The first scheduler is gone by now, so whatever this one knows comes from the file.
  LocalNotifications again;
  again.Load();
  ASSERT_TRUE(again.Channel().has_value());
  EXPECT_EQ(again.Channel()->importance, NotificationChannel::Importance::High);
  ASSERT_EQ(again.Scheduled().size(), 2u);
  EXPECT_EQ(again.Scheduled()[1].title, "We miss you!!!");
  EXPECT_EQ(again.Scheduled()[1].fireTime, (DateTime{2026, 3, 7, 12, 0, 0, 0}));
  // The stored notes hold ids 1 and 2, so the counter has to go on at 3 after a reload; starting
  // again at 1 would give two notes the same id.
  EXPECT_EQ(again.Schedule(Note("Full Stamina", "Stamina is full. Time to comeback and stronger!", kTomorrowNoon)), 3);

  again.CancelAll();
  // Reads the file once more to show that CancelAll emptied the stored lists too, while the
  // channel stayed registered.
  LocalNotifications third;
  third.Load();
  EXPECT_TRUE(third.Scheduled().empty());
  EXPECT_TRUE(third.Displayed().empty());
  EXPECT_TRUE(third.Channel().has_value());
}

TEST_F(LocalNotificationsTest, DueNotificationIsShownLoggedAndCancelledOnDisplay) {
  LocalNotifications notes;
  notes.Load();
  notes.RegisterChannel(GameChannel());
  notes.Schedule(Note("Full Stamina", "Stamina is full. Time to comeback and stronger!", kInFiveMinutes));
  notes.Schedule(Note("Daily Quest", "later", kTomorrowNoon));
  AddPump([&] { notes.PumpFrame(); });

  // One second short of the five minutes, so the frame that follows must not show the note yet.
  Clock::Advance(299);
  Frame();
  EXPECT_TRUE(notes.Displayed().empty());
  Log::TakeCaptured();
  Frame(1.0);
  Frame();
  ASSERT_EQ(notes.Displayed().size(), 1u);
  EXPECT_EQ(notes.Scheduled().size(), 1u);
  // The expected text stops in the middle of the note's text, as a matching part of the log is
  // enough.
  EXPECT_TRUE(Log::CapturedContains("Notification #1 shown on channel_id: Full Stamina - Stamina is full."));

  // Being shown is itself written to the file, without a further call on the scheduler.
  LocalNotifications reread;
  reread.Load();
  EXPECT_EQ(reread.Displayed().size(), 1u);

  // Clears what is on display and leaves the note for tomorrow waiting, unlike CancelAll.
  notes.CancelDisplayed();
  EXPECT_TRUE(notes.Displayed().empty());
  EXPECT_EQ(notes.Scheduled().size(), 1u);
}

TEST_F(LocalNotificationsTest, FireTimeIsLocal) {
  // 12:00 at UTC+07:00 is 05:00 UTC.
  LocalNotifications notes;
  notes.Load();
  notes.RegisterChannel(GameChannel());
  notes.Schedule(Note("Daily Chest", "x", DateTime{2026, 3, 2, 12, 0, 0, 0}));
  const int64_t due = DateTime{2026, 3, 2, 5, 0, 0, 0}.ToEpochMillisAsUtc();
  // Goes to one second before the due time, whatever the clock reads now. From 09:00 local time
  // (02:00 UTC) to 05:00 UTC is 10800 s, so the step is 10799 s. A fire time taken as UTC would
  // come seven hours later and fail the last check.
  Clock::Advance(static_cast<double>(due - Clock::NowMillis()) / 1000.0 - 1.0);
  notes.PumpFrame();
  EXPECT_TRUE(notes.Displayed().empty());
  Clock::Advance(1.0);
  notes.PumpFrame();
  EXPECT_EQ(notes.Displayed().size(), 1u);
}

TEST_F(LocalNotificationsTest, AFileNestedThousandsDeepIsDamagedAndTheSchedulerStartsEmpty) {
  // A deep value followed by another key: reading it in order would copy it by recursion.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  // The brackets balance and the text is valid JSON, so depth alone is the ground for refusal. The
  // well-formed entry behind the deep value is given up with the rest of the file.
  WriteFile(Dir() + "/notifications.json", R"({"channel":{"id":"channel_id","name":)" + deep +
                                               R"(},"scheduled":[{"id":1,"fireTime":"2026-03-03T12:00:00"}]})");
  LocalNotifications notes;
  notes.Load();
  EXPECT_FALSE(notes.Channel().has_value());
  EXPECT_TRUE(notes.Scheduled().empty());
  EXPECT_TRUE(Log::CapturedContains("notifications.json is damaged (nested too deeply)"));
  notes.RegisterChannel(GameChannel());
  EXPECT_EQ(notes.Schedule(Note("Daily Chest", "x", kTomorrowNoon)), 1);
  LocalNotifications reread;
  reread.Load();
  EXPECT_EQ(reread.Scheduled().size(), 1u) << "the next change writes a sound file again";
}

TEST_F(LocalNotificationsTest, DamagedFileIsLoggedAndTheSchedulerStartsEmpty) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // In turn: text that breaks off, valid JSON of the wrong type, and a valid object whose entries
  // are unusable. In the last one the file is accepted and its entries are dropped one by one.
  for (const Case& c : {Case{"{\"scheduled\": [", "notifications.json is damaged"},
                        Case{"[1, 2]", "notifications.json is damaged"},
                        Case{R"({"scheduled":[{"id":1,"fireTime":"tomorrow"},{"title":"no id"}]})", "no valid fire time"}}) {
    SCOPED_TRACE(c.text);
    WriteFile(Dir() + "/notifications.json", c.text);
    // The first two cases expect the same message, so what an earlier round logged must not count
    // for this one.
    Log::TakeCaptured();
    LocalNotifications notes;
    notes.Load();
    EXPECT_TRUE(notes.Scheduled().empty());
    EXPECT_TRUE(Log::CapturedContains(c.logged));
    // The next change writes a sound file again.
    notes.RegisterChannel(GameChannel());
    // The id is 1 in the third case too: a dropped entry with id 1 does not move the counter.
    EXPECT_EQ(notes.Schedule(Note("Daily Chest", "x", kTomorrowNoon)), 1);
    LocalNotifications reread;
    reread.Load();
    EXPECT_EQ(reread.Scheduled().size(), 1u);
  }
}

// Identifiers and the counter at the ends of the 32-bit range and beyond: the counter
// saturates instead of wrapping, an identifier that is no 32-bit integer is a bad entry, and
// every other entry is kept as stored.
TEST_F(LocalNotificationsTest, FuzzedIdentifiersNeverOverflowTheCounter) {
  const std::vector<nlohmann::json> values = {INT_MAX, INT_MIN, INT_MAX - 1, 0, -1, 1, 7,
                                              2147483648LL, -2147483649LL, 9223372036854775807LL,
                                              18446744073709551615ULL, 1.5};
  // Tells whether a value is an integer within the range of int. is_number_integer is true for
  // unsigned values as well, so these are split off and read as uint64_t; read as int64_t,
  // 18446744073709551615 would turn into -1 and seem to fit. 1.5 is no integer and fails.
  auto fits = [](const nlohmann::json& v) {
    return v.is_number_integer() && !v.is_number_unsigned() ? std::in_range<int>(v.get<int64_t>())
           : v.is_number_unsigned()                         ? std::in_range<int>(v.get<uint64_t>())
                                                            : false;
  };
  // A fixed seed gives the same 150 files on every run, so a failing round can be repeated by its
  // number.
  std::mt19937 random(1206);
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    nlohmann::json file = {{"channel", {{"id", "channel_id"}, {"name", "Default Channel"}}}};
    // What the scheduler should make of it: the next id after everything it kept.
    int64_t next = 1;
    const nlohmann::json& counter = values[random() % values.size()];
    if (random() % 3 != 0) {
      file["nextId"] = counter;
      // A stored counter below 1 counts as 1, and one that does not fit is treated as absent.
      if (fits(counter)) next = std::max<int64_t>(1, counter.get<int64_t>());
    }
    size_t kept = 0;
    for (const char* list : {"scheduled", "displayed"}) {
      file[list] = nlohmann::json::array();
      for (int n = static_cast<int>(random() % 4); n > 0; --n) {
        const nlohmann::json& id = values[random() % values.size()];
        file[list].push_back({{"id", id}, {"title", "t"}, {"fireTime", "2026-03-03T12:00:00"}});
        if (!fits(id)) continue;
        ++kept;
        // The sum is made in 64 bits and then capped. With a counter of 1, an id of 7 gives 8, -1
        // leaves 1, and INT_MAX gives INT_MAX rather than a wrapped negative number.
        next = std::max<int64_t>(next, std::min<int64_t>(INT_MAX, id.get<int64_t>() + 1));
      }
    }
    WriteFile(Dir() + "/notifications.json", file.dump());
    LocalNotifications notes;
    notes.Load();
    EXPECT_EQ(notes.Scheduled().size() + notes.Displayed().size(), kept);
    for (int i = 0; i < 3; ++i) {
      // From INT_MAX - 1 the three calls return INT_MAX - 1, INT_MAX and INT_MAX. At the limit ids
      // repeat, yet each note is still stored, as the count after the reread shows.
      EXPECT_EQ(notes.Schedule(Note("Daily Chest", "x", kTomorrowNoon)), next);
      next = std::min<int64_t>(INT_MAX, next + 1);
    }
    LocalNotifications reread;
    reread.Load();
    EXPECT_EQ(reread.Scheduled().size() + reread.Displayed().size(), kept + 3);
  }
}
