// The permit account change through the real view manager, speech controller and desktop host,
// with the connection open to the scripted game server: the explanation, the menu, the
// verification page and its answer, the notice, the rebinding and its replies, and the
// verification forgotten when the role leaves.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PanelTestEnv.h"
#include "client/Modules.h"
#include "config/Consts.h"
#include "engine/Engine.h"
#include "engine/Gestures.h"
#include "engine/Log.h"
#include "hub/IRole.h"
#include "login/AuthMgr.h"
#include "login/HostCallbacks.h"
#include "login/LoginMgr.h"
#include "login/PermitChangeEvent.h"
#include "login/PermitChangeMgr.h"
#include "login/PermitChangePanel.h"
#include "login/PermitTipPanel.h"
#include "login/ServerMgr.h"
#include "net/OnlineMsg.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "ui/ViewRegistry.h"

namespace permit_change_test {

using engine::SwipeDirection;
using Lines = std::vector<std::string>;
using Dialog = engine::AndroidHost::DialogAnswer;
using Stage = PermitTipPanel::Stage;
using online::msg::CPermitRebinding;
using online::msg::SPermitRebinding;
using namespace uitest;

namespace {

constexpr const char* kVerityPage = "https://v.example/verify?";

struct Role : hub::IRole {
  std::string Name() override { return "李白"; }
  std::string NamePinyin() override { return "li bai"; }
  void EnableRoleController(bool) override {}
};

class PermitChangeTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    PermitChangeMgr::Reset();
    PermitChangeEvent::Reset();
    ServerMgr::Reset();
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
    cfg::Consts::TOUCH_MIN_TIME = 300;
    cfg::Consts::PERMIT_VERITY_URL = kVerityPage;
    SetStrings({{10947, "换绑说明"},
                {10948, "说明内容"},
                {10949, "双击继续"},
                {10915, "换绑确认"},
                {10916, "把{2}的{1}换到{0}"},
                {10919, "换绑成功"},
                {10920, "双击退出"},
                {10909, "验证目标"},
                {10911, "下一步"},
                {10925, "已验证"},
                {10926, "尚未验证"},
                {1875, "验证失败"},
                {1876, "验证成功"},
                {10936, "数据错误"},
                {10937, "未绑定"},
                {10938, "无角色"},
                {10939, "换绑失败"},
                {10940, "对方有角色"},
                {10941, "网络错误"}});
    WriteLayout("PermitTipPanel", PanelLayout("PermitTipPanel", {Node("txt_title", {Label()}),
                                                                 Node("txt_content", {Label()})}));
    WriteLayout("PermitChangePanel", PanelLayout("PermitChangePanel", {MenuNode(12)}));
    ui::ViewRegistry views;
    login::RegisterPermitChangeViews(views);
    login::JoinHostCallbacks();  // the page going back is the login road's answer
    login::PermitChangeInit();
    role.emplace();
    ServerCfg server;
    server.serverId = 7;
    server.name = "青山";
    server.pinyin = "qing shan";
    ServerMgr::Instance().AddServer(server);
    ServerMgr::Instance().SetCurrentServerId(7);
    Connect();
    AuthMgr::Ins().PermitAccount = "me@x y";
    Pump(1);
    Said();
  }
  void TearDown() override {
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::PERMIT_VERITY_URL.clear();
    role.reset();
    login::LeaveHostCallbacks();
    PanelTest::TearDown();
    PermitChangeMgr::Reset();
    PermitChangeEvent::Reset();
    ServerMgr::Reset();
    AuthMgr::Reset();
    LoginMgr::Reset();
  }

  void Connect() {
    AuthMgr::Reset();
    LoginMgr::Reset();
    AuthMgr::Ins().SetAuth("user-1", "session-key");
    OnlineMgr::Ins().Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
    ASSERT_TRUE(OnlineMgr::Ins().CurrentSession());
  }

  // The last CPermitRebinding the server read since the last call (null when none); a
  // keep-alive sent behind it marks the end of what was sent.
  std::shared_ptr<CPermitRebinding> Sent() {
    OnlineMgr::Ins().Send(online::msg::KeepAlive());
    std::shared_ptr<CPermitRebinding> found;
    for (;;) {
      auto frame = server.ReadFrame();
      if (!frame) {
        ADD_FAILURE() << "the server read no end mark";
        return nullptr;
      }
      if (frame->type == online::msg::KeepAlive::TYPE) return found;
      if (frame->type != CPermitRebinding::TYPE) continue;
      found = std::make_shared<CPermitRebinding>();
      Share::Octets body(frame->body, Share::Octets::kDefaultCapacity);
      found->unmarshal(body);
    }
  }
  void Reply(int code) {
    SPermitRebinding m;
    m.code = code;
    SPermitRebinding::handler.Raise(m);
    Pump(1);
  }

  PermitTipPanel* Tip() { return ViewManager::GetInstance().GetView<PermitTipPanel>(); }
  PermitChangePanel* Menu() { return ViewManager::GetInstance().GetView<PermitChangePanel>(); }
  bool Shown(ui::View* v) { return v != nullptr && v->IsShow(); }
  void OpenTip(const std::any& stage) {
    ViewManager::GetInstance().ShowView(PermitTipPanel::kName, -1, stage);
    Pump();
  }
  // A double tap, and the frames for a panel it opens to load.
  void DoubleTap() { PanelTest::DoubleTap(4); }
  // Selects the menu's entry by swiping and double taps it.
  void Choose(PermitChangePanel::MenuType entry) {
    const int at = static_cast<int>(entry);
    while (Menu()->MenuTypeIndex() != at) Swipe(SwipeDirection::Right);
    Said();
    DoubleTap();
  }
  std::string PageOpened() {
    std::string address;
    for (const auto& c : engine::AndroidHost::Instance().Calls())
      if (c.method == "PermitLogin") address = std::get<std::string>(c.args.at(0));
    return address;
  }
  // Opens the menu from the explanation and verifies on the page with these fields.
  void Verify(const std::string& fields) {
    if (!Shown(Menu())) {
      OpenTip(0);
      DoubleTap();
    }
    engine::AndroidHost::Instance().ScriptDialog("PermitVerity", Dialog::Enter(fields));
    Choose(PermitChangePanel::MenuType::VerityPermit);
    Pump(2);
  }

  // Installed once the fixture has reset the hub.
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  testsupport::ScriptedGameServer server;
};

TEST_F(PermitChangeTest, TheMoveRunsFromTheExplanationThroughTheVerificationToTheRebinding) {
  engine::LogRecorder log;
  OpenTip(std::any());  // no parameter: the explanation
  ASSERT_TRUE(Shown(Tip()));
  EXPECT_EQ(Tip()->GetStage(), Stage::Change);
  EXPECT_EQ(Said(), Lines{"[speech] 换绑说明,说明内容,双击继续"});

  DoubleTap();
  ASSERT_TRUE(Shown(Menu()));
  EXPECT_EQ(Said(), Lines{"[speech] 验证目标"});

  // Next before any verification says so and stays.
  Choose(PermitChangePanel::MenuType::Next);
  EXPECT_EQ(Said(), Lines{"[speech] 尚未验证"});
  EXPECT_FALSE(Shown(Tip()));

  // The page opens for the account logged in, percent-encoded; its answer verifies.
  Verify("other~tok 1");
  EXPECT_EQ(PageOpened(), std::string(kVerityPage) + "account=me%40x%20y");
  EXPECT_EQ(Said(), Lines{"[speech] 验证成功"});
  PermitChangeMgr& mgr = PermitChangeMgr::Ins();
  EXPECT_TRUE(mgr.VeritySuccess);
  EXPECT_EQ(mgr.OtherPermitAccount, "other");
  EXPECT_EQ(mgr.PermitChangeTicket, "tok 1");

  // Next now opens the notice naming the target, the role and the server.
  Choose(PermitChangePanel::MenuType::Next);
  ASSERT_TRUE(Shown(Tip()));
  EXPECT_EQ(Tip()->GetStage(), Stage::Notice);
  EXPECT_EQ(Said(), Lines{"[speech] 换绑确认,把青山的李白换到other"});

  // A refusal is spoken and the notice stays: the player may try again.
  DoubleTap();
  auto sent = Sent();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->token, "tok 1");
  Said();
  Reply(SPermitRebinding::TARGET_HAVE_ROLE);
  EXPECT_EQ(Said(), Lines{"[speech] 对方有角色"});
  EXPECT_TRUE(Shown(Tip()));
  DoubleTap();
  ASSERT_TRUE(Sent());

  // Success: every panel hidden, only the success stage; swipes do nothing, a double tap quits.
  Said();
  Reply(SPermitRebinding::SUCCESS);
  Pump();
  ASSERT_TRUE(Shown(Tip()));
  EXPECT_FALSE(Shown(Menu()));
  EXPECT_EQ(Tip()->GetStage(), Stage::Success);
  EXPECT_EQ(Said(), Lines{"[speech] 换绑成功,双击退出"});
  Swipe(SwipeDirection::Up);
  Swipe(SwipeDirection::Down);
  EXPECT_TRUE(Shown(Tip()));
  EXPECT_FALSE(engine::Engine::QuitRequested());
  DoubleTap();
  EXPECT_TRUE(engine::Engine::QuitRequested());
  // The spent token is gone; it never reached the log.
  EXPECT_TRUE(mgr.PermitChangeTicket.empty());
  for (const auto& e : log.Entries())
    EXPECT_EQ(e.message.find("tok"), std::string::npos) << e.message;
}

// Only an answer with both a target account and a check token, neither empty, verifies.
TEST_F(PermitChangeTest, TheVerificationCountsOnlyWithBothKeysAndAShortAnswerChangesNothing) {
  struct Case {
    std::string fields;  // what the page is given; "" and no "~": account only
    bool verified;
  };
  const Case cases[] = {
      {"~tok", false},      // no target account
      {"other~", false},    // no check token
      {"other", false},     // the page sent the account alone
      {"o%26t~t=1", true},  // escaped by the page, decoded on arrival
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    PermitChangeMgr::Reset();
    Verify(c.fields);
    EXPECT_EQ(Said(), Lines{c.verified ? "[speech] 验证成功" : "[speech] 验证失败"});
    PermitChangeMgr& mgr = PermitChangeMgr::Ins();
    EXPECT_EQ(mgr.VeritySuccess, c.verified);
    EXPECT_EQ(mgr.OtherPermitAccount, c.verified ? "o%26t" : "");
    EXPECT_EQ(mgr.PermitChangeTicket, c.verified ? "t=1" : "");
  }

  // Addresses the page could end on, given straight to the manager.
  const std::pair<std::string, bool> addresses[] = {
      {"https://v.example/done", false},                                 // no query
      {"https://v.example/done?checkToken=t", false},                    // the ticket alone
      {"https://v.example/done?targetAccount=a=b&checkToken=t", false},  // not one pair
      {"https://v.example/done?checkToken=t&targetAccount=a#x", true},
  };
  for (const auto& [address, verified] : addresses) {
    PermitChangeMgr::Reset();
    EXPECT_EQ(PermitChangeMgr::Ins().Verity(address), verified) << address;
    EXPECT_EQ(PermitChangeMgr::Ins().VeritySuccess, verified) << address;
    EXPECT_EQ(PermitChangeMgr::Ins().PermitChangeTicket, verified ? "t" : "") << address;
  }
}

TEST_F(PermitChangeTest, AnAnswerNobodyAskedForIsDroppedAndThePageGoingBackPromptsAgain) {
  engine::LogRecorder log;
  OpenTip(0);
  DoubleTap();
  Said();
  engine::AndroidHost::Instance().SendMessage(
      "SdkMessager", "PermitVerity", "https://v.example/done?targetAccount=a&checkToken=t");
  Pump(2);
  EXPECT_FALSE(PermitChangeMgr::Ins().VeritySuccess);
  EXPECT_EQ(Said(), Lines{});
  EXPECT_TRUE(
      log.Contains(engine::LogKind::Warning,
                   "[AndroidHost.Pump] PermitVerity answers no pending PermitLogin: dropped"));

  // Nobody answers the page on this host: it goes back, and the menu speaks again.
  Choose(PermitChangePanel::MenuType::VerityPermit);
  Pump(2);
  EXPECT_EQ(Said(), Lines{"[speech] 验证目标"});
  EXPECT_FALSE(PermitChangeMgr::Ins().VerityPending());
}

// The verify entry's "verified" addition is fixed when the menu is built; the verification
// lasts while the role does and is forgotten when it leaves.
TEST_F(PermitChangeTest, TheVerifiedAdditionComesWithTheNextShowAndGoesWithTheRole) {
  Verify("other~tok");
  EXPECT_EQ(Menu()->MenuTypeTts().front(), "验证目标");
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Shown(Menu()));
  ViewManager::GetInstance().HideAll();
  Pump();
  OpenTip(0);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{"[speech] 验证目标已验证"});

  client::ClearRoleState();  // a logout or a change of role
  EXPECT_FALSE(PermitChangeMgr::Ins().VeritySuccess);
  EXPECT_TRUE(PermitChangeMgr::Ins().OtherPermitAccount.empty());
  EXPECT_TRUE(PermitChangeMgr::Ins().PermitChangeTicket.empty());
  Choose(PermitChangePanel::MenuType::Next);
  EXPECT_EQ(Said(), Lines{"[speech] 尚未验证"});
}

TEST_F(PermitChangeTest, TheTipKeepsItsStageForAnUnknownParameterAndOnlyQuickSwipesCount) {
  Verify("other~tok");
  OpenTip(1);
  EXPECT_EQ(Tip()->GetStage(), Stage::Notice);
  ViewManager::GetInstance().HideAll();
  Pump();
  OpenTip(5);
  EXPECT_EQ(Tip()->GetStage(), Stage::Notice);
  Said();

  Swipe(SwipeDirection::Up, 0.5f);  // longer than TOUCH_MIN_TIME
  Swipe(SwipeDirection::Down, 0.5f);
  EXPECT_TRUE(Shown(Tip()));
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Shown(Tip()));
}

TEST_F(PermitChangeTest, EachRefusalSpeaksItsTextAndAnUnknownCodeNothing) {
  const std::pair<int, const char*> codes[] = {
      {SPermitRebinding::DATA_ERROR, "[speech] 数据错误"},
      {SPermitRebinding::ACCOUNT_NOT_BIND, "[speech] 未绑定"},
      {SPermitRebinding::NOT_ROLE, "[speech] 无角色"},
      {SPermitRebinding::REBINDING_ERROR, "[speech] 换绑失败"},
      {SPermitRebinding::TARGET_HAVE_ROLE, "[speech] 对方有角色"},
      {SPermitRebinding::NET_ERROR, "[speech] 网络错误"},
  };
  for (const auto& [code, said] : codes) {
    Reply(code);
    EXPECT_EQ(Said(), Lines{said}) << code;
  }
  Reply(7);
  Reply(-1);
  EXPECT_EQ(Said(), Lines{});
  EXPECT_FALSE(Shown(Tip()));
}

// A rebinding before any verification sends the empty token, which the server refuses.
TEST_F(PermitChangeTest, ARebindingWithoutAVerificationSendsAnEmptyToken) {
  OpenTip(1);
  DoubleTap();
  auto sent = Sent();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->token, "");
}

}  // namespace

}  // namespace permit_change_test
