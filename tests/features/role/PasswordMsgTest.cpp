// The password.msg family: its ids, round trips, exact layouts, the server's copy of the
// password thrown away as it is decoded, and malformed bodies refused.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "features/role/PasswordMsg.h"
#include "net/MessageRegistry.h"
#include "support/MessageBytes.h"

namespace password_msg_test {

namespace {

using testsupport::Body;
using testsupport::Bytes;
using testsupport::Decode;
using testsupport::Make;
using namespace password::msg;

Net::MessageRegistry Families() {
  return testsupport::Registry(&password::msg::Register);
}

// An int32 length and the bytes of a text, as the codec writes a string.
Bytes Text(const std::string& s) {
  Bytes out = testsupport::Ints({static_cast<std::int32_t>(s.size())});
  out.insert(out.end(), s.begin(), s.end());
  return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

TEST(PasswordMsgTest, TheFamilyHoldsSevenIdsInOrder) {
  Net::MessageRegistry reg = Families();
  EXPECT_EQ(reg.Count(), 7u);
  const char* names[] = {"SPasswordInfo", "CPreparePassword", "SPreparePassword", "CPassword",
                         "SPassword",     "CVerifyPassword",  "SVerifyPassword"};
  for (int i = 0; i < 7; ++i) {
    auto m = reg.Create(0x5000000 + i);
    ASSERT_TRUE(m) << i;
    EXPECT_EQ(m->className(), std::string("password::msg::") + names[i]);
    // The two requests that carry a password say so: the connection never keeps them.
    EXPECT_EQ(m->carriesSecret(), i == 3 || i == 5) << names[i];
  }
  EXPECT_FALSE(reg.Contains(0x5000007));
}

// The client's requests carry every field both ways.
TEST(PasswordMsgTest, RequestsRoundTripAndHaveTheirExactLayout) {
  Net::MessageRegistry reg = Families();
  const std::vector<std::shared_ptr<Net::Message>> samples = {
      Make<CPreparePassword>([](CPreparePassword& m) { m.isForce = true; }),
      Make<CPassword>([](CPassword& m) {
        m.isForce = true;
        m.onePassword = "123456";
        m.twoPassword = "654321";
      }),
      Make<CVerifyPassword>([](CVerifyPassword& m) {
        m.password = "abcdef";
        m.amend = true;
      }),
      Make<SPreparePassword>([](SPreparePassword& m) { m.result = SPreparePassword::ForceTime; }),
      Make<SVerifyPassword>([](SVerifyPassword& m) {
        m.result = SVerifyPassword::Amend;
        m.isVerify = true;
      }),
  };
  for (const auto& sent : samples) {
    SCOPED_TRACE(sent->className());
    const Bytes body = Body(*sent);
    EXPECT_NE(body, Body(*sent->create()));
    auto back = Decode(reg, sent->getType(), body);
    ASSERT_TRUE(back);
    EXPECT_EQ(Body(*back), body);
  }
  CPassword set;
  set.isForce = false;
  set.onePassword = "12";
  set.twoPassword = "3";
  EXPECT_EQ(Body(set), (Bytes{0, 2, 0, 0, 0, '1', '2', 1, 0, 0, 0, '3'}));
  CVerifyPassword check;
  check.password = "x";
  check.amend = true;
  EXPECT_EQ(Body(check), (Bytes{1, 0, 0, 0, 'x', 1}));
  SVerifyPassword verified;
  verified.result = 2;
  EXPECT_EQ(Body(verified), (Bytes{2, 0, 0, 0, 0}));
}

// The server's messages carry its copy of the password: the client reads past it, keeps the
// fields around it, and has nothing of it left.
TEST(PasswordMsgTest, TheServersPasswordIsReadPastAndNotKept) {
  Net::MessageRegistry reg = Families();
  auto info = Decode(reg, SPasswordInfo::TYPE, Join({{1}, Text("135790"), {1}}));
  ASSERT_TRUE(info);
  auto& i = static_cast<SPasswordInfo&>(*info);
  EXPECT_TRUE(i.isPassword);
  EXPECT_TRUE(i.isVerify);
  EXPECT_TRUE(i.password.empty());

  auto set = Decode(reg, SPassword::TYPE,
                    Join({testsupport::Ints({SPassword::Success}), {1}, Text("246801"), {0}}));
  ASSERT_TRUE(set);
  auto& s = static_cast<SPassword&>(*set);
  EXPECT_EQ(s.result, SPassword::Success);
  EXPECT_TRUE(s.hasPassword);
  EXPECT_FALSE(s.isVerify);
  EXPECT_TRUE(s.password.empty());

  // A reused message (the session's pool) forgets it too, and a copy has nothing to carry.
  Share::Octets again(Join({{0}, Text("999999"), {0}}), Share::Octets::kDefaultCapacity);
  info->unmarshal(again);
  EXPECT_TRUE(i.password.empty());
  EXPECT_FALSE(i.isPassword);
  EXPECT_TRUE(static_cast<SPasswordInfo&>(*info->clone()).password.empty());
}

TEST(PasswordMsgTest, MalformedBodiesAreRefused) {
  Net::MessageRegistry reg = Families();
  struct Case {
    const char* name;
    std::int32_t type;
    Bytes body;
  };
  for (const Case& c : {
           Case{"empty info", SPasswordInfo::TYPE, Bytes{}},
           Case{"a password longer than the body", SPasswordInfo::TYPE,
                Join({{1}, testsupport::Ints({40}), {'1', '2'}})},
           Case{"no isVerify", SPassword::TYPE, Join({testsupport::Ints({0}), {1}, Text("")})},
           Case{"a short result", SVerifyPassword::TYPE, Bytes{1, 0}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_ANY_THROW(Decode(reg, c.type, c.body));
  }
}

}  // namespace password_msg_test
