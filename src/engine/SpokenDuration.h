// How long a text takes to say: the estimate of the speech controller and the silent engine.
//
// The estimate is fitted to espeak-ng's Mandarin voice (the voice both speech engines use for
// the client's texts), for rates of 120 to 450 words per minute. A text is read as the voice
// reads it:
//   - a Han character (or any other letter outside ASCII) is one syllable;
//   - a run of ASCII letters is read as an English word, or spelled letter by letter when it
//     is all capitals or has no vowel ("HP", "Lv");
//   - a run of digits is read as a Chinese number ("1234" is seven syllables: yi qian er bai
//     san shi si), a run of more than eight digits digit by digit, a decimal point as a
//     syllable;
//   - "%" is a word of its own;
//   - a clause mark (comma, full stop, colon, semicolon, question or exclamation mark, in
//     either width, "、" and "。") between spoken parts is a pause, a blank between them a
//     shorter one; at the start or the end they cost nothing;
//   - quotes, brackets, dashes and ellipses are silent; other ASCII signs are named (one
//     spelled letter each);
//   - every text with anything spoken in it has a fixed lead-in.
// Each of these parts costs a + b * 1000 / rate milliseconds, with its own a and b. The fit
// keeps sentences (Han only, mixed with Latin words and numbers, with percents) within 0.75
// to 1.33 of the measured length; single syllables vary more than that in the voice itself
// (at one rate "是" takes half as long as "左"), and their estimate sits in the middle.
#pragma once

#include <string_view>

namespace engine {

// The parts of a text that its spoken length is made of (see above).
struct SpokenParts {
  int han = 0;          // syllables of Han and other non-ASCII letters
  int spelled = 0;      // letters spelled one by one (and named signs)
  int wordLetters = 0;  // letters of words read as words
  int words = 0;
  int numberSyllables = 0;
  int percents = 0;
  int clausePauses = 0;
  int blankPauses = 0;
  bool spoken = false;  // anything at all: the lead-in
};

SpokenParts CountSpokenParts(std::string_view utf8);

// The estimated spoken length in milliseconds at an espeak-ng rate in words per minute
// (clamped to 80..450, espeak-ng's own range).
int SpokenMilliseconds(std::string_view utf8, int wordsPerMinute);
int SpokenMilliseconds(const SpokenParts& parts, int wordsPerMinute);

}  // namespace engine
