// The server election by ear against the local game server: from the main menu's running
// activities the player opens the election and hears its description, walks into the ranking,
// pages on to the second page, whose first candidate is ranked eleventh, votes for it with a
// vote ticket from the bag and hears the new total with the reward; the candidate's slogan,
// which the sample's address does not serve, is said to have failed and the candidate's menu
// comes back.

#include <string>

#include "Scenario.h"

namespace election_scenario_test {

namespace {

using namespace scenario;

class ElectionScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.sections = R"(, "items": {"items": {"30831": 2}})";
    return setup;
  }
};

TEST_F(ElectionScenarioTest, ThePlayerPagesToTheEleventhCandidateVotesAndHearsTheNewTotal) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(OpenMenu("[speech] 运营活动", "[speech] 运营活动:活动公告")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 七日评选", 8)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 七日评选评选说明：七天之内")) << Transcripts();
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 候选人排名", 1)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("[ElectionModule.Rank] connection 1: page 0, 10 candidates"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 慕容雪，第一名，共一百二十票，你还没有为他投票")) << Transcripts();
  Keys(key::PageDown);
  ASSERT_TRUE(GameLog("[ElectionModule.Rank] connection 1: page 1, 2 candidates")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 陆青衫，第十一名，共二十票，你还没有为他投票")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear("[speech] 候选人陆青衫：投一张选票，得一票，背包里有二个")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(
      GameLog("[ElectionModule.Vote] connection 1: role 10001 gives 1 votes to 20111, now 21"))
      << Transcripts();
  ASSERT_TRUE(Hear("[speech] 你为陆青衫投了一票，现在共二十一票，获得")) << Transcripts();
  // Once the answer is heard the candidate's menu is back, and repeated after a quiet while.
  ASSERT_TRUE(Hear("[speech] 候选人陆青衫：投一张选票")) << Transcripts();
  // The slogan: the sample's address serves none, which is said, and the menu is back.
  ASSERT_TRUE(StepUntil(key::Right, "[speech] 候选人宣言", 4)) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 宣言未能播放", "[speech] 候选人陆青衫：候选人宣言"}))
      << Transcripts();
  EXPECT_TRUE(NothingRefused()) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace election_scenario_test
