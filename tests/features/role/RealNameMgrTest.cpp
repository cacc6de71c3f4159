// The real-name manager: what it keeps of the server's messages, the real-name step after a
// login by status, age and region, the host dialog's answers, the identity sent back for a
// minor (against the scripted game server, with every log line recorded) and the clearing at
// logout.

#include "RealNameTestEnv.h"
#include "client/Modules.h"
#include "features/role/RealNameProvider.h"
#include "hub/IAccountSafety.h"
#include "hub/IPlot.h"
#include "hub/RoleEvent.h"
#include "login/LoginTestEnv.h"

namespace real_name_mgr_test {

using namespace realnametest;

namespace {

using Dialog = engine::AndroidHost::DialogAnswer;

// --- The step after login -----------------------------------------------------------------------

class RealNameStepTest : public RealNameTest {};

// The step by the kept registration: the panel for a missing registration or a minor, the
// notice in every other branch and for an overseas account.
TEST_F(RealNameStepTest, TheStepShowsThePanelOrQueuesTheNoticeInEveryOtherBranch) {
  struct Case {
    const char* name;
    int status;
    int age;
    bool overseas;
    int panelParam;  // 0: no panel
  };
  const Case cases[] = {
      {"nothing told yet", 0, 0, false, 0},
      {"being verified", 1, 30, false, 0},
      {"not registered", 2, 30, false, 1},
      {"registered minor", 3, 17, false, 3},
      {"registered adult", 3, 18, false, 0},
      {"an unknown status", 7, 30, false, 0},
      {"overseas, not registered", 2, 12, true, 0},
      {"overseas, a registered minor", 3, 12, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mgr().ClearRoleState();
    Mgr().RealStatus = c.status;
    Mgr().Age = c.age;
    Mgr().Overseas = c.overseas;
    Mgr().ProcessSmrz();
    EXPECT_EQ(QueuedNotices(), c.panelParam == 0 ? 1 : 0);
    EXPECT_EQ(RoleMgr::Instance().IsShowingLoginNotice, c.panelParam == 0);
    Pump();
    EXPECT_EQ(PanelShown(), c.panelParam != 0);
    if (c.panelParam != 0) {
      EXPECT_EQ(Panel()->Param(), c.panelParam);
    }
    ViewManager::GetInstance().DestroyAll();
    queue->Clear();
    RoleMgr::Instance().IsShowingLoginNotice = false;
    Pump(1);
  }
  EXPECT_TRUE(Logged("[RealNameMgr.ProcessSmrz] no known registration status (7)"));
}

// Every account counts as overseas once the server has told its registration, whatever the
// message's isoverseas flag: the step then goes on to the notice at once, also for an
// unregistered account or a minor.
TEST_F(RealNameStepTest, AfterTheRegistrationIsToldEveryLoginGoesOnAsOverseas) {
  struct Case {
    int status;
    int age;
    bool isoverseas;
  };
  for (const Case& c :
       {Case{2, 30, false}, Case{3, 12, false}, Case{1, 30, false}, Case{2, 30, true}}) {
    SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.age) + " " +
                 std::to_string(c.isoverseas));
    Mgr().ClearRoleState();
    MyRealName(c.status, c.age, c.isoverseas);
    EXPECT_EQ(Mgr().RealStatus, c.status);
    EXPECT_EQ(Mgr().Age, c.age);
    EXPECT_TRUE(Mgr().Overseas);
    Mgr().ProcessSmrz();
    EXPECT_EQ(QueuedNotices(), 1);
    Pump();
    EXPECT_FALSE(PanelShown());
    queue->Clear();
    RoleMgr::Instance().IsShowingLoginNotice = false;
    Pump(1);
  }
}

TEST_F(RealNameStepTest, OneNoticeWaitsAtTheFrontAndTheOpeningPlotReplacesIt) {
  // The queue is not free (a panel of it is showing): the notice waits.
  (*role)->controllable = false;
  auto other = std::make_shared<KindViewContext>(ViewContext::Type::OpenFunction);
  queue->Add(other);
  MyRealName(3, 30, false);
  Mgr().ProcessSmrz();
  Mgr().ProcessSmrz();
  ASSERT_EQ(queue->Contexts().size(), 2u);
  EXPECT_EQ(queue->Contexts().front()->GetType(), ViewContext::Type::LoginNotice);

  struct OpeningPlot : hub::IPlot {
    int CurPlotCfgId() override { return 4; }
  };
  testsupport::FakeProvider<hub::IPlot, OpeningPlot> plot;
  cfg::Consts::OPENING_PLOT_CFG_ID = 4;
  queue->Clear();
  Mgr().ProcessSmrzEnterPlot();
  Pump(2);
  EXPECT_EQ(QueuedNotices(), 0);
  EXPECT_TRUE(Logged("plotCfgId=4"));
}

TEST_F(RealNameStepTest, TheDialogsAnswersAreTakenOnlyWhileItIsOpen) {
  auto& host = engine::AndroidHost::Instance();
  int cancels = 0;
  int settingsCancels = 0;
  RoleEvent::OnCancelRealName.Add([&] { ++cancels; });
  // The list other subsystems' panels join (the settings panel's) is the role's own.
  RoleEvent::OnCancelRealName.Add([&] { ++settingsCancels; });

  // Nobody asked: dropped with a log line.
  host.SendMessage("SdkMessager", "RealNameCanceled");
  host.SendMessage("SdkMessager", "RealNameEnd", "张三~110101");
  Pump(1);
  EXPECT_EQ(cancels, 0);
  EXPECT_FALSE(Mgr().IsAwaitingResult());
  EXPECT_TRUE(Logged("[AndroidHost.Pump] RealNameEnd answers no pending RealName: dropped"));

  // The separator alone is no entry: the dialog opens again; a cancel is heard by both panels.
  host.ScriptDialog("RealName", Dialog::Enter("~"));
  host.ScriptDialog("RealName", Dialog::Cancel());
  Mgr().OpenRealNameDialog();
  Pump(3);
  EXPECT_EQ(HostCalls("RealName"), 2);
  EXPECT_TRUE(Logged("[SdkMessager.RealNameEnd] code length is 0"));
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(settingsCancels, 1);
  EXPECT_FALSE(Mgr().IsDialogOpen());
  EXPECT_FALSE(Mgr().IsAwaitingResult());
}

TEST_F(RealNameStepTest, ResultsAreKeptAndHeardByThePanelsAndTheSettings) {
  std::vector<int> heard, settings;
  RoleEvent::OnRealName.Add([&](int r) { heard.push_back(r); });
  RoleEvent::OnRealName.Add([&](int r) { settings.push_back(r); });
  Result(3, 16);
  EXPECT_EQ(Mgr().CanRealName, 3);
  EXPECT_EQ(Mgr().Age, 16);
  role::InstallRealName();
  EXPECT_EQ(hub::AccountSafety().CanRealName(), 3);
  EXPECT_EQ(heard, (std::vector<int>{3}));
  EXPECT_EQ(settings, (std::vector<int>{3}));

  vrenkinfo::msg::SMonthRecharge month;
  month.monthrmb = 88;
  vrenkinfo::msg::SMonthRecharge::handler.Raise(month);
  EXPECT_EQ(Mgr().MonthRecharge, 88);
  MyRealName(2, 14, false);
  EXPECT_EQ(Mgr().RealStatus, 2);
  EXPECT_EQ(Mgr().CanRealName, 2);
}

// --- Against the game server --------------------------------------------------------------------

class RealNameServerTest : public onlinetest::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    ResetRole();
    // The connection manager reads the message list when it is made: made again with the
    // real-name family in it.
    OnlineMgr::Reset();
    online::AllMsgs::AddFamily(&vrenkinfo::msg::Register);
    online::AllMsgs::Reset();
    mgr = &OnlineMgr::Ins();
    mgr->SetDebug(false);
    mgr->Init();
    RealNameMgr::Instance().Init();
  }
  void TearDown() override {
    OnlineTest::TearDown();
    ResetRole();
  }
};

TEST_F(RealNameServerTest, TheMinorsIdentityGoesBackOnceAndIsNeverLoggedNorKept) {
  using namespace vrenkinfo::msg;
  mgr->SetDebug(true);  // the debug build logs every message it sends and receives
  LoginToOnline();
  const std::string name = "李小龙";
  const std::string idcard = "110101200901014321";
  SNonageReal identity;
  identity.name = name;
  identity.idcard = idcard;
  SIsReal dropped;
  dropped.isreal = true;
  dropped.age = 40;
  ASSERT_TRUE(server.SendBatch({&dropped, &identity}));
  RealNameMgr& rn = RealNameMgr::Instance();
  ASSERT_TRUE(PumpUntil([&] { return !rn.IdCard.empty(); }));
  EXPECT_EQ(rn.RealName, name);
  EXPECT_EQ(rn.Age, 0);  // SIsReal changed nothing

  rn.NonageReal(rn.RealName, rn.IdCard);
  auto sent = ExpectWhilePumping<CNonageReal>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->name, name);
  EXPECT_EQ(sent->idcard, idcard);
  EXPECT_TRUE(rn.RealName.empty());
  EXPECT_TRUE(rn.IdCard.empty());
  EXPECT_TRUE(rn.IsAwaitingResult());

  SRealName result;
  result.result = SRealName::Success;
  result.age = 15;
  ASSERT_TRUE(server.Send(result));
  ASSERT_TRUE(PumpUntil([&] { return !rn.IsAwaitingResult(); }));
  EXPECT_EQ(rn.Age, 15);
  EXPECT_TRUE(log->Contains("CNonageReal"));
  EXPECT_FALSE(log->Contains(name));
  EXPECT_FALSE(log->Contains(idcard));
}

TEST_F(RealNameServerTest, TheDialogsEntryIsSentWholeAndNeverLogged) {
  mgr->SetDebug(true);
  LoginToOnline();
  const std::string entry = "王五~11010119900307001X";
  AndroidSDKInterface::Reset();
  engine::AndroidHost::Instance().InstallDesktopHost();
  AndroidSDKInterface::Instance().Init();
  engine::Engine::AddFrameService([] { engine::AndroidHost::Instance().Pump(); });
  engine::AndroidHost::Instance().ScriptDialog("RealName", Dialog::Enter(entry));
  RealNameMgr::Instance().OpenRealNameDialog();
  auto sent = ExpectWhilePumping<vrenkinfo::msg::CRealName>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->nameandidcard, entry);
  EXPECT_FALSE(log->Contains("王五"));
  EXPECT_FALSE(log->Contains("11010119900307001X"));
}

TEST_F(RealNameServerTest, EverythingTheServerSaidIsForgottenAtLogout) {
  using namespace vrenkinfo::msg;
  client::RegisterModules();
  LoginToOnline();
  SMyRealName status;
  status.result = 3;
  status.age = 16;
  status.isoverseas = false;
  SRealNameTime time;
  time.iscanplay = true;
  SNonageReal identity;
  identity.name = "赵六";
  identity.idcard = "1";
  ASSERT_TRUE(server.SendBatch({&status, &time, &identity}));
  RealNameMgr& rn = RealNameMgr::Instance();
  ASSERT_TRUE(PumpUntil([&] { return !rn.IdCard.empty(); }));
  EXPECT_TRUE(rn.Overseas);
  EXPECT_TRUE(rn.IsCanPlay);

  mgr->DoLogout();
  ASSERT_TRUE(PumpUntil([&] { return rn.IdCard.empty(); }));
  EXPECT_EQ(rn.RealStatus, 0);
  EXPECT_EQ(rn.CanRealName, 0);
  EXPECT_EQ(rn.Age, 0);
  EXPECT_FALSE(rn.Overseas);
  EXPECT_FALSE(rn.IsCanPlay);
  EXPECT_TRUE(rn.RealName.empty());
}

}  // namespace

}  // namespace real_name_mgr_test
