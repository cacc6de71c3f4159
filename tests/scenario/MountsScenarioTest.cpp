// The mounts by ear: a role for whom the mount function opens hears the open-function notice and
// the mount notice; from the role panel it opens the mounts, hears the sample mounts, feeds its
// white horse three herbs and hears the level rise, rides it, wears the saddle from the bag on the
// first slot, washes the saddle and keeps the new properties. At the feeding trough a role with
// a record whose reward waits collects it, collects again, hears that it was taken already and
// is back at the trough's first menu, which it leaves with a swipe up.

#include <string>

#include "Scenario.h"

namespace mounts_scenario_test {

namespace {

using namespace scenario;

class MountsScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    // The stored section that asks the game server to open the mount function at the login.
    setup.role.sections = R"(, "mounts": {"announce": true})";
    return setup;
  }
};

TEST_F(MountsScenarioTest, ARoleHearsTheNoticeFeedsRidesWearsWashesAndKeeps) {
  ASSERT_TRUE(Hear({"[speech] 新功能开启：坐骑功能开启了", "[speech] 坐骑功能已经开启"}))
      << Transcripts();

  // The role panel's mount entry asks for the mounts and opens their panel on the reply.
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 角色")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 角色菜单角色属性")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 坐骑", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MountsModule.")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 查看坐骑")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一页")) << Transcripts();
  ASSERT_TRUE(Hear("白马，")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 坐骑属性")) << Transcripts();

  // Three herbs of fifty experience each: the horse rises to level two with fifty to spare.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 坐骑升级", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 草药")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 使用一个")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 使用三个", 2)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MountsModule.Feed] connection 1: m1 level 2")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 白马获得五十点经验，坐骑升到了二级")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 坐骑属性")) << Transcripts();

  // Riding.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 骑乘", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MountsModule.Ride] connection 1: m1 status 0")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 骑乘成功")) << Transcripts();
  // The operations are back once that is said: the ride cell now gets off.
  ASSERT_TRUE(Hear("[speech] 下马")) << Transcripts();

  // The saddle from the bag on the first slot.
  ASSERT_TRUE(StepUntil(key::Left, "[speech] 坐骑装备", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一个装备位,未穿戴装备")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 请选择要穿戴的装备，", "铁马鞍"})) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MountsModule.Wear] connection 1: e1 at 1")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 穿戴成功")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 第一个装备位,铁马鞍")) << Transcripts();

  // Its wash, and the new properties kept.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 查看固定属性")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 洗练装备", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 洗练，消耗")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 洗练成功")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 保留新属性", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MountsModule.Keep] connection 1: e1 kept")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 保存成功")) << Transcripts();
}

class MountTroughScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    // One record of the trough whose reward has not been taken.
    setup.role.sections = R"(, "mounts": {"announce": true},)"
                          R"( "trough": {"records": [{"recording_seq_id": "r1",)"
                          R"( "recording_type": 1, "target_mounts_cfg_id": 2}]})";
    return setup;
  }
};

TEST_F(MountTroughScenarioTest, CollectingTwiceHearsTheRewardTakenAndComesBackToTheMenu) {
  ASSERT_TRUE(Hear("[speech] 坐骑功能已经开启")) << Transcripts();
  ASSERT_TRUE(OpenTrough()) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 收取粪便", 5)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 你获得了一个草药", "[speech] 收取粪便"})) << Transcripts();
  // Again: every reward is taken; the notice is heard, then the menu's entry.
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("every reward taken already: error 102")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 奖励已经领取", "[speech] 收取粪便"})) << Transcripts();
  // And the swipe up leaves the trough for the mount panel.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 查看坐骑")) << Transcripts();
}

}  // namespace

}  // namespace mounts_scenario_test
