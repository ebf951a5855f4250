#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sys/Clock.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"

namespace fuzz {

void QuietWorld() {
  Log::SetEchoToStderr(false);
  Clock::SetFixedZone(7 * 60);
  Clock::UseVirtual(Clock::FromLocal(DateTime{2026, 3, 10, 10, 0, 0, 0}));
  Random::SetSeed(20260310);
}

std::string ScratchFolder(std::string_view target) {
  // The suite gives each run a root of its own; by hand, the process id keeps runs apart. (A
  // name that changes from run to run would change the coverage of the run's first input.)
  const char* root = std::getenv("STICK_FUZZ_TMP");
  const std::filesystem::path dir =
      root != nullptr && *root != '\0'
          ? std::filesystem::path(root) / std::string(target)
          : std::filesystem::temp_directory_path() / (std::string(target) + "-" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  if (ec) Fail("cannot make the scratch folder " + dir.string());
  return dir.string();
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return static_cast<bool>(file);
}

void Fail(std::string_view what) {
  std::fprintf(stderr, "FUZZ PROMISE BROKEN: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace fuzz
