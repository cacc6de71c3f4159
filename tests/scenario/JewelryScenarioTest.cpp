// The jewelry by ear: a returning player whose role has reached the level where the jewelry
// opens owns two necklaces, the copper one worn and the jade one waiting. From the main menu's
// improvement category the jewelry panel changes the necklace for the jade one (the game server
// answers, the change is heard); its intensify entry then lists the jade necklace as worn and
// takes it to the upgrade map, where the strengthening stone is chosen and confirmed by a
// second double tap; the game server takes the stone and raises the star (the likelier
// outcome), the new star is heard and the stone's entry tells one stone less and the next
// star's chance. A swipe up leaves the map and gives back the jewelry panel, where the necklace
// is listed with its new star and bonus.

#include <string>

#include "Scenario.h"

namespace jewelry_scenario_test {

namespace {

using namespace scenario;

class JewelryScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 33;
    return setup;
  }
};

TEST_F(JewelryScenarioTest, TheJadeNecklaceIsWornAndIntensifiedByEar) {
  ASSERT_TRUE(Hear("你现在位于青石镇"));
  ASSERT_TRUE(OpenMenu("[speech] 提升", "[speech] 提升:综合", 10)) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 饰品", 10)) << Transcripts();
  Keys(key::Enter);

  // The change: the panel's first entry, the necklace kind, its actions up to the change; the
  // one necklace not worn is offered with its quality, bonus and star.
  ASSERT_TRUE(Hear("[speech] 更换首饰,")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 项链")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 查看属性")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 更换", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 玉项链，一级，品质五，玄攻十四,强化零星")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[JewelryModule.ChangeJewelry] connection 1: done")) << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 更换成功", "[speech] 更换"})) << Transcripts();

  // Back to the first menu and on to the intensify entry: the worn piece is now the jade one.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 项链")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 更换首饰,")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 强化首饰,", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 项链")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 已穿戴，玉项链，一级，品质五，玄攻十四，继承玄攻零,强化零星"))
      << Transcripts();

  // On the upgrade map: the stone, its count and chance; the first double tap asks for the
  // second, which the game server answers.
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[JewelryModule.EnterIntensity] connection 1: done")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 强化石,拥有五个,成功率百分之八十,失败不降星,双击强化"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 需要一个强化石,再次双击强化")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ItemsModule.Take] connection 1: role 10001 gives up 1 kinds of items"))
      << Transcripts();
  ASSERT_TRUE(GameLog("[JewelryModule.Intensify] connection 1: done")) << Transcripts();
  ASSERT_TRUE(Hear("强化成功，现在一星")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 强化石,拥有四个,成功率百分之六十,失败不降星,双击强化"))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();

  // Off the map: the jewelry panel's first menu again; the worn necklace is listed with its new
  // star and the bonus of that star's row.
  Keys(key::Back);
  ASSERT_TRUE(GameLog("[JewelryModule.LeaveIntensity] connection 1: done")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 更换首饰,")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 强化首饰,", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 项链")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 已穿戴，玉项链，一级，品质五，玄攻二十一，继承玄攻零,强化一星"))
      << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace jewelry_scenario_test
