/*
 * Serves wall time and elapsed run time from one shared state that is in either real or virtual
 * mode. In real mode both come from system clocks, the wall time with an added offset; in virtual
 * mode both derive from the seconds summed by Advance, so nothing moves between its calls. Local
 * fields depend on LocalOffsetMinutes or, when one is set, on the fixed zone, which takes
 * precedence over the system's.
 */
#include "platform/sys/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {
struct ClockState {
  bool isVirtual = false;
  int64_t virtualStartMillis = 0;
  double virtualElapsed = 0;
  // Taken when S() first runs, so until UseReal is called SinceStart counts from the first use of
  // the clock.
  std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
  std::optional<int> fixedZone;
  int64_t realOffsetMillis = 0;  // added to the system wall clock (UseRealFrom)
};

ClockState& S() {
  static ClockState s;
  return s;
}
}  // namespace

int64_t Clock::NowMillis() {
  const ClockState& s = S();
  // The 1e-6 keeps a product just under a whole millisecond from losing one: 1.001 * 1000.0
  // computes as 1000.9999999999999, which would floor to 1000.
  if (s.isVirtual) return s.virtualStartMillis + static_cast<int64_t>(std::floor(s.virtualElapsed * 1000.0 + 1e-6));
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() +
         s.realOffsetMillis;
}

int Clock::LocalOffsetMinutes(int64_t instantMillis) {
  if (S().fixedZone) return *S().fixedZone;
  // Integer division truncates toward zero, so negative instants are shifted to round down: -1 ms
  // becomes second -1, not 0.
  const std::time_t secs = static_cast<std::time_t>(instantMillis >= 0 ? instantMillis / 1000 : (instantMillis - 999) / 1000);
  std::tm local{};
  localtime_r(&secs, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

DateTime Clock::ToLocal(int64_t instantMillis) {
  return DateTime::FromEpochMillisAsUtc(instantMillis + static_cast<int64_t>(LocalOffsetMinutes(instantMillis)) * 60000);
}

int64_t Clock::FromLocal(const DateTime& local) {
  const int64_t asUtc = local.ToEpochMillisAsUtc();
  if (S().fixedZone) return asUtc - static_cast<int64_t>(*S().fixedZone) * 60000;
  // Two passes settle the offset of the instant itself, not of the guess.
  int64_t guess = asUtc - static_cast<int64_t>(LocalOffsetMinutes(asUtc)) * 60000;
  // Example: the offset goes from +60 to +120 at 01:00 UTC and the local time is 01:30. The first
  // pass uses +120 and guesses 23:30; the offset there is +60, so the result is 00:30 UTC.
  guess = asUtc - static_cast<int64_t>(LocalOffsetMinutes(guess)) * 60000;
  return guess;
}

double Clock::SinceStart() {
  const ClockState& s = S();
  if (s.isVirtual) return s.virtualElapsed;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.realStart).count();
}

void Clock::UseReal() {
  ClockState& s = S();
  s.isVirtual = false;
  s.realOffsetMillis = 0;
  s.realStart = std::chrono::steady_clock::now();
}

void Clock::UseRealFrom(int64_t startInstantMillis) {
  UseReal();
  ClockState& s = S();
  // NowMillis must be read after UseReal has left virtual mode and zeroed the old offset, or the
  // difference would be taken from a shifted clock.
  s.realOffsetMillis = startInstantMillis - NowMillis();
}

void Clock::UseVirtual(int64_t startInstantMillis) {
  ClockState& s = S();
  s.isVirtual = true;
  s.virtualStartMillis = startInstantMillis;
  s.virtualElapsed = 0;
}

bool Clock::IsVirtual() { return S().isVirtual; }

void Clock::Advance(double seconds) {
  if (S().isVirtual && seconds > 0) S().virtualElapsed += seconds;
}

void Clock::SetFixedZone(std::optional<int> offsetMinutes) { S().fixedZone = offsetMinutes; }

std::optional<int> Clock::FixedZone() { return S().fixedZone; }
