/*
 * Pins down the constants and the small helpers that other code relies on: storage keys, number
 * formatting, float conversion, time counting and shuffling. The helpers are tested mainly at
 * their edges, such as negative, huge or empty input. Two kinds of process-wide state are touched:
 * the locale, which its test puts back, and the shuffle seed, which each shuffle test that depends
 * on it sets first.
 */
#include "data/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <locale>
#include <string>
#include <vector>

namespace {

TEST(Constants, StorageKeysAreTheirOwnNames) {
  // Each key is repeated as a literal so that editing a constant fails here. Data saved under an
  // old key would no longer be found under a changed one.
  const std::pair<const char*, const char*> keys[] = {
      {Constants::PP_PLAYER_DATA, "PP_PLAYER_DATA"},
      {Constants::PP_SKIP_REVIVE_COUNT, "PP_SKIP_REVIVE_COUNT"},
      {Constants::PP_SKIP_SM_COUNT, "PP_SKIP_SM_COUNT"},
      {Constants::PP_INGAME_GOLD, "PP_INGAME_GOLD"},
      {Constants::PP_INGAME_GEM, "PP_INGAME_GEM"},
      {Constants::PP_SILVER_CHEST_TIME, "PP_SILVER_CHEST_TIME"},
      {Constants::PP_GOLDEN_CHEST_TIME, "PP_GOLDEN_CHEST_TIME"},
      {Constants::PP_FREE_GOLD_TIME, "PP_FREE_GOLD_TIME"},
      {Constants::PP_FREE_PIECE_TIME, "PP_FREE_PIECE_TIME"},
      {Constants::PP_DONE_TUT, "PP_DONE_TUT"},
      {Constants::PP_USE_GACHA_OLD, "PP_USE_GACHA_OLD"},
      {Constants::PP_DAILY_QUEST_FINISHED, "PP_DAILY_QUEST_FINISHED"},
      {Constants::PP_LOCAL_VERSION, "PP_LOCAL_VERSION"},
      {Constants::PP_DATA_EQUIP, "PP_DATA_EQUIP"},
      {Constants::PP_DATA_LEVEL, "PP_DATA_LEVEL"},
      {Constants::PP_DATA_ENEMY, "PP_DATA_ENEMY"},
      {Constants::PP_DATA_BOSS, "PP_DATA_BOSS"},
      {Constants::PP_DATA_GACHA_MUL, "PP_DATA_GACHA_MUL"},
      {Constants::PP_DATA_DAILY_QUEST, "PP_DATA_DAILY_QUEST"},
      {Constants::PP_DATA_DAILY_REWARD, "PP_DATA_DAILY_REWARD"},
      {Constants::PP_DATA_SM_MUL, "PP_DATA_SM_MUL"},
      {Constants::PP_DATA_EQUIP_MUL, "PP_DATA_EQUIP_MUL"},
      {Constants::PP_DATA_MINI_BOSS, "PP_DATA_MINI_BOSS"},
      {Constants::PP_MANA_SKILL_PRICE, "PP_MANA_SKILL_PRICE"},
      {Constants::PP_OTHER_CONFIG, "PP_OTHER_CONFIG"},
      {Constants::PP_CHEST_PRICE, "PP_CHEST_PRICE"},
      {Constants::PP_USER_CLASS_MUL, "PP_USER_CLASS_MUL"},
      {Constants::PP_SKILLS_MUL, "PP_SKILLS_MUL"},
  };
  for (const auto& [key, name] : keys) EXPECT_STREQ(key, name);
}

TEST(Constants, NumbersAndChapters) {
  EXPECT_EQ(Constants::STARTER_PACK_SALE_TIME, 259200);
  EXPECT_EQ(Constants::BASE_HP, 500);
  EXPECT_EQ(Constants::BASE_FIRERATE, 0.f);
  EXPECT_EQ(Constants::BASE_DAMAGE, 50);
  EXPECT_EQ(Constants::PIGGY_BANK_TIME, 172800);
  EXPECT_EQ(Constants::GOLDEN_CHEST_TIME, 432000);
  EXPECT_EQ(Constants::FREE_SPIN_TIME, 300);
  EXPECT_EQ(Constants::PiggyBankBot, 600);
  EXPECT_EQ(Constants::PiggyBankTop, 1000);
  EXPECT_EQ(Constants::CHAPTER_NAME[1], "LEGEND OF FOREST");
  EXPECT_EQ(Constants::Star_Can_Get[0], 60);
  EXPECT_EQ(Constants::Star_To_Unlock[2], 110);
}

// The sign takes no part in the grouping: -1000 becomes "-1,000", with the digits counted from the
// right. The last case is the lowest 32-bit value, whose positive counterpart does not fit an int,
// so negating it in 32 bits would overflow.
TEST(Constants, FormatNumGroupsWithCommas) {
  EXPECT_EQ(Constants::FormatNum(0), "0");
  EXPECT_EQ(Constants::FormatNum(999), "999");
  EXPECT_EQ(Constants::FormatNum(1000), "1,000");
  EXPECT_EQ(Constants::FormatNum(1234567), "1,234,567");
  EXPECT_EQ(Constants::FormatNum(-1000), "-1,000");
  EXPECT_EQ(Constants::FormatNum(-2147483648LL), "-2,147,483,648");
}

// A locale whose numbers group with dots, as a German machine's would.
struct DotGrouping : std::numpunct<char> {
  char do_thousands_sep() const override { return '.'; }
  char do_decimal_point() const override { return ','; }
  // A grouping string holds numbers, not digits: the single character with value 3 means groups of
  // three, repeated to the left.
  std::string do_grouping() const override { return "\3"; }
};

TEST(Constants, FormatNumIgnoresTheMachineLocale) {
  // The locale takes ownership of the facet and deletes it with its last copy, so the new needs no
  // delete. The previous global locale is kept to be restored below.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new DotGrouping));
  // Also the C locale, where the machine has a German one installed.
  const std::string cBefore = std::setlocale(LC_ALL, nullptr);
  // setlocale returns null and changes nothing when the locale isn't installed. The name of the
  // current one was copied into a string beforehand, because a later call may overwrite the buffer
  // it points to.
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  EXPECT_EQ(Constants::FormatNum(1234567), "1,234,567");
  EXPECT_EQ(Constants::FormatNum(-1000), "-1,000");
  // Both locales belong to the whole process and would leak into later tests. The checks above are
  // EXPECTs, so a failure still reaches these two lines.
  std::setlocale(LC_ALL, cBefore.c_str());
  std::locale::global(before);
  if (!german) GTEST_LOG_(INFO) << "de_DE.UTF-8 is not installed; checked with a dot-grouping C++ locale only";
}

TEST(Constants, ToIntTruncatesTowardZero) {
  EXPECT_EQ(Constants::ToInt(2.9f), 2);
  EXPECT_EQ(Constants::ToInt(-2.9f), -2);
  EXPECT_EQ(Constants::ToInt(0.f), 0);
  // Beyond the range of int a plain cast is undefined in C++, so ToInt clamps to the nearest
  // limit, and NaN becomes 0. The lowest int is written as a subtraction because 2147483648 is not
  // an int literal.
  EXPECT_EQ(Constants::ToInt(3e9f), 2147483647);
  EXPECT_EQ(Constants::ToInt(-3e9f), -2147483647 - 1);
  EXPECT_EQ(Constants::ToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Constants::ToFloat(7), 7.f);
}

// The epoch is 1 January 2000 and not 1970, so results mustn't be mixed with system timestamps.
// Milliseconds become a fraction and earlier dates are negative. The last case crosses a leap day:
// 12 hours left of 28 February plus 24 of the 29th make 36.
TEST(Constants, ConvertToUnixTimeCountsFrom2000) {
  EXPECT_DOUBLE_EQ(Constants::ConvertToUnixTime(DateTime{2000, 1, 2}), 86400.0);
  EXPECT_DOUBLE_EQ(Constants::ConvertToUnixTime(DateTime{2000, 1, 1}), 0.0);
  EXPECT_DOUBLE_EQ(Constants::ConvertToUnixTime(DateTime{2000, 1, 1, 0, 0, 1, 500}), 1.5);
  EXPECT_DOUBLE_EQ(Constants::ConvertToUnixTime(DateTime{1999, 12, 31, 23, 0, 0}), -3600.0);
  // Seconds to midnight, the way callers use it: a difference of two values.
  EXPECT_DOUBLE_EQ(Constants::ConvertToUnixTime(DateTime{2024, 3, 1}) - Constants::ConvertToUnixTime(DateTime{2024, 2, 28, 12}),
                   36.0 * 3600.0);
}

TEST(Constants, IncreaseIntList) {
  EXPECT_EQ(Constants::GetIncreaseIntList(5), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(Constants::GetIncreaseIntList(0).empty());
  EXPECT_TRUE(Constants::GetIncreaseIntList(-3).empty());
}

TEST(Constants, ShuffleIsASeededPermutation) {
  Constants::SeedShuffle(42);
  std::vector<int> first = Constants::GetIncreaseIntList(50);
  Constants::Shuffle(first);
  Constants::SeedShuffle(42);
  std::vector<int> second = Constants::GetIncreaseIntList(50);
  Constants::Shuffle(second);
  EXPECT_EQ(first, second);
  // A shuffle may return the original order, but with the seed fixed the outcome is the same on
  // each run. Sorting afterwards shows that no element was lost or doubled.
  EXPECT_NE(first, Constants::GetIncreaseIntList(50));
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Constants::GetIncreaseIntList(50));

  std::vector<std::string> one{"only"};
  Constants::Shuffle(one);
  EXPECT_EQ(one, std::vector<std::string>{"only"});
  std::vector<int> none;
  Constants::Shuffle(none);
  EXPECT_TRUE(none.empty());
}

TEST(Constants, ShuffleReachesEveryOrder) {
  Constants::SeedShuffle(7);
  int seen[6] = {};
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> list{0, 1, 2};
    Constants::Shuffle(list);
    // Gives each of the six orders its own code from 0 to 5: the first element picks the pair and
    // the order of the other two picks within it. {1, 2, 0} gives 1 x 2 + 1 = 3, and {2, 0, 1}
    // gives 2 x 2 + 0 = 4.
    const int code = list[0] * 2 + (list[1] > list[2] ? 1 : 0);
    ++seen[code];
  }
  for (int count : seen) {
    // 6000 shuffles over six orders average 1000 each, and the band leaves room for chance. A
    // biased shuffle would push some counts out of it.
    EXPECT_GT(count, 800);
    EXPECT_LT(count, 1200);
  }
}

}  // namespace
