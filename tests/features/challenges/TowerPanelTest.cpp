// The tower panel on the fake speech engine: opened from the calendar on the entry of the last
// visit and after a tower battle on the climb menu, the climb's checks (every floor won, no
// challenge left), the floor menu and the battle request, the one-key climb and its wait, the
// weekly ranking by pages with its spoken numbers, an empty ranking reply, the reward bands and
// the own rank, and the friend operations through the hub (oneself, a friend, a stranger).
// The model is the real one, fed with server messages; the role, the friends and the
// activities are fakes in the hub.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "features/challenges/ChallengesModule.h"
#include "features/challenges/TowerMgr.h"
#include "features/challenges/TowerMsg.h"
#include "features/challenges/TowerPanel.h"
#include "hub/FriendEvent.h"
#include "hub/IActivities.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace tower_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = TowerPanel;
using State = TowerPanel::Menu;
using namespace tower::msg;

// Built from the path this source was compiled under: three levels up from its folder is the root
// that holds data. The source tree therefore has to be there when the tests run.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// Kept apart from the other ids in the rankings (1 to 23), so only an entry made with kMe is the
// player's own.
constexpr std::int64_t kMe = 77;

struct FakeRole : hub::IRole {
  std::int64_t RoleId() override { return kMe; }
};

// Holds ids only. A test sets friends before the panel asks and reads invited afterwards.
struct FakeSocial : hub::ISocial {
  std::vector<std::int64_t> friends, invited;
  bool IsFriend(std::int64_t id) override {
    return std::find(friends.begin(), friends.end(), id) != friends.end();
  }
  // Blank friends, as many as there are ids: only the length of this list means anything. With {1,
  // 2} it is 2, which is the fixture's MAX_FRIEND_NUM.
  std::vector<Friend> ListFriend() override { return std::vector<Friend>(friends.size()); }
  // Records the id and reports success, but raises no event; a test that needs the answer raises
  // FriendEvent::OnInviteResult itself.
  bool InviteFriend(std::int64_t id) override {
    invited.push_back(id);
    return true;
  }
};

// The type is part of the name, so the spoken line shows which activity was asked for: type 22 is
// heard as "act22".
struct FakeActivities : hub::IActivities {
  std::string ActivityTTSName(int type) override { return "act" + std::to_string(type); }
};

cfg::TowerCfg Floor(int id) {
  cfg::TowerCfg r;
  r.floorId = id;
  r.floorName = "floor" + std::to_string(id);
  return r;
}

// Both ends belong to the band. The fixture loads 1-1 and 4-10, which leaves ranks 2 and 3 in no
// band.
cfg::TowerRankRawardCfg Band(int id, int min, int max) {
  cfg::TowerRankRawardCfg r;
  r.id = id;
  r.minRank = min;
  r.maxRank = max;
  return r;
}

TowerRankRoleInfo Entry(std::int64_t id, const std::string& name, int floors) {
  TowerRankRoleInfo e;
  e.otherRoleInfo.roleId = id;
  e.otherRoleInfo.roleName = name;
  e.floors = floors;
  return e;
}

// Drives the panel as a player would, by gestures, and compares what is spoken. Model, events,
// tables and constants are global, so SetUp fills them and TearDown empties them for the next
// test. Said() hands over the lines spoken since it was last called; a bare call to it drops lines
// that a test doesn't care about.
class TowerPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    challenges::RegisterTowerViews(views);
    std::string className, error;
    // A layout that can't be built ends SetUp here with its error text, and the test body is then
    // not run.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "TowerPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::MAX_FRIEND_NUM = 2;
    // Short texts that carry their own punctuation, so an expected line shows which pieces were
    // joined: with rank 5, "you are {0};" and "you get" come out as "you are 五;you get".
    SetStrings({{P::TTS_MENUTYPE_STARTCLIMB, "Climb"},
                {P::TTS_MENUTYPE_WEEKRANK, "Ranking"},
                {P::TTS_MENUTYPE_WEEKRANKREWARDDETAIL, "Rewards"},
                {P::TTS_CLIMBMENU_KEYCLIMB, "One key"},
                {P::TTS_CURFLOORMENU_STARTBATTLE, "Fight"},
                {P::TTS_CURFLOORMENU_CURFLOORREWARD, "Reward"},
                {P::TTS_CURFLOORMENU_FIRSTWINREWARD, "First win"},
                {P::TTS_FLOOR, " floors {0}"},
                {P::TTS_KEYCLIMB_SUCCESS, "climbed"},
                {P::TTS_KEYCLIMB_HASGET, "nothing left"},
                {P::TTS_KEYCLIMB_INTEAM, "not in a team"},
                {P::TTS_SUCCESS_TOCLIMB, "go"},
                {P::TTS_CHALLENGCE_TIMES_UNENOUGH, "no challenge"},
                {P::TTS_YOUER_RANK, "you are {0};"},
                {P::TTS_TIP_CAN_GET, "you get"},
                {P::TTS_RANK_ONE, "rank {0}"},
                {P::TTS_RANK_TWO, "ranks {0}-{1}"},
                {P::TTS_THE_REWARD, "reward"},
                {P::TTS_RANG_NUM, "no.{0} "},
                {P::TTS_RANK_MENU, ";"},
                {P::TTS_MY_RANK_MENU, "your rank:"},
                {P::TTS_NO_RANK, "none;"},
                {P::TTS_NO_DATA, "nobody yet"},
                {P::TTS_OTCHER_ROLE_INFO, "Details"},
                {P::TTS_ADD_FRIEND, "Add friend"},
                {P::TTS_CAOZUO_MENU, "Do:"},
                {P::TTS_ALREADY_FRIEND, "already a friend"},
                {P::TTS_FRIEND_FULL, "your list is full"},
                {P::TTS_TIP_APPLY_SUCCEED, "asked"},
                {ProjectUtils::TTS_ALREADY_FIRST_PAGE, "first page"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    role.emplace();
    social.emplace();
    activities.emplace();
    // Two floors, so a progress of 3 is past the last one.
    cfg::TowerCfg::Load(tools::TableWriter::Write(std::vector<cfg::TowerCfg>{Floor(1), Floor(2)}));
    cfg::TowerRankRawardCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::TowerRankRawardCfg>{Band(1, 1, 1), Band(2, 4, 10)}));
    TowerMgr::Reset();
    challenges::TowerMgrInit();
    // Comes after TowerMgrInit, as the state reaches the model as a server message. A test starts
    // on floor 1 with three challenges and nothing won unless it calls Tower again.
    Tower(1, 3, 0);
  }

  // Also runs when SetUp stopped early; resetting an optional that was never filled does nothing.
  // The fakes go before the base class takes its environment down.
  void TearDown() override {
    TowerEvent::Reset();
    TowerMgr::Reset();
    role.reset();
    social.reset();
    activities.reset();
    cfg::TowerCfg::Reset();
    cfg::TowerRankRawardCfg::Reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::MAX_FRIEND_NUM = 0;
    PanelTest::TearDown();
  }

  // Goes through the message's handler and not straight into the model's fields, so the numbers
  // arrive as they would from the server. The start time and the countdown keep their defaults.
  static void Tower(int progress, int times, int won) {
    STower m;
    m.progress = progress;
    m.leftChallengeTimes = times;
    m.winFloors = won;
    m.handle();
  }
  // With true the panel opens as from the calendar; with no value it opens as after a tower
  // battle.
  void Show(const std::any& param = {}) {
    ViewManager::GetInstance().ShowView("TowerPanel", -1, param);
    Pump();
    OnlineMgr::Reset();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // Panel() may be null, so it is tested before it is asked whether it shows.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  // In these tests one finger to the right moves to the next entry, up goes back a level or closes
  // the main menu, down closes every panel, and two fingers to the left turn to the next page.
  void Swipe(D d, float seconds = 0.05f, int fingers = 1) {
    engine::Gestures::Instance().Swipe(d, seconds, fingers);
    Pump(1);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Swipe(D::Right);
  }
  // The whole list comes in one reply; cutting it into pages is left to the panel.
  void Ranking(std::vector<TowerRankRoleInfo> entries) {
    STowerWeekRank m;
    m.listTowerRankRoleInfo = std::move(entries);
    m.handle();
    Pump(1);
  }
  // The ranking list, opened from the main menu.
  void OpenRanking() {
    // One step reaches the ranking only if the main menu opens on its first entry, so this is for
    // a test that hasn't moved the remembered entry. The assertion ends just this helper. The page
    // request stays for the test to take.
    Show(true);
    Steps(1);
    DoubleTap();
    ASSERT_EQ(Panel()->State(), State::WeekRank);
    Said();
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  // Optional, so that the fakes are put into the hub in SetUp and taken out in TearDown, not
  // whenever the fixture is built and destroyed.
  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ISocial, FakeSocial>> social;
  std::optional<testsupport::FakeProvider<hub::IActivities, FakeActivities>> activities;
};

}  // namespace

TEST_F(TowerPanelTest, FromTheCalendarTheMainMenuKeepsTheLastEntryAfterABattleTheClimbMenu) {
  Show(true);
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), (Lines{S("act22,Climb")}));
  // From Climb over Ranking to Rewards, the entry that the next visit has to start on.
  Steps(2);
  Said();
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  Show(true);
  EXPECT_EQ(Said(), (Lines{S("act22,Rewards")}));
  Swipe(D::Up);
  // After a tower battle with a floor left: the climb menu on its floor.
  Show();
  EXPECT_EQ(Panel()->State(), State::StarClimb);
  EXPECT_EQ(Said(), (Lines{S("Climb,floor1")}));
  // Going back from the climb menu lands on the remembered entry, not on Climb, though the climb
  // menu is what was open.
  Swipe(D::Up);
  EXPECT_EQ(Said(), (Lines{S("act22,Rewards")}));
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  // Every floor passed: the main menu.
  Tower(3, 3, 2);
  // No value is passed, as after a battle, but with no floor left the main menu opens instead. It
  // starts on Climb, although the last visit ended on Rewards.
  Show();
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), (Lines{S("act22,Climb")}));
}

TEST_F(TowerPanelTest, TheClimbIsOfferedOnlyWithAFloorAndAChallengeLeft) {
  struct Case {
    int progress, times, won;
    std::string said;
    State state;
  };
  // The first two rows still have challenges, so it is the floors that refuse: progress 3 is past
  // the two floors, and in the second row the won count of 2 is enough although progress is still
  // 2. The third has floor 2 left but no challenge for it.
  const std::vector<Case> cases = {
      {3, 3, 2, "nothing left", State::Menu},  // every floor won, challenges left
      {2, 3, 2, "nothing left", State::Menu},  // every floor counted as won
      {2, 0, 1, "no challenge", State::Menu},
      {2, 1, 1, "Climb,floor2", State::StarClimb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Tower(c.progress, c.times, c.won);
    Show(true);
    Said();
    DoubleTap();
    EXPECT_EQ(Panel()->State(), c.state);
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    // Closed so that the next row opens the panel anew with its own state.
    Panel()->Hide();
    Pump(1);
  }
}

TEST_F(TowerPanelTest, TheFloorMenuAsksForItsBattleAndTheOneKeyClimbWaitsForItsAnswer) {
  Show();
  Said();
  // The climb menu stands on floor 1, so this opens that floor's menu, where the battle is the
  // first entry.
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::CurFloor);
  EXPECT_EQ(Said(), (Lines{S("Fight,")}));
  DoubleTap();
  auto climb = testsupport::TakeSent<CClimbTower>();
  ASSERT_NE(climb, nullptr);
  EXPECT_EQ(climb->floor, 1);
  // Raised directly, without a message. A refusal leaves the player in the floor menu, from where
  // going back still works.
  TowerEvent::OnClimbTower.Raise(SClimbTower::InTeam);
  Pump(1);
  EXPECT_EQ(Panel()->State(), State::CurFloor);
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::StarClimb);
  // The one-key climb is the entry after the floor.
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::KeyClimb);
  EXPECT_NE(testsupport::TakeSent<CKeyClimbToMax>(), nullptr);
  // Waiting: touches and double taps do nothing.
  Swipe(D::Right);
  DoubleTap();
  EXPECT_EQ(Said(), Lines{});
  // A second double tap must not send the request again while the first is unanswered.
  EXPECT_TRUE(testsupport::NothingSent());
  SKeyClimbToMax reply;
  reply.result = SKeyClimbToMax::HasGet;
  // The answer ends the wait: it is spoken, and the swipe up below works again.
  reply.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("nothing left")}));
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::StarClimb);
}

TEST_F(TowerPanelTest, TheRankingPagesByTenAndSpeaksThePlaceInTheWholeList) {
  OpenRanking();
  auto page = testsupport::TakeSent<CTowerWeekRank>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->page, 0);
  std::vector<TowerRankRoleInfo> all;
  // The floors fall as the place rises, 30 - i, so place and floors can't be mixed up: the first
  // has 29, the twelfth 18.
  for (int i = 1; i <= 23; ++i) all.push_back(Entry(i, "r" + std::to_string(i), 30 - i));
  Ranking(all);
  // 23 entries at ten a page: 10, 10 and 3.
  EXPECT_EQ(Panel()->PageNum(), 3);
  // No own rank was received, hence "none;", and the second semicolon is the text of
  // TTS_RANK_MENU. Numbers are spoken in Chinese numerals, while the labels keep digits.
  EXPECT_EQ(Said(), (Lines{S("Ranking,your rank:none;;" + ProjectUtils::GetPageTips(3, 0) +
                             "no.一 r1 floors 二十九")}));
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Labels().front(), "11:r11");
  Said();
  // The second entry of the second page: 10 before it and 2 on it make place 12, not 2.
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("no.十二 r12 floors 十八")}));
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Panel()->Labels().size(), 3u);
  Said();
  // Already on the third page, so the swipe only says so.
  Swipe(D::Left, 0.05f, 2);
  EXPECT_EQ(Said(), (Lines{S("last page")}));
}

TEST_F(TowerPanelTest, AnEmptyRankingWithNothingHeldGoesBackToTheMainMenu) {
  OpenRanking();
  Ranking({});
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), (Lines{S("nobody yet")}));
}

TEST_F(TowerPanelTest, FriendsAreAskedThroughTheHubButNeverOneself) {
  OpenRanking();
  Ranking({Entry(kMe, "me", 5), Entry(8, "pal", 4), Entry(9, "new", 3)});
  Said();
  struct Case {
    int bar;
    std::vector<std::int64_t> friends;
    std::string said;
    std::vector<std::int64_t> invited;
  };
  // The first row is the player's own entry: nothing is said and nobody is invited. In the last,
  // the two friends held are the most allowed, and the stranger who was invited in the row before
  // is now refused.
  const std::vector<Case> cases = {
      {0, {}, "", {}},
      {1, {8}, "already a friend", {}},
      {2, {}, "", {9}},
      {2, {1, 2}, "your list is full", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    (*social)->friends = c.friends;
    (*social)->invited.clear();
    Steps(c.bar);
    DoubleTap();
    ASSERT_EQ(Panel()->State(), State::Caozuo);
    // From the details to the friend entry.
    Swipe(D::Right);
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), c.said.empty() ? Lines{} : Lines{S(c.said)});
    // Compared in the refused rows too, so a request that goes out along with the refusal would be
    // caught.
    EXPECT_EQ((*social)->invited, c.invited);
    Swipe(D::Up);
    ASSERT_EQ(Panel()->State(), State::WeekRank);
    Said();
  }
  // The fake only noted the invitation, so the answer is raised by hand; 0 is spoken as success,
  // even with the ranking list open again.
  FriendEvent::OnInviteResult.Raise(0);
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("asked")}));
}

TEST_F(TowerPanelTest, TheRewardBandsNameTheirRanksAndTheOwnBand) {
  Show(true);
  Steps(2);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::WeekRankRewardDetail);
  // A band whose ends are equal is named by its one rank, any other by both ends.
  EXPECT_EQ(Panel()->Labels(), (Lines{"rank 1", "ranks 4-10"}));
  EXPECT_EQ(Said(), (Lines{S("Rewards,your rank:none;rank 一,reward:")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("ranks 四-十,reward:")}));
  // A rank in a band, and one between the bands: both say what the rank gets.
  struct Case {
    int rank;
    std::string intro;
  };
  // Rank 5 lies in 4-10 and rank 2 in no band, yet the opening words have the same form. The list
  // starts on the first band both times, not on the player's own.
  for (const Case& c : std::vector<Case>{{5, "you are 五;you get"}, {2, "you are 二;you get"}}) {
    SCOPED_TRACE(c.rank);
    // Back to the main menu, which still stands on Rewards, so the double tap below opens the
    // bands again with the new rank.
    Swipe(D::Up);
    SMyTowerRank mine;
    mine.rank = c.rank;
    mine.handle();
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), (Lines{S("Rewards," + c.intro + "rank 一,reward:")}));
  }
}

TEST_F(TowerPanelTest, TheRankingIsAskedFromItsFirstPageAfterEveryPanelClosedOnALaterOne) {
  OpenRanking();
  std::vector<TowerRankRoleInfo> all;
  for (int i = 1; i <= 23; ++i) all.push_back(Entry(i, "r" + std::to_string(i), 30 - i));
  Ranking(all);
  Swipe(D::Left, 0.05f, 2);
  Swipe(D::Left, 0.05f, 2);
  // Pages count from 0, so this is the last of the three.
  ASSERT_EQ(Panel()->Page(), 2);
  Swipe(D::Down);
  // The panel is gone only once the closing words have been spoken to the end.
  FinishSpeech();
  ASSERT_FALSE(Shown());
  Show(true);
  // Only the last line counts here, as the closing words may come before it. The entry is
  // remembered across the closing, unlike the page.
  EXPECT_EQ(Said().back(), S("act22,Ranking"));
  DoubleTap();
  auto asked = testsupport::TakeSent<CTowerWeekRank>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->page, 0);
  // The panel's own page has to be back at 0 as well, or the first reply would be shown from the
  // wrong place in the list.
  EXPECT_EQ(Panel()->Page(), 0);
}

}  // namespace tower_panel_test
