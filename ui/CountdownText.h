#pragma once
// The on-screen countdown texts: the short form of hours to days ("1d 1h", "1h 1m", "1m 1s",
// "59s") and the clock form of the daily countdown to midnight ("01:02:05").
#include <string>

class CountdownText {
 public:
  static std::string Short(int seconds);
  static std::string Clock(int seconds);
  // Seconds from now to the next local midnight.
  static int SecondsToMidnight();
};
