#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  std::string dataDir;
  std::optional<uint64_t> seed;
  std::string startTime;   // ISO 8601; its offset becomes the run's local zone
  std::string appVersion;
  std::vector<std::string> prefs;  // KEY=VALUE, KEY=@FILE, KEY=text:VALUE
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::string script;
  bool autoplay = false;
  std::string screenshot;
  std::string remoteConfig;
  // Inspection views: one layout or one character on its own.
  std::string layout;
  std::string skeleton;
  std::string animation;

  // Parses argv. On a bad flag returns false with a message; `exitNow` is set for --help.
  static bool Parse(int argc, char** argv, AppOptions& out, std::string& message, bool& exitNow);
};
