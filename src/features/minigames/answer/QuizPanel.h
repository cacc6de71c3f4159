#pragma once
// QuizPanel: what the daily quiz panel and the NPC quiz panel share. Both show a question with
// up to four options on the same layout ("details/info/txt_number", "details/info/txt_info",
// "details/info/txt_tip", "m_mytime" hidden, the gesture grid "m_menus"), speak it, let the
// player choose a cell once the question has been read (the grid shows and takes gestures only
// then), and repeat the question with the selected cell after a silence. A sideways swipe while
// the question is read (or after a confirmation, before the next question has been read) is
// not lost and cuts nothing: it waits, and once the question has been read the selection moves
// by each waiting swipe in turn and the cell it reaches is said. A double tap while the question
// is read is not lost either: it waits in turn with the swipes, and once the question has been
// read the cell the swipes before it reach is said and, once heard, confirmed (at once when no
// swipe came before it); swipes after it wait for the next question, as after any confirmation.
// A double tap while a verdict is said goes on at once to what follows it (the next question is
// asked for, or the quiz's last line said), as the verdict's end would; one while the quiz's
// last line is said closes the quiz.
// Each quiz says how its question is read, confirmed and judged.
//
// Main thread only.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "shell/SpokenPanel.h"

namespace minigames {

// Plays the quiz's right or wrong sound (the daily quiz's first settings row in file order).
void PlayQuizSound(bool right);

class QuizPanel : public shell::SpokenPanel {
 public:
  static constexpr int menuLevel = 3;
  static constexpr int kOptions = 4;

  static constexpr int TTS_ALL_QUESTION = 2302;
  static constexpr int TTS_QUESTION_NUMBER = 2303;
  static constexpr int TTS_ONE = 2305;
  static constexpr int TTS_TWO = 2306;
  static constexpr int TTS_THREE = 2307;
  static constexpr int TTS_FOUR = 2308;
  static constexpr int TTS_ANSWER_TRUE = 2309;
  static constexpr int TTS_ANSWER_FALSE = 2310;
  static constexpr int TTS_GET = 2312;
  static constexpr int TTS_QUESTION_INFO = 2313;
  static constexpr int TTS_PLEASE_SELECT = 2316;
  static constexpr int TTS_TIP_SELECT = 1505;

  // --- State (tests) ----------------------------------------------------------------------
  // The options in display order.
  const std::vector<std::string>& Options() const { return mOptions; }
  int Selected() const { return mFirstMenuIndex; }
  bool CanDouble() const { return mCanDouble; }

 protected:
  // The panel's name for the grid's binding.
  explicit QuizPanel(const char* name) : mName(name) {}
  void OnCreated() override;
  void onInit() override;
  void onDestroy() override {}
  bool TipRepeats() const override { return mHasQuestion; }

  // Joins the grid's selection; a new showing starts with no question and a hidden grid.
  void StartShowing();
  // Shows the question (its shown and spoken texts) with these options (at most four cells),
  // the counter label and an empty tip label, and fills the grid with the selection on cell 0.
  void ShowQuestion(const std::string& counter, const std::string& content,
                    const std::string& contentTTS, const std::vector<std::string>& options,
                    const std::vector<std::string>& optionsTTS);
  // Joins the double tap to `confirm` (the quiz's confirmation, which does nothing while the
  // player does not choose); a double tap while the question is read waits for its end.
  void JoinConfirm(std::function<void()> confirm);
  // Speaks the question's reading; once it has ended the grid shows and takes gestures, and the
  // keys that waited for it act.
  void SpeakThenChoose(const std::string& text);
  // Leaves choosing: the grid hides and takes no gesture; a reading still running lets no key
  // act when it ends.
  void StopChoosing();
  // A one-finger sideways swipe (not a resting hand) while the grid takes no gesture and a
  // question is read or comes: it waits for the end of the question's reading. True when held.
  bool HoldStep(const engine::Gesture& gesture);
  // Speaks a line and counts the repeat from its estimated end.
  TTSInfoPtr Speak(const std::string& text);
  // The spoken text of the selected cell ("" without one).
  std::string SelectedCell() const;
  // The option of the selected cell, or nullptr.
  const std::string* SelectedOption() const;
  // The question's spoken text with its number: t2303 n "," t2313 q.
  std::string SpokenNumberAndQuestion(int number) const;
  // The shown and spoken verdict of a wrong answer naming the right option (SayThenGoOn).
  void SayWrong(const std::string& option, const std::string& optionTTS,
                std::function<void()> then);
  // Speaks a verdict (or the quiz's last line) and runs `then` once it has been said, or at once
  // on a double tap while it is said: such a line answers no key of the player, so it holds
  // none; the next step's first line cuts it.
  void SayThenGoOn(const std::string& text, std::function<void()> then);
  void SetTip(const std::string& shown) { SetLabelText(txt_tip, shown); }

  bool mCanDouble = false;
  bool mFirstTime = true;
  bool mFirstTime2 = false;
  bool mHasQuestion = false;

 private:
  void OnSelect(int index);
  // Once the reading (or the cell a confirmation waits behind) has been said: moves the
  // selection by the waiting swipes up to the first waiting confirmation, in order, says the
  // cell they reach and, with a confirmation, confirms it once that cell has been heard.
  void TakeHeldKeys();
  // The cell these steps reach from the selection.
  int Reach(std::vector<int>::const_iterator first, std::vector<int>::const_iterator last) const;
  // Moves the grid and the selection to this cell and says it.
  void SelectHeld(int index);

  // The verdict being said is left for the step after it (the double tap's answer).
  void GoOn();

  // A waiting double tap among the waiting swipes' steps.
  static constexpr int kHeldConfirm = 0;

  const char* mName;
  engine::SceneObject* txt_number = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
  engine::SceneObject* m_mytime = nullptr;
  std::vector<std::string> mOptions;
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  std::string mQuestionTTS;
  int mFirstMenuIndex = 0;
  // The waiting keys in order: +1 a swipe right, -1 left, kHeldConfirm a double tap.
  std::vector<int> mHeldKeys;
  // The question (or the cell before a waiting confirmation) is being read.
  bool mReading = false;
  std::function<void()> mConfirm;
  // The step after the verdict being said (empty when none is said), and the count of verdicts
  // said, so that the end of one that a double tap left behind runs nothing.
  std::function<void()> mAfterVerdict;
  int mVerdicts = 0;
};

}  // namespace minigames
