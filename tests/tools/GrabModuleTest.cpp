// The local game server's grab module: the reward times and the open grabs at the login, the
// entry into a grab's map (refused for an unknown grab or a role outside its window), the
// standing spots on the map's arrival with the sample team's fight, a fight for a spot through
// the core's battles and what its win sends (the spot gone, the counts, one more rewarded fight
// up to the allowance), the running fight's information, and the way back.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/challenges/GrabMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeGrabModule();
}  // namespace tools

namespace grab_module_test {

namespace {

namespace fs = std::filesystem;
using namespace grab::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;

class GrabModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("grab_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 3}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 12, "type": 10, "accessLevel": 1, "bornX": 1, "bornZ": 2},
      {"id": 13, "type": 10, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    // Three grab spots on map 12 and a battle spot; grab 2 (map 13) asks for level 5.
    WriteFile(tables / "SpotCfg.json", R"([
      {"id": 1201, "type": 3, "battleCfgId": 1001, "mapCfgId": 12},
      {"id": 1202, "type": 3, "battleCfgId": 1002, "mapCfgId": 12},
      {"id": 1203, "type": 3, "battleCfgId": 1003, "mapCfgId": 12},
      {"id": 1204, "type": 1, "battleCfgId": 1004, "mapCfgId": 12},
      {"id": 1301, "type": 3, "battleCfgId": 1001, "mapCfgId": 13}])");
    WriteFile(tables / "GrabCfg.json", R"([
      {"id": 1, "mapCfgId": 12, "minLevel": 1, "maxLevel": 60},
      {"id": 2, "mapCfgId": 13, "minLevel": 5, "maxLevel": 60}])");
    WriteFile(tables / "GrabPlaceCfg.json", R"([{"id": 7, "star": 1}, {"id": 8, "star": 2}])");
    WriteFile(tables / "Consts.json", R"({"GRAB_REWARD_TIMES": 1})");
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeGrabModule},
                   [this](moduletest::StoredCore& k) { k.KeepsBattles(battles); });
  }

  // What was sent, one line a message: the grab messages with their fields, others by name.
  V Sent() const {
    V out;
    auto n = [](auto v) { return std::to_string(v); };
    for (const auto& m : core->sent) {
      if (const auto* g = dynamic_cast<const SGrab*>(m.get())) {
        std::string line = "SGrab " + n(g->grabCfgId) + " of " + n(g->grabSpotTotalNum) + ":";
        for (const GrabSpotInfo& s : g->setGrabSpot)
          line += " " + n(s.spotCfgId) + "/" + n(s.grabPlaceCfgId) + (s.inBattle ? "*" : "");
        out.push_back(line);
      } else if (const auto* o = dynamic_cast<const SOpenGrab*>(m.get())) {
        out.push_back("SOpenGrab " + n(o->grabCfgId) + " " + n(o->grabSpotTotalNum) + " " +
                      n(o->grabSpotCurrentNum));
      } else if (const auto* f = dynamic_cast<const SFightGrabSpot*>(m.get())) {
        out.push_back("SFightGrabSpot " + n(f->spotCfgId) + " " + n(f->result));
      } else if (const auto* a = dynamic_cast<const SAskForGrabFightInfo*>(m.get())) {
        out.push_back("SAskForGrabFightInfo " + n(a->spotCfgId) + " " + n(a->result) + " " +
                      a->grabFightInfo.leaderName);
      } else if (const auto* t = dynamic_cast<const SGrabRewardTimes*>(m.get())) {
        std::string line = "SGrabRewardTimes";
        for (const auto& [g, used] : t->mapRewardTimes) line += " " + n(g) + ":" + n(used);
        out.push_back(line);
      } else if (const auto* c2 = dynamic_cast<const SGrabRewardTimesChanged*>(m.get())) {
        out.push_back("SGrabRewardTimesChanged " + n(c2->grabCfgId) + " " + n(c2->rewardTimes));
      } else if (const auto* k = dynamic_cast<const SGrabSpotNumChanged*>(m.get())) {
        out.push_back("SGrabSpotNumChanged " + n(k->grabSpotTotalNum) + " " +
                      n(k->grabSpotCurrentNum));
      } else if (const auto* r = dynamic_cast<const SRemoveGrabSpot*>(m.get())) {
        out.push_back("SRemoveGrabSpot " + n(r->spotCfgId));
      } else {
        out.push_back(m->className());
      }
    }
    return out;
  }
  V Ask(const Net::Message& request) {
    ModuleFixture::Ask(request);
    return Sent();
  }
  // The grab module's part of the login.
  V Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    V out = Sent();
    std::erase_if(out, [](const std::string& l) { return l.starts_with("role::msg::"); });
    return out;
  }
  V Arrive(int map) {
    core->sent.clear();
    core->MapEntered(c, *core->role, map);
    return Sent();
  }
  V Won(int battle) {
    core->sent.clear();
    core->BattleWon(c, *core->role, battle, {});
    return Sent();
  }
  static CFightGrabSpot Fight(int spot) {
    CFightGrabSpot m;
    m.grabCfgId = 1;
    m.spotCfgId = spot;
    return m;
  }
  static CAskForGrabFightInfo Info(int spot) {
    CAskForGrabFightInfo m;
    m.grabCfgId = 1;
    m.spotCfgId = spot;
    return m;
  }

  moduletest::RecordingBattles battles;
};

}  // namespace

TEST_F(GrabModuleTest, TheLoginTellsTheRewardTimesAndEveryOpenGrab) {
  EXPECT_EQ(Login(), (V{"SGrabRewardTimes", "SOpenGrab 1 3 3", "SOpenGrab 2 1 1"}));
}

TEST_F(GrabModuleTest, AnEntryTakesTheRoleToTheGrabsMapWhereItsSpotsStand) {
  CEnterGrabMap unknown;
  unknown.grabCfgId = 9;
  EXPECT_EQ(Ask(unknown), V{});
  EXPECT_TRUE(core->Logged("grab 9 is not in GrabCfg.json"));
  CEnterGrabMap tooLow;
  tooLow.grabCfgId = 2;
  EXPECT_EQ(Ask(tooLow), V{});
  EXPECT_TRUE(core->Logged("level 3 is outside grab 2's window"));
  CEnterGrabMap enter;
  enter.grabCfgId = 1;
  EXPECT_EQ(Ask(enter), (V{"grab::msg::SEnterGrabMap", "role::msg::SEnterMap"}));
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 12);
  // The places go in turn; the last spot is the sample team's, in battle.
  EXPECT_EQ(Arrive(12), (V{"SGrab 1 of 3: 1201/7 1202/8 1203/7*"}));
  EXPECT_EQ(Arrive(1), V{});
  EXPECT_EQ(Ask(CLeaveGrabMap()), (V{"grab::msg::SLeaveGrabMap", "role::msg::SEnterMap"}));
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 1);
}

TEST_F(GrabModuleTest, AWonFightTakesTheSpotAndCountsARewardedFightUpToTheAllowance) {
  EXPECT_EQ(Ask(Fight(1203)), (V{"SFightGrabSpot 1203 1"}));  // the sample team's
  EXPECT_EQ(Ask(Fight(1204)), (V{"SFightGrabSpot 1204 1"}));  // no grab spot
  EXPECT_TRUE(battles.started.empty());
  EXPECT_EQ(Ask(Fight(1201)), (V{"SFightGrabSpot 1201 0", "grab::msg::SGrabSpotStartFight"}));
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{1001}));
  EXPECT_EQ(Arrive(12), (V{"SGrab 1 of 3: 1201/7* 1202/8 1203/7*"}));
  EXPECT_EQ(Ask(Fight(1201)), (V{"SFightGrabSpot 1201 1"}));
  EXPECT_EQ(Won(1002), V{});  // another battle
  EXPECT_EQ(Won(1001), (V{"grab::msg::SGrabSpotFinishFight", "SRemoveGrabSpot 1201",
                          "SGrabSpotNumChanged 3 2", "SGrabRewardTimesChanged 1 1"}));
  EXPECT_EQ(Arrive(12), (V{"SGrab 1 of 3: 1202/8 1203/7*"}));
  // The allowance used up, a win counts no more.
  Ask(Fight(1202));
  EXPECT_EQ(Won(1002), (V{"grab::msg::SGrabSpotFinishFight", "SRemoveGrabSpot 1202",
                          "SGrabSpotNumChanged 3 1"}));
  EXPECT_EQ(Login(), (V{"SGrabRewardTimes 1:1", "SOpenGrab 1 3 1", "SOpenGrab 2 1 1"}));
}

TEST_F(GrabModuleTest, TheRunningFightIsToldAndOtherSpotsAreNot) {
  EXPECT_EQ(Ask(Info(1203)), (V{"SAskForGrabFightInfo 1203 0 萧远"}));
  EXPECT_EQ(Ask(Info(1201)), (V{"SAskForGrabFightInfo 1201 2 "}));
  EXPECT_EQ(Ask(Info(1299)), (V{"SAskForGrabFightInfo 1299 1 "}));
}

}  // namespace grab_module_test
