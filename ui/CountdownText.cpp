#include "ui/CountdownText.h"

#include "platform/sys/Clock.h"

namespace {
// Two digits at least ("05"); the text is built by appending (GCC 12 warns wrongly about
// a literal added in front of a temporary string).
std::string TwoDigits(int v) {
  std::string out = v <= 9 ? "0" : "";
  out += std::to_string(v);
  return out;
}
}  // namespace

std::string CountdownText::Short(int seconds) {
  const int days = seconds / 86400;
  const int hours = seconds % 86400 / 3600;
  const int minutes = seconds % 3600 / 60;
  const int secs = seconds % 60;
  if (days > 0) return std::to_string(days) + "d " + std::to_string(hours) + "h";
  if (hours > 0) return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
  if (minutes > 0) return std::to_string(minutes) + "m " + std::to_string(secs) + "s";
  return std::to_string(secs) + "s";
}

std::string CountdownText::Clock(int seconds) {
  if (seconds < 0) seconds = 0;
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds % 3600 / 60) + ":" + TwoDigits(seconds % 60);
}

int CountdownText::SecondsToMidnight() {
  const DateTime now = ::Clock::LocalNow();
  return 86400 - (now.hour * 3600 + now.minute * 60 + now.second);
}
