#pragma once
// Commands of headless scripts. Each engine room registers the commands it serves; the
// runner looks them up by name. A command says what the run does next: run frames, let the
// clock pass in the background, print, fail or end.
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ScriptStep {
  int frames = 0;                     // frames to run after the command
  double backgroundSeconds = 0;       // clock time to pass without frames
  std::optional<std::string> output;  // printed on stdout as one line
  std::string error;                  // non-empty: the run stops with a non-zero exit
  std::optional<int> exitCode;        // set: the run ends (quit handlers run unless killed)
  bool kill = false;                  // end at once, no handlers, like a crash
};

class ScriptCommands {
 public:
  using Handler = std::function<ScriptStep(const std::vector<std::string>& args)>;
  static void Register(const std::string& name, Handler handler);
  static const Handler* Find(const std::string& name);
  static std::vector<std::string> Names();
  // Splits a script line into words; double quotes group words.
  static std::vector<std::string> Split(const std::string& line);
};
