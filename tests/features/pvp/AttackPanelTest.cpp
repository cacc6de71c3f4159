// The siege panel's frame on the fake speech engine with the real manager: the main menus of the
// three opening kinds with and without the formation function; a teammate's vote that swipes
// down cannot close and a swipe up refuses; the back gestures; the item lists with their lines,
// their empty notices that keep the menu, and the exchange list's pages that speak the points
// first; the walk to a camp that blocks the swipes and, cancelled, returns to the normal menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "engine/Gestures.h"
#include "features/pvp/AttackMgr.h"
#include "features/pvp/AttackMsg.h"
#include "features/pvp/AttackPanel.h"
#include "features/pvp/PvpModule.h"
#include "hub/IBattle.h"
#include "hub/IGuide.h"
#include "hub/INavigation.h"
#include "hub/IRole.h"
#include "hub/MapEvent.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace attack_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = pvp::AttackPanel;
using State = P::Menu;
using T = P::MenuType;

// Built from this source file's own location, three directories up to the root that holds data.
// Moving the test to another depth breaks the path.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// FakeRole reports this id as the player's, so a camp member built with it is treated as the
// player and not as a teammate.
constexpr std::int64_t kMe = 500;

struct FakeRole : hub::IRole {
  std::int64_t RoleId() override { return kMe; }
  void EnableRoleController(bool) override {}
};
// Tests flip the flag through (*battle)->in while the panel is open, to start a fight in the
// middle of a count-down.
struct FakeBattle : hub::IBattle {
  bool in = false;
  bool InBattle() override { return in; }
};
// Every function counts as open except the formation one, which follows the flag. That way no
// other menu entry can vanish and disturb the entry counts.
struct FakeGuide : hub::IGuide {
  bool zhenFa = false;
  bool IsFunctionOpen(int function) override { return function != P::FUNCTION_ZHENFA || zhenFa; }
};
// Records each requested spot and always reports a route, so the panel enters its walking state
// without a real map.
struct FakeNavigation : hub::INavigation {
  std::vector<int> spots;
  hub::NavData NavigateSpot(int spotCfgId) override {
    spots.push_back(spotCfgId);
    hub::NavData nav;
    nav.canNav = true;
    return nav;
  }
};

// Runs the real manager and panel over fake neighbours. Tests feed in server messages by calling
// handle() on them, drive the panel with gestures, and read what was spoken through Said(), which
// also empties the record; a bare Said() therefore discards lines that the next check should not
// see.
class AttackPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    pvp::RegisterAttackViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "AttackPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // Short templates that make every spoken line recognisable. Numbers are filled in as Chinese
    // numerals, so the item line for three of i2 reads "i2 x三 d". Texts that begin with a space
    // are suffixes joined onto such a line.
    std::vector<std::pair<int, std::string>> texts = {
        {P::TTS_ITEM_INFO, "{0} x{1} {2}"},
        {P::TTS_DOUBLE_USE, " use?"},
        {P::TTS_EXCHANGE_ITEMINFO, "{0} {1} costs {2}"},
        {P::TTS_CUR_POINT, "points {0},"},
        {P::TTS_NO_ITEM, "no items"},
        {P::TTS_NOMAINTAIN_ITEM, "no repair items"},
        {P::TTS_IS_SURRENDER, "{0} asks to surrender"},
        {P::TTS_START_SURRENDER, "propose"},
        {P::TTS_SURRENDER_REQUEST, "votes"},
        {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
        {ProjectUtils::TTS_PAGE, "page {0}"},
        {ProjectUtils::TTS_CLOSE_PANEL, "closed all"},
        {P::TTS_NONE, "none"},
        {P::TTS_MYCAMP_INFO, "mine {0} hp{1}"},
        {P::TTS_ENEMYCAMP_INFO, "foe {0} hp{1}"},
        {P::TTS_CHALLENGE_ITEM, " challenge?"},
        {P::TTS_BATTLING, " fighting"},
        {P::TTS_DEATH, " dead"},
        {P::TTS_OFFLINE, " away"},
        {P::TTS_CHALLENGE_MYDEATH, "you have no health"},
        {P::TTS_NOTCHALLENGE_MYSELF, "that is you"},
        {P::TTS_NOTCHALLENGE_TEAMMATE, "a teammate"},
        {P::TTS_CHALLENGE_NEEDITEM, "spend a token?"},
        {pvp::TTS_CHALLENGE_ENEMYBATTLING, "busy"},
        {pvp::TTS_CHALLENGE_ENEMYDEATH, "dead already"},
        {P::TTS_MAINTAINING, "repairing {0}"},
        {P::TTS_NONEED_MAINTAIN, "base is whole"},
        {P::TTS_MAINTAIN_ADD, "repaired {0}"},
        {P::TTS_SURRENDER_TIMESHORT, "wait {0} minutes"},
        {P::TTS_INIT_SURRENDERREQUEST, "{0} started"},
        {P::TTS_AGREE_SURRENDERREQUEST, "{0} agrees"},
        {P::TTS_FEFUSE_SURRENDERREQUEST, "{0} refuses"},
        {P::TTS_CONTRIBUTION_INFO, "{0} {1} {2}"},
        {P::TTS_AGREE_SURRENDER, "you agreed"},
        {P::TTS_REFUSE_SURRENDER, "you refused"}};
    // Each menu entry speaks "m" and its enum value, so an expected "m9" identifies the entry. The
    // loop assumes ZhenFaType has the highest value; an entry added after it would have no text
    // here.
    for (int t = 0; t <= static_cast<int>(T::ZhenFaType); ++t)
      texts.push_back({P::TextOf(static_cast<T>(t)), "m" + std::to_string(t)});
    SetStrings(texts);
    role.emplace();
    guide.emplace();
    nav.emplace();
    battle.emplace();
    // The clock reads this fixture's now, so time stands still until At() moves it. The lambda
    // holds this, which is why TimeUtil is reset in TearDown before the fixture goes away.
    TimeUtil::SetClock([this] { return static_cast<float>(now); });
    // Later tests lean on these numbers: 1601 is camp B's spot, 100 a whole base, 12 the length of
    // a repair, 150 the wait before surrender, and 3 the item a challenge costs.
    cfg::AttackContestCfg row;
    row.id = 1;
    row.ASpotCfgId = 1501;
    row.BSpotCfgId = 1601;
    row.durability = 100;
    row.maintainTime = 12;
    row.surrenderTime = 150;
    row.challengeItemId = 3;
    cfg::AttackContestCfg::Load(tools::TableWriter::Write(std::vector<cfg::AttackContestCfg>{row}));
    std::vector<cfg::PointExchangeCfg> items;
    // Twelve items overflow one page of ten, so the exchange list has two pages. The price equals
    // the id, and item 2 alone is a repair item, which the maintenance tests rely on.
    for (int i = 1; i <= 12; ++i) {
      cfg::PointExchangeCfg item;
      item.id = i;
      item.name = "i" + std::to_string(i);
      item.desc = "d";
      item.costPoint = i;
      item.type = i == 2 ? P::ITEM_TYPE_MAINTAIN : 0;
      items.push_back(item);
    }
    cfg::PointExchangeCfg::Load(tools::TableWriter::Write(items));
    pvp::AttackMgr::Reset();
    pvp::AttackMgrInit();
  }
  // The manager goes first, while the tables and fakes it was set up with still exist. The fakes
  // are then released in the reverse of their creation, and the base fixture comes last.
  void TearDown() override {
    pvp::AttackMgr::Reset();
    pvp::AttackEvent::Reset();
    cfg::AttackContestCfg::Reset();
    cfg::PointExchangeCfg::Reset();
    TimeUtil::Reset();
    battle.reset();
    nav.reset();
    guide.reset();
    role.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  // The opening kind travels as a std::any holding an int; passing another type would change what
  // the panel has to unpack.
  void Show(int kind) {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any(kind));
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // Pumps a single frame after the gesture, so its effect and speech are in place when the call
  // returns.
  void Swipe(D d, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, 0.05f, fingers);
    Pump(1);
  }
  // Moves forward from the current entry, not from the first one, so step counts add up over a
  // test: four and then three more lands on index 7.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::IGuide, FakeGuide>> guide;
  std::optional<testsupport::FakeProvider<hub::INavigation, FakeNavigation>> nav;
  std::optional<testsupport::FakeProvider<hub::IBattle, FakeBattle>> battle;
  double now = 0;

  // Takes an absolute time, not a delay. The time is updated before the frame is pumped, so the
  // panel's tick already sees the new value.
  void At(double t) {
    now = t;
    TimeUtil::Update();
    Pump(1);
  }
  // Health is fixed at 9, which is why every camp line says "hp九". In the expected lines, status 0
  // is free, 1 is fighting and 2 is dead.
  static attack::msg::CampRoleInfo Member(std::int64_t id, const std::string& name, int camp,
                                          int status = 0) {
    attack::msg::CampRoleInfo r;
    r.roleId = id;
    r.name = name;
    r.hp = 9;
    r.camp = camp;
    r.status = status;
    return r;
  }
  void Camp(std::vector<attack::msg::CampRoleInfo> mine,
            std::vector<attack::msg::CampRoleInfo> foes) {
    attack::msg::SCheckCamp msg;
    msg.myRoles = std::move(mine);
    msg.EnemyRoles = std::move(foes);
    msg.handle();
    Pump(1);
  }
  void Health(int h) {
    attack::msg::SHpPercentChange m;
    m.hppercent = h;
    m.handle();
  }
};

TEST_F(AttackPanelTest, EachOpeningKindHasItsMainMenuAndTheFormationEntryWhenOpen) {
  struct Case {
    int kind;
    bool zhenFa;
    std::size_t entries;
    T seventh;
  };
  // The formation function adds exactly one entry to each kind, 8 to 9 or 10 to 11. The seventh
  // entry stays what it was, which shows that the addition goes at the end.
  const std::vector<Case> cases = {
      {0, false, 8, T::GoMyCampType},   {1, false, 10, T::CheckRepelType},
      {2, false, 8, T::DestoryType},    {0, true, 9, T::GoMyCampType},
      {1, true, 11, T::CheckRepelType}, {2, true, 9, T::DestoryType},
  };
  for (const Case& c : cases) {
    (*guide)->zhenFa = c.zhenFa;
    Show(c.kind);
    ASSERT_EQ(Panel()->MenuTypes().size(), c.entries) << c.kind << c.zhenFa;
    EXPECT_EQ(Panel()->MenuTypes()[6], c.seventh) << c.kind;
    // Comparing the two booleans checks both directions: the entry is last when the function is
    // open and not last when it is closed.
    EXPECT_EQ(Panel()->MenuTypes().back() == T::ZhenFaType, c.zhenFa) << c.kind;
    EXPECT_EQ(Said(), Lines{S("m0")}) << c.kind;
    // Besides being checked, hiding the panel lets the next round's Show open it afresh with the
    // new kind.
    Swipe(D::Up);
    EXPECT_FALSE(Shown()) << "swipe up in the main menu hides: " << c.kind;
  }
}

TEST_F(AttackPanelTest, ATeammatesVoteCannotBeSwipedAwayAndASwipeUpRefusesIt) {
  attack::msg::SMyTeamateSurrender vote;
  vote.teammatename = "甲";
  vote.handle();  // the panel is not up: the manager opens it on the vote
  Pump();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->State(), State::MyteamSurrender);
  EXPECT_EQ(Said(), Lines{S("甲 asks to surrender")});
  Swipe(D::Down);
  EXPECT_TRUE(Shown());
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
}

TEST_F(AttackPanelTest, ItemListsSpeakTheirLinesAndAnEmptyOneKeepsTheMenu) {
  Show(1);
  // Index 4 from the first entry. The following Said() throws away the four lines spoken on the
  // way.
  Steps(4);  // my items
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), Lines{S("no items")});
  Steps(3);  // maintenance
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("no repair items")});
  // Item 2 is the repair item in the table, so it fills the maintenance list. The tap that follows
  // needs no new steps, because the refused one left the selection on the same entry.
  attack::msg::SAttackItemChange got;
  got.itemid = 2;
  got.count = 3;
  got.handle();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Maintain);
  EXPECT_EQ(Said(), Lines{S("page 一,i2 x三 d use?")});
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), Lines{S("m9")}) << "back to the own-camp menu at its entry";
}

TEST_F(AttackPanelTest, TheExchangePagesSpeakThePointsAndThePageFirst) {
  attack::msg::SPointChange points;
  points.curpoint = 40;
  points.handle();
  Show(1);
  Steps(8);  // exchange
  Said();
  DoubleTap();
  ASSERT_EQ(Panel()->State(), State::ExchangeItem);
  EXPECT_EQ(Panel()->PageNum(), 2);
  EXPECT_EQ(Said(), Lines{S("points 四十,page 一,i1 d costs 一")});
  // Two fingers turn the page, where one finger moves between entries. Page() counts from 0 while
  // the speech counts from 1, so page index 1 is spoken as "page 二" and starts with i11.
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), Lines{S("points 四十,page 二,i11 d costs 十一")});
  // Already on the last page: the index stays at 1, and the notice replaces the list line instead
  // of following it.
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), Lines{S("last page")});
}

TEST_F(AttackPanelTest, AWalkToACampBlocksTheSwipesAndACancelReturnsToTheNormalMenu) {
  // The camp decides which of the row's two spots is the player's own: 1 selects BSpotCfgId, 1601.
  pvp::AttackMgr::Instance().Camp = 1;
  Show(2);
  Steps(7);  // the own camp: camp B's spot
  Said();
  DoubleTap();
  EXPECT_EQ((*nav)->spots, std::vector<int>{1601});
  EXPECT_EQ(Panel()->State(), State::Navigation);
  // Elsewhere a swipe up leaves the menu or goes back; during a walk both directions must do
  // nothing, or the state check below fails.
  Swipe(D::Down);
  Swipe(D::Up);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Panel()->State(), State::Navigation);
  MapEvent::OnNavigationCancelStart.Raise();
  MapEvent::OnNavigationCancelEnd.Raise();
  Pump(1);
  EXPECT_EQ(Panel()->State(), State::Menu);
  // The panel was opened with kind 2, but eight entries with GoMyCampType seventh is the menu of
  // kind 0. Size alone could not tell the two apart, since both have eight.
  EXPECT_EQ(Panel()->MenuTypes().size(), 8u);
  EXPECT_EQ(Panel()->MenuTypes()[6], T::GoMyCampType);
}

TEST_F(AttackPanelTest, TheCampListsLinesAndWhatADoubleTapOnEachAnswers) {
  // Health must be above zero before any challenge, because an empty bar answers every tap with
  // the same refusal.
  Health(10000);
  Show(0);
  Steps(1);
  Said();
  Camp({Member(kMe, "me", 0), Member(501, "mate", 0, 2)},
       {Member(601, "foe", 1), Member(602, "busy", 1, 1), Member(603, "gone", 1, 2)});
  ASSERT_EQ(Panel()->State(), State::Challenge);
  EXPECT_EQ(Panel()->ListLines(),
            (Lines{"mine me hp九", "mine mate hp九 dead", "foe foe hp九 challenge?",
                   "foe busy hp九 fighting", "foe gone hp九 dead"}));
  EXPECT_EQ(Said(), Lines{S("mine me hp九")});
  struct Case {
    int steps;
    Lines said;
  };
  // Steps are relative to the entry the previous case ended on: 0, 1, 3, 4. Each case hears the
  // lines passed on the way and then the answer to the tap, and none of these answers moves the
  // selection or opens a new state.
  const std::vector<Case> cases = {
      {0, {S("that is you")}},
      {1, {S("mine mate hp九 dead"), S("a teammate")}},
      {2, {S("foe foe hp九 challenge?"), S("foe busy hp九 fighting"), S("busy")}},
      {1, {S("foe gone hp九 dead"), S("dead already")}}};
  for (const Case& c : cases) {
    Steps(c.steps);
    DoubleTap();
    EXPECT_EQ(Said(), c.said) << c.steps;
  }
  // With no health left every member answers the same.
  Health(0);
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("you have no health")});
  Health(10000);
  // Two steps back from index 4 reach index 2, the free enemy.
  Swipe(D::Left);
  Swipe(D::Left);  // the enemy that can be challenged
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::RealChallenge);
  EXPECT_EQ(Said(), Lines{S("spend a token?")});
}

TEST_F(AttackPanelTest,
       AnEmptyCampAnswerOrExchangeTableKeepsTheMenuAndAnEmptyContributionIsSilent) {
  Show(0);
  Said();
  Camp({}, {});
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), Lines{S("none")});
  // Unlike the empty camp answer, which speaks a notice, an empty contribution list must add no
  // speech at all.
  attack::msg::SCheckContributionPoint{}.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_TRUE(Said().empty());
  // An exchange table without an item on offer: the same notice, the menu stays.
  cfg::PointExchangeCfg::Load(tools::TableWriter::Write(std::vector<cfg::PointExchangeCfg>{}));
  // The panel is closed and reopened as kind 1, because its menu has the exchange entry at index
  // 8.
  Swipe(D::Up);
  Show(1);
  Steps(8);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), Lines{S("none")});
}

TEST_F(AttackPanelTest, ALongCampListTurnsItsPagesAndADoubleTapActsOnTheHeardEntry) {
  Health(10000);
  Show(0);
  std::vector<attack::msg::CampRoleInfo> foes;
  // Ids run from 700 to 711. With ten entries to a page, the second page opens on f10, whose id is
  // 710.
  for (int i = 0; i < 12; ++i) foes.push_back(Member(700 + i, "f" + std::to_string(i), 1));
  Camp({}, foes);
  Said();
  Swipe(D::Left, 2);
  EXPECT_EQ(Panel()->Page(), 1);
  EXPECT_EQ(Said(), Lines{S("page 二,foe f10 hp九 challenge?")});
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::RealChallenge);
  // Item 3 is the challenge item of the contest row; with one in hand, the confirming tap sends
  // the request.
  attack::msg::SAttackItemChange token;
  token.itemid = 3;
  token.count = 1;
  token.handle();
  DoubleTap();
  auto sent = testsupport::TakeSent<attack::msg::CChallenge>();
  ASSERT_NE(sent, nullptr);
  // The id shows that the tap counted the page offset: the first entry of page two is index 10,
  // not index 0, which would have sent 700.
  EXPECT_EQ(sent->enemy, 710);
}

TEST_F(AttackPanelTest, RepairCountsDownEveryFiveSecondsAndAVoteWaitsForItsAnswer) {
  attack::msg::SAttackinfo info;
  // 100 equals the row's durability, so the base counts as whole and the first attempt is turned
  // down. The later hit to 60 is what allows the repair.
  info.durability = 100;
  info.myitemmap = {{2, 1}};
  info.handle();
  Show(1);
  Steps(7);
  DoubleTap();
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("base is whole")}) << "a whole base starts nothing";
  EXPECT_FALSE(Panel()->CountDownRuns());
  attack::msg::SDurabilityChange hit;
  hit.curdurability = 60;
  hit.handle();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::WaitMaintain);
  EXPECT_EQ(Said(), Lines{S("repairing 十二")});
  Swipe(D::Down);
  EXPECT_TRUE(Shown()) << "a count-down cannot be swiped away";
  attack::msg::SMyTeamateSurrender vote;
  vote.teammatename = "甲";
  vote.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), State::WaitMaintain) << "the vote waits";
  // The row's 12 less the 5 elapsed gives 7, and at 10 it gives 2. The next step, 15, lies beyond
  // 12, so the request goes out there and no further count is spoken.
  At(5);
  EXPECT_EQ(Said(), Lines{S("repairing 七")});
  At(10);
  EXPECT_EQ(Said(), Lines{S("repairing 二")});
  EXPECT_EQ(testsupport::TakeSent<attack::msg::CMaintain>(), nullptr);
  At(15);
  auto sent = testsupport::TakeSent<attack::msg::CMaintain>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->itemId, 2);
  EXPECT_FALSE(Panel()->CountDownRuns());
  attack::msg::SMaintain done;
  done.adddurability = 20;
  done.handle();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("repaired 二十")});
  // The waiting vote is shown once the repair result has finished speaking, so the test must end
  // that line before pumping; the result is not cut off by the question.
  speech->QueueFinish();
  Pump(3);
  EXPECT_EQ(Panel()->State(), State::MyteamSurrender);
  EXPECT_EQ(Said(), Lines{S("甲 asks to surrender")});
  DoubleTap();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Said(), Lines{S("you agreed")});
}

TEST_F(AttackPanelTest, AFightDuringACountDownEndsItWithoutARequest) {
  attack::msg::SAttackinfo info;
  info.durability = 10;
  info.myitemmap = {{2, 1}};
  info.handle();
  Show(1);
  Steps(7);
  DoubleTap();
  DoubleTap();
  ASSERT_TRUE(Panel()->CountDownRuns());
  (*battle)->in = true;
  At(5);
  EXPECT_FALSE(Panel()->CountDownRuns());
  At(15);
  EXPECT_EQ(testsupport::TakeSent<attack::msg::CMaintain>(), nullptr);
}

TEST_F(AttackPanelTest, SurrenderAnswersAndTheVotesList) {
  Show(0);
  Steps(5);
  DoubleTap();
  ASSERT_EQ(Panel()->State(), State::Surrender);
  Said();
  // Raised directly on the event, without a message. With the clock at 0 the whole wait of 150
  // remains, and 150 / 60 is spoken as two full minutes.
  pvp::AttackEvent::OnSAttackSurrender.Raise(attack::msg::SAttackSurrender::TimeShort);
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("wait 二 minutes")});
  attack::msg::SSurrenderRequest req;
  req.initname = "甲";
  attack::msg::SurrenderInfo yes, no, un;
  yes.name = "乙";
  yes.issurrender = attack::msg::SurrenderInfo::SurrenderYes;
  no.name = "丙";
  no.issurrender = attack::msg::SurrenderInfo::SurrenderNo;
  un.name = "丁";
  un.issurrender = attack::msg::SurrenderInfo::SurrenderUn;
  req.Myteammatemap = {yes, no, un};
  req.handle();
  Pump(1);
  EXPECT_EQ(Panel()->State(), State::SurrenderRequest);
  // Four lines for three votes: the first belongs to the player who started the request, so votes
  // begin at index 1 in the order received.
  ASSERT_EQ(Panel()->ListLines().size(), 4u);
  EXPECT_EQ(Panel()->ListLines()[1], "乙 agrees");
  EXPECT_EQ(Panel()->ListLines()[2], "丙 refuses");
  // rfind with position 0 can match only at the start, so this asks that the undecided line begins
  // with the name and leaves its ending open.
  EXPECT_EQ(Panel()->ListLines()[3].rfind("丁", 0), 0u);
  // Refusing nothing here, the swipe goes back one level to the surrender menu the votes were
  // opened from.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::Surrender);
}

}  // namespace

}  // namespace attack_panel_test
