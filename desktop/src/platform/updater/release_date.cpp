/*
 * Reads an RFC 3339 date-time into separate fields and writes such fields in another text layout.
 * Parsing is strict: fixed positions up to the seconds, an optional fraction, a required offset,
 * then the end of the input. No time zone conversion takes place; the fields stay local to the
 * offset given with them.
 */
#include "platform/updater/release_date.h"

#include <cstdio>
#include <cstdlib>

namespace quorvanta::platform::updater {
namespace {

// `out` is written only on success, and a range past the end of `s` fails instead of being read.
bool digits(std::string_view s, std::size_t at, std::size_t count, int& out) {
  if (at + count > s.size()) return false;
  int n = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    n = n * 10 + (s[i] - '0');
  }
  out = n;
  return true;
}

// `month` must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<ReleaseDate> parse_rfc3339(std::string_view s) {
  ReleaseDate d;
  // The size test comes before the first direct index, which puts all fixed positions up to 18 in
  // range.
  if (!digits(s, 0, 4, d.year) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, d.month) || s[7] != '-' ||
      !digits(s, 8, 2, d.day) || (s[10] != 'T' && s[10] != 't') || !digits(s, 11, 2, d.hour) || s[13] != ':' ||
      !digits(s, 14, 2, d.minute) || s[16] != ':' || !digits(s, 17, 2, d.second))
    return std::nullopt;
  // The month is tested before days_in_month uses it. A leap second, written as 60, is refused.
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > days_in_month(d.year, d.month) || d.hour > 23 ||
      d.minute > 59 || d.second > 59)
    return std::nullopt;
  std::size_t i = 19;
  if (i < s.size() && s[i] == '.') {
    std::size_t start = ++i;
    // The first digit counts 100000000 ns, so .25 gives 200000000 + 50000000. After nine digits
    // the scale is 0.
    std::uint32_t scale = 100000000;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      d.nanosecond += static_cast<std::uint32_t>(s[i] - '0') * scale;  // digits past the ninth are dropped
      scale /= 10;
      ++i;
    }
    if (i == start) return std::nullopt;
  }
  if (i == s.size()) return std::nullopt;  // the offset is required
  if (s[i] == 'Z' || s[i] == 'z') {
    ++i;
  } else if (s[i] == '+' || s[i] == '-') {
    int hours = 0, minutes = 0;
    if (!digits(s, i + 1, 2, hours) || i + 3 >= s.size() || s[i + 3] != ':' || !digits(s, i + 4, 2, minutes) ||
        hours > 23 || minutes > 59)
      return std::nullopt;
    // -05:30 gives -(5 * 3600 + 30 * 60) = -19800.
    d.offset_seconds = (hours * 3600 + minutes * 60) * (s[i] == '-' ? -1 : 1);
    i += 6;
  } else {
    return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  return d;
}

std::string format_release_date(const ReleaseDate& d) {
  char fraction[10];
  std::snprintf(fraction, sizeof fraction, "%09u", static_cast<unsigned>(d.nanosecond));
  // Trailing zeros go, but one digit stays: 250000000 prints as 25 and 0 as 0.
  int len = 9;
  while (len > 1 && fraction[len - 1] == '0') --len;
  fraction[len] = '\0';
  int offset = std::abs(d.offset_seconds);
  char out[96];
  // The hour is not padded: 2024-01-02T03:04:05Z prints as 2024-01-02 3:04:05.0 +00:00:00.
  std::snprintf(out, sizeof out, "%04d-%02d-%02d %d:%02d:%02d.%s %c%02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                d.minute, d.second, fraction, d.offset_seconds < 0 ? '-' : '+', offset / 3600, offset / 60 % 60,
                offset % 60);
  return out;
}

}  // namespace quorvanta::platform::updater
