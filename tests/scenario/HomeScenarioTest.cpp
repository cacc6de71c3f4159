// The home's rooms by ear: a returning player standing in its study, with a decoration, trap
// items and writing materials in the bag, long-taps for the room panel, places the decoration
// and upgrades it, answers the room's event, then at the production spot starts a short run,
// sets two traps and, once the run has ripened on the game server's clock, harvests it.

#include <string>

#include "Scenario.h"

namespace {

using namespace scenario;

class HomeScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.mapCfgId = 22;  // the study, a room of the home
    setup.role.x = 0;
    setup.role.z = 0;
    setup.role.sections = R"(, "items": {"items": {"30601": 1, "30602": 5, "30603": 3}})";
    return setup;
  }
};

TEST_F(HomeScenarioTest, AReturningRoleFurnishesItsRoomAnswersItsEventAndHarvests) {
  ASSERT_TRUE(GameLog("[HomeModule.Entered] connection 1: home map, room 1")) << Transcripts();
  // The room panel on the base screen's long tap.
  ASSERT_TRUE(PressUntil("l", "[speech] 摆放装饰")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你的装饰位置,位置一,衣架位置，还没有摆放装饰，双击摆放"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("檀木衣架,类型衣架,品质二,摆在房间里的衣架，能让伙伴更强")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Equip] connection 1: decoration 30601 at 0: result 0"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 装饰摆放成功",
                    "[speech] 你的装饰位置,位置一,衣架位置，摆着我的檀木衣架，二，一级"}))
      << Transcripts();

  // Its details name the buddies' gain; the upgrade its cost and what it adds.
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] 选择操作,装饰信息,檀木衣架，二，一级，最高五级，法术伤害减免提升百分之五"))
      << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 升级装饰,当前一级，升级需要,木材一百，法术伤害减免提升百分之三"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Upgrade] connection 1: position 0: result 0, level 2"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 装饰升级成功", "摆着我的檀木衣架，二，二级"})) << Transcripts();

  // The room's event, answered with its first option.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 摆放装饰")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 伙伴互动")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("林月在书房里打翻了砚台,,进行中")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 选择互动方式,帮忙收拾")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Answer] connection 1: event 1 option 0: result 0"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 砚台收拾好了，林月很开心:", "[speech] 伙伴互动"})) << Transcripts();
  Keys(key::Back);

  // The production spot, where the role stands: a run of ten seconds, then two traps.
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 双击打开生产", "[speech] 生产选择生产时长"})) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] 选择生产时长,十秒,需要笔墨一份，生产十秒，每小时三千六百珍宝，共产出十珍宝"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Produce] connection 1: room 1: result 0")) << Transcripts();
  // The menu again once the result has been said (ripe already on a slow machine).
  ASSERT_TRUE(Hear({"[speech] 开始生产，时长十秒", "[speech] 生产"})) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 设置陷阱，房间里有零个陷阱，双击增加陷阱")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 左右滑动选择陷阱数量,设置一个陷阱")) << Transcripts();
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 设置二个陷阱，消耗二个捕兽夹，双击确认")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Traps] connection 1: room 1 holds 2")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 成功设置二个陷阱，房间里现有二个陷阱", "[speech] 生产"}))
      << Transcripts();

  // Ripe on the server's clock: the spot again, and the harvest.
  ASSERT_TRUE(GameLog("[HomeModule.Ripen] connection 1: room 1 ripe, 10")) << Transcripts();
  Keys(key::Back);
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear({"[speech] 双击打开生产", "[speech] 生产完成，共产出十珍宝，剩余十珍宝，双击收获"}))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[HomeModule.Harvest] connection 1: room 1: result 0, 10")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 收获成功，获得十珍宝")) << Transcripts();
}

}  // namespace
