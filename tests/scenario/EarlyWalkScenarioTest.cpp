// A walk the player begins while the role is still held on the way into the world (the login
// notice being read, the beginner guide's last lines): the walking key's presses, one a frame
// so that they are one touch, go on past the moment the role is the player's again, and the
// role walks from then on. Where it stands is read from the game server's stored role once the
// client has quit.

#include <nlohmann/json.hpp>
#include <string>

#include "Scenario.h"

namespace early_walk_scenario_test {

namespace {

using namespace scenario;

// Presses of the key one a frame for twenty seconds: longer than the role is held for.
std::string PressesForTwentySeconds(char key) {
  return std::string(600, key);
}

class EarlyWalkScenario : public Scenario {
 protected:
  // The stored place of the role after the client has quit: its map and z.
  ::testing::AssertionResult QuitAndWalkedSouthOf(float z) {
    if (auto quit = Quit(); !quit) return quit;
    if (auto ended = GameLog("ended"); !ended) return ended;
    const auto stored = nlohmann::json::parse(ReadFile(GameData() / "accounts.json"), nullptr,
                                              false);
    if (stored.is_discarded()) return ::testing::AssertionFailure() << "no stored accounts";
    for (const auto& account : stored.value("accounts", nlohmann::json::array())) {
      const auto& role = account.value("role", nlohmann::json::object());
      if (!role.contains("z")) continue;
      const float stood = role.value("z", 0.f);
      if (role.value("mapCfgId", 0) == 1 && stood < z) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << "the role stands at z " << stood << " on map "
                                           << role.value("mapCfgId", 0);
    }
    return ::testing::AssertionFailure() << "no stored role";
  }
};

class ReturningRoleWalkScenarioTest : public EarlyWalkScenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(ReturningRoleWalkScenarioTest, AWalkBegunWhileTheLoginNoticeIsReadWalksOnceItEnds) {
  // The notice holds the role while it is read.
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  Keys(PressesForTwentySeconds('s'));
  // Past the mountain road's spot, 6 m south of the market.
  EXPECT_TRUE(QuitAndWalkedSouthOf(-10)) << Transcripts();
}

class NewRoleWalkScenarioTest : public EarlyWalkScenario {};

TEST_F(NewRoleWalkScenarioTest, AWalkBegunAsTheBeginnerGuideEndsWalksOnceItHasEnded) {
  for (const char* stage : {"欢迎来到声音的江湖", "单指左右滑动选择", "现在设置语速", "介绍结束"}) {
    ASSERT_TRUE(Hear(stage));
    Keys(key::Enter);
  }
  ASSERT_TRUE(LoginByMailbox());
  for (const char* stage :
       {"欢迎来到本地测试服务器", "全部服务器。", "左右滑动选择性别", "左右滑动换一个随机名字", "创建角色吗"}) {
    ASSERT_TRUE(Hear(stage));
    Keys(key::Enter);
  }
  ASSERT_TRUE(Hear("[speech] 欢迎来到江湖。单指向右滑动"));
  ASSERT_TRUE(PressUntil(key::Right, "[speech] 很好")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 双击屏幕，可以确认所选的一项"));
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 新手引导结束")) << Transcripts();
  Keys(PressesForTwentySeconds('s'));
  EXPECT_TRUE(QuitAndWalkedSouthOf(-10)) << Transcripts();
}

}  // namespace

}  // namespace early_walk_scenario_test
