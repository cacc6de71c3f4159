// mount.msg: the 43 messages in order, the request bodies written field by field (the empty
// ones, "all" as a length 3 and three bytes, the drive request's position before is_hit), a
// MountInfo that carries a whole DineRoleInfo, the drive reply's is_hit first, records read back
// whole, and the decode faults (a trough key twice, a short body).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Octets.h"
#include "features/mounts/MountMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace mount_msg_test {

namespace {

using namespace mount::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Cat;
using testsupport::Decode;
using testsupport::Wire;

// Builds a new registry with just this family on each call, so the tests share no state and a
// message of another family cannot be decoded by accident.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

// A default OtherRoleInfo as it travels.
Bytes DefaultOtherRole() {
  // Spelled out field by field instead of being written by the record itself. A field moved, added
  // or given another width in OtherRoleInfo then fails the comparisons that contain these bytes.
  return Wire()
      .i64(0)
      .str("")
      .str("")
      .i32(0)
      .i32(0)
      .i32(0)
      .flag(false)
      .str("")
      .str("")
      .i64(0)
      .i32(0)
      .i32(0)
      .i32(0)
      .str("")
      .i32(0)
      .b;
}

// The role comes first and five fields of the free-loading record follow it. The mount test below
// needs these bytes in the middle of a body.
Bytes DefaultDineRole() {
  return Cat({DefaultOtherRole(), Wire().i32(0).str("").i64(0).i32(0).str("").b});
}

TEST(MountMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  // The order is part of the check, so a message added to the family needs its name at the same
  // place here, and one put in the middle moves those behind it.
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x5400000, "mount::msg::",
                                              {"SRidingMount",
                                               "CGetMount",
                                               "SGetMount",
                                               "CRideOrDown",
                                               "SRideOrDown",
                                               "CMountUpLevel",
                                               "SMountUpLevel",
                                               "SMountEquipInfo",
                                               "CMountEquipUpLevel",
                                               "SMountEquipUpLevel",
                                               "CMountEquipXiLian",
                                               "SMountEquipXiLian",
                                               "CMountEquipXiLianConfirm",
                                               "SMountEquipXiLianConfirm",
                                               "CMountEquipDecompose",
                                               "SMountEquipDecompose",
                                               "CMountEquipWears",
                                               "SMountEquipWears",
                                               "CMountEquipUnload",
                                               "SMountEquipUnload",
                                               "CGetMountEquip",
                                               "SGetMountEquip",
                                               "CGetFeedingTroughList",
                                               "SGetFeedingTroughList",
                                               "COpenFeedingTrough",
                                               "SOpenFeedingTrough",
                                               "CMountFeed",
                                               "SMountFeed",
                                               "CMountRecall",
                                               "SMountRecall",
                                               "CMountDrive",
                                               "SMountDrive",
                                               "CGetDineFreeloadList",
                                               "SGetDineFreeloadList",
                                               "CDineFreeload",
                                               "SDineFreeload",
                                               "CInteractionRecording",
                                               "SInteractionRecording",
                                               "CMountInteractionReceiveReward",
                                               "SMountInteractionReceiveReward",
                                               "SRefreshMount",
                                               "CMountCorralProtection",
                                               "SMountCorralProtection"}));
}

TEST(MountMsgTest, RequestsWriteTheirFieldsInOrder) {
  // The values differ within each request wherever types repeat, so two swapped fields of the same
  // type change the bytes.
  CRideOrDown ride;
  ride.mounts_seq_id = "m1";
  CMountUpLevel up;
  up.mounts_seq_id = "m1";
  up.item_id = 501;
  up.item_num = 3;
  CMountEquipWears wear;
  wear.equip_seq_id = "e1";
  wear.mounts_seq_id = "m2";
  wear.location = 2;
  CMountFeed feed;
  feed.location = 1;
  feed.mounts_seq_id = "m1";
  feed.feeding_index = 2;
  // Position 2 and a set flag make the order visible: the request writes the number first, while
  // the reply to it begins with the flag.
  CMountDrive drive;
  drive.position = 2;
  drive.is_hit = true;
  drive.target_mounts_seq_id = "x";
  // Eight different bytes, so a wrong byte order or a value cut to 32 bits shows up in the
  // comparison.
  drive.target_roleId = 0x0102030405060708;
  drive.target_server_id = 9;
  CDineFreeload bum;
  bum.target_role_id = 77;
  bum.target_server_id = 3;
  bum.location = 4;
  bum.mounts_seq_id = "m1";
  bum.id = "d";
  // One field serves for a single recording's id and for the word "all", so the word travels as
  // ordinary text with its length in front.
  CMountInteractionReceiveReward all;
  all.recording_seq_id = "all";
  CMountEquipXiLian wash;
  wash.seq_id = "e1";
  CGetDineFreeloadList freeloads;
  freeloads.page = 2;

  struct Case {
    const char* name;
    // A reference, because Message is a base and a copy would cut off the derived fields. The
    // temporaries in the table live as long as the array, since the braces bind them directly to
    // this member; a constructor on Case would end that.
    const Net::Message& msg;
    Bytes body;
  };
  // The first five requests have no fields and so an empty body. The one for the reward gives its
  // bytes as plain numbers, which fixes the length as four bytes with the lowest first and does
  // not rely on the Wire helper.
  const Case cases[] = {
      {"CGetMount", CGetMount{}, {}},
      {"CGetMountEquip", CGetMountEquip{}, {}},
      {"CGetFeedingTroughList", CGetFeedingTroughList{}, {}},
      {"COpenFeedingTrough", COpenFeedingTrough{}, {}},
      {"CMountCorralProtection", CMountCorralProtection{}, {}},
      {"CRideOrDown", ride, Wire().str("m1").b},
      {"CMountUpLevel", up, Wire().str("m1").i32(501).i32(3).b},
      {"CMountEquipXiLian", wash, Wire().str("e1").b},
      {"CMountEquipWears", wear, Wire().str("e1").str("m2").i32(2).b},
      {"CMountFeed", feed, Wire().i32(1).str("m1").i32(2).b},
      {"CMountDrive", drive, Wire().i32(2).flag(true).str("x").i64(0x0102030405060708).i32(9).b},
      {"CDineFreeload", bum, Wire().i64(77).i32(3).i32(4).str("m1").str("d").b},
      {"CMountInteractionReceiveReward", all, Bytes{3, 0, 0, 0, 'a', 'l', 'l'}},
      {"CGetDineFreeloadList", freeloads, Wire().i32(2).b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first check fixes the bytes that are written. The second reads the same bytes back
    // through the registry, so writing and reading cannot drift apart in the same way unnoticed.
    EXPECT_EQ(Body(c.msg), c.body);
    EXPECT_TRUE(testsupport::RoundTrips(Reg(), c.msg, c.body));
  }
}

TEST(MountMsgTest, AMountCarriesAWholeDineRecordAndTheDriveReplyWritesIsHitFirst) {
  // A mount at no trough still carries the whole free-loading record.
  SRidingMount riding;
  // Fields are set on both sides of the dine record, which itself stays at its defaults.
  riding.riding_mount.mounts_seq_id = "m1";
  riding.riding_mount.mount_cfg_id = 2;
  riding.riding_mount.level = 3;
  riding.riding_mount.status = MountStatus::Riding;
  riding.riding_mount.exp = 40;
  riding.riding_mount.by_beaten_time = 5;
  // The numbers behind the level 3 are zero up to the experience 40, so Riding travels as 0. The 5
  // of by_beaten_time comes after the dine record; a reader that skipped that record for a mount
  // at no trough would take the wrong bytes for it.
  const Bytes mount = Cat({Wire().str("m1").i32(2).i32(3).i32(0).i64(40).i32(0).i32(0).i32(0).b,
                           DefaultDineRole(), Wire().i64(5).b});
  EXPECT_EQ(Body(riding), mount);

  SMountDrive drive;
  drive.is_hit = true;
  drive.position = 3;
  // Flag, then position 3, the reverse of the request's order. The fields left at their defaults
  // are still written.
  EXPECT_EQ(Body(drive), Wire().flag(true).i32(3).str("").i32(0).i32(0).b);

  // Empty lists and an empty corral are their count alone.
  EXPECT_EQ(Body(SGetMountEquip{}), Wire().i32(0).b);
  SGetFeedingTroughList corral;
  // The number of troughs and the count of map entries are separate: 2 is written for the first
  // and 0 for the second, so one cannot be derived from the other.
  corral.trough_num = 2;
  EXPECT_EQ(Body(corral), Wire().i32(2).i32(0).b);
  // The record of an interaction always carries its extra reward.
  SInteractionRecording records;
  // One default record is enough to show its whole layout, since each field is written whether it
  // was set or not.
  records.recording_list.resize(1);
  // Two numbers come before the count 1, and then the record: an id and a number, the whole role,
  // and the remaining fields.
  EXPECT_EQ(Body(records), Cat({Wire().i32(0).i32(0).i32(1).str("").i32(0).b, DefaultOtherRole(),
                                Wire().i32(0).str("").i32(0).i32(0).i64(0).flag(false).i32(0).b}));
}

TEST(MountMsgTest, RepliesReadBackWhole) {
  // The three attribute lists get different contents, and the random one a different length, so
  // lists read in the wrong order would not match below.
  MountEquipInfo piece;
  piece.equip_seq_id = "e1";
  piece.mounts_seq_id = "m1";
  piece.cfg_id = 301;
  piece.level = 2;
  piece.location = 1;
  piece.fixed_attribute = {{3, 50}};
  piece.random_attribute = {{8, 1200}, {3, 5}};
  piece.new_random_attribute = {{9, 7}};
  SMountEquipDecompose decompose;
  decompose.equip_list = {piece};
  // The drops travel in the same body as the pieces, so reading the piece back also shows that the
  // map entry does not disturb the list.
  decompose.drop_info.mapDropInfo[1].exp = 9;
  // The registry picks the class by the type number. The cast gives null if it made another one,
  // and the fatal check keeps the lines below from using that.
  auto back = std::dynamic_pointer_cast<SMountEquipDecompose>(
      Decode(Reg(), SMountEquipDecompose::TYPE, Body(decompose)));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->equip_list.size(), 1u);
  const MountEquipInfo& got = back->equip_list[0];
  EXPECT_EQ(got.mounts_seq_id, "m1");
  EXPECT_EQ(got.random_attribute.size(), 2u);
  EXPECT_EQ(got.random_attribute[1].value, 5);
  // With at(), an empty list throws and fails the test, where plain indexing would read past the
  // end.
  EXPECT_EQ(got.new_random_attribute.at(0).type, 9);

  SMountFeed feed;
  feed.mount_info.mounts_seq_id = "m1";
  feed.mount_info.dine_status = DineStatus::Dine;
  // Indexing creates the trough under key 2, so the key has to travel too and cannot be replaced
  // by a position counted from the front.
  feed.feeding_trough_list[2].mounts_seq_id = "m1";
  // Two records with only the second one named: the name must come back at index 1, which shows
  // that the first, empty record was read to its end.
  feed.feeding_trough_list[2].dine_role_list.resize(2);
  feed.feeding_trough_list[2].dine_role_list[1].target_role_info.roleName = "甲";
  auto fed = std::dynamic_pointer_cast<SMountFeed>(Decode(Reg(), SMountFeed::TYPE, Body(feed)));
  ASSERT_NE(fed, nullptr);
  EXPECT_EQ(fed->mount_info.dine_status, DineStatus::Dine);
  // Checked first and fatally, so a missing key is reported as such and not as an exception from
  // at() in the next line.
  ASSERT_EQ(fed->feeding_trough_list.count(2), 1u);
  EXPECT_EQ(fed->feeding_trough_list.at(2).dine_role_list.at(1).target_role_info.roleName, "甲");
}

TEST(MountMsgTest, ATroughKeyTwiceAndAShortBodyFailTheRead) {
  // One trough with its mount id, a number and an empty list, used twice below so that only the
  // repeated key is at fault.
  const Bytes trough = Wire().str("m").i32(1).i32(0).b;
  // Trough number 2, entry count 2, then key 1 with its trough twice. The count matches the
  // entries, so the body is complete and the read fails on the second key, not for lack of bytes.
  const Bytes twice = Cat({Wire().i32(2).i32(2).i32(1).b, trough, Wire().i32(1).b, trough});
  EXPECT_ANY_THROW(Decode(Reg(), SGetFeedingTroughList::TYPE, twice));
  // The body ends with the eight bytes of by_beaten_time. Without the last one, seven are left for
  // it, and the read has to fail instead of filling in the rest.
  Bytes shortBody = Body(SRidingMount{});
  shortBody.pop_back();
  EXPECT_ANY_THROW(Decode(Reg(), SRidingMount::TYPE, shortBody));
}

}  // namespace

}  // namespace mount_msg_test
