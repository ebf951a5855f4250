// Linked into every test executable: runs headless with SDL's dummy drivers and a scratch
// folder under the build tree, however the executable is started (ctest or by hand).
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
  }
};
const TestEnvironment kEnvironment;
}  // namespace
