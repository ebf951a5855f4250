// Linked into every test executable: runs headless with SDL's dummy drivers, a scratch
// folder under the build tree and a cache folder inside it, however the executable is
// started (ctest or by hand).
#include <cstdlib>

#ifndef STICK_TEST_TMP_DIR
#define STICK_TEST_TMP_DIR "/tmp"
#endif

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("STICK_TEST_TMP", STICK_TEST_TMP_DIR, 0);
    // Always the scratch folder's: tests never fill (or read) the real user's cache.
    setenv("XDG_CACHE_HOME", STICK_TEST_TMP_DIR "/cache", 1);
  }
};
const TestEnvironment kEnvironment;
}  // namespace
