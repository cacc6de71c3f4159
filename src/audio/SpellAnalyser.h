#pragma once
// SpellAnalyser: cuts a text written in pinyin syllables with tone digits into the elements the
// built-in syllable synthesiser plays: syllables (or spelled letters), pauses, comma-class and
// period-class punctuation, and sound effects ("#" + audio id + "#"). No state.

#include <optional>
#include <string>
#include <vector>

class SpellAnalyser {
 public:
  struct Element {
    enum Type { Syllable = 0, Pause = 1, Comma = 2, Period = 3, Effect = 4 };
    Type type = Syllable;
    std::string syllable;
    int audioCfgId = 0;
    int addtionalTime = 0;
  };

  // The elements, or nothing when the text holds an illegal character (logged).
  static std::optional<std::vector<Element>> Analyze(const std::string& text);
};
