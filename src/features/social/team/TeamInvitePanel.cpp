/*
 * Runs one team invitation from prompt to close. onShow copies the invitation, joins the answer
 * event and the gestures, then speaks the prompt. A double tap sends the accept and starts a timed
 * wait, which ends in either OnAcceptInvitationToTeam or the timeout line. mAwaitingAnswer and
 * mLeaving guard this path: while either is set, gestures are dropped and the prompt does not
 * repeat.
 */
#include "features/social/team/TeamInvitePanel.h"

#include <string>

#include "app/Utils.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/social/team/TeamEvent.h"
#include "features/social/team/TeamMgr.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace social {

namespace {

constexpr const char* kAnswerRoutine = "answer";
constexpr const char* kLastLineRoutine = "lastLine";

}  // namespace

// The position in the table is the result code, so the order of entries must not change. Result 3
// gives TTS_MENU_INVITE_FULL (2461), while -1 or 15 falls outside the 15 entries and gives
// TTS_INVITE_FAILED (10992).
int TeamInvitePanel::AnswerTextId(int result) {
  // By the result codes of the accept's answer, 0 to 14.
  static constexpr int kTexts[] = {TTS_MENU_INVITE_SUCCESS,
                                   TTS_MENU_INVITE_INBATTLE,
                                   TTS_MENU_INVITE_INACTIVITY,
                                   TTS_MENU_INVITE_FULL,
                                   TTS_MENU_INVITE_NOTEXIST,
                                   TTS_MENU_MARKET,
                                   TTS_MENU_FACTION,
                                   TTS_MENU_GRAB,
                                   TTS_MENU_ON_SAME_FACTION,
                                   TTS_MENU_LOW_LEVEL,
                                   TTS_MENU_MAP_ON_OPEN,
                                   TTS_IN_TEAM,
                                   TTS_IN_SPRING,
                                   TTS_CANNIBAL_NOT_OPEN,
                                   TTS_IN_CANNIBAL};
  constexpr int count = static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]));
  return result >= 0 && result < count ? kTexts[result] : TTS_INVITE_FAILED;
}

std::string TeamInvitePanel::LeaderName(const team::msg::TeamInfo& teamInfo) {
  std::string name;
  for (const auto& member : teamInfo.listMember)
    if (member.roleId == teamInfo.leaderRoleId) name = member.name;
  return name;
}

void TeamInvitePanel::OnCreated() {
  View::OnCreated();
  m_menu = Owner().Find("m_menu");
  m_invite = Owner().Find("m_menu/m_invite");
  if (!m_invite) engine::Log::Error("[TeamInvitePanel.OnCreated] the layout lacks m_menu/m_invite");
  ViewManager::GetInstance().addView(this);
}

void TeamInvitePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  mAwaitingAnswer = false;
  mLeaving = false;
  // The pointer form of any_cast yields null instead of throwing when the parameter is empty or of
  // another type. The match is exact: a shared_ptr to a non-const message is refused as well.
  const auto* shared = std::any_cast<std::shared_ptr<const team::msg::SBeInvitedToTeam>>(&param);
  if (shared == nullptr || *shared == nullptr) {
    engine::Log::Error("[TeamInvitePanel.onShow] shown without an invitation: hidden");
    Hide();
    return;
  }
  // The panel keeps its own copy because the label, the repeated prompt and the later accept all
  // read it after this call has returned.
  msg = **shared;
  TeamEvent::OnAcceptInvitationToTeam.Set(
      WhileAlive<int>([this](int result) { OnAcceptInvitationToTeam(result); }));
  HoldRoleControl();
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  FillLabel();
  SpeakPrompt();
}

void TeamInvitePanel::onHide(ui::ViewType) {
  mAwaitingAnswer = false;
  mLeaving = false;
  TeamEvent::OnAcceptInvitationToTeam.Clear();
  EndQueuedPopUp();
}

void TeamInvitePanel::FillLabel() {
  SetLabelText(m_invite, Utils::GetString(TTS_MENU_KICK_WANJIA) + "<" + LeaderName(msg.teamInfo) +
                             ">\n" + Utils::GetString(TTS_MENU_INVITE));
}

void TeamInvitePanel::SpeakPrompt() {
  // Only the spoken name is neutralised; the label shows it as it came.
  SpeakTip(Utils::GetTTSText(TTS_MENU_KICK_WANJIA) +
           engine::text::NeutraliseSoundMarkers(LeaderName(msg.teamInfo)) +
           Utils::GetTTSText(TTS_MENU_INVITE) + Utils::GetTTSText(TTS_JOIN_TEAM) +
           Utils::GetTTSText(TTS_MENU_DEC));
}

void TeamInvitePanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (mAwaitingAnswer || mLeaving) return;
  // Declining is not answering: the invitation simply goes.
  if (gesture.swipe == engine::SwipeDirection::Up) Hide();
}

void TeamInvitePanel::OnDoubleTap() {
  if (mAwaitingAnswer || mLeaving) return;
  ProjectUtils::PlayAudioDoubleTap();
  TeamMgr& mgr = TeamMgr::Instance();
  // The team check comes first, so with a team already held the accept is never called. Either
  // condition failing leads to the TTS_HAVE_TEAM line below.
  if (mgr.mTeamInfo == nullptr && mgr.AcceptInvitationToTeam(msg.teamInfo.teamId)) {
    mAwaitingAnswer = true;
    StopTips();
    StartRoutine(kAnswerRoutine, WaitAnswer());
    return;
  }
  // Joined a team meanwhile (the manager refuses for that alone): nothing is sent; the pop-up
  // goes once the reason is heard.
  mLeaving = true;
  StopTips();
  HideWhenSpoken(kLastLineRoutine, Say(Utils::GetTTSText(TTS_HAVE_TEAM)));
}

engine::Routine TeamInvitePanel::WaitAnswer() {
  co_await engine::RealSeconds(kReplySeconds);
  // An answer or a hide may have cleared the flag during the 12.1 seconds, and then there is no
  // timeout to report.
  if (!mAwaitingAnswer) co_return;
  engine::Log::Error("[TeamInvitePanel.WaitAnswer] no answer to the accept within " +
                     Utils::DoubleText(kReplySeconds) +
                     " s, teamId = " + std::to_string(msg.teamInfo.teamId));
  // mLeaving takes over from mAwaitingAnswer, so input and repeats stay blocked while the last
  // line is spoken.
  mAwaitingAnswer = false;
  mLeaving = true;
  HideWhenSpoken(kLastLineRoutine, Say(Utils::GetTTSText(TTS_INVITE_NO_ANSWER)));
}

void TeamInvitePanel::OnAcceptInvitationToTeam(int result) {
  // The wait ends before anything is spoken, so the timeout line cannot follow a received answer.
  // mAwaitingAnswer is not tested here: an answer that arrives during the timeout line is still
  // spoken and closes the panels.
  mAwaitingAnswer = false;
  StopRoutine(kAnswerRoutine);
  const int text = AnswerTextId(result);
  // No table entry uses this id, so it identifies a code outside the table, which is logged with
  // its number.
  if (text == TTS_INVITE_FAILED)
    engine::Log::Error("[TeamInvitePanel.OnAcceptInvitationToTeam] unknown result " +
                       std::to_string(result));
  SpeakTip(Utils::GetTTSText(text));
  ProjectUtils::CloseAllPanel(nullptr, false, false);
  // A close already under way leaves the panels to it; the pop-up still ends now.
  if (IsShow()) Hide();
  // Reached for refusals as well as for success; whether the overlay appears is left to the
  // manager.
  TeamMgr::Instance().ShowTeamChatPanelIfCan();
}

}  // namespace social
