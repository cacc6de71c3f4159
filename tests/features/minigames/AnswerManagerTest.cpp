// The daily quiz's manager: the two checks before a question is asked (in their order, on the
// client's copy only), the answer refused only while closed, each server message's effect on the
// counters and the events in their order (a refused answer moves nothing), a new quiz after a
// finished one, the manager as the only handler of its messages, the start reminder as a queued
// notice, the hub's answers, and what a logout clears.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/MinigameEnums.h"
#include "config/MinigameTables.h"
#include "engine/Log.h"
#include "features/minigames/MinigamesProvider.h"
#include "features/minigames/answer/AnswerManager.h"
#include "net/AnswerMsg.h"
#include "hub/IActivities.h"
#include "hub/IMinigames.h"
#include "login/PanelTestEnv.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace answer_manager_test {

namespace {

using namespace answer::msg;
using Lines = std::vector<std::string>;
using S = cfg::AnswerState;

// Answers with the quiz's name for id 6 and "?" for other ids, so a reminder that asked for the
// wrong activity would show in the notice's text.
struct NamedActivities : hub::IActivities {
  std::string ActivityTTSName(int id) override { return id == 6 ? "每日答题" : "?"; }
};

// The manager, the events and the settings table are reached statically and outlive a single test,
// so set-up loads them afresh and tear-down resets them. The tests play the server by filling a
// message and calling its handle(), then look at the manager, the raised events and the requests
// sent.
class AnswerManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Questions(3);
  }
  // The listeners added by Listen capture this fixture. The events are reset here so that none of
  // them can be called after the fixture is gone.
  void TearDown() override {
    AnswerManager::Reset();
    AnswerEvents::Reset();
    cfg::AnswerEverydayCfg::Reset();
    OnlineMgr::Reset();
    PanelTest::TearDown();
  }
  AnswerManager& Mgr() { return AnswerManager::Instance(); }
  // The settings row with this many questions, then the manager started on it.
  void Questions(int n) {
    // The row goes through the table writer, so Load reads it in the table's own format. It must
    // be loaded before Init, which looks the row up and logs an error when it is missing.
    cfg::AnswerEverydayCfg row;
    row.id = AnswerManager::CfgId;
    row.questionNumber = n;
    row.extraRewardList = {{2}};
    cfg::AnswerEverydayCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::AnswerEverydayCfg>{row}));
    // Set-up may already have started a manager on another row. Resetting it first makes Init
    // start from the table just loaded.
    AnswerManager::Reset();
    Mgr().Init();
  }
  // Every event as a line, in the order raised.
  void Listen() {
    // Lines carry the raw numbers: a right answer with result 0 and right index 1 becomes "answer
    // 0 right 1". The two drops of an answer are left out, so these tests say nothing about them.
    AnswerEvents::OnStateClose.Add([this] { events.push_back("close"); });
    AnswerEvents::OnGetQuestion.Add(
        [this](int r) { events.push_back("question " + std::to_string(r)); });
    AnswerEvents::OnAnswer.Add([this](int r, bool right, int at, const drop::msg::TotalDropInfo&,
                                      const drop::msg::TotalDropInfo&) {
      events.push_back("answer " + std::to_string(r) + (right ? " right " : " wrong ") +
                       std::to_string(at));
    });
  }
  // The handler runs inside handle(), so a test can check counters and events as soon as this
  // returns.
  static void Reply(std::int32_t result, bool right, int rightIndex, int dayPoint) {
    SAnswer msg;
    msg.result = result;
    msg.isRight = right;
    msg.rightIndex = rightIndex;
    msg.dayPoint = dayPoint;
    msg.handle();
  }
  static void StateChange(int state) {
    SAnswerStateChange msg;
    msg.state = state;
    msg.handle();
  }
  Lines events;
};

// Question numbers count from 1, so 1 with no current question means that nothing has been asked
// yet. The settings row is already at hand, as the question checks need its count.
TEST_F(AnswerManagerTest, InitClosesTheQuizAtItsFirstQuestion) {
  EXPECT_EQ(Mgr().State(), S::Close);
  EXPECT_EQ(Mgr().CurQuestionNum(), 1);
  EXPECT_EQ(Mgr().RightNum(), 0);
  EXPECT_FALSE(Mgr().curQuestion().has_value());
  ASSERT_NE(Mgr().cfg(), nullptr);
  EXPECT_EQ(Mgr().cfg()->questionNumber, 3);
}

// With 3 questions in the row, number 4 is used up (4 > 3) while number 3 may still be asked. The
// first case fails both checks but logs one line, which shows that the count is checked before the
// state and that the first refusal ends the call.
TEST_F(AnswerManagerTest, AQuestionIsAskedUnlessUsedUpOrClosed) {
  engine::LogRecorder log;
  const std::string usedUp = "[AnswerManager.NextQuestion  CurQuestionNum > cfg.questionNumber]";
  const std::string closed = "[AnswerManager.NextQuestion  ]     Close";
  struct Case {
    const char* what;
    int cur, state;
    bool sent;
    Lines errors;
  };
  const std::vector<Case> cases = {
      {"used up is told first, also when closed", 4, S::Close, false, {usedUp}},
      {"used up while open", 4, S::Open, false, {usedUp}},
      {"the last question while closed", 3, S::Close, false, {closed}},
      {"the last question while open", 3, S::Open, true, {}},
      {"not begun does not stop the request", 1, S::NotBegin, true, {}},
  };
  for (const Case& c : cases) {
    // Number and state are set straight on the manager, with no server message, because the checks
    // look at nothing else.
    Mgr().CurQuestionNum(c.cur);
    Mgr().State(c.state);
    EXPECT_EQ(Mgr().NextQuestion(), c.sent) << c.what;
    auto sent = testsupport::TakeSent<CNextQuestion>();
    // The return value and the request must agree: false goes with a null pointer here, true with
    // a request.
    EXPECT_EQ(sent != nullptr, c.sent) << c.what;
    if (sent) {
      EXPECT_EQ(sent->contentType, QuestionContentType::Hanzi) << c.what;
    }
    EXPECT_EQ(testsupport::TakeErrors(log), c.errors) << c.what;
  }
}

// A missing row counts as a quiz without questions left: even question 1 is refused, with the same
// line as a used-up quiz, and the null settings are not followed.
TEST_F(AnswerManagerTest, WithoutTheSettingsRowNoQuestionIsAsked) {
  engine::LogRecorder log;
  cfg::AnswerEverydayCfg::Load(tools::TableWriter::Write(std::vector<cfg::AnswerEverydayCfg>{}));
  // Set-up has already started the manager on a row with 3 questions, so it has to be started
  // again to meet the empty table.
  AnswerManager::Reset();
  Mgr().Init();
  EXPECT_EQ(testsupport::TakeErrors(log).size(), 1u);
  // Opened so that the refusal below can come only from the missing row and not from the closed
  // state.
  Mgr().State(S::Open);
  EXPECT_FALSE(Mgr().NextQuestion());
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(testsupport::TakeErrors(log),
            (Lines{"[AnswerManager.NextQuestion  CurQuestionNum > cfg.questionNumber]"}));
}

// NotBegin lets an answer through just as it lets a question request through. The index goes out
// as given, without a shift.
TEST_F(AnswerManagerTest, AnAnswerIsRefusedOnlyWhileClosed) {
  engine::LogRecorder log;
  struct Case {
    int state;
    bool sent;
  };
  for (const Case& c : std::vector<Case>{{S::NotBegin, true}, {S::Open, true}, {S::Close, false}}) {
    Mgr().State(c.state);
    EXPECT_EQ(Mgr().Answer(2), c.sent) << c.state;
    auto sent = testsupport::TakeSent<CAnswer>();
    ASSERT_EQ(sent != nullptr, c.sent) << c.state;
    if (sent) {
      EXPECT_EQ(sent->index, 2);
    }
    EXPECT_EQ(testsupport::TakeErrors(log),
              c.sent ? Lines{} : Lines{"[AnswerManager.answer  close]"});
  }
}

// The counters move only for a judged answer; the day's points are the reply's, judged or not.
TEST_F(AnswerManagerTest, AnAnswerMovesTheCountersOnlyWhenJudged) {
  struct Case {
    const char* what;
    std::int32_t result;
    bool right;
    int sentPoint;
    int cur, rightNum, dayPoint;
  };
  // Each case starts from question 2, one right answer and 20 points. A right answer gives 3, 2
  // and the reply's 50; a wrong one still moves on to question 3 but keeps the 1; a refusal keeps
  // 2 and 1 yet takes the 40.
  const std::vector<Case> cases = {
      {"right", SAnswer::Success, true, 50, 3, 2, 50},
      {"wrong", SAnswer::Success, false, 50, 3, 1, 50},
      {"refused in a team: the counters stay, the points are the reply's", SAnswer::InTeam, false,
       40, 2, 1, 40},
  };
  Listen();
  for (const Case& c : cases) {
    // The same manager serves all cases, so the starting values are set again each time.
    Mgr().CurQuestionNum(2);
    Mgr().RightNum(1);
    Mgr().DayPoint(20);
    events.clear();
    Reply(c.result, c.right, 1, c.sentPoint);
    EXPECT_EQ(Mgr().CurQuestionNum(), c.cur) << c.what;
    EXPECT_EQ(Mgr().RightNum(), c.rightNum) << c.what;
    EXPECT_EQ(Mgr().DayPoint(), c.dayPoint) << c.what;
    // The panel hears every reply, judged or not.
    EXPECT_EQ(events,
              (Lines{"answer " + std::to_string(c.result) + (c.right ? " right 1" : " wrong 1")}))
        << c.what;
  }
}

// One message object is used again with a new result for each step, and the events are cleared
// between steps so that each comparison sees its own step alone.
TEST_F(AnswerManagerTest, QuestionsAndStateChangesRaiseTheirEventsInOrder) {
  Listen();
  SNextQuestion q;
  q.result = SNextQuestion::Success;
  q.question.content = "问";
  q.question.answers = {"甲", "乙"};
  Mgr().State(S::Open);
  q.handle();
  EXPECT_EQ(events, (Lines{"question 0"}));
  ASSERT_TRUE(Mgr().curQuestion().has_value());
  EXPECT_EQ(Mgr().curQuestion()->answers, (std::vector<std::string>{"甲", "乙"}));

  // Closed by the server's answer: the close is heard before the result.
  events.clear();
  q.result = SNextQuestion::Close;
  q.handle();
  EXPECT_EQ(events, (Lines{"close", "question 2"}));
  EXPECT_EQ(Mgr().State(), S::Close);

  events.clear();
  // A team refusal is reported but does not close the quiz, so the state set here must survive it.
  q.result = SNextQuestion::InTeam;
  Mgr().State(S::Open);
  q.handle();
  EXPECT_EQ(events, (Lines{"question 1"}));
  EXPECT_EQ(Mgr().State(), S::Open);

  // A finished quiz, then a new one opens: from question 1 without right answers; the day's
  // points stay until the next reply.
  Mgr().CurQuestionNum(4);
  Mgr().RightNum(3);
  Mgr().DayPoint(70);
  events.clear();
  // Number 4 of 3 marks the quiz as finished, which is the condition the following opening starts
  // from.
  StateChange(S::Close);
  EXPECT_EQ(events, (Lines{"close"}));
  StateChange(S::Open);
  EXPECT_EQ(Mgr().State(), S::Open);
  EXPECT_EQ(Mgr().CurQuestionNum(), 1);
  EXPECT_EQ(Mgr().RightNum(), 0);
  EXPECT_EQ(Mgr().DayPoint(), 70);
  EXPECT_FALSE(Mgr().curQuestion().has_value());
  Mgr().CurQuestionNum(2);
  // NotBegin changes the state alone and keeps question 2. The events still hold the single
  // "close" from before, so neither the opening nor this change raised one.
  StateChange(S::NotBegin);
  EXPECT_EQ(Mgr().State(), S::NotBegin);
  EXPECT_EQ(Mgr().CurQuestionNum(), 2);
  EXPECT_EQ(events, (Lines{"close"}));
}

TEST_F(AnswerManagerTest, PushesAfterLoginSetTheStateAndTheHubAnswersIt) {
  // The real provider is put behind the hub, so the hub's answers below come from this manager.
  testsupport::FakeProvider<hub::IMinigames, minigames::MinigamesProvider> provider;
  SAnswerInfo info;
  info.state = S::Open;
  info.curQuestion = 3;
  info.rightNum = 2;
  info.handle();
  SAnswerRankSize size;
  size.ranksize = 12;
  size.handle();
  EXPECT_EQ(Mgr().RightNum(), 2);
  EXPECT_EQ(hub::Minigames().AnswerState(), S::Open);
  EXPECT_EQ(hub::Minigames().CurQuestionNum(), 3);
  // This 3 is the settings row's count; the current question's 3 came with the message. They are
  // equal here only by the chosen numbers.
  EXPECT_EQ(hub::Minigames().QuestionNumber(), 3);
  EXPECT_EQ(hub::Minigames().AnswerRankSize(), 12);
}

TEST_F(AnswerManagerTest, TheManagerIsTheOnlyHandlerOfItsMessages) {
  int earlier = 0;
  // Added before Init on purpose: Init sets the whole handler list, so a handler added earlier is
  // lost. Code that also wants these messages has to add its handler after Init.
  const auto token = SAnswerRankSize::handler.Add([&](SAnswerRankSize&) { ++earlier; });
  AnswerManager::Reset();
  Mgr().Init();
  SAnswerRankSize size;
  size.ranksize = 5;
  size.handle();
  EXPECT_EQ(earlier, 0);
  SAnswerRankSize::handler.Remove(token);  // already gone when the manager set the list
  EXPECT_EQ(Mgr().RankSize(), 5);
}

TEST_F(AnswerManagerTest, TheReminderIsAQueuedNoticeAfterTheQuizName) {
  testsupport::FakeProvider<hub::IActivities, NamedActivities> activities;
  SetStrings({{AnswerManager::TTS_ABOUT_TO_START, "即将开始"}});
  // The reminder needs the view queue, which is there once this has run.
  ProjectUtils::Init();
  ViewQueue* queue = ProjectUtils::GetViewQueue();
  ASSERT_NE(queue, nullptr);
  SAnswerRemind{}.handle();
  ASSERT_EQ(queue->Contexts().size(), 1u);
  // The cast gives null for another kind of context, so the check below also proves that the
  // queued entry is a notice.
  auto* notice = dynamic_cast<NoticeViewContext*>(queue->Contexts().front().get());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text, "每日答题即将开始");
  EXPECT_EQ(notice->subType, NoticeViewContext::SubType::Normal);
}

// Every value is first moved away from its starting one, or a forgotten field would pass unseen.
// The day's points go back to 0 here, while a newly opened quiz keeps them.
TEST_F(AnswerManagerTest, ALogoutForgetsTheRolesQuiz) {
  Mgr().State(S::Open);
  Mgr().CurQuestionNum(3);
  Mgr().RightNum(2);
  Mgr().DayPoint(40);
  Mgr().RankSize(8);
  SNextQuestion q;
  q.handle();
  Mgr().ClearRoleState();
  EXPECT_EQ(Mgr().State(), S::Close);
  EXPECT_EQ(Mgr().CurQuestionNum(), 1);
  EXPECT_EQ(Mgr().RightNum(), 0);
  EXPECT_EQ(Mgr().DayPoint(), 0);
  EXPECT_EQ(Mgr().RankSize(), 0);
  EXPECT_FALSE(Mgr().curQuestion().has_value());
}

}  // namespace

}  // namespace answer_manager_test
