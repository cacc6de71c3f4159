// Texts by id, the spelling of numbers for speech, percentages, spoken amounts and the
// letter/digit syllable conversions.

#include <stdexcept>
#include <string>
#include <vector>

#include "AppTestEnv.h"
#include "common/TableWriter.h"
#include "config/TextTables.h"

namespace utils_text_test {

namespace {

class UtilsTextTest : public AppTest {
 protected:
  static cfg::Strings Row(int id, std::string content, std::string pinyin = {}) {
    cfg::Strings s;
    s.id = id;
    s.content = std::move(content);
    s.pinyin = std::move(pinyin);
    return s;
  }
  // Rows pass through TableWriter and the table's own Load, so the lookups by id run on a table
  // loaded from written data and not on hand-set objects.
  static void LoadStrings(const std::vector<cfg::Strings>& rows) {
    cfg::Strings::Load(tools::TableWriter::Write(rows));
  }
};

struct Spelled {
  const char* number;
  const char* spoken;
};

// The worked numbers; 10010 reads 一万零一十 (the tens of a group after a joining zero keep
// their 一).
TEST_F(UtilsTextTest, GroupedSpellingFollowsTheWorkedNumbers) {
  // Digits are spelled in groups of four, with 万 and 亿 after the groups. A run of zeros inside the
  // number is read as one 零 (1005 is 一千零五), and trailing zeros are silent. A leading 一十 shortens
  // to 十, also before a unit: 150000 is 十五万, but 110 keeps 一百一十. In 100500000 the middle group is
  // 0050, hence 一亿零五十万. After the point each digit is read singly and trailing zeros are kept, so
  // 10.50 ends in 五零; a bare final point is still spoken.
  const Spelled cases[] = {
      {"0", "零"},
      {"5", "五"},
      {"10", "十"},
      {"15", "十五"},
      {"20", "二十"},
      {"101", "一百零一"},
      {"110", "一百一十"},
      {"1005", "一千零五"},
      {"1010", "一千零一十"},
      {"1500", "一千五百"},
      {"10000", "一万"},
      {"10005", "一万零五"},
      {"10010", "一万零一十"},
      {"10015", "一万零一十五"},
      {"10100", "一万零一百"},
      {"11010", "一万一千零一十"},
      {"20008", "二万零八"},
      {"100000", "十万"},
      {"150000", "十五万"},
      {"100010", "十万零一十"},
      {"1000100", "一百万零一百"},
      {"12345", "一万二千三百四十五"},
      {"100000005", "一亿零五"},
      {"100000010", "一亿零一十"},
      {"100010000", "一亿零一万"},
      {"100500000", "一亿零五十万"},
      {"120000000", "一亿二千万"},
      {"1000000000", "十亿"},
      {"3.14", "三点一四"},
      {"0.5", "零点五"},
      {"2.0", "二点零"},
      {"5.", "五点"},
      {"10.50", "十点五零"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::GetNumberTTSText(c.number, false), c.spoken) << c.number;
  }
}

// Here every zero is voiced and more than one point is accepted, while the grouped mode refuses
// 1.2.3.
TEST_F(UtilsTextTest, PlainSpellingReadsDigitByDigit) {
  const Spelled cases[] = {
      {"2024", "二零二四"},
      {"1.5", "一点五"},
      {"1.2.3", "一点二点三"},
      {"007", "零零七"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utils::GetNumberTTSText(c.number, true), c.spoken) << c.number;
  }
}

TEST_F(UtilsTextTest, IllegalCharactersAndSecondPointGiveEmptyTextAndAnErrorLine) {
  // The message ends with the offending character, here a space, which explains the two spaces at
  // the end of the expected text.
  EXPECT_EQ(Utils::GetNumberTTSText("1 000", false), "");
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error, "[GetNumberTTSText] 1 000 has illegal characters.  "));
  EXPECT_EQ(Utils::GetNumberTTSText("1e5", true), "");
  EXPECT_TRUE(log->Contains("[GetNumberTTSText] 1e5 has illegal characters. e"));
  EXPECT_EQ(Utils::GetNumberTTSText("5-", false), "");
  EXPECT_TRUE(log->Contains("[GetNumberTTSText] 5- has illegal characters. -"));
  EXPECT_EQ(Utils::GetNumberTTSText("-", false), "");
  // A minus sign is no exception, in either mode: a negative number has no spoken form.
  for (const char* negative : {"-5", "-0", "-0.5"}) {
    // Cleared on each pass so that the line found must come from this call.
    log->Clear();
    EXPECT_EQ(Utils::GetNumberTTSText(negative, false), "") << negative;
    EXPECT_TRUE(log->Contains(engine::LogKind::Error, std::string("[GetNumberTTSText] ") +
                                                          negative + " has illegal characters. -"))
        << negative;
  }
  EXPECT_EQ(Utils::GetNumberTTSText("-12", true), "");
  log->Clear();
  // The multi-byte character has to be reported whole and not as its first byte. Chinese numerals
  // are output only, not accepted as input.
  EXPECT_EQ(Utils::GetNumberTTSText("三", false), "");
  EXPECT_TRUE(log->Contains("[GetNumberTTSText] 三 has illegal characters. 三"));

  log->Clear();
  EXPECT_EQ(Utils::GetNumberTTSText("1.2.3", false), "");
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error, "[GetNumberTTSText] 1.2.3 has more than 1 dots. 2"));
}

TEST_F(UtilsTextTest, GroupsBeyondTheirRangeAndUnreadableIntegersFailAsDescribed) {
  // 10^12: the hundred-millions group is 10000, which no group can spell.
  EXPECT_EQ(Utils::GetNumberTTSText("1000000000000", false), "亿");
  // The group that cannot be spelled adds no text, and the lower groups are zero, so just the unit
  // 亿 remains. This is logged, not thrown.
  EXPECT_TRUE(log->Contains("[get4NumberTTSText] 10000 is bigger than 9999."));
  // Text without digits before the point cannot be read as an integer, and twenty nines exceed 64
  // bits. Both raise, unlike illegal characters, which give empty text.
  EXPECT_THROW(Utils::GetNumberTTSText("", false), std::invalid_argument);
  EXPECT_THROW(Utils::GetNumberTTSText(".5", false), std::invalid_argument);
  EXPECT_THROW(Utils::GetNumberTTSText("99999999999999999999", false), std::out_of_range);
}

TEST_F(UtilsTextTest, IntegerOverloadSpellsTheDecimalText) {
  EXPECT_EQ(Utils::GetNumberTTSText(std::int64_t{10010}), "一万零一十");
  // The value becomes the text "-3" first, so the minus sign is refused as in the string overload.
  EXPECT_EQ(Utils::GetNumberTTSText(std::int64_t{-3}), "");
}

TEST_F(UtilsTextTest, TextByIdFormatsItsPlaceholders) {
  LoadStrings({Row(1, "第{0}页，共{1}页", "di4 {0} ye4"), Row(2, "{{0}} is {0:D3}"),
               Row(3, "{0} and {5}"), Row(4, "broken {0"), Row(5, "{0,4}|{0,-4}|{1:F2}|{2:N0}"),
               Row(6, "no args")});
  EXPECT_EQ(Utils::GetString(1, {3, "五"}), "第3页，共五页");
  // By id, the speech text is the content column; the pinyin column is reached through GetPinyin.
  EXPECT_EQ(Utils::GetTTSText(1, {3, "五"}), Utils::GetString(1, {3, "五"}));
  EXPECT_EQ(Utils::GetPinyin(1, {"san1"}), "di4 san1 ye4");
  // Doubled braces come out as literal ones, and D3 pads 7 with zeros to three digits.
  EXPECT_EQ(Utils::GetString(2, {7}), "{0} is 007");
  // A width of 4 aligns right and -4 aligns left; F2 fixes two decimals and N0 groups thousands.
  EXPECT_EQ(Utils::GetString(5, {-7, 2.5, 1234567}), "  -7|-7  |2.50|1,234,567");
  EXPECT_EQ(Utils::GetString(6), "no args");
  // Surplus arguments are ignored; only a placeholder without an argument is an error.
  EXPECT_EQ(Utils::GetString(6, {1, 2}), "no args");

  // An unknown id gives the empty text without looking at the arguments.
  EXPECT_EQ(Utils::GetString(999, {}), "");
  EXPECT_EQ(Utils::GetPinyin(999, {}), "");

  // Caught by hand because the message is checked as well as the type.
  try {
    Utils::GetString(3, {1});
    FAIL() << "a placeholder beyond the arguments must raise";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "wrong args");
  }
  EXPECT_THROW(Utils::GetString(4, {1}), std::runtime_error);
  EXPECT_THROW(Utils::GetTTSText(3, {1}), std::runtime_error);
}

TEST_F(UtilsTextTest, ArgumentsTakeTheirOrdinaryTextForm) {
  EXPECT_EQ(Utils::GetString(std::string("{0} {1} {2} {3} {4}"),
                             {-12, std::int64_t{9000000000}, 0.25, true, std::string("x")}),
            "-12 9000000000 0.25 True x");
  // The 17 significant digits are rounded, which gives 12.3. 1e15 already takes the exponent form,
  // and negative zero loses its sign.
  EXPECT_EQ(Utils::DoubleText(12.299999999999999), "12.3");
  EXPECT_EQ(Utils::DoubleText(1e15), "1E+15");
  EXPECT_EQ(Utils::DoubleText(-0.0), "0");
}

TEST_F(UtilsTextTest, CallersOwnTextsAndServerNames) {
  EXPECT_EQ(Utils::GetString(std::string("{0}+{1}"), {1, 2}), "1+2");
  // A caller's own text raises invalid_argument, where a text found by id raises runtime_error.
  // Neither type derives from the other, so a handler for one misses the other.
  EXPECT_THROW(Utils::GetString(std::string("{1}"), {1}), std::invalid_argument);
  EXPECT_THROW(Utils::GetString(std::string("a } b"), {}), std::invalid_argument);
  // The second string is the pinyin; the result is built from the first.
  EXPECT_EQ(Utils::GetTTSText(std::string("张三"), std::string("zhang1 san1")), "张三");
  EXPECT_EQ(Utils::GetTTSText(std::string("{0}级"), std::string("ji2"), {"十"}), "十级");
}

TEST_F(UtilsTextTest, PercentagesForDisplayAndSpeech) {
  // The spoken form starts with the TTS_PERCENT row, so these rows must be loaded before the
  // calls.
  LoadStrings({Row(Utils::TXT_ONE_HUNDRED, "一百"), Row(Utils::TTS_PERCENT, "百分之")});
  EXPECT_EQ(Utils::GetPercent(0.25, false), "25%");
  EXPECT_EQ(Utils::GetPercent(0.123, false), "12.3%");
  EXPECT_EQ(Utils::GetPercent(0.5, false), "50%");
  EXPECT_EQ(Utils::GetPercent(1.0, true), "百分之一百");
  EXPECT_EQ(Utils::GetPercent(0.125, true), "百分之十二点五");
  EXPECT_EQ(Utils::GetPercent(0, true), "百分之零");
  // The scaled value is negative and has no spelling, so the prefix stands alone.
  EXPECT_EQ(Utils::GetPercent(-0.1, true), "百分之");
}

TEST_F(UtilsTextTest, SpokenAmountsSwitchToTenThousandsFrom100000) {
  LoadStrings({Row(Utils::TTS_WAN, "{0}万")});
  EXPECT_EQ(Utils::GetCurrencyConvert(99999), "九万九千九百九十九");
  EXPECT_EQ(Utils::GetCurrencyConvert(100000), "十万");
  // From 100000 the amount is divided by 10000 and the remainder dropped: 123456 gives 12, spelled
  // 十二 and placed in "{0}万". Likewise 100100000 gives 10010, hence 一万零一十万.
  EXPECT_EQ(Utils::GetCurrencyConvert(123456), "十二万");
  EXPECT_EQ(Utils::GetCurrencyConvert(100100000), "一万零一十万");
  EXPECT_EQ(Utils::GetCurrencyConvert(0), "零");
}

// A letter becomes '@' and its lower case, a digit its syllable with tone number, and other
// characters vanish: "a-b 2!" keeps a, b and 2.
TEST_F(UtilsTextTest, LettersAndDigitsForTheSpeechEngine) {
  const std::pair<const char*, const char*> cases[] = {
      {"A1", "@ayi1"},       {"abc", "@a@b@c"}, {"90", "jiu3ling2"},
      {"a-b 2!", "@a@ber4"}, {"", ""},          {"中1", "yi1"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Utils::GetEnNumTTSText(in), out) << in;
}

// Each recognised syllable appends a decimal digit, in either case, and other text is skipped:
// er4x1wu3 yields 2, then 5, so 25. A leading ling2 adds nothing to the value, and empty text
// gives 0.
TEST_F(UtilsTextTest, DigitSyllablesBackToANumber) {
  const std::pair<const char*, int> cases[] = {
      {"yi1er4san1", 123}, {"er4x1wu3", 25}, {"", 0},        {"YI1ER4", 12},
      {"ling2ba1", 8},     {"yi 1", 1},      {"jiu3abc", 9}, {"qi1qi1qi1", 777},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Utils::GetNumberPinYinToNumber(in), out) << in;
}

}  // namespace

}  // namespace utils_text_test
