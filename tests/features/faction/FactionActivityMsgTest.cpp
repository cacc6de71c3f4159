// factionactivity.msg: the twenty-two ids and names in order (six requests, sixteen server
// messages), golden bodies (the empty messages, the question record's sixteen empty bytes and a
// full question, the banquet's figures, a reward by parts, the clip messages), a question read
// twice into one record holding its four options once, the answer's verdict true only for the
// byte 1, and short bodies refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Octets.h"
#include "features/faction/FactionActivityMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace faction_activity_msg_test {

namespace {

using namespace factionactivity::msg;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Make;
using testsupport::Wire;

const Net::MessageRegistry& Reg() {
  static const Net::MessageRegistry reg = testsupport::Registry(&factionactivity::msg::Register);
  return reg;
}

FactionQuestion Question() {
  FactionQuestion q;
  q.content = "q";
  q.contentPinyin = "qpy";
  q.answers = {"a", "b", "c", "d"};
  q.answersPinyin = {"apy", "bpy", "cpy", "dpy"};
  return q;
}

const Bytes kQuestion = Wire{}
                            .str("q")
                            .str("qpy")
                            .i32(4)
                            .str("a")
                            .str("b")
                            .str("c")
                            .str("d")
                            .i32(4)
                            .str("apy")
                            .str("bpy")
                            .str("cpy")
                            .str("dpy")
                            .b;

// A reward part with only its experience set: the flag, eight amounts, no things, eleven more.
Bytes ExpOnly(std::int32_t exp) {
  Wire w;
  w.flag(false);
  for (int i = 0; i < 6; ++i) w.i32(0);
  w.i32(exp).i32(0).i32(0);
  for (int i = 0; i < 11; ++i) w.i32(0);
  return w.b;
}

}  // namespace

TEST(FactionActivityMsgTest, TheFamilyHoldsSixRequestsAndSixteenServerMessagesInOrder) {
  const std::vector<std::string> names = {
      "SDrinkState",      "SOpenDrink",           "SCloseDrink",     "SOpenQuestion",
      "SCloseQuestion",   "CEnterDrink",          "SEnterDrink",     "CQuitDrink",
      "SQuitDrink",       "SFactionAnswerRemind", "CDrinkReward",    "SDrinkReward",
      "SFactionQuestion", "CEndSpeech",           "SBeginAnswer",    "SBeginTalk",
      "CAnswer",          "SAnswerResult",        "SQuestionReward", "CSendMessage",
      "SReceiveMessage",  "SFactionQuestionNum"};
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(Reg(), 0x2200000, "factionactivity::msg::", names));
  int requests = 0, server = 0;
  for (const std::string& n : names) (n[0] == 'C' ? requests : server) += 1;
  EXPECT_EQ(requests, 6);
  EXPECT_EQ(server, 16);
}

TEST(FactionActivityMsgTest, BodiesTravelInFieldOrderAndReadBack) {
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      // The empty messages write and read nothing.
      {Make<SOpenDrink>([](SOpenDrink&) {}), {}},
      {Make<SOpenQuestion>([](SOpenQuestion&) {}), {}},
      {Make<CEnterDrink>([](CEnterDrink&) {}), {}},
      {Make<SEnterDrink>([](SEnterDrink&) {}), {}},
      {Make<CQuitDrink>([](CQuitDrink&) {}), {}},
      {Make<SFactionAnswerRemind>([](SFactionAnswerRemind&) {}), {}},
      {Make<CDrinkReward>([](CDrinkReward&) {}), {}},
      {Make<CEndSpeech>([](CEndSpeech&) {}), {}},
      {Make<SBeginAnswer>([](SBeginAnswer&) {}), {}},
      {Make<SBeginTalk>([](SBeginTalk&) {}), {}},
      {Make<SDrinkState>([](SDrinkState& m) {
         m.state = DrinkState::Playing;
         m.leftTime = 300;
         m.endTime = 125;
       }),
       Wire{}.i32(1).i32(300).i32(125).b},
      {Make<SCloseDrink>([](SCloseDrink& m) {
         m.merit = 7;
         m.exp = 900;
       }),
       Wire{}.i32(7).i32(900).b},
      {Make<SQuitDrink>([](SQuitDrink& m) {
         m.result = 3;
         m.merit = 4;
         m.exp = 50;
         m.timeLength = 61;
       }),
       Wire{}.i32(3).i32(4).i32(50).i32(61).b},
      // A new question record: two empty texts and two empty lists, sixteen bytes.
      {Make<SFactionQuestion>([](SFactionQuestion&) {}),
       Wire{}.i32(0).i32(0).i32(0).i32(0).i32(0).b},
      {Make<SFactionQuestion>([](SFactionQuestion& m) {
         m.questionNum = 2;
         m.question = Question();
       }),
       Wire{}.i32(2).bytes(kQuestion).b},
      {Make<CAnswer>([](CAnswer& m) { m.index = 3; }), Wire{}.i32(3).b},
      {Make<SAnswerResult>([](SAnswerResult& m) { m.result = true; }), Bytes{1}},
      {Make<SCloseQuestion>([](SCloseQuestion&) {}), Wire{}.i32(0).b},
      // Parts by key: the normal reward (1), then the extra one (2).
      {Make<SCloseQuestion>([](SCloseQuestion& m) {
         m.dropInfo.mapDropInfo[2].exp = 20;
         m.dropInfo.mapDropInfo[1].exp = 10;
       }),
       Wire{}.i32(2).i32(1).bytes(ExpOnly(10)).i32(2).bytes(ExpOnly(20)).b},
      {Make<SDrinkReward>([](SDrinkReward& m) { m.dropInfo.mapDropInfo[1].exp = 5; }),
       Wire{}.i32(1).i32(1).bytes(ExpOnly(5)).b},
      {Make<SQuestionReward>([](SQuestionReward&) {}), Wire{}.i32(0).b},
      {Make<CSendMessage>([](CSendMessage& m) { m.url = "clip-1"; }), Wire{}.str("clip-1").b},
      {Make<SReceiveMessage>([](SReceiveMessage& m) {
         m.name = "Li";
         m.pinyin = "li3";
         m.url = "clip-2";
       }),
       Wire{}.str("Li").str("li3").str("clip-2").b},
      {Make<SFactionQuestionNum>([](SFactionQuestionNum& m) { m.questionNum = 9; }),
       Wire{}.i32(9).b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_TRUE(testsupport::RoundTrips(Reg(), *c.msg, c.body));
  }
}

TEST(FactionActivityMsgTest, AQuestionReadTwiceIntoOneRecordHoldsItsFourOptionsOnce) {
  // Received messages are reused: a second question read into the same record replaces the
  // first one's options instead of adding four more.
  const Bytes body = Wire{}.i32(1).bytes(kQuestion).b;
  SFactionQuestion m;
  for (int round = 0; round < 2; ++round) {
    Share::Octets in(body, Share::Octets::kDefaultCapacity);
    m.unmarshal(in);
  }
  EXPECT_EQ(m.question.content, "q");
  EXPECT_EQ(m.question.answers, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(m.question.answersPinyin, (std::vector<std::string>{"apy", "bpy", "cpy", "dpy"}));
}

TEST(FactionActivityMsgTest, TheVerdictIsRightOnlyForTheByteOne) {
  const std::vector<std::pair<std::uint8_t, bool>> cases = {
      {0, false}, {1, true}, {2, false}, {0xff, false}};
  for (const auto& [byte, right] : cases) {
    SCOPED_TRACE(static_cast<int>(byte));
    auto msg = Decode(Reg(), SAnswerResult::TYPE, Bytes{byte});
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(static_cast<SAnswerResult&>(*msg).result, right);
  }
}

TEST(FactionActivityMsgTest, AShortBodyFailsTheDecode) {
  // A question that claims four options and holds three; the leave report without its time;
  // the banquet's state without its end time; a reward part cut short.
  const Bytes threeOptions = Wire{}.i32(1).str("q").str("qpy").i32(4).str("a").str("b").str("c").b;
  EXPECT_ANY_THROW(Decode(Reg(), SFactionQuestion::TYPE, threeOptions));
  EXPECT_ANY_THROW(Decode(Reg(), SQuitDrink::TYPE, Wire{}.i32(0).i32(4).i32(50).b));
  EXPECT_ANY_THROW(Decode(Reg(), SDrinkState::TYPE, Wire{}.i32(1).i32(300).b));
  EXPECT_ANY_THROW(Decode(Reg(), SCloseQuestion::TYPE, Wire{}.i32(1).i32(1).flag(false).b));
}

}  // namespace faction_activity_msg_test
