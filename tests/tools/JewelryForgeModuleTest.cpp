// The local game server's jewelry forge module: entering takes the role onto the forge map and
// leaving back to where it stood, behind the forge function both ways; a forging at the forge
// takes the plan's books and auxiliary items and is answered, anywhere else or with too few
// held it is refused with nothing taken or sent. The role and jewelry forge modules are
// installed in a core of the test's own over a small world written by the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/bag/JewelryMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeJewelryForgeModule();
}  // namespace tools

namespace jewelry_forge_module_test {

namespace {

namespace fs = std::filesystem;
namespace rm = role::msg;
using namespace jewelry::msg;
using tools::GameConnection;
using tools::GamePlace;
using V = std::vector<std::string>;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class JewelryForgeModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("jewelry_forge_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
    WriteFile(root / "world" / "tables" / "MapCfg.json", R"([
      {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 2.5, "bornZ": -4},
      {"id": 5, "type": 12, "ifMainMap": false, "accessLevel": 1, "bornX": 3, "bornZ": 4}])");
    WriteFile(root / "world" / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(root / "world" / "tables" / "FunctionCfg.json", R"([{"function": 6}])");
    WriteFile(root / "world" / "tables" / "Consts.json", R"({"MAP_CFG_ID_FORGE": 5})");
    WriteFile(root / "world" / "tables" / "JewelryForgeCfg.json",
              R"([{"id": 3, "EquipmentType": 7, "forgeBook": 801, "forgeBookNumber": 2,
                   "auxiliary": 802, "auxiliaryNumber": 3},
                  {"id": 4, "EquipmentType": 7, "forgeBook": 801, "forgeBookNumber": 1,
                   "auxiliary": 801, "auxiliaryNumber": 1}])");
  }
  void TearDown() override {
    modules.clear();
    core.reset();
    fs::remove_all(root);
  }
  void Install(int forgeLevel) {
    WriteFile(root / "world" / "world.json",
              R"({"firstMap": 1, "newRole": {"level": 1}, "functionLevels": {"6": )" +
                  std::to_string(forgeLevel) + "}}");
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    core->LoadWorld();
    core->KeepsItems(bag);
    modules.push_back(tools::MakeRoleModule());
    modules.push_back(tools::MakeJewelryForgeModule());
    for (auto& m : modules) m->Install(*core);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
  }
  int Map() { return core->Places().PlaceOf(*core->role).mapCfgId; }
  // What a request sends, by class name, an SEnterMap as "SEnterMap map".
  V Ask(const Net::Message& request) {
    core->sent.clear();
    core->Receive(c, request);
    V out;
    for (const auto& m : core->sent) {
      if (const auto* moved = dynamic_cast<const rm::SEnterMap*>(m.get()))
        out.push_back("SEnterMap " + std::to_string(moved->mapCfgId));
      else
        out.push_back(m->className());
    }
    return out;
  }
  static CJewelryForge Plan(int id) {
    CJewelryForge m;
    m.forgeId = id;
    return m;
  }

  fs::path root;
  moduletest::CountingBag bag;
  std::unique_ptr<moduletest::StoredCore> core;
  std::vector<std::unique_ptr<tools::GameModule>> modules;
  GameConnection c;
};

TEST_F(JewelryForgeModuleTest, TheRoleForgesOnlyAtTheForgeAndWithWhatThePlanTakes) {
  Install(1);
  bag.held = {{801, 5}, {802, 3}};
  // Not at the forge yet: refused.
  EXPECT_EQ(Ask(Plan(3)), V{});
  EXPECT_EQ(Ask(CEnterJewelryForge{}), (V{"jewelry::msg::SEnterJewelryForge", "SEnterMap 5"}));
  EXPECT_EQ(Map(), 5);
  struct Case {
    int plan;
    V sent;
    int books, aux;  // held afterwards
  };
  const std::vector<Case> cases = {
      {3, V{"jewelry::msg::SJewelryForge"}, 3, 0},
      {3, V{}, 3, 0},                               // the auxiliary items are gone
      {4, V{"jewelry::msg::SJewelryForge"}, 1, 0},  // one item as book and auxiliary: two taken
      {9, V{}, 1, 0},                               // no such plan
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.plan);
    EXPECT_EQ(Ask(Plan(k.plan)), k.sent);
    EXPECT_EQ(bag.held[801], k.books);
    EXPECT_EQ(bag.held[802], k.aux);
  }
  EXPECT_EQ(Ask(CLeaveJewelryForge{}), (V{"jewelry::msg::SLeaveJewelryForge", "SEnterMap 1"}));
  EXPECT_EQ(Map(), 1);
}

TEST_F(JewelryForgeModuleTest, TheForgeIsNotEnteredWhileItsFunctionIsClosed) {
  Install(15);
  EXPECT_EQ(Ask(CEnterJewelryForge{}), V{});
  EXPECT_EQ(Map(), 1);
  EXPECT_TRUE(core->Logged("refused: the forge function is not open to the role"));
}

}  // namespace

}  // namespace jewelry_forge_module_test
