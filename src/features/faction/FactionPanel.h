#pragma once
// FactionPanel: the spoken faction menu. Up to four levels, walked with gestures while every
// entry is spoken. Outside a faction the first level offers founding a faction under a random
// two-part name, applying to a faction from the list of all factions, and an explanation. Inside
// a faction it offers the faction's information, its voice notice, the way to the station, the
// members, the events, the log, management (posts 0 to 2), the list of all factions, the
// welfare (the living skills each faction level opens), an explanation and quitting.
//
// Opened by name "FactionPanel" as a child panel with a Menu parameter (or its int): Menu from
// the main menu, Apply from the application reminder (straight to the applicants). A level's
// entries are two parallel text lists (shown and spoken); a level shows them on the grid
// (TouchMenu), on the bar list (TouchList, 10 bars a page; a bar shows its text up to the first
// "|"), or with no menu widget for a level of one spoken entry.
//
// From a request until the speech that announces its answer the panel hides its menu widget and
// ignores double taps and quick swipes (mCanDouble, the lock). The lock always ends: on the
// answer; on a request FactionManager refused without sending (said: TTS_REQUEST_NOT_SENT); on
// an answer code the panel has no text for (said: TTS_REQUEST_FAILED); and a finish step runs
// also when its speech was refused (WhenSpoken). Menu entries act by the action they stand
// for, never by their position (a member's actions are kept in mMemberActions). The host's
// rename dialog answers are taken only while the panel opened that dialog (mRenameStep).
//
// Sources by concern (each group below names its file):
//   FactionPanel.cpp          the frame: openings, level builders, fill, selection, swipes up
//                             and down, show and hide, the lock and the announcement helpers;
//   FactionPanelTips.cpp      the spoken prompt with its titles and page position;
//   FactionPanelLists.cpp     the five paged lists, paging and the lists' refreshes;
//   FactionPanelFounding.cpp  the random names, founding, applying and admission;
//   FactionPanelResults.cpp   the answers of management requests, expulsion, own post change,
//                             voice notice and voice mail uploads;
//   FactionPanelTexts.cpp     the entry texts of a member, the own faction, a listed faction
//                             and an applicant;
//   FactionPanelActions.cpp   the double tap on every level and the fourth level;
//   FactionPanelStation.cpp   the way to the station, renaming, the friend invitation's answer,
//                             the voice notice's playback and the idle repeat.
// Features are met through the hub (the role, the team, the guide, the navigation); the faction
// through FactionManager. Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Handle.h"
#include "features/faction/FactionMsg.h"
#include "shell/RecordButton.h"
#include "shell/SpokenPanel.h"

namespace faction {

class FactionPanel : public shell::SpokenPanel {
 public:
  using FactionInfoTo = msg::FactionInfoTo;
  using FactionMemberInfoTo = msg::FactionMemberInfoTo;
  using FactionBaseRoleInfo = msg::FactionBaseRoleInfo;
  using FactionLogTo = msg::FactionLogTo;

  static constexpr const char* kName = "FactionPanel";
  // Child panels opened by name.
  static constexpr const char* kCombatPanel = "OtherRoleCombatPanel";
  static constexpr const char* kNavigationPanel = "NavigationPanel";
  static constexpr const char* kDrinkAnswerPanel = "DrinkAnswerPanel";
  // Entries on one page of a paged list.
  static constexpr int kPageSize = 10;
  // The guide's explanation of the faction (GuideMgr.GetIntro).
  static constexpr int kFactionIntro = 8;
  // The station's activity (cfg::ActivityType BangPaiHeJiu).
  static constexpr int kStationActivity = 14;
  // Names kept in the founding level's history.
  static constexpr int kNameHistory = 10;

  // --- Texts: the frame and the menu tree (FactionPanel.cpp) --------------------------------
  static constexpr int TTS_TIP_UP = 1509;
  static constexpr int TTS_CRAETE_FACTION = 2602;
  static constexpr int TTS_APPLY_FACTION = 2603;
  static constexpr int TTS_CHANGE_FACTION_NAME = 2605;
  static constexpr int TTS_RECORD = 2607;
  static constexpr int TTS_INFO = 2618;
  static constexpr int TTS_NOTICE = 2619;
  static constexpr int TTS_BACK_STATION = 2620;
  static constexpr int TTS_MEMBER = 2621;
  static constexpr int TTS_APPLY_LIST = 2622;
  static constexpr int TTS_EVENT = 2623;
  static constexpr int TTS_LOG = 2624;
  static constexpr int TTS_EXIT = 2625;
  static constexpr int TTS_MAIL = 2626;
  static constexpr int TTS_SEND_NOTICE = 2627;
  static constexpr int TTS_IMPEACH = 2628;
  static constexpr int TTS_OTHER_FACTION_INFO = 2629;
  static constexpr int TTS_FACTION_FUNCTION_EXPLAIN = 2632;
  static constexpr int TTS_FACTION_MANAGE = 2634;
  static constexpr int TTS_MEMBER_INFO = 2644;
  static constexpr int TTS_MEMBER_FRIEND = 2645;
  static constexpr int TTS_MEMBER_APPOINT = 2646;
  static constexpr int TTS_MEMBER_KICK = 2647;
  static constexpr int TTS_TIP_CONFIRM = 2657;
  static constexpr int TTS_SAY_NOTICE = 2666;
  static constexpr int TTS_SAY_MAIL = 2667;
  static constexpr int TTS_TIP_UP_CANCEL = 2668;
  static constexpr int TTS_TIP_CONFIRM_IMPEACH = 2669;
  static constexpr int TTS_TIP_CONFIRM_EXIT = 2672;
  static constexpr int TTS_TIP_NO_JURISDICTION = 2680;
  static constexpr int TTS_NO_APPLY = 2691;
  static constexpr int TTS_TIP_NOT_OPERATION_MYSELF = 2693;
  static constexpr int TTS_FACTION_WELFARE = 2833;
  static constexpr int TTS_FACTION_WELFARE_INFO = 2834;
  // A request FactionManager refused without sending, and an answer code the panel has no text
  // for: said, so the lock never ends in silence.
  static constexpr int TTS_REQUEST_NOT_SENT = 1984;
  static constexpr int TTS_REQUEST_FAILED = 1985;

  // --- Texts: the prompt (FactionPanelTips.cpp) ---------------------------------------------
  static constexpr int TTS_MENU_FACTION = 2601;
  static constexpr int TTS_MENU_FACTION_LIST = 2614;
  static constexpr int TTS_MENU_CREAT = 2630;
  static constexpr int TTS_TIP_DOUBLE = 2638;
  static constexpr int TTS_MENU_APPLY = 2640;
  static constexpr int TTS_MENU_MEMBER = 2641;
  static constexpr int TTS_MENU_APPOINT = 2648;
  static constexpr int TTS_MENU_OPERATION = 2649;
  static constexpr int TTS_OPERATION = 2818;
  static constexpr int TTS_TIP_NOT_NOTICE = 2829;

  // --- Texts: the paged lists (FactionPanelLists.cpp) ---------------------------------------
  static constexpr int TTS_NO_FACTION = 2615;
  static constexpr int TTS_TIP_NO_LOG = 2817;

  // --- Texts: founding and applying (FactionPanelFounding.cpp) ------------------------------
  static constexpr int TTS_APPLY_FULL = 2609;
  static constexpr int TTS_MEMBER_FULL = 2610;
  static constexpr int TTS_APPLY_NO_FACTION = 2611;
  static constexpr int TTS_SAME_NAME = 2612;
  static constexpr int TTS_APPLY_SUCCEED = 2613;
  static constexpr int TTS_TIP_CREAT = 2631;
  static constexpr int TTS_TIP_JOIN_FACTION_SUCCEED = 2686;
  static constexpr int TTS_CREATE_FACTION_SUCCEED = 2698;

  // --- Texts: results of management requests (FactionPanelResults.cpp) ---------------------
  static constexpr int TTS_TIP_APPOINT_SUCCEED_JOB_CHANGE = 2617;
  static constexpr int TTS_HAS_OTHER_MEMBER = 2633;
  static constexpr int TTS_CANNOT_IMPEACH_IN_ACTIVITY = 2639;
  static constexpr int TTS_CANNOT_APPOINT_IN_ACTIVITY = 2650;
  static constexpr int TTS_CANNOT_KICK_HAD_JOB = 2651;
  static constexpr int TTS_CANNOT_KICK_IN_ACTIVITY = 2652;
  static constexpr int TTS_CANNOT_QUIT_IN_ACTIVITY = 2653;
  static constexpr int TTS_TIP_IMPEACH_FAIL = 2670;
  static constexpr int TTS_TIP_IMPEACH_SUCCEED = 2671;
  static constexpr int TTS_TIP_ALTER_SUCCEED = 2673;
  static constexpr int TTS_TIP_SEND_SUCCEED = 2674;
  static constexpr int TTS_TIP_ALREADY_EXIT = 2676;
  static constexpr int TTS_TIP_KICK_SUCCEED = 2678;
  static constexpr int TTS_TIP_APPOINT_SUCCEED = 2679;
  static constexpr int TTS_CANNOT_AGREE_IN_ACTIVITY = 2685;
  static constexpr int TTS_TIP_JOB_FULL = 2687;
  static constexpr int TTS_NOT_MEMBER = 2688;
  static constexpr int TTS_JOIN_SUCCEED = 2689;
  static constexpr int TTS_ALREADY_INFACTION = 2690;
  static constexpr int TTS_TIP_ISKICKED = 2694;
  static constexpr int TTS_TIP_MEMBER_FULL = 2695;
  static constexpr int TTS_REFUSE_SUCCEED = 2815;
  static constexpr int TTS_YOU_APPOINTED = 2819;
  static constexpr int TTS_TIP_ALREADY_IN_YOUR_FACTION = 2830;
  static constexpr int TTS_TIP_CANNOT_LEAVE = 2835;

  // --- Texts: the entry texts (FactionPanelTexts.cpp) ---------------------------------------
  static constexpr int TTS_LEVEL = 1011;
  static constexpr int TTS_TOTAL_COMBAT = 1029;
  static constexpr int TTS_ONLINE = 1919;
  static constexpr int TTS_OFFLINE = 1920;
  static constexpr int TTS_CURRENT_STATE = 1921;
  static constexpr int TTS_LIST_FACTIONINFO = 2604;
  static constexpr int TTS_FACTIONFIGHT_RANK = 2654;
  static constexpr int TTS_FACTION_LEADER = 2655;
  static constexpr int TTS_FACTION_BOOM = 2656;
  static constexpr int TTS_FACTION_PEOPLE = 2658;
  static constexpr int TTS_FACTION_MAX_PEOPLE = 2659;
  static constexpr int TTS_FACTION_RANK = 2661;
  static constexpr int TTS_WEEK_MERIT = 2663;
  static constexpr int TTS_ALL_MERIT = 2664;
  static constexpr int TTS_PK_TIME = 2665;
  static constexpr int TTS_TIP_NULL = 2692;
  static constexpr int TTS_FACTION_UPGRADE_BOOM = 2831;
  static constexpr int TTS_FACTION_LEVEL_FULL = 2832;
  static constexpr int TTS_JION_LAST_FACTIONFIGHT_TIME = 2839;
  static constexpr int TTS_BLOODY_CURRANK = 2840;
  static constexpr int TTS_BLOODY_NORANK = 2841;

  // --- Texts: the double tap (FactionPanelActions.cpp) --------------------------------------
  static constexpr int TTS_INSUFFICIENT = 1508;
  static constexpr int TTS_SHORT_LEVEL = 2616;
  static constexpr int TTS_MANAGER_NOTICE = 2636;
  static constexpr int TTS_MANAGER_MAIL = 2637;
  static constexpr int TTS_TIP_NO_JURISDICTION_TO = 2675;
  static constexpr int TTS_TIP_NOT_IMPEACH_MYSELF = 2681;
  static constexpr int TTS_TIP_BANGZHU_NOT_MANAGER_MYSELF = 2682;
  static constexpr int TTS_TIP_NOT_MANAGER = 2684;
  static constexpr int TTS_AGREE_JOIN = 2813;
  static constexpr int TTS_REFUSE_JOIN = 2814;

  // --- Texts: station, renaming, invitations (FactionPanelStation.cpp) ----------------------
  static constexpr int TTS_CAN_NOT_NAVIGATE = 230;
  static constexpr int TTS_MY_FULL = 1915;
  static constexpr int TTS_OTHER_FULL = 1923;
  static constexpr int TTS_ALREADY_FRIEND = 1936;
  static constexpr int TTS_TIP_APPLY_SUCCEED = 1944;
  static constexpr int TTS_OTHER_APPLY_FULL = 1952;
  static constexpr int TTS_CHANGE_NAME_TWO_CONFIRM = 2606;
  static constexpr int TTS_TIP_TEAM_MEMBER_FALSE = 2808;
  static constexpr int TTS_CANCEL_CHANGE_NAME = 2822;
  static constexpr int TTS_CHANGE_NAME_SUCCEED = 2823;
  static constexpr int TTS_NAME_NOT_HANZI = 2824;
  static constexpr int TTS_NAME_OUT_OF_LENGHT = 2825;
  static constexpr int TTS_NAME_OUT_ITEM = 2826;
  static constexpr int TTS_CHANGE_NAME_FAIL = 2836;
  static constexpr int TTS_NAME_NOT_LEGAL = 2837;

  // --- Enumerations ----------------------------------------------------------------------------
  // The level shown (menuStage).
  enum class FactionMenu { FirstMenu = 0, SecondMenu = 1, ThirdMenu = 2, FourthMenu = 3 };
  // The first level outside a faction, by position.
  enum class FactionFirstBMenu { Create = 0, Apply = 1, Explain = 2 };
  // The first level inside a faction (kept in mfactionFirstAMenu in shown order).
  enum class FactionFirstAMenu {
    Info = 0,
    Notice = 1,
    Station = 2,
    Member = 3,
    Event = 4,
    Log = 5,
    Manage = 6,
    Exit = 7,
    FactionList = 8,
    Welfare = 9,
    Explain = 10
  };
  // A member's actions (kept in mMemberActions in shown order).
  enum class FactionMember { Info = 0, Friend = 1, Appoint = 2, Out = 3 };
  // The management entries (kept in mfactionSecondMenu in shown order).
  enum class FactionManage { Apply = 0, Mail = 1, SendNotice = 2, Impeach = 3, ChangeName = 4 };
  // An applicant's actions, by position.
  enum class FactionApply { ShowInfo = 0, Agree = 1, Resfuse = 2 };
  // The show parameter.
  enum class Menu { Menu = 0, Apply = 1 };
  // Where a rename stands: the host's dialog open, its name awaiting the second double tap,
  // the request sent. Only these steps take the dialog's and the server's answers.
  enum class RenameStep { None, Dialog, Confirm, Sent };

  // Pages of kPageSize that `count` entries fill (a partial page counts; 0 when empty).
  static int PageCount(int count);

  // --- Read-outs (tests) ---------------------------------------------------------------------
  FactionMenu Level() const { return menuStage; }
  int FirstIndex() const { return mFirstMenuIndex; }
  int SecondIndex() const { return mSecondMenuIndex; }
  int ThirdIndex() const { return mThirdMenuIndex; }
  int FourthIndex() const { return mFourthMenuIndex; }
  int CurrentPage() const { return mCurrentPage; }
  bool CanDouble() const { return mCanDouble; }
  bool BuiltForMember() const { return mJoinFaction; }
  bool Playing() const { return mPlaying; }
  std::int64_t CurrentRoleId() const { return mCurrentRoleId; }
  const std::vector<std::string>& MenuTexts() const { return mListMenuTxt; }
  const std::vector<std::string>& MenuTTS() const { return mListMenuTTS; }
  const std::vector<FactionFirstAMenu>& FirstEntries() const { return mfactionFirstAMenu; }
  const std::vector<FactionManage>& ManageEntries() const { return mfactionSecondMenu; }
  const std::vector<FactionMember>& MemberActions() const { return mMemberActions; }
  bool GridShown() const { return m_menus != nullptr && m_menus->ActiveSelf(); }
  bool ListShown() const { return m_list != nullptr && m_list->ActiveSelf(); }
  bool RecordShown() const { return m_button != nullptr && m_button->ActiveSelf(); }
  std::string InfoText() const;
  std::string TipText() const;

 protected:
  // --- Frame (FactionPanel.cpp): life cycle, openings, level builders, widgets, selection,
  // the up and down swipes, the lock and the announcements -----------------------------------
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  // Leaves the record button's uploads; the base leaves every other list joined on show and
  // gives the role's control back.
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void OnDestroyed() override;
  // The first level from scratch (the tree for the manager's FactionId).
  void initialize();
  // The applicants under Management directly (the reminder's shortcut).
  void applyInitialize();
  void onBackFirstMenu();
  void enterSecondMenu(bool isBack);
  void enterThirdMenu();
  void fill();
  void resetLabel();
  void showInfo();
  void OnSelect(int index);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnGetMyFactionInfo();
  // The information entry: the members first (OnGetFactionMember asks for the record then).
  void AskMyFactionInfo();
  // The first level's entries for the tree of mJoinFaction (mfactionFirstAMenu inside).
  void AddFirstLevel(bool withTexts);
  // The management entries the player's post allows, into mfactionSecondMenu (with texts).
  void AddManageEntries(bool withTexts);
  // A member's actions by the appoint and kick rules, into mMemberActions and the texts.
  void AddMemberActions();
  // One entry per faction level that opens living skills.
  void AddWelfareEntries();
  // The selected first-level entry inside a faction, the management entry at mSecondMenuIndex
  // and the member action at mThirdMenuIndex (false when the index is off its list).
  bool SelectedFirst(FactionFirstAMenu& entry) const;
  bool SelectedManage(FactionManage& entry) const;
  bool SelectedMemberAction(FactionMember& entry) const;
  // Inside a faction the selected first-level entry is this one.
  bool AtFirst(FactionFirstAMenu entry) const;
  // Inside a faction, level 3 under Manage on the applicant list.
  bool OnApplicantList() const;
  // The faction's record is shown: one line, no menu to walk.
  bool OnInfoLine() const;
  // The selected entry's index at the current level.
  int SelectedIndex() const;
  // Appends one entry (shown and spoken text) to the current level; a text id gives both.
  void AddEntry(int textId);
  void AddEntry(const std::string& shown, const std::string& spoken);
  void ClearEntries();
  // The player leads a team: the team's voice-chat panel comes back.
  static void ShowTeamChatIfLeader();
  // Stops the voice notice when it plays.
  void StopNotice();
  // Joins and leaves the record button's uploads (its clips go to this panel alone).
  void JoinUploads();
  void LeaveUploads();
  // The lock: the widget shown hidden and gestures off / the level's widget shown again and
  // gestures on.
  void Lock();
  void Unlock();
  // After a request: true when it went out; a request the manager refused is said
  // (TTS_REQUEST_NOT_SENT) and the lock ends.
  bool Sent(bool sent);
  // An answer code without a text while the panel waits: said (TTS_REQUEST_FAILED), the lock
  // ends.
  void UnknownAnswer();
  // A name chosen by another player, spoken with its pinyin and made safe for speech.
  static std::string SpokenName(const std::string& name, const std::string& pinyin);

  // --- Prompt (FactionPanelTips.cpp): the selected entry, after the level's title and the page
  // position on entering a level; the notice plays after the prompt on Notice ----------------
  void tips();
  // The title and page part that go before the entry (clears mFirstTime2 when used); false
  // when the level has no prompt (outside a faction at an unknown first-level position).
  bool TipPrefix(std::string& prefix);

  // --- Paged lists (FactionPanelLists.cpp): members, events, log, factions and applicants, ten a
  // page; paging; the lists' replies and refreshes -------------------------------------------
  void getMemberInfo();
  void getEventInfo();
  void getLogInfo();
  void getFactionInfo();
  void getApplyPlayerInfo();
  void resetMemberList();
  // The applicants from the manager into mApplyList and their page count.
  void FillApplyList();
  // Level 2's page for the first-level entry Member, Event, Log or FactionList (isBack: back up
  // from a member's actions), and outside a faction the faction list.
  void enterListPage(bool isBack);
  // Level 3's applicant page under Management.
  void enterApplyPage();
  // The list that pages at the current level and branch, as its page count (-1: none).
  int PagedListPageMax() const;
  // The page shown of the list paged at the current level rebuilt.
  void BuildPagedList();
  // One event or log record as an entry.
  void AddLogEntry(const FactionLogTo& record);
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnGetFactionMember();
  void OnGetFactionEvent();
  void OnGetFactionLog();
  void OnGetFactionLogTTSFinish();
  void OnGetFactionList(const std::vector<FactionInfoTo>& factions);
  void OnOtherKick(std::int64_t roleId);
  void OnApplicationsChange();
  void OnApply();
  void OnNoApply();
  // A member's post changed: another member's entry refreshed in place, the player's own post
  // handed to OnMyJobChange.
  void OnFactionMemberJobChange(std::int64_t id);

  // --- Founding and applying (FactionPanelFounding.cpp): the random names, the founding level's
  // left and right swipes, the founding, application and admission answers -------------------
  // 0: a fresh history; 1: the next name; -1: the previous one.
  void randomFactionName(int leftOrRight);
  // The quick left and right swipes (after the frame's duration and lock checks).
  void OnFoundingSwipe(const engine::Gesture& gesture);
  // A swipe up while a founding confirmation is pending: the confirmation withdrawn, the name
  // spoken again.
  void CancelFoundingConfirm();
  void OnCreateFaction(int result);
  void OnCreateFactionTTSFinish();
  void OnMyInfoChange();
  void OnJoinFactionTTSFinish();
  void OnApplyFaction(int result);
  void OnApplyFactionTTSFinish();

  // --- Results of management requests (FactionPanelResults.cpp): each announces its code and
  // gives the menu back in its finish step; a code without a text goes to UnknownAnswer --------
  void OnQuit(int result);
  void OnQuitTTSFinish(bool quitSucceeded);
  void OnImpeach(int result);
  void OnSetJob(int result);
  void OnAgreeApplication(int state);
  void OnDisagreeApplication(int state);
  void OnMyKickMember(int result);
  void OnIsKicked();
  void OnKickOutTTSFinish();
  // The player's own post changed while no request of the panel is announced.
  void OnMyJobChange();
  // A recorded clip's file id: sent as the voice notice or the faction mail.
  void OnUpload(const std::string& url);
  void OnPlaySucceed(const std::string& url);
  void OnPlayFail(const std::string& url);
  // Announces a result whose flag lasts until its speech has ended: the flag is cleared then
  // also when the panel has closed meanwhile (it must not outlive the announcement), `then`
  // runs only while the panel shows.
  void AnnounceClearing(bool& flag, const std::string& shown, const std::string& spoken,
                        std::function<void()> then);

  // --- Entry texts (FactionPanelTexts.cpp) --------------------------------------------------
  std::string getOneMemberInfo(const FactionMemberInfoTo& memberInfo, bool isTTS) const;
  std::string getMyFactionInfo(const FactionInfoTo& factionInfo, bool isTTS) const;
  void getOneFactionInfo(const FactionInfoTo& info);
  void getOneApplyPlayerInfo(int index);

  // --- Double tap and the fourth level (FactionPanelActions.cpp): a member's action is the one
  // SelectedMemberAction names, never its position; a request is Lock() then Sent(request) ----
  void OnDoubleTap();
  void enterFourthMenu();
  // Refuses with text N: its shown text in txt_tip, its spoken text said; nothing is sent.
  void Refuse(int textId);
  void Refuse(const std::string& shown, const std::string& spoken);
  // Opens the combat details of that role as a child panel.
  void OpenCombatPanel(std::int64_t roleId);
  // The member, the applicant and the faction selected (page offset counted); 0 / null off the
  // list.
  std::int64_t SelectedMember() const;
  std::int64_t SelectedApplicant() const;
  const FactionInfoTo* SelectedFaction() const;
  // The double tap by tree and level (the selected first-level entry given inside a faction).
  void DoubleTapOutside();
  void DoubleTapFounding();
  void DoubleTapFirst(FactionFirstAMenu first);
  void DoubleTapSecond(FactionFirstAMenu first);
  void DoubleTapManage();
  void DoubleTapThird(FactionFirstAMenu first);
  void DoubleTapMemberAction();
  void DoubleTapFourth(FactionFirstAMenu first);
  // Inside a faction, the management entry Apply is the one chosen (levels 3 and 4).
  bool UnderApply() const;
  // Whether the player may appoint mCurrentRoleId: 0 when allowed, else the refusal's text.
  int AppointRefusal() const;
  // The posts offered on the fourth level under Appoint, in shown order (each row's
  // factionJob): the double tap sends the listed post, never one counted from the position.
  std::vector<int> mAppointJobs;
  // The post of the appointment sent last (-1: none); its answer names it.
  int mAppointJob = -1;

  // --- Station, renaming, invitations, notice and idle repeat (FactionPanelStation.cpp): the
  // rename moves mRenameStep (Dialog when the host's dialog opens, Confirm once its name is
  // asked about, Sent with the request, None when it ends) -----------------------------------
  void GoToStation();
  void OnNavigationFinishedStart();
  void OnNavigationFinishedEnd();
  void OnNavigationCancelStart();
  void OnNavigationCancelEnd();
  // The double tap on the management entry ChangeName.
  void ChangeName();
  void OnCancelChangeFactionName();
  void OnChangeFactionName(int result);
  void OnChangeFactionName2(const std::string& name);
  void OnInviteResult(int result);
  void OnFactionNoticeChange() {}
  // The finish step of the prompt on Notice: the voice notice plays, or TTS_TIP_NOT_NOTICE.
  void OnNoticeTTSFinish();
  // The idle repeat (the base calls RepeatTip after the quiet, while TipRepeats holds).
  void RepeatTip() override;
  bool TipRepeats() const override;
  // The rename question: TTS_CHANGE_NAME_TWO_CONFIRM with newName.
  TTSInfoPtr AskRename();
  // A name from the dialog awaits the second double tap.
  bool RenameAsked() const;
  // The rename token's name as spoken (its item row's name and pinyin).
  static std::string RenameTokenName();
  // The navigation events are this panel's only while its own walk to the station runs (from
  // GoToStation until its arrival or cancel): another walk ending under the panel closes
  // nothing.
  bool mStationWalk = false;

  // --- State ---------------------------------------------------------------------------------
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  std::vector<std::int64_t> mApplyList;
  std::vector<std::int64_t> mMemberList;
  std::vector<FactionLogTo> mFactionEvent;
  std::vector<FactionLogTo> mFactionLog;
  std::vector<FactionFirstAMenu> mfactionFirstAMenu;
  std::vector<FactionManage> mfactionSecondMenu;
  // The actions of the member whose actions are open, in shown order.
  std::vector<FactionMember> mMemberActions;
  std::vector<std::string> mNameList;
  std::vector<std::string> mNamePinYinTTSList;
  FactionMenu menuStage = FactionMenu::FirstMenu;
  int mFirstMenuIndex = 0;
  int mSecondMenuIndex = 0;
  int mThirdMenuIndex = 0;
  int mFourthMenuIndex = 0;
  int mCurrentPage = 0;
  int mFactionListPageMax = 0;
  int mMemberListPageMax = 0;
  int mEventListPageMax = 0;
  int mLogListPageMax = 0;
  int mApplyPlayerListPageMax = 0;
  std::int64_t mCurrentRoleId = 0;
  bool isNeedReset = false;
  bool mJoinFaction = false;
  bool mCreat = false;
  bool mAgreeApply = false;
  bool mCreateFaction = false;
  // The information entry asked for the member list first: the record's member count is the
  // count of the members the list reads, so they are held before the record is spoken.
  bool mMembersForInfo = false;
  bool mPlaying = false;
  bool mNavCanceled = false;
  bool mTwoConfirm = false;
  bool mImpeach = false;
  bool mMySetJob = false;
  RenameStep mRenameStep = RenameStep::None;
  std::string newName;
  bool mFirstTime = true;
  bool mFirstTime2 = true;
  bool mCanDouble = true;
  // The record button "m_button/btn_record" and the panel's subscription to its uploads.
  shell::RecordButton mRecordButton;

  engine::SceneObject* m_button = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
};

}  // namespace faction
