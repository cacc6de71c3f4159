// The recall panel on the fake speech engine, the gesture injector and a fake of the dialogue
// trees: opened at the last opened stage (11 stages: the second page's first bar; 10: the first
// page's last bar), the locked next stage and what opens it, its double tap refused even with
// no recalls left, a start asked for and a refused one given back, the started stage's tree
// played only in its own map, its end asking for the battle, a closing text released at once
// and a double tap skipping the tree's line.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "engine/SceneObject.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/RecallMgr.h"
#include "features/activities/RecallMsg.h"
#include "features/activities/RecallPanel.h"
#include "hub/IDialogues.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/LogicTreeEvent.h"
#include "hub/MapEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace recall_panel_test {

namespace {

using namespace recall::msg;
using Lines = std::vector<std::string>;
using P = activities::RecallPanel;
using D = engine::SwipeDirection;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct Fakes : hub::IRole, hub::IGuide, hub::ITeam, hub::IDialogues {
  bool open = true;
  std::vector<int> played, released;
  int skips = 0;
  int Level() override { return 20; }
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool) override {}
  bool IsFunctionOpen(int f) override {
    return open && f == activities::RecallMgr::kRecallFunction;
  }
  bool PlayShown(int id) override {
    played.push_back(id);
    return true;
  }
  void ReadFinishContentFinished(int id) override { released.push_back(id); }
  void SkipTree() override { ++skips; }
};

// Stage i (from 1) in map 100 + i with tree 500 + i, followed by stage i + 1.
cfg::RecallCfg Stage(int id, int recommendCombat = 0) {
  cfg::RecallCfg r;
  r.id = id;
  r.name = "s" + std::to_string(id);
  r.logicTreeCfgId = 500 + id;
  r.mapCfgId = 100 + id;
  r.nextRecallCfgId = id + 1;
  r.recommendCombat = recommendCombat;
  return r;
}

std::string S(const std::string& s) {
  return "[speech] " + s;
}

}  // namespace

class RecallPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    fakes = std::make_shared<Fakes>();
    role.emplace(testsupport::kUse, fakes);
    guide.emplace(testsupport::kUse, fakes);
    team.emplace(testsupport::kUse, fakes);
    dialogues.emplace(testsupport::kUse, fakes);
    ui::ViewRegistry views;
    activities::RegisterRecallViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "RecallPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    SetStrings({{P::TTS_RECALL_NO_OPEN, "locked"},
                {P::TTS_RECALL_OPEN, "open"},
                {P::TTS_RECALL_TIMES, "left {0}"},
                {P::TTS_RECALL_TIMES_ON, "no recalls left"},
                {P::TTS_RECALL_FIRST_ON_OPEN, "{0} is locked"},
                {P::TTS_WIN, "win"},
                {P::TTS_NEED_TASK, "needs its task"},
                {P::TTS_NEED_SUPERIOR, "needs {0}"},
                {P::TTS_IN_TEAM, "in a team"},
                {P::TTS_RECOMMEND_COMBAT, "combat {0}"}});
    std::vector<cfg::RecallCfg> rows;
    for (int id = 1; id <= 12; ++id) rows.push_back(Stage(id, id == 2 ? 300 : 0));
    cfg::RecallCfg::Load(tools::TableWriter::Write(rows));
    activities::RecallMgr::Reset();
    activities::RecallMgrInit();
    OnlineMgr::Reset();
  }
  void TearDown() override {
    activities::RecallMgr::Reset();
    activities::RecallEvent::Reset();
    cfg::RecallCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    dialogues.reset();
    team.reset();
    guide.reset();
    role.reset();
    PanelTest::TearDown();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  void Show(int opened, std::set<int> crushed, int times) {
    SRecall m;
    for (int id = 1; id <= opened; ++id) m.setOpenedRecallCfgId.insert(id);
    m.setCrushRecallCfgId = std::move(crushed);
    m.leftTimes = times;
    m.handle();
    ViewManager::GetInstance().ShowView("RecallPanel");
    Pump(2);
  }
  void Swipe(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }

  std::shared_ptr<Fakes> fakes;
  std::optional<testsupport::FakeProvider<hub::IRole, Fakes>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, Fakes>> guide;
  std::optional<testsupport::FakeProvider<hub::ITeam, Fakes>> team;
  std::optional<testsupport::FakeProvider<hub::IDialogues, Fakes>> dialogues;
};

TEST_F(RecallPanelTest, ItOpensAtTheLastOpenedStage) {
  struct Case {
    int opened;
    int page;
    int bar;
  };
  for (const Case& c : {Case{11, 1, 0}, Case{10, 0, 9}}) {
    SCOPED_TRACE(c.opened);
    Show(c.opened, {}, 1);
    EXPECT_EQ(Panel()->Page(), c.page);
    EXPECT_EQ(Panel()->Bar(), c.bar);
    EXPECT_EQ(Panel()->Stages().size(), static_cast<std::size_t>(c.opened + 1));
    ViewManager::GetInstance().HideView<P>();
    Pump(1);
  }
}

// The information block stands on the half away from the selected bar: right of the centre
// for the first five bars, left from the sixth on, at the layout's distance.
TEST_F(RecallPanelTest, TheInformationBlockStandsOppositeTheSelectedBar) {
  Show(8, {}, 1);
  engine::SceneObject* info = Panel()->Owner().Find("m_recall_info");
  ASSERT_NE(info, nullptr);
  const float distance = std::fabs(info->LocalPosition().x);
  ASSERT_GT(distance, 0.f);
  EXPECT_EQ(info->LocalPosition().x, -distance) << "opened at bar 7";
  struct Case {
    int bar;
    float x;
  };
  for (const Case& c : {Case{0, distance}, Case{4, distance}, Case{5, -distance},
                        Case{8, -distance}, Case{2, distance}}) {
    ui::TouchList::OnTouchSelect.Raise(c.bar);
    Pump(1);
    EXPECT_EQ(info->LocalPosition().x, c.x) << "bar " << c.bar;
  }
}

TEST_F(RecallPanelTest, TheLockedStageSaysWhatOpensItAndIsNeverStarted) {
  Show(2, {1}, 0);
  Said();
  // Stage 2 has a recommended combat power.
  Swipe(D::Left);
  EXPECT_EQ(Said(), (Lines{S("。s1,。win。")}));
  Swipe(D::Right);
  Swipe(D::Right);
  const Lines said = Said();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_NE(said[0].find("combat"), std::string::npos) << said[0];
  EXPECT_EQ(said[1], S("。s3,。win。locked。needs s2"));
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("s3 is locked")}));
  EXPECT_TRUE(testsupport::NothingSent());

  ViewManager::GetInstance().HideView<P>();
  Pump(1);
  Show(2, {2}, 0);
  Said();
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("。s3,。win。locked。needs its task")}));
}

TEST_F(RecallPanelTest, AStartedStagesTreePlaysInItsOwnMapAndItsEndAsksForTheBattle) {
  Show(1, {}, 0);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no recalls left")}));
  ViewManager::GetInstance().HideView<P>();
  Pump(1);
  Show(1, {}, 2);
  Said();
  // A start the manager refuses gives the list back.
  fakes->open = false;
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Panel()->State(), P::Menu::Menu);
  fakes->open = true;
  DoubleTap();
  auto sent = testsupport::TakeSent<CStartRecall>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->recallCfgId, 1);
  EXPECT_EQ(Panel()->State(), P::Menu::RecallInfo);
  Swipe(D::Up);
  EXPECT_TRUE(Panel()->IsShow());
  SStartRecall started;
  started.recallCfgId = 1;
  started.handle();
  Pump(1);

  MapEvent::OnEnterMapFinished.Raise(102);
  EXPECT_TRUE(fakes->played.empty());
  MapEvent::OnEnterMapFinished.Raise(101);
  EXPECT_EQ(fakes->played, (std::vector<int>{501}));
  EXPECT_EQ(Panel()->State(), P::Menu::PlayTree);
  DoubleTap();
  EXPECT_EQ(fakes->skips, 1);
  LogicTreeEvent::OnReadFinishContent.Raise(501, 9);
  EXPECT_EQ(fakes->released, (std::vector<int>{501}));
  LogicTreeEvent::OnLogicTreeFinish.Raise(777);
  EXPECT_TRUE(testsupport::NothingSent());
  LogicTreeEvent::OnLogicTreeFinish.Raise(501);
  EXPECT_TRUE(testsupport::TakeSent<CReadyForRecallBattle>());
}

}  // namespace recall_panel_test
