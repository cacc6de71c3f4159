// The activity names and summaries: the shown and spoken names of a row, the spoken summary by
// team mode with and without a reward (a blank reward is none), the how-to-play text of each
// code (the guide's introduction of its function; none for the bloody arena, the treasure-map
// loop and codes outside 2 to 30), and a type without a row; and the same answers through the
// hub as the other features ask.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/ActivityEnums.h"
#include "config/ActivityTables.h"
#include "config/TaskEnums.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/ActivityManager.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"

namespace activity_manager_test {

namespace {

using A = ActivityManager;

struct Guide : hub::IGuide {
  std::string GetIntro(int type) override { return "intro" + std::to_string(type); }
};

cfg::ActivityCfg Row(int type, int teamMode, std::string drop) {
  cfg::ActivityCfg r;
  r.activityType = type;
  r.name = "act" + std::to_string(type);
  r.time = "noon";
  r.teamMode = teamMode;
  r.drop = std::move(drop);
  return r;
}

}  // namespace

class ActivityManagerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    SetStrings({{A::ONEPLAYER, "alone"},
                {A::TEAM, "in a team"},
                {A::TEAM_OR_ONEPLAYER, "either"},
                {A::TIME, "time"},
                {A::DROP, "reward"}});
    cfg::ActivityCfg::Load(tools::TableWriter::Write(std::vector<cfg::ActivityCfg>{
        Row(18, 0, ""), Row(22, 1, "gold"), Row(11, 2, "  "), Row(3, 7, "silver")}));
    activities::InstallActivities();
  }
  void TearDown() override {
    cfg::ActivityCfg::Reset();
    PanelTest::TearDown();
  }
  const A& Mgr() { return A::Instance(); }
};

TEST_F(ActivityManagerTest, TheSummarySaysTheTeamModeTheTimeAndAnyReward) {
  struct Case {
    int type;
    std::string info;
  };
  const std::vector<Case> cases = {
      {18, "alone,time,noon,"},
      {22, "in a team,time,noon,reward,gold."},
      // A reward of blanks is none; a mode other than 0 and 1 is either.
      {11, "either,time,noon,"},
      {3, "either,time,noon,reward,silver."},
      {5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(Mgr().getInfo(c.type), c.info);
    EXPECT_EQ(hub::Activities().ActivityInfo(c.type), c.info);
  }
}

TEST_F(ActivityManagerTest, TheNamesAreTheRowsAndAnUnknownTypeHasNone) {
  EXPECT_EQ(Mgr().getActivityName(22), "act22");
  EXPECT_EQ(Mgr().getActivityTTSName(22), "act22");
  EXPECT_EQ(hub::Activities().ActivityName(18), "act18");
  EXPECT_EQ(hub::Activities().ActivityTTSName(18), "act18");
  EXPECT_EQ(Mgr().getActivityName(5), "");
  EXPECT_EQ(hub::Activities().ActivityTTSName(5), "");
}

TEST_F(ActivityManagerTest, HowToPlayIsTheGuidesIntroductionOfTheActivitysFunction) {
  testsupport::FakeProvider<hub::IGuide, Guide> guide;
  using F = cfg::FunctionExplainType;
  struct Case {
    int type, explain;  // explain 0: no text
  };
  const std::vector<Case> cases = {
      {2, F::houshanshiku},
      {8, F::biwudahui},
      {14, F::banghuihejiu},
      {16, F::bangzhan},
      {17, 0},
      {18, F::Boss},
      {19, 0},
      {22, F::tower},
      {28, F::SpouseFight},
      {30, F::NewTower},
      {1, 0},
      {31, 0},
      {-1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string want = c.explain == 0 ? "" : "intro" + std::to_string(c.explain);
    EXPECT_EQ(Mgr().getHowToPlay(c.type), want);
    EXPECT_EQ(hub::Activities().ActivityHowToPlay(c.type), want);
  }
  // Every code from 2 to 30 but the two without one has a text.
  int with = 0;
  for (int type = 2; type <= 30; ++type) with += A::HowToPlayExplainType(type) != 0 ? 1 : 0;
  EXPECT_EQ(with, 27);
}

}  // namespace activity_manager_test
