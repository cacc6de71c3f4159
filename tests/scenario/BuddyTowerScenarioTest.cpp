// The buddy tower by ear: a role of level 10 owning the sample's first buddy joins the tower from
// the activity calendar, which opens its top menu; the challenge tells the floor and gives the
// battle menu. The buddy is placed at the first position, floor 1 is entered without a buff
// (confirmed by a second double tap), the battle module plays the floor's battle, it is won, and
// after the battle the base screen opens the tower panel again, which now offers the second floor.
//
// A name given to --open-panel that is no panel is said as a fault, and the client goes on.

#include <string>
#include <vector>

#include "Scenario.h"

namespace buddy_tower_scenario_test {

namespace {

using namespace scenario;

class BuddyTowerScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 10;
    return setup;
  }
};

TEST_F(BuddyTowerScenarioTest, TheTowerJoinedFromTheCalendarClimbsOneFloor) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  // The tower has no state of the day: it comes last in the calendar.
  ASSERT_TRUE(JoinFromCalendar("伙伴塔,")) << Transcripts();
  // The top menu: the challenge tells the floor and gives the battle menu.
  ASSERT_TRUE(Hear("[speech] 开始挑战,")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 伙伴塔商店,", 1)) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Left, "[speech] 开始挑战,", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 当前是第一层", "[speech] 进入第一层战斗,"})) << Transcripts();

  // The fighting buddies: the first position is empty, the owned buddy is placed there.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 设置出战伙伴,", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 位置一，没有伙伴,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一页林月，一级，剩余生命一千，战斗力")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[BuddiesModule.AddBattleBuddy] connection 1: buddy 101 at position 1"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 设置出战伙伴成功", "[speech] 位置一，林月，剩余生命一千，战斗力"}))
      << Transcripts();

  // Floor 1 without a buff: the warning, and a second double tap enters all the same.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 进入第一层战斗,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[BuddiesModule.PreEnterTower] connection 1: floor 1 answered 2"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 本层还没有选择加成，双击继续进入战斗，上滑返回")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      GameLog("[BuddiesModule.Fight] connection 1: role 10001 fights floor 1 in battle 1201"))
      << Transcripts();

  // The battle: the tower's turn menu starts with the activation, a double tap takes it, the
  // target is the floor's guard, another double tap strikes; two blows fell it.
  ASSERT_TRUE(Hear({"[speech] 伙伴塔的守卫拦住了去路。", "[speech] 战斗开始"})) << Transcripts();
  struct Round {
    const char* number;
    const char* target;
    std::vector<std::string> damage;
  };
  const Round rounds[] = {
      {"一", "黑风寨主,生命九十", {"四十五", "二十五"}},
      {"二", "黑风寨主,生命四十五", {"四十五"}},
  };
  for (const Round& round : rounds) {
    ASSERT_TRUE(Hear({std::string("[speech] 第") + round.number + "回合", "[speech] 激活"}))
        << Transcripts();
    Keys(key::Enter);
    ASSERT_TRUE(Hear(std::string("[speech] 请选择目标：") + round.target)) << Transcripts();
    Keys(key::Enter);
    for (const std::string& d : round.damage) ASSERT_TRUE(Hear("[speech] " + d)) << Transcripts();
  }
  ASSERT_TRUE(GameLog("[BattleModule.Finish] connection 1: battle 1 won in round 2"))
      << Transcripts();
  ASSERT_TRUE(GameLog("[BuddiesModule.BattleWon] connection 1: role 10001 climbs to floor 2"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 战斗胜利")) << Transcripts();
  ASSERT_TRUE(GameLog("[BattleModule.BroadFinished] connection 1: battle 1 left")) << Transcripts();

  // Back on the map the panel is opened again at the next floor.
  ASSERT_TRUE(Hear("[speech] 进入第二层战斗,")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

class UnknownPanelScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.clientArgs = {"--headless", "--open-panel", "NoSuchPanel"};
    return setup;
  }
};

TEST_F(UnknownPanelScenarioTest, ANameThatIsNoPanelIsSaidAndTheGameGoesOn) {
  ASSERT_TRUE(Hear("[speech:host] 没有这个面板：NoSuchPanel")) << Transcripts();
  // The world is played as before: the main menu opens.
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace buddy_tower_scenario_test
