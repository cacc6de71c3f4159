// The banquet and quiz panel's quiz (questions, phases, answers, verdicts), its count-down sound
// and its voice chat.

#include <utility>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "audio/VoiceMessageController.h"
#include "config/Consts.h"
#include "config/MinigameTables.h"
#include "config/SocialEnums.h"
#include "config/SocialTables.h"
#include "engine/Figures.h"
#include "engine/Log.h"
#include "features/faction/DrinkAnswerPanel.h"
#include "features/faction/FactionActivityManager.h"
#include "features/faction/FactionManager.h"
#include "hub/IActivities.h"
#include "hub/ISocial.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"

namespace faction {

namespace {

using State = DrinkAnswerPanel::AnswerState;

FactionActivityManager& Activity() {
  return FactionActivityManager::Instance();
}

// Null when the table has no row; callers test for it and fall back to 0 seconds.
const cfg::FactionAnswerCfg* AnswerCfg() {
  return cfg::FactionAnswerCfg::First();
}

}  // namespace

// --- Questions -----------------------------------------------------------------------------------

void DrinkAnswerPanel::OnReceiveQuestion(const FactionQuestion& question) {
  HoldRoleControl();
  // The talk and answer clocks share mCountDownCall, so this one cancel ends whichever was still
  // ticking for the previous question.
  CancelDelay(mCountDownCall);
  // Stopped before the release on the next line, so the routine cannot resume and use a sound that
  // has been handed back.
  StopRoutine(kPlayAudio);
  ReleaseCountAudio();
  mAnswerState = State::QuestionTime;
  mCanAnswer = false;
  Show(m_mytime, false);
  // The grid takes swipes only while it shows: it shows from the question on, so the options can
  // be browsed while they are read (each heard alone) and in the talk phase.
  Show(m_menus, true);
  // The event's payload is valid for the call only, while later phases, taps and repeats read the
  // question, so it is kept here. Until a question is stored, OnBeginTalk, OnBeginAnswer and
  // OnAnswerResult return at once.
  mfactionQuestion = question;
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  // A question carries four options; a shorter list reads as empty options, never past its end.
  auto at = [](const std::vector<std::string>& list, int k) {
    return k < static_cast<int>(list.size()) ? list[k] : std::string();
  };
  static constexpr int kOptionTexts[kOptions] = {TTS_ONE, TTS_TWO, TTS_THREE, TTS_FOUR};
  std::string lines;
  for (int k = 0; k < kOptions; ++k) {
    // Each option gives three texts. For k = 1, TTS_TWO filled with answers[1] joins the
    // question's label, the same text with an empty argument becomes the grid label, and the
    // spoken form includes the answer read with its pinyin.
    const int text = kOptionTexts[k];
    const std::string answer = at(question.answers, k);
    lines += "\n" + Utils::GetString(text, {answer});
    mListMenuTxt.push_back(Utils::GetString(text, {std::string()}));
    mListMenuTTS.push_back(
        Utils::GetTTSText(text, {Utils::GetTTSText(answer, at(question.answersPinyin, k))}));
  }
  // Reads as "3/10" for the third question of ten.
  SetLabelText(txt_number,
               Utils::GetString(TTS_QUESTION_NUMBER, {std::to_string(Activity().QuestionNum()) +
                                                      "/" + std::to_string(mAllQuestionNumber)}));
  SetLabelText(txt_info, question.content + lines);
  SetLabelText(txt_tip, std::string());
  // Must be set before tips() below: it makes that call read the whole question instead of option
  // 0 alone.
  mFirstTime = true;
  mFirstMenuIndex = 0;
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(static_cast<int>(mListMenuTxt.size()), mFirstMenuIndex, menuLevel);
    for (int i = 0; i < static_cast<int>(mListMenuTxt.size()); ++i)
      mTouchMenu->SetLabel(i, mListMenuTxt[i]);
  }
  tips();
}

// Speaks what fits the phase. In QuestionTime the first call reads the activity name, the question
// count, the question and the talk time, and later calls read the selected option alone. In
// ChatTime and AnswerTime it reads the selected option. In WaitTime, or outside the quiz, it says
// nothing.
void DrinkAnswerPanel::tips() {
  if (!mAnswering) return;
  std::string text;
  if (mAnswerState == State::QuestionTime && mfactionQuestion) {
    if (mFirstTime) {
      mFirstTime = false;
      const int chatTime = AnswerCfg() != nullptr ? AnswerCfg()->chatTime : 0;
      text = hub::Activities().ActivityTTSName(kActivityDrink) +
             Utils::GetTTSText(TTS_ALL_QUESTION, {Utils::GetNumberTTSText(mAllQuestionNumber)}) +
             "," + SpokenQuestionNumber() + SpokenQuestionBody() +
             Utils::GetTTSText(TTS_TIP_QUESTION_AND_TIME,
                               {Utils::SecondToTime(chatTime, true, false)});
    } else if (mFirstMenuIndex < static_cast<int>(mListMenuTTS.size())) {
      text = mListMenuTTS[mFirstMenuIndex];
    }
    TTSInfoPtr info;
    mAnswerCycleTipsTime = SayUntil(text, &info);
    // Runs after this call has returned, so the phase is read again: once the talk or answer phase
    // has begun, no endSpeech is sent. Options browsed during QuestionTime pass through here as
    // well.
    WhenSpoken(info, [this] {
      if (mAnswerState == State::QuestionTime) Activity().endSpeech();
    });
    return;
  }
  // The options are browsed in the talk phase too.
  const bool browsing = mAnswerState == State::AnswerTime || mAnswerState == State::ChatTime;
  if (browsing && mFirstMenuIndex < static_cast<int>(mListMenuTTS.size()))
    mAnswerCycleTipsTime = SayUntil(mListMenuTTS[mFirstMenuIndex]);
}

// The stored index is the one OnDoubleTap sends. OnBeginTalk and OnBeginAnswer leave it alone, so
// an option picked during the talk is still selected when answering opens; with no pick it is 0.
void DrinkAnswerPanel::OnSelect(int index) {
  if (index < 0 || index >= kOptions) return;
  mFirstMenuIndex = index;
  tips();
}

// Leaves mFirstTime alone and attaches no end-of-speech action, so a repeat never sends endSpeech.
void DrinkAnswerPanel::RepeatQuestion() {
  mAnswerCycleTipsTime = SayUntil(SpokenQuestionNumber() + SpokenQuestionBody());
}

// --- Phases --------------------------------------------------------------------------------------

void DrinkAnswerPanel::OnBeginTalk() {
  // A phase that begins before any question has been stored has nothing to show or count.
  if (!mfactionQuestion) return;
  mAnswerState = State::ChatTime;
  Show(m_mytime, true);
  Show(m_chat, true);
  mChatCountDown = AnswerCfg() != nullptr ? AnswerCfg()->chatTime : 0;
  // Without this a tick left from an earlier phase would run beside the new chain and the count
  // would drop twice a second.
  CancelDelay(mCountDownCall);
  ChatTick();
}

// Shows the value first, then steps it down. A talk of 3 seconds shows 3, 2 and 1 at seconds 0, 1
// and 2; with 1 on the label the count reaches 0, no further tick is set and m_chat hides.
void DrinkAnswerPanel::ChatTick() {
  // The delayed call that led here has already run, so its id is dropped before a new one is
  // stored.
  mCountDownCall = 0;
  // Equality makes the sound start on one tick of the talk only; a chat time shorter than
  // kCountSoundAt never meets it.
  if (mChatCountDown == kCountSoundAt) StartRoutine(kPlayAudio, playAudio());
  SetLabelText(txt_time, Utils::GetString(TTS_TIP_TALK_TIME,
                                          {Utils::SecondToTime(mChatCountDown, false, false)}));
  mChatCountDown = engine::StepDown(mChatCountDown);
  if (mChatCountDown > 0)
    mCountDownCall = DelayCall(1.0f, [this] { ChatTick(); });
  else
    Show(m_chat, false);
}

void DrinkAnswerPanel::OnBeginAnswer() {
  if (!mfactionQuestion) return;
  mAnswerState = State::AnswerTime;
  StopPlay();
  Show(m_menus, true);
  const int answerTime = AnswerCfg() != nullptr ? AnswerCfg()->answerTime : 0;
  SetLabelText(txt_tip, Utils::GetString(TTS_TIP_NO_CHANGE,
                                         {Utils::SecondToTime(answerTime, false, false)}));
  // SecondToTime takes true as its second argument for spoken text and false for labels.
  Say(Utils::GetTTSText(TTS_TIP_NO_CHANGE, {Utils::SecondToTime(answerTime, true, false)}));
  Show(m_mytime, true);
  mAnswerCycleTipsTime = Now();
  // Must come before AnswerTick: with an answer time of 0 that first tick closes answering again,
  // and opening it afterwards would leave it open with no clock to close it.
  mCanAnswer = true;
  mAnswerCountDown = answerTime;
  // The server may begin the answer phase while the talk's tick is still pending.
  CancelDelay(mCountDownCall);
  AnswerTick();
}

// Counts like ChatTick but ends by closing answering. It keeps running after the player has
// answered, until OnAnswerResult or the next question cancels it.
void DrinkAnswerPanel::AnswerTick() {
  mCountDownCall = 0;
  SetLabelText(txt_time, Utils::GetString(TTS_TIP_ANSWER_TIME,
                                          {Utils::SecondToTime(mAnswerCountDown, false, false)}));
  mAnswerCountDown = engine::StepDown(mAnswerCountDown);
  if (mAnswerCountDown > 0)
    mCountDownCall = DelayCall(1.0f, [this] { AnswerTick(); });
  else
    mCanAnswer = false;
}

// --- Answers -------------------------------------------------------------------------------------

void DrinkAnswerPanel::OnDoubleTap() {
  if (!mAnswering || mAnswerState != State::AnswerTime) return;
  if (!mCanAnswer) {
    if (m_menus != nullptr && m_menus->ActiveSelf()) engine::Log::Info("mCanAnswer:False");
    return;
  }
  // mListMenuTxt and mListMenuTTS are filled together, so this one check covers both reads below.
  if (mFirstMenuIndex >= static_cast<int>(mListMenuTTS.size())) return;
  ProjectUtils::PlayAudioDoubleTap();
  // Cleared before sending, so a second double tap stops at the check above and one question gets
  // one answer.
  mCanAnswer = false;
  // With the grid hidden GridShown turns false, and sideways swipes repeat the question from then
  // on.
  Show(m_menus, false);
  Activity().answer(mFirstMenuIndex);
  const std::string answer =
      mfactionQuestion && mFirstMenuIndex < static_cast<int>(mfactionQuestion->answers.size())
          ? mfactionQuestion->answers[mFirstMenuIndex]
          : std::string();
  // The grid label was built with an empty argument, so the answer's text is added here; the
  // spoken entry below already contains it.
  SetLabelText(txt_tip, Utils::GetString(TTS_TIP_THE_OPTION) + "," + mListMenuTxt[mFirstMenuIndex] +
                            answer + "," + Utils::GetString(TTS_TIP_WAIT_RESULT));
  mAnswerCycleTipsTime =
      SayUntil(Utils::GetTTSText(TTS_TIP_THE_OPTION) + "," + mListMenuTTS[mFirstMenuIndex] + "," +
               Utils::GetTTSText(TTS_TIP_WAIT_RESULT));
}

void DrinkAnswerPanel::OnAnswerResult(bool right) {
  if (!mfactionQuestion) return;
  // WaitTime keeps tips, OnDoubleTap and OnStepBack silent until the next question arrives.
  mAnswerState = State::WaitTime;
  mCanAnswer = false;
  CancelDelay(mCountDownCall);
  Show(m_menus, false);
  const int verdict = right ? TTS_ANSWER_TRUE : TTS_ANSWER_FALSE;
  std::string shown = Utils::GetString(verdict);
  std::string spoken = Utils::GetTTSText(verdict);
  // True when the manager's question number equals the configured total, for example question 10
  // of 10; the verdict then also says that the quiz is finished.
  if (Activity().HadAnswerAllQuestion()) {
    shown += "," + Utils::GetString(TTS_ANSWER_ALL);
    spoken += "," + Utils::GetTTSText(TTS_ANSWER_ALL);
  }
  SetLabelText(txt_tip, shown);
  mAnswerCycleTipsTime = SayUntil(spoken);
}

// --- Gestures ------------------------------------------------------------------------------------

void DrinkAnswerPanel::OnSwipeDown() {
  Leave();
}

void DrinkAnswerPanel::OnSwipe(const engine::Gesture& gesture) {
  if (!StandardSwipe(gesture)) return;
  const bool sideways = gesture.swipe == engine::SwipeDirection::Left ||
                        gesture.swipe == engine::SwipeDirection::Right;
  // While the grid shows, sideways swipes browse its options; they act as the answer key only when
  // it is hidden.
  if (sideways && !GridShown()) AnswerKey();
}

void DrinkAnswerPanel::OnLongTap() {
  // Nothing else opens the station's menu while the panel shows: the long tap does.
  if (!mAnswering) {
    Leave();
    return;
  }
  AnswerKey();
}

// Replies according to how far things are: the station tip during the banquet, a request to wait
// when the quiz has no question yet, otherwise the question again.
void DrinkAnswerPanel::AnswerKey() {
  if (!mAnswering) {
    SayStationTip();
  } else if (!mfactionQuestion) {
    mAnswerCycleTipsTime = SayUntil(Utils::GetTTSText(TTS_TIP_PLEASE_WAIT));
  } else {
    RepeatQuestion();
  }
}

void DrinkAnswerPanel::AnswerUnusedKey(const engine::Gesture& gesture, const std::string& text) {
  // OnLongTap already handles the long tap, so the base class's reply is left out for it.
  if (gesture.kind != engine::GestureKind::LongTap) SpokenPanel::AnswerUnusedKey(gesture, text);
}

bool DrinkAnswerPanel::GridShown() const {
  return m_menus != nullptr && m_menus->ActiveInHierarchy();
}

void DrinkAnswerPanel::OnStepBack() {
  // No repeat in QuestionTime, where the question is being read, nor in WaitTime, after the
  // verdict.
  if (mAnswering && (mAnswerState == State::ChatTime || mAnswerState == State::AnswerTime))
    RepeatQuestion();
}

// --- The count-down sound ------------------------------------------------------------------------

// Plays the melody game's count sound once and keeps the reminders silent while it plays. A
// stop by name (the hide) ends it where it waits, and the hide releases the sound; a sound that
// fails to load is released and ends it without touching the clock (nothing waits for it).
engine::Routine DrinkAnswerPanel::playAudio() {
  const cfg::MelodyConstantCfg* row =
      cfg::MelodyConstantCfg::Get(cfg::Consts::MELODY_CONSTANT_CFG_ID);
  AudioController* controller = ProjectUtils::GetAudioController();
  if (row == nullptr || controller == nullptr) {
    engine::Log::Error("[DrinkAnswerPanel.playAudio] no count sound");
    co_return;
  }
  // A sound still held from an earlier run must be handed back before mCountAudio is overwritten.
  ReleaseCountAudio();
  mCountAudio = controller->Create(row->countAudioCfgId, nullptr, engine::Vector3{}, "");
  // A reference of its own keeps the sound alive across the waits below, even if ReleaseCountAudio
  // empties the member meanwhile.
  AudioPtr sound = mCountAudio;
  if (!sound) co_return;
  co_await sound->WaitLoad();
  if (sound->LoadFailed) {
    ReleaseCountAudio();
    co_return;
  }
  // The length is read only after loading. The clock is set ahead to the expected end, then to the
  // actual end once playing is over.
  mAnswerCycleTipsTime = Now() + sound->GetLength();
  sound->Play();
  co_await sound->WaitPlayOnce();
  mAnswerCycleTipsTime = Now();
  ReleaseCountAudio();
}

// Can be called at any time and repeatedly: the member is emptied before the sound is stopped and
// released, so a further call finds nothing to do.
void DrinkAnswerPanel::ReleaseCountAudio() {
  if (!mCountAudio) return;
  AudioPtr sound = std::move(mCountAudio);
  mCountAudio.reset();
  sound->Stop();
  if (AudioController* controller = ProjectUtils::GetAudioController()) controller->Release(sound);
}

// --- Voice chat ----------------------------------------------------------------------------------

void DrinkAnswerPanel::MoveModeClock(float end) {
  if (!mAnswering && mAnswerState == State::DrinkTime)
    mDrinkCycleTipsTime = end;
  else if (mAnswering && mAnswerState == State::ChatTime)
    mAnswerCycleTipsTime = end;
}

void DrinkAnswerPanel::OnUpload(const std::string& url) {
  // The ban holds for jobs whose value is above ZhangLao; ZhangLao itself and lower values still
  // post.
  if (hub::Social().FactionRoom2BannedChat() &&
      FactionManager::Instance().Job() > cfg::FactionJob::ZhangLao) {
    MoveModeClock(SayUntil(Utils::GetTTSText(TTS_TIP_IN_BANNEDING)));
    return;
  }
  // The clip's address stays out of the log.
  if (hub::Social().Chat2Room(url)) engine::Log::Info("Upload url: posted to the station room");
}

void DrinkAnswerPanel::OnReceiveRoomChat(const std::string& url) {
  const bool banquet = !mAnswering && mAnswerState == State::DrinkTime;
  const bool talk = mAnswering && mAnswerState == State::ChatTime;
  // Clips are heard only during the banquet or the talk phase. At other times they are dropped,
  // not kept for later, so none plays over a question or an answer.
  if (!banquet && !talk) return;
  if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->Play(url);
}

void DrinkAnswerPanel::OnSendFactionRoomChat(int result) {
  // Other results are passed over in silence; only the ban is announced.
  if (result != kBannedFactionChat) return;
  MoveModeClock(SayUntil(Utils::GetTTSText(TTS_TIP_BANNED)));
}

}  // namespace faction
