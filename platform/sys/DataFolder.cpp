/*
 * Keeps the chosen folder in one global that Path and File read. The first read with nothing set
 * selects and creates the default, so a different folder has to be set before anything asks for a
 * path.
 */
#include "platform/sys/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/sys/Log.h"

namespace {
std::string g_path;
}

std::string DataFolder::DefaultPath() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return std::string(xdg) + "/stick-siege";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::string(home) + "/.local/share/stick-siege";
  return "./stick-siege-data";
}

bool DataFolder::Set(const std::string& path) {
  g_path = path.empty() ? DefaultPath() : path;
  std::error_code ec;
  std::filesystem::create_directories(g_path, ec);
  if (ec) {
    Log::Error(Log::Line("Cannot create the data folder ", g_path, ": ", ec.message()));
    // g_path keeps the failed path, so later Path calls return it without trying to create it
    // again.
    return false;
  }
  return true;
}

const std::string& DataFolder::Path() {
  if (g_path.empty()) Set("");
  return g_path;
}

std::string DataFolder::File(const std::string& name) { return Path() + "/" + name; }
