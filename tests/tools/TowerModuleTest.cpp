// The local game server's tower module: a login tells the floor, the challenges and the refill;
// a climb of the next floor starts its battle, a win moves the role up with the floor's reward
// (and the first-win reward once), a loss costs a challenge and starts the refill, which the
// client asks for when its minute comes; the one-key climb passes once a week what the role has
// won before; the weekly ranking is paged by ten with the role placed by its floors. The role and
// tower modules are installed in a core of the test's own, with battles that only record their
// starts, over a small world written by the test; the sample world's tower is checked at the end.
// The new tower spends a free attempt, then one for its item, a day; a win moves the role to the
// next floor with its reward, and its ranking places the role by the floors won.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/challenges/NewTowerMsg.h"
#include "features/challenges/TowerMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeTowerModule();
}  // namespace tools

namespace tower_module_test {

namespace {

namespace fs = std::filesystem;
namespace tm = tower::msg;
namespace ntm = newtower::msg;
using moduletest::WriteFile;
using V = std::vector<std::string>;

constexpr double kWeek = 7 * 86400.0;

class TowerModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("tower_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 5}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(tables / "Consts.json",
              R"({"TOWER_CONST_CHALLENGECETIMES": 2, "TOWER_DURATION_CHANGETIMES": 20,
                  "NEWTOWER_COSTITEM": 700})");
    WriteFile(tables / "NewTowerCfg.json",
              R"([{"floorId": 1, "rewardId": 81}, {"floorId": 2, "rewardId": 83}])");
    WriteFile(tables / "TowerCfg.json", R"([
      {"floorId": 1, "rewardId": 81, "firstwinRewardId": 82},
      {"floorId": 2, "rewardId": 83, "firstwinRewardId": 0},
      {"floorId": 4, "rewardId": 83}])");
    WriteFile(tables / "DropMainCfg.json", R"([
      {"id": 81, "silver": 10}, {"id": 82, "silver": 100}, {"id": 83, "silver": 20}])");
    // Floor 4 has a battle but floor 3 no row: the tower ends at floor 2.
    WriteFile(world / "tower.json", R"({"floors": {"1": 601, "2": 602, "4": 604},
      "ranking": [{"otherRoleInfo": {"roleId": 90003, "roleName": "B"}, "floors": 1},
                  {"otherRoleInfo": {"roleId": 90002, "roleName": "A"}, "floors": 2}],
      "newFloors": {"1": 701, "2": 702}, "newFreeTimes": 1, "newCostTimes": 1,
      "newRanking": [{"roleId": 90003, "floor": 1}, {"roleId": 90002, "floor": 2}]})");
  }
  void Install(const fs::path& world) {
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeTowerModule},
                   [this](moduletest::StoredCore& k) {
                     k.KeepsBattles(battles);
                     k.KeepsItems(bag);
                   });
  }
  void Install() { Install(root / "world"); }

  // What a request sends: "STower progress challenges won left", "SClimbTower result",
  // "SFinishClimb result next", "SChangeTimes result", "SKeyClimbToMax result won silver",
  // "STowerWeekRank result id:floors ...", "SMyTowerRank rank", "SUpdateSilver silver".
  V Ask(const Net::Message& request) {
    ModuleFixture::Ask(request);
    return Sent();
  }
  V Sent() const {
    V out;
    const auto n = [](auto v) { return std::to_string(v); };
    for (const auto& m : core->sent) {
      if (const auto* t = dynamic_cast<const tm::STower*>(m.get()))
        out.push_back("STower " + n(t->progress) + " " + n(t->leftChallengeTimes) + " " +
                      n(t->winFloors) + " " + n(t->leftTimeToChange));
      else if (const auto* c = dynamic_cast<const tm::SClimbTower*>(m.get()))
        out.push_back("SClimbTower " + n(c->result));
      else if (const auto* f = dynamic_cast<const tm::SFinishClimb*>(m.get()))
        out.push_back("SFinishClimb " + n(f->result) + " " + n(f->nextFloor));
      else if (const auto* ch = dynamic_cast<const tm::SChangeTimes*>(m.get()))
        out.push_back("SChangeTimes " + n(ch->result));
      else if (const auto* k = dynamic_cast<const tm::SKeyClimbToMax*>(m.get()))
        out.push_back("SKeyClimbToMax " + n(k->result) + " " + n(k->winFloors) + " " +
                      n(k->dropInfo.silver));
      else if (const auto* w = dynamic_cast<const tm::STowerWeekRank*>(m.get())) {
        std::string s = "STowerWeekRank " + n(w->result);
        for (const tm::TowerRankRoleInfo& e : w->listTowerRankRoleInfo)
          s += " " + n(e.otherRoleInfo.roleId) + ":" + n(e.floors);
        out.push_back(s);
      } else if (const auto* r = dynamic_cast<const tm::SMyTowerRank*>(m.get()))
        out.push_back("SMyTowerRank " + n(r->rank));
      else if (const auto* nt = dynamic_cast<const ntm::SNewTower*>(m.get()))
        out.push_back("SNewTower " + n(nt->nextFloor));
      else if (const auto* times = dynamic_cast<const ntm::SNewTowerTimes*>(m.get()))
        out.push_back("SNewTowerTimes " + n(times->freeTimes) + " " + n(times->costTimes));
      else if (const auto* st = dynamic_cast<const ntm::SStartTower*>(m.get()))
        out.push_back("SStartTower " + n(st->result));
      else if (const auto* nr = dynamic_cast<const ntm::SNewtowerRank*>(m.get())) {
        std::string s = "SNewtowerRank";
        for (const ntm::NewtowerRankRoleInfo& e : nr->listNewtowerRankRoleInfo)
          s += " " + n(e.roleId) + ":" + n(e.floor);
        out.push_back(s);
      } else if (const auto* mr = dynamic_cast<const ntm::SMyNewtowerRank*>(m.get()))
        out.push_back("SMyNewtowerRank " + n(mr->rank));
      else if (const auto* s = dynamic_cast<const role::msg::SUpdateSilver*>(m.get()))
        out.push_back("SUpdateSilver " + n(s->silver));
      else
        out.push_back(m->className());
    }
    return out;
  }
  V Climb(std::int32_t floor) {
    tm::CClimbTower m;
    m.floor = floor;
    return Ask(m);
  }
  V Finish(std::int32_t battleCfgId, bool won) {
    core->sent.clear();
    if (won)
      core->BattleWon(c, *core->role, battleCfgId, {});
    else
      core->BattleLost(c, *core->role, battleCfgId);
    return Sent();
  }
  // The tower's part of a login (the role module's parts left out).
  V Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    V out = Sent();
    std::erase_if(out, [](const std::string& line) { return line.rfind("STower ", 0) != 0; });
    return out;
  }
  V Rank(std::int32_t page) {
    tm::CTowerWeekRank m;
    m.page = page;
    return Ask(m);
  }

  V StartNew(std::int32_t floor) {
    ntm::CStartTower m;
    m.nextFloor = floor;
    return Ask(m);
  }

  moduletest::RecordingBattles battles;
  moduletest::CountingBag bag;
};

TEST_F(TowerModuleTest, FloorsAreClimbedInOrderEachWinRewardedAndTheFirstWinOnce) {
  Install();
  EXPECT_TRUE(core->Logged("floor 4 has no row in TowerCfg.json or a floor below it has none"));
  EXPECT_EQ(Login(), V{"STower 1 2 0 0"});
  EXPECT_EQ(Climb(2), V{"SClimbTower " + std::to_string(tm::SClimbTower::IsMost)});
  EXPECT_TRUE(core->Logged("floor 2 is not the next, 1"));
  EXPECT_TRUE(battles.started.empty());
  EXPECT_EQ(Climb(1), V{"SClimbTower 0"});
  EXPECT_EQ(battles.started, std::vector<std::int32_t>{601});
  EXPECT_EQ(Finish(602, true), V{});  // not the floor's battle
  EXPECT_EQ(Finish(601, true), (V{"SUpdateSilver 110", "SFinishClimb 0 2"}));
  EXPECT_EQ(Finish(601, true), V{});  // no climb asked
  Climb(2);
  EXPECT_EQ(Finish(602, true), (V{"SUpdateSilver 130", "SFinishClimb 0 3"}));
  EXPECT_EQ(Climb(3), V{"SClimbTower " + std::to_string(tm::SClimbTower::IsMost)});
  EXPECT_TRUE(core->Logged("every floor is won"));
  EXPECT_EQ(Login(), V{"STower 3 2 2 0"});
  // A new week starts the floors again; a second win of floor 1 has no first-win reward.
  now += kWeek;
  EXPECT_EQ(Login(), V{"STower 1 2 0 0"});
  Climb(1);
  EXPECT_EQ(Finish(601, true), (V{"SUpdateSilver 140", "SFinishClimb 0 2"}));
}

TEST_F(TowerModuleTest, ALostFloorCostsAChallengeWhichTheRefillBringsBack) {
  Install();
  Climb(1);
  EXPECT_EQ(Finish(601, false), V{"SFinishClimb 1 1"});
  EXPECT_EQ(Login(), V{"STower 1 1 0 1200"});
  const struct {
    double after;  // seconds since the loss
    std::int32_t result;
    std::int32_t challenges;
  } ticks[] = {
      {1100, tm::SChangeTimes::NoAdd, 1},   // 100 s early
      {1140, tm::SChangeTimes::CanAdd, 2},  // within the client's minute
      {2400, tm::SChangeTimes::NoAdd, 2},   // the most held
  };
  const double lost = now;
  for (const auto& t : ticks) {
    now = lost + t.after;
    EXPECT_EQ(Ask(tm::CChangeTimes{}), V{"SChangeTimes " + std::to_string(t.result)}) << t.after;
    EXPECT_EQ(Login()[0].substr(0, 10), "STower 1 " + std::to_string(t.challenges)) << t.after;
  }
  // Without a challenge no floor is climbed.
  for (int i = 0; i < 2; ++i) {
    Climb(1);
    Finish(601, false);
  }
  EXPECT_EQ(Climb(1), V{"SClimbTower " + std::to_string(tm::SClimbTower::TimesNotEnough)});
}

TEST_F(TowerModuleTest, TheOneKeyClimbPassesOnceAWeekTheFloorsWonBefore) {
  Install();
  constexpr std::int32_t kHasGet = tm::SKeyClimbToMax::HasGet;
  EXPECT_EQ(Ask(tm::CKeyClimbToMax{}), V{"SKeyClimbToMax " + std::to_string(kHasGet) + " 0 0"});
  for (std::int32_t floor : {1, 2}) {
    Climb(floor);
    Finish(600 + floor, true);
  }
  now += kWeek;
  EXPECT_EQ(Ask(tm::CKeyClimbToMax{}), (V{"SUpdateSilver 160", "SKeyClimbToMax 0 2 30"}));
  EXPECT_EQ(Login(), V{"STower 3 2 2 0"});
  EXPECT_EQ(Ask(tm::CKeyClimbToMax{}), V{"SKeyClimbToMax " + std::to_string(kHasGet) + " 2 0"});
  EXPECT_TRUE(core->Logged("the one-key climb is taken this week"));
}

TEST_F(TowerModuleTest, TheWeeklyRankingIsPagedAndPlacesTheRoleByItsFloors) {
  Install();
  EXPECT_EQ(Ask(tm::CMyTowerRank{}), V{"SMyTowerRank 0"});
  EXPECT_EQ(Rank(0), V{"STowerWeekRank 0 90002:2 90003:1"});
  Climb(1);
  Finish(601, true);
  // A tie on floors is ordered by role id.
  EXPECT_EQ(Rank(0), V{"STowerWeekRank 0 90002:2 10001:1 90003:1"});
  EXPECT_EQ(Ask(tm::CMyTowerRank{}), V{"SMyTowerRank 2"});
  const std::string noPage = "STowerWeekRank " + std::to_string(tm::STowerWeekRank::NoPage);
  EXPECT_EQ(Rank(1), V{noPage});
  EXPECT_EQ(Rank(-1), V{noPage});
}

TEST_F(TowerModuleTest, TheNewTowerSpendsItsAttemptsAndRanksTheRoleByItsFloors) {
  Install();
  core->sent.clear();
  core->RoleLoggedIn(c, *core->role);
  V login = Sent();
  std::erase_if(login, [](const std::string& line) { return line.rfind("SNewTower", 0) != 0; });
  EXPECT_EQ(login, (V{"SNewTower 1", "SNewTowerTimes 1 1"}));
  const std::string maxFloor = "SStartTower " + std::to_string(ntm::SStartTower::MaxFloor);
  EXPECT_EQ(StartNew(2), V{maxFloor});
  EXPECT_TRUE(core->Logged("floor 2 is not the next, 1"));
  // The free attempt, lost; the paid one needs the item, then wins the floor.
  EXPECT_EQ(StartNew(1), (V{"SStartTower 0", "SNewTowerTimes 0 1"}));
  EXPECT_EQ(Finish(701, false), V{});
  EXPECT_EQ(StartNew(1), V{"SStartTower " + std::to_string(ntm::SStartTower::NoItem)});
  bag.held[700] = 1;
  EXPECT_EQ(StartNew(1), (V{"SStartTower 0", "SNewTowerTimes 0 0"}));
  EXPECT_EQ(bag.held[700], 0);
  EXPECT_EQ(Finish(601, true), V{});  // not the new tower's battle
  EXPECT_EQ(Finish(701, true), (V{"SUpdateSilver 10", "SNewTower 2"}));
  EXPECT_EQ(battles.started, (std::vector<std::int32_t>{701, 701}));
  EXPECT_EQ(StartNew(2), V{"SStartTower " + std::to_string(ntm::SStartTower::NoTimes)});
  // A tie on floors is ordered by role id.
  EXPECT_EQ(Ask(ntm::CNewtowerRank{}), V{"SNewtowerRank 90002:2 10001:1 90003:1"});
  EXPECT_EQ(Ask(ntm::CMyNewtowerRank{}), V{"SMyNewtowerRank 2"});
  // A new day brings the attempts back; past the last floor nothing starts.
  now += 86400;
  EXPECT_EQ(StartNew(2), (V{"SStartTower 0", "SNewTowerTimes 0 1"}));
  EXPECT_EQ(Finish(702, true), (V{"SUpdateSilver 30", "SNewTower 3"}));
  EXPECT_EQ(StartNew(3), V{maxFloor});
  EXPECT_EQ(Ask(ntm::CMyNewtowerRank{}), V{"SMyNewtowerRank 1"});
}

// What a step of either tower pays and what it changes are one write: the one-key climb's floors
// and their silver, a paid attempt's item and the attempt counted, a new floor won and its
// silver.
TEST_F(TowerModuleTest, EachStepOfTheTowersIsOneWrite) {
  Install();
  for (std::int32_t floor : {1, 2}) {
    Climb(floor);
    Finish(600 + floor, true);
  }
  now += kWeek;
  bag.store = core.get();
  bag.held[700] = 1;
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    return role.at("info").dump() + role.at("tower").dump() + role.at("newTower").dump() +
           " items " + std::to_string(bag.held[700]);
  };
  ExpectOneWriteEach(show, {
                               {"the one-key climb", {}, [&] { Ask(tm::CKeyClimbToMax{}); }},
                               {"a paid attempt",
                                [&] {
                                  StartNew(1);
                                  Finish(701, false);
                                },
                                [&] { StartNew(1); }},
                               {"a new floor won", {}, [&] { Finish(701, true); }},
                           });
  EXPECT_EQ(bag.held[700], 0);
  EXPECT_EQ(WrittenRole("u").at("newTower").at("nextFloor"), 2);
}

#ifdef SAMPLE_WORLD_DIR
// The sample's tower has two floors with their battles and three challenges.
TEST_F(TowerModuleTest, TheSampleWorldsTowerIsClimbed) {
  Install(SAMPLE_WORLD_DIR);
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[TowerModule.Load]"), std::string::npos) << line;
  EXPECT_EQ(Login(), V{"STower 1 3 0 0"});
  EXPECT_EQ(Climb(1), V{"SClimbTower 0"});
  EXPECT_EQ(battles.started, std::vector<std::int32_t>{1401});
  EXPECT_EQ(Finish(1401, true), (V{"SUpdateSilver 90", "SFinishClimb 0 2"}));
  EXPECT_EQ(Rank(0), V{"STowerWeekRank 0 90002:2 10001:1 90005:1"});
}
#endif

}  // namespace

}  // namespace tower_module_test
