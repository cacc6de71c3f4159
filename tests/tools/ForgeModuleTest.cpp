// The local game server's forge module: a forge takes its recipe's cost and names the piece it
// made; the upgrade and forge requests take the role into their
// service map and back to where it stood, behind the same function gate both ways; a refused
// entry sends nothing and moves nothing; a role stored on a service map starts on the first map.
// The role and forge modules are installed in a core of the test's own over a small world written
// by the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/ForgeMsg.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeRoleModule();
std::unique_ptr<GameModule> MakeForgeModule();
}  // namespace tools

namespace forge_module_test {

namespace {

namespace fs = std::filesystem;
namespace rm = role::msg;
using tools::GameConnection;
using tools::GamePlace;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A bag keeper with one worn slot (the weapon, type 1) and the stones held; each change is a
// change of the accounts (ReportsWrites).
struct FakeItems : tools::GameItems, moduletest::ReportsWrites {
  std::optional<std::int32_t> weaponStar;
  std::map<std::int32_t, std::int32_t> held;
  bool Give(GameConnection&, tools::GameRole&, const std::map<std::int32_t, std::int32_t>&,
            std::string* why) override {
    *why = "no gifts here";
    return false;
  }
  bool Take(GameConnection&, tools::GameRole&, const std::map<std::int32_t, std::int32_t>& items,
            std::string* why) override {
    for (const auto& [id, num] : items)
      if (held[id] < num) {
        *why = "stone " + std::to_string(id) + " held too few times";
        return false;
      }
    for (const auto& [id, num] : items) held[id] -= num;
    Wrote();
    return true;
  }
  std::optional<std::int32_t> SlotStar(const tools::GameRole&, std::int32_t type) override {
    return type == 1 ? weaponStar : std::nullopt;
  }
  bool SetSlotStar(tools::GameRole&, std::int32_t, std::int32_t star, std::string*) override {
    weaponStar = star;
    Wrote();
    return true;
  }
  // The pieces made: config id and quality, by instance id from 100.
  std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> pieces;
  std::optional<std::int32_t> GiveEquipment(GameConnection&, tools::GameRole&, std::int32_t cfgId,
                                            std::int32_t quality, std::string*) override {
    const std::int32_t id = 100 + static_cast<std::int32_t>(pieces.size());
    pieces[id] = {cfgId, quality};
    Wrote();
    return id;
  }
};

// Map 1 is the town, 4 the upgrade map, 5 the forge map. The upgrade (17) opens at level 1, the
// forge (6) at level 15.
constexpr const char* kMaps = R"([
  {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 2.5, "bornZ": -4},
  {"id": 4, "type": 11, "ifMainMap": false, "accessLevel": 1, "bornX": 1, "bornZ": 2},
  {"id": 5, "type": 12, "ifMainMap": false, "accessLevel": 1, "bornX": 3, "bornZ": 4}])";

class ForgeModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("forge_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
    WriteFile(root / "world" / "world.json",
              R"({"firstMap": 1, "newRole": {"level": 1}, "functionLevels": {"6": 15}})");
    WriteFile(root / "world" / "tables" / "MapCfg.json", kMaps);
    WriteFile(root / "world" / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(root / "world" / "tables" / "FunctionCfg.json",
              R"([{"function": 6}, {"function": 17}])");
    // Stone 300 succeeds (80 %), 301 fails (30 %) losing 1 to 2 stars, 302 costs copper; each
    // reaches stars 1 to 24 with 2 stones.
    std::string rows = "[";
    int id = 1;
    for (int star = 1; star <= 24; ++star)
      for (const char* rest : {R"("itemCfgId": 300, "probability": 8000)",
                               R"("itemCfgId": 301, "probability": 3000, "minDegradeStar": 1,
                                  "maxDegradeStar": 2)",
                               R"("itemCfgId": 302, "probability": 8000, "price": 10)"}) {
        if (id > 1) rows += ",";
        rows += "{\"id\": " + std::to_string(id++) + ", \"star\": " + std::to_string(star) +
                ", \"itemNum\": 2, " + rest + "}";
      }
    WriteFile(root / "world" / "tables" / "EquipmentUpgradeCfg.json", rows + "]");
    // Recipe 1 (every school) makes piece 40301 from drop 80001; recipe 2 is of school 3; recipe
    // 3's drop gives only an item; recipe 4's drop is not in the table.
    WriteFile(root / "world" / "tables" / "ForgeCfg.json", R"([
      {"id": 1, "menpai": 6, "forgeBook": 600, "forgeBookNumber": 1, "auxiliary": 601,
       "auxiliaryNumber": 2, "forgeGet": 80001},
      {"id": 2, "menpai": 3, "forgeBook": 600, "forgeBookNumber": 1, "auxiliary": 601,
       "auxiliaryNumber": 2, "forgeGet": 80001},
      {"id": 3, "menpai": 6, "forgeBook": 600, "forgeBookNumber": 1, "auxiliary": 601,
       "auxiliaryNumber": 2, "forgeGet": 80002},
      {"id": 4, "menpai": 6, "forgeBook": 600, "forgeBookNumber": 1, "auxiliary": 601,
       "auxiliaryNumber": 2, "forgeGet": 80009}])");
    WriteFile(root / "world" / "tables" / "DropMainCfg.json", R"([
      {"id": 80001, "listFixedDrop": [{"dropType": 0, "id": 601, "num": 1},
                                      {"dropType": 1, "id": 40301, "num": 1}]},
      {"id": 80002, "listFixedDrop": [{"dropType": 0, "id": 601, "num": 1}]}])");
    WriteFile(root / "world" / "tables" / "EquipmentCfg.json",
              R"([{"id": 40301, "type": 1, "color": 3, "maxQuality": 20}])");
    WriteFile(root / "world" / "tables" / "Consts.json",
              R"({"MAP_CFG_ID_EQUIP_UPGRADE": 4, "MAP_CFG_ID_FORGE": 5})");
  }
  void TearDown() override {
    modules.clear();
    core.reset();
    fs::remove_all(root);
  }
  void Install() {
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    core->LoadWorld();
    modules.push_back(tools::MakeRoleModule());
    modules.push_back(tools::MakeForgeModule());
    for (auto& m : modules) m->Install(*core);
    core->KeepsItems(items);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
  }
  GamePlace Place() { return core->Places().PlaceOf(*core->role); }
  // What a request sends, by class name, an SEnterMap as "SEnterMap map (x, z)".
  std::vector<std::string> Ask(const Net::Message& request) {
    core->sent.clear();
    core->Receive(c, request);
    std::vector<std::string> out;
    for (const auto& m : core->sent) {
      if (const auto* moved = dynamic_cast<const rm::SEnterMap*>(m.get())) {
        EXPECT_EQ(moved->result, rm::SEnterMap::Success);
        out.push_back("SEnterMap " + std::to_string(moved->mapCfgId) + " (" +
                      std::to_string(static_cast<int>(moved->x)) + ", " +
                      std::to_string(static_cast<int>(moved->z)) + ")");
      } else {
        out.push_back(m->className());
      }
    }
    return out;
  }

  fs::path root;
  std::unique_ptr<moduletest::StoredCore> core;
  std::vector<std::unique_ptr<tools::GameModule>> modules;
  GameConnection c;
  FakeItems items;
};

using V = std::vector<std::string>;

TEST_F(ForgeModuleTest, TheUpgradeTakesTheRoleIntoItsMapAndBackToWhereItStood) {
  Install();
  ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{1, -30, 28}));
  EXPECT_EQ(Ask(equipment::msg::CEnterUpgradeEquipment{}),
            (V{"equipment::msg::SEnterUpgradeEquipment", "SEnterMap 4 (1, 2)"}));
  EXPECT_EQ(Place().mapCfgId, 4);
  // Asking again while there moves nothing and answers nothing.
  EXPECT_EQ(Ask(equipment::msg::CEnterUpgradeEquipment{}), V{});
  EXPECT_TRUE(core->Logged("refused: the role stands on map 4 already"));
  EXPECT_EQ(Ask(equipment::msg::CLeaveUpgradeEquipment{}),
            (V{"equipment::msg::SLeaveUpgradeEquipment", "SEnterMap 1 (-30, 28)"}));
  EXPECT_EQ(Place().mapCfgId, 1);
  // A leave from elsewhere is answered, and the role stays.
  EXPECT_EQ(Ask(equipment::msg::CLeaveUpgradeEquipment{}),
            V{"equipment::msg::SLeaveUpgradeEquipment"});
  EXPECT_EQ(Place().x, -30);
}

TEST_F(ForgeModuleTest, AnUpgradeGoesByTheLikelierOutcomeOrIsRefusedWithNothingSent) {
  Install();
  struct Case {
    const char* what;
    std::optional<std::int32_t> star;
    int stone, held;
    bool onMap;
    int after;  // the star the answer tells; -1: refused
  };
  const Case cases[] = {
      {"a likely success", 3, 300, 2, true, 4},
      {"a likely failure loses maxDegradeStar", 3, 301, 2, true, 1},
      {"a failure never goes below star 0", 1, 301, 2, true, 0},
      {"to the top", 23, 300, 2, true, 24},
      {"at the top", 24, 300, 2, true, -1},
      {"nothing worn", std::nullopt, 300, 2, true, -1},
      {"too few stones", 3, 300, 1, true, -1},
      {"a row with a price", 3, 302, 2, true, -1},
      {"a stone without rows", 3, 999, 2, true, -1},
      {"off the upgrade map", 3, 300, 2, false, -1},
  };
  for (const Case& k : cases) {
    items.weaponStar = k.star;
    items.held = {{k.stone, k.held}};
    ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{k.onMap ? 4 : 1, 0, 0}));
    equipment::msg::CUpgradeEquipment m;
    m.equipmentType = 1;
    m.itemCfgId = k.stone;
    core->sent.clear();
    core->Receive(c, m);
    if (k.after < 0) {
      EXPECT_TRUE(core->sent.empty()) << k.what;
      EXPECT_EQ(items.weaponStar, k.star) << k.what;
      EXPECT_EQ(items.held[k.stone], k.held) << k.what;
      continue;
    }
    ASSERT_EQ(core->sent.size(), 1u) << k.what;
    const auto* reply = dynamic_cast<const equipment::msg::SUpgradeEquipment*>(core->sent[0].get());
    ASSERT_NE(reply, nullptr) << k.what;
    EXPECT_EQ(reply->star, k.after) << k.what;
    EXPECT_EQ(items.weaponStar, k.after) << k.what;
    EXPECT_EQ(items.held[k.stone], 0) << k.what;
  }
}

TEST_F(ForgeModuleTest, AForgeTakesTheRecipesCostAndNamesThePieceItMadeOrIsRefused) {
  Install();
  const struct {
    const char* what;
    int recipe, books, iron;
    bool onMap;
    bool made;
  } cases[] = {
      {"a recipe of every school", 1, 1, 2, true, true},
      {"too few auxiliary items", 1, 1, 1, true, false},
      {"too few books", 1, 0, 2, true, false},
      {"a recipe of another school", 2, 1, 2, true, false},
      {"a drop without a piece", 3, 1, 2, true, false},
      {"a drop not in the table", 4, 1, 2, true, false},
      {"a recipe not in the table", 9, 1, 2, true, false},
      {"off the forge map", 1, 1, 2, false, false},
  };
  for (const auto& k : cases) {
    items.held = {{600, k.books}, {601, k.iron}};
    items.pieces.clear();
    ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{k.onMap ? 5 : 1, 0, 0}));
    forge::msg::CForge m;
    m.forgeId = k.recipe;
    if (!k.made) {
      EXPECT_EQ(Ask(m), V{}) << k.what;
      EXPECT_TRUE(items.pieces.empty()) << k.what;
      EXPECT_EQ(items.held[600], k.books) << k.what;
      EXPECT_EQ(items.held[601], k.iron) << k.what;
      continue;
    }
    EXPECT_EQ(Ask(m), V{"forge::msg::SForge"}) << k.what;
    ASSERT_EQ(items.pieces.size(), 1u);
    EXPECT_EQ(items.pieces.begin()->second, std::make_pair(40301, 20));  // at its top quality
    EXPECT_EQ(items.held[600], 0);
    EXPECT_EQ(items.held[601], 0);
    const auto* reply = dynamic_cast<const forge::msg::SForge*>(core->sent.at(0).get());
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(reply->dropInfo.setDropDetailInfo.size(), 1u);
    const drop::msg::DropDetailInfo& d = reply->dropInfo.setDropDetailInfo[0];
    EXPECT_EQ(d.id, 40301);
    EXPECT_EQ(d.instanceId, items.pieces.begin()->first);
  }
}

// An upgrade's stones and the star they give are one write, as are a forge's cost and the piece
// it makes.
TEST_F(ForgeModuleTest, AnUpgradeAndAForgeAreEachOneWrite) {
  Install();
  items.store = core.get();
  items.weaponStar = 3;
  items.held = {{300, 2}, {600, 1}, {601, 2}};
  const auto show = [this] {
    return "star " + std::to_string(items.weaponStar.value_or(-1)) + ", stones " +
           std::to_string(items.held[300]) + ", cost " +
           std::to_string(items.held[600] + items.held[601]) + ", pieces " +
           std::to_string(items.pieces.size());
  };
  ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{4, 0, 0}));
  equipment::msg::CUpgradeEquipment upgrade;
  upgrade.equipmentType = 1;
  upgrade.itemCfgId = 300;
  EXPECT_EQ(moduletest::WritesOf(*core, show, [&] { Ask(upgrade); }),
            V{"star 4, stones 0, cost 3, pieces 0"});
  ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{5, 0, 0}));
  forge::msg::CForge forge;
  forge.forgeId = 1;
  EXPECT_EQ(moduletest::WritesOf(*core, show, [&] { Ask(forge); }),
            V{"star 4, stones 0, cost 0, pieces 1"});
}

TEST_F(ForgeModuleTest, TheForgeIsEnteredOnlyOnceItsFunctionIsOpen) {
  Install();
  // Level 1: the forge is closed, so the role is not taken where it could not leave.
  EXPECT_EQ(Ask(forge::msg::CEnterForge{}), V{});
  EXPECT_EQ(Place().mapCfgId, 1);
  EXPECT_TRUE(core->Logged("[ForgeModule.Forge] connection 1: refused: function 6 is not open"));
}

TEST_F(ForgeModuleTest, ARoleStoredOnAServiceMapStartsOnTheFirstMap) {
  // It logged off in the forge: no panel of a new login would take it out again.
  WriteFile(root / "data" / "accounts.json", R"({"accounts": [
    {"userId": "smith", "role": {"roleId": 10009, "name": "铁匠", "roleCfgId": 1,
                                 "mapCfgId": 5, "x": 3, "z": 4}}], "nextRoleId": 10010})");
  Install();
  tools::GameAccount* account = core->Accounts().Find("smith");
  ASSERT_TRUE(account != nullptr && account->role);
  EXPECT_EQ(core->Places().PlaceOf(*account->role).mapCfgId, 1);
  EXPECT_TRUE(core->Logged("role 10009 stands on map 5"));
}

}  // namespace

}  // namespace forge_module_test
