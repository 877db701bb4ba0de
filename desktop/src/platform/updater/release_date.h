// Publication date-times of releases: RFC 3339 in, the report form of `DesktopUpdateInfo.date` out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvanta::platform::updater {

// Kept exactly as the manifest states it, in its own offset.
struct ReleaseDate {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0;
  std::uint32_t nanosecond = 0;
  int offset_seconds = 0;  // east of UTC
};

std::optional<ReleaseDate> parse_rfc3339(std::string_view text);

// "2025-03-07 9:30:00.0 -03:00:00": hour unpadded, fraction without trailing zeros (at least
// one digit), offset as hours, minutes and seconds.
std::string format_release_date(const ReleaseDate& date);

}  // namespace quorvanta::platform::updater
