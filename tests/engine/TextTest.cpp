/*
 * Checks the UTF-8 and UTF-16 conversions and the small string helpers of engine::text against
 * exact results, with many cases at the edges. The decoder is lenient: malformed input yields
 * replacement units or an unintended character, so a result does not show that the input was
 * valid.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/Text.h"

namespace text_test {

namespace {

namespace text = engine::text;

TEST(TextTest, Utf8DecodesToUtf16UnitsAndMalformedBytesBecomeOneReplacementEach) {
  struct Case {
    const char* what;
    std::string utf8;
    std::u16string units;
  };
  // The four-byte case is U+1D11E: less 0x10000 it is 0xD11E, whose top ten bits give 0xD834 and
  // low ten 0xDD1E. In the unchecked case 0xC3 gives 3 << 6 = 0xC0 and 0x61 & 0x3F adds 0x21,
  // hence 0xE1.
  const std::vector<Case> cases = {
      {"one to four bytes",
       "a\xC3\xA9\xE4\xB8\xAD\xF0\x9D\x84\x9E",
       {u'a', 0xE9, 0x4E2D, 0xD834, 0xDD1E}},
      // \x61 is "a".
      {"stray continuation byte", "\x80\x61", {0xFFFD, u'a'}},
      {"byte that starts no sequence", "\xF8\x61\xFF", {0xFFFD, u'a', 0xFFFD}},
      {"sequence cut off by the end", "\xE4\xB8", {0xFFFD, 0xFFFD}},
      {"continuation bytes are not checked", "\xC3\x61", {0xE1}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::ToUtf16(c.utf8), c.units) << c.what;
    EXPECT_EQ(text::Utf16Length(c.utf8), c.units.size()) << c.what;
  }
}

TEST(TextTest, Utf16BackToUtf8JoinsSurrogatePairsAndKeepsALoneOne) {
  const std::string valid = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9D\x84\x9E";
  EXPECT_EQ(text::ToUtf8(text::ToUtf16(valid)), valid);
  EXPECT_EQ(text::ToUtf8(std::u16string(1, 0xD800)), "\xED\xA0\x80");
  EXPECT_EQ(text::SequenceLength(0x41), 1u);
  EXPECT_EQ(text::SequenceLength(0x80), 1u);
  EXPECT_EQ(text::SequenceLength(0xC3), 2u);
  EXPECT_EQ(text::SequenceLength(0xE4), 3u);
  // A length read from the lead byte, not a validity check: 0xFF gives 4 here, yet ToUtf16 turns
  // it into one replacement unit.
  EXPECT_EQ(text::SequenceLength(0xFF), 4u);
}

TEST(TextTest, TrimBlanksAndAsciiCase) {
  EXPECT_EQ(text::Trim(" \t a b \r\n\v\f"), "a b");
  EXPECT_EQ(text::Trim(" \t "), "");
  EXPECT_TRUE(text::IsBlank(""));
  EXPECT_TRUE(text::IsBlank(" \n"));
  EXPECT_FALSE(text::IsBlank(" x "));
  EXPECT_EQ(text::ToLower("Res/UI\xC3\x84.AB"), "res/ui\xC3\x84.ab") << "non-ASCII bytes stay";
  EXPECT_TRUE(text::EqualsIgnoreCase("Content-Length", "content-LENGTH"));
  EXPECT_FALSE(text::EqualsIgnoreCase("http", "https"));
}

TEST(TextTest, ParseIntTakesBlanksAndASignWithin32Bits) {
  struct Case {
    std::u16string in;
    bool ok;
    int value;
  };
  // A leading vertical tab is refused here although Trim strips it.
  const std::vector<Case> cases = {
      {u" 12\r\n", true, 12},    {u"+7", true, 7},  {u"-2147483648", true, INT_MIN},
      {u"2147483648", false, 0}, {u"1a", false, 0}, {u"", false, 0},
      {u"\v1", false, 0},        {u"-", false, 0},  {u"99999999999", false, 0},
  };
  for (const auto& c : cases) {
    int v = 0;
    EXPECT_EQ(text::ParseInt(c.in, v), c.ok) << text::ToUtf8(c.in);
    // After a failure v is not checked, so its value then is not guaranteed by this test.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << text::ToUtf8(c.in);
    }
  }
}

TEST(Text, NeutralisedTextHoldsNoSoundMarkerAndKeepsTheRest) {
  const std::pair<const char*, const char*> cases[] = {
      {"#12#", "＃12＃"}, {"侠客#7#x#", "侠客＃7＃x＃"}, {"小明", "小明"}, {"", ""}, {"##", "＃＃"}};
  // Each ASCII # becomes a full-width one, paired or not: "#7#x#" has three.
  for (const auto& [in, out] : cases) EXPECT_EQ(text::NeutraliseSoundMarkers(in), out) << in;
}

}  // namespace

}  // namespace text_test
