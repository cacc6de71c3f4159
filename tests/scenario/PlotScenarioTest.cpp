// Plots by ear. The plot test scene: the client runs --plot-test on the sample plot, with no
// login and no server; the plot, which has no map, plays in the empty scene: its two phases'
// lines are spoken in their order and its end is announced "Plot finished". The game: a role
// of the first school stands beside old Zheng with his task finished (its battle won); his
// menu offers it first, its end dialogue hands it in and the reward is spoken; the server then
// asks for the sample plot, which leaves the world, plays its lines whole and in order and is
// reported; once the server has accepted its end the role is back on its map, whose name is not
// announced this once.

#include <cstddef>
#include <string>

#include "Scenario.h"

namespace plot_scenario_test {

namespace {

using namespace scenario;

// The sample plot's lines, one per phase.
constexpr const char* kFirstLine = "[speech] 夜色中，一匹快马从左边奔来";
constexpr const char* kSecondLine = "[speech] 马蹄声远去，林中笛声忽近忽远";

class PlotTestScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    return {.start = Start::Later,
            .services = false,
            .clientArgs = {"--headless", "--plot-test", "1", "--plot-role", "2"}};
  }
};

TEST_F(PlotTestScenarioTest, TheSamplePlotPlaysInTheEmptySceneAndItsEndIsAnnounced) {
  Launch();
  ASSERT_TRUE(Hear({kFirstLine, kSecondLine, "Plot finished"})) << Transcripts();
  ASSERT_TRUE(Quit());
  ASSERT_TRUE(Hear("plot test at \"done\"")) << Transcripts();
}

class PlotScenarioTest : public Scenario {
 protected:
  Setup Scene() const override {
    Setup setup{.start = Start::World};
    setup.role.x = 5.0f;
    setup.role.z = -2.0f;
    setup.role.menPai = 1;
    // Old Zheng's task is held and finished: its sparring match is won.
    setup.role.sections =
        R"(, "tasks": {"tasks": {"101": {"state": 2, "taskLoopCfgId": 0, "taskLoopIndex": 0,)"
        R"( "acceptedAt": 1, "kills": {}, "battleWon": true}}, "loops": {}, "handedIn": []})";
    return setup;
  }
};

TEST_F(PlotScenarioTest, TheFirstTaskHandedInPlaysTheSamplePlot) {
  ASSERT_TRUE(Hear("你现在位于青石镇")) << Transcripts();
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 与老郑交谈中")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 任务：山贼之患，已完成")) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(Hear({"[speech] 山贼被你打跑了", "[speech] 完成任务：山贼之患"})) << Transcripts();
  Keys(key::Enter);
  ASSERT_TRUE(GameLog("task 101 handed in by role 10001")) << Transcripts();
  ASSERT_TRUE(GameLog("plot 1 after task 101 for role 10001")) << Transcripts();
  ASSERT_TRUE(Hear("[speech] 任务山贼之患完成，获得,五十银子,一颗经验丹。")) << Transcripts();
  ASSERT_TRUE(Hear({kFirstLine, kSecondLine})) << Transcripts();
  // Each line is heard whole: the second phase's waits for the first's end.
  EXPECT_EQ(Heard().find("(interrupts:"), std::string::npos) << Transcripts();
  ASSERT_TRUE(GameLog("plot 1 heard by role 10001")) << Transcripts();
  // Back on the role's map beside old Zheng; the map's name is not announced this time.
  ASSERT_TRUE(GameLog("[RoleModule.EnteredMap] connection 1: map 1 loaded")) << Transcripts();
  ASSERT_TRUE(PressUntil(key::Enter, "[speech] 与老郑交谈中")) << Transcripts();
  const std::string heard = Client().Transcript();
  std::size_t notices = 0;
  for (std::size_t at = heard.find("你现在位于青石镇"); at != std::string::npos;
       at = heard.find("你现在位于青石镇", at + 1))
    ++notices;
  EXPECT_EQ(notices, 1u) << Transcripts();
  // The plot ends with its last line: what the map says on the way back does not cut it.
  EXPECT_EQ(heard.find("(interrupts: 马蹄声远去"), std::string::npos) << Transcripts();
  ASSERT_TRUE(Quit());
}

}  // namespace

}  // namespace plot_scenario_test
