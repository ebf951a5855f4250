#pragma once
// The soak: the game headless on virtual time with the autoplay, menu after battle after
// result, for a stretch of virtual time. Each time a reloaded main scene's menu takes taps
// (the settled menu after a battle) it notes the live engine objects and the heap in use,
// so a run can tell whether either grows from visit to visit. Shared by the suite's short
// soak and the long one under bench/.
#include <sys/resource.h>

#include <malloc.h>

#include <cstddef>
#include <string>
#include <vector>

#if defined(__has_include)
#if __has_include(<sanitizer/allocator_interface.h>) && defined(__SANITIZE_ADDRESS__)
#include <sanitizer/allocator_interface.h>
#define STICK_SOAK_SANITIZER_HEAP 1
#endif
#endif

#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "battle/GameplayController.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/sys/Clock.h"

struct SoakVisit {
  double atSeconds = 0;   // virtual time since the start
  size_t liveObjects = 0;
  size_t heapBytes = 0;
  long peakRssKb = 0;
  long long frame = 0;
};

class SoakRun {
 public:
  // Bytes the program has allocated and not freed (the sanitiser's count under ASan).
  static size_t HeapBytes() {
#ifdef STICK_SOAK_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
  }

  static long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
  }

  // Runs `seconds` of virtual time from a fresh start in `dataDir`; one visit per menu
  // reached after a scene reload. False (with a message) when the game cannot start.
  static bool Run(const std::string& dataDir, double seconds, std::vector<SoakVisit>& visits, std::string& error) {
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.dataDir = dataDir;
    options.seed = 7;
    options.startTime = "2026-03-10T10:00:00+00:00";
    GameApp app(options);
    if (!app.Boot(error)) return false;
    ObjectId scene{};  // the main scene's battle driver last seen
    bool noted = true;
    while (Clock::SinceStart() < seconds) {
      app.StepFrame();
      const GameplayController* now = GameplayController::Existing();
      if (now != nullptr && !(now->id() == scene)) {
        scene = now->id();
        noted = false;
      }
      if (!noted && now != nullptr && !now->isIngame && AutoPlayer::TakesTap(AutoPlayer::kPlayButton)) {
        noted = true;
        visits.push_back({Clock::SinceStart(), ObjectRegistry::LiveCount(), HeapBytes(), PeakRssKb(), app.framesRun()});
      }
    }
    app.Shutdown();
    return true;
  }
};
