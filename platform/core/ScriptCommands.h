#pragma once
// Commands of headless scripts. Each engine room registers the commands it serves; the
// runner looks them up by name. A command says what the run does next: run frames, let the
// clock pass in the background, print, fail or end.
//
// A command may come with a check of its arguments' form (count, numbers, ranges), which
// needs no running game: the runner checks a whole script with it before the first frame,
// and the handler runs only on arguments the check accepted.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ScriptStep.h"

class ScriptCommands {
 public:
  using Handler = std::function<ScriptStep(const std::vector<std::string>& args)>;
  // The error for arguments of the wrong form; empty when they may run.
  using Check = std::function<std::string(const std::vector<std::string>& args)>;

  static void Register(const std::string& name, Handler handler, Check check = nullptr);
  // A check that wants exactly `count` arguments.
  static Check Takes(size_t count, std::string error);
  // The handler behind its check.
  static const Handler* Find(const std::string& name);
  static std::vector<std::string> Names();
  // Splits a script line into words; double quotes group words.
  static std::vector<std::string> Split(const std::string& line);
  // Whether a script line may run: blank or a comment, or a known command whose arguments
  // pass its check. The error, or empty.
  static std::string CheckLine(const std::string& line);
};
