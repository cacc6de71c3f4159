/*
 * Pins down the message layer: which type ids are registered, the exact bytes a message becomes,
 * and how received messages reach their handlers. Registry tests work on the process-wide family
 * list or on a local registry, and byte tests compare whole frames or bare bodies with written-out
 * values. Handlers and added families are shared static state, so the fixture restores both around
 * each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "net/DropMsg.h"
#include "net/GmMsg.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "net/Session.h"
#include "net/VrenkinfoMsg.h"
#include "support/MessageBytes.h"

namespace messages_test {

using testsupport::Body;
using testsupport::Bytes;

namespace {

// A message outside the standard families, used to test adding a family and the default answer
// about secrets.
struct Extra : Net::MessageOf<Extra, 0x5400000> {};

// Gives the whole frame with type and length, whereas Body gives the encoded fields alone.
Bytes Frame(const Net::Message& m) {
  return Net::Session::BuildFrame(m);
}

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Reset();
    engine::Log::SetMuted(true);
    online::AllMsgs::ResetFamilies();
  }
  void TearDown() override {
    // Handlers are static and capture a test's local variables by reference; one left behind would
    // refer to dead variables when a later test handles an SLogin.
    online::msg::SLogin::handler.Clear();
    online::AllMsgs::ResetFamilies();
  }
};

}  // namespace

TEST_F(MessagesTest, RegistryHoldsTheNetworkFamiliesInTypeIdOrder) {
  const auto& all = online::AllMsgs::All().All();
  // 41 types: 35 of module 0x02, and 3 each of modules 0x04 and 0x0d.
  EXPECT_EQ(all.size(), 35u + 3u + 3u);
  EXPECT_EQ(all.begin()->first, 0x200000);
  EXPECT_EQ(all.begin()->second->className(), "online::msg::CLogin");
  EXPECT_EQ(all.rbegin()->first, 0xd00002);
  // Every family's ids run from index 0 without gaps.
  for (auto [module, count] : {std::pair{0x02, 35}, std::pair{0x04, 3}, std::pair{0x0d, 3}}) {
    // An id is the module number times 0x100000 plus the index, so the last of the 35 in module
    // 0x02 is 0x200022. The id just past each family must be absent, which catches a message added
    // without raising the count here.
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(online::AllMsgs::All().Contains(module * 0x100000 + i)) << module << " " << i;
    }
    EXPECT_FALSE(online::AllMsgs::All().Contains(module * 0x100000 + count));
  }
  EXPECT_EQ(online::msg::KeepAlive::TYPE, 0x20000a);
  EXPECT_EQ(online::msg::SLogoutAccount::TYPE, 0x200022);
}

// The requests with a session key, a ticket, a token or an identity number say that they
// carry a secret (the connection never keeps them for a resend); no other message does.
TEST_F(MessagesTest, OnlyTheRequestsThatCarryASecretSaySo) {
  using namespace online::msg;
  // A new request that carries a secret must be added here and also say so itself: the check below
  // fails in either direction.
  const std::set<std::int32_t> secret = {CLogin::TYPE, CRelogin::TYPE, CLoginNew::TYPE,
                                         CLoginCheckPermit::TYPE, CPermitRebinding::TYPE};
  for (const auto& [type, prototype] : online::AllMsgs::All().All())
    EXPECT_EQ(prototype->carriesSecret(), secret.count(type) == 1) << prototype->className();
  // These messages are not in the shared list, so they get a registry of their own.
  Net::MessageRegistry vrenkinfo;
  vrenkinfo::msg::Register(vrenkinfo);
  for (const auto& [type, prototype] : vrenkinfo.All()) {
    EXPECT_EQ(prototype->carriesSecret(),
              type == vrenkinfo::msg::CRealName::TYPE || type == vrenkinfo::msg::CNonageReal::TYPE)
        << prototype->className();
  }
  // A copy says what its class says.
  EXPECT_TRUE(CLoginNew().clone()->carriesSecret());
  EXPECT_FALSE(Extra().clone()->carriesSecret());
}

TEST_F(MessagesTest, DuplicateTypeIdRaisesAndLeavesTheRegistryUnchanged) {
  Net::MessageRegistry reg;
  online::msg::Register(reg);
  std::size_t before = reg.Count();
  try {
    reg.Add(std::make_shared<online::msg::SLogin>());
    FAIL() << "expected a duplicate";
  } catch (const Net::NetException& e) {
    // 2097153 is 0x200001, the type id of SLogin, printed in decimal.
    EXPECT_STREQ(e.what(), "duplicate message type: 2097153");
  }
  EXPECT_EQ(reg.Count(), before);
}

TEST_F(MessagesTest, AddedFamiliesJoinTheListOnce) {
  // Static, so that the lambda can set it without a capture; a lambda with captures would not
  // convert to a function pointer.
  static bool called = false;
  // The plus sign turns the lambda into a plain function pointer, so both calls below pass the
  // same value and the second can be recognised as a repeat.
  auto family = +[](Net::MessageRegistry& r) {
    called = true;
    r.AddAll<Extra>();
  };
  online::AllMsgs::AddFamily(family);
  online::AllMsgs::AddFamily(family);
  EXPECT_TRUE(online::AllMsgs::All().Contains(0x5400000));
  EXPECT_TRUE(called);
  // The 41 standard types plus Extra, counted once.
  EXPECT_EQ(online::AllMsgs::All().Count(), 42u);
}

TEST_F(MessagesTest, CreateMakesAFreshMessageEachTime) {
  const auto& reg = online::AllMsgs::All();
  auto a = reg.Create(online::msg::SLogin::TYPE);
  auto b = reg.Create(online::msg::SLogin::TYPE);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->getType(), 0x200001);
  // An unknown id gives null instead of raising, both below the registered range and above it.
  EXPECT_EQ(reg.Create(0x100000), nullptr);
  EXPECT_EQ(reg.Create(0x5500000), nullptr);
}

// A frame is the type id in 4 bytes, the body length in 4 bytes, then the body, all numbers low
// byte first. KeepAlive, 0x20000a, begins 0A 00 20 00, followed by length 4 and a zero field; a
// message without fields ends after its zero length.
TEST_F(MessagesTest, FramesAreByteExact) {
  EXPECT_EQ(Frame(online::msg::KeepAlive()),
            (Bytes{0x0A, 0x00, 0x20, 0x00, 0x04, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Frame(online::msg::SDayChanged()), (Bytes{0x08, 0x00, 0x20, 0x00, 0, 0, 0, 0}));
  EXPECT_EQ(Frame(drop::msg::SDropStart()), (Bytes{0x00, 0x00, 0xD0, 0x00, 0, 0, 0, 0}));

  online::msg::CLoginRole role;
  // Eight different bytes, so that any wrong byte order shows.
  role.roleId = 0x0102030405060708LL;
  EXPECT_EQ(Frame(role), (Bytes{0x05, 0x00, 0x20, 0x00, 8, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1}));

  gm::msg::CGMCommand cmd;
  cmd.cmd = "lv";
  // Body length 6 is the string's own 4-byte length plus its two characters.
  EXPECT_EQ(Frame(cmd), (Bytes{0x00, 0x00, 0x40, 0x00, 6, 0, 0, 0, 2, 0, 0, 0, 'l', 'v'}));
}

TEST_F(MessagesTest, BindOtherLoginTypeNestsAnEncodedValueInItsBlob) {
  online::msg::CBindOtherLoginType bind;
  bind.otherLoginType = online::msg::LoginType::Phone;
  bind.data.push(std::string("13800"));
  // Type 2, then blob length 9, which covers the inner string's 4-byte length and its 5
  // characters.
  EXPECT_EQ(Body(bind), (Bytes{2, 0, 0, 0, 9, 0, 0, 0, 5, 0, 0, 0, '1', '3', '8', '0', '0'}));

  online::msg::SBindOtherLoginType answer;
  answer.otherLoginType = 1;
  answer.dropInfo.gold = 10;
  Bytes body = Body(answer);
  // 85 bytes: 4 for otherLoginType and 81 for the drop record with an empty list. A length before
  // the record would make it 89.
  EXPECT_EQ(body.size(), 4u + 1 + 19 * 4 + 4) << "the record is inline, with no length";
}

TEST_F(MessagesTest, AMessageStringMustBeUtf8) {
  online::msg::SLogin sent;
  sent.code = 1;
  sent.roleName = "\xE6\xB5\x8B\xE8\xAF\x95";  // Chinese text decodes as it was sent
  sent.tips = "tip";
  Share::Octets ok(Body(sent), Share::Octets::kDefaultCapacity);
  online::msg::SLogin back;
  back.unmarshal(ok);
  EXPECT_EQ(back.roleName, sent.roleName);
  EXPECT_EQ(back.tips, "tip");

  // The same name in another charset (GBK) is refused with the codec's text.
  sent.roleName = "\xB2\xE2\xCA\xD4";
  // Encoding accepts the name as it is; the charset is checked only on decoding, which is why just
  // unmarshal stands in the try block.
  Share::Octets bad(Body(sent), Share::Octets::kDefaultCapacity);
  // Stays empty if nothing is thrown, so the comparison below also fails when the name is
  // accepted.
  std::string error;
  try {
    online::msg::SLogin refused;
    refused.unmarshal(bad);
  } catch (const Share::MarshalException& e) {
    error = e.what();
  }
  EXPECT_EQ(error, "wrong charset name");
}

TEST_F(MessagesTest, STestDropIsItsIdThenAFullDropInfo) {
  drop::msg::STestDrop m;
  m.dropMainCfgId = 9;
  Bytes body = Body(m);
  // Stops the test here on a wrong size, before the first four bytes are taken from the body.
  ASSERT_EQ(body.size(), 4u + 1 + 19 * 4 + 4);
  EXPECT_EQ(Bytes(body.begin(), body.begin() + 4), (Bytes{9, 0, 0, 0}));
  EXPECT_TRUE(Body(drop::msg::SDropEnd()).empty());
}

// The second handler throws, yet the third still adds 101, and the exception goes to the log
// instead of the caller.
TEST_F(MessagesTest, HandlersRunInOrderAndAThrowingOneDoesNotStopTheNext) {
  engine::LogRecorder log;
  std::vector<int> calls;
  using online::msg::SLogin;
  SLogin::handler.Add([&](SLogin& m) { calls.push_back(m.code); });
  SLogin::handler.Add([&](SLogin&) { throw std::runtime_error("boom"); });
  auto token = SLogin::handler.Add([&](SLogin& m) { calls.push_back(m.code + 100); });
  SLogin msg;
  msg.code = 1;
  msg.handle();
  EXPECT_EQ(calls, (std::vector<int>{1, 101}));
  EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "boom"));
  EXPECT_TRUE(log.Contains("online::msg::SLogin.handler")) << "the log names the message class";

  // Removes only the third handler by its token; the throwing one is still registered during the
  // next call.
  SLogin::handler.Remove(token);
  calls.clear();
  msg.handle();
  EXPECT_EQ(calls, (std::vector<int>{1}));

  // Set replaces every earlier handler, so -1 is the only entry left.
  SLogin::handler.Set([&](SLogin&) { calls.push_back(-1); });
  calls.clear();
  msg.handle();
  EXPECT_EQ(calls, (std::vector<int>{-1}));
}

TEST_F(MessagesTest, SendResponseWithoutASessionRaises) {
  // Built locally rather than received, so it has no session to answer through.
  online::msg::KeepAlive k;
  try {
    k.sendResponse(online::msg::KeepAlive());
    FAIL();
  } catch (const Net::NetException& e) {
    EXPECT_STREQ(e.what(), "not associate with a session");
  }
}

}  // namespace messages_test
