// The GM console: who may open it, the local commands, the history walked both ways, and every
// other line reaching the scripted game server exactly as typed.

#include <chrono>
#include <future>
#include <thread>

#include "MenusTestEnv.h"
#include "config/ItemTables.h"
#include "config/MapTables.h"
#include "engine/MainThreadChanger.h"
#include "engine/ui/UIEventListener.h"
#include "features/world_menus/GmConsole.h"
#include "hub/ItemEvent.h"
#include "login/AuthMgr.h"
#include "login/PlatformMgr.h"
#include "login/PlatformProvider.h"
#include "login/ServerMgr.h"
#include "net/GmMsg.h"
#include "net/MessageRegistry.h"
#include "net/OnlineMsg.h"
#include "support/ScriptedGameServer.h"

namespace gm_console_test {

using namespace uitest;
using testsupport::ScriptedGameServer;

namespace {

class GmConsoleTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    // The platform as the platform layer answers it (set below and by the cases).
    answers.platformId = [] { return login::PlatformProvider().PlatformId(); };
    MainThreadChanger::Reset();
    online::AllMsgs::ResetFamilies();
    // Signed in on Android, the scripted server current in the server list.
    AuthMgr::Reset();
    PlatformMgr::Reset();
    ServerMgr::Reset();
    AuthMgr::Ins().SetAuth("user-7", "key");
    PlatformMgr::Instance().SetPlatform(2);
    ServerCfg current;
    current.serverId = 1;
    current.host = server.Host();
    current.port = server.Port();
    ServerMgr::Instance().AddServer(current);
    ServerMgr::Instance().SetCurrentServerId(1);
    OnlineMgr::Ins().SetDebug(true);  // no keep-alive checks
    OnlineMgr::Ins().Init();
    Json::Value info =
        Node("info", Json::Value::array(),
             {Node("user_id", Json::Value::array(), {Node("txt_user_id", {Label()})}),
              Node("role_name", Json::Value::array(), {Node("txt_role_name", {Label()})}),
              Node("map_name", Json::Value::array(), {Node("txt_map_name", {Label()})})});
    WriteLayout("GmConsole", PanelLayout("GmConsole", {info,
                                                       Node("inp_cmd", {{{"type", "UIInput"}}},
                                                            {Node("txt_content", {Label()})}),
                                                       Node("btn_confirm"), Node("btn_close")}));
    WriteLayout("SettingPanel", PanelLayout("SettingPanel", {MenuNode(12)}));
  }
  void TearDown() override {
    OnlineMgr::Reset();
    MainThreadChanger::Reset();
    cfg::MapCfg::Reset();
    MenusTest::TearDown();
  }

  // One frame of the main loop as the client runs it.
  void Frame() {
    Pump(1);
    engine::Log::DeliverPending();
    MainThreadChanger::Ins().Update();
    OnlineMgr::Ins().Update();
  }
  template <class Pred>
  bool FrameUntil(Pred pred) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      Frame();
      if (pred()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
    }
  }
  // The server reads one frame of M while the client's frames go on.
  template <class M>
  std::shared_ptr<M> ServerReads() {
    auto read = std::async(std::launch::async, [this] { return server.Expect<M>(); });
    FrameUntil([&] { return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return read.get();
  }

  void GoOnline() {
    using namespace online::msg;
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.DoLogin();
    ASSERT_TRUE(server.AcceptClient());
    ASSERT_TRUE(server.Expect<CLoginNew>());
    ASSERT_TRUE(
        FrameUntil([&] { return mgr.GetOnlineStatus() == OnlineMgr::OnlineStatus::Logining; }));
    SLogin ok;
    ok.code = 0;
    ok.roleId = 55;
    ok.userId = "user-7";
    ASSERT_TRUE(server.Send(ok));
    ASSERT_TRUE(ServerReads<CLoginRole>());
    SLoginRole role;
    role.roleId = 55;
    SLoginFinished finished;
    ASSERT_TRUE(server.SendBatch({&role, &finished}));
    ASSERT_TRUE(
        FrameUntil([&] { return mgr.GetOnlineStatus() == OnlineMgr::OnlineStatus::Online; }));
  }

  GmConsole* Open() {
    ViewManager::GetInstance().ShowView("GmConsole");
    Pump();
    return ViewManager::GetInstance().GetView<GmConsole>();
  }
  bool Shown() { return ViewManager::GetInstance().IsShow<GmConsole>(); }
  // Types a line and submits it with the Return key.
  void Enter(GmConsole* c, const std::string& line) {
    c->SetTyped(line);
    engine::Input::PressKey(engine::Key::Return);
    Frame();
  }
  std::string LabelAt(GmConsole* c, const char* path) {
    return ui::View::GetLabelText(c->Owner().Find(path));
  }

  ScriptedGameServer server;
};

TEST_F(GmConsoleTest, OpensOnlyOnlineForAGmAccountOrOnTheTestPlatform) {
  // Offline it hides at once, GM or not.
  answers.isGmAccount = [] { return true; };
  Open();
  EXPECT_FALSE(Shown());

  GoOnline();
  struct Case {
    bool gm;
    int platform;
    bool shown;
  };
  const Case cases[] = {{true, 2, true}, {false, 0, true}, {false, 2, false}};
  for (const auto& c : cases) {
    answers.isGmAccount = [gm = c.gm] { return gm; };
    PlatformMgr::Instance().SetPlatform(c.platform);
    Open();
    EXPECT_EQ(Shown(), c.shown) << c.gm << " " << c.platform;
    ViewManager::GetInstance().HideView<GmConsole>();
  }
  answers.isGmAccount = nullptr;  // no account service: not a GM
  Open();
  EXPECT_FALSE(Shown());
}

TEST_F(GmConsoleTest, EveryOtherLineReachesTheServerExactlyAsTyped) {
  GoOnline();
  PlatformMgr::Instance().SetPlatform(0);
  GmConsole* c = Open();
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(engine::ui::UIInput::Focused() != nullptr);

  // Local commands (any case, arguments missing or not) are never sent.
  for (const char* local : {"SKIPGUIDE", "reloads", "startguide", "startguide x1", "getvoice",
                            "testtree", "checkshow", "reload NoSuchPanel"})
    Enter(c, local);
  Said();
  Enter(c, "AddItem  1001 5");
  auto cmd = ServerReads<gm::msg::CGMCommand>();
  ASSERT_TRUE(cmd);
  EXPECT_EQ(cmd->cmd, "AddItem  1001 5");
  // Enter is answered at once with what was sent.
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 已发送：AddItem 1001 5"});
  Enter(c, " level 60");  // a leading blank gives an empty first word: sent too
  cmd = ServerReads<gm::msg::CGMCommand>();
  ASSERT_TRUE(cmd);
  EXPECT_EQ(cmd->cmd, " level 60");
  EXPECT_EQ(c->Typed(), "");
  EXPECT_EQ(LabelAt(c, "inp_cmd/txt_content"), "");
  EXPECT_TRUE(Logged("[GuideController.SkipGuide]"));
  EXPECT_FALSE(Logged("[GuideController.Play]"));

  // The confirm button submits and hides; the close button only hides.
  c->SetTyped("gold 100");
  auto* confirm = c->Owner().Find("btn_confirm");
  engine::ui::UIEventListener::Get(*confirm).onClick(*confirm);
  cmd = ServerReads<gm::msg::CGMCommand>();
  ASSERT_TRUE(cmd);
  EXPECT_EQ(cmd->cmd, "gold 100");
  EXPECT_FALSE(Shown());
  c = Open();
  c->SetTyped("not sent");
  auto* close = c->Owner().Find("btn_close");
  engine::ui::UIEventListener::Get(*close).onClick(*close);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(c->History().back(), "gold 100");
  // The terminal's way to close it: Escape gives up the focused field's typing. The back key
  // itself is not the console's: it reaches the quit question alone.
  c = Open();
  engine::Input::PressKey(engine::Key::Escape);
  Frame();
  EXPECT_TRUE(Shown());
  engine::ui::UIInput* field = engine::ui::UIInput::Focused();
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->onCancel);
  field->onCancel();
  Frame();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(engine::ui::UIInput::Focused(), nullptr);
}

TEST_F(GmConsoleTest, HistoryKeepsTenDistinctLinesAndWalksBothWaysFromOnePosition) {
  GoOnline();
  PlatformMgr::Instance().SetPlatform(0);
  GmConsole* c = Open();
  // An empty history recalls nothing and leaves the typed text.
  c->SetTyped("draft");
  c->up();
  c->down();
  EXPECT_EQ(c->Typed(), "draft");
  c->SetTyped("");
  c->submit();  // an empty line: nothing sent, nothing kept
  EXPECT_TRUE(c->History().empty());

  for (const char* l : {"reloads A", "reloads B", "reloads C"}) Enter(c, l);
  struct Step {
    bool up;
    const char* line;
  };
  const Step walk[] = {{true, "reloads C"},  {true, "reloads B"},  {true, "reloads A"},
                       {true, "reloads C"},  {false, "reloads B"}, {false, "reloads C"},
                       {false, "reloads A"}, {false, "reloads B"}};
  for (const auto& s : walk) {
    s.up ? c->up() : c->down();
    EXPECT_EQ(c->Typed(), s.line);
    EXPECT_EQ(LabelAt(c, "inp_cmd/txt_content"), s.line);
  }
  // Submitting resets the position: down starts again at the oldest.
  c->submit();
  EXPECT_EQ(c->CurIndex(), -1);
  c->down();
  EXPECT_EQ(c->Typed(), "reloads A");

  // The keys and the swipes recall too.
  c->SetTyped("");
  engine::Input::PressKey(engine::Key::UpArrow);
  Frame();
  EXPECT_EQ(c->Typed(), "reloads C");  // the history is now A, C, B; down left the position at C
  engine::Gestures::Instance().Swipe(engine::SwipeDirection::Down, 2.0f);  // any duration
  EXPECT_EQ(c->Typed(), "reloads A");

  for (int i = 0; i < 10; ++i) Enter(c, "reloads " + std::to_string(i));
  ASSERT_EQ(c->History().size(), 10u);
  EXPECT_EQ(c->History().front(), "reloads 0");
  Enter(c, "reloads 3");  // already kept: moved to the newest, not doubled
  EXPECT_EQ(c->History().size(), 10u);
  EXPECT_EQ(c->History().back(), "reloads 3");
  EXPECT_EQ(c->History()[3], "reloads 4");

  // Hiding keeps the history; it resets the position and the typed line.
  c->SetTyped("half");
  ViewManager::GetInstance().HideView<GmConsole>();
  EXPECT_EQ(c->Typed(), "");
  c = Open();
  EXPECT_EQ(c->History().size(), 10u);
}

TEST_F(GmConsoleTest, ReloadRecreatesAPanelByItsExactClassNameAndTestttsSpeaksOneWord) {
  GoOnline();
  PlatformMgr::Instance().SetPlatform(0);
  GmConsole* c = Open();
  Said();
  Enter(c, "reload SettingPanel");
  Pump();
  auto* settings = ViewManager::GetInstance().GetView<SettingPanel>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<SettingPanel>());
  auto* before = &settings->Owner();

  Enter(c, "reload SettingPanel modal");
  Pump();
  settings = ViewManager::GetInstance().GetView<SettingPanel>();
  ASSERT_NE(settings, nullptr);
  EXPECT_NE(&settings->Owner(), before);  // destroyed and made again
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<SettingPanel>());

  ViewManager::GetInstance().HideView<SettingPanel>();
  Enter(c, "reload settingpanel");  // no class of that name
  Pump();
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<SettingPanel>());

  Said();
  Enter(c, "TestTTS 你好 世界");
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 你好"});
}

// An item command is answered by the bag's change of that item: what was given, by the count
// typed, its unit and name, also when the confirm button has closed the console. Other items'
// changes, and a command the server refuses (no change comes), say nothing.
TEST_F(GmConsoleTest, AnItemCommandSaysWhatTheBagWasGiven) {
  SetStrings({{GmConsole::TTS_GOT_ITEMS, "获得{0}{1}{2}"}});
  cfg::ItemCfg ring, rose;
  ring.id = 30871, ring.name = "同心戒", ring.unit = "枚";
  rose.id = 30872, rose.name = "玫瑰", rose.unit = "朵";
  cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{ring, rose}));
  GoOnline();
  PlatformMgr::Instance().SetPlatform(0);
  GmConsole* c = Open();
  Said();
  Enter(c, "item 30871");
  ASSERT_TRUE(ServerReads<gm::msg::CGMCommand>());
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 已发送：item 30871"});
  ItemEvent::OnItemChangedEvent.Raise(30872, 4);  // not the item asked for
  Frame();
  EXPECT_TRUE(Said().empty());
  ItemEvent::OnItemChangedEvent.Raise(30871, 1);
  Frame();
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 获得一枚同心戒"});
  ItemEvent::OnItemChangedEvent.Raise(30871, 0);  // answered once
  Frame();
  EXPECT_TRUE(Said().empty());

  c->SetTyped("ITEM  30872 3");
  auto* confirm = c->Owner().Find("btn_confirm");
  engine::ui::UIEventListener::Get(*confirm).onClick(*confirm);
  ASSERT_TRUE(ServerReads<gm::msg::CGMCommand>());
  EXPECT_FALSE(Shown());
  Said();
  ItemEvent::OnItemChangedEvent.Raise(30872, 7);
  Frame();
  EXPECT_EQ(Said(), std::vector<std::string>{"[speech] 获得三朵玫瑰"});

  c = Open();
  for (const char* refused : {"item 30871 0", "item x", "gold 5"}) {
    Enter(c, refused);
    ASSERT_TRUE(ServerReads<gm::msg::CGMCommand>()) << refused;
  }
  Said();
  ItemEvent::OnItemChangedEvent.Raise(30871, 2);
  Frame();
  EXPECT_TRUE(Said().empty());
  cfg::ItemCfg::Reset();
}

TEST_F(GmConsoleTest, TheHeaderShowsTheAccountTheRoleAndItsMap) {
  GoOnline();
  PlatformMgr::Instance().SetPlatform(0);
  cfg::MapCfg row;
  row.id = 12;
  row.name = "洛阳";
  cfg::MapCfg::Load(tools::TableWriter::Write(std::vector<cfg::MapCfg>{row}));
  hubtest::Answers::RoleRecord role{"小明", 55, 12, 3.14f, -2.06f};
  answers.role = [&] { return std::optional<hubtest::Answers::RoleRecord>(role); };
  GmConsole* c = Open();
  EXPECT_EQ(LabelAt(c, "info/user_id/txt_user_id"), "user-7");
  EXPECT_EQ(LabelAt(c, "info/role_name/txt_role_name"), "小明 55");
  EXPECT_EQ(LabelAt(c, "info/map_name/txt_map_name"), "洛阳 12(3.1,-2.1)");
  role.mapCfgId = 99;  // not in the map table
  c->fillMapInfo();
  EXPECT_EQ(LabelAt(c, "info/map_name/txt_map_name"), "99(3.1,-2.1)");
}

}  // namespace

}  // namespace gm_console_test
