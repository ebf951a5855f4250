// The long soak: the autoplay plays menu, battle and result for hours of virtual time
// (`soak_bench [HOURS]`, 2 by default). Prints every menu reached after a reload (live
// engine objects, heap in use, peak resident memory) and fails when the live objects grow
// past those of the menu after the first battle, or the heap or the resident memory by more
// than a tenth.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/sys/Log.h"
#include "tests/support/SoakRun.h"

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
  bool ok = true;
  size_t mostObjects = 0, mostHeap = 0;
  long mostRss = 0;
  for (size_t i = 0; i < visits.size(); ++i) {
    const SoakVisit& v = visits[i];
    std::printf("menu %3zu at %7.0f s (frame %8lld): %6zu live objects, heap %8.1f MB, peak RSS %7.1f MB\n", i,
                v.atSeconds, v.frame, v.liveObjects, static_cast<double>(v.heapBytes) / 1048576.0,
                static_cast<double>(v.peakRssKb) / 1024.0);
    if (i < 2) continue;
    mostObjects = std::max(mostObjects, v.liveObjects);
    mostHeap = std::max(mostHeap, v.heapBytes);
    mostRss = std::max(mostRss, v.peakRssKb);
  }
  const double heapGrowth = static_cast<double>(mostHeap) / static_cast<double>(warm.heapBytes) - 1.0;
  const double rssGrowth = static_cast<double>(mostRss) / static_cast<double>(warm.peakRssKb) - 1.0;
  ok = mostObjects <= warm.liveObjects && heapGrowth <= 0.1 && rssGrowth <= 0.1;
  std::printf("soak: %.1f h of virtual time, %zu menus; live objects at most %zu (after the first battle %zu) %s; "
              "heap growth %+.1f %% (target <= 10 %%) %s; peak RSS growth %+.1f %% (target <= 10 %%) %s\n",
              hours, visits.size(), mostObjects, warm.liveObjects, mostObjects <= warm.liveObjects ? "ok" : "GREW",
              heapGrowth * 100, heapGrowth <= 0.1 ? "ok" : "OVER", rssGrowth * 100, rssGrowth <= 0.1 ? "ok" : "OVER");
  return ok ? 0 : 1;
}
