#pragma once
// Commands of headless scripts. Each engine room registers the commands it serves; the
// runner looks them up by name. A command says what the run does next: run frames, let the
// clock pass in the background, print, fail or end.
#include <functional>

#include "platform/core/ScriptStep.h"
#include <optional>
#include <string>
#include <vector>


class ScriptCommands {
 public:
  using Handler = std::function<ScriptStep(const std::vector<std::string>& args)>;
  static void Register(const std::string& name, Handler handler);
  static const Handler* Find(const std::string& name);
  static std::vector<std::string> Names();
  // Splits a script line into words; double quotes group words.
  static std::vector<std::string> Split(const std::string& line);
};
