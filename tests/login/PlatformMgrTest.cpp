// The platform manager: the platform id after Init, the permit session, the test platform's
// login data, the channel.
#include "LoginTestEnv.h"
#include "engine/Conf.h"
#include "engine/Device.h"
#include "engine/Marshal.h"
#include "login/AuthMgr.h"
#include "login/LoginEvent.h"
#include "login/PlatformMgr.h"
#include "login/ServerMgr.h"

namespace platform_mgr_test {

namespace {

using onlinetest::Record;

// Each test starts from fresh singletons: the login managers and events are reset both before and
// after it, since they are process-wide and a session or handler left behind would reach the next
// test. Successes are recorded by name in Record::calls, where Called finds them.
class PlatformMgrTest : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The resets come before the handler is added below; a LoginEvent reset after it could take
    // the handler away again.
    AuthMgr::Reset();
    PlatformMgr::Reset();
    ServerMgr::Reset();
    LoginEvent::Reset();
    engine::Device::SetUniqueIdentifier("device-1");
    LoginEvent::OnAuthSuccess.Add([] { Record::calls.push_back("OnAuthSuccess"); });
  }
  void TearDown() override {
    AuthMgr::Reset();
    PlatformMgr::Reset();
    ServerMgr::Reset();
    LoginEvent::Reset();
    OnlineTest::TearDown();
  }
  // The instance is looked up on each call and not kept, because a test may call
  // PlatformMgr::Reset halfway and go on with pm().
  PlatformMgr& pm() { return PlatformMgr::Instance(); }
};

TEST_F(PlatformMgrTest, InitMakesTheAndroidPlatform) {
  EXPECT_TRUE(pm().IsTest());
  EXPECT_EQ(pm().Platform(), 0);
  pm().Init();
  EXPECT_FALSE(pm().IsTest());
  EXPECT_EQ(pm().Platform(), 2);
  EXPECT_TRUE(pm().Inited());
  EXPECT_TRUE(pm().IsReady());
  EXPECT_FALSE(pm().IsLoginned());
  EXPECT_STREQ(PlatformMgr::MessagerName, "SdkMessager");
}

TEST_F(PlatformMgrTest, PermitLoginBuildsItsSessionFromTheUnixTime) {
  pm().Init();
  // The clock is fixed at 10 seconds, so the session key built from it must read exactly "10".
  pm().SetUnixSecondsSource([] { return std::int64_t{10}; });
  Settings::Instance().SaveLoginType(auth::msg::client::LoginType::Permit);
  AuthMgr::Ins().PermitAccount = "permit-user";
  pm().ShowLoginPanel();
  EXPECT_EQ(pm().loginType, 3);
  EXPECT_EQ(pm().username, "permit-user");
  EXPECT_EQ(AuthMgr::Ins().UserId().value_or(""), "permit-user");
  EXPECT_EQ(AuthMgr::Ins().SessionKey().value_or(""), "10");
  EXPECT_TRUE(Called("OnAuthSuccess"));
}

TEST_F(PlatformMgrTest, OtherLoginTypesOnAndroidOnlyAccept) {
  pm().Init();
  Settings::Instance().SaveLoginType(auth::msg::client::LoginType::Mail);
  // A session is set beforehand so that the checks can show that the accept leaves both its user
  // and its key as they were.
  AuthMgr::Ins().SetAuth("mail-user", "key");
  pm().ShowLoginPanel();
  EXPECT_EQ(pm().loginType, 0);
  EXPECT_EQ(AuthMgr::Ins().UserId().value_or(""), "mail-user");
  EXPECT_EQ(AuthMgr::Ins().SessionKey().value_or(""), "key");
  EXPECT_TRUE(pm().LoginData().is_empty());
  EXPECT_TRUE(Called("OnAuthSuccess"));
}

TEST_F(PlatformMgrTest, TheTestPlatformKeepsItsFirstLoginData) {
  pm().ShowLoginPanel();
  // The expected bytes are the device id followed by an empty string; the order matters, as the
  // buffers are compared whole.
  Share::Octets expected;
  Share::write_value(expected, std::string("device-1"));
  Share::write_value(expected, std::string());
  EXPECT_TRUE(pm().LoginData() == expected);
  EXPECT_EQ(pm().username, PlatformMgr::kDefaultTestUserName);
  EXPECT_EQ(AuthMgr::Ins().UserId().value_or(""), PlatformMgr::kDefaultTestUserName);

  // A second showing keeps the data; the test user name is a setting.
  engine::Device::SetUniqueIdentifier("device-2");
  // Both inputs have changed by now, yet the second showing must still give the device-1 bytes and
  // the default name.
  engine::Preferences::Instance().SetString(PlatformMgr::KEY_TEST_USERNAME, "someone");
  pm().ShowLoginPanel();
  EXPECT_TRUE(pm().LoginData() == expected);
  EXPECT_EQ(pm().username, PlatformMgr::kDefaultTestUserName);
  // Only a new instance picks up the changed setting: after the reset the same call yields
  // "someone".
  PlatformMgr::Reset();
  pm().ShowLoginPanel();
  EXPECT_EQ(pm().username, "someone");
}

TEST_F(PlatformMgrTest, TheChannelComesFromTheAuthSection) {
  pm().initConf(Share::Conf::FromString("[auth]\nchannel = store-7\n"));
  EXPECT_EQ(pm().Channel(), "store-7");
  // The public field is separate from Channel(): it stays empty even when the section names
  // store-7.
  EXPECT_EQ(pm().channel, "");
  // A second configuration without the section replaces the first: the channel falls back to empty
  // instead of keeping store-7, and the lack is logged.
  pm().initConf(Share::Conf::FromString("[update]\naddress = x\n"));
  EXPECT_EQ(pm().Channel(), "");
  EXPECT_TRUE(Logged("[PlatformMgr.initConf] section \"auth\" lacks \"channel\""));
}

TEST_F(PlatformMgrTest, LogoffForgetsTheSessionAndLogsOut) {
  pm().Init();
  // The session must exist first, or IsAuth being false afterwards would prove nothing.
  AuthMgr::Ins().SetAuth("u", "k");
  pm().OnPlatformLogoff();
  EXPECT_FALSE(AuthMgr::Ins().IsAuth());
  EXPECT_TRUE(Called("closeSession signedOut"));
  EXPECT_TRUE(Shown("LoginPanel"));
}

}  // namespace

}  // namespace platform_mgr_test
