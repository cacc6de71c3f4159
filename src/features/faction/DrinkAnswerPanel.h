#pragma once
// DrinkAnswerPanel: the spoken panel of the faction station, in one of two modes.
//
// Banquet mode: the role walks freely, the station's faction voice room is open (the layout's
// hold-to-talk button posts clips, clips of the room are played) and a station tip is repeated
// at long intervals. Answering mode (the quiz is on and the player takes part): the role stands
// still; each question is read with its four options, a talk phase (voice chat, a countdown, a
// count-down sound for its last four seconds) and an answer phase (swipe to an option, double
// tap to answer, a countdown) follow, and the verdict is spoken.
//
// Shown by the station activities manager (with a question as its parameter, or none), by the
// faction panel when its navigation to the station ends, and by the instance menu as a child.
// The room is entered on show and left on hide; hiding also stops speech, clip playback, the
// countdowns and the count-down sound, and frees the role.
//
// Every key answers. In banquet mode the long tap (the map's menu elsewhere) opens the station's
// menu as the swipe down does; in answering mode it says where the quiz stands. The keys the
// panel does not use while no option grid shows (a sideways swipe, a tap, a two-finger swipe)
// say the station tip in banquet mode, and in answering mode where the quiz stands: the wait for
// a question, or the question again.
//
// The two reminder clocks (answering mode, banquet mode) are the panel's own: the base's tip
// repeat is not used. Only the clips of the panel's own record button are posted: an upload
// another control asked for never reaches the room.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Gestures.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "features/faction/FactionActivityMsg.h"
#include "shell/RecordButton.h"
#include "shell/SpokenPanel.h"

class Audio;

namespace faction {

class DrinkAnswerPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "DrinkAnswerPanel";
  // The name of the count-down sound routine (started and stopped by it).
  static constexpr const char* kPlayAudio = "playAudio";
  // The banquet's activity (its spoken name opens the quiz's texts).
  static constexpr int kActivityDrink = 14;
  // The talk seconds left at which the count-down sound starts.
  static constexpr int kCountSoundAt = 4;
  // The grid's menu level.
  static constexpr int menuLevel = 1;
  static constexpr int kOptions = 4;

  enum class AnswerState {
    WaitTime = 0,
    ChatTime = 1,
    QuestionTime = 2,
    AnswerTime = 3,
    DrinkTime = 4
  };

  static constexpr int TTS_TIP_ENTER = 3302;
  static constexpr int TTS_ANSWER_FALSE = 3303;
  static constexpr int TTS_ANSWER_ALL = 3304;
  static constexpr int TTS_TIP_UP_REPEAT = 3307;
  static constexpr int TTS_START = 3311;
  static constexpr int TTS_TIP_MUST_QUIT_TEAM = 3316;
  static constexpr int TTS_ANSWER_TRUE = 3318;
  static constexpr int TTS_TIP_NO_CHANGE = 3325;
  static constexpr int TTS_TIP_FOUR_OPTION = 3326;
  static constexpr int TTS_TIP_ANSWER_TIME = 3327;
  static constexpr int TTS_TIP_PLEASE_WAIT = 3329;
  static constexpr int TTS_TIP_THE_OPTION = 3330;
  static constexpr int TTS_TIP_WAIT_RESULT = 3331;
  static constexpr int TTS_TIP_QUESTION_AND_TIME = 3355;
  static constexpr int TTS_TIP_STATION = 3356;
  static constexpr int TTS_TIP_TALK_TIME = 3365;
  static constexpr int TTS_TIP_IN_BANNEDING = 3391;
  static constexpr int TTS_TIP_BANNED = 3392;
  static constexpr int TTS_ALL_QUESTION = 2302;
  static constexpr int TTS_QUESTION_NUMBER = 2303;
  static constexpr int TTS_ONE = 2305;
  static constexpr int TTS_TWO = 2306;
  static constexpr int TTS_THREE = 2307;
  static constexpr int TTS_FOUR = 2308;
  static constexpr int TTS_QUESTION_INFO = 2313;
  // chat.msg.ChatResult of a post refused because the faction room is muted.
  static constexpr int kBannedFactionChat = 8;

  // --- State (tests) --------------------------------------------------------------------------
  AnswerState answerState() const { return mAnswerState; }
  bool Answering() const { return mAnswering; }
  bool CanAnswer() const { return mCanAnswer; }
  bool HoldsQuestion() const { return mfactionQuestion.has_value(); }
  int SelectedOption() const { return mFirstMenuIndex; }
  int ChatCountDown() const { return mChatCountDown; }
  int AnswerCountDown() const { return mAnswerCountDown; }
  float AnswerCycleTipsTime() const { return mAnswerCycleTipsTime; }
  float DrinkCycleTipsTime() const { return mDrinkCycleTipsTime; }
  VoiceRecord* Record() const { return mRecordButton.Record(); }
  bool HoldsCountSound() const { return mCountAudio != nullptr; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void Tick() override;
  void OnDestroyed() override;
  bool TipRepeats() const override { return false; }

 private:
  using FactionQuestion = factionactivity::msg::FactionQuestion;

  // --- Modes (DrinkAnswerPanel.cpp) -----------------------------------------------------------
  void SetUpMode();
  void StartOnQuestion(const FactionQuestion& question);
  void HideAllChildren();
  void JoinAnswering();
  void LeaveAnswering();
  void SayStationTip();
  void Leave();

  // --- The quiz ------------------------------------------------------------------------------
  void OnReceiveQuestion(const FactionQuestion& question);
  void OnBeginTalk();
  void OnBeginAnswer();
  void OnAnswerResult(bool right);
  void OnOpenQuestion();
  void OnCloseDrink();
  void OnSelect(int index);
  void OnDoubleTap();
  // A swipe down leaves the quiz its own way (back to the activity's panel when it came alone).
  void OnSwipeDown() override;
  void OnStepBack() override;
  void OnSwipe(const engine::Gesture& gesture);
  void OnLongTap();
  // A key the panel does not use now: where the player stands (see the header comment).
  void AnswerKey();
  // The panel answers its long taps itself.
  void AnswerUnusedKey(const engine::Gesture& gesture, const std::string& text) override;
  bool GridShown() const;
  void tips();
  void RepeatQuestion();
  void ChatTick();
  void AnswerTick();
  engine::Routine playAudio();
  void ReleaseCountAudio();

  // --- Voice chat ----------------------------------------------------------------------------
  void OnUpload(const std::string& url);
  void OnReceiveRoomChat(const std::string& url);
  void OnSendFactionRoomChat(int result);
  // Moves the clock of the current mode to the end of that speech.
  void MoveModeClock(float end);

  // --- Helpers -------------------------------------------------------------------------------
  // Says the text and answers the real time at which it should end (now without a speech).
  float SayUntil(const std::string& text, TTSInfoPtr* info = nullptr);
  static float Now();
  static bool InTeam();
  static bool RewardShowing();
  static void StopPlay();
  static void Show(engine::SceneObject* obj, bool on);
  std::string SpokenQuestionNumber() const;
  std::string SpokenQuestionBody() const;

  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  AnswerState mAnswerState = AnswerState::WaitTime;
  int mFirstMenuIndex = 0;
  int mAllQuestionNumber = 0;
  int mChatCountDown = 0;
  int mAnswerCountDown = 0;
  bool mHaveParentView = false;
  bool mCanAnswer = false;
  bool mAnswering = false;
  bool mFirstTime = true;
  std::optional<FactionQuestion> mfactionQuestion;
  float mAnswerCycleTipsTime = std::numeric_limits<float>::max();
  float mDrinkCycleTipsTime = std::numeric_limits<float>::max();

  // The countdown tick of the current phase (one at a time) and the four answering lists.
  int mCountDownCall = 0;
  std::vector<std::function<void()>> mLeaveAnswering;
  // The record button "m_chat/btn_chat" and the panel's subscription to its uploads.
  shell::RecordButton mRecordButton;

  engine::SceneObject* m_mytime = nullptr;
  engine::SceneObject* txt_time = nullptr;
  engine::SceneObject* m_chat = nullptr;
  engine::SceneObject* m_info2 = nullptr;
  engine::SceneObject* txt_tip2 = nullptr;
  engine::SceneObject* m_details = nullptr;
  engine::SceneObject* txt_number = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
  // The count-down sound while its routine holds it (released by the hide when the routine was
  // stopped before its end).
  std::shared_ptr<Audio> mCountAudio;
};

}  // namespace faction
