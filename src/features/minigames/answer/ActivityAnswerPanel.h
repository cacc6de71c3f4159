#pragma once
// ActivityAnswerPanel: an NPC's quiz by ear. Opened from the NPC's menu with the quiz activity's
// id, it asks for the question to put now, reads the library row's question with four of its
// answers drawn in a random order, lets the player choose on the gesture grid and confirm with a
// double tap (sending the answer's place in the library row, while the activity is still open;
// otherwise it says so and closes), speaks the verdict with the reward, and asks for the next
// question until the server names none, then says that every question was answered and closes.
// A row with fewer than four answers gives as many cells. Swipes up and down close every panel,
// only while the player chooses.
//
// Main thread only.

#include <any>
#include <string>
#include <vector>

#include "features/minigames/answer/QuizPanel.h"

namespace minigames {

class ActivityAnswerPanel : public QuizPanel {
 public:
  static constexpr const char* kName = "ActivityAnswerPanel";
  static constexpr int TTS_FINISH_ALL_QUESTIONS = 2323;
  static constexpr int TTS_ACTIVITY_NOT_OPEN = 10606;

  ActivityAnswerPanel() : QuizPanel(kName) {}

 protected:
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override { mCanDouble = false; }
  void RepeatTip() override;
  void OnStepBack() override { OnSwipeDown(); }

 private:
  void OnGetQuestion();
  void OnDoubleTap();
  void OnAnswer();
  void AfterVerdict();
  // The activity's questions per run (0 without its row).
  int QuestionNumber() const;

  int activity_id = 0;
  // The library row's answers and their pinyin twins, in library order.
  std::vector<std::string> mAnswerTxtList;
  std::vector<std::string> mAnswerTTSList;
};

}  // namespace minigames
