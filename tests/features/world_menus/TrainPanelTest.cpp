// The training panel on the fake speech engine against the scripted game server: the places
// the role's level allows, last of the table first, by pages of ten with the page spoken once
// after a turn, the introduction with the time left, the place a bar starts, the refusals of the
// panel, of the model and of the server (each spoken, the list usable again), the wait for the
// answer, the start that closes every panel, the swipes and an empty list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstancesTestEnv.h"
#include "common/TableWriter.h"
#include "config/MapTables.h"
#include "config/TaskEnums.h"
#include "features/world_menus/TrainPanel.h"
#include "shell/ClosedFunction.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

namespace instancestest {
namespace train_panel_test {

namespace {

using namespace mine::msg;
using engine::SwipeDirection;
using world_menus::MineMgr;
using world_menus::TrainPanel;
using P = TrainPanel;

// The name and the recommended combat both come from the id, so Bar can rebuild a place's spoken
// text from the id alone.
cfg::TrainCfg Place(int id, int levelLimit) {
  cfg::TrainCfg row;
  row.id = id;
  row.name = "place" + std::to_string(id);
  row.levelLimit = levelLimit;
  row.recommendCombat = id * 100;
  return row;
}

class TrainPanelTest : public InstancesTest {
 protected:
  void SetUp() override {
    InstancesTest::SetUp();
    BuildLayout("TrainPanel");
    // Must equal the id of the settings row below, since this constant selects the row.
    cfg::Consts::TRAIN_CONSTANT_CFG_ID = 1;
    cfg::Consts::LADDER_PER_PAGE = 10;
    cfg::TrainConstantCfg settings;
    settings.id = 1;
    // The refusal test uses exactly this value, so changing it here means changing that case too.
    settings.minEnterTime = 600;
    cfg::TrainConstantCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::TrainConstantCfg>{settings}));
    // Twelve places the role (level 30) may enter, in file order 1..12, and one above it.
    std::vector<cfg::TrainCfg> places;
    // With level limit equal to id, the role's level is also the number of places allowed: level 3
    // gives places 1 to 3, level 0 gives none.
    for (int id = 1; id <= 12; ++id) places.push_back(Place(id, id));
    places.push_back(Place(13, 99));
    cfg::TrainCfg::Load(tools::TableWriter::Write(places));
    // The number beside a text agrees with the expected lines: with 0 it is spoken bare, as
    // "t3014", and with 1 an argument follows, as in "t3013 12".
    Texts({{P::TTS_MENU_SELECT_PLACE, 1},
           {shell::kTextFunctionNotOpen, 0},
           {P::TTS_TIP_IN_TEAM, 1},
           {P::TTS_TIP_TIMEISNULL, 1},
           {P::TTS_TIP_TRAINPLACE_LEVEL, 1},
           {P::TTS_TIP_NO_TRAINPLACE, 0},
           {P::TTS_SURPLUS_TRAINPLACE_TIME, 0},
           {P::TTS_RECOMMEND_COMBAT, 1},
           {P::TTS_TIME_HOUR, 1},
           {P::TTS_TIME_MINUTE, 1},
           {P::TTS_CURRENT_NOT_OPEN, 0},
           {MineMgr::TTS_CANNOT_START_TRAIN_WHEN_IN_TEAM, 1},
           {ProjectUtils::TTS_CLOSE_PANEL, 0},
           {ProjectUtils::TTS_ALREADY_FIRST_PAGE, 0},
           {ProjectUtils::TTS_ALREADY_LAST_PAGE, 0},
           {ProjectUtils::TTS_PAGE, 1}});
    // 7260 = 2 * 3600 + 60, which Intro expects as hour 2 and minute 1. It is also above the
    // minimum of 600, so by default the panel does not refuse a start for lack of time.
    Time(7260);  // two hours and a minute
  }
  // Tables and constants are static and outlive the fixture, so they are put back here, including
  // a page size changed inside a test.
  void TearDown() override {
    cfg::TrainCfg::Reset();
    cfg::TrainConstantCfg::Reset();
    cfg::Consts::TRAIN_CONSTANT_CFG_ID = 0;
    cfg::Consts::LADDER_PER_PAGE = 0;
    InstancesTest::TearDown();
  }

  // The time left arrives as a server message, so it passes through the client's own handler
  // instead of being set directly.
  void Time(int seconds) {
    STrain m;
    m.leftTime = seconds;
    Deliver(m);
  }
  void Show() {
    ViewManager::GetInstance().ShowView("TrainPanel");
    Pump();
  }
  // The helpers and tests dereference this without a check, so use it only after Show, while the
  // panel is up.
  TrainPanel* Panel() { return ViewManager::GetInstance().GetView<TrainPanel>(); }
  bool Shown() { return ViewManager::GetInstance().IsShow<TrainPanel>(); }
  std::string Label(const char* path) {
    return Panel()->Owner().Find(path)->GetComponent<engine::ui::UILabel>()->text();
  }
  // A place's bar as spoken.
  static std::string Bar(int id) {
    // Holds for places 1 to 12 only, whose level limit equals their id; place 13 has limit 99.
    return "place" + std::to_string(id) + ",t3013 " + N(id) + ",t3021 " + N(id * 100);
  }
  // Fits only the 7260 seconds set in SetUp; a test that calls Time with another value cannot
  // compare against it.
  static std::string Intro() { return "t3007 act2s,t3017,t1560 " + N(2) + "t1561 " + N(1) + ",,"; }
  void Shown2ndPage() {
    Show();
    Said();
    Swipe(SwipeDirection::Left, 0.05f, 2);
    Said();
  }
};

TEST_F(TrainPanelTest, PlacesArePagedByTenLastFirstAndTheFirstBarOfPageTwoStartsPlaceTwo) {
  Show();
  EXPECT_EQ(Said(), (Lines{S(Intro() + "t79 " + N(1) + "," + Bar(12))}));
  EXPECT_EQ(Panel()->PageCount(), 2);
  Lines page0;
  for (int id = 12; id >= 3; --id) page0.push_back(Bar(id));
  EXPECT_EQ(Panel()->SpokenBars(), page0);
  EXPECT_EQ(Panel()->ShownBars()[0], "place12|t3013 12,t3021 1200");
  EXPECT_EQ(Label("m_info/info/txt_info"), "place12|t3013 12,t3021 1200\nt3017:t1560 2t1561 1");
  EXPECT_EQ(role->controller, (std::vector<bool>{false}));

  // The page tip counts from 1 but Page() from 0, so this turn leads to page 1, spoken as 2.
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Panel()->SpokenBars(), (Lines{Bar(2), Bar(1)}));
  EXPECT_EQ(Said(), (Lines{S("t79 " + N(2) + "," + Bar(2))}));
  // The first bar of the second page is the eleventh entry of the descending list, 12 - 10 = 2. An
  // index that ignored the page would send 12.
  DoubleTap();
  auto sent = server.Expect<CStartTrain>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->trainCfgId, 2);
  EXPECT_FALSE(Panel()->CanDouble());
}

TEST_F(TrainPanelTest, TheEndsOfTheListPlayTheirCuesAndASinglePageRepeatsTheTip) {
  Show();
  // Reading the spoken lines also empties them, so the next check sees only what the swipe caused.
  Said();
  Swipe(SwipeDirection::Right, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("t60")}));
  Swipe(SwipeDirection::Left, 0.05f, 2);
  Said();
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("t61")}));
  Swipe(SwipeDirection::Right, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 0);
  // Turning back speaks the page tip and the first bar without the introduction, which belongs to
  // opening the panel.
  EXPECT_EQ(Said(), (Lines{S("t79 " + N(1) + "," + Bar(12))}));
  Swipe(SwipeDirection::Up);
  // A level that allows three places: one page, no page tip, both turns repeat the tip.
  role->level = 3;
  Show();
  EXPECT_EQ(Said(), (Lines{S(Intro() + Bar(3))}));
  Swipe(SwipeDirection::Left, 0.05f, 2);
  Swipe(SwipeDirection::Right, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S(Bar(3)), S(Bar(3))}));
}

TEST_F(TrainPanelTest, ATeamOrTooLittleTimeIsRefusedByThePanel) {
  struct Case {
    int teamState;
    int seconds;
    std::string label, said;
  };
  // Each case can fail for one reason only: the first has plenty of time, the second has no team.
  // 600 equals minEnterTime, so the limit itself is already refused.
  const Case cases[] = {{hub::ITeam::TeamMember, 7260, "t3011 act2", "t3011 act2s"},
                        {hub::ITeam::NoTeam, 600, "t3012 act2", "t3012 act2s"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    team->state = c.teamState;
    Time(c.seconds);
    Show();
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    EXPECT_EQ(Label("m_info/info/txt_tip"), c.label);
    EXPECT_TRUE(Panel()->CanDouble());
    Swipe(SwipeDirection::Up);
  }
  // Both refusals happen before any request is sent.
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
}

TEST_F(TrainPanelTest, EveryRefusedStartIsSpokenAndGivesTheListBack) {
  // The model's own refusal: the function is closed, and not open yet is said.
  guide->closed = {cfg::Function::Train};
  Show();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("t2774")}));
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
  // Left closed, the function would stop the next double taps before a request reached the server.
  guide->closed.clear();

  struct Case {
    int result;
    Lines said;
  };
  const Case cases[] = {{SStartTrain::InTeam, {S("t3642 act2s")}}, {7, {S("t168")}}};
  // The panel is not reopened between rounds, so each double tap also proves that the refusal
  // before it left the list usable.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    DoubleTap();
    ASSERT_TRUE(server.Expect<CStartTrain>());
    // While the answer is awaited double taps and swipe ends do nothing.
    DoubleTap();
    Swipe(SwipeDirection::Up);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Said().empty());
    SStartTrain answer;
    answer.trainCfgId = 12;
    answer.result = c.result;
    Deliver(answer);
    EXPECT_EQ(Said(), c.said);
    EXPECT_TRUE(Panel()->CanDouble());
    // The refused answer names place 12, yet no training may be recorded from it.
    EXPECT_EQ(MineMgr::Instance().TrainCfgId(), 0);
  }
  // Expect has taken the one request of each round, so an empty list shows that the double tap
  // during the wait sent nothing.
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
}

TEST_F(TrainPanelTest, AStartClosesEveryPanelWithoutAWord) {
  Show();
  Said();
  DoubleTap();
  ASSERT_TRUE(server.Expect<CStartTrain>());
  // The result keeps its default, which counts as success.
  SStartTrain answer;
  answer.trainCfgId = 12;
  answer.leftTime = 7000;
  Deliver(answer);
  Pump(2);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(MineMgr::Instance().TrainCfgId(), 12);
  // Opening recorded false, so the last entry must be true once the panel has closed.
  EXPECT_EQ(role->controller.back(), true);
}

TEST_F(TrainPanelTest, AStartWithoutAnswerGivesTheListBackAfterTheWait) {
  Show();
  Said();
  DoubleTap();
  ASSERT_TRUE(server.Expect<CStartTrain>());
  // The two advances land half a second before and half a second after the limit, so both sides of
  // it are checked.
  Clock().Advance(TrainPanel::kStartReplySeconds - 0.5);
  Pump(1);
  EXPECT_FALSE(Panel()->CanDouble());
  Clock().Advance(1);
  Pump(2);
  EXPECT_TRUE(Panel()->CanDouble());
  // The introduction is spoken again, but without the page tip, although there are two pages.
  EXPECT_EQ(Said(), (Lines{S(Intro() + Bar(12))}));
}

TEST_F(TrainPanelTest, SwipesHideOrCloseAndASlowOneDoesNothing) {
  ExpectSwipesHideAndClose([this] { Show(); }, [this] { return Shown(); });
}

TEST_F(TrainPanelTest, ARoleBelowEveryPlaceHearsThatThereIsNone) {
  role->level = 0;
  Show();
  EXPECT_EQ(Said(), (Lines{S(Intro() + "t3014")}));
  EXPECT_EQ(Panel()->PageCount(), 0);
  // With no bars, both the double tap and the page turn must repeat the notice instead of reaching
  // for an entry.
  DoubleTap();
  Swipe(SwipeDirection::Left, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("t3014"), S("t3014")}));
  EXPECT_EQ(Sent(), std::vector<std::int32_t>{});
}

TEST_F(TrainPanelTest, OnePageSizeServesCountFillAndStart) {
  struct Case {
    int perPage;
    int pages;
    int lastPageFirst;  // the place the first bar of the last page starts
  };
  // Five per page splits twelve places into 12-8, 7-3 and 2-1. Sizes 0 and 40 both come out as
  // pages of ten: two pages, the last starting at 12 - 10 = 2.
  for (const Case& c : {Case{5, 3, 2}, Case{0, 2, 2}, Case{40, 2, 2}}) {
    SCOPED_TRACE(c.perPage);
    cfg::Consts::LADDER_PER_PAGE = c.perPage;
    Show();
    EXPECT_EQ(Panel()->PageCount(), c.pages);
    for (int i = 1; i < c.pages; ++i) Swipe(SwipeDirection::Left, 0.05f, 2);
    EXPECT_EQ(Panel()->SpokenBars()[0], Bar(c.lastPageFirst));
    DoubleTap();
    auto sent = server.Expect<CStartTrain>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->trainCfgId, c.lastPageFirst);
    // The refusal ends the wait. Without it the upward swipe would be ignored and the next case
    // would find the panel still open.
    SStartTrain refused;
    refused.result = 5;
    Deliver(refused);
    Swipe(SwipeDirection::Up);
    Said();
  }
}

}  // namespace

}  // namespace train_panel_test
}  // namespace instancestest
