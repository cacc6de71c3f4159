// The activity notice panel on the sample layout with table fixtures, the fake speech and
// gestures: the grid the running rankings give, the activity and ranking lists, the reward bands
// and what an empty reply says.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "features/recharge/RechargeModule.h"
#include "features/recharge/welfare/ActivityNoticeMgr.h"
#include "features/recharge/welfare/ActivityNoticeMsg.h"
#include "features/recharge/welfare/ActivityNoticePanel.h"
#include "hub/IRole.h"
#include "login/PanelTestEnv.h"
#include "net/RankMsg.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TouchList.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace activity_notice_panel_test {

namespace {

using Lines = std::vector<std::string>;
using P = ActivityNoticePanel;
using recharge::ActivityNoticeMgr;

// The path starts from this source file's own folder, so the working directory of the test run
// does not matter. Three steps up from tests/features/recharge is the root that holds
// data/sample/layouts.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
  int Level() override { return 10; }
};

// Each test gets the real panel, built from the sample layout, over small in-memory tables. Server
// replies are message objects whose handle() is called directly, touches are raised as UI events,
// and the result is read back as the lines the fake speech recorded. SetUp loads the tables and
// the role before it starts the manager; TearDown drops the manager first, then the tables and the
// role.
class ActivityNoticePanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    recharge::RegisterActivityNoticeViews(views);
    std::string className, error;
    // A failed ASSERT returns from SetUp at once. The test body is then skipped but TearDown still
    // runs, so its steps must cope with a manager, tables and a role that were not set up;
    // resetting an empty optional does nothing.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "ActivityNoticePanel.json",
                                           dir / "package", &className, &error))
        << error;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    SetStrings({{P::TTS_TODAY_ACTIVITY, "today"},
                {P::TTS_FORESHOW_ACTIVITY, "coming"},
                {P::TTS_NO_TODAY_ACTIVITY, "none today"},
                {P::TTS_NO_FORESHOW_ACTIVITY, "none coming"},
                {P::TTS_ACTIVITY_INFO, "{0}:{1}:{2}"},
                {P::TTS_NO_RANK, "no ranking"},
                {P::TTS_RANK_INFO, "{0} {1} {2} {3}"},
                {P::TTS_REWARD_ONE, "place {0}"},
                {P::TTS_REWARD_TWO, "places {0} to {1}"},
                {P::TTS_REWARD, ",reward{0}"},
                {ProjectUtils::TTS_PAGE, "page {0},"}});
    std::vector<cfg::ActivityRankCfg> ranks;
    // The tuple is ranking id, name and reward label. Ranking 7 has the text "NULL" for its label
    // and gets no reward cell in the grid; 9 and 11 have real labels.
    for (auto [id, name, reward] : {std::tuple{7, "seven", "NULL"}, std::tuple{9, "nine", "nine's"},
                                    std::tuple{11, "eleven", "eleven's"}}) {
      cfg::ActivityRankCfg r;
      r.id = id;
      r.activityName = name;
      r.rankName = reward;
      ranks.push_back(r);
    }
    cfg::ActivityRankCfg::Load(tools::TableWriter::Write(ranks));
    std::vector<cfg::ActivityRankRewardCfg> bands;
    // The tuple is row id, ranking id, first place and last place. The row of ranking 7 stands
    // between the two of ranking 9, so a list that did not filter by ranking would show a wrong
    // second entry.
    for (auto [id, rank, from, to] : {std::tuple{1, 9, 1, 1}, std::tuple{2, 7, 1, 3},
                                      std::tuple{3, 9, 4, 10}}) {
      cfg::ActivityRankRewardCfg b;
      b.id = id;
      b.activityId = rank;
      b.startRank = from;
      b.endRank = to;
      bands.push_back(b);
    }
    cfg::ActivityRankRewardCfg::Load(tools::TableWriter::Write(bands));
    std::vector<cfg::ActivityNoticeCfg> notices;
    for (int id = 1; id <= 12; ++id) {
      cfg::ActivityNoticeCfg n;
      n.id = id;
      n.activityname = "a" + std::to_string(id);
      n.activitydec = "d";
      notices.push_back(n);
    }
    cfg::ActivityNoticeCfg::Load(tools::TableWriter::Write(notices));
    role.emplace();
    ActivityNoticeMgr::Reset();
    ActivityNoticeMgr::Instance().Init();
  }
  void TearDown() override {
    ActivityNoticeMgr::Reset();
    cfg::ActivityRankCfg::Reset();
    cfg::ActivityRankRewardCfg::Reset();
    cfg::ActivityNoticeCfg::Reset();
    role.reset();
    PanelTest::TearDown();
  }
  // Hands the manager the ids of the running rankings as the server's message would. Their order
  // matters, because the grid takes them from the front.
  void Running(std::vector<std::int32_t> ids) {
    rank::msg::SActivityRankList m;
    m.activityId = std::move(ids);
    m.handle();
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, {});
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  void SelectCell(int index) {
    ui::TouchMenu::OnTouchSelect.Raise(index);
    Pump(1);
  }
  void SelectBar(int index) {
    ui::TouchList::OnTouchSelect.Raise(index);
    Pump(1);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }
  // Expected numbers go through the same helper as the spoken ones, so the tests do not depend on
  // how it writes a number.
  static std::string N(std::int64_t n) { return Utils::GetNumberTTSText(n); }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
};

TEST_F(ActivityNoticePanelTest, TheGridFollowsTheFirstTwoRankingsAndTheirRewardLabels) {
  // Ranking 11 has a table row and a label, yet must not appear because it is third. The five
  // entries are today, coming, seven, nine and nine's; with 11 there would be seven.
  Running({7, 9, 11});
  Show();
  EXPECT_EQ(Panel()->EntryCount(), 5);
  // Said() hands over what was recorded so far and leaves the record empty. Calling it without a
  // check discards the opening lines, so that the next comparison sees just what the next action
  // caused.
  Said();
  const Lines heard = {S("coming"), S("seven"), S("nine"), S("nine's")};
  // Cell 0 is left out, so cell n is compared with heard[n - 1]. The loop ends on cell 4, the
  // reward label of ranking 9, and the double tap after it depends on that selection.
  for (int cell = 1; cell <= 4; ++cell) {
    SelectCell(cell);
    EXPECT_EQ(Said(), (Lines{heard[static_cast<std::size_t>(cell - 1)]})) << cell;
  }
  // The bands of ranking 9 in file order, one place or a range.
  DoubleTap();
  EXPECT_EQ(Panel()->State(), P::Menu::RewardMenu);
  EXPECT_EQ(Said(), (Lines{S(ProjectUtils::GetPageTips(0) + "place " + N(1) + ",reward")}));
  // Bar 1 is table row 3, places 4 to 10, since row 2 belongs to ranking 7. The page tip was
  // spoken with the first bar and does not come again within the page.
  SelectBar(1);
  EXPECT_EQ(Said(), (Lines{S("places " + N(4) + " to " + N(10) + ",reward")}));
  Swipe(engine::SwipeDirection::Up);
  EXPECT_EQ(Panel()->State(), P::Menu::Menu);
  EXPECT_EQ(Said(), (Lines{S("nine's")}));
}

TEST_F(ActivityNoticePanelTest, RepliesFillTheListsOrSayThatNothingCame) {
  Running({9});
  Show();
  Said();
  // Clears what was sent while the panel opened, so the request taken below can only come from the
  // double tap.
  OnlineMgr::Reset();
  SelectCell(1);
  Said();
  DoubleTap();
  auto asked = testsupport::TakeSent<activitynotice::msg::CCheckActivity>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->activitytype, 1);
  activitynotice::msg::SCheckActivity none;
  none.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("none coming")}));
  SelectCell(0);
  Said();
  DoubleTap();
  // The same empty message gave "none coming" a moment ago. The wording therefore follows the cell
  // whose list was asked for last, not the content of the reply.
  none.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("none today")}));
  // Twelve activities: two pages, the second ends with number twelve. The entries are
  // numbered, so the new page is not named before its first.
  activitynotice::msg::SCheckActivity twelve;
  for (int id = 1; id <= 12; ++id) twelve.activityList.push_back(id);
  twelve.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), P::Menu::SecondMenu);
  EXPECT_EQ(Said(), (Lines{S(N(1) + ":a1:d")}));
  ui::TouchList::OnSwipeLeft2Fingers.Raise();
  Pump(1);
  const Lines turned = Said();
  ASSERT_FALSE(turned.empty());
  // A page holds ten entries, so the second begins with number 11, and bar 1 on it is number 12.
  // Only the last recorded line is compared, which leaves room for other lines before it.
  EXPECT_EQ(turned.back(), S(N(11) + ":a11:d"));
  SelectBar(1);
  const Lines second = Said();
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(second.back(), S(N(12) + ":a12:d"));
  Swipe(engine::SwipeDirection::Up);
  Said();
  // An empty ranking is said and the grid stays; a full one opens on its first page.
  SelectCell(2);
  Said();
  DoubleTap();
  rank::msg::SActivityRank empty;
  empty.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("no ranking")}));
  EXPECT_EQ(Panel()->State(), P::Menu::Menu);
  // No second double tap is needed: this reply is handled while the grid is still open on the
  // ranking cell. The line is built as place, server, name and score.
  rank::msg::SActivityRank full;
  role::msg::OtherRoleInfo r;
  r.roleName = "Lin";
  r.serverName = "s1";
  r.rankScore = 30;
  full.currentRankList = {r};
  full.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S(ProjectUtils::GetPageTips(0) + N(1) + " s1 Lin " + N(30))}));
}

}  // namespace

}  // namespace activity_notice_panel_test
