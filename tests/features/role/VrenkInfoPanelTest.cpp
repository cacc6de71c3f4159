// The personal-information entry through the real view manager, speech controller and desktop
// host: its three entries, the host's dialog, the server's result codes and the cancellation,
// each followed by the menu's full prompt, and the swipes that leave.

#include <string>
#include <utility>
#include <vector>

#include "config/Consts.h"
#include "engine/AndroidHost.h"
#include "engine/Gestures.h"
#include "features/role/RoleModule.h"
#include "features/role/VrenkInfoPanel.h"
#include "hub/RoleEvent.h"
#include "login/PanelTestEnv.h"
#include "ui/ViewRegistry.h"

namespace vrenk_info_panel_test {

namespace {

using engine::SwipeDirection;
using Lines = std::vector<std::string>;

class VrenkInfoPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    RoleEvent::Reset();
    VrenkInfoPanel::ResetStatics();
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 5000;
    cfg::Consts::TOUCH_MIN_TIME = 300;
    SetStrings({{8368, "奖励"},
                {8369, "登记"},
                {8370, "奖励内容"},
                {8371, "已取消"},
                {8372, "成功"},
                {8373, "服务器错"},
                {8374, "角色错"},
                {8375, "个人信息，"},
                {8376, "服务器非数字"},
                {8377, "角色非数字"},
                {8378, "已登记"},
                {8379, "为零"},
                {8381, "非一开头"},
                {8382, "非十一位"},
                {8383, "客服"},
                {8384, "客服电话"}});
    WriteLayout("VrenkInfoPanel", uitest::PanelLayout("VrenkInfoPanel", {uitest::MenuNode(12)}));
    ui::ViewRegistry views;
    role::RegisterViews(views);
  }
  void TearDown() override {
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
    RoleEvent::Reset();
    VrenkInfoPanel::ResetStatics();
  }

  VrenkInfoPanel* Panel() { return ViewManager::GetInstance().GetView<VrenkInfoPanel>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Open() {
    ViewManager::GetInstance().ShowView(VrenkInfoPanel::kName);
    Pump();
  }
};

TEST_F(VrenkInfoPanelTest, TheEntriesSpeakTheirTextsAndEveryShowStartsAtTheFirst) {
  Open();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Said(), Lines{"[speech] 个人信息，奖励"});
  DoubleTap();
  EXPECT_EQ(Said(), Lines{"[speech] 奖励内容"});
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Right);
  EXPECT_EQ(Said(), (Lines{"[speech] 登记", "[speech] 客服"}));
  DoubleTap();
  EXPECT_EQ(Said(), Lines{"[speech] 客服电话"});

  // Closed with a swipe down on the last entry: the next show starts at the first again.
  Swipe(SwipeDirection::Down);
  EXPECT_FALSE(Shown());
  Said();
  Open();
  EXPECT_EQ(Panel()->MenuIndex(), 0);
  EXPECT_EQ(Said(), Lines{"[speech] 个人信息，奖励"});
}

TEST_F(VrenkInfoPanelTest, EachResultSpeaksItsTextThenTheMenuComesBackWithItsFullPrompt) {
  const std::pair<int, const char*> results[] = {
      {0, "[speech] 成功"},     {1, "[speech] 服务器非数字"}, {2, "[speech] 角色非数字"},
      {3, "[speech] 服务器错"}, {4, "[speech] 角色错"},       {5, "[speech] 已登记"},
      {6, "[speech] 为零"},     {7, "[speech] 非十一位"},     {8, "[speech] 非一开头"},
  };
  Open();
  Swipe(SwipeDirection::Right);
  for (const auto& [result, said] : results) {
    SCOPED_TRACE(result);
    Said();
    const int before = HostCalls("InputVrenk2Info");
    DoubleTap();
    EXPECT_EQ(HostCalls("InputVrenk2Info"), before + 1);
    EXPECT_EQ(Said(), Lines{});  // the entry speaks nothing of its own
    RoleEvent::OnInputVrenkInfo.Raise(result);
    Pump(1);
    EXPECT_EQ(Said(), Lines{said});
    FinishSpeech();
    EXPECT_EQ(Said(), Lines{"[speech] 个人信息，登记"});
  }

  // A code the client does not know speaks nothing and still brings the full prompt back.
  DoubleTap();
  Said();
  RoleEvent::OnInputVrenkInfo.Raise(9);
  Pump(2);
  EXPECT_EQ(Said(), Lines{"[speech] 个人信息，登记"});
}

TEST_F(VrenkInfoPanelTest, ACancelledDialogSaysSoAndTheMenuComesBack) {
  Open();
  Swipe(SwipeDirection::Right);
  DoubleTap();
  Said();
  RoleEvent::OnCancelInputVrenkInfo.Raise();
  Pump(1);
  EXPECT_EQ(Said(), Lines{"[speech] 已取消"});
  FinishSpeech();
  EXPECT_EQ(Said(), Lines{"[speech] 个人信息，登记"});
  EXPECT_TRUE(Panel()->Owner().Find("m_menus")->ActiveSelf());
}

TEST_F(VrenkInfoPanelTest, OnlyAQuickSwipeGoesBackOrCloses) {
  Open();
  Swipe(SwipeDirection::Up, 0.5f);
  Swipe(SwipeDirection::Down, 0.5f);
  EXPECT_TRUE(Shown());
  Swipe(SwipeDirection::Right);
  Swipe(SwipeDirection::Up);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Panel()->MenuIndex(), 0);
  // Hidden panels hear no answers.
  Said();
  RoleEvent::OnInputVrenkInfo.Raise(0);
  Pump(2);
  EXPECT_EQ(Said(), Lines{});
}

}  // namespace

}  // namespace vrenk_info_panel_test
