#pragma once
// The fixture of the real-name step and the login notice: the login panels' fixture (views,
// the real speech controller on the headless speech engine, every spoken line recorded) plus
// the project services with their pop-up queue, the real-name and notice panels on layouts of
// their own, the texts they speak, and the real-name manager started. The queue's gates are
// open unless a test closes them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioDevices.h"
#include "config/Consts.h"
#include "engine/AndroidHost.h"
#include "hub/Hub.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "features/role/LoginNoticePanel.h"
#include "features/role/RealNameMgr.h"
#include "features/role/RealNamePanel.h"
#include "features/role/RealNameViews.h"
#include "features/role/RoleMgr.h"
#include "features/role/RoleProvider.h"
#include "hub/RoleEvent.h"
#include "login/PanelTestEnv.h"
#include "net/VrenkinfoMsg.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"

namespace realnametest {

using Lines = std::vector<std::string>;

// The texts of the real-name panel and the notice, short enough to read in a test.
inline const std::vector<std::pair<int, std::string>>& Texts() {
  static const std::vector<std::pair<int, std::string>> texts = {
      {67, "等级{0}战力{1}。"}, {69, "位于{0}。"},      {70, "有可领主线。"},
      {71, "主线进行中。"},     {88, "队长{0}人。"},    {89, "跟随{0}共{1}人。"},
      {92, "渠道{0}，"},        {828, "已取消"},        {833, "认证成功"},
      {834, "审核中"},          {835, "认证失败"},      {840, "请实名"},
      {842, "未成年"},          {844, "立即认证"},      {845, "认证规则"},
      {846, "规则详情"},        {847, "防沉迷"},        {1431, "荐{0}需{1}到{2}战{3}。"}};
  return texts;
}

// The role's lists, sources and the record fields these tests set, back to their start.
inline void ResetRole() {
  RoleEvent::Reset();
  hub::Hub::Reset();
  role::Install();
  RoleMgr::Reset();
  RoleMgr& r = RoleMgr::Instance();
  r.RoleId = 0;
  r.RoleName.clear();
  r.RoleNamePinyin.clear();
  r.Level = r.Exp = r.Combat = r.MapCfgId = 0;
  r.IsShowingLoginNotice = false;
}

class RealNameTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ResetRole();
    role.emplace();
    world.emplace();
    audio::InstallDevices(false);
    ProjectUtils::Init();
    queue = ProjectUtils::GetViewQueue();
    SetStrings(Texts());
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
    cfg::Consts::TOUCH_MIN_TIME = 300;
    using namespace uitest;
    WriteLayout("RealNamePanel",
                PanelLayout("RealNamePanel", {MenuNode(12), ListNode(10), Node("m_text", {Label()})}));
    WriteLayout("LoginNoticePanel",
                PanelLayout("LoginNoticePanel", {Node("txt_content", {Label()})}));
    ui::ViewRegistry views;
    role::RegisterRealNameViews(views);
    RealNameMgr::Instance().Init();
    Pump(1);
    Said();
  }

  void TearDown() override {
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::OPENING_PLOT_CFG_ID = 0;
    PanelTest::TearDown();
    ResetRole();
  }

  // The queue's gates: the role may move on a loaded map.
  struct MovableRole : hub::IRole {
    bool controllable = true;
    bool IsRoleControllable() override { return controllable; }
  };
  struct LoadedMap : hub::IWorld {
    bool IsReady() override { return true; }
  };
  std::optional<testsupport::FakeProvider<hub::IRole, MovableRole>> role;
  std::optional<testsupport::FakeProvider<hub::IWorld, LoadedMap>> world;

  RealNameMgr& Mgr() { return RealNameMgr::Instance(); }
  RealNamePanel* Panel() { return ViewManager::GetInstance().GetView<RealNamePanel>(); }
  bool PanelShown() { return Panel() != nullptr && Panel()->IsShow(); }
  LoginNoticePanel* Notice() { return ViewManager::GetInstance().GetView<LoginNoticePanel>(); }
  bool NoticeShown() { return Notice() != nullptr && Notice()->IsShow(); }

  RealNamePanel* OpenPanel(int param) {
    ViewManager::GetInstance().ShowView("RealNamePanel", -1, param);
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
  // The server's result of a registration, as the manager receives it.
  void Result(int result, int age = 20) {
    vrenkinfo::msg::SRealName msg;
    msg.result = result;
    msg.age = age;
    vrenkinfo::msg::SRealName::handler.Raise(msg);
    Pump(1);
  }
  void MyRealName(int result, int age, bool overseas) {
    vrenkinfo::msg::SMyRealName msg;
    msg.result = result;
    msg.age = age;
    msg.isoverseas = overseas;
    vrenkinfo::msg::SMyRealName::handler.Raise(msg);
  }
  int HostCalls(const std::string& method) {
    int n = 0;
    for (const auto& c : engine::AndroidHost::Instance().Calls()) n += c.method == method;
    return n;
  }
  int QueuedNotices() {
    int n = 0;
    for (const auto& c : queue->Contexts()) n += c->GetType() == ViewContext::Type::LoginNotice;
    return n;
  }

  ViewQueue* queue = nullptr;
};

}  // namespace realnametest
