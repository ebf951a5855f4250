/*
 * Names a scratch folder from the cleaned label, process id and a counter, so calls within a
 * process and tests running side by side get different ones.
 */
#include "tests/support/TempDir.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

std::string TempDir::Make(const std::string& label) {
  static std::atomic<int> counter{0};
  const char* base = std::getenv("STICK_TEST_TMP");
  std::filesystem::path root = base != nullptr && *base != '\0' ? base : std::filesystem::temp_directory_path();
  std::string safe;
  for (char c : label) safe.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  const auto dir = root / (safe + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Process ids come round again, so an old folder may hold this name.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}
