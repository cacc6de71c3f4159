/*
 * Keeps the state of the NPC quizzes and exchanges their messages with the server. GetQuestion and
 * Answer only send; the three handlers store what comes back and, for a question or a verdict,
 * raise an event without arguments, so listeners read the new values from the manager. A question
 * has to arrive before Answer is called, since that is what sets the activity the answer is sent
 * for.
 */
#include "features/minigames/answer/ActivityAnswerManager.h"

#include "engine/Resets.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace answer::msg;

engine::Event<> ActivityAnswerEvent::OnGetQuestion{"ActivityAnswerEvent.OnGetQuestion"};
engine::Event<> ActivityAnswerEvent::OnAnswer{"ActivityAnswerEvent.OnAnswer"};

void ActivityAnswerEvent::Reset() {
  OnGetQuestion.Clear();
  OnAnswer.Clear();
}

namespace {

const engine::Resets::Entry kActivityAnswerEventResetEntry{
    "ActivityAnswerEvent", engine::Resets::kFeatures, &ActivityAnswerEvent::Reset};
const engine::Resets::Entry kActivityAnswerManagerResetEntry{
    "ActivityAnswerManager", engine::Resets::kFeatures, &ActivityAnswerManager::Reset};

}  // namespace

ActivityAnswerManager& ActivityAnswerManager::Instance() {
  static ActivityAnswerManager ins;
  return ins;
}

void ActivityAnswerManager::Init() {
  // Leaves the earlier handlers first, so a repeated Init does not join them twice.
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&ActivityAnswerManager::onSAnswerActivityState),
      Net::SetHandler(&ActivityAnswerManager::onSGetAnswerActivity),
      Net::SetHandler(&ActivityAnswerManager::onSQuestionAnswerActivity),
  };
}

void ActivityAnswerManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void ActivityAnswerManager::Reset() {
  ActivityAnswerManager& ins = Instance();
  // Must come before the assignment, which overwrites leaveHandlers_: the callbacks would be lost
  // uncalled and the handlers would stay joined.
  ins.removeHandlers();
  ins = ActivityAnswerManager();
}

// Unlike Reset, this keeps the handlers joined, so messages for the next role are still received.
void ActivityAnswerManager::ClearRoleState() {
  mActivityState.clear();
  mActivityId = mCurrentQuestionId = mTotalNumber = 0;
  mResult = false;
  mDropInfo = {};
  mNextQuestionId = mAnswerId = 0;
}

void ActivityAnswerManager::GetQuestion(int activityId) {
  CGetAnswerActivity msg;
  msg.activity_id = activityId;
  OnlineMgr::Ins().Send<SGetAnswerActivity>(msg);
}

void ActivityAnswerManager::Answer(int answerId) {
  CQuestionAnswerActivity msg;
  // The activity of the last question received, or 0 after ClearRoleState.
  msg.activity_id = mActivityId;
  msg.answer_id = answerId;
  OnlineMgr::Ins().Send<SQuestionAnswerActivity>(msg);
}

bool ActivityAnswerManager::IsOpen(int activityId) const {
  // Looks up with find so that asking adds no entry; an activity the server has not reported
  // counts as closed.
  const auto it = mActivityState.find(activityId);
  return it != mActivityState.end() && it->second;
}

void ActivityAnswerManager::onSAnswerActivityState(const SAnswerActivityState& msg) {
  mActivityState[msg.activity_id] = msg.state;
}

void ActivityAnswerManager::onSGetAnswerActivity(const SGetAnswerActivity& msg) {
  mActivityId = msg.answer_activity_info.activity_id;
  mCurrentQuestionId = msg.answer_activity_info.current_question_id;
  mTotalNumber = msg.answer_activity_info.total_number;
  // Raised last, so listeners already see the new question.
  ActivityAnswerEvent::OnGetQuestion.Raise();
}

void ActivityAnswerManager::onSQuestionAnswerActivity(const SQuestionAnswerActivity& msg) {
  // The verdict names its question; the run's count moves only with the next question.
  mCurrentQuestionId = msg.answer_activity_info.current_question_id;
  mResult = msg.result;
  mDropInfo = msg.drop_info;
  // Kept apart from the current question: a verdict on question 7 that names 8 as next leaves 7
  // current until onSGetAnswerActivity stores another.
  mNextQuestionId = msg.next_question_id;
  mAnswerId = msg.answer_id;
  ActivityAnswerEvent::OnAnswer.Raise();
}
