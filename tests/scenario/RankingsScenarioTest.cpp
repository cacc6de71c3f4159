// The leaderboards and the feeding trough by ear: from the main menu the role opens the level
// board, hears its own place and the first page with its titles, turns to page 2 and asks a
// listed player to be a friend; then, from the mount panel's trough entry, it feeds its mount at
// its first trough, drives away the neighbour's mount that free-loads there, and hears the
// records of both. The exam board says the own place and lists the quiz's leaderboard; the
// single ranking of the running activities says the own standing before its first page and
// its reward bands.

#include <string>

#include "Scenario.h"

namespace rankings_scenario_test {

namespace {

using namespace scenario;

class RankingsScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.level = 30;
    setup.role.sections = R"(, "mounts": {"announce": true})";
    return setup;
  }
};

TEST_F(RankingsScenarioTest, ALevelBoardAFriendAndTheTroughAreHeard) {
  ASSERT_TRUE(Hear("[speech] 坐骑功能已经开启")) << Transcripts();
  // The level board: the own place, the first page with its titles, then page 2.
  ASSERT_TRUE(OpenMenu("[speech] 排行榜", "[speech] 排行榜,战斗力排行")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 等级排行")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 你的排名是第十三名，", "第一页,第一名,天下第一|云中鹤"}))
      << Transcripts();
  Keys(key::PageDown);
  ASSERT_TRUE(Hear("[speech] 第二页,第十一名,王怜花")) << Transcripts();
  // A listed player asked to be a friend.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 查看信息")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 加为好友")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 好友申请已发出", "[speech] 加为好友"})) << Transcripts();

  // The trough from the mount panel: the owned mount fed, the neighbour's free-loader driven
  // away, and the records of both.
  Keys(key::Home);
  ASSERT_TRUE(OpenTrough()) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 一号食槽，空闲")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 白马，生产进度零，双击喂养")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 一个草药")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 喂养成功")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 一号食槽，白马正在进食，有坐骑在蹭饭")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("青鬃马已蹭饭")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 驱赶")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 驱赶成功")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 一号食槽，白马正在进食")) << Transcripts();
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 喂养坐骑")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 互动记录", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("你赶走了一服的燕南的青鬃马")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("一服的燕南的青鬃马正在你的食槽蹭饭")) << Transcripts();
}

TEST_F(RankingsScenarioTest, TheExamBoardSaysTheOwnPlaceAndListsTheQuizLeaders) {
  ASSERT_TRUE(Hear("[speech] 坐骑功能已经开启")) << Transcripts();
  ASSERT_TRUE(OpenMenu("[speech] 排行榜", "[speech] 排行榜,战斗力排行")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Left, "[speech] 科举排行", 3)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 乡试排行")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 我的排名")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 你的排名是第十二名")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 查看排名")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一页,第一名,对手1，得分五十五")) << Transcripts();
  ASSERT_TRUE(Quit());
}

TEST_F(RankingsScenarioTest, TheSingleRankingSaysTheStandingAndItsRewardBands) {
  ASSERT_TRUE(Hear("[speech] 坐骑功能已经开启")) << Transcripts();
  ASSERT_TRUE(OpenMenu("[speech] 运营活动", "[speech] 运营活动:活动公告")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 单人排行")) << Transcripts();
  // The double tap opens the entry that was said.
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 经验榜,进行中")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 经验排行榜,你当前排名十三,经验为:")) << Transcripts();
  ASSERT_TRUE(Hear("第一页,第一名,云中鹤")) << Transcripts();
  // The explanation lists the ranking's reward bands.
  Keys(key::Back);
  ASSERT_TRUE(Hear("[speech] 经验榜,进行中")) << Transcripts();
  Keys(key::Left);
  ASSERT_TRUE(Hear("[speech] 排行说明")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 经验,按总经验排名")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 第一到三名,奖励,")) << Transcripts();
  Keys(key::Right);
  ASSERT_TRUE(Hear("[speech] 第四到二十名,奖励,")) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace rankings_scenario_test
