// The local game server's jewelry module: a new role's pieces from the world's rules with the
// first of each type worn, wearing, one-touch wearing and taking off with the worn set told,
// and intensifying on the upgrade map by the likelier outcome, refused off the map, for a piece
// not owned or with too few stones. The role and jewelry modules are installed in a core of the
// test's own over a small world written by the test.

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
std::unique_ptr<GameModule> MakeJewelryModule();
}  // namespace tools

namespace jewelry_module_test {

namespace {

namespace fs = std::filesystem;
using namespace jewelry::msg;
using tools::GameConnection;
using tools::GamePlace;

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A bag keeper of stones; each change is a change of the accounts (ReportsWrites).
struct FakeItems : tools::GameItems, moduletest::ReportsWrites {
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
  std::optional<std::int32_t> SlotStar(const tools::GameRole&, std::int32_t) override {
    return std::nullopt;
  }
  bool SetSlotStar(tools::GameRole&, std::int32_t, std::int32_t, std::string*) override {
    return false;
  }
};

class JewelryModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("jewelry_module_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "data");
    WriteFile(root / "world" / "world.json", R"({"firstMap": 1, "newRole": {"level": 1}})");
    WriteFile(root / "world" / "tables" / "MapCfg.json", R"([
  {"id": 1, "type": 0, "ifMainMap": true, "accessLevel": 1, "bornX": 2, "bornZ": 3},
  {"id": 4, "type": 11, "ifMainMap": false, "accessLevel": 1, "bornX": 1, "bornZ": 2}])");
    WriteFile(root / "world" / "tables" / "RoleCfg.json", R"([{"id": 1, "gender": 1}])");
    WriteFile(root / "world" / "tables" / "Consts.json", R"({"MAP_CFG_ID_EQUIP_UPGRADE": 4})");
    // Two necklaces (levels 40 and 60) and an earring.
    WriteFile(root / "world" / "tables" / "JewelryCfg.json",
              R"([{"id": 700, "type": 7, "level": 40}, {"id": 701, "type": 7, "level": 60},
                  {"id": 800, "type": 8, "level": 40}])");
    // Stone 30 succeeds (80 %), 31 fails (30 %) losing 2 stars; two stones a try.
    std::string rows = "[";
    for (int star = 0; star < 6; ++star) {
      if (star > 0) rows += ",";
      rows += "{\"id\": " + std::to_string(10 + star) +
              ", \"itemCfgId\": 30, \"star\": " + std::to_string(star) +
              ", \"needItemNum\": 2, \"probability\": 8000},";
      rows += "{\"id\": " + std::to_string(20 + star) +
              ", \"itemCfgId\": 31, \"star\": " + std::to_string(star) +
              ", \"needItemNum\": 2, \"probability\": 3000, \"maxDegradeStar\": 2}";
    }
    WriteFile(root / "world" / "tables" / "JewelryUpgradeCfg.json", rows + "]");
    WriteFile(root / "world" / "jewelry.json",
              R"({"newRole": [{"jewelryCfgId": 700, "quality": 50, "star": 1},
                              {"jewelryCfgId": 701, "quality": 10},
                              {"jewelryCfgId": 999, "quality": 10}]})");
    core = std::make_unique<moduletest::StoredCore>(root / "world", root / "data");
    core->LoadWorld();
    modules.push_back(tools::MakeRoleModule());
    modules.push_back(tools::MakeJewelryModule());
    for (auto& m : modules) m->Install(*core);
    core->KeepsItems(items);
    core->MakeRole();
    c.id = 1;
    c.roleId = 10001;
  }
  void TearDown() override {
    modules.clear();
    core.reset();
    fs::remove_all(root);
  }
  // What a request sends, by class name.
  std::vector<std::string> Ask(const Net::Message& request) {
    core->sent.clear();
    core->Receive(c, request);
    std::vector<std::string> out;
    for (const auto& m : core->sent) out.push_back(m->className());
    return out;
  }
  template <class M>
  const M* Last() {
    for (auto it = core->sent.rbegin(); it != core->sent.rend(); ++it)
      if (const auto* m = dynamic_cast<const M*>(it->get())) return m;
    return nullptr;
  }

  fs::path root;
  std::unique_ptr<moduletest::StoredCore> core;
  std::vector<std::unique_ptr<tools::GameModule>> modules;
  GameConnection c;
  FakeItems items;
};

using V = std::vector<std::string>;

TEST_F(JewelryModuleTest, WearingOneTouchAndTakingOffTellTheWornSet) {
  // The new role wears piece 1 (the first necklace); 701 is piece 2; 999 has no row.
  COneWear wear;
  wear.jewelryType = 7;
  EXPECT_EQ(Ask(wear), (V{"jewelry::msg::SChangeEquipedJewelry", "jewelry::msg::SOneWear"}));
  ASSERT_NE(Last<SOneWear>(), nullptr);
  EXPECT_EQ(Last<SOneWear>()->result, SOneWear::Success);
  ASSERT_EQ(Last<SChangeEquipedJewelry>()->setEquipedJewelryInfos.size(), 1u);
  EXPECT_EQ(Last<SChangeEquipedJewelry>()->setEquipedJewelryInfos[0].instanceId, 2);
  // Nothing better is left.
  EXPECT_EQ(Ask(wear), V{"jewelry::msg::SOneWear"});
  EXPECT_EQ(Last<SOneWear>()->result, SOneWear::Defeat);
  CChangeJewelry change;
  change.jewelryType = 7;
  change.instanceId = 1;
  EXPECT_EQ(Ask(change),
            (V{"jewelry::msg::SChangeEquipedJewelry", "jewelry::msg::SChangeJewelry"}));
  change.jewelryType = 8;  // piece 1 is no earring
  EXPECT_EQ(Ask(change), V{});
  CUnequipJewelry off;
  off.jewelryType = 7;
  EXPECT_EQ(Ask(off), (V{"jewelry::msg::SChangeEquipedJewelry", "jewelry::msg::SUnequipJewelry"}));
  EXPECT_TRUE(Last<SChangeEquipedJewelry>()->setEquipedJewelryInfos.empty());
  EXPECT_EQ(Ask(off), V{});
}

TEST_F(JewelryModuleTest, IntensifyingOnTheUpgradeMapGoesByTheLikelierOutcome) {
  struct Case {
    const char* what;
    int stone, held, instanceId;
    bool onMap;
    int star;  // the star the answer tells; -1: refused
  };
  // Piece 1 starts at star 1.
  const Case cases[] = {
      {"a likely success", 30, 2, 1, true, 2},
      {"a likely failure loses 2 stars", 31, 2, 1, true, 0},
      {"too few stones", 30, 1, 1, true, -1},
      {"a piece not owned", 30, 2, 9, true, -1},
      {"off the upgrade map", 30, 2, 1, false, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    items.held = {{k.stone, k.held}};
    ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{k.onMap ? 4 : 1, 0, 0}));
    CIntensifyJewelry m;
    m.jewelryType = 7;
    m.instanceId = k.instanceId;
    m.itemCfgId = k.stone;
    const V sent = Ask(m);
    if (k.star < 0) {
      EXPECT_EQ(sent, V{});
      continue;
    }
    ASSERT_NE(Last<SIntensifyJewelry>(), nullptr);
    EXPECT_EQ(Last<SIntensifyJewelry>()->star, k.star);
    EXPECT_EQ(items.held[k.stone], 0);
  }
}

// The stones and the star they give are one write.
TEST_F(JewelryModuleTest, TheStonesAndTheStarAreOneWrite) {
  items.store = core.get();
  items.held = {{30, 2}};
  ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{4, 0, 0}));
  const auto show = [this] {
    std::string star;
    const nlohmann::json role = moduletest::WrittenRoleOf(*core, "u");
    for (const auto& piece : role.at("jewelry").at("owned"))
      if (piece.value("instanceId", 0) == 1) star = piece.at("star").dump();
    return "stones " + std::to_string(items.held[30]) + ", star " + star;
  };
  CIntensifyJewelry m;
  m.jewelryType = 7;
  m.instanceId = 1;
  m.itemCfgId = 30;
  EXPECT_EQ(moduletest::WritesOf(*core, show, [&] { Ask(m); }), V{"stones 0, star 2"});
}

TEST_F(JewelryModuleTest, EnteringTakesTheRoleToTheUpgradeMapAndLeavingBack) {
  ASSERT_TRUE(core->Places().MoveTo(*core->role, GamePlace{1, 5, 6}));
  EXPECT_EQ(Ask(CEnterIntensityJewelry{}),
            (V{"jewelry::msg::SEnterIntensityJewelry", "role::msg::SEnterMap"}));
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 4);
  EXPECT_EQ(Ask(CLeaveIntensityJewelry{}),
            (V{"jewelry::msg::SLeaveIntensityJewelry", "role::msg::SEnterMap"}));
  EXPECT_EQ(core->Places().PlaceOf(*core->role).mapCfgId, 1);
}

}  // namespace

}  // namespace jewelry_module_test
