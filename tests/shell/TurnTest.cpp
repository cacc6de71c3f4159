// The turn's one table: which line begins now, which waits, and which cuts the line being said.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/TTSController.h"
#include "engine/Gestures.h"
#include "hub/IConnection.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "shell/ShellTestEnv.h"
#include "shell/Turn.h"
#include "support/FakeProvider.h"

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
    // (A line of a lower priority, such as a district's name, takes the voice all the same.)
    shell::Say(results[1], LineKind::Unasked, TTSController::Less);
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

// A world the role stands in, and a connection whose request may await its answer.
struct World : hub::IWorld {
  bool ready = true;
  engine::Vector3 at;
  bool IsReady() override { return ready; }
  engine::Vector3 RoleControllerPos() override { return at; }
};
struct Role : hub::IRole {
  int map = 1;
  int MapCfgId() override { return map; }
};
struct Connection : hub::IConnection {
  bool awaits = false;
  bool AwaitsAnswer() override { return awaits; }
};

class KeyAnswerTest : public TurnTest {
 protected:
  void SetUp() override {
    TurnTest::SetUp();
    // After the shell's set-up, which puts the hub back to its defaults.
    worldFake.emplace();
    connectionFake.emplace();
    roleFake.emplace();
    SetStrings({{shell::kNoEntryText, "这里没有选项"},
                {shell::kNoWalkingText, "这里不能行走"},
                {shell::kNoLongTapText, "这里不能长按"}});
  }
  // A key as the host presses it: the speech hears of it, then the turn of its gesture.
  void Press(const engine::Gesture& g, bool walk = false) {
    tts->KeyPressed();
    shell::KeyPressed(g, walk);
  }
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> worldFake;
  std::optional<testsupport::FakeProvider<hub::IConnection, Connection>> connectionFake;
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> roleFake;
  World& world() { return **worldFake; }
  Connection& connection() { return **connectionFake; }
  const engine::Gesture tap{engine::GestureKind::SimpleTap};
};

TEST_F(KeyAnswerTest, AKeyNothingAnswersIsToldSoOnceAfterItsFrames) {
  tts->Synthesis("通知", TTSController::Normal);
  Said();
  Press(tap);
  Frame(shell::kKeyAnswerFrames - 1);
  EXPECT_TRUE(Said().empty()) << "its answer may still come";
  Frame();
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech:host] 这里没有选项 (interrupts: 通知)"});
  Frame(shell::kKeyAnswerFrames);
  EXPECT_TRUE(Said().empty()) << "once";
}

TEST_F(KeyAnswerTest, WhatAnswersAKey) {
  struct Case {
    const char* what;
    std::function<void()> after;  // done after the key
  };
  const Case cases[] = {
      {"a line of the game", [this] { tts->Synthesis("菜单", TTSController::Normal); }},
      {"a line said late, within the frames",
       [this] {
         Frame(shell::kKeyAnswerFrames - 2);
         tts->Synthesis("菜单", TTSController::Normal);
       }},
      {"a host line", [this] { tts->HostSynthesis("此功能尚未开放"); }},
      {"a feature that takes it", [] { shell::KeyTaken(); }},
  };
  for (const Case& c : cases) {
    Press(tap);
    c.after();
    Said();
    Frame(shell::kKeyAnswerFrames + 1);
    EXPECT_TRUE(Said().empty()) << c.what;
    FinishSpeech();
  }
}

TEST_F(KeyAnswerTest, AnUnaskedLineBegunAfterTheKeyIsNoAnswer) {
  Press(tap);
  shell::Say("通知", LineKind::Unasked);
  Frame(shell::kKeyAnswerFrames);
  EXPECT_EQ(Said(), (std::vector<std::string>{"[speech] 通知",
                                              "[speech:host] 这里没有选项 (interrupts: 通知)"}));
}

TEST_F(KeyAnswerTest, AWalkAnswersByMovingTheRoleAndOneThatCannotSaysSo) {
  const engine::Gesture drag{engine::GestureKind::TouchDown};
  Press(drag, true);
  world().at = {0, 0, 1.0f};
  Frame(shell::kKeyAnswerFrames + 1);
  EXPECT_TRUE(Said().empty()) << "the role walked";
  Press(drag, true);
  Frame(shell::kKeyAnswerFrames + 1);
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech:host] 这里不能行走"});
}

TEST_F(KeyAnswerTest, TheFramesCountOnlyWhileTheAnswerMayStillCome) {
  const engine::Gesture longTap{engine::GestureKind::LongTap};
  Press(longTap);
  connection().awaits = true;
  Frame(shell::kKeyAnswerFrames * 3);
  EXPECT_TRUE(Said().empty()) << "the server's answer is still to come";
  connection().awaits = false;
  Frame(shell::kKeyAnswerFrames);
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech:host] 这里不能长按"});
  // A key whose request leads to another map is answered by the entry (and its lines).
  Press(tap);
  connection().awaits = true;
  Frame();
  world().ready = false;
  connection().awaits = false;
  Frame(2);
  world().ready = true;
  shell::Say("欢迎回来", LineKind::Unasked);
  Frame(shell::kKeyAnswerFrames * 2);
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 欢迎回来"});
  FinishSpeech();
  // The login's key, before the role has a map: the entry into the world answers it.
  (**roleFake).map = 0;
  Press(tap);
  world().ready = false;
  Frame(shell::kKeyAnswerFrames * 2);
  (**roleFake).map = 1;
  world().ready = true;
  Frame(shell::kKeyAnswerFrames * 2);
  EXPECT_TRUE(Said().empty());
  // A move the server makes of itself answers no key, pressed before it or during it.
  for (bool during : {false, true}) {
    if (during) world().ready = false;
    Press(tap);
    world().ready = false;
    Frame(shell::kKeyAnswerFrames);
    EXPECT_EQ(Said(), std::vector<std::string>{"[speech:host] 这里没有选项"}) << during;
    world().ready = true;
    FinishSpeech();
  }
}

TEST_F(KeyAnswerTest, TheLatestKeyTakesThePlaceOfOneNotYetAnswered) {
  Press(tap);
  Frame(shell::kKeyAnswerFrames / 2);
  Press(tap);
  tts->Synthesis("菜单", TTSController::Normal);
  Said();
  Frame(shell::kKeyAnswerFrames * 2);
  EXPECT_TRUE(Said().empty()) << "the first key is not answered after the second's answer";
}

}  // namespace

}  // namespace turn_test
