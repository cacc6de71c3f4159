// The NPC quizzes' manager: the open flags as the server last named them (and as the hub answers
// them), the question and the verdict kept with their events (the run's count moves only with a
// question), the answer sent for the last question's activity, the manager as the only handler of
// its messages, and what a logout forgets.

#include <gtest/gtest.h>

#include <vector>

#include "features/minigames/MinigamesProvider.h"
#include "features/minigames/answer/ActivityAnswerManager.h"
#include "net/AnswerMsg.h"
#include "hub/IMinigames.h"
#include "login/OnlineMgr.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace activity_answer_manager_test {

namespace {

using namespace answer::msg;

class ActivityAnswerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActivityAnswerManager::Reset();
    Mgr().Init();
    ActivityAnswerEvent::OnGetQuestion.Add([this] { ++questions; });
    ActivityAnswerEvent::OnAnswer.Add([this] { ++verdicts; });
  }
  void TearDown() override {
    ActivityAnswerManager::Reset();
    ActivityAnswerEvent::Reset();
    OnlineMgr::Reset();
  }
  static ActivityAnswerManager& Mgr() { return ActivityAnswerManager::Instance(); }
  static void State(int id, bool open) {
    SAnswerActivityState msg;
    msg.activity_id = id;
    msg.state = open;
    msg.handle();
  }
  static void Question(int activity, int question, int number) {
    SGetAnswerActivity msg;
    msg.answer_activity_info = {activity, question, number};
    msg.handle();
  }
  int questions = 0;
  int verdicts = 0;
};

TEST_F(ActivityAnswerManagerTest, TheFlagsAreTheServersLastWord) {
  testsupport::FakeProvider<hub::IMinigames, minigames::MinigamesProvider> provider;
  State(7, true);
  State(8, true);
  State(8, false);
  struct Case {
    int id;
    bool open;
  };
  for (const Case& c : std::vector<Case>{{7, true}, {8, false}, {9, false}}) {
    EXPECT_EQ(Mgr().IsOpen(c.id), c.open) << c.id;
    EXPECT_EQ(hub::Minigames().AnswerActivityOpen(c.id), c.open) << c.id;
  }
  EXPECT_EQ(Mgr().activityState().size(), 2u);
}

TEST_F(ActivityAnswerManagerTest, AQuestionAndItsVerdictAreKeptAndHeard) {
  Question(7, 21, 2);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(Mgr().activity_id(), 7);
  EXPECT_EQ(Mgr().current_question_id(), 21);
  EXPECT_EQ(Mgr().total_number(), 2);

  Mgr().Answer(3);
  auto sent = testsupport::TakeSent<CQuestionAnswerActivity>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->activity_id, 7);
  EXPECT_EQ(sent->answer_id, 3);

  SQuestionAnswerActivity verdict;
  verdict.answer_activity_info = {9, 22, 5};
  verdict.result = true;
  verdict.next_question_id = 23;
  verdict.answer_id = 4;
  verdict.handle();
  EXPECT_EQ(verdicts, 1);
  EXPECT_TRUE(Mgr().result());
  EXPECT_EQ(Mgr().current_question_id(), 22);
  EXPECT_EQ(Mgr().next_question_id(), 23);
  EXPECT_EQ(Mgr().answer_id(), 4);
  // The verdict's activity and count are not taken.
  EXPECT_EQ(Mgr().activity_id(), 7);
  EXPECT_EQ(Mgr().total_number(), 2);

  Mgr().GetQuestion(7);
  auto ask = testsupport::TakeSent<CGetAnswerActivity>();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->activity_id, 7);
}

TEST_F(ActivityAnswerManagerTest, TheManagerIsTheOnlyHandlerOfItsMessages) {
  int earlier = 0;
  const auto token = SAnswerActivityState::handler.Add([&](SAnswerActivityState&) { ++earlier; });
  Mgr().Init();
  State(7, true);
  EXPECT_EQ(earlier, 0);
  SAnswerActivityState::handler.Remove(token);  // already gone when the manager set the list
  EXPECT_TRUE(Mgr().IsOpen(7));
}

TEST_F(ActivityAnswerManagerTest, ALogoutForgetsTheFlagsAndTheQuestion) {
  State(7, true);
  Question(7, 21, 2);
  Mgr().ClearRoleState();
  EXPECT_FALSE(Mgr().IsOpen(7));
  EXPECT_TRUE(Mgr().activityState().empty());
  EXPECT_EQ(Mgr().activity_id(), 0);
  EXPECT_EQ(Mgr().current_question_id(), 0);
  EXPECT_EQ(Mgr().total_number(), 0);
}

}  // namespace

}  // namespace activity_answer_manager_test
