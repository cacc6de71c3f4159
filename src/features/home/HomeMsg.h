// home.msg (module 0x3a): the home. The main room with its level, its upgrade countdown and the
// home store; the rooms with their design, decoration positions, decorations, store, defending
// buddy, production and decoration events; robbing and stealing; the three kinds of history; the
// decorations' extra drops. 78 types, 0x3a00000 plus the place in the family: 30 requests
// (leading C) and 48 server messages (leading S).
//
// Amounts are 64-bit in the stores and in the rob messages and 32-bit in the harvest and theft
// messages (SRoomHarvest, SRoomSteal). A "set" of records on the wire is a list here: the
// server's set keeps every element read, two equal rooms included, in the order written. A map
// that receives a key twice is a decode fault (the map reader ends the read).
//
// Each message with a result numbers its own codes (Success is 0 everywhere).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/HomeRoleInfo.h"
#include "net/Message.h"
#include "net/RoomDesignInfo.h"

namespace Net {
// A forward declaration is enough because Register takes the registry by reference; the .cpp that
// calls AddAll on it includes the full class.
class MessageRegistry;
}

namespace home::msg {

// The home store of one resource (a cfg::HomeResType code): capacity and amount.
struct HomeStoreInfo {
  // Says which resource the two amounts belong to. MainRoomInfo::setRes is a list of these
  // records, so match on resType and not on the place in the list.
  std::int32_t resType = 0;
  std::int64_t max = 0;
  std::int64_t cur = 0;
  // The list names the members by pointer, so it must stand below them: a static member's
  // initialiser sees just the names already declared in the class. A new member that should travel
  // needs an entry here too; HomeOperationType shows the other extreme, an empty list that sends
  // nothing.
  static constexpr auto fields =
      engine::FieldList<&HomeStoreInfo::resType, &HomeStoreInfo::max, &HomeStoreInfo::cur>{};
};

// The store of one room; the same fields as the home store.
struct RoomStoreInfo {
  // A separate type with no conversion to HomeStoreInfo, so a room's store can't be assigned to a
  // home store by mistake.
  std::int32_t resType = 0;
  std::int64_t max = 0;
  std::int64_t cur = 0;
  static constexpr auto fields =
      engine::FieldList<&RoomStoreInfo::resType, &RoomStoreInfo::max, &RoomStoreInfo::cur>{};
};

// The main room: its level, whether an upgrade runs and the seconds it has left, the home store.
struct MainRoomInfo {
  std::int32_t level = 0;
  bool isUpgrading = false;
  // Seconds left, not an end time, so a receiver that shows a countdown must note when the value
  // arrived. With 90 received and 30 seconds gone, 60 remain.
  std::int32_t upgradeLeftTime = 0;
  std::vector<HomeStoreInfo> setRes;
  static constexpr auto fields =
      engine::FieldList<&MainRoomInfo::level, &MainRoomInfo::isUpgrading,
                        &MainRoomInfo::upgradeLeftTime, &MainRoomInfo::setRes>{};
};

// The decoration on one opened position; decoCfgId 0 is an empty position.
struct DecoInfo {
  // Zero is a meaningful value: a position with decoCfgId 0 is opened but bare, while a position
  // that isn't opened has no entry in RoomInfo::mapDecoPos2DecoInfo at all.
  std::int32_t decoCfgId = 0;
  std::int32_t level = 0;
  // Role ids are 64-bit throughout these messages and config ids 32-bit; storing an owner in a
  // 32-bit variable could cut it.
  std::int64_t ownerId = 0;
  static constexpr auto fields =
      engine::FieldList<&DecoInfo::decoCfgId, &DecoInfo::level, &DecoInfo::ownerId>{};
};

// The buddy defending a room; buddyCfgId below 1 is none.
struct HomeBuddyInfo {
  // Test for buddyCfgId < 1 and not for == 0, since negative values mean none as well; a
  // default-built record thus reads as an undefended room.
  std::int32_t buddyCfgId = 0;
  std::int32_t level = 0;
  std::int32_t star = 0;
  std::int64_t ownerId = 0;
  static constexpr auto fields =
      engine::FieldList<&HomeBuddyInfo::buddyCfgId, &HomeBuddyInfo::level, &HomeBuddyInfo::star,
                        &HomeBuddyInfo::ownerId>{};
};

// The production of one room: whether a cycle runs and its seconds left, what the last ripe
// cycle made and has left, whether it was harvested, the chosen duration (-1 after a harvest).
struct ProduceStateInfo {
  bool isProducing = false;
  std::int32_t leftTime = 0;
  std::int32_t harvestAmount = 0;
  // What remains of harvestAmount. With harvestAmount 100 and leftAmount 80, 20 have already gone
  // from the ripe yield.
  std::int32_t leftAmount = 0;
  bool haveHarvest = false;
  // An index into the choice of durations, not a length of time. It can be -1, so check the range
  // before using it to look anything up; the default 0 is an ordinary index and doesn't mean
  // "none".
  std::int32_t durationIndex = 0;
  static constexpr auto fields =
      engine::FieldList<&ProduceStateInfo::isProducing, &ProduceStateInfo::leftTime,
                        &ProduceStateInfo::harvestAmount, &ProduceStateInfo::leftAmount,
                        &ProduceStateInfo::haveHarvest, &ProduceStateInfo::durationIndex>{};
};

// One decoration event of a room (a buddy at a decoration); decoEventId below 1 is none.
struct DecoEventInfo {
  std::int32_t decoEventId = 0;
  std::int32_t buddyCfgId = 0;
  std::int32_t startTime = 0;
  std::int32_t durationTime = 0;
  std::int32_t lefttime = 0;
  bool hadInteraction = false;
  static constexpr auto fields =
      engine::FieldList<&DecoEventInfo::decoEventId, &DecoEventInfo::buddyCfgId,
                        &DecoEventInfo::startTime, &DecoEventInfo::durationTime,
                        &DecoEventInfo::lefttime, &DecoEventInfo::hadInteraction>{};
};

// One room of a home. The design record is always there (instanceId below 1: no design); the
// opened positions by their number; the events oldest first, the last is the current one.
struct RoomInfo {
  std::int32_t roomCfgId = 0;
  std::int32_t roomType = 0;
  std::int32_t level = 0;
  RoomDesignInfo roomDesignInfo;
  // The map sorts by position number, so walking it visits the opened positions in ascending
  // order. Ask about a position with find and not with operator[]: the latter would insert an
  // empty DecoInfo and make a closed position look opened.
  std::map<std::int32_t, DecoInfo> mapDecoPos2DecoInfo;
  RoomStoreInfo roomStoreInfo;
  HomeBuddyInfo homeBuddyInfo;
  ProduceStateInfo produceStateInfo;
  std::int32_t trapNum = 0;
  // The current event is back(), which is valid just for a non-empty list. With events 7, 9 and 12
  // in that order, 12 is current and 7 is the oldest.
  std::vector<DecoEventInfo> decoEventInfolist;
  // A change to the field list of a nested record changes RoomInfo too, and with it the messages
  // that carry rooms: SHome, SUpgradeMainRoomKillCD, SMainRoomUpgradeComplete and SOtherRoomInfo.
  static constexpr auto fields = engine::FieldList<
      &RoomInfo::roomCfgId, &RoomInfo::roomType, &RoomInfo::level, &RoomInfo::roomDesignInfo,
      &RoomInfo::mapDecoPos2DecoInfo, &RoomInfo::roomStoreInfo, &RoomInfo::homeBuddyInfo,
      &RoomInfo::produceStateInfo, &RoomInfo::trapNum, &RoomInfo::decoEventInfolist>{};
};

// A player who may be chosen as rob target, with the resources by cfg::HomeResType code.
struct CanRobPlayerInfo {
  std::int64_t roleId = 0;
  std::string name;
  std::string pinyin;
  std::int32_t totalRoomLevel = 0;
  std::map<std::int32_t, std::int64_t> resType2Number;
  static constexpr auto fields =
      engine::FieldList<&CanRobPlayerInfo::roleId, &CanRobPlayerInfo::name,
                        &CanRobPlayerInfo::pinyin, &CanRobPlayerInfo::totalRoomLevel,
                        &CanRobPlayerInfo::resType2Number>{};
};

// One room of the chosen rob target.
struct RobTargetRoomInfo {
  std::int32_t roomCfgId = 0;
  std::int32_t roomLevel = 0;
  std::int32_t defendType = 0;
  std::int32_t resType = 0;
  std::int64_t resNumber = 0;
  static constexpr auto fields =
      engine::FieldList<&RobTargetRoomInfo::roomCfgId, &RobTargetRoomInfo::roomLevel,
                        &RobTargetRoomInfo::defendType, &RobTargetRoomInfo::resType,
                        &RobTargetRoomInfo::resNumber>{};
};

// A player whose room can be stolen from.
struct CanStealPlayerInfo {
  std::int64_t roleId = 0;
  std::string name;
  std::string pinyin;
  // An entry pairs a player with one room, so roleId alone is no unique key: a player with two
  // rooms to steal from takes two entries. CRoomSteal and CEnterRoomForSteal ask for the same
  // pair.
  std::int32_t roomCfgId = 0;
  std::int32_t canStealNumber = 0;
  std::int32_t trapNum = 0;
  std::int32_t leftStealTime = 0;
  static constexpr auto fields =
      engine::FieldList<&CanStealPlayerInfo::roleId, &CanStealPlayerInfo::name,
                        &CanStealPlayerInfo::pinyin, &CanStealPlayerInfo::roomCfgId,
                        &CanStealPlayerInfo::canStealNumber, &CanStealPlayerInfo::trapNum,
                        &CanStealPlayerInfo::leftStealTime>{};
};

// The kinds of operation record; a class of constants that travels as nothing.
struct HomeOperationType {
  static constexpr std::int32_t EquipRoomDesign = 0;
  static constexpr std::int32_t ChangeRoomDesign = 1;
  static constexpr std::int32_t StartProduce = 2;
  static constexpr std::int32_t Harvest = 3;
  static constexpr std::int32_t UpgradeRoom = 4;
  static constexpr std::int32_t UpgradeMainRoom = 5;
  static constexpr std::int32_t MainRoomUpgraded = 6;
  static constexpr std::int32_t EquipDeco = 7;
  static constexpr std::int32_t UnequipDeco = 8;
  static constexpr std::int32_t ChangeDeco = 9;
  static constexpr std::int32_t UpgradeDeco = 10;
  static constexpr std::int32_t SetDefend = 11;
  static constexpr auto fields = engine::FieldList<>{};
};

// One operation in the player's own home (time in UTC seconds).
struct HomeOperationRecordInfo {
  // Signed 32-bit, so widen to 64 bits before turning seconds into milliseconds: 3,000,000 seconds
  // times 1000 is 3,000,000,000, above the limit of 2,147,483,647.
  std::int32_t time = 0;
  // Holds one of the HomeOperationType constants as a plain number. The type admits values outside
  // 0 to 11, so a switch over it needs a default branch.
  std::int32_t operationType = 0;
  std::string content;
  std::string contentPinyin;
  static constexpr auto fields =
      engine::FieldList<&HomeOperationRecordInfo::time, &HomeOperationRecordInfo::operationType,
                        &HomeOperationRecordInfo::content,
                        &HomeOperationRecordInfo::contentPinyin>{};
};

// One robbery: the robber (1) and the robbed home's owner (2); robNumber is what the owner lost,
// getNumber what the robber gained.
struct HomeRobRecordInfo {
  std::int32_t time = 0;
  std::int32_t roomCfgId = 0;
  // Sides 1 and 2 are fixed as robber and owner, whichever of them is the local player. To tell
  // whether the player robbed or was robbed, compare the player's own role id with roleId1 and
  // roleId2.
  std::int64_t roleId1 = 0;
  std::string roleId1Name;
  std::string roleId1Pinyin;
  std::int32_t attackbuddyCfgId = 0;
  std::int64_t roleId2 = 0;
  std::string roleId2Name;
  std::string roleId2Pinyin;
  std::int32_t defendbuddyCfgId = 0;
  bool isWin = false;
  // The two amounts may differ: with robNumber 500 and getNumber 400 the owner's loss is 500 and
  // the robber's gain 400. Show the one that matches the reader's side.
  std::int64_t robNumber = 0;
  std::int64_t getNumber = 0;
  using R = HomeRobRecordInfo;
  static constexpr auto fields =
      engine::FieldList<&R::time, &R::roomCfgId, &R::roleId1, &R::roleId1Name, &R::roleId1Pinyin,
                        &R::attackbuddyCfgId, &R::roleId2, &R::roleId2Name, &R::roleId2Pinyin,
                        &R::defendbuddyCfgId, &R::isWin, &R::robNumber, &R::getNumber>{};
};

// One theft: the thief (1) and the room's owner (2).
struct HomeStealRecordInfo {
  std::int32_t time = 0;
  std::int32_t roomCfgId = 0;
  std::int64_t roleId1 = 0;
  std::string roleId1Name;
  std::string roleId1Pinyin;
  std::int64_t roleId2 = 0;
  std::string roleId2Name;
  std::string roleId2Pinyin;
  // isTraped and isSucceed are separate flags, so the record can express four combinations;
  // neither can be worked out from the other here.
  bool isTraped = false;
  bool isSucceed = false;
  std::int64_t stealNumber = 0;
  std::int64_t getNumber = 0;
  using R = HomeStealRecordInfo;
  static constexpr auto fields =
      engine::FieldList<&R::time, &R::roomCfgId, &R::roleId1, &R::roleId1Name, &R::roleId1Pinyin,
                        &R::roleId2, &R::roleId2Name, &R::roleId2Pinyin, &R::isTraped,
                        &R::isSucceed, &R::stealNumber, &R::getNumber>{};
};

// One extra drop the placed decorations give: a cfg::ExtraDropType, its chance (x100) and its
// multiplier (x10000).
struct ExtraDropInfo {
  std::int32_t type = 0;
  // Scaled by 100 so that a fraction survives in an integer: 1250 stands for 12.5. Divide in
  // floating point, since 1250 / 100 in integers gives 12.
  std::int32_t extraProb = 0;
  // Scaled by 10000, not by 100 as the chance is: 15000 stands for a multiplier of 1.5, which
  // integer division would cut to 1.
  std::int32_t extraDropMul = 0;
  static constexpr auto fields = engine::FieldList<&ExtraDropInfo::type, &ExtraDropInfo::extraProb,
                                                   &ExtraDropInfo::extraDropMul>{};
};

// Result codes shared by several replies: the entering replies and the replies to taking away
// and exchanging a decoration.
struct EnterResults {
  // A struct of constants with no data of its own. A reply inherits it so that
  // SEnterRoom::InBattle and the like can be written, and declares its own result member to hold
  // the code.
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  static constexpr std::int32_t NotInNormalMap = 2;
  static constexpr std::int32_t InBattle = 3;
};
// Inherited by SUnequipDeco and SChangeDeco. The other decoration replies number the same outcomes
// differently: PosNotOpen is 3 here, 2 in SEquipDeco and 5 in SUpgradeDeco, so compare a result
// with the constants of its own message.
struct DecoResults {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t AlreadyChanged = 1;
  static constexpr std::int32_t AlreadyUnequiped = 2;
  static constexpr std::int32_t PosNotOpen = 3;
  static constexpr std::int32_t ChangedDesign = 4;
};

// The home snapshot, sent unasked after the login.
struct SHome : Net::MessageOf<SHome, 0x3a00000> {
  MainRoomInfo mainRoomInfo;
  // A consumer that indexes the rooms by roomCfgId must settle what a repeated room does: a map's
  // insert keeps the first record, assignment through operator[] keeps the last.
  std::vector<RoomInfo> setRoomInfos;
  bool hasPlayedGame = false;
  static constexpr auto fields =
      engine::FieldList<&SHome::mainRoomInfo, &SHome::setRoomInfos, &SHome::hasPlayedGame>{};
};

// The second template argument is the type id: 0x3a00001 is the family's base 0x3a00000 plus place
// 1. It identifies the message, so two types must not share one, and a struct moved within the
// file keeps its number.
struct CUpgradeMainRoom : Net::MessageOf<CUpgradeMainRoom, 0x3a00001> {
  std::int32_t curLevel = 0;
  static constexpr auto fields = engine::FieldList<&CUpgradeMainRoom::curLevel>{};
};

// This reply brings the time to wait in upgradeLeftTime. The finished upgrade with its new rooms
// is told by SMainRoomUpgradeComplete, or by SUpgradeMainRoomKillCD when the wait is cut short.
struct SUpgradeMainRoom : Net::MessageOf<SUpgradeMainRoom, 0x3a00002> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t ShortOfRes = 1;
  static constexpr std::int32_t AlreadyUpgraded = 2;
  // The default 0 equals Success, so a reply object that was never filled in looks like a success;
  // read the code after decoding. The same holds for the other replies with a result.
  std::int32_t result = 0;
  std::int32_t level = 0;
  std::int32_t upgradeLeftTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SUpgradeMainRoom::result, &SUpgradeMainRoom::level,
                        &SUpgradeMainRoom::upgradeLeftTime>{};
};

struct CUpgradeMainRoomKillCD : Net::MessageOf<CUpgradeMainRoomKillCD, 0x3a00003> {
  std::int32_t curLevel = 0;
  static constexpr auto fields = engine::FieldList<&CUpgradeMainRoomKillCD::curLevel>{};
};

struct SUpgradeMainRoomKillCD : Net::MessageOf<SUpgradeMainRoomKillCD, 0x3a00004> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t ShortOfGold = 1;
  static constexpr std::int32_t AlreadyUpgraded = 2;
  std::int32_t result = 0;
  std::int32_t level = 0;
  std::int32_t gold = 0;
  // The rooms come as full RoomInfo records, with design, store and production, so they can be
  // taken over without a further request. The list may be empty.
  std::vector<RoomInfo> setNewRoomInfos;
  using M = SUpgradeMainRoomKillCD;
  static constexpr auto fields =
      engine::FieldList<&M::result, &M::level, &M::gold, &M::setNewRoomInfos>{};
};

struct CEnterMainRoom : Net::MessageOf<CEnterMainRoom, 0x3a00005> {};

struct SEnterMainRoom : Net::MessageOf<SEnterMainRoom, 0x3a00006>, EnterResults {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEnterMainRoom::result>{};
};

struct CEnterRoom : Net::MessageOf<CEnterRoom, 0x3a00007> {
  std::int32_t roomCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CEnterRoom::roomCfgId>{};
};

struct SEnterRoom : Net::MessageOf<SEnterRoom, 0x3a00008>, EnterResults {
  std::int32_t result = 0;
  std::int32_t roomId = 0;
  static constexpr auto fields = engine::FieldList<&SEnterRoom::result, &SEnterRoom::roomId>{};
};

struct CLeaveHome : Net::MessageOf<CLeaveHome, 0x3a00009> {};
struct SLeaveHome : Net::MessageOf<SLeaveHome, 0x3a0000a> {};

struct CEquipRoomDesign : Net::MessageOf<CEquipRoomDesign, 0x3a0000b> {
  std::int32_t roomCfgId = 0;
  // The design is named by its instance id, not by a config id, so two designs of the same kind
  // can be told apart.
  std::int64_t roomDesignInsId = 0;
  static constexpr auto fields =
      engine::FieldList<&CEquipRoomDesign::roomCfgId, &CEquipRoomDesign::roomDesignInsId>{};
};

// No code 1 is declared.
struct SEquipRoomDesign : Net::MessageOf<SEquipRoomDesign, 0x3a0000c> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t AlreadyEquiped = 2;
  std::int32_t result = 0;
  std::int32_t roomCfgId = 0;
  // The reply brings the whole design record, so the room can be updated from it without searching
  // the bag for the instance id that was sent.
  RoomDesignInfo roomDesignInfo;
  static constexpr auto fields =
      engine::FieldList<&SEquipRoomDesign::result, &SEquipRoomDesign::roomCfgId,
                        &SEquipRoomDesign::roomDesignInfo>{};
};

struct CChangeRoomDesign : Net::MessageOf<CChangeRoomDesign, 0x3a0000d> {
  std::int32_t roomCfgId = 0;
  // New comes before old. Both are 64-bit integers, so swapping them compiles and asks for the
  // opposite exchange; fill them by name.
  std::int64_t newRoomDesignInsId = 0;
  std::int64_t oldRoomDesignInsId = 0;
  using M = CChangeRoomDesign;
  static constexpr auto fields =
      engine::FieldList<&M::roomCfgId, &M::newRoomDesignInsId, &M::oldRoomDesignInsId>{};
};

struct SChangeRoomDesign : Net::MessageOf<SChangeRoomDesign, 0x3a0000e> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t AlreadyChanged = 1;
  static constexpr std::int32_t Producing = 2;
  static constexpr std::int32_t NotGather = 3;
  std::int32_t result = 0;
  std::int32_t roomCfgId = 0;
  RoomDesignInfo newRoomDesignInfo;
  RoomDesignInfo oldRoomDesignInfo;
  using M = SChangeRoomDesign;
  static constexpr auto fields =
      engine::FieldList<&M::result, &M::roomCfgId, &M::newRoomDesignInfo, &M::oldRoomDesignInfo>{};
};

struct CUpgradeRoom : Net::MessageOf<CUpgradeRoom, 0x3a0000f> {
  std::int32_t roomCfgId = 0;
  std::int32_t curLevel = 0;
  static constexpr auto fields =
      engine::FieldList<&CUpgradeRoom::roomCfgId, &CUpgradeRoom::curLevel>{};
};

// openPos: the position the new level opens; negative opens none.
struct SUpgradeRoom : Net::MessageOf<SUpgradeRoom, 0x3a00010> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t ShortOfRes = 1;
  static constexpr std::int32_t AlreadyUpgraded = 2;
  std::int32_t result = 0;
  std::int32_t roomCfgId = 0;
  std::int32_t level = 0;
  // Zero is not negative, so it counts as a position and the check is openPos >= 0. With 3,
  // position 3 is newly open; with -1 the opened positions stay as they were.
  std::int32_t openPos = 0;
  using M = SUpgradeRoom;
  static constexpr auto fields =
      engine::FieldList<&M::result, &M::roomCfgId, &M::level, &M::openPos>{};
};

struct CEquipDeco : Net::MessageOf<CEquipDeco, 0x3a00011> {
  std::int32_t roomCfgId = 0;
  std::int32_t pos = 0;
  std::int32_t decoCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CEquipDeco::roomCfgId, &CEquipDeco::pos, &CEquipDeco::decoCfgId>{};
};

struct SEquipDeco : Net::MessageOf<SEquipDeco, 0x3a00012> {
  static constexpr std::int32_t Success = 0;
  // These codes belong to SEquipDeco alone: ChangedDesign is 3 here but 4 in DecoResults, where 3
  // is PosNotOpen. Inheriting DecoResults here would therefore give replies the wrong meaning.
  static constexpr std::int32_t AlreadyEquiped = 1;
  static constexpr std::int32_t PosNotOpen = 2;
  static constexpr std::int32_t ChangedDesign = 3;
  std::int32_t result = 0;
  std::int32_t roomCfgId = 0;
  std::int32_t pos = 0;
  std::int32_t decoCfgId = 0;
  // The reply brings the owner but no level, so a complete DecoInfo can't be filled from it alone.
  std::int64_t ownerId = 0;
  using M = SEquipDeco;
  static constexpr auto fields =
      engine::FieldList<&M::result, &M::roomCfgId, &M::pos, &M::decoCfgId, &M::ownerId>{};
};

struct CUnequipDeco : Net::MessageOf<CUnequipDeco, 0x3a00013> {
  std::int32_t roomCfgId = 0;
  std::int32_t pos = 0;
  // Names the decoration expected on the position and not just the position; the reply has
  // separate codes for one that was changed or taken away in the meantime.
  std::int32_t decoCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CUnequipDeco::roomCfgId, &CUnequipDeco::pos, &CUnequipDeco::decoCfgId>{};
};

struct SUnequipDeco : Net::MessageOf<SUnequipDeco, 0x3a00014>, DecoResults {
  std::int32_t result = 0;
  std::int32_t roomCfgId = 0;
  std::int32_t pos = 0;
  std::int32_t decoCfgId = 0;
  using M = SUnequipDeco;
  static constexpr auto fields =
      engine::FieldList<&M::result, &M::roomCfgId, &M::pos, &M::decoCfgId>{};
};

struct CChangeDeco : Net::MessageOf<CChangeDeco, 0x3a00015> {
  std::int32_t roomCfgId = 0;
  std::int32_t pos = 0;
  // As in CChangeRoomDesign, new stands before old and both have the same type, so the compiler
  // won't notice a swap.
  std::int32_t newDecoCfgId = 0;
  std::int32_t oldDecoCfgId = 0;
  using M = CChangeDeco;
  static constexpr auto fields =
      engine::FieldList<&M::roomCfgId, &M::pos, &M::newDecoCfgId, &M::oldDecoCfgId>{};
};

struct SChangeDeco : Net::MessageOf<SChangeDeco, 0x3a00016>, DecoResults {
  std::int32_t result = 0;
  std::int32_t roomCfgId = 0;
  std::int32_t pos = 0;
  // The reply names the new decoration and not the old one; code that needs the old id must read
  // it from its own state before overwriting the position.
  std::int32_t newDecoCfgId = 0;
  std::int64_t ownerId = 0;
  using M = SChangeDeco;
  static constexpr auto fields =
      engine::FieldList<&M::result, &M::roomCfgId, &M::pos, &M::newDecoCfgId, &M::ownerId>{};
};

struct CUpgradeDeco : Net::MessageOf<CUpgradeDeco, 0x3a00017> {
  std::int32_t roomCfgId = 0;
  std::int32_t pos = 0;
  std::int32_t curLevel = 0;
  static constexpr auto fields =
      engine::FieldList<&CUpgradeDeco::roomCfgId, &CUpgradeDeco::pos, &CUpgradeDeco::curLevel>{};
};

struct SUpgradeDeco : Net::MessageOf<SUpgradeDeco, 0x3a00018> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t ShortOfRes = 1;
  static constexpr std::int32_t AlreadyUpgraded = 2;
  // AlreadyUnequiped is 3 and AlreadyChanged 4 here, the reverse of their order in DecoResults,
  // where they are 2 and 1.
  static constexpr std::int32_t AlreadyUnequiped = 3;
  static constexpr std::int32_t AlreadyChanged = 4;
  static constexpr std::int32_t PosNotOpen = 5;
  static constexpr std::int32_t ChangedDesign = 6;
  std::int32_t result = 0;
  std::int32_t roomCfgId = 0;
  std::int32_t pos = 0;
  std::int32_t level = 0;
  using M = SUpgradeDeco;
  static constexpr auto fields = engine::FieldList<&M::result, &M::roomCfgId, &M::pos, &M::level>{};
};

// The whole bag of designs.
struct SRoomDesignInfos : Net::MessageOf<SRoomDesignInfos, 0x3a00019> {
  // The complete set, so a receiver replaces what it holds; merging would keep designs that are
  // gone. SAddRoomDesignInfo and SRemoveRoomDesignInfo bring single changes.
  std::vector<RoomDesignInfo> setRoomDesignInfo;
  static constexpr auto fields = engine::FieldList<&SRoomDesignInfos::setRoomDesignInfo>{};
};

struct SAddRoomDesignInfo : Net::MessageOf<SAddRoomDesignInfo, 0x3a0001a> {
  RoomDesignInfo roomDesignInfo;
  static constexpr auto fields = engine::FieldList<&SAddRoomDesignInfo::roomDesignInfo>{};
};

// Decoded and dropped: no handler.
struct SDeleteRoomDesignInfo : Net::MessageOf<SDeleteRoomDesignInfo, 0x3a0001b> {
  std::int64_t instanceId = 0;
  static constexpr auto fields = engine::FieldList<&SDeleteRoomDesignInfo::instanceId>{};
};

// A question without a negative answer: SMainRoomUpgradeComplete has no result field, so it can't
// say "not yet".
struct CIsMainRoomUpgradeComplete : Net::MessageOf<CIsMainRoomUpgradeComplete, 0x3a0001c> {};

struct SMainRoomUpgradeComplete : Net::MessageOf<SMainRoomUpgradeComplete, 0x3a0001d> {
  std::int32_t newLevel = 0;
  // The level and the new rooms are also what SUpgradeMainRoomKillCD brings, so both messages can
  // feed one routine for a finished upgrade.
  std::vector<RoomInfo> setNewRoomInfos;
  static constexpr auto fields = engine::FieldList<&SMainRoomUpgradeComplete::newLevel,
                                                   &SMainRoomUpgradeComplete::setNewRoomInfos>{};
};

struct SUpdateHomeStoreInfo : Net::MessageOf<SUpdateHomeStoreInfo, 0x3a0001e> {
  // The record holds the capacity and amount themselves, not a difference, so it replaces the
  // stored entry with the same resType and leaves the other resources alone.
  HomeStoreInfo homeStoreInfo;
  static constexpr auto fields = engine::FieldList<&SUpdateHomeStoreInfo::homeStoreInfo>{};
};

struct SUpdateRoomStoreInfo : Net::MessageOf<SUpdateRoomStoreInfo, 0x3a0001f> {
  std::int32_t roomCfgId = 0;
  RoomStoreInfo roomStoreInfo;
  static constexpr auto fields =
      engine::FieldList<&SUpdateRoomStoreInfo::roomCfgId, &SUpdateRoomStoreInfo::roomStoreInfo>{};
};

struct CStartRoomProduce : Net::MessageOf<CStartRoomProduce, 0x3a00020> {
  std::int32_t roomCfgId = 0;
  // The choice goes out as an index, and the time it stands for comes back from the server in
  // SStartRoomProduce::leftTime.
  std::int32_t durationIndex = 0;
  static constexpr auto fields =
      engine::FieldList<&CStartRoomProduce::roomCfgId, &CStartRoomProduce::durationIndex>{};
};

struct SStartRoomProduce : Net::MessageOf<SStartRoomProduce, 0x3a00021> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t HaveStarted = 1;
  static constexpr std::int32_t NoItem = 2;
  std::int32_t result = 0;
  std::int32_t roomCfgId = 0;
  std::int32_t durationIndex = 0;
  std::int32_t leftTime = 0;
  using M = SStartRoomProduce;
  static constexpr auto fields =
      engine::FieldList<&M::result, &M::roomCfgId, &M::durationIndex, &M::leftTime>{};
};

// force: always sent false.
struct CRoomHarvest : Net::MessageOf<CRoomHarvest, 0x3a00022> {
  std::int32_t roomCfgId = 0;
  bool force = false;
  static constexpr auto fields =
      engine::FieldList<&CRoomHarvest::roomCfgId, &CRoomHarvest::force>{};
};

// The amounts are 32-bit here; the total gained is resNumber + systemNumber.
struct SRoomHarvest : Net::MessageOf<SRoomHarvest, 0x3a00023> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t HaveHarvest = 1;
  std::int32_t result = 0;
  std::int32_t roomCfgId = 0;
  std::int32_t resNumber = 0;
  // Widen before adding to resNumber: 2,000,000,000 + 500,000,000 is 2,500,000,000, above the
  // 32-bit limit of 2,147,483,647, while a 64-bit sum holds it.
  std::int32_t systemNumber = 0;
  using M = SRoomHarvest;
  static constexpr auto fields =
      engine::FieldList<&M::result, &M::roomCfgId, &M::resNumber, &M::systemNumber>{};
};

struct SRoomRiped : Net::MessageOf<SRoomRiped, 0x3a00024> {
  std::int32_t roomCfgId = 0;
  std::int32_t amount = 0;
  std::int32_t durationIndex = 0;
  static constexpr auto fields =
      engine::FieldList<&SRoomRiped::roomCfgId, &SRoomRiped::amount, &SRoomRiped::durationIndex>{};
};

struct CRoomSetTrap : Net::MessageOf<CRoomSetTrap, 0x3a00025> {
  std::int32_t roomCfgId = 0;
  std::int32_t trapNum = 0;
  static constexpr auto fields =
      engine::FieldList<&CRoomSetTrap::roomCfgId, &CRoomSetTrap::trapNum>{};
};

// trapNum: the room's trap count now.
struct SRoomSetTrap : Net::MessageOf<SRoomSetTrap, 0x3a00026> {
  std::int32_t roomCfgId = 0;
  // A total, so assign it and don't add it: a room with 2 traps that receives 5 has 5, not 7.
  std::int32_t trapNum = 0;
  static constexpr auto fields =
      engine::FieldList<&SRoomSetTrap::roomCfgId, &SRoomSetTrap::trapNum>{};
};

struct CRoomSteal : Net::MessageOf<CRoomSteal, 0x3a00027> {
  // The owner is needed beside the room, since roomCfgId is a config id and doesn't say whose home
  // is meant.
  std::int64_t homeRoleId = 0;
  std::int32_t roomCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CRoomSteal::homeRoleId, &CRoomSteal::roomCfgId>{};
};

// The amounts are 32-bit here.
struct SRoomSteal : Net::MessageOf<SRoomSteal, 0x3a00028> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoStolenTimes = 1;
  static constexpr std::int32_t NotHarvestState = 2;
  static constexpr std::int32_t TriggerTrap = 3;
  static constexpr std::int32_t GameSuccess = 4;
  // The reply names neither the owner nor the room, so whoever handles it must still know which
  // CRoomSteal it answers.
  std::int32_t result = 0;
  std::int32_t resType = 0;
  std::int32_t resNumber = 0;
  std::int32_t systemNumber = 0;
  using M = SRoomSteal;
  static constexpr auto fields =
      engine::FieldList<&M::result, &M::resType, &M::resNumber, &M::systemNumber>{};
};

struct SGoToJail : Net::MessageOf<SGoToJail, 0x3a00029> {
  std::int32_t leftTime = 0;
  static constexpr auto fields = engine::FieldList<&SGoToJail::leftTime>{};
};

struct SGoOutJail : Net::MessageOf<SGoOutJail, 0x3a0002a> {};

struct CJailChat : Net::MessageOf<CJailChat, 0x3a0002b> {
  std::string fileId;
  static constexpr auto fields = engine::FieldList<&CJailChat::fileId>{};
};

struct SJailChat : Net::MessageOf<SJailChat, 0x3a0002c> {
  std::string fileId;
  static constexpr auto fields = engine::FieldList<&SJailChat::fileId>{};
};

struct CEnterRoomForSteal : Net::MessageOf<CEnterRoomForSteal, 0x3a0002d> {
  std::int64_t homeRoleId = 0;
  std::int32_t roomCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CEnterRoomForSteal::homeRoleId, &CEnterRoomForSteal::roomCfgId>{};
};

struct SEnterRoomForSteal : Net::MessageOf<SEnterRoomForSteal, 0x3a0002e>, EnterResults {
  std::int32_t result = 0;
  // Unlike SEnterRoom, this reply repeats the owner, because the room lies in another player's
  // home and roomCfgId alone wouldn't tell whose.
  std::int64_t homeRoleId = 0;
  std::int32_t roomCfgId = 0;
  using M = SEnterRoomForSteal;
  static constexpr auto fields = engine::FieldList<&M::result, &M::homeRoleId, &M::roomCfgId>{};
};

struct CSetDefendBuddy : Net::MessageOf<CSetDefendBuddy, 0x3a0002f> {
  std::int32_t roomCfgId = 0;
  // Owner and config id together name the buddy, since buddyCfgId alone doesn't say whose it is.
  // The owner comes first here but last in HomeBuddyInfo, so copy the values field by field.
  std::int64_t buddyOwnerId = 0;
  std::int32_t buddyCfgId = 0;
  using M = CSetDefendBuddy;
  static constexpr auto fields =
      engine::FieldList<&M::roomCfgId, &M::buddyOwnerId, &M::buddyCfgId>{};
};

struct SSetDefendBuddy : Net::MessageOf<SSetDefendBuddy, 0x3a00030> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t AlreadySet = 1;
  static constexpr std::int32_t BuddyIsTaken = 2;
  std::int32_t result = 0;
  std::int32_t roomCfgId = 0;
  std::int64_t buddyOwnerId = 0;
  std::int32_t buddyCfgId = 0;
  // With level and star the reply covers the four fields of HomeBuddyInfo, so a room's defender
  // can be set from it without a lookup.
  std::int32_t buddyLevel = 0;
  std::int32_t buddyStar = 0;
  using M = SSetDefendBuddy;
  static constexpr auto fields = engine::FieldList<&M::result, &M::roomCfgId, &M::buddyOwnerId,
                                                   &M::buddyCfgId, &M::buddyLevel, &M::buddyStar>{};
};

// Built by no flow of the client.
struct CCancelDefendBuddy : Net::MessageOf<CCancelDefendBuddy, 0x3a00031> {
  std::int32_t roomCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CCancelDefendBuddy::roomCfgId>{};
};

// Decoded and dropped: no handler.
struct SCancelDefendBuddy : Net::MessageOf<SCancelDefendBuddy, 0x3a00032> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t AlreadyCanceled = 1;
  std::int32_t result = 0;
  std::int32_t roomCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&SCancelDefendBuddy::result, &SCancelDefendBuddy::roomCfgId>{};
};

// selectIndex: 0 or 1, the option's place in the event's choices.
struct CInteractionSelect : Net::MessageOf<CInteractionSelect, 0x3a00033> {
  std::int32_t roomCfgId = 0;
  // The event is named as well as the choice, so an answer to an event that has since been
  // replaced can be told from one to the current event.
  std::int32_t decoEventId = 0;
  std::int32_t selectIndex = 0;
  using M = CInteractionSelect;
  static constexpr auto fields =
      engine::FieldList<&M::roomCfgId, &M::decoEventId, &M::selectIndex>{};
};

struct SInteractionSelect : Net::MessageOf<SInteractionSelect, 0x3a00034> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t TimeOut = 1;
  static constexpr std::int32_t InBattle = 2;
  std::int32_t result = 0;
  std::int32_t roomCfgId = 0;
  std::int32_t resultId = 0;
  drop::msg::DropInfo dropInfo;
  using M = SInteractionSelect;
  static constexpr auto fields =
      engine::FieldList<&M::result, &M::roomCfgId, &M::resultId, &M::dropInfo>{};
};

// A room's current event has run out (no reply awaited).
struct CUpdateDecoEvent : Net::MessageOf<CUpdateDecoEvent, 0x3a00035> {
  std::int32_t roomCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CUpdateDecoEvent::roomCfgId>{};
};

struct SUpdateDecoEvent : Net::MessageOf<SUpdateDecoEvent, 0x3a00036> {
  std::int32_t roomCfgId = 0;
  // A single event, where RoomInfo holds a list with the current one last; appending it there
  // keeps back() the current event. Check decoEventId first, since a value below 1 is no event.
  DecoEventInfo decoEvent;
  static constexpr auto fields =
      engine::FieldList<&SUpdateDecoEvent::roomCfgId, &SUpdateDecoEvent::decoEvent>{};
};

struct CGetCanRobPlayers : Net::MessageOf<CGetCanRobPlayers, 0x3a00037> {};

struct SGetCanRobPlayers : Net::MessageOf<SGetCanRobPlayers, 0x3a00038> {
  std::vector<CanRobPlayerInfo> canRobPlayers;
  static constexpr auto fields = engine::FieldList<&SGetCanRobPlayers::canRobPlayers>{};
};

struct CSetRobTarget : Net::MessageOf<CSetRobTarget, 0x3a00039> {
  std::int64_t targetRoleId = 0;
  static constexpr auto fields = engine::FieldList<&CSetRobTarget::targetRoleId>{};
};

struct SSetRobTarget : Net::MessageOf<SSetRobTarget, 0x3a0003a> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t ResNotEnough = 1;
  // The result is the whole reply: the target's rooms and amounts come through
  // CGetRobTargetRoomInfo and its answer.
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SSetRobTarget::result>{};
};

// Names no role: the target is the one chosen earlier with CSetRobTarget, and the answer says in
// roleId who that is or that there is none.
struct CGetRobTargetRoomInfo : Net::MessageOf<CGetRobTargetRoomInfo, 0x3a0003b> {};

// roleId below 1: there is no target.
struct SGetRobTargetRoomInfo : Net::MessageOf<SGetRobTargetRoomInfo, 0x3a0003c> {
  std::int64_t roleId = 0;
  std::string name;
  std::string pinyin;
  std::int32_t leftRobTimes = 0;
  std::int32_t mainRoomLevel = 0;
  std::map<std::int32_t, std::int64_t> resType2Number;
  std::vector<RobTargetRoomInfo> roomInfos;
  using M = SGetRobTargetRoomInfo;
  static constexpr auto fields =
      engine::FieldList<&M::roleId, &M::name, &M::pinyin, &M::leftRobTimes, &M::mainRoomLevel,
                        &M::resType2Number, &M::roomInfos>{};
};

struct CGiveUpRobTarget : Net::MessageOf<CGiveUpRobTarget, 0x3a0003d> {};
struct SGiveUpRobTarget : Net::MessageOf<SGiveUpRobTarget, 0x3a0003e> {};

struct CRobTarget : Net::MessageOf<CRobTarget, 0x3a0003f> {
  std::int32_t buddyCfgId = 0;
  std::int32_t targetRoomCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CRobTarget::buddyCfgId, &CRobTarget::targetRoomCfgId>{};
};

// SuccessAndGetRes settles the robbery at once; Success is followed by a battle.
struct SRobTarget : Net::MessageOf<SRobTarget, 0x3a00040> {
  // Success, 0, doesn't mean loot: after it the outcome comes from the battle, told in
  // SRobBattleResult. The amounts below matter with SuccessAndGetRes, 2, so a test for result == 0
  // alone would miss a robbery settled at once.
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t ResLess = 1;
  static constexpr std::int32_t SuccessAndGetRes = 2;
  std::int32_t result = 0;
  std::int32_t resType = 0;
  std::int64_t resNumber = 0;
  std::int64_t systemNumber = 0;
  using M = SRobTarget;
  static constexpr auto fields =
      engine::FieldList<&M::result, &M::resType, &M::resNumber, &M::systemNumber>{};
};

struct SRobBattleResult : Net::MessageOf<SRobBattleResult, 0x3a00041> {
  bool isWin = false;
  std::int32_t resType = 0;
  std::int64_t resNumber = 0;
  std::int64_t systemNumber = 0;
  using M = SRobBattleResult;
  static constexpr auto fields =
      engine::FieldList<&M::isWin, &M::resType, &M::resNumber, &M::systemNumber>{};
};

struct CGetCanStealPlayers : Net::MessageOf<CGetCanStealPlayers, 0x3a00042> {};

struct SGetCanStealPlayers : Net::MessageOf<SGetCanStealPlayers, 0x3a00043> {
  std::vector<CanStealPlayerInfo> canstealPlayers;
  static constexpr auto fields = engine::FieldList<&SGetCanStealPlayers::canstealPlayers>{};
};

// Which room map the player is on, and whose home it is.
struct SHomeMap : Net::MessageOf<SHomeMap, 0x3a00044> {
  std::int32_t roomCfgId = 0;
  // Decides how to read the rest: otherName and otherPinyin speak of another player's home, so
  // check this flag first.
  bool inOtherHome = false;
  std::int64_t roleId = 0;
  std::string otherName;
  std::string otherPinyin;
  using M = SHomeMap;
  static constexpr auto fields = engine::FieldList<&M::roomCfgId, &M::inOtherHome, &M::roleId,
                                                   &M::otherName, &M::otherPinyin>{};
};

struct SOtherRoomInfo : Net::MessageOf<SOtherRoomInfo, 0x3a00045> {
  // Another player's room in the same record type as the player's own rooms. Keep it apart from
  // them: it may have the roomCfgId of an own room, and merging would overwrite that one. The
  // message doesn't name the owner; SHomeMap and SEnterRoomForSteal do.
  RoomInfo otherRoomInfo;
  std::int32_t leftStealTime = 0;
  std::int32_t canStealNumber = 0;
  using M = SOtherRoomInfo;
  static constexpr auto fields =
      engine::FieldList<&M::otherRoomInfo, &M::leftStealTime, &M::canStealNumber>{};
};

struct SProduceStateChange : Net::MessageOf<SProduceStateChange, 0x3a00046> {
  std::int32_t roomCfgId = 0;
  // The whole state, so it replaces the old one as a unit; copying single fields could pair an old
  // leftTime with a new cycle.
  ProduceStateInfo produceState;
  static constexpr auto fields =
      engine::FieldList<&SProduceStateChange::roomCfgId, &SProduceStateChange::produceState>{};
};

struct SHomeRecord : Net::MessageOf<SHomeRecord, 0x3a00047> {
  // The three histories arrive together here, while SAddOperationRecord, SAddRobRecord and
  // SAddStealRecord bring one further record for one list at a time, in the same record types.
  std::vector<HomeOperationRecordInfo> operationInfos;
  std::vector<HomeRobRecordInfo> robInfos;
  std::vector<HomeStealRecordInfo> stealInfos;
  static constexpr auto fields =
      engine::FieldList<&SHomeRecord::operationInfos, &SHomeRecord::robInfos,
                        &SHomeRecord::stealInfos>{};
};

struct SAddOperationRecord : Net::MessageOf<SAddOperationRecord, 0x3a00048> {
  HomeOperationRecordInfo operationRecord;
  static constexpr auto fields = engine::FieldList<&SAddOperationRecord::operationRecord>{};
};

struct SAddRobRecord : Net::MessageOf<SAddRobRecord, 0x3a00049> {
  HomeRobRecordInfo robRecord;
  static constexpr auto fields = engine::FieldList<&SAddRobRecord::robRecord>{};
};

struct SAddStealRecord : Net::MessageOf<SAddStealRecord, 0x3a0004a> {
  HomeStealRecordInfo stealRecord;
  static constexpr auto fields = engine::FieldList<&SAddStealRecord::stealRecord>{};
};

struct CDecoAddition : Net::MessageOf<CDecoAddition, 0x3a0004b> {};

struct SDecoAddition : Net::MessageOf<SDecoAddition, 0x3a0004c> {
  // No room is named in the request or the reply: the extra drops are given for the placed
  // decorations as a whole.
  std::vector<ExtraDropInfo> extraDropInfo;
  static constexpr auto fields = engine::FieldList<&SDecoAddition::extraDropInfo>{};
};

struct SRemoveRoomDesignInfo : Net::MessageOf<SRemoveRoomDesignInfo, 0x3a0004d> {
  // Instance ids, not config ids, so one design can go while another of the same kind stays. A
  // message can remove several; an empty list removes nothing.
  std::vector<std::int64_t> roomDesignInstanceIdList;
  static constexpr auto fields =
      engine::FieldList<&SRemoveRoomDesignInfo::roomDesignInstanceIdList>{};
};

// Puts the 78 messages into the registry in type-id order.
void Register(Net::MessageRegistry& registry);

}  // namespace home::msg
