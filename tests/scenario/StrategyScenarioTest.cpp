// The strategy articles by ear: a player on the first map opens the main menu's help category,
// which is the strategy panel. Its top menu offers the strategy; the categories follow, the first
// without sub-categories lists its articles, each read out whole with its name, the next one by a
// step; back on the categories, the martial arts category offers its two sub-categories, and the
// first reads its article.

#include "Scenario.h"

namespace strategy_scenario_test {

namespace {

using namespace scenario;

class StrategyScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(StrategyScenarioTest, TheHelpCategoryReadsTheArticlesByCategoryAndSubCategory) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(
      OpenMenu("[speech] 帮助", "[speech] 攻略菜单，左右滑动选择，双击进入，上滑返回。攻略,", 15))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 攻略分类，左右滑动选择，双指滑动翻页，双击进入，上滑返回。新手入门"))
      << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] "
           "新手入门的攻略，左右滑动收听，双指滑动翻页，上滑返回。如何移动,"
           "在地图中向上下左右滑动屏幕，角色便向相应方向行走。"))
      << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 如何对话,走到人物身边后双击屏幕，即可与其对话。")) << Transcripts();

  // Back to the categories, on to the one with sub-categories and its first article.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 攻略分类")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 武学", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 武学，左右滑动选择，双击进入，上滑返回。门派武学")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      Hear("[speech] 门派武学的攻略，左右滑动收听，双指滑动翻页，上滑返回。"
           "学习门派武学,拜入门派后，可在门派中向师父学习本门武学。"))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace strategy_scenario_test
