// The local game server's plot module: a handed-in task that the rules follow with a plot asks
// for it once (SStartPlot), the login names the plot asked for and not yet heard (SPlots), the
// end of that plot is accepted (SPlotFinished) and stored as heard, and the end of any other
// plot is refused with nothing sent; a rule naming a plot the table lacks is left out, and a
// world without rules tells nothing. The module is installed in a core of the test's own (its
// handlers called directly, what it sends kept in order) with a real accounts store.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/tasks/PlotMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakePlotsModule();
}

namespace plots_module_test {

namespace {

namespace fs = std::filesystem;
using namespace plot::msg;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class PlotsModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("plots_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
    WriteFile(root / "world" / "tables" / "PlotCfg.json",
              R"([{"id": 1, "name": "一", "listPhases": [101]}])");
  }
  void TearDown() override {
    module.reset();
    core.reset();
    fs::remove_all(root);
  }
  void Install(const char* rules) {
    if (rules != nullptr) WriteFile(root / "world" / "plots.json", rules);
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    module = tools::MakePlotsModule();
    module->Install(*core);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
  }
  // What the module sent since the last look, as "SPlots 1", "SStartPlot 1", ...
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& m : core->sent) {
      if (const auto* p = dynamic_cast<const SPlots*>(m.get()))
        out.push_back("SPlots " + std::to_string(p->startPlotCfgId));
      else if (const auto* s = dynamic_cast<const SStartPlot*>(m.get()))
        out.push_back("SStartPlot " + std::to_string(s->plotCfgId));
      else if (const auto* f = dynamic_cast<const SPlotFinished*>(m.get()))
        out.push_back("SPlotFinished " + std::to_string(f->plotCfgId));
      else
        out.push_back("other " + m->className());
    }
    core->sent.clear();
    return out;
  }
  void Login() { core->RoleLoggedIn(c, *core->role); }
  void Submit(int taskCfgId) { core->TaskSubmitted(c, *core->role, taskCfgId); }
  void Finish(int plotCfgId) {
    CPlotFinished m;
    m.plotCfgId = plotCfgId;
    core->Receive(c, m);
  }

  fs::path root;
  std::unique_ptr<moduletest::StoredCore> core;
  std::unique_ptr<tools::GameModule> module;
  tools::GameConnection c;
};

TEST_F(PlotsModuleTest, APlotIsAskedForOnceAfterItsTaskAndItsEndIsAcceptedOnce) {
  Install(R"({"afterTask": {"101": 1, "102": 9}})");
  EXPECT_TRUE(core->Logged("plot 9 after task 102 is not in PlotCfg.json; it is never played"));
  Login();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"SPlots 0"}));
  Submit(102);  // its plot was left out
  Submit(103);  // no rule
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  Submit(101);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"SStartPlot 1"}));
  Submit(101);  // asked for already
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  // A login before the end names the plot again.
  Login();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"SPlots 1"}));
  for (int other : {0, 2, 9}) {
    Finish(other);
    EXPECT_EQ(Sent(), std::vector<std::string>{}) << other;
    EXPECT_TRUE(core->Logged("refused: plot " + std::to_string(other) + " was not asked for"));
  }
  Finish(1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"SPlotFinished 1"}));
  Finish(1);  // heard already: not asked for any more
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  Submit(101);  // a plot heard is not asked for again
  EXPECT_EQ(Sent(), std::vector<std::string>{});
  Login();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"SPlots 0"}));
  EXPECT_NE(core->Stored().find("\"plots\""), std::string::npos);
}

TEST_F(PlotsModuleTest, AWorldWithoutPlotRulesTellsNothing) {
  for (const char* rules : {static_cast<const char*>(nullptr), "not json", R"({"afterTask": 3})"}) {
    SCOPED_TRACE(rules ? rules : "no file");
    fs::remove_all(root / "data");
    fs::create_directories(root / "data");
    Install(rules);
    Login();
    Submit(101);
    EXPECT_EQ(Sent(), std::vector<std::string>{});
  }
}

}  // namespace

}  // namespace plots_module_test
