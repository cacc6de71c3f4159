// mail.msg: the five ids and names in order, golden bodies (a whole mail with a reward of one
// item, a new mail's empty record, the read request and its answer), a box of two mails read
// back in order, and strings up to the codec's limit read while a longer one is refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Octets.h"
#include "features/social/mail/MailMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace mail_msg_test {

namespace {

using namespace mail::msg;
using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Make;
using testsupport::Wire;

const Net::MessageRegistry& Reg() {
  static const Net::MessageRegistry reg = testsupport::Registry(&mail::msg::Register);
  return reg;
}

// A voice mail with a reward of two of item 30001 in the general part of the reward.
MailInfo Voice(std::int64_t id) {
  MailInfo m;
  m.mailId = id;
  m.mailCfgId = 3;
  m.sendTime = 1700028800;
  m.leftTime = 3600;
  m.subject = "信";
  m.subjectPinyin = "xin4";
  m.content = "c";
  m.contentPinyin = "cp";
  drop::msg::DropInfo part;
  part.setDropDetailInfo.push_back({0, 30001, 0, 2});
  m.dropInfo.mapDropInfo[1] = part;
  m.read = true;
  m.notice = true;
  m.isVoiceMail = true;
  m.voiceUrl = "clip9";
  return m;
}

Bytes VoiceBytes(std::int64_t id) {
  Wire w;
  w.i64(id).i32(3).i32(1700028800).i32(3600).str("信").str("xin4").str("c").str("cp");
  // The reward: one part under key 1; its flag and eight amounts, one item, eleven amounts.
  w.i32(1).i32(1).flag(false);
  for (int i = 0; i < 8; ++i) w.i32(0);
  w.i32(1).i32(0).i32(30001).i64(0).i32(2);
  for (int i = 0; i < 11; ++i) w.i32(0);
  return w.flag(true).flag(true).flag(true).str("clip9").b;
}

// A new record: zero numbers, four empty strings, an empty reward, three false flags, no url.
const Bytes kEmptyRecord = Wire{}
                               .i64(0)
                               .i32(0)
                               .i32(0)
                               .i32(0)
                               .str("")
                               .str("")
                               .str("")
                               .str("")
                               .i32(0)
                               .flag(false)
                               .flag(false)
                               .flag(false)
                               .str("")
                               .b;

}  // namespace

TEST(MailMsgTest, TheFamilyHoldsOneRequestAndFourServerMessagesInOrder) {
  EXPECT_TRUE(testsupport::HoldsFamilyInOrder(
      Reg(), 0x1b00000,
      "mail::msg::", {"SMails", "CReadMail", "SReadMail", "SAddMail", "SRemoveMail"}));
}

TEST(MailMsgTest, BodiesTravelInFieldOrderAndReadBack) {
  struct Case {
    std::shared_ptr<Net::Message> msg;
    Bytes body;
  };
  const std::vector<Case> cases = {
      {Make<SMails>([](SMails&) {}), {0, 0, 0, 0}},
      {Make<SMails>([](SMails& m) { m.setMailInfo = {Voice(7)}; }),
       Wire{}.i32(1).bytes(VoiceBytes(7)).b},
      {Make<SAddMail>([](SAddMail&) {}), kEmptyRecord},
      {Make<SAddMail>([](SAddMail& m) { m.mailInfo = Voice(0x100000009LL); }),
       VoiceBytes(0x100000009LL)},
      {Make<CReadMail>([](CReadMail& m) { m.mailId = 5; }), {5, 0, 0, 0, 0, 0, 0, 0}},
      {Make<SReadMail>([](SReadMail& m) {
         m.mailId = 5;
         m.reward = true;
       }),
       {5, 0, 0, 0, 0, 0, 0, 0, 1}},
      {Make<SRemoveMail>([](SRemoveMail& m) { m.mailId = -2; }), Wire{}.i64(-2).b},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg->className());
    EXPECT_EQ(Body(*c.msg), c.body);
    auto back = Decode(Reg(), c.msg->getType(), c.body);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Body(*back), c.body);
  }
}

TEST(MailMsgTest, ABoxIsReadInItsOrderWithEachMailWhole) {
  auto msg = Decode(Reg(), SMails::TYPE, Wire{}.i32(2).bytes(VoiceBytes(4)).bytes(kEmptyRecord).b);
  ASSERT_NE(msg, nullptr);
  const auto& box = static_cast<SMails&>(*msg).setMailInfo;
  ASSERT_EQ(box.size(), 2u);
  EXPECT_EQ(box[0].mailId, 4);
  EXPECT_EQ(box[0].voiceUrl, "clip9");
  ASSERT_EQ(box[0].dropInfo.mapDropInfo.count(1), 1u);
  ASSERT_EQ(box[0].dropInfo.mapDropInfo.at(1).setDropDetailInfo.size(), 1u);
  EXPECT_EQ(box[0].dropInfo.mapDropInfo.at(1).setDropDetailInfo[0].id, 30001);
  EXPECT_EQ(box[1].mailId, 0);
  EXPECT_TRUE(box[1].dropInfo.mapDropInfo.empty());
  EXPECT_FALSE(box[1].read);
}

TEST(MailMsgTest, StringsUpToTheCodecsLimitAreReadAndALongerOneIsRefused) {
  struct Case {
    const char* field;
    std::size_t length;
    bool reads;
  };
  const std::vector<Case> cases = {
      {"subject", Share::Octets::kMaxStringLength, true},
      {"subject", Share::Octets::kMaxStringLength + 1, false},
      {"voiceUrl", Share::Octets::kMaxStringLength, true},
      {"voiceUrl", Share::Octets::kMaxStringLength + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " of " + std::to_string(c.length) + " bytes");
    const std::string text(c.length, 'a');
    const bool subject = std::string(c.field) == "subject";
    MailInfo m;
    (subject ? m.subject : m.voiceUrl) = text;
    SAddMail add;
    add.mailInfo = m;
    const Bytes body = Body(add);
    if (!c.reads) {
      try {
        Decode(Reg(), SAddMail::TYPE, body);
        ADD_FAILURE() << "read";
      } catch (const Share::MarshalException& e) {
        EXPECT_EQ(std::string(e.what()), "wrong string length : " + std::to_string(c.length));
      }
      continue;
    }
    auto back = Decode(Reg(), SAddMail::TYPE, body);
    ASSERT_NE(back, nullptr);
    const MailInfo& got = static_cast<SAddMail&>(*back).mailInfo;
    EXPECT_EQ((subject ? got.subject : got.voiceUrl).size(), c.length);
  }
}

}  // namespace mail_msg_test
