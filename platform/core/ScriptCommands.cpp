#include "platform/core/ScriptCommands.h"

#include <map>

namespace {
std::map<std::string, ScriptCommands::Handler>& Registry() {
  static std::map<std::string, ScriptCommands::Handler> registry;
  return registry;
}
}  // namespace

void ScriptCommands::Register(const std::string& name, Handler handler) { Registry()[name] = std::move(handler); }

const ScriptCommands::Handler* ScriptCommands::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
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
  if (any) words.push_back(word);
  return words;
}
