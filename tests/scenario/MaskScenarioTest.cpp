// The masks and medals by ear: a returning role of a level at which both functions are open
// opens the main menu and its role panel. The mask entry lists the sample's masks with their
// states, the first mask's actions tell its effect, and wearing it is answered by the game
// server (which stores it): the panel says so and the list names the mask worn. The medal entry
// offers the medals to exchange for: the one medal its category shows is described with its
// finished condition and its exchanges left, is exchanged (the game server gives one) and is
// listed again with one exchange less, and the medals held name it.

#include <chrono>
#include <string>

#include "Scenario.h"

namespace mask_scenario_test {

namespace {

using namespace scenario;

class MaskScenarioTest : public Scenario {
 protected:
  // The masks and medals open at level 30 (world.json functionLevels).
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 30;
    return setup;
  }

  // From the first map: the main menu's role category opens the role panel, whose entries
  // are walked to the one named.
  ::testing::AssertionResult OpenRoleEntry(int rights, const char* entry) {
    if (auto here = Hear("你现在位于青石镇"); !here) return here;
    if (auto menu = PressUntil("l", "[speech] 主菜单"); !menu) return menu;
    Keys(key::Right);
    if (auto role = Hear("[speech] 角色"); !role) return role;
    Keys(key::Enter);
    if (auto panel = Hear("[speech] 角色菜单角色属性"); !panel) return panel;
    for (int i = 0; i < rights; ++i) Keys(key::Right);
    return Hear(std::string("[speech] ") + entry);
  }

  // Out of the panel opened from the role panel, and out of the role panel to the main menu.
  ::testing::AssertionResult BackToTheMainMenu() {
    Keys(key::Back);
    if (auto role = Hear("[speech] 角色菜单角色属性"); !role) return role;
    Keys(key::Back);
    return Hear("[speech] 主菜单");
  }
};

TEST_F(MaskScenarioTest, TheMaskPanelTellsTheMasksAndWearsTheActivatedOne) {
  // The role panel's entries: attributes, level, medals, sworn brothers, masks.
  ASSERT_TRUE(OpenRoleEntry(4, "面具")) << Transcripts();
  Keys(key::Enter);
  // The masks of the table with their states (the sample role has the first activated), then
  // the explanation.
  ASSERT_TRUE(Hear("[speech] 青铜面具,已激活")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 寻宝面具,未激活")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 面具说明")) << Transcripts();
  Keys(key::Left);
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 青铜面具,已激活")) << Transcripts();

  // Its actions: an activated mask's first adds time; its effect is told.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 增加面具时间")) << Transcripts();
  for (int i = 0; i < 3; ++i) Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 面具效果")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 生命增加一百，物攻增加二十")) << Transcripts();

  // Wearing it: the server wears it and says so.
  Keys(key::Left);
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 佩戴面具")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MaskModule.Equip] connection 1: mask 1: result 3")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 佩戴成功")) << Transcripts();

  // Back to the list: the mask is worn.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 青铜面具,已佩戴")) << Transcripts();
  ASSERT_TRUE(BackToTheMainMenu()) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(MaskScenarioTest, TheMedalPanelDescribesTheMedalAndExchangesForOne) {
  // The role panel's entries: attributes, level, medals.
  ASSERT_TRUE(OpenRoleEntry(2, "勋章")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 可兑换勋章")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 江湖勋章")) << Transcripts();
  Keys(key::Enter);
  // The category's one shown medal: its condition finished (as the server told), its bonuses,
  // three exchanges left.
  ASSERT_TRUE(Hear("[speech] 侠义勋章，可兑换，条件完成十次战斗，进度十，")) << Transcripts();
  EXPECT_NE(Heard().find("剩余兑换次数三"), std::string::npos) << Heard();

  // The exchange: the server gives one, the panel says so and lists the medal again.
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[MaskModule.Exchange] connection 1: medal 1 by role 10001: result 0"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 兑换成功")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 侠义勋章，可兑换，")) << Transcripts();
  EXPECT_NE(Heard().find("剩余兑换次数二"), std::string::npos) << Heard();

  // Up to the top menu; the medals held name it.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 江湖勋章")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 可兑换勋章")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 我的勋章")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 侠义勋章，行侠仗义的证明，数量一")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 我的勋章")) << Transcripts();
  ASSERT_TRUE(BackToTheMainMenu()) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace mask_scenario_test
