#pragma once
#include <cstdint>

// Names a started routine, for StopRoutine and for waiting on it.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};
