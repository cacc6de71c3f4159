// A returning player whose role's map the client cannot enter: the local game server behind a
// proxy that rewrites the role's position at login to a map the tables lack, or to a battle
// map. The player hears that the map cannot be entered and is back on the login's server list,
// from which the next login, without the rewrite, enters the first map and its main menu opens.
// And a returning player whose role was left on a feature map (a tournament's venue, the hot
// spring, the arena) by a lost connection or a restarted server: the login finds it back in the
// town it came from, where the main menu opens.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "FrameProxy.h"
#include "Scenario.h"

namespace role_map_scenario_test {

namespace {

// role.msg SRolePosInfo (module 0x50): mapCfgId, x, z.
constexpr std::int32_t kSRolePosInfo = 0x500001;

class RoleMapScenarioTest : public scenario::Scenario,
                            public ::testing::WithParamInterface<std::int32_t> {
 protected:
  RoleMapScenarioTest() {
    proxy.SetUpstream([this] { return GamePort(); });
    // The first login's position only: the second one is the server's own.
    proxy.SetRewrite([this, map = GetParam()](std::int32_t type, std::vector<std::uint8_t>& body) {
      if (type == kSRolePosInfo && rewrite.exchange(false))
        scenario::FrameProxy::WriteInt(body, 0, map);
    });
  }

  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.mapEntered = false;
    // The client's servers are all the proxy.
    setup.serverList = std::regex_replace(
        scenario::ReadFile(std::filesystem::path(ACCOUNT_SERVICE_FILES) / "serverlist.xml"),
        std::regex(R"re(port="\d+")re"), "port=\"" + std::to_string(proxy.Port()) + "\"");
    return setup;
  }

  scenario::FrameProxy proxy;
  std::atomic<bool> rewrite{true};
};

TEST_P(RoleMapScenarioTest, ARoleOnAMapThatCannotBeEnteredIsToldAndBackOnTheServerList) {
  const std::string map = std::to_string(GetParam());
  ASSERT_TRUE(Hear("[speech:more] 角色所在的地图无法进入，已返回登录")) << Transcripts();
  ASSERT_TRUE(ClientLog(
      "[RoleMgr.RoleMapNotEntered] the role's map cannot be entered, mapCfgId=" + map + ": "))
      << Transcripts();
  EXPECT_EQ(proxy.Rewritten(), 1);
  // The login road again: its notice, then the server list, where a double tap logs in; the
  // server's own position is the first map, where the main menu opens.
  ASSERT_TRUE(Hear("[speech] 欢迎来到本地测试服务器")) << Transcripts();
  Keys(scenario::key::Enter);
  ASSERT_TRUE(Hear("[speech] 全部服务器")) << Transcripts();
  Keys(scenario::key::Enter);
  ASSERT_TRUE(GameLog("map 1 loaded")) << Transcripts();
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(Quit());
}

// A map the client's tables lack; the mountain road, a battle map.
INSTANTIATE_TEST_SUITE_P(Maps, RoleMapScenarioTest, ::testing::Values(999, 3));

// A returning player whose role the last connection (or a restarted server) left on a feature
// map that only the feature's own stay kept it on: the login finds it back in the town it came
// from, where the main menu opens.
struct LeftOn {
  int mapCfgId;
  const char* section;  // the feature's record of where the role stood before it entered
};
void PrintTo(const LeftOn& on, std::ostream* out) {
  *out << "map " << on.mapCfgId;
}

class FeatureMapLoginScenarioTest : public scenario::Scenario,
                                    public ::testing::WithParamInterface<LeftOn> {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    // The map loaded is the town's, not the one the role was stored on.
    setup.mapEntered = false;
    setup.role.mapCfgId = GetParam().mapCfgId;
    setup.role.x = 0;
    setup.role.z = 0;
    setup.role.sections =
        std::string(R"(, ")") + GetParam().section + R"(": {"mapCfgId": 1, "x": 2.5, "z": -4})";
    return setup;
  }
};

TEST_P(FeatureMapLoginScenarioTest, TheLoginTakesTheRoleBackToTheTownItCameFrom) {
  // The login has been logged whole before the fixture returned.
  const std::string back =
      "[FeatureMaps.ReturnAtLogin] connection 1: role 10001 has no stay on "
      "map " +
      std::to_string(GetParam().mapCfgId) + " any more; back on map 1";
  const auto& lines = GameServer().Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(back) != std::string::npos;
  })) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 1 loaded")) << Transcripts();
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(Quit());
}

// The two tournaments' venues, which no request leaves; the hot spring; the arena.
INSTANTIATE_TEST_SUITE_P(Maps, FeatureMapLoginScenarioTest,
                         ::testing::Values(LeftOn{37, "tournamentReturn"},
                                           LeftOn{11, "couplesReturn"}, LeftOn{26, "springReturn"},
                                           LeftOn{20, "arenaReturn"}),
                         [](const ::testing::TestParamInfo<LeftOn>& info) {
                           return "Map" + std::to_string(info.param.mapCfgId);
                         });

}  // namespace

}  // namespace role_map_scenario_test
