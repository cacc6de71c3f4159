// Out of the home by ear: a returning role in the town goes by the main menu into its study,
// leaves the room for the main room and leaves the home, and stands in the town again, where a
// new login finds it too.

#include <algorithm>
#include <string>

#include "Scenario.h"

namespace home_leave_scenario_test {

namespace {

using namespace scenario;

class HomeLeaveScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(HomeLeaveScenarioTest, ARoleThatLeavesTheHomesRoomsByKeysStandsInTheTownAfterANewLogin) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  // The home menu's room list, its study entered.
  ASSERT_TRUE(OpenMenu("[speech] 提升", "[speech] 提升:综合")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 家园")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 家园菜单，信息")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 房间列表")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 房间列表:书房")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("进入房间")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 22 loaded")) << Transcripts();

  // The room left for the main room, the main room left for the town.
  ASSERT_TRUE(PressUntil("l", "[speech] 摆放装饰")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 离开房间")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("来到青石镇正堂。")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 21 loaded")) << Transcripts();
  ASSERT_TRUE(PressUntil("l", "[speech] 家园菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 离开家园")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("确定离开家园吗？双击确认，上滑返回")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 1 loaded")) << Transcripts();
  // The town loads while the panels close; it is named once they are closed.
  ASSERT_TRUE(Hear("来到青石镇。")) << Transcripts();

  // A new login finds the role in the town.
  ASSERT_TRUE(QuitByKeys()) << Transcripts();
  ASSERT_TRUE(EnterWorld()) << Transcripts();
  const auto& lines = GameServer().Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("[RoleModule.LoginRole] connection 2: role 10001 on map 1 at (2.5, -4)") !=
           std::string::npos;
  })) << Transcripts();
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace home_leave_scenario_test
