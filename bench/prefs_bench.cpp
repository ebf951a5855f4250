// Times Preferences::Save() for 200 changed keys (a player record, the lazy counters and
// the dataset copies changed at once is about that size). Prints its figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/io/Preferences.h"
#include "platform/sys/Log.h"

// Gives the same keys new values before each round and puts only the Save() call between the clock
// readings, so building strings and setting keys is not counted.
int main() {
  // The process id keeps runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("prefs_bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "prefs.db").string();
  Log::SetEchoToStderr(false);
  if (!Preferences::Open(path)) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return 1;
  }

  constexpr int kKeys = 200;
  constexpr int kRounds = 50;
  std::vector<double> millis;
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = "key" + std::to_string(i);
      // Both kinds of value depend on the round, so every key differs from its last save: key0
      // goes 0, 1000, 2000, and key1 holds 2010 letters, 'b', then 'c'.
      if (i % 2 == 0) Preferences::SetInt(key, round * 1000 + i);
      else Preferences::SetString(key, std::string(2000 + i * 10, static_cast<char>('a' + (round + i) % 26)));
    }
    const auto start = std::chrono::steady_clock::now();
    const bool saved = Preferences::Save();
    const auto end = std::chrono::steady_clock::now();
    if (!saved) {
      std::fprintf(stderr, "save failed\n");
      return 1;
    }
    millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  Preferences::Close();
  std::filesystem::remove_all(folder);

  // The indexes below need ascending order: of 50 samples, the median is element 25 (the upper
  // middle one) and p90 element 45, the fifth slowest.
  std::sort(millis.begin(), millis.end());
  std::printf("Preferences::Save, %d changed keys, %d saves: median %.2f ms, p90 %.2f ms, max %.2f ms\n", kKeys,
              kRounds, millis[millis.size() / 2], millis[millis.size() * 9 / 10], millis.back());
  return 0;
}
