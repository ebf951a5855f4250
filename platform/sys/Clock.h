#pragma once
// Wall clock and run clock. Real by default; headless runs switch to a virtual clock that
// moves only when the frame loop (or a script's wait) moves it, so runs repeat exactly.
// Instants are milliseconds since 1970-01-01 UTC; local fields come from the system zone,
// or from a fixed offset (the offset of --start-time).
#include <cstdint>
#include <optional>

#include "platform/sys/DateTime.h"

class Clock {
 public:
  static int64_t NowMillis();
  static DateTime UtcNow() { return DateTime::FromEpochMillisAsUtc(NowMillis()); }
  static DateTime LocalNow() { return ToLocal(NowMillis()); }
  static DateTime ToLocal(int64_t instantMillis);
  // The instant of local fields (for a time skipped or repeated by a zone change, the
  // system's choice).
  static int64_t FromLocal(const DateTime& local);
  static int LocalOffsetMinutes(int64_t instantMillis);

  // Seconds since the clock was set up: steady in real mode, virtual in headless runs.
  static double SinceStart();

  static void UseReal();
  // Real time, but the wall clock reads as if the run had started at startInstantMillis.
  static void UseRealFrom(int64_t startInstantMillis);
  static void UseVirtual(int64_t startInstantMillis);
  static bool IsVirtual();
  // Moves the virtual clock forward (ignored by the real clock).
  static void Advance(double seconds);
  static void SetFixedZone(std::optional<int> offsetMinutes);
  static std::optional<int> FixedZone();
};
