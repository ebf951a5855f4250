/*
 * Checks the basic system helpers: random draws, number and date texts, the clock, the device
 * identifier and the log. Several of them keep state for the whole process, such as the seed, the
 * clock, the data folder and the log file. The tests therefore set the state they need first, and
 * the file-based ones work in a temporary folder and read the files back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/DataFolder.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/sys/TextFormat.h"
#include "tests/support/TempDir.h"

namespace {
// The integer top is excluded and the float top is allowed. The seed is fixed, so the 20000 draws
// are the same on each run and the checks near 0 and 1 can't fail by chance.
TEST(RandomTest, IntegerRangesExcludeTheTopFloatRangesReachBothEnds) {
  RandomStream rng(7);
  std::set<int> ints;
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    ints.insert(rng.Range(0, 4));
    const float f = rng.Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    // lo starts at the top and hi at the bottom, so the draws have to move them. Each takes a draw
    // of its own.
    lo = std::min(lo, rng.Value());
    hi = std::max(hi, rng.Value());
  }
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(rng.Range(5, 5), 5) << "an empty range gives its lower bound";
  // Reversed bounds count as empty too, and the first argument is returned.
  EXPECT_EQ(rng.Range(5, 2), 5);
  // A range of one value at the very edge of int.
  EXPECT_EQ(rng.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

// Draws ten numbers, sets the seed again and expects the same ten. Streams made from a salt are
// checked as well: different salts differ, equal salts agree.
TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  Random::SetSeed(42);
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 1000));
  RandomStream a = Random::MakeStream(3), b = Random::MakeStream(4);
  Random::SetSeed(42);
  std::vector<int> second;
  for (int i = 0; i < 10; ++i) second.push_back(Random::Range(0, 1000));
  EXPECT_EQ(first, second);
  EXPECT_NE(a.Next(), b.Next()) << "streams with other salts differ";
  // Two streams made one after the other start alike, so making one doesn't change what the next
  // one gives.
  EXPECT_EQ(Random::MakeStream(3).Next(), Random::MakeStream(3).Next());
}

TEST(TextFormatTest, NumbersReadTheSameEverywhere) {
  struct FloatCase {
    float value;
    const char* text;
  };
  // The text is short rather than exact: 0.3f is really about 0.30000001 but reads "0.3". Whole
  // numbers get no decimal point.
  for (const FloatCase c : {FloatCase{0.3f, "0.3"}, FloatCase{2.5f, "2.5"}, FloatCase{10.0f, "10"},
                            FloatCase{-0.05f, "-0.05"}, FloatCase{1e-7f, "1e-07"}}) {
    EXPECT_EQ(TextFormat::Float(c.value), c.text);
  }
  EXPECT_EQ(TextFormat::Grouped(0), "0");
  EXPECT_EQ(TextFormat::Grouped(999), "999");
  EXPECT_EQ(TextFormat::Grouped(1000), "1,000");
  // The sign is not counted as a digit, so no comma follows it.
  EXPECT_EQ(TextFormat::Grouped(-1234567), "-1,234,567");
  int64_t n = 0;
  EXPECT_TRUE(TextFormat::ParseInt("+42", n));
  EXPECT_EQ(n, 42);
  // The whole text must be a decimal integer: empty text, inner spaces, fractions, hex, trailing
  // letters and a double sign are all refused.
  for (const char* bad : {"", "4 2", "4.0", "0x10", "12a", "--1"}) EXPECT_FALSE(TextFormat::ParseInt(bad, n)) << bad;
  double d = 0;
  EXPECT_TRUE(TextFormat::ParseDouble("2.5", d));
  // The decimal separator is a point, also where the user's language writes a comma.
  EXPECT_FALSE(TextFormat::ParseDouble("2,5", d));
  EXPECT_EQ(TextFormat::Substitute("{0}d {1}h", {"3", "4"}), "3d 4h");
  // A placeholder without a matching argument, or with a name instead of a number, stays as
  // written.
  EXPECT_EQ(TextFormat::Substitute("{2} {x}", {"a"}), "{2} {x}");
}

TEST(DateTimeTest, CalendarArithmetic) {
  const DateTime leap{2024, 12, 31, 23, 59, 30};
  EXPECT_EQ(leap.DayOfYear(), 366);
  // 31 + 28 + 1 = 60, as 2026 is not a leap year.
  EXPECT_EQ((DateTime{2026, 3, 1}).DayOfYear(), 60);
  // The carry runs through every field: 23:59:30 plus 45 s is 00:00:15 on the first day of the
  // next year.
  EXPECT_EQ(leap.AddSeconds(45), (DateTime{2025, 1, 1, 0, 0, 15}));
  EXPECT_EQ((DateTime{2024, 2, 28}).AddDays(1), (DateTime{2024, 2, 29}));
  EXPECT_EQ((DateTime{2026, 12, 27}).DayOfWeek(), 0) << "a Sunday";
  EXPECT_EQ((DateTime{2000, 1, 2}).ToEpochMillisAsUtc() - (DateTime{2000, 1, 1}).ToEpochMillisAsUtc(), 86400000);
  // Times before 1970 round down: -1 ms is the last millisecond of the day before, not a negative
  // field.
  EXPECT_EQ(DateTime::FromEpochMillisAsUtc(-1), (DateTime{1969, 12, 31, 23, 59, 59, 999}));
}

// Parsing keeps the local fields as written and returns the offset separately in minutes; writing
// needs both to give the same text back.
TEST(DateTimeTest, IsoTextsRoundTripWithTheirOffset) {
  std::optional<int> offset;
  auto t = DateTime::ParseIso8601("2026-12-27T09:30:05.250+07:00", &offset);
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, (DateTime{2026, 12, 27, 9, 30, 5, 250}));
  // +07:00 is 7 * 60 = 420 minutes.
  EXPECT_EQ(offset, std::optional<int>(420));
  EXPECT_EQ(t->ToIso8601(offset), "2026-12-27T09:30:05.250+07:00");
  // -150 minutes is -02:30. Milliseconds of zero are left out, and an offset of zero is written as
  // Z.
  EXPECT_EQ((DateTime{2026, 1, 2, 3, 4, 5}).ToIso8601(-150), "2026-01-02T03:04:05-02:30");
  EXPECT_EQ((DateTime{2026, 1, 2}).ToIso8601(0), "2026-01-02T00:00:00Z");
  EXPECT_TRUE(DateTime::ParseIso8601("2026-12-27"));
  // Well-shaped texts with impossible values are refused as well: 30 February, month 13, hour 24,
  // an offset of 25 hours.
  for (const char* bad : {"2026-02-30T00:00:00", "2026-13-01", "2026-12-27T24:00:00", "2026-12-27T10:00+25:00",
                          "27/12/2026", "2026-12-27T10:00:00 trailing"}) {
    EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
  }
}

TEST(ClockTest, VirtualClockAndFixedZone) {
  // Set before the start time is converted, because local time depends on the zone: 23:59 at +7
  // hours is 16:59 UTC.
  Clock::SetFixedZone(420);
  const DateTime startLocal{2026, 12, 31, 23, 59, 0};
  Clock::UseVirtual(Clock::FromLocal(startLocal));
  EXPECT_EQ(Clock::LocalNow(), startLocal);
  EXPECT_EQ(Clock::UtcNow(), (DateTime{2026, 12, 31, 16, 59, 0}));
  Clock::Advance(90);
  // 23:59:00 plus 90 s.
  EXPECT_EQ(Clock::LocalNow(), (DateTime{2027, 1, 1, 0, 0, 30})) << "the new year in the run's zone";
  EXPECT_DOUBLE_EQ(Clock::SinceStart(), 90);
  Clock::Advance(-5);
  EXPECT_DOUBLE_EQ(Clock::SinceStart(), 90) << "the virtual clock never goes back";
  // The zone and the clock belong to the whole process, so they are put back for the tests that
  // run after this one.
  Clock::SetFixedZone(std::nullopt);
  Clock::UseReal();
  EXPECT_FALSE(Clock::IsVirtual());
}

TEST(ApplicationTest, TheDeviceIdentifierIsKeptInTheDataFolder) {
  const std::string dir = TempDir::Make("device-id");
  // The folder must be set before the identifier is asked for, so that it is stored here.
  ASSERT_TRUE(DataFolder::Set(dir));
  const std::string id = Application::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  std::ifstream in(dir + "/device-id");
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, id);
  EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
}

TEST(LogTest, LinesWrittenBeforeTheFileOpensReachIt) {
  const std::string dir = TempDir::Make("log");
  Log::SetEchoToStderr(false);
  // No file is open yet, so the log has to hold this line and write it once OpenFile is called.
  Log::Info("early line");
  Log::OpenFile(dir + "/game.log");
  Log::Warning("later line");
  Log::CloseFile();
  std::ifstream in(dir + "/game.log");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("early line\n"), std::string::npos);
  EXPECT_NE(text.str().find("[warn] later line\n"), std::string::npos);
}

// Binary mode keeps the bytes as they are, which the exact comparisons below depend on.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Info lines carry no prefix, so a raw line break in the text would make its second half look like
// a real error entry. The break must come out as a backslash and an n, leaving one entry per line.
TEST(LogTest, ControlCharactersAreEscapedSoOutsideTextCannotForgeLines) {
  const std::string dir = TempDir::Make("log-escape");
  Log::SetEchoToStderr(false);
  Log::OpenFile(dir + "/game.log");
  Log::StartCapture();
  Log::Info("Push: {\"t\":1}\n[error] forged line\r\x1b[2J\x07 tab\there \x7f");
  Log::Info("Chào \xc2\x9b[31m bad \xff\xfe end");
  Log::CloseFile();
  const std::string text = ReadAll(dir + "/game.log");
  EXPECT_EQ(text,
            "Push: {\"t\":1}\\n[error] forged line\\r\\x1b[2J\\x07 tab\\there \\x7f\n"
            "Ch\xc3\xa0o \\u009b[31m bad \\xff\\xfe end\n");
  EXPECT_EQ(Log::TakeCaptured(), text) << "the capture sees the lines as written";
}

// Size is checked when the file is opened, not while lines are written. The first run starts at
// exactly 1048576 bytes, stays in place and grows past the limit; the second open then finds it
// too large and moves it aside.
TEST(LogTest, ALogOverOneMebibyteAtStartIsKeptAsTheOnePreviousFile) {
  const std::string dir = TempDir::Make("log-rotate");
  const std::string path = dir + "/game.log";
  Log::SetEchoToStderr(false);
  const std::string full(1u << 20, 'a');
  std::ofstream(path, std::ios::binary) << full;
  Log::OpenFile(path);
  Log::Info("not rotated at exactly 1 MiB");
  Log::CloseFile();
  EXPECT_FALSE(std::filesystem::exists(path + ".1"));

  // Plants an older previous file, to show that it is replaced and not kept under another name.
  std::ofstream(path + ".1", std::ios::binary) << "older run";
  const std::string before = ReadAll(path);
  Log::OpenFile(path);
  Log::Info("a fresh file");
  Log::CloseFile();
  EXPECT_EQ(ReadAll(path + ".1"), before) << "the previous file replaces the older one";
  EXPECT_EQ(ReadAll(path), "a fresh file\n");
}
}  // namespace
