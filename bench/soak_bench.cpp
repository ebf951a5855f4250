// The long soak: the autoplay plays menu, battle and result for hours of virtual time
// (`soak_bench [HOURS]`, 2 by default). Prints every menu reached after a reload (live
// engine objects, heap in use, peak resident memory) and fails when the live objects grow
// past those of the menu after the first battle, or the heap or the resident memory by more
// than a tenth past those of the first menu once the art has been seen.
//
// The heap of the early menus grows as each checkpoint's art (sprites, skeletons, sounds) is
// first loaded into the caches that keep it for the rest of the run, one entry per distinct
// asset; after the first quarter of an hour no new art comes, so that menu is the baseline
// for the heap and resident memory. (The growth up to it is printed too.)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/sys/Log.h"
#include "tests/support/SoakRun.h"

namespace {
// Virtual time by which the autoplay has played every checkpoint's art once.
constexpr double kArtSeenSeconds = 15 * 60;
}  // namespace

int main(int argc, char** argv) {
  const double hours = argc > 1 ? std::atof(argv[1]) : 2.0;
  if (!(hours > 0)) {
    std::fprintf(stderr, "usage: soak_bench [HOURS]\n");
    return 2;
  }
  const auto folder = std::filesystem::temp_directory_path() / ("soak_bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  Log::SetEchoToStderr(false);
  std::vector<SoakVisit> visits;
  std::string error;
  if (!SoakRun::Run(folder.string(), hours * 3600.0, visits, error)) {
    std::fprintf(stderr, "boot failed: %s\n", error.c_str());
    return 1;
  }
  std::filesystem::remove_all(folder);
  if (visits.size() < 3) {
    std::fprintf(stderr, "only %zu menus were reached\n", visits.size());
    return 1;
  }
  const SoakVisit& warm = visits[1];
  // The first menu once every checkpoint's art has been loaded once.
  size_t seen = visits.size();
  for (size_t i = 2; i < visits.size() && seen == visits.size(); ++i) {
    if (visits[i].atSeconds >= kArtSeenSeconds) seen = i;
  }
  if (seen + 1 >= visits.size()) {
    std::fprintf(stderr, "too few menus after %.0f s of virtual time to judge the heap; run longer\n", kArtSeenSeconds);
    return 1;
  }
  const SoakVisit& artSeen = visits[seen];
  bool ok = true;
  size_t mostObjects = 0, mostHeap = 0;
  long mostRss = 0;
  for (size_t i = 0; i < visits.size(); ++i) {
    const SoakVisit& v = visits[i];
    std::printf("menu %3zu at %7.0f s (frame %8lld): %6zu live objects, heap %8.1f MB, peak RSS %7.1f MB%s\n", i,
                v.atSeconds, v.frame, v.liveObjects, static_cast<double>(v.heapBytes) / 1048576.0,
                static_cast<double>(v.peakRssKb) / 1024.0, i == seen ? "  <- art seen: heap baseline" : "");
    if (i < 2) continue;
    mostObjects = std::max(mostObjects, v.liveObjects);
    if (i < seen) continue;
    mostHeap = std::max(mostHeap, v.heapBytes);
    mostRss = std::max(mostRss, v.peakRssKb);
  }
  std::printf("art loaded after the first battle (caches filling, one entry per asset): heap %+.1f %%, peak RSS %+.1f %% "
              "by menu %zu\n",
              (static_cast<double>(artSeen.heapBytes) / static_cast<double>(warm.heapBytes) - 1.0) * 100,
              (static_cast<double>(artSeen.peakRssKb) / static_cast<double>(warm.peakRssKb) - 1.0) * 100, seen);
  const double heapGrowth = static_cast<double>(mostHeap) / static_cast<double>(artSeen.heapBytes) - 1.0;
  const double rssGrowth = static_cast<double>(mostRss) / static_cast<double>(artSeen.peakRssKb) - 1.0;
  ok = mostObjects <= warm.liveObjects && heapGrowth <= 0.1 && rssGrowth <= 0.1;
  std::printf("soak: %.1f h of virtual time, %zu menus; live objects at most %zu (after the first battle %zu) %s; "
              "heap growth since the art was seen %+.1f %% (target <= 10 %%) %s; peak RSS growth %+.1f %% (target <= 10 %%) %s\n",
              hours, visits.size(), mostObjects, warm.liveObjects, mostObjects <= warm.liveObjects ? "ok" : "GREW",
              heapGrowth * 100, heapGrowth <= 0.1 ? "ok" : "OVER", rssGrowth * 100, rssGrowth <= 0.1 ? "ok" : "OVER");
  return ok ? 0 : 1;
}
