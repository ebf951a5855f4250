#pragma once
// Calendar fields of a date-time, with no zone of their own (local or UTC is the caller's
// knowledge), and the civil-calendar arithmetic the game needs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
  int year = 2000;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  int DayOfYear() const;  // 1..366
  int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  // Days since 1970-01-01 of a civil date (negative before).
  static int64_t DaysFromCivil(int year, int month, int day);
  // The fields read as if they were UTC, in milliseconds since 1970-01-01.
  int64_t ToEpochMillisAsUtc() const;
  static DateTime FromEpochMillisAsUtc(int64_t millis);

  DateTime AddMilliseconds(int64_t millis) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(int days) const;
  DateTime Date() const;  // midnight of the same day

  // "2026-12-27T14:05:00" plus "+07:00"/"Z" when an offset is given.
  std::string ToIso8601(std::optional<int> offsetMinutes = std::nullopt) const;
  // Accepts YYYY-MM-DD[THH:MM[:SS[.fff]]][Z|+HH:MM|-HH:MM]; the offset, when present,
  // goes to *offsetMinutes. Returns nullopt on malformed or out-of-range text.
  static std::optional<DateTime> ParseIso8601(std::string_view text, std::optional<int>* offsetMinutes = nullptr);

  bool operator==(const DateTime&) const = default;
};
