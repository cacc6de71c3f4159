// The local game server's task-boss module: a login reports every boss (open or not, with its
// cool-down) and the open activities; a fight from the boss's spot starts the spot's battle, and
// only its win starts the kill cool-down, which later fights hear until it runs out or is bought
// off with exactly the boss's price in gold; the refusals answer the client with the codes it
// speaks; the finish counts of an open activity are answered. The role and task-boss modules are
// installed in a core of the test's own, with battles that only record their starts, over a
// small world written by the test; the sample world's boss is checked at the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/tasks/TaskBossMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeTaskBossModule();
}  // namespace tools

namespace task_boss_module_test {

namespace {

namespace fs = std::filesystem;
namespace tb = taskboss::msg;
using moduletest::WriteFile;
using tools::GameConnection;
using tools::GamePlace;
using V = std::vector<std::string>;

class TaskBossModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("taskboss_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 1, "gold": 50}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 2, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    // Spot 10 holds boss 1 (group 1, open at once); 11 boss 2 (group 2, after two finishes);
    // 12 is a task-boss spot without a boss, 13 a battle spot, 20 a boss's spot on map 2.
    WriteFile(tables / "SpotCfg.json", R"([
      {"id": 10, "type": 10, "battleCfgId": 501, "mapCfgId": 1},
      {"id": 11, "type": 10, "battleCfgId": 502, "mapCfgId": 1},
      {"id": 12, "type": 10, "battleCfgId": 503, "mapCfgId": 1},
      {"id": 13, "type": 1, "battleCfgId": 504, "mapCfgId": 1},
      {"id": 20, "type": 10, "battleCfgId": 505, "mapCfgId": 2}])");
    WriteFile(tables / "TaskBossCfg.json", R"([
      {"id": 1, "taskBossGroupCfgId": 1, "spotCfgId": 10, "cd": 600, "killCDCost": 50},
      {"id": 2, "taskBossGroupCfgId": 2, "spotCfgId": 11, "cd": 600, "killCDCost": 50},
      {"id": 3, "taskBossGroupCfgId": 1, "spotCfgId": 20, "cd": 0, "killCDCost": 0}])");
    WriteFile(tables / "TaskBossGroupCfg.json", R"([
      {"id": 1, "taskCfgId": 101, "finishTaskTimes": 0},
      {"id": 2, "taskCfgId": 101, "finishTaskTimes": 2}])");
    WriteFile(tables / "TaskBossActivityCfg.json", R"([
      {"id": 1, "listTaskBoss": [{"taskCfgId": 101}, {"taskCfgId": 102}]},
      {"id": 2, "listTaskBoss": [{"taskCfgId": 103}]}])");
    // Activity 9 is in no table.
    WriteFile(world / "taskbosses.json", R"({"openActivities": [1, 9, 1]})");
  }
  void Install(const fs::path& world) {
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeTaskBossModule},
                   [this](moduletest::StoredCore& k) { k.KeepsBattles(battles); });
  }
  void Install() { Install(root / "world"); }

  // What a request sends: "SFightTaskBoss spot result left", "STaskBossLeftCDTime boss left",
  // "STaskBossKillCDTime boss result", "SUpdateGold gold", others by class name.
  V Ask(const Net::Message& request) {
    ModuleFixture::Ask(request);
    return Sent();
  }
  V Sent() const {
    V out;
    for (const auto& m : core->sent) {
      if (const auto* f = dynamic_cast<const tb::SFightTaskBoss*>(m.get()))
        out.push_back("SFightTaskBoss " + std::to_string(f->spotCfgId) + " " +
                      std::to_string(f->result) + " " + std::to_string(f->leftCDTime));
      else if (const auto* l = dynamic_cast<const tb::STaskBossLeftCDTime*>(m.get()))
        out.push_back("STaskBossLeftCDTime " + std::to_string(l->taskBossCfgId) + " " +
                      std::to_string(l->leftCDTime));
      else if (const auto* k = dynamic_cast<const tb::STaskBossKillCDTime*>(m.get()))
        out.push_back("STaskBossKillCDTime " + std::to_string(k->taskBossCfgId) + " " +
                      std::to_string(k->result));
      else if (const auto* b = dynamic_cast<const tb::STaskBossShow*>(m.get()))
        out.push_back("STaskBossShow " + std::to_string(b->taskBossInfo.taskBossCfgId) + " " +
                      std::to_string(b->taskBossInfo.state));
      else if (const auto* g = dynamic_cast<const role::msg::SUpdateGold*>(m.get()))
        out.push_back("SUpdateGold " + std::to_string(g->gold));
      else
        out.push_back(m->className());
    }
    return out;
  }
  V Fight(std::int32_t spot) {
    tb::CFightTaskBoss m;
    m.spotCfgId = spot;
    return Ask(m);
  }
  V BuyOff(std::int32_t boss) {
    tb::CTaskBossKillCDTime m;
    m.taskBossCfgId = boss;
    return Ask(m);
  }
  V Win(std::int32_t battleCfgId) {
    core->sent.clear();
    core->BattleWon(c, *core->role, battleCfgId, {});
    return Sent();
  }
  V Submit(std::int32_t taskCfgId) {
    core->sent.clear();
    core->TaskSubmitted(c, *core->role, taskCfgId);
    return Sent();
  }
  // The bosses a login reports: boss id -> "state left".
  std::map<std::int32_t, std::string> LoginBosses() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    std::map<std::int32_t, std::string> out;
    for (const auto& m : core->sent)
      if (const auto* all = dynamic_cast<const tb::STaskBoss*>(m.get()))
        for (const tb::TaskBossInfo& b : all->setTaskBossInfo)
          out[b.taskBossCfgId] = std::to_string(b.state) + " " + std::to_string(b.leftCDTime);
    return out;
  }

  moduletest::RecordingBattles battles;
};

constexpr std::int32_t kDead = tb::SFightTaskBoss::AlreadyDead;

TEST_F(TaskBossModuleTest, ALoginReportsEveryBossAndTheOpenActivities) {
  Install();
  EXPECT_TRUE(core->Logged("activity 9 is not in TaskBossActivityCfg.json; left out"));
  using B = std::map<std::int32_t, std::string>;
  // Boss 2's group asks for two finishes of task 101, which the role has not.
  EXPECT_EQ(LoginBosses(), (B{{1, "1 0"}, {2, "0 0"}, {3, "1 0"}}));
  const tb::STaskBossActivity* activities = nullptr;
  for (const auto& m : core->sent)
    if (auto* a = dynamic_cast<const tb::STaskBossActivity*>(m.get())) activities = a;
  ASSERT_NE(activities, nullptr);
  EXPECT_EQ(activities->setTaskBossActivityCfgId, (std::set<std::int32_t>{1}));
}

TEST_F(TaskBossModuleTest, AFightIsRefusedWithTheCodeTheClientSpeaksAndNoBattleStarts) {
  Install();
  const struct {
    const char* what;
    std::int32_t spot;
    std::int32_t result;
    const char* logged;
  } cases[] = {
      {"a spot of no table", 99, kDead, "spot 99 is no task-boss spot"},
      {"a battle spot", 13, kDead, "spot 13 is no task-boss spot"},
      {"a boss's spot on another map", 20, kDead, "spot 20 is not on the role's map"},
      {"a task-boss spot without a boss", 12, kDead, "no boss stands at spot 12"},
      {"a boss whose group is not open", 11, tb::SFightTaskBoss::NotFinishTask,
       "the group of boss 2 is not open to the role"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(Fight(k.spot),
              V{"SFightTaskBoss " + std::to_string(k.spot) + " " + std::to_string(k.result) + " 0"})
        << k.what;
    EXPECT_TRUE(core->Logged(k.logged)) << k.what;
  }
  EXPECT_TRUE(battles.started.empty());
}

TEST_F(TaskBossModuleTest, TheWonFightStartsTheCoolDownWhichLaterFightsAndLoginsHear) {
  Install();
  EXPECT_EQ(Fight(10), V{"SFightTaskBoss 10 0 0"});
  EXPECT_EQ(battles.started, std::vector<std::int32_t>{501});
  // Another battle won meanwhile is not the boss's.
  EXPECT_EQ(Win(504), V{});
  // The fight alone starts no cool-down: a lost battle leaves the boss to be fought again.
  EXPECT_EQ(Fight(10), V{"SFightTaskBoss 10 0 0"});
  EXPECT_EQ(Win(501), V{"STaskBossLeftCDTime 1 600"});
  EXPECT_TRUE(core->Logged("boss 1 beaten by role 10001, 600 s of cool-down"));
  // A second win of the same battle without a new fight request is no kill of the boss.
  EXPECT_EQ(Win(501), V{});
  now += 100.4;  // 499.6 s left: told as 500
  EXPECT_EQ(Fight(10), V{"SFightTaskBoss 10 3 500"});
  EXPECT_EQ(LoginBosses()[1], "1 500");
  // The cool-down is stored with the role.
  EXPECT_NE(core->Stored().find("\"taskBoss\""), std::string::npos);
  // Once it has run out the boss is fought again.
  now += 500;
  EXPECT_EQ(Fight(10), V{"SFightTaskBoss 10 0 0"});
  EXPECT_EQ(LoginBosses()[1], "1 0");
  // A boss without a cool-down of its own is told 0 after its win.
  ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{2, 0, 0}));
  EXPECT_EQ(Fight(20), V{"SFightTaskBoss 20 0 0"});
  EXPECT_EQ(Win(505), V{"STaskBossLeftCDTime 3 0"});
  EXPECT_EQ(Fight(20), V{"SFightTaskBoss 20 0 0"});
}

TEST_F(TaskBossModuleTest, ExactlyTheGoldCostBuysTheCoolDownOffAndLessIsRefused) {
  Install();
  constexpr std::int32_t kTimeIsUp = tb::STaskBossKillCDTime::TimeIsUp;
  // Without a cool-down, and for a boss of no table, nothing is bought.
  EXPECT_EQ(BuyOff(1), V{"STaskBossKillCDTime 1 " + std::to_string(kTimeIsUp)});
  EXPECT_EQ(BuyOff(7),
            V{"STaskBossKillCDTime 7 " + std::to_string(tb::STaskBossKillCDTime::AlreadyDead)});
  Fight(10);
  Win(501);
  // The role's 50 gold are the price: taken, told, and the boss is fought again.
  EXPECT_EQ(BuyOff(1), (V{"SUpdateGold 0", "STaskBossKillCDTime 1 0"}));
  EXPECT_EQ(core->RoleInfos().InfoOf(*core->role).gold, 0);
  EXPECT_EQ(Fight(10), V{"SFightTaskBoss 10 0 0"});
  Win(501);
  // With no gold left the buy-off is refused, and the client is given the time back.
  now += 10;
  EXPECT_EQ(BuyOff(1),
            (V{"STaskBossKillCDTime 1 " + std::to_string(kTimeIsUp), "STaskBossLeftCDTime 1 590"}));
  EXPECT_TRUE(core->Logged("the role holds 0 gold, 50 asked"));
  EXPECT_EQ(Fight(10), V{"SFightTaskBoss 10 3 590"});
}

// The buy-off's gold and the cool-down it ends are one write: its only write holds both.
TEST_F(TaskBossModuleTest, TheBuyOffsGoldAndTheCoolDownsEndAreOneWrite) {
  Install();
  Fight(10);
  Win(501);
  const auto show = [this] { return WrittenRole("u").dump(); };
  const V writes = Writes(show, [&] { BuyOff(1); });
  EXPECT_EQ(writes, V{show()});
  EXPECT_EQ(core->RoleInfos().InfoOf(*core->role).gold, 0);
}

TEST_F(TaskBossModuleTest, TheFinishCountsOfAnOpenActivityAreAnswered) {
  Install();
  const struct {
    std::int32_t activity;
    std::map<std::int32_t, std::int32_t> counts;
  } cases[] = {
      {1, {{101, 0}, {102, 0}}},
      {2, {}},  // in the table, not open
      {9, {}},  // in no table
  };
  for (const auto& k : cases) {
    tb::CTaskBossFinishTimes m;
    m.taskBossActivityCfgId = k.activity;
    ASSERT_EQ(Ask(m), V{"taskboss::msg::STaskBossFinishTimes"}) << k.activity;
    EXPECT_EQ(static_cast<const tb::STaskBossFinishTimes&>(*core->sent[0]).taskFinishTimes,
              k.counts)
        << k.activity;
  }
  EXPECT_TRUE(core->Logged("activity 2 is not open; no counts"));
}

// Boss 2's group opens at the second hand-in of task 101: that hand-in shows the boss, the
// counts are answered, and a later login reports the boss open.
TEST_F(TaskBossModuleTest, HandInsCountTowardsAGroupAndTheOneThatOpensItShowsItsBoss) {
  Install();
  EXPECT_EQ(Submit(102), V{});
  EXPECT_EQ(Submit(101), V{});
  EXPECT_EQ(Submit(101), V{"STaskBossShow 2 1"});
  EXPECT_EQ(Submit(101), V{});  // open already
  tb::CTaskBossFinishTimes m;
  m.taskBossActivityCfgId = 1;
  ASSERT_EQ(Ask(m), V{"taskboss::msg::STaskBossFinishTimes"});
  EXPECT_EQ(static_cast<const tb::STaskBossFinishTimes&>(*core->sent[0]).taskFinishTimes,
            (std::map<std::int32_t, std::int32_t>{{101, 3}, {102, 1}}));
  EXPECT_EQ(LoginBosses()[2], "1 0");
}

#ifdef SAMPLE_WORLD_DIR
// The sample's boss stands at its spot on the first map, open to a new role, whose gold buys its
// cool-down off once.
TEST_F(TaskBossModuleTest, TheSampleWorldsBossIsFoughtAndBoughtOffOnce) {
  Install(SAMPLE_WORLD_DIR);
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[TaskBossModule.Load]"), std::string::npos) << line;
  EXPECT_EQ(LoginBosses(), (std::map<std::int32_t, std::string>{{1, "1 0"}}));
  EXPECT_EQ(Fight(104), V{"SFightTaskBoss 104 0 0"});
  EXPECT_EQ(battles.started, std::vector<std::int32_t>{1101});
  EXPECT_EQ(Win(1101), V{"STaskBossLeftCDTime 1 600"});
  EXPECT_EQ(BuyOff(1), (V{"SUpdateGold 0", "STaskBossKillCDTime 1 0"}));
}
#endif

}  // namespace

}  // namespace task_boss_module_test
