// minigame.melody.msg and minigame.poem.msg: the ids and names in order, every body in its field
// order (the empty ones as size 0), the practice's taps in first-tap order, a riddle's two
// independent word lists, a ranking row as the whole other-role record then the score, and a
// short body as a decode fault.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/minigames/map_games/MelodyMsg.h"
#include "features/minigames/map_games/PoemMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace map_games_msg_test {

namespace {

using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Ints;
using testsupport::Make;
using testsupport::Wire;

// A ranked role with only its id and names set, as the codec writes the record.
Bytes RankedRole(std::int64_t id, const std::string& name, const std::string& pinyin) {
  // Spells out the bytes by hand instead of asking the codec, so the tests compare against an
  // independent record. Everything after the two names is a default: zero, false or an empty
  // string. If the record gains, loses or moves a field, this chain must change with it.
  return Wire()
      .i64(id)
      .str(name)
      .str(pinyin)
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

// The in-memory twin of RankedRole: called with the same three arguments, it must encode to
// exactly those bytes. The fields left unset rely on their defaults being the zeros and empty
// strings written there.
role::msg::OtherRoleInfo Role(std::int64_t id, const std::string& name, const std::string& py) {
  role::msg::OtherRoleInfo r;
  r.roleId = id;
  r.roleName = name;
  r.roleNamePinYin = py;
  return r;
}

// A message beside the bytes it must become. The base pointer lets one table hold messages of
// different classes.
struct Case {
  std::shared_ptr<Net::Message> msg;
  Bytes body;
};

}  // namespace

// A name's place in the list is part of the check, so a new message has to be inserted where its
// id falls, not simply added at the end.
TEST(MapGamesMsgTest, BothFamiliesHoldTheirIdsInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      testsupport::Registry(&minigame::melody::msg::Register), 0x2400000, "minigame::melody::msg::",
      {"SMelody", "SMelodyClosed", "CEnterMelody", "SEnterMelody", "CLeaveMelody", "SLeaveMelody",
       "CStartMelody", "SStartMelody", "CMelodyAction", "CFinishMelody", "SFinishMelody",
       "CMelodyPractice", "SMelodyPractice", "CMyMelodyRank", "SMyMelodyRank", "CMelodyRank",
       "SMelodyRank"}));
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      testsupport::Registry(&minigame::poem::msg::Register), 0x2500000, "minigame::poem::msg::",
      {"SPoem", "SPoemClosed", "CEnterPoem", "SEnterPoem", "CLeavePoem", "SLeavePoem", "CStartPoem",
       "SStartPoem", "SPoemRiddle", "CPoemPickWord", "SPoemPickWord", "SFinishPoem", "CMyPoemRank",
       "SMyPoemRank", "CPoemRank", "SPoemRank"}));
}

TEST(MapGamesMsgTest, EveryMelodyBodyIsWrittenAndReadInItsFieldOrder) {
  using namespace minigame::melody::msg;
  // Ints is enough for a body made of 32-bit integers alone; a body with a flag, a string or a
  // 64-bit value is put together with Wire.
  const std::vector<Case> cases = {
      {Make<SMelody>([](SMelody& m) {
         // Neighbouring integers get different values, here 80 and 1, so that two fields written
         // in the wrong order change the bytes.
         m.melodyCfgId = 3;
         m.open = true;
         m.score = 80;
         m.progress = 1;
       }),
       Wire().i32(3).flag(true).i32(80).i32(1).b},
      {Make<SMelodyClosed>([](SMelodyClosed&) {}), Bytes{}},
      {Make<CEnterMelody>([](CEnterMelody&) {}), Bytes{}},
      {Make<SEnterMelody>([](SEnterMelody& m) { m.result = SEnterMelody::InTeam; }), Ints({1})},
      {Make<CLeaveMelody>([](CLeaveMelody&) {}), Bytes{}},
      {Make<SLeaveMelody>([](SLeaveMelody&) {}), Bytes{}},
      {Make<CStartMelody>([](CStartMelody&) {}), Bytes{}},
      {Make<SStartMelody>([](SStartMelody&) {}), Bytes{}},
      {Make<CMelodyAction>([](CMelodyAction& m) {
         m.time = 1500;
         m.action = CMelodyAction::Right;
       }),
       Ints({1500, 1})},
      {Make<CFinishMelody>([](CFinishMelody&) {}), Bytes{}},
      {Make<SFinishMelody>([](SFinishMelody& m) {
         // The body ends in a third integer, 0: the drop info was left empty but is still written,
         // as a count of no entries.
         m.score = 90;
         m.rank = 4;
       }),
       Ints({90, 4, 0})},
      {Make<CMelodyPractice>([](CMelodyPractice&) {}), Ints({0})},
      {Make<SMelodyPractice>([](SMelodyPractice& m) { m.score = 55; }), Ints({55})},
      {Make<CMyMelodyRank>([](CMyMelodyRank&) {}), Bytes{}},
      {Make<SMyMelodyRank>([](SMyMelodyRank& m) { m.rank = -1; }), Ints({-1})},
      {Make<CMelodyRank>([](CMelodyRank& m) { m.page = 2; }), Ints({2})},
      {Make<SMelodyRank>([](SMelodyRank& m) {
         // A missing page is still a full body: the result 1, the starting rank 21 and a count of
         // 0 rows.
         m.result = SMelodyRank::NoPage;
         m.rankFrom = 21;
       }),
       Ints({1, 21, 0})},
      {Make<SMelodyRank>([](SMelodyRank& m) {
         // The result is left at its default 0. After the count of 2, each score follows its own
         // role's record; the scores are not gathered at the end.
         m.rankFrom = 1;
         m.melodyRoleInfos = {{Role(7, "阿福", "a1 fu2"), 120}, {Role(8, "小二", "xiao3 er4"), 90}};
       }),
       Wire()
           .i32(0)
           .i32(1)
           .i32(2)
           .bytes(RankedRole(7, "阿福", "a1 fu2"))
           .i32(120)
           .bytes(RankedRole(8, "小二", "xiao3 er4"))
           .i32(90)
           .b},
  };
  const Net::MessageRegistry reg = testsupport::Registry(&Register);
  // Checks both directions for each row, and names the message's class when one fails, since the
  // rows share this one line.
  for (const Case& c : cases)
    EXPECT_TRUE(testsupport::RoundTrips(reg, *c.msg, c.body)) << c.msg->className();
}

// Covers the order and merging of practice taps, then a finish message with no drops, then two
// bodies that end too early.
TEST(MapGamesMsgTest, APracticeSendsItsTapsInFirstTapOrder) {
  using namespace minigame::melody::msg;
  CMelodyPractice practice;
  practice.Put(2000, 1);
  practice.Put(500, 0);
  practice.Put(2000, 0);  // a repeated time keeps its place and takes the later side
  practice.Put(1200, 1);
  // Four calls to Put leave three taps, and the count in front says 3. The time 2000 stays first
  // although its action changed from 1 to 0, and 1200 comes last because it was tapped last, not
  // sorted between the others.
  EXPECT_EQ(testsupport::Body(practice), Ints({3, 2000, 0, 500, 0, 1200, 1}));

  const Net::MessageRegistry reg = testsupport::Registry(&Register);
  // Decode returns the base message type. The static cast holds because the id passed in decides
  // which class the registry creates.
  auto back = std::static_pointer_cast<SFinishMelody>(
      Decode(reg, SFinishMelody::TYPE, testsupport::Body(SFinishMelody{})));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->dropInfo.mapDropInfo.empty());
  // The time is there but the action is missing. The decode must fail rather than leave the action
  // at a default.
  EXPECT_ANY_THROW(Decode(reg, CMelodyAction::TYPE, Ints({1500})));
  // Everything but the final progress, the shortest cut that drops a whole field.
  EXPECT_ANY_THROW(Decode(reg, SMelody::TYPE, Wire().i32(3).flag(true).i32(80).b));
}

TEST(MapGamesMsgTest, EveryPoemBodyIsWrittenAndReadInItsFieldOrder) {
  using namespace minigame::poem::msg;
  const std::vector<Case> cases = {
      {Make<SPoem>([](SPoem& m) {
         m.open = true;
         m.score = 30;
         m.progress = 0;
       }),
       Wire().flag(true).i32(30).i32(0).b},
      {Make<SPoemClosed>([](SPoemClosed&) {}), Bytes{}},
      {Make<CEnterPoem>([](CEnterPoem&) {}), Bytes{}},
      {Make<SEnterPoem>([](SEnterPoem& m) { m.result = SEnterPoem::InTeam; }), Ints({1})},
      {Make<CLeavePoem>([](CLeavePoem&) {}), Bytes{}},
      {Make<SLeavePoem>([](SLeavePoem&) {}), Bytes{}},
      {Make<CStartPoem>([](CStartPoem&) {}), Bytes{}},
      {Make<SStartPoem>([](SStartPoem&) {}), Bytes{}},
      {Make<SPoemRiddle>([](SPoemRiddle& m) {
         // Stays 2 although three words follow. The body writes this number as it is and gives
         // each list a count of its own, 3 for the words and 2 for the pinyin.
         m.wordNum = 2;
         m.riddleIndex = 1;
         m.poemCfgId = 12;
         m.listWord = {"明月", "清风", "白云"};
         m.listPinyin = {"ming2 yue4", "qing1 feng1"};
       }),
       Wire()
           .i32(2)
           .i32(1)
           .i32(12)
           .i32(3)
           .str("明月")
           .str("清风")
           .str("白云")
           .i32(2)
           .str("ming2 yue4")
           .str("qing1 feng1")
           .b},
      {Make<SPoemRiddle>([](SPoemRiddle& m) { m.poemCfgId = 12; }), Ints({0, 0, 12, 0, 0})},
      {Make<CPoemPickWord>([](CPoemPickWord& m) { m.index = 5; }), Ints({5})},
      {Make<SPoemPickWord>([](SPoemPickWord& m) {
         // Written as the integer 1, ahead of the index and the one flag in this body.
         m.result = SPoemPickWord::Finishsed;
         m.index = 2;
         m.correct = true;
       }),
       Wire().i32(1).i32(2).flag(true).b},
      {Make<SFinishPoem>([](SFinishPoem& m) {
         m.correctNum = 2;
         // Needs more than 32 bits: the high half is 1 and the low half 2. Cut to 32 bits it would
         // come back as 2, so a field of the wrong width cannot pass.
         m.saveTime = 0x100000002;
         m.score = 60;
         m.rank = 3;
       }),
       Wire().i32(2).i64(0x100000002).i32(60).i32(3).i32(0).b},
      {Make<CMyPoemRank>([](CMyPoemRank&) {}), Bytes{}},
      {Make<SMyPoemRank>([](SMyPoemRank& m) { m.rank = 0; }), Ints({0})},
      {Make<CPoemRank>([](CPoemRank& m) { m.page = 1; }), Ints({1})},
      {Make<SPoemRank>([](SPoemRank& m) { m.rankFrom = 11; }), Ints({0, 11, 0})},
      {Make<SPoemRank>([](SPoemRank& m) {
         // One ranked row starting at rank 11: the count 1, the whole role record, then the score
         // 40.
         m.rankFrom = 11;
         m.poemRoleInfos = {{Role(9, "钱七", "qian2 qi1"), 40}};
       }),
       Wire().i32(0).i32(11).i32(1).bytes(RankedRole(9, "钱七", "qian2 qi1")).i32(40).b},
  };
  const Net::MessageRegistry reg = testsupport::Registry(&Register);
  for (const Case& c : cases)
    EXPECT_TRUE(testsupport::RoundTrips(reg, *c.msg, c.body)) << c.msg->className();
  // The result and the index are present, but the flag after them is not.
  EXPECT_ANY_THROW(Decode(reg, SPoemPickWord::TYPE, Ints({0, 2})));
  // The last integer announces one word, and the body ends before it. A count without its entries
  // has to fail too.
  EXPECT_ANY_THROW(Decode(reg, SPoemRiddle::TYPE, Ints({1, 0, 12, 1})));
}

}  // namespace map_games_msg_test
