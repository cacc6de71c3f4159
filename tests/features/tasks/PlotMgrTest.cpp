// The plot model: which server messages queue a plot, the report of a plot's end and what the
// server's confirmation frees, and the hub's answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "features/role/RoleTestEnv.h"
#include "features/tasks/PlotMgr.h"
#include "features/tasks/PlotMsg.h"
#include "features/tasks/TasksModule.h"
#include "hub/IPlot.h"

namespace roletest {
namespace plot_mgr_test {

namespace {

using namespace plot::msg;

cfg::PlotCfg Plot(int id, int enterMapCfgId) {
  cfg::PlotCfg row;
  row.id = id;
  row.enterMapCfgId = enterMapCfgId;
  row.loadMapCfgId = 40;  // the recording world refuses to load it: the scene stays
  return row;
}

class PlotMgrTest : public RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    log.emplace();
    online::AllMsgs::AddFamily(&tasks::RegisterPlotMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    mgr = &OnlineMgr::Ins();
    mgr->SetDebug(false);
    mgr->Init();
    cfg::PlotCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::PlotCfg>{Plot(5, 0), Plot(6, 2), Plot(1, 0)}));
    cfg::Consts::OPENING_PLOT_CFG_ID = 1;
    tasks::InstallPlot();
    tasks::PlotMgrInit();
    Queue();
  }

  void TearDown() override {
    cfg::PlotCfg::Reset();
    cfg::Consts::OPENING_PLOT_CFG_ID = 0;
    RoleTest::TearDown();
  }

  std::vector<std::string> Queued() {
    std::vector<std::string> out;
    for (const ViewContextPtr& c : Queue().Contexts())
      out.push_back(ViewContext::TypeName(c->GetType()) + " " + std::to_string(c->Key()));
    return out;
  }
  static bool Called(const std::string& call) {
    return std::find(Record::calls.begin(), Record::calls.end(), call) != Record::calls.end();
  }

  std::optional<engine::LogRecorder> log;
};

TEST_F(PlotMgrTest, ServerMessagesSetTheCurrentPlotAndQueueAllButTheOpeningOne) {
  struct Case {
    const char* what;
    bool start;  // SStartPlot, else SPlots
    int id;
    std::vector<std::string> queued;
  };
  const std::vector<Case> cases = {
      {"login, none", false, 0, {}},
      {"login, below zero", false, -3, {}},
      {"login, the opening plot", false, 1, {}},
      {"login, another plot", false, 5, {"Plot 5"}},
      {"start, the opening plot", true, 1, {"Plot 1"}},
      {"start, another plot", true, 6, {"Plot 6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Queue().Clear();
    if (c.start) {
      SStartPlot msg;
      msg.plotCfgId = c.id;
      msg.handle();
    } else {
      SPlots msg;
      msg.startPlotCfgId = c.id;
      msg.handle();
    }
    EXPECT_EQ(hub::Plot().CurPlotCfgId(), c.id);
    EXPECT_EQ(Queued(), c.queued);
  }
}

TEST_F(PlotMgrTest, TheEndIsReportedAwaitingTheServersWord) {
  LoginToOnline();
  PlotMgr::Instance().PlotFinished(5);
  auto sent = ExpectWhilePumping<CPlotFinished>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->plotCfgId, 5);
  EXPECT_TRUE(mgr->IsWaiting());
  SPlotFinished reply;
  reply.plotCfgId = 5;
  ASSERT_TRUE(server.Send(reply));
  ASSERT_TRUE(PumpUntil([] { return hub::Plot().JustAfterPlot(); }));
  EXPECT_FALSE(mgr->IsWaiting());
}

// The confirmation frees the role and the queue, clears the current plot, marks that a plot
// has just ended, and goes back to the role's map unless the plot leads into a map; a plot
// without a row goes back too.
TEST_F(PlotMgrTest, TheServersConfirmationFreesTheQueueAndReturnsToTheRolesMap) {
  struct Case {
    int id;
    bool entersRoleMap;
  };
  RoleMgr::Instance().MapCfgId = 2;
  for (const Case& c : {Case{5, true}, Case{6, false}, Case{99, true}}) {
    SCOPED_TRACE(c.id);
    Record::calls.clear();
    Queue().Clear();
    RoleMgr::Instance().IsRoleControllable = false;
    PlotMgr::Instance().JustAfterPlot(false);
    SStartPlot start;
    start.plotCfgId = c.id;
    start.handle();
    Queue().Add(KindViewContext::WithInt(ViewContext::Type::LevelUp, 0));
    // The plot shows as the queue's current pop-up.
    RoleMgr::Instance().IsRoleControllable = true;
    Frame();
    ASSERT_TRUE(Queue().IsShowing());
    ASSERT_EQ(Queue().CurViewContext()->GetType(), ViewContext::Type::Plot);
    RoleMgr::Instance().IsRoleControllable = false;
    Record::calls.clear();

    SPlotFinished done;
    done.plotCfgId = c.id;
    done.handle();
    EXPECT_TRUE(RoleMgr::Instance().IsRoleControllable);
    EXPECT_FALSE(Queue().IsShowing());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"LevelUp 0"}));
    EXPECT_EQ(hub::Plot().CurPlotCfgId(), 0);
    EXPECT_TRUE(hub::Plot().JustAfterPlot());
    EXPECT_EQ(Called("loadMap 2"), c.entersRoleMap);
  }
  EXPECT_TRUE(log->Contains("[PlotMgr.OnSPlotFinished] plot is not exist, plotCfgId=99"));
}

TEST_F(PlotMgrTest, ANewRoleInheritsNoPlotState) {
  SStartPlot start;
  start.plotCfgId = 5;
  start.handle();
  PlotMgr::Instance().JustAfterPlot(true);
  tasks::ClearPlotState();
  EXPECT_EQ(hub::Plot().CurPlotCfgId(), 0);
  EXPECT_FALSE(hub::Plot().JustAfterPlot());
}

}  // namespace

}  // namespace plot_mgr_test
}  // namespace roletest
