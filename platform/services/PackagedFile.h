#pragma once
// The one place where the services read a file that ships with the game.
#include <string>
#include <string_view>

class PackagedFile {
 public:
  // Reads assets/<relativePath>. Refuses absolute paths and ".." steps; false when the file
  // is missing or unreadable (out is left empty).
  static bool Read(std::string_view relativePath, std::string& out);
};
