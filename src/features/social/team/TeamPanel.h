#pragma once
// TeamPanel: the spoken menu of the player's team. Through it the player creates a team, joins
// one by automatic matching, recruits members (automatic recruiting, applicants, invitations of
// friends and faction mates), hears the members, kicks one, appoints a new leader, leaves,
// dismisses the team or takes it over from an offline leader.
//
// The grid (TouchMenu, up to 12 entries) shows every menu; the bar list (TouchList, 10 bars a
// page) the applicant, friend and mate lists; the member card the selected member or
// applicant; the matching mark shows while the server searches. Two values choose the menu: the
// team state as the panel last computed it (State) and where the player stands in the menu
// tree (Stage); each gesture and each tip is decided by the stage.
//
// Opened by name "TeamPanel" as a child of the main menu and the instance menu, and as the
// first panel by a long tap on the base screen. While it shows TeamMgr raises the team notices
// as TeamEvent lists and the panel speaks them; otherwise TeamMgr speaks them itself.
//
// From a request until the speech that announces its answer the panel hides its grid and
// ignores double taps and swipes (the waiting stages). Such a wait always ends: on the answer,
// on a request TeamMgr refused without sending (spoken, the menu comes back), on an answer
// code the panel does not know, and after kReplyWaitSeconds without an answer. A swipe down
// closes all panels from every other stage.
//
// Sources by concern: TeamPanel.cpp the frame (states, top menus, gestures, tips, show and
// hide), TeamPanelMembers.cpp the member lists and member operations, TeamPanelActions.cpp
// creating, leaving, dismissing, taking over and the team notices, TeamPanelMatch.cpp automatic
// joining and recruiting, TeamPanelRecruit.cpp the recruit menu, applicants and invitation
// lists. Friends and the faction are reached through the hub (hub::ISocial, hub::IFaction).
// Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "features/social/team/TeamMsg.h"
#include "hub/ISocial.h"
#include "shell/SpokenPanel.h"

class Audio;

namespace ui {
class GTeamMember;
}

namespace social {

class TeamPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "TeamPanel";
  // Child panels opened by name.
  static constexpr const char* kZhenFaPanel = "ZhenFaPanel";
  static constexpr const char* kCombatPanel = "OtherRoleCombatPanel";

  // A request's answer awaited longer than this gives the menu back (the connection's own wait
  // gives up at 12.1 s and closes all panels; this one is the panel's last resort).
  static constexpr double kReplyWaitSeconds = 12.5;
  // Bars on one page of the bar list.
  static constexpr int kPageSize = 10;
  // The teams' explanation (cfg::FunctionExplainType duiwu) and the formation's function.
  static constexpr int kExplainTeam = 7;
  static constexpr int kFunctionZhenFa = 56;

  // --- Texts of the frame --------------------------------------------------------------------
  static constexpr int TTS_MENU_AUTO_JOIN = 2401;
  static constexpr int TTS_MENU_CREATE_TEAM = 2403;
  static constexpr int TTS_MENU_RECRUIT = 2404;
  static constexpr int TTS_MENU_KICK = 2409;
  static constexpr int TTS_MENU_APPOINT_LEADER = 2410;
  static constexpr int TTS_MENU_LEAVE = 2411;
  static constexpr int TTS_MENU_DISMISS = 2412;
  static constexpr int TTS_MENU_TEAM_INFO = 2414;
  static constexpr int TTS_TEAM_MENU = 2415;
  static constexpr int TTS_MENU_TEAM_MANAGER = 2423;
  static constexpr int TTS_EXPLAIN = 3629;
  static constexpr int TTS_CREAT_TEAM_HINT = 3630;
  static constexpr int TTS_AUTO_CHUANSONG = 3632;
  static constexpr int TTS_LEAVE_INFO = 3655;
  static constexpr int TTS_DISMISS_INFO = 3656;
  static constexpr int TTS_LEADER_OFLINE = 3674;
  static constexpr int TTS_TAKE_LEADER = 3675;
  static constexpr int TTS_ZHENFA = 8901;
  // A request TeamMgr refused without sending, an answer code the panel does not know, and an
  // answer that did not come in time.
  static constexpr int TTS_TEAM_REQUEST_NOT_SENT = 3703;
  static constexpr int TTS_TEAM_REQUEST_FAILED = 3704;
  static constexpr int TTS_TEAM_NO_REPLY = 3705;

  // --- Texts of the member lists and member operations --------------------------------------
  static constexpr int TTS_NO_HAVE_TEAM = 2425;
  static constexpr int TTS_MENU_TEAM_INFO_LIST = 2426;
  static constexpr int TTS_MENU_NOT_HAVE_MEMBER = 2428;
  static constexpr int TTS_MENU_KICK_MEMBER = 2429;
  static constexpr int TTS_MENU_LEVEL = 2433;
  static constexpr int TTS_MENU_CAPACITY = 2434;
  static constexpr int TTS_MENU_KICK_WANJIA = 2446;
  static constexpr int TTS_MENU_KICK_OUT = 2447;
  static constexpr int TTS_MENU_NOT_IN_TEAM = 2466;
  static constexpr int TTS_UNDERSTAND = 3606;
  static constexpr int TTS_ADD_FRIEND = 3607;
  static constexpr int TTS_FRIEND_LIST_FULL = 3609;
  static constexpr int TTS_CAOZUO_MENU = 3610;
  static constexpr int TTS_LEADER = 3652;
  static constexpr int TTS_KICK_OUT = 3657;
  static constexpr int TTS_KICK_FACTION = 7103;
  static constexpr int TTS_KICK_CANNIBAL = 7104;
  static constexpr int TTS_MY_FULL = 1915;
  static constexpr int TTS_OTHER_FULL = 1923;
  static constexpr int TTS_ALREADY_FRIEND = 1936;
  static constexpr int TTS_TIP_APPLY_SUCCEED = 1944;
  static constexpr int TTS_OTHER_APPLY_FULL = 1952;

  // --- Texts of the team actions and notices -------------------------------------------------
  static constexpr int TTS_MENU_JOIN_TEAM = 2442;
  static constexpr int TTS_MENU_JOIN = 2443;
  static constexpr int TTS_MENU_JOINTEAM = 2444;
  static constexpr int TTS_MENU_JOINTEAMS = 2445;
  static constexpr int TTS_MENU_LEAVE_ONESELF = 2448;
  static constexpr int TTS_MENU_LEAVE_OTHER = 2449;
  static constexpr int TTS_MENU_DISMISS_TEAM = 2450;
  static constexpr int TTS_APPOINT_LEADER = 2465;
  static constexpr int TTS_MENU_TEAM_LEADER_NEW_LEADER = 2467;
  static constexpr int TTS_MENU_TEAM_LEADER_FOR_MEMBER = 2468;
  static constexpr int TTS_MENU_TEAM_FULL = 2482;
  static constexpr int TTS_MENU_OFFLINE_OVER_TIME = 2497;
  static constexpr int TTS_AUTO_LEADER = 3633;
  static constexpr int TTS_NO_MEMBER = 3676;
  static constexpr int TTS_LEADER_ONLINE = 3677;
  static constexpr int TTS_TAKE_LEADER_SUCCESS = 3678;
  static constexpr int TTS_TAKE_LEADER_ALREADY = 3679;
  static constexpr int TTS_TAKE_LEADER_ONLINE = 3680;
  static constexpr int TTS_TAKE_LEADER_ONT_IN_TEAM = 3681;
  static constexpr int TTS_LEAVE_FACTION_FIGHT = 3694;
  static constexpr int TTS_DISMISS_FACTION_FIGHT = 3694;
  static constexpr int TTS_LEAVE_CANNIBAL = 3695;
  static constexpr int TTS_DISMISS_CANNIBAL = 3695;
  static constexpr int TTS_NT_CAN_ZUDUI = 7106;

  // --- Enumerations ----------------------------------------------------------------------------
  // The player's team state as the panel sees it.
  enum class State { NotInTeam = 0, LeaderNotFull = 1, LeaderFull = 2, Member = 3 };
  // Where the player stands in the menu tree; the top menus share the values of State.
  enum class Stage {
    MenuNotInTeam = 0,
    MenuLeaderNotFull = 1,
    MenuLeaderFull = 2,
    MenuMember = 3,
    KickMember = 4,
    TeamInfo = 5,
    AppointLeader = 6,
    AutoJoinSelectScope = 7,
    AutoRecruitSelectScope = 8,
    AutoJoin = 9,
    Recruit = 10,
    AutoRecruit = 11,
    Applicant = 12,
    InviteFriend = 13,
    InviteMate = 14,
    CaoZuoMenu = 15,
    ShowCombat = 16,
    AddFriend = 17,
    KickIng = 18,
    AppintLeaderIng = 19,
    LeaveIng = 20,
    DismissIng = 21,
    ExitMatching = 22,
    AutoJoinType = 23,
    AutoRecruitType = 24,
    TakeLeaderIng = 25,
  };
  // The entries of the top menus (the value, not the position, decides the action).
  enum class MenuNotInTeam { CreateTeam = 0, AutoJoin = 1, Explain = 2 };
  enum class MenuLeaderNotFull {
    TeamInfo = 0,
    Recruit = 1,
    Kick = 2,
    AppointLeader = 3,
    Leave = 4,
    Dismiss = 5,
    Explain = 6
  };
  enum class MenuLeaderFull {
    TeamInfo = 0,
    Kick = 1,
    AppointLeader = 2,
    Leave = 3,
    Dismiss = 4,
    Explain = 5
  };
  enum class MenuMember { TeamInfo = 0, Leave = 1, Explain = 2, TakeLeader = 3, Zhenfa = 4 };
  // The operation menu on another member.
  enum class CaoZuoMenu { ShowCombat = 0, AddFriend = 1 };

  // The stages that wait for a server answer: every gesture is ignored there.
  static bool IsWaiting(Stage stage);
  // The stages whose tip says nothing (16 to 22 and 25).
  static bool IsSilent(Stage stage);
  // Pages of a list of `count` entries, 10 a page (0 for an empty list), and the entries on
  // page `page`.
  static int PageCount(int count);
  static int PageEntries(int count, int page);

  // --- Read-outs (tests) ---------------------------------------------------------------------
  Stage CurStage() const { return mStage; }
  State CurState() const { return mState; }
  // The text ids of the current top menu, in menu order.
  const std::vector<int>& MenuTexts() const { return mListMenu; }
  int MemberIndex() const { return mMemberIndex; }
  const std::vector<std::int64_t>& MembersAll() const { return mListMemberAll; }
  const std::vector<std::int64_t>& MembersOther() const { return mListMemberOther; }
  bool FirstTime() const { return mFirstTime; }
  // The top-menu entry selected in the current state, as its text id (0 when none).
  int SelectedTopText() const;
  // What shows: the grid, the bar list, the member card, the matching mark.
  bool GridShown() const { return m_menus != nullptr && m_menus->ActiveSelf(); }
  bool ListShown() const { return m_list != nullptr && m_list->ActiveSelf(); }
  bool CardShown() const { return m_member != nullptr && m_member->ActiveSelf(); }
  bool MatchingShown() const { return m_matching != nullptr && m_matching->ActiveSelf(); }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

  // --- Frame (TeamPanel.cpp) -----------------------------------------------------------------
  void OnSwipeDown() override;
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTopMenuDoubleTap();
  void OnTouchSelect(int index);
  void updateState();
  // stage := state, then initMenus.
  void initStage();
  void initMenus();
  void fillMenus();
  // Speaks the tip of the current stage (its heading first when mFirstTime is set); nothing in
  // the silent stages.
  void tips();
  // The text of the current stage's tip; nullopt when nothing is to be spoken.
  std::optional<std::string> StageTip();
  std::string TopMenuTip();
  // The create-team hint: the first map of the current map's predecessor chain, or "" when the
  // map has none (the walk stops at a cycle or a missing row, logged).
  std::string CreateTeamHint();
  // Back to the top menu of the state: updateState, initStage, fillMenus, tips.
  void BackToTopMenu();
  // True when the started chapter is one of the six that leave the recruit entry out.
  static bool InSixChapters();

  // The team as TeamMgr holds it (null without one), its member count, the member at a position
  // of its member list (the leader at 0), a member by role id, and the player's role id.
  static const team::msg::TeamInfo* Info();
  static int MemberCount();
  static const team::msg::TeamMemberInfo* MemberAt(int position);
  static const team::msg::TeamMemberInfo* Member(std::int64_t roleId);
  static std::int64_t MyRoleId();
  // The team holds TEAM_MAX_MEMBER members or more.
  static bool IsFull();

  // Speech helpers. Notice speaks a line and sets the repeat deadline from it; Then runs `then`
  // when that line has ended (at once, or on the next frame, when it was refused or is empty).
  TTSInfoPtr Notice(const std::string& text);
  void NoticeThen(const std::string& text, std::function<void()> then);
  // A text id's spoken form, and a name chosen by another player made safe for speech.
  static std::string T(int id);
  static std::string SpokenName(const std::string& name);

  // Waiting for an answer: enters the waiting stage with the grid hidden and starts the
  // time-out; EndWait stops it. Sent is the outcome of a request: when TeamMgr refused it the
  // refusal is spoken and the top menu comes back; true when the request went out.
  void BeginWait(Stage waiting);
  void EndWait();
  bool Sent(bool sent);
  // The answer code is not one the panel knows: said so, the menu of the state comes back.
  void UnknownAnswer();
  void OnReplyTimeout();
  // Ends a wait: the grid and the top menu of the state now, `textId` said, then its tip.
  void GiveMenuBack(int textId);

  // --- Member lists and member operations (TeamPanelMembers.cpp) ------------------------------
  void OnMenuTeamInfo();
  void OnMenuKick();
  void OnMenuAppointLeader();
  void updateMemberListAll();
  void updateMemberListOther();
  void fillMembersAll();
  void fillMembersOther();
  void fillMembers(const std::vector<std::int64_t>& ids);
  // Opens the list of the other members in `stage` (kick or appoint); false for a team of one.
  bool OpenOtherMembers(Stage stage);
  void fillTeamMember(ui::GTeamMember* gTeamMember, std::int64_t roleId);
  void initCaoZuoMenus();
  void fillCaoZuoMenus();
  void DoubleTapKick();
  void DoubleTapTeamInfo();
  void DoubleTapAppoint();
  void DoubleTapCaoZuo();
  std::optional<std::string> MemberTip();
  // The member sentence: name, school, level and combat with their words, each followed by ",".
  static std::string MemberSentence(const team::msg::TeamMemberInfo& info);
  // The kick list's line: name, school, spelled level and combat, without words or separators.
  static std::string KickSentence(const team::msg::TeamMemberInfo& info);
  void ShowCard(bool shown);
  void OnKickMember(const team::msg::SKickTeamMember& msg, const team::msg::TeamMemberInfo* info);
  void OnAppointTeamLeader(std::int64_t newLerderId, int result);
  void OnTeamMerberChange();
  void OnTeamMemberOnlineStateChanged(std::int64_t roleId);
  void OnInviteResult(int result);

  // --- Team actions and notices (TeamPanelActions.cpp) --------------------------------------
  void OnMenuCreateTeam();
  void OnMenuLeaveTeam();
  void OnMenuDismiss();
  void OnMenuTakeLeader();
  void OnCreateTeam(int result);
  void OnLeaveTeam(const team::msg::SLeaveTeam& msg, const team::msg::TeamMemberInfo* leaver);
  void OnDismissTeam(const team::msg::SDismissTeam& msg);
  void OnTakeLeader(const team::msg::STeamTakeOver& msg);
  void OnTeamLeaderChangedForNewLeader(std::int64_t oldTeamLeaderId, std::int64_t newTeamLeaderId);
  void OnTeamLeaderChangedForMember(const std::string& oldName, const std::string& oldPinyin,
                                    std::int64_t oldLeaderId, std::int64_t newLeaderId);
  void OnJoinTeamForNewcomer();
  void OnJoinTeamForOld(std::int64_t roleId);
  // Closes all panels without the spoken close (after the player left the team).
  void CloseAllSilently();
  // Texts of the answers (0: an answer without a text).
  static int LeaveTextForSelf(int result);
  static int DismissText(int result);
  static int TakeOverText(int result);

  // --- Frame state ---------------------------------------------------------------------------
  Stage mStage = Stage::MenuNotInTeam;
  State mState = State::NotInTeam;
  std::vector<MenuNotInTeam> mMenuNotInTeamList;
  std::vector<MenuLeaderNotFull> mMenuLeaderNotFullsList;
  std::vector<MenuLeaderFull> mMenuLeaderFullList;
  std::vector<MenuMember> mMenuMemberList;
  std::vector<int> mListMenuNotInTeam;
  std::vector<int> mListMenuLeaderNotFull;
  std::vector<int> mListMenuLeaderFull;
  std::vector<int> mListMenuMember;
  int mNotInTeamIndex = 0;
  int mLeaderNotFullIndex = 0;
  int mLeaderFullIndex = 0;
  int mMemberIndexs = 0;
  std::vector<int> mListMenu;
  bool mFirstTime = true;
  // The pending time-out of a waiting stage (0: none).
  int mReplyWait = 0;

  // Layout children.
  engine::SceneObject* m_matching = nullptr;
  engine::SceneObject* m_member = nullptr;
  ui::GTeamMember* mGTeamMember = nullptr;

  // --- Member lists state ----------------------------------------------------------------------
  std::vector<std::int64_t> mListMemberAll;
  std::vector<std::int64_t> mListMemberOther;
  int mMemberIndex = 0;
  std::vector<int> mCaoZuoMenuList;
  std::map<int, CaoZuoMenu> mDicIndex2CaoZuoMenus;
  int mCaoZuoIndex = 0;

  // ===== Automatic joining and recruiting, recruit menu, applicants and invitation lists =======
  // (TeamPanelMatch.cpp and TeamPanelRecruit.cpp; this block is kept together.)
 public:
  static constexpr int TTS_MENU_AUTO_RECRUIT = 2405;
  static constexpr int TTS_MENU_APPLICANT = 2407;
  static constexpr int TTS_MENU_INVITE_FRIEND = 2408;
  static constexpr int TTS_MENU_INVITE_MATE = 2422;
  static constexpr int TTS_MENU_TEAM_APPLY = 2424;
  static constexpr int TTS_MENU_TEAM_RECRUIT = 2427;
  static constexpr int TTS_MENU_NOT_HAVE_APPLY = 2430;
  static constexpr int TTS_MENU_APPLY_LIST = 2431;
  static constexpr int TTS_MENU_NOT_HAVE_FRIEND = 2432;
  static constexpr int TTS_MENU_NOT_HAVE_MATE = 2439;
  static constexpr int TTS_MENU_YAOQING = 2441;
  static constexpr int TTS_MENU_TEAM_APPLICANT_TEAM_FULL = 2471;
  static constexpr int TTS_MENU_TEAM_APPLICANT_IN_SELF_TEAM = 2472;
  static constexpr int TTS_MENU_TEAM_APPLICANT_IN_OTHER_TEAM = 2473;
  static constexpr int TTS_MENU_TEAM_APPLICANT_OFF_LINE = 2474;
  static constexpr int TTS_MENU_TEAM_APPLICANT_IN_ACTIVITY = 2477;
  static constexpr int TTS_MENU_TEAM_APPLICANT_IN_TASK = 2479;
  static constexpr int TTS_MENU_TEAM_NO_FACTION = 2480;
  static constexpr int TTS_MENU_TEAM_APPLICANT_IN_BATTLE = 2481;
  static constexpr int TTS_MENU_TEAMIS_FULL = 2483;
  static constexpr int TTS_MENU_APPLY_FOR_ADD_TEAM = 2487;
  static constexpr int TTS_MENU_TEAM_APPLICANT_FORBID_MAP = 2499;
  static constexpr int TTS_END_PIPEI = 2500;
  static constexpr int TTS_CHAPTER_LEVEL_1 = 527;
  static constexpr int TTS_ACTIVITY_NO_OPEN = 3221;
  static constexpr int TTS_INVITE_FRIENDS = 3603;
  static constexpr int TTS_INVITE_MATES = 3604;
  static constexpr int TTS_IN_FACTION_DONT_TEAM = 3614;
  static constexpr int TTS_GRAB_NO_OPEN = 3623;
  static constexpr int TTS_MAP_NO_OPEN = 3624;
  static constexpr int TTS_NO_FACTION_ROLE = 3626;
  static constexpr int TTS_LEVEL_LESS_MAP_LEVEL = 3627;
  static constexpr int TTS_AUTO_JOIN = 3634;
  static constexpr int TTS_AUTO_RECRUIT = 3635;
  static constexpr int TTS_TEAM_INVITE = 3651;
  static constexpr int TTS_NOT_LEVEL = 3654;
  static constexpr int TTS_FRIEND_NOT_ONLINE = 3659;
  static constexpr int TTS_MATE_NOT_ONLINE = 3660;
  static constexpr int TTS_ADD_OK = 3662;
  static constexpr int TTS_FULL = 3663;
  static constexpr int TTS_ON_LINE = 3664;
  static constexpr int TTS_OFF_LINE = 3665;
  static constexpr int TTS_IN_ACTIVITY = 3666;
  static constexpr int TTS_IN_BATTLE = 3667;
  static constexpr int TTS_IN_TASK = 3668;
  static constexpr int TTS_IN_OTHER_TEAM = 3669;
  static constexpr int TTS_IN_SELF_TEAM = 3670;
  static constexpr int TTS_CANNIBAL_NOT_OPEN = 3672;
  static constexpr int TTS_FRIEND_IN_ATCIVITY = 3682;
  static constexpr int TTS_FRIEND_IN_BATTLE = 3683;
  static constexpr int TTS_FRIEND_IN_RENWU = 3684;
  static constexpr int TTS_FRIEND_YI_ZUDUI = 3685;
  static constexpr int TTS_FRIEND_IN_SELF_TEAM = 3686;
  static constexpr int TTS_BANGYOU_IN_ATCIVITY = 3687;
  static constexpr int TTS_BANGYOU_IN_BATTLE = 3688;
  static constexpr int TTS_BANGYOU_IN_RENWU = 3689;
  static constexpr int TTS_BANGYOU_YI_ZUDUI = 3690;
  static constexpr int TTS_BANGYOU_IN_SELF_TEAM = 3691;
  static constexpr int TTS_OTHER_IN_FACTION_FIGHT = 3692;
  static constexpr int TTS_IN_FACTION_FIGHT = 3693;
  static constexpr int TTS_IN_CANNIBAL = 3698;
  static constexpr int TTS_APPROVE_IN_CANNIBAL = 3699;
  static constexpr int TTS_NO_HAVE_FACTION_MEMBER = 7105;

  // The scopes of automatic matching and the level entries of a scope.
  enum class AutoJoinType {
    SetUpMenPai = 0,
    WolfCave = 1,
    BambooGrove = 2,
    Contest = 3,
    KingHouse = 4,
    ShiRenGu = 5,
    ShaMoLvZhou = 6,
    JingZhongHuanJing = 7,
    FuQiFuBen = 8,
  };
  enum class AutoType {
    Type1 = 0,
    Type2,
    Type3,
    Type4,
    Type5,
    Type6,
    Type7,
    Type8,
    Type9,
    Type10,
    Type11,
  };
  // The recruit menu's entries.
  enum class MenuRecruit { AutoRecuit = 0, Applicant = 1, InviteFriend = 2, InviteMate = 3, Num = 4 };

  // The team.msg.TeamScope value of level entry k of a scope (the scope's own value for the
  // scopes without a level list); -1 beyond the scope's entries.
  static int ScopeValue(AutoJoinType scope, int k);
  // The number of level entries of an activity type's level list.
  static int LevelCount(int activityType);

  // --- Read-outs of matching and recruiting (tests) ------------------------------------------
  const std::vector<AutoJoinType>& Scopes() const { return mListScope; }
  const std::vector<std::string>& LevelEntries() const { return mAutoListTTS; }
  const Audio* MatchingSound() const { return mAudioMatching.get(); }
  // The role ids of the list the stage shows (applicants, friends or mates) in list order, and
  // its page (both empty / 0 in other stages).
  std::vector<std::int64_t> ListedRoles() const;
  int ListPage() const;

  // The order of the mate list by each role's state in TeamMgr's last status answer: free (0),
  // then 2, 1, 7, 5, 4, then the rest (also a role without a state), each group by ascending
  // role id (the groups are TeamMgr::InviteStateRank). Compare answers -2 / +2 across groups and
  // the sign of the role ids within one; the call operator is the strict weak order a sort
  // takes.
  class MateListComparer {
   public:
    static int Compare(std::int64_t x, std::int64_t y);
    bool operator()(std::int64_t x, std::int64_t y) const { return Compare(x, y) < 0; }
  };

 protected:
  // Automatic joining and recruiting (TeamPanelMatch.cpp).
  void OnMenuAutoJoin();
  void OnMenuAutoRecruit();
  void initScopes();
  void fillScopes();
  void initAutoJoinType(int activityType);
  void fillAutoJoinType();
  bool isCanAutoJoin(int chapterCfgId, int index);
  void autoJoinTypeInfo(int teamScope);
  void autoRecruitTypeInfo(int teamScope);
  void DoubleTapScope();
  void DoubleTapAutoType();
  // The up swipe while matching: the spoken end, then the cancel and the scope list.
  void EndMatchingWithNotice();
  // The down swipe while matching: cancel at once (all panels close after it).
  void CancelMatchingAtOnce();
  // TeamMgr refused a matching request without sending it: said so, the list stays.
  void MatchRefused();
  void OnStartAutoMatch();
  void OnCancelAutoMatch();
  // Stops the matching sound (it stays held for the next matching of this show).
  void StopMatchingSound();
  // Releases the matching sound and forgets it.
  void ReleaseMatchingSound();
  std::optional<std::string> MatchTip();

  // Recruit menu, applicants and invitation lists (TeamPanelRecruit.cpp).
  void OnMenuRecruit();
  void fillRecruitMenus();
  void OnMenuApplicant();
  void fillApplicants();
  void fillApplicant(ui::GTeamMember* gTeamMember, int index);
  void OnMenuInviteFriend();
  void OnMenuInviteMate();
  void getFactionMember();
  void fillFriends();
  void fillMates();
  bool OnListSwipeLeft2Fingers();
  bool OnListSwipeRight2Fingers(bool twoFingers);
  // Turns the page of the stage's list by `step` (+1 next, -1 previous) and refills it at bar 0;
  // false, with the first- or last-page notice, when there is no such page or no list.
  bool TurnListPage(int step);
  void DoubleTapRecruit();
  void DoubleTapApplicant();
  void DoubleTapInvite();
  void OnApproveApplicationToTeam(int result);
  // No applicant is left while the list shows: said, then the top menu of the state.
  void NoApplicantLeft();
  void OnAddApplicantToTeam(const team::msg::TeamMemberInfo& info);
  void OnSGetRoleIdSetStatus(const team::msg::SGetRoleIdSetStatus& msg);
  void OnMembersChange();
  std::optional<std::string> RecruitTip();
  // Whether a server answer (a status answer, the end of an approval notice) may move the panel
  // to a list: not while it waits, matches or shows another panel.
  bool CanMoveOnByAnswer() const;
  // A listed mate has no record any more: the states of the mates left are asked again (at most
  // once a second when `retry`, as a tip may ask every frame), or, with no mate left, that is
  // said and the recruit menu returns.
  void AskMatesAgainOrLeave(bool retry);

  // Automatic joining and recruiting state.
  std::vector<AutoJoinType> mListScope;
  std::vector<std::string> mListScopeTXT;
  std::vector<std::string> mListScopeTTS;
  int mScopeIndex = 0;
  std::vector<std::string> mAutoListTXT;
  std::vector<std::string> mAutoListTTS;
  std::map<int, AutoType> mDicIndex2AutoType;
  int mAutoJoinIndex = 0;
  std::shared_ptr<Audio> mAudioMatching;
  // Whether the last matching request sent looked for members (a leader) or for a team; the
  // server's acceptance enters the matching stage of that direction.
  std::optional<bool> mMatchAsLeader;

  // Recruit menu, applicants and invitation lists state.
  std::vector<int> mListMenuRecruit;
  MenuRecruit mMenuRecruit = MenuRecruit::AutoRecuit;
  std::vector<team::msg::TeamMemberInfo> mListApplicant;
  int mApplicantIndex = 0;
  int mApplicantPage = 0;
  int mApplicantPageNum = 0;
  std::vector<hub::ISocial::Friend> mListFriends;
  int mFriendIndex = 0;
  int mFriendPage = 0;
  int mFriendPageNum = 0;
  std::vector<std::int64_t> mListFactionMembers;
  int mMateIndex = 0;
  int mMatePage = 0;
  int mMatePageNum = 0;
  std::map<std::int64_t, int> mDicRoleId2State;
  bool mFactionLogin = false;
  // ===== end of the automatic joining and recruiting block =====================================
};

}  // namespace social
