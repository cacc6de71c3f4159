// The task-boss panel on the fake speech engine: the information grid with the boss entry last
// and the double taps that do nothing, the finish counts opening the boss list, its pages of 10,
// the bars of tasks without a further group, the way back, the repeat and the guide, slow
// swipes, an activity that closed before the counts were asked, a kept selection beyond a
// shorter grid, and showing without an activity. The model is the real one, fed with server
// messages; the role and the guide are fakes in the hub.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/TaskTables.h"
#include "engine/Gestures.h"
#include "features/tasks/TaskBossMgr.h"
#include "features/tasks/TaskBossMsg.h"
#include "features/tasks/TaskBossPanel.h"
#include "features/tasks/TasksModule.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/TaskBossEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace task_boss_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = TaskBossPanel;
using State = TaskBossPanel::Menu;
using namespace taskboss::msg;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

constexpr int kActivity = 1, kSmall = 2, kName = 900;

struct FakeRole : hub::IRole {
  std::vector<bool> control;
  void EnableRoleController(bool on) override { control.push_back(on); }
};

struct FakeGuide : hub::IGuide {
  bool guiding = false;
  bool IsGuiding() override { return guiding; }
};

cfg::Menu Entry(const std::string& name) {
  cfg::Menu m;
  m.menu = name;
  m.hint = name + " hint";
  return m;
}

// An activity with `infos` information entries and boss tasks 101 .. 100 + bosses.
cfg::TaskBossActivityCfg Activity(int id, int infos, int bosses) {
  cfg::TaskBossActivityCfg a;
  a.id = id;
  a.name = kName;
  for (int i = 0; i < infos; ++i) a.listMenu.push_back(Entry("info" + std::to_string(i)));
  a.bossMenu = Entry("bosses");
  for (int i = 1; i <= bosses; ++i) {
    cfg::TaskBoss b;
    b.taskCfgId = 100 + i;
    b.name = "b" + std::to_string(i);
    a.listTaskBoss.push_back(b);
  }
  return a;
}

class TaskBossPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    tasks::RegisterTaskBossViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "TaskBossPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    SetStrings({{kName, "Hunt"},
                {P::TTS_MENU, "menu {0}:"},
                {P::TTS_BOSS_INFO, "{0} {1} {2}"},
                {P::TTS_ACTIVITY_CLOSED, "closed;"},
                {P::TTS_ALL_OK, "all met"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    role.emplace();
    guide.emplace();
    std::vector<cfg::TaskCfg> tasks;
    for (int i = 1; i <= 12; ++i) {
      cfg::TaskCfg t;
      t.id = 100 + i;
      t.name = "t" + std::to_string(i);
      tasks.push_back(t);
    }
    cfg::TaskCfg::Load(tools::TableWriter::Write(tasks));
    // Task 101 opens groups at 3 and 5 finishes; the others have none.
    std::vector<cfg::TaskBossGroupCfg> groups(2);
    groups[0].id = 1, groups[0].taskCfgId = 101, groups[0].finishTaskTimes = 3;
    groups[1].id = 2, groups[1].taskCfgId = 101, groups[1].finishTaskTimes = 5;
    cfg::TaskBossGroupCfg::Load(tools::TableWriter::Write(groups));
    cfg::TaskBossActivityCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::TaskBossActivityCfg>{Activity(kActivity, 3, 12), Activity(kSmall, 0, 1)}));
    TaskBossMgr::Reset();
    tasks::TaskBossMgrInit();
    for (int id : {kActivity, kSmall}) {
      STaskBossActivityOpen open;
      open.taskBossActivityCfgId = id;
      open.handle();
    }
  }

  void TearDown() override {
    TaskBossEvent::Reset();
    TaskBossMgr::Reset();
    role.reset();
    guide.reset();
    cfg::TaskCfg::Reset();
    cfg::TaskBossGroupCfg::Reset();
    cfg::TaskBossActivityCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    PanelTest::TearDown();
  }

  void Show(const std::any& param = kActivity) {
    ViewManager::GetInstance().ShowView("TaskBossPanel", -1, param);
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d, float seconds = 0.05f, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // The counts the server answers with (task 101 finished `done` times).
  void Counts(int done) {
    STaskBossFinishTimes reply;
    reply.taskFinishTimes = {{101, done}};
    reply.handle();
    Pump(1);
  }
  // The boss list of the big activity, opened from its boss entry.
  void OpenBosses(int done = 1) {
    Show();
    Steps(3);
    DoubleTap();
    ASSERT_EQ(Panel()->State(), State::IntoBossList);
    Said();
    Counts(done);
    ASSERT_EQ(Panel()->State(), State::BossList);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
};

}  // namespace

TEST_F(TaskBossPanelTest, TheGridEndsWithTheBossEntryAndOnlyItAsksForTheCounts) {
  Show();
  EXPECT_EQ(Panel()->Entries(), (Lines{"info0", "info1", "info2", "bosses"}));
  EXPECT_EQ(Said(), (Lines{S("menu Hunt:info0,info0 hint")}));
  EXPECT_EQ((*role)->control, (std::vector<bool>{false}));
  for (int i = 0; i < 3; ++i) {
    DoubleTap();
    EXPECT_EQ(Panel()->State(), State::Menu);
    EXPECT_EQ(OnlineMgr::Ins().LastSendMsg(), nullptr);
    Swipe(D::Right);
  }
  EXPECT_EQ(Said(), (Lines{S("info1,info1 hint"), S("info2,info2 hint"), S("bosses,bosses hint")}));
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::IntoBossList);
  auto req = std::dynamic_pointer_cast<CTaskBossFinishTimes>(OnlineMgr::Ins().LastSendMsg());
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->taskBossActivityCfgId, kActivity);
  // Waiting: silent, and a swipe up does nothing.
  Swipe(D::Up);
  Swipe(D::Left);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Said(), Lines{});
}

TEST_F(TaskBossPanelTest, TwelveBossTasksMakeTwoPagesAndAMetTaskSaysSo) {
  OpenBosses(1);
  // Task 101: 3 - 1 = 2 more; the others have no group at all.
  EXPECT_EQ(Panel()->Entries().size(), 12u);
  EXPECT_EQ(Panel()->Entries()[0], "b1 t1 2");
  EXPECT_EQ(Panel()->Entries()[1], "all met");
  EXPECT_EQ(Panel()->PageNum(), 2);
  EXPECT_EQ(Said(), (Lines{S("menu bosses:b1 t1 2")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("all met")}));
  // Page 2 holds two bars; past it is the last page.
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Panel()->BossListIndex(), 0);
  EXPECT_EQ(Said(), (Lines{S("all met")}));
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
  Swipe(D::Right, 0.05f, 2);
  EXPECT_EQ(Panel()->Page(), 0);
  Said();
  Swipe(D::Right, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("first page")}));
  // All met for task 101 too once it is finished 5 times.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Panel()->MenuIndex(), 0);
  EXPECT_EQ(Said(), (Lines{S("menu Hunt:info0,info0 hint")}));
  Steps(3);
  DoubleTap();
  Counts(5);
  EXPECT_EQ(Panel()->Entries()[0], "all met");
  Swipe(D::Up);
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_EQ((*role)->control, (std::vector<bool>{false, true}));
}

TEST_F(TaskBossPanelTest, AClosedActivityIsToldAndTheGridComesBack) {
  Show();
  Steps(3);
  STaskBossActivityClose close;
  close.taskBossActivityCfgId = kActivity;
  close.handle();
  Said();
  // Nothing waits for the line: the grid is offered again at once, and says so.
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(OnlineMgr::Ins().LastSendMsg(), nullptr);
  EXPECT_EQ(Said(), (Lines{S("closed;menu Hunt:bosses,bosses hint")}));
  Swipe(D::Left);
  EXPECT_EQ(Said(), (Lines{S("info2,info2 hint")}));
  // Counts that nobody asked for do not open the list.
  Counts(1);
  EXPECT_EQ(Panel()->State(), State::Menu);
}

TEST_F(TaskBossPanelTest, AKeptSelectionBeyondAShorterGridIsBroughtInside) {
  Show();
  Steps(3);
  Swipe(D::Up);
  Said();
  Show(kSmall);
  EXPECT_EQ(Panel()->MenuIndex(), 0);
  EXPECT_EQ(Said(), (Lines{S("menu Hunt:bosses,bosses hint")}));
  DoubleTap();
  Counts(0);
  EXPECT_EQ(Said(), (Lines{S("menu bosses:b1 t1 3")}));
}

TEST_F(TaskBossPanelTest, SlowSwipesDoNothingAndSwipeDownClosesFromAnyState) {
  Show();
  Swipe(D::Up, 0.6f);
  EXPECT_TRUE(Shown());
  Steps(3);
  DoubleTap();
  ASSERT_EQ(Panel()->State(), State::IntoBossList);
  Said();
  Swipe(D::Down);
  Pump();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), (Lines{S("closed all")}));
}

TEST_F(TaskBossPanelTest, TheTipRepeatsWithTheTitleButNotDuringAGuide) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 3000;
  Show();
  Swipe(D::Right);
  Said();
  (*guide)->guiding = true;
  QuietAfterTip(*Panel(), 3.1);
  EXPECT_EQ(Said(), Lines{});
  (*guide)->guiding = false;
  Pump(2);
  EXPECT_EQ(Said(), (Lines{S("menu Hunt:info1,info1 hint")}));
  QuietAfterTip(*Panel(), 2.9);
  EXPECT_EQ(Said(), Lines{});
}

TEST_F(TaskBossPanelTest, WithoutAnOpenableActivityThePanelHides) {
  for (const std::any& param : {std::any(), std::any(std::string("x")), std::any(77)}) {
    Show(param);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Said(), Lines{});
  }
}

}  // namespace task_boss_panel_test
