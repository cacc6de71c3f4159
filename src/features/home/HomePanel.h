#pragma once
// HomePanel: the player's own home by ear. A state machine over Menu: the main menu, the home's
// figures, the main room and its upgrade (for resources on a countdown, or for gold, which
// asks to confirm its price while no upgrade runs and finishes a running one at once), the
// rooms in pages of ten bars, one room (enter it, hear its figures, upgrade it) and leaving the
// home. Each state shows the gesture grid, the bar list, or neither while it waits for the
// server; the tip names the state's heading on entering it and after an idle pause.
//
// Opened with no parameter (the main menu's home entry) the panel only asks to enter the main
// room and says nothing until the answer; with a parameter (the long tap on the main room's
// map) it opens on its main menu; back from its child panel it opens on the home bag.
//
// A wait for the server ends after kWaitSeconds, and a request the manager refuses locally
// ends it at once: the panel goes back to the menu it came from. Swipe up steps back (closing
// from the main menu), swipe down closes every panel. The operation records and the bonuses
// of the decorations (to buddies, and the extra drops in activities) are read in pages too. The
// designs that fit a room are fitted to a room without one, or replace its design after its
// price is said. The home bag lists its designs, decorations and other home items and opens
// the recipe panel for the decorations' exchange and recycling, and uses a home item.
//
// The panel's sources: HomePanel.cpp (its frame, gestures and answers), HomePanelMenus.cpp (the
// grids, the lists and the moves between states), HomePanelTexts.cpp (the tips),
// HomePanelRob.cpp (the defenders and robbing) and HomePanelSteal.cpp (stealing).
//
// Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Gestures.h"
#include "features/home/HomeMsg.h"
#include "shell/SpokenPanel.h"

namespace item::msg {
struct SUseItem;
}  // namespace item::msg

namespace home {

class HomePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "HomePanel";
  // A wait for the server's answer ends after this long.
  static constexpr double kWaitSeconds = 12.1;

  // Menus and headings.
  static constexpr int TTS_INFO = 7501, TTS_MAIN_ROOM = 7502, TTS_ROOM_LIST = 7503,
                       TTS_HOME_BAG = 7504, TTS_RESOURCE = 7505, TTS_MENU = 7506,
                       TTS_ROOM_NUM = 7507, TTS_RES_NUM = 7508, TTS_ATTRIBUTE = 7509,
                       TTS_RECORD = 7510, TTS_UP_LEVEL = 7512, TTS_STEAL_RES = 7924,
                       TTS_LEAVE_MAIN_ROOM = 7904, TTS_YET_LEAVE_MAIN_ROOM = 7905,
                       TTS_RES_LEVEL = 7984, TTS_SILVER_LEVEL = 7985;
  // The home's figures and the main room.
  static constexpr int TTS_INFO_ROOM_NUM = 7521, TTS_NOW_HAVE = 7526, TTS_NO_HAVE_RES = 7597,
                       TTS_MAIN_ROOM_NOW_LEVEL = 7527, TTS_MAINROOM_MAX_LEVEL = 7525,
                       TTS_MAIN_ROOM_UP_LEVEL = 7528, TTS_MAIN_ROOM_UP_LEVEL_2 = 7529,
                       TTS_MAIN_ROOM_UP_LEVEL_ING = 7530, TTS_MAIN_ROOM_UP_LEVEL_COST_GOLD = 7986,
                       TTS_COST_GOLD = 7987, TTS_UPGRADE_SUCCESS = 7979, TTS_WOOD = 7980,
                       TTS_VALUABLES = 7981, TTS_FOOD = 7982, TTS_AIR = 7983;
  // Double-tap refusals and confirmations.
  static constexpr int TTS_NO_HAVE_ROOM = 7513, TTS_NOT_HAVE_GOLD = 7531, TTS_UP_LEVEL_IING = 7532,
                       TTS_MAX_LEVEL = 7533, TTS_NOT_HAVE_ZIYUAN = 7534, TTS_CONFIRM_GOLD = 1547,
                       TTS_IN_BATTLE = 7543, TTS_IN_TEAM = 7544, TTS_NOT_IN_NORMAL_MAP = 7545,
                       TTS_NOT_HAVE_SHEJITU = 7555, TTS_YET_MAX_LEVEL = 7556,
                       TTS_NOT_HAVE_RES = 7557, TTS_NOT_SHEJITU = 7552;
  // Answers.
  static constexpr int TTS_MAIN_ROOM_KILL_CD_SUCCEED = 7546, TTS_MAIN_ROOM_KILL_CD_YET_UP = 7547,
                       TTS_MAIN_ROOM_KILL_CD_NOT_HAVE_GOLD = 7548, TTS_BEGIN_UP_MAIN_ROOM = 7549,
                       TTS_YET_BEGIN_UP_MAIN_ROOM = 7550,
                       TTS_NOT_CAN_BEGIN_UP_MAIN_ROOM_FOR_RES = 7551, TTS_UP_ROOM_SUCCEED = 7558,
                       TTS_UP_ROOM_SHIBAI = 7559, TTS_UP_ROOM_NOT_RES = 7560;
  // Rooms.
  static constexpr int TTS_ROOM_INTO = 7535, TTS_ROOM_ATTRRIBUTE = 7536, TTS_ROOM_UP_LEVEL = 7537,
                       TTS_ROOM_STORE = 7538, TTS_ROOM_CHANGE_PLAN = 7539, TTS_EQUIP_SHEJITU = 7561,
                       TTS_ROOM_EQUIP_ROOMDESIGN = 7522, TTS_NO_DESIGN_MENU = 7594,
                       TTS_ROOM_MENU = 7583, TTS_SHENGCHANGZHONG = 7591, TTS_WEI_SHOUQU = 7592,
                       TTS_WEI_SHENGCHAN = 7593, TTS_NO_SHEJITU = 7595, TTS_ROOM_SHENGJI = 7578,
                       TTS_ROOM_JIBEN_XINXI_TWO = 7577, TTS_ROOM_SHENGJI_TWO = 7579,
                       TTS_ROOM_CANGKU = 7580, TTS_ROOM_JIBEN_XINXI = 7576, TTS_ROOM_SHEJITU = 7581,
                       TTS_ROOM_NO_SHEJITU = 7582;
  // The other branches' entries.
  static constexpr int TTS_PLAN_LIST = 7514, TTS_DECORATE_LIST = 7515, TTS_RESTE_LIST = 7516,
                       TTS_DECO_DUIHUAN = 7996, TTS_DECO_HUISHOU = 7997, TTS_SELECT_RIVAL = 7517,
                       TTS_GARRISON = 7518, TTS_PLAY_EXPLAIN = 7519, TTS_BATTLE_REPORT = 7520,
                       TTS_NEIGHBOR = 7925, TTS_RECORD_STEAL_RES = 7927;
  // Records and bonuses.
  static constexpr int TTS_NO_HOME_OPERATION_RECORD = 7934, TTS_HOME_OPERATION_RECORD_MENU = 7935,
                       TTS_HOME_OPERATION_RECORD_INFO = 7936, TTS_BUDDY_JIACHENG = 7937,
                       TTS_HUODONG_JIACHENG = 7938, TTS_ADD_DECO = 7975, TTS_NO_BUDDY_ADD = 7976,
                       TTS_NO_HUODONG_ADD = 7977, TTS_ADD_BUDDY = 7978;
  // The home bag.
  static constexpr int TTS_DECO_QUALITY = 7588, TTS_DECO_TYPE = 7589, TTS_ZAXIANG_NUM = 7989,
                       TTS_NOT_JIAJU = 7553, TTS_NOT_ZAXIANG = 7554;
  // The recipe panel's places of the decorations' exchange and recycling.
  static constexpr int kFormulaExchange = 3, kFormulaRecycle = 4;
  // Defenders.
  static constexpr int TTS_HAVE_BUDDY = 7540, TTS_NOT_HAVE_BUDDY = 7541, TTS_REPLACE_LIST = 7542,
                       TTS_NO_ROOM = 7568, TTS_NO_BUDDY = 7570, TTS_ZHUSHOU = 7571,
                       TTS_RETURN = 7572, TTS_CAOZUO_MENU = 7574, TTS_BUDDY_LIST = 7575,
                       TTS_SET_BUDDY_SUCCEED = 7901, TTS_SET_BUDDY_ALREADY_SET = 7902,
                       TTS_SET_BUDDY_BUDDY_IS_TAKEN = 7903, TTS_NO_DESIGN = 7906,
                       TTS_BUDDY_INFO = 7932, TTS_ROB_ROOM_MENU = 7919;
  // Robbing.
  static constexpr int TTS_NO_WANJJIA = 7567, TTS_NO_BATTLE = 7569, TTS_NO_ROOM_CAN_ROB = 7762,
                       TTS_UPDATE_PLAYER = 7907, TTS_CHANGE_PLAYER = 7908, TTS_PALYER_MENU = 7909,
                       TTS_PALYER_MENU_2 = 7910, TTS_PALYER_MENU_3 = 7911, TTS_CONFIRM = 7912,
                       TTS_PAIQIAN = 7913, TTS_NO_RES = 7914, TTS_TARGET_NO_SHEJITU = 7915,
                       TTS_ROB_BUDDY_MENU = 7920, TTS_TERGET_NO_RES = 7921,
                       TTS_BAOCANG_TISHI = 7922, TTS_ROB_SUCCEED = 7923, TTS_NO_ROB_TIME = 7931,
                       TTS_ROB_ROOM_LIST = 7933, TTS_YOUXIAO_LEVEL = 7994,
                       TTS_CAN_ROB_RES_NUM = 7995, TTS_OTHER_ROB_SUCCEED = 7940,
                       TTS_OTHER_ROB_DEFEAT = 7941, TTS_SELF_ROB_SUCCEED = 7942,
                       TTS_SELF_ROB_DEFEAT = 7943;
  // Stealing.
  static constexpr int TTS_JINRU = 7926, TTS_STEAL_RES_MENU = 7928, TTS_CHENGSHOU_LIST = 7929,
                       TTS_CAN_STEAL_LIST = 7930, TTS_NO_RES_STEAL = 7988,
                       TTS_OTHER_STEAL_SUCCEED = 7944, TTS_OTHER_STEAL_DEFEAT = 7945,
                       TTS_SELF_STEAL_SUCCEED = 7946, TTS_SELF_STEAL_DEFEAT = 7947,
                       TTS_XIANJIN = 7948, TTS_NO_HAVE_RECORD = 7949;
  // The operations on a bag item and its use.
  static constexpr int TTS_NO_CAOZUO = 7573, TTS_BAG_SELL = 332, TTS_BAG_USE = 333,
                       TTS_JIA_JIAN_TISHI = 369, TTS_USE_NUM = 2768;
  // The introductions of robbing and stealing.
  static constexpr int kRobExplain = 33, kStealExplain = 35;
  // Room designs.
  static constexpr int TTS_ROOMDESIGN_DESCRIBE = 7523, TTS_ROOMDESIGN_DECOTYPE = 7524,
                       TTS_DOUBLE_CHANGE_PLAN = 7590, TTS_EQUIP_DESIGN_SUCCEED = 7562,
                       TTS_YET_EQUIP_DESIGN = 7563, TTS_CHANGE_DESIGN_SUCCEED = 7564,
                       TTS_YET_CHANGE_DESIGN = 7565, TTS_ROOM_PRODUCING = 7566,
                       TTS_HAVE_RES_NO_CHANGE = 7596;

  enum class Menu {
    Menu = 0,
    Info,
    MainRoom,
    MainRoomUpLevel,
    ResUpLevl,
    GoldUpLevel,
    RoomList,
    HomeBag,
    GrabRes,
    StealRes,
    ChangeHome,
    UpMainRoomLeveling,
    RoomInfo,
    EnterRoomIng,
    UpRoomLevelIng,
    ChangePlan,
    DoubleChangePlan,
    PlanList,
    DecorateList,
    RestsList,
    RobRival,
    Garrison,
    BattleReport,
    GarrisonType,
    BuddyList,
    BuddyType,
    EquipOrChangeSheJiTu,
    CaoZuoMenu,
    SetBuddyIng,
    LeaveMainRoom,
    LeaveMainRoomIng,
    YetHaveRival,
    RobType,
    RivalRoomList,
    RobBuddyList,
    RobBuddyType,
    GetCanRobIng,
    RobIng,
    WaiveRob,
    SetRobIng,
    BaoCang,
    GetNeighborIng,
    Neighbor,
    NeighborType,
    EnterRoomForStealIng,
    HomeRecord,
    HomeAttribute,
    HomeAttributeBuddy,
    HomeStealRecord,
    HomeAttiirbuteAdd,
    Useing,
    UseNum,
    EquipRoomDesign,
    EquipRoomDesign2,
    EquipRoom,
    ConfirmGold
  };
  static constexpr int kStates = 56;
  enum class MenuType { Info, MainRoom, RoomList, HomeBag, GrabRes, StealRes, LeaveMainRoom };
  enum class InfoType { RoomNum, ResNum, Attribute, Record };
  enum class MainRoomType { Info, UpLevel };
  enum class MainRoomUplevelType { ResLevel, GoldLevel };
  enum class HomeBagType { PlanList, DecorateList, RestsList, DecoConversion, DecoRecycle };
  enum class GrabResType { SelectRival, Garrison, PlayExplain, BattleReport };
  enum class RoomType { Into, Attribute, UpLevel, Store, ChangePlan };
  enum class RoomNoDesignType { AnZhuangDesign };
  enum class StealResMenu { Neighbor, PlayExplain, Record };
  enum class HomeAttributeType { buddy, Activity };
  enum class GarrisonType { HaveOrNotHave, ReplaceList };
  enum class SelectRivalMenu { Player1, Player2, Player3, Update, Player, Waive };
  enum class ConfirmTypeMenu { Confirm, Return };
  enum class CaoZuoMenu { Sell, Use };

  // A grid menu: entry index -> kind, the entries' text ids, the selected entry.
  template <class Kind>
  struct Grid {
    std::map<int, Kind> kinds;
    std::vector<int> texts;
    int index = 0;
    void Add(int text, Kind kind) {
      kinds[static_cast<int>(texts.size())] = kind;
      texts.push_back(text);
    }
    void Clear() {
      kinds.clear();
      texts.clear();
    }
    Kind Selected() const { return kinds.at(index); }
    bool Valid() const { return kinds.count(index) != 0; }
  };

  Menu mMenu = Menu::Menu;
  bool mFristTime = true;
  int mPage = 0;
  int mPageNum = 0;
  bool mFirstInPage = false;
  Grid<MenuType> mMenus;
  Grid<InfoType> mInfos;
  Grid<MainRoomType> mMainRooms;
  Grid<MainRoomUplevelType> mMainRoomUplevels;
  Grid<HomeBagType> mHomeBags;
  Grid<GrabResType> mGrabRes;
  Grid<StealResMenu> mStealRes;
  Grid<RoomType> mRoomTypes;
  Grid<RoomNoDesignType> mRoomNoDesignTypes;
  Grid<HomeAttributeType> mHomeAttributes;
  std::vector<int> mRoomList;
  int mRoomIndex = 0;
  std::vector<msg::HomeOperationRecordInfo> mHomeOperationRecordInfosList;
  int mHomeOperationRecordInfoIndex = 0;
  std::vector<int> mDecoBuddyAddItionList;
  int mHomeAttributeBuddyIndex = 0;
  std::vector<int> mDecoAddItionList;
  int mDecoAddItionIndex = 0;
  std::vector<std::int64_t> mRoomDesignList;
  int mRoomDesignIndex = 0;
  std::vector<std::int64_t> mRoomSheJiTuList;
  int mRoomSheJiTuIndex = 0;
  std::vector<int> mRoomJiaJuList;
  int mRoomJiaJuIndex = 0;
  std::vector<int> mRoomZaXiangList;
  int mRoomZaXiangIndex = 0;
  msg::RoomInfo mRoomInfo;
  Grid<GarrisonType> mGarrisonTypes;
  // The confirm grids of a defender, a rival, a robbing buddy and a neighbour share one.
  Grid<ConfirmTypeMenu> mConfirms;
  // The rival grid keeps its texts: the rivals' names, then refresh or give up.
  std::map<int, SelectRivalMenu> mRivalKinds;
  std::vector<std::string> mSelectRivalMenuTXT, mSelectRivalMenuTTS;
  int mSelectRivalIndex = 0;
  std::vector<msg::CanRobPlayerInfo> mSelectRivalList;
  // Rooms for defenders; the index counts the earlier pages too.
  std::vector<int> mGarrisonList;
  int mGarrisonIndex = 0;
  std::vector<int> mBuddyList;
  int mBuddyIndex = 0;
  std::vector<msg::RobTargetRoomInfo> mRobTargetRoomList;
  int mRobTargetRoomIndex = 0;
  msg::RobTargetRoomInfo mRobTargetRoomInfo;
  std::vector<msg::CanStealPlayerInfo> mCanstealPlayers;
  int mCanStealIndex = 0;
  std::vector<msg::HomeRobRecordInfo> mHomeRobRecordInfoList;
  int mHomeRobRecordIndex = 0;
  std::vector<msg::HomeStealRecordInfo> mHomeStealRecordInfoList;
  int mHomeStealRecordInfoIndex = 0;
  // The operations on the selected bag item; the count chosen to use, 1 to the number held.
  Grid<CaoZuoMenu> mCaoZuos;
  int mUseNum = 0;
  int mCanUseNum = 0;

  // The state a swipe up leads to from each state (itself where it does nothing); Menu closes.
  static Menu BackOf(Menu state);
  // The list entry meant: the selected bar on the current page.
  int ListIndex(int bar) const { return bar + mPage * ListCol(); }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType) override;
  void onDestroy() override {}
  void RepeatTip() override;

 private:
  void tips();
  std::string TipText();
  void OnTouchSelect(int inc);
  void OnDoubleTap();
  bool NextPage();
  bool PrevPage(bool twoFingers);
  // Enters a grid state on its first entry, with its heading.
  void EnterGrid(Menu state, bool heading = true);
  void EnterRoomList(int bar);
  void FillGrid(Menu state);
  // The bar lists: the selected bar of the current one (null in a grid state), its shown
  // labels, a fill of the current page, and entering a list state on its first bar.
  int* ListBar();
  std::vector<std::string> ListLabels() const;
  void FillList(int bar);
  void EnterList(Menu state, bool heading = true);
  // The paged heading of text `head` (with the page count) or, after a page turn, the page.
  std::string PagedHead(const std::string& head);
  std::string ListTip();
  // A design of the bag by its name and its decoration places.
  static std::string DesignTip(std::int64_t instanceId);
  void OnStepBack() override;
  // Enters a waiting state and starts its time-out; a false `sent` (refused locally) says
  // `refusal` and goes back to `fallback`.
  void Wait(Menu waiting, bool sent, Menu fallback, int refusal);
  void EndWait();
  // Speaks a refusal or an answer, then runs `then` (while shown).
  void SayThen(const std::string& text, std::function<void()> then);
  void SayTip(const std::string& text);
  void BackToRoom();

  void MainRoomUpLevelDoubleTap(MainRoomUplevelType entry);
  void RoomUpLevelDoubleTap();
  // The double taps of the defender and robbing states, and of the stealing ones; false for
  // another state.
  bool RobDoubleTap();
  bool StealDoubleTap();
  void RobConfirmed();
  void SendRob();
  // Enters a state after an answer or a step back: the grid ones built, the list ones filled
  // from the list held.
  void Enter(Menu state);
  void BackToGarrisonType();
  void BuildRivals();
  // The entry meant in the current list state (the page counted); -1 for none.
  int ListAt();
  // The tips of the defender and robbing states, and of the stealing ones.
  std::string RobTip();
  std::string StealTip();
  std::string BuddyDescription(int buddyCfgId) const;
  std::string RobRecordText(const msg::HomeRobRecordInfo& r, bool tts) const;
  std::string StealRecordText(const msg::HomeStealRecordInfo& r, bool tts) const;
  void OnSetDefendBuddy(const msg::SSetDefendBuddy& msg);
  void OnCanRobPlayers();
  void OnSetRobTarget(const msg::SSetRobTarget& msg);
  void OnRobTargetRoomInfo();
  void OnRobTarget(const msg::SRobTarget& msg);
  void OnGiveUpRobTarget();
  void OnGetCanStealPlayers(const msg::SGetCanStealPlayers& msg);
  void OnEnterRoomForSteal(const msg::SEnterRoomForSteal& msg);
  // The home items: the operations of the one selected, its count, its use and the answer.
  void OnSwipe(const engine::Gesture& gesture);
  int SelectedHomeItem() const;
  void BackToHomeItems();
  void OnUseItem(const item::msg::SUseItem& msg);

  // The words of a refused entry (a code of msg::EnterResults); 0 for a code without any.
  static int EnterRefusal(int result);
  void OnEnterMainRoom(const msg::SEnterMainRoom& msg);
  void OnUpgradeMainRoom(const msg::SUpgradeMainRoom& msg);
  void OnUpgradeMainRoomKillCD(const msg::SUpgradeMainRoomKillCD& msg);
  void OnEnterRoom(const msg::SEnterRoom& msg);
  void OnUpgradeRoom(const msg::SUpgradeRoom& msg);
  void OnLeaveHome();
  void OnEquipRoomDesign(const msg::SEquipRoomDesign& msg);
  void OnChangeRoomDesign(const msg::SChangeRoomDesign& msg);
  // The designs that fit the viewed room, listed again after an answer; `orBack` goes back to
  // the room when none is left (otherwise the panel stays).
  void DesignsAgain(bool orBack);
  // The design selected in the design list (0 for none).
  std::int64_t SelectedDesign() const;

  std::string InfoTip(InfoType entry) const;
  std::string MainRoomUpLevelTip(MainRoomUplevelType entry) const;
  std::string RoomListTip() const;
  std::string RoomInfoTip(RoomType entry) const;

  int mWaitId = 0;
  Menu mWaitFallback = Menu::Menu;
};

}  // namespace home
