#pragma once
// What the game asks of the application: version, device identity, frame rate, running in
// the background, links, quitting. The lifecycle itself (background, foreground, quit
// handlers) is the engine's (platform/core/Engine.h).
#include <functional>
#include <string>

class Application {
 public:
  // The build's version, unless overridden (--app-version).
  static std::string version();
  static void SetVersionOverride(const std::string& version);

  // A random identifier made on first use and kept in the data folder.
  static std::string deviceUniqueIdentifier();

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool runInBackground();
  static void SetRunInBackground(bool run);
  static bool isHeadless();
  static void SetHeadless(bool headless);

  // Hands a link to the system (SDL). Tests replace the opener so nothing leaves the run.
  static bool OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);

  // Asks the main loop to end after the current frame (quit handlers run).
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();
};
