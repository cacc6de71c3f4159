#pragma once
// AnswerManager: the client's end of the daily quiz.
//   - It mirrors the quiz state the server pushes (SAnswerInfo after login, SAnswerStateChange),
//     asks for the next question (CNextQuestion) and sends the chosen option (CAnswer).
//   - It counts the question being asked and the right answers, keeps the day's points and the
//     leaderboard's size, and queues the spoken reminder when the quiz is about to start.
//   - The quiz panel hears it through AnswerEvents.
//
// The server decides: a reply refused because the player is in a team (InTeam) passes its
// result on but moves neither the question number, the right answers nor the day's points.
// Everything here belongs to the role: a logout or a change of role clears it back to a closed
// quiz at its first question.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "net/AnswerMsg.h"

namespace cfg {
struct AnswerEverydayCfg;
}

// AnswerEvents: raised by the daily quiz; the quiz panel joins them while it shows.
class AnswerEvents {
 public:
  // The reply to an answer: result (SAnswer::Success or InTeam), right, the right option's
  // 0-based place in the server's order, the reward, the extra reward.
  using AnswerResultDelegate = std::function<void(int, bool, int, const drop::msg::TotalDropInfo&,
                                                  const drop::msg::TotalDropInfo&)>;
  // The quiz has closed.
  static engine::Event<> OnStateClose;
  // The result of SNextQuestion (Success, InTeam or Close); the question is curQuestion.
  static engine::Event<int> OnGetQuestion;
  static engine::Event<int, bool, int, const drop::msg::TotalDropInfo&,
                       const drop::msg::TotalDropInfo&>
      OnAnswer;
  static void Reset();
};

class AnswerManager {
 public:
  // The settings row of the daily quiz.
  static constexpr int CfgId = 1;
  // The start reminder's text, after the quiz's spoken name.
  static constexpr int TTS_ABOUT_TO_START = 3434;

  static AnswerManager& Instance();
  // A closed quiz at its first question; the only handler of the quiz's six server messages;
  // looks the settings row up.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // Forgets the role's quiz: closed, first question, no right answers, no points, no question.
  void ClearRoleState();

  // Asks for the next question; false (logged, nothing sent) when the questions are used up or
  // the quiz is closed.
  bool NextQuestion();
  // Sends the chosen option's 0-based place in curQuestion's answers; false (logged, nothing
  // sent) when the quiz is closed.
  bool Answer(int index);

  int State() const { return mState; }
  void State(int v) { mState = v; }
  int CurQuestionNum() const { return mCurQuestionNum; }
  void CurQuestionNum(int v) { mCurQuestionNum = v; }
  int RightNum() const { return mRightNum; }
  void RightNum(int v) { mRightNum = v; }
  int DayPoint() const { return mDayPoint; }
  void DayPoint(int v) { mDayPoint = v; }
  int RankSize() const { return mRankSize; }
  void RankSize(int v) { mRankSize = v; }
  // The question of the last SNextQuestion; none before one or after a new quiz opens.
  const std::optional<answer::msg::Question>& curQuestion() const { return mCurQuestion; }
  // The settings row, looked up at each use so that a table reload leaves nothing dangling
  // (nullptr when the table lacks it).
  const cfg::AnswerEverydayCfg* cfg() const;

  // --- Handlers --------------------------------------------------------------------------
  void onSAnswerInfo(const answer::msg::SAnswerInfo& msg);
  void onSNextQuestion(const answer::msg::SNextQuestion& msg);
  void onSAnswer(const answer::msg::SAnswer& msg);
  void onSAnswerStateChange(const answer::msg::SAnswerStateChange& msg);
  void OnSAnswerRemind(const answer::msg::SAnswerRemind& msg);
  void OnSAnswerRankSize(const answer::msg::SAnswerRankSize& msg);

 private:
  void removeHandlers();

  int mState = 0;
  int mCurQuestionNum = 0;
  int mRightNum = 0;
  int mDayPoint = 0;
  int mRankSize = 0;
  std::optional<answer::msg::Question> mCurQuestion;
  std::vector<std::function<void()>> leaveHandlers_;
};
