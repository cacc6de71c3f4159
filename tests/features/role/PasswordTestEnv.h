#pragma once
// The fixture of the secondary password: the login panels' fixture (views, the real speech
// controller on the headless speech engine, the desktop host, every spoken line recorded)
// with the password panel on a layout of its own, the texts it speaks and the password
// manager started. The connection is open to the scripted game server, which reads the
// requests as they leave (the login itself is not finished: nothing reads the server's
// answers); the server's replies are raised on their handler lists.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/Consts.h"
#include "engine/AndroidHost.h"
#include "features/role/PasswordEvent.h"
#include "features/role/PasswordMgr.h"
#include "features/role/PasswordMsg.h"
#include "features/role/PasswordPanel.h"
#include "features/role/RoleModule.h"
#include "login/AuthMgr.h"
#include "login/LoginMgr.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "net/OnlineMsg.h"
#include "support/ScriptedGameServer.h"
#include "ui/ViewRegistry.h"

namespace passwordtest {

using Lines = std::vector<std::string>;
using Dialog = engine::AndroidHost::DialogAnswer;
using namespace password::msg;

inline const std::vector<std::pair<int, std::string>>& Texts() {
  static const std::vector<std::pair<int, std::string>> texts = {
      {861, "设置"},       {862, "修改"},     {863, "说明"},
      {864, "说明详情"},   {865, "不可设置"}, {866, "不一致"},
      {867, "需六位"},     {868, "已取消"},   {869, "设置成功"},
      {870, "验证修改"},   {871, "强制重置"}, {872, "取消验证"},
      {873, "验证成功"},   {874, "密码错误"}, {875, "未到时间"},
      {877, "请输新密码"}, {878, "不能相同"}, {OnlineMgr::TTS_CONNECTION_LOST, "网络连接已断开"}};
  return texts;
}

class PasswordTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    PasswordMgr::Reset();
    PasswordEvent::Reset();
    SetStrings(Texts());
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
    cfg::Consts::TOUCH_MIN_TIME = 300;
    WriteLayout("PasswordPanel", uitest::PanelLayout("PasswordPanel", {uitest::MenuNode(12)}));
    ui::ViewRegistry views;
    role::RegisterViews(views);
    PasswordMgr::Instance().Init();
    Connect();
    Pump(1);
    Said();
  }
  void TearDown() override {
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
    PasswordMgr::Reset();
    PasswordEvent::Reset();
    AuthMgr::Reset();
    LoginMgr::Reset();
  }

  // Opens the connection to the scripted server: its login message has arrived, so the
  // session is the connection's current one.
  void Connect() {
    AuthMgr::Reset();
    LoginMgr::Reset();
    AuthMgr::Ins().SetAuth("user-1", "session-key");
    OnlineMgr::Ins().Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
    ASSERT_TRUE(OnlineMgr::Ins().CurrentSession());
  }

  testsupport::ScriptedGameServer server;

  PasswordMgr& Mgr() { return PasswordMgr::Instance(); }
  PasswordPanel* Panel() { return ViewManager::GetInstance().GetView<PasswordPanel>(); }
  bool PanelShown() { return Panel() != nullptr && Panel()->IsShow(); }
  PasswordPanel* OpenPanel() {
    ViewManager::GetInstance().ShowView(PasswordPanel::kName);
    Pump();
    return Panel();
  }
  void DoubleTap() {
    engine::Gestures::Instance().DoubleTap(600, 400);
    Pump(1);
  }
  void Swipe(engine::SwipeDirection d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds);
    Pump(1);
  }
  int HostCalls(const std::string& method) {
    int n = 0;
    for (const auto& c : engine::AndroidHost::Instance().Calls()) n += c.method == method;
    return n;
  }
  // The last request of class M that the server read since the last call (null when none).
  // A keep-alive sent behind the requests marks their end: what was sent before it has
  // arrived when it does.
  template <class M>
  std::shared_ptr<M> Sent() {
    OnlineMgr::Ins().Send(online::msg::KeepAlive());
    std::shared_ptr<M> found;
    for (;;) {
      auto frame = server.ReadFrame();
      if (!frame) {
        ADD_FAILURE() << "the server read no end mark";
        return nullptr;
      }
      if (frame->type == online::msg::KeepAlive::TYPE) return found;
      if (frame->type != M::TYPE) continue;
      found = std::make_shared<M>();
      Share::Octets body(frame->body, Share::Octets::kDefaultCapacity);
      found->unmarshal(body);
    }
  }
  // Nothing was sent since the last read.
  bool NothingSent() {
    OnlineMgr::Ins().Send(online::msg::KeepAlive());
    auto frame = server.ReadFrame();
    return frame && frame->type == online::msg::KeepAlive::TYPE;
  }
  void ForgetSent() { Sent<online::msg::KeepAlive>(); }

  // The server's replies.
  void Info(bool isPassword, bool isVerify) {
    SPasswordInfo m;
    m.isPassword = isPassword;
    m.isVerify = isVerify;
    SPasswordInfo::handler.Raise(m);
    Pump(1);
  }
  void Prepared(int result) {
    SPreparePassword m;
    m.result = result;
    SPreparePassword::handler.Raise(m);
    Pump(2);
  }
  void PasswordSet(int result, bool hasPassword = true, bool isVerify = false) {
    SPassword m;
    m.result = result;
    m.hasPassword = hasPassword;
    m.isVerify = isVerify;
    SPassword::handler.Raise(m);
    Pump(1);
  }
  void Verified(int result, bool isVerify = false) {
    SVerifyPassword m;
    m.result = result;
    m.isVerify = isVerify;
    SVerifyPassword::handler.Raise(m);
    Pump(1);
  }
};

}  // namespace passwordtest
