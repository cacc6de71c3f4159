#pragma once
// InsMainPanel: the spoken menu of the instance-type maps (training, chapter, faction station,
// faction fight, grab, hot spring, the cannibal contest's preparation and contest). The base
// screen opens it with a long tap. One panel serves all these maps: on every show, and when the
// state behind an entry changes, it builds its entries from the map type, the map and what the
// other features answer through the hub (team, faction post and quiz, fight stage, hot-spring
// settings, opened functions), puts them on the 3 x 4 grid and speaks the selected entry with
// a short piece of live information (time left, level needed, ban state, spot counts, what
// leaving means).
//
// A double tap acts on the entry: it opens a child panel by name, asks a feature through the
// hub, opens a bar list (hot-spring battle and interaction records, the contest's teams, ten
// bars a page) or the own team's member grid, or asks to confirm leaving or using an item. The
// panel owns no protocol; the features' replies come as hub events. While it waits for a reply
// (stages LeaveMap, IntoMap, InBattleIng, LeavePrepare) it is silent and ignores swipes and
// double taps; every such wait ends: with the reply, the map change, the closing of all panels,
// or else with a spoken line and the menu again (a request not sent, a reply outside the known
// values, no reply within kReplyWaitSeconds).
//
// Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "hub/IActivities.h"
#include "hub/IChallenges.h"
#include "shell/SpokenPanel.h"
#include "ui/TouchList.h"

namespace world_menus {

class InsMainPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "InsMainPanel";

  enum class Stage {
    Menu = 0,
    LeaveMap = 1,
    BattleRecord = 2,
    InterRecord = 3,
    IntoMap = 4,
    TeamList = 5,
    MyTeamInfo = 6,
    LeaveShiRenGu = 7,
    InBattleIng = 8,
    LeaveCannibalPrepare = 9,
    LeavePrepare = 10,
    ExitIng = 11,
    SpringStage = 12,
  };
  enum class Menu {
    Team = 0,
    Task = 1,
    Exit = 2,
    Info = 3,
    FactionAnswer = 4,
    FightInfo = 5,
    RoleList = 6,
    NowResult = 7,
    Sky = 8,
    Allpollute = 9,
    Milk = 10,
    BattleRecord = 11,
    InterRecord = 12,
    LeaveSpring = 13,
    Into = 14,
    Into2 = 15,
    Into3 = 16,
    Into4 = 17,
    Into5 = 18,
    Time = 19,
    MyTeam = 20,
    ZhenFa = 21,
    TeamList = 22,
    LeaveShiRenGu = 23,
    ResidueTime = 24,
    FactionZhunbeiTime = 25,
    BannedChat = 26,
    SpringNowTime = 27,
  };

  static constexpr int MENU_LEVEL = 0;
  static constexpr int MEMBER_LEVEL = 3;
  // A wait for a reply that never comes ends after this many seconds of real time.
  static constexpr double kReplyWaitSeconds = 12.1;

  // --- Texts -------------------------------------------------------------------------------
  static constexpr int TTS_MENU_TASK = 114;
  static constexpr int TTS_MENU_TEAM = 131;
  static constexpr int TTS_MENU_EXIT = 149;
  static constexpr int TTS_INS = 150;
  static constexpr int TTS_MONSTER_INFO = 151;
  static constexpr int TTS_FACTION_CHAT = 152;
  static constexpr int TTS_FACTION_ANSWER = 153;
  static constexpr int TTS_FACTION_FIGHT_INFO = 159;
  static constexpr int TTS_NOT_LEVEL = 531;
  static constexpr int TTS_TEAM_MEMBER_NOT_LEVEL = 532;
  static constexpr int TTS_INTO_LEVEL = 533;
  static constexpr int TTS_MAX_LEVEL = 534;
  static constexpr int TTS_MENU_TEAM_INFO_LIST = 2426;
  static constexpr int TTS_MENU_LEVEL = 2433;
  static constexpr int TTS_MENU_CAPACITY = 2434;
  static constexpr int TTS_TIP_CONFIRM_QUIT = 3020;
  static constexpr int TTS_CHAPTER_NO_LEADER = 3203;
  static constexpr int TTS_TIP_CONFIRM_QUIT_STATION = 3305;
  static constexpr int TTS_TIP_DRIANK_IN_TEAM = 3375;
  static constexpr int TTS_LEADER = 3652;
  static constexpr int TTS_FACTION_FIGHT_TIME = 3780;
  static constexpr int TTS_GRAB_ONE_STAR_MONSTER = 3812;
  static constexpr int TTS_GRAB_TWO_STAR_MONSTER = 3813;
  static constexpr int TTS_GRAB_RESIDUE_TIMES = 3816;
  static constexpr int TTS_GRAB_NO_MONSTER = 3823;
  static constexpr int TTS_INTO = 3828;
  static constexpr int TTS_INTO_SHENCHU = 3832;
  static constexpr int TTS_JINRU = 3833;
  static constexpr int TTS_INTO_GAOCHU = 3834;
  static constexpr int TTS_INTO_HELL = 3835;
  static constexpr int TTS_INTO_AMANO = 3836;
  static constexpr int TTS_INTO_MARSH = 3837;
  static constexpr int TTS_ROLE_LIST = 5901;
  static constexpr int TTS_NOW_RESULT = 5902;
  static constexpr int TTS_BATTLE_RECORD = 5903;
  static constexpr int TTS_LEAVE_SPRING = 5904;
  static constexpr int TTS_IN_BATTLE = 5915;
  static constexpr int TTS_CLOSED = 5916;
  static constexpr int TTS_RESULT = 5917;
  static constexpr int TTS_NOT_JIANGLI = 5929;
  static constexpr int TTS_NO_RECORD = 5935;
  static constexpr int TTS_CHALLENGE = 5936;
  static constexpr int TTS_BE_CHALLENGE = 5937;
  static constexpr int TTS_WIN = 5938;
  static constexpr int TTS_LOSE = 5939;
  static constexpr int TTS_RECPRD_NUM = 5940;
  static constexpr int TTS_SPRING_NOW_TIME = 5942;
  static constexpr int TTS_NO_ITEM = 5958;
  static constexpr int TTS_SKY = 5962;
  static constexpr int TTS_ALLPOLLUTE = 5963;
  static constexpr int TTS_MILK = 5964;
  static constexpr int TTS_CONFIRM_SKY = 5965;
  static constexpr int TTS_SKY_SUCCESS = 5966;
  static constexpr int TTS_CONFIRM_ALLPOLLUTE = 5969;
  static constexpr int TTS_ALLPOLLUTE_SUCCESS = 5970;
  static constexpr int TTS_CONRIRM_MYMILK = 5971;
  static constexpr int TTS_MYMILK_SUCCESS = 5972;
  static constexpr int TTS_INTER_RECORD = 5994;
  static constexpr int TTS_NO_INTER_RECORD = 5995;
  static constexpr int TTS_MY_TO_OPP_INTER = 5996;
  static constexpr int TTS_OPP_TO_MY_RECORD = 5997;
  static constexpr int TTS_MY_INTER_ALL = 5998;
  static constexpr int TTS_MY_TO_EMPTY_INTER = 5999;
  static constexpr int TTS_TIME = 6804;
  static constexpr int TTS_SHIRENGU_BEGIN_TIME = 6805;
  static constexpr int TTS_MY_TEAM = 6806;
  static constexpr int TTS_TEAM_LIST = 6807;
  static constexpr int TTS_LEAVE_SHIRENGU = 6808;
  static constexpr int TTS_RESIDUE_TIME = 6809;
  static constexpr int TTS_NO_TEAM_LEADER = 6902;
  static constexpr int TTS_TEAM_INFO = 6905;
  static constexpr int TTS_TEAM_INFO_TWO = 6906;
  static constexpr int TTS_TEAM_INFO_THREE = 6907;
  static constexpr int TTS_SHENGYU_SHIJIAN = 6908;
  static constexpr int TTS_IN_BATTLE_SHIRENGU = 6909;
  static constexpr int TTS_NO_TEAM = 6911;
  static constexpr int TTS_LEAVE_CANNIBAL_PREPARE = 6913;
  static constexpr int TTS_LEAVE_CANNIBAL_CONTEST = 6914;
  static constexpr int TTS_NO_SELF = 6915;
  static constexpr int TTS_OTHER_LEAVE = 6916;
  static constexpr int TTS_OTHER_IN_BATTLE = 6917;
  static constexpr int TTS_LEADER_LEAVE = 6924;
  static constexpr int TTS_MEMBER_LEAVE = 6925;
  static constexpr int TTS_YET_IN_BATTLE = 6936;
  static constexpr int TTS_NO_ACTIVITY_TIME = 6937;
  static constexpr int TTS_NO_PREPAER_TIME = 6938;
  static constexpr int TTS_NO_ACTIVITY_TIME_LEAVE = 6939;
  static constexpr int TTS_NOT_HAVE_NOW_TEAM = 6940;
  static constexpr int TTS_ZONG_JIFEN = 6941;
  static constexpr int TTS_IN_BATTLE_CANNIBAL = 6942;
  // The end of a wait that got no usable answer, a use that did not happen, an empty team.
  static constexpr int TTS_NO_REPLY = 6990;
  static constexpr int TTS_USE_FAILED = 6991;
  static constexpr int TTS_NO_TEAM_MEMBER = 6992;
  static constexpr int TTS_MENU_CHATBANNED = 7001;
  static constexpr int TTS_BANNED_MEMBER_SAY = 7002;
  static constexpr int TTS_TIP_NOT_INFACTION = 7003;
  static constexpr int TTS_TIP_NOT_BANNEDJOB = 7004;
  static constexpr int TTS_OPEN = 7006;
  static constexpr int TTS_NO_OPEN = 7005;
  static constexpr int TTS_EXIT = 7007;
  static constexpr int TTS_ALLOW_MEMBER_SAY = 7008;
  static constexpr int TTS_ZHENFA = 8901;

  // The function that opens the formation entry.
  static constexpr int FUNCTION_ZHENFA = 56;

  // --- Rules (pure; the tests read them) ---------------------------------------------------
  // The entries of a map type for a team state, faction post and the conditions of the
  // conditional entries, in the order of the entry table.
  struct MenuState {
    int mapType = 0;
    int teamState = 0;
    bool onGrabMap = false;
    int factionJob = 4;
    bool quizOpen = false;
    int fightStage = 0;
    int opponentFactionId = 0;
    bool eggAll = false;
    bool zhenFaOpen = false;
  };
  static std::vector<Menu> EntriesFor(const MenuState& s);
  // The grab map (1..6) whose map id `mapCfgId` is, 0 for none.
  static int GrabMapOf(int mapCfgId);
  // The cfg::GrabCfg row of grab map k (1..6; 0 for another k).
  static int GrabCfgIdOf(int k);
  // The grab map (1..6) that entry Into + slot (0..4) stands for on grab map k.
  static int GrabMapOfSlot(int k, int slot);
  // The contest's score of a team (cfg::CannibalCfg's item scores).
  static std::int64_t CannibalScore(const hub::IChallenges::CannibalTeam& team);
  // The contest team order: higher score, fewer members, higher combat, lower team id.
  static bool CannibalTeamComparer(const hub::IChallenges::CannibalTeam& a,
                                   const hub::IChallenges::CannibalTeam& b);

  // --- Read-outs (tests) -------------------------------------------------------------------
  Stage CurrentStage() const { return mStage; }
  const std::vector<Menu>& Entries() const { return mListMenu; }
  const std::vector<int>& EntryLabels() const { return mListMenuTTS; }
  int MenuIndex() const { return mMenuIndex; }
  int Page() const { return mPage; }
  const std::vector<std::int64_t>& TeamIds() const { return mCannibalTeamInfos; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void Tick() override;
  void RepeatTip() override;
  bool TipRepeats() const override { return !Waiting(); }

 private:
  bool Waiting() const;
  // The prompt of the stage (empty in a waiting stage) and its speaking.
  std::string PromptText();
  void tips();
  std::string MenuPrompt();
  std::string getExitTTSTips();
  std::string GetGrabMonsterInfoTTS();
  std::string EntryAddition(Menu entry);

  void initMenu();
  void fillMenu();
  void BackToMenu(bool firstTime);
  void Rebuild() { BackToMenu(false); }

  // Gestures.
  void OnSwipeEnd(const engine::Gesture& g);
  void OnTouchSelect(int index);
  void OnDoubleTap();
  bool OnSwipeLeft2Fingers();
  bool OnSwipeRight2Fingers(bool twoFingers);
  void OnMenuDoubleTap(Menu entry);
  void Refill();

  // State changes.
  void OnQuestionChange();
  void OnFightStageChange();
  void OnFactionMemberJobChange(std::int64_t roleId);

  // Actions.
  void IntoGrab(Menu entry);
  void SpringItem(Menu entry);
  void ConfirmSpringItem();
  void OpenBattleRecords();
  void fillInit(int index);
  void fillInter(int index);
  void OpenTeamList(bool fromMenu);
  void fillTeamListInit(int index);
  std::string TeamLine(const hub::IChallenges::CannibalTeam& team, bool tts, bool pageForm);
  void RelabelTeam(std::int64_t teamId);
  void FightTeam();
  void fillMembersAll();
  void ConfirmLeaveContest();
  void ConfirmLeavePrepare();
  void exit();
  // The page bounds of a bar list of `total` entries and TouchList.Init for it.
  // The page and `index` are kept inside the list (it can get shorter between fills); answers
  // the list position of the page's first bar.
  int InitPage(int total, int& index);

  // Replies.
  void OnChangeFactionChatBannedStage(int result);
  void OnLeaveSpring(int result, int reason);
  void OnSpringCurReward(const std::string& reward);
  void OnSSpringAll(int result, const std::string& reward);
  void OnSSpringPit(int result);
  void OnSpringUsed(const std::string& text);
  void OnSSpringInterRecord(const std::vector<hub::IActivities::SpringInterRecord>& records);
  void OnEnterMapFinished(int mapCfgId);
  // Closes every panel once the role has left the hot spring, its notice in its turn.
  engine::Routine closeAfterLeaving();
  void OnLeavePrepare(int result);
  void OnLeaveContest(int result);
  void OnInBattle(int result);

  // Waits for a reply: the stage, with its start; `sent` false ends it at once.
  void Wait(Stage stage, bool sent);
  // Ends a wait that got no usable answer: a spoken line, then the menu again.
  void EndWait();
  // Speaks a line (the tip's end moves with it when `asTip`) and runs `then` when it ends,
  // refused or not.
  void SayThen(const std::string& text, bool asTip, std::function<void()> then);

  Stage mStage = Stage::Menu;
  bool mFirstTime = false;
  std::vector<int> mListMenuTTS;
  std::vector<Menu> mListMenu;
  int mMenuIndex = 0;
  int mCurMapType = 0;
  int mPageNum = 0;
  int mPage = 0;
  bool mFirstInPage = false;
  std::vector<hub::IActivities::SpringRecord> mSpringRecordRoleInfos;
  int mSpringRecordIndex = 0;
  std::vector<hub::IActivities::SpringInterRecord> mSpringInterRecordRoleInfos;
  std::vector<std::string> mSpringInterRecordTts;
  int mSpringInterRecordIndex = 0;
  std::vector<std::int64_t> mCannibalTeamInfos;
  int mTeamListIndex = 0;
  std::map<std::int64_t, int> mDicTeamId2Index;
  std::vector<std::int64_t> mListMemberAll;
  int mMemberIndex = 0;
  bool isAll = false;
  int useItemId = 0;
  bool mCanSpringDouble = true;
  double mSpringSentAt = 0;
  std::string mSpringConfirm;  // the confirmation of the item, also the stage's prompt
  double mWaitSince = 0;
  engine::EventList<bool()>::Token mNextToken = 0;
  engine::EventList<bool(bool)>::Token mPrevToken = 0;
};

}  // namespace world_menus
