/*
 * Keeps one table of script commands, looked up by name, and splits script lines into the words
 * used for that lookup. A check given at registration serves twice: CheckLine runs it alone,
 * without the handler, and the stored handler runs it again before the real one.
 */
#include "platform/core/ScriptCommands.h"

#include <map>

namespace {
struct Command {
  ScriptCommands::Handler run;  // the handler behind the check
  ScriptCommands::Check check;
};

std::map<std::string, Command>& Registry() {
  static std::map<std::string, Command> registry;
  return registry;
}
}  // namespace

void ScriptCommands::Register(const std::string& name, Handler handler, Check check) {
  // The check is copied into the wrapper because the original is still needed for the table entry
  // below.
  Handler run = [handler = std::move(handler), check](const std::vector<std::string>& args) {
    if (check) {
      if (std::string error = check(args); !error.empty()) {
        ScriptStep step;
        step.error = std::move(error);
        return step;
      }
    }
    return handler(args);
  };
  // Registering a name again replaces its command.
  Registry()[name] = Command{std::move(run), std::move(check)};
}

ScriptCommands::Check ScriptCommands::Takes(size_t count, std::string error) {
  return [count, error = std::move(error)](const std::vector<std::string>& args) {
    return args.size() == count ? std::string() : error;
  };
}

const ScriptCommands::Handler* ScriptCommands::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second.run;
}

std::string ScriptCommands::CheckLine(const std::string& line) {
  const std::vector<std::string> words = Split(line);
  if (words.empty() || words[0][0] == '#') return {};
  auto it = Registry().find(words[0]);
  if (it == Registry().end()) return "unknown command '" + words[0] + "'";
  if (!it->second.check) return {};
  return it->second.check(std::vector<std::string>(words.begin() + 1, words.end()));
}

std::vector<std::string> ScriptCommands::Names() {
  std::vector<std::string> out;
  for (auto& [name, h] : Registry()) out.push_back(name);
  return out;
}

std::vector<std::string> ScriptCommands::Split(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // Set even if nothing stands between the quotes, so "" gives an empty argument; a"b c"d
      // gives the one word ab cd.
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word.push_back(c);
      any = true;
    }
  }
  // No blank follows the last word, so it is added here; an unclosed quote runs to the end of the
  // line.
  if (any) words.push_back(word);
  return words;
}
