// The local game server's recall module: the stages told at the login, a start that takes the
// role to the stage's map, the ready request that starts the stage's battle, the won battle that
// crushes the stage, opens the next and brings the role back, the lost one that only costs a
// recall, and the refusals of a start. A stage's start and its end are each one write with the
// role's move, and a login ends a started stage (its client is gone) and takes a role on a
// stage's map back where it stood.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/activities/RecallMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeRecallModule();
}  // namespace tools

namespace recall_module_test {

namespace {

namespace fs = std::filesystem;
using namespace recall::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;

class RecallModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("recall_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 2, "bornZ": 3},
      {"id": 27, "type": 5, "ifMainMap": false, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "FunctionCfg.json", R"([{"function": 3}])");
    WriteFile(tables / "RecallCfg.json", R"([
      {"id": 1, "logicTreeCfgId": 70, "mapCfgId": 27, "nextRecallCfgId": 2},
      {"id": 2, "logicTreeCfgId": 75, "mapCfgId": 27, "nextRecallCfgId": 0}])");
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeRecallModule},
                   [this](moduletest::StoredCore& k) { k.KeepsBattles(battles); });
  }
  // What a request sends, by class name; an SEnterMap as "SEnterMap map".
  V Names(const Net::Message& request) { return moduletest::SentNames(Ask(request)); }
  V End(std::int32_t battle, bool won) {
    core->sent.clear();
    if (won)
      core->BattleWon(c, *core->role, battle, {});
    else
      core->BattleLost(c, *core->role, battle);
    return moduletest::SentNames(core->sent);
  }
  const SRecall& Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    const auto* full = moduletest::Find<SRecall>(core->sent);
    if (full == nullptr) throw std::logic_error("no SRecall at the login");
    return *full;
  }
  static CStartRecall Start(std::int32_t stage) {
    CStartRecall m;
    m.recallCfgId = stage;
    return m;
  }

  moduletest::RecordingBattles battles;
};

TEST_F(RecallModuleTest, AStageIsPlayedInItsMapAndItsWonBattleOpensTheNext) {
  const SRecall& first = Login();
  EXPECT_EQ(first.setOpenedRecallCfgId, (std::set<std::int32_t>{1}));
  EXPECT_TRUE(first.setCrushRecallCfgId.empty());
  EXPECT_EQ(first.leftTimes, 3);
  EXPECT_EQ(Names(Start(1)), (V{"SStartRecall", "SEnterMap 27"}));
  EXPECT_EQ(Names(CReadyForRecallBattle{}), (V{"SReadyForRecallBattle"}));
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{1801}));
  EXPECT_EQ(End(1801, true),
            (V{"SRecallTimesChanged", "SRecallCrushed", "SRecallOpened", "SEnterMap 1"}));
  const SRecall& after = Login();
  EXPECT_EQ(after.setOpenedRecallCfgId, (std::set<std::int32_t>{1, 2}));
  EXPECT_EQ(after.setCrushRecallCfgId, (std::set<std::int32_t>{1}));
  EXPECT_EQ(after.leftTimes, 2);
  // The last stage has no next one to open; a second win adds no duplicate.
  Ask(Start(2));
  Ask(CReadyForRecallBattle{});
  EXPECT_EQ(End(1802, true), (V{"SRecallTimesChanged", "SRecallCrushed", "SEnterMap 1"}));
  Ask(Start(1));
  Ask(CReadyForRecallBattle{});
  End(1801, true);
  EXPECT_EQ(Login().setCrushRecallCfgId, (std::set<std::int32_t>{1, 2}));
  EXPECT_EQ(Login().leftTimes, 0);
}

TEST_F(RecallModuleTest, ALostBattleCostsARecallAndOpensNothing) {
  Ask(Start(1));
  Ask(CReadyForRecallBattle{});
  EXPECT_EQ(End(1801, false), (V{"SRecallTimesChanged", "SEnterMap 1"}));
  const SRecall& after = Login();
  EXPECT_EQ(after.setOpenedRecallCfgId, (std::set<std::int32_t>{1}));
  EXPECT_TRUE(after.setCrushRecallCfgId.empty());
  EXPECT_EQ(after.leftTimes, 2);
  // Another module's battle is not the stage's.
  EXPECT_TRUE(End(1801, true).empty());
}

TEST_F(RecallModuleTest, StartsThatTheRulesRefuseSendNothing) {
  EXPECT_TRUE(Names(CReadyForRecallBattle{}).empty());
  EXPECT_NE(core->lines.back().find("no stage started; ignored"), std::string::npos);
  EXPECT_TRUE(Names(Start(2)).empty());
  EXPECT_NE(core->lines.back().find("stage 2 refused: stage 2 is not opened"), std::string::npos);
  EXPECT_TRUE(Names(Start(9)).empty());
  EXPECT_NE(core->lines.back().find("stage 9 is not opened"), std::string::npos);
  Ask(Start(1));
  EXPECT_TRUE(Names(Start(1)).empty());
  EXPECT_NE(core->lines.back().find("stage 1 is started already"), std::string::npos);
  for (int i = 0; i < 3; ++i) {
    Ask(CReadyForRecallBattle{});
    End(1801, false);
    if (i < 2) Ask(Start(1));
  }
  EXPECT_TRUE(Names(Start(1)).empty());
  EXPECT_NE(core->lines.back().find("no recalls left"), std::string::npos);
}

TEST_F(RecallModuleTest, NoWriteHoldsTheRoleOnAStagesMapWithNoStageStarted) {
  const struct {
    const char* what;
    std::function<void()> step;
  } steps[] = {
      {"the start", [this] { Ask(Start(1)); }},
      {"the ready", [this] { Ask(CReadyForRecallBattle{}); }},
      {"a won battle", [this] { End(1801, true); }},
      {"the next start", [this] { Ask(Start(2)); }},
      {"a lost battle",
       [this] {
         Ask(CReadyForRecallBattle{});
         End(1802, false);
       }},
  };
  for (const auto& k : steps) {
    int writes = 0;
    std::vector<std::string> stranded;
    core->onChanged = [&] {
      ++writes;
      const nlohmann::json role = WrittenRole("u");
      if ((role.at("mapCfgId") == 27) != (role.at("recall").at("started") != 0))
        stranded.push_back("write " + std::to_string(writes) + ": map " +
                           role.at("mapCfgId").dump() + ", stage " +
                           role.at("recall").at("started").dump());
    };
    k.step();
    core->onChanged = nullptr;
    EXPECT_EQ(stranded, V{}) << k.what;
  }
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 1);
}

TEST_F(RecallModuleTest, ALoginEndsAStartedStageAndTakesTheRoleBackWhereItStood) {
  ASSERT_TRUE(core->Places().MoveTo(*core->role, tools::GamePlace{1, 5, 6}));
  EXPECT_EQ(Names(Start(1)), (V{"SStartRecall", "SEnterMap 27"}));
  // The connection is lost while the stage's dialogue plays; the next login cannot take it up.
  EXPECT_EQ(Login().leftTimes, 3) << "no recall counted";
  const auto* pos = moduletest::Find<role::msg::SRolePosInfo>(core->sent);
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(pos->mapCfgId, 1);
  EXPECT_EQ(pos->x, 5);
  EXPECT_EQ(pos->z, 6);
  EXPECT_EQ(WrittenRole("u").at("recall").at("started"), 0);
  // The stage starts again from the town.
  EXPECT_EQ(Names(Start(1)), (V{"SStartRecall", "SEnterMap 27"}));
}

}  // namespace

}  // namespace recall_module_test
