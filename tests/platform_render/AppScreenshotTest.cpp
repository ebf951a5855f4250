// Screenshots of the whole application: the `screenshot FILE` script command and the
// --screenshot flag, both headless.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameApp.h"
#include "platform/core/Engine.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

namespace {
// Removes a test's folder at the end of the scope.
struct RemovedAfter {
  std::string path;
  ~RemovedAfter() {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the whole test program. A folder that cannot be removed is simply left behind.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// False covers a missing file, one that cannot be decoded, and one of another size. Only the size
// is compared, never the pixels.
bool PngOfSize(const std::string& path, int w, int h) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (s == nullptr) return false;
  const bool ok = s->w == w && s->h == h;
  SDL_FreeSurface(s);
  return ok;
}

TEST(AppScreenshot, TheScriptCommandWritesTheNextFrame) {
  // Declared before the game, so it is destroyed after it: the folder goes only once the harness
  // has shut down.
  RemovedAfter cleanup{TempDir::Make("screenshot-command")};
  GameHarness::Options options;
  options.dataDir = cleanup.path;
  options.width = 640;
  options.height = 360;
  GameHarness game(options);
  ASSERT_TRUE(game.booted()) << game.bootError();
  const std::string file = game.dataDir() + "/shot.png";
  const ScriptStep step = game.Run("screenshot " + file);
  // The command takes one frame because that frame is the one drawn into the file.
  EXPECT_EQ(step.frames, 1);
  EXPECT_TRUE(PngOfSize(file, 640, 360));
  EXPECT_FALSE(Engine::RenderEnabled());  // headless frames after it draw nothing again
  // No file name and two file names are both refused with an error text.
  EXPECT_NE(game.Run("screenshot", true).error, "");
  EXPECT_NE(game.Run("screenshot a.png b.png", true).error, "");
}

TEST(AppScreenshot, InTheBackgroundTheCommandDrawsAtOnce) {
  RemovedAfter cleanup{TempDir::Make("screenshot-background")};
  GameHarness::Options options;
  options.dataDir = cleanup.path;
  GameHarness game(options);
  ASSERT_TRUE(game.booted()) << game.bootError();
  game.Run("background");
  const std::string file = game.dataDir() + "/away.png";
  const ScriptStep step = game.Run("screenshot " + file);
  // No frame passes here: the picture is already written when the command returns. With no size
  // set in the options it comes out at 1280 x 720.
  EXPECT_EQ(step.frames, 0);
  EXPECT_TRUE(PngOfSize(file, 1280, 720));
  EXPECT_NE(game.Run("screenshot " + game.dataDir() + "/no/such/folder/x.png", true).error, "");
}

TEST(AppScreenshot, TheFlagWritesTheFrameTheRunEndsOn) {
  RemovedAfter cleanup{TempDir::Make("screenshot-flag")};
  AppOptions options;
  options.headless = true;
  options.dataDir = cleanup.path;
  options.seed = 3;
  options.frames = 5;
  options.screenshot = options.dataDir + "/end.png";
  options.width = 320;
  options.height = 200;
  GameApp app(options);
  std::string error;
  ASSERT_TRUE(app.Boot(error)) << error;
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(PngOfSize(options.screenshot, 320, 200));
}

TEST(AppScreenshot, AFlagThatCannotBeWrittenFailsTheRun) {
  RemovedAfter cleanup{TempDir::Make("screenshot-flag-bad")};
  AppOptions options;
  options.headless = true;
  options.dataDir = cleanup.path;
  options.frames = 1;
  // The folder is never created, so Boot succeeds and the failure shows only in Run's exit code.
  options.screenshot = options.dataDir + "/missing-folder/end.png";
  GameApp app(options);
  std::string error;
  ASSERT_TRUE(app.Boot(error)) << error;
  EXPECT_NE(app.Run(), 0);
  EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}
}  // namespace
