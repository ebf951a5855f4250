#pragma once
// Where the sound recipes come from. The only file access of the audio room, kept here so
// it can move onto the packaged-asset reader in one place.
#include <optional>
#include <string>
#include <vector>

class SoundFiles {
 public:
  // The packaged recipe folder (assets/sounds).
  static std::string DefaultFolder();
  // Recipe files of a folder ("<clip name>.json"), sorted by name; empty when it is missing.
  static std::vector<std::string> ListRecipes(const std::string& folder);
  // The text of one recipe file; nothing when it cannot be read.
  static std::optional<std::string> ReadText(const std::string& folder, const std::string& fileName);
};
