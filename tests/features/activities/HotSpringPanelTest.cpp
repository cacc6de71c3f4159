// The hot spring list on the fake speech engine and the gesture injector: only the springs the
// level admits, spoken once the free pits arrive, the free pits shown only for an open spring, a
// closed spring refused, an open one opening its pit list, and a level that fits no spring heard
// before the panel closes.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/HotSpringPanel.h"
#include "features/activities/HotSpringRoleListPanel.h"
#include "features/activities/SpringMgr.h"
#include "features/activities/SpringMsg.h"
#include "hub/IRole.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace hot_spring_panel_test {

namespace {

using namespace spring::msg;
using Lines = std::vector<std::string>;
using P = activities::HotSpringPanel;

// Resolved from this file's own path, three directories up and then into data/.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct Role : hub::IRole {
  // Level 20 is the upper bound of Jade (10 to 20) and the lower bound of Pine (20 to 30), so
  // listing both shows that the two ends are inclusive. Low, ending at 9, drops out.
  int level = 20;
  int Level() override { return level; }
  bool IsRoleControllable() override { return true; }
  void EnableRoleController(bool) override {}
};

// `pinyin` repeats the name, so expectations read the same whichever of the two fields a text is
// taken from.
cfg::SpringCfg Spring(int id, const std::string& name, int minLevel, int maxLevel) {
  cfg::SpringCfg r;
  r.id = id;
  r.name = name;
  r.pinyin = name;
  r.minLevel = minLevel;
  r.maxLevel = maxLevel;
  r.maxPit = 3;
  return r;
}

std::string S(const std::string& s) {
  return "[speech] " + s;
}

}  // namespace

// The level and the springs' open states are set before the panel shows; Show then plays the
// server's part by answering the request for free pits.
class HotSpringPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The provider is given the fixture's own object, so a test can change the level through
    // `fake`.
    role.emplace(testsupport::kUse, fake);
    ui::ViewRegistry views;
    activities::RegisterSpringViews(views);
    for (const char* layout : {"HotSpringPanel.json", "HotSpringRoleListPanel.json"}) {
      std::string className, error;
      ASSERT_TRUE(
          tools::LayoutSource::Build(kSampleLayouts / layout, dir / "package", &className, &error))
          << error;
    }
    cfg::Consts::TOUCH_MIN_TIME = 500;
    SetStrings({{P::TTS_NOT_OPEN, "closed"},
                {P::TTS_KONGWEI, "free {0}"},
                {P::TTS_LEVEL, "not your level"},
                {P::TTS_NO_LEVEL, "no spring for you"}});
    cfg::SpringCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::SpringCfg>{Spring(1, "Low", 1, 9), Spring(2, "Jade", 10, 20),
                                    Spring(3, "Pine", 20, 30), Spring(4, "Moon", 15, 25)}));
    // The manager is emptied and set up again before the snapshot below is handled, so the states
    // land in a fresh one.
    activities::SpringMgr::Reset();
    activities::SpringMgrInit();
    OnlineMgr::Reset();
    SSprings snapshot;
    // Spring 2 is open and 3 is closed. Spring 4 has no entry, and its bar is expected to be the
    // bare name "Moon".
    snapshot.setSpringInfo = {{2, true}, {3, false}};
    snapshot.handle();
  }
  void TearDown() override {
    activities::SpringMgr::Reset();
    activities::SpringEvents::Reset();
    cfg::SpringCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    role.reset();
    PanelTest::TearDown();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // The order matters: the panel sends its request and must stay silent until the counts are
  // handled, and the list is spoken after that.
  void Show() {
    ViewManager::GetInstance().ShowView("HotSpringPanel");
    Pump(2);
    EXPECT_TRUE(testsupport::TakeSent<CSpringOpenPanel>());
    EXPECT_TRUE(Said().empty());
    SSpringOpenPanel counts;
    // Pine gets a count of 1 although it is closed, so the test can see that the count is left out
    // for a closed spring.
    counts.mapSpringCfgId2LeftPitNum = {{2, 4}, {3, 1}};
    counts.handle();
    Pump(1);
  }

  std::shared_ptr<Role> fake = std::make_shared<Role>();
  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
};

TEST_F(HotSpringPanelTest, TheSpringsOfTheLevelAreListedWithTheirFreePitsWhileOpen) {
  Show();
  // The bar separates name and state with two spaces, while the speech uses a comma and the spoken
  // form of the number.
  EXPECT_EQ(Panel()->Bars(), (Lines{"Jade  free 4", "Pine  closed", "Moon"}));
  EXPECT_EQ(Said(), (Lines{S("Jade,free " + Utils::GetNumberTTSText(4))}));
  engine::Gestures::Instance().Swipe(engine::SwipeDirection::Right, 0.05f);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("Pine,closed")}));
  // The selection is on Pine, the closed spring: the tap repeats its state and must not open the
  // pit list.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("closed")}));
  EXPECT_FALSE(ViewManager::GetInstance().IsShow<activities::HotSpringRoleListPanel>());
  // Back to Jade, whose line is then discarded before the tap that opens its pits.
  engine::Gestures::Instance().Swipe(engine::SwipeDirection::Left, 0.05f);
  Pump(1);
  Said();
  DoubleTap();
  Pump(2);
  EXPECT_TRUE(ViewManager::GetInstance().IsShow<activities::HotSpringRoleListPanel>());
  auto asked = testsupport::TakeSent<CSpringDetail>();
  ASSERT_TRUE(asked);
  // The pit list asks for the details of spring 2, so the id of the selected bar was passed on,
  // not its position.
  EXPECT_EQ(asked->springCfgId, 2);
}

TEST_F(HotSpringPanelTest, ALevelThatFitsNoSpringIsHeardBeforeThePanelCloses) {
  // 40 is above the highest maxLevel, Moon's 25 and Pine's 30 included. It is set before Show
  // because the springs are chosen by level.
  fake->level = 40;
  Show();
  EXPECT_EQ(Said(), (Lines{S("no spring for you")}));
  // The panel must still be up while the refusal is being spoken; it closes once the speech ends.
  EXPECT_TRUE(Panel()->IsShow());
  FinishSpeech();
  EXPECT_FALSE(Panel()->IsShow());
}

}  // namespace hot_spring_panel_test
