// The team panel's recruiting side for a leader: the recruit menu, the paged applicant list with
// its approval, and the paged lists of friends and faction mates with each one's state, from
// which a double tap invites. The lists open when the server's answer about the roles' states
// arrives; friends and faction members come through the hub.

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamPanel.h"
#include "hub/IFaction.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GFeatureBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"

namespace social {

namespace {

using team::msg::SApproveApplicationToTeam;
using team::msg::SInviteToTeam;

// The texts of a role's state in the invitation lists: the label and tip, and the answer to a
// double tap on a friend or on a mate (0: none).
struct StateTexts {
  int label = 0;
  int friendTap = 0;
  int mateTap = 0;
};

StateTexts TextsOfState(std::optional<int> state) {
  using P = TeamPanel;
  // A role missing from the server's answer gets three zeros: no label, no state in the tip, and
  // no word on a double tap.
  if (!state) return {};
  switch (*state) {
    case SInviteToTeam::Normal:
      // A free role has no refusal texts because DoubleTapInvite sends the invitation for this
      // state before it looks at them.
      return {P::TTS_ON_LINE, 0, 0};
    case SInviteToTeam::Offline:
      return {P::TTS_OFF_LINE, P::TTS_FRIEND_NOT_ONLINE, P::TTS_MATE_NOT_ONLINE};
    case SInviteToTeam::InActivity:
      return {P::TTS_IN_ACTIVITY, P::TTS_FRIEND_IN_ATCIVITY, P::TTS_BANGYOU_IN_ATCIVITY};
    case SInviteToTeam::InBattle:
      return {P::TTS_IN_BATTLE, P::TTS_FRIEND_IN_BATTLE, P::TTS_BANGYOU_IN_BATTLE};
    case SInviteToTeam::InTask:
      return {P::TTS_IN_TASK, P::TTS_FRIEND_IN_RENWU, P::TTS_BANGYOU_IN_RENWU};
    case SInviteToTeam::InOtherTeam:
      return {P::TTS_IN_OTHER_TEAM, P::TTS_FRIEND_YI_ZUDUI, P::TTS_BANGYOU_YI_ZUDUI};
    case SInviteToTeam::InSelfTeam:
      return {P::TTS_IN_SELF_TEAM, P::TTS_FRIEND_IN_SELF_TEAM, P::TTS_BANGYOU_IN_SELF_TEAM};
    case SInviteToTeam::InFactionFight:
      // This state and InCannibalContest share the label of an ordinary activity in the list; the
      // exact reason is heard only on a double tap.
      return {P::TTS_IN_ACTIVITY, P::TTS_OTHER_IN_FACTION_FIGHT, P::TTS_OTHER_IN_FACTION_FIGHT};
    case SInviteToTeam::InCannibalContest:
      return {P::TTS_IN_ACTIVITY, P::TTS_IN_CANNIBAL, P::TTS_IN_CANNIBAL};
    default:
      return {};
  }
}

// Maps the server's result to the text to speak. It returns 0 for a result it does not know, which
// OnApproveApplicationToTeam logs and replaces with a general failure text.
int ApproveText(int result) {
  using P = TeamPanel;
  using R = SApproveApplicationToTeam;
  switch (result) {
    case R::Success:
      return P::TTS_ADD_OK;
    case R::Full:
      return P::TTS_MENU_TEAM_APPLICANT_TEAM_FULL;
    case R::InSelfTeam:
      return P::TTS_MENU_TEAM_APPLICANT_IN_SELF_TEAM;
    case R::InOtherTeam:
      return P::TTS_MENU_TEAM_APPLICANT_IN_OTHER_TEAM;
    case R::Offline:
      return P::TTS_MENU_TEAM_APPLICANT_OFF_LINE;
    case R::InActivity:
      return P::TTS_MENU_TEAM_APPLICANT_IN_ACTIVITY;
    case R::InTask:
      return P::TTS_MENU_TEAM_APPLICANT_IN_TASK;
    case R::InBattle:
      return P::TTS_MENU_TEAM_APPLICANT_IN_BATTLE;
    case R::ForbidMap:
      return P::TTS_MENU_TEAM_APPLICANT_FORBID_MAP;
    case R::GrabNotOpen:
      return P::TTS_GRAB_NO_OPEN;
    case R::MapNotOpen:
      return P::TTS_MAP_NO_OPEN;
    case R::CannibalNotOpen:
      return P::TTS_CANNIBAL_NOT_OPEN;
    case R::InFactionFight:
      return P::TTS_IN_FACTION_FIGHT;
    case R::InCannibalContest:
      return P::TTS_APPROVE_IN_CANNIBAL;
    default:
      return 0;
  }
}

// The player stands on the faction banquet's map (the first cfg::DrinkCfg row's).
bool OnBanquetMap() {
  const cfg::DrinkCfg* drink = cfg::DrinkCfg::First();
  // Without a row in the table no map counts as the banquet's, so the faction restrictions that
  // depend on this do not apply.
  return drink != nullptr && drink->mapCfgId == hub::Role().MapCfgId();
}

bool IsTeamMember(std::int64_t roleId) {
  return TeamMgr::Instance().GetTeamMemberInfo(roleId) != nullptr;
}

std::optional<int> StateOf(const std::map<std::int64_t, int>& states, std::int64_t roleId) {
  // Keeps "not in the answer" apart from every real state, so that callers do not take a role
  // without an entry for one with a known state.
  auto it = states.find(roleId);
  if (it == states.end()) return std::nullopt;
  return it->second;
}

// Fills the page of a bar list: `label(i)` for each entry on the page.
template <class Label>
void FillPage(ui::TouchList* list, int count, int& page, int& pageNum, int& index, Label label) {
  // Page count, page and index are corrected through the references even when there is no list
  // widget, so tips and double taps work with values that fit. If a shorter list leaves 2 pages,
  // page 3 becomes page 1. The inner max keeps the upper bound at 0 for an empty list, as
  // std::clamp needs a range that is not reversed.
  pageNum = TeamPanel::PageCount(count);
  page = std::clamp(page, 0, std::max(0, pageNum - 1));
  const int entries = TeamPanel::PageEntries(count, page);
  index = std::clamp(index, 0, std::max(0, entries - 1));
  if (list == nullptr) return;
  list->Init(entries, index, true, true);
  // Bars count from 0 on each page, while `label` receives the position in the whole list. With a
  // page size of 8, bar 2 of page 1 is entry 10.
  for (int i = 0; i < entries; ++i) list->SetLabel(i, label(page * TeamPanel::kPageSize + i));
}

// The state part of a tip: the state's text, and for a free role the word to invite.
std::string StateTip(std::optional<int> state) {
  // An unknown state has label 0 and gives an empty text, so the tip ends after the level.
  const int label = TextsOfState(state).label;
  if (label == 0) return {};
  std::string text = Utils::GetTTSText(label);
  if (state && *state == SInviteToTeam::Normal)
    text += "," + Utils::GetTTSText(TeamPanel::TTS_MENU_YAOQING);
  return text;
}

}  // namespace

// The order of the mates is decided by TeamMgr, not by the panel's own mDicRoleId2State.
int TeamPanel::MateListComparer::Compare(std::int64_t x, std::int64_t y) {
  return TeamMgr::Instance().CompareInviteState(x, y);
}

// Returns the ids of the whole list of the current stage, not just the visible page, in the order
// shown. A bar's role is therefore at ListPage() * kPageSize plus the bar's index. Other stages
// give an empty list.
std::vector<std::int64_t> TeamPanel::ListedRoles() const {
  std::vector<std::int64_t> out;
  switch (mStage) {
    case Stage::Applicant:
      for (const auto& a : mListApplicant) out.push_back(a.roleId);
      break;
    case Stage::InviteFriend:
      for (const auto& f : mListFriends) out.push_back(f.roleId);
      break;
    case Stage::InviteMate:
      out = mListFactionMembers;
      break;
    default:
      break;
  }
  return out;
}

int TeamPanel::ListPage() const {
  switch (mStage) {
    case Stage::Applicant:
      return mApplicantPage;
    case Stage::InviteFriend:
      return mFriendPage;
    case Stage::InviteMate:
      return mMatePage;
    default:
      return 0;
  }
}

// --- The recruit menu --------------------------------------------------------------------------

void TeamPanel::OnMenuRecruit() {
  mStage = Stage::Recruit;
  // The selection starts at the first action again. mFirstTime is not set here, so a caller that
  // wants the heading spoken sets it beforehand, as AskMatesAgainOrLeave does.
  mMenuRecruit = MenuRecruit::AutoRecuit;
  ShowGrid();
  ShowCard(false);
  fillRecruitMenus();
  tips();
}

void TeamPanel::fillRecruitMenus() {
  if (mTouchMenu == nullptr) return;
  const int n = static_cast<int>(mListMenuRecruit.size());
  // The enum value doubles as the row number, here and in RecruitTip, so the order of MenuRecruit
  // and of mListMenuRecruit must agree. The clamp keeps the selection valid for a shorter or empty
  // list.
  mTouchMenu->Init(n, std::clamp(static_cast<int>(mMenuRecruit), 0, std::max(0, n - 1)), 3);
  for (int i = 0; i < n; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(mListMenuRecruit[static_cast<std::size_t>(i)]));
}

void TeamPanel::DoubleTapRecruit() {
  // Choosing friends or mates does not open the list yet: it only asks for the roles' states.
  // mMenuRecruit keeps the choice, and OnSGetRoleIdSetStatus reads it to know which list to open.
  switch (mMenuRecruit) {
    case MenuRecruit::AutoRecuit:
      OnMenuAutoRecruit();
      break;
    case MenuRecruit::Applicant:
      OnMenuApplicant();
      break;
    case MenuRecruit::InviteFriend:
      OnMenuInviteFriend();
      break;
    case MenuRecruit::InviteMate:
      if (hub::Faction().FactionId() > 0)
        OnMenuInviteMate();
      else
        Notice(T(TTS_MENU_TEAM_NO_FACTION));
      break;
    case MenuRecruit::Num:
      break;
  }
}

// --- Applicants ----------------------------------------------------------------------------------

void TeamPanel::OnMenuApplicant() {
  const TeamMgr::TeamInfo* info = TeamMgr::Instance().GetTeamInfo();
  if (info == nullptr || info->setApplicant.empty()) {
    // In the list itself (a join notice asks again) the list left is stale: the top menu comes.
    if (mStage == Stage::Applicant) return NoApplicantLeft();
    Notice(T(TTS_MENU_NOT_HAVE_APPLY));
    return;
  }
  mStage = Stage::Applicant;
  mApplicantIndex = 0;
  mApplicantPage = 0;
  // A list entered is introduced by its heading.
  mFirstTime = true;
  ShowBar();
  ShowCard(true);
  // The panel works on its own copy. DoubleTapApplicant can then remove a role from the team's
  // record without moving the rows on the screen; the copy is renewed when the answer arrives.
  mListApplicant = info->setApplicant;
  fillApplicants();
  tips();
}

void TeamPanel::fillApplicants() {
  const int count = static_cast<int>(mListApplicant.size());
  mApplicantPageNum = PageCount(count);
  // Page and bar are pulled back into range one after the other, because the number of entries
  // depends on the corrected page. With 2 pages left, page 2 becomes page 1, and the bar is then
  // limited to what that page holds.
  mApplicantPage = std::clamp(mApplicantPage, 0, std::max(0, mApplicantPageNum - 1));
  const int entries = PageEntries(count, mApplicantPage);
  mApplicantIndex = std::clamp(mApplicantIndex, 0, std::max(0, entries - 1));
  if (mTouchList != nullptr) {
    mTouchList->Init(entries, mApplicantIndex, true, true);
    for (int i = 0; i < entries; ++i)
      mTouchList->SetLabel(
          i, mListApplicant[static_cast<std::size_t>(mApplicantPage * kPageSize + i)].name);
  }
  // The card gets the position in the whole list. When there are no entries it is left as it was.
  if (entries > 0) fillApplicant(mGTeamMember, mApplicantPage * kPageSize + mApplicantIndex);
}

void TeamPanel::fillApplicant(ui::GTeamMember* gTeamMember, int index) {
  if (gTeamMember == nullptr || index < 0 || index >= static_cast<int>(mListApplicant.size()))
    return;
  const team::msg::TeamMemberInfo& a = mListApplicant[static_cast<std::size_t>(index)];
  // The card takes the half of the screen away from the selected bar.
  engine::Vector3 p = gTeamMember->Owner().LocalPosition();
  // The remainder is the bar on the page. With a page size of 8, index 9 is bar 1 and puts the
  // card at positive x, while index 13 is bar 5 and puts it at negative x. Starting from the
  // absolute value makes repeated fills give the same side.
  p.x = index % kPageSize >= kPageSize / 2 ? -std::abs(p.x) : std::abs(p.x);
  gTeamMember->Owner().SetLocalPosition(p);
  // The member lists use the same card and may have left the leader mark on.
  if (gTeamMember->m_leader != nullptr) gTeamMember->m_leader->SetActive(false);
  SetLabelText(gTeamMember->txt_name, a.name);
  SetLabelText(gTeamMember->txt_menpai, hub::Role().GetMenPai(a.menpai, false));
  SetLabelText(gTeamMember->txt_level, std::to_string(a.level));
  SetLabelText(gTeamMember->txt_combat, std::to_string(a.combat));
}

void TeamPanel::DoubleTapApplicant() {
  const int index = mApplicantPage * kPageSize + mApplicantIndex;
  if (index < 0 || index >= static_cast<int>(mListApplicant.size())) return;
  // A copy, not a reference, so the applicant's data stays valid whatever the calls below do to
  // the list.
  const team::msg::TeamMemberInfo applicant = mListApplicant[static_cast<std::size_t>(index)];
  TeamMgr& mgr = TeamMgr::Instance();
  if (mgr.IsTeamFull()) {
    Notice(T(TTS_MENU_TEAM_FULL));
    return;
  }
  // On the banquet's map only applicants of the player's own faction are let in; elsewhere the
  // faction does not matter.
  if (OnBanquetMap() && applicant.factionId != hub::Faction().FactionId()) {
    Notice(T(TTS_IN_FACTION_DONT_TEAM));
    return;
  }
  const cfg::MapCfg* map = cfg::MapCfg::Get(hub::Role().MapCfgId());
  // A map without a row counts as access level 0. With an access level of 30, an applicant of
  // level 29 is refused here and one of level 30 goes on.
  const int accessLevel = map != nullptr ? map->accessLevel : 0;
  if (applicant.level < accessLevel) {
    Notice(T(TTS_LEVEL_LESS_MAP_LEVEL));
    return;
  }
  // Nothing has been removed yet at this point, so when the request cannot be sent the applicant
  // stays in the list and can be tapped again.
  if (!mgr.ApproveApplicationToTeam(applicant.roleId)) {
    NoticeThen(T(TTS_TEAM_REQUEST_NOT_SENT), [this] {
      // The player may have left the list while the notice was spoken; the entry is repeated only
      // if he is still there.
      if (mStage == Stage::Applicant) tips();
    });
    return;
  }
  // The approved role leaves the applicants the team holds (its first record).
  if (mgr.mTeamInfo) {
    // Removed as soon as the request is out, since OnApproveApplicationToTeam rebuilds the list
    // from this set and would otherwise offer the same record again.
    auto& set = mgr.mTeamInfo->setApplicant;
    auto it = std::find_if(set.begin(), set.end(), [&](const team::msg::TeamMemberInfo& m) {
      return m.roleId == applicant.roleId;
    });
    if (it != set.end()) set.erase(it);
  }
}

void TeamPanel::OnApproveApplicationToTeam(int result) {
  const int text = ApproveText(result);
  if (text == 0)
    engine::Log::Error("[TeamPanel.OnApproveApplicationToTeam] unknown result " +
                       std::to_string(result));
  // An answer the panel does not know is said so; the list is rebuilt after it as after any.
  NoticeThen(T(text != 0 ? text : TTS_TEAM_REQUEST_FAILED), [this] {
    // Checked inside the callback because the stage can change between the answer and the end of
    // the notice. The applicants are also read here, so that those who applied meanwhile are
    // included.
    if (!CanMoveOnByAnswer()) return;
    const TeamMgr::TeamInfo* info = TeamMgr::Instance().GetTeamInfo();
    if (info != nullptr && !info->setApplicant.empty()) {
      mListApplicant = info->setApplicant;
      mStage = Stage::Applicant;
      mApplicantIndex = 0;
      mApplicantPage = 0;
      ShowBar();
      ShowCard(true);
      fillApplicants();
      tips();
      return;
    }
    NoApplicantLeft();
  });
}

void TeamPanel::NoApplicantLeft() {
  // Emptied before the notice, so that during it a double tap finds no applicant to approve and a
  // tip names none.
  mListApplicant.clear();
  NoticeThen(T(TTS_MENU_NOT_HAVE_APPLY), [this] {
    if (!CanMoveOnByAnswer()) return;
    ShowGrid();
    ShowCard(false);
    BackToTopMenu();
  });
}

void TeamPanel::OnAddApplicantToTeam(const team::msg::TeamMemberInfo& info) {
  Notice(T(TTS_MENU_KICK_WANJIA) + SpokenName(info.name) + T(TTS_MENU_APPLY_FOR_ADD_TEAM));
}

// --- Friends and faction mates -----------------------------------------------------------------

void TeamPanel::OnMenuInviteFriend() {
  mListFriends = hub::Social().ListFriend();
  // Friends who are already in the team are taken out first, so a player whose friends are all in
  // it hears that there is nobody to invite.
  std::erase_if(mListFriends, [](const hub::ISocial::Friend& f) { return IsTeamMember(f.roleId); });
  if (mListFriends.empty()) {
    Notice(T(TTS_MENU_NOT_HAVE_FRIEND));
    return;
  }
  std::set<std::int64_t> ids;
  for (const auto& f : mListFriends) ids.insert(f.roleId);
  // The stage does not change here. The list opens in OnSGetRoleIdSetStatus, once the states of
  // these ids have arrived.
  TeamMgr::Instance().SetInviteRoleIdList(ids);
}

void TeamPanel::OnMenuInviteMate() {
  // Before the faction's member list has arrived there is nothing to offer.
  if (!mFactionLogin) return;
  getFactionMember();
  if (mListFactionMembers.empty()) {
    Notice(T(TTS_MENU_NOT_HAVE_MATE));
    return;
  }
  TeamMgr::Instance().SetInviteRoleIdList(
      std::set<std::int64_t>(mListFactionMembers.begin(), mListFactionMembers.end()));
}

void TeamPanel::getFactionMember() {
  // Fetched anew on each call, so a mate who left the faction or joined the team meanwhile drops
  // out. The result is in the faction's order; sorting is left to OnSGetRoleIdSetStatus.
  mListFactionMembers = hub::Faction().FactionMembers();
  std::erase_if(mListFactionMembers, [](std::int64_t roleId) { return IsTeamMember(roleId); });
}

void TeamPanel::OnMembersChange() {
  // Only notes that the member list exists, which OnMenuInviteMate requires; the ids are read when
  // they are needed.
  mFactionLogin = true;
}

bool TeamPanel::CanMoveOnByAnswer() const {
  // Tells whether an answer that comes late may replace what the player sees. The stages named
  // here refuse it, and so does each one that IsWaiting reports. It is asked both when an answer
  // arrives and again in callbacks after a notice.
  switch (mStage) {
    case Stage::ShowCombat:
    case Stage::AutoJoin:
    case Stage::AutoRecruit:
    case Stage::ExitMatching:
    case Stage::TakeLeaderIng:
      return false;
    default:
      return !IsWaiting(mStage);
  }
}

void TeamPanel::OnSGetRoleIdSetStatus(const team::msg::SGetRoleIdSetStatus& msg) {
  // The answer does not say which list it belongs to; the selected recruit action decides. If the
  // player has moved on to another action, the answer is dropped.
  if (mMenuRecruit != MenuRecruit::InviteMate && mMenuRecruit != MenuRecruit::InviteFriend) return;
  // A stage that waits, matches or shows another panel keeps the player where he is.
  if (!CanMoveOnByAnswer()) return;
  const bool mates = mMenuRecruit == MenuRecruit::InviteMate;
  // Emptied first so that a role missing from this answer counts as unknown instead of keeping its
  // state from an earlier one.
  mDicRoleId2State.clear();
  for (const auto& [roleId, state] : msg.mapRoleId2State) mDicRoleId2State[roleId] = state;
  if (mates ? mListFactionMembers.empty() : mListFriends.empty()) {
    // The panel was shown again meanwhile (which empties the friend list): nothing to open.
    Notice(T(mates ? TTS_MENU_NOT_HAVE_MATE : TTS_MENU_NOT_HAVE_FRIEND));
    return;
  }
  mFirstTime = true;
  ShowBar();
  // These two lists show name and state on their bars and have no card.
  ShowCard(false);
  if (mates) {
    mStage = Stage::InviteMate;
    mMatePage = 0;
    mMateIndex = 0;
    // Sorting comes before filling, because the bars, the tip and the double tap all find a role
    // by its position in this vector.
    std::sort(mListFactionMembers.begin(), mListFactionMembers.end(), MateListComparer{});
    fillMates();
  } else {
    mStage = Stage::InviteFriend;
    mFriendPage = 0;
    mFriendIndex = 0;
    hub::ISocial& social = hub::Social();
    std::sort(mListFriends.begin(), mListFriends.end(),
              [&social](const hub::ISocial::Friend& x, const hub::ISocial::Friend& y) {
                return social.FriendBefore(x, y);
              });
    fillFriends();
  }
  tips();
}

void TeamPanel::fillFriends() {
  FillPage(mTouchList, static_cast<int>(mListFriends.size()), mFriendPage, mFriendPageNum,
           mFriendIndex, [this](int i) {
             const hub::ISocial::Friend& f = mListFriends[static_cast<std::size_t>(i)];
             // A friend whose state is unknown is listed as the name and a comma, with nothing
             // after it.
             const int label = TextsOfState(StateOf(mDicRoleId2State, f.roleId)).label;
             return f.name + "," + (label != 0 ? Utils::GetString(label) : std::string());
           });
}

void TeamPanel::fillMates() {
  FillPage(mTouchList, static_cast<int>(mListFactionMembers.size()), mMatePage, mMatePageNum,
           mMateIndex, [this](int i) {
             const std::int64_t roleId = mListFactionMembers[static_cast<std::size_t>(i)];
             const auto member = hub::Faction().FactionMember(roleId);
             const int label = TextsOfState(StateOf(mDicRoleId2State, roleId)).label;
             // A mate who can no longer be looked up keeps a bar without a name, so the bars stay
             // in step with the ids. RecruitTip and DoubleTapInvite deal with him when he is
             // selected.
             return (member ? member->name : std::string()) + "," +
                    (label != 0 ? Utils::GetString(label) : std::string());
           });
}

void TeamPanel::AskMatesAgainOrLeave(bool retry) {
  // Reads the faction's list again before deciding. With mates left it asks for their states, and
  // the answer reopens the list from its first page. `retry` picks the request meant for repeated
  // calls from the tip; a double tap uses the ordinary one.
  getFactionMember();
  if (!mListFactionMembers.empty()) {
    const std::set<std::int64_t> ids(mListFactionMembers.begin(), mListFactionMembers.end());
    if (retry)
      TeamMgr::Instance().AskRoleIdSetStatusAgain(ids);
    else
      TeamMgr::Instance().SetInviteRoleIdList(ids);
    return;
  }
  NoticeThen(T(TTS_MENU_NOT_HAVE_MATE), [this] {
    // The player may have left the list during the notice, and then he is not taken back to the
    // recruit menu.
    if (mStage != Stage::InviteMate) return;
    mFirstTime = true;
    ShowMenuAndList(true, false);
    OnMenuRecruit();
  });
}

std::optional<std::string> TeamPanel::RecruitTip() {
  // Covers the four stages of the recruiting side and gives nullopt for the others. In each of
  // them the heading is added only while mFirstTime holds, so moving between entries speaks the
  // entry alone.
  switch (mStage) {
    case Stage::Recruit: {
      std::string text = mFirstTime ? T(TTS_MENU_TEAM_RECRUIT) : std::string();
      const int i = static_cast<int>(mMenuRecruit);
      if (i >= 0 && i < static_cast<int>(mListMenuRecruit.size()))
        text += T(mListMenuRecruit[static_cast<std::size_t>(i)]);
      return text;
    }
    case Stage::Applicant: {
      std::string text = mFirstTime ? T(TTS_MENU_APPLY_LIST) : std::string();
      const int index = mApplicantPage * kPageSize + mApplicantIndex;
      if (index >= 0 && index < static_cast<int>(mListApplicant.size()))
        text += MemberSentence(mListApplicant[static_cast<std::size_t>(index)]);
      return text;
    }
    case Stage::InviteFriend: {
      // The page number belongs to the heading. TurnListPage sets mFirstTime again for this
      // reason, so that a turned page is announced.
      std::string text = mFirstTime ? T(TTS_INVITE_FRIENDS) +
                                          ProjectUtils::GetPageTips(mFriendPageNum, mFriendPage)
                                    : std::string();
      const int index = mFriendPage * kPageSize + mFriendIndex;
      if (index < 0 || index >= static_cast<int>(mListFriends.size())) return text;
      const hub::ISocial::Friend& f = mListFriends[static_cast<std::size_t>(index)];
      text += SpokenName(f.name) + "," +
              Utils::GetTTSText(TTS_MENU_LEVEL, {Utils::GetNumberTTSText(f.level)}) + "," +
              StateTip(StateOf(mDicRoleId2State, f.roleId));
      return text;
    }
    case Stage::InviteMate: {
      std::string text =
          mFirstTime ? T(TTS_INVITE_MATES) + ProjectUtils::GetPageTips(mMatePageNum, mMatePage)
                     : std::string();
      const int index = mMatePage * kPageSize + mMateIndex;
      if (index < 0 || index >= static_cast<int>(mListFactionMembers.size())) return text;
      const std::int64_t roleId = mListFactionMembers[static_cast<std::size_t>(index)];
      const auto member = hub::Faction().FactionMember(roleId);
      if (!member) {
        // The faction's list changed under the panel: ask the states again (at most once a
        // second, as the repeat may land here every frame), or leave when no mate is left.
        AskMatesAgainOrLeave(true);
        // There is no entry to describe: either a new answer will refill the list or the notice
        // that no mate is left is spoken.
        return std::nullopt;
      }
      text += SpokenName(member->name) + "," +
              Utils::GetTTSText(TTS_MENU_LEVEL, {Utils::GetNumberTTSText(member->level)}) + "," +
              StateTip(StateOf(mDicRoleId2State, roleId));
      return text;
    }
    default:
      return std::nullopt;
  }
}

// --- Inviting ----------------------------------------------------------------------------------

void TeamPanel::DoubleTapInvite() {
  // Any stage other than InviteMate is treated as the friend list, so this must be called only
  // from the two invitation lists.
  const bool mates = mStage == Stage::InviteMate;
  std::int64_t roleId = 0;
  if (mates) {
    const int index = mMatePage * kPageSize + mMateIndex;
    if (index < 0 || index >= static_cast<int>(mListFactionMembers.size())) return;
    roleId = mListFactionMembers[static_cast<std::size_t>(index)];
    // The mate has left the faction since the list was built. He is not invited; after the message
    // the list is asked for again or left.
    if (!hub::Faction().FactionMember(roleId)) {
      WhenSpoken(Say(T(TTS_NO_HAVE_FACTION_MEMBER)), [this] {
        if (mStage == Stage::InviteMate) AskMatesAgainOrLeave(false);
      });
      return;
    }
  } else {
    const int index = mFriendPage * kPageSize + mFriendIndex;
    if (index < 0 || index >= static_cast<int>(mListFriends.size())) return;
    const hub::ISocial::Friend& f = mListFriends[static_cast<std::size_t>(index)];
    roleId = f.roleId;
    // Only friends need this check, as the mates come from the player's own faction.
    if (OnBanquetMap() && f.factionId != hub::Faction().FactionId()) {
      Notice(T(TTS_NO_FACTION_ROLE));
      return;
    }
  }
  TeamMgr& mgr = TeamMgr::Instance();
  const double now = engine::Clock::RealTime();
  // Despite its name the map goes from role id to the time of the last invitation. It lives in
  // TeamMgr, so the pause also holds when the same role is tapped in the other list. With a
  // TEAM_INVITE_TIME of 30, an invitation at 100 blocks a second one at 129 and allows it at 130.
  auto last = mgr.GetInviteTime2RoleId.find(roleId);
  if (last != mgr.GetInviteTime2RoleId.end() &&
      now - last->second < static_cast<double>(cfg::Consts::TEAM_INVITE_TIME)) {
    Notice(T(TTS_TEAM_INVITE));
    return;
  }
  const std::optional<int> state = StateOf(mDicRoleId2State, roleId);
  // The state is the one from the last answer and is not asked for again here. Every role that is
  // not known to be free goes on to the refusal texts below.
  if (state && *state == SInviteToTeam::Normal) {
    mgr.GetInviteTime2RoleId[roleId] = now;
    if (mgr.IsTeamFull()) {
      Notice(T(TTS_FULL));
      return;
    }
    // Its answer is spoken by TeamMgr.
    if (!mgr.InviteToTeam(roleId)) {
      NoticeThen(T(TTS_TEAM_REQUEST_NOT_SENT), [this] {
        if (mStage == Stage::InviteFriend || mStage == Stage::InviteMate) tips();
      });
    }
    return;
  }
  const StateTexts texts = TextsOfState(state);
  // A friend and a mate in the same state are refused with different words. An unknown state has
  // no text, so the tap is answered with silence.
  const int refusal = mates ? texts.mateTap : texts.friendTap;
  if (refusal != 0) Notice(T(refusal));
}

// --- Pages -------------------------------------------------------------------------------------

bool TeamPanel::TurnListPage(int step) {
  // The pointers select the page, page count and bar of the current list, so the turning below is
  // written once. Outside the three lists nothing is turned and the result is false.
  int* page = nullptr;
  int* pageNum = nullptr;
  int* bar = nullptr;
  switch (mStage) {
    case Stage::Applicant:
      page = &mApplicantPage, pageNum = &mApplicantPageNum, bar = &mApplicantIndex;
      break;
    case Stage::InviteFriend:
      page = &mFriendPage, pageNum = &mFriendPageNum, bar = &mFriendIndex;
      break;
    case Stage::InviteMate:
      page = &mMatePage, pageNum = &mMatePageNum, bar = &mMateIndex;
      break;
    default:
      return false;
  }
  // The page count is the one from the last fill. No value means that the page cannot be turned
  // that way; bar and page then stay as they are and nothing is spoken.
  const std::optional<int> turned = shell::TurnPage(*page, step, *pageNum);
  if (!turned) return false;
  *bar = 0;
  *page = *turned;
  // Set before the caller's tips(), so that the heading with the new page number is heard first.
  mFirstTime = true;
  if (mStage == Stage::Applicant)
    fillApplicants();
  else if (mStage == Stage::InviteFriend)
    fillFriends();
  else
    fillMates();
  return true;
}

bool TeamPanel::OnListSwipeLeft2Fingers() {
  // Unlike the swipe to the right, this returns false outside the three lists as well, since
  // TurnListPage does.
  if (!TurnListPage(1)) return false;
  tips();
  return true;
}

bool TeamPanel::OnListSwipeRight2Fingers(bool twoFingers) {
  const bool list =
      mStage == Stage::Applicant || mStage == Stage::InviteFriend || mStage == Stage::InviteMate;
  // Outside the three lists no page is turned, and a two-finger swipe just repeats the current
  // tip. In a list, false means that there was no earlier page.
  if (list && !TurnListPage(-1)) return false;
  // After a one-finger swipe the list selects its last bar and reports it, which speaks.
  if (twoFingers) tips();
  return true;
}

}  // namespace social
