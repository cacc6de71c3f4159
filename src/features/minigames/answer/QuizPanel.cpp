#include "features/minigames/answer/QuizPanel.h"

#include <algorithm>

#include "app/Utils.h"
#include "config/MinigameTables.h"
#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "shell/ProjectUtils.h"
#include "shell/Turn.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace minigames {

namespace {

constexpr int kOptionTexts[QuizPanel::kOptions] = {QuizPanel::TTS_ONE, QuizPanel::TTS_TWO,
                                                   QuizPanel::TTS_THREE, QuizPanel::TTS_FOUR};

}  // namespace

void PlayQuizSound(bool right) {
  const cfg::AnswerEverydayCfg* row = cfg::AnswerEverydayCfg::First();
  if (row != nullptr) ProjectUtils::PlayAudio(right ? row->succeedAudio : row->failAudio, 1, 0);
}

void QuizPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(mName, MenuParts::Grid);
  engine::SceneObject& root = Owner();
  txt_number = root.Find("details/info/txt_number");
  txt_info = root.Find("details/info/txt_info");
  txt_tip = root.Find("details/info/txt_tip");
  m_mytime = root.Find("m_mytime");
  ViewManager::GetInstance().addView(this);
}

void QuizPanel::onInit() {
  InitMenuAndList();
  if (m_mytime != nullptr) m_mytime->SetActive(false);
}

void QuizPanel::StartShowing() {
  JoinMenu([this](int index) { OnSelect(index); });
  HoldRoleControl();
  mFirstMenuIndex = 0;
  mCanDouble = false;
  mFirstTime = true;
  mHasQuestion = false;
  mReading = false;
  mHeldKeys.clear();
  mAfterVerdict = nullptr;
  HideBoth();
}

void QuizPanel::ShowQuestion(const std::string& counter, const std::string& content,
                             const std::string& contentTTS, const std::vector<std::string>& options,
                             const std::vector<std::string>& optionsTTS) {
  const int count = std::min<int>(kOptions, static_cast<int>(options.size()));
  mOptions.assign(options.begin(), options.begin() + count);
  std::string shown = content;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  for (int k = 0; k < count; ++k) {
    const std::string pinyin = k < static_cast<int>(optionsTTS.size()) ? optionsTTS[k] : "";
    shown += "\n" + Utils::GetString(kOptionTexts[k], {mOptions[k]});
    mListMenuTxt.push_back(Utils::GetString(kOptionTexts[k], {std::string()}));
    mListMenuTTS.push_back(
        Utils::GetTTSText(kOptionTexts[k], {Utils::GetTTSText(mOptions[k], pinyin)}));
  }
  mQuestionTTS = contentTTS;
  SetLabelText(txt_number, counter);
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

void QuizPanel::JoinConfirm(std::function<void()> confirm) {
  mConfirm = std::move(confirm);
  JoinDoubleTap([this] {
    if (mAfterVerdict) {
      ProjectUtils::PlayAudioDoubleTap();
      GoOn();
      return;
    }
    if (mReading && !mCanDouble) {
      mHeldKeys.push_back(kHeldConfirm);
      shell::KeyTaken();  // it acts once the question is read
      return;
    }
    if (mConfirm) mConfirm();
  });
}

void QuizPanel::SpeakThenChoose(const std::string& text) {
  mFirstTime2 = false;
  mReading = true;
  ThenWhileShown(Speak(text), [this] { TakeHeldKeys(); });
}

void QuizPanel::StopChoosing() {
  mCanDouble = false;
  mReading = false;
  // A verdict still said when the quiz closes leads nowhere.
  mAfterVerdict = nullptr;
  HideBoth();
}

bool QuizPanel::HoldStep(const engine::Gesture& gesture) {
  if (mCanDouble || !mHasQuestion || gesture.touchCount > 1 || SlowSwipe(gesture)) return false;
  if (gesture.swipe != engine::SwipeDirection::Left &&
      gesture.swipe != engine::SwipeDirection::Right)
    return false;
  mHeldKeys.push_back(gesture.swipe == engine::SwipeDirection::Right ? 1 : -1);
  shell::KeyTaken();  // it acts once the question is read
  return true;
}

int QuizPanel::Reach(std::vector<int>::const_iterator first,
                     std::vector<int>::const_iterator last) const {
  const int count = static_cast<int>(mListMenuTTS.size());
  int index = mFirstMenuIndex;
  // As the grid steps: past the last cell to the first, before the first to the last.
  for (; first != last && count > 0; ++first) index = ((index + *first) % count + count) % count;
  return index;
}

void QuizPanel::TakeHeldKeys() {
  // A reading cut by the end of choosing (the quiz closed) lets nothing act.
  if (!mReading) return;
  const auto confirmAt = std::find(mHeldKeys.begin(), mHeldKeys.end(), kHeldConfirm);
  const bool moved = confirmAt != mHeldKeys.begin() && !mListMenuTTS.empty();
  const bool confirm = confirmAt != mHeldKeys.end();
  const int index = Reach(mHeldKeys.begin(), confirmAt);
  mHeldKeys.erase(mHeldKeys.begin(), confirmAt);
  if (moved && confirm) {
    // The cell the swipes reach is heard whole before it is confirmed; keys meanwhile wait on.
    mFirstMenuIndex = index;
    if (mTouchMenu != nullptr) mTouchMenu->SetIndex(index);
    ThenWhileShown(Speak(SelectedCell()), [this] { TakeHeldKeys(); });
    return;
  }
  mReading = false;
  ShowGrid();
  mCanDouble = true;
  if (moved) SelectHeld(index);
  if (!confirm) return;
  mHeldKeys.erase(mHeldKeys.begin());
  // A second double tap while the same question was read confirms nothing more.
  std::erase(mHeldKeys, kHeldConfirm);
  if (mConfirm) mConfirm();
  // A confirmation that was refused leaves the player choosing: the swipes after it act now;
  // otherwise they wait for the next question.
  if (mCanDouble && !mHeldKeys.empty()) {
    const int next = Reach(mHeldKeys.begin(), mHeldKeys.end());
    mHeldKeys.clear();
    SelectHeld(next);
  }
}

void QuizPanel::SelectHeld(int index) {
  if (mTouchMenu != nullptr) mTouchMenu->SetIndex(index);
  OnSelect(index);
}

TTSInfoPtr QuizPanel::Speak(const std::string& text) {
  TTSInfoPtr info = Say(text);
  SetTipEnd(engine::Clock::RealTime() + (info ? info->duration / 1000.0 : 0.0));
  return info;
}

std::string QuizPanel::SelectedCell() const {
  return mFirstMenuIndex >= 0 && mFirstMenuIndex < static_cast<int>(mListMenuTTS.size())
             ? mListMenuTTS[mFirstMenuIndex]
             : std::string();
}

const std::string* QuizPanel::SelectedOption() const {
  return mFirstMenuIndex >= 0 && mFirstMenuIndex < static_cast<int>(mOptions.size())
             ? &mOptions[mFirstMenuIndex]
             : nullptr;
}

std::string QuizPanel::SpokenNumberAndQuestion(int number) const {
  return Utils::GetTTSText(TTS_QUESTION_NUMBER, {Utils::GetNumberTTSText(number)}) + "," +
         Utils::GetTTSText(TTS_QUESTION_INFO, {mQuestionTTS});
}

void QuizPanel::SayWrong(const std::string& option, const std::string& optionTTS,
                         std::function<void()> then) {
  SetLabelText(txt_tip, Utils::GetString(TTS_ANSWER_FALSE, {option}));
  SayThenGoOn(Utils::GetTTSText(TTS_ANSWER_FALSE, {Utils::GetTTSText(option, optionTTS)}),
              std::move(then));
}

void QuizPanel::SayThenGoOn(const std::string& text, std::function<void()> then) {
  mAfterVerdict = std::move(then);
  const int verdict = ++mVerdicts;
  ThenWhileShown(Speak(text), [this, verdict] {
    if (verdict == mVerdicts && mAfterVerdict) GoOn();
  });
}

void QuizPanel::GoOn() {
  std::function<void()> then = std::move(mAfterVerdict);
  mAfterVerdict = nullptr;
  ++mVerdicts;
  if (then) then();
}

void QuizPanel::OnSelect(int index) {
  if (!mCanDouble || index < 0 || index >= static_cast<int>(mListMenuTTS.size())) return;
  mFirstMenuIndex = index;
  mFirstTime2 = false;
  Speak(SelectedCell());
}

}  // namespace minigames
