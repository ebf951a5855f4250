#pragma once
// Shared by the fuzz targets: a quiet, repeatable world (virtual clock at a fixed date and
// zone, seeded randomness, no log on stderr), a scratch folder, and the way a target reports
// a broken promise: a line on stderr and an abort, which libFuzzer keeps as a crash input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Sets the clock, the seed and the log up; called by every target before its first input.
void QuietWorld();

// A folder of this target's own under the run's scratch root (STICK_FUZZ_TMP, else the
// system's temporary folder, per process), emptied and made.
std::string ScratchFolder(std::string_view target);

[[noreturn]] void Fail(std::string_view what);

// Writes a whole file; false when the disk would not take it (a full disk is no fault of the
// code under test, so a target skips that input).
bool WriteFile(const std::string& path, std::string_view bytes);

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
