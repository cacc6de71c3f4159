// The daily quiz panel on the fake speech engine, a seeded random and scripted gestures: the
// option drawn to the last place (and the server's index sent for the chosen text, the first of
// equal texts), fewer options as fewer cells, the question read before the grid takes gestures,
// a quiz through its last question with the band line and the points before the panel hides,
// a used-up quiz, the team refusal, the close, and the swipe back. Texts are "t<id>".

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MinigameEnums.h"
#include "config/MinigameTables.h"
#include "features/minigames/MinigamesModule.h"
#include "features/minigames/QuizPanelTestEnv.h"
#include "features/minigames/answer/AnswerManager.h"
#include "features/minigames/answer/AnswerPanel.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "net/AnswerMsg.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace answer_panel_test {

namespace {

using P = minigames::AnswerPanel;
using Lines = std::vector<std::string>;
using D = engine::SwipeDirection;
using namespace answer::msg;
using S = cfg::AnswerState;

using quiztest::Has;
using quiztest::T;

class AnswerPanelTest : public quiztest::QuizPanelTest<P> {
 protected:
  void SetUp() override {
    QuizPanelTest::SetUp();
    Texts({P::TTS_THE_ANSWER, P::TTS_ANSWER_TRUE, P::TTS_GET, P::TTS_HUODONG_CLOSE,
           P::TTS_PLEASE_SELECT, P::TTS_ANSWER_TRUE_ALL, P::TTS_TIP_SELECT},
          {P::TTS_ALL_QUESTION, P::TTS_QUESTION_NUMBER, P::TTS_ONE, P::TTS_TWO, P::TTS_THREE,
           P::TTS_FOUR, P::TTS_ANSWER_FALSE, P::TTS_TOTAL_TRUE, P::TTS_QUESTION_INFO,
           P::TTS_ANSWER_ALL_POINT, P::TTS_TIP_ANSWER_IN_TEAM});
    cfg::AnswerEverydayCfg row;
    row.id = 1;
    row.questionNumber = 3;
    row.extraRewardList = {{2}, {2}};
    cfg::AnswerEverydayCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::AnswerEverydayCfg>{row}));
    AnswerManager::Reset();
    AnswerManager::Instance().Init();
    AnswerManager::Instance().State(S::Open);
    Pump(1);
    OnlineMgr::Reset();
  }
  void TearDown() override {
    QuizPanelTest::TearDown();
    AnswerManager::Reset();
    AnswerEvents::Reset();
    cfg::AnswerEverydayCfg::Reset();
  }
  P* Panel() { return View(); }
  void Show() {
    Views().ShowView(P::kName, -1, {});
    Pump(2);
  }
  // The server's question; the draw of the moved option is seeded.
  void Ask(const std::vector<std::string>& options, unsigned seed = 1) {
    ASSERT_NE(testsupport::TakeSent<CNextQuestion>(), nullptr);
    Utils::SeedRandom(seed);
    SNextQuestion q;
    q.question.content = "q";
    q.question.answers = options;
    q.question.answersPinyin = options;
    q.handle();
    Pump(1);
  }
  // The draw that seed makes for `count` options.
  static int Draw(unsigned seed, int count) {
    Utils::SeedRandom(seed);
    return Utils::Random(0, count);
  }
  // The cell `cell` chosen by swipes and confirmed; the index the panel sent.
  int Confirm(int cell) {
    for (int i = 0; i < cell; ++i) Swipe(D::Right);
    Heard();
    DoubleTap(2);
    auto sent = testsupport::TakeSent<CAnswer>();
    return sent ? sent->index : -1;
  }
  static void Verdict(std::int32_t result, bool right, int rightIndex, int dayPoint) {
    SAnswer msg;
    msg.result = result;
    msg.isRight = right;
    msg.rightIndex = rightIndex;
    msg.dayPoint = dayPoint;
    msg.handle();
  }
  static int Count(const Lines& lines, const std::string& part) {
    int n = 0;
    for (const std::string& l : lines)
      for (auto at = l.find(part); at != std::string::npos; at = l.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(AnswerPanelTest, OneDrawnOptionMovesLastAndTheServersIndexIsSent) {
  const Lines abcd = {"A", "B", "C", "D"};
  std::vector<bool> drawn(4, false);
  for (unsigned seed = 1; seed <= 12; ++seed) {
    drawn[Draw(seed, 4)] = true;
    Show();
    Ask(abcd, seed);
    const int r = Draw(seed, 4);
    Lines expected = abcd;
    std::rotate(expected.begin() + r, expected.begin() + r + 1, expected.end());
    EXPECT_EQ(Panel()->Options(), expected) << "seed " << seed;
    Heard();
    // The last cell holds the drawn option: the server counts it at its own place.
    EXPECT_EQ(Confirm(3), r) << "seed " << seed;
    Panel()->Hide();
    Pump(1);
  }
  // The seeds drew every place at least once.
  EXPECT_EQ(drawn, std::vector<bool>(4, true));
}

TEST_F(AnswerPanelTest, EqualTextsSendTheFirstAndFewerOptionsGiveFewerCells) {
  struct Case {
    Lines options;
    int cells;
  };
  for (const Case& c : std::vector<Case>{
           {{"x", "y", "x", "z"}, 4}, {{"x", "y"}, 2}, {{"a", "b", "c", "d", "e"}, 4}}) {
    Show();
    Ask(c.options);
    EXPECT_EQ(static_cast<int>(Panel()->Options().size()), c.cells);
    Heard();
    const std::string last = Panel()->Options().back();
    const int sent = Confirm(c.cells - 1);
    EXPECT_EQ(sent, static_cast<int>(std::find(c.options.begin(), c.options.end(), last) -
                                     c.options.begin()));
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(AnswerPanelTest, TheGridWaitsForTheQuestionAndAnOpenQuiz) {
  Show();
  Ask({"A", "B", "C", "D"});
  const Lines first = Said();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.back(), "[speech] " + T(2301) + "," + T(2302) + " 三" + T(2303) + " 一," +
                              T(2313) + " q," + T(2316) + "," + T(2305) + " " +
                              Panel()->Options()[0]);
  // While the question is spoken the grid takes nothing.
  EXPECT_FALSE(Panel()->CanDouble());
  Heard();
  EXPECT_TRUE(Panel()->CanDouble());
  AnswerManager::Instance().State(S::NotBegin);
  DoubleTap(2);
  EXPECT_TRUE(testsupport::NothingSent());
  AnswerManager::Instance().State(S::Open);
  DoubleTap(2);
  EXPECT_NE(testsupport::TakeSent<CAnswer>(), nullptr);
  EXPECT_FALSE(Panel()->CanDouble());
}

TEST_F(AnswerPanelTest, SidewaysSwipesWhileTheQuestionIsReadActOnceItHasBeenRead) {
  struct Case {
    const char* name;
    std::vector<D> swipes;
    int cell;  // the cell they reach from cell 0
  };
  const std::vector<Case> cases = {
      {"one right", {D::Right}, 1},
      {"two right", {D::Right, D::Right}, 2},
      {"left from the first: the last", {D::Left}, 3},
      {"right and left again", {D::Right, D::Right, D::Left}, 1},
      {"a resting hand is no step", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show();
    Ask({"A", "B", "C", "D"});
    ASSERT_EQ(Said().size(), 1u);
    for (D d : c.swipes) Swipe(d);
    if (c.swipes.empty()) Swipe(D::Right, 1.0f);
    // Nothing cuts the question.
    EXPECT_TRUE(Said().empty());
    EXPECT_EQ(Panel()->Selected(), 0);
    Heard();
    EXPECT_EQ(Panel()->Selected(), c.cell);
    const Lines after = Said();
    if (c.cell == 0) {
      EXPECT_TRUE(after.empty());
    } else {
      ASSERT_EQ(after.size(), 1u);
      EXPECT_EQ(after[0], "[speech] " + T(2305 + c.cell) + " " + Panel()->Options()[c.cell]);
    }
    // The cell reached is the one confirmed.
    DoubleTap(2);
    auto sent = testsupport::TakeSent<CAnswer>();
    ASSERT_NE(sent, nullptr);
    const Lines server = {"A", "B", "C", "D"};
    EXPECT_EQ(server[sent->index], Panel()->Options()[c.cell]);
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(AnswerPanelTest, ADoubleTapWhileTheQuestionIsReadConfirmsOnceItHasBeenRead) {
  enum Key { R, L, E };  // a swipe right, left, a double tap
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int cell;       // the cell confirmed
    bool saysCell;  // it is said (and heard) before it is confirmed
    int next;       // the cell of the next question once it has been read
  };
  const std::vector<Case> cases = {
      {"a double tap: the cell read with the question", {E}, 0, false, 0},
      {"swipes, then the double tap", {R, R, E}, 2, true, 0},
      {"back to the first cell is said too", {R, L, E}, 0, true, 0},
      {"a second double tap confirms nothing more", {E, E}, 0, false, 0},
      {"a swipe after it waits for the next question", {R, E, R}, 1, true, 1},
  };
  const Lines server = {"A", "B", "C", "D"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show();
    Ask(server);
    ASSERT_EQ(Said().size(), 1u);
    for (Key k : c.keys) {
      if (k == E)
        DoubleTap(2);
      else
        Swipe(k == R ? D::Right : D::Left);
    }
    // Nothing cuts the question, nothing is sent while it is read.
    EXPECT_TRUE(Said().empty());
    EXPECT_TRUE(testsupport::NothingSent());
    Heard();
    if (c.saysCell) {
      EXPECT_EQ(Said(), (Lines{"[speech] " + T(2305 + c.cell) + " " + Panel()->Options()[c.cell]}));
      EXPECT_TRUE(testsupport::NothingSent());
      Heard();
    }
    auto sent = testsupport::TakeSent<CAnswer>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(server[sent->index], Panel()->Options()[c.cell]);
    EXPECT_TRUE(testsupport::NothingSent());
    EXPECT_FALSE(Panel()->CanDouble());
    // The next question is chosen afresh.
    Verdict(SAnswer::Success, true, 0, 10);
    Pump(1);
    Heard();
    Ask({"E", "F", "G", "H"});
    Said();
    Heard();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Panel()->Selected(), c.next);
    EXPECT_TRUE(testsupport::NothingSent());
    Panel()->Hide();
    Pump(1);
    AnswerManager::Reset();
    AnswerManager::Instance().Init();
    AnswerManager::Instance().State(S::Open);
    Pump(1);
    OnlineMgr::Reset();
  }
}

TEST_F(AnswerPanelTest, ASwipeDuringTheVerdictActsOnceTheNextQuestionHasBeenRead) {
  Show();
  Ask({"A", "B", "C", "D"});
  Heard();
  Confirm(0);
  Swipe(D::Right);
  Verdict(SAnswer::Success, true, 0, 10);
  Pump(1);
  Swipe(D::Right);
  Heard();
  Ask({"E", "F", "G", "H"});
  Said();
  Heard();
  EXPECT_EQ(Panel()->Selected(), 2);
  EXPECT_EQ(Said(), (Lines{"[speech] " + T(2307) + " " + Panel()->Options()[2]}));
}

TEST_F(AnswerPanelTest, ADoubleTapWhileAVerdictIsSaidGoesOnAtOnce) {
  struct Case {
    const char* name;
    int question;  // of the three
    bool right;
    const char* verdict;  // a part of the verdict's line
  };
  const std::vector<Case> cases = {
      {"a right answer: the next question is asked", 1, true, "t2309"},
      {"a wrong answer: the next question is asked", 1, false, "t2310 C"},
      {"the last answer: the points are said", 3, false, "t2310 C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnswerManager::Reset();
    AnswerManager::Instance().Init();
    AnswerManager::Instance().State(S::Open);
    AnswerManager::Instance().CurQuestionNum(c.question);
    OnlineMgr::Reset();
    Show();
    Ask({"A", "B", "C", "D"});
    Heard();
    Said();
    Confirm(0);
    Verdict(SAnswer::Success, c.right, 2, 10);
    Pump(1);
    EXPECT_TRUE(Has(Said(), c.verdict));
    // Still said: the double tap does not wait for its end.
    DoubleTap(2);
    if (c.question < 3) {
      EXPECT_NE(testsupport::TakeSent<CNextQuestion>(), nullptr);
      EXPECT_TRUE(Said().empty());
    } else {
      EXPECT_TRUE(Has(Said(), T(2320)));
      // A double tap while the points are said closes the quiz at once.
      DoubleTap(2);
      EXPECT_FALSE(Shown());
    }
    // The verdict's end, once cut, asks for nothing more.
    Heard();
    EXPECT_TRUE(testsupport::NothingSent());
    if (Shown()) Panel()->Hide();
    Pump(1);
  }
}

TEST_F(AnswerPanelTest, AQuizRunsToItsPointsAndThePanelHides) {
  Show();
  for (int n = 1; n <= 3; ++n) {
    Ask({"A", "B", "C", "D"});
    Heard();
    Said();
    Confirm(0);
    Verdict(SAnswer::Success, true, 0, 10 * n);
    Pump(1);
    const Lines verdict = Said();
    // Only the first band equal to the right answers adds its line, once.
    EXPECT_EQ(Count(verdict, T(2311)), n == 2 ? 1 : 0) << n;
    EXPECT_EQ(Has(verdict, T(2311) + " 二"), n == 2) << n;
    EXPECT_EQ(Has(verdict, T(2319)), n == 3) << n;
    Heard();
  }
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Has(Said(), T(2320) + " 三十"));
  Heard();
  EXPECT_FALSE(Shown());
  // Opened again with the quiz used up, it hides without asking.
  Show();
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(AnswerPanelTest, TheQuestionAndSelectionRepeatAfterASilence) {
  Clock().SetReal(100);
  Show();
  Ask({"A", "B", "C", "D"});
  Heard();
  Swipe(D::Right);
  Said();
  Clock().SetReal(200);
  Pump(2);
  const Lines again = Said();
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.back(), "[speech] " + T(2303) + " 一," + T(2313) + " q," + T(1505) + ":" +
                              T(2306) + " " + Panel()->Options()[1]);
}

TEST_F(AnswerPanelTest, AWrongAnswerNamesTheRightOption) {
  Show();
  Ask({"A", "B", "C", "D"});
  Heard();
  Confirm(0);
  Verdict(SAnswer::Success, false, 2, 0);
  Pump(1);
  EXPECT_TRUE(Has(Said(), T(2310) + " C"));
}

TEST_F(AnswerPanelTest, RefusalsCloseAndSwipes) {
  Show();
  SNextQuestion inTeam;
  inTeam.result = SNextQuestion::InTeam;
  inTeam.handle();
  Pump(1);
  EXPECT_TRUE(Has(Said(), T(3375) + " act6"));
  // A swipe up goes back.
  Swipe(D::Up);
  Pump(1);
  EXPECT_FALSE(Shown());

  Show();
  Said();
  SAnswerStateChange close;
  close.state = S::Close;
  close.handle();
  Pump(1);
  EXPECT_TRUE(Has(Said(), T(2314)));
  Heard();
  EXPECT_FALSE(Shown());
}

}  // namespace

}  // namespace answer_panel_test
