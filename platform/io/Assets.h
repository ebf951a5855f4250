#pragma once
// Packaged files (layouts, skeletons, sprites, texts, sound recipes) read by their path
// relative to the assets folder, e.g. "Languages/en.xml".
//
// Several roots are searched in order and the first that holds a file wins: the build tree's
// generated assets (the font, rendered sounds), the source assets, then an installed tree
// (<executable's folder>/../share/stick-siege/assets). Listings merge every root.
// A path that would leave the assets folder (an absolute path, a ".." part) is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Assets {
 public:
  // A missing or unreadable file gives nothing and a log line.
  static std::optional<std::string> ReadText(std::string_view path);
  static std::optional<std::vector<uint8_t>> ReadBytes(std::string_view path);
  // True when a regular file of that path is packaged (no log line when it is not).
  static bool Exists(std::string_view path);
  // The absolute path of the packaged file, for loaders that open files themselves.
  static std::optional<std::string> ResolvePath(std::string_view path);
  // File names (not paths) of a packaged folder, sorted; "" is the assets folder itself.
  static std::vector<std::string> List(std::string_view folder);
  // Sub-folder names of a packaged folder, sorted.
  static std::vector<std::string> ListDirectories(std::string_view folder);

  // Replaces the searched roots (tests); an empty list restores the built-in ones.
  static void SetRoots(std::vector<std::string> roots);
  static std::vector<std::string> Roots();
};
