#include "features/minigames/answer/AnswerPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/MinigameEnums.h"
#include "config/MinigameTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/minigames/answer/AnswerManager.h"
#include "hub/IActivities.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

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

// The quiz sounds' row.
void PlaySound(bool right) {
  const cfg::AnswerEverydayCfg* row = cfg::AnswerEverydayCfg::First();
  if (row != nullptr) ProjectUtils::PlayAudio(right ? row->succeedAudio : row->failAudio, 1, 0);
}

constexpr int kOptionTexts[AnswerPanel::kOptions] = {AnswerPanel::TTS_ONE, AnswerPanel::TTS_TWO,
                                                     AnswerPanel::TTS_THREE, AnswerPanel::TTS_FOUR};

}  // namespace

void AnswerPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  engine::SceneObject& root = Owner();
  txt_number = root.Find("details/info/txt_number");
  txt_info = root.Find("details/info/txt_info");
  txt_tip = root.Find("details/info/txt_tip");
  m_mytime = root.Find("m_mytime");
  ViewManager::GetInstance().addView(this);
}

void AnswerPanel::onInit() {
  InitMenuAndList();
  mAllQuestionNumber = QuestionNumber();
  if (m_mytime != nullptr) m_mytime->SetActive(false);
}

void AnswerPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinMenu([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  Join(AnswerEvents::OnGetQuestion, [this](int result) { OnGetQuestion(result); });
  Join(AnswerEvents::OnAnswer,
       [this](int result, bool right, int at, const drop::msg::TotalDropInfo& reward,
              const drop::msg::TotalDropInfo& extra) {
         OnAnswer(result, right, at, reward, extra);
       });
  Join(AnswerEvents::OnStateClose, [this] { OnStateClose(); });
  HoldRoleControl();
  mFirstMenuIndex = 0;
  mCanDouble = false;
  mFirstTime = true;
  mHasQuestion = false;
  HideBoth();
  if (Mgr().CurQuestionNum() == QuestionNumber() + 1) {
    Hide();
    return;
  }
  Mgr().NextQuestion();
}

void AnswerPanel::onHide(ui::ViewType) {
  mCanDouble = false;
}

TTSInfoPtr AnswerPanel::Speak(const std::string& text) {
  TTSInfoPtr info = Say(text);
  SetTipEnd(engine::Clock::RealTime() + (info ? info->duration / 1000.0 : 0.0));
  return info;
}

std::string AnswerPanel::SelectedCell() const {
  return mFirstMenuIndex >= 0 && mFirstMenuIndex < static_cast<int>(mListMenuTTS.size())
             ? mListMenuTTS[mFirstMenuIndex]
             : std::string();
}

// --- Questions -------------------------------------------------------------------------------

void AnswerPanel::OnGetQuestion(int result) {
  if (result == answer::msg::SNextQuestion::InTeam) {
    InTeam();
    return;
  }
  // A closed quiz is told by the close event, raised first.
  if (result != answer::msg::SNextQuestion::Success) return;
  if (!Mgr().curQuestion()) return;
  BuildQuestion(*Mgr().curQuestion());
  SpeakQuestion();
}

void AnswerPanel::BuildQuestion(const answer::msg::Question& question) {
  const int count = std::min<int>(kOptions, static_cast<int>(question.answers.size()));
  mAnswerTxtList.assign(question.answers.begin(), question.answers.begin() + count);
  mAnswerTTSList.clear();
  for (int k = 0; k < count; ++k)
    mAnswerTTSList.push_back(k < static_cast<int>(question.answersPinyin.size())
                                 ? question.answersPinyin[k]
                                 : std::string());
  // One option, drawn at random, moves to the last place.
  if (count > 0) {
    const int r = Utils::Random(0, count);
    std::rotate(mAnswerTxtList.begin() + r, mAnswerTxtList.begin() + r + 1, mAnswerTxtList.end());
    std::rotate(mAnswerTTSList.begin() + r, mAnswerTTSList.begin() + r + 1, mAnswerTTSList.end());
  }
  std::string shown = question.content;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (int k = 0; k < count; ++k) {
    shown += "\n" + Utils::GetString(kOptionTexts[k], {mAnswerTxtList[k]});
    mListMenuTxt.push_back(Utils::GetString(kOptionTexts[k], {std::string()}));
    mListMenuTTS.push_back(Utils::GetTTSText(
        kOptionTexts[k], {Utils::GetTTSText(mAnswerTxtList[k], mAnswerTTSList[k])}));
  }
  mQuestionTTS = Utils::GetTTSText(question.content, question.contentPinyin);
  SetLabelText(txt_number,
               Utils::GetString(TTS_QUESTION_NUMBER, {std::to_string(Mgr().CurQuestionNum()) + "/" +
                                                      std::to_string(mAllQuestionNumber)}));
  SetLabelText(txt_info, shown);
  SetLabelText(txt_tip, std::string());
  mFirstTime2 = true;
  mFirstMenuIndex = 0;
  mHasQuestion = true;
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(count, 0, menuLevel);
    for (int k = 0; k < count; ++k) mTouchMenu->SetLabel(k, mListMenuTxt[k]);
  }
}

void AnswerPanel::SpeakQuestion() {
  std::string text;
  if (mFirstTime2) {
    if (mFirstTime) text += Utils::GetTTSText(TTS_THE_ANSWER) + ",";
    text += Utils::GetTTSText(TTS_ALL_QUESTION, {Utils::GetNumberTTSText(mAllQuestionNumber)});
    text +=
        Utils::GetTTSText(TTS_QUESTION_NUMBER, {Utils::GetNumberTTSText(Mgr().CurQuestionNum())}) +
        ",";
    text += Utils::GetTTSText(TTS_QUESTION_INFO, {mQuestionTTS}) + ",";
    if (mFirstTime) {
      text += Utils::GetTTSText(TTS_PLEASE_SELECT) + ",";
      mFirstTime = false;
    }
  }
  text += SelectedCell();
  mFirstTime2 = false;
  ThenWhileShown(Speak(text), [this] {
    ShowGrid();
    mCanDouble = true;
  });
}

void AnswerPanel::OnSelect(int index) {
  if (!mCanDouble || index < 0 || index >= static_cast<int>(mListMenuTTS.size())) return;
  mFirstMenuIndex = index;
  mFirstTime2 = false;
  Speak(SelectedCell());
}

void AnswerPanel::OnDoubleTap() {
  if (!mCanDouble || Mgr().State() != cfg::AnswerState::Open) return;
  if (mFirstMenuIndex < 0 || mFirstMenuIndex >= static_cast<int>(mAnswerTxtList.size())) return;
  if (!Mgr().curQuestion()) return;
  ProjectUtils::PlayAudioDoubleTap();
  mCanDouble = false;
  HideBoth();
  // The server counts the options in its own order: the first with the chosen text.
  const std::vector<std::string>& answers = Mgr().curQuestion()->answers;
  const auto it = std::find(answers.begin(), answers.end(), mAnswerTxtList[mFirstMenuIndex]);
  Mgr().Answer(static_cast<int>(it - answers.begin()));
}

// --- Verdicts --------------------------------------------------------------------------------

void AnswerPanel::InTeam() {
  SetLabelText(txt_tip, Utils::GetString(TTS_TIP_ANSWER_IN_TEAM,
                                         {hub::Activities().ActivityName(kActivityType)}));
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
  std::string shown;
  std::string spoken;
  if (right) {
    PlaySound(true);
    const int a = Mgr().RightNum() == mAllQuestionNumber ? TTS_ANSWER_TRUE_ALL : TTS_ANSWER_TRUE;
    shown = Utils::GetString(a) + "," + Utils::GetString(TTS_GET) + ":" +
            Utils::GetDropInfo(reward, false, false, false);
    spoken = Utils::GetTTSText(a) + "," + Utils::GetTTSText(TTS_GET) + ":" +
             Utils::GetDropInfo(reward, true, false, false);
    if (const cfg::AnswerEverydayCfg* row = Mgr().cfg()) {
      for (const cfg::ExtraReward& band : row->extraRewardList) {
        if (band.number != Mgr().RightNum()) continue;
        shown += "\n" + Utils::GetString(TTS_TOTAL_TRUE, {std::to_string(band.number)}) + "," +
                 Utils::GetString(TTS_GET) + ":" + Utils::GetDropInfo(extra, false, false, false);
        spoken += Utils::GetTTSText(TTS_TOTAL_TRUE, {Utils::GetNumberTTSText(band.number)}) + "," +
                  Utils::GetTTSText(TTS_GET) + ":" + Utils::GetDropInfo(extra, true, false, false);
        break;
      }
    }
  } else {
    PlaySound(false);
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
    shown = Utils::GetString(TTS_ANSWER_FALSE, {option});
    spoken = Utils::GetTTSText(TTS_ANSWER_FALSE, {Utils::GetTTSText(option, pinyin)});
  }
  SetLabelText(txt_tip, shown);
  ThenWhileShown(Speak(spoken), [this] { AfterVerdict(); });
}

void AnswerPanel::AfterVerdict() {
  if (Mgr().CurQuestionNum() != QuestionNumber() + 1) {
    Mgr().NextQuestion();
    return;
  }
  mHasQuestion = false;
  SetLabelText(txt_tip, Utils::GetString(TTS_ANSWER_ALL_POINT, {std::to_string(Mgr().DayPoint())}));
  HideWhenSpoken("points", Speak(Utils::GetTTSText(TTS_ANSWER_ALL_POINT,
                                                   {Utils::GetNumberTTSText(Mgr().DayPoint())})));
}

void AnswerPanel::OnStateClose() {
  mHasQuestion = false;
  mCanDouble = false;
  HideBoth();
  SetLabelText(txt_tip, Utils::GetString(TTS_HUODONG_CLOSE));
  HideWhenSpoken("close", Speak(Utils::GetTTSText(TTS_HUODONG_CLOSE)));
}

void AnswerPanel::RepeatTip() {
  Speak(Utils::GetTTSText(TTS_QUESTION_NUMBER, {Utils::GetNumberTTSText(Mgr().CurQuestionNum())}) +
        "," + Utils::GetTTSText(TTS_QUESTION_INFO, {mQuestionTTS}) + "," +
        Utils::GetTTSText(TTS_TIP_SELECT) + ":" + SelectedCell());
}

}  // namespace minigames
