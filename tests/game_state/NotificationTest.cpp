// Notifications scheduled when the game goes to the background.
#include <set>

#include "platform/core/Engine.h"
#include "tests/game_state/StoreFixture.h"

namespace {

// Checks which notices the store hands to FakeScreens when the engine goes to the background,
// using a fixed clock so that the fire times are exact. The list is read by position: the two
// daily notices come first, then the two absence reminders, then the stamina notice if stamina is
// below full. Where a text is drawn at random, the tests check it against a set or repeat the
// visit.
class NotificationTest : public StoreFixture {
 protected:
  // Both chests far from ready unless a test says otherwise.
  FakeScreens* GoToBackgroundAt(int hour, int minute, int stamina = 100) {
    // The clock is set before the store starts, and the chest times after it, just before the
    // background event that builds the schedule from them.
    StartClockAt(DateTime{2026, 3, 10, hour, minute, 0, 0}, kZoneMinutes);
    FakeScreens* screens = AddScreens();
    DataManager* store = StartStore();
    store->Stamina_ = stamina;
    store->SilverChestTime(500000);
    store->GoldenChestTime(500000);
    Engine::EnterBackground();
    return screens;
  }
};

TEST_F(NotificationTest, TheFirstSlotIsNoonOrEveningOfTheNextDay) {
  struct Case {
    int hour, minute;
    DateTime first;
  };
  // The rows pin the evening limit to the minute: leaving at 20:29 on the 10th gives 20:30 on the
  // 11th, while leaving at 20:30 skips to noon on the 12th.
  const Case cases[] = {
      {9, 0, {2026, 3, 11, 12, 0, 0, 0}},  {15, 0, {2026, 3, 11, 20, 30, 0, 0}}, {20, 29, {2026, 3, 11, 20, 30, 0, 0}},
      {20, 30, {2026, 3, 12, 12, 0, 0, 0}}, {23, 0, {2026, 3, 12, 12, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    FakeScreens* screens = GoToBackgroundAt(c.hour, c.minute);
    ASSERT_EQ(screens->scheduled.size(), 4u) << "no stamina notice at full stamina";
    EXPECT_EQ(screens->scheduled[0].fireTime, c.first) << c.hour << ":" << c.minute;
    // The later slots are counted from the first one, not from the moment of leaving. Leaving at
    // 09:00 gives noon on the 11th, 12th, 15th and 16th.
    EXPECT_EQ(screens->scheduled[1].fireTime, c.first.AddDays(1));
    EXPECT_EQ(screens->scheduled[2].fireTime, c.first.AddDays(4));
    EXPECT_EQ(screens->scheduled[3].fireTime, c.first.AddDays(5));
    EXPECT_EQ(screens->allCancels, 1) << "the schedule is rebuilt from nothing";
    // Each row returns to the foreground and drops its store and screens, so the next one starts
    // its own store and counts its own single cancel.
    Engine::EnterForeground();
    DestroyStore();
    Object::DestroyImmediate(screens->gameObject());
  }
}

TEST_F(NotificationTest, ChestsFarFromReadyGiveQuestNoticesAndAbsenceRemindersFollow) {
  FakeScreens* screens = GoToBackgroundAt(9, 0, 97);
  ASSERT_EQ(screens->scheduled.size(), 5u);
  EXPECT_EQ(screens->scheduled[0].title, "Daily Quest");
  EXPECT_EQ(screens->scheduled[0].text, "New Daily Quest is opening now. Keep fighting!");
  EXPECT_EQ(screens->scheduled[1].title, "Daily Quest");
  const std::set<std::string> missYou{"My Lord! Daily gift is available now.", "Keep fighting, bro!",
                                      "We miss you, comeback and fighting!"};
  // Each reminder may carry one of the three texts, so only membership in the set can be checked.
  for (int i : {2, 3}) {
    EXPECT_EQ(screens->scheduled[static_cast<size_t>(i)].title, "We miss you!!!");
    EXPECT_TRUE(missYou.count(screens->scheduled[static_cast<size_t>(i)].text));
  }
  EXPECT_EQ(screens->scheduled[4].title, "Full Stamina");
  EXPECT_EQ(screens->scheduled[4].text, "Stamina is full. Time to comeback and stronger!");
  DateTime staminaFull = screens->scheduled[4].fireTime;
  // Only the milliseconds are cleared, so the comparison holds as long as those first frames take
  // less than a second.
  staminaFull.millisecond = 0;  // the store started a few frames after 09:00
  EXPECT_EQ(staminaFull, (DateTime{2026, 3, 10, 9, 3, 0, 0})) << "three points, three minutes";
}

TEST_F(NotificationTest, AReadyChestCanBeTheNextDaysNotice) {
  StartClockAt(DateTime{2026, 3, 10, 9, 0, 0, 0}, kZoneMinutes);
  FakeScreens* screens = AddScreens();
  DataManager* store = StartStore();
  store->SilverChestTime(0);
  std::set<std::string> seen;
  // The text is chosen anew on each visit, so forty visits are made to see both the chest notice
  // and the quest notice. The silver chest alone was set to ready, so the gold text must not turn
  // up.
  for (int visit = 0; visit < 40; ++visit) {
    Engine::EnterBackground();
    seen.insert(screens->scheduled[1].text);
    EXPECT_NE(screens->scheduled[1].text, "Time to open free Gold Chest now!");
    Engine::EnterForeground();
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Time to open free Silver Chest now!",
                                         "New Daily Quest is opening now. Keep fighting!"}));
}

TEST_F(NotificationTest, UnknownTypesAreEmpty) {
  FakeScreens* screens = AddScreens();
  DataManager* store = StartStore();
  // A type without texts is still scheduled, as one entry with empty strings, and is not dropped.
  store->PushNotiByType(9, DateTime{2026, 3, 11, 1, 0, 0, 0});
  ASSERT_EQ(screens->scheduled.size(), 1u);
  EXPECT_EQ(screens->scheduled[0].title, "");
  EXPECT_EQ(screens->scheduled[0].text, "");
}

}  // namespace
