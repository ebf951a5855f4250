// A child process plays visit after visit through the real store (load, which banks the
// last run; a battle that books coins and gems; saves on going to the background and
// before the reload) and is killed (SIGKILL) at random moments, during saves too. After
// every kill the stored record must load, and its coins and gems must add up: nothing
// that was booked is ever lost or counted twice.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "data/DatasetSelection.h"
#include "platform/core/Engine.h"
#include "platform/io/Preferences.h"
#include "platform/sys/Clock.h"
#include "platform/sys/DataFolder.h"
#include "platform/sys/Log.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "tests/support/EngineLoop.h"
#include "tests/support/KilledChild.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kRounds = 30;
constexpr int kCoinsPerBattle = 100;
constexpr int kGemsPerBattle = 5;

void Send(int fd, char kind) { [[maybe_unused]] const ssize_t n = ::write(fd, &kind, 1); }

void MakeHub() {
  auto* hub = GameObject::Create("GamePlayResource")->AddComponent<GamePlayResource>();
  hub->SetEnabled(false);  // its start-up (dataset copies, remote fetch) is the loading scene's
  static_cast<Datasets&>(*hub) = DatasetSelection::Select(DatasetSelection::Texts{}).datasets;
}

// The child: one scene visit after another until it is killed.
[[noreturn]] void Play(const std::string& dir, int fd) {
  Log::SetEchoToStderr(false);
  if (!DataFolder::Set(dir) || !Preferences::Open(DataFolder::File("prefs.db"))) ::_exit(3);
  Preferences::SetBeforeCommitHook([fd] { Send(fd, 'C'); });
  EngineLoop loop;
  MakeHub();
  for (;;) {
    DataManager* store = GameObject::Create("DataManager")->AddComponent<DataManager>();
    loop.Frames(3);  // loads: the last run's coins and gems are banked and fly in
    if (!store->IsLoaded()) ::_exit(4);
    // A save while the flights are still on their way (a reload right away, say), then a
    // visit to the background, which clears the skip rule.
    store->Save();
    loop.Frames(5);
    Engine::EnterBackground();
    Engine::EnterForeground();
    // A battle: the stage's coins go into the balance at once and are noted as the run's.
    store->Gold += kCoinsPerBattle;
    store->InGameGold(store->InGameGold() + kCoinsPerBattle);
    store->InGameGem(store->InGameGem() + kGemsPerBattle);
    loop.Frames(2);
    Engine::EnterBackground();  // saves
    Engine::EnterForeground();
    Object::DestroyImmediate(store->gameObject());
    Send(fd, 'V');
  }
}

// Waits for `count` commits; counts the whole visits reported on the way.
bool WaitForCommits(int fd, int count, int timeoutMs, int& visits) {
  for (int seen = 0; seen < count;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char kind = 0;
    if (::read(fd, &kind, 1) != 1) return false;
    if (kind == 'C') ++seen;
    if (kind == 'V') ++visits;
  }
  return true;
}

// What the store holds right now, as the next start would find it.
struct Stored {
  bool hasRecord = false;
  bool parses = false;
  int gold = 0;
  int gem = 0;
  int inGameGold = 0;
  int inGameGem = 0;
};

Stored ReadStore(const std::string& path) {
  Stored s;
  if (!Preferences::Open(path)) return s;
  s.hasRecord = Preferences::HasKey(Constants::PP_PLAYER_DATA);
  const nlohmann::json record = nlohmann::json::parse(Preferences::GetString(Constants::PP_PLAYER_DATA), nullptr, false);
  s.parses = record.is_object();
  if (s.parses) {
    s.gold = record.value("Gold", -1);
    s.gem = record.value("Gem", -1);
  }
  s.inGameGold = Preferences::GetInt(Constants::PP_INGAME_GOLD, 0);
  s.inGameGem = Preferences::GetInt(Constants::PP_INGAME_GEM, 0);
  Preferences::Close();
  return s;
}

TEST(SaveKillTest, AKilledGameAlwaysLeavesALoadableRecordWithEveryCoinAndGem) {
  const std::string dir = TempDir::Make("SaveKillTest");
  const std::string path = dir + "/prefs.db";
  std::mt19937 rng(20260310u);
  int visitsSeen = 0;

  for (int round = 0; round < kRounds; ++round) {
    KilledChild child = KilledChild::Start([&](int fd) { Play(dir, fd); });
    ASSERT_TRUE(child.started());
    const int fd = child.fd();
    // After a few saves: half the rounds right as a save is about to commit (plus a few
    // microseconds), half at any moment of the play that follows.
    const int commits = std::uniform_int_distribution<int>(1, 8)(rng);
    ASSERT_TRUE(WaitForCommits(fd, commits, 30000, visitsSeen)) << "the game stopped saving";
    const int maxDelay = round % 2 == 0 ? 2000 : 40000;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelay)(rng)));
    ASSERT_EQ(child.Kill(), "");
    char kind = 0;
    while (::read(fd, &kind, 1) == 1) visitsSeen += kind == 'V' ? 1 : 0;
    child.Close();

    const Stored s = ReadStore(path);
    if (!s.hasRecord) continue;  // killed before the very first save
    ASSERT_TRUE(s.parses) << "round " << round;
    ASSERT_EQ(s.gold % kCoinsPerBattle, 0) << "round " << round;
    const int battles = s.gold / kCoinsPerBattle;
    EXPECT_EQ(s.gem + s.inGameGem, battles * kGemsPerBattle) << "round " << round << ": gems lost or doubled";
    EXPECT_TRUE(s.inGameGold == 0 || s.inGameGold == kCoinsPerBattle) << "round " << round;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(visitsSeen, kRounds / 2) << "the schedule must let the game play whole visits";

  // The last record loads in a store of this process, banking what the run left.
  const Stored before = ReadStore(path);
  ASSERT_TRUE(before.hasRecord);
  Log::SetEchoToStderr(false);
  Log::StartCapture();
  ASSERT_TRUE(DataFolder::Set(dir));
  ASSERT_TRUE(Preferences::Open(path));
  {
    EngineLoop loop;
    MakeHub();
    DataManager* store = GameObject::Create("DataManager")->AddComponent<DataManager>();
    loop.Frames(3);
    ASSERT_TRUE(store->IsLoaded());
    EXPECT_FALSE(Log::CapturedContains("damaged"));
    EXPECT_EQ(store->Gold, before.gold);
    EXPECT_EQ(store->Gem, before.gem + before.inGameGem);
    EXPECT_EQ(store->InGameGem(), 0);
  }
  Preferences::Close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
