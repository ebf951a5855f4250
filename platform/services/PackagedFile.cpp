/*
 * Reads a shipped file into a string, trying Assets first and then a folder fixed at build time. A
 * path is checked before either is touched.
 */
#include "platform/services/PackagedFile.h"

#include <fstream>
#include <sstream>

#include "platform/io/Assets.h"
#include "platform/sys/Log.h"

#ifndef STICK_SERVICES_ASSETS_DIR
#define STICK_SERVICES_ASSETS_DIR "assets"
#endif

namespace {
bool IsSafeRelative(std::string_view path) {
  // Looks at each step between slashes, so "a/../b" is refused while "a..b" passes. On the last
  // step find gives npos, which min turns into the path's length.
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return path.find('\0') == std::string_view::npos;
}
}  // namespace

bool PackagedFile::Read(std::string_view relativePath, std::string& out) {
  out.clear();
  if (!IsSafeRelative(relativePath)) {
    Log::Error(Log::Line("Refused packaged file path: ", relativePath));
    return false;
  }
  // Through the packaged assets (build tree or installed tree), then the source folder.
  if (auto text = Assets::ReadText(relativePath)) {
    out = std::move(*text);
    return true;
  }
  const std::string full = std::string(STICK_SERVICES_ASSETS_DIR) + "/" + std::string(relativePath);
  std::ifstream in(full, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // Checked before out is filled, so a failed read leaves it empty.
  if (in.bad()) return false;
  out = buffer.str();
  return true;
}
