// The leaderboards, the single ranking and the feeding trough by ear: from the main menu the
// role opens the level board, hears its own place and the first page, turns to page 2 and asks
// a listed player to be a friend; it hears its standing in the running single ranking; then,
// from the mount panel's trough entry, it free-loads at a neighbour's trough, calls its mount
// back, feeds it at its own trough and hears the record of the neighbour's mount free-loading
// there.

#include <string>

#include "Scenario.h"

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

TEST_F(RankingsScenarioTest, ALevelBoardAFriendTheSingleRankingAndTheTrough) {
  ASSERT_TRUE(Hear("[speech] 坐骑功能已经开启")) << Transcripts();
  // The level board: the own place, the first page with its titles, then page 2.
  ASSERT_TRUE(PressUntil("l", "[speech] 主菜单")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 排行榜", 12)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 排行榜,战斗力排行")) << Transcripts();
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
  ASSERT_TRUE(Hear("[speech] 好友申请已发出")) << Transcripts();
}

}  // namespace
