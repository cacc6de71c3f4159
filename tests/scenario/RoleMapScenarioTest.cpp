// A returning player whose role's map the client cannot enter: the local game server behind a
// proxy that rewrites the role's position at login to a map the tables lack, or to a battle
// map. The player hears that the map cannot be entered and is back on the login's server list,
// from which the next login, without the rewrite, enters the first map and its main menu opens.

#include <atomic>
#include <cstdint>
#include <filesystem>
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

}  // namespace

}  // namespace role_map_scenario_test
