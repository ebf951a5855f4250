#pragma once
// The application: boots the engine rooms and the game, then runs frames in a window or
// headless on virtual time, with an optional script. The test harness drives the same
// object in-process.
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/core/ScriptCommands.h"

class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Everything up to the first scene. False (with a message) when the run cannot start.
  bool Boot(std::string& error);
  // The whole run: window loop, or headless frames and script. Returns the exit code.
  int Run();

  // One frame (headless: waits for worker I/O in flight, then moves the virtual clock
  // 1/60 s). In the background nothing is stepped.
  void StepFrame();
  // Runs one script line and the frames it asks for. Errors go to `error`.
  ScriptStep RunLine(const std::string& line);
  // Quit handlers, the store saved, everything torn down. Idempotent.
  void Shutdown();
  bool finished() const { return finished_; }
  long long framesRun() const { return framesRun_; }
  const AppOptions& options() const { return options_; }

 private:
  void RegisterCoreCommands();
  // --layout names a screen, --skeleton a skeleton with that animation.
  bool CheckInspectionViews(std::string& error) const;
  // Reads the script and checks every line before anything runs.
  bool ReadScript(std::string& error);
  bool ApplyPrefs(std::string& error);
  bool LimitReached() const;
  void RunFrames(int n);
  void PassBackgroundTime(double seconds);
  int RunHeadless();
  int RunWindowed();

  AppOptions options_;
  std::vector<std::string> script_;
  bool booted_ = false;
  bool finished_ = false;
  bool firstFrame_ = true;
  long long framesRun_ = 0;
};
