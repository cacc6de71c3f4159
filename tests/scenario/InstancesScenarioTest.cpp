// The chapters and training by ear. A role beside the sect master in the town hears his chapter
// offered with its level, and the chapter refused for want of a team (the game server has told
// the entries left at the login, so the refusal is the team's). A role beside the cave guard
// opens the training places, hears them with the time left, starts at the first place heard
// (the last of the table), arrives on the training map, long-taps for the instance menu and
// leaves by its exit and confirmation, back to the town.

#include <string>

#include "Scenario.h"

namespace instances_scenario_test {

namespace {

using namespace scenario;

class InstancesScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = x;
    setup.role.z = z;
    return setup;
  }
  float x = 30.0f;
  float z = 28.5f;
};

class TrainingScenarioTest : public InstancesScenarioTest {
 protected:
  TrainingScenarioTest() { z = -28.5f; }
};

TEST_F(InstancesScenarioTest, TheChapterIsOfferedAndRefusedForWantOfATeam) {
  ASSERT_TRUE(Hear("[speech] 这里有掌门，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  // The chapter's entry names its level's limit and recommended combat power.
  ASSERT_TRUE(Hear({"[speech] 与掌门交谈中", "[speech] 开宗大典，需要等级一，推荐战斗力一百"}))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 请先组队")) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(TrainingScenarioTest, TrainingIsStartedHeardOnItsMapAndLeftByTheInstanceMenu) {
  ASSERT_TRUE(Hear("[speech] 这里有石窟守卫，双击屏幕与其交谈")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 与石窟守卫交谈中", "[speech] 修炼"})) << Transcripts();
  Keys(key::Enter);
  // The places in reverse table order, the first with the introduction and the time left.
  ASSERT_TRUE(Hear("的修炼地点,剩余修炼时间,二小时,寒潭,等级要求一级,推荐战力三百"))
      << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 后山石窟,等级要求一级,推荐战力一百")) << Transcripts();
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 寒潭,等级要求一级,推荐战力三百")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[InstancesModule.StartTrain] connection 1: the role trains at place 2"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 来到青石镇修炼场。")) << Transcripts();
  // The training map's menu has one entry, the exit, which names the place.
  ASSERT_TRUE(PressUntil("l", "[speech] 副本菜单，退出,确认退出寒潭")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 确认退出副本，双击确认，上滑取消")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[InstancesModule.GoOut] connection 1: the role leaves place 2"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 来到青石镇。", "[speech] 这里有石窟守卫，双击屏幕与其交谈"}))
      << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace instances_scenario_test
