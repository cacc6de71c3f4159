/*
 * Runs the showing, the mode changes and the timed reminders of the station panel. onShow enters
 * the voice room and then starts on a given question, waits for one, or opens the banquet mode;
 * the opening and closing events of the quiz switch modes afterwards through SetUpMode. The four
 * quiz events are joined only while answering, and mLeaveAnswering holds what undoes them. Tick
 * picks a reminder from mAnswering and mAnswerState and measures it from the end of the last
 * speech, which SayUntil provides. onHide undoes what showing set up, so a new subscription, timer
 * or sound needs its release there.
 */
#include "features/faction/DrinkAnswerPanel.h"

#include <utility>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "audio/VoiceEvent.h"
#include "audio/VoiceMessageController.h"
#include "audio/VoiceRecord.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "config/MinigameTables.h"
#include "config/SocialEnums.h"
#include "config/SocialTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/faction/FactionActivityEvents.h"
#include "features/faction/FactionActivityManager.h"
#include "features/faction/FactionManager.h"
#include "hub/ChatEvents.h"
#include "hub/IActivities.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/ITeam.h"
#include "shell/ProjectUtils.h"
#include "shell/SimpleRewardPanel.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace faction {

namespace {

using State = DrinkAnswerPanel::AnswerState;

FactionActivityManager& Activity() {
  return FactionActivityManager::Instance();
}

int StationRoom() {
  return cfg::Consts::FACTION_CHAT_ROOM_NUMBER_IN_STATION;
}

}  // namespace

// --- Helpers -------------------------------------------------------------------------------------

float DrinkAnswerPanel::Now() {
  // Real time in seconds, the unit of both reminder clocks.
  return static_cast<float>(engine::Clock::RealTime());
}

// A team leader alone counts as not in a team.
bool DrinkAnswerPanel::InTeam() {
  hub::ITeam& team = hub::Team();
  return team.GetTeamState() != hub::ITeam::NoTeam && team.GetTeamMemberNum() > 1;
}

void DrinkAnswerPanel::StopPlay() {
  // The controller may be absent, in which case there is no clip to stop.
  if (VoiceMessageController* voice = VoiceMessageController::Instance()) voice->StopPlay();
}

bool DrinkAnswerPanel::RewardShowing() {
  // An unknown view name gives a null type, which counts as not showing.
  ui::ViewType type = ViewManager::Name2Type(SimpleRewardPanel::kName);
  return type != nullptr && ViewManager::GetInstance().IsShow(type);
}

void DrinkAnswerPanel::Show(engine::SceneObject* obj, bool on) {
  if (obj != nullptr) obj->SetActive(on);
}

float DrinkAnswerPanel::SayUntil(const std::string& text, TTSInfoPtr* info) {
  // The duration is in milliseconds: a speech of 2500 started at second 100 ends at 102.5. When
  // Say gives no speech the answer is the current time, so reminder intervals start at once, and a
  // caller's info is set to null.
  TTSInfoPtr said = Say(text);
  if (info != nullptr) *info = said;
  return Now() + (said ? static_cast<float>(said->duration) / 1000.0f : 0.0f);
}

std::string DrinkAnswerPanel::SpokenQuestionNumber() const {
  return Utils::GetTTSText(TTS_QUESTION_NUMBER,
                           {Utils::GetNumberTTSText(Activity().QuestionNum())}) +
         ",";
}

// The question, the four-option line and the options, each followed by ",".
std::string DrinkAnswerPanel::SpokenQuestionBody() const {
  // Without a held question the text starts at the four-option line. The commas separate the parts
  // for the speech.
  std::string text;
  if (mfactionQuestion)
    text += Utils::GetTTSText(
                TTS_QUESTION_INFO,
                {Utils::GetTTSText(mfactionQuestion->content, mfactionQuestion->contentPinyin)}) +
            ",";
  text += Utils::GetTTSText(TTS_TIP_FOUR_OPTION) + ",";
  for (const std::string& option : mListMenuTTS) text += option + ",";
  return text;
}

// --- Life cycle ----------------------------------------------------------------------------------

void DrinkAnswerPanel::OnCreated() {
  View::OnCreated();
  // The label and group lookups below use paths in the layout, so renaming an object there must be
  // matched here.
  BindMenuAndList(kName, MenuParts::Grid);
  engine::SceneObject& root = Owner();
  m_mytime = root.Find("m_mytime");
  txt_time = root.Find("m_mytime/txt_time");
  m_chat = root.Find("m_chat");
  m_info2 = root.Find("m_info2");
  txt_tip2 = root.Find("m_info2/info/txt_tip2");
  m_details = root.Find("m_details");
  txt_number = root.Find("m_details/info/txt_number");
  txt_info = root.Find("m_details/info/txt_info");
  txt_tip = root.Find("m_details/info/txt_tip");
  mRecordButton.Bind(root, kName);
  ViewManager::GetInstance().addView(this);
}

void DrinkAnswerPanel::onInit() {
  InitMenuAndList();
  const cfg::FactionAnswerCfg* row = cfg::FactionAnswerCfg::First();
  // With no row in the table the question total stays 0.
  mAllQuestionNumber = row != nullptr ? row->questionNumber : 0;
}

void DrinkAnswerPanel::onShow(const std::any& param, ui::ViewType parentView, ui::ViewType) {
  JoinMenu([this](int index) { OnSelect(index); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipe(g); });
  JoinGesture(engine::GestureKind::LongTap, [this](const engine::Gesture&) { OnLongTap(); });
  // Both kinds share one handler, which stays silent while the grid is up so that one touch does
  // not get two answers.
  for (engine::GestureKind kind :
       {engine::GestureKind::SimpleTap, engine::GestureKind::TwoFingerSwipeEnd})
    JoinGesture(kind, [this](const engine::Gesture&) {
      // The option grid answers these itself.
      if (!GridShown()) AnswerKey();
    });
  mRecordButton.JoinUploads(
      WhileAlive<const std::string&>([this](const std::string& url) { OnUpload(url); }));
  // The url of a failed clip is not logged (clip addresses stay out of the log).
  Join(VoiceEvent::OnPlayFail,
       [](const std::string&) { engine::Log::Error("Answer message play fail"); });
  // These two are joined in both modes because they cause the change of mode; the events of a
  // running question are left to JoinAnswering.
  Join(FactionActivityEvents::OnCloseDrink, [this] { OnCloseDrink(); });
  Join(FactionActivityEvents::OnOpenQuestion, [this] { OnOpenQuestion(); });
  Join(ChatEvents::OnReceiveRoomChat,
       [this](const std::string&, const std::string& url, int) { OnReceiveRoomChat(url); });
  Join(ChatEvents::OnSendFactionRoomChat, [this](int result) { OnSendFactionRoomChat(result); });

  // Kept for Leave, which decides by it whether the main panel has to be brought up.
  mHaveParentView = parentView != nullptr;
  // Entered before the mode is chosen, since the early return below must not skip it.
  hub::Social().EnterFactionRoom(StationRoom());
  // The pointer form of any_cast gives null for an empty or different parameter instead of
  // throwing, so showing without a question falls through to the mode choice.
  if (const auto* question = std::any_cast<FactionQuestion>(&param)) {
    mAnswering = true;
    StartOnQuestion(*question);
    return;
  }
  // A player who has already answered every question gets the banquet mode even while the quiz is
  // still open.
  mAnswering = Activity().QuestionOpen() && !Activity().HadAnswerAllQuestion();
  SetUpMode();
}

void DrinkAnswerPanel::onHide(ui::ViewType) {
  // The quiz events are dropped first, so none of them can start a phase on a panel that is
  // closing.
  LeaveAnswering();
  mRecordButton.LeaveUploads();
  CancelDelay(mCountDownCall);
  if (TTSController* tts = Speech()) tts->StopSynthesis();
  StopPlay();
  // Stopping the routine can cut it off before its own end, with the sound still held, so the
  // release has to follow the stop.
  StopRoutine(kPlayAudio);
  ReleaseCountAudio();
  ReleaseRoleControl();
  hub::ISocial& social = hub::Social();
  // Quits only if the current chat is still this station's room; otherwise a chat entered in the
  // meantime would be closed by mistake.
  if (social.ChatType() == cfg::ChatType::FactionRoom && social.ChatRoomNum() == StationRoom())
    social.QuitChat();
}

void DrinkAnswerPanel::OnDestroyed() {
  // Covers a panel destroyed without a hide. After a hide the list is already empty and this call
  // does nothing.
  LeaveAnswering();
  mRecordButton.LeaveUploads();
  SpokenPanel::OnDestroyed();
}

void DrinkAnswerPanel::JoinAnswering() {
  // A filled list means the events are already joined. Without this check a second call, such as
  // SetUpMode after StartOnQuestion, would handle each event twice.
  if (!mLeaveAnswering.empty()) return;
  // Adds a handler and stores its removal. The stored function keeps a reference to the event and
  // a copy of the token, so the event must outlive the entry.
  auto join = [this](auto& ev, auto fn) {
    auto token = ev.Add(std::move(fn));
    mLeaveAnswering.push_back([&ev, token] { ev.Remove(token); });
  };
  join(FactionActivityEvents::OnBeginTalk, WhileAlive<>([this] { OnBeginTalk(); }));
  join(FactionActivityEvents::OnBeginAnswer, WhileAlive<>([this] { OnBeginAnswer(); }));
  join(FactionActivityEvents::OnReceiveQuestion,
       WhileAlive<const FactionQuestion&>(
           [this](const FactionQuestion& q) { OnReceiveQuestion(q); }));
  join(FactionActivityEvents::OnAnswerResult,
       WhileAlive<bool>([this](bool right) { OnAnswerResult(right); }));
}

void DrinkAnswerPanel::LeaveAnswering() {
  for (auto& leave : mLeaveAnswering) leave();
  // Clearing makes a repeated call harmless and lets JoinAnswering join again.
  mLeaveAnswering.clear();
}

// --- Modes ---------------------------------------------------------------------------------------

void DrinkAnswerPanel::HideAllChildren() {
  engine::SceneObject& root = Owner();
  // Each mode starts from a blank panel and then turns on only its own groups.
  for (engine::SceneObject* child : root.Children()) child->SetActive(false);
}

// Builds the mode that mAnswering names, so callers set that flag first. The countdown, the
// options and the permission to answer are reset in both cases, so nothing of an earlier question
// carries over.
void DrinkAnswerPanel::SetUpMode() {
  HideAllChildren();
  CancelDelay(mCountDownCall);
  mListMenuTxt.clear();
  mListMenuTTS.clear();
  mCanAnswer = false;
  mFirstTime = true;
  if (mAnswering) {
    JoinAnswering();
    HoldRoleControl();
    Show(m_details, true);
    mAnswerState = State::WaitTime;
    // An empty question is also a condition of the waiting reminder in Tick; a question left here
    // would silence it.
    mfactionQuestion.reset();
    SetLabelText(txt_tip, Utils::GetString(TTS_TIP_PLEASE_WAIT));
    // The clock is set to the end of this speech, so the first repeat comes a full interval after
    // the words and does not cut them.
    mAnswerCycleTipsTime = SayUntil(Utils::GetTTSText(TTS_TIP_PLEASE_WAIT));
    return;
  }
  // Banquet mode gives back what answering took: the quiz events and the hold on the role.
  LeaveAnswering();
  ReleaseRoleControl();
  mAnswerState = State::DrinkTime;
  Show(m_chat, true);
  SetLabelText(txt_tip2, Utils::GetString(TTS_TIP_STATION) + Utils::GetString(TTS_TIP_ENTER));
  Show(m_info2, true);
  // Held back by a reward on screen, the tip comes at the usual interval after it instead of
  // never (no speech would ever start the clock).
  if (RewardShowing())
    mDrinkCycleTipsTime = Now();
  else
    SayStationTip();
}

void DrinkAnswerPanel::SayStationTip() {
  TTSInfoPtr info;
  // Both texts are spoken as one speech, so info stands for the whole tip and the clock for its
  // end.
  mDrinkCycleTipsTime =
      SayUntil(Utils::GetTTSText(TTS_TIP_STATION) + Utils::GetTTSText(TTS_TIP_ENTER), &info);
  // The written tip goes when the spoken one is over; Tick shows it again with the next reminder.
  WhenSpoken(info, [this] { Show(m_info2, false); });
}

// Skips the waiting state of SetUpMode because the question is already there. The caller has set
// mAnswering; the panel is cleared and the events joined before the question is handled, so its
// display is not wiped and the next phase event is heard.
void DrinkAnswerPanel::StartOnQuestion(const FactionQuestion& question) {
  HideAllChildren();
  CancelDelay(mCountDownCall);
  mCanAnswer = false;
  mFirstTime = true;
  JoinAnswering();
  Show(m_details, true);
  OnReceiveQuestion(question);
}

void DrinkAnswerPanel::OnCloseDrink() {
  // The flag must change before SetUpMode, which reads it to choose the banquet branch.
  mAnswering = false;
  SetUpMode();
}

void DrinkAnswerPanel::OnOpenQuestion() {
  if (!Activity().DrinkOpen()) {
    engine::Log::Info("error");
    return;
  }
  // Team membership is taken once, so the spoken text and the action after it agree even if the
  // team changes during the speech.
  const bool inTeam = InTeam();
  std::string text =
      Utils::GetTTSText(TTS_START, {hub::Activities().ActivityTTSName(kActivityDrink)});
  if (inTeam) text += Utils::GetTTSText(TTS_TIP_MUST_QUIT_TEAM);
  TTSInfoPtr info;
  // Moves the banquet clock to the end of the announcement, as the panel is still in banquet mode
  // while it is spoken and a station tip could otherwise cut in.
  mDrinkCycleTipsTime = SayUntil(text, &info);
  // The switch waits for the end of the announcement, since SetUpMode speaks a text of its own. A
  // player in a team is told to quit it and the panel closes instead.
  WhenSpoken(info, [this, inTeam] {
    if (inTeam) {
      Hide();
      return;
    }
    mAnswering = true;
    SetUpMode();
  });
}

void DrinkAnswerPanel::Leave() {
  mfactionQuestion.reset();
  // Copied before hiding, so the choice below does not depend on what the hide does to the panel's
  // state.
  const bool fromParent = mHaveParentView;
  Hide();
  if (!fromParent)
    ViewManager::GetInstance().ShowView(std::string("InsMainPanel"), -1, {}, false, true);
}

// --- Reminders -----------------------------------------------------------------------------------

void DrinkAnswerPanel::Tick() {
  SpokenPanel::Tick();
  if (!IsShow()) return;
  // Away from the station the panel goes; a hidden panel says no reminder.
  if (hub::Role().MapCfgId() != FactionActivityManager::StationMapCfgId()) {
    // Returns at once after hiding, so no reminder is spoken for a panel that has just closed.
    Hide();
    return;
  }
  const float now = Now();
  // The setting is in milliseconds and the clocks are in seconds; 10000 would become 10.
  const float delay = static_cast<float>(cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG) / 1000.0f;
  // Without a delay nothing repeats (each reminder would cut the one before it, every frame).
  if (delay <= 0) return;
  // Only the banquet, talk and waiting states have a reminder here; QuestionTime and AnswerTime
  // match no branch.
  if (!mAnswering && mAnswerState == State::DrinkTime) {
    // With a delay of 10 the tip returns more than 50 seconds after the last one ended. While a
    // speech runs the clock lies in the future and the difference is negative, so nothing fires. A
    // reward on screen leaves the clock alone, so an overdue tip comes as soon as it closes.
    if (now - mDrinkCycleTipsTime > 5 * delay && !RewardShowing()) {
      Show(m_info2, true);
      SetLabelText(txt_tip2, Utils::GetString(TTS_TIP_STATION) + Utils::GetString(TTS_TIP_ENTER));
      SayStationTip();
    }
  } else if (mAnswering && mAnswerState == State::ChatTime) {
    // The talk phase repeats after three delays, 30 seconds for a delay of 10, to leave room for
    // the voice chat.
    if (now - mAnswerCycleTipsTime > 3 * delay) {
      SetLabelText(txt_tip, Utils::GetString(TTS_TIP_UP_REPEAT));
      mAnswerCycleTipsTime = SayUntil(Utils::GetTTSText(TTS_TIP_UP_REPEAT));
    }
  } else if (mAnswering && mAnswerState == State::WaitTime && !mCanAnswer && !mfactionQuestion) {
    // Waiting has the shortest interval, one delay. Setting the clock again below is what stops
    // the text from being spoken on every following tick.
    if (now - mAnswerCycleTipsTime > delay) {
      SetLabelText(txt_tip, Utils::GetString(TTS_TIP_PLEASE_WAIT));
      mAnswerCycleTipsTime = SayUntil(Utils::GetTTSText(TTS_TIP_PLEASE_WAIT));
    }
  }
}

}  // namespace faction
