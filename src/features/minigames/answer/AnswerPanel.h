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
#include <string>
#include <vector>

#include "features/minigames/answer/AnswerMsg.h"
#include "shell/SpokenPanel.h"

namespace minigames {

class AnswerPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AnswerPanel";
  static constexpr int menuLevel = 3;
  static constexpr int kOptions = 4;
  // The daily quiz's activity type (its name in the team refusal).
  static constexpr int kActivityType = 6;

  static constexpr int TTS_THE_ANSWER = 2301;
  static constexpr int TTS_ALL_QUESTION = 2302;
  static constexpr int TTS_QUESTION_NUMBER = 2303;
  static constexpr int TTS_ONE = 2305;
  static constexpr int TTS_TWO = 2306;
  static constexpr int TTS_THREE = 2307;
  static constexpr int TTS_FOUR = 2308;
  static constexpr int TTS_ANSWER_TRUE = 2309;
  static constexpr int TTS_ANSWER_FALSE = 2310;
  static constexpr int TTS_TOTAL_TRUE = 2311;
  static constexpr int TTS_GET = 2312;
  static constexpr int TTS_QUESTION_INFO = 2313;
  static constexpr int TTS_HUODONG_CLOSE = 2314;
  static constexpr int TTS_PLEASE_SELECT = 2316;
  static constexpr int TTS_ANSWER_TRUE_ALL = 2319;
  static constexpr int TTS_ANSWER_ALL_POINT = 2320;
  static constexpr int TTS_TIP_SELECT = 1505;
  static constexpr int TTS_TIP_ANSWER_IN_TEAM = 3375;

  // --- State (tests) ----------------------------------------------------------------------
  const std::vector<std::string>& Options() const { return mAnswerTxtList; }
  int Selected() const { return mFirstMenuIndex; }
  bool CanDouble() const { return mCanDouble; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override { return mHasQuestion; }
  void OnStepBack() override { Hide(); }

 private:
  void OnGetQuestion(int result);
  void BuildQuestion(const answer::msg::Question& question);
  void SpeakQuestion();
  void OnSelect(int index);
  void OnDoubleTap();
  void OnAnswer(int result, bool right, int rightIndex, const drop::msg::TotalDropInfo& reward,
                const drop::msg::TotalDropInfo& extra);
  void AfterVerdict();
  void OnStateClose();
  void InTeam();
  // Speaks a line and counts the repeat from its estimated end.
  TTSInfoPtr Speak(const std::string& text);
  std::string SelectedCell() const;

  engine::SceneObject* txt_number = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
  engine::SceneObject* m_mytime = nullptr;

  std::vector<std::string> mAnswerTxtList;
  std::vector<std::string> mAnswerTTSList;
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  std::string mQuestionTTS;
  int mFirstMenuIndex = 0;
  int mAllQuestionNumber = 0;
  bool mCanDouble = false;
  bool mFirstTime = true;
  bool mFirstTime2 = false;
  bool mHasQuestion = false;
};

}  // namespace minigames
