/*
 * Follows pinyin speech from text to sound: cutting a text into elements, estimating its length,
 * playing it syllable by syllable, and turning Chinese characters into the pinyin such texts are
 * made of. The analyser's result is written out as a short string so that cases fit in a table.
 * The pinyin table is a shared instance that tests load themselves.
 */
#include <gtest/gtest.h>

#include "AudioTestEnv.h"
#include "audio/Pinyin.h"
#include "audio/SpellAnalyser.h"

namespace synthesiser_test {

namespace {

using E = SpellAnalyser::Element;

// A rejected text reads "none", while an accepted one without elements would read as an empty
// string. Extra time shows only when it is not 0, as in "a+150".
std::string Describe(const std::optional<std::vector<E>>& elements) {
  if (!elements) return "none";
  std::string out;
  for (const auto& e : *elements) {
    if (!out.empty()) out += " ";
    switch (e.type) {
      case E::Syllable:
        out += e.syllable + (e.addtionalTime ? "+" + std::to_string(e.addtionalTime) : "");
        break;
      case E::Pause:
        out += "|";
        break;
      case E::Comma:
        out += ",";
        break;
      case E::Period:
        out += ".";
        break;
      case E::Effect:
        out += "#" + std::to_string(e.audioCfgId);
        break;
    }
  }
  return out;
}

class SynthesiserTest : public AudioFixture {};

TEST_F(SynthesiserTest, TheAnalyserCutsTextsIntoElements) {
  struct Case {
    const char* text;
    const char* elements;
  };
  // A marker that is unclosed or not a number is dropped and the rest is kept. A foreign
  // character, a lone digit, a bare "@" or a syllable without its tone digit rejects the whole
  // text.
  const Case cases[] = {
      {"Ni3 Hao3", "ni3 hao3"},
      {"ni3,hao3。", "ni3 , hao3 ."},
      {"@a@b", "a+150 b+150"},
      {"wo3#7#ni3", "wo3 #7 ni3"},
      {"ni3|hao3", "ni3 | hao3"},
      {"ni3#x#hao3", "ni3 hao3"},
      {"ni3#7", "ni3"},
      {"ni3好", "none"},
      {"ni3 5", "none"},
      {"ni3@", "none"},
      {"ni", "none"},
      {"n-i3", "none"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Describe(SpellAnalyser::Analyze(c.text)), c.elements) << c.text;
  EXPECT_TRUE(log->Contains("has illegal characters. "));
  EXPECT_TRUE(log->Contains("string to effect id  error .x"));
}

TEST_F(SynthesiserTest, TheEstimateAddsTheWaitOfEachElement) {
  // Two syllables of 300 ms, a comma of 200 and a period of 400 make 1200 ms. Rejected and empty
  // texts both give 0.
  EXPECT_EQ(ac->Analyze("ni3,hao3。"), 2 * 300 + 200 + 400);
  EXPECT_EQ(ac->Analyze("@a@b"), 2 * (300 + 150));
  EXPECT_EQ(ac->Analyze("ni3好"), 0);
  EXPECT_EQ(ac->Analyze(""), 0);
}

TEST_F(SynthesiserTest, SimpleSynthesisPlaysSyllablesDucksAndFinishes) {
  auto info = tts->SimpleSynthesis("wo3#7#ni3", TTSController::Normal);
  ASSERT_TRUE(info->succeed);
  // The effect adds nothing to the estimate, although playback waits 200 ms after it: the second
  // syllable starts near 0.5 s and ends near 0.8 s.
  EXPECT_EQ(info->duration, 300 + 0 + 300);
  EXPECT_EQ(ac->CurrentSynthesisId(), info->id);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]->path, "res/platform/audio/sound/synthesis/wo3.ab|wo3.wav");
  RunFor(0.35);  // after the syllable time the effect plays
  EXPECT_EQ(LiveIds(), std::vector<int>{7});
  RunFor(0.25);  // the comma time after the effect, then the next syllable
  // The effect's clip is the second load, which puts the second syllable at index 2.
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[2]->path, "res/platform/audio/sound/synthesis/ni3.ab|ni3.wav");
  EXPECT_LT(ac->FadingMinorVolume(), 0.f);  // the minor group is ducked meanwhile
  RunFor(0.4);
  EXPECT_TRUE(info->finished);
  EXPECT_TRUE(ac->CurrentSynthesisId().empty());
}

TEST_F(SynthesiserTest, PinyinMapsKnownCharactersAndKeepsTheOthers) {
  Pinyin::Instance().Load(std::string("ni3你妳\nhao3好\nwo3我\nno digit here\nhao4好\n"));
  EXPECT_TRUE(Pinyin::Instance().IsLoaded());
  EXPECT_EQ(Pinyin::Instance().GetPinyin("你好吗"), "ni3hao4吗");  // a later line wins
  EXPECT_TRUE(Pinyin::Instance().txtFileContainHanzi(u'妳'));
  EXPECT_FALSE(Pinyin::Instance().txtFileContainHanzi(u'吗'));
  // The line without a digit adds no entry.
  EXPECT_EQ(Pinyin::Instance().mListPinyin.size(), 4u);
}

TEST_F(SynthesiserTest, PinyinIsEmptyUntilLoaded) {
  // Before loading even the input is not passed through, unlike an unknown character after
  // loading. This needs an instance that no earlier test has left loaded.
  EXPECT_EQ(Pinyin::Instance().GetPinyin("你"), "");
}

}  // namespace

namespace {

TEST_F(SynthesiserTest, BlanksAfterTheToneDigitAreNotCharacters) {
  // Puts a space, a tab and a carriage return around the characters; none may become an entry, and
  // the space in the looked-up text is copied as it is.
  Pinyin::Instance().Load(std::string("a1 啊阿\r\nhao3\t好\n"));
  EXPECT_FALSE(Pinyin::Instance().txtFileContainHanzi(u' '));
  EXPECT_EQ(Pinyin::Instance().GetPinyin("阿 好"), "a1 hao3");
}

}  // namespace

}  // namespace synthesiser_test
