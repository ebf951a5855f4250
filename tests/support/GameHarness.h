#pragma once
// Boots the real application headless on virtual time in a temporary data folder, and
// drives it the way a player or a script would. One harness at a time per process.
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"

class GameHarness {
 public:
  struct Options {
    std::string startTime = "2026-03-10T10:00:00+00:00";
    uint64_t seed = 1;
    std::vector<std::string> prefs;
    std::string dataDir;  // empty: a fresh temporary folder
    int width = 1280;
    int height = 720;
    std::string remoteConfig;
    std::string appVersion;
    bool autoplay = false;  // the game plays itself (app/AutoPlayer)
  };

  GameHarness();
  explicit GameHarness(Options options);
  ~GameHarness();

  bool booted() const { return booted_; }
  const std::string& bootError() const { return bootError_; }
  const std::string& dataDir() const { return dataDir_; }
  GameApp& app() { return *app_; }

  void Frames(int n);
  void Wait(double seconds);
  // Frames until `done` holds (checked once a second of virtual time) or `seconds` passed;
  // whether it held.
  template <class Done>
  bool WaitUntil(Done done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0) {
      if (done()) return true;
      Frames(60);
    }
    return done();
  }
  // One script command; fails the current test on a command error unless allowed.
  ScriptStep Run(const std::string& line, bool allowError = false);
  // Quit handlers run and the store is saved and closed.
  void Quit();

 private:
  std::unique_ptr<GameApp> app_;
  std::string dataDir_;
  bool booted_ = false;
  std::string bootError_;
};
