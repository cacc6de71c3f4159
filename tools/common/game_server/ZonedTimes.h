// ZonedTimes: the points in time the server sends in its zone's form, eight hours east of UTC:
// the client takes the zone off before it tells them (Utils::GetOneTimeWithTimeZone): the
// periods of the single ranking, the accumulated cost and the recharge offers, the cannibal
// contest's opening, the team contest's records, the mails' send times and the time of a
// marriage's wedding with the server's time beside it; and the days of the daily events.
#pragma once

#include <cstdint>

namespace tools {

// The server's zone: eight hours east of UTC.
inline constexpr std::int64_t kServerZoneSeconds = 8 * 3600;

// A point in Unix seconds as a reply's zoned time.
inline std::int32_t ZonedTime(std::int64_t unixSeconds) {
  return static_cast<std::int32_t>(unixSeconds + kServerZoneSeconds);
}

// The server's day of a point in Unix seconds, counted from 1 January 1970 in its zone: what a
// daily event keeps of when a reward of it was paid.
inline std::int64_t ZonedDay(std::int64_t unixSeconds) {
  const std::int64_t zoned = unixSeconds + kServerZoneSeconds;
  return zoned >= 0 ? zoned / 86400 : (zoned - 86399) / 86400;
}

}  // namespace tools
