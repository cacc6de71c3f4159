// The scripture.msg family: every message's type id, exact layout and round trip (the empty
// requests, the nested Learning map, the suit record with its string and list, the 64-bit
// experience), and a repeated key or a short body failing the read.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "features/skills/ScriptureMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace scripture_msg_test {

namespace {

using namespace scripture::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Cat;
using testsupport::Decode;
using testsupport::Ints;

// Writes the 64-bit value low byte first, eight bytes whatever its size. The cast to unsigned
// comes before the shift so that a negative value shifts in zeros, and the narrowing keeps the low
// 8 bits. For 1LL << 35 the fifth byte (shift 32) is 8 and the other seven are 0.
Bytes Long(std::int64_t v) {
  Bytes out;
  for (int shift = 0; shift < 64; shift += 8)
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> shift));
  return out;
}

// A string is its length in bytes as a 32-bit integer, then the bytes themselves with no
// terminator: "suit" is the integer 4 and four characters.
Bytes Text(const std::string& s) {
  Bytes out = Ints({static_cast<std::int32_t>(s.size())});
  out.insert(out.end(), s.begin(), s.end());
  return out;
}

// Volumes 301 (level 2) and 302 (level 0) at scripture level 5.
Learning Learned() {
  // The values must agree with LearnedBytes(), which spells out the same record by hand. Change
  // the two together.
  Learning l;
  l.corresponding[301].level = 2;
  l.corresponding[302].level = 0;
  l.wuxuelevel = 5;
  return l;
}
Bytes LearnedBytes() {
  // Two map entries, then 301 with level 2, 302 with level 0, and last the scripture level 5. A
  // level of 0 is still written as an entry.
  return Ints({2, 301, 2, 302, 0, 5});
}

TEST(ScriptureMsgTest, EveryMessageHasItsIdAndLayoutAndTripsBack) {
  // Decode finds the message class by type id in this registry, so a message that Register leaves
  // out fails the round trip below.
  const auto reg = testsupport::Registry(&Register);
  // The expected bytes are written by hand rather than taken from the encoder, so an error made
  // alike in writing and reading still shows.
  struct Case {
    std::shared_ptr<Net::Message> msg;
    std::int32_t type;
    Bytes body;
  };
  using testsupport::Make;
  const Case cases[] = {
      {Make<CLearningWuxue>([](CLearningWuxue&) {}), 0x4200000, Bytes{}},
      {Make<SLearningWuxue>([](SLearningWuxue& m) {
         // The list is written as its count and then its elements in their own order: 2, then 3
         // and 1, not sorted.
         m.learning = {3, 1};
       }),
       0x4200001, Ints({2, 3, 1})},
      {Make<CUponenWuxue>([](CUponenWuxue&) {}), 0x4200002, Bytes{}},
      {Make<SUnopenWuxue>([](SUnopenWuxue& m) { m.unopen = {9}; }), 0x4200003, Ints({1, 9})},
      {Make<CUpgradeCorresponding>([](CUpgradeCorresponding& m) { m.wuxuejuaninsid = 301; }),
       0x4200004, Ints({301})},
      {Make<SUpgradeCorresponding>([](SUpgradeCorresponding& m) {
         // The four values all differ, so two fields written in the wrong order change the bytes.
         // Canjuanislow goes out as 2.
         m.result = SUpgradeCorresponding::Canjuanislow;
         m.propid = 800;
         m.neednum = 5;
         m.mynum = 2;
       }),
       0x4200005, Ints({2, 800, 5, 2})},
      {Make<CCheckTrial>([](CCheckTrial&) {}), 0x4200006, Bytes{}},
      {Make<SCheckTrial>([](SCheckTrial& m) {
         // A map is its count, then key and value in turn: 2, then 1 with 10 and 4 with 20.
         m.cantrial = {{1, 10}, {4, 20}};
       }),
       0x4200007, Ints({2, 1, 10, 4, 20})},
      {Make<CKnowledgeLevel>([](CKnowledgeLevel&) {}), 0x4200008, Bytes{}},
      {Make<SKnowledgeLevel>([](SKnowledgeLevel& m) {
         m.curlevel = 7;
         // This value does not fit in 32 bits, so an experience cut to an int would fail here. The
         // body is 4 + 8 = 12 bytes.
         m.curexp = 1LL << 35;
       }),
       0x4200009, Cat({Ints({7}), Long(1LL << 35)})},
      {Make<CPromoteKnowledgeExp>([](CPromoteKnowledgeExp& m) {
         m.propid = 810;
         m.propcount = 51;
       }),
       0x420000a, Ints({810, 51})},
      {Make<SPromoteKnowledgeExp>([](SPromoteKnowledgeExp& m) {
         // The 64-bit addexp stands between 32-bit fields, which makes the body 4 + 8 + 4 + 4 = 20
         // bytes. A small value such as 300 still takes all eight.
         m.curlevel = 8;
         m.addexp = 300;
         m.addlevel = 1;
         m.result = 0;
       }),
       0x420000b, Cat({Ints({8}), Long(300), Ints({1, 0})})},
      {Make<CTrial>([](CTrial& m) { m.wuxueid = 4; }), 0x420000c, Ints({4})},
      {Make<STrial>([](STrial& m) { m.result = 3; }), 0x420000d, Ints({3})},
      {Make<CCheckSuit>([](CCheckSuit&) {}), 0x420000e, Bytes{}},
      {Make<SCheckSuit>([](SCheckSuit& m) {
         // After the list's count of 1 come the id 60, the name, stage 2 and levle 3, then the
         // inner list as 2, 1, 4. The skill fields end the record in the order id, level,
         // experience, stage, active level.
         Suitinfo s;
         s.suitcfgid = 60;
         s.name = "suit";
         s.stage = 2;
         s.levle = 3;
         s.wuxuelist = {1, 4};
         s.skillcfgid = 7;
         s.skilllevel = 2;
         s.skillexp = 40;
         s.skillstage = 1;
         s.skillactivelevel = 2;
         m.suitlist = {s};
       }),
       0x420000f, Cat({Ints({1, 60}), Text("suit"), Ints({2, 3, 2, 1, 4, 7, 2, 40, 1, 2})})},
      {Make<CEquipSuit>([](CEquipSuit& m) { m.suitcfgid = 60; }), 0x4200010, Ints({60})},
      {Make<SEquipSuit>([](SEquipSuit& m) { m.result = 1; }), 0x4200011, Ints({1})},
      {Make<CCheckWuxue>([](CCheckWuxue& m) { m.wuxueid = 4; }), 0x4200012, Ints({4})},
      {Make<SCheckWuxue>([](SCheckWuxue& m) { m.wuxueinfo = Learned(); }), 0x4200013,
       LearnedBytes()},
      {Make<SCheckWuxue>([](SCheckWuxue&) {}), 0x4200013, Ints({0, 0})},
      {Make<CCanJuanChouQu>([](CCanJuanChouQu& m) {
         m.simpoolid = 2;
         m.proptype = 1;
         m.count = 10;
       }),
       0x4200014, Ints({2, 1, 10})},
      {Make<SCanJuanChouQu>([](SCanJuanChouQu& m) {
         // The result follows the reward list on the wire, so its place depends on the list's
         // length. SilverTenMax goes out as 10.
         m.rewardlist = {500, 501};
         m.result = SCanJuanChouQu::SilverTenMax;
       }),
       0x4200015, Ints({2, 500, 501, 10})},
      {Make<SCorrespondingLevelChanged>([](SCorrespondingLevelChanged& m) {
         m.wuxuejuanid = 301;
         m.level = 3;
       }),
       0x4200016, Ints({301, 3})},
      {Make<SWuxues>([](SWuxues& m) { m.wuxueinfo[1] = Learned(); }), 0x4200017,
       Cat({Ints({1, 1}), LearnedBytes()})},
      {Make<CCheckPassivitySkill>([](CCheckPassivitySkill& m) { m.suitcfgid = 60; }), 0x4200018,
       Ints({60})},
      {Make<SCheckPassivitySkill>([](SCheckPassivitySkill& m) {
         // The order here is id, stage, experience, level, while Suitinfo has level before
         // experience and stage last. The two layouts cannot share one expected sequence.
         m.scriptureskillcfgid = 7;
         m.skillstage = 1;
         m.skillexp = 40;
         m.skilllevel = 2;
         m.curskillmaxlevel = 5;
       }),
       0x4200019, Ints({7, 1, 40, 2, 5})},
      {Make<CUpPassivityLevel>([](CUpPassivityLevel& m) {
         m.suitcfgid = 60;
         m.propid = 820;
       }),
       0x420001a, Ints({60, 820})},
      {Make<SUpPassivityLevel>([](SUpPassivityLevel& m) {
         m.result = SUpPassivityLevel::MaxLevel;
         m.curlevel = 5;
       }),
       0x420001b, Ints({2, 5})},
      {Make<SActiveSkill>([](SActiveSkill& m) {
         m.scriptureskillcfgid = 7;
         m.skillstage = 1;
         m.skilllevel = 3;
       }),
       0x420001c, Ints({7, 1, 3})},
      {Make<CSellWuxue>([](CSellWuxue& m) {
         m.itemid = 830;
         m.msellnum = 3;
         m.sellprice = 450;
       }),
       0x420001d, Ints({830, 3, 450})},
      {Make<SSellWuxue>([](SSellWuxue& m) {
         m.result = SSellWuxue::Success;
         m.gainitemid = 0;
         m.sellprice = 450;
       }),
       0x420001e, Ints({0, 0, 450})},
  };
  for (const Case& c : cases) {
    // Names the message class in a failure, since the checks in this loop share the same lines.
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(c.msg->getType(), c.type);
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(reg, c.type, c.body);
    // An assertion, because the next line dereferences the result.
    ASSERT_TRUE(back);
    // Encoding the decoded message again compares all the written fields at once, without needing
    // an equality operator on the message types.
    EXPECT_EQ(Body(*back), c.body);
  }
}

TEST(ScriptureMsgTest, ARepeatedKeyOrAShortBodyFailsTheRead) {
  const auto reg = testsupport::Registry(&Register);
  // Both entries have key 1 and a complete Learning record, and the count of 2 is right, so the
  // repeated key is what must fail the read.
  EXPECT_ANY_THROW(
      Decode(reg, SWuxues::TYPE, Cat({Ints({2, 1}), LearnedBytes(), Ints({1}), LearnedBytes()})));
  // The same rule for a map of plain integers: key 1 comes with 10 and again with 20.
  EXPECT_ANY_THROW(Decode(reg, SCheckTrial::TYPE, Ints({2, 1, 10, 1, 20})));
  // A suit name longer than the body.
  EXPECT_ANY_THROW(Decode(reg, SCheckSuit::TYPE, Ints({1, 60, 50, 1})));
  // After the level, four bytes remain where the experience needs eight.
  EXPECT_ANY_THROW(Decode(reg, SKnowledgeLevel::TYPE, Ints({7, 1})));
}

}  // namespace

}  // namespace scripture_msg_test
