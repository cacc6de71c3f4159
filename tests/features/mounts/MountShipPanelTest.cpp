// The mount notice on the sample layout and the fake speech engine: it holds the role while it
// speaks, closes when its speech ends, and at once when there is nothing to say.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "features/mounts/MountShipPanel.h"
#include "features/mounts/MountsModule.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace mount_ship_panel_test {

namespace {

using Lines = std::vector<std::string>;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// The calls are kept in order, so a test can see that control was taken first and given back
// later, and that neither happened twice.
struct FakeRole : hub::IRole {
  std::vector<bool> control;
  void EnableRoleController(bool on) override { control.push_back(on); }
};

class MountShipPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    mounts::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "MountShipPanel.json", dir / "package",
                                           &className, &error))
        << error;
    role.emplace();
  }
  void TearDown() override {
    role.reset();
    PanelTest::TearDown();
  }
  // A closed view may no longer be registered with the manager, so a missing panel counts as not
  // shown.
  bool Shown() {
    auto* panel = ViewManager::GetInstance().GetView<MountShipPanel>();
    return panel != nullptr && panel->IsShow();
  }
  void Show() {
    ViewManager::GetInstance().ShowView(MountShipPanel::kName, -1, {});
    Pump();
  }
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
};

TEST_F(MountShipPanelTest, TheNoticeClosesWhenItsSpeechEnds) {
  SetStrings({{MountShipPanel::TTS_MOUNTSHIPTIPS, "mounts are open"}});
  Show();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Said(), (Lines{"[speech] mounts are open"}));
  // While the notice speaks, control has been taken once and not returned.
  EXPECT_EQ(role.value()->control, (std::vector<bool>{false}));
  // Ending the speech starts the closing, and the frames pumped after it let the panel go and
  // return control to the role.
  FinishSpeech();
  Pump();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(role.value()->control, (std::vector<bool>{false, true}));
}

TEST_F(MountShipPanelTest, WithNothingToSayTheNoticeClosesAtOnce) {
  // Without a text no utterance starts, so no end of speech could ever close the notice. The panel
  // has to close by itself, or the role would stay held.
  SetStrings({});
  Show();
  Pump();
  EXPECT_FALSE(Shown());
}

}  // namespace

}  // namespace mount_ship_panel_test
