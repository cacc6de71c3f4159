/*
 * Parses the syllable text into two linked tables and answers lookups from them. mListPinyin holds
 * each syllable once per accepted line, and mDicChar2PinyinIdx maps a character to its position
 * there. Load must run before GetPinyin gives any text.
 */
#include "audio/Pinyin.h"

#include <memory>

#include "engine/Resets.h"
#include "engine/Text.h"

namespace {
std::unique_ptr<Pinyin>& Current() {
  static std::unique_ptr<Pinyin> p;
  return p;
}
}  // namespace

Pinyin& Pinyin::Instance() {
  auto& p = Current();
  if (!p) p = std::make_unique<Pinyin>();
  return *p;
}

// References obtained from Instance() dangle after this; the next Instance() call makes an empty,
// unloaded table.
void Pinyin::Reset() {
  Current().reset();
}
const engine::Resets::Entry kResetEntry("Pinyin", engine::Resets::kAudio, &Pinyin::Reset);

void Pinyin::Load(const std::vector<std::uint8_t>& bytes) {
  Load(std::string(bytes.begin(), bytes.end()));
}

void Pinyin::Load(const std::string& text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // For "ma1妈吗" the first digit is at 2, so "ma1" becomes the syllable and the characters from 3
    // on map to it. A line without a digit is skipped.
    std::u16string line = engine::text::ToUtf16(std::string_view(text).substr(start, end - start));
    std::size_t digit = std::u16string::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] >= u'0' && line[i] <= u'9') {
        digit = i;
        break;
      }
    }
    // Positions are stored as int16_t, so no syllable is added past position 32766.
    if (digit != std::u16string::npos && mListPinyin.size() < 32767) {
      auto idx = static_cast<std::int16_t>(mListPinyin.size());
      mListPinyin.push_back(engine::text::ToUtf8(line.substr(0, digit + 1)));
      for (std::size_t i = digit + 1; i < line.size(); ++i) {
        // Blanks between the syllable and its characters are layout, not characters.
        if (line[i] == u'\r' || line[i] == u' ' || line[i] == u'\t') continue;
        // A character listed under several syllables keeps the last one read.
        mDicChar2PinyinIdx[line[i]] = idx;
      }
    }
    start = end + 1;
  }
  mLoaded = true;
}

std::string Pinyin::GetPinyin(const std::string& text) const {
  if (!mLoaded) return {};
  std::string out;
  for (char16_t c : engine::text::ToUtf16(text)) {
    auto it = mDicChar2PinyinIdx.find(c);
    if (it != mDicChar2PinyinIdx.end())
      out += mListPinyin[it->second];
    else
      out += engine::text::ToUtf8(std::u16string(1, c));
  }
  return out;
}

bool Pinyin::txtFileContainHanzi(char16_t c) const {
  return mDicChar2PinyinIdx.count(c) > 0;
}
