// The whole game, played by the autoplay in a child process, is killed (SIGKILL) at random
// moments: in a battle, in the menu, while reward icons fly, and while a save commits. Each
// restart carries on in the same data folder (a battle cut short is resumed). After every
// kill the stored record must parse and be no older than the last save known to have
// committed, and the next start must load exactly what was stored: nothing paid twice
// (the run's gems banked once), nothing lost.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "battle/FylingCoinGem.h"
#include "battle/GameplayController.h"
#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/io/Preferences.h"
#include "platform/sys/Log.h"
#include "state/DataManager.h"
#include "tests/support/KilledChild.h"
#include "tests/support/TempDir.h"

namespace {
constexpr int kRounds = 10;
constexpr int kReportEveryFrames = 20;
constexpr int kMostReports = 400;  // a round whose moment never comes is killed anyway
constexpr int kPendingGems = 3;

// What a save carries that only grows while the autoplay plays: the coins and gems (with
// the run's gems still to bank) and the frontier.
struct Progress {
  long long wealth = -1;
  int checkpoint = -1;
  bool known() const { return wealth >= 0; }
};

Progress OfStore() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr || !store->IsLoaded()) return {};
  return {static_cast<long long>(store->Gold) + store->Gem + store->InGameGem(), store->CheckPoint};
}

void Report(int fd, char kind, Progress p = {}) {
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%c %lld %d\n", kind, p.wealth, p.checkpoint);
  [[maybe_unused]] const ssize_t sent = ::write(fd, line, static_cast<size_t>(n));
}

// The child: the game with the autoplay, reporting its moments, until it is killed.
[[noreturn]] void Play(const std::string& dir, int round, int fd) {
  Log::SetEchoToStderr(false);
  AppOptions options;
  options.headless = true;
  options.autoplay = true;
  options.dataDir = dir;
  options.seed = static_cast<uint64_t>(round) + 1;
  // Each start comes a while after the last, as a player's would.
  options.startTime = "2026-03-1" + std::to_string(round % 10) + "T10:00:00+00:00";
  // The first start finds gems a run left to bank, as a battle that won some leaves them.
  if (round == 0) options.prefs = {std::string(Constants::PP_INGAME_GEM) + "=" + std::to_string(kPendingGems)};
  GameApp app(options);
  std::string error;
  if (!app.Boot(error)) ::_exit(3);
  Preferences::SetBeforeCommitHook([fd] { Report(fd, 'C', OfStore()); });
  bool loaded = false;
  for (long long frame = 1;; ++frame) {
    app.StepFrame();
    if (!loaded && OfStore().known()) {
      loaded = true;
      Report(fd, 'L', OfStore());
    }
    if (frame % kReportEveryFrames != 0) continue;
    const GameplayController* battle = GameplayController::Existing();
    bool flying = false;
    for (const FylingCoinGem* icon : GameObject::FindObjectsOfType<FylingCoinGem>()) flying = flying || icon->IsFlying();
    Report(fd, flying ? 'F' : battle != nullptr && battle->isIngame ? 'B' : 'M');
  }
}

class Reports {
 public:
  explicit Reports(int fd) : fd_(fd) {}
  // The next line, or false when the child stopped talking for a minute.
  bool Next(char& kind, Progress& p) {
    for (;;) {
      const size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::istringstream line(buffer_.substr(0, end));
        buffer_.erase(0, end + 1);
        line >> kind >> p.wealth >> p.checkpoint;
        return true;
      }
      pollfd poll{fd_, POLLIN, 0};
      if (::poll(&poll, 1, 60000) <= 0) return false;
      char chunk[512];
      const ssize_t n = ::read(fd_, chunk, sizeof chunk);
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

 private:
  int fd_;
  std::string buffer_;
};

struct Stored {
  bool hasRecord = false;
  bool parses = false;
  Progress progress;
};

Stored ReadStore(const std::string& path) {
  Stored s;
  if (!Preferences::Open(path)) return s;
  s.hasRecord = Preferences::HasKey(Constants::PP_PLAYER_DATA);
  const nlohmann::json record = nlohmann::json::parse(Preferences::GetString(Constants::PP_PLAYER_DATA), nullptr, false);
  s.parses = record.is_object();
  if (s.parses)
    s.progress = {record.value("Gold", 0LL) + record.value("Gem", 0LL) + Preferences::GetInt(Constants::PP_INGAME_GEM, 0),
                  record.value("CheckPoint", 1)};
  Preferences::Close();
  return s;
}
}  // namespace

TEST(PlayKillTest, EveryRestartLoadsTheLastSaveAndPaysNothingTwice) {
  const std::string dir = TempDir::Make("PlayKillTest");
  std::mt19937 rng(20261227u);
  const char kinds[] = {'B', 'M', 'F', 'C'};
  Stored before;  // what the last kill left
  for (int round = 0; round < kRounds; ++round) {
    KilledChild child = KilledChild::Start([&](int fd) { Play(dir, round, fd); });
    ASSERT_TRUE(child.started());
    const char target = kinds[std::uniform_int_distribution<int>(0, 3)(rng)];
    int wanted = std::uniform_int_distribution<int>(1, target == 'C' ? 6 : 40)(rng);
    Reports reports(child.fd());
    Progress committed;  // the last save known to be on disk: the one before the last begun
    Progress begun;
    for (int seen = 0; seen < kMostReports && wanted > 0; ++seen) {
      char kind = 0;
      Progress p;
      ASSERT_TRUE(reports.Next(kind, p)) << "round " << round << ": the game stopped";
      if (kind == 'L') {
        // The start loads what the kill left: the run's gems banked once, nothing more.
        if (before.parses) {
          EXPECT_EQ(p.wealth, before.progress.wealth) << "round " << round << ": coins or gems paid twice or lost";
          EXPECT_EQ(p.checkpoint, before.progress.checkpoint) << "round " << round;
        }
      }
      if (kind == 'C' && p.known()) {
        committed = begun;
        begun = p;
      }
      if (kind == target) --wanted;
    }
    ASSERT_EQ(child.Kill(), "") << "round " << round;
    child.Close();

    const Stored now = ReadStore(dir + "/prefs.db");
    if (!now.hasRecord) continue;  // killed before the very first save
    ASSERT_TRUE(now.parses) << "round " << round;
    if (committed.known()) {
      EXPECT_GE(now.progress.wealth, committed.wealth) << "round " << round << ": the record went back";
      EXPECT_GE(now.progress.checkpoint, committed.checkpoint) << "round " << round << ": the record went back";
    }
    if (begun.known()) {
      EXPECT_LE(now.progress.wealth, begun.wealth) << "round " << round << ": wealth from nowhere";
    }
    before = now;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(before.progress.checkpoint, 1) << "the autoplay never won a checkpoint between the kills";
}
