#pragma once
// FriendPanel: the spoken friends menu. Four levels, walked with gestures while every entry is
// spoken: the first level offers the friend list, the ways of adding friends (recommendations,
// the shake match, the search by role id, the applications received) and the black list; a
// chosen friend's menu offers his voice messages, a team invitation or application, his details,
// a duel, deletion and, for the spouse, the couple's interactions.
//
// Opened by name "FriendPanel" as a child panel with a Menu parameter: Menu from the main menu's
// social entry and the shortcuts, Message and Apply from the reminder panel. A level's entries
// are two parallel text lists (shown and spoken); a level shows them on the grid (TouchMenu) or
// on the bar list (TouchList, 10 bars a page; a bar shows its text up to the first "|").
//
// From a request until the speech that announces its answer the panel hides its grid and
// ignores double taps and up and down swipes (mCanDouble, the lock). The lock always ends: on
// the answer, on a request FriendManager refused without sending (spoken, the menu comes back),
// on an answer code the panel does not know, and after kReplyWaitSeconds without an answer; a
// playback that never starts ends it too. Swipes longer than cfg::Consts TOUCH_MIN_TIME are
// ignored; a swipe down closes every panel from every level.
//
// Sources by concern: FriendPanel.cpp the frame (openings, level builders, fill, tips, the idle
// repeat, selection, swipes, show and hide), FriendPanelLists.cpp the player lists, the spoken
// player entries and paging, FriendPanelActions.cpp the double tap, the answers and the search
// by role id, FriendPanelMessages.cpp the private voice messages, FriendPanelShake.cpp the shake
// match. Private chats are the chat manager's, asked through the hub (hub::ISocial); the team
// through TeamMgr. Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/TTSInfo.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "features/social/friends/FriendMsg.h"
#include "hub/ISocial.h"
#include "shell/RecordButton.h"
#include "shell/SpokenPanel.h"

class Audio;

namespace social {

class FriendPanel : public shell::SpokenPanel {
 public:
  using Friend = friend_::msg::Friend;
  static constexpr const char* kName = "FriendPanel";
  // Child panels opened by name.
  static constexpr const char* kCombatPanel = "OtherRoleCombatPanel";
  static constexpr const char* kSpousePanel = "SpousePanel";
  static constexpr const char* kTeamChatPanel = "TeamChatPanel";
  // A request's answer awaited longer than this gives the menu back (the connection's own wait
  // gives up first and closes all panels; this one is the panel's last resort).
  static constexpr double kReplyWaitSeconds = 12.5;
  // Bars on one page of the bar list.
  static constexpr int kPageSize = 10;
  // The shake-match routine's name.
  static constexpr const char* kMatchRoutine = "match";

  // --- Texts: the frame and the menu tree ---------------------------------------------------
  static constexpr int TTS_LEVEL = 1011;
  static constexpr int TTS_FRIEND_LIST = 1901;
  static constexpr int TTS_RECOMMEND_LIST = 1902;
  static constexpr int TTS_APPLY_LIST = 1903;
  static constexpr int TTS_APPLY_FRIEND = 1904;
  static constexpr int TTS_SHOW_DETAIL = 1905;
  static constexpr int TTS_INVATE_TEAM = 1906;
  static constexpr int TTS_APPLY_TEAM = 1907;
  static constexpr int TTS_FRIEND_MENU = 1908;
  static constexpr int TTS_ADD_FRIEND = 1909;
  static constexpr int TTS_MESSAGE = 1910;
  static constexpr int TTS_DELETE_FRIEND = 1911;
  static constexpr int TTS_FIGHT = 1912;
  static constexpr int TTS_AGREE_APPLY = 1913;
  static constexpr int TTS_REFUSE_APPLY = 1914;
  static constexpr int TTS_NULL_FRIEND = 1916;
  static constexpr int TTS_NULL_RECOMMEND = 1917;
  static constexpr int TTS_NULL_APPLY = 1918;
  static constexpr int TTS_TIP_FOR_MESSAGE = 1928;
  static constexpr int TTS_TIP_CONFIRM_DELETE = 1929;
  static constexpr int TTS_ACCURATE_SEARCH = 1930;
  static constexpr int TTS_YOUR_FRIEND_LIST = 1931;
  static constexpr int TTS_YOUR_CAN_FRIEND_LIST = 1932;
  static constexpr int TTS_BLACK_LIST = 1954;
  static constexpr int TTS_CANCEL_BLACK = 1955;
  static constexpr int TTS_SHAKE = 1962;
  static constexpr int TTS_WANT_TO_FRIEND_LIST = 1965;
  static constexpr int TTS_TIP_NULL_FACTION = 1974;
  static constexpr int TTS_TIP_INVITE_TEAM = 3630;
  static constexpr int TTS_TIP_APPLY_TEAM = 3631;
  static constexpr int TTS_INTERACTION = 8501;
  // --- Texts: actions and answers -------------------------------------------------------------
  static constexpr int TTS_MY_FULL = 1915;
  static constexpr int TTS_OTHER_FULL = 1923;
  static constexpr int TTS_TIP_YOURTEAM_FULL = 1925;
  static constexpr int TTS_TIP_REMOVE_BLACK_SUCCEED = 1926;
  static constexpr int TTS_YOU_HAVE_TEAM = 1927;
  static constexpr int TTS_FRIEND_NOT_ONLINE = 1933;
  static constexpr int TTS_ALREADY_FRIEND = 1936;
  static constexpr int TTS_TIP_ROLEID_NOT_EXIST = 1938;
  static constexpr int TTS_TIP_SEARCH_SUCCEED = 1939;
  static constexpr int TTS_TIP_DOUBLE_APPLY = 1940;
  static constexpr int TTS_TIP_APPLY_SUCCEED = 1944;
  static constexpr int TTS_TIP_AGREE_SUCCEED = 1945;
  static constexpr int TTS_TIP_REFUSE_SUCCEED = 1946;
  static constexpr int TTS_TIP_REMOVE_SUCCEED = 1947;
  static constexpr int TTS_OTHER_APPLY_FULL = 1952;
  static constexpr int TTS_TIP_FIGHT_APPLY_SEND = 1957;
  static constexpr int TTS_NOT_BLACK = 1964;
  static constexpr int TTS_TIP_NOT_ONLINE = 1966;
  static constexpr int TTS_TIP_INTEAM = 1967;
  static constexpr int TTS_TIP_NOT_FRIEND = 1968;
  static constexpr int TTS_TIP_INTASK = 1969;
  static constexpr int TTS_TIP_INACTIVITY = 1970;
  static constexpr int TTS_TIP_INBATTLE = 1971;
  static constexpr int TTS_TIP_ROLEID_IS_NOT_MYSELF = 1975;
  static constexpr int TTS_TIP_TEAM_NOT_EXIST = 1978;
  static constexpr int TTS_TIP_IN_YOUR_TEAM = 1979;
  static constexpr int TTS_SELF_IN_TEAM = 1980;
  static constexpr int TTS_SELF_IN_BATTLE = 1981;
  static constexpr int TTS_SELF_IN_TASK = 1982;
  static constexpr int TTS_SELF_IN_ACTIVITY = 1983;
  static constexpr int APPLY_TEAM = 2042;
  static constexpr int TTS_TEAM_FULL = 2049;
  // A request FriendManager refused without sending, an answer code the panel does not know,
  // and an answer that did not come in time: said, so the lock never ends in silence.
  static constexpr int TTS_FRIEND_REQUEST_NOT_SENT = 1984;
  static constexpr int TTS_FRIEND_REQUEST_FAILED = 1985;
  static constexpr int TTS_FRIEND_NO_REPLY = 1986;
  // --- Texts: private voice messages -----------------------------------------------------------
  static constexpr int TTS_PLAY_FAIL = 1924;
  static constexpr int TTS_NO_MESSAGE = 1937;
  static constexpr int TTS_TIP_SEND_SUCCEED = 1941;
  static constexpr int TTS_TIP_MESSAGE_FULL = 1942;
  static constexpr int TTS_MESSAGE_SUFFIX = 1951;
  // --- Texts: the shake match ------------------------------------------------------------------
  static constexpr int TTS_TIP_PLEASE_SHAKE = 1956;
  static constexpr int TTS_TIP_START_MATCHING = 1959;
  static constexpr int TTS_TIP_MATCHING_SUCCEED = 1960;
  static constexpr int TTS_TIP_MATCHING_FAIL = 1961;
  static constexpr int TTS_TIP_MATCHING = 1972;
  static constexpr int TTS_TIP_NEXT_MATCH = 1973;
  static constexpr int TTS_TIP_WAIT_TO_SHAKE = 1977;

  // --- Enumerations ----------------------------------------------------------------------------
  enum class FriendMenu { FirstMenu = 0, SecondMenu = 1, ThirdMenu = 2, FourthMenu = 3 };
  enum class FriendFirstMenu { FriendList = 0, AddFriend = 1, BlackList = 2 };
  enum class FriendAddMenu { SyetemRecommend = 0, Shake = 1, Search = 2, ApplyList = 3 };
  enum class FriendOperationMenu {
    Message = 0,
    InviteTeam = 1,
    ApplyTeam = 2,
    ShowForce = 3,
    Fight = 4,
    Delete = 5,
    Interaction = 6
  };
  enum class PlayerMenu { ShowForce = 0, ApplyOrCancel = 1 };
  enum class ListType { Friend = 0, Recommend = 1, Apply = 2, Black = 3 };
  enum class MatchType { Other = 0, Wait = 1, Matching = 2, Succeed = 3 };
  // The opening parameter.
  enum class Menu { Menu = 0, Message = 1, Apply = 2 };

  // Pages of 10 that `count` entries fill (a partial page counts; 0 when empty).
  static int PageCount(int count);

  // --- Read-outs (tests) ---------------------------------------------------------------------
  FriendMenu Level() const { return menuStage; }
  int FirstIndex() const { return mFirstMenuIndex; }
  int SecondIndex() const { return mSecondMenuIndex; }
  int ThirdIndex() const { return mThirdMenuIndex; }
  int FourthIndex() const { return mFourthMenuIndex; }
  int CurrentPage() const { return mCurrentPage; }
  MatchType Match() const { return mMatchType; }
  bool CanDouble() const { return mCanDouble; }
  std::int64_t CurrentFriendId() const { return mCurrentFriendId; }
  const std::vector<std::string>& MenuTexts() const { return mListMenuTxt; }
  const std::vector<std::string>& MenuTTS() const { return mListMenuTTS; }
  const std::vector<FriendOperationMenu>& OperationList() const { return mFriendOperationList; }
  bool GridShown() const { return m_menus != nullptr && m_menus->ActiveSelf(); }
  bool ListShown() const { return m_list != nullptr && m_list->ActiveSelf(); }
  bool ChatAreaShown() const { return m_chat != nullptr && m_chat->ActiveSelf(); }
  std::string InfoText() const;
  std::string TipText() const;

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void RepeatTip() override;
  bool TipRepeats() const override;

  // --- Frame (FriendPanel.cpp) ---------------------------------------------------------------
  void initialize();
  void tipInitialize();
  void applyInitialize();
  // The steps the three openings share.
  void PrepareOpening();
  void onBackFirstMenu();
  void enterSecondMenu(bool isBack);
  void enterThirdMenu(bool isBack);
  void enterFourthMenu();
  void resetLabel();
  void fill();
  void tips();
  void showPlayerInfo();
  void OnSelect(int index);
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnSwipeDown() override;
  void OnStepBack() override;
  // The chosen friend's menu (level 3 of the friend list) into the text lists and
  // mFriendOperationList.
  void AddFriendOperations();
  // Ends a running shake match: mMatchType Other, mShakeFriend forgotten, the speech and the
  // routine stopped, the matching sound stopped.
  void StopMatch();
  // The same without stopping the speech (a hide: the line said may be another panel's).
  void EndMatch();
  // The selected entry's index at the current level.
  int SelectedIndex() const;
  // The action of the chosen friend's menu entry selected at level 3 (none off that menu).
  std::optional<FriendOperationMenu> ChosenOperation() const;
  // Appends one entry (shown and spoken text) to the current level; a text id gives both.
  void AddEntry(int textId);
  void AddEntry(const std::string& shown, const std::string& spoken);
  void ClearEntries();
  // Joins and leaves the uploads of the record button's own control (its clips go to this
  // panel alone).
  void JoinUploads();
  void LeaveUploads();
  void OnDestroyed() override;

  // A name chosen by another player, spoken with its pinyin and made safe for speech.
  static std::string SpokenName(const std::string& name, const std::string& pinyin);

  // --- Lists and paging (FriendPanelLists.cpp) ----------------------------------------------
  void getPlayerInfo(ListType type);
  void getOnePlayerInfo(const Friend& one);
  void resetAllFriendList();
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnApplyListChanged();
  void OnRecommendListChanged();
  void OnOtherRemoveResult(std::int64_t friendId);
  // The list read at the current level and branch, its page count, and null/0 elsewhere.
  int CurrentListPageMax() const;
  // After a page turn: the page of the bar list shown rebuilt, its level's index zeroed.
  void RebuildPage();

  // --- Actions and answers (FriendPanelActions.cpp) -----------------------------------------
  void OnDoubleTap();
  // Applying to a player (found, matched or recommended).
  void ApplyTo(const Friend& player);
  void OpenCombatPanel(std::int64_t roleId);
  void InviteTeamEntry();
  void ApplyTeamEntry();
  // Locks, starts the reply wait and answers whether the request went out; a request the
  // manager refused is spoken (TTS_FRIEND_REQUEST_NOT_SENT) and the lock ends.
  bool Lock();
  bool Sent(bool sent);
  void Unlock(bool showGrid);
  void OnReplyTimeout();
  void OnInviteResult(int result);
  void OnInviteTTSFinish();
  void OnAcceptResult(int result);
  void OnRefuseResult();
  void OnAcceptAndRefuseTTSFinish();
  void OnYouRemoveResult(std::int64_t friendId);
  void OnRemoveTTSFinish();
  void OnRemoveBlack(std::int64_t roleId);
  void OnSFriendPk(int result);
  void OnPKTipTTSFinish();
  void OnApplyTeam(int result);
  void OnStartSearch(std::int64_t roleId);
  void OnCancelSearch();
  void OnSearchFriendId(const friend_::msg::SSearchFriendId& msg);
  // The found player's entry (the only one of the search level).
  void AddSearchEntry();
  // The text of an answer code of a duel request (0: none).
  static int PkResultText(int result);
  // The current level shows its entries on the grid (where an unlock shows it again).
  bool GridLevel() const;
  // An answer code the panel does not know, while it waits: said, and the lock ends.
  void UnknownAnswer();
  // The search dialog's end without a found player: the ways of adding friends again.
  void EndSearch();

  // --- Private voice messages (FriendPanelMessages.cpp) -------------------------------------
  // The message level (enterFourthMenu for the action Message).
  void enterMessageLevel();
  void getMessageInfo();
  void RebuildMessages();
  void playMessageContent();
  bool AtMessageLevel() const;
  void OnPlaySucceed(const std::string& url);
  void OnPlayFail(const std::string& url);
  void OnPlayFailTTSFinish();
  void OnUpload(const std::string& url);
  void OnPrivateChatResult(int result);
  void OnPrivateChatChanged(const hub::ISocial::PrivateChat& chat);
  void OnRemoveFriendChat(std::int64_t sendId);
  // A message of this level is playing now.
  bool PlayingHere() const;
  void ShowChatArea(bool shown);
  // The listing again after a playback: rebuilt, record area and bar list shown, unlocked, said.
  void ShowMessageList();
  // A playback that failed or never started: said (TTS_PLAY_FAIL), then the list comes back.
  void PlaybackFailed();
  // The chosen friend is gone: back to the friend list (level 1 without friends), unlocked.
  void LeaveForLostFriend();
  // The pending playback wait (DelayCall id, 0 when none).
  int mPlayWait = 0;

  // --- The shake match (FriendPanelShake.cpp) -----------------------------------------------
  // The shake level (enterThirdMenu for Shake).
  void enterShakeLevel();
  void OnShake();
  engine::Routine match();
  void OnSShakeFriend(const Friend& friend_);
  // The waiting window is open, and the whole seconds left in it.
  bool ShakeWindowOpen() const;
  int ShakeSecondsLeft() const;
  std::string WaitNotice() const;
  // The success entry's texts (withLevel: the rebuilt form that speaks the level).
  void SetSucceedEntry(bool withLevel);
  bool AtShakeLevel() const;
  // The level's one entry of that text.
  void SetShakeEntry(int textId);
  // The matching sound, made anew when the audio engine has taken the kept one back.
  Audio* MatchingSound();
  // A match that got no answer: the matching sound stops, the entry and state change, the notice
  // is said and the guided shake's lock ends.
  void EndShakeMatch(MatchType state, int entryId, int noticeId);
  void EndShakeLock();
  // The matching sound kept alive (mMatchingAudio is its pointer), the pending reply wait
  // (DelayCall id, 0 when none), and whether the running match locked the panel (a guided shake).
  std::shared_ptr<Audio> mMatchingAudioHold;
  int mShakeReplyWait = 0;
  bool mShakeLocked = false;

  // --- State ---------------------------------------------------------------------------------
  std::vector<std::string> mListMenuTxt;
  std::vector<std::string> mListMenuTTS;
  std::vector<hub::ISocial::PrivateChat> mFriendChats;
  std::vector<Friend> mAllBlackList;
  std::vector<Friend> mAllListFriend;
  std::vector<FriendOperationMenu> mFriendOperationList;
  FriendMenu menuStage = FriendMenu::FirstMenu;
  MatchType mMatchType = MatchType::Other;
  int mFirstMenuIndex = 0;
  int mSecondMenuIndex = 0;
  int mThirdMenuIndex = 0;
  int mFourthMenuIndex = 0;
  int mCurrentPage = 0;
  int mFriendListPageMax = 0;
  int mApplyListPageMax = 0;
  int mRecommendListPageMax = 0;
  int mMessageListPageMax = 0;
  int mBlackListPageMax = 0;
  std::int64_t mCurrentFriendId = 0;
  bool isNeedReset = false;
  bool mCanDouble = true;
  bool mListenOver = true;
  bool mSearchOver = true;
  std::optional<Friend> mShakeFriend;
  std::optional<Friend> mSearchFriend;
  std::optional<Friend> mFriend;
  // The black-listed player chosen at level 2 of the black list.
  std::optional<Friend> mBlackFriend;
  std::optional<hub::ISocial::PrivateChat> mCurrentChat;
  Audio* mMatchingAudio = nullptr;
  bool mFirstTime = true;
  bool mFirstTime2 = true;
  // Real-time seconds of the last shake request (the largest float before the first).
  float mMatchTime = 3.4028235e38f;
  // The pending reply wait (DelayCall id, 0 when none).
  int mReplyWait = 0;
  // The record button "m_chat/btn_chat" and the panel's subscription to its uploads.
  shell::RecordButton mRecordButton;

  engine::SceneObject* m_info = nullptr;
  engine::SceneObject* txt_info = nullptr;
  engine::SceneObject* txt_tip = nullptr;
  engine::SceneObject* m_chat = nullptr;
};

}  // namespace social
