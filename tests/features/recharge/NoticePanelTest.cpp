// The notice panel on the fake speech engine with the real notice module: the first speech of
// 23 notices, the page turns at both ends, touches, the like with its cue and request, a liked
// notice liked again, a like with no chance left, the reward spoken with the chances left,
// leaving with the heard notices removed and the reminder frozen, an empty list, and a list
// that shrinks under the selection.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/TextTables.h"
#include "engine/Gestures.h"
#include "features/recharge/RechargeModule.h"
#include "features/recharge/notice/NoticeManager.h"
#include "features/recharge/notice/NoticeMsg.h"
#include "features/recharge/notice/NoticePanel.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "shell/HintController.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/RecordedSounds.h"
#include "support/SentRequests.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace notice_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = NoticePanel;
using namespace notice::msg;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct FakeRole : hub::IRole {
  std::vector<bool> control;
  void EnableRoleController(bool on) override { control.push_back(on); }
};

class NoticePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    recharge::RegisterNoticeViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "NoticePanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    SetStrings({{P::NO_NOTICE, "none"},
                {P::REWAED, "like it"},
                {P::LEFT_REWAED, "{0} left"},
                {P::TTS_INTRO, "notices"},
                {P::HAS_REWAED, "liked"},
                {P::TTS_NO_CHANCE, "no chance"},
                {P::TTS_PAGE_COUNT, "{0} pages at {1}"},
                {P::TTS_PAGE, "page {0}"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    sounds.Install({P::AUDIO_LIKE});
    role.emplace();
    hints = &engine::SceneObject::CreateHiddenPersistent("Hints")->AddComponent<HintController>();
    cfg::NoticeCfg row;
    row.id = 1;
    row.maxNum = 30;
    row.maxTime = 6000;
    row.addRewardTime = 0;
    row.maxRewardNum = 5;
    cfg::NoticeCfg::Load(tools::TableWriter::Write(std::vector<cfg::NoticeCfg>{row}));
    NoticeManager::Reset();
    NoticeManager::Instance().Init();
  }
  void TearDown() override {
    NoticeManager::Reset();
    NoticeEvents::Reset();
    cfg::NoticeCfg::Reset();
    testsupport::RecordedSounds::Uninstall();
    role.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  void Notices(int n) {
    for (int i = 1; i <= n; ++i) {
      SNoticeAdd msg;
      msg.notice.content = "n" + std::to_string(i);
      msg.handle();
    }
  }
  void Chances(int n) {
    SNoticeInfo info;
    info.leftTimes = n;
    info.handle();
  }
  void Show() {
    ViewManager::GetInstance().ShowView("NoticePanel", -1, {});
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d, int fingers = 1, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  // Digits are read one by one.
  static std::string S(const std::string& s) { return "[speech] " + s; }

  testsupport::RecordedSounds sounds;
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  HintController* hints = nullptr;
};

TEST_F(NoticePanelTest, TwentyThreeNoticesArePagedTenAtATime) {
  Notices(23);
  Show();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Said(), (Lines{S("notices,三 pages at 一,n1,like it")}));
  EXPECT_EQ((*role)->control, (std::vector<bool>{false}));
  // Back from the first page: already there.
  Swipe(D::Right, 2);
  EXPECT_EQ(Said(), (Lines{S("first page")}));
  // Two fingers left from index 2 go to index 10, with the page said.
  Swipe(D::Right);
  Swipe(D::Right);
  Said();
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->ListIndex(), 10);
  EXPECT_EQ(Said(), (Lines{S("page 二,n11,like it")}));
  // A touch on bar 4 of the second page selects 14, with no page prefix.
  ui::TouchList::OnTouchSelect.Raise(4);
  Pump(1);
  EXPECT_EQ(Panel()->ListIndex(), 14);
  EXPECT_EQ(Said(), (Lines{S("n15,like it")}));
  // On to the third page (three notices), and no further.
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->ListIndex(), 20);
  EXPECT_EQ(Said(), (Lines{S("page 三,n21,like it")}));
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->ListIndex(), 20);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
}

TEST_F(NoticePanelTest, APageBackByOneFingerSelectsThePagesLastNotice) {
  Notices(23);
  Show();
  Swipe(D::Left, 2);
  Said();
  // Index 10: a swipe left before the first bar turns back and the list speaks bar 9.
  Swipe(D::Left);
  EXPECT_EQ(Panel()->ListIndex(), 9);
  EXPECT_EQ(Said(), (Lines{S("page 一,n10,like it")}));
}

TEST_F(NoticePanelTest, ALikePlaysTheCueAsksAndIsHeardWithTheReward) {
  Notices(3);
  Chances(2);
  Show();
  Said();
  sounds.Played();
  DoubleTap();
  EXPECT_EQ(sounds.Played(), (std::vector<int>{P::AUDIO_LIKE}));
  EXPECT_NE(testsupport::TakeSent<CNoticeReward>(), nullptr);
  Chances(1);
  SNoticeReward reward;
  reward.handle();
  Pump(1);
  const Lines said = Said();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(",一 left"), std::string::npos) << said[0];
  // Liked once: the next double tap says so and asks nothing.
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("liked")}));
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Panel()->HasReward(), (std::set<int>{1}));
}

TEST_F(NoticePanelTest, ALikeWithNoChanceSaysSoAndMarksNothing) {
  Notices(2);
  Show();
  Said();
  sounds.Played();
  DoubleTap();
  EXPECT_EQ(Said(), (Lines{S("no chance")}));
  EXPECT_EQ(sounds.Played(), std::vector<int>{});
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Panel()->HasReward().empty());
  // A chance later: the same notice can be liked.
  Chances(1);
  DoubleTap();
  EXPECT_EQ(Panel()->HasReward(), (std::set<int>{1}));
}

TEST_F(NoticePanelTest, LeavingRemovesTheHeardNoticesAndFreezesAnEmptyReminder) {
  Notices(5);
  Show();
  Swipe(D::Right);
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(NoticeManager::Instance().noticeList().size(), 3u);
  EXPECT_TRUE(hints->HasNoticeRaw());
  Show();
  for (int i = 0; i < 2; ++i) Swipe(D::Right);
  Swipe(D::Down);
  EXPECT_TRUE(NoticeManager::Instance().noticeList().empty());
  EXPECT_FALSE(hints->HasNoticeRaw());
  // Shown with nothing held: it hides at once, silent.
  Pump(3);
  Said();
  Show();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), Lines{});
}

TEST_F(NoticePanelTest, ASlowSwipeIsIgnored) {
  Notices(2);
  Show();
  Swipe(D::Up, 1, 0.6f);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(NoticeManager::Instance().noticeList().size(), 2u);
}

TEST_F(NoticePanelTest, TheSelectionStaysInsideAListThatShrank) {
  Notices(12);
  Show();
  Swipe(D::Left, 2);  // index 10
  Said();
  NoticeManager::Instance().removeNotice({3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // The selection comes back to the last notice held.
  Chances(1);
  DoubleTap();
  EXPECT_EQ(Panel()->ListIndex(), 1);
  EXPECT_EQ(Panel()->HasReward(), (std::set<int>{2}));
  QuietAfterTip(*Panel(), 1);
}

}  // namespace

}  // namespace notice_panel_test
