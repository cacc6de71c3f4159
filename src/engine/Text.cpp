/*
 * Trims, compares, converts and parses text by byte or unit values alone, without the locale. All
 * decoding of UTF-8 goes through one function that moves the caller's index by at least one byte
 * per call, so the loops built on it end on any input. The UTF-16 length is counted with that same
 * decoder, so it equals the size of the converted string without building it.
 */
#include "engine/Text.h"

namespace engine::text {

namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string_view Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(kBlanks);
  // Nothing but blanks gives an empty view at the end of `s`, which still points into the caller's
  // text.
  if (b == std::string_view::npos) return s.substr(s.size());
  return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

bool IsBlank(std::string_view s) {
  return Trim(s).empty();
}

std::string ToLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// `i` must be below the size of `s`, since the byte there is read before anything is checked.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  const std::size_t len = SequenceLength(c);
  if (c < 0x80) {
    ++i;
    return c;
  }
  if (c < 0xC0 || c >= 0xF8 || len > s.size() - i) {
    ++i;
    return 0xFFFD;
  }
  // The shift drops the length bits of the lead byte. For E4 BD A0 the mask is 0F, which leaves 4,
  // and the two continuation bytes make it 4F60.
  char32_t cp = c & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
  i += len;
  return cp;
}

std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t cp = DecodeUtf8(s, i);
    if (cp >= 0x10000) {
      // U+1F600 leaves F600 here, whose upper ten bits give D83D and lower ten bits DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::size_t Utf16Length(std::string_view s) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < s.size()) units += DecodeUtf8(s, i) >= 0x10000 ? 2 : 1;
  return units;
}

bool ParseInt(std::u16string_view s, int& out) {
  std::size_t i = 0, n = s.size();
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (i < n && blank(s[i])) ++i;
  bool neg = false;
  if (i < n && (s[i] == u'-' || s[i] == u'+')) neg = s[i++] == u'-';
  std::size_t start = i;
  long long v = 0;
  while (i < n && s[i] >= u'0' && s[i] <= u'9') {
    v = v * 10 + (s[i] - u'0');
    // The bound is one above the largest int, so that "-2147483648" gets through; the range check
    // after the sign is applied refuses the positive one. Stopping here also keeps a long digit
    // run from overflowing v.
    if (v > 2147483648LL) return false;
    ++i;
  }
  if (i == start) return false;
  while (i < n && blank(s[i])) ++i;
  if (i != n) return false;
  if (neg) v = -v;
  if (v > 2147483647LL || v < -2147483648LL) return false;
  out = static_cast<int>(v);
  return true;
}

std::string NeutraliseSoundMarkers(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  // Going byte by byte is enough: the bytes of longer UTF-8 characters are all 0x80 or above, so
  // none of them equals '#'.
  for (char c : s) {
    if (c == '#')
      out += "\xEF\xBC\x83";  // U+FF03 FULLWIDTH NUMBER SIGN
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace engine::text
