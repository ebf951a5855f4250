// How long the synthesiser takes to make every shipped sound (each is made on its first
// use, so the slowest one is a hitch the first time it plays).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundFiles.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/SoundSynth.h"

// Renders each listed recipe several times, keeps its fastest time, then prints the sounds from
// slowest to fastest and a total. A recipe that does not load is reported and gets no row, and the
// exit code is 1 only when no row was made.
int main() {
  using Clock = std::chrono::steady_clock;
  struct Row {
    std::string name;
    double ms;
    double seconds;
  };
  std::vector<Row> rows;
  const std::string folder = SoundFiles::DefaultFolder();
  for (const std::string& file : SoundFiles::ListRecipes(folder)) {
    // Drops a five-character suffix; the name must be at least that long, since the subtraction is
    // unsigned.
    const std::string name = file.substr(0, file.size() - 5);
    const auto text = SoundFiles::ReadText(folder, file);
    std::string error;
    const auto recipe = text ? SoundRecipe::Parse(name, *text, &error) : std::nullopt;
    if (!recipe) {
      std::printf("%-22s does not load: %s\n", name.c_str(), error.c_str());
      continue;
    }
    const int runs = 5;
    double best = 1e30;
    double seconds = 0;
    for (int i = 0; i < runs; ++i) {
      const auto start = Clock::now();
      const auto clip = SoundSynth::Render(*recipe);
      // The least time counts, because other work on the machine can only lengthen a run.
      best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      seconds = clip->length();
    }
    rows.push_back({name, best, seconds});
  }
  // The summary below relies on this order: it takes the front row as the slowest.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.ms > b.ms; });
  double totalMs = 0, totalSeconds = 0;
  for (const Row& r : rows) {
    // For example, 2 s of sound made in 4 ms is 500x; the floor on ms avoids dividing by zero.
    std::printf("%-22s %8.2f ms  %6.2f s of sound  %7.0fx real time\n", r.name.c_str(), r.ms, r.seconds,
                r.seconds * 1000.0 / std::max(r.ms, 1e-6));
    totalMs += r.ms;
    totalSeconds += r.seconds;
  }
  std::printf("all %zu sounds: %.1f ms for %.1f s of sound (slowest %s, %.1f ms)\n", rows.size(), totalMs, totalSeconds,
              rows.empty() ? "-" : rows.front().name.c_str(), rows.empty() ? 0.0 : rows.front().ms);
  return rows.empty() ? 1 : 0;
}
