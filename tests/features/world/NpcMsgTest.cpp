/*
 * Checks the NPC message family at three levels: which type ids are registered, whether a message
 * survives encoding and decoding, and which integers a body holds. Each test starts from its own
 * registry built by Families(), so tests share no state. Encoding goes through Body and decoding
 * through Decode with a type id, which lets a test feed hand-written bytes made by Ints. The last
 * test turns this round and demands that broken bodies throw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "features/world/NpcMsg.h"
#include "net/MessageRegistry.h"
#include "net/Session.h"
#include "support/MessageBytes.h"

namespace npc_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;
using namespace npc::msg;

// The NPC family alone (the world's row registers the spot family beside it).
Net::MessageRegistry Families() {
  return testsupport::Registry(&npc::msg::Register);
}

NpcInfo Info(std::int32_t id, std::vector<NpcServiceInfo> services) {
  NpcInfo info;
  info.npcCfgId = id;
  info.listService = std::move(services);
  return info;
}

}  // namespace

TEST(NpcMsgTest, TheFamilyHoldsItsEightMessages) {
  Net::MessageRegistry reg = Families();
  for (std::int32_t type = 0xb00000; type <= 0xb00007; ++type)
    EXPECT_TRUE(reg.Contains(type)) << std::hex << type;
  // The loop covers both ends of the id range; the count below also catches a ninth message
  // registered under some distant id.
  EXPECT_FALSE(reg.Contains(0xb00008));
  EXPECT_EQ(reg.Count(), 8u);
  EXPECT_EQ(reg.Create(SNpcInfos::TYPE)->className(), "npc::msg::SNpcInfos");
  EXPECT_EQ(reg.Create(SBattleService::TYPE)->className(), "npc::msg::SBattleService");
}

TEST(NpcMsgTest, MessagesRoundTripThroughTheCodec) {
  Net::MessageRegistry reg = Families();
  // One sample per registered message. A message added to the family needs its own entry here,
  // with at least one field changed from its default.
  const std::vector<std::shared_ptr<Net::Message>> samples = {
      Make<SNpcInfos>([](SNpcInfos& m) {
        m.mapCfgId = 3;
        // The NPC with services comes before one without, so a decoder that misjudges the length
        // of the first list reads the second NPC from the wrong place.
        m.setNpcInfo = {Info(1001, {{0, 0}, {1, 50}}), Info(1002, {})};
      }),
      Make<SStationNpcs>([](SStationNpcs& m) {
        m.setNpcCfgId = {1001, 2001};
        m.setStationMapCfgId = {2, 1};
      }),
      Make<SOpenStationMaps>([](SOpenStationMaps& m) { m.setStationMapCfgId = {7}; }),
      Make<SAddNpc>([](SAddNpc& m) {
        m.npcInfo = Info(5, {{86, 9}});
      }),
      Make<SRemoveNpc>([](SRemoveNpc& m) { m.npcCfgId = 5; }),
      Make<SUpdateNpc>([](SUpdateNpc& m) {
        m.npcInfo = Info(6, {{2, 0}});
      }),
      Make<CBattleService>(
          [](CBattleService& m) { m.npcCfgId = 1, m.rootCfgId = 2, m.childCfgId = 3; }),
      Make<SBattleService>(
          [](SBattleService& m) { m.npcCfgId = 1, m.rootCfgId = 2, m.childCfgId = 3; }),
  };
  for (const auto& sent : samples) {
    SCOPED_TRACE(sent->className());
    const Bytes body = Body(*sent);
    // create() gives a fresh message of the same type. If the sample equalled it, the round trip
    // would pass even when decoding filled in nothing.
    EXPECT_NE(body, Body(*sent->create())) << "the sample leaves every field at its default";
    auto back = Decode(reg, sent->getType(), body);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), sent->className());
    // Comparing encoded bytes avoids an equality operator per message. A field order that is wrong
    // in both directions would still match here, so the layout test pins the order.
    EXPECT_EQ(Body(*back), body);
  }
}

TEST(NpcMsgTest, WireLayoutIsExact) {
  // The battle request: three int32 after the 8-byte frame header.
  CBattleService battle;
  battle.npcCfgId = 1001, battle.rootCfgId = 50, battle.childCfgId = 57;
  const Bytes frame = Net::Session::BuildFrame(battle);
  ASSERT_EQ(frame.size(), 8u + 12u);
  EXPECT_EQ(Bytes(frame.begin() + 8, frame.end()), Ints({1001, 50, 57}));

  // Its echo decodes the same three values.
  Net::MessageRegistry reg = Families();
  auto echo = std::dynamic_pointer_cast<SBattleService>(
      Decode(reg, SBattleService::TYPE, Ints({1001, 50, 57})));
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->npcCfgId, 1001);
  EXPECT_EQ(echo->rootCfgId, 50);
  EXPECT_EQ(echo->childCfgId, 57);

  // An NPC without services: its id and the count 0; it decodes to an NPC without services.
  SAddNpc bare;
  bare.npcInfo = Info(1001, {});
  EXPECT_EQ(Body(bare), Ints({1001, 0}));
  auto back = std::dynamic_pointer_cast<SAddNpc>(Decode(reg, SAddNpc::TYPE, Ints({1001, 0})));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->npcInfo.npcCfgId, 1001);
  EXPECT_TRUE(back->npcInfo.listService.empty());

  // The list: the map, the count, then each NPC inline with its services inline.
  SNpcInfos list;
  list.mapCfgId = 3;
  list.setNpcInfo = {Info(7, {{0, 0}, {1, 50}}), Info(8, {})};
  // Read as map 3, 2 NPCs, then NPC 7 with 2 services (0, 0) and (1, 50), then NPC 8 with 0
  // services.
  EXPECT_EQ(Body(list), Ints({3, 2, 7, 2, 0, 0, 1, 50, 8, 0}));
  SNpcInfos empty;
  empty.mapCfgId = 3;
  EXPECT_EQ(Body(empty), Ints({3, 0})) << "an empty list is valid";

  // The station lists: two sets, each a count then its ids, items in arrival order.
  SStationNpcs stations;
  // Descending ids show that encoding does not sort them.
  stations.setNpcCfgId = {20, 10};
  stations.setStationMapCfgId = {2};
  EXPECT_EQ(Body(stations), Ints({2, 20, 10, 1, 2}));
  SOpenStationMaps open;
  // The repeated id must be kept: despite the field's name, duplicates are not merged.
  open.setStationMapCfgId = {4, 4};
  EXPECT_EQ(Body(open), Ints({2, 4, 4}));

  SUpdateNpc update;
  update.npcInfo = Info(9, {{86, 1}});
  EXPECT_EQ(Body(update), Ints({9, 1, 86, 1}));
  SRemoveNpc remove;
  remove.npcCfgId = 9;
  EXPECT_EQ(Body(remove), Ints({9}));
}

// A body that ends early or whose count runs past its end makes the codec raise.
TEST(NpcMsgTest, MalformedBodiesRaise) {
  Net::MessageRegistry reg = Families();
  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // Two whole values and a single byte of the third, so the body length is no multiple of four.
  Bytes halfInt = Ints({1001, 50});
  halfInt.push_back(57);
  // The counted cases fail at different depths: {3, 2, 7, 0} promises two NPCs but holds only NPC
  // 7, while {5, 1, 86} stops between the two values of a service.
  for (const Case& c : {Case{"empty removal", SRemoveNpc::TYPE, Bytes{}},
                        Case{"two of three values", CBattleService::TYPE, Ints({1001, 50})},
                        Case{"half a value", SBattleService::TYPE, halfInt},
                        Case{"count past the end", SNpcInfos::TYPE, Ints({3, 2, 7, 0})},
                        Case{"negative count", SStationNpcs::TYPE, Ints({-1})},
                        Case{"service cut short", SAddNpc::TYPE, Ints({5, 1, 86})},
                        Case{"huge set", SOpenStationMaps::TYPE, Ints({0x7fffffff, 1})}}) {
    SCOPED_TRACE(c.what);
    // Any exception type passes, so this fixes that decoding fails, not how it reports it.
    EXPECT_ANY_THROW(Decode(reg, c.type, c.body));
  }
}

}  // namespace npc_msg_test
