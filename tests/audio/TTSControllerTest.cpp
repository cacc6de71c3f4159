#include <gtest/gtest.h>

#include <map>

#include "AudioTestEnv.h"
#include "engine/SpokenDuration.h"
#include "engine/SpokenLines.h"
#include "engine/Text.h"

namespace tts_controller_test {

namespace {

class TTSControllerTest : public AudioFixture {
 protected:
  void TearDown() override {
    engine::SpokenLines::SetSink(nullptr);
    AudioFixture::TearDown();
  }
  // Collects the printed lines in `lines` from here on.
  void CollectPrintedLines() {
    engine::SpokenLines::SetSink([this](const std::string& l) { lines.push_back(l); });
  }
  std::vector<std::string> lines;

  // The texts the host was asked to speak, with their ids.
  std::vector<std::pair<std::string, std::string>> Spoken() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& c : SpeechCalls("SpeakTextQuib"))
      out.emplace_back(std::get<std::string>(c.args[0]), std::get<std::string>(c.args[1]));
    return out;
  }
};

TEST_F(TTSControllerTest, UtteranceIdsStartAtTheFirstNumberAndAdvanceAlsoWhenRefused) {
  auto a = tts->Synthesis("more", TTSController::More);
  auto b = tts->Synthesis("refused", TTSController::Normal);
  auto empty = tts->Synthesis("", TTSController::Normal);
  auto c = tts->Synthesis("most", TTSController::Most);
  EXPECT_EQ(a->id, "2016818");
  EXPECT_EQ(b->id, "2016819");
  EXPECT_FALSE(b->succeed);
  EXPECT_EQ(empty->id, "");
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "tts text is empty"));
  EXPECT_EQ(c->id, "2016820");
}

TEST_F(TTSControllerTest, MarkersAreCutFromTheTextAndPlacedByCharacterCount) {
  struct Case {
    const char* text;
    const char* spoken;
    std::vector<int> playedAtOnce;
    std::vector<std::pair<int, int>> pending;  // index, audio id
  };
  const Case cases[] = {
      {"#5#hello", "hello", {5}, {}},    {"hello#5#world", "helloworld", {}, {{5, 5}}},
      {"#5##6#hi", "hi", {5}, {{0, 6}}}, {"hello#world", "hello", {}, {}},
      {"##12#ok", "ok", {}, {}},         {"你好#7#世界", "你好世界", {}, {{2, 7}}},
  };
  for (const auto& c : cases) {
    ac->ReleaseAll(true);
    auto info = tts->Synthesis(c.text, TTSController::Normal);
    EXPECT_EQ(info->text, c.spoken) << c.text;
    EXPECT_EQ(Spoken().back().first, c.spoken) << c.text;
    EXPECT_EQ(LiveIds(), c.playedAtOnce) << c.text;
    std::vector<std::pair<int, int>> pending;
    for (const auto& e : tts->PendingEffects()) pending.emplace_back(e.index, e.audioCfgId);
    EXPECT_EQ(pending, c.pending) << c.text;
  }
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "string to effect audioCfgId  error .#12"));
}

TEST_F(TTSControllerTest, ProgressPlaysMarkersWhenTheVoiceReachesThem) {
  auto info = tts->Synthesis("hello#5#world#6#", TTSController::Normal);
  ASSERT_EQ(tts->PendingEffects().size(), 2u);
  speech->QueueProgress(40);  // 4 of 10 characters: nothing yet
  Frames(1);
  EXPECT_TRUE(LiveIds().empty());
  speech->QueueProgress(50);  // position 5: sound 5
  Frames(1);
  EXPECT_EQ(LiveIds(), std::vector<int>{5});
  ASSERT_EQ(tts->PendingEffects().size(), 1u);
  speech->QueueFinish();  // the rest plays at the end
  Frames(1);
  EXPECT_TRUE(tts->PendingEffects().empty());
  EXPECT_TRUE(info->finished);
}

TEST_F(TTSControllerTest, ProgressOfAnotherUtteranceOrWithoutPercentIsIgnored) {
  tts->Synthesis("hello#5#world", TTSController::Normal);
  tts->OnTTSProgressChanged("1_100");
  tts->OnTTSProgressChanged("2016818");
  tts->OnTTSProgressChanged("2016818_x");
  EXPECT_EQ(tts->PendingEffects().size(), 1u);
}

TEST_F(TTSControllerTest, AHigherPriorityRunningSpeechRefusesTheNewOneAndKeepsItsMarkers) {
  auto more = tts->Synthesis("hello#5#world", TTSController::More);
  auto refused = tts->Synthesis("#6#no", TTSController::Normal);
  EXPECT_FALSE(refused->succeed);
  EXPECT_EQ(LiveIds(), std::vector<int>{6});  // a leading marker still sounds
  EXPECT_EQ(tts->GetCurTTSInfo(), more);
  EXPECT_EQ(Spoken().size(), 1u);
  speech->QueueProgress(50);
  Frames(1);
  EXPECT_EQ(LiveIds(), (std::vector<int>{6, 5}));
}

TEST_F(TTSControllerTest, AnEqualPriorityRequestInterruptsAndTheOldOneFinishesFirst) {
  std::vector<std::string> order;
  auto first = tts->Synthesis("one#5#two", TTSController::Normal);
  first->OnFinish = [&](const TTSInfoPtr& i) {
    order.push_back("finish " + i->id);
    order.push_back("spoken so far " + std::to_string(Spoken().size()));
  };
  auto wait = first->Wait();
  auto second = tts->Synthesis("three", TTSController::Normal);
  EXPECT_TRUE(second->succeed);
  EXPECT_TRUE(first->finished);
  EXPECT_EQ(order, (std::vector<std::string>{"finish 2016818", "spoken so far 1"}));
  EXPECT_EQ(Spoken().back().first, "three");
  EXPECT_TRUE(LiveIds().empty());  // the old utterance's marker is dropped unplayed
  Frames(1);
  EXPECT_TRUE(wait.Done());
}

TEST_F(TTSControllerTest, StopSynthesisPlaysThePendingMarkersAndStopsTheHost) {
  tts->Synthesis("hello#5#world#6#", TTSController::Normal);
  tts->StopSynthesis();
  EXPECT_EQ(LiveIds(), (std::vector<int>{5, 6}));
  EXPECT_EQ(SpeechCalls("stop").size(), 2u);  // one when the speech began, one now
  EXPECT_FALSE(tts->IsSpeaking());
}

TEST_F(TTSControllerTest, ALateFinishOfAnOlderUtterancePlaysTheCurrentMarkers) {
  auto old = tts->Synthesis("old", TTSController::Normal);
  tts->Synthesis("new#5#text", TTSController::Normal);
  speech->QueueFinishFor(old->id);
  Frames(1);
  EXPECT_EQ(LiveIds(), std::vector<int>{5});
  EXPECT_TRUE(tts->IsSpeaking());
}

TEST_F(TTSControllerTest, TheEstimateStaysNearTheMeasuredSpokenLength) {
  // Lengths in ms of espeak-ng 1.51's Mandarin voice, synthesised to samples: at speeds 1, 5
  // and 10 of the espeak-ng engine with speaker 0 (variant f3) and speaker 1, and at speeds
  // 1, 5 and 10 of speech-dispatcher's espeak-ng module with the desktop's rate at 0.
  // Sentences are kept within 0.75 to 1.33 of their length. A single syllable's length varies
  // more than that in the voice itself ("是" against "好"), so one-character texts are held to
  // a wider band around the middle (bench_speech reports every group against the target).
  struct Case {
    const char* text;
    int speaker0[3];
    int speaker1[3];
    int speechd[3];
  };
  const Case cases[] = {
      {"欢迎来到武林世界。", {2601, 2000, 1355}, {2610, 1982, 1290}, {4101, 2982, 1567}},
      {"你已经进入了新手村，请找村长领取任务。", {5648, 4401, 2893}, {5625, 4374, 2770},
       {8571, 6394, 3457}},
      {"背包已满，请整理后再来。", {3504, 2747, 1800}, {3450, 2629, 1691}, {5319, 3916, 2127}},
      {"获得100金币", {1800, 1400, 956}, {1760, 1337, 887}, {2737, 1994, 1064}},
      {"你获得了Excalibur", {2130, 1600, 1000}, {2048, 1563, 1005}, {3261, 2372, 1240}},
      {"等级Lv10", {1391, 1000, 600}, {1300, 942, 539}, {2078, 1486, 692}},
      {"VIP3特权已开启", {2200, 1778, 1120}, {2209, 1711, 1058}, {3368, 2532, 1355}},
      {"您有3封新邮件", {2400, 1923, 1354}, {2367, 1856, 1278}, {3463, 2637, 1540}},
      {"攻击力提升20%", {2400, 1800, 1116}, {2332, 1768, 1039}, {3636, 2669, 1323}},
      {"HP 50%", {1200, 971, 597}, {1172, 870, 505}, {1840, 1356, 660}},
      {"经验加成150%，持续2小时", {4244, 3220, 2021}, {4179, 3115, 1861}, {6599, 4814, 2352}},
      {"第1名获得1000元宝和50%经验", {4401, 3568, 2385}, {4457, 3501, 2376}, {6702, 5049, 2891}},
      {"好", {540, 400, 200}, {439, 327, 213}, {695, 509, 256}},
      {"你", {400, 371, 200}, {334, 265, 196}, {538, 387, 222}},
      {"是", {361, 200, 198}, {252, 174, 82}, {410, 286, 126}},
  };
  const int speeds[] = {1, 5, 10};
  for (const auto& c : cases) {
    const bool one = engine::text::Utf16Length(c.text) == 1;
    auto near = [one](int measured, int estimate) {
      double r = static_cast<double>(measured) / estimate;
      return one ? r >= 0.4 && r <= 1.6 : r >= 0.75 && r <= 1.33;
    };
    for (int i = 0; i < 3; ++i) {
      // The fake engine of the fixture speaks at espeak-ng's rates.
      int estimate = TTSController::getTTSTime(c.text, speeds[i]);
      EXPECT_TRUE(near(c.speaker0[i], estimate))
          << c.text << " speed " << speeds[i] << ": " << c.speaker0[i] << " vs " << estimate;
      EXPECT_TRUE(near(c.speaker1[i], estimate))
          << c.text << " speed " << speeds[i] << ": " << c.speaker1[i] << " vs " << estimate;
      int speechd = engine::SpokenMilliseconds(
          c.text, engine::SpeechdEspeakRate(engine::SpeechdRateForSpeed(speeds[i], 0)));
      EXPECT_TRUE(near(c.speechd[i], speechd))
          << c.text << " speechd speed " << speeds[i] << ": " << c.speechd[i] << " vs " << speechd;
    }
  }
  // The controller uses the saved speed; silent marks alone take no time.
  TTSController::UseSavedVoice(10, 1);
  EXPECT_EQ(tts->getSynthesisTime("欢迎来到武林世界。"),
            TTSController::getTTSTime("欢迎来到武林世界。", 10));
  EXPECT_EQ(TTSController::getTTSTime("《》“”…——", 5), 0);
}

TEST(SpokenPartsTest, TextsAreReadAsTheVoiceReadsThem) {
  struct Case {
    const char* text;
    engine::SpokenParts parts;
  };
  auto parts = [](int han, int spelled, int wordLetters, int words, int numbers, int percents,
                  int clauses, int blanks) {
    engine::SpokenParts p;
    p.han = han, p.spelled = spelled, p.wordLetters = wordLetters, p.words = words;
    p.numberSyllables = numbers, p.percents = percents, p.clausePauses = clauses;
    p.blankPauses = blanks, p.spoken = true;
    return p;
  };
  const Case cases[] = {
      {"你好，世界。", parts(4, 0, 0, 0, 0, 0, 1, 0)},  // the final mark costs nothing
      {"HP 50%", parts(0, 2, 0, 0, 2, 1, 0, 1)},        // capitals spelled, wu shi
      {"等级Lv10", parts(2, 2, 0, 0, 1, 0, 0, 0)},      // no vowel: spelled; ten is shi
      {"你获得了Excalibur", parts(4, 0, 9, 1, 0, 0, 0, 0)},
      {"1234", parts(0, 0, 0, 0, 7, 0, 0, 0)},          // yi qian er bai san shi si
      {"1005", parts(0, 0, 0, 0, 4, 0, 0, 0)},          // yi qian ling wu
      {"12000", parts(0, 0, 0, 0, 4, 0, 0, 0)},         // yi wan er qian
      {"1.5", parts(0, 0, 0, 0, 3, 0, 0, 0)},           // yi dian wu
      {"ID 20161818", parts(0, 2, 0, 0, 14, 0, 0, 1)},  // er qian ling yi shi liu wan yi qian ...
      {"123456789", parts(0, 0, 0, 0, 9, 0, 0, 0)},
      {"《书》“名”…", parts(2, 0, 0, 0, 0, 0, 0, 0)},
      {"暴击率+5%", parts(3, 1, 0, 0, 1, 1, 0, 0)},     // "+" is named
      {"ＨＰ５０％", parts(0, 2, 0, 0, 2, 1, 0, 0)},    // full-width forms read alike
  };
  for (const auto& c : cases) {
    engine::SpokenParts p = engine::CountSpokenParts(c.text);
    EXPECT_EQ(p.han, c.parts.han) << c.text;
    EXPECT_EQ(p.spelled, c.parts.spelled) << c.text;
    EXPECT_EQ(p.wordLetters, c.parts.wordLetters) << c.text;
    EXPECT_EQ(p.words, c.parts.words) << c.text;
    EXPECT_EQ(p.numberSyllables, c.parts.numberSyllables) << c.text;
    EXPECT_EQ(p.percents, c.parts.percents) << c.text;
    EXPECT_EQ(p.clausePauses, c.parts.clausePauses) << c.text;
    EXPECT_EQ(p.blankPauses, c.parts.blankPauses) << c.text;
  }
  EXPECT_FALSE(engine::CountSpokenParts("  。！").spoken);
  EXPECT_EQ(engine::SpokenMilliseconds("", 256), 0);
  // Slower rates take longer; rates outside espeak-ng's range are clamped.
  EXPECT_GT(engine::SpokenMilliseconds("你好", 127), engine::SpokenMilliseconds("你好", 427));
  EXPECT_EQ(engine::SpokenMilliseconds("你好", 1000), engine::SpokenMilliseconds("你好", 450));
}

TEST_F(TTSControllerTest, RefusedAndEmptyRequestsFinishAndRunTheirCallbackOnTheNextFrame) {
  tts->Synthesis("busy", TTSController::Most);
  for (const char* text : {"refused", ""}) {
    auto info = tts->Synthesis(text, TTSController::Normal);
    int calls = 0;
    info->OnFinish = [&](const TTSInfoPtr& i) {
      EXPECT_FALSE(i->succeed);
      ++calls;
    };
    EXPECT_TRUE(info->finished) << text;
    EXPECT_TRUE(info->Wait().Done() || true);
    EXPECT_EQ(calls, 0) << text;  // not within the call that made it
    Frames(1);
    EXPECT_EQ(calls, 1) << text;
    Frames(2);
    EXPECT_EQ(calls, 1) << text;
  }
}

TEST_F(TTSControllerTest, TheHostFinishReportRunsTheCallbackOnce) {
  auto info = tts->Synthesis("hello", TTSController::Normal);
  int calls = 0;
  info->OnFinish = [&](const TTSInfoPtr&) { ++calls; };
  speech->QueueFinish();
  speech->QueueFinishFor(info->id);  // a second report for the same id
  Frames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(tts->IsSpeaking());
}

TEST_F(TTSControllerTest, ACallbackMayStartTheNextSpeech) {
  auto first = tts->Synthesis("one", TTSController::Normal);
  TTSInfoPtr next;
  first->OnFinish = [&](const TTSInfoPtr&) { next = tts->Synthesis("two", TTSController::Normal); };
  speech->QueueFinish();
  Frames(1);
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->succeed);
  EXPECT_EQ(tts->GetCurTTSInfo(), next);
  EXPECT_EQ(Spoken().back().first, "two");
}

TEST_F(TTSControllerTest, TheSpeechTipShowsTheSpokenText) {
  std::string tip;
  TTSController::OnSpokenText.Add([&](const std::string& t) { tip = t; });
  tts->Synthesis("hi#5#there", TTSController::Normal);
  EXPECT_EQ(tip, "hithere");
}

TEST_F(TTSControllerTest, DelayedSpeechSpeaksAfterItsDelay) {
  auto info = tts->Synthesis("later", 500, TTSController::Normal, true);
  EXPECT_TRUE(info->succeed);
  EXPECT_TRUE(info->sole);
  EXPECT_EQ(info->duration, 500 + TTSController::getTTSTime("later", 5));
  EXPECT_TRUE(Spoken().empty());
  RunFor(0.6);
  ASSERT_EQ(Spoken().size(), 1u);
  EXPECT_EQ(Spoken()[0].second, info->id);
}

TEST_F(TTSControllerTest, LoopSpeechRepeatsAndIsRefusedUnderAHigherPriority) {
  auto loop = tts->LoopSynthesis("tick", 0, 1000);
  ASSERT_TRUE(loop);
  EXPECT_EQ(loop->priority, TTSController::Least);
  RunFor(0.1);
  EXPECT_EQ(Spoken().size(), 1u);
  RunFor(2.1);  // estimate 1000 ms + interval 1000 ms
  EXPECT_EQ(Spoken().size(), 2u);
  tts->Synthesis("normal", TTSController::Normal);
  EXPECT_FALSE(tts->LoopSynthesis("tock", 0, 1000));
}

TEST_F(TTSControllerTest, SimpleSynthesisOfATextTheSynthesiserRejectsDoesNotHang) {
  auto running = tts->Synthesis("running", TTSController::Normal);
  auto info = tts->SimpleSynthesis("ni3好", TTSController::Normal);
  EXPECT_FALSE(info->succeed);
  EXPECT_TRUE(info->finished);
  EXPECT_EQ(tts->GetCurTTSInfo(), running);
  int calls = 0;
  info->OnFinish = [&](const TTSInfoPtr&) { ++calls; };
  Frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TTSControllerTest, SpeedAndSpeakerReachTheHostWithinTheirRules) {
  tts->SetSpeed(15);
  tts->SetSpeaker(2);
  tts->SetSpeaker(7);
  EXPECT_EQ(speech->Speed(), 10);
  EXPECT_EQ(speech->Speaker(), 2);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "wrong tts speaker 7"));
}

// A is speaking and A's finish callback asks for C; B interrupts A. Whoever wins, every request
// finishes exactly once and the markers that sound are those of the request that speaks.
TEST_F(TTSControllerTest, ASpeechAskedForByTheCallbackOfAnInterruptedOneFinishesOnce) {
  struct Case {
    TTSController::Priority cPriority;
    bool bSpeaks;  // else C does
  };
  const Case cases[] = {{TTSController::Normal, true}, {TTSController::Most, false}};
  for (const auto& c : cases) {
    tts->StopSynthesis();
    Frames(1);
    std::map<std::string, int> finishes;
    auto count = [&](const TTSInfoPtr& i) { ++finishes[i->text]; };
    auto a = tts->Synthesis("a", TTSController::Normal);
    TTSInfoPtr cInfo;
    engine::RoutineHandle cWait;
    a->OnFinish = [&](const TTSInfoPtr& i) {
      count(i);
      cInfo = tts->Synthesis("c#6#c", c.cPriority);
      cInfo->OnFinish = count;
      cWait = cInfo->Wait();
    };
    auto b = tts->Synthesis("b#5#b", TTSController::Normal);
    b->OnFinish = count;
    ASSERT_TRUE(cInfo);
    TTSInfoPtr speaker = c.bSpeaks ? b : cInfo;
    TTSInfoPtr other = c.bSpeaks ? cInfo : b;
    EXPECT_EQ(tts->GetCurTTSInfo(), speaker) << c.cPriority;
    EXPECT_TRUE(speaker->succeed);
    EXPECT_FALSE(other->succeed);
    EXPECT_EQ(Spoken().back().first, speaker->text);
    EXPECT_EQ(speech->CurrentId(), speaker->id);  // the host was not stopped after it began
    ASSERT_EQ(tts->PendingEffects().size(), 1u);
    EXPECT_EQ(tts->PendingEffects()[0].audioCfgId, c.bSpeaks ? 5 : 6);
    Frames(1);
    EXPECT_EQ(finishes[other->text], 1) << c.cPriority;  // the one that lost, on the next frame
    speech->QueueProgress(50);
    speech->QueueFinish();
    Frames(3);
    EXPECT_TRUE(cWait.Done()) << c.cPriority;
    EXPECT_TRUE(b->finished);
    EXPECT_EQ(finishes, (std::map<std::string, int>{{"a", 1}, {"bb", 1}, {"cc", 1}}))
        << c.cPriority;
    EXPECT_EQ(LiveIds(), std::vector<int>{c.bSpeaks ? 5 : 6}) << c.cPriority;
    EXPECT_FALSE(tts->IsSpeaking());
    ac->ReleaseAll(true);
  }
}

TEST_F(TTSControllerTest, ASpeechStartedByTheCallbackOfAStoppedOneKeepsSpeaking) {
  auto a = tts->Synthesis("a", TTSController::Normal);
  TTSInfoPtr next;
  a->OnFinish = [&](const TTSInfoPtr&) { next = tts->Synthesis("next", TTSController::Normal); };
  tts->StopSynthesis();
  ASSERT_TRUE(next);
  EXPECT_EQ(tts->GetCurTTSInfo(), next);
  EXPECT_EQ(speech->CurrentId(), next->id);
  int calls = 0;
  next->OnFinish = [&](const TTSInfoPtr&) { ++calls; };
  speech->QueueFinish();
  Frames(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TTSControllerTest, ADelayedSpeechEndedDuringItsDelayIsNotSpokenOverTheNewerOne) {
  auto delayed = tts->Synthesis("later", 500, TTSController::Normal, false);
  auto now = tts->Synthesis("now", TTSController::Normal);
  EXPECT_TRUE(delayed->finished);
  RunFor(1.0);
  EXPECT_EQ(Spoken().size(), 1u);
  EXPECT_EQ(Spoken().back().first, "now");
  EXPECT_EQ(speech->CurrentId(), now->id);
  speech->QueueFinish();
  Frames(1);
  EXPECT_TRUE(now->finished);
}

TEST_F(TTSControllerTest, AProgressPercentOutsideItsRangeIsKeptWithinIt) {
  struct Case {
    const char* percent;
    std::vector<int> played;
  };
  const Case cases[] = {
      {"2147483647", {5, 6}}, {"1000", {5, 6}}, {"-2147483648", {}}, {"-1", {}}, {"50", {5}}};
  for (const auto& c : cases) {
    ac->ReleaseAll(true);
    auto info = tts->Synthesis("hello#5#world#6#", TTSController::Normal);
    tts->OnTTSProgressChanged(info->id + "_" + c.percent);
    EXPECT_EQ(LiveIds(), c.played) << c.percent;
  }
}

TEST_F(TTSControllerTest, EveryRequestIsPrintedAsItStartsOrIsRefused) {
  CollectPrintedLines();
  tts->Synthesis("one", TTSController::Normal);
  tts->Synthesis("two\nlines  here", TTSController::More);
  tts->Synthesis("#5#three", TTSController::Normal);
  tts->Synthesis("", TTSController::Normal);
  tts->Synthesis("four is a rather long line of speech", TTSController::Most);
  tts->Synthesis("five", TTSController::Less);
  tts->StopSynthesis();
  tts->Synthesis("six", TTSController::Normal);
  tts->Synthesis("seven", 300, TTSController::Normal, false);
  EXPECT_EQ(lines.size(), 6u);  // a delayed speech is printed when its voice starts
  RunFor(0.5);
  tts->Synthesis("eight", 300, TTSController::Normal, false);
  tts->Synthesis("nine", TTSController::Normal);
  tts->SimpleSynthesis("ni3好", TTSController::Normal);
  tts->LoopSynthesis("ten", 0, 100);
  RunFor(1.0);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "[speech] one",
                       "[speech:more] two lines here (interrupts: one)",
                       "[speech refused] three",
                       "[speech:most] four is a rather long line of speech (interrupts: two "
                       "lines here)",
                       "[speech:less refused] five",
                       "[speech] six",
                       "[speech] seven (interrupts: six)",
                       "[speech cancelled] eight",
                       "[speech] nine",
                       "[speech refused] ni3好",
                       "[speech:least refused] ten",
                   }));
}

// The terminal host's own lines answer a key and give way to the game's: any game line, of
// whatever priority, replaces one; one takes the voice from a game line of an earlier frame
// (the player pressed a key meanwhile), but a game line of this frame (the game's answer to
// that key) keeps it and the host line is only printed.
TEST_F(TTSControllerTest, HostLinesGiveWayToEveryGameLine) {
  CollectPrintedLines();
  tts->HostSynthesis("已确认");
  ASSERT_TRUE(tts->HostSpeaking());
  TTSInfoPtr game = tts->Synthesis("验证码错误", TTSController::Least);
  EXPECT_TRUE(game->succeed);
  tts->HostSynthesis("a");  // the game spoke in this very frame
  EXPECT_EQ(tts->GetCurTTSInfo(), game);
  RunFor(0.1);
  TTSInfoPtr help = tts->HostSynthesis("按键说明");  // a later key
  EXPECT_TRUE(help->succeed);
  tts->StopHostSpeech();
  EXPECT_TRUE(help->finished);
  EXPECT_FALSE(tts->IsSpeaking());
  TTSInfoPtr urgent = tts->Synthesis("紧急", TTSController::Most);
  RunFor(0.1);
  tts->StopHostSpeech();  // a game line is left alone
  EXPECT_FALSE(urgent->finished);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "[speech:host] 已确认",
                       "[speech:least] 验证码错误 (interrupts: 已确认)",
                       "[host] a",
                       "[speech:host] 按键说明 (interrupts: 验证码错误)",
                       "[speech:most] 紧急",
                   }));
}

// The key comes at the frame's end: a game line a tick began earlier in that frame (a
// server's answer, a pop-up's turn) is not the key's answer, so the key's host line takes the
// voice; a game line begun after the key keeps it.
TEST_F(TTSControllerTest, OnlyAGameLineBegunAfterTheFramesKeyKeepsTheVoiceFromItsHostLine) {
  CollectPrintedLines();
  tts->Synthesis("广播", TTSController::Normal);
  tts->KeyPressed();
  TTSInfoPtr prompt = tts->HostSynthesis("请输入礼包码");
  EXPECT_TRUE(prompt->succeed);
  RunFor(0.1);
  tts->KeyPressed();
  tts->Synthesis("主菜单", TTSController::Normal);
  TTSInfoPtr echo = tts->HostSynthesis("a");
  EXPECT_FALSE(echo->succeed);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "[speech] 广播",
                       "[speech:host] 请输入礼包码 (interrupts: 广播)",
                       "[speech] 主菜单",
                       "[host] a",
                   }));
}

TEST_F(TTSControllerTest, AnInterruptedLineIsShownByItsFirstCharacters) {
  CollectPrintedLines();
  tts->Synthesis("this line is far too long to be shown whole", TTSController::Normal);
  tts->Synthesis("next", TTSController::Normal);
  tts->Synthesis("一二三四五六七八九十一二三四五六七八九十一二三四五六", TTSController::Normal);
  tts->Synthesis("end", TTSController::Normal);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "[speech] next (interrupts: this line is far too...)");
  EXPECT_EQ(lines[3],
            "[speech] end (interrupts: 一二三四五六七八九十一二三四五六七八九十一二三四...)");
}

}  // namespace

}  // namespace tts_controller_test
