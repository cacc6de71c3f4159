// Times and dates as display and speech texts (static members of Utils).
//
// Every stamp is a 64-bit count of Unix seconds. The local civil time of a stamp is taken from
// the system's zone rules for that very instant (localtime_r), never from one offset fixed at
// some other date, so a stamp in summer time and one in winter time each get their own offset.
// Civil times "with no zone" (the 1970 epoch texts) are computed with days-from-civil
// arithmetic, which has no 2038 limit either.

#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>

#include "app/Utils.h"
#include "engine/Device.h"
#include "engine/Log.h"

namespace {

// The civil date and time of a count of seconds since 1970-01-01 00:00 (proleptic Gregorian).
Utils::DateTime CivilFromSeconds(std::int64_t seconds) {
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  // Integer division truncates towards zero, so stamps before 1970 need a borrow: -1 gives day 0
  // and rest -1, corrected to day -1 and 86399, which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Moves the day count to start at 0000-03-01. With years running from March, the leap day is the
  // last day of a year and needs no special case below.
  const std::int64_t z = days + 719468;
  // An era is 400 years, or 146097 days, after which the calendar repeats. The adjustment for
  // negative z makes the division round down, so doe stays within 0 to 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are numbered from March as 0 to February as 11; the month line below maps them back to
  // 1 to 12.
  const unsigned mp = (5 * doy + 2) / 153;
  Utils::DateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the year that began the previous March, so they get one added.
  // This reads t.month, which must be set first.
  t.year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

Utils::DateTime FromTm(const std::tm& tm) {
  Utils::DateTime t;
  // std::tm counts years from 1900 and months from 0, while DateTime holds the calendar numbers.
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  return t;
}

// A unit text with its count: digits for display, spelled (grouped) for speech.
std::string Unit(int textId, std::int64_t n, bool isTTS) {
  if (isTTS) return Utils::GetTTSText(textId, {Utils::GetNumberTTSText(n)});
  return Utils::GetString(textId, {n});
}

std::string Number(std::int64_t n, bool isTTS) {
  return isTTS ? Utils::GetNumberTTSText(n) : std::to_string(n);
}

// Two is a minimum width: 5 gives "05", but 123 stays "123", which lets hour counts grow past 99.
std::string TwoDigits(std::int64_t n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02" PRId64, n);
  return buf;
}

bool IsLeap(int y) {
  // Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table directly.
int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// "yyyyMMddHHmm" exactly: twelve ASCII digits forming a valid date, hour 00..23, minute 00..59.
bool ParseTwelveDigits(const std::string& s, Utils::DateTime& out) {
  if (s.size() != 12) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  // The digit check above guarantees that std::stoi finds a number, and pieces of at most four
  // digits cannot overflow it.
  auto num = [&](size_t pos, size_t len) { return std::stoi(s.substr(pos, len)); };
  Utils::DateTime t;
  t.year = num(0, 4);
  t.month = num(4, 2);
  t.day = num(6, 2);
  t.hour = num(8, 2);
  t.minute = num(10, 2);
  // The month has to be checked before DaysInMonth uses it on the next line.
  if (t.year < 1 || t.month < 1 || t.month > 12) return false;
  if (t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return false;
  if (t.hour > 23 || t.minute > 59) return false;
  // Written last, so a rejected text leaves the caller's value unchanged.
  out = t;
  return true;
}

}  // namespace

// --- Durations ----------------------------------------------------------------------------------

std::string Utils::SecondToTime(std::int64_t second, bool isTTS, bool isShort) {
  // Splits the span into remainders: 90061 seconds is 1 day, 1 hour, 1 minute and 1 second.
  const std::int64_t d = second / SECONDS_OF_DAY;
  const std::int64_t h = second % SECONDS_OF_DAY / SECONDS_OF_HOUR;
  const std::int64_t m = second % SECONDS_OF_HOUR / SECONDS_OF_MINUTE;
  const std::int64_t s = second % SECONDS_OF_MINUTE;
  // The short form names just the largest unit and cuts the rest: 7199 seconds is 1 hour.
  if (isShort) {
    if (second < SECONDS_OF_MINUTE) return Unit(TTS_SECOND, second, isTTS);
    if (second < SECONDS_OF_HOUR) return Unit(TTS_MINUTE, second / SECONDS_OF_MINUTE, isTTS);
    if (second < SECONDS_OF_DAY) return Unit(TTS_HOUR, second / SECONDS_OF_HOUR, isTTS);
    return Unit(TTS_DAY, d, isTTS);
  }
  // Handles zero here, so it reads as 0 seconds and not as an empty text; the long form below
  // leaves out units that are zero.
  if (second < SECONDS_OF_MINUTE) return Unit(TTS_SECOND, second, isTTS);
  std::string out;
  if (second >= SECONDS_OF_DAY) out += Unit(TTS_DAY, d, isTTS);
  // Exactly one day prints the day alone, and 90000 seconds prints 1 day and 1 hour.
  if (second >= SECONDS_OF_HOUR && (second < SECONDS_OF_DAY || h != 0))
    out += Unit(TTS_HOUR, h, isTTS);
  if (second < SECONDS_OF_HOUR || m != 0) out += Unit(TTS_MINUTE, m, isTTS);
  if (s != 0) out += Unit(TTS_SECOND, s, isTTS);
  return out;
}

// From one day up only whole days are spoken, so 90000 seconds is one day. Below that both hours
// and minutes are passed, even when one is zero.
std::string Utils::GetTimeConvert(std::int64_t second) {
  if (second >= SECONDS_OF_DAY)
    return GetTTSText(TTS_CHENGGE_DAY, {GetNumberTTSText(second / SECONDS_OF_DAY)});
  return GetTTSText(TTS_HOUR_AND_MINUTE,
                    {GetNumberTTSText(second / SECONDS_OF_HOUR),
                     GetNumberTTSText(second % SECONDS_OF_HOUR / SECONDS_OF_MINUTE)});
}

// --- Points in time -----------------------------------------------------------------------------

Utils::DateTime Utils::StampToDateTime(std::int64_t timeStamp) {
  const std::time_t t = static_cast<std::time_t>(timeStamp);
  std::tm tm{};
  // The cast back detects a stamp that does not fit time_t; localtime_r can still fail when the
  // year is out of range for std::tm.
  if (static_cast<std::int64_t>(t) != timeStamp || localtime_r(&t, &tm) == nullptr) {
    // Outside what the system can convert: the civil time of UTC is the best there is.
    engine::Log::Error("[Utils.StampToDateTime] no local time for stamp " +
                       std::to_string(timeStamp));
    return CivilFromSeconds(timeStamp);
  }
  return FromTm(tm);
}

Utils::DateTime Utils::LocalNow() {
  const auto now = engine::Device::UtcNow();
  const std::int64_t seconds =
      std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  // Goes through the same conversion as any stamp, so GetOneTime compares two dates taken from the
  // same zone rules.
  return StampToDateTime(seconds);
}

std::string Utils::GetOneTime(std::int64_t utc10, bool isTTS, bool compareDay) {
  const DateTime t = StampToDateTime(utc10);
  // The display form always shows the full date and time; compareDay affects speech alone.
  if (!isTTS) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
  }
  const DateTime now = LocalNow();
  std::string out;
  // The date is shortened by closeness to now: another year speaks year, month and day, the
  // current year drops the year, and today drops the date as well if compareDay is set. The year
  // is read digit by digit.
  if (t.year != now.year) {
    out += GetNumberTTSText(t.year, true) + GetTTSText(TXT_YEAR);
    out += GetNumberTTSText(t.month) + GetTTSText(TXT_MONTH);
    out += GetNumberTTSText(t.day) + GetTTSText(TXT_DAY);
  } else if (!(compareDay && t.month == now.month && t.day == now.day)) {
    out += GetNumberTTSText(t.month) + GetTTSText(TXT_MONTH);
    out += GetNumberTTSText(t.day) + GetTTSText(TXT_DAY);
  }
  out += GetNumberTTSText(t.hour) + GetTTSText(TXT_HOUR);
  // A full hour is spoken without minutes, and seconds are not spoken at all.
  if (t.minute != 0) out += GetNumberTTSText(t.minute) + GetTTSText(TXT_MINUTE);
  return out;
}

std::string Utils::GetOneTimeWithTimeZone(std::int64_t utcWithTimeZone, bool isTTS,
                                          bool compareDay) {
  // The input already has the server's zone offset added; removing it gives true Unix seconds,
  // which GetOneTime then turns into local time.
  return GetOneTime(utcWithTimeZone - SERVER_TIME_ZONE_SECONDS, isTTS, compareDay);
}

std::string Utils::GetOneTimeMonthDay(std::int64_t utc10, bool isTTS) {
  const DateTime t = StampToDateTime(utc10);
  return Number(t.month, isTTS) + GetString(TXT_MONTH) + Number(t.day, isTTS) + GetString(TXT_DAY);
}

std::string Utils::getOneDate(const std::string& yyyyMMddHHmm, bool isTTS) {
  DateTime t;
  // Bad input gives this fixed text, while ConvertDateStringToTimestamp throws for the same input.
  if (!ParseTwelveDigits(yyyyMMddHHmm, t)) return "date format error";
  if (isTTS) {
    std::string out;
    out += GetNumberTTSText(t.year, true) + GetTTSText(TXT_YEAR) + ",";
    out += GetNumberTTSText(t.month) + GetTTSText(TXT_MONTH) + ",";
    out += GetNumberTTSText(t.day) + GetTTSText(TXT_DAY) + ",";
    out += GetNumberTTSText(t.hour) + GetTTSText(TXT_HOUR) + ",";
    out += GetNumberTTSText(t.minute) + GetTTSText(TXT_MINUTE) + ",";
    return out;
  }
  // The clock part is built in milliseconds because GetClockTime expects them. The input has no
  // seconds, so 09:05 shows as "09:05:00".
  return std::to_string(t.year) + GetString(TXT_YEAR) + std::to_string(t.month) +
         GetString(TXT_MONTH) + std::to_string(t.day) + GetString(TXT_DAY) + "  " +
         GetClockTime((static_cast<std::int64_t>(t.hour) * 3600 + t.minute * 60) * 1000);
}

// --- Clock texts --------------------------------------------------------------------------------

std::string Utils::GetClockTime(std::int64_t milliseconds) {
  // Hours are not wrapped at 24, so a span of 100 hours shows as "100:00:00".
  const std::int64_t h = milliseconds / 3600000;
  const std::int64_t m = milliseconds % 3600000 / 60000;
  const std::int64_t s = milliseconds % 60000 / 1000;
  return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

std::string Utils::GetTimeString(std::int64_t iTimeInSecond) {
  // Takes seconds, unlike GetClockTime. Zero and negative values end here, so the divisions below
  // see positive numbers.
  if (iTimeInSecond < 1) return "00:00:00";
  return TwoDigits(iTimeInSecond / 3600) + ":" + TwoDigits(iTimeInSecond % 3600 / 60) + ":" +
         TwoDigits(iTimeInSecond % 60);
}

// --- Epoch conversions --------------------------------------------------------------------------

std::string Utils::ConvertJavaTime(std::int64_t javaTime) {
  // The value is used as a count of seconds and no zone is applied, so the text is the same on
  // every device.
  const DateTime t = CivilFromSeconds(javaTime);
  return TwoDigits(t.month) + "/" + TwoDigits(t.day) + " " + TwoDigits(t.hour) + ":" +
         TwoDigits(t.minute);
}

std::int64_t Utils::GetTicksFromJavaTime(std::int64_t javaTimeInMilliseconds) {
  // One millisecond is 10000 ticks of 100 nanoseconds, and TICKS_OF_1970 moves the origin to the
  // Unix epoch.
  return TICKS_OF_1970 + javaTimeInMilliseconds * 10000;
}

std::int64_t Utils::ConvertDateStringToTimestamp(const std::string& dateString) {
  DateTime t;
  if (!ParseTwelveDigits(dateString, t)) throw std::invalid_argument("Invalid date format.");
  // The digits are read as local time, since mktime applies the system's zone. Seconds stay 0 from
  // the initialiser.
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_isdst = -1;  // the zone rules of that date decide
  errno = 0;
  const std::time_t stamp = std::mktime(&tm);
  // -1 is also the valid stamp for one second before the epoch, so errno, cleared just before the
  // call, decides whether it means failure.
  if (stamp == static_cast<std::time_t>(-1) && errno != 0)
    throw std::invalid_argument("Invalid date format.");
  return static_cast<std::int64_t>(stamp);
}
