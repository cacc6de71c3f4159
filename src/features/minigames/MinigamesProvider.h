#pragma once
// MinigamesProvider: the minigames' answers in the hub (hub::IMinigames). The daily quiz's are
// and the NPC quizzes' are built.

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
};

}  // namespace minigames
