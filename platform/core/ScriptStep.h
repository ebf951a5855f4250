#pragma once
// What a script command tells the run to do next.
#include <optional>
#include <string>

struct ScriptStep {
  int frames = 0;                     // frames to run after the command
  double backgroundSeconds = 0;       // clock time to pass without frames
  std::optional<std::string> output;  // printed on stdout as one line
  std::string error;                  // non-empty: the run stops with a non-zero exit
  std::optional<int> exitCode;        // set: the run ends (quit handlers run unless killed)
  bool kill = false;                  // end at once, no handlers, like a crash
};
