// The local game server's world-boss module: a login reports every boss, those the rules place
// standing at their spots with their windows, cool-downs and rankings; a fight from the boss's
// spot starts the spot's battle, whose win adds the fight's damage and starts the kill cool-down,
// which later fights hear until it runs out or is bought off with the boss's price in gold; the
// own place follows the damage; the refusals answer with the codes the client speaks. The role
// and boss modules are installed in a core of the test's own, with battles that only record their
// starts, over a small world written by the test; the sample world's boss is checked at the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/challenges/BossMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeBossModule();
}  // namespace tools

namespace boss_module_test {

namespace {

namespace fs = std::filesystem;
namespace bm = boss::msg;
using moduletest::WriteFile;
using tools::GamePlace;
using V = std::vector<std::string>;

class BossModuleTest : public moduletest::ModuleFixture {
 protected:
  void SetUp() override {
    root = moduletest::TestFolder("boss_module_test_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    const fs::path tables = world / "tables";
    WriteFile(world / "world.json", R"({"firstMap": 1, "newRole": {"level": 5, "gold": 30}})");
    WriteFile(tables / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0},
      {"id": 2, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 0, "bornZ": 0}])");
    WriteFile(tables / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    // Spot 10 holds boss 1; 11 is a boss spot without a boss, 12 a task-boss spot, 13 boss 2's
    // spot on map 2, 14 a boss spot without a battle (boss 4 is placed there and does not stand).
    WriteFile(tables / "SpotCfg.json", R"([
      {"id": 10, "type": 9, "battleCfgId": 501, "mapCfgId": 1},
      {"id": 11, "type": 9, "battleCfgId": 502, "mapCfgId": 1},
      {"id": 12, "type": 10, "battleCfgId": 503, "mapCfgId": 1},
      {"id": 13, "type": 9, "battleCfgId": 504, "mapCfgId": 2},
      {"id": 14, "type": 9, "mapCfgId": 1}])");
    // Boss 3 is placed nowhere, boss 5 of the rules is in no table.
    WriteFile(tables / "BossCfg.json", R"([
      {"id": 1, "cd": 300, "killCDCost": 30, "minLevel": 1, "maxLevel": 10},
      {"id": 2, "cd": 0, "killCDCost": 0, "minLevel": 8, "maxLevel": 10},
      {"id": 3, "cd": 300, "killCDCost": 30, "minLevel": 1, "maxLevel": 10},
      {"id": 4, "cd": 300, "killCDCost": 30, "minLevel": 1, "maxLevel": 10}])");
    WriteFile(world / "bosses.json", R"({"bosses": {
      "1": {"spotCfgId": 10, "startTime": 30600, "endTime": 36000, "harm": 900,
            "fighters": [{"roleId": 90002, "name": "A", "harm": 1500},
                         {"roleId": 90003, "name": "B", "harm": 800}]},
      "2": {"spotCfgId": 13, "startTime": 0, "endTime": 86400, "harm": 100},
      "4": {"spotCfgId": 14},
      "5": {"spotCfgId": 11}}})");
  }
  void Install(const fs::path& world) {
    InstallModules(world, {&tools::MakeRoleModule, &tools::MakeBossModule},
                   [this](moduletest::StoredCore& k) { k.KeepsBattles(battles); });
  }
  void Install() { Install(root / "world"); }

  // What a request sends: "SFightBoss spot result left", "SBossLeftCDTime boss left",
  // "SBossKillCDTime boss result", "SBossMyRank boss rank harm", "SUpdateGold gold".
  V Ask(const Net::Message& request) {
    ModuleFixture::Ask(request);
    return Sent();
  }
  V Sent() const {
    V out;
    const auto n = [](auto v) { return std::to_string(v); };
    for (const auto& m : core->sent) {
      if (const auto* f = dynamic_cast<const bm::SFightBoss*>(m.get()))
        out.push_back("SFightBoss " + n(f->spotCfgId) + " " + n(f->result) + " " +
                      n(f->leftCDTime));
      else if (const auto* l = dynamic_cast<const bm::SBossLeftCDTime*>(m.get()))
        out.push_back("SBossLeftCDTime " + n(l->bossCfgId) + " " + n(l->leftCDTime));
      else if (const auto* k = dynamic_cast<const bm::SBossKillCDTime*>(m.get()))
        out.push_back("SBossKillCDTime " + n(k->bossCfgId) + " " + n(k->result));
      else if (const auto* r = dynamic_cast<const bm::SBossMyRank*>(m.get()))
        out.push_back("SBossMyRank " + n(r->bossCfgId) + " " + n(r->rank) + " " + n(r->harm));
      else if (const auto* g = dynamic_cast<const role::msg::SUpdateGold*>(m.get()))
        out.push_back("SUpdateGold " + n(g->gold));
      else
        out.push_back(m->className());
    }
    return out;
  }
  V Fight(std::int32_t spot) {
    bm::CFightBoss m;
    m.spotCfgId = spot;
    return Ask(m);
  }
  V BuyOff(std::int32_t boss) {
    bm::CBossKillCDTime m;
    m.bossCfgId = boss;
    return Ask(m);
  }
  V MyRank(std::int32_t boss) {
    bm::CBossMyRank m;
    m.bossCfgId = boss;
    return Ask(m);
  }
  V Win(std::int32_t battleCfgId) {
    core->sent.clear();
    core->BattleWon(c, *core->role, battleCfgId, {});
    return Sent();
  }
  // The bosses a login reports: boss id -> "state spot start end left | name:harm ...".
  std::map<std::int32_t, std::string> LoginBosses() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->role);
    std::map<std::int32_t, std::string> out;
    for (const auto& m : core->sent)
      if (const auto* all = dynamic_cast<const bm::SBoss*>(m.get()))
        for (const bm::BossInfo& b : all->setBossInfo) {
          std::string s = std::to_string(b.state) + " " + std::to_string(b.spotCfgId) + " " +
                          std::to_string(b.startTime) + " " + std::to_string(b.endTime) + " " +
                          std::to_string(b.leftCDTime) + " |";
          for (const bm::BossRoleInfo& r : b.listBossRoleInfo)
            s += " " + std::to_string(r.roleId) + ":" + std::to_string(r.harm);
          out[b.bossCfgId] = s;
        }
    return out;
  }

  moduletest::RecordingBattles battles;
};

constexpr std::int32_t kDead = bm::SFightBoss::AlreadyDead;

TEST_F(BossModuleTest, ALoginReportsEveryBossAndOnlyThosePlacedAtABossSpotStand) {
  Install();
  EXPECT_TRUE(core->Logged("boss 4 stands at spot 14, which is no boss spot with a battle"));
  EXPECT_TRUE(core->Logged("boss 5 is not in BossCfg.json"));
  using B = std::map<std::int32_t, std::string>;
  EXPECT_EQ(LoginBosses(), (B{{1, "1 10 30600 36000 0 | 90002:1500 90003:800"},
                              {2, "1 13 0 86400 0 |"},
                              {3, "0 0 0 0 0 |"},
                              {4, "0 0 0 0 0 |"}}));
}

TEST_F(BossModuleTest, AFightIsRefusedWithTheCodeTheClientSpeaksAndNoBattleStarts) {
  Install();
  ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{1, 0, 0}));
  const struct {
    const char* what;
    std::int32_t spot;
    std::int32_t result;
    const char* logged;
  } cases[] = {
      {"a spot of no table", 99, kDead, "spot 99 is no boss spot"},
      {"a task-boss spot", 12, kDead, "spot 12 is no boss spot"},
      {"a boss's spot on another map", 13, kDead, "spot 13 is not on the role's map"},
      {"a boss spot without a boss", 11, kDead, "no boss stands at spot 11"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(Fight(k.spot),
              V{"SFightBoss " + std::to_string(k.spot) + " " + std::to_string(k.result) + " 0"})
        << k.what;
    EXPECT_TRUE(core->Logged(k.logged)) << k.what;
  }
  // Boss 2 asks for level 8 to 10; the role has 5.
  ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{2, 0, 0}));
  EXPECT_EQ(Fight(13),
            V{"SFightBoss 13 " + std::to_string(bm::SFightBoss::AlreadyFinished) + " 0"});
  EXPECT_TRUE(core->Logged("the role's level 5 is outside the levels of boss 2"));
  EXPECT_TRUE(battles.started.empty());
}

TEST_F(BossModuleTest, AWonFightCountsItsDamageAndStartsTheCoolDownThatLaterFightsHear) {
  Install();
  EXPECT_EQ(MyRank(1), V{"SBossMyRank 1 0 0"});
  EXPECT_EQ(Fight(10), V{"SFightBoss 10 0 0"});
  EXPECT_EQ(battles.started, std::vector<std::int32_t>{501});
  EXPECT_EQ(Win(503), V{});  // another battle is not the boss's
  EXPECT_EQ(Win(501), V{"SBossLeftCDTime 1 300"});
  EXPECT_TRUE(core->Logged("boss 1 beaten by role 10001, damage 900, 300 s of cool-down"));
  EXPECT_EQ(Win(501), V{});  // a win without a new fight request is no fight of the boss
  EXPECT_EQ(MyRank(1), V{"SBossMyRank 1 2 900"});
  now += 100.4;  // 199.6 s left: told as 200
  EXPECT_EQ(Fight(10), V{"SFightBoss 10 4 200"});
  EXPECT_EQ(LoginBosses()[1], "1 10 30600 36000 200 | 90002:1500 10001:900 90003:800");
  EXPECT_NE(core->Stored().find("\"boss\""), std::string::npos);
  now += 200;
  EXPECT_EQ(Fight(10), V{"SFightBoss 10 0 0"});
  Win(501);
  // The second win puts the role first.
  EXPECT_EQ(MyRank(1), V{"SBossMyRank 1 1 1800"});
  EXPECT_EQ(MyRank(7), V{"SBossMyRank 7 0 0"});
  EXPECT_TRUE(core->Logged("boss 7 is not in BossCfg.json"));
}

TEST_F(BossModuleTest, TheGoldCostBuysTheCoolDownOffAndLessIsRefused) {
  Install();
  constexpr std::int32_t kTimeIsUp = bm::SBossKillCDTime::TimeIsUp;
  EXPECT_EQ(BuyOff(1), V{"SBossKillCDTime 1 " + std::to_string(kTimeIsUp)});
  EXPECT_EQ(BuyOff(7), V{"SBossKillCDTime 7 " + std::to_string(bm::SBossKillCDTime::AlreadyDead)});
  Fight(10);
  Win(501);
  // The role's 30 gold are the price: taken, told, and the boss is fought again.
  EXPECT_EQ(BuyOff(1), (V{"SUpdateGold 0", "SBossKillCDTime 1 0"}));
  EXPECT_EQ(Fight(10), V{"SFightBoss 10 0 0"});
  Win(501);
  now += 10;
  EXPECT_EQ(BuyOff(1),
            (V{"SBossKillCDTime 1 " + std::to_string(kTimeIsUp), "SBossLeftCDTime 1 290"}));
  EXPECT_EQ(Fight(10), V{"SFightBoss 10 4 290"});
}

// The buy-off's gold and the cool-down it ends are one write: no file holds the gold paid and
// the cool-down still running.
TEST_F(BossModuleTest, TheBuyOffsGoldAndTheCoolDownsEndAreOneWrite) {
  Install();
  Fight(10);
  Win(501);
  const auto show = [this] {
    const nlohmann::json role = WrittenRole("u");
    return "gold " + std::to_string(role.at("info").value("gold", 0)) + ", cool-downs " +
           std::to_string(role.at("boss").at("coolDownEnds").size());
  };
  EXPECT_EQ(Writes(show, [&] { BuyOff(1); }), V{"gold 0, cool-downs 0"});
}

#ifdef SAMPLE_WORLD_DIR
// The sample's boss stands at its spot on the first map all day, open to a new role, whose gold
// buys its cool-down off once.
TEST_F(BossModuleTest, TheSampleWorldsBossIsFoughtAndBoughtOff) {
  Install(SAMPLE_WORLD_DIR);
  for (const std::string& line : core->lines)
    EXPECT_EQ(line.find("[BossModule.Load]"), std::string::npos) << line;
  EXPECT_EQ(LoginBosses(),
            (std::map<std::int32_t, std::string>{{1, "1 109 0 86400 0 | 90002:1500 90003:800"}}));
  EXPECT_EQ(Fight(109), V{"SFightBoss 109 0 0"});
  EXPECT_EQ(battles.started, std::vector<std::int32_t>{1102});
  EXPECT_EQ(Win(1102), V{"SBossLeftCDTime 1 300"});
  EXPECT_EQ(BuyOff(1), (V{"SUpdateGold 30", "SBossKillCDTime 1 0"}));
}
#endif

}  // namespace

}  // namespace boss_module_test
