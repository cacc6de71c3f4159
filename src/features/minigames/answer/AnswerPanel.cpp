#include "features/minigames/answer/AnswerPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/MinigameEnums.h"
#include "config/MinigameTables.h"
#include "engine/Log.h"
#include "features/minigames/answer/AnswerManager.h"
#include "hub/IActivities.h"
#include "shell/ProjectUtils.h"

namespace minigames {

namespace {

AnswerManager& Mgr() {
  return AnswerManager::Instance();
}

// Questions per quiz (0 without the settings row).
int QuestionNumber() {
  const cfg::AnswerEverydayCfg* row = Mgr().cfg();
  return row != nullptr ? row->questionNumber : 0;
}

}  // namespace

void AnswerPanel::onInit() {
  QuizPanel::onInit();
  mAllQuestionNumber = QuestionNumber();
}

void AnswerPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinConfirm([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) {
    if (StandardSwipe(g)) HoldStep(g);
  });
  Join(AnswerEvents::OnGetQuestion, [this](int result) { OnGetQuestion(result); });
  Join(AnswerEvents::OnAnswer,
       [this](int result, bool right, int at, const drop::msg::TotalDropInfo& reward,
              const drop::msg::TotalDropInfo& extra) {
         OnAnswer(result, right, at, reward, extra);
       });
  Join(AnswerEvents::OnStateClose, [this] { OnStateClose(); });
  StartShowing();
  if (Mgr().CurQuestionNum() == QuestionNumber() + 1) {
    Hide();
    return;
  }
  Mgr().NextQuestion();
}

// --- Questions -------------------------------------------------------------------------------

void AnswerPanel::OnGetQuestion(int result) {
  if (result == answer::msg::SNextQuestion::InTeam) {
    InTeam();
    return;
  }
  // A closed quiz is told by the close event, raised first.
  if (result != answer::msg::SNextQuestion::Success || !Mgr().curQuestion()) return;
  const answer::msg::Question& q = *Mgr().curQuestion();
  const int count = std::min<int>(kOptions, static_cast<int>(q.answers.size()));
  std::vector<std::string> options(q.answers.begin(), q.answers.begin() + count);
  std::vector<std::string> pinyin;
  for (int k = 0; k < count; ++k)
    pinyin.push_back(k < static_cast<int>(q.answersPinyin.size()) ? q.answersPinyin[k] : "");
  // One option, drawn at random, moves to the last place.
  if (count > 0) {
    const int r = Utils::Random(0, count);
    std::rotate(options.begin() + r, options.begin() + r + 1, options.end());
    std::rotate(pinyin.begin() + r, pinyin.begin() + r + 1, pinyin.end());
  }
  ShowQuestion(Utils::GetString(TTS_QUESTION_NUMBER, {std::to_string(Mgr().CurQuestionNum()) + "/" +
                                                      std::to_string(mAllQuestionNumber)}),
               q.content, Utils::GetTTSText(q.content, q.contentPinyin), options, pinyin);
  SpeakQuestion();
}

void AnswerPanel::SpeakQuestion() {
  std::string text;
  if (mFirstTime2) {
    if (mFirstTime) text += Utils::GetTTSText(TTS_THE_ANSWER) + ",";
    text += Utils::GetTTSText(TTS_ALL_QUESTION, {Utils::GetNumberTTSText(mAllQuestionNumber)});
    text += SpokenNumberAndQuestion(Mgr().CurQuestionNum()) + ",";
    if (mFirstTime) {
      text += Utils::GetTTSText(TTS_PLEASE_SELECT) + ",";
      mFirstTime = false;
    }
  }
  SpeakThenChoose(text + SelectedCell());
}

void AnswerPanel::OnDoubleTap() {
  if (!mCanDouble || Mgr().State() != cfg::AnswerState::Open) return;
  const std::string* chosen = SelectedOption();
  if (chosen == nullptr || !Mgr().curQuestion()) return;
  ProjectUtils::PlayAudioDoubleTap();
  StopChoosing();
  // The server counts the options in its own order: the first with the chosen text.
  const std::vector<std::string>& answers = Mgr().curQuestion()->answers;
  Mgr().Answer(
      static_cast<int>(std::find(answers.begin(), answers.end(), *chosen) - answers.begin()));
}

// --- Verdicts --------------------------------------------------------------------------------

void AnswerPanel::InTeam() {
  SetTip(Utils::GetString(TTS_TIP_ANSWER_IN_TEAM, {hub::Activities().ActivityName(kActivityType)}));
  Speak(Utils::GetTTSText(TTS_TIP_ANSWER_IN_TEAM,
                          {hub::Activities().ActivityTTSName(kActivityType)}));
}

void AnswerPanel::OnAnswer(int result, bool right, int rightIndex,
                           const drop::msg::TotalDropInfo& reward,
                           const drop::msg::TotalDropInfo& extra) {
  if (result == answer::msg::SAnswer::InTeam) {
    InTeam();
    return;
  }
  PlayQuizSound(right);
  if (!right) {
    std::string option;
    std::string pinyin;
    if (const auto& q = Mgr().curQuestion();
        q && rightIndex >= 0 && rightIndex < static_cast<int>(q->answers.size())) {
      option = q->answers[rightIndex];
      if (rightIndex < static_cast<int>(q->answersPinyin.size()))
        pinyin = q->answersPinyin[rightIndex];
    } else {
      engine::Log::Error("[AnswerPanel.OnAnswer] the right option " + std::to_string(rightIndex) +
                         " is not one of the question's");
    }
    SayWrong(option, pinyin, [this] { AfterVerdict(); });
    return;
  }
  const int a = Mgr().RightNum() == mAllQuestionNumber ? TTS_ANSWER_TRUE_ALL : TTS_ANSWER_TRUE;
  std::string shown = Utils::GetString(a) + "," + Utils::GetString(TTS_GET) + ":" +
                      Utils::GetDropInfo(reward, false, false, false);
  std::string spoken = Utils::GetTTSText(a) + "," + Utils::GetTTSText(TTS_GET) + ":" +
                       Utils::GetDropInfo(reward, true, false, false);
  // Only the first band equal to the right answers adds its line.
  if (const cfg::AnswerEverydayCfg* row = Mgr().cfg()) {
    const auto band =
        std::find_if(row->extraRewardList.begin(), row->extraRewardList.end(),
                     [](const cfg::ExtraReward& b) { return b.number == Mgr().RightNum(); });
    if (band != row->extraRewardList.end()) {
      shown += "\n" + Utils::GetString(TTS_TOTAL_TRUE, {std::to_string(band->number)}) + "," +
               Utils::GetString(TTS_GET) + ":" + Utils::GetDropInfo(extra, false, false, false);
      spoken += Utils::GetTTSText(TTS_TOTAL_TRUE, {Utils::GetNumberTTSText(band->number)}) + "," +
                Utils::GetTTSText(TTS_GET) + ":" + Utils::GetDropInfo(extra, true, false, false);
    }
  }
  SetTip(shown);
  SayThenGoOn(spoken, [this] { AfterVerdict(); });
}

void AnswerPanel::AfterVerdict() {
  if (Mgr().CurQuestionNum() != QuestionNumber() + 1) {
    Mgr().NextQuestion();
    return;
  }
  mHasQuestion = false;
  SetTip(Utils::GetString(TTS_ANSWER_ALL_POINT, {std::to_string(Mgr().DayPoint())}));
  SayThenGoOn(Utils::GetTTSText(TTS_ANSWER_ALL_POINT, {Utils::GetNumberTTSText(Mgr().DayPoint())}),
              [this] { Hide(); });
}

void AnswerPanel::OnStateClose() {
  mHasQuestion = false;
  StopChoosing();
  SetTip(Utils::GetString(TTS_HUODONG_CLOSE));
  SayThenGoOn(Utils::GetTTSText(TTS_HUODONG_CLOSE), [this] { Hide(); });
}

void AnswerPanel::RepeatTip() {
  Speak(SpokenNumberAndQuestion(Mgr().CurQuestionNum()) + "," + Utils::GetTTSText(TTS_TIP_SELECT) +
        ":" + SelectedCell());
}

}  // namespace minigames
