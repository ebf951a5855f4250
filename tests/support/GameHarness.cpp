/*
 * Turns the harness options into a headless application, boots it in the constructor and drives it
 * with script lines; Frames and Wait are such lines too, so they share Run's error check.
 */
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include "platform/sys/Log.h"
#include "tests/support/TempDir.h"

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dataDir_ = !options.dataDir.empty() ? options.dataDir
                                      : TempDir::Make(info != nullptr ? std::string(info->name()) : "harness");
  AppOptions app;
  app.headless = true;
  app.dataDir = dataDir_;
  app.startTime = options.startTime;
  app.seed = options.seed;
  app.prefs = options.prefs;
  app.width = options.width;
  app.height = options.height;
  app.remoteConfig = options.remoteConfig;
  app.appVersion = options.appVersion;
  app.autoplay = options.autoplay;
  Log::SetEchoToStderr(false);
  app_ = std::make_unique<GameApp>(std::move(app));
  // A failed boot does not fail the test here; the caller has to look at booted() and bootError().
  booted_ = app_->Boot(bootError_);
}

GameHarness::~GameHarness() { Quit(); }

void GameHarness::Frames(int n) { Run("frames " + std::to_string(n)); }

void GameHarness::Wait(double seconds) { Run("wait " + std::to_string(seconds)); }

ScriptStep GameHarness::Run(const std::string& line, bool allowError) {
  ScriptStep step = app_->RunLine(line);
  if (!allowError) {
    EXPECT_EQ(step.error, "") << "command: " << line;
  }
  return step;
}

// The application object is kept, so after an explicit Quit the destructor calls Shutdown a second
// time.
void GameHarness::Quit() {
  if (app_) app_->Shutdown();
}
