// The single-ranking panel on the fake speech engine and the real single-ranking manager: the
// rankings' states against the one running; a ranking blocked until the own standing and its
// page arrive, then spoken with the standing and each player's value in total experience; the
// page limits; the reward bands in pages with the incomplete bands left out; a friend request's
// refusals and answers; silence and a new announcement bringing the first level back.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/RankTables.h"
#include "config/RechargeTables.h"
#include "config/RoleTables.h"
#include "features/rankings/RankingsModule.h"
#include "features/rankings/SingleRankManager.h"
#include "features/rankings/SingleRankMsg.h"
#include "features/rankings/SingleRankPanel.h"
#include "engine/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "hub/FriendEvent.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace single_rank_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = rankings::SingleRankPanel;
using M = P::SingleRankMenu;
using namespace operation::singlerank::msg;

// Built from this source file's own path, three directories up to the root that holds data/sample,
// so moving the test to another depth breaks it.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
  int Level() override { return 30; }
};

// Stands in for the friend service: it records who was invited and gives no answer itself.
// InviteFriend returns true, and the test later raises FriendEvent::OnInviteResult to play the
// reply.
struct FakeSocial : hub::ISocial {
  std::vector<std::int64_t> invited;
  int friendCount = 0;
  // The friends are default-constructed, so the size of the list is all that a caller can rely on.
  std::vector<Friend> ListFriend() override { return std::vector<Friend>(friendCount); }
  bool InviteFriend(std::int64_t roleId) override {
    invited.push_back(roleId);
    return true;
  }
};

// Here exp is the amount gained inside the level, not the total. The panel is expected to add what
// the lower levels needed.
SingleRankRoleInfo Player(std::int64_t id, const std::string& name, int level, int exp) {
  SingleRankRoleInfo p;
  p.roleId = id;
  p.roleName = name;
  p.level = level;
  p.exp = exp;
  return p;
}

class SingleRankPanelTest : public PanelTest {
 protected:
  // The order matters: layout, constants, strings and tables come first, then the fake providers,
  // then the manager's reset and Init. A failed ASSERT here skips the test body, while TearDown
  // still runs.
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    rankings::RegisterViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "SingleRankPanel.json", dir / "package",
                                           &className, &error))
        << error;
    // These constants are static and outlive a test, so TearDown sets the non-zero ones back to 0.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Ten per page fixes the numbers checked below: page index 19 starts at rank 19 * 10 + 1 =
    // 191, and 25 reward bands need 3 pages.
    cfg::Consts::RANK_COUNT_PER_PAGE = 10;
    // Must equal the id of the names row loaded below, otherwise the rankings have no names to
    // show.
    cfg::Consts::SINGLERANK_NAME_CFG_ID = 3;
    // The texts are short and distinct so that an expected line shows which string was used.
    // "friends already" and "already friends" (1936) differ on purpose: answer 3 must give the
    // former.
    SetStrings({{P::TTS_EXP, "exp"},
                {P::TTS_EXPLAIN, "about"},
                {P::TTS_IS, " is"},
                {P::TTS_ACTIVITY_END, "over"},
                {P::TTS_ACTIVITY_IN, "running"},
                {P::TTS_ACTIVITY_NOT, "later"},
                {P::TTS_YOUR_RANK, "you are "},
                {P::TTS_TIP_MIN_RANK, "{0} needs {1}, your {2} {3}"},
                {P::TTS_SOME_RANK, " board"},
                {P::TTS_RANKING, "no.{0}"},
                {P::TTS_NO_UP, "unranked"},
                {P::TTS_CURRENT_RANK, "rank {0}"},
                {P::TTS_NO_REPLY, "no reply"},
                {P::TTS_RANK_ONE, "place {0}"},
                {P::TTS_RANK_TWO, "places {0}-{1}"},
                {P::TTS_THE_REWARD, "reward"},
                {P::TTS_ADD_FRINEND, "befriend"},
                {P::TTS_MY_FULL, "your list is full"},
                {P::TTS_ALREADY_FRIEND, "friends already"},
                {1936, "already friends"},
                {1944, "asked"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_PAGE, "page {0}"}});
    cfg::GiftBagNameCfg names;
    names.id = 3;
    // The position in this list is the ranking's type: type 0 is the first name, and type 2,
    // running in the first test, is the third.
    for (const char* n : {"经验榜", "伙伴榜", "升级榜", "充值榜", "技能榜", "宝石榜", "战力榜"})
      names.nameList.push_back({n, ""});
    cfg::GiftBagNameCfg::Load(tools::TableWriter::Write(std::vector<cfg::GiftBagNameCfg>{names}));
    // Totals follow from these two rows: level 3 with 50 is 100 + 200 + 50 = 350, level 2 with 20
    // is 100 + 20 = 120, and level 1 with 5 is just 5.
    std::vector<cfg::RoleUpgradeCfg> levels(2);
    levels[0].level = 1;
    levels[0].needExp = 100;
    levels[1].level = 2;
    levels[1].needExp = 200;
    cfg::RoleUpgradeCfg::Load(tools::TableWriter::Write(levels));
    // Refreshes TimeUtil as the frames are pumped, so that the reply timeout sees the clock the
    // test advances.
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    role.emplace();
    social.emplace();
    // The manager is a singleton, so state left by an earlier test is dropped before Init.
    // OnlineMgr is reset as well, to keep earlier requests out of the checks on what was sent.
    rankings::SingleRankManager::Reset();
    rankings::Init();
    OnlineMgr::Reset();
  }
  // Undoes SetUp before the base class tears down its own part. Resetting the optionals ends the
  // fake providers' lives here instead of at the fixture's destruction.
  void TearDown() override {
    rankings::SingleRankManager::Reset();
    rankings::SingleRankEvents::Reset();
    cfg::GiftBagNameCfg::Reset();
    cfg::RoleUpgradeCfg::Reset();
    cfg::SingleRankCfg::Reset();
    role.reset();
    social.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::MAX_FRIEND_NUM = 0;
    cfg::Consts::RANK_COUNT_PER_PAGE = 0;
    cfg::Consts::SINGLERANK_NAME_CFG_ID = 0;
    PanelTest::TearDown();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // Delivers the announcement of the running ranking through handle(), as if it had been received,
  // and then opens the panel, so the states are known when the entries are built.
  void Show(int running) {
    SCurSingleRank now;
    now.type = running;
    now.show = true;
    now.handle();
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any(), false, true);
    Pump();
  }
  // Answers a page request. The default type 0 matches the ranking that ToLevelRanking opens, and
  // one pumped frame lets the panel take the answer in.
  void Page(std::vector<SingleRankRoleInfo> list, int type = 0) {
    SSingleRank m;
    m.type = type;
    m.listSingleRankRoleInfos = std::move(list);
    m.handle();
    Pump(1);
  }
  // The level ranking opened: own standing and first page answered.
  void ToLevelRanking(int ownRank) {
    // Opening leaves the first entry, type 0, current, so the double tap enters that ranking.
    // Said() first drains the opening speech. An ASSERT that fails in this helper leaves the
    // helper, not the calling test.
    Show(0);
    Said();
    DoubleTap();
    auto asked = testsupport::TakeSent<CMySingleRank>();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->type, 0);
    // The panel must refuse double taps from here until both the standing and the page have
    // arrived.
    EXPECT_FALSE(Panel()->CanDouble());
    SMySingleRank mine;
    mine.type = 0;
    mine.myRank = ownRank;
    // The level sits in the high 32 bits and the experience inside it in the low 32.
    mine.myValue = (std::int64_t{2} << 32) | 20;  // level 2, 20 into it: 120
    mine.handle();
    Pump(1);
    // The page is requested after the standing has been answered, and page numbers on the wire
    // start at 0. The ranking stays blocked on return, until the caller answers with Page().
    auto page = testsupport::TakeSent<CSingleRank>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->page, 0);
  }
  // Raises the two-finger swipe event directly instead of playing a gesture, then gives the panel
  // a frame.
  void NextPage() {
    ui::TouchList::OnSwipeLeft2Fingers.Raise();
    Pump(1);
  }
  // Reads the label from the layout's object tree, so the shown text can be checked apart from the
  // spoken one.
  std::string TipLabel() {
    return Panel()->Owner().Find("details/info/txt_tip")->GetComponent<engine::ui::UILabel>()->text();
  }
  // Adds the prefix that spoken lines carry in the recorded output.
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ISocial, FakeSocial>> social;
};

TEST_F(SingleRankPanelTest, TheRankingsAreOverRunningOrLaterAgainstTheOneRunning) {
  // With type 2 running, types 0 and 1 are over and 3 to 6 come later. The seven rankings plus the
  // explanation entry make 8.
  Show(2);
  ASSERT_EQ(Panel()->Entries().size(), 8u);
  EXPECT_EQ(Panel()->Entries(),
            (Lines{"经验榜,over", "伙伴榜,over", "升级榜,running", "充值榜,later", "技能榜,later",
                   "宝石榜,later", "战力榜,later", "about"}));
}

TEST_F(SingleRankPanelTest, ARankingOpensWithTheOwnStandingAndValuesInTotalExperience) {
  ToLevelRanking(4);
  Said();
  Page({Player(50, "甲", 3, 50), Player(51, "乙", 1, 5)});
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->Stage(), M::SecondMenu);
  // One utterance joins the title, the own standing (rank 4, total 120), the page and the first
  // player, whose total is 350.
  EXPECT_EQ(Said(), Lines{S("exp board,you are 四,exp is:一百二十,page 一,no.一,甲,exp "
                            "is:三百五十,")});
  Swipe(D::Right);
  EXPECT_EQ(Said(), Lines{S("no.二,乙,exp is:五,")});
}

TEST_F(SingleRankPanelTest, AnOwnStandingOffTheRunningListSaysTheLowestValue) {
  // Rank 0 stands for not being on the list. The panel then uses the minimum-value sentence
  // instead of "you are".
  ToLevelRanking(0);
  Page({});
  // With no player on the page the value needed is spoken as zero, while the own total of 120 is
  // still given.
  EXPECT_EQ(Said(), Lines{S("exp board,exp needs 零, your exp 一百二十,page 一,")});
  EXPECT_EQ(Panel()->Entries().size(), 1u) << "the empty-list notice";
}

TEST_F(SingleRankPanelTest, PagesStopAfterTheLastFullPageAndAtThePageLimit) {
  ToLevelRanking(4);
  // One player is far from a full page of ten, yet the next page may still be asked for: a short
  // page does not end the list, an empty one does.
  Page({Player(50, "甲", 3, 50)});
  Said();
  NextPage();
  auto asked = testsupport::TakeSent<CSingleRank>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->page, 1);
  Page({});
  EXPECT_EQ(Said(), Lines{S("last page")});
  // The empty answer must not move the panel, or the ranks read out afterwards would be off by a
  // page.
  EXPECT_EQ(Panel()->CurrentPage(), 0);
  // Starts at 1 because the panel is still on page 0. Each pass asks for the next page and answers
  // it with one player, ending on index kPageLimit - 1.
  for (int page = 1; page < rankings::SingleRankManager::kPageLimit; ++page) {
    NextPage();
    ASSERT_NE(testsupport::TakeSent<CSingleRank>(), nullptr) << page;
    Page({Player(60 + page, "丙", 3, 0)});
  }
  EXPECT_EQ(Panel()->Entries().front().rfind("no.一百九十一,", 0), 0u)
      << "page 20 begins at rank 191";
  // Drops what the loop made the panel say, so the last check sees the limit notice alone.
  Said();
  NextPage();
  // At the limit the panel answers by itself and sends no request.
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), Lines{S("last page")});
}

TEST_F(SingleRankPanelTest, TheRewardBandsArePagedByTenWithoutTheIncompleteOnes) {
  struct Case {
    int bands;
    bool withBroken;
    int pages;
    std::size_t lastPage;
  };
  // Ten complete bands and a broken one fill one page: the band left out is not counted.
  for (const Case& c : std::vector<Case>{
           {25, false, 3, 5}, {4, false, 1, 4}, {4, true, 1, 4}, {10, true, 1, 10}}) {
    SCOPED_TRACE(c.bands);
    cfg::SingleRankCfg row;
    row.type = 0;
    // Bands start and end on the same rank except the fourth, which runs from 4 to 10 and so takes
    // the "places {0}-{1}" text.
    for (int i = 1; i <= c.bands; ++i) row.listRankReward.push_back({i, i == 4 ? 10 : i, 7});
    // The 0 in the third field is what makes this band incomplete. It must appear neither in the
    // entries nor in the page count.
    if (c.withBroken) row.listRankReward.push_back({20, 30, 0});
    cfg::SingleRankCfg::Load(tools::TableWriter::Write(std::vector<cfg::SingleRankCfg>{row}));
    Show(0);
    // Seven steps go from the first ranking, entry 0, to the explanation, entry 7.
    for (int i = 0; i < 7; ++i) Swipe(D::Right);
    DoubleTap();  // the explanation
    Said();
    DoubleTap();  // the level ranking's rewards
    EXPECT_EQ(Panel()->Stage(), M::ThirdMenu);
    EXPECT_EQ(Panel()->RewardPages(), c.pages);
    const Lines first = Panel()->Entries();
    EXPECT_EQ(first.size(), std::min<std::size_t>(10, c.bands));
    if (c.bands >= 4) {
      EXPECT_EQ(first[3].rfind("places 四-十,reward,", 0), 0u) << first[3];
    }
    for (int p = 1; p < c.pages; ++p) NextPage();
    // The last page holds the remainder: 25 bands give 10, 10 and 5.
    EXPECT_EQ(Panel()->Entries().size(), c.lastPage);
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(SingleRankPanelTest, AFriendRequestIsRefusedWhenTheListIsFullAndItsAnswersAreSpoken) {
  cfg::Consts::MAX_FRIEND_NUM = 2;
  struct Case {
    int friendCount;
    int answer;  // -1: refused here, nothing asked
    std::string said, label;
  };
  // The refused case runs first, before another case has written to the label, which is why its
  // expected label is empty.
  const std::vector<Case> cases = {
      // The refusal is spoken only: the label keeps what it showed.
      {2, -1, "your list is full", ""},
      {0, 3, "friends already", "friends already"},
      {0, 0, "asked", "asked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    ToLevelRanking(4);
    Page({Player(50, "甲", 3, 50)});
    (*social)->friendCount = c.friendCount;
    (*social)->invited.clear();
    // Opens the actions for player 50. This level is ThirdMenu too, the same stage that shows the
    // reward bands.
    DoubleTap();  // the player's actions
    ASSERT_EQ(Panel()->Stage(), M::ThirdMenu);
    Swipe(D::Right);
    EXPECT_EQ(Said().back(), S("befriend"));
    DoubleTap();
    // An accepted request is silent until its result arrives, so the speech is checked to be empty
    // before the answer is raised.
    if (c.answer >= 0) {
      EXPECT_EQ((*social)->invited, std::vector<std::int64_t>{50});
      EXPECT_EQ(Said(), Lines{});
      FriendEvent::OnInviteResult.Raise(c.answer);
      Pump(1);
    } else {
      EXPECT_TRUE((*social)->invited.empty());
    }
    EXPECT_EQ(Said(), Lines{S(c.said)});
    EXPECT_EQ(TipLabel(), c.label);
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(SingleRankPanelTest, SilenceAndANewAnnouncementBringTheFirstLevelBack) {
  Show(0);
  Said();
  DoubleTap();
  // Takes the request away unanswered. Left in place, it could be mistaken for the one
  // ToLevelRanking looks for later.
  testsupport::TakeSent<CMySingleRank>();
  // Half a second past the limit, so the timeout has surely run out when the frames are pumped.
  Clock().Advance(P::kReplySeconds + 0.5);
  Pump(2);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->Stage(), M::FirstMenu);
  EXPECT_EQ(Said().back(), S("no reply"));

  ToLevelRanking(4);
  Page({Player(50, "甲", 3, 50)});
  // Arrives while the panel is inside an opened ranking. Its contents may be outdated by then, so
  // the panel must return to the first level with the new states.
  SCurSingleRank next;
  next.type = 1;
  next.show = true;
  next.handle();
  Pump(1);
  EXPECT_EQ(Panel()->Stage(), M::FirstMenu);
  EXPECT_EQ(Panel()->Entries()[1], "伙伴榜,running");
}

}  // namespace

}  // namespace single_rank_panel_test
