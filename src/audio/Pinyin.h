#pragma once
// Pinyin: the table from each Chinese character to its pinyin syllable with a tone digit,
// loaded once at start-up from "res/other/pinyin.txt": UTF-8 lines, each a syllable's letters
// ending with its tone digit, followed by the characters read with that syllable.
// One instance (Instance()); Reset() empties it for tests. Main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Pinyin {
 public:
  static Pinyin& Instance();
  static void Reset();

  void Load(const std::vector<std::uint8_t>& bytes);
  void Load(const std::string& text);
  // Known characters replaced by their syllables, others kept; empty until loaded.
  std::string GetPinyin(const std::string& text) const;
  bool txtFileContainHanzi(char16_t c) const;
  bool IsLoaded() const { return mLoaded; }

  std::unordered_map<char16_t, std::int16_t> mDicChar2PinyinIdx;
  std::vector<std::string> mListPinyin;
  bool mLoaded = false;
};
