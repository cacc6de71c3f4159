// The turn's one table: which line begins now, which waits, and which cuts the line being said.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/TTSController.h"
#include "engine/Gestures.h"
#include "shell/ShellTestEnv.h"
#include "shell/Turn.h"

namespace turn_test {

namespace {

using shell::LineKind;

class TurnTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell::ResetTurn();
  }
  void TearDown() override {
    shell::ResetTurn();
    ShellTest::TearDown();
  }
  // The printed speech lines since the last call.
  std::vector<std::string> Said() {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind("[speech", 0) == 0) out.push_back(c);
    calls.clear();
    return out;
  }
  // Frames enough for a waiting line to follow the line that ended.
  void Settle() { Frame(shell::kSettleFrames + 1); }
};

TEST_F(TurnTest, UnaskedLinesWaitForTheLineBeingSaidAndComeInTheirOrderAfterTheAlerts) {
  tts->KeyPressed();
  tts->Synthesis("菜单", TTSController::Normal);
  Said();
  shell::Say("通知一", LineKind::Unasked);
  shell::Say("通知二", LineKind::Unasked);
  shell::Say("拒绝", LineKind::Alert);
  EXPECT_EQ(shell::WaitingLines(), 3u);
  EXPECT_TRUE(shell::AlertsFirst());
  Frame(3);
  EXPECT_TRUE(Said().empty()) << "the answer is heard whole";
  FinishSpeech();
  Frame();
  EXPECT_TRUE(Said().empty()) << "what follows an answer comes first";
  Settle();
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 拒绝"});
  FinishSpeech();
  Settle();
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 通知一"});
  FinishSpeech();
  Frame();
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 通知二"}) << "unasked lines do not settle";
  EXPECT_FALSE(shell::LinesWait());
}

TEST_F(TurnTest, WhatEachKindCutsOfTheLineBeingSaid) {
  struct Case {
    const char* what;
    LineKind speaking;
    engine::SpeechPriority priority;
    LineKind incoming;
    bool cuts;
  };
  const Case cases[] = {
      {"an answer cuts an unasked line, louder though it is", LineKind::Unasked,
       TTSController::More, LineKind::Answer, true},
      {"an alert cuts an unasked line", LineKind::Unasked, TTSController::Normal, LineKind::Alert,
       true},
      {"an unasked line waits for another", LineKind::Unasked, TTSController::Less,
       LineKind::Unasked, false},
      {"an alert waits for an answer", LineKind::Answer, TTSController::Normal, LineKind::Alert,
       false},
      {"an unasked line waits for an alert", LineKind::Alert, TTSController::Normal,
       LineKind::Unasked, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell::ResetTurn();
    const TTSInfoPtr first = shell::SayNow("先说的", c.speaking, c.priority);
    ASSERT_TRUE(first && first->succeed);
    Settle();
    Said();
    shell::Say("后来的", c.incoming);
    Frame();
    if (c.incoming != LineKind::Answer && c.speaking != LineKind::Unasked) Settle();
    const std::vector<std::string> said = Said();
    if (c.cuts) {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_NE(said[0].find("后来的 (interrupts: 先说的"), std::string::npos) << said[0];
    } else {
      EXPECT_TRUE(said.empty()) << said[0];
      EXPECT_TRUE(tts->Speaks(first));
    }
    while (tts->IsSpeaking()) FinishSpeech();
    Settle();
  }
}

// A result that comes while the answer to a key is said waits for that answer, not for the
// player to stop pressing: his next key saying the same again (Enter every few seconds where
// nothing is in reach, each answer longer than the time between them) lets the result take the
// voice a moment into that repeat, and so on for each result that comes, the answers cutting
// the results. Any other line the key says is heard whole first.
class PressingThroughTest : public TurnTest {
 protected:
  TTSInfoPtr Press(const std::string& answer, bool host = false) {
    tts->KeyPressed();
    return host ? tts->HostSynthesis(answer) : tts->Synthesis(answer, TTSController::Normal);
  }
};

TEST_F(PressingThroughTest, AResultTakesTheVoiceAMomentIntoTheRepeatOfTheAnswerItWaitedFor) {
  shell::Say("通知", LineKind::Unasked);
  Settle();
  Press("附近没有");  // cuts the notice
  Frame(40);
  Press("附近没有");  // said again: a repeat, begun before the result comes
  Frame(20);
  Said();
  shell::Say("结果一", LineKind::Unasked);
  Frame(30);
  EXPECT_TRUE(Said().empty()) << "the result waits for the answer being said";
  const char* const results[] = {"结果一", "结果二"};
  for (const char* result : results) {
    SCOPED_TRACE(result);
    Press("附近没有");
    Frame(shell::kSettleFrames - 1);
    EXPECT_EQ(Said().size(), 1u) << "the repeat, heard for a moment";
    Frame(2);
    const std::vector<std::string> said = Said();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], std::string("[speech] ") + result + " (interrupts: 附近没有)");
    if (result == results[1]) break;
    // The next result comes while this one is said: the key that cuts it says the same again.
    shell::Say(results[1], LineKind::Unasked);
    Frame(20);
  }
}

TEST_F(PressingThroughTest, AnyOtherAnswerIsHeardWholeBeforeTheLineThatWaits) {
  struct Case {
    const char* what;
    bool firstEnds;      // the first answer ends before the second key
    bool host;           // the second key's line is the host's
    const char* second;  // what the second key says
  };
  const Case cases[] = {
      {"another answer, as a menu's next entry or a question", false, false, "下一项"},
      {"the line said again at the player's asking", false, true, "附近没有"},
      {"the same answer said afresh after a moment's silence", true, false, "附近没有"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell::ResetTurn();
    Press("附近没有");
    shell::Say("结果", LineKind::Unasked);
    Frame(30);
    if (c.firstEnds) FinishSpeech();
    Said();
    const TTSInfoPtr second = Press(c.second, c.host);
    ASSERT_TRUE(second && second->succeed);
    Frame(shell::kSettleFrames + 1);
    EXPECT_EQ(Said().size(), 1u) << "the second answer alone";
    EXPECT_TRUE(tts->Speaks(second));
    FinishSpeech();
    Settle();
    EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 结果"});
  }
}

TEST_F(TurnTest, AQuestionThatTakesTheScreenHoldsBackWhatWaitsButItsOwnLine) {
  engine::Gestures& gestures = engine::Gestures::Instance();
  const int first = gestures.NextToken();
  const int token = gestures.Add(engine::GestureKind::DoubleTap, [](const engine::Gesture&) {});
  gestures.Capture(first, token);
  shell::Say("通知", LineKind::Unasked);
  Settle();
  EXPECT_TRUE(Said().empty());
  EXPECT_FALSE(shell::MayBegin(LineKind::Alert));
  EXPECT_TRUE(shell::MayBegin(LineKind::Unasked, true)) << "the question's own repeat";
  gestures.Release(first);
  gestures.Remove(token);
  Frame();
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 通知"});
}

TEST_F(TurnTest, AFloodKeepsTheQueueBoundedAndDropsTheOldestUnaskedLine) {
  tts->Synthesis("回答", TTSController::Normal);
  shell::Say("警告", LineKind::Alert);
  std::vector<std::string> begun;
  for (int i = 0; i < 100; ++i)
    shell::Say("通知" + std::to_string(i), LineKind::Unasked, TTSController::Normal,
               [&begun, i](const TTSInfoPtr& info) {
                 if (info == nullptr) begun.push_back("dropped " + std::to_string(i));
               });
  EXPECT_EQ(shell::WaitingLines(), shell::kMostWaitingLines);
  ASSERT_FALSE(begun.empty());
  EXPECT_EQ(begun.front(), "dropped 0") << "the oldest unasked line goes, never the alert";
  EXPECT_TRUE(shell::AlertsFirst());
}

}  // namespace

}  // namespace turn_test
