// The team panel's frame: the team state and the top menus, the gestures, the tip of every
// stage, the waits for answers, and what the panel joins on show and leaves on hide.

#include "features/social/team/TeamPanel.h"

#include "app/Utils.h"
#include "audio/AudioController.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/MapTables.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "features/social/team/TeamEvent.h"
#include "features/social/team/TeamMgr.h"
#include "hub/FactionEvents.h"
#include "hub/FriendEvent.h"
#include "hub/IChapters.h"
#include "hub/IFaction.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "shell/Pager.h"
#include "shell/ProjectUtils.h"
#include "ui/GFeatureBindings.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace social {

namespace {

using Stage = TeamPanel::Stage;
using State = TeamPanel::State;

// The caller stores the result next to the entry itself, so the spoken text and the action of one
// menu position come from the same value. The final 0 is reached for a value outside the
// enumeration.
int EntryText(TeamPanel::MenuNotInTeam e) {
  switch (e) {
    case TeamPanel::MenuNotInTeam::CreateTeam:
      return TeamPanel::TTS_MENU_CREATE_TEAM;
    case TeamPanel::MenuNotInTeam::AutoJoin:
      return TeamPanel::TTS_MENU_AUTO_JOIN;
    case TeamPanel::MenuNotInTeam::Explain:
      return TeamPanel::TTS_EXPLAIN;
  }
  return 0;
}

}  // namespace

// --- The team as TeamMgr holds it -------------------------------------------------------------

const team::msg::TeamInfo* TeamPanel::Info() {
  return TeamMgr::Instance().GetTeamInfo();
}

// Being without a team counts as 0 members, so callers need no null test of their own.
int TeamPanel::MemberCount() {
  const team::msg::TeamInfo* info = Info();
  return info ? static_cast<int>(info->listMember.size()) : 0;
}

// Null means either no team or a position outside the list. The result points into TeamMgr's own
// vector, so use it at once: a change to the member list can leave it dangling.
const team::msg::TeamMemberInfo* TeamPanel::MemberAt(int position) {
  const team::msg::TeamInfo* info = Info();
  if (info == nullptr || position < 0 || position >= static_cast<int>(info->listMember.size()))
    return nullptr;
  return &info->listMember[static_cast<std::size_t>(position)];
}

const team::msg::TeamMemberInfo* TeamPanel::Member(std::int64_t roleId) {
  return TeamMgr::Instance().GetTeamMemberInfo(roleId);
}

std::int64_t TeamPanel::MyRoleId() {
  return hub::Role().RoleId();
}

bool TeamPanel::IsFull() {
  // The comparison is "at least", so a team that ever exceeds the maximum still gets the menu of a
  // full team.
  return MemberCount() >= cfg::Consts::TEAM_MAX_MEMBER;
}

// --- Small rules --------------------------------------------------------------------------------

bool TeamPanel::IsWaiting(Stage stage) {
  // TakeLeaderIng is not in this set. Code that must treat it as a wait, such as OnReplyTimeout,
  // names it separately.
  return stage == Stage::KickIng || stage == Stage::AppintLeaderIng || stage == Stage::LeaveIng ||
         stage == Stage::DismissIng;
}

bool TeamPanel::IsSilent(Stage stage) {
  // The range test relies on the numeric order of Stage: 16 (ShowCombat) to 22 (ExitMatching) are
  // silent, 23 and 24 speak, and 25 (TakeLeaderIng) lies outside the range and is tested by
  // itself. A new stage given a value inside the range would lose its tip and its repetition.
  const int s = static_cast<int>(stage);
  return (s >= static_cast<int>(Stage::ShowCombat) && s <= static_cast<int>(Stage::ExitMatching)) ||
         stage == Stage::TakeLeaderIng;
}

int TeamPanel::PageCount(int count) {
  return shell::Pager(count, kPageSize).Pages();
}

int TeamPanel::PageEntries(int count, int page) {
  return shell::Pager(count, kPageSize).Size(page);
}

bool TeamPanel::InSixChapters() {
  const int started = hub::Chapters().StartedChapterCfgId();
  // With no started chapter the answer is false, so initMenus keeps the recruit entry.
  if (started == 0) return false;
  using C = cfg::Consts;
  for (int id : {C::CHAPTER_CFG_ID_KING_HOUSE, C::CHAPTER_CFG_ID_SET_UP_MENPAI,
                 C::CHAPTER_CFG_ID_WOLF_CAVE, C::CHAPTER_CFG_ID_ShanMo_UP_LvZhou,
                 C::CHAPTER_CFG_ID_JingZhong_UP_HuanJing, C::CHAPTER_CFG_ID_FuQi_UP_FuBen}) {
    if (id == started) return true;
  }
  return false;
}

std::string TeamPanel::T(int id) {
  return Utils::GetTTSText(id);
}

std::string TeamPanel::SpokenName(const std::string& name) {
  return engine::text::NeutraliseSoundMarkers(name);
}

// The index is chosen by mState, not mStage, so the answer still names the top entry while the
// player is in a submenu. The text is looked up in mListMenu, which fillMenus must have filled for
// the same state. An index past its end gives 0, for example 4 in a member menu of four entries.
int TeamPanel::SelectedTopText() const {
  int index = 0;
  switch (mState) {
    case State::NotInTeam:
      index = mNotInTeamIndex;
      break;
    case State::LeaderNotFull:
      index = mLeaderNotFullIndex;
      break;
    case State::LeaderFull:
      index = mLeaderFullIndex;
      break;
    case State::Member:
      index = mMemberIndexs;
      break;
  }
  if (index < 0 || index >= static_cast<int>(mListMenu.size())) return 0;
  return mListMenu[static_cast<std::size_t>(index)];
}

// --- Life cycle -------------------------------------------------------------------------------

void TeamPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName);
  m_matching = Owner().Find("m_matching");
  m_member = Owner().Find("m_member");
  mGTeamMember = AddComponentIfNotExist<ui::GTeamMember>(m_member);
  // A missing layout part is only logged and the panel goes on. Code that touches m_matching
  // therefore tests it for null, as onShow and MatchingShown do.
  if (m_matching == nullptr || m_member == nullptr)
    engine::Log::Error("[TeamPanel.OnCreated] the layout lacks the matching mark or the card");
  ViewManager::GetInstance().addView(this);
}

void TeamPanel::onInit() {
  // The order here must match the values of MenuRecruit, because OnTouchSelect casts the touched
  // position straight to that type: position 2 has to be the friend invitation.
  mListMenuRecruit = {TTS_MENU_AUTO_RECRUIT, TTS_MENU_APPLICANT, TTS_MENU_INVITE_FRIEND,
                      TTS_MENU_INVITE_MATE};
  InitMenuAndList();
}

// Selections are reset first, then the events are joined, and the menu is built and spoken last.
// mMemberIndex and the member lists are deliberately absent from the reset: the return from a
// child panel below still needs to know which member was chosen.
void TeamPanel::onShow(const std::any&, ui::ViewType, ui::ViewType childView) {
  mAudioMatching.reset();
  mListFriends.clear();
  mFriendIndex = 0;
  mMateIndex = 0;
  mAutoJoinIndex = 0;
  mNotInTeamIndex = 0;
  mLeaderNotFullIndex = 0;
  mLeaderFullIndex = 0;
  mMemberIndexs = 0;
  mFirstTime = true;
  HoldRoleControl();
  // The member list is asked for only when the player has a faction, that is, an id above 0.
  // OnMembersChange, joined next, takes the news of it.
  if (hub::Faction().FactionId() > 0) hub::Faction().GetFactionMembers();

  // The handlers capture the bare panel pointer, so they must not outlive the show. LeaveAll in
  // onHide is the counterpart of the joins below.
  Join(FactionEvents::OnGetFactionMember, [this] { OnMembersChange(); });
  JoinStandardSwipe();
  JoinDoubleTap([this] { OnDoubleTap(); });
  Join(TeamEvent::OnCreateTeam, [this](int result) { OnCreateTeam(result); });
  Join(TeamEvent::OnDismissTeam,
       [this](const team::msg::SDismissTeam& msg) { OnDismissTeam(msg); });
  // The event hands over a reference while the handler takes a pointer. The pointer is good for
  // the duration of this call, so the handler must copy whatever it wants to keep.
  Join(TeamEvent::OnLeaveTeam,
       [this](const team::msg::SLeaveTeam& msg, const team::msg::TeamMemberInfo& leaver) {
         OnLeaveTeam(msg, &leaver);
       });
  Join(TeamEvent::OnKickMember,
       [this](const team::msg::SKickTeamMember& msg, const team::msg::TeamMemberInfo& info) {
         OnKickMember(msg, &info);
       });
  Join(TeamEvent::OnStartAutoMatch, [this] { OnStartAutoMatch(); });
  Join(TeamEvent::OnCancelAutoMatch, [this] { OnCancelAutoMatch(); });
  Join(TeamEvent::OnJoinTeamForOld, [this](std::int64_t roleId) { OnJoinTeamForOld(roleId); });
  Join(TeamEvent::OnJoinTeamForNewcomer, [this] { OnJoinTeamForNewcomer(); });
  Join(TeamEvent::OnAppointTeamLeader,
       [this](std::int64_t id, int result) { OnAppointTeamLeader(id, result); });
  Join(TeamEvent::OnTeamLeaderChangedForNewLeader, [this](std::int64_t oldId, std::int64_t newId) {
    OnTeamLeaderChangedForNewLeader(oldId, newId);
  });
  Join(TeamEvent::OnTeamLeaderChangedForMember,
       [this](const std::string& name, const std::string& pinyin, std::int64_t oldId,
              std::int64_t newId) { OnTeamLeaderChangedForMember(name, pinyin, oldId, newId); });
  Join(TeamEvent::OnApproveApplicationToTeam,
       [this](int result) { OnApproveApplicationToTeam(result); });
  Join(TeamEvent::OnTeamMemberOnlineStateChanged,
       [this](std::int64_t roleId) { OnTeamMemberOnlineStateChanged(roleId); });
  Join(TeamEvent::OnAddApplicantToTeam,
       [this](const team::msg::TeamMemberInfo& info) { OnAddApplicantToTeam(info); });
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinList([this](int index) { OnTouchSelect(index); });
  JoinListPages([this] { return OnListSwipeLeft2Fingers(); },
                [this](bool twoFingers) { return OnListSwipeRight2Fingers(twoFingers); });
  Join(FriendEvent::OnInviteResult, [this](int result) { OnInviteResult(result); });
  Join(TeamEvent::OnTeamMerberChange, [this] { OnTeamMerberChange(); });
  Join(TeamEvent::OnSGetRoleIdSetStatus,
       [this](const team::msg::SGetRoleIdSetStatus& msg) { OnSGetRoleIdSetStatus(msg); });
  Join(TeamEvent::OnTakeLeader, [this](const team::msg::STeamTakeOver& msg) { OnTakeLeader(msg); });

  ShowGrid();
  ShowCard(false);
  if (m_matching != nullptr) m_matching->SetActive(false);

  // A null childView means the panel was opened afresh, and a return from kZhenFaPanel goes to the
  // top menu, where that panel was opened. A return from a child of any other name lands in the
  // operation menu, so a new child panel opened from elsewhere needs its own test here. This
  // branch leaves mState as it was.
  if (childView != nullptr && childView->name != kZhenFaPanel) {
    // Back from a member's combat panel: the operation menu of the same member.
    mStage = Stage::CaoZuoMenu;
    mCaoZuoIndex = 0;
    initCaoZuoMenus();
    fillCaoZuoMenus();
    tips();
    return;
  }
  BackToTopMenu();
}

void TeamPanel::onHide(ui::ViewType) {
  // The time-out is stopped first, so that it cannot rebuild a menu and speak on a panel that is
  // already hidden.
  EndWait();
  ReleaseMatchingSound();
  LeaveAll();
}

void TeamPanel::RepeatTip() {
  // Setting the flag makes the repeated tip start with its heading again, where the stage has one,
  // as if the menu had just been opened.
  mFirstTime = true;
  tips();
}

bool TeamPanel::TipRepeats() const {
  return !IsSilent(mStage);
}

// --- The team state and the top menus ------------------------------------------------------------

void TeamPanel::updateState() {
  // mState is a snapshot, not a live value: when a leader's team fills up, LeaderNotFull becomes
  // LeaderFull at the next call. Fullness matters for the leader alone; anybody else in a team is
  // Member.
  const team::msg::TeamInfo* info = Info();
  if (info == nullptr) {
    mState = State::NotInTeam;
  } else if (info->leaderRoleId == MyRoleId()) {
    mState = IsFull() ? State::LeaderFull : State::LeaderNotFull;
  } else {
    mState = State::Member;
  }
}

void TeamPanel::initStage() {
  // The cast works because the first four stages carry the numbers of the four states, so
  // LeaderFull (2) becomes MenuLeaderFull (2). Renumbering one enumeration without the other would
  // open the wrong menu.
  mStage = static_cast<Stage>(static_cast<int>(mState));
  initMenus();
}

// Each top menu has two parallel lists, the entries and their text ids, and position i must mean
// the same entry in both, so add or leave out an entry in both together. All lists are emptied
// first and only the pair of the current stage is filled. Called in a stage that is not a top
// menu, it leaves them all empty.
void TeamPanel::initMenus() {
  mMenuNotInTeamList.clear();
  mMenuLeaderNotFullsList.clear();
  mMenuLeaderFullList.clear();
  mMenuMemberList.clear();
  mListMenuNotInTeam.clear();
  mListMenuLeaderNotFull.clear();
  mListMenuLeaderFull.clear();
  mListMenuMember.clear();
  switch (mStage) {
    case Stage::MenuNotInTeam:
      for (auto e : {MenuNotInTeam::CreateTeam, MenuNotInTeam::AutoJoin, MenuNotInTeam::Explain}) {
        mMenuNotInTeamList.push_back(e);
        mListMenuNotInTeam.push_back(EntryText(e));
      }
      break;
    case Stage::MenuLeaderNotFull: {
      using E = MenuLeaderNotFull;
      const bool recruit = !InSixChapters();
      const std::pair<E, int> all[] = {
          {E::TeamInfo, TTS_MENU_TEAM_INFO}, {E::Recruit, TTS_MENU_RECRUIT},
          {E::Kick, TTS_MENU_KICK},          {E::AppointLeader, TTS_MENU_APPOINT_LEADER},
          {E::Leave, TTS_MENU_LEAVE},        {E::Dismiss, TTS_MENU_DISMISS},
          {E::Explain, TTS_EXPLAIN}};
      for (const auto& [e, text] : all) {
        // Leaving out Recruit moves the later entries up: Kick then stands at position 1 instead
        // of 2. That is why the double tap looks up the entry by position rather than casting the
        // position.
        if (e == E::Recruit && !recruit) continue;
        mMenuLeaderNotFullsList.push_back(e);
        mListMenuLeaderNotFull.push_back(text);
      }
      break;
    }
    case Stage::MenuLeaderFull: {
      using E = MenuLeaderFull;
      const std::pair<E, int> all[] = {{E::TeamInfo, TTS_MENU_TEAM_INFO},
                                       {E::Kick, TTS_MENU_KICK},
                                       {E::AppointLeader, TTS_MENU_APPOINT_LEADER},
                                       {E::Leave, TTS_MENU_LEAVE},
                                       {E::Dismiss, TTS_MENU_DISMISS},
                                       {E::Explain, TTS_EXPLAIN}};
      for (const auto& [e, text] : all) {
        mMenuLeaderFullList.push_back(e);
        mListMenuLeaderFull.push_back(text);
      }
      break;
    }
    case Stage::MenuMember: {
      using E = MenuMember;
      // The spoken order differs from the enumeration's values: position 2 is TakeLeader, whose
      // value is 3, while value 2 is Explain at position 3.
      const std::pair<E, int> all[] = {{E::TeamInfo, TTS_MENU_TEAM_INFO},
                                       {E::Leave, TTS_MENU_LEAVE},
                                       {E::TakeLeader, TTS_TAKE_LEADER},
                                       {E::Explain, TTS_EXPLAIN}};
      for (const auto& [e, text] : all) {
        mMenuMemberList.push_back(e);
        mListMenuMember.push_back(text);
      }
      // The optional entry goes last, so the positions of the four fixed entries stay the same
      // whether or not the function is open.
      if (hub::Guide().IsFunctionOpen(kFunctionZhenFa)) {
        mMenuMemberList.push_back(E::Zhenfa);
        mListMenuMember.push_back(TTS_ZHENFA);
      }
      break;
    }
    default:
      break;
  }
}

// This reads the lists by mState while initMenus fills them by mStage, so initStage must have run
// since the last updateState; otherwise the list copied here may be empty. Each state keeps its
// own position, which puts the player back on the entry last selected in that menu.
void TeamPanel::fillMenus() {
  int position = 0;
  switch (mState) {
    case State::NotInTeam:
      mListMenu = mListMenuNotInTeam;
      position = mNotInTeamIndex;
      break;
    case State::LeaderNotFull:
      mListMenu = mListMenuLeaderNotFull;
      position = mLeaderNotFullIndex;
      break;
    case State::LeaderFull:
      mListMenu = mListMenuLeaderFull;
      position = mLeaderFullIndex;
      break;
    case State::Member:
      mListMenu = mListMenuMember;
      position = mMemberIndexs;
      break;
    default:
      mListMenu.clear();
      break;
  }
  // The test comes after mListMenu is set, so the tip and SelectedTopText work even without a
  // grid.
  if (mTouchMenu == nullptr) return;
  const int n = static_cast<int>(mListMenu.size());
  mTouchMenu->Init(n, position, 2);
  for (int i = 0; i < n; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(mListMenu[static_cast<std::size_t>(i)]));
}

// Each step uses what the one before it wrote: the state gives the stage, the stage the entry
// lists, those the shown menu, and that the tip. Speaking before fillMenus would name an entry of
// the previous menu.
void TeamPanel::BackToTopMenu() {
  updateState();
  initStage();
  fillMenus();
  tips();
}

// --- Tips ----------------------------------------------------------------------------------------

void TeamPanel::tips() {
  if (IsSilent(mStage)) return;
  std::optional<std::string> text = StageTip();
  // No value and an empty text differ here: without a value nothing is passed to Notice, while an
  // empty text still is.
  if (!text) return;
  Notice(*text);
}

std::optional<std::string> TeamPanel::StageTip() {
  switch (mStage) {
    case Stage::MenuNotInTeam:
    case Stage::MenuLeaderNotFull:
    case Stage::MenuLeaderFull:
    case Stage::MenuMember:
      return TopMenuTip();
    case Stage::KickMember:
    case Stage::TeamInfo:
    case Stage::AppointLeader:
    case Stage::CaoZuoMenu:
      return MemberTip();
    case Stage::AutoJoinSelectScope:
    case Stage::AutoRecruitSelectScope:
    case Stage::AutoJoin:
    case Stage::AutoRecruit:
    case Stage::AutoJoinType:
    case Stage::AutoRecruitType:
      return MatchTip();
    case Stage::Recruit:
    case Stage::Applicant:
    case Stage::InviteFriend:
    case Stage::InviteMate:
      return RecruitTip();
    default:
      return std::nullopt;
  }
}

// A tip is an optional heading, the selected entry, and for some entries a hint. On a fresh menu
// without a team it is the team menu heading, "create team" and the map hint. After a move to
// position 1 the heading is gone, and the automatic joining text and its addition remain. The full
// leader's menu and the member's menu have no heading.
std::string TeamPanel::TopMenuTip() {
  const int entryText = SelectedTopText();
  std::string text;
  switch (mStage) {
    case Stage::MenuNotInTeam: {
      if (mFirstTime) text += T(TTS_TEAM_MENU);
      text += T(entryText);
      const int index = mNotInTeamIndex;
      if (index >= 0 && index < static_cast<int>(mMenuNotInTeamList.size())) {
        switch (mMenuNotInTeamList[static_cast<std::size_t>(index)]) {
          case MenuNotInTeam::Explain:
            text += hub::Guide().GetIntro(kExplainTeam);
            break;
          case MenuNotInTeam::AutoJoin:
            text += T(TTS_AUTO_CHUANSONG);
            break;
          case MenuNotInTeam::CreateTeam:
            text += CreateTeamHint();
            break;
        }
      }
      break;
    }
    case Stage::MenuLeaderNotFull: {
      if (mFirstTime) text += T(TTS_MENU_TEAM_MANAGER);
      text += T(entryText);
      const int index = mLeaderNotFullIndex;
      if (index >= 0 && index < static_cast<int>(mMenuLeaderNotFullsList.size())) {
        switch (mMenuLeaderNotFullsList[static_cast<std::size_t>(index)]) {
          case MenuLeaderNotFull::Explain:
            text += hub::Guide().GetIntro(kExplainTeam);
            break;
          case MenuLeaderNotFull::Dismiss:
            text += T(TTS_DISMISS_INFO);
            break;
          case MenuLeaderNotFull::Leave:
            text += T(TTS_LEAVE_INFO);
            break;
          default:
            break;
        }
      }
      break;
    }
    case Stage::MenuLeaderFull: {
      text += T(entryText);
      const int index = mLeaderFullIndex;
      if (index >= 0 && index < static_cast<int>(mMenuLeaderFullList.size()) &&
          mMenuLeaderFullList[static_cast<std::size_t>(index)] == MenuLeaderFull::Explain)
        text += hub::Guide().GetIntro(kExplainTeam);
      break;
    }
    case Stage::MenuMember: {
      text += T(entryText);
      const int index = mMemberIndexs;
      if (index >= 0 && index < static_cast<int>(mMenuMemberList.size())) {
        switch (mMenuMemberList[static_cast<std::size_t>(index)]) {
          case MenuMember::Explain:
            text += hub::Guide().GetIntro(kExplainTeam);
            break;
          case MenuMember::TakeLeader:
            text += T(TTS_LEADER_OFLINE);
            break;
          default:
            break;
        }
      }
      break;
    }
    default:
      break;
  }
  return text;
}

std::string TeamPanel::CreateTeamHint() {
  // The walk stops at a loop or a hole in the table (logged there): then no hint.
  const cfg::MapCfg* root = TeamMgr::GetRootMap(hub::Role().MapCfgId());
  // An empty hint simply lets the tip end after the entry's name.
  if (root == nullptr) return {};
  return Utils::GetTTSText(TTS_CREAT_TEAM_HINT, {root->name});
}

// --- Speech -------------------------------------------------------------------------------------

TTSInfoPtr TeamPanel::Notice(const std::string& text) {
  return SpeakTip(text);
}

void TeamPanel::NoticeThen(const std::string& text, std::function<void()> then) {
  WhenSpoken(Notice(text), std::move(then));
}

// --- Waiting for answers ------------------------------------------------------------------------

void TeamPanel::BeginWait(Stage waiting) {
  mStage = waiting;
  ShowMenuAndList(false, false);
  // A wait may begin while an older time-out is still pending. Cancelling that one keeps it from
  // cutting the new wait short.
  CancelDelay(mReplyWait);
  mReplyWait = DelayCall(static_cast<float>(kReplyWaitSeconds), [this] {
    // The delayed call has already fired, so its handle is forgotten before OnReplyTimeout runs.
    // That function reaches EndWait, which would otherwise try to cancel a spent handle.
    mReplyWait = 0;
    OnReplyTimeout();
  });
}

void TeamPanel::EndWait() {
  CancelDelay(mReplyWait);
}

// On false the wait has ended and the stage is already that of a top menu, so the caller must
// return without setting a stage or starting a wait.
bool TeamPanel::Sent(bool sent) {
  if (!sent) GiveMenuBack(TTS_TEAM_REQUEST_NOT_SENT);
  return sent;
}

void TeamPanel::UnknownAnswer() {
  GiveMenuBack(TTS_TEAM_REQUEST_FAILED);
}

void TeamPanel::OnReplyTimeout() {
  // A time-out that fires after the panel has moved on to another stage is dropped, so it cannot
  // throw the player out of a menu.
  if (!IsWaiting(mStage) && mStage != Stage::TakeLeaderIng) return;
  engine::Log::Error("[TeamPanel.OnReplyTimeout] no answer in stage " +
                     std::to_string(static_cast<int>(mStage)));
  GiveMenuBack(TTS_TEAM_NO_REPLY);
}

// The steps of BackToTopMenu are spelled out here because that method would speak the tip at once,
// on top of the message. The menu is complete before the speech starts, so the player can already
// use it while listening.
void TeamPanel::GiveMenuBack(int textId) {
  EndWait();
  ShowGrid();
  ShowCard(false);
  updateState();
  initStage();
  fillMenus();
  // This runs later, and tips reads the stage as it is then. A player who has moved on in the
  // meantime hears the tip of the new place, and nothing is said if a new request is being
  // awaited.
  NoticeThen(T(textId), [this] {
    if (!IsWaiting(mStage)) tips();
  });
}

// --- Gestures -----------------------------------------------------------------------------------

// The way out is never locked: a swipe down closes also while an answer is awaited (the
// answer then reaches TeamMgr, which speaks the team's news itself while no panel shows).
void TeamPanel::OnSwipeDown() {
  EndWait();
  // The search has to be cancelled before the base class handles the swipe, while the stage still
  // tells that one is running.
  if (mStage == Stage::AutoJoin || mStage == Stage::AutoRecruit) CancelMatchingAtOnce();
  SpokenPanel::OnSwipeDown();
}

void TeamPanel::OnStepBack() {
  if (IsWaiting(mStage)) return;
  switch (mStage) {
    case Stage::MenuNotInTeam:
    case Stage::MenuLeaderNotFull:
    case Stage::MenuLeaderFull:
      mFirstTime = true;
      Hide();
      break;
    case Stage::MenuMember:
      // A plain member's swipe closes all panels, whereas the menus above hide just this one.
      ProjectUtils::CloseAllPanel(this, true, false);
      break;
    case Stage::KickMember:
    case Stage::TeamInfo:
    case Stage::AppointLeader:
      mFirstTime = true;
      // The card belongs to the member lists and would otherwise stay visible beside the top menu.
      ShowCard(false);
      BackToTopMenu();
      break;
    case Stage::AutoJoinSelectScope:
    case Stage::Recruit:
      mFirstTime = true;
      BackToTopMenu();
      break;
    case Stage::AutoRecruitSelectScope:
      TeamMgr::Instance().ShowTeamChatPanelIfCan();
      mFirstTime = true;
      // The recruiting scopes are reached from the recruit menu, so the step back leads there and
      // not to the top menu, unlike the joining scopes above.
      OnMenuRecruit();
      break;
    case Stage::AutoJoin:
    case Stage::AutoRecruit:
      // The stage is not changed here: EndMatchingWithNotice first speaks the end, then cancels
      // and returns to the scope list.
      EndMatchingWithNotice();
      break;
    case Stage::Applicant:
    case Stage::InviteFriend:
    case Stage::InviteMate:
      mFirstTime = true;
      // These three stages use the bar list, so the grid has to be shown again before the recruit
      // menu can appear in it.
      ShowMenuAndList(true, false);
      OnMenuRecruit();
      break;
    case Stage::CaoZuoMenu:
      mStage = Stage::TeamInfo;
      OnMenuTeamInfo();
      break;
    case Stage::AutoJoinType:
      mStage = Stage::AutoJoinSelectScope;
      // The player comes back to the first scope, not to the one whose levels were open.
      mScopeIndex = 0;
      initScopes();
      fillScopes();
      tips();
      break;
    case Stage::AutoRecruitType:
      mStage = Stage::AutoRecruitSelectScope;
      mScopeIndex = 0;
      initScopes();
      fillScopes();
      tips();
      break;
    // ShowCombat, AddFriend, ExitMatching and TakeLeaderIng end up here, so the swipe does nothing
    // in them.
    default:
      break;
  }
}

// The grid and the bar list both report here, and the stage decides what the index means. For the
// bar list it is the bar on the current page, not the place in the whole list.
void TeamPanel::OnTouchSelect(int index) {
  switch (mStage) {
    case Stage::MenuNotInTeam:
      mNotInTeamIndex = index;
      break;
    case Stage::MenuLeaderNotFull:
      mLeaderNotFullIndex = index;
      break;
    case Stage::MenuLeaderFull:
      mLeaderFullIndex = index;
      break;
    case Stage::MenuMember:
      mMemberIndexs = index;
      break;
    case Stage::KickMember:
    case Stage::AppointLeader:
      // Kicking and appointing index the list of the other members, while TeamInfo below indexes
      // the list of all. The same position can therefore mean a different member in each.
      mMemberIndex = index;
      if (index >= 0 && index < static_cast<int>(mListMemberOther.size()))
        fillTeamMember(mGTeamMember, mListMemberOther[static_cast<std::size_t>(index)]);
      break;
    case Stage::TeamInfo:
      mMemberIndex = index;
      if (index >= 0 && index < static_cast<int>(mListMemberAll.size()))
        fillTeamMember(mGTeamMember, mListMemberAll[static_cast<std::size_t>(index)]);
      break;
    case Stage::AutoJoinSelectScope:
    case Stage::AutoRecruitSelectScope:
      mScopeIndex = index;
      break;
    case Stage::Recruit:
      mMenuRecruit = static_cast<MenuRecruit>(index);
      break;
    case Stage::Applicant:
      mApplicantIndex = index;
      // The bar is turned into a place in the whole list: bar 3 on page 2, counting both from 0,
      // is applicant 2 * 10 + 3 = 23.
      fillApplicant(mGTeamMember, mApplicantPage * kPageSize + index);
      break;
    case Stage::InviteFriend:
      mFriendIndex = index;
      break;
    case Stage::InviteMate:
      mMateIndex = index;
      break;
    case Stage::CaoZuoMenu:
      mCaoZuoIndex = index;
      break;
    case Stage::AutoJoinType:
    case Stage::AutoRecruitType:
      mAutoJoinIndex = index;
      break;
    default:
      break;
  }
  // Once the player moves within a menu its heading has been heard, so this tip and the following
  // ones leave it out until a step back, a repetition or a new show sets the flag again.
  mFirstTime = false;
  tips();
}

void TeamPanel::OnDoubleTap() {
  switch (mStage) {
    case Stage::MenuNotInTeam:
    case Stage::MenuLeaderNotFull:
    case Stage::MenuLeaderFull:
    case Stage::MenuMember:
      OnTopMenuDoubleTap();
      break;
    case Stage::KickMember:
      DoubleTapKick();
      break;
    case Stage::TeamInfo:
      DoubleTapTeamInfo();
      break;
    case Stage::AppointLeader:
      DoubleTapAppoint();
      break;
    case Stage::CaoZuoMenu:
      DoubleTapCaoZuo();
      break;
    case Stage::AutoJoinSelectScope:
    case Stage::AutoRecruitSelectScope:
      DoubleTapScope();
      break;
    case Stage::AutoJoinType:
    case Stage::AutoRecruitType:
      DoubleTapAutoType();
      break;
    case Stage::Recruit:
      DoubleTapRecruit();
      break;
    case Stage::Applicant:
      DoubleTapApplicant();
      break;
    case Stage::InviteFriend:
    case Stage::InviteMate:
      DoubleTapInvite();
      break;
    // A double tap does nothing while matching runs (AutoJoin, AutoRecruit) or in the silent
    // stages.
    default:
      break;
  }
}

// The position picks a value from the entry list and the value picks the action. A new entry thus
// needs a case here, a place in initMenus and, if it has a hint, a case in TopMenuTip.
void TeamPanel::OnTopMenuDoubleTap() {
  ProjectUtils::PlayAudioDoubleTap();
  switch (mState) {
    case State::NotInTeam: {
      if (mNotInTeamIndex < 0 || mNotInTeamIndex >= static_cast<int>(mMenuNotInTeamList.size()))
        return;
      switch (mMenuNotInTeamList[static_cast<std::size_t>(mNotInTeamIndex)]) {
        case MenuNotInTeam::CreateTeam:
          OnMenuCreateTeam();
          break;
        case MenuNotInTeam::AutoJoin:
          OnMenuAutoJoin();
          break;
        // Explain has nothing to open, since TopMenuTip already speaks the explanation when the
        // entry is selected.
        case MenuNotInTeam::Explain:
          break;
      }
      break;
    }
    case State::LeaderNotFull: {
      // The index outlives a rebuild of the list, so it can point past the end: position 6 fits
      // the seven entries with Recruit but not the six without it.
      if (mLeaderNotFullIndex < 0 ||
          mLeaderNotFullIndex >= static_cast<int>(mMenuLeaderNotFullsList.size()))
        return;
      switch (mMenuLeaderNotFullsList[static_cast<std::size_t>(mLeaderNotFullIndex)]) {
        case MenuLeaderNotFull::TeamInfo:
          OnMenuTeamInfo();
          break;
        case MenuLeaderNotFull::Recruit:
          OnMenuRecruit();
          break;
        case MenuLeaderNotFull::Kick:
          OnMenuKick();
          break;
        case MenuLeaderNotFull::AppointLeader:
          OnMenuAppointLeader();
          break;
        case MenuLeaderNotFull::Leave:
          OnMenuLeaveTeam();
          break;
        case MenuLeaderNotFull::Dismiss:
          OnMenuDismiss();
          break;
        case MenuLeaderNotFull::Explain:
          break;
      }
      break;
    }
    case State::LeaderFull: {
      if (mLeaderFullIndex < 0 || mLeaderFullIndex >= static_cast<int>(mMenuLeaderFullList.size()))
        return;
      switch (mMenuLeaderFullList[static_cast<std::size_t>(mLeaderFullIndex)]) {
        case MenuLeaderFull::TeamInfo:
          OnMenuTeamInfo();
          break;
        case MenuLeaderFull::Kick:
          OnMenuKick();
          break;
        case MenuLeaderFull::AppointLeader:
          OnMenuAppointLeader();
          break;
        case MenuLeaderFull::Leave:
          OnMenuLeaveTeam();
          break;
        case MenuLeaderFull::Dismiss:
          OnMenuDismiss();
          break;
        case MenuLeaderFull::Explain:
          break;
      }
      break;
    }
    case State::Member: {
      if (mMemberIndexs < 0 || mMemberIndexs >= static_cast<int>(mMenuMemberList.size())) return;
      switch (mMenuMemberList[static_cast<std::size_t>(mMemberIndexs)]) {
        case MenuMember::TeamInfo:
          OnMenuTeamInfo();
          break;
        case MenuMember::Leave:
          OnMenuLeaveTeam();
          break;
        case MenuMember::TakeLeader:
          OnMenuTakeLeader();
          break;
        case MenuMember::Zhenfa:
          // When this child closes, onShow recognises its name and returns to the top menu instead
          // of the operation menu.
          ShowChildView(kZhenFaPanel, -1, {}, false);
          break;
        case MenuMember::Explain:
          break;
      }
      break;
    }
  }
}

}  // namespace social
