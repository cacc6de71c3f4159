// Durations, clock texts, points in time and dates, in display and speech form. The zone is a
// POSIX rule with summer time (central Europe: +1, +2 from the last Sunday of March to the last
// Sunday of October), set through TZ for each test, so conversions are checked on both sides
// of a change and after January 2038.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppTestEnv.h"
#include "common/TableWriter.h"
#include "config/TextTables.h"
#include "engine/Device.h"

namespace utils_time_test {

namespace {

// POSIX writes offsets with the sign reversed, so CET-1 means one hour ahead of UTC. A rule
// without a time switches at 02:00 local; the /3 moves the October change to 03:00 summer time.
constexpr const char* kZoneWithSummerTime = "CET-1CEST,M3.5.0,M10.5.0/3";

// Gives each test a known zone and text table, and puts the process-wide state back afterwards,
// since TZ and the loaded table would otherwise outlive the test.
class UtilsTimeTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Copied into a string before setenv, because the buffer behind getenv may change once the
    // variable is overwritten.
    if (const char* tz = std::getenv("TZ")) savedTz = tz;
    ::setenv("TZ", kZoneWithSummerTime, 1);
    ::tzset();
    // Only the texts that the time functions are expected to combine are loaded; {0} and {1} are
    // filled with the numbers.
    std::vector<cfg::Strings> rows = {
        Row(Utils::TXT_YEAR, "年"),
        Row(Utils::TXT_MONTH, "月"),
        Row(Utils::TXT_DAY, "日"),
        Row(Utils::TXT_HOUR, "时"),
        Row(Utils::TXT_MINUTE, "分"),
        Row(Utils::TTS_CHENGGE_DAY, "{0}天整"),
        Row(Utils::TTS_HOUR_AND_MINUTE, "{0}小时{1}分"),
        Row(Utils::TTS_DAY, "{0}天"),
        Row(Utils::TTS_HOUR, "{0}小时"),
        Row(Utils::TTS_MINUTE, "{0}分钟"),
        Row(Utils::TTS_SECOND, "{0}秒"),
    };
    cfg::Strings::Load(tools::TableWriter::Write(rows));
  }
  void TearDown() override {
    // Ends a clock frozen by FreezeNow, so the next test does not start at that instant.
    engine::Device::SetUtcNow(std::nullopt);
    // An absent TZ is not the same as an empty one, hence the unset branch. The tzset after it is
    // needed in both cases, or the C library could keep the test's rules.
    if (savedTz)
      ::setenv("TZ", savedTz->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
    cfg::Strings::Reset();
    AppTest::TearDown();
  }
  static cfg::Strings Row(int id, std::string content) {
    cfg::Strings s;
    s.id = id;
    s.content = std::move(content);
    return s;
  }
  // Takes UTC seconds, not local time. The clock stays at that instant until TearDown clears it.
  static void FreezeNow(std::int64_t stamp) {
    engine::Device::SetUtcNow(std::chrono::system_clock::time_point(std::chrono::seconds(stamp)));
  }
  // Stays empty if TZ was not set before the test.
  std::optional<std::string> savedTz;
};

// UTC stamps used below.
constexpr std::int64_t kWinterNoon2024 = 1705320000;  // 2024-01-15 12:00 UTC, 13:00 local
constexpr std::int64_t kSummerNoon2024 = 1721044800;  // 2024-07-15 12:00 UTC, 14:00 local
constexpr std::int64_t kSpringChange = 1711846800;    // 2024-03-31 01:00 UTC: 02:00 -> 03:00
constexpr std::int64_t kAutumnChange = 1729990800;    // 2024-10-27 01:00 UTC: 03:00 -> 02:00
constexpr std::int64_t kSummer2040 = 2224713600;      // 2040-07-01 00:00 UTC, 02:00 local

// One SecondToTime call: the input, its two flags and the exact text expected. With isShort only
// the largest unit is written.
struct Duration {
  std::int64_t seconds;
  bool isTTS;
  bool isShort;
  const char* text;
};

TEST_F(UtilsTimeTest, SecondToTimeWritesTheLargestUnitAndTheNonZeroOnesBelow) {
  // 90061 is 86400 + 3600 + 60 + 1, so all four units appear, while 3605 has no full minute and
  // skips that unit. In short form the rest is cut, not rounded: 86399 gives 23 hours and 200000
  // gives 2 days.
  const Duration cases[] = {
      {0, false, false, "0秒"},
      {0, true, false, "零秒"},
      {59, false, true, "59秒"},
      {60, false, false, "1分钟"},
      {61, false, false, "1分钟1秒"},
      {3600, false, false, "1小时"},
      {3605, false, false, "1小时5秒"},
      {3661, false, true, "1小时"},
      {3661, false, false, "1小时1分钟1秒"},
      {3661, true, false, "一小时一分钟一秒"},
      {5000, false, true, "1小时"},
      {86399, false, true, "23小时"},
      {86400, true, false, "一天"},
      {86460, false, false, "1天1分钟"},
      {90061, false, false, "1天1小时1分钟1秒"},
      {200000, false, true, "2天"},
      {-5, false, false, "-5秒"},
      {-5, false, true, "-5秒"},
      // A negative number has no spoken form: the unit is said without it (and logged).
      {-5, true, false, "秒"},
      // 64-bit durations: over 68 years.
      {3000000000LL, false, true, "34722天"},
  };
  for (const Duration& c : cases)
    EXPECT_EQ(Utils::SecondToTime(c.seconds, c.isTTS, c.isShort), c.text)
        << c.seconds << " tts=" << c.isTTS << " short=" << c.isShort;
  // This entry comes from the spoken -5 case above; the two written -5 cases keep their minus
  // sign.
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error, "[GetNumberTTSText] -5 has illegal characters. -"));
}

TEST_F(UtilsTimeTest, GetTimeConvertSpeaksWholeDaysOrHoursAndMinutes) {
  // From one day up only whole days are spoken: 90000 is a day and an hour, and the hour is
  // dropped. Below a day both hours and minutes are spoken, even when zero, and seconds are lost.
  EXPECT_EQ(Utils::GetTimeConvert(90000), "一天整");
  EXPECT_EQ(Utils::GetTimeConvert(86400), "一天整");
  EXPECT_EQ(Utils::GetTimeConvert(3900), "一小时五分");
  EXPECT_EQ(Utils::GetTimeConvert(59), "零小时零分");
}

TEST_F(UtilsTimeTest, ClockTextsPadToTwoDigitsAndKeepLongHours) {
  EXPECT_EQ(Utils::GetTimeString(0), "00:00:00");
  // A negative duration is shown as zero rather than with a sign.
  EXPECT_EQ(Utils::GetTimeString(-3), "00:00:00");
  EXPECT_EQ(Utils::GetTimeString(3725), "01:02:05");
  EXPECT_EQ(Utils::GetTimeString(360000), "100:00:00");
  // GetClockTime takes milliseconds where GetTimeString takes seconds. 3725999 ms is cut down to
  // 3725 s, so the last 999 ms do not round up to 06.
  EXPECT_EQ(Utils::GetClockTime(3725999), "01:02:05");
  EXPECT_EQ(Utils::GetClockTime(360000000), "100:00:00");
  EXPECT_EQ(Utils::GetClockTime(0), "00:00:00");
}

struct Local {
  std::int64_t stamp;
  Utils::DateTime local;
};

// Each stamp gets the offset in force at its own instant, also past 2038.
TEST_F(UtilsTimeTest, StampToDateTimeUsesTheZoneRulesOfTheStampsOwnDate) {
  // The pairs one second apart straddle each change. In spring 01:59:59 is followed by 03:00:00;
  // in autumn 02:59:59 is followed by 02:00:00, so a local hour occurs twice. 2147483648 is the
  // first stamp that no longer fits a signed 32-bit integer.
  const Local cases[] = {
      {0, {1970, 1, 1, 1, 0, 0}},
      {kWinterNoon2024, {2024, 1, 15, 13, 0, 0}},
      {kSummerNoon2024, {2024, 7, 15, 14, 0, 0}},
      {kSpringChange - 1, {2024, 3, 31, 1, 59, 59}},
      {kSpringChange, {2024, 3, 31, 3, 0, 0}},
      {kAutumnChange - 1, {2024, 10, 27, 2, 59, 59}},
      {kAutumnChange, {2024, 10, 27, 2, 0, 0}},
      {2147483647LL + 1, {2038, 1, 19, 4, 14, 8}},
      {kSummer2040, {2040, 7, 1, 2, 0, 0}},
  };
  for (const Local& c : cases) EXPECT_EQ(Utils::StampToDateTime(c.stamp), c.local) << c.stamp;
}

TEST_F(UtilsTimeTest, GetOneTimeDisplayShowsTheLocalDateAndTime) {
  // Month, day and hour are not padded, as 2:00:00 shows, but minutes and seconds are.
  EXPECT_EQ(Utils::GetOneTime(kWinterNoon2024, false, false), "2024/1/15 13:00:00");
  EXPECT_EQ(Utils::GetOneTime(kSummerNoon2024 + 5, false, false), "2024/7/15 14:00:05");
  EXPECT_EQ(Utils::GetOneTime(kSummer2040, false, false), "2040/7/1 2:00:00");
}

// With compareDay set, the date is left out if the stamp falls on the current local day.
struct Spoken {
  std::int64_t stamp;
  bool compareDay;
  const char* text;
};

TEST_F(UtilsTimeTest, GetOneTimeSpeechLeavesOutWhatTheListenerKnows) {
  // The frozen time decides what counts as today and as this year, so the expected texts depend on
  // it.
  FreezeNow(1721037600);  // 2024-07-15 10:00 UTC, 12:00 local
  const Spoken cases[] = {
      // today, 14:30 local
      {1721046600, true, "十四时三十分"},
      {1721046600, false, "七月十五日十四时三十分"},
      // the minute 0 is not spoken
      {kSummerNoon2024, true, "十四时"},
      // 00:05 local today (the day before in UTC): the hour 0 is spoken
      {1720994700, true, "零时五分"},
      {1720994700, false, "七月十五日零时五分"},
      // another day of this year
      {kWinterNoon2024, true, "一月十五日十三时"},
      // another year: the year digit by digit
      {1689424200, true, "二零二三年七月十五日十四时三十分"},
      {kSummer2040, false, "二零四零年七月一日二时"},
  };
  // The 2023 stamp has the same month, day and time as the first one, so a comparison that ignored
  // the year would wrongly drop its date.
  for (const Spoken& c : cases)
    EXPECT_EQ(Utils::GetOneTime(c.stamp, true, c.compareDay), c.text) << c.stamp;
}

TEST_F(UtilsTimeTest, ServerZoneStampsAreShiftedBackFirst) {
  FreezeNow(1721037600);
  // 28800 s is 8 hours. Without the shift back the stamp would read 22:00 local instead of 14:00.
  EXPECT_EQ(Utils::GetOneTimeWithTimeZone(kSummerNoon2024 + 28800, true, true), "十四时");
  EXPECT_EQ(Utils::GetOneTimeWithTimeZone(kSummerNoon2024 + 28800, false, false),
            "2024/7/15 14:00:00");
}

TEST_F(UtilsTimeTest, MonthAndDayInBothForms) {
  EXPECT_EQ(Utils::GetOneTimeMonthDay(kSummerNoon2024, false), "7月15日");
  EXPECT_EQ(Utils::GetOneTimeMonthDay(kSummerNoon2024, true), "七月十五日");
  // 2024-06-30 23:30 UTC is already 1 July locally
  EXPECT_EQ(Utils::GetOneTimeMonthDay(1719790200, false), "7月1日");
}

TEST_F(UtilsTimeTest, TwelveDigitDates) {
  // Unlike GetOneTime, this spoken form says a zero minute, and it ends each part with a comma.
  EXPECT_EQ(Utils::getOneDate("202403050900", true), "二零二四年,三月,五日,九时,零分,");
  // Twelve digits carry no seconds, so the display form always ends in 00.
  EXPECT_EQ(Utils::getOneDate("202403050900", false), "2024年3月5日  09:00:00");
  EXPECT_EQ(Utils::getOneDate("204012312359", false), "2040年12月31日  23:59:00");
  // Each text breaks one rule: empty, 11 digits, 13 digits, a letter, month 13, 30 February, hour
  // 24, minute 60. The last has a minus sign but is still 12 characters long, so a length check
  // alone would let it through.
  for (const char* bad : {"", "20240305090", "2024030509000", "2024a3050900", "202413050900",
                          "202402300000", "202402292400", "202402291260", "-20402010000"})
    EXPECT_EQ(Utils::getOneDate(bad, true), "date format error") << bad;
  // 2024 is a leap year, so 29 February is accepted where the 30th was refused.
  EXPECT_EQ(Utils::getOneDate("202402290000", false), "2024年2月29日  00:00:00");
}

TEST_F(UtilsTimeTest, TwelveDigitDatesAreReadAsLocalTime) {
  // The inverse of StampToDateTime: 13:00 local in winter and 14:00 local in summer both give
  // 12:00 UTC, so the offset has to follow the date being read.
  EXPECT_EQ(Utils::ConvertDateStringToTimestamp("202401151300"), kWinterNoon2024);
  EXPECT_EQ(Utils::ConvertDateStringToTimestamp("202407151400"), kSummerNoon2024);
  EXPECT_EQ(Utils::ConvertDateStringToTimestamp("204007010200"), kSummer2040);
  for (const char* bad : {"2024071514", "abcdefghijkl", "202400151400"}) {
    try {
      Utils::ConvertDateStringToTimestamp(bad);
      // Reached only if the call did not throw. ADD_FAILURE records the error and lets the
      // remaining texts run.
      ADD_FAILURE() << bad << " parsed";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Invalid date format.");
    }
  }
}

TEST_F(UtilsTimeTest, EpochTextsIgnoreTheZone) {
  EXPECT_EQ(Utils::ConvertJavaTime(0), "01/01 00:00");
  // The argument is in seconds and the result is UTC: 12:00, not the local 14:00.
  EXPECT_EQ(Utils::ConvertJavaTime(kSummerNoon2024), "07/15 12:00");
  EXPECT_EQ(Utils::ConvertJavaTime(2200000000LL), "09/18 23:06");
  EXPECT_EQ(Utils::GetTicksFromJavaTime(0), 621355968000000000LL);
  // This function takes milliseconds: 1500 adds 15000000 to the result for 0, which is 10000 ticks
  // per millisecond.
  EXPECT_EQ(Utils::GetTicksFromJavaTime(1500), 621355968015000000LL);
}

}  // namespace

}  // namespace utils_time_test
