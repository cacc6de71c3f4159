#pragma once
// ActivityAnswerManager: the client's end of the quizzes that activity NPCs hold.
//   - It keeps the open flag of every quiz activity the server names (SAnswerActivityState):
//     the NPC menu lists an open quiz, and the quiz panel checks the flag before it answers.
//   - It asks for the question to put now (CGetAnswerActivity) and sends the chosen answer's
//     1-based place in the library row (CQuestionAnswerActivity); the question and the verdict
//     it keeps for the panel, which hears them through ActivityAnswerEvent.
//
// The questions and their answers are local table rows; the server names them by id.
// The flags and the last question belong to the role: a logout or a change of role forgets them.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/Event.h"
#include "net/AnswerMsg.h"

// ActivityAnswerEvent: raised by the NPC quizzes; the quiz panel joins them while it shows.
class ActivityAnswerEvent {
 public:
  // A question has arrived (its ids are in the manager).
  static engine::Event<> OnGetQuestion;
  // A verdict has arrived (in the manager).
  static engine::Event<> OnAnswer;
  static void Reset();
};

class ActivityAnswerManager {
 public:
  static ActivityAnswerManager& Instance();
  // The only handler of the three server messages of the NPC quizzes.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets the flags, the question and the verdict.
  void ClearRoleState();

  // Asks for the question to put now in that quiz activity.
  void GetQuestion(int activityId);
  // Sends the answer's 1-based place in the library row, for the last question's activity.
  void Answer(int answerId);
  // The activity is named open by the server.
  bool IsOpen(int activityId) const;

  const std::map<std::int32_t, bool>& activityState() const { return mActivityState; }
  std::int32_t activity_id() const { return mActivityId; }
  std::int32_t current_question_id() const { return mCurrentQuestionId; }
  std::int32_t total_number() const { return mTotalNumber; }
  bool result() const { return mResult; }
  const drop::msg::TotalDropInfo& drop_info() const { return mDropInfo; }
  std::int32_t next_question_id() const { return mNextQuestionId; }
  std::int32_t answer_id() const { return mAnswerId; }

  // --- Handlers --------------------------------------------------------------------------
  void onSAnswerActivityState(const answer::msg::SAnswerActivityState& msg);
  void onSGetAnswerActivity(const answer::msg::SGetAnswerActivity& msg);
  void onSQuestionAnswerActivity(const answer::msg::SQuestionAnswerActivity& msg);

 private:
  void removeHandlers();

  std::map<std::int32_t, bool> mActivityState;
  std::int32_t mActivityId = 0;
  std::int32_t mCurrentQuestionId = 0;
  std::int32_t mTotalNumber = 0;
  bool mResult = false;
  drop::msg::TotalDropInfo mDropInfo;
  std::int32_t mNextQuestionId = 0;
  std::int32_t mAnswerId = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};
