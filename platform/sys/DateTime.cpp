/*
 * Converts between calendar fields and milliseconds, with the day number since 1970-01-01 as the
 * middle step, and reads and writes ISO 8601 text. The Add methods go to milliseconds and back, so
 * carries across days, months and years come out of the conversion and need no handling per field.
 * No step applies a zone: ParseIso8601 reports the offset separately and leaves the fields as
 * written.
 */
#include "platform/sys/DateTime.h"

#include <cmath>
#include <cstdio>

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

int DateTime::DayOfYear() const {
  int doy = day;
  for (int m = 1; m < month; ++m) doy += DaysInMonth(year, m);
  return doy;
}

int DateTime::DayOfWeek() const {
  const int64_t days = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
  // Adding 4 puts day 0 on Thursday with Sunday as 0. The remainder keeps the sign of a negative
  // day, hence the correction below: day -5 gives -1, then 6, a Saturday.
  int64_t w = (days + 4) % 7;
  if (w < 0) w += 7;
  return static_cast<int>(w);
}

// Howard Hinnant's days_from_civil.
int64_t DateTime::DaysFromCivil(int y, int m, int d) {
  // Years are counted from March here, so January and February belong to the year before and the
  // leap day comes last, where it shifts no other month.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // (153 * months since March + 2) / 5 is the number of days before the month: 0 for March, 31 for
  // April, 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days, and 719468 moves day 0 to 1970-01-01. For that date era is 4
  // and doe is 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

int64_t DateTime::ToEpochMillisAsUtc() const {
  const int64_t days = DaysFromCivil(year, month, day);
  return ((days * 24 + hour) * 60 + minute) * 60000 + static_cast<int64_t>(second) * 1000 + millisecond;
}

DateTime DateTime::FromEpochMillisAsUtc(int64_t millis) {
  // Rounds down for negative values too, so rest stays within 0..86399999: -1 gives day -1 and
  // rest 86399999, which is 23:59:59.999 on 1969-12-31.
  int64_t days = millis >= 0 ? millis / 86400000 : -((-millis + 86399999) / 86400000);
  int64_t rest = millis - days * 86400000;
  DateTime t;
  // civil_from_days
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take leap days out before dividing by 365. On the last day of an era, 146096 -
  // 100 + 4 - 1 = 145999, which gives year 399 and not 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March: 0..9 are March to December, 10 and 11 are January and February,
  // which need the extra year added below.
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  t.year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  t.month = static_cast<int>(m);
  t.day = static_cast<int>(d);
  t.hour = static_cast<int>(rest / 3600000);
  rest %= 3600000;
  t.minute = static_cast<int>(rest / 60000);
  rest %= 60000;
  t.second = static_cast<int>(rest / 1000);
  t.millisecond = static_cast<int>(rest % 1000);
  return t;
}

DateTime DateTime::AddMilliseconds(int64_t millis) const { return FromEpochMillisAsUtc(ToEpochMillisAsUtc() + millis); }

DateTime DateTime::AddSeconds(double seconds) const {
  return AddMilliseconds(static_cast<int64_t>(std::llround(seconds * 1000.0)));
}

DateTime DateTime::AddDays(int days) const { return AddMilliseconds(static_cast<int64_t>(days) * 86400000); }

DateTime DateTime::Date() const {
  DateTime d = *this;
  d.hour = d.minute = d.second = d.millisecond = 0;
  return d;
}

std::string DateTime::ToIso8601(std::optional<int> offsetMinutes) const {
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  std::string out(buf, static_cast<size_t>(n));
  if (millisecond != 0) {
    n = std::snprintf(buf, sizeof buf, ".%03d", millisecond);
    out.append(buf, static_cast<size_t>(n));
  }
  if (offsetMinutes) {
    const int off = *offsetMinutes;
    if (off == 0) {
      out += "Z";
    } else {
      // The sign is written apart from the magnitude, so -90 gives -01:30 and -30 keeps its minus
      // as -00:30.
      const int a = off < 0 ? -off : off;
      n = std::snprintf(buf, sizeof buf, "%c%02d:%02d", off < 0 ? '-' : '+', a / 60, a % 60);
      out.append(buf, static_cast<size_t>(n));
    }
  }
  return out;
}

namespace {
bool Digits(std::string_view s, size_t pos, size_t count, int& out) {
  // Checked before any character is read, so callers can pass positions past the end; out changes
  // only on success.
  if (pos + count > s.size()) return false;
  int v = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}
}  // namespace

std::optional<DateTime> DateTime::ParseIso8601(std::string_view s, std::optional<int>* offsetMinutes) {
  DateTime t;
  // Cleared first, so text without an offset reports none, which differs from an offset of 0.
  if (offsetMinutes) offsetMinutes->reset();
  if (!Digits(s, 0, 4, t.year) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, t.month) || s[7] != '-' ||
      !Digits(s, 8, 2, t.day))
    return std::nullopt;
  size_t pos = 10;
  if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
    if (!Digits(s, pos + 1, 2, t.hour) || pos + 3 >= s.size() || s[pos + 3] != ':' || !Digits(s, pos + 4, 2, t.minute))
      return std::nullopt;
    pos += 6;
    if (pos < s.size() && s[pos] == ':') {
      if (!Digits(s, pos + 1, 2, t.second)) return std::nullopt;
      pos += 3;
      if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        size_t end = pos + 1;
        int ms = 0, digits = 0;
        while (end < s.size() && s[end] >= '0' && s[end] <= '9') {
          // Digits past the third are dropped, not rounded, and missing ones are filled with zeros
          // below: .1239 gives 123 and .5 gives 500.
          if (digits < 3) ms = ms * 10 + (s[end] - '0');
          ++digits;
          ++end;
        }
        if (digits == 0) return std::nullopt;
        while (digits < 3) {
          ms *= 10;
          ++digits;
        }
        t.millisecond = ms;
        pos = end;
      }
    }
  }
  // Whatever is left must be exactly one offset, so trailing text fails the parse. +05:30 gives
  // 330 and -05:30 gives -330.
  if (pos < s.size()) {
    int off = 0;
    if (s[pos] == 'Z' && pos + 1 == s.size()) {
      off = 0;
    } else if ((s[pos] == '+' || s[pos] == '-') && s.size() == pos + 6 && s[pos + 3] == ':') {
      int h = 0, m = 0;
      if (!Digits(s, pos + 1, 2, h) || !Digits(s, pos + 4, 2, m) || h > 14 || m > 59) return std::nullopt;
      off = (h * 60 + m) * (s[pos] == '-' ? -1 : 1);
    } else {
      return std::nullopt;
    }
    if (offsetMinutes) *offsetMinutes = off;
  }
  // The month is tested before its length is used. Hour 24 and second 60 are rejected, and 29
  // February passes only in leap years.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59)
    return std::nullopt;
  return t;
}
