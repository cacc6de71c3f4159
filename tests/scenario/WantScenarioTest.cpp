// The ways to get a thing by ear: a returning player on the first map opens the shortcut hub
// with the two-finger double tap, hears its title and walks its cells to the ways-to-get entry,
// opens it, hears the kinds of things it can want, picks silver and hears where silver is had.
// The sample's new role has the shop (function 33) open from level 1 and the market (function
// 29, the trade) only from level 25: at level 1 silver is had in the shop alone.

#include <string>

#include "Scenario.h"

namespace want_scenario_test {

namespace {

using namespace scenario;

class WantScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(WantScenarioTest, TheShortcutHubLeadsToTheWaysToGetSilver) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  // The role is held while the login notice speaks: the tap opens nothing until then.
  ASSERT_TRUE(PressUntil("t", "[speech] 快捷菜单主线任务导航。")) << Transcripts();
  // The cells in order, each spoken as the selection reaches it.
  for (const char* cell : {"[speech] 日常任务。", "[speech] 聊天。", "[speech] 获取途径。"})
    ASSERT_TRUE(StepUntil(key::Right, cell, 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 我想要，经验")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 银两", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 商店")) << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

// Home closes the ways as it closes every panel: the shortcuts' two-finger double tap that
// follows opens the shortcuts, not the way chosen (the bag).
TEST_F(WantScenarioTest, HomeClosesTheWaysAndTheShortcutsOpenAfter) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(PressUntil("t", "[speech] 快捷菜单主线任务导航。")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 获取途径。", 6)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 我想要，经验")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 铜钱", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 背包")) << Transcripts();
  Keys(key::Home);
  ASSERT_TRUE(Hear("[speech] 关闭所有界面")) << Transcripts();
  ASSERT_TRUE(PressUntil("t", "[speech] 快捷菜单主线任务导航。")) << Transcripts();
  EXPECT_EQ(Client().Transcript().find("可使用道具"), std::string::npos) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace want_scenario_test
