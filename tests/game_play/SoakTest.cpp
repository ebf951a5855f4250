// The short soak: five minutes of virtual time played by the autoplay, menu, battle and
// result again and again. The menu after every reload must hold no more live objects than
// the one after the first battle (pools and caches are warm by then), and the heap must
// stay within a tenth of what it was there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/support/SoakRun.h"
#include "tests/support/TempDir.h"

TEST(SoakTest, ReloadedMenusHoldNoMoreObjectsAndTheHeapStaysFlat) {
  std::vector<SoakVisit> visits;
  std::string error;
  ASSERT_TRUE(SoakRun::Run(TempDir::Make("soak"), 5 * 60, visits, error)) << error;
  // The first menu comes before any battle; the second after one.
  ASSERT_GE(visits.size(), 4u) << "too few battles were played";
  std::printf("%zu menus, the last at %.0f s\n", visits.size(), visits.back().atSeconds);
  const SoakVisit& warm = visits[1];
  for (size_t i = 2; i < visits.size(); ++i) {
    EXPECT_LE(visits[i].liveObjects, warm.liveObjects) << "menu " << i << " at " << visits[i].atSeconds << " s";
    EXPECT_LE(static_cast<double>(visits[i].heapBytes), 1.1 * static_cast<double>(warm.heapBytes))
        << "menu " << i << " at " << visits[i].atSeconds << " s";
  }
}
