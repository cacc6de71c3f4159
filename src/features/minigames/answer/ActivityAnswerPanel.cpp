#include "features/minigames/answer/ActivityAnswerPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/MinigameTables.h"
#include "engine/Log.h"
#include "features/minigames/answer/ActivityAnswerManager.h"
#include "shell/ProjectUtils.h"

namespace minigames {

namespace {

ActivityAnswerManager& Mgr() {
  return ActivityAnswerManager::Instance();
}

}  // namespace

int ActivityAnswerPanel::QuestionNumber() const {
  const cfg::AnswerActivityCfg* row = cfg::AnswerActivityCfg::Get(activity_id);
  return row != nullptr ? row->question_number : 0;
}

void ActivityAnswerPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  const int* id = std::any_cast<int>(&param);
  if (id == nullptr) {
    Hide();
    return;
  }
  activity_id = *id;
  JoinConfirm([this] { OnDoubleTap(); });
  // The way out is open only while the player chooses: a question or a verdict is seen through,
  // and a sideways swipe meanwhile waits for the question to be read.
  JoinSwipe([this](const engine::Gesture& g) {
    if (mCanDouble)
      StandardSwipe(g);
    else
      HoldStep(g);
  });
  Join(ActivityAnswerEvent::OnGetQuestion, [this] { OnGetQuestion(); });
  Join(ActivityAnswerEvent::OnAnswer, [this] { OnAnswer(); });
  StartShowing();
  Mgr().GetQuestion(activity_id);
}

void ActivityAnswerPanel::OnGetQuestion() {
  engine::Log::Info("获得题目" + std::to_string(Mgr().total_number()));
  const cfg::AnswerActivityLibraryCfg* row =
      cfg::AnswerActivityLibraryCfg::Get(Mgr().current_question_id());
  if (row == nullptr) {
    engine::Log::Error("[ActivityAnswerPanel.OnGetQuestion] no library row " +
                       std::to_string(Mgr().current_question_id()) + ": the quiz closes");
    Hide();
    return;
  }
  mAnswerTxtList.clear();
  mAnswerTTSList.clear();
  for (const cfg::Answer& a : row->answer_list) {
    mAnswerTxtList.push_back(a.content);
    mAnswerTTSList.push_back(a.contentPinYin);
  }
  // Four answers drawn in a random order from the row's.
  std::vector<std::string> txt = mAnswerTxtList;
  std::vector<std::string> tts = mAnswerTTSList;
  std::vector<std::string> options;
  std::vector<std::string> pinyin;
  while (static_cast<int>(options.size()) < kOptions && !txt.empty()) {
    const int r = Utils::Random(0, static_cast<int>(txt.size()));
    options.push_back(txt[r]);
    pinyin.push_back(tts[r]);
    txt.erase(txt.begin() + r);
    tts.erase(tts.begin() + r);
  }
  ShowQuestion(Utils::GetString(TTS_QUESTION_NUMBER, {std::to_string(Mgr().total_number()) + "/" +
                                                      std::to_string(QuestionNumber())}),
               row->question, Utils::GetTTSText(row->question, row->question_pinyin), options,
               pinyin);
  std::string text;
  if (mFirstTime)
    text += Utils::GetTTSText(TTS_ALL_QUESTION, {Utils::GetNumberTTSText(QuestionNumber())});
  text += SpokenNumberAndQuestion(Mgr().total_number());
  if (mFirstTime) {
    text += Utils::GetTTSText(TTS_PLEASE_SELECT) + ",";
    mFirstTime = false;
  }
  SpeakThenChoose(text + SelectedCell());
}

void ActivityAnswerPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  const std::string* chosen = SelectedOption();
  if (chosen == nullptr) return;
  engine::Log::Info("双击，当前回答的题目" + std::to_string(Mgr().total_number()));
  ProjectUtils::PlayAudioDoubleTap();
  StopChoosing();
  if (!Mgr().IsOpen(activity_id)) {
    SayThenGoOn(Utils::GetTTSText(TTS_ACTIVITY_NOT_OPEN), [this] { Hide(); });
    return;
  }
  const auto it = std::find(mAnswerTxtList.begin(), mAnswerTxtList.end(), *chosen);
  Mgr().Answer(1 + static_cast<int>(it - mAnswerTxtList.begin()));
}

void ActivityAnswerPanel::OnAnswer() {
  PlayQuizSound(Mgr().result());
  if (!Mgr().result()) {
    engine::Log::Info("答错了");
    const int at = Mgr().answer_id() - 1;
    const bool known = at >= 0 && at < static_cast<int>(mAnswerTxtList.size());
    if (!known)
      engine::Log::Error("[ActivityAnswerPanel.OnAnswer] the right answer " +
                         std::to_string(Mgr().answer_id()) + " is not one of the row's");
    SayWrong(known ? mAnswerTxtList[at] : std::string(), known ? mAnswerTTSList[at] : std::string(),
             [this] { AfterVerdict(); });
    return;
  }
  engine::Log::Info("答对了");
  SetTip(Utils::GetString(TTS_ANSWER_TRUE) + Utils::GetString(TTS_GET) + ":" +
         Utils::GetDropInfo(Mgr().drop_info(), false, false, false));
  SayThenGoOn(
      Utils::GetTTSText(TTS_ANSWER_TRUE) + Utils::GetDropInfo(Mgr().drop_info(), true, true, false),
      [this] { AfterVerdict(); });
}

void ActivityAnswerPanel::AfterVerdict() {
  // The run ends when the server names no next question.
  if (Mgr().next_question_id() != 0) {
    Mgr().GetQuestion(activity_id);
    return;
  }
  mHasQuestion = false;
  SayThenGoOn(Utils::GetTTSText(TTS_FINISH_ALL_QUESTIONS), [this] { Hide(); });
  engine::Log::Info("答完题了");
}

void ActivityAnswerPanel::RepeatTip() {
  Speak(SpokenNumberAndQuestion(Mgr().total_number()) + Utils::GetTTSText(TTS_TIP_SELECT) + ":" +
        SelectedCell());
}

}  // namespace minigames
