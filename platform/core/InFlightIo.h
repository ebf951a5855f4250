#pragma once
// Counts worker I/O that is under way. A headless run starts no new frame while any is
// in flight, so its result never depends on how fast a thread happens to be.
#include <chrono>

class InFlightIo {
 public:
  static void Begin();
  static void End();
  static int Count();
  // Blocks until no I/O is in flight or the timeout passes; true when idle.
  static bool WaitUntilIdle(std::chrono::milliseconds timeout);
};

// Marks one piece of worker I/O for the lifetime of the object.
class InFlightIoScope {
 public:
  InFlightIoScope() { InFlightIo::Begin(); }
  ~InFlightIoScope() { InFlightIo::End(); }
  InFlightIoScope(const InFlightIoScope&) = delete;
  InFlightIoScope& operator=(const InFlightIoScope&) = delete;
};
