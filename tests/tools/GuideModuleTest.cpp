// The local game server's guide module and the functions a battle opens: such a function is
// not open at the login before its battle's first win, the win opens it with SOpenFunction
// (once, and only at its level), and later logins count it open. The sample world's task boss
// opens an announced function. The role and guide modules are installed in a core of the test's
// own over a small world written by the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/GameCore.h"
#include "config/TaskTables.h"
#include "features/tasks/GuideMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeGuideModule();
}  // namespace tools

namespace guide_module_test {

namespace {

namespace fs = std::filesystem;
namespace gm = guide::msg;
using moduletest::WriteFile;

class GuideModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("guide_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    // Function 41 waits for battle 900; 42 for it too, at level 5; 43 for battle 901.
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1},
      "functionLevels": {"42": 5},
      "functionBattles": {"41": 900, "42": 900, "43": 901}})");
    WriteFile(world / "tables" / "MapCfg.json",
              R"([{"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1}])");
    WriteFile(world / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(world / "tables" / "FunctionCfg.json", R"([
      {"function": 1}, {"function": 41}, {"function": 42}, {"function": 43}])");
  }
  void TearDown() override {
    modules.clear();
    core.reset();
    fs::remove_all(root);
  }
  void Install(const fs::path& world) {
    core = std::make_unique<moduletest::StoredCore>(world, root / "data");
    core->LoadWorld();
    modules.push_back(tools::MakeRoleModule());
    modules.push_back(tools::MakeGuideModule());
    for (auto& m : modules) m->Install(*core);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
  }
  std::set<std::int32_t> LoginFunctions() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    for (const auto& m : core->sent)
      if (const auto* f = dynamic_cast<const gm::SFunctions*>(m.get())) return f->setFunction;
    ADD_FAILURE() << "no SFunctions";
    return {};
  }
  // The functions a won battle opens, in the order sent.
  std::vector<std::int32_t> Win(std::int32_t battleCfgId) {
    core->sent.clear();
    core->BattleWon(c, *core->role, battleCfgId, {});
    std::vector<std::int32_t> out;
    for (const auto& m : core->sent)
      if (const auto* o = dynamic_cast<const gm::SOpenFunction*>(m.get()))
        out.push_back(o->function);
    EXPECT_EQ(out.size(), core->sent.size());
    return out;
  }

  fs::path root;
  std::unique_ptr<moduletest::StoredCore> core;
  std::vector<std::unique_ptr<tools::GameModule>> modules;
  tools::GameConnection c;
};

using Ids = std::vector<std::int32_t>;

TEST_F(GuideModuleTest, ABattlesFirstWinOpensItsFunctionsAtTheirLevelOnce) {
  Install(root / "world");
  EXPECT_EQ(LoginFunctions(), (std::set<std::int32_t>{1}));
  EXPECT_EQ(Win(899), Ids{});
  // 42 waits for the same battle but for level 5 too.
  EXPECT_EQ(Win(900), Ids{41});
  EXPECT_TRUE(core->Logged("battle 900 opens function 41 to role 10001"));
  EXPECT_EQ(Win(900), Ids{});
  EXPECT_EQ(LoginFunctions(), (std::set<std::int32_t>{1, 41}));
  EXPECT_NE(core->Stored().find("\"battleFunctions\""), std::string::npos);
  EXPECT_EQ(Win(901), Ids{43});
  EXPECT_EQ(LoginFunctions(), (std::set<std::int32_t>{1, 41, 43}));
}

#ifdef SAMPLE_WORLD_DIR
// The sample's task boss battle opens a function whose opening the client announces.
TEST_F(GuideModuleTest, TheSampleWorldsTaskBossOpensAnAnnouncedFunction) {
  Install(SAMPLE_WORLD_DIR);
  const std::set<std::int32_t> before = LoginFunctions();
  const Ids opened = Win(1101);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(before.count(opened[0]), 0u);
  const auto rows = tools::content::ReadTable<cfg::FunctionCfg>(
      fs::path(SAMPLE_WORLD_DIR) / "tables" / "FunctionCfg.json", "test",
      [](const std::string& line) { ADD_FAILURE() << line; });
  ASSERT_EQ(rows.count(opened[0]), 1u);
  EXPECT_TRUE(rows.at(opened[0]).ifShowPanel);
  EXPECT_FALSE(rows.at(opened[0]).content.empty());
}
#endif

}  // namespace

}  // namespace guide_module_test
