#pragma once
// IMinigames: what the minigames answer to their neighbours: the daily quiz's state, the number
// of its next question and the size of its leaderboard (the calendar and the rankings read
// them), whether an NPC's quiz activity is open now (the NPC menu lists it then), today's
// progress of the melody and the poem games and whether the player may go onto their maps from
// here, and whether the running election may be shown.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class IMinigames {
 public:
  static constexpr const char* kProvider = "Minigames";
  static constexpr const char* kAnsweredBy = "minigames";
  // The daily quiz's states (cfg::AnswerState).
  static constexpr int QuizNotBegin = 0, QuizOpen = 1, QuizClose = 2;
  virtual ~IMinigames();  // defined in Hub.cpp, with the vtable and the defaults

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

  // Today's progress of the map games (MelodyMgr.Progress, PoemMgr.Progress): below 1 while the
  // game has not been played today. Played until they answer.
  virtual float MelodyProgress() { return 1; }
  virtual float PoemProgress() { return 1; }
  // Whether the game's panel may open from an NPC; a refusal is spoken by the game.
  virtual bool CanEnterMelody() {
    engine::NotAvailable("MelodyMgr.CanEnterMelody");
    return false;
  }
  virtual bool CanEnterPoem() {
    engine::NotAvailable("PoemMgr.CanEnterPoem");
    return false;
  }
  // The running election may be shown (the main menu's running activities offer it then).
  virtual bool ElectionCanShow() { return false; }
};

// The installed provider, or the defaults above.
IMinigames& Minigames();

}  // namespace hub
