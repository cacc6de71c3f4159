#pragma once
// NpcPanel: the spoken menu of one NPC, shown by name ("NpcPanel") with the NPC's id as its
// parameter (the NPC's double tap, a guide step); without an id it hides at once.
//
// Opening: the panel names the NPC (TTS_STAGE_MENU), lets the NPC say one of its gossip lines,
// then offers the bar row (ui::TouchList): first the tasks whose dialogue plays at the NPC (by
// state, then id), then the NPC's services in the server's order, the quiz service replaced by
// one entry per open quiz activity of this NPC. Swipes and touches move along the bars,
// two-finger swipes (and one-finger swipes past the ends) turn the pages, a double tap acts on
// the selected bar, an upward swipe goes back a stage (out of the panel from the menu) and a
// downward swipe closes every panel in every stage. A swipe that lasted longer than
// TOUCH_MIN_TIME ms counts as none. The tips repeat after SYNTHESIS_DELAY_TIME_VERY_LONG ms
// of silence (the spoken-panel base), the introduction and page included.
//
// The same bar row serves the sub-lists that some entries open (the station's maps, items to
// recycle, recycling records, dream plays, raidable dream plays); which list is current is
// the stage. Every list is paged at the bar row's width (at most ten bars) and an index kept
// across a refill is clamped to the entries that are left.
//
// Entries (NpcPanelServices.cpp): most services open the panel of the feature the NPC stands
// for, by name through the view registry (a panel not built yet says so); the chapter services
// check the role's team first; the station opens the map list; the battle service plays the
// NPC's battle dialogue. Dialogues (NpcPanelDialogues.cpp): a task bar plays the task's
// dialogue; at a tree's end the panel speaks the closing text, waits for a double tap and then
// accepts or hands in the task or asks the server for the NPC's battle. Recycling, dream plays
// and raiding: NpcPanelRecycle.cpp. Every wait for a result speech goes on at once when the
// speech is refused.
//
// Everything the panel asks of the world, the tasks, the dialogues, the team, the bag and the
// others goes through the hub; hiding the panel leaves every event, gives the role's control
// back, silences the NPC and postpones its hint, and stops the panel's routines.
//
// Main thread only.

#include <any>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Gestures.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "hub/IChapters.h"
#include "hub/ShopParams.h"
#include "shell/SpokenPanel.h"

namespace ui {
class TouchList;
}

namespace npc {

class NpcPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "NpcPanel";

  // Strings-table ids of the menu and the tips.
  static constexpr int TTS_FINISHED = 206;
  static constexpr int TTS_TASK_LABEL = 502;
  static constexpr int TTS_STAGE_MENU = 504;
  static constexpr int TTS_MAP_TIP = 508;
  // The services' refusals.
  static constexpr int TTS_NOT_LEVEL = 531;
  static constexpr int TTS_TEAM_MEMBER_NOT_LEVEL = 532;
  static constexpr int TTS_LEVEL = 533;
  static constexpr int TTS_IN_TEAM_1 = 535;
  static constexpr int TTS_IN_TEAM_2 = 536;
  static constexpr int TTS_TIP_NOT_IN_FACTION = 538;
  static constexpr int TTS_RECOMMEND_COMBAT = 540;
  static constexpr int TTS_IS_VERIFY_PASSWORD = 876;
  static constexpr int TTS_TIP_FORGE_IN_TEAM = 2501;
  static constexpr int TTS_MEMBER_FALSE = 2808;
  static constexpr int TTS_CHAPYER_NO_TEAM = 3202;
  static constexpr int TTS_CHAPTER_NO_LEADER = 3203;
  static constexpr int TTS_CHAPTER_NO_LEFTTIMES = 3204;
  static constexpr int TTS_CHAPTER_NO_MEMBER = 3210;
  static constexpr int TTS_TIP_LADDER_IN_TEAM = 3375;
  static constexpr int TTS_TIP_UPGRADE_IN_TEAM = 4013;
  static constexpr int TTS_CONCRETE_CONTENT = 10293;
  static constexpr int TTS_ACTIVITY_NOT_OPEN = 10606;
  // The dialogues.
  static constexpr int TTS_CANNOT_ACCEPT_IN_TEAM = 241;
  static constexpr int TTS_CANNOT_SUBMIT_IN_TEAM = 242;
  static constexpr int TTS_TASK_LEFT_TIME = 250;
  static constexpr int TTS_ACCEPT_TASK_DESC = 506;
  static constexpr int TTS_ACCEPT_TASK = 507;
  static constexpr int TTS_FINISH_TASK = 510;
  static constexpr int TTS_CANNOT_START_BATTLE_WHEN_IS_TEAM_MEMBER = 3637;
  static constexpr int TTS_CANNOT_START_BATTLE_WHEN_NO_ALLOW_TEAM = 3658;
  // Recycling, dream plays and raiding.
  static constexpr int TTS_RECYCLE_EXPLAIN_INFO = 9252;
  static constexpr int TTS_RECYCLE_ITEM_INFO = 9253;
  static constexpr int TTS_RECYCLE_NUM = 9254;
  static constexpr int TTS_SINGLE_MAX = 9255;
  static constexpr int TTS_CONFIRM_RECYCLE = 9256;
  static constexpr int TTS_RECYCLE_DAY_MAXTIMES = 9257;
  static constexpr int TTS_RECYCLE_ITEM_LOW = 9258;
  static constexpr int TTS_RECYCLE_SUCCESS = 9259;
  static constexpr int TTS_RECYCLE_SUCCESS_RETURN = 9260;
  static constexpr int TTS_NO_RECYCLE_ITEM = 9261;
  static constexpr int TTS_RECYCLE_ROOMDESIGN_INFO = 9263;
  static constexpr int TTS_NO_RECYCLE_RECORD = 9264;
  static constexpr int TTS_RECYCLE_RETURN = 9265;
  static constexpr int TTS_RECYCLE_NO_RETURN = 9266;
  static constexpr int TTS_GE = 9268;
  static constexpr int TTS_STARTDREAM_SUCCESS = 10216;
  static constexpr int TTS_STARTDREAM_NOITEM = 10217;
  static constexpr int TTS_STARTDREAM_NOTIMES = 10218;
  static constexpr int TTS_STARTDREAM_NOOPEN = 10219;
  static constexpr int TTS_NOTENTER_DREAM_INTEAM = 10254;
  static constexpr int TTS_NOFINISH_PREPLAY = 10269;
  static constexpr int TTS_RAIDING_CONSUME = 10294;
  static constexpr int TTS_NUMBER_ITEM = 10295;
  static constexpr int TTS_RAIDING = 10296;
  static constexpr int TTS_CANNOT_RADING = 10297;
  static constexpr int TTS_RADING_SUCCEED = 10298;
  static constexpr int TTS_NO_CAN_RAIDING_DUPLICATE = 10640;

  // cfg.NpcServiceType codes the panel acts on.
  struct Service {
    static constexpr int Station = 0, Battle = 1, Tavern = 2, Poem = 3, Melody = 4, Ladder = 5,
                         Forge = 6, EquipUpgrade = 7, Contest = 8, Grab = 9, Train = 10,
                         FactionLoop = 20, DaoKeLoop = 21, JianXiaLoop = 22, SheShouLoop = 23,
                         GeDouJiaLoop = 24, NpcShop = 25, Faction = 26, TreasureLoop = 27,
                         JieHun = 40, Recycle = 56, RecycleExplain = 57, RecycleRcord = 58,
                         Sworn = 70, DreamPlot = 77, Zhougong = 78, Card = 79, DreamAchieve = 80,
                         DreamTower = 81, Hunt = 82, HuntRank = 83, AnswerActivity = 84,
                         DreamTowerRaiding = 85, DreamTowerExplain = 86;
  };
  // TaskInfo.state.
  struct TaskState {
    static constexpr int CanGet = 0, InProgress = 1, FinishedNoAward = 2, FinishedAndAwarded = 3,
                         Failed = 4, CanAccept = 5;
  };
  // LogicTree::Type values the panel plays or reads.
  static constexpr int kTreeEndTask = 3;
  static constexpr int kTreeBattle = 4;
  // An id of the recycling lists above this is an item, else a room design.
  static constexpr int kRoomDesignIdMax = 60;

  enum class Stage {
    Gossip = 0,
    Menu = 1,
    Map = 2,
    LogicTree = 3,
    ReadContent = 4,
    CannotSubmitTask = 5,
    Recycle = 6,
    SelectRecycleNum = 7,
    ConfirmRecycle = 8,
    RecycleRecord = 9,
    VerifyPassword = 10,
    DreamPlot = 11,
    DreamTower = 12,
    DreamTowerRaiding = 13
  };

  // The parameters of the shop and chapter panels opened from the menu are the hub's: the
  // trade's and the chapters' features read them.
  using ShowShopParam = ::ShowShopParam;
  using ShowChapterParam = hub::ShowChapterParam;

  // One bar of the main menu.
  struct NpcMenu {
    enum class Type { Service = 0, Task = 1 };
    Type type = Type::Service;
    int service = 0;    // a cfg.NpcServiceType code (0 for a task)
    int taskCfgId = 0;  // for a task
    int context = 0;    // the service's argument; for a quiz entry the activity id
  };

  // The chapter and level index of a chapter service; false for other services.
  static bool ChapterOf(int service, int* chapterCfgId, int* levelIndex);
  // Page count of `count` entries at `col` bars a page.
  static int PageCount(int count, int col);

  // --- Read-outs (tests) ---------------------------------------------------------------------
  Stage GetStage() const { return mStage; }
  int NpcCfgId() const { return mNpcCfgId; }
  const std::vector<NpcMenu>& Menus() const { return mListNpcMenu; }
  int MenuPage() const { return mMenuPage; }
  int MenuIndex() const { return mNpcMenuIdx; }
  int ItemPage() const { return mItemPage; }
  int RecycleNum() const { return mRecycleNum; }
  bool RecyclePending() const { return !canDoulbe; }
  // The labels of the bars of the page shown.
  const std::vector<std::string>& Labels() const { return mLabels; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  void onDestroy() override {}
  void OnDestroyed() override;
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  // --- Frame (NpcPanel.cpp) ------------------------------------------------------------------
  engine::Routine gossip();
  void tips();
  void HideSelf();
  void OnSwipeEnd(const engine::Gesture& gesture);
  void OnStepBack() override;
  void OnDoubleTap();
  void OnTouchSelect(int idx);
  bool OnListSwipeLeft2Fingers();
  bool OnListSwipeRight2Fingers(bool twoFingers);
  // Turns the shown list's page by `step` with its sound and refills it; false at either end
  // or in a stage without a paged list.
  bool TurnListPage(int step);
  void leavePaging();
  void backToMenu(bool firstTime);
  // Speaks a refusal or result: the repeat counts from its end.
  TTSInfoPtr SayResult(const std::string& text);
  // Fills the bar row with labels (at most a page), the selection clamped; returns it.
  int fillBars(const std::vector<std::string>& labels, int index,
               const std::vector<engine::Color>& colors = {});
  int Col() const;
  // The index into the whole list of the selection on a page.
  int Selected(int page, int index) const { return page * Col() + index; }

  // --- Menu (NpcPanelMenu.cpp) ---------------------------------------------------------------
  void buildServiceNames();
  void updateNpcMenus();
  void fillMenus();
  void fillMaps();
  std::string menuTips();
  std::string mapTips();
  std::string leadIn(int introText, bool hasIntroArg, int pageNum, int page);
  const NpcMenu* SelectedMenu() const;
  std::string taskName(int taskCfgId, bool tts) const;

  // --- Services (NpcPanelServices.cpp) -------------------------------------------------------
  void OnMenuDoubleTap();
  void OnServiceDoubleTap(const NpcMenu& menu);
  void OnMapDoubleTap();
  void OnVerifyPasswordDoubleTap();
  bool inTeam() const;
  // The password stage instead of the action when the secondary password must be verified.
  bool passwordCheck();
  void openPanel(const std::string& name, const std::any& param = {});
  void IsStartChapterPanel(int chapterCfgId, int index);
  std::string chapterLevelText(int service) const;
  void playBattleDialogue(const NpcMenu& menu);

  // --- Dialogues (NpcPanelDialogues.cpp) -----------------------------------------------------
  void OnTaskDoubleTap(const NpcMenu& menu);
  void OnReadFinishContent(int rootLogicTreeCfgId, int curLogicTreeCfgId);
  void OnReadContentDoubleTap();
  void finishLogicTree();
  engine::Routine acceptTask(int taskCfgId);
  engine::Routine submitTask(int taskCfgId, int logicTreeCfgId);
  void OnAcceptTask(int taskCfgId);
  void OnSubmitTask(int taskCfgId);
  void OnNpcLogicTreeChanged();

  // --- Recycling, dream plays and raiding (NpcPanelRecycle.cpp) ------------------------------
  void OnRecycleService();
  void OnRecycleRecordService();
  void fillRecycleItem();
  void fillRecycleRecord();
  void fillDreamPlays();
  void fillRaiding();
  std::string recycleTips();
  std::string recycleNumTips();
  std::string recordTips();
  std::string dreamTips();
  std::string raidingTips();
  std::string pageLeadIn();
  int recycleMax() const;
  std::int64_t ownedOf(int id) const;
  std::string recycleName(int id, bool tts) const;
  void OnRecycleDoubleTap();
  void OnSelectRecycleNumDoubleTap();
  void OnConfirmRecycleDoubleTap();
  void OnRecycleSwipe(bool right);
  void backToRecycle();
  void OnRecycle(int result, const std::string& reward);
  void OnDreamService(int service);
  void OnDreamDoubleTap();
  void OnSStartDream(int result, int noFinishDreamPlayId);
  void OnRaidingService();
  void OnGetCanRaidingList();
  void OnRaidingDoubleTap();
  void OnSRaiding();
  std::string dreamPlayName(int id, bool tts) const;
  int& itemIndex();
  void fillItemStage();

  // --- State ---------------------------------------------------------------------------------
  std::map<int, std::string> mListNpcServiceTXT, mListNpcServiceTTS;
  int mNpcCfgId = 0;
  bool mHasNpcCfg = false;
  std::vector<NpcMenu> mListNpcMenu;
  int mNpcMenuIdx = 0;
  Stage mStage = Stage::Menu;
  bool mFirstTime = true;
  bool mPageFirstTime = false;
  int mMenuPage = 0, mMenuPageNum = 0;
  std::vector<std::string> mLabels;

  // Station maps.
  std::vector<int> mListMapCfgId;
  int mMapIdx = 0, mMapPage = 0, mMapPageNum = 0;

  // Dialogues.
  int mRootLogicTreeCfgId = 0;
  int mEndNodeCfgId = 0;
  int mEndTreeType = -1;
  bool mSkipTips = false;
  // The closing text of the dialogue waiting for its double tap (Stage::ReadContent).
  std::string mReadContentText;
  int mPlayedTaskCfgId = 0;  // the task whose dialogue plays (the tree's context)
  int mAcceptTaskCfgId = 0;  // the task the ended tree leads to accept (0: none)
  int mSubmitTaskCfgId = 0;  // the finished task the ended tree hands in (0: none)

  // Recycling, dream plays, raiding.
  std::vector<int> mCanRecycleItemList;
  std::vector<std::string> mRecycleItemTxt;  // spoken, the page's bars
  int mItemPage = 0, mItemPageNum = 0;
  int mItemIndex = 0;
  int mRecycleNum = 1;
  bool canDoulbe = true;
  std::vector<std::string> mRecycleRecordTxt;  // spoken, the page's bars
  int mRecycleRecordIndex = 0;
  std::vector<int> mDreamPlayList;
  int mDreamPlayIndex = 0;
  std::vector<int> mCanRaidingList;
  std::vector<std::string> mCanRaidingListTxt, mCanRaidingListTts;
  int mCanRaidingIndex = 0;
  bool mCanControl = true;

  engine::EventList<bool()>::Token mNextPageToken = 0;
  engine::EventList<bool(bool)>::Token mPrevPageToken = 0;
};

}  // namespace npc
