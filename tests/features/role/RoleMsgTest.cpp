/*
 * Checks the role library's network messages at three levels: which type ids are registered,
 * whether bodies survive encoding and decoding, and which exact bytes they occupy. The tests that
 * look up or decode by type id build a registry of their own through Families(), so they share no
 * state and can run in any order. Body() turns a message into bytes and Decode() rebuilds one from
 * a type id and bytes. Malformed input has to end in an exception rather than a half-filled
 * message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "features/role/RoleModule.h"
#include "net/DreamMsg.h"
#include "net/GiftMsg.h"
#include "net/MessageRegistry.h"
#include "net/RoleMsg.h"
#include "net/VrenkinfoMsg.h"
#include "support/MessageBytes.h"

namespace role_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Make;
using namespace role::msg;

// One registration function covers the role, dream, gift and real-name messages, which is why a
// single registry serves samples from several namespaces.
Net::MessageRegistry Families() {
  return testsupport::Registry(&role::RegisterMessages);
}

// No field keeps a zero or false value, so a field the reader skipped would show up when the
// record is encoded again. The copper value needs more than 32 bits: cut to an int32 it would come
// back as 3.
RoleInfo FilledRoleInfo() {
  RoleInfo r;
  r.exp = 1;
  r.level = 2;
  r.copper = 0x100000003;
  r.silver = 4;
  r.gold = 5;
  r.vigour = 6;
  r.glory = 7;
  r.menPai = 3;
  r.roleCfgId = 9;
  r.combat = 10;
  r.factionId = 11;
  r.goldLeaf = 12;
  r.leftTranTime = 13;
  r.bully = 14;
  r.maxBully = 15;
  r.brotherhood = 16;
  r.maxBrotherhood = 17;
  r.kind = 18;
  r.maxKind = 19;
  r.dreamPoint = 20;
  r.bindPermit = true;
  return r;
}

}  // namespace

TEST(RoleMsgTest, EveryFamilyRegistersItsIdsWithoutGaps) {
  Net::MessageRegistry reg = Families();
  struct Family {
    std::int32_t first;
    int count;
  };
  // Each range is closed from above as well: 42 ids from 0x500000 end at 0x500029, so 0x50002a
  // must be absent. A message added to a family needs its count raised here and in the total
  // below.
  for (Family f :
       {Family{0x500000, 42}, Family{0x2f00000, 2}, Family{0x3f00000, 10}, Family{0x5000000, 7}}) {
    for (int i = 0; i < f.count; ++i)
      EXPECT_TRUE(reg.Contains(f.first + i)) << std::hex << f.first + i;
    EXPECT_FALSE(reg.Contains(f.first + f.count)) << std::hex << f.first + f.count;
  }
  EXPECT_TRUE(reg.Contains(dream::msg::SUpdateDreamPoint::TYPE));
  // The dream family's raiding messages stand at 0x520002c to 0x520002f.
  for (std::int32_t type = 0x520002c; type <= 0x520002f; ++type) EXPECT_TRUE(reg.Contains(type));
  // The 1 is the dream point update and the 4 are the raiding messages, 66 in all. The total
  // catches a registration outside the ranges probed above.
  EXPECT_EQ(reg.Count(), 42u + 2u + 10u + 1u + 4u + 7u);
  // Contains() only shows that an id is taken; creating the message shows which class stands
  // behind it.
  EXPECT_EQ(reg.Create(SRoleTips::TYPE)->className(), "role::msg::SRoleTips");
}

// Every message with fields survives a trip through the codec, and the trip carries each
// field (a default message encodes differently).
TEST(RoleMsgTest, MessagesRoundTripThroughTheCodec) {
  Net::MessageRegistry reg = Families();
  const std::vector<std::shared_ptr<Net::Message>> samples = {
      Make<SRoleInfo>([](SRoleInfo& m) { m.roleInfo = FilledRoleInfo(); }),
      Make<SRolePosInfo>([](SRolePosInfo& m) { m.mapCfgId = 3, m.x = 1.5f, m.z = -2.25f; }),
      Make<SUpdateRoleLevelExp>([](SUpdateRoleLevelExp& m) { m.exp = 70000, m.level = 31; }),
      Make<SUpdateCopper>([](SUpdateCopper& m) { m.copper = 5000000000; }),
      Make<SUpdateSilver>([](SUpdateSilver& m) { m.silver = -1; }),
      Make<SEnterMap>([](SEnterMap& m) { m.mapCfgId = 2, m.x = 1, m.z = 2, m.result = 1; }),
      Make<CMove>([](CMove& m) { m.mapCfgId = 2, m.x = 3, m.z = 4; }),
      Make<STeleport>([](STeleport& m) { m.spotCfgId = 8, m.result = 1; }),
      Make<SGetRoleCombatInfo>([](SGetRoleCombatInfo& m) {
        m.targetRoleId = 77;
        // Two characters in six UTF-8 bytes, so byte count and character count differ in this
        // sample.
        m.roleCombatInfo.roleName = "\xE5\xBC\xA0\xE4\xB8\x89";
        m.roleCombatInfo.roleNamePinyin = "zhang san";
        m.roleCombatInfo.level = 40;
        m.roleCombatInfo.listCombat = {900, 500, 400};
      }),
      Make<CUploadLog>([](CUploadLog& m) {
        m.isGm = true;
        // The zero inside the data matters: a copy that treated the bytes as a C string would lose
        // the last two.
        const Bytes zip = {1, 2, 3, 0, 255};
        m.logzip = Share::Octets(zip, Share::Octets::kDefaultCapacity);
      }),
      Make<SWorldLevel>([](SWorldLevel& m) { m.worldLevelCfgId = 1, m.exp = 2, m.endTime = 3; }),
      Make<SChangePlayerName>(
          [](SChangePlayerName& m) { m.result = 5, m.newName = "a", m.newNamePinyin = "b"; }),
      Make<STranMenpai>([](STranMenpai& m) { m.destMenpai = 2, m.result = 1; }),
      Make<SUpdateBrotherhood>(
          [](SUpdateBrotherhood& m) { m.brotherhood = 1, m.maxBrotherhood = 2; }),
      Make<SRoleTips>([](SRoleTips& m) { m.tipId = 3645; }),
      Make<dream::msg::SUpdateDreamPoint>(
          [](dream::msg::SUpdateDreamPoint& m) { m.dreamPoint = 4; }),
      Make<operation::gift::msg::CGetGift>(
          [](operation::gift::msg::CGetGift& m) { m.code = "ABC"; }),
      Make<vrenkinfo::msg::SMyRealName>(
          [](vrenkinfo::msg::SMyRealName& m) { m.result = 3, m.age = 20, m.isoverseas = true; }),
      Make<vrenkinfo::msg::CNonageReal>(
          [](vrenkinfo::msg::CNonageReal& m) { m.name = "n", m.idcard = "1"; }),
  };
  for (const auto& sent : samples) {
    SCOPED_TRACE(sent->className());
    const Bytes body = Body(*sent);
    // A fresh message of the same class gives the default body. If the sample matched it, a reader
    // that ignored its input would pass the comparison below.
    EXPECT_NE(body, Body(*sent->create())) << "the sample leaves every field at its default";
    auto back = Decode(reg, sent->getType(), body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), sent->className());
    // Comparing the encoded bytes avoids the need for an equality operator on each message class.
    EXPECT_EQ(Body(*back), body);
  }
}

TEST(RoleMsgTest, WireLayoutIsExact) {
  SRolePosInfo pos;
  pos.mapCfgId = 1;
  pos.x = 1.0f;
  pos.z = -2.0f;
  // Little-endian, in the order mapCfgId, x, z: 1.0f is 0x3F800000 and travels as 00 00 80 3F.
  EXPECT_EQ(Body(pos), (Bytes{1, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0}));
  // The level of the level update is 16-bit.
  SUpdateRoleLevelExp level;
  level.exp = 2;
  level.level = 0x0102;
  EXPECT_EQ(Body(level), (Bytes{2, 0, 0, 0, 0x02, 0x01}));
  // The role record: 16 int32, one int16, two int64 and a bool, inline.
  SRoleInfo info;
  // The sum is 87 bytes, with seventeen four-byte values and no length or marker around the
  // record.
  EXPECT_EQ(Body(info).size(), 17u * 4 + 2 + 2 * 8 + 1);
  // Messages without fields travel as empty bodies.
  EXPECT_TRUE(Body(CStartNavigate()).empty());
  EXPECT_TRUE(Body(SGMUploadLog()).empty());
  // OtherRoleInfo's strings start empty.
  OtherRoleInfo other;
  Share::Octets o;
  Share::write_value(o, other);
  // An empty string still takes four bytes for its length, which brings the record to 65 bytes.
  EXPECT_EQ(o.toVector().size(), 8u + 4 + 4 + 4 + 4 + 4 + 1 + 4 + 4 + 8 + 4 + 4 + 4 + 4 + 4);
}

TEST(RoleMsgTest, RecordsRoundTripInline) {
  OtherRoleInfo other;
  other.roleId = 5;
  other.roleName = "x";
  other.online = true;
  other.serverName = "s1";
  other.serverId = 7;
  Share::Octets o;
  Share::write_value(o, other);
  // Reading uses a second buffer made from the written bytes, independent of the state writing
  // left in the first.
  Share::Octets in(o.toVector(), Share::Octets::kDefaultCapacity);
  OtherRoleInfo back;
  Share::read_value(in, back);
  EXPECT_EQ(back.roleId, 5);
  EXPECT_EQ(back.roleName, "x");
  EXPECT_TRUE(back.online);
  EXPECT_EQ(back.serverName, "s1");
  EXPECT_EQ(back.serverId, 7);
}

// A short body or a string whose length runs past the end makes the codec raise.
TEST(RoleMsgTest, MalformedBodiesRaise) {
  Net::MessageRegistry reg = Families();
  SRoleInfo info;
  info.roleInfo = FilledRoleInfo();
  Bytes shortInfo = Body(info);
  shortInfo.resize(shortInfo.size() - 1);

  SChangePlayerName name;
  name.newName = "abc";
  Bytes longString = Body(name);
  // Offset 4 follows the four-byte result. Only the low byte of the length changes, from 3 to 127.
  longString[4] = 0x7F;  // the length of newName, far beyond the body

  Bytes negative = Body(name);
  // All four length bytes set to 0xFF read as -1 in a signed 32-bit integer.
  negative[4] = 0xFF, negative[5] = 0xFF, negative[6] = 0xFF, negative[7] = 0xFF;

  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // An empty body is an error for SMove because it has fields to read, unlike the messages without
  // fields above. In the last body the count promises five entries, but a single byte follows.
  for (const Case& c :
       {Case{"short record", SRoleInfo::TYPE, shortInfo},
        Case{"string past the end", SChangePlayerName::TYPE, longString},
        Case{"negative length", SChangePlayerName::TYPE, negative},
        Case{"empty move", SMove::TYPE, Bytes{}},
        Case{"half a combat list", SGetRoleCombatInfo::TYPE,
             Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 1}}}) {
    SCOPED_TRACE(c.what);
    EXPECT_ANY_THROW(Decode(reg, c.type, c.body));
  }
}

}  // namespace role_msg_test
