// The festival menu on the fake speech engine: a grid of the festival's entries, each spoken as
// its label and hint, a double tap that says nothing, a kept cell brought inside a shorter menu
// of another festival, and a show without a festival that hides the panel.

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ActivityTables.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/FestivalPanel.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace festival_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = FestivalPanel;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct Role : hub::IRole {
  std::vector<bool> control;
  void EnableRoleController(bool on) override { control.push_back(on); }
};

cfg::FestivalActivityCfg Festival(int id, int entries) {
  cfg::FestivalActivityCfg f;
  f.id = id;
  for (int i = 0; i < entries; ++i) {
    const std::string n = std::to_string(id) + "." + std::to_string(i);
    f.listMenu.push_back({"menu" + n, "hint" + n, ""});
  }
  return f;
}

class FestivalPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    activities::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "FestivalPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::FestivalActivityCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::FestivalActivityCfg>{Festival(1, 3), Festival(2, 1)}));
    role.emplace();
  }
  void TearDown() override {
    role.reset();
    cfg::FestivalActivityCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  void Show(const std::any& param) {
    ViewManager::GetInstance().ShowView("FestivalPanel", -1, param);
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, Role>> role;
};

}  // namespace

TEST_F(FestivalPanelTest, TheEntriesAreSpokenWithTheirHintsAndADoubleTapDoesNothing) {
  Show(1);
  EXPECT_EQ(Panel()->Entries(), (Lines{"menu1.0", "menu1.1", "menu1.2"}));
  EXPECT_EQ((*role)->control, (std::vector<bool>{false}));
  EXPECT_EQ(Said(), (Lines{S("menu1.0,hint1.0")}));
  Swipe(D::Right);
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("menu1.1,hint1.1"), S("menu1.2,hint1.2")}));
  DoubleTap();
  EXPECT_EQ(Said(), Lines{});
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  // The kept third cell is brought inside a festival of one entry.
  Show(2);
  EXPECT_EQ(Panel()->MenuIndex(), 0);
  EXPECT_EQ(Said(), (Lines{S("menu2.0,hint2.0")}));
}

TEST_F(FestivalPanelTest, WithoutAFestivalThePanelHides) {
  Show(std::any{});
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), Lines{});
}

}  // namespace festival_panel_test
