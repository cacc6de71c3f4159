// The leaderboard panel on the fake speech engine, the real ranking manager and a band, title
// and reward table: the first level by the open functions; a list kind blocked until its own
// rank and page arrive, then spoken with the own rank, value and page; titles on the top
// places; the band pages and places of a combat band; the arena's tiers and their rewards; the
// own-rank sentences; the friend invitation's refusals and answer; the page turns at the ends;
// and every wait ending (a refusal here at once, silence after the reply time).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "config/RankTables.h"
#include "features/rankings/RankManager.h"
#include "net/RankMsg.h"
#include "features/rankings/RankPanel.h"
#include "features/rankings/RankingsModule.h"
#include "hub/FriendEvent.h"
#include "hub/IGuide.h"
#include "hub/IMinigames.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "hub/ITrade.h"
#include "login/PanelTestEnv.h"
#include "net/AnswerMsg.h"
#include "net/BloodyMsg.h"
#include "net/ContestMsg.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace rank_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = rankings::RankPanel;
using M = P::RankMenu;
using K = P::RankFirstMenu;
using namespace rank::msg;

// Taken from the place of this source, three directories up, so the directory the test is run from
// does not matter when the compiler was given a full path.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// These values come back in the expected speech: gold 500 as 五百元宝, level 30 as 三十lv. Id 7 is the
// player himself, which the invitation test uses as the target that must be refused.
struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
  std::int64_t RoleId() override { return 7; }
  int Level() override { return 30; }
  int Gold() override { return 500; }
  std::int64_t Silver() override { return 9; }
  int Combat() override { return 1200; }
  int MenPai() override { return 1; }
};
// A function is open unless its number is in `closed`. Tests change the set while the panel is
// hidden, or between two requests.
struct FakeGuide : hub::IGuide {
  std::set<int> closed;
  bool IsFunctionOpen(int function) override { return closed.count(function) == 0; }
};
struct FakeTrade : hub::ITrade {
  std::string GetCurrencyType(int currency, bool) override {
    return currency == 2 ? "元宝" : "银两";
  }
};
struct FakePvp : hub::IPvp {
  int bigRank = 0;
  int BloodyBigRank() override { return bigRank; }
  int LadderLastPage() override { return 5; }
};
// With ten places a page, twelve places make exactly two pages; the exam test counts on that to
// have its third page refused.
struct FakeMinigames : hub::IMinigames {
  int AnswerRankSize() override { return 12; }
};
// The friend set and the friend count are independent, so a case can have a friend with a count of
// 0, or a full list without the target in it. InviteFriend only records the id and reports
// success; the answer never comes by itself, and the test has to raise it.
struct FakeSocial : hub::ISocial {
  std::vector<std::int64_t> invited;
  std::set<std::int64_t> friends;
  int friendCount = 0;
  bool IsFriend(std::int64_t id) override { return friends.count(id) != 0; }
  std::vector<Friend> ListFriend() override { return std::vector<Friend>(friendCount); }
  bool InviteFriend(std::int64_t roleId) override {
    invited.push_back(roleId);
    return true;
  }
};

// Both limits belong to the band: with 1 to 3 and 4 to 10, place 3 is in the first and place 4 in
// the second.
cfg::RankNameCfg Band(int id, int type, int min, int max, const std::string& name) {
  cfg::RankNameCfg b;
  b.id = id;
  b.rankType = type;
  b.rankname = name;
  b.rankmin = min;
  b.rankmax = max;
  return b;
}

// A title is found by ranking type and place together, so the same place may carry different
// titles in different rankings.
cfg::TitleCfg Title(int id, int type, int rank, const std::string& name) {
  cfg::TitleCfg t;
  t.id = id;
  t.rankType = type;
  t.rank = rank;
  t.name = name;
  return t;
}

// Level, gold and combat are the same for everybody, so the lines of a list differ only in place,
// title and name. Each ranking speaks its own field: 四十lv, 元宝 一百 or 九百cp.
OtherRoleInfo Role(std::int64_t id, const std::string& name) {
  OtherRoleInfo r;
  r.roleId = id;
  r.roleName = name;
  r.level = 40;
  r.gold = 100;
  r.combat = 900;
  return r;
}

// Names start again at r1 on each call, while ids run on from `firstId`. A test that loads several
// pages passes a new first id for each, so that no player appears twice. The default of 100 keeps
// clear of the own id 7.
std::vector<OtherRoleInfo> Roles(int n, std::int64_t firstId = 100) {
  std::vector<OtherRoleInfo> out;
  for (int i = 0; i < n; ++i) out.push_back(Role(firstId + i, "r" + std::to_string(i + 1)));
  return out;
}

// The ranking manager, events, tables and constants are shared by the whole process, so what SetUp
// fills in, TearDown has to put back. The base class comes first on the way in and last on the way
// out.
class RankPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    rankings::RegisterViews(views);
    std::string className, error;
    // The layout is built into the test's own directory, which the base SetUp must have prepared.
    // A failure here ends SetUp and skips the test body, but TearDown still runs; resetting the
    // empty optionals is then harmless.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "RankPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Together with the next constant this gives five pages, 0 to 4, for an ordinary list: 50
    // places at 10 a page. The band pages and the last-page refusals are worked out from the same
    // size.
    cfg::Consts::RANK_COUNT_PER_PAGE = 10;
    cfg::Consts::MAX_PRECISE_RANK_NUM = 50;
    cfg::Consts::MAX_FRIEND_NUM = 3;
    // Each text is short and unlike the others, so an expected line shows which strings were
    // joined and in what order. In "{1} in {0}" the place comes second among the arguments but is
    // spoken first: band "top" and place 二 give "二 in top".
    SetStrings({{P::TTS_RANK_MENU, "boards"},
                {P::TTS_COMBAT_RANK, "combat"},
                {P::TTS_LEVEL_RANK, "level"},
                {P::TTS_GOLD_RANK, "gold"},
                {P::TTS_SILVER_RANK, "silver"},
                {P::TTS_LADDER_RANK, "ladder"},
                {P::TTS_FACTION_RANK, "factions"},
                {P::TTS_LUANDOU_RANK, "contest"},
                {P::TTS_ZHANSHEN_RANK, "arena"},
                {P::TTS_MENPAI_RANK, "schools"},
                {P::TTS_KEJU_RANK, "exam"},
                {P::TTS_MYRANK, "my rank"},
                {P::TTS_CHECK_RANK, "bands"},
                {P::TTS_CHECK_RANK_REWARD, "rewards"},
                {P::TTS_RANKING, "no.{0}"},
                {P::TTS_NO_UP, "unranked"},
                {P::TTS_YOUER_RANK, "you are {0}"},
                {P::TTS_YOUR_HAVE, "you hold "},
                {P::TTS_YOUR_LEVEL, "your level "},
                {P::TTS_HAVE, "holds {0} "},
                {P::TTS_LEVEL, "lv"},
                {P::TTS_COMBAT, "cp"},
                {P::TTS_MY_RANK_DESC, "{1} in {0}"},
                {P::TTS_NO_RANK, "no rank"},
                {P::TTS_NOOPEN, "not open"},
                {P::TTS_NO_REPLY, "no reply"},
                {P::TTS_SHOW_INFO, "compare"},
                {P::TTS_ADD_FRINEND, "befriend"},
                {P::TTS_NOT_FRIEND, "not a player"},
                {P::TTS_ALREADY_FRIEND, "a friend"},
                {P::TTS_MY_FULL, "full"},
                {P::TTS_TIP_RANK_IS_NULL, "empty"},
                {P::TTS_TIP_UP, "up"},
                {P::TTS_RANK_ONE, "place {0}"},
                {P::TTS_RANK_TWO, "places {0}-{1}"},
                {P::TTS_THE_REWARD, "reward"},
                {P::TTS_SCORE, "pt"},
                {P::TTS_KEJU_RANK_INFO, "{0} scored {1}"},
                {1944, "asked"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_PAGE, "page {0}"}});
    role.emplace();
    guide.emplace();
    trade.emplace();
    pvp.emplace();
    social.emplace();
    minigames.emplace();
    (*guide)->closed = {P::kFunctionLadder, P::kFunctionContest, P::kFunctionFaction,
                        P::kFunctionBloody};
    // Type 0 holds the combat bands, type 6 the contest bands, type 7 the arena tiers. For a tier
    // both limits are the tier number itself, not places. The tiers are listed from nine down, so
    // the cell at position n stands for tier 9 - n.
    cfg::RankNameCfg::Load(tools::TableWriter::Write(std::vector<cfg::RankNameCfg>{
        Band(1, 0, 1, 3, "top"), Band(2, 0, 4, 10, "high"), Band(3, 0, 11, 50, "mid"),
        Band(4, 7, 9, 9, "tier9"), Band(5, 7, 8, 8, "tier8"), Band(6, 7, 7, 7, "tier7"),
        Band(7, 6, 1, 10, "c-top"), Band(8, 6, 11, 100, "c-mid")}));
    // Some rows are here to show where titles stop: T4 must not appear in the level list, nor E7
    // in the exam. C11 and L12 sit on places inside a later band, and so prove that a title is
    // looked up by the place on the whole board, not by the number inside the band.
    cfg::TitleCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::TitleCfg>{Title(1, 1, 1, "T1"), Title(2, 1, 2, "T2"), Title(3, 1, 3, "T3"),
                                   Title(4, 1, 4, "T4"), Title(5, 0, 11, "C11"),
                                   Title(6, 24, 6, "E6"), Title(7, 24, 7, "E7"),
                                   Title(8, 6, 12, "L12")}));
    // The place range of each reward is derived from its tier, tier to tier + 1, so the spoken
    // range tells which row was picked: "places 八-九" can only be tier 8.
    std::vector<cfg::BloodyRankReward> rewards;
    for (int tier = 9; tier >= 7; --tier) {
      cfg::BloodyRankReward r;
      r.id = 10 * tier;
      r.bigrank = tier;
      r.rankmin = tier;
      r.rankmax = tier + 1;
      rewards.push_back(r);
    }
    cfg::BloodyRankReward::Load(tools::TableWriter::Write(rewards));
    // TimeUtil is refreshed on every frame, so a test that moves the clock must also pump before
    // the panel can notice that the reply time has passed.
    engine::Engine::AddFrameService([] { TimeUtil::Update(); });
    // Dropping the manager before Init keeps the state of an earlier test from showing up in this
    // one.
    rankings::RankManager::Reset();
    rankings::Init();
    OnlineMgr::Reset();
  }
  // The fakes go in the reverse order of their creation, and all before the base class is torn
  // down. The constants go back to 0 so that later tests in the same process do not inherit these
  // page sizes and limits.
  void TearDown() override {
    rankings::RankManager::Reset();
    rankings::RankEvents::Reset();
    cfg::RankNameCfg::Reset();
    cfg::TitleCfg::Reset();
    cfg::BloodyRankReward::Reset();
    minigames.reset();
    social.reset();
    pvp.reset();
    trade.reset();
    guide.reset();
    role.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::RANK_COUNT_PER_PAGE = 0;
    cfg::Consts::MAX_PRECISE_RANK_NUM = 0;
    cfg::Consts::MAX_FRIEND_NUM = 0;
    PanelTest::TearDown();
  }
  // Asked from the view manager each time instead of being kept, since tests hide the panel and
  // show it again.
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any(), false, true);
    Pump();
  }
  // Moves the selection of the widget on show by `steps` to the right.
  void Right(int steps) {
    for (int i = 0; i < steps; ++i) Swipe(D::Right);
    Said();
  }
  // Raises the two-finger event itself instead of imitating the fingers. One frame follows, so a
  // request or a refusal can be checked straight after the call.
  void NextPage() {
    ui::TouchList::OnSwipeLeft2Fingers.Raise();
    Pump(1);
  }
  void PrevPage() {
    ui::TouchList::OnSwipeRight2Fingers.Raise(false);
    Pump(1);
  }
  // Plays the server: fills the reply, handles it as if it had just arrived, and lets the panel
  // run one frame. It fits only replies whose list is named `otherRoleInfos`; the exam and contest
  // tests build theirs by hand.
  template <class Reply, class List>
  void Page(List entries) {
    Reply m;
    m.otherRoleInfos = std::move(entries);
    m.handle();
    Pump(1);
  }
  // The gold list: own rank asked and answered, page 0 asked and answered.
  void ToGoldList(int ownRank, std::vector<OtherRoleInfo> page) {
    // The selection starts on combat, so two steps reach gold. The own rank has to be answered
    // before the page is asked for. The opening speech is left unread for the caller. A failed
    // ASSERT leaves only this helper, not the test that called it.
    Show();
    Right(2);
    DoubleTap();
    ASSERT_NE(testsupport::TakeSent<CMyGoldRank>(), nullptr);
    SMyGoldRank mine;
    mine.myRank = ownRank;
    mine.handle();
    Pump(1);
    auto asked = testsupport::TakeSent<CGoldRank>();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->page, 0);
    Page<SGoldRank>(std::move(page));
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  // Held as optionals so that each fake is installed inside SetUp and removed inside TearDown,
  // instead of living as long as the fixture object.
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::ITrade, FakeTrade>> trade;
  std::optional<testsupport::FakeProvider<hub::IPvp, FakePvp>> pvp;
  std::optional<testsupport::FakeProvider<hub::ISocial, FakeSocial>> social;
  std::optional<testsupport::FakeProvider<hub::IMinigames, FakeMinigames>> minigames;
};

TEST_F(RankPanelTest, TheFirstLevelOffersTheKindsWhoseFunctionsAreOpen) {
  Show();
  // Of the ten kinds, the four behind the closed functions drop out, and the rest keep their order
  // without gaps. Cell numbers therefore depend on what is open: the exam is at 5 here and further
  // right once more is open.
  EXPECT_EQ(Panel()->Kinds(),
            (std::vector<K>{K::Combat, K::Level, K::Gold, K::Silver, K::Menpai, K::KeJu}));
  EXPECT_EQ(Said(), Lines{S("boards,combat")});
  Panel()->Hide();
  Pump(1);
  (*guide)->closed = {P::kFunctionContest};
  // The panel was hidden first so that this Show builds the cells anew from the changed set. With
  // only the contest closed, the ladder takes position 4 and moves the school ranking from 4 to 7.
  Show();
  EXPECT_EQ(Panel()->Kinds(), (std::vector<K>{K::Combat, K::Level, K::Gold, K::Silver, K::Ladder,
                                              K::Faction, K::Xuezhan, K::Menpai, K::KeJu}));
  Said();
  Right(4);  // the ladder's cell leads to the ladder
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<ladder::msg::CLadderMy>(), nullptr);
}

TEST_F(RankPanelTest, AListKindWaitsForItsPageAndOpensWithTheOwnRankAndValue) {
  Show();
  Right(2);
  DoubleTap();
  ASSERT_NE(testsupport::TakeSent<CMyGoldRank>(), nullptr);
  // The wait covers two answers, own rank and then page. Double taps must stay refused after the
  // first answer too, which is why the same check comes again below.
  EXPECT_FALSE(Panel()->CanDouble());
  Swipe(D::Up);
  EXPECT_TRUE(Panel()->IsShow()) << "swipes wait for the answer";
  SMyGoldRank mine;
  mine.myRank = 4;
  mine.handle();
  Pump(1);
  EXPECT_NE(testsupport::TakeSent<CGoldRank>(), nullptr);
  EXPECT_FALSE(Panel()->CanDouble());
  Page<SGoldRank>(Roles(2));
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->Stage(), M::SecondMenu);
  // The 500 is the player's own gold from the role fake; the 100 belongs to the first entry. The
  // own rank reply carries the place only.
  EXPECT_EQ(Said(), Lines{S("you are 四,you hold 五百元宝,page 一,no.一,r1,holds 元宝 一百")});
  Swipe(D::Right);
  EXPECT_EQ(Said(), Lines{S("no.二,r2,holds 元宝 一百")});
  // The fixture's delay of 0 is replaced here for the tip that follows silence. That tip says own
  // rank, value and page again, but ends with the entry now selected, r2, not with the first one.
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
  QuietAfterTip(*Panel(), 2);
  EXPECT_EQ(Said(), Lines{S("you are 四,you hold 五百元宝,page 一,no.二,r2,holds 元宝 一百")});
}

TEST_F(RankPanelTest, TheTopThreePlacesOfAListCarryTheirTitles) {
  Show();
  Right(1);
  DoubleTap();
  // A rank of 0 means not on the board and is spoken as "unranked"; the own level still follows.
  SMyLevelRank mine;
  mine.myRank = 0;
  mine.handle();
  Pump(1);
  Page<SLevelRank>(Roles(4));
  // The title table has a row for place 4 as well, yet r4 shows none: the limit of three comes
  // from the panel, not from missing data. Labels use digits, while speech uses Chinese numerals
  // and puts a bar between title and name.
  EXPECT_EQ(Panel()->Labels(),
            (Lines{"1 T1 r1 40lv", "2 T2 r2 40lv", "3 T3 r3 40lv", "4 r4 40lv"}));
  EXPECT_EQ(Said(), Lines{S("unranked,your level 三十lv,page 一,no.一,T1|r1,四十lv")});
}

TEST_F(RankPanelTest, ABandAsksItsFirstServerPageAndNumbersPlacesInsideIt) {
  struct Case {
    int band;  // position among the combat bands
    int firstPage, lastPage;
    std::string first;  // the first entry spoken
  };
  // Ten places a page: band 0 covers places 1 to 3, all on page 1; band 2 covers 11 to 50, pages 2
  // to 5. The first entry of page 2 is place 11 on the board, so it carries C11, yet it is spoken
  // as number one of its band. Place 1 has no combat title, which leaves the bar with nothing
  // before it.
  const std::vector<Case> cases = {
      {0, 1, 1, "no.一,|r1,九百cp"},
      {2, 2, 5, "no.一,C11|r1,九百cp"},
  };
  Show();
  DoubleTap();  // combat
  Right(1);
  DoubleTap();  // its bands
  Said();
  int at = 0;  // the band selected (kept when stepping back)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.band);
    ASSERT_EQ(Panel()->Stage(), M::CombatRank);
    // Stepping back leaves the selection on the last band, so only the difference is swiped. The
    // cases must therefore be in rising order of band.
    Right(c.band - at);
    at = c.band;
    DoubleTap();
    auto asked = testsupport::TakeSent<CCombatRank>();
    ASSERT_NE(asked, nullptr);
    // The panel counts pages from 1, the request from 0, hence the one less.
    EXPECT_EQ(asked->page, c.firstPage - 1);
    EXPECT_EQ(Panel()->MinPage(), c.firstPage);
    EXPECT_EQ(Panel()->MaxPage(), c.lastPage);
    Page<SCombatRank>(Roles(2));
    EXPECT_EQ(Panel()->Stage(), M::CombatRankNext);
    EXPECT_EQ(Said(), Lines{S("page 一," + c.first)});
    Swipe(D::Up);
    Said();
  }
}

TEST_F(RankPanelTest, TheOwnRankSentenceNamesItsBandOrNone) {
  struct Case {
    int rankType, rank, tier;
    std::string said;
  };
  // Places count from the start of the band: 12 in the band from 11 to 50 is 12 - 11 + 1 = 2,
  // spoken 二. Places 60 and 1001 lie in no band. For type 7 the tier picks the name and the place
  // stays as it is, so tiers 0 and 2, which have no row, give "no rank". Type 24 has no bands at
  // all and gets the plain sentence.
  const std::vector<Case> cases = {
      {0, 0, 0, "no rank"},  {0, 2, 0, "二 in top"},  {0, 12, 0, "二 in mid"},
      {0, 60, 0, "no rank"}, {0, 1001, 0, "no rank"}, {7, 3, 8, "三 in tier8"},
      {7, 3, 0, "no rank"},  {7, 3, 2, "no rank"},    {24, 5, 0, "you are 五"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rankType) + " " + std::to_string(c.rank));
    EXPECT_EQ(P::ownRankSentence(c.rankType, c.rank, c.tier), c.said);
  }
  // The second argument decides about large ranks: when true, 3001 counts as unranked; when false,
  // the same number is spoken in full. A rank of 0 is unranked with it true.
  EXPECT_EQ(P::getMyRank(3001, true, true), "unranked");
  EXPECT_EQ(P::getMyRank(0, true, true), "unranked");
  EXPECT_EQ(P::getMyRank(3001, false, true), "you are 三千零一");
}

TEST_F(RankPanelTest, AnArenaTierIsAskedAndRewardedByItsPlaceFromTierNine) {
  (*guide)->closed = {};
  Show();
  Right(7);  // the arena
  DoubleTap();
  Right(1);
  DoubleTap();  // its tiers
  EXPECT_EQ(Panel()->Stage(), M::XuezhanRank);
  // Two cells right of tier 9 is tier 7, and the request must carry the tier, not the position of
  // the cell.
  Right(2);
  DoubleTap();
  auto asked = testsupport::TakeSent<bloody::msg::CBloodyRank>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->bigrank, 7);
  // An empty reply is enough to end the wait; without it the swipes up that follow would be
  // ignored.
  bloody::msg::SBloodyRank tier;
  tier.handle();
  Pump(1);
  Said();
  Swipe(D::Up);  // the tiers
  Swipe(D::Up);  // the arena's menu
  Said();
  Right(1);
  DoubleTap();  // the tiers for their rewards
  // The second cell is tier 8, whose reward covers places 8 to 9. Only the beginning of the entry
  // is compared, since the reward row has no contents filled in.
  Right(1);
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), M::XuezhanRankRewadNext);
  EXPECT_EQ(Panel()->Entries().size(), 1u);
  EXPECT_EQ(Panel()->Entries().front().rfind("places 八-九,reward,", 0), 0u)
      << Panel()->Entries().front();
}

TEST_F(RankPanelTest, EveryWaitEnds) {
  // Silence: after the reply time the level it was asked at comes back.
  Show();
  Right(2);
  DoubleTap();
  testsupport::TakeSent<CMyGoldRank>();
  Said();
  // Half a second short of the limit the panel must still wait; one more second takes it half a
  // second past. The two checks pin the limit from both sides.
  Clock().Advance(P::kReplySeconds - 0.5);
  Pump(1);
  EXPECT_FALSE(Panel()->CanDouble());
  Clock().Advance(1);
  Pump(2);
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Panel()->Stage(), M::FirstMenu);
  EXPECT_EQ(Said(), Lines{S("no reply")});
  // A page that comes late changes nothing at the first level.
  Page<SGoldRank>(Roles(3));
  EXPECT_EQ(Panel()->Labels().size(), 6u);
  // A request refused here: at once, and said.
  (*guide)->closed.insert(rankings::RankManager::kFunctionRank);
  // The selection is still on gold after the failed wait, so this tap repeats the same request.
  // With the ranking function closed it fails before anything is sent, and no wait may begin,
  // because no answer would ever end it.
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_TRUE(Panel()->CanDouble());
  EXPECT_EQ(Said(), Lines{S("not open")});
}

TEST_F(RankPanelTest, AnInvitationGoesOnlyToAnotherPlayerWhoIsNoFriendYet) {
  // An empty `said` means the invitation must go out; only then do `answer` and `answerSaid`
  // count. Their defaults stand for an accepted request, and an answer of 3 is spoken as already
  // being a friend.
  struct Case {
    std::int64_t roleId;
    int friendCount;
    bool isFriend;
    std::string said;  // "" when sent
    int answer = 0;    // the answer to one sent
    std::string answerSaid = "asked";
  };
  const std::vector<Case> cases = {
      {7, 0, false, "not a player"},
      {100, 0, true, "a friend"},
      {100, 3, false, "full"},
      {100, 0, false, ""},
      {100, 0, false, "", 3, "a friend"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roleId);
    // Each case walks the whole way from a hidden panel, so the menu left by one case cannot
    // influence the next. The list has one entry, which is thus the selected one.
    ToGoldList(4, {Role(c.roleId, "x")});
    (*social)->friendCount = c.friendCount;
    (*social)->friends.clear();
    if (c.isFriend) (*social)->friends.insert(c.roleId);
    (*social)->invited.clear();
    DoubleTap();  // the player menu
    Right(1);
    DoubleTap();  // befriend
    if (c.said.empty()) {
      EXPECT_EQ((*social)->invited, std::vector<std::int64_t>{c.roleId});
      EXPECT_FALSE(Panel()->CanDouble());
      // The fake never answers, so the result is raised by hand. Until then the panel refuses
      // double taps, and after it until the answer has been spoken to the end; hence FinishSpeech
      // before the next check.
      FriendEvent::OnInviteResult.Raise(c.answer);
      Pump(1);
      EXPECT_EQ(Said(), Lines{S(c.answerSaid)});
      FinishSpeech();
      EXPECT_TRUE(Panel()->CanDouble());
      EXPECT_EQ(Panel()->Stage(), M::ThirdMenu);
      EXPECT_EQ(Said(), Lines{S("befriend")}) << "the menu is back where it was";
    } else {
      EXPECT_TRUE((*social)->invited.empty());
      EXPECT_EQ(Said(), Lines{S(c.said)});
    }
    Panel()->Hide();
    Pump(1);
    Said();
  }
}

TEST_F(RankPanelTest, PageTurnsStopAtTheEndsOfAList) {
  ToGoldList(4, Roles(10));
  Said();
  // Page 0 is the first, so the panel refuses by itself and asks the server nothing.
  PrevPage();
  EXPECT_EQ(Said(), Lines{S("first page")});
  EXPECT_TRUE(testsupport::NothingSent());
  NextPage();
  auto asked = testsupport::TakeSent<CGoldRank>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->page, 1);
  // An empty page is how the server shows that the board has ended. The panel then stays on the
  // page it has, with its entries and page number unchanged. The end is not remembered: the next
  // turn asks for page 1 again.
  Page<SGoldRank>(std::vector<OtherRoleInfo>{});
  EXPECT_EQ(Said(), Lines{S("last page")});
  EXPECT_EQ(Panel()->CurrentPage(), 0);
  EXPECT_EQ(Panel()->Labels().size(), 10u) << "the page on show stays";
  // The last page the board holds (50 places, 10 a page): no request past it.
  for (int page = 1; page <= 4; ++page) {
    NextPage();
    ASSERT_NE(testsupport::TakeSent<CGoldRank>(), nullptr);
    Page<SGoldRank>(Roles(10, 100 + 10 * page));
  }
  Said();
  // Page 4 ends at place 50, the last one kept, so this refusal needs no request, unlike the one
  // above that needed the empty answer.
  NextPage();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), Lines{S("last page")});
  EXPECT_EQ(Panel()->CurrentPage(), 4);
}

// Exam entries have a type of their own with points instead of level, gold and combat, so Role()
// cannot build them.
answer::msg::AnswerRankInfo Examinee(std::int64_t id, const std::string& name, int point) {
  answer::msg::AnswerRankInfo a;
  a.roleId = id;
  a.name = name;
  a.point = point;
  return a;
}

TEST_F(RankPanelTest, TheExamSaysTheOwnRankListsItsBoardWithSixTitlesAndPagesByItsSize) {
  Show();
  Right(5);  // the exam, the last of the six kinds
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), M::SecondMenu);
  DoubleTap();  // its first exam
  EXPECT_EQ(Panel()->Stage(), M::ThirdKejuMenu);
  Said();
  DoubleTap();  // the own rank
  ASSERT_NE(testsupport::TakeSent<answer::msg::CMyAnswerRank>(), nullptr);
  answer::msg::SMyAnswerRank mine;
  // The exam has no bands in the table, so place 5 is spoken plainly and not as a place in a band.
  mine.myRank = 5;
  mine.handle();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("you are 五")});
  Right(1);
  DoubleTap();  // the board
  auto asked = testsupport::TakeSent<answer::msg::CAnswerRank>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->page, 0);
  answer::msg::SAnswerRank page;
  // Seven entries with points 99 down to 93, one more than the places that carry titles: e6 shows
  // E6, while e7 shows none although the table has E7.
  for (int i = 1; i <= 7; ++i) page.answerRankList.push_back(Examinee(200 + i, "e" + std::to_string(i), 100 - i));
  page.handle();
  Pump(1);
  EXPECT_EQ(Panel()->Stage(), M::XiangShiRank);
  ASSERT_EQ(Panel()->Labels().size(), 7u);
  EXPECT_EQ(Panel()->Labels()[5], "6 E6 e6 scored 94");
  EXPECT_EQ(Panel()->Labels()[6], "7 e7 scored 93");
  EXPECT_EQ(Said(), Lines{S("page 一,no.一,e1 scored 九十九")});
  // Twelve places: a second page, and no third.
  NextPage();
  asked = testsupport::TakeSent<answer::msg::CAnswerRank>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->page, 1);
  answer::msg::SAnswerRank second;
  // Places run on over the pages: the first entry here is 10 + 1 = 11. In a band they would start
  // at one again.
  second.answerRankList = {Examinee(211, "e11", 50), Examinee(212, "e12", 40)};
  second.handle();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("page 二,no.十一,e11 scored 五十")});
  NextPage();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), Lines{S("last page")});
  // An examinee leads to the player menu, whose invitation goes to him.
  Swipe(D::Right);
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), M::FourthMenu);
  Right(1);
  DoubleTap();
  // 212 is the second entry of the second page, which shows that the invitation follows the
  // selection on the page now shown.
  EXPECT_EQ((*social)->invited, (std::vector<std::int64_t>{212}));
}

TEST_F(RankPanelTest, AContestBandAsksItsPageAndNamesPlayersByTheirPoints) {
  (*guide)->closed = {};
  Show();
  Right(6);  // the team contest
  DoubleTap();
  Said();
  DoubleTap();  // the own rank
  ASSERT_NE(testsupport::TakeSent<contest::msg::CMyContestRank>(), nullptr);
  contest::msg::SMyContestRank mine;
  // Place 12 in the band from 11 to 100 is 12 - 11 + 1 = 2, so the sentence says 二 in c-mid.
  mine.rank = 12;
  mine.handle();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("二 in c-mid")});
  Right(1);
  DoubleTap();  // its bands
  EXPECT_EQ(Panel()->Stage(), M::ContestRank);
  EXPECT_EQ(Said(), Lines{S("c-top")});
  Right(1);
  DoubleTap();
  auto asked = testsupport::TakeSent<contest::msg::CContestRank>();
  ASSERT_NE(asked, nullptr);
  // The band starts at place 11, on the second page, which is 1 when counted from 0. Its last
  // place, 100, gives page 100 / 10 = 10 in the panel's own count from 1.
  EXPECT_EQ(asked->page, 1);
  EXPECT_EQ(Panel()->MaxPage(), 10);
  contest::msg::SContestRank page;
  page.listContestRankRoleInfo.resize(2);
  page.listContestRankRoleInfo[0].roleId = 301;
  page.listContestRankRoleInfo[0].roleName = "c1";
  page.listContestRankRoleInfo[0].point = 1500;
  page.listContestRankRoleInfo[1].roleId = 302;
  page.listContestRankRoleInfo[1].roleName = "c2";
  page.listContestRankRoleInfo[1].point = 1400;
  page.handle();
  Pump(1);
  EXPECT_EQ(Panel()->Stage(), M::ContestRankNext);
  // The entries are places 11 and 12 on the board but 1 and 2 in the band. Only place 12 has a
  // contest title, so the first label keeps two blanks where the title would be.
  EXPECT_EQ(Panel()->Labels(), (Lines{"1  c1 1500pt", "2 L12 c2 1400pt"}));
  EXPECT_EQ(Said(), Lines{S("page 一,no.一,|c1,一千五百pt")});
}

}  // namespace

}  // namespace rank_panel_test
