// Texts by id and the spelling of numbers for speech (static members of Utils).
//
// Display texts keep digits; speech texts get every number spelled in Chinese numerals, since
// the speech engine reads digit strings poorly. Nothing here keeps state.

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/Utils.h"
#include "config/TextTables.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace {

// The index is the digit itself, here and in kDigitSyllables, so the order of both tables must not
// change.
const char* const kDigitWords[10] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
// Each syllable is letters followed by one tone digit. GetNumberPinYinToNumber relies on that
// shape to find where a syllable ends, and compares against these same strings.
const char* const kDigitSyllables[10] = {"ling2", "yi1",  "er4", "san1", "si4",
                                         "wu3",   "liu4", "qi1", "ba1",  "jiu3"};
constexpr const char* kTen = "十";
constexpr const char* kHundred = "百";
constexpr const char* kThousand = "千";
constexpr const char* kTenThousand = "万";
constexpr const char* kHundredMillion = "亿";
constexpr const char* kPoint = "点";

// Internal signal from Format for a malformed text or a missing argument. The public methods catch
// it and raise a standard exception instead, so it does not leave this file.
struct FormatFailure {};

// Replaces "{n}" / "{n,width}" / "{n:format}" placeholders; "{{" and "}}" are single braces.
std::string Format(const std::string& text, const Utils::TextArgs& args) {
  std::string out;
  out.reserve(text.size() + 16);
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    // A closing brace met here belongs to no placeholder, so it must be doubled; a single one
    // fails the whole text.
    if (c == '}') {
      if (i + 1 < n && text[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      throw FormatFailure{};
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < n && text[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    // A placeholder: index, optional ",width", optional ":format", then "}".
    size_t j = i + 1;
    while (j < n && text[j] == ' ') ++j;
    if (j >= n || text[j] < '0' || text[j] > '9') throw FormatFailure{};
    std::uint64_t index = 0;
    while (j < n && text[j] >= '0' && text[j] <= '9') {
      index = index * 10 + static_cast<std::uint64_t>(text[j] - '0');
      // The cap stops a long run of digits from overflowing index; the real range check against
      // args follows once the placeholder is complete.
      if (index > 1000000) throw FormatFailure{};
      ++j;
    }
    while (j < n && text[j] == ' ') ++j;
    long width = 0;
    bool leftAlign = false;
    if (j < n && text[j] == ',') {
      ++j;
      while (j < n && text[j] == ' ') ++j;
      // A minus before the width puts the padding after the value: "{0,-5}" with "ab" gives "ab"
      // and three spaces, "{0,5}" puts the spaces first.
      if (j < n && text[j] == '-') {
        leftAlign = true;
        ++j;
      }
      if (j >= n || text[j] < '0' || text[j] > '9') throw FormatFailure{};
      while (j < n && text[j] >= '0' && text[j] <= '9') {
        width = width * 10 + (text[j] - '0');
        // Limits the padding one placeholder can demand and keeps width well inside the range of
        // long.
        if (width > 100000) throw FormatFailure{};
        ++j;
      }
      while (j < n && text[j] == ' ') ++j;
    }
    std::string format;
    if (j < n && text[j] == ':') {
      ++j;
      while (j < n && text[j] != '}') {
        if (text[j] == '{') throw FormatFailure{};
        format += text[j++];
      }
    }
    if (j >= n || text[j] != '}') throw FormatFailure{};
    // A placeholder without a matching argument fails, while surplus arguments are ignored.
    if (index >= args.size()) throw FormatFailure{};
    std::string value = args[index].Formatted(format);
    // The width is compared with the size in bytes, and a longer value is kept whole, not cut.
    if (static_cast<long>(value.size()) < width) {
      std::string pad(static_cast<size_t>(width) - value.size(), ' ');
      value = leftAlign ? value + pad : pad + value;
    }
    out += value;
    // Leaves i on the closing brace; the loop's own increment then steps past it.
    i = j;
  }
  return out;
}

// Inserts "," between groups of three digits of a run of digits.
std::string GroupThousands(const std::string& digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    out += digits[i];
    // Counting the digits still to come places the commas from the right: in "1234567" they follow
    // 1 (six left) and 4 (three left). The test for more than zero prevents a trailing comma.
    const size_t left = n - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

}  // namespace

// --- Arguments ----------------------------------------------------------------------------------

Utils::TextArg::TextArg(double v) : mText(DoubleText(v)), mKind(Kind::Double), mDouble(v) {}

// Applies one format letter with an optional number, such as D5, X or N2. An unknown letter, a
// malformed number or a letter that does not suit the kind of value returns mText, so a bad format
// does not raise an error here.
std::string Utils::TextArg::Formatted(std::string_view format) const {
  if (format.empty() || mKind == Kind::Text) return mText;
  const char f = format[0];
  // Stays -1 when no number follows the letter, which the F and N cases need to tell "F" (two
  // places) from "F0" (none).
  int digits = -1;
  if (format.size() > 1) {
    digits = 0;
    for (char c : format.substr(1)) {
      // The bound is tested before the next digit is added, so digits cannot grow beyond 999.
      if (c < '0' || c > '9' || digits > 99) return mText;
      digits = digits * 10 + (c - '0');
    }
  }
  char buf[512];
  switch (f) {
    case 'D':
    case 'd': {
      if (mKind != Kind::Integer) return mText;
      const bool neg = mInt < 0;
      // The sign is cut from the text rather than the value negated, because negating the smallest
      // 64-bit integer would overflow. Zeros are then added to the digits alone: -42 with D5 gives
      // "-00042".
      std::string body = neg ? std::to_string(mInt).substr(1) : std::to_string(mInt);
      if (digits > 0 && static_cast<int>(body.size()) < digits)
        body.insert(0, static_cast<size_t>(digits) - body.size(), '0');
      return neg ? "-" + body : body;
    }
    case 'X':
    case 'x': {
      if (mKind != Kind::Integer) return mText;
      // The cast prints a negative value as its 64-bit two's complement, so -1 with X gives
      // sixteen F digits.
      std::snprintf(buf, sizeof buf, f == 'X' ? "%" PRIX64 : "%" PRIx64,
                    static_cast<std::uint64_t>(mInt));
      std::string body = buf;
      if (digits > 0 && static_cast<int>(body.size()) < digits)
        body.insert(0, static_cast<size_t>(digits) - body.size(), '0');
      return body;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      const int places = digits < 0 ? 2 : digits;
      const double v = mKind == Kind::Integer ? static_cast<double>(mInt) : mDouble;
      std::snprintf(buf, sizeof buf, "%.*f", places, v);
      std::string s = buf;
      if (f == 'N' || f == 'n') {
        // The sign is set aside so that grouping sees digits alone: -1234.5 with N1 is split into
        // "1234" and ".5" and becomes "-1,234.5".
        const bool neg = !s.empty() && s[0] == '-';
        if (neg) s.erase(0, 1);
        const size_t dot = s.find('.');
        std::string whole = s.substr(0, dot);
        std::string rest = dot == std::string::npos ? "" : s.substr(dot);
        s = (neg ? "-" : "") + GroupThousands(whole) + rest;
      }
      return s;
    }
    default:
      return mText;
  }
}

// Fifteen significant digits hide binary rounding noise: 0.07 * 100 is stored as slightly more
// than 7 but prints as "7". From 1E+15 upwards the text has an exponent, which GetNumberTTSText
// refuses.
std::string Utils::DoubleText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  std::string s = buf;
  // A negative zero would otherwise show its sign.
  if (s == "-0") s = "0";
  return s;
}

// --- Texts by id --------------------------------------------------------------------------------

std::string Utils::GetString(int id, const TextArgs& args) {
  const cfg::Strings* row = cfg::Strings::Get(id);
  // An unknown id gives an empty text, whereas placeholders that do not fit the arguments raise
  // runtime_error.
  if (row == nullptr) return {};
  try {
    return Format(row->content, args);
  } catch (const FormatFailure&) {
    throw std::runtime_error("wrong args");
  }
}

// Formats a text given directly instead of by id; a failure raises invalid_argument, which carries
// the offending text.
std::string Utils::GetString(const std::string& text, const TextArgs& args) {
  try {
    return Format(text, args);
  } catch (const FormatFailure&) {
    throw std::invalid_argument("bad format text: " + text);
  }
}

std::string Utils::GetTTSText(int id, const TextArgs& args) {
  return GetString(id, args);
}

// Same lookup and error rules as GetString by id, but reads the row's pinyin column, so its
// placeholders must fit the same arguments.
std::string Utils::GetPinyin(int id, const TextArgs& args) {
  const cfg::Strings* row = cfg::Strings::Get(id);
  if (row == nullptr) return {};
  try {
    return Format(row->pinyin, args);
  } catch (const FormatFailure&) {
    throw std::runtime_error("wrong args");
  }
}

// Returns the text untouched, braces included; the overload with args below runs it through the
// formatter.
std::string Utils::GetTTSText(const std::string& text, const std::string&) {
  return text;
}

std::string Utils::GetTTSText(const std::string& text, const std::string&, const TextArgs& args) {
  return GetString(text, args);
}

// --- Spelling of numbers ------------------------------------------------------------------------

std::string Utils::GetNumberTTSText(const std::string& number, bool plain) {
  // Only digits and points: a minus sign, a blank or an exponent is refused (a negative count
  // has no spoken form here; the sentence is said without it).
  int dotCount = 0;
  size_t dotIndex = std::string::npos;
  for (size_t i = 0; i < number.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(number[i]);
    if (c == '.') {
      ++dotCount;
      dotIndex = i;
    } else if (c < '0' || c > '9') {
      // Uses the length of the whole character so that the log does not show a lone first byte of
      // a multi-byte one.
      const size_t len = engine::text::SequenceLength(c);
      engine::Log::Error("[GetNumberTTSText] " + number + " has illegal characters. " +
                         number.substr(i, len));
      return {};
    }
  }

  // Plain mode reads digit by digit, as for years: "2024" becomes 二零二四. It keeps leading zeros
  // and, coming before the check on points, accepts several of them.
  if (plain) {
    std::string out;
    for (char c : number) out += c == '.' ? kPoint : kDigitWords[c - '0'];
    return out;
  }
  if (dotCount > 1) {
    engine::Log::Error("[GetNumberTTSText] " + number + " has more than 1 dots. " +
                       std::to_string(dotCount));
    return {};
  }

  const std::string integer = dotIndex == std::string::npos ? number : number.substr(0, dotIndex);
  // An empty number or one like ".5" raises here, unlike illegal characters, which are logged and
  // give an empty text.
  if (integer.empty()) throw std::invalid_argument("no integer part: " + number);
  const std::int64_t origin = std::stoll(integer);  // raises beyond the 64-bit range

  std::string digits;
  if (origin >= 100000000) {
    digits += get4NumberTTSText(origin / 100000000, origin, 100000000);
    digits += kHundredMillion;
  }
  // The number is spoken in groups of four digits. An all-zero middle group must not leave a stray
  // 万 behind: 100000005 is 一亿零五.
  if (origin % 100000000 > 9999) {
    digits += get4NumberTTSText((origin % 100000000) / 10000, origin, 10000);
    digits += kTenThousand;
  }
  if (origin % 10000 > 0) {
    digits += get4NumberTTSText(origin % 10000, origin, 1);
  } else if (origin == 0) {
    digits += kDigitWords[0];
  }
  if (dotIndex != std::string::npos) {
    digits += kPoint;
    // Decimals are read one at a time, so "12.05" becomes 十二点零五.
    for (size_t i = dotIndex + 1; i < number.size(); ++i) digits += kDigitWords[number[i] - '0'];
  }
  return digits;
}

// Spells one group of up to four digits without its unit, which the caller appends. origin is the
// whole number and scale the value of one unit of this group; together they tell whether anything
// stands above it.
std::string Utils::get4NumberTTSText(std::int64_t number, std::int64_t origin, int scale) {
  if (number > 9999) {
    engine::Log::Error("[get4NumberTTSText] " + std::to_string(number) + " is bigger than 9999.");
    return {};
  }
  const int q = static_cast<int>(number / 1000);
  const int h = static_cast<int>(number / 100 % 10);
  const int t = static_cast<int>(number / 10 % 10);
  const int u = static_cast<int>(number % 10);
  const bool hasHigherGroup = origin / 10000 / scale >= 1;
  std::string out;
  if (q >= 1) {
    out += kDigitWords[q];
    out += kThousand;
  } else if (number % 1000 >= 1 && hasHigherGroup) {
    out += kDigitWords[0];  // joins this group to the higher one: 10005 is 一万零五
  }
  if (h >= 1) {
    out += kDigitWords[h];
    // Fills a gap between thousands and tens or units: 1005 is 一千零五. With no thousands, the branch
    // above has already written any joining zero, so q must be nonzero here to avoid a second one.
    out += kHundred;
  } else if (number % 100 > 0 && q != 0) {
    out += kDigitWords[0];
  }
  if (t >= 1) {
    // Only a number that starts with its tens (10 to 19 as the whole highest group) drops the
    // "一": 15 is 十五 and 100000 is 十万, but 10010 is 一万零一十 and 110 is 一百一十.
    if (!(t == 1 && number <= 19 && !hasHigherGroup)) out += kDigitWords[t];
    // Needed for a gap right after the hundreds, as in 105, 一百零五. If the hundreds are zero too,
    // the zero has been written already.
    out += kTen;
  } else if (u > 0 && h != 0) {
    out += kDigitWords[0];
  }
  if (u != 0) out += kDigitWords[u];
  return out;
}

std::string Utils::GetPercent(double p, bool isTTS) {
  const double product = p * 100;
  if (!isTTS) return DoubleText(product) + "%";
  // Exactly one hundred percent has its own text instead of a spelled number. In speech the
  // percent text comes before the number, in display the sign comes after it.
  if (product == 100) return GetTTSText(TTS_PERCENT) + GetTTSText(TXT_ONE_HUNDRED);
  return GetTTSText(TTS_PERCENT) + GetNumberTTSText(DoubleText(product), false);
}

// Amounts below 100000 are spelled in full. Larger ones are cut to whole ten-thousands, not
// rounded: 129999 passes 十二 to the text.
std::string Utils::GetCurrencyConvert(std::int64_t num) {
  if (num < 100000) return GetNumberTTSText(std::to_string(num), false);
  return GetTTSText(TTS_WAN, {GetNumberTTSText(std::to_string(num / 10000), false)});
}

// Marks each letter with "@" in lower case, turns digits into syllables and drops everything else:
// "A-1" gives "@ayi1".
std::string Utils::GetEnNumTTSText(const std::string& text) {
  std::string out;
  for (char raw : text) {
    char c = raw;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') {
      out += '@';
      out += c;
    } else if (c >= '0' && c <= '9') {
      out += kDigitSyllables[c - '0'];
    }
  }
  return out;
}

// Reverses the digit syllables: letters collect until a tone digit closes the syllable, so
// "er4ling2" gives 2, then 20. A syllable not in the table adds no digit at all, and text without
// a known one gives 0.
std::int32_t Utils::GetNumberPinYinToNumber(const std::string& NumberPinYin) {
  // Unsigned arithmetic: a long run wraps around like a 32-bit integer instead of overflowing.
  std::uint32_t value = 0;
  std::string letters;
  for (char raw : NumberPinYin) {
    char c = raw;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') {
      letters += c;
    } else if (c >= '0' && c <= '9') {
      const std::string syllable = letters + c;
      letters.clear();
      for (int d = 0; d < 10; ++d) {
        if (syllable == kDigitSyllables[d]) {
          value = value * 10u + static_cast<std::uint32_t>(d);
          break;
        }
      }
    }
  }
  return static_cast<std::int32_t>(value);
}
