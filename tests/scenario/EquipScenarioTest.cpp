// The equipment screen by ear: a role of level 5 (the gems open there) opens the main menu's
// improvement category and its equipment screen. The first menu says that a better piece waits
// in the bag; a double tap puts it on: the game server changes it, the blade is named with its
// quality, the change is said to have succeeded and the rise of the combat power is heard. On
// the gem menu the normal gems are offered, the blade's slot tells its two free places, and its
// offer of the red agate is taken twice: each embedding is answered by the game server, spoken
// with the change of combat power, and the offer comes back, the second time as the raise to
// level 2 that needs three more agates. A swipe up tells the slot with its two agates.

#include <string>

#include "Scenario.h"

namespace equip_scenario_test {

namespace {

using namespace scenario;

class EquipScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 5;
    return setup;
  }

  // From the first map: the main menu, its improvement category, the equipment screen.
  ::testing::AssertionResult OpenTheEquipment() {
    if (auto heard = Hear("你现在位于青石镇"); !heard) return heard;
    if (auto menu = PressUntil("l", "[speech] 主菜单"); !menu) return menu;
    const char* steps[][2] = {{key::Right, "[speech] 角色"},
                              {key::Right, "[speech] 提升"},
                              {key::Enter, "[speech] 提升:综合"},
                              {key::Right, "[speech] 背包"},
                              {key::Right, "[speech] 装备"}};
    for (const auto& [k, line] : steps) {
      Keys(k);
      if (auto heard = Hear(line); !heard) return heard;
    }
    Keys(key::Enter);
    return Hear("[speech] 装备菜单,更换装备,背包里有更好的装备，双击更换");
  }
};

TEST_F(EquipScenarioTest, TheBetterBladeIsPutOnAndTwoGemsAreEmbeddedByEar) {
  ASSERT_TRUE(OpenTheEquipment()) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ItemsModule.AutoChange] connection 1: role 10001 put on 1 pieces"))
      << Transcripts();
  ASSERT_TRUE(Hear({"[speech] 精钢刀,资质:六,更换装备成功,战力提升三十",
                    "[speech] 装备菜单,更换装备,背包里没有更好的装备"}))
      << Transcripts();

  // The gem menu: the normal gems can be embedded; the blade's slot has two free places.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 彩石宝玉", 5)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 彩石,当前有可以镶嵌或升级的")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] 装备列表,精钢刀,当前有可以镶嵌或升级的,彩石增加属性:"
           "零外功攻击,零内功攻击,剩余二个彩石空位,"))
      << Transcripts();
  Keys(key::Enter);
  const std::string offer =
      "[speech] 镶嵌红玛瑙，外功攻击增加十五,内功攻击增加十五，需要一颗，数量足够,双击镶嵌";
  ASSERT_TRUE(Hear(offer)) << Transcripts();

  // Two embeddings, each into a free place; the offer comes back after each. The rise heard is
  // the game server's total less the client's own sum of the role's values, which the sample
  // server's simple combat rule does not match, so its figure is not checked here.
  for (const char* left : {"1 left", "0 left"}) {
    Keys(key::Enter);
    ASSERT_TRUE(GameLog(std::string("[ItemsModule.Embed] connection 1: embedding of gem 50001: "
                                    "into a free place, ") +
                        left))
        << Transcripts();
    ASSERT_TRUE(Hear("[speech] 红玛瑙镶嵌成功,战力提升")) << Transcripts();
    if (std::string(left) == "1 left") {
      ASSERT_TRUE(Hear(offer)) << Transcripts();
    }
  }
  ASSERT_TRUE(
      Hear("[speech] 红玛瑙升到二级，外功攻击增加二十,内功攻击增加二十，"
           "需要三颗，还差三颗,双击查看获取途径"))
      << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 装备列表,精钢刀,")) << Transcripts();
  EXPECT_NE(Heard().find("二颗一级红玛瑙"), std::string::npos) << Heard();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace equip_scenario_test
