// The panel of the activities not open today on the fake speech engine: nothing to list said and
// the panel hidden, the list in the table's order (no sorting by state), the grid of five cells
// and the sixth of the faction fight and of the cannibal contest, the level and the days of the
// week (Sunday said as such) spoken after their labels, what opens a closed function (the level
// it needs, else the activity's explanation), and a cell without an action saying its line again.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ActivityEnums.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/ActivityManager.h"
#include "features/activities/ActivityNoOpenPanel.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "net/RoleMsg.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace activity_no_open_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = ActivityNoOpenPanel;
using Cell = ActivityNoOpenPanel::CaoZuoMenu;
using T = cfg::ActivityType;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct Role : hub::IRole {
  int Level() override { return 10; }
};
// Whether the guide answers that the activities' functions are open.
bool gFunctionOpen = true;
struct Guide : hub::IGuide {
  bool IsGuiding() override { return false; }
  bool IsFunctionOpen(int) override { return gFunctionOpen; }
  std::string GetIntro(int) override { return "opens after the boss"; }
};

cfg::ActivityCfg Row(int type, std::string weekTime, int levelLimit = 0) {
  cfg::ActivityCfg r;
  r.activityType = type;
  r.name = "act" + std::to_string(type);
  r.weekTime = std::move(weekTime);
  r.levelLimit = levelLimit;
  return r;
}

class ActivityNoOpenPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    activities::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "ActivityNoOpenPanel.json",
                                           dir / "package", &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    SetStrings({{P::TTS_NO_OPEN_MENU, "closed today:"},
                {P::TTS_NOT_ACTIVITY, "all open"},
                {P::TTS_EXPLAIN, "about"},
                {P::TTS_HOWTOPLAY, "how"},
                {P::TTS_NOTOPEN, "function"},
                {P::TTS_NOTLEVEL, "level"},
                {P::TTS_NOTWEEK, "days"},
                {P::TTS_NEED_LEVEL, "need {0}"},
                {P::TTS_OPEN_TIME, "open on"},
                {P::TTS_ZHOU, " day {0}"},
                {P::TTS_ZHOU_RI, " sunday"},
                {P::TTS_FACTIONFIGHT, "bets"},
                {P::TTS_CANNIBALFORMULA, "formulas"},
                {P::TTS_FUNCTION_OPENED, "opened"}});
    gFunctionOpen = true;
    role.emplace();
    guide.emplace();
    activities::InstallActivities();
    ActivityManager::Instance().Init();
    role::msg::SDayOfWeek day;
    day.dayOfWeek = 2;
    role::msg::SDayOfWeek::handler.Raise(day);
  }
  void TearDown() override {
    guide.reset();
    role.reset();
    cfg::ActivityCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  static void Table(const std::vector<cfg::ActivityCfg>& rows) {
    cfg::ActivityCfg::Load(tools::TableWriter::Write(rows));
  }
  void Show() {
    ViewManager::GetInstance().ShowView("ActivityNoOpenPanel", -1, {});
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  static std::string N(int n) { return Utils::GetNumberTTSText(n); }

  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, Guide>> guide;
};

}  // namespace

TEST_F(ActivityNoOpenPanelTest, WithEveryActivityListedItSaysSoAndHides) {
  Table({Row(T::KeJu, "2")});
  Show();
  EXPECT_EQ(Said(), (Lines{S("all open")}));
  FinishSpeech();
  EXPECT_FALSE(Shown());
}

TEST_F(ActivityNoOpenPanelTest, TheGridTellsTheLevelAndTheDaysOfAClosedActivity) {
  // Listed today: 6. Not: 16 (level), 2 and 21 (day), in the table's order.
  Table({Row(T::ShiRenGu, "1,3,0"), Row(T::KeJu, "2"), Row(T::BangPaiLianSai, "2", 40),
         Row(T::HouShanShiKu, "5")});
  Show();
  EXPECT_EQ(Panel()->Activities(),
            (std::vector<int>{T::ShiRenGu, T::BangPaiLianSai, T::HouShanShiKu}));
  EXPECT_EQ(Said(), (Lines{S("closed today:act21")}));
  DoubleTap();
  EXPECT_EQ(Panel()->Cells(),
            (std::vector<Cell>{Cell::Explain, Cell::HowToPlay, Cell::NotOpen, Cell::NotLevel,
                               Cell::NotWeek, Cell::CannibalFormula}));
  Said();
  Swipe(D::Right);
  Swipe(D::Right);
  Swipe(D::Right);
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("how,opens after the boss"), S("function,opened"), S("level,need " + N(0)),
                           S("days,open on day " + N(1) + " day " + N(3) + " sunday")}));
  // Back to the list; the faction fight has six cells, the last its bets.
  Swipe(D::Up);
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->Cells().size(), 6u);
  EXPECT_EQ(Panel()->Cells().back(), Cell::FactionBet);
  Swipe(D::Up);
  Swipe(D::Right);
  Swipe(D::Right);
  DoubleTap();
  EXPECT_EQ(Panel()->Cells().size(), 5u);
}

TEST_F(ActivityNoOpenPanelTest, AListOpenedAgainNamesItselfAgain) {
  Table({Row(T::ShiRenGu, "1,3,0"), Row(T::HouShanShiKu, "5")});
  Show();
  EXPECT_EQ(Said(), (Lines{S("closed today:act21")}));
  // The walk leaves the list's name behind, then the panel closes.
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("act2")}));
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  Show();
  EXPECT_EQ(Said(), (Lines{S("closed today:act21")}));
}

TEST_F(ActivityNoOpenPanelTest, TheFunctionCellSaysWhatOpensTheActivity) {
  // The role is at level 10.
  struct Case {
    bool open;
    int levelLimit;
    std::string spoken;
  };
  const std::vector<Case> cases = {
      {true, 1, "function,opened"},
      {false, 11, "function,need " + N(11)},
      // At the level: the activity's own explanation says what else opens it.
      {false, 10, "function,opens after the boss"},
  };
  for (const Case& c : cases) {
    gFunctionOpen = c.open;
    // Closed by its day, so it is listed whether or not its function is open.
    Table({Row(T::ShiRenGu, "5", c.levelLimit)});
    Show();
    DoubleTap();
    Swipe(D::Right);
    Said();
    Swipe(D::Right);
    EXPECT_EQ(Said(), (Lines{S(c.spoken)})) << c.levelLimit;
    // The cell has nothing to do: a double tap says its line again.
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S(c.spoken)})) << c.levelLimit;
    Panel()->Hide();
    Pump();
  }
}

TEST_F(ActivityNoOpenPanelTest, TheDaysOfTheWeekAreSpokenInTheirOrder) {
  SetStrings({{P::TTS_OPEN_TIME, "on"}, {P::TTS_ZHOU, " {0}"}, {P::TTS_ZHOU_RI, " sun"}});
  struct Case {
    std::string weekTime, spoken;
  };
  const std::vector<Case> cases = {
      {"1,3,0", "on " + N(1) + " " + N(3) + " sun"},
      {"0", "on sun"},
      {"6,5", "on " + N(6) + " " + N(5)},
      // Days written without commas are still one a digit, never one number.
      {"0123456", "on sun " + N(1) + " " + N(2) + " " + N(3) + " " + N(4) + " " + N(5) + " " + N(6)},
      {"1, 3", "on " + N(1) + " " + N(3)},
  };
  for (const Case& c : cases) EXPECT_EQ(P::WeekDays(c.weekTime), c.spoken) << c.weekTime;
}

}  // namespace activity_no_open_panel_test
