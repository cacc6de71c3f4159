/*
 * Drives a spoken, gesture-led menu as a small state machine: mMenu decides what a selection,
 * double tap or swipe means and what tips speaks. toMenu builds the main menu, double taps move
 * from there into the member lists, the bracket or a wait for a leader change, and stepping back
 * returns through toMenu. Requests go out through hub::Team, and the answers come back as
 * TeamEvent events joined in onShow. A leader request must enter its waiting state before it is
 * sent, because failures are ignored outside the waits. Refusal, timeout and success all end in
 * Announce, which speaks the result and then restores the main menu.
 */
#include "shell/TeamVenuePanel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/TeamEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/GFeatureBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using Member = hub::ITeam::Member;

namespace shell {

namespace {

std::vector<Member> Members() {
  return hub::Team().Members();
}

// Returns a copy of the member, since the list searched is a temporary that is gone after the
// loop. Callers must handle an empty result, for instance when the role has left the team since
// its id was stored.
std::optional<Member> MemberOf(std::int64_t roleId) {
  for (const Member& m : Members())
    if (m.roleId == roleId) return m;
  return std::nullopt;
}

// A leader id of 0 counts as no leader, so without a team this stays false even if the own role id
// were 0 too.
bool IsLeader() {
  const std::int64_t leader = hub::Team().LeaderRoleId();
  return leader != 0 && leader == hub::Role().RoleId();
}

}  // namespace

void TeamVenuePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(PanelName());
  m_member = Owner().Find("m_member");
  // Without the m_member object the component pointer stays null, and fillTeamMember then skips
  // the card while speech goes on.
  if (m_member != nullptr) mGTeamMember = AddComponentIfNotExist<ui::GTeamMember>(m_member);
  ViewManager::GetInstance().addView(this);
}

void TeamVenuePanel::onInit() {
  InitMenuAndList();
}

void TeamVenuePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinMenu([this](int i) { OnTouchSelect(i); });
  JoinList([this](int i) { OnTouchSelect(i); });
  JoinBracket();
  Join(TeamEvent::OnTeamLeaderChangedForMember,
       [this](const std::string& name, const std::string& pinyin, std::int64_t oldId,
              std::int64_t newId) { OnTeamLeaderChangedForMember(name, pinyin, oldId, newId); });
  Join(TeamEvent::OnTeamLeaderChangedForNewLeader, [this](std::int64_t oldId, std::int64_t newId) {
    OnTeamLeaderChangedForNewLeader(oldId, newId);
  });
  // Only a refusal is handled here, and only during the matching wait. Result 0 is passed over,
  // because the success announcement comes from the leader-change events joined above.
  Join(TeamEvent::OnAppointTeamLeader, [this](std::int64_t, int result) {
    if (mMenu == Menu::AppointLeadering && result != 0) OnLeaderChangeFailed();
  });
  Join(TeamEvent::OnTeamTakeOver, [this](int result) {
    if (mMenu == Menu::TakeLeadering && result != 0) OnLeaderChangeFailed();
  });
  HoldRoleControl();
  // Showing the panel starts at the first cell whatever was selected before. toMenu comes last
  // because it already speaks the first tip.
  mMenuTypeIndex = 0;
  toMenu();
}

void TeamVenuePanel::onHide(ui::ViewType) {
  // A pending leader timeout is dropped here, so it cannot announce a failure once the panel is
  // hidden.
  CancelDelay(mWaitCall);
  LeaveAll();
}

// Silent in both waits. Announce borrows AppointLeadering, so no repeated tip cuts into an
// announcement either.
bool TeamVenuePanel::TipRepeats() const {
  return mMenu != Menu::AppointLeadering && mMenu != Menu::TakeLeadering;
}

// --- Main menu -------------------------------------------------------------------------------

void TeamVenuePanel::initMenu() {
  // The two lists run in parallel: entry i of one is the action and entry i of the other its text,
  // so every cell must be pushed to both. With the formation cell, index 2 is TeamInfo; without
  // it, TeamInfo moves to index 1. Code should therefore look up the type and not rely on a fixed
  // position.
  mDicIndex2MenuTypes = {MenuType::CheckFight};
  mMenuTypeList = {TTS_CHECKFIGHT};
  if (OffersFormation() && hub::Guide().IsFunctionOpen(kFunctionZhenFa)) {
    mDicIndex2MenuTypes.push_back(MenuType::ZhenFa);
    mMenuTypeList.push_back(TTS_ZHENFA);
  }
  mDicIndex2MenuTypes.push_back(MenuType::TeamInfo);
  mMenuTypeList.push_back(TTS_TEAMINFO);
  // Leadership is read when the menu is built, so the last cell offers handing over to a leader
  // and taking over to anyone else. It changes only when initMenu runs again.
  const bool leader = IsLeader();
  mDicIndex2MenuTypes.push_back(leader ? MenuType::JiaoChuLeader : MenuType::JieGuanLeader);
  mMenuTypeList.push_back(leader ? TTS_JIAOCHUDUIZHANG : TTS_JIEGUANDUIZHANG);
}

void TeamVenuePanel::fillMenu() {
  if (mTouchMenu == nullptr) return;
  const int n = static_cast<int>(mMenuTypeList.size());
  mTouchMenu->Init(n, mMenuTypeIndex, TTS_MENU_LEVEL);
  for (int i = 0; i < n; ++i) mTouchMenu->SetLabel(i, Utils::GetString(mMenuTypeList[i]));
}

// Ends a wait or announcement and rebuilds everything from current data. ShowGrid brings back the
// grid after HideBoth or ShowBar, initMenu must precede fillMenu, which labels the cells from its
// lists, and tips comes last because it reads the new state.
void TeamVenuePanel::toMenu() {
  EndWait();
  mAnnouncing = false;
  mMenu = Menu::Menu;
  ShowGrid();
  if (m_member) m_member->SetActive(false);
  initMenu();
  fillMenu();
  tips();
}

// --- Speech ----------------------------------------------------------------------------------

void TeamVenuePanel::RepeatTip() {
  tips();
}

// Looks the member up afresh, so level and combat are current at each reading. An id no longer in
// the team gives an empty string.
std::string TeamVenuePanel::MemberLine(std::int64_t roleId) const {
  const std::optional<Member> m = MemberOf(roleId);
  if (!m) return {};
  hub::IRole& role = hub::Role();
  return SpokenName(m->name, m->namePinyin) + "," +
         Utils::GetTTSText(role.GetMenPai(m->menpai, false), role.GetMenPai(m->menpai, true)) +
         "," + Utils::GetTTSText(TTS_LEVEL, {Utils::GetNumberTTSText(m->level)}) + "," +
         Utils::GetTTSText(TTS_COMBAT, {Utils::GetNumberTTSText(m->combat)}) + ",";
}

void TeamVenuePanel::tips() {
  std::string text;
  switch (mMenu) {
    case Menu::Menu:
      if (mMenuTypeIndex >= 0 && mMenuTypeIndex < static_cast<int>(mMenuTypeList.size()))
        text = Utils::GetTTSText(mMenuTypeList[mMenuTypeIndex]);
      break;
    case Menu::teaminfo:
      if (mMemberIndex >= 0 && mMemberIndex < static_cast<int>(mListMemberAll.size())) {
        const std::int64_t id = mListMemberAll[mMemberIndex];
        // The list heading is spoken only until the first selection, as OnTouchSelect clears
        // mFirstTime. A repeat before that includes it again.
        if (mFirstTime) text = Utils::GetTTSText(TTS_MENU_TEAM_INFO_LIST);
        if (id == hub::Team().LeaderRoleId()) text += Utils::GetTTSText(TTS_LEADER);
        text += MemberLine(id);
      }
      break;
    case Menu::AppointLeader:
      if (mMemberIndex >= 0 && mMemberIndex < static_cast<int>(mListMemberOther.size()))
        text = MemberLine(mListMemberOther[mMemberIndex]);
      break;
    case Menu::CheckFight:
      engine::Log::Error("mcounterindex=" + std::to_string(mCounterindex));
      engine::Log::Error("size=====" + std::to_string(mCounterListTTS.size()));
      if (mCounterindex >= 0 && mCounterindex < static_cast<int>(mCounterListTTS.size()))
        text = mCounterListTTS[mCounterindex];
      break;
    // Both waits end here without speaking, so a touch during a wait stays silent.
    default:
      return;
  }
  SpeakTip(text);
}

// --- Gestures --------------------------------------------------------------------------------

void TeamVenuePanel::OnTouchSelect(int index) {
  switch (mMenu) {
    case Menu::CheckFight:
      mCounterindex = index;
      break;
    case Menu::teaminfo:
    case Menu::AppointLeader: {
      mMemberIndex = index;
      // The same index means different people in the two states: the appointment list leaves out
      // the leader, so it must be read against the list of the current state.
      const auto& list = mMenu == Menu::teaminfo ? mListMemberAll : mListMemberOther;
      if (index >= 0 && index < static_cast<int>(list.size())) fillTeamMember(list[index]);
      break;
    }
    case Menu::Menu:
      mMenuTypeIndex = index;
      break;
    default:
      break;
  }
  mFirstTime = false;
  tips();
}

void TeamVenuePanel::OnSwipeEnd(const engine::Gesture& gesture) {
  // AppointLeadering also covers a running announcement. Letting the swipe through could step back
  // to the menu and cut off the wait or the speech.
  if (mMenu == Menu::AppointLeadering) return;
  StandardSwipe(gesture);
}

void TeamVenuePanel::OnStepBack() {
  if (mMenu == Menu::Menu) {
    ProjectUtils::CloseAllPanel(this, true, false);
    return;
  }
  // A take-over request cannot be stepped out of; it ends by an event, a refusal or the timeout.
  // The other submenus go back to the first cell.
  if (mMenu != Menu::TakeLeadering) {
    mMenuTypeIndex = 0;
    toMenu();
  }
}

void TeamVenuePanel::OnDoubleTap() {
  if (mMenu == Menu::AppointLeader) {
    if (mMemberIndex < 0 || mMemberIndex >= static_cast<int>(mListMemberOther.size())) return;
    ProjectUtils::PlayAudioDoubleTap();
    // The id is taken before the state changes, and the wait begins before the request. If
    // AppointTeamLeader returns false at once, OnLeaderChangeFailed finds the waiting state and
    // speaks; in the reverse order it would return silently.
    const std::int64_t id = mListMemberOther[mMemberIndex];
    WaitForLeader(Menu::AppointLeadering);
    if (mTouchMenu) HideBoth();
    if (!hub::Team().AppointTeamLeader(id)) OnLeaderChangeFailed();
    return;
  }
  if (mMenu != Menu::Menu) return;
  if (mMenuTypeIndex < 0 || mMenuTypeIndex >= static_cast<int>(mDicIndex2MenuTypes.size()))
    return;
  switch (mDicIndex2MenuTypes[mMenuTypeIndex]) {
    case MenuType::CheckFight:
      RequestBracket();
      mMenu = Menu::CheckFight;
      mCounterindex = 0;
      break;
    case MenuType::ZhenFa:
      ShowChildView("ZhenFaPanel");
      break;
    case MenuType::TeamInfo:
      OnMenuTeamInfo();
      break;
    case MenuType::JiaoChuLeader:
      OnMenuAppointLeader();
      break;
    case MenuType::JieGuanLeader: {
      const std::vector<Member> members = Members();
      // The first entry of the member list is taken for the leader, so this check depends on the
      // order in which the team supplies its members. The request goes out only when that entry is
      // offline.
      if (hub::Team().GetTeamState() == hub::ITeam::TeamMember && !members.empty() &&
          !members.front().online) {
        HideBoth();
        WaitForLeader(Menu::TakeLeadering);
        if (!hub::Team().TeamTakeOver()) OnLeaderChangeFailed();
      } else {
        const bool member = hub::Team().GetTeamState() == hub::ITeam::TeamMember;
        SpeakTip(Utils::GetTTSText(member ? TTS_LEADER_ONLINE : TTS_NO_MEMBER));
      }
      break;
    }
  }
}

// --- Members ---------------------------------------------------------------------------------

void TeamVenuePanel::updateMemberListAll() {
  mListMemberAll.clear();
  for (const Member& m : Members()) mListMemberAll.push_back(m.roleId);
}

void TeamVenuePanel::updateMemberListOther() {
  mListMemberOther.clear();
  const std::int64_t leader = hub::Team().LeaderRoleId();
  for (const Member& m : Members())
    if (m.roleId != leader) mListMemberOther.push_back(m.roleId);
}

void TeamVenuePanel::fillMembers(const std::vector<std::int64_t>& list, bool) {
  // Keeps the selection inside the list: index 5 in a list of 3 becomes 2. For an empty list the
  // inner max turns -1 into 0, since std::clamp needs an upper bound not below the lower one.
  mMemberIndex = std::clamp(mMemberIndex, 0, std::max(0, static_cast<int>(list.size()) - 1));
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(static_cast<int>(list.size()), mMemberIndex, 3);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::optional<Member> m = MemberOf(list[i]);
      mTouchMenu->SetLabel(static_cast<int>(i), m ? m->name : std::string());
    }
  }
  if (!list.empty()) fillTeamMember(list[mMemberIndex]);
}

void TeamVenuePanel::fillTeamMember(std::int64_t roleId) {
  if (mGTeamMember == nullptr || m_member == nullptr) return;
  const std::optional<Member> m = MemberOf(roleId);
  if (!m) return;
  engine::Vector3 pos = m_member->LocalPosition();
  // Forces the card to the positive side of its parent: x of -300 becomes 300, and further calls
  // leave it there.
  pos.x = std::fabs(pos.x);
  m_member->SetLocalPosition(pos);
  if (mGTeamMember->m_leader)
    mGTeamMember->m_leader->SetActive(roleId == hub::Team().LeaderRoleId());
  if (mGTeamMember->m_state) mGTeamMember->m_state->SetActive(!m->online);
  SetLabelText(mGTeamMember->txt_name, m->name);
  SetLabelText(mGTeamMember->txt_menpai, hub::Role().GetMenPai(m->menpai, false));
  SetLabelText(mGTeamMember->txt_level, m->level);
  SetLabelText(mGTeamMember->txt_combat, m->combat);
}

void TeamVenuePanel::OnMenuTeamInfo() {
  updateMemberListAll();
  if (mListMemberAll.empty()) {
    // No team: nothing to list, said so.
    SpeakTip(Utils::GetTTSText(TTS_NO_MEMBER));
    return;
  }
  mMenu = Menu::teaminfo;
  mFirstTime = true;
  mMemberIndex = 0;
  if (m_member) m_member->SetActive(true);
  fillMembers(mListMemberAll, true);
  tips();
}

void TeamVenuePanel::OnMenuAppointLeader() {
  updateMemberListOther();
  // Needs both more than one team member and someone other than the leader to choose. Otherwise
  // the state stays on the main menu, which is rebuilt below so its last cell matches the current
  // leadership.
  if (hub::Team().GetTeamMemberNum() > 1 && !mListMemberOther.empty()) {
    mMemberIndex = 0;
    mMenu = Menu::AppointLeader;
    if (m_member) m_member->SetActive(true);
    fillMembers(mListMemberOther, true);
    tips();
    return;
  }
  SpeakTip(Utils::GetTTSText(TTS_MENU_NOT_HAVE_MEMBER));
  if (m_member) m_member->SetActive(false);
  initMenu();
  fillMenu();
}

// --- Leader changes --------------------------------------------------------------------------

void TeamVenuePanel::WaitForLeader(Menu state) {
  mMenu = state;
  StopTips();
  CancelDelay(mWaitCall);
  mWaitCall = DelayCall(kLeaderWaitSeconds, [this] {
    // The handle is cleared first because the delay has already fired, and OnLeaderChangeFailed
    // goes on to EndWait, which cancels whatever handle is stored.
    mWaitCall = 0;
    OnLeaderChangeFailed();
  });
}

void TeamVenuePanel::EndWait() {
  CancelDelay(mWaitCall);
}

void TeamVenuePanel::OnLeaderChangeFailed() {
  // Refused call, server result and timeout can all report the same failure. The first one starts
  // the announcement and sets mAnnouncing, so later ones are dropped.
  if (mAnnouncing || (mMenu != Menu::AppointLeadering && mMenu != Menu::TakeLeadering)) return;
  EndWait();
  mMenuTypeIndex = 0;
  Announce(Utils::GetTTSText(TTS_TEAM_REQUEST_FAILED));
}

void TeamVenuePanel::Announce(const std::string& text) {
  // The timeout is cancelled before speaking; otherwise it could still fire during a long
  // announcement.
  EndWait();
  // Nothing else answers while the announcement runs.
  mMenu = Menu::AppointLeadering;
  mAnnouncing = true;
  TTSInfoPtr info = Say(text);
  ThenWhileShown(info, [this] {
    mMenuTypeIndex = 0;
    toMenu();
  });
}

void TeamVenuePanel::OnTeamLeaderChangedForNewLeader(std::int64_t oldLeader, std::int64_t) {
  // If the former leader is still in the team, the text names them; if they are gone, the
  // automatic-leader text is spoken instead.
  const std::optional<Member> old = MemberOf(oldLeader);
  Announce(old ? Utils::GetTTSText(TTS_MENU_KICK_WANJIA) +
                     SpokenName(old->name, old->namePinyin) +
                     Utils::GetTTSText(TTS_MENU_TEAM_LEADER_NEW_LEADER)
               : Utils::GetTTSText(TTS_AUTO_LEADER));
}

void TeamVenuePanel::OnTeamLeaderChangedForMember(const std::string& oldName,
                                                       const std::string& oldPinyin,
                                                       std::int64_t oldLeader,
                                                       std::int64_t newLeader) {
  const std::optional<Member> now = MemberOf(newLeader);
  const std::string newName = now ? SpokenName(now->name, now->namePinyin) : std::string();
  // The player who was leader hears a confirmation with the new leader's name. The rest of the
  // team hears both names, the old one from the event's own arguments, so it needs no lookup in
  // the team.
  if (oldLeader == hub::Role().RoleId()) {
    Announce(Utils::GetTTSText(TTS_APPOINT_LEADER, {newName}));
    return;
  }
  Announce(Utils::GetTTSText(TTS_MENU_KICK_WANJIA) + SpokenName(oldName, oldPinyin) +
           Utils::GetTTSText(TTS_MENU_TEAM_LEADER_FOR_MEMBER) + newName);
}

// --- Bracket ---------------------------------------------------------------------------------

void TeamVenuePanel::BracketReply(const std::vector<BracketLine>* lines) {
  // The reply arrives by event, so the player may have stepped back meanwhile; a late one must not
  // replace the menu they are in.
  if (mMenu != Menu::CheckFight) return;
  if (lines == nullptr) {
    // The grid has not been swapped for the bars yet, so resetting the state is enough to return
    // to the main menu.
    mMenu = Menu::Menu;
    SpeakTip(Utils::GetTTSText(TTS_NOBATTLERECORD));
    return;
  }
  ShowBar();
  if (m_member) m_member->SetActive(false);
  mCounterindex = 0;
  fillCounterTeamsList(*lines, 0);
  mFirstTime = true;
  tips();
}

void TeamVenuePanel::TraceStage(int pairings) const {
  if (pairings == 8) engine::Log::Error("查看16强");
}

void TeamVenuePanel::fillCounterTeamsList(const std::vector<BracketLine>& lines, int index) {
  const int n = static_cast<int>(lines.size());
  if (n == 0) return;
  TraceStage(n);
  mCounterListTTS.clear();
  // Spoken lines are stored before the list widget is checked, so the bracket can be read out even
  // without one. Row i and spoken line i belong together, which lets the touched index select the
  // speech.
  for (const BracketLine& line : lines) mCounterListTTS.push_back(line.spoken);
  if (mTouchList == nullptr) return;
  mTouchList->Init(n, index, true, true);
  for (int i = 0; i < n; ++i) mTouchList->SetLabel(i, lines[static_cast<std::size_t>(i)].shown);
}

}  // namespace shell
