// The team panel's member side: the list of all members, the lists of the other members to
// kick or to appoint, the member card, the operation menu on another member, and the answers to
// kicks, appointments, member changes, online changes and friend invitations.

#include <cstdlib>

#include "app/Utils.h"
#include "config/Consts.h"
#include "engine/Log.h"
#include "features/social/team/TeamMgr.h"
#include "features/social/team/TeamPanel.h"
#include "hub/FriendEvent.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/OtherRoleCombatParam.h"
#include "shell/ProjectUtils.h"
#include "ui/GFeatureBindings.h"
#include "ui/TouchMenu.h"

namespace social {

namespace {

// Turns a selection index into an element pointer, or nullptr when the index is outside the list,
// so callers can use an index that no longer fits a rebuilt list. The pointer goes into the vector
// itself and is lost once that vector is cleared or refilled.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

}  // namespace

// --- Sentences -----------------------------------------------------------------------------------

std::string TeamPanel::MemberSentence(const team::msg::TeamMemberInfo& info) {
  // The commas separate the parts of the sentence and one also ends it. Level and combat go
  // through GetNumberTTSText first and are then put into their own texts. RecruitTip uses the same
  // sentence for applicants.
  std::string s = SpokenName(info.name);
  s += ",";
  s += hub::Role().GetMenPai(info.menpai, false);
  s += ",";
  s += Utils::GetTTSText(TTS_MENU_LEVEL, {Utils::GetNumberTTSText(info.level)});
  s += ",";
  s += Utils::GetTTSText(TTS_MENU_CAPACITY, {Utils::GetNumberTTSText(info.combat)});
  s += ",";
  return s;
}

// The short form for the kick list: name, menpai, level and combat follow each other without
// commas or captions, unlike MemberSentence.
std::string TeamPanel::KickSentence(const team::msg::TeamMemberInfo& info) {
  return SpokenName(info.name) + hub::Role().GetMenPai(info.menpai, false) +
         Utils::GetNumberTTSText(info.level) + Utils::GetNumberTTSText(info.combat);
}

// --- Lists and the card --------------------------------------------------------------------------

void TeamPanel::updateMemberListAll() {
  // Cleared before the team is looked up, so without a team the list ends up empty instead of
  // keeping the roles of an earlier one.
  mListMemberAll.clear();
  const team::msg::TeamInfo* info = Info();
  if (info == nullptr) return;
  for (int i = 0; i < MemberCount(); ++i) mListMemberAll.push_back(MemberAt(i)->roleId);
}

// Leaves out the leader by leaderRoleId and keeps the others in team order: members 11, 12 and 13
// with leader 11 give 12 and 13. Positions here are therefore not those of mListMemberAll, and
// mMemberIndex must be read against the list that belongs to the stage.
void TeamPanel::updateMemberListOther() {
  mListMemberOther.clear();
  const team::msg::TeamInfo* info = Info();
  if (info == nullptr) return;
  for (int i = 0; i < MemberCount(); ++i) {
    const std::int64_t id = MemberAt(i)->roleId;
    if (id != info->leaderRoleId) mListMemberOther.push_back(id);
  }
}

void TeamPanel::fillMembersAll() {
  updateMemberListAll();
  fillMembers(mListMemberAll);
}

void TeamPanel::fillMembersOther() {
  updateMemberListOther();
  fillMembers(mListMemberOther);
}

void TeamPanel::fillMembers(const std::vector<std::int64_t>& ids) {
  const int n = static_cast<int>(ids.size());
  // A refill keeps the selection as long as it still fits. With two ids left, an mMemberIndex of 2
  // falls back to 0, which keeps the access to ids at the end of this method in range.
  if (mMemberIndex < 0 || mMemberIndex >= n) mMemberIndex = 0;
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(n, mMemberIndex, 3);
    for (int i = 0; i < n; ++i) {
      const team::msg::TeamMemberInfo* m = Member(ids[static_cast<std::size_t>(i)]);
      // A role without a record still gets its row, with an empty label, so that row numbers and
      // list positions stay the same.
      mTouchMenu->SetLabel(i, m ? m->name : std::string());
    }
  }
  // With an empty list the card is not touched and keeps its last content; callers hide it through
  // ShowCard.
  if (n > 0) fillTeamMember(mGTeamMember, ids[static_cast<std::size_t>(mMemberIndex)]);
}

void TeamPanel::fillTeamMember(ui::GTeamMember* card, std::int64_t roleId) {
  const team::msg::TeamMemberInfo* m = Member(roleId);
  if (card == nullptr || m == nullptr) return;
  // The card sits on the right half.
  engine::Vector3 p = card->Owner().LocalPosition();
  // fillApplicant uses this same card and may have moved it to a negative x. Taking the absolute
  // value undoes that: -300 becomes 300, and 300 stays as it is.
  p.x = std::abs(p.x);
  card->Owner().SetLocalPosition(p);
  const team::msg::TeamInfo* info = Info();
  if (card->m_leader) card->m_leader->SetActive(info != nullptr && info->leaderRoleId == roleId);
  // The state mark stands for being offline, so it is shown when the online flag is false.
  if (card->m_state) card->m_state->SetActive(!m->online);
  SetLabelText(card->txt_name, m->name);
  SetLabelText(card->txt_menpai, hub::Role().GetMenPai(m->menpai, false));
  SetLabelText(card->txt_level, std::to_string(m->level));
  SetLabelText(card->txt_combat, std::to_string(m->combat));
}

void TeamPanel::ShowCard(bool shown) {
  if (m_member != nullptr) m_member->SetActive(shown);
}

// --- Opening the lists ---------------------------------------------------------------------------

void TeamPanel::OnMenuTeamInfo() {
  if (Info() != nullptr) {
    // Must be set before tips(), since MemberTip speaks the heading of the list only while
    // mFirstTime holds.
    mFirstTime = true;
    mStage = Stage::TeamInfo;
    mMemberIndex = 0;
    ShowCard(true);
    fillMembersAll();
    tips();
    return;
  }
  NoticeThen(T(TTS_NO_HAVE_TEAM), [this] {
    mStage = Stage::MenuNotInTeam;
    mState = State::NotInTeam;
    mNotInTeamIndex = 0;
    initMenus();
    fillMenus();
    tips();
  });
}

// Opens the list shared by kicking and appointing; the stage tells the double tap and the tip
// which of the two is meant. With one member or none it returns false before changing anything, so
// the caller can refuse from the stage it is still in.
bool TeamPanel::OpenOtherMembers(Stage stage) {
  if (MemberCount() <= 1) return false;
  mStage = stage;
  mMemberIndex = 0;
  ShowGrid();
  ShowCard(true);
  fillMembersOther();
  tips();
  return true;
}

void TeamPanel::OnMenuKick() {
  // OnKickMember comes back here after a successful kick, so this either shows the shortened list
  // or, when nobody else is left, says so and returns to the top menu.
  if (OpenOtherMembers(Stage::KickMember)) return;
  NoticeThen(T(TTS_MENU_NOT_HAVE_MEMBER), [this] {
    ShowGrid();
    ShowCard(false);
    BackToTopMenu();
  });
}

void TeamPanel::OnMenuAppointLeader() {
  if (OpenOtherMembers(Stage::AppointLeader)) return;
  Notice(T(TTS_MENU_NOT_HAVE_MEMBER));
  ShowCard(false);
  ShowGrid();
  updateState();
  initStage();
  fillMenus();
}

// --- Tips ----------------------------------------------------------------------------------------

std::optional<std::string> TeamPanel::MemberTip() {
  std::string text;
  // Handles the four stages of the member side and returns nullopt for the rest, which is
  // different from an empty text. An index that no longer fits its list, or a role without a
  // record, adds nothing, so at most the heading is spoken.
  switch (mStage) {
    case Stage::KickMember: {
      if (mFirstTime) text += T(TTS_MENU_KICK_MEMBER);
      const std::int64_t* id = At(mListMemberOther, mMemberIndex);
      const team::msg::TeamMemberInfo* m = id ? Member(*id) : nullptr;
      if (m != nullptr) text += KickSentence(*m);
      break;
    }
    case Stage::TeamInfo: {
      if (mFirstTime) text += T(TTS_MENU_TEAM_INFO_LIST);
      const std::int64_t* id = At(mListMemberAll, mMemberIndex);
      const team::msg::TeamMemberInfo* m = id ? Member(*id) : nullptr;
      const team::msg::TeamInfo* info = Info();
      if (m != nullptr) {
        if (info != nullptr && info->leaderRoleId == m->roleId) text += T(TTS_LEADER);
        text += MemberSentence(*m);
      }
      break;
    }
    case Stage::AppointLeader: {
      const std::int64_t* id = At(mListMemberOther, mMemberIndex);
      const team::msg::TeamMemberInfo* m = id ? Member(*id) : nullptr;
      if (m != nullptr) text += MemberSentence(*m);
      break;
    }
    case Stage::CaoZuoMenu: {
      if (mFirstTime) text += T(TTS_CAOZUO_MENU);
      if (const int* id = At(mCaoZuoMenuList, mCaoZuoIndex)) text += T(*id);
      break;
    }
    default:
      return std::nullopt;
  }
  return text;
}

// --- The operation menu --------------------------------------------------------------------------

void TeamPanel::initCaoZuoMenus() {
  mCaoZuoMenuList.clear();
  mDicIndex2CaoZuoMenus.clear();
  // The map key has to be the position of the text in mCaoZuoMenuList, because mCaoZuoIndex is
  // used for both: index 1 speaks TTS_ADD_FRIEND and runs CaoZuoMenu::AddFriend. A new entry needs
  // both lines with the same position.
  mCaoZuoMenuList.push_back(TTS_UNDERSTAND);
  mDicIndex2CaoZuoMenus[0] = CaoZuoMenu::ShowCombat;
  mCaoZuoMenuList.push_back(TTS_ADD_FRIEND);
  mDicIndex2CaoZuoMenus[1] = CaoZuoMenu::AddFriend;
}

void TeamPanel::fillCaoZuoMenus() {
  if (mTouchMenu == nullptr) return;
  const int n = static_cast<int>(mCaoZuoMenuList.size());
  mTouchMenu->Init(n, mCaoZuoIndex, 4);
  for (int i = 0; i < n; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(mCaoZuoMenuList[static_cast<std::size_t>(i)]));
}

// --- Double taps ---------------------------------------------------------------------------------

void TeamPanel::DoubleTapKick() {
  const std::int64_t* id = At(mListMemberOther, mMemberIndex);
  if (id == nullptr) return;
  // The id is copied out because `id` points into mListMemberOther, which a refill of the list
  // would invalidate.
  const std::int64_t roleId = *id;
  // The wait starts before the request goes out, as OnKickMember recognises the answer to an own
  // request by Stage::KickIng.
  BeginWait(Stage::KickIng);
  ShowCard(false);
  Sent(TeamMgr::Instance().KickTeamMember(roleId));
}

void TeamPanel::DoubleTapTeamInfo() {
  const std::int64_t* id = At(mListMemberAll, mMemberIndex);
  // The player's own row opens no operation menu. For another member mMemberIndex stays as it is,
  // because DoubleTapCaoZuo finds its target again through mListMemberAll and that index.
  if (id == nullptr || *id == MyRoleId()) return;
  ShowCard(false);
  mStage = Stage::CaoZuoMenu;
  mCaoZuoIndex = 0;
  initCaoZuoMenus();
  fillCaoZuoMenus();
  tips();
}

void TeamPanel::DoubleTapAppoint() {
  const std::int64_t* id = At(mListMemberOther, mMemberIndex);
  if (id == nullptr) return;
  const std::int64_t roleId = *id;
  ProjectUtils::PlayAudioDoubleTap();
  BeginWait(Stage::AppintLeaderIng);
  Sent(TeamMgr::Instance().AppointTeamLeader(roleId));
}

void TeamPanel::DoubleTapCaoZuo() {
  auto entry = mDicIndex2CaoZuoMenus.find(mCaoZuoIndex);
  if (entry == mDicIndex2CaoZuoMenus.end()) return;
  const std::int64_t* id = At(mListMemberAll, mMemberIndex);
  // `id` and `m` can differ: the list may still hold a role whose record is gone. Showing the
  // combat panel needs the record, while a friend invitation needs only the id.
  const team::msg::TeamMemberInfo* m = id ? Member(*id) : nullptr;
  if (entry->second == CaoZuoMenu::ShowCombat) {
    if (m == nullptr) {
      // The member has left meanwhile: the list as it is now, rather than a stage without a way
      // back.
      OnMenuTeamInfo();
      return;
    }
    mStage = Stage::ShowCombat;
    OtherRoleCombatParam param;
    param.type = OtherRoleCombatParam::Role;
    param.roleId = m->roleId;
    ShowChildView(kCombatPanel, -1, param, false);
    return;
  }
  if (id == nullptr) return;
  hub::ISocial& social = hub::Social();
  // Friendship is checked before the limit, so a role that is already a friend gets that answer
  // even when the list is full. The limit itself counts as full: with MAX_FRIEND_NUM friends no
  // invitation is sent.
  if (social.IsFriend(*id)) {
    Notice(T(TTS_ALREADY_FRIEND));
  } else if (static_cast<int>(social.ListFriend().size()) < cfg::Consts::MAX_FRIEND_NUM) {
    if (!social.InviteFriend(*id)) Notice(T(TTS_TEAM_REQUEST_NOT_SENT));
  } else {
    Notice(T(TTS_FRIEND_LIST_FULL));
  }
}

// --- Answers and notices -------------------------------------------------------------------------

void TeamPanel::OnKickMember(const team::msg::SKickTeamMember& msg,
                             const team::msg::TeamMemberInfo* info) {
  // Remembered before EndWait, because the default case below still has to know whether this panel
  // was waiting for the answer.
  const bool waiting = mStage == Stage::KickIng;
  if (waiting) EndWait();
  const auto closeAll = [this] { CloseAllSilently(); };
  switch (msg.result) {
    case 0: {
      // The kicked role is the player himself: after the notice the panels are closed, as there is
      // no team left to show.
      if (info != nullptr && info->roleId == MyRoleId()) {
        NoticeThen(T(TTS_MENU_KICK_OUT), closeAll);
        return;
      }
      // The name is put into the text now and the callback captures only `this`, so it does not
      // depend on `info` staying valid.
      const std::string name = info ? SpokenName(info->name) : std::string();
      NoticeThen(T(TTS_MENU_KICK_WANJIA) + name + T(TTS_KICK_OUT), [this] {
        // Team and stage are read when the callback runs, not when the answer came. The leader
        // goes on to the kick list; another member is moved only if his stage is a waiting one,
        // and otherwise keeps his place.
        const team::msg::TeamInfo* team = Info();
        if (team != nullptr && team->leaderRoleId == MyRoleId()) {
          OnMenuKick();
        } else if (IsWaiting(mStage)) {
          ShowGrid();
          BackToTopMenu();
        }
      });
      return;
    }
    case 2:
      NoticeThen(T(TTS_KICK_CANNIBAL), closeAll);
      return;
    case 3:
      NoticeThen(T(TTS_KICK_FACTION), closeAll);
      return;
    default:
      // A result not known here is spoken only to a player who was waiting for it; otherwise it
      // passes in silence.
      if (waiting) UnknownAnswer();
      return;
  }
}

void TeamPanel::OnAppointTeamLeader(std::int64_t newLerderId, int result) {
  if (result == 0) return;  // the leader-change notice follows
  const bool waiting = mStage == Stage::AppintLeaderIng;
  if (result != 1) {
    if (waiting) UnknownAnswer();
    return;
  }
  if (waiting) EndWait();
  const team::msg::TeamMemberInfo* m = Member(newLerderId);
  // Without the member's record its name is unknown: the refusal is said without it.
  const std::string text =
      m ? T(TTS_MENU_KICK_WANJIA) + SpokenName(m->name) + T(TTS_MENU_NOT_IN_TEAM)
        : T(TTS_MENU_NOT_IN_TEAM);
  // The list of candidates is opened anew after the refusal, so it is built from the members the
  // team has by then.
  NoticeThen(text, [this] { OnMenuAppointLeader(); });
}

void TeamPanel::OnTeamMerberChange() {
  if (Info() == nullptr) return;
  // An open operation menu falls back to the member list, since its target is known only by
  // position and the change may have put another member there. Refilling from index 0 avoids
  // acting on the wrong one.
  if (mStage == Stage::CaoZuoMenu || mStage == Stage::TeamInfo) {
    mStage = Stage::TeamInfo;
    mMemberIndex = 0;
    ShowCard(true);
    fillMembersAll();
  }
  if (mStage == Stage::AppointLeader || mStage == Stage::KickMember) {
    mMemberIndex = 0;
    fillMembersOther();
    // Only the leader remains, so there is nobody to kick or appoint: the card goes, and state,
    // stage and menu are set up again before the tip is spoken.
    if (mListMemberOther.empty()) {
      ShowGrid();
      ShowCard(false);
      updateState();
      initStage();
      fillMenus();
      tips();
    }
  }
}

void TeamPanel::OnTeamMemberOnlineStateChanged(std::int64_t roleId) {
  const team::msg::TeamMemberInfo* m = Member(roleId);
  if (m == nullptr) return;
  // The position counts from 0 in team order and is passed to OnlineCue together with the new
  // online flag; a cue of 0 plays nothing.
  int position = -1;
  for (int i = 0; i < MemberCount(); ++i) {
    if (MemberAt(i)->roleId == roleId) {
      position = i;
      break;
    }
  }
  const int audio = TeamMgr::OnlineCue(position, m->online);
  if (audio != 0) ProjectUtils::PlayAudio(audio, 1, 0, "");
  // Only the open member list shows the online mark, so only there a refill is needed. It keeps
  // the selected row and speaks nothing.
  if (mStage == Stage::TeamInfo) fillMembersAll();
}

void TeamPanel::OnInviteResult(int result) {
  // A text id of 0 means that this result has nothing to say.
  const int text = ::FriendEvent::InviteResultText(result, TTS_ALREADY_FRIEND);
  if (text != 0) Notice(T(text));
}

}  // namespace social
