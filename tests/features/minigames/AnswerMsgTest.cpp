// answer.msg: the family's ids and names in order, the bodies written field by field (a question
// with its options and twins, the empty requests and pushes, the one-byte bools between int32
// fields, an empty leaderboard refusal), bodies read back, and short bodies as decode faults.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "net/AnswerMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace answer_msg_test {

namespace {

using namespace answer::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::RoundTrips;
using testsupport::Wire;

// Builds a registry from this family's Register function alone, so decoding here does not depend
// on another family being registered.
Net::MessageRegistry Reg() {
  return testsupport::Registry(&Register);
}

// The order of the names is part of the check. A new message put in the middle of the family, or
// two swapped, has to be matched here.
TEST(AnswerMsgTest, TheFamilyHoldsItsMessagesInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      Reg(), 0x1c00000, "answer::msg::",
      {"CNextQuestion", "SNextQuestion", "CAnswer", "SAnswer", "SAnswerStateChange",
       "SAnswerRemind", "SAnswerInfo", "CMyAnswerRank", "SMyAnswerRank", "CAnswerRank",
       "SAnswerRank", "SAnswerRankSize", "SAnswerActivityState", "CGetAnswerActivity",
       "SGetAnswerActivity", "CQuestionAnswerActivity", "SQuestionAnswerActivity"}));
}

// The expected bytes are put together by hand, not by the messages' own writer. A mistake made
// alike in writing and reading would survive a plain round trip but not this comparison.
TEST(AnswerMsgTest, BodiesAreWrittenFieldByFieldAndReadBack) {
  const auto reg = Reg();
  const Bytes emptyDrop = Wire().i32(0).b;  // a TotalDropInfo with no part

  // Options and their pinyin are two separate lists, each with its own count in front, so the body
  // holds the count 2 twice.
  SNextQuestion next;
  next.result = SNextQuestion::InTeam;
  next.question.content = "问";
  next.question.contentPinyin = "wen4";
  next.question.answers = {"甲", "乙"};
  next.question.answersPinyin = {"jia3", "yi3"};

  // Both drops stay empty and take 4 bytes each, so the body has 4 + 1 + 4 + 4 + 4 + 4 = 21 bytes.
  // A bool written as an int32 would shift everything after it.
  SAnswer answer;
  answer.result = SAnswer::Success;
  answer.isRight = true;
  answer.rightIndex = 3;
  answer.dayPoint = 40;

  SAnswerRank noRank;
  noRank.result = SAnswerRank::NoRank;

  SAnswerRank ranks;
  AnswerRankInfo row;
  // Eight different bytes, so a swapped byte order or a value cut to 32 bits shows.
  row.roleId = 0x0102030405060708;
  row.name = "张三";
  row.namepinyin = "zhang1 san1";
  row.point = 12;
  ranks.answerRankList = {row};

  SQuestionAnswerActivity verdict;
  // The bean's three numbers come first in the body, ahead of the result, and have no length or
  // marker of their own.
  verdict.answer_activity_info = {7, 21, 2};
  verdict.result = true;
  verdict.next_question_id = 22;
  verdict.answer_id = 4;

  SAnswerActivityState open;
  open.activity_id = 9;
  open.state = true;

  CQuestionAnswerActivity pick;
  pick.activity_id = 7;
  pick.answer_id = 3;

  const CNextQuestion ask;
  const SAnswerRemind remind;
  const CMyAnswerRank myRank;
  struct Case {
    const char* what;
    // A reference, so the messages have to be named locals that live as long as the cases; a
    // temporary would be gone before the loop.
    const Net::Message& msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {"the next question always asks for Hanzi", ask, Wire().i32(0).b},
      {"a question: content, pinyin, its options and their twins", next,
       Wire()
           .i32(1)
           .str("问")
           .str("wen4")
           .i32(2)
           .str("甲")
           .str("乙")
           .i32(2)
           .str("jia3")
           .str("yi3")
           .b},
      {"the answer's bool is one byte between two int32", answer,
       Wire().i32(0).flag(true).i32(3).bytes(emptyDrop).bytes(emptyDrop).i32(40).b},
      {"the reminder is empty", remind, {}},
      {"my rank asks with an empty body", myRank, {}},
      {"a refusal without rows: 1 then the count 0", noRank, Wire().i32(1).i32(0).b},
      {"a leaderboard row", ranks,
       Wire().i32(0).i32(1).i64(0x0102030405060708).str("张三").str("zhang1 san1").i32(12).b},
      {"an activity's state: its id, then one byte", open, Wire().i32(9).flag(true).b},
      {"the activity answer: activity, 1-based answer", pick, Wire().i32(7).i32(3).b},
      {"the verdict's bool follows the bean's three int32", verdict,
       Wire().i32(7).i32(21).i32(2).flag(true).bytes(emptyDrop).i32(22).i32(4).b},
  };
  for (const Case& c : cases) EXPECT_TRUE(RoundTrips(reg, c.msg, c.body)) << c.what;
}

TEST(AnswerMsgTest, ReadsFillWhatTheMessageHolds) {
  const auto reg = Reg();
  // Decode returns the general message type. The cast gives null if the type id led to another
  // class.
  auto back = std::dynamic_pointer_cast<SNextQuestion>(
      Decode(reg, SNextQuestion::TYPE,
             Wire().i32(0).str("q").str("").i32(3).str("a").str("b").str("c").i32(0).b));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->question.answers, (std::vector<std::string>{"a", "b", "c"}));
  // Three options with a twin count of 0 are accepted: reading does not require the two lists to
  // be equally long.
  EXPECT_TRUE(back->question.answersPinyin.empty());
}

TEST(AnswerMsgTest, ShortBodiesAreDecodeFaults) {
  const auto reg = Reg();
  struct Case {
    const char* what;
    std::int32_t type;
    Bytes body;
  };
  // Each body stops where a field is still due. The first promises 2 options and holds 1; the last
  // has 4 of the bean's 12 bytes.
  const std::vector<Case> cases = {
      {"an option count with too few options", SNextQuestion::TYPE,
       Wire().i32(0).str("q").str("").i32(2).str("a").b},
      {"an answer cut after the bool", SAnswer::TYPE, Wire().i32(0).flag(false).b},
      {"a leaderboard claiming a row it lacks", SAnswerRank::TYPE, Wire().i32(0).i32(1).b},
      {"a verdict without its bean", SQuestionAnswerActivity::TYPE, Wire().i32(7).b},
  };
  // Any exception type passes, so this fixes that a short body throws, not what it throws.
  for (const Case& c : cases) EXPECT_ANY_THROW(Decode(reg, c.type, c.body)) << c.what;
}

}  // namespace

}  // namespace answer_msg_test
