#pragma once
// HomeMgr: the player's home as the server tells it. It keeps the records it receives (the main
// room, the rooms with their designs, decorations, stores, defenders, production and decoration
// events, the designs in the home bag, the home store of the four resources), indexes built once
// from the home tables, and the sums of the bonuses that the placed decorations give buddies.
// The home panels hear what happened through HomeEvent.
//
// Records are kept as received: a newer record replaces the one held, never merges into it. A
// room's decoration events are one list, seen through the room and through the events table.
//
// The upgrade deadline of the main room is whole seconds of real time since start-up.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/HomeTables.h"
#include "engine/Event.h"
#include "features/home/HomeMsg.h"

namespace home {

// The home's notifications to its panels, each raised after the manager's state changed.
// Listeners join while they show.
class HomeEvent {
 public:
  static engine::Event<const msg::SUpgradeMainRoomKillCD&> OnUpgradeMainRoomKillCD;
  static engine::Event<const msg::SUpgradeMainRoom&> OnUpgradeMainRoom;
  static engine::Event<const msg::SEnterRoom&> OnEnterRoom;
  static engine::Event<const msg::SUpgradeRoom&> OnUpgradeRoom;
  static engine::Event<const msg::SEnterMainRoom&> OnEnterMainRoom;
  static engine::Event<> OnLeaveHome;
  static engine::Event<const msg::SEquipRoomDesign&> OnEquipRoomDesign;
  static engine::Event<const msg::SChangeRoomDesign&> OnChangeRoomDesign;
  // The reply's result code.
  static engine::Event<int> OnEquipDeco;
  static engine::Event<int> OnUnEquipDeco;
  static engine::Event<int> OnChangeDeco;
  static engine::Event<int> OnUpgradeDeco;
  static engine::Event<const msg::SSetDefendBuddy&> OnSetDefendBuddy;
  static engine::Event<> OnUpdateDecoEvent;
  // result, resultId, the reward.
  static engine::Event<int, int, const drop::msg::DropInfo&> OnInteractionFinished;
  static engine::Event<const msg::SGetCanRobPlayers&> OnCanRobPlayers;
  static engine::Event<const msg::SRobTarget&> OnRobTarget;
  static engine::Event<const msg::SSetRobTarget&> OnSetRobTarget;
  static engine::Event<> OnGiveUpRobTarget;
  // The rob target and its rooms were told (MyRobTarget; roleId 0 when there is none).
  static engine::Event<> OnRobTargetRoomInfo;
  // The reply's result code.
  static engine::Event<int> OnStartRoomProduce;
  // The room's new trap count, raised only when it rose.
  static engine::Event<int> OnRoomSetTrap;
  static engine::Event<const msg::SRoomHarvest&> OnRoomHarvest;
  static engine::Event<const msg::SGetCanStealPlayers&> OnGetCanStealPlayers;
  // The answer to entering a neighbour's room, refused or not.
  static engine::Event<const msg::SEnterRoomForSteal&> OnEnterRoomForSteal;
  static engine::Event<const msg::SRoomSteal&> OnRoomSteal;
  // The instance id of a design added to the bag.
  static engine::Event<std::int64_t> OnAddRoomDesignInfo;
  // The server released the player from the jail.
  static engine::Event<> OnGoOutJail;
  static void Reset();
};

class HomeMgr {
 public:
  // The room map the player stands on and whose home it is.
  struct HomeMap {
    int roomCfgId = 0;
    bool inOtherHome = false;
    std::int64_t roleId = 0;
    std::string name;
    std::string pinyin;
  };
  // The chosen rob target; roleId 0 is none. A room's defendType -1 is a room without design.
  struct RobTargetStruct {
    std::int64_t roleId = 0;
    std::string name;
    std::string pinyin;
    int leftRobTimes = 0;
    int mainLevel = 0;
    std::map<int, std::int64_t> resType2Number;
    std::map<int, msg::RobTargetRoomInfo> roomInfo;
  };
  // The other player's room being stolen from.
  struct StealRoomInfo {
    msg::RoomInfo roomInfo;
    int leftStealTime = 0;
    int canStealNumber = 0;
  };
  // One property bonus of the placed decorations to buddies (value in hundredths of a percent).
  struct BuddyAddition {
    int buddyPropType = 0;
    int buddyPropValue = 0;
  };
  // The shown and spoken texts of one buddy's bonus.
  struct BuddyAddAttribute {
    std::string TXT;
    std::string TTS;
  };
  // The texts of a won rob's pop-up.
  static constexpr int TTS_ROB_MENU = 7916;
  static constexpr int TTS_ROB_NUM = 7917;
  static constexpr int TTS_BAOCANG_NUM = 7918;
  // The texts of the theft notice.
  static constexpr int TTS_NO_SYSTEM_NUMBER = 8123;
  static constexpr int TTS_HAVE_SYSTEM_NUMBER = 8124;
  static constexpr int TTS_STEAL = 8150;

  // The stage of a decoration position of a room.
  enum class DecoStage { Error = 0, Equip = 1, Unequip = 2, NotOpen = 3 };

  static HomeMgr& Instance();
  // Builds the indexes, joins the server messages' handler lists (after what they hold) and
  // starts the production countdown. Once per process.
  void Init();
  // Back to the state at construction: handlers left, timers cancelled (tests).
  static void Reset();

  // The indexes from the home tables, each filled from empty in file order.
  void process();

  bool IsRoomMap(int mapCfgId) const;
  bool IsMainRoomMap(int mapCfgId) const;
  // The room whose map it is; -1 for any other map.
  int GetRoomCfgIdByMapCfgId(int mapCfgId) const;
  // 0 when the tables have no such row.
  int GetRoomUpgradeMaxLevel(int roomType) const;
  int GetDecoUpgradeMaxLevel(int decoType, int decoQuality) const;
  int GetRoomUpgradeCfgId(int roomType, int level) const;
  int GetDecoUpgradeCfgId(int decoType, int decoQuality, int level) const;
  const cfg::HomeConstCfg* GetHomeConstCfg() const { return mHomeConstCfg; }
  // Null when absent.
  msg::RoomInfo* GetRoomInfo(int roomCfgId);
  msg::HomeStoreInfo* GetHomeStoreInfo(int resType);
  // Strict: an absent resource raises std::out_of_range.
  msg::HomeStoreInfo& UpdateHomeStoreInfo(int resType);
  msg::RoomDesignInfo* GetRoomDesignInfo(std::int64_t roomDesignInsId);
  // Map set-up after a room's map was prepared; only logs when the player has no such room.
  void InitRoomScene(int roomCfgId);
  // "1, 2,3" -> {1, 2, 3}; a piece that is no integer raises std::invalid_argument.
  static std::vector<int> GetIntStringToIntList(const std::string& str);

  const msg::MainRoomInfo* MainRoom() const { return mainRoom_.get(); }
  bool hasPlayedGame() const { return mHasPlayedGame; }
  const std::map<int, msg::RoomInfo>& RoomInfos() const { return mDicRoomInfos; }
  const std::map<std::int64_t, msg::RoomDesignInfo>& RoomDesignInfos() const {
    return mDicRoomDesignInfos;
  }
  const std::map<int, msg::HomeStoreInfo>& HomeStoreInfos() const { return mDicHomeStoreInfos; }
  // The room's decoration events, the same list as the room's own; null for no room.
  std::vector<msg::DecoEventInfo>* BuddyEvents(int roomCfgId);
  // Buddy config id -> property type -> bonus summed over the placed decorations.
  const std::map<int, std::map<int, int>>& BuddyPropSums() const {
    return mDicBuddyCfgIdPropType2Value;
  }
  int cutDownTimeId() const { return cutDownTimeId_; }
  int eventCutDownTimeId() const { return eventCutDownTimeId_; }

  // The main room and the rooms: each request checks first, logs its refusal and sends
  // nothing then; true when it was sent.
  bool OnCUpgradeMainRoom(int level);
  bool OnCUpgradeMainRoomKillCD(int level);
  // The gold that finishes the running upgrade now (at least 1).
  std::int64_t KillCDGold() const;
  // The main room's upgrade deadline, kept in whole seconds of real time: `secondsLeft` from now,
  // held within its 32-bit field; and the seconds from now to such a deadline, in 64 bits.
  static std::int32_t UpgradeEnd(std::int32_t secondsLeft);
  static std::int64_t UpgradeSecondsLeft(std::int32_t upgradeEnd);
  void OnCMainRoomUpgradeComplete();
  bool UpgradeRoom(int roomCfgId);
  bool OnCEnterMainRoom();
  bool OnCEnterRoom(int roomCfgId);
  void OnCLeaveHome();
  // The player's rooms, ascending.
  std::vector<int> GetRoomList() const;
  // The next main-room level that opens a room; 0 for none.
  int GetOpenNewRoomLevel() const;

  // Designs and decorations: each request checks first, logs its refusal and sends nothing
  // then; true when it was sent.
  bool EquipRoomDesign(int roomCfgId, std::int64_t roomDesignInsId);
  bool ChangeRoomDesign(int roomCfgId, std::int64_t newRoomDesignInsId);
  bool EquipDeco(int roomCfgId, int pos, int decoCfgId);
  bool UnequipDeco(int roomCfgId, int pos);
  bool ChangeDeco(int roomCfgId, int pos, int decoCfgId);
  bool UpgradeDeco(int roomCfgId, int pos);
  // Moves the buddy bonus sums from one cfg::DecoGainUpgradeCfg row to another (0: none).
  void UpdateBuddyGainProp(int oldGainUpgradeCfg, int newGainUpgradeCfgId);
  DecoStage GetDecoEquipStage(int roomCfgId, int pos);
  // The bag's decorations of a kind, higher quality first, then by id.
  std::vector<int> GetCanEquipDecoList(int decoType) const;
  // -2 without an upgrade row, the first short resource (a cfg::HomeResType), -1 when none is.
  int DecoCanUpgrade(int decoType, int quality, int level);
  // The gain row of a decoration at a level; 0 for none.
  int GetDecoGainUpgradeCfgId(int decoCfgId, int level) const;

  // Defenders and decoration events. The checked requests log their refusal and send nothing
  // then; true when sent.
  bool SetSetDefendBuddy(int buddyCfgId, std::int64_t buddyOwnerId, int roomCfgId);
  // The player's buddies that defend no room, in the buddies' order.
  std::vector<int> GetBuddyList() const;
  // Tells the server a room's current event ran out.
  void DecoEventEnd(int roomCfgId);
  // The room's events, oldest first (empty for none).
  std::vector<msg::DecoEventInfo> GetRoomDecoEvent(int roomId) const;
  // Answers the room's current event with one of its options.
  bool BuddyInteraction(int roomCfgId, int decoEventId, int selectIndex);

  // The three histories, newest first.
  const std::vector<msg::HomeOperationRecordInfo>& GetHomeOperationRecordInfos() const {
    return mHomeOperationRecordInfoList;
  }
  const std::vector<msg::HomeRobRecordInfo>& GetHomeRobRecordInfos() const {
    return mHomeRobRecordInfoList;
  }
  const std::vector<msg::HomeStealRecordInfo>& GetHomeStealRecordInfos() const {
    return mHomeStealRecordInfoList;
  }
  // The bonuses of the placed decorations summed by property kind, rebuilt from the rooms.
  void GetDecoBuddyAddition();
  std::vector<int> GetDecoBuddyAddItionList();
  BuddyAddition GetBuddyAdditionInfo(int subType) const;
  // The buddies' bonus texts: none yet, the home panel lists the bonuses by property kind.
  std::vector<BuddyAddAttribute> GetBuddyAddAttributeList() const { return {}; }
  // Asks the server for the decorations' extra drops; the kinds and the entries it last sent.
  void GetDecoAdd();
  std::vector<int> GetDecoAddItionList() const;
  const std::vector<msg::ExtraDropInfo>& GetAdditionInfo(int /*subType*/) const {
    return mDicAddition;
  }
  // A buddy's bonus of one property kind (0 for none) and all of them.
  int GetBuddyGainProp(int buddyCfgId, int propType) const;
  std::map<int, int> GetBuddyGainAllProp(int buddyCfgId) const;

  // Robbing: the candidates, the target and its rooms, the rob and the give-up.
  void GetCanRobPlayers();
  void SetRobTarget(std::int64_t targetRoleId);
  void GetRobTargetRoomInfo();
  // Refused (logged, nothing sent) for a room without design; true when sent.
  bool RobTarget(int targetRoomCfgId, int buddyCfgId);
  void GiveUpRobTarget();
  const RobTargetStruct& MyRobTarget() const { return mMyRobTarget; }
  const std::vector<msg::CanRobPlayerInfo>& CanRobPlayers() const { return mCanRobPlayers; }

  // Production, traps, harvest, stealing and the jail. The checked requests log their refusal
  // and send nothing then; true when sent.
  void StartProduce(int roomCfgId, int durationIndex);
  bool SetTrap(int roomCfgId, int trapNum);
  bool Harvest(int roomCfgId, bool force);
  void GetCanStealPlayers();
  void EnterRoomForSteal(std::int64_t roleId, int roomId);
  void RoomSteal(std::int64_t roleId, int roomId);
  void JailChat(const std::string& fileId);
  const HomeMap& homeMap() const { return mHomeMap; }
  const StealRoomInfo& stealRoomInfo() const { return mStealRoomInfo; }
  // The jail seconds left: the sentence less the whole seconds since it came; below 1 is served.
  int JailLeftTime() const;
  int jaillefttime() const { return jaillefttime_; }
  // Forgets what belongs to the session's role: the rob target and candidates, the records,
  // the additions, the map, the room being stolen from and the jail time.
  void ClearRoleState();

  // The bag of designs, in the order the designs entered it.
  std::vector<std::int64_t> GetAllRoomDesignList() const;
  std::vector<std::int64_t> GetRoomDesignListforType(int type) const;
  // The designs the trading house takes (a placed one is logged and skipped).
  std::vector<msg::RoomDesignInfo> GetCanDealRoomDesignInBag() const;
  // The distinct config ids of the designs an NPC can recycle, and how many of one are held.
  std::vector<int> GetRecycleRomeDesignList() const;
  int GetRoomDesignNum(int romedesignCfgid) const;
  // The home's points: the main room's, and of each furnished room its design's, its level's
  // and its decorations'; 0 while the home is closed.
  int GetHomePoint() const;
  // Whether adding that much of a resource would overflow the home store (true without one).
  bool AddSomeResIsExceedMax(int resType, std::int64_t wantAddResNumber) const;

  void OnSHome(msg::SHome& msg);
  void OnSRoomDesignInfos(msg::SRoomDesignInfos& msg);
  void OnSUpdateHomeStoreInfo(const msg::SUpdateHomeStoreInfo& msg);
  void OnSUpdateRoomStoreInfo(const msg::SUpdateRoomStoreInfo& msg);
  void OnSUpgradeMainRoom(const msg::SUpgradeMainRoom& msg);
  void OnSUpgradeMainRoomKillCD(msg::SUpgradeMainRoomKillCD& msg);
  void OnSMainRoomUpgradeComplete(msg::SMainRoomUpgradeComplete& msg);
  void OnSUpgradeRoom(const msg::SUpgradeRoom& msg);
  void OnSEnterMainRoom(const msg::SEnterMainRoom& msg);
  void OnSEnterRoom(const msg::SEnterRoom& msg);
  void OnSLeaveHome(const msg::SLeaveHome& msg);
  void OnSEquipRoomDesign(msg::SEquipRoomDesign& msg);
  void OnSChangeRoomDesign(msg::SChangeRoomDesign& msg);
  void OnSEquipDeco(const msg::SEquipDeco& msg);
  void OnSUnequipDeco(const msg::SUnequipDeco& msg);
  void OnSChangeDeco(const msg::SChangeDeco& msg);
  void OnSUpgradeDeco(const msg::SUpgradeDeco& msg);
  void OnSDecoAddition(const msg::SDecoAddition& msg);
  void OnSHomeRecord(const msg::SHomeRecord& msg);
  void OnSAddOperationRecord(const msg::SAddOperationRecord& msg);
  void OnSAddRobRecord(const msg::SAddRobRecord& msg);
  void OnSAddStealRecord(const msg::SAddStealRecord& msg);
  void OnSSetDefendBuddy(const msg::SSetDefendBuddy& msg);
  void OnSUpdateDecoEvent(const msg::SUpdateDecoEvent& msg);
  void OnSInteractionSelect(const msg::SInteractionSelect& msg);
  void OnSGetCanRobPlayers(const msg::SGetCanRobPlayers& msg);
  void OnSGetRobTargetRoomInfo(const msg::SGetRobTargetRoomInfo& msg);
  void OnSSetRobTarget(const msg::SSetRobTarget& msg);
  void OnSGiveUpRobTarget(const msg::SGiveUpRobTarget& msg);
  void OnSRobTarget(const msg::SRobTarget& msg);
  void OnSRobBattleResult(const msg::SRobBattleResult& msg);
  void OnSStartRoomProduce(const msg::SStartRoomProduce& msg);
  void OnSRoomRiped(const msg::SRoomRiped& msg);
  void OnSProduceStateChange(const msg::SProduceStateChange& msg);
  void OnSRoomSetTrap(const msg::SRoomSetTrap& msg);
  void OnSRoomHarvest(const msg::SRoomHarvest& msg);
  void OnSGetCanStealPlayers(const msg::SGetCanStealPlayers& msg);
  void OnSEnterRoomForSteal(const msg::SEnterRoomForSteal& msg);
  void OnSHomeMap(const msg::SHomeMap& msg);
  void OnSOtherRoomInfo(const msg::SOtherRoomInfo& msg);
  void OnSRoomSteal(const msg::SRoomSteal& msg);
  void OnSGoToJail(const msg::SGoToJail& msg);
  void OnSGoOutJail(const msg::SGoOutJail& msg);
  void OnSJailChat(const msg::SJailChat& msg);
  void OnSAddRoomDesignInfo(const msg::SAddRoomDesignInfo& msg);
  void OnSRemoveRoomDesignInfo(const msg::SRemoveRoomDesignInfo& msg);

 private:
  // Runs every second from Init on: counts the producing rooms down.
  void produceCutDown();
  // Runs every second from the first snapshot on: counts the rooms' current events down.
  void eventCutDown();
  // Starts the main room's upgrade countdown towards MainRoom's deadline, cancelling one that
  // runs.
  void startUpgradeCutDown();
  void upgradeCutDown();
  void stopUpgradeCutDown();
  // Rooms a new main-room level opened.
  void addRooms(std::vector<msg::RoomInfo>& rooms);
  void rebuildBuddyGains();
  // Opens the positions the room's level reaches on its design, all empty. The decorations
  // that stood there take their bonuses and their sounds with them.
  void openRoomDecoPos(msg::RoomInfo& room);
  // The room's store follows its kind and level; the home store's maximum moves with it.
  void updateStore(msg::RoomInfo& room);
  // The opened position of a room a reply names; null, logged, when there is none.
  // The room a reply names, or nullptr with a logged line when the home does not hold it (the
  // reply's event is raised all the same, so a waiting panel hears its result).
  msg::RoomInfo* replyRoom(int roomCfgId, const char* where);
  msg::DecoInfo* placedAt(int roomCfgId, int pos, const char* where);
  // The position's sound spot rebuilt for what stands there (0: nothing).
  void resetSpot(int roomCfgId, int pos, int decoCfgId);
  // Whether the home store holds every cost; with `freeNeedsNoStore` a cost of nothing passes
  // also without a store of its kind.
  bool hasRes(const std::vector<cfg::HomeResAmount>& costs, bool freeNeedsNoStore = false);
  // The room's design, when it has one (instance and cfg ids both at least 1).
  static bool hasDesign(const msg::RoomInfo& room);
  void removeHandlers();
  void removeDesign(std::int64_t instanceId);

  bool mHasPlayedGame = false;
  std::map<int, std::map<int, int>> mDicDecoCfgIdLevel2DecoGainUpgradeCfgId;
  std::map<int, std::map<int, int>> mDicBuddyCfgIdPropType2Value;
  std::map<int, std::map<int, int>> mDicRoomTypeLevel2RoomUpgradeCfgId;
  std::map<int, std::map<int, std::map<int, int>>> mDicDecoTypeQualityLevel2DecoUpgradeCfgId;
  std::map<int, int> mDicRoomType2MaxLevel;
  std::map<int, std::map<int, int>> mDicDecoTypeQuality2MaxLevel;
  const cfg::HomeConstCfg* mHomeConstCfg = nullptr;
  std::map<int, msg::RoomInfo> mDicRoomInfos;
  std::map<std::int64_t, msg::RoomDesignInfo> mDicRoomDesignInfos;
  // The bag's instance ids in the order the designs entered it.
  std::vector<std::int64_t> designOrder_;
  std::map<int, msg::HomeStoreInfo> mDicHomeStoreInfos;
  std::map<int, int> mDicMapCfgId2RoomCfgId;
  std::unique_ptr<msg::MainRoomInfo> mainRoom_;
  // One rob of the target used: the last one forgets it.
  void countRob();
  std::vector<msg::HomeOperationRecordInfo> mHomeOperationRecordInfoList;
  std::vector<msg::HomeRobRecordInfo> mHomeRobRecordInfoList;
  std::vector<msg::HomeStealRecordInfo> mHomeStealRecordInfoList;
  std::map<int, BuddyAddition> mdicBuddyAdditions;
  std::vector<msg::ExtraDropInfo> mDicAddition;
  RobTargetStruct mMyRobTarget;
  std::vector<msg::CanRobPlayerInfo> mCanRobPlayers;
  HomeMap mHomeMap;
  StealRoomInfo mStealRoomInfo;
  int jaillefttime_ = 0;
  double curtime_ = 0;
  int cutDownTimeId_ = 0;
  int eventCutDownTimeId_ = 0;
  int produceTimeId_ = 0;
  std::vector<std::function<void()>> leaveHandlers_;
};

}  // namespace home
