#pragma once
// IMinigames: what the minigames answer to their neighbours: the daily quiz's state, the number
// of its next question and the size of its leaderboard (the calendar and the rankings read
// them), and whether an NPC's quiz activity is open now (the NPC menu lists it then).

#include "hub/Hub.h"

namespace hub {

class IMinigames {
 public:
  static constexpr const char* kProvider = "Minigames";
  static constexpr const char* kAnsweredBy = "minigames";
  // The daily quiz's states (cfg::AnswerState).
  static constexpr int QuizNotBegin = 0, QuizOpen = 1, QuizClose = 2;
  virtual ~IMinigames() = default;

  // The daily quiz's state; closed until the quiz answers.
  virtual int AnswerState() { return QuizClose; }
  // The 1-based number of the daily quiz's next question; the quiz is used up at its question
  // count + 1.
  virtual int CurQuestionNum() { return 1; }
  // The daily quiz's questions per quiz (0 until the quiz answers).
  virtual int QuestionNumber() { return 0; }
  // The number of rows in the daily quiz's leaderboard.
  virtual int AnswerRankSize() { return 0; }
  // The quiz activity is open now.
  virtual bool AnswerActivityOpen(int /*activityId*/) { return false; }
};

// The installed provider, or the defaults above.
inline IMinigames& Minigames() {
  return Hub::Get<IMinigames>();
}

}  // namespace hub
