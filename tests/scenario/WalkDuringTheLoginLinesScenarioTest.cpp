// A returning role that walks while the login's lines are still read (the rumour, the sign-in
// notice) hears the spot or NPC it reaches: the hint answers the player's walk, and a line he
// did not ask for gives way to it (it stays in the spoken history); a double tap beside the NPC
// then acts at once.

#include <string>

#include "Scenario.h"

namespace walk_during_the_login_lines_scenario_test {

namespace {

using namespace scenario;

class WalkDuringTheLoginLinesScenarioTest : public Scenario {
 protected:
  Setup Scene() const override { return {.start = Start::World}; }
};

TEST_F(WalkDuringTheLoginLinesScenarioTest,
       ASpotWalkedThroughWhileTheLoginsLinesAreReadSaysItsHint) {
  // The welcome holds the role; the rumour and the sign-in notice that follow do not.
  ASSERT_TRUE(Hear("江湖传闻"));
  // One walk (a press a frame) south from the market, through the mountain road's spot 6 m
  // away and well past it, while those lines are still read.
  Keys(std::string(100, 's'));
  ASSERT_TRUE(Hear("[speech] 山路口，有山贼拦路")) << Transcripts();
  EXPECT_NE(Heard().find("(interrupts: "), std::string::npos) << Transcripts();
}

TEST_F(WalkDuringTheLoginLinesScenarioTest,
       AnNpcWalkedToWhileTheLoginsLinesAreReadIsHeardAndAnswers) {
  ASSERT_TRUE(Hear("江湖传闻"));
  Keys("d");  // old Zheng stands a step east of the market
  ASSERT_TRUE(Hear("[speech] 这里有老郑")) << Transcripts();
  EXPECT_NE(Heard().find("(interrupts: 江湖传闻"), std::string::npos) << Transcripts();
  // The sign-in notice still waits its turn: the double tap is not held back by it.
  Keys(key::Enter);
  EXPECT_TRUE(Hear("[speech] 与老郑交谈中")) << Transcripts();
}

}  // namespace

}  // namespace walk_during_the_login_lines_scenario_test
