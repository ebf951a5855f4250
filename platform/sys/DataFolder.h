#pragma once
// The player's data folder: the preference store, game.log, analytics.jsonl,
// notifications.json, inbox/ and the settings override live here.
#include <string>

class DataFolder {
 public:
  // Default: $XDG_DATA_HOME/stick-siege, else ~/.local/share/stick-siege.
  static std::string DefaultPath();
  // Sets the folder (creating it); an empty path selects the default.
  static bool Set(const std::string& path);
  static const std::string& Path();
  // Path() joined with a file or folder name.
  static std::string File(const std::string& name);
};
