/*
 * Finds the folder of packaged sound recipes, lists the recipe files in it and reads one of them
 * as text. ListRecipes gives bare file names, and ReadText joins such a name to the same folder
 * again. A folder or file that is not there gives an empty or absent result.
 */
#include "platform/audio/SoundFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/Assets.h"

#ifndef STICK_SOUNDS_DIR
#define STICK_SOUNDS_DIR "assets/sounds"
#endif

std::string SoundFiles::DefaultFolder() {
  // The packaged sounds folder, wherever the packaged assets are (build tree or installed).
  std::error_code ec;
  for (const std::string& root : Assets::Roots()) {
    const std::filesystem::path folder = std::filesystem::path(root) / "sounds";
    if (std::filesystem::is_directory(folder, ec)) return folder.string();
  }
  return STICK_SOUNDS_DIR;
}

// The names keep their ".json" ending. Sorting makes the order independent of how the file system
// lists the folder.
std::vector<std::string> SoundFiles::ListRecipes(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> SoundFiles::ReadText(const std::string& folder, const std::string& fileName) {
  // Only plain names from the listing above: no separators, so no path leaves the folder.
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos ||
      fileName == "." || fileName == "..") {
    return std::nullopt;
  }
  std::ifstream in(std::filesystem::path(folder) / fileName, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file is no error: it gives an empty text, not nullopt.
  if (in.bad()) return std::nullopt;
  return text.str();
}
