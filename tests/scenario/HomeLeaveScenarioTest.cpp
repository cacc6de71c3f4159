// Out of the home by ear: a returning role in the town goes by the main menu into its study,
// leaves the room for the main room and leaves the home, and stands in the town again, where a
// new login finds it too. Each map is named before its spots are: the study's desk, where the
// role stands, is not said before the study's name, nor on the way out to the main room.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "Scenario.h"

namespace home_leave_scenario_test {

namespace {

using namespace scenario;

class HomeLeaveScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
  // The spoken lines from line `from` on, up to the first that holds `until` (without it).
  std::vector<std::string> SaidBefore(std::size_t from, std::string_view until) {
    std::vector<std::string> said;
    const std::vector<std::string>& lines = Client().Lines();
    for (std::size_t at = from; at < lines.size(); ++at) {
      if (lines[at].find(until) != std::string::npos) break;
      if (lines[at].rfind("[speech", 0) == 0) said.push_back(lines[at]);
    }
    return said;
  }
  static bool Names(const std::vector<std::string>& said, std::string_view text) {
    return std::any_of(said.begin(), said.end(), [text](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }
  static constexpr std::string_view kDesk = "[speech] 书案";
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
  const std::size_t entering = Client().Lines().size();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 22 loaded")) << Transcripts();
  // The study is named first; the desk the role stands at comes after its name.
  ASSERT_TRUE(Hear("来到青石镇书房。")) << Transcripts();
  EXPECT_FALSE(Names(SaidBefore(entering, "来到青石镇书房。"), kDesk)) << Transcripts();
  ASSERT_TRUE(Hear(kDesk)) << Transcripts();

  // The room left for the main room, the main room left for the town.
  ASSERT_TRUE(PressUntil("l", "[speech] 摆放装饰")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 离开房间")) << Transcripts();
  const std::size_t leaving = Client().Lines().size();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("来到青石镇正堂。")) << Transcripts();
  // The study's desk is not said on the way out.
  EXPECT_FALSE(Names(SaidBefore(leaving, "来到青石镇正堂。"), kDesk)) << Transcripts();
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
