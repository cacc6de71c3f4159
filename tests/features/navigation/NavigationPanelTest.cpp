// The navigation panels on the navigation fixture with their sample layouts: the navigation
// panel's tips, its upward-swipe cancel and its hiding at the navigation's end; the task
// navigation panel's targets by the task's state, its repeated start tip and the role's
// control held while it shows.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "config/TaskTables.h"
#include "engine/Gestures.h"
#include "features/navigation/AutoNavPanel.h"
#include "features/navigation/NavigationPanel.h"
#include "features/navigation/NavigationTestEnv.h"
#include "features/navigation/NavigationWrapper.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace navtest {
namespace navigation_panel_test {

namespace {

using engine::SwipeDirection;
using navigation::AutoNavPanel;
using navigation::NavigationPanel;
using Lines = std::vector<std::string>;

// Stands in for the task feature. A task missing from the map is reported as not held, which is
// different from being held in some state.
struct Tasks : hub::ITasks {
  std::map<int, int> states;
  std::optional<int> GetTaskState(int taskCfgId) override {
    auto it = states.find(taskCfgId);
    if (it == states.end()) return std::nullopt;
    return it->second;
  }
};

class NavPanelTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    // The tip is built from parts: {0} is the map and {1} the NPC, so "start" followed by the
    // target part gives "start, to zheng in town".
    SetStrings({{navigation::NavigationController::TTS_NAV_FINISHED_TIP, "arrived"},
                {navigation::NavigationController::TTS_CAN_NOT_NAVIGATE, "no way"},
                {NavigationPanel::TTS_START_NAV, "start"},
                {NavigationPanel::TTS_DURING_NAV, "during"},
                {NavigationPanel::TTS_NAV_TIP, ", to {1} in {0}"},
                {NavigationPanel::TTS_CANCEL_NAV, "cancelled"}});
    // The path is taken from this source file, three folders up and then into data, so the layouts
    // must still lie there when the test runs.
    const auto sources =
        std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
    for (const char* name : {NavigationPanel::kName, AutoNavPanel::kName}) {
      std::string cls, error;
      // Each layout is built into the test's own package folder before any panel is shown. A
      // layout that fails to build ends SetUp with its error text.
      ASSERT_TRUE(tools::LayoutSource::Build(sources / (std::string(name) + ".json"),
                                             dir / "package", &cls, &error))
          << error;
    }
    ui::ViewRegistry views;
    navigation::RegisterViews(views);
    tasks = std::make_shared<Tasks>();
    hub::Hub::Install<hub::ITasks>(tasks, "test");
    // A swipe that lasts longer is a resting hand.
    cfg::Consts::TOUCH_MIN_TIME = 300;
  }

  // The touch limit and the task table are static and would otherwise carry over into the next
  // test.
  void TearDown() override {
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::TaskCfg::Reset();
    NavigationTest::TearDown();
  }

  // Returns null when the panel has hidden itself again by the end of the pump, which the tests
  // use to check that a panel refuses to stay.
  template <class P>
  P* Show(const std::any& param) {
    ViewManager::GetInstance().ShowView(P::kName, -1, param);
    Pump();
    return Panel<P>();
  }
  // Gives the panel only while it is shown. An unknown name, a hidden view or a view of another
  // type gives null.
  template <class P>
  static P* Panel() {
    ui::ViewType t = ViewManager::Name2Type(P::kName);
    if (t == nullptr || !ViewManager::GetInstance().IsShow(t)) return nullptr;
    return dynamic_cast<P*>(ViewManager::GetInstance().GetView(t));
  }
  static std::string Label(ui::View* p, const char* path) {
    return ui::View::GetLabelText(p->Owner().Find(path));
  }
  // The short time, 0.05, makes this count as a swipe; 0.8 would be taken for a resting hand.
  void SwipeEnd(SwipeDirection d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  // Past the tip's end by the repeat delay (2 s) and a little.
  void PastTheRepeat(float lastTip) {
    clock->AdvanceReal(lastTip - engine::Clock::RealTime() + 2.1);
    Frame();
  }
  // The role arrives by the NPC at (10, 0, 0): the closing speech starts.
  void Arrive() {
    nav->body = {9.5f, 0, 0};
    Frame();
    Frame();
  }

  std::shared_ptr<Tasks> tasks;
};

// Follows one panel from the start tip to its hiding. The same navigation runs throughout, so each
// step relies on the earlier ones having left it running.
TEST_F(NavPanelTest, AnNpcNavigationTipsRepeatsAndHidesAfterTheClosingSpeech) {
  Online();
  const hub::NavData data = hub::Navigation().NavigateActivityNpc(kOldZheng);
  ASSERT_TRUE(data.canNav);
  NavigationPanel* p = Show<NavigationPanel>(data);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->Owner().Find("m_nav")->ActiveSelf());
  EXPECT_EQ(Label(p, "m_nav/txt_target_map_name"), "town");
  EXPECT_EQ(Label(p, "m_nav/txt_target_npc_name"), "zheng");
  EXPECT_EQ(Speech(), Lines{"start, to zheng in town"});
  FinishSpeech();

  // The repeat says the during tip, not before the delay after the tip's end.
  Record::calls.clear();
  // At 1.9 seconds after the tip's end the 2 second delay has not passed, so nothing may be spoken
  // yet.
  clock->AdvanceReal(p->LastTipsTime() - engine::Clock::RealTime() + 1.9);
  Frame();
  EXPECT_EQ(Speech(), Lines{});
  PastTheRepeat(p->LastTipsTime());
  EXPECT_EQ(Speech(), Lines{"during, to zheng in town"});
  FinishSpeech();

  // Every other key is told the walk is on, and leaves it on; the long and double taps only
  // while a panel holds the role (the world's door takes them otherwise).
  auto& g = engine::Gestures::Instance();
  // Eight gestures in all. The four swipes and the simple tap are answered in both rounds; the
  // long tap and the two double taps are answered only when the role's control is off, which makes
  // 5 lines in the first round and 8 in the second.
  const std::vector<std::function<void()>> keys = {
      [&] { g.Swipe(SwipeDirection::Left, 0.05f); },
      [&] { g.Swipe(SwipeDirection::Right, 0.05f); },
      [&] { g.Swipe(SwipeDirection::Down, 0.05f); },
      [&] { g.Swipe(SwipeDirection::Down, 0.05f, 2); },
      [&] { g.SimpleTap(600, 400); },
      [&] { g.LongTap(600, 400); },
      [&] { g.DoubleTap(600, 400); },
      [&] { g.DoubleTap(600, 400, 2); },
  };
  for (bool held : {false, true}) {
    SCOPED_TRACE(held);
    hub::Role().EnableRoleController(!held);
    Record::calls.clear();
    for (const auto& key : keys) {
      key();
      Pump(1);
    }
    // The parentheses matter: this builds a list of that many equal lines, one for each answered
    // key.
    EXPECT_EQ(Speech(), Lines(held ? 8 : 5, "during, to zheng in town"));
    FinishSpeech();
  }
  hub::Role().EnableRoleController(true);
  Record::calls.clear();
  // Two swipes but one line expected: the right swipe is answered and the long left one is
  // ignored.
  SwipeEnd(SwipeDirection::Right);
  g.Swipe(SwipeDirection::Left, 0.8f);  // a resting hand: nothing
  Pump(1);
  EXPECT_EQ(Speech(), Lines{"during, to zheng in town"});
  FinishSpeech();
  EXPECT_EQ(p->GetStage(), NavigationPanel::Stage::Navigation);
  EXPECT_TRUE(hub::Navigation().IsNavigating());
  Record::calls.clear();

  // The closing speech starts when the tip is nearly due: the repeat counts again from there.
  clock->AdvanceReal(p->LastTipsTime() - engine::Clock::RealTime() + 1.5);
  Arrive();
  EXPECT_TRUE(Called("finished start"));
  EXPECT_NEAR(p->LastTipsTime(), engine::Clock::RealTime(), 0.01);
  clock->AdvanceReal(1.0);
  Frame();
  EXPECT_EQ(Speech(), Lines{"arrived"});
  ASSERT_EQ(Panel<NavigationPanel>(), p);
  // A key in the closing speech hears that the role has arrived.
  Record::calls.clear();
  SwipeEnd(SwipeDirection::Right);
  EXPECT_EQ(Speech(), Lines{"arrived"});
  FinishSpeech();
  EXPECT_TRUE(Called("finished end"));
  EXPECT_EQ(Panel<NavigationPanel>(), nullptr);
  // p is used after the panel has hidden, so this check relies on the hidden view object still
  // existing.
  EXPECT_FALSE(p->Joined());
}

// NavigateMap returns only whether it could start, so the panel's data is filled in by hand. An
// NPC id is given on purpose: with navType 2 the tip must leave out the NPC part all the same.
TEST_F(NavPanelTest, APositionNavigationTipsWithoutTheNpcPart) {
  Online();
  ASSERT_TRUE(Controller().NavigateMap(kTown, {10, 0, 0}));
  hub::NavData data;
  data.canNav = true, data.navType = 2, data.mapCfgId = kTown, data.npcCfgId = kOldZheng;
  data.targetName = navigation::NavigationWrapper::PositionText({10, 0, 0});
  NavigationPanel* p = Show<NavigationPanel>(data);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Label(p, "m_nav/txt_target_npc_name"), "(10.0, 0.0, 0.0)");
  EXPECT_EQ(Speech(), Lines{"start"});
  FinishSpeech();
  // Done twice to show that the repeat is set again after each tip and does not fire just once.
  for (int i = 0; i < 2; ++i) {
    Record::calls.clear();
    PastTheRepeat(p->LastTipsTime());
    EXPECT_EQ(Speech(), Lines{"during"});
    FinishSpeech();
  }
}

TEST_F(NavPanelTest, AnUpwardSwipeCancelsStopsAndEndsTheCancelAfterItsSpeech) {
  Online();
  // The two events only record their names here, so that their order against "finished end" can be
  // checked.
  MapEvent::OnNavigationCancelStart.Add([] { Call("cancel start"); });
  MapEvent::OnNavigationCancelEnd.Add([] { Call("cancel end"); });
  NavigationPanel* p = Show<NavigationPanel>(hub::Navigation().NavigateActivityNpc(kOldZheng));
  ASSERT_NE(p, nullptr);
  // Ends the start tip, so that the cancel speech is the only one heard after the clearing.
  FinishSpeech();
  Record::calls.clear();
  SwipeEnd(SwipeDirection::Up);
  EXPECT_EQ(Speech(), Lines{"cancelled"});
  EXPECT_FALSE(hub::Navigation().IsNavigating());
  EXPECT_TRUE(Called("cancel start"));
  EXPECT_TRUE(Called("finished end"));
  // The cancel is announced before the navigation ends, and the panel hides at once. "cancel end"
  // alone waits for the speech.
  EXPECT_LT(IndexOf("cancel start"), IndexOf("finished end"));
  EXPECT_EQ(Panel<NavigationPanel>(), nullptr);
  EXPECT_FALSE(Called("cancel end"));
  FinishSpeech();
  EXPECT_TRUE(Called("cancel end"));
  // Shown again without a navigation: it hides at once.
  EXPECT_EQ(Show<NavigationPanel>({}), nullptr);
}

// --- The task navigation panel ---------------------------------------------------------------

constexpr int kTask = 7;

// Builds the one task the tests use, always with the same id. The first two numbers are the NPCs
// who give and reward the task; navType chooses between the NPC (1) and the spot (2) while it is
// in progress.
cfg::TaskCfg Task(int begin, int end, int navType, int navNpc, int navSpot) {
  cfg::TaskCfg t;
  t.id = kTask;
  t.beginNpcCfgId = begin, t.endNpcId = end;
  t.navType = navType, t.navNpcCfgId = navNpc, t.navSpotCfgId = navSpot;
  return t;
}

TEST_F(NavPanelTest, TheTaskPanelLeadsByTheTasksStateOrHides) {
  using W = navigation::NavigationWrapper;
  struct Case {
    const char* name;
    std::optional<int> state;
    cfg::TaskCfg task;
    bool shows;
    std::string map, info, tip;
  };
  // The state decides which field supplies the target. The hiding cases each lack one link:
  // navType 0 hides the panel although an NPC is given, and a task that is not held hides it
  // although it has a giver.
  const Case cases[] = {
      {"can get: the giver", W::CanGet, Task(kOldZheng, 0, 0, 0, 0), true, "town", "zheng",
       "start, to zheng in town"},
      {"in progress: the NPC", W::InProgress, Task(0, 0, 1, kOldZheng, 0), true, "town", "zheng",
       "start, to zheng in town"},
      {"in progress: the spot", W::InProgress, Task(0, 0, 2, 0, 101), true, "town",
       "(20.0, 0.0, 0.0)", "start"},
      {"finished: the rewarder", W::FinishedNoAward, Task(0, kOldZheng, 0, 0, 0), true, "town",
       "zheng", "start, to zheng in town"},
      {"in progress without a type", W::InProgress, Task(0, 0, 0, kOldZheng, 0), false, "", "", ""},
      {"NPC type without an NPC", W::InProgress, Task(0, 0, 1, 0, 0), false, "", "", ""},
      {"finished without a rewarder", W::FinishedNoAward, Task(0, 0, 0, 0, 0), false, "", "", ""},
      {"not held", std::nullopt, Task(kOldZheng, 0, 0, 0, 0), false, "", "", ""},
  };
  Online();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is loaded anew with this single row, so each case sees only its own task.
    cfg::TaskCfg::Load(tools::TableWriter::Write(std::vector<cfg::TaskCfg>{c.task}));
    tasks->states.clear();
    if (c.state) tasks->states[kTask] = *c.state;
    Record::calls.clear();
    AutoNavPanel* p = Show<AutoNavPanel>(kTask);
    EXPECT_EQ(p != nullptr, c.shows);
    EXPECT_EQ(hub::Navigation().IsNavigating(), c.shows);
    if (p == nullptr) {
      // A panel that hides at once must not leave the role's control switched off.
      EXPECT_TRUE(hub::Role().IsRoleControllable());
      continue;
    }
    EXPECT_FALSE(hub::Role().IsRoleControllable());
    EXPECT_TRUE(p->Owner().Find("m_nav")->ActiveSelf());
    EXPECT_EQ(Label(p, "m_nav/txt_target_map_name"), c.map);
    EXPECT_EQ(Label(p, "m_nav/txt_target_info"), c.info);
    EXPECT_EQ(Speech(), Lines{c.tip});
    // Stopping from outside must hide the panel and give the role's control back, with no key
    // pressed.
    Controller().Stop();
    Pump(1);
    EXPECT_EQ(Panel<AutoNavPanel>(), nullptr);
    EXPECT_TRUE(hub::Role().IsRoleControllable());
    // Ends the start tip still being spoken, so that it does not run on into the next case.
    FinishSpeech();
  }
}

TEST_F(NavPanelTest, TheTaskPanelRepeatsTheStartTipAndHidesAfterTheClosingSpeech) {
  Online();
  cfg::TaskCfg::Load(
      tools::TableWriter::Write(std::vector<cfg::TaskCfg>{Task(kOldZheng, 0, 0, 0, 0)}));
  tasks->states[kTask] = navigation::NavigationWrapper::CanGet;
  AutoNavPanel* p = Show<AutoNavPanel>(kTask);
  ASSERT_NE(p, nullptr);
  FinishSpeech();
  Record::calls.clear();
  // This panel says the start tip again, where the navigation panel changes to its during tip.
  PastTheRepeat(p->LastTipsTime());
  EXPECT_EQ(Speech(), Lines{"start, to zheng in town"});
  FinishSpeech();

  Record::calls.clear();
  // Same timing as for the navigation panel: the arrival at 1.5 seconds restarts the count, so no
  // repeat comes one second later and "arrived" is the only line.
  clock->AdvanceReal(p->LastTipsTime() - engine::Clock::RealTime() + 1.5);
  Arrive();
  EXPECT_NEAR(p->LastTipsTime(), engine::Clock::RealTime(), 0.01);
  clock->AdvanceReal(1.0);
  Frame();
  EXPECT_EQ(Speech(), Lines{"arrived"});
  // The panel stays through the closing speech and hides, giving control back, once that speech
  // ends.
  ASSERT_EQ(Panel<AutoNavPanel>(), p);
  FinishSpeech();
  EXPECT_EQ(Panel<AutoNavPanel>(), nullptr);
  EXPECT_TRUE(hub::Role().IsRoleControllable());
  // Without a task id it hides at once.
  EXPECT_EQ(Show<AutoNavPanel>({}), nullptr);
}

}  // namespace

}  // namespace navigation_panel_test
}  // namespace navtest
