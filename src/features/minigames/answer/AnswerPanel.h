#pragma once
// AnswerPanel: the daily quiz by ear. Opened from the activity calendar's daily-quiz entry, it
// asks for a question, shows and speaks it with its options (one option, drawn at random, moves
// to the last place; the others keep the server's order), lets the player choose on the gesture
// grid and confirm with a double tap, speaks the verdict with the rewards (and the extra reward
// of the first band that the right answers reach), asks for the next question, and after the
// last one speaks the day's points and hides. A question with fewer than four options gives as
// many cells. While the player chooses, the question and the selected option are repeated after
// a silence. A swipe up goes back to the calendar, a swipe down closes every panel.
//
// Main thread only.

#include <any>

#include "net/AnswerMsg.h"
#include "features/minigames/answer/QuizPanel.h"

namespace minigames {

class AnswerPanel : public QuizPanel {
 public:
  static constexpr const char* kName = "AnswerPanel";
  // The daily quiz's activity type (its name in the team refusal).
  static constexpr int kActivityType = 6;

  static constexpr int TTS_THE_ANSWER = 2301;
  static constexpr int TTS_TOTAL_TRUE = 2311;
  static constexpr int TTS_HUODONG_CLOSE = 2314;
  static constexpr int TTS_ANSWER_TRUE_ALL = 2319;
  static constexpr int TTS_ANSWER_ALL_POINT = 2320;
  static constexpr int TTS_TIP_ANSWER_IN_TEAM = 3375;

  AnswerPanel() : QuizPanel(kName) {}

 protected:
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override { mCanDouble = false; }
  void RepeatTip() override;
  void OnStepBack() override { Hide(); }

 private:
  void OnGetQuestion(int result);
  void SpeakQuestion();
  void OnDoubleTap();
  void OnAnswer(int result, bool right, int rightIndex, const drop::msg::TotalDropInfo& reward,
                const drop::msg::TotalDropInfo& extra);
  void AfterVerdict();
  void OnStateClose();
  void InTeam();

  int mAllQuestionNumber = 0;
};

}  // namespace minigames
