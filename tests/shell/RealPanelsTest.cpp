// Closing and destroying every panel through the real panel manager, with panels built from
// test layout bundles; and the shell's install into the application services.

#include <gtest/gtest.h>

#include "engine/Preferences.h"
#include "engine/SecretStore.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "audio/TTSController.h"
#include "ShellTestEnv.h"
#include "ui/TestPanels.h"
#include "ui/UiTestEnv.h"

namespace real_panels_test {

using namespace uitest;

namespace {

using shelltest::GuidePanel;
using shelltest::MistPanel;
using shelltest::WaitingPanel;

// Drives ProjectUtils' close and destroy calls against the real ViewManager and judges them by
// IsShow, the view cache and the hook events the panels record. SetUp resets that static record
// and writes a layout for each panel a test may show; Open shows a panel and pumps before the test
// goes on. The last test uses no panels: it follows a stored voice speed through Settings and
// ProjectUtils::Init to the speech controller.
class RealPanelsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Hooks::Reset();
    for (const char* n : {"MistPanel", "GuidePanel", "WaitingPanel", "PanelA", "PanelB"})
      WriteLayout(n, PanelLayout(n));
  }
  void TearDown() override {
    UiTest::TearDown();
    // Reset comes after the base teardown, so hook lines written while that runs do not reach the
    // next test.
    Hooks::Reset();
  }
  ViewManager& VM() { return ViewManager::GetInstance(); }
  template <class T>
  void Open() {
    VM().ShowView<T>();
    Pump();
  }
};

TEST_F(RealPanelsTest, CloseAllKeepsTheBaseAndGuidePanelsUnlessAskedToCloseThemToo) {
  Open<MistPanel>();
  Open<GuidePanel>();
  Open<PanelA>();
  // Without this check, a panel that failed to open would pass as closed below.
  ASSERT_TRUE(VM().IsShow<PanelA>());

  ProjectUtils::CloseAllPanel(nullptr, false, false);
  // No Pump since the close: the panel must already be hidden when the call returns.
  EXPECT_FALSE(VM().IsShow<PanelA>());
  EXPECT_TRUE(VM().IsShow<MistPanel>());
  EXPECT_TRUE(VM().IsShow<GuidePanel>());
  EXPECT_FALSE(ProjectUtils::IsClosingAllPanel());

  // True widens the close to the guide panel, which the call above spared; the mist panel survives
  // both.
  ProjectUtils::closeAllPanel(true);
  EXPECT_FALSE(VM().IsShow<GuidePanel>());
  EXPECT_TRUE(VM().IsShow<MistPanel>());
}

TEST_F(RealPanelsTest, ACallingPanelGetsTheWaitingPanelForTheCloseOnly) {
  Open<MistPanel>();
  Open<PanelA>();
  auto* a = VM().GetView<PanelA>();
  ASSERT_NE(a, nullptr);
  ProjectUtils::CloseAllPanel(a, false, false);
  Pump();
  EXPECT_FALSE(VM().IsShow<PanelA>());
  EXPECT_FALSE(VM().IsShow<WaitingPanel>());
  EXPECT_TRUE(VM().IsShow<MistPanel>());
}

TEST_F(RealPanelsTest, DestroyAllLeavesOnlyTheKeptPanels) {
  Open<MistPanel>();
  Open<PanelA>();
  Open<PanelB>();
  ProjectUtils::DestroyAllPanel();
  Pump();
  // Three panels were opened and A and B destroyed, so one cache entry is left.
  EXPECT_EQ(VM().CachedCount(), 1);
  EXPECT_TRUE(VM().IsCached(ui::ViewTypeOf<MistPanel>()));
  EXPECT_FALSE(VM().IsShow<PanelA>());
  EXPECT_FALSE(VM().IsShow<PanelB>());
  const auto& events = Hooks::events;
  EXPECT_NE(std::find(events.begin(), events.end(), "PanelA.destroy"), events.end());
  EXPECT_EQ(std::find(events.begin(), events.end(), "MistPanel.destroy"), events.end());
}

// The saved speed reaches the speech controller's estimates when the settings load.
TEST_F(RealPanelsTest, TheSettingsHandTheirSavedVoiceToTheSpeechController) {
  engine::Preferences::Reset();
  engine::SecretStore::Reset();
  Settings::Reset();
  // Stored before Init, which reads them. Both differ from the first-start defaults (speed 5,
  // speaker 0), so falling back to a default would fail.
  engine::Preferences::Instance().SetInt(Settings::KEY_TTS_SPEED, 6);
  engine::Preferences::Instance().SetInt(Settings::KEY_TTS_SPEAKER, 1);
  Settings::Instance().Init();
  EXPECT_EQ(Settings::Instance().GetTTSSpeed(), 6);
  EXPECT_EQ(Settings::Instance().GetTTSSpeaker(), 1);
  ProjectUtils::Init();
  ASSERT_TRUE(ProjectUtils::IsInited());
  ASSERT_NE(TTSController::Instance(), nullptr);
  EXPECT_EQ(TTSController::Instance()->Speed(), 6);
  // The saved voice is static state and would outlive this test.
  TTSController::ResetSavedVoice();
  engine::Preferences::Reset();
  engine::SecretStore::Reset();
}

}  // namespace

}  // namespace real_panels_test
