// Spoken-length estimate; see SpokenDuration.h.
#include "engine/SpokenDuration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Text.h"

namespace engine {

namespace {

// Full-width ASCII forms, the ideographic comma, full stop and space as their ASCII
// counterparts: the voice reads them alike.
char32_t Fold(char32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFEE0;
  if (c == 0x3001) return U',';
  if (c == 0x3002) return U'.';
  if (c == 0x3000) return U' ';
  return c;
}

bool IsAsciiLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}
bool IsClauseMark(char32_t c) {
  return c == U',' || c == U'.' || c == U';' || c == U':' || c == U'!' || c == U'?';
}
bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n' || c == U'\f' || c == U'\v';
}
// Quoting, bracketing and dashes, general punctuation (dashes, curly quotes, the ellipsis) and
// the CJK marks (book-title brackets and the like), and control characters: not spoken.
bool IsSilent(char32_t c) {
  static constexpr std::u32string_view kAscii = U"\"'()[]<>{}-_`~";
  if (c < 0x20 || kAscii.find(c) != std::u32string_view::npos) return true;
  return (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) ||
         (c >= 0xFE30 && c <= 0xFE4F);
}

// Syllables of a digit run read as a Chinese number: digit words and place words (shi, bai,
// qian; wan and yi for groups of four), one "ling" for a run of zeros inside, no "yi" before a
// leading ten. More than eight digits are read one by one.
int NumberSyllables(std::u32string_view digits) {
  if (digits.size() > 8) return static_cast<int>(digits.size());
  while (digits.size() > 1 && digits.front() == U'0') digits.remove_prefix(1);
  if (digits == U"0") return 1;
  int syllables = 0;
  const std::size_t groups = (digits.size() + 3) / 4;
  std::size_t first = digits.size() - (groups - 1) * 4;  // digits of the leading group
  std::size_t at = 0;
  bool anyBefore = false;
  for (std::size_t g = 0; g < groups; ++g) {
    std::size_t len = g == 0 ? first : 4;
    bool zero = false, any = false;
    for (std::size_t i = 0; i < len; ++i) {
      char32_t d = digits[at + i];
      std::size_t place = len - 1 - i;
      if (d == U'0') {
        zero = true;
        continue;
      }
      if (zero && (any || anyBefore)) ++syllables;  // ling
      zero = false;
      any = true;
      if (!(d == U'1' && place == 1 && i == 0 && g == 0)) ++syllables;
      if (place > 0) ++syllables;
    }
    if (g + 1 < groups && any) ++syllables;  // wan
    anyBefore = anyBefore || any;
    at += len;
  }
  return syllables;
}

// Milliseconds of one part: a + b * 1000 / rate.
struct Cost {
  double a, b;
  double At(double perRate) const { return a + b * perRate; }
};
// Fitted to espeak-ng 1.51's Mandarin voice, both variants the engines use, at 127 to 427
// words per minute (the rates of the speeds of both engines).
constexpr Cost kHan{31.7, 61.1};
constexpr Cost kSpelled{-8.0, 39.3};
constexpr Cost kWordLetter{12.1, 7.4};
constexpr Cost kWord{-12.0, 6.8};
constexpr Cost kNumberSyllable{-12.5, 38.3};
constexpr Cost kPercent{89.1, 54.3};
constexpr Cost kClausePause{-47.5, 36.9};
constexpr Cost kBlankPause{-15.0, 16.4};
constexpr Cost kLeadIn{-24.5, 13.8};

}  // namespace

SpokenParts CountSpokenParts(std::string_view utf8) {
  std::u32string t;
  for (std::size_t i = 0; i < utf8.size();) t.push_back(Fold(text::DecodeUtf8(utf8, i)));
  SpokenParts p;
  enum class Gap { None, Blank, Clause } gap = Gap::None;
  auto spoken = [&] {
    if (p.spoken && gap == Gap::Clause) ++p.clausePauses;
    if (p.spoken && gap == Gap::Blank) ++p.blankPauses;
    gap = Gap::None;
    p.spoken = true;
  };
  const std::size_t n = t.size();
  std::size_t i = 0;
  while (i < n) {
    char32_t c = t[i];
    if (IsAsciiLetter(c)) {
      std::size_t j = i;
      bool lower = false, vowel = false;
      while (j < n && IsAsciiLetter(t[j])) {
        char32_t l = t[j] | 0x20;
        lower = lower || (t[j] >= U'a' && t[j] <= U'z');
        vowel = vowel || l == U'a' || l == U'e' || l == U'i' || l == U'o' || l == U'u' || l == U'y';
        ++j;
      }
      spoken();
      int len = static_cast<int>(j - i);
      if (!lower || !vowel) {
        p.spelled += len;
      } else {
        p.wordLetters += len;
        ++p.words;
      }
      i = j;
      continue;
    }
    if (IsDigit(c)) {
      std::size_t j = i;
      while (j < n && IsDigit(t[j])) ++j;
      spoken();
      p.numberSyllables += NumberSyllables(std::u32string_view(t).substr(i, j - i));
      // A decimal point between digits is spoken, the digits after it one by one.
      while (j + 1 < n && t[j] == U'.' && IsDigit(t[j + 1])) {
        std::size_t k = j + 1;
        while (k < n && IsDigit(t[k])) ++k;
        p.numberSyllables += 1 + static_cast<int>(k - j - 1);
        j = k;
      }
      i = j;
      continue;
    }
    ++i;
    if (c == U'%') {
      spoken();
      ++p.percents;
    } else if (IsClauseMark(c)) {
      gap = Gap::Clause;
    } else if (IsBlank(c)) {
      if (gap == Gap::None) gap = Gap::Blank;
    } else if (IsSilent(c)) {
      // not spoken
    } else if (c < 0x80) {
      spoken();  // another sign, named
      ++p.spelled;
    } else {
      spoken();
      ++p.han;
    }
  }
  return p;
}

int SpokenMilliseconds(const SpokenParts& p, int wordsPerMinute) {
  if (!p.spoken) return 0;
  const double perRate = 1000.0 / std::clamp(wordsPerMinute, 80, 450);
  double ms = kLeadIn.At(perRate) + p.han * kHan.At(perRate) + p.spelled * kSpelled.At(perRate) +
              p.wordLetters * kWordLetter.At(perRate) + p.words * kWord.At(perRate) +
              p.numberSyllables * kNumberSyllable.At(perRate) + p.percents * kPercent.At(perRate) +
              p.clausePauses * kClausePause.At(perRate) + p.blankPauses * kBlankPause.At(perRate);
  return std::max(1, static_cast<int>(std::lround(ms)));
}

int SpokenMilliseconds(std::string_view utf8, int wordsPerMinute) {
  return SpokenMilliseconds(CountSpokenParts(utf8), wordsPerMinute);
}

}  // namespace engine
