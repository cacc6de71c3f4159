// The local game server's world-level module: on the sample world's tables the login tells the
// sample's world level, a row the client's table has, ending the coming Monday at midnight in
// the server's zone (UTC+8) and sent in the zone's form, across the turns of a day and a week;
// nothing in a world without the table or with no row in it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/game_server/GameCore.h"
#include "net/RoleMsg.h"
#include "tools/ModuleTestCore.h"

namespace tools {
std::unique_ptr<GameModule> MakeWorldLevelModule();
}

namespace world_level_module_test {

namespace {

namespace fs = std::filesystem;

// The ids of the sample's WorldLevelCfg rows.
std::vector<int> SampleRowIds() {
  std::ifstream in(fs::path(SAMPLE_WORLD_DIR) / "tables" / "WorldLevelCfg.json");
  std::vector<int> ids;
  if (!in) return ids;
  for (const auto& row : nlohmann::json::parse(in)) ids.push_back(row.at("id").get<int>());
  return ids;
}

class WorldLevelModuleTest : public moduletest::ModuleFixture {
 protected:
  void Install(const std::string& table) {
    root = moduletest::TestFolder("world_level_module_");
    fs::create_directories(root / "data");
    const fs::path world = root / "world";
    fs::create_directories(world);
    // The sample's tables, with its world level's table replaced ("none": taken out).
    fs::copy(fs::path(SAMPLE_WORLD_DIR) / "tables", world / "tables", fs::copy_options::recursive);
    if (table == "none")
      fs::remove(world / "tables" / "WorldLevelCfg.json");
    else if (!table.empty())
      moduletest::WriteFile(world / "tables" / "WorldLevelCfg.json", table);
    moduletest::WriteFile(world / "world.json", R"({"firstMap": 1, "serverId": 1})");
    InstallModules(world, {&tools::MakeWorldLevelModule});
  }
  const std::vector<std::shared_ptr<Net::Message>>& Login() {
    core->sent.clear();
    core->RoleLoggedIn(c, *core->RoleOf(c));
    return core->sent;
  }
};

TEST_F(WorldLevelModuleTest, TheLoginTellsTheSamplesWorldLevelUntilTheComingMondayInTheZone) {
  Install("");
  const std::vector<int> ids = SampleRowIds();
  ASSERT_FALSE(ids.empty()) << "the sample world has no world level";
  struct Case {
    double unixSeconds;
    std::int64_t endUnix;  // the coming Monday 00:00 in UTC+8, in Unix seconds
  };
  // 5 January 1970 was a Monday: its midnight in the zone is 4 January 16:00 UTC.
  constexpr std::int64_t kMonday = 4 * 86400 - 8 * 3600;
  const std::vector<Case> cases = {
      {0, kMonday},                            // a Thursday
      {kMonday - 1, kMonday},                  // the Sunday's last second in the zone
      {kMonday, kMonday + 7 * 86400},          // the Monday itself: the next one
      {kMonday + 86400, kMonday + 7 * 86400},  // a Tuesday
      // Friday 2 January 2027, 09:00 UTC: Monday 4 January 2027, 00:00 in the zone.
      {1798880400, 1798992000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.unixSeconds);
    now = k.unixSeconds;
    const auto& sent = Login();
    ASSERT_EQ(sent.size(), 1u);
    const auto* level = moduletest::Find<role::msg::SWorldLevel>(sent);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->worldLevelCfgId, ids.front());
    // Sent in the zone's form: the client takes the eight hours off.
    EXPECT_EQ(level->endTime, k.endUnix + 8 * 3600);
    EXPECT_GT(level->endTime - 8 * 3600, static_cast<std::int64_t>(k.unixSeconds));
    EXPECT_EQ(level->exp, 0);
  }
}

TEST_F(WorldLevelModuleTest, TheFirstRowIsTheWorldLevel) {
  Install(R"([{"id": 7, "level": 40, "timeCfgId": 0, "silverRatio": 1, "maxSilver": 2},
              {"id": 3, "level": 30, "timeCfgId": 0, "silverRatio": 1, "maxSilver": 2}])");
  const auto* level = moduletest::Find<role::msg::SWorldLevel>(Login());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->worldLevelCfgId, 3);
}

TEST_F(WorldLevelModuleTest, AWorldWithoutAWorldLevelTellsNone) {
  for (const char* table : {"none", "[]", "{}"}) {
    SCOPED_TRACE(table);
    Install(table);
    EXPECT_TRUE(Login().empty());
    TearDown();
  }
}

}  // namespace

}  // namespace world_level_module_test
