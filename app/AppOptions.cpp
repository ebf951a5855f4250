/*
 * Turns the command line into an AppOptions in two passes: CLI11 fills the fields by type, then
 * hand-written checks look at formats, ranges and flags that depend on each other. The first
 * failed check puts its text in `message` and ends the parse, so fields filled before it stay
 * changed. Size and seed go through local strings, which leaves the defaults in place when the
 * flag is absent.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include "platform/sys/DateTime.h"

bool AppOptions::Parse(int argc, char** argv, AppOptions& out, std::string& message, bool& exitNow) {
  exitNow = false;
  CLI::App cli{"Stick Siege"};
  std::string size;
  std::string seedText;
  cli.add_flag("--headless", out.headless, "Run without a window, on virtual time");
  cli.add_flag("--fullscreen", out.fullscreen, "Open the window full screen");
  cli.add_option("--size", size, "Screen size WxH (default 1280x720)");
  cli.add_option("--data-dir", out.dataDir, "Folder of the player's data");
  cli.add_option("--seed", seedText, "Seed of every random source");
  cli.add_option("--start-time", out.startTime, "ISO 8601 start of the clock; its offset is the local zone");
  cli.add_option("--app-version", out.appVersion, "Version text of the application");
  cli.add_option("--pref", out.prefs, "KEY=VALUE or KEY=@FILE written into the store before the first frame");
  cli.add_option("--frames", out.frames, "Run this many frames, then quit");
  cli.add_option("--seconds", out.seconds, "Run this many seconds, then quit");
  cli.add_option("--script", out.script, "Script of commands to run");
  cli.add_flag("--autoplay", out.autoplay, "Let the game play itself");
  cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame");
  cli.add_option("--remote-config", out.remoteConfig, "URL of the remote configuration");
  cli.add_option("--layout", out.layout, "Show one screen layout on its own");
  cli.add_option("--skeleton", out.skeleton, "Show one character on its own");
  cli.add_option("--animation", out.animation, "Animation for --skeleton");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Help arrives as an exception derived from ParseError, so it must be caught before it. It
    // returns true with exitNow set, so a caller has to look at both.
    message = cli.help();
    exitNow = true;
    return true;
  } catch (const CLI::ParseError& e) {
    message = e.what();
    return false;
  }
  if (!size.empty()) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to fail: "1280x720" gives 3, while "1280x720p" gives 4 and is
    // refused.
    if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 64 ||
        h < 64 || w > 16384 || h > 16384) {
      message = "--size wants WxH, e.g. 1280x720; got '" + size + "'";
      return false;
    }
    out.width = w;
    out.height = h;
  }
  if (!seedText.empty()) {
    if (seedText[0] == '-') {
      message = "--seed: a seed is 0 or more; got '" + seedText + "'";
      return false;
    }
    try {
      // stoull itself takes a leading sign, so "+5" is turned down by hand.
      if (seedText[0] == '+') throw std::invalid_argument("seed");
      size_t used = 0;
      out.seed = std::stoull(seedText, &used);
      // stoull stops at the first non-digit: "12ab" uses 2 of 4 characters and is refused here. A
      // number beyond 64 bits throws and ends in the same message.
      if (used != seedText.size()) throw std::invalid_argument("seed");
    } catch (const std::exception&) {
      message = "--seed wants a whole number; got '" + seedText + "'";
      return false;
    }
  }
  if (!out.startTime.empty() && !DateTime::ParseIso8601(out.startTime)) {
    message = "--start-time wants an ISO 8601 date-time such as 2026-12-27T09:30:00+07:00; got '" + out.startTime + "'";
    return false;
  }
  if (out.frames && *out.frames < 0) {
    message = "--frames wants a count of 0 or more";
    return false;
  }
  if (out.seconds && *out.seconds < 0) {
    message = "--seconds wants 0 or more";
    return false;
  }
  if (!out.script.empty() && !out.headless) {
    message = "--script runs headless: add --headless";
    return false;
  }
  if (!out.animation.empty() && out.skeleton.empty()) {
    message = "--animation goes with --skeleton";
    return false;
  }
  for (const std::string& p : out.prefs) {
    const size_t eq = p.find('=');
    // GameApp::ApplyPrefs splits at the first '=' without checking again, so it relies on this
    // test. An empty value, as in "KEY=", passes.
    if (eq == std::string::npos || eq == 0) {
      message = "--pref wants KEY=VALUE or KEY=@FILE; got '" + p + "'";
      return false;
    }
  }
  return true;
}
