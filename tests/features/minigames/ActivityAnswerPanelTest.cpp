// The NPC quiz panel on the fake speech engine, a seeded random and scripted gestures: four
// answers drawn from the library row (fewer as fewer cells) and the row's place sent for the
// chosen one, a closed activity told and closed without a request, the verdicts, the run ended
// by the server's next question id alone, no parameter, and swipes that act only while the
// player chooses. Texts are "t<id>".

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MinigameTables.h"
#include "features/minigames/MinigamesModule.h"
#include "features/minigames/QuizPanelTestEnv.h"
#include "features/minigames/answer/ActivityAnswerManager.h"
#include "features/minigames/answer/ActivityAnswerPanel.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "net/AnswerMsg.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace activity_answer_panel_test {

namespace {

using P = minigames::ActivityAnswerPanel;
using Lines = std::vector<std::string>;
using D = engine::SwipeDirection;
using namespace answer::msg;

// The quiz row, the open flag, the panel's default parameter and the requests checked in Ask()
// share this id.
constexpr int kActivity = 7;
using quiztest::Has;
using quiztest::T;

class ActivityAnswerPanelTest : public quiztest::QuizPanelTest<P> {
 protected:
  void SetUp() override {
    QuizPanelTest::SetUp();
    // The texts in the second list are spoken with a value behind them, such as the wrong-answer
    // text followed by "B"; those in the first stand alone.
    Texts({P::TTS_ANSWER_TRUE, P::TTS_GET, P::TTS_PLEASE_SELECT, P::TTS_TIP_SELECT,
           P::TTS_FINISH_ALL_QUESTIONS, P::TTS_ACTIVITY_NOT_OPEN},
          {P::TTS_ALL_QUESTION, P::TTS_QUESTION_NUMBER, P::TTS_ONE, P::TTS_TWO, P::TTS_THREE,
           P::TTS_FOUR, P::TTS_ANSWER_FALSE, P::TTS_QUESTION_INFO});
    cfg::AnswerActivityCfg quiz;
    quiz.activity_id = kActivity;
    quiz.question_number = 2;
    cfg::AnswerActivityCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::AnswerActivityCfg>{quiz}));
    // The three rows have exactly, more than and fewer than four answers, so a draw can fill the
    // cells, leave answers out or leave cells empty.
    Library({{21, {"A", "B", "C", "D"}}, {22, {"A", "B", "C", "D", "E", "F"}}, {23, {"A", "B"}}});
    ActivityAnswerManager::Reset();
    // Init() installs the message handlers, so it has to come before Open(true); the flag reaches
    // the manager through handle().
    Mgr().Init();
    Open(true);
    Pump(1);
    OnlineMgr::Reset();
  }
  void TearDown() override {
    QuizPanelTest::TearDown();
    ActivityAnswerManager::Reset();
    ActivityAnswerEvent::Reset();
    cfg::AnswerActivityCfg::Reset();
    cfg::AnswerActivityLibraryCfg::Reset();
  }
  static void Library(const std::vector<std::pair<int, Lines>>& questions) {
    std::vector<cfg::AnswerActivityLibraryCfg> rows;
    for (const auto& [id, answers] : questions) {
      cfg::AnswerActivityLibraryCfg row;
      row.id = id;
      row.question = "q" + std::to_string(id);
      // Both fields get the same letter, so a drawn option tells its place in the row: "C" is
      // always the third answer.
      for (const std::string& a : answers) row.answer_list.push_back({a, a});
      rows.push_back(row);
    }
    cfg::AnswerActivityLibraryCfg::Load(tools::TableWriter::Write(rows));
  }
  static ActivityAnswerManager& Mgr() { return ActivityAnswerManager::Instance(); }
  static void Open(bool open) {
    SAnswerActivityState msg;
    msg.activity_id = kActivity;
    msg.state = open;
    msg.handle();
  }
  P* Panel() { return View(); }
  // The activity id travels as an int inside std::any; passing an empty std::any opens the panel
  // without an activity.
  void Show(std::any param = kActivity) {
    Views().ShowView(P::kName, -1, param);
    Pump(2);
  }
  // The server's question `id`, number `n`; the draw is seeded.
  void Ask(int id, int n, unsigned seed = 1) {
    // Takes the panel's own request off the sent messages, so it can only follow a step that made
    // the panel ask, such as Show().
    auto ask = testsupport::TakeSent<CGetAnswerActivity>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->activity_id, kActivity);
    // Seeded just before the reply because the draw is made when the question arrives; random
    // numbers used earlier then can't change it.
    Utils::SeedRandom(seed);
    SGetAnswerActivity msg;
    msg.answer_activity_info = {kActivity, id, n};
    msg.handle();
    Pump(1);
  }
  // The activity and number in this info have no effect, since the manager takes neither from a
  // verdict; the number given to Ask() stays in force.
  static void Verdict(bool right, int next, int answerId) {
    SQuestionAnswerActivity msg;
    msg.answer_activity_info = {kActivity, 21, 1};
    msg.result = right;
    msg.next_question_id = next;
    msg.answer_id = answerId;
    msg.handle();
  }
};

TEST_F(ActivityAnswerPanelTest, FourAnswersAreDrawnAndTheRowsPlaceIsSent) {
  struct Case {
    int question;
    int cells;
  };
  for (const Case& c : std::vector<Case>{{21, 4}, {22, 4}, {23, 2}}) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      Show();
      Ask(c.question, 1, seed);
      const Lines options = Panel()->Options();
      ASSERT_EQ(static_cast<int>(options.size()), c.cells) << c.question;
      // Drawn without repeats from the row.
      Lines sorted = options;
      // adjacent_find compares neighbours only, so the copy is sorted first; `options` keeps the
      // drawn order needed below.
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
      Heard();
      DoubleTap(2);
      auto sent = testsupport::TakeSent<CQuestionAnswerActivity>();
      ASSERT_NE(sent, nullptr);
      // The first cell is selected once the question has been read. What is sent is the answer's
      // place in the library row, counted from 1, not the cell: "C" drawn into the first cell
      // gives 1 + 2 = 3.
      EXPECT_EQ(sent->answer_id, 1 + (options[0][0] - 'A')) << c.question << " seed " << seed;
      Panel()->Hide();
      Pump(1);
    }
  }
}

TEST_F(ActivityAnswerPanelTest, AClosedActivityIsToldAndThePanelCloses) {
  Show();
  Ask(21, 1);
  Heard();
  // The activity closes after its question was already asked, so the flag has to be checked again
  // when the player confirms.
  Open(false);
  DoubleTap(2);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Has(Said(), T(P::TTS_ACTIVITY_NOT_OPEN)));
  Heard();
  EXPECT_FALSE(Shown());
}

TEST_F(ActivityAnswerPanelTest, TheRunEndsWhenTheServerNamesNoNextQuestion) {
  struct Case {
    int number;  // of the question in the run of two
    bool right;
    int next;
    bool asksAgain;
    std::string heard;
  };
  // The question's number points the other way on purpose: question 2 of 2 with next id 22 goes
  // on, while question 1 of 2 with next id 0 ends the run. "B" is the second answer of row 21,
  // named by the answer id 2 passed to Verdict().
  const std::vector<Case> cases = {
      {2, true, 22, true, T(2309)},
      {1, false, 0, false, T(2310) + " B"},
      {2, true, 0, false, T(2309)},
  };
  for (const Case& c : cases) {
    Show();
    Ask(21, c.number);
    Heard();
    DoubleTap(2);
    ASSERT_NE(testsupport::TakeSent<CQuestionAnswerActivity>(), nullptr);
    Said();
    Verdict(c.right, c.next, 2);
    Pump(1);
    EXPECT_TRUE(Has(Said(), c.heard)) << c.heard;
    Heard();
    // Asked only after the verdict has been heard to its end; a next id of 0 must leave no request
    // here.
    EXPECT_EQ(testsupport::TakeSent<CGetAnswerActivity>() != nullptr, c.asksAgain) << c.heard;
    if (!c.asksAgain) {
      EXPECT_TRUE(Has(Said(), T(P::TTS_FINISH_ALL_QUESTIONS)));
      Heard();
      EXPECT_FALSE(Shown());
    }
    // The round that goes on leaves the panel open, and the next round needs a fresh Show().
    if (Shown()) Panel()->Hide();
    Pump(1);
  }
}

TEST_F(ActivityAnswerPanelTest, ADoubleTapWhileAVerdictIsSaidGoesOnAtOnce) {
  struct Case {
    bool right;
    int next;
  };
  for (const Case& c : std::vector<Case>{{true, 22}, {false, 22}, {true, 0}}) {
    SCOPED_TRACE(testing::Message() << "right " << c.right << " next " << c.next);
    Show();
    Ask(21, 1);
    Heard();
    DoubleTap(2);
    ASSERT_NE(testsupport::TakeSent<CQuestionAnswerActivity>(), nullptr);
    Said();
    Verdict(c.right, c.next, 2);
    Pump(1);
    EXPECT_TRUE(Has(Said(), T(c.right ? 2309 : 2310)));
    // Cuts the verdict short: the next request, or the closing line, must be there without Heard()
    // being called first.
    DoubleTap(2);
    if (c.next != 0) {
      EXPECT_NE(testsupport::TakeSent<CGetAnswerActivity>(), nullptr);
    } else {
      EXPECT_TRUE(Has(Said(), T(P::TTS_FINISH_ALL_QUESTIONS)));
      DoubleTap(2);
      EXPECT_FALSE(Shown());
    }
    Heard();
    // The request was already taken above, so this makes sure that the end of the interrupted
    // speech doesn't move the panel on a second time.
    EXPECT_TRUE(testsupport::NothingSent());
    if (Shown()) Panel()->Hide();
    Pump(1);
  }
}

TEST_F(ActivityAnswerPanelTest, ADoubleTapWhileTheQuestionIsReadConfirmsOnceItHasBeenRead) {
  Show();
  Ask(21, 1);
  const Lines options = Panel()->Options();
  Said();
  // The move to the second cell is kept but not spoken during the reading, and the tap is
  // remembered behind it.
  Swipe(D::Right);
  DoubleTap(2);
  EXPECT_TRUE(Said().empty());
  EXPECT_TRUE(testsupport::NothingSent());
  Heard();
  // The cell the swipe reached is heard, then confirmed.
  EXPECT_EQ(Said(), (Lines{"[speech] " + T(P::TTS_TWO) + " " + options[1]}));
  // The delayed confirmation still waits until the chosen cell has been read out.
  EXPECT_TRUE(testsupport::NothingSent());
  Heard();
  auto sent = testsupport::TakeSent<CQuestionAnswerActivity>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->answer_id, 1 + (options[1][0] - 'A'));
}

TEST_F(ActivityAnswerPanelTest, WithoutAnActivityThePanelHidesAndAsksNothing) {
  Show(std::any{});
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(testsupport::NothingSent());
}

TEST_F(ActivityAnswerPanelTest, SwipesActOnlyWhileChoosing) {
  Show();
  Ask(21, 1);
  Swipe(D::Up);  // the question is still being read
  Pump(1);
  EXPECT_TRUE(Shown());
  Heard();
  // The same swipe that was ignored during the reading now closes the panel, because the player is
  // choosing.
  Swipe(D::Up);
  Pump(2);
  Heard();
  EXPECT_FALSE(Shown());
}

}  // namespace

}  // namespace activity_answer_panel_test
