// The ladder panel on the fake speech engine and the real ladder model: the first menu and its
// refusals, a search that holds the gestures until its answer, the opponents by rank (a computer
// opponent of rank 0 after the last place), the refresh entry, every challenge refusal (the
// server's and the model's) spoken with the menu given back, the records by outcome and side,
// the friendship request of a record, the reward bands in pages and the own rank's band.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/PvpTables.h"
#include "engine/Gestures.h"
#include "features/pvp/LadderManager.h"
#include "features/pvp/LadderPanel.h"
#include "features/pvp/PvpModule.h"
#include "hub/FriendEvent.h"
#include "hub/IRole.h"
#include "hub/ISocial.h"
#include "login/PanelTestEnv.h"
#include "net/LadderMsg.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/TouchList.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace ladder_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = pvp::LadderPanel;
using namespace ladder::msg;

// Built from this source file's path, three folders up from tests/features/pvp, so the source tree
// has to be there when the tests run.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// Stands in for the role so that the provider has something to hand out; switching the controller
// has no effect here.
struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
};
// Notes every role id it is asked to invite, and answers with "sends", which a test sets to false
// to play a request that did not go out.
struct FakeSocial : hub::ISocial {
  std::vector<std::int64_t> invited;
  bool sends = true;
  bool InviteFriend(std::int64_t roleId) override {
    invited.push_back(roleId);
    return sends;
  }
};

// The combat is set in the role record and totalCombat is left alone; the expected "cp九百"
// therefore comes from the role's 900.
LadderPlayerInfoTo Player(std::int64_t id, int rank, const std::string& name) {
  LadderPlayerInfoTo e;
  e.id = id;
  e.isPlayer = true;
  e.rank = rank;
  e.roleInfo.roleId = id;
  e.roleInfo.roleName = name;
  e.roleInfo.level = 30;
  e.roleInfo.combat = 900;
  return e;
}

// Carries only the id of a LadderAi row and a rank. isPlayer keeps its default, and the name,
// level and combat that are spoken have to come from the row.
LadderPlayerInfoTo Ai(std::int64_t cfgId, int rank) {
  LadderPlayerInfoTo e;
  e.id = cfgId;
  e.rank = rank;
  return e;
}

class LadderPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    pvp::RegisterLadderViews(views);
    std::string className, error;
    // A fatal failure in SetUp keeps the test body from running, so a layout that does not build
    // is reported here and not as a missing panel later.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "LadderPanel.json", dir / "package",
                                           &className, &error))
        << error;
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // This limit decides two results below: a computer opponent of rank 0 is called 500 + 1 = 501,
    // and an own rank of 501 counts as not on the ladder.
    cfg::Consts::LADDER_MAX_NUM = 500;
    cfg::Consts::LADDER_PER_PAGE = 10;
    cfg::Consts::LADDER_MAX_DISPLAY = 100;
    cfg::Consts::MAX_FRIEND_NUM = 50;
    // Short, distinct texts, so an expected line shows which string was picked. The numbered
    // places are filled in by the panel: "{0} left" with 3 times is spoken as "三 left".
    SetStrings({{P::TTS_CHALLENGE, "challenge"},
                {P::TTS_BATTLE_RECORD, "records"},
                {P::TTS_REWARD, "rewards"},
                {P::TTS_GLORY_SHOP, "shop"},
                {P::TTS_SHOW_INFO, "combat"},
                {P::TTS_ADD_FRINEND, "befriend"},
                {P::TTS_NULL_TIME, "no times"},
                {P::TTS_TIP_NULL_BATTLE_RECORD, "no records"},
                {P::TTS_CHALLENGE_TIME, "{0} left"},
                {P::TTS_CHALLENGE_PLAYER_LIST, "opponents"},
                {P::TTS_TIP_REFRESH, "refresh"},
                {P::TTS_RANK_ONE, "rank {0}"},
                {P::TTS_RANK_TWO, "ranks {0} to {1}"},
                {P::TTS_LEVEL, "lv"},
                {P::TTS_COMBAT, "cp"},
                {P::TTS_REFRESH_SUCCEED, "refreshed"},
                {P::TTS_TIP_NOT_CHALLENGE_IN_TEAM, "in a team"},
                {P::TTS_TIP_NOT_CHALLENGE_IN_CHALLENGE, "you fight"},
                {P::TTS_IN_CHALLENGE, "they fight"},
                {P::TTS_LOW_LEVEL, "too low"},
                {P::TTS_NOT_OWN_RANK, "own rank"},
                {P::TTS_LADDER_NOT_OPEN, "ladder closed"},
                {P::TTS_FRIEND_NOT_ASKED, "not asked"},
                {P::TTS_NOT_FRIEND, "not a player"},
                {P::TTS_TIP_APPLY_SUCCEED, "asked"},
                {P::TTS_ALREADY_FRIEND, "already"},
                {P::TTS_MENU_REWARD, "ladder rewards"},
                {P::TTS_TIP_CAN_GET, "you get "},
                {P::TTS_THE_REWARD, "reward"},
                {P::TTS_NO_UP, "not on the ladder"},
                {P::TTS_YOUER_RANK, "you are {0}"},
                {P::TTS_YOU_CHALLENGE_VICTORY, "I beat {1} at {2}"},
                {P::TTS_YOU_CHALLENGE_FAIL, "I lost to {1}"},
                {P::TTS_OTHER_CHALLENGE_VICTORY, "{1} lost to me"},
                {P::TTS_OTHER_CHALLENGE_FAIL, "{1} beat me to {2}"},
                {ProjectUtils::TTS_ALREADY_LAST_PAGE, "last page"},
                {ProjectUtils::TTS_PAGE, "page {0}"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    role.emplace();
    social.emplace();
    cfg::LadderAi ai;
    // The id that Ai(3, 0) and the computer opponents' records point to. Of the two combat values,
    // the first, 700, is the one spoken.
    ai.id = 3;
    ai.name = "木人";
    ai.namePinyin = "mu ren";
    ai.level = 20;
    ai.listCombat = {700, 1};
    cfg::LadderAi::Load(tools::TableWriter::Write(std::vector<cfg::LadderAi>{ai}));
    std::vector<cfg::LadderReward> bands;
    // Fifteen bands: 1 to 14 cover one rank each, and the last covers 15 to 500. At ten a page
    // that makes a full page and one of five.
    for (int i = 1; i <= 15; ++i) {
      cfg::LadderReward band;
      band.id = i;
      band.range = {i == 15 ? 15 : i, i == 15 ? 500 : i};
      bands.push_back(band);
    }
    cfg::LadderReward::Load(tools::TableWriter::Write(bands));
    pvp::LadderManager::Reset();
    // Comes after the constants, as the manager works out its pages from them when it is
    // initialised.
    pvp::LadderManagerInit();
    OnlineMgr::Reset();
  }
  // Undoes SetUp for all that outlives a test: the manager, the event listeners, the loaded tables
  // and the constants. The providers go before the base fixture does.
  void TearDown() override {
    pvp::LadderManager::Reset();
    pvp::LadderEvents::Reset();
    cfg::LadderAi::Reset();
    cfg::LadderReward::Reset();
    social.reset();
    role.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::LADDER_MAX_NUM = 0;
    cfg::Consts::LADDER_PER_PAGE = 0;
    cfg::Consts::LADDER_MAX_DISPLAY = 0;
    cfg::Consts::MAX_FRIEND_NUM = 0;
    PanelTest::TearDown();
  }
  pvp::LadderManager& Mgr() { return pvp::LadderManager::Instance(); }
  // Shows the panel with the server's own state and reward list answered.
  void Show(int rank, int times, std::vector<LadderRecord> records = {}) {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any(), false, true);
    Pump();
    // Forgets the requests the panel made while opening, so that a later NothingSent speaks only
    // of what the test itself caused.
    OnlineMgr::Reset();
    SLadderRewardList rewards;
    // One drop for each of the fifteen reward bands in the table.
    rewards.dropList.resize(15);
    rewards.handle();
    SLadderMy my;
    my.rank = rank;
    my.times = times;
    my.records = std::move(records);
    my.handle();
    Pump(1);
    // Throws away what was spoken on opening, so the next Said holds only the answer to the test's
    // own gesture.
    Said();
  }
  // Null when the manager has no such view, so Shown checks for that before it asks the panel.
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  // Ends the current speech and gives the panel a few frames to react. After a refusal the menu
  // comes back only then, so the tests call this before they check CanDouble.
  void SpeechEnds() {
    speech->QueueFinish();
    Pump(3);
  }
  // Plays the server's answer to a search: the message goes through the model's handler first, and
  // the panel hears of it from there.
  void Opponents(std::vector<LadderPlayerInfoTo> list, int result = LadderResult::Success) {
    SSearchOpponents m;
    m.result = result;
    m.opponents = std::move(list);
    m.handle();
    Pump(1);
  }
  // To the opponent list: the first entry double tapped and its answer.
  void ToOpponents() {
    // Needs the first menu with its first entry selected and at least one challenge left;
    // otherwise no search goes out. The ASSERT leaves only this helper, not the calling test.
    DoubleTap();
    ASSERT_NE(testsupport::TakeSent<CSearchOpponents>(), nullptr);
    // Sent out of order. The list becomes 木人 (rank 0), 乙 (5), 甲 (12), so one swipe to the right
    // from the start lands on 乙.
    Opponents({Player(41, 12, "甲"), Ai(3, 0), Player(42, 5, "乙")});
    Said();
  }
  // Raises the touch list's own event directly in place of a two-finger gesture.
  void TouchListNextPage() {
    ui::TouchList::OnSwipeLeft2Fingers.Raise();
    Pump(1);
  }
  // Spoken lines are logged with this prefix, so the expected texts need it too.
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ISocial, FakeSocial>> social;
};

TEST_F(LadderPanelTest, TheFirstMenuRefusesWithoutTimesOrRecords) {
  Show(9, 0);
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("no times")});
  EXPECT_TRUE(testsupport::NothingSent());
  // From the challenge entry to the records entry, which is refused for its own reason. Said then
  // drops the name of the entry just reached.
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("no records")});
  EXPECT_EQ(Panel()->Stage(), P::Depth::FirstMenu);
  // A refusal on the first menu sends no request, so there is no answer to wait for and the
  // gestures are free at once.
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(LadderPanelTest, ASearchHoldsTheGesturesAndListsTheOpponentsByRank) {
  Show(9, 3);
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CSearchOpponents>(), nullptr);
  // Until the answer comes a second double tap must not start another search, and the swipes that
  // follow must not move or close the panel.
  EXPECT_FALSE(Panel()->CanDouble());
  Swipe(D::Up);
  Swipe(D::Down);
  EXPECT_TRUE(Shown()) << "swipes wait for the answer";
  Opponents({Player(41, 12, "甲"), Ai(3, 0), Player(42, 5, "乙")});
  EXPECT_EQ(Panel()->Stage(), P::Depth::SecondMenu);
  EXPECT_TRUE(Panel()->CanDouble());
  // In the model's order (rank 0 first); the computer opponent is called after the last place.
  EXPECT_EQ(Panel()->Entries(),
            (Lines{"rank 五百零一,木人,二十lv,cp七百", "rank 五,乙,三十lv,cp九百",
                   "rank 十二,甲,三十lv,cp九百", "refresh"}));
  // One line for the whole list: the times left, the title, then the first entry, so the player
  // can tap at once without swiping.
  EXPECT_EQ(Said(), Lines{S("三 left,opponents,rank 五百零一,木人,二十lv,cp七百")});
}

// A player quick on the key taps the challenge before the day's count asked at show is in: the
// tap waits for it and searches, rather than say that no challenge is left; with none left it
// says so once the count has come.
TEST_F(LadderPanelTest, AChallengeTappedBeforeTheDaysCountComesWaitsForIt) {
  // The same early tap with both outcomes: a count of 3 turns it into a search, a count of 0 into
  // the refusal.
  for (int times : {3, 0}) {
    SCOPED_TRACE(times);
    // Shown directly, not through Show, because that helper would answer with the count this test
    // holds back.
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any(), false, true);
    Pump();
    Said();
    testsupport::TakeSent<CSearchOpponents>();
    // This one tap has to last: no second one follows the answer, so the search or the refusal
    // below comes from the remembered tap.
    DoubleTap();
    EXPECT_EQ(testsupport::TakeSent<CSearchOpponents>(), nullptr);
    EXPECT_EQ(Said(), Lines{}) << "nothing is refused before the count comes";
    SLadderMy my;
    my.rank = 9;
    my.times = times;
    my.handle();
    Pump(1);
    if (times > 0) {
      EXPECT_NE(testsupport::TakeSent<CSearchOpponents>(), nullptr);
      Opponents({Player(41, 12, "甲")});
      EXPECT_EQ(Panel()->Stage(), P::Depth::SecondMenu);
    } else {
      EXPECT_EQ(testsupport::TakeSent<CSearchOpponents>(), nullptr);
      EXPECT_EQ(Said(), Lines{S("no times")});
      EXPECT_EQ(Panel()->Stage(), P::Depth::FirstMenu);
    }
    EXPECT_TRUE(Panel()->CanDouble());
    // Closes the panel so that the second round opens it anew and waits for a count of its own.
    ViewManager::GetInstance().HideView(ViewManager::Name2Type(P::kName));
    Pump(1);
  }
}

TEST_F(LadderPanelTest, TheRefreshEntrySearchesAgainAndStaysInTheList) {
  Show(9, 3);
  ToOpponents();
  // Three opponents stand before the refresh entry, so three swipes to the right reach it.
  for (int i = 0; i < 3; ++i) Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CSearchOpponents>(), nullptr);
  EXPECT_TRUE(Panel()->CanDouble()) << "a refresh does not hold the gestures";
  Opponents({Player(43, 7, "丙")});
  EXPECT_EQ(Panel()->Stage(), P::Depth::SecondMenu);
  // The old three opponents are replaced by the new one, and "refreshed" is put before the usual
  // opening line of the list.
  EXPECT_EQ(Said(), Lines{S("refreshed,三 left,opponents,rank 七,丙,三十lv,cp九百")});
}

TEST_F(LadderPanelTest, EveryChallengeRefusalIsSpokenAndGivesTheMenuBack) {
  struct Case {
    const char* what;
    int result;       // the server's answer; -1: refused before sending
    int times, rank;  // the model's state when the opponent (rank 5) is challenged
    std::string said;
  };
  // The first five rows are sent and refused by the server's result. The last two never leave the
  // client: 0 times, or an own rank of 5 equal to that of the opponent chosen.
  const std::vector<Case> cases = {
      {"low level", LadderResult::LowLevel, 3, 9, "too low"},
      {"they fight", LadderResult::OpponentInBattle, 3, 9, "they fight"},
      {"you fight", LadderResult::SelfInBattle, 3, 9, "you fight"},
      {"no times on the server", LadderResult::NoTimes, 3, 9, "no times"},
      {"in a team", LadderResult::InTeam, 3, 9, "in a team"},
      {"no times left here", -1, 0, 9, "no times"},
      {"own rank", -1, 3, 5, "own rank"},
  };
  Show(9, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts again from the first menu, which the swipe up at the end of the row before
    // it has brought back.
    ToOpponents();
    Swipe(D::Right);  // 乙, rank 5
    Said();
    // Changed only once the list is open: with 0 times set earlier the search itself would be
    // refused and the opponent never reached.
    Mgr().Times = c.times;
    Mgr().Rank = c.rank;
    DoubleTap();
    if (c.result >= 0) {
      auto sent = testsupport::TakeSent<CBeginLadderBattle>();
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->ladderRank, 5);
      // Held while the challenge is under way, so that a second tap cannot send another before the
      // server has answered.
      EXPECT_FALSE(Panel()->CanDouble());
      SBeginLadderBattle reply;
      reply.result = c.result;
      reply.handle();
      Pump(1);
    } else {
      EXPECT_TRUE(testsupport::NothingSent());
    }
    EXPECT_EQ(Said(), Lines{S(c.said)});
    // The refusal has to be heard to its end before the menu is given back; the stage does not
    // change, so the player is still among the opponents.
    SpeechEnds();
    EXPECT_TRUE(Panel()->CanDouble());
    EXPECT_EQ(Panel()->Stage(), P::Depth::SecondMenu);
    Swipe(D::Up);
    // Puts back what the row changed, or the next ToOpponents would meet a count of 0 and send no
    // search.
    Mgr().Times = 3;
    Mgr().Rank = 9;
  }
}

TEST_F(LadderPanelTest, ASearchRefusedInATeamKeepsTheFirstMenu) {
  Show(9, 3);
  DoubleTap();
  testsupport::TakeSent<CSearchOpponents>();
  Opponents({}, LadderResult::InTeam);
  EXPECT_EQ(Said(), Lines{S("in a team")});
  // The refusal of a search works like that of a challenge: the gestures return once it has been
  // spoken, here on the first menu because no list was opened.
  SpeechEnds();
  EXPECT_EQ(Panel()->Stage(), P::Depth::FirstMenu);
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(LadderPanelTest, RecordsAreTextedByOutcomeAndSide) {
  // A player's record has id 70, which the invitation must carry; a computer opponent's has id 3,
  // the row loaded in SetUp.
  auto rec = [](bool win, bool active, bool player, const std::string& name) {
    LadderRecord r;
    r.id = player ? 70 : 3;
    r.isPlayer = player;
    r.isWin = win;
    r.isActive = active;
    r.otherRank = 4;
    r.time = 1700000000;
    r.name = name;
    return r;
  };
  // All four pairs of outcome and side, each with its own text. The second carries a name of its
  // own so that the row's name, 木人, can be told from it.
  Show(9, 3,
       {rec(true, true, true, "甲"), rec(false, true, false, "server name"),
        rec(true, false, true, "乙"), rec(false, false, false, "丁")});
  Swipe(D::Right);
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), P::Depth::SecondMenu);
  // A computer opponent the player challenged is named by its row; one that challenged him by
  // the record's own name.
  EXPECT_EQ(Panel()->Entries(),
            (Lines{"I beat 甲 at 四", "I lost to 木人", "乙 lost to me", "丁 beat me to 四"}));
  // Befriending: a computer opponent is refused, a player asked once with the menu held.
  Swipe(D::Right);
  DoubleTap();
  EXPECT_EQ(Panel()->Stage(), P::Depth::ThirdMenu);
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("not a player")});
  // Going back selects row 0, the record of player 70, so no swipe is needed before it is opened.
  Swipe(D::Up);  // back to the records, row 0
  DoubleTap();
  Swipe(D::Right);
  Said();
  DoubleTap();
  // Just one id: the computer opponent refused above never reached InviteFriend.
  EXPECT_EQ((*social)->invited, (std::vector<std::int64_t>{70}));
  EXPECT_FALSE(Panel()->CanDouble());
  // The answer arrives as an event, and the result 3 is spoken as "already". The menu is held from
  // the request until this has been said.
  FriendEvent::OnInviteResult.Raise(3);
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("already")});
  SpeechEnds();
  EXPECT_TRUE(Panel()->CanDouble());
  // A request that is not sent is said as well.
  (*social)->sends = false;
  // Still on the friendship entry, so the tap repeats the request. Now InviteFriend returns false
  // and no answer will come; the panel has to speak and free the menu by itself.
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("not asked")});
  SpeechEnds();
  EXPECT_TRUE(Panel()->CanDouble());
}

TEST_F(LadderPanelTest, FifteenRewardBandsMakeTwoPagesAndTheOwnBandIsAnnounced) {
  struct Case {
    int rank;
    std::string head;
  };
  // Rank 501 lies past the limit of 500 and is announced as not on the ladder; rank 7 is on it and
  // is announced by number.
  for (const Case& c : std::vector<Case>{{501, "ladder rewards,not on the ladder,you get "},
                                         {7, "ladder rewards,you are 七,you get "}}) {
    SCOPED_TRACE(c.rank);
    Show(c.rank, 3);
    // Two swipes to the right pass the records and stop at the rewards, the third entry.
    Swipe(D::Right);
    Swipe(D::Right);
    Said();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Panel()->Stage(), P::Depth::FirstMenu);
    EXPECT_TRUE(Panel()->CanDouble());
    // The rewards open in two steps: the tap asks for the player's state again, and the list is
    // built when the answer brings the rank.
    DoubleTap();
    EXPECT_NE(testsupport::TakeSent<CLadderMy>(), nullptr);
    SLadderMy my;
    my.rank = c.rank;
    my.times = 3;
    my.handle();
    Pump(1);
    EXPECT_EQ(Panel()->Stage(), P::Depth::SecondMenu);
    ASSERT_EQ(Panel()->Entries().size(), 10u);
    EXPECT_EQ(Panel()->RewardPages(), 2);
    const Lines said = Said();
    ASSERT_EQ(said.size(), 1u) << testing::PrintToString(said);
    // Only the start of the line is compared, since the reward and the first entry follow it;
    // "rfind" from position 0 finds a match at the very beginning or none.
    EXPECT_EQ(said[0].rfind(S(c.head), 0), 0u) << said[0];
    EXPECT_EQ(Panel()->Entries()[0].rfind("rank 一,reward:", 0), 0u);
    TouchListNextPage();
    // Pages count from 0, so page 1 is the last of two and holds bands 11 to 15.
    EXPECT_EQ(Panel()->RewardPage(), 1);
    ASSERT_EQ(Panel()->Entries().size(), 5u);
    // Entry 4 of page 1 is band 10 + 4 + 1 = 15, the one band whose two ends differ, so it takes
    // the text for a range. Entry 0 of the first page took the one for a single rank.
    EXPECT_EQ(Panel()->Entries()[4].rfind("ranks 十五 to 五百,reward:", 0), 0u);
    Said();
    // Past the last page the list stays where it is and says so, rather than starting again at
    // page 0.
    TouchListNextPage();
    EXPECT_EQ(Panel()->RewardPage(), 1);
    EXPECT_EQ(Said(), Lines{S("last page")});
    Swipe(D::Up);
    Swipe(D::Up);  // every panel closes
    SpeechEnds();
    // The next round shows the panel again from the start, so it must be closed by now.
    EXPECT_FALSE(Shown());
  }
}

}  // namespace

}  // namespace ladder_panel_test
