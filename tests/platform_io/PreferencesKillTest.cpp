// A writer process is killed (SIGKILL) at random moments, during saves too; every time, the
// store must open cleanly and hold exactly one committed generation, never a mix.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/io/Preferences.h"
#include "platform/sys/Log.h"
#include "tests/platform_io/ScratchFolder.h"
#include "tests/support/KilledChild.h"

namespace {

constexpr int kTexts = 40;
constexpr int kInts = 20;
constexpr int kRounds = 60;

// Built by appending: GCC 12's Release build warns wrongly about a literal added in front
// of a temporary string.
std::string Key(char kind, int i) {
  std::string key(1, kind);
  key += std::to_string(i);
  return key;
}
std::string TextKey(int i) { return Key('t', i); }
std::string IntKey(int i) { return Key('n', i); }

// The whole content of the store after generation g was saved (g = 0: nothing saved yet).
// Some keys are absent in each generation, so deletes are part of every save.
bool TextPresent(int g, int i) { return g > 0 && (i + g) % 7 != 0; }
bool IntPresent(int g, int i) { return g > 0 && (i * 3 + g) % 5 != 0; }
std::string TextValue(int g, int i) {
  std::string value = "g=" + std::to_string(g) + ";i=" + std::to_string(i) + ";'\"); DROP TABLE prefs; --";
  const size_t length = 1000 + static_cast<size_t>((g * 31 + i * 17) % 8000);
  while (value.size() < length) value.push_back(static_cast<char>('!' + (value.size() * 13 + g) % 90));
  return value;
}
int32_t IntValue(int g, int i) { return g * 100 + i; }

void ApplyGeneration(int g) {
  for (int i = 0; i < kTexts; ++i) {
    if (TextPresent(g, i)) Preferences::SetString(TextKey(i), TextValue(g, i));
    else Preferences::DeleteKey(TextKey(i));
  }
  for (int i = 0; i < kInts; ++i) {
    if (IntPresent(g, i)) Preferences::SetInt(IntKey(i), IntValue(g, i));
    else Preferences::DeleteKey(IntKey(i));
  }
  Preferences::SetInt("gen", g);
}

int ExpectedRows(int g) {
  if (g == 0) return 0;
  int rows = 1;
  for (int i = 0; i < kTexts; ++i) rows += TextPresent(g, i) ? 1 : 0;
  for (int i = 0; i < kInts; ++i) rows += IntPresent(g, i) ? 1 : 0;
  return rows;
}

// What the writer tells the parent: a save of generation `gen` begins, is about to commit,
// or has returned.
struct Report {
  char kind;  // 'S' start, 'C' commit, 'D' done
  int32_t gen;
};

void Send(int fd, char kind, int32_t gen) {
  const Report report{kind, gen};
  [[maybe_unused]] const ssize_t written = ::write(fd, &report, sizeof report);
}

// The child: saves generation after generation until it is killed.
[[noreturn]] void RunWriter(const std::string& path, int fd) {
  Log::SetEchoToStderr(false);
  if (!Preferences::Open(path)) ::_exit(3);
  int32_t gen = Preferences::GetInt("gen", 0);
  Preferences::SetBeforeCommitHook([&gen, fd] { Send(fd, 'C', gen); });
  for (;;) {
    ++gen;
    ApplyGeneration(gen);
    Send(fd, 'S', gen);
    if (!Preferences::Save()) ::_exit(4);
    Send(fd, 'D', gen);
  }
}

// Reads one report, waiting at most a few seconds; nothing at end of stream or time-out.
std::optional<Report> Receive(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
  Report report{};
  if (::read(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) return std::nullopt;
  return report;
}

int RowsOnDisk(const std::string& path) {
  sqlite3* db = nullptr;
  int rows = -1;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      rows = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return rows;
}

// Compares the open store with generation g; gives the first difference, empty when equal.
std::string DifferenceFrom(int g) {
  for (int i = 0; i < kTexts; ++i) {
    if (Preferences::HasKey(TextKey(i)) != TextPresent(g, i)) return "presence of " + TextKey(i);
    if (TextPresent(g, i) && Preferences::GetString(TextKey(i)) != TextValue(g, i)) return "value of " + TextKey(i);
  }
  for (int i = 0; i < kInts; ++i) {
    if (Preferences::HasKey(IntKey(i)) != IntPresent(g, i)) return "presence of " + IntKey(i);
    if (IntPresent(g, i) && Preferences::GetInt(IntKey(i), -1) != IntValue(g, i)) return "value of " + IntKey(i);
  }
  return {};
}

TEST(PreferencesKillTest, AKilledWriterLeavesExactlyOneCommittedGeneration) {
  ScratchFolder scratch;
  const std::string path = scratch.File("prefs.db");
  std::mt19937 rng(20240611u);
  int lastGeneration = 0;
  int killedInsideSave = 0;

  for (int round = 0; round < kRounds; ++round) {
    KilledChild child = KilledChild::Start([&](int fd) { RunWriter(path, fd); });
    ASSERT_TRUE(child.started());
    const int fd = child.fd();

    // Everything the writer reports: the last save begun and the last one that returned.
    int started = lastGeneration;
    int done = lastGeneration;
    bool inSave = false;
    auto track = [&](const Report& report) {
      if (report.kind == 'S') {
        started = report.gen;
        inSave = true;
      } else if (report.kind == 'D') {
        done = report.gen;
        inSave = false;
      }
    };

    // Half of the rounds kill after a random delay (during the open or its recovery too),
    // half right as a chosen save is about to commit, plus a few random microseconds.
    if (round % 2 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
    } else {
      // At least three commits a round, so the rounds that wait alone carry the store past
      // kRounds generations however slowly a loaded machine runs the writer.
      const int commitsToWait = std::uniform_int_distribution<int>(3, 5)(rng);
      for (int seen = 0; seen < commitsToWait;) {
        const auto report = Receive(fd, 10000);
        ASSERT_TRUE(report.has_value()) << "the writer stopped reporting";
        track(*report);
        if (report->kind == 'C') ++seen;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1500)(rng)));
    }
    ASSERT_EQ(child.Kill(), "") << "the writer";
    while (const auto report = Receive(fd, 0)) track(*report);
    child.Close();
    killedInsideSave += inSave ? 1 : 0;

    ASSERT_TRUE(Preferences::Open(path)) << "round " << round;
    const int g = Preferences::GetInt("gen", 0);
    EXPECT_GE(g, done) << "round " << round << ": a save that returned was lost";
    EXPECT_LE(g, started) << "round " << round;
    EXPECT_EQ(DifferenceFrom(g), "") << "round " << round << ", generation " << g;
    Preferences::Close();
    EXPECT_EQ(RowsOnDisk(path), ExpectedRows(g)) << "round " << round;
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1")) << "round " << round;
    if (::testing::Test::HasFailure()) break;
    lastGeneration = g;
  }
  // The schedule is seeded; make sure it really hit saves in flight, not only idle moments.
  ::testing::Test::RecordProperty("killed_inside_save", killedInsideSave);
  ::testing::Test::RecordProperty("generations_saved", lastGeneration);
  EXPECT_GE(killedInsideSave, kRounds / 4);
  EXPECT_GT(lastGeneration, kRounds);
}

}  // namespace
