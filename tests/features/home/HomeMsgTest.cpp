// home.msg: the 78 ids and names in order, the exact bytes of the records (fresh and filled), the
// empty bodies, the 32-bit amounts of harvests and thefts beside the 64-bit ones of robberies,
// a flag that reads true only from the byte 1, a negative count read as an empty collection, a
// map key received twice and a short body as decode faults, two equal rooms of one set both
// kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Marshal.h"
#include "engine/Octets.h"
#include "features/home/HomeMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace home_msg_test {

namespace {

using namespace home::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Wire;

// Each call builds a registry of its own holding what this family's Register puts in, so no test
// depends on another having registered the messages first.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

// Writes one record bare, with no message around it, so its bytes can be counted or compared
// alone. Body is the counterpart for whole messages.
template <class R>
Bytes RecordBytes(const R& r) {
  Share::Octets o;
  Share::write_value(o, r);
  return o.toVector();
}

// Looks the message up by M's own TYPE and casts the result to M. If the registry made another
// class for that id, the cast gives null, so callers assert on the pointer before they read
// through it. A decode fault is thrown and passes through here instead of turning into null.
template <class M>
std::shared_ptr<M> DecodeAs(const Bytes& body) {
  return std::dynamic_pointer_cast<M>(Decode(Reg(), M::TYPE, body));
}

// The order of this list is itself under test, not just the presence of the names.
// SRemoveRoomDesignInfo stands last, far from SAddRoomDesignInfo, so the list must not be
// regrouped by theme: moving a name changes the place it is expected at.
TEST(HomeMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x3a00000, "home::msg::",
                                              {"SHome",
                                               "CUpgradeMainRoom",
                                               "SUpgradeMainRoom",
                                               "CUpgradeMainRoomKillCD",
                                               "SUpgradeMainRoomKillCD",
                                               "CEnterMainRoom",
                                               "SEnterMainRoom",
                                               "CEnterRoom",
                                               "SEnterRoom",
                                               "CLeaveHome",
                                               "SLeaveHome",
                                               "CEquipRoomDesign",
                                               "SEquipRoomDesign",
                                               "CChangeRoomDesign",
                                               "SChangeRoomDesign",
                                               "CUpgradeRoom",
                                               "SUpgradeRoom",
                                               "CEquipDeco",
                                               "SEquipDeco",
                                               "CUnequipDeco",
                                               "SUnequipDeco",
                                               "CChangeDeco",
                                               "SChangeDeco",
                                               "CUpgradeDeco",
                                               "SUpgradeDeco",
                                               "SRoomDesignInfos",
                                               "SAddRoomDesignInfo",
                                               "SDeleteRoomDesignInfo",
                                               "CIsMainRoomUpgradeComplete",
                                               "SMainRoomUpgradeComplete",
                                               "SUpdateHomeStoreInfo",
                                               "SUpdateRoomStoreInfo",
                                               "CStartRoomProduce",
                                               "SStartRoomProduce",
                                               "CRoomHarvest",
                                               "SRoomHarvest",
                                               "SRoomRiped",
                                               "CRoomSetTrap",
                                               "SRoomSetTrap",
                                               "CRoomSteal",
                                               "SRoomSteal",
                                               "SGoToJail",
                                               "SGoOutJail",
                                               "CJailChat",
                                               "SJailChat",
                                               "CEnterRoomForSteal",
                                               "SEnterRoomForSteal",
                                               "CSetDefendBuddy",
                                               "SSetDefendBuddy",
                                               "CCancelDefendBuddy",
                                               "SCancelDefendBuddy",
                                               "CInteractionSelect",
                                               "SInteractionSelect",
                                               "CUpdateDecoEvent",
                                               "SUpdateDecoEvent",
                                               "CGetCanRobPlayers",
                                               "SGetCanRobPlayers",
                                               "CSetRobTarget",
                                               "SSetRobTarget",
                                               "CGetRobTargetRoomInfo",
                                               "SGetRobTargetRoomInfo",
                                               "CGiveUpRobTarget",
                                               "SGiveUpRobTarget",
                                               "CRobTarget",
                                               "SRobTarget",
                                               "SRobBattleResult",
                                               "CGetCanStealPlayers",
                                               "SGetCanStealPlayers",
                                               "SHomeMap",
                                               "SOtherRoomInfo",
                                               "SProduceStateChange",
                                               "SHomeRecord",
                                               "SAddOperationRecord",
                                               "SAddRobRecord",
                                               "SAddStealRecord",
                                               "CDecoAddition",
                                               "SDecoAddition",
                                               "SRemoveRoomDesignInfo"}));
}

// Default-constructed records show the fixed part of each layout: numbers at full width, and
// strings and collections at their 4-byte count alone. CanRobPlayerInfo, for example, is an 8-byte
// id, two empty strings of 4 each, a 4-byte level and an empty map of 4, which makes 24. A field
// added, dropped or changed in width shows up here as a wrong size.
TEST(HomeMsgTest, FreshRecordsHaveTheirSizes) {
  struct Case {
    const char* record;
    std::size_t size;
    Bytes bytes;
  };
  // RoomInfo's 111 bytes add up from its parts: three 32-bit numbers (12), the design (29), an
  // empty decoration map (4), the store (20), the defender (20), the production state (18), the
  // trap count (4) and an empty event list (4). A change of size in one of the nested records
  // therefore moves this row as well as its own.
  const Case cases[] = {
      {"HomeStoreInfo", 20, RecordBytes(HomeStoreInfo{})},
      {"RoomStoreInfo", 20, RecordBytes(RoomStoreInfo{})},
      {"MainRoomInfo", 13, RecordBytes(MainRoomInfo{})},
      {"DecoInfo", 16, RecordBytes(DecoInfo{})},
      {"HomeBuddyInfo", 20, RecordBytes(HomeBuddyInfo{})},
      {"ProduceStateInfo", 18, RecordBytes(ProduceStateInfo{})},
      {"DecoEventInfo", 21, RecordBytes(DecoEventInfo{})},
      // A room without a design still carries the whole design record (29 bytes).
      {"RoomInfo", 111, RecordBytes(RoomInfo{})},
      {"CanRobPlayerInfo", 24, RecordBytes(CanRobPlayerInfo{})},
      {"RobTargetRoomInfo", 24, RecordBytes(RobTargetRoomInfo{})},
      {"CanStealPlayerInfo", 32, RecordBytes(CanStealPlayerInfo{})},
      {"HomeOperationType", 0, RecordBytes(HomeOperationType{})},
      {"HomeOperationRecordInfo", 16, RecordBytes(HomeOperationRecordInfo{})},
      {"HomeRobRecordInfo", 65, RecordBytes(HomeRobRecordInfo{})},
      {"HomeStealRecordInfo", 58, RecordBytes(HomeStealRecordInfo{})},
      {"ExtraDropInfo", 12, RecordBytes(ExtraDropInfo{})},
      {"HomeRoleInfo", 36, RecordBytes(HomeRoleInfo{})},
  };
  // The record's name is streamed into the failure text, since two bare sizes would not tell which
  // row went wrong.
  for (const Case& c : cases) EXPECT_EQ(c.bytes.size(), c.size) << c.record;
}

// Sizes alone cannot notice two fields of equal width changing places, so this test spells out
// each byte of a filled room. The three collections hold one entry each, which adds 16 bytes for
// the design's position, 20 for the decoration and 21 for the event to the fresh 111, 168 in all.
TEST(HomeMsgTest, FilledRecordsWriteTheirFieldsInOrder) {
  RoomInfo room;
  room.roomCfgId = 101;
  room.roomType = 3;
  room.level = 2;
  // All eight bytes differ, so a swapped half or a reversed byte order cannot pass unnoticed.
  room.roomDesignInfo.instanceId = 0x1122334455667788;
  room.roomDesignInfo.roomDesignCfgId = 7;
  // The key is written ahead of the value. Position 2 holding {24, 1, 1} therefore goes out as the
  // count 1, then 2, 24, 1, 1.
  room.roomDesignInfo.mapDecoPosInfo[2] = DecoPosInfo{24, 1, 1};
  room.roomDesignInfo.isEquiped = true;
  room.mapDecoPos2DecoInfo[2] = DecoInfo{12, 1, 9};
  room.roomStoreInfo = RoomStoreInfo{1, 1000, 5};
  room.homeBuddyInfo.buddyCfgId = 40;
  room.produceStateInfo.isProducing = true;
  room.produceStateInfo.leftTime = 3600;
  // A negative value in a 32-bit field has to come back with its sign; it is the last field of the
  // production state, after the second flag.
  room.produceStateInfo.durationIndex = -1;
  room.trapNum = 2;
  room.decoEventInfolist.push_back(DecoEventInfo{5, 40, 100, 60, 30, false});
  // The expected bytes are put together by hand from widths and values, not by the record's own
  // writer, so a mistake in that writer cannot hide on both sides of the comparison. Fields left
  // unset above still take their place as zeros, such as the design's owner and defence.
  const Bytes want = Wire()
                         .i32(101)
                         .i32(3)
                         .i32(2)
                         // the design: instance, cfg id, one position, owner, placed, defence
                         .i64(0x1122334455667788)
                         .i32(7)
                         .i32(1)
                         .i32(2)
                         .i32(24)
                         .i32(1)
                         .i32(1)
                         .i64(0)
                         .flag(true)
                         .i32(0)
                         // the decorations by position
                         .i32(1)
                         .i32(2)
                         .i32(12)
                         .i32(1)
                         .i64(9)
                         // store, defender, production, traps, events
                         .i32(1)
                         .i64(1000)
                         .i64(5)
                         .i32(40)
                         .i32(0)
                         .i32(0)
                         .i64(0)
                         .flag(true)
                         .i32(3600)
                         .i32(0)
                         .i32(0)
                         .flag(false)
                         .i32(-1)
                         .i32(2)
                         .i32(1)
                         .i32(5)
                         .i32(40)
                         .i32(100)
                         .i32(60)
                         .i32(30)
                         .flag(false)
                         .b;
  EXPECT_EQ(RecordBytes(room), want);
  SHome home;
  home.setRoomInfos = {room};
  // The second half sends the same room through a whole message and back, which exercises the
  // reader as well. Writing the decoded room again and comparing it with the same bytes covers all
  // its fields at once, nested maps and lists included.
  auto back = DecodeAs<SHome>(Body(home));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->setRoomInfos.size(), 1u);
  EXPECT_EQ(RecordBytes(back->setRoomInfos[0]), want);
}

TEST(HomeMsgTest, BodiesWithoutFieldsAreEmpty) {
  EXPECT_EQ(Body(CEnterMainRoom{}).size(), 0u);
  EXPECT_EQ(Body(CLeaveHome{}).size(), 0u);
  EXPECT_EQ(Body(CIsMainRoomUpgradeComplete{}).size(), 0u);
  EXPECT_EQ(Body(CGetCanRobPlayers{}).size(), 0u);
  EXPECT_EQ(Body(CGetRobTargetRoomInfo{}).size(), 0u);
  EXPECT_EQ(Body(CGiveUpRobTarget{}).size(), 0u);
  EXPECT_EQ(Body(CGetCanStealPlayers{}).size(), 0u);
  EXPECT_EQ(Body(CDecoAddition{}).size(), 0u);
  // The other direction: an empty body must be enough for these types to decode. A null here would
  // mean no message was made, while a field added to one of them would make the empty body too
  // short.
  for (std::int32_t type : {SLeaveHome::TYPE, SGoOutJail::TYPE, SGiveUpRobTarget::TYPE})
    EXPECT_NE(Decode(Reg(), type, {}), nullptr) << type;
}

// The width of an amount depends on the message, so the two kinds must not be given a shared
// layout. A harvest reply is four 32-bit numbers, 16 bytes, while a robbery reply is two 32-bit
// numbers and two 64-bit ones, 24 bytes.
TEST(HomeMsgTest, HarvestsAndTheftsCarry32BitAmountsRobberies64Bit) {
  SRoomHarvest harvest;
  harvest.resNumber = 30;
  harvest.systemNumber = 5;
  EXPECT_EQ(Body(harvest), Wire().i32(0).i32(0).i32(30).i32(5).b);
  SRoomSteal steal;
  steal.resNumber = 30;
  EXPECT_EQ(Body(steal).size(), 16u);
  SRobTarget rob;
  rob.result = SRobTarget::SuccessAndGetRes;
  // This is 2 to the power of 32, the smallest positive amount whose low 32 bits are all zero and
  // which no 32-bit field can hold. Were the amount cut to 32 bits, it would arrive as 0.
  rob.resNumber = 0x100000000;
  rob.systemNumber = 1;
  EXPECT_EQ(Body(rob), Wire().i32(2).i32(0).i64(0x100000000).i64(1).b);
  // The battle result opens with a one-byte flag where the robbery reply has its 32-bit result, so
  // the amounts that follow start at byte 5 and not at byte 8.
  SRobBattleResult battle;
  battle.isWin = true;
  battle.resNumber = 3;
  EXPECT_EQ(Body(battle), Wire().flag(true).i32(0).i64(3).i64(0).b);
  CRoomHarvest ask;
  ask.roomCfgId = 101;
  EXPECT_EQ(Body(ask), Wire().i32(101).flag(false).b);
}

// The reader compares with 1 and does not test for nonzero: 2 and 255 read as false, just like 0.
// Replacing that with a plain conversion to bool would turn both into true.
TEST(HomeMsgTest, AFlagIsTrueOnlyFromTheByteOne) {
  for (std::uint8_t byte : {0, 1, 2, 255}) {
    Wire w;
    // After the room id comes the 18-byte production state. The raw calls put the tested byte in
    // place of its two flags, which a bool passed to flag could not do for 2 or 255.
    w.i32(101).raw(byte, 1).i32(0).i32(0).i32(0).raw(byte, 1).i32(0);
    auto back = DecodeAs<SProduceStateChange>(w.b);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->produceState.isProducing, byte == 1) << int(byte);
    EXPECT_EQ(back->produceState.haveHarvest, byte == 1) << int(byte);
  }
}

TEST(HomeMsgTest, ANegativeCountReadsAnEmptyCollectionAndTheNextFieldsFollow) {
  // Three counts and nothing else, 12 bytes. The -3 must use up no more than its own four bytes:
  // if elements were read for it, the body would run short, and the two counts after it would no
  // longer line up.
  auto back = DecodeAs<SHomeRecord>(Wire().i32(-3).i32(0).i32(-1).b);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->operationInfos.empty());
  EXPECT_TRUE(back->stealInfos.empty());
  // A negative map count inside a record: the fields after it are read in their place.
  Wire w;
  // An id, two strings, the level 3 and then a map count of -2 with no entries behind it. The
  // outer list still has its one player, so the negative count empties the map and not the record
  // that holds it.
  w.i64(5).str("甲").str("jia").i32(3).i32(-2);
  auto rob = DecodeAs<SGetCanRobPlayers>(Wire().i32(1).bytes(w.b).b);
  ASSERT_NE(rob, nullptr);
  ASSERT_EQ(rob->canRobPlayers.size(), 1u);
  EXPECT_EQ(rob->canRobPlayers[0].name, "甲");
  EXPECT_EQ(rob->canRobPlayers[0].totalRoomLevel, 3);
  EXPECT_TRUE(rob->canRobPlayers[0].resType2Number.empty());
}

// Two kinds of bad body are refused by an exception, unlike the negative count, which is
// tolerated. The caller gets no partly filled message.
TEST(HomeMsgTest, ARepeatedMapKeyOrAShortBodyIsADecodeFault) {
  Wire player;
  // The map announces two entries and gives both the key 0, first with 10 and then with 20.
  // Neither the first nor the last value wins; the whole decode fails.
  player.i64(5).str("").str("").i32(3).i32(2).i32(0).i64(10).i32(0).i64(20);
  EXPECT_ANY_THROW(Decode(Reg(), SGetCanRobPlayers::TYPE, Wire().i32(1).bytes(player.b).b));
  // The same key in two players' maps is no fault.
  Wire one;
  one.i64(5).str("").str("").i32(3).i32(1).i32(0).i64(10);
  // Keys need to be unique within one map only, so the same record twice over is accepted, and the
  // list keeps both players although they are equal.
  auto two = DecodeAs<SGetCanRobPlayers>(Wire().i32(2).bytes(one.b).bytes(one.b).b);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->canRobPlayers.size(), 2u);
  EXPECT_ANY_THROW(Decode(Reg(), SUpgradeRoom::TYPE, Wire().i32(0).i32(101).i32(2).b));
  // The body stops inside a field: after the two 32-bit numbers just four bytes are left, where
  // the amount needs eight. A short number must not be filled up with zeros.
  EXPECT_ANY_THROW(Decode(Reg(), SRobTarget::TYPE, Wire().i32(0).i32(0).i32(7).b));
}

// The field is called a set but behaves as a list: equal entries are neither merged nor refused.
// Moving it to a container with unique elements would lose the second room and make the size 1.
TEST(HomeMsgTest, TwoEqualRoomsOfOneSetAreBothKept) {
  SMainRoomUpgradeComplete done;
  done.newLevel = 3;
  RoomInfo room;
  room.roomCfgId = 102;
  done.setNewRoomInfos = {room, room};
  auto back = DecodeAs<SMainRoomUpgradeComplete>(Body(done));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->newLevel, 3);
  ASSERT_EQ(back->setNewRoomInfos.size(), 2u);
  EXPECT_EQ(back->setNewRoomInfos[1].roomCfgId, 102);
}

TEST(HomeMsgTest, TheInteractionReplyCarriesAWholeDrop) {
  SInteractionSelect reply;
  reply.roomCfgId = 101;
  reply.resultId = 8;
  reply.dropInfo.silver = 50;
  auto back = DecodeAs<SInteractionSelect>(Body(reply));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->resultId, 8);
  EXPECT_EQ(back->dropInfo.silver, 50);
  // Comparing the re-encoded bodies also checks the parts of the drop that are not read by name
  // here; the silver alone would not show that the rest came through.
  EXPECT_EQ(Body(*back), Body(reply));
}

}  // namespace

}  // namespace home_msg_test
