#pragma once
// MinigamesProvider: the minigames' answers in the hub (hub::IMinigames), read from the quiz
// managers, the melody and poem managers and the election manager.

#include "hub/IMinigames.h"

namespace minigames {

class MinigamesProvider : public hub::IMinigames {
 public:
  // Installs it as the hub's minigames, by the AnswerManager row.
  static void Install();

  int AnswerState() override;
  int CurQuestionNum() override;
  int QuestionNumber() override;
  int AnswerRankSize() override;
  bool AnswerActivityOpen(int activityId) override;
  float MelodyProgress() override;
  float PoemProgress() override;
  bool CanEnterMelody() override;
  bool CanEnterPoem() override;
  bool ElectionCanShow() override;
};

}  // namespace minigames
