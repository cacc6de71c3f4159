// The guide model: the set of opened functions as the hub answers it, the grouped checks, the
// pop-ups an opened function queues and their order, the guide's end, per-role clearing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "features/role/RoleTestEnv.h"
#include "features/tasks/GuideController.h"
#include "features/tasks/GuideMgr.h"
#include "features/tasks/GuideMsg.h"
#include "features/tasks/GuideProvider.h"
#include "features/tasks/TasksModule.h"
#include "hub/IGuide.h"
#include "ui/ViewRegistry.h"

namespace roletest {
namespace guide_mgr_test {

namespace {

using namespace guide::msg;
using F = cfg::Function;
using Area = hub::IGuide::Area;
using Type = ViewContext::Type;

cfg::FunctionCfg Function(int function, bool panel, std::vector<int32_t> male = {},
                          std::vector<int32_t> female = {}) {
  cfg::FunctionCfg row;
  row.function = function;
  row.ifShowPanel = panel;
  row.listForcedGuideMale = std::move(male);
  row.listForcedGuideFemale = std::move(female);
  row.content = "opened " + std::to_string(function);
  return row;
}

cfg::GuideCfg Guide(int id, int endType) {
  cfg::GuideCfg row;
  row.id = id;
  row.endType = endType;
  return row;
}

class GuideMgrTest : public RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    log.emplace();
    // The connection manager made again with the guide's family in the list.
    online::AllMsgs::AddFamily(&tasks::RegisterGuideMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    mgr = &OnlineMgr::Ins();
    mgr->SetDebug(false);
    mgr->Init();

    cfg::FunctionCfg::Load(tools::TableWriter::Write(std::vector<cfg::FunctionCfg>{
        Function(F::Mount, true, {701, 702}, {703}), Function(F::Buddy, true),
        Function(F::Skill, false, {704}, {705}), Function(F::Shop, false)}));
    cfg::GuideCfg::Load(tools::TableWriter::Write(std::vector<cfg::GuideCfg>{
        Guide(701, cfg::GuideEndType::Client), Guide(702, cfg::GuideEndType::Server)}));
    cfg::FunctionExplainCfg explain;
    explain.functionExplainType = cfg::FunctionExplainType::BuddyPlay;
    explain.desc = "buddies fight";
    explain.descPinYin = "";
    cfg::FunctionExplainCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::FunctionExplainCfg>{explain}));

    tasks::InstallGuide();
    tasks::GuideMgrInit();
    Queue();
    openListeners = SOpenFunction::handler.Count();
  }

  void TearDown() override {
    // The message lists outlive the test: a listener left on one would be called by the next
    // test that raises it, with the locals it captured long gone.
    EXPECT_EQ(SOpenFunction::handler.Count(), openListeners);
    cfg::FunctionCfg::Reset();
    cfg::GuideCfg::Reset();
    cfg::FunctionExplainCfg::Reset();
    cfg::GuidePhaseCfg::Reset();
    RoleTest::TearDown();
  }

  std::size_t openListeners = 0;

  static void Functions(std::set<int32_t> set) {
    SFunctions msg;
    msg.setFunction = std::move(set);
    msg.handle();
  }
  static void Open(int function) {
    SOpenFunction msg;
    msg.function = function;
    msg.handle();
  }
  // The queue's contexts as "Kind key".
  std::vector<std::string> Queued() {
    std::vector<std::string> out;
    for (const ViewContextPtr& c : Queue().Contexts())
      out.push_back(ViewContext::TypeName(c->GetType()) + " " + std::to_string(c->Key()));
    return out;
  }

  std::optional<engine::LogRecorder> log;
};

TEST_F(GuideMgrTest, TheHubAnswersFromTheServersSetOfFunctions) {
  hub::IGuide& guide = hub::Guide();
  // Before the list arrives every function and every group is closed (the main menu refuses).
  EXPECT_FALSE(guide.IsFunctionOpen(F::Main));
  for (Area a : {Area::Activity, Area::Sociality, Area::Trade, Area::ActivityDaily,
                 Area::ActivityTeam, Area::WantActivity, Area::Get})
    EXPECT_FALSE(guide.IsAreaOpen(a)) << static_cast<int>(a);

  Functions({F::Main, F::Shop, F::Rank});
  EXPECT_TRUE(guide.IsFunctionOpen(F::Main));
  EXPECT_TRUE(guide.IsFunctionOpen(F::Rank));
  EXPECT_FALSE(guide.IsFunctionOpen(F::Task));
  // A new list replaces the old one whole.
  Functions({F::Task});
  EXPECT_FALSE(guide.IsFunctionOpen(F::Main));
  EXPECT_TRUE(guide.IsFunctionOpen(F::Task));
  // Closing removes one; closing a closed one changes nothing.
  SCloseFunction close;
  close.function = F::Task;
  close.handle();
  close.handle();
  EXPECT_FALSE(guide.IsFunctionOpen(F::Task));
  EXPECT_TRUE(GuideMgr::Instance().Functions().empty());
  Open(F::Shop);
  EXPECT_TRUE(guide.IsFunctionOpen(F::Shop));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "-----------1"));
}

// Each group is open with any one of its functions; the table is one function alone.
TEST_F(GuideMgrTest, GroupedChecksOpenWithAnyOneOfTheirFunctions) {
  struct Case {
    int function;
    bool activity, wantActivity, daily, team, sociality, trade, get;
  };
  const std::vector<Case> cases = {
      {F::Shop, false, false, false, false, false, true, true},
      {F::Trade, false, false, false, false, false, true, true},
      {F::Train, false, false, false, false, false, false, true},
      {F::Grab, true, true, true, false, false, false, true},
      {F::Contest, true, true, true, true, false, false, true},
      {F::Task, true, true, false, false, false, false, false},
      {F::Boss, false, false, true, false, false, false, false},
      {F::Spring, false, false, true, false, false, false, false},
      {F::Tower, true, false, false, false, false, false, false},
      {F::NewTower, true, false, false, false, false, false, false},
      {F::FuQiFuBen, true, true, true, true, false, false, true},
      {F::Faction, true, false, true, false, true, false, true},
      {F::Rank, false, false, false, false, true, false, false},
      {F::TeamChannel, false, false, false, false, true, false, false},
      {F::Bag, false, false, false, false, false, false, true},
      {F::Main, false, false, false, false, false, false, false},
  };
  const GuideMgr& g = GuideMgr::Instance();
  hub::IGuide& hubGuide = hub::Guide();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    Functions({c.function});
    EXPECT_EQ(g.IsAcivityOpen(), c.activity);
    EXPECT_EQ(g.IsWantAcivityOpen(), c.wantActivity);
    EXPECT_EQ(g.IsActivityDailyOpen(), c.daily);
    EXPECT_EQ(g.IsActivityTeamOpen(), c.team);
    EXPECT_EQ(g.IsSocialityOpen(), c.sociality);
    EXPECT_EQ(g.IsTradeOpen(), c.trade);
    EXPECT_EQ(g.IsGetOpen(), c.get);
    // The hub's areas are the same checks.
    EXPECT_EQ(hubGuide.IsAreaOpen(Area::Activity), c.activity);
    EXPECT_EQ(hubGuide.IsAreaOpen(Area::WantActivity), c.wantActivity);
    EXPECT_EQ(hubGuide.IsAreaOpen(Area::ActivityDaily), c.daily);
    EXPECT_EQ(hubGuide.IsAreaOpen(Area::ActivityTeam), c.team);
    EXPECT_EQ(hubGuide.IsAreaOpen(Area::Sociality), c.sociality);
    EXPECT_EQ(hubGuide.IsAreaOpen(Area::Trade), c.trade);
    EXPECT_EQ(hubGuide.IsAreaOpen(Area::Get), c.get);
  }
}

// An opened function queues its announcement, the mount notice behind the mounts' one, then
// the forced guides of the role's sex, whether or not the announcement was queued.
TEST_F(GuideMgrTest, AnOpenedFunctionQueuesItsPopUpsInOrder) {
  struct Case {
    const char* what;
    int function;
    bool male;
    std::vector<std::string> queued;
  };
  const std::vector<Case> cases = {
      {"mounts, male",
       F::Mount,
       true,
       {"OpenFunction 66", "MountShip 0", "Guide 701", "Guide 702"}},
      {"mounts, female", F::Mount, false, {"OpenFunction 66", "MountShip 0", "Guide 703"}},
      {"announced, no guides", F::Buddy, true, {"OpenFunction 4"}},
      {"not announced", F::Skill, true, {"Guide 704"}},
      {"not announced, female", F::Skill, false, {"Guide 705"}},
      {"nothing", F::Shop, true, {}},
      {"no row", F::Dream, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Queue().Clear();
    RoleMgr::Instance().IsMale = c.male;
    Open(c.function);
    EXPECT_EQ(Queued(), c.queued);
    EXPECT_TRUE(GuideMgr::Instance().IsFunctionOpen(c.function));
  }
  EXPECT_TRUE(log->Contains("[GuideMgr.OnSOpenFunction] function is not exist. id=64"));
  // Opened again: the set keeps one, the pop-ups come again.
  Queue().Clear();
  const std::size_t before = GuideMgr::Instance().Functions().size();
  RoleMgr::Instance().IsMale = false;
  Open(F::Mount);
  EXPECT_EQ(GuideMgr::Instance().Functions().size(), before);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"OpenFunction 66", "MountShip 0", "Guide 703"}));
  // The mount notice follows only an announced opening of the mounts.
  cfg::FunctionCfg::Load(
      tools::TableWriter::Write(std::vector<cfg::FunctionCfg>{Function(F::Mount, false, {701})}));
  Queue().Clear();
  RoleMgr::Instance().IsMale = true;
  Open(F::Mount);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"Guide 701"}));
}

TEST_F(GuideMgrTest, GuideMessagesQueueGuidesAndSchoolLevelsAreKept) {
  SGuides guides;
  guides.listGuideCfgId = {9, 8, 9};
  guides.handle();
  SStartGuide start;
  start.guideCfgId = 7;
  start.handle();
  SMyMenPaiLevel mine;
  mine.menpailevelid = 301;
  mine.handle();
  EXPECT_EQ(GuideMgr::Instance().MenPaiLevelCfgId(), 301);
  SMenPaiLevel changed;
  changed.menpailevelid = 302;
  changed.handle();
  EXPECT_EQ(GuideMgr::Instance().MenPaiLevelCfgId(), 302);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"Guide 9", "Guide 8", "Guide 9", "Guide 7",
                                                "MenpaiLevel 302"}));
  EXPECT_TRUE(log->Contains(engine::LogKind::Warning, "guide 8"));
  EXPECT_TRUE(log->Contains(engine::LogKind::Warning, "start guide 7"));
  // The school-level pop-up's panel gets the level.
  EXPECT_EQ(std::any_cast<int>(Queue().Contexts().back()->Param()), 302);
  EXPECT_EQ(std::any_cast<int>(Queue().Contexts().front()->Param()), 9);
}

// Only a guide that the client ends itself is reported; one report per call.
TEST_F(GuideMgrTest, FinishGuideReportsOnlyClientEndedGuides) {
  LoginToOnline();
  GuideMgr& g = GuideMgr::Instance();
  EXPECT_FALSE(g.FinishGuide(702));  // the server ends it
  EXPECT_FALSE(g.FinishGuide(999));
  EXPECT_TRUE(log->Contains(engine::LogKind::Error, "guide 999 is not exist."));
  EXPECT_TRUE(g.FinishGuide(701));
  EXPECT_TRUE(g.FinishGuide(701));
  // The next frames the server reads are the two reports: nothing went before them.
  for (int i = 0; i < 2; ++i) {
    auto sent = ExpectWhilePumping<CFinishGuide>();
    ASSERT_TRUE(sent) << i;
    EXPECT_EQ(sent->guideCfgId, 701);
  }
  // No reply is awaited: no waiting panel.
  EXPECT_FALSE(mgr->IsWaiting());
}

// The server's frames reach the manager; a malformed one reaches no handler.
TEST_F(GuideMgrTest, FramesFromTheServerReachTheManagerAndAMalformedOneDoesNot) {
  LoginToOnline();
  SFunctions functions;
  functions.setFunction = {F::Main, F::Friend};
  ASSERT_TRUE(server.Send(functions));
  ASSERT_TRUE(PumpUntil([] { return hub::Guide().IsFunctionOpen(F::Friend); }));
  EXPECT_TRUE(hub::Guide().IsAreaOpen(Area::Sociality));
  ASSERT_TRUE(server.SendFrame(SOpenFunction::TYPE, {66, 0}));
  ASSERT_TRUE(PumpUntil([&] { return connectionLost == 1; }));
  EXPECT_TRUE(log->Contains("bad body of guide::msg::SOpenFunction"));
  EXPECT_FALSE(GuideMgr::Instance().IsFunctionOpen(F::Mount));
  EXPECT_TRUE(Queue().IsEmpty());
}

// A new role inherits neither the opened functions, nor the school level, nor the guides still
// waiting; other pop-ups stay.
TEST_F(GuideMgrTest, ClearingTheRoleForgetsItsFunctionsLevelAndQueuedGuides) {
  Functions({F::Main, F::Shop});
  SMyMenPaiLevel level;
  level.menpailevelid = 5;
  level.handle();
  RoleMgr::Instance().IsMale = true;
  Open(F::Mount);
  SGuides guides;
  guides.listGuideCfgId = {9, 9};
  guides.handle();
  tasks::ClearGuideState();
  EXPECT_TRUE(GuideMgr::Instance().Functions().empty());
  EXPECT_FALSE(hub::Guide().IsFunctionOpen(F::Main));
  EXPECT_EQ(GuideMgr::Instance().MenPaiLevelCfgId(), 0);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"OpenFunction 66", "MountShip 0"}));
}

TEST_F(GuideMgrTest, IntroductionsAreSpokenTextsOfTheirTopic) {
  EXPECT_EQ(GuideMgr::Instance().GetIntro(cfg::FunctionExplainType::BuddyPlay), "buddies fight");
  // A topic without a row still answers the key that asked for it.
  EXPECT_EQ(GuideMgr::Instance().GetIntro(cfg::FunctionExplainType::Attack), "暂无介绍");
  EXPECT_TRUE(log->Contains("[GuideMgr.GetIntro] function explain is not exist. type=44"));
}

// Init adds to the lists: another listener keeps its place, and a second Init does not
// handle a message twice.
TEST_F(GuideMgrTest, InitAddsItsHandlersOnceBesideOthers) {
  int seen = 0;
  const auto other = SOpenFunction::handler.Add([&](SOpenFunction&) { ++seen; });
  tasks::GuideMgrInit();
  RoleMgr::Instance().IsMale = true;
  Open(F::Skill);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"Guide 704"}));
  SOpenFunction::handler.Remove(other);
}

// The pop-ups of an opened function never jam the queue: an announcement whose panel is not
// built ends after the queue's grace, and the forced guide behind it is offered to the guide
// player, which (not built either) ends it at once.
TEST_F(GuideMgrTest, AnAnnouncementWhosePanelCannotShowNeverHoldsTheQueue) {
  RoleMgr::Instance().IsRoleControllable = true;
  RoleMgr::Instance().IsMale = false;
  Open(F::Skill);  // one forced guide
  cfg::FunctionCfg::Load(tools::TableWriter::Write(
      std::vector<cfg::FunctionCfg>{Function(F::Buddy, true, {}, {705})}));
  Open(F::Buddy);
  ASSERT_EQ(Queued(), (std::vector<std::string>{"Guide 705", "OpenFunction 4", "Guide 705"}));
  Frame();
  EXPECT_EQ(Queued(), (std::vector<std::string>{"OpenFunction 4", "Guide 705"}));
  Frame();
  ASSERT_TRUE(Queue().IsShowing());
  EXPECT_EQ(Queue().CurViewContext()->GetType(), Type::OpenFunction);
  // Another test of this process may have registered the panel's class: then its bundle is
  // missing here and the load fails, and the grace counts from the failure.
  if (ui::ViewType t = ViewManager::Name2Type("OpenFunctionPanel")) {
    ASSERT_TRUE(PumpUntil([&] { return !ViewManager::GetInstance().IsLoading(t); }));
  }
  AdvanceFrameClock(ViewQueue::kPanelGraceSeconds + 1);
  EXPECT_TRUE(PumpUntil([&] { return Queue().IsEmpty(); }));
  EXPECT_FALSE(Queue().IsShowing());
  EXPECT_TRUE(log->Contains("ended: its panel is not up"));
  EXPECT_TRUE(log->Contains("ended: there is no guide player"));
}

// A guide reaches the player through the queue; the client reports the end of a guide it ends
// itself (at the phase marked for it), never of one the server ends. The queue goes on once the
// guide screen has hidden.
TEST_F(GuideMgrTest, APlayedClientGuideReportsItsEndAndAServerGuideDoesNot) {
  LoginToOnline();
  RoleMgr::Instance().IsRoleControllable = true;
  ui::ViewRegistry views;
  tasks::RegisterGuideViews(views);
  WriteLayout("GuidePanel", uitest::PanelLayout("GuidePanel"));
  engine::SceneObject::CreateHiddenPersistent("GuideController")->AddComponent<GuideController>();
  cfg::GuidePhaseCfg first, last;
  first.id = 1;
  last.id = 2;
  last.sendFinishMsg = true;
  cfg::GuidePhaseCfg::Load(tools::TableWriter::Write(std::vector<cfg::GuidePhaseCfg>{first, last}));
  cfg::GuideCfg client = Guide(701, cfg::GuideEndType::Client),
                server = Guide(702, cfg::GuideEndType::Server);
  client.listPhase = server.listPhase = {1, 2};
  cfg::GuideCfg::Load(tools::TableWriter::Write(std::vector<cfg::GuideCfg>{client, server}));

  SStartGuide start;
  start.guideCfgId = 702;
  start.handle();
  EXPECT_TRUE(PumpUntil([] { return hub::Guide().IsGuiding(); }));
  ASSERT_TRUE(Queue().IsShowing());
  EXPECT_EQ(Queue().CurViewContext()->GetType(), Type::Guide);
  SFinishGuide finish;
  finish.guideCfgId = 1;  // whatever it names
  finish.handle();
  EXPECT_TRUE(PumpUntil([&] { return Queue().IsEmpty() && !hub::Guide().IsGuiding(); }));

  start.guideCfgId = 701;
  start.handle();
  // The next frame the server reads is the client guide's report: none went for 702.
  auto sent = ExpectWhilePumping<CFinishGuide>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->guideCfgId, 701);
  EXPECT_TRUE(PumpUntil([&] { return Queue().IsEmpty() && !hub::Guide().IsGuiding(); }));
}

}  // namespace

}  // namespace guide_mgr_test
}  // namespace roletest
