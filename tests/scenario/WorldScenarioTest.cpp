// A returning player starts in the world: the game server keeps the account's role on the first
// map, the client holds the stored login, and the login notice says where the role stands. The
// login's lines take their turns, and a long tap while they are said is answered.

#include <string>

#include "Scenario.h"

namespace world_scenario_test {

namespace {

class WorldScenarioTest : public scenario::Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(WorldScenarioTest, AReturningPlayerStandsOnTheFirstMapAndHearsItsName) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));  // the login notice says where the role stands
  ASSERT_TRUE(Quit());
}

// The login's lines take their turns: the welcome, the rumour, the day's alert and the district's
// name are each heard whole, none refused and none cut by another (the alert and the name each
// wait for the pop-ups, so either may come first).
TEST_F(WorldScenarioTest, TheLoginsLinesAreEachHeardWholeInTurn) {
  const char* const lines[] = {"[speech:more] 你正在本地示例渠道游戏",
                               "[speech] 江湖传闻：青石镇来了一位神秘商人",
                               "[speech] 今日签到奖励尚未领取", "[speech:less] 集市"};
  for (const char* line : lines) {
    bool heard = false;
    for (const std::string& l : Client().Lines()) heard = heard || l.rfind(line, 0) == 0;
    if (!heard) ASSERT_TRUE(Hear(line)) << Transcripts();
  }
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  for (const std::string& l : Client().Lines())
    for (const char* cut : {"interrupts: 今日签到", "interrupts: 你正在本地",
                            "interrupts: 江湖传闻", "interrupts: 集市"})
      EXPECT_EQ(l.find(cut), std::string::npos) << Transcripts();
  ASSERT_TRUE(Quit());
}

// A long tap while the welcome is read opens the main menu at once: the welcome is a line the
// player did not ask for, so the menu's first line cuts it (it stays in the spoken history). The
// broadcast and the day's alert, which came with the welcome, are each said in their turn.
TEST_F(WorldScenarioTest, ALongTapDuringTheWelcomeOpensTheMainMenuAtOnce) {
  ASSERT_TRUE(Hear("[speech:more] 你正在本地示例渠道游戏")) << Transcripts();
  ASSERT_TRUE(GameLog("broadcast sent")) << Transcripts();
  ASSERT_TRUE(GameLog("[WelfareModule.TellSignIn]")) << Transcripts();
  Keys("l");
  ASSERT_TRUE(Hear("[speech] 主菜单")) << Transcripts();
  EXPECT_NE(Heard().find("interrupts: 你正在本地"), std::string::npos) << Transcripts();
  ASSERT_TRUE(PressUntil(scenario::key::Home, "[speech] 关闭所有界面")) << Transcripts();
  // Each comes in its turn, in the menu or after it.
  for (const char* held :
       {"[speech] 江湖传闻：青石镇来了一位神秘商人", "[speech] 今日签到奖励尚未领取"}) {
    bool heard = false;
    for (const std::string& line : Client().Lines()) heard = heard || line.rfind(held, 0) == 0;
    if (!heard) ASSERT_TRUE(Hear(held)) << Transcripts();
  }
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

// A walk by keys: the role stands a few steps west of the road to the bamboo grove; walking east
// brings it into the road's spot, whose hint is heard; a double tap speaks the spot's
// interaction and teleports the role to the second map, whose name is heard.
class WorldWalkScenarioTest : public scenario::Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 16.0f;
    setup.role.z = 0.0f;
    return setup;
  }
};

TEST_F(WorldWalkScenarioTest, WalkingIntoTheRoadsSpotHearsItsHintAndADoubleTapTeleports) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  // The role walks once the login notice has been read. Each press walks half a second (1.75
  // units): two presses that walk reach the spot's zone at x 18, a third stays inside it.
  ASSERT_TRUE(PressUntil("d", "[speech] 去竹林的路口")) << Transcripts();
  Keys(scenario::key::Enter);
  ASSERT_TRUE(Hear("[speech] 双击去竹林"));
  ASSERT_TRUE(GameLog("[WorldModule.Teleport] connection 1: spot 101 takes role 10001 to map 2"));
  ASSERT_TRUE(
      Hear("[speech] 来到青石镇竹林。"));  // the map notice, once the teleport gives the role back
  ASSERT_TRUE(GameLog("map 2 loaded"));
  ASSERT_TRUE(Quit());
}

}  // namespace world_scenario_test
