// The siege match panel on the fake speech engine, recorded sounds and the real manager: a player
// in a team is refused with nothing sent, a closed battleground is refused, a match request and
// its answers (the matching notice with one sound per showing, the ticket question, too few
// tickets), a double tap and a swipe down while matching, the cancel and its answer, the rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/PvpTables.h"
#include "engine/Gestures.h"
#include "features/pvp/AttackMatchPanel.h"
#include "features/pvp/AttackMgr.h"
#include "features/pvp/AttackMsg.h"
#include "features/pvp/PvpModule.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/RecordedSounds.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace attack_match_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = pvp::AttackMatchPanel;
using State = P::Menu;
using namespace attack::msg;

const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";
constexpr int kMatchSound = 77001;

struct FakeRole : hub::IRole {
  void EnableRoleController(bool) override {}
};
// Starts outside a team, so a test that isn't about teams can ask for a match without further
// setup.
struct FakeTeam : hub::ITeam {
  int state = NoTeam;
  int GetTeamState() override { return state; }
};

class AttackMatchPanelTest : public PanelTest {
 protected:
  // The contest row names item 9100 and the item table calls it "ticket", which is how the "{0}"
  // texts become "use a ticket?" and "too few ticket". Both tables are loaded before the manager
  // starts.
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    pvp::RegisterAttackViews(views);
    std::string className, error;
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "AttackMatchPanel.json",
                                           dir / "package", &className, &error))
        << error;
    // These constants are global, so a value set here outlives the test unless it is put back;
    // TearDown returns the touch time to 0.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    // The rule topics use consecutive ids: topic n has its title at TTS_WINLOSE + n and its text
    // at TTS_WINLOSE_EXPLAIN + n. Only topic 1 is given a text, as it is the one the rules test
    // opens.
    SetStrings({{P::TTS_START_MATCH, "match"},
                {P::TTS_PLAY_EXPLAIN, "rules"},
                {P::TTS_IS_MATCHING, "matching"},
                {P::TTS_NO_TIMES, "use a {0}?"},
                {P::TTS_ITEM_LOW, "too few {0}"},
                {P::TTS_IS_MATCHING_DOUBLE, "already matching"},
                {P::TTS_CANCEL_MATCH, "cancelled"},
                {P::TTS_ATTACK_NOTOPEN, "not open"},
                {P::TTS_ATTACK_TEAM, "not in a team"},
                {P::TTS_WINLOSE, "t0"},
                {P::TTS_WINLOSE + 1, "t1"},
                {P::TTS_WINLOSE_EXPLAIN + 1, "points are won"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    role.emplace();
    team.emplace();
    sounds.Install({kMatchSound});
    cfg::AttackContestCfg row;
    row.id = 1;
    row.itemId = 9100;
    row.matchAudio = kMatchSound;
    cfg::AttackContestCfg::Load(tools::TableWriter::Write(std::vector<cfg::AttackContestCfg>{row}));
    cfg::ItemCfg ticket;
    ticket.id = 9100;
    ticket.name = "ticket";
    cfg::ItemCfg::Load(tools::TableWriter::Write(std::vector<cfg::ItemCfg>{ticket}));
    pvp::AttackMgr::Reset();
    pvp::AttackMgrInit();
  }
  // Manager and events are reset before the tables and fakes are taken away, so no state or
  // listener is carried into the next test.
  void TearDown() override {
    pvp::AttackMgr::Reset();
    pvp::AttackEvent::Reset();
    cfg::AttackContestCfg::Reset();
    cfg::ItemCfg::Reset();
    team.reset();
    role.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    PanelTest::TearDown();
  }
  void Show() {
    ViewManager::GetInstance().ShowView(P::kName, -1, std::any(true));
    Pump();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d) {
    engine::Gestures::Instance().Swipe(d, 0.05f);
    Pump(1);
  }
  // Runs the server's message through its own handler, so the manager learns the mode as it would
  // in play. No frame is pumped, and Show follows where the panel is needed.
  void Open(bool open) {
    SAttackIsOpen msg;
    msg.oppen = open;
    msg.handle();
  }
  // Plays the server's reply to a match request without a connection, then gives the panel one
  // frame to react.
  void Answer(int result) {
    SMatching msg;
    msg.result = result;
    msg.handle();
    Pump(1);
  }
  static std::string S(const std::string& s) { return "[speech] " + s; }

  std::optional<testsupport::FakeProvider<hub::IRole, FakeRole>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, FakeTeam>> team;
  testsupport::RecordedSounds sounds;
};

TEST_F(AttackMatchPanelTest, InATeamOrWhileClosedNothingIsSent) {
  struct Case {
    int teamState;
    bool open;
    Lines said;
  };
  // The second case is both in a team and closed, and must give the team line: the team check
  // comes before the open check.
  const std::vector<Case> cases = {{hub::ITeam::TeamLeader, true, {S("not in a team")}},
                                   {hub::ITeam::TeamMember, false, {S("not in a team")}},
                                   {hub::ITeam::NoTeam, false, {S("not open")}}};
  for (const Case& c : cases) {
    (*team)->state = c.teamState;
    Open(c.open);
    Show();
    // Drops the lines spoken while the panel opened, leaving only the answer to the double tap.
    Said();
    DoubleTap();
    EXPECT_EQ(Said(), c.said) << c.teamState << c.open;
    EXPECT_TRUE(testsupport::NothingSent()) << c.teamState << c.open;
    // From the menu a swipe up closes the panel, so each case starts with a fresh showing.
    Swipe(D::Up);
    EXPECT_FALSE(Shown());
  }
}

TEST_F(AttackMatchPanelTest, MatchingPlaysOneSoundPerShowingAndASwipeUpCancels) {
  Open(true);
  Show();
  Said();
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CMatching>(), nullptr);
  Answer(SMatching::Success);
  EXPECT_EQ(Panel()->State(), State::IsMatching);
  EXPECT_EQ(Said(), Lines{S("matching")});
  // A repeated success answer must not make a second sound. SoundsMade stays at 1 while the record
  // holds two plays, so the sound already made is played again.
  Answer(SMatching::Success);
  EXPECT_EQ(Panel()->SoundsMade(), 1);
  EXPECT_EQ(sounds.Played(), (std::vector<int>{kMatchSound, kMatchSound}));
  Said();
  DoubleTap();
  EXPECT_EQ(Said(), Lines{S("already matching")});
  Swipe(D::Down);
  EXPECT_TRUE(Shown()) << "a swipe down while matching does nothing";
  // While matching, a swipe up asks the server to cancel instead of closing the panel. The
  // "cancelled" line follows the server's answer.
  Swipe(D::Up);
  EXPECT_NE(testsupport::TakeSent<CCancelMatching>(), nullptr);
  SCancelMatching{}.handle();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("cancelled")});
  // The return to the menu waits for the "cancelled" line to end; the menu then reads out its
  // first entry, "match".
  speech->QueueFinish();
  Pump(3);
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), Lines{S("match")});
}

TEST_F(AttackMatchPanelTest, WithoutFreeEntriesTheTicketIsAskedForAndTooFewGoBack) {
  Open(true);
  Show();
  DoubleTap();
  // Takes the first request out of the sent list, since the confirmation is a different message,
  // CRealMatching.
  testsupport::TakeSent<CMatching>();
  Said();
  // NeedItem moves the panel from the menu to a question, where a double tap means yes to spending
  // the ticket.
  Answer(SMatching::NeedItem);
  EXPECT_EQ(Panel()->State(), State::RealMatch);
  EXPECT_EQ(Said(), Lines{S("use a ticket?")});
  DoubleTap();
  EXPECT_NE(testsupport::TakeSent<CRealMatching>(), nullptr);
  SRealMatching low;
  low.result = SRealMatching::LowItem;
  low.handle();
  Pump(1);
  EXPECT_EQ(Said(), Lines{S("too few ticket")});
  // As with a cancel, the refusal is heard to its end before the menu comes back.
  speech->QueueFinish();
  Pump(3);
  EXPECT_EQ(Panel()->State(), State::Menu);
}

// The mode is never opened here, so the rules must be readable while the battleground is closed.
TEST_F(AttackMatchPanelTest, TheRulesStartAtTheFirstTopic) {
  Show();
  // Moves from "match" to the rules entry; the double tap then enters the list at topic 0, "t0".
  Swipe(D::Right);
  Said();
  DoubleTap();
  EXPECT_EQ(Panel()->State(), State::Explain);
  EXPECT_EQ(Said(), Lines{S("t0")});
  Swipe(D::Right);
  DoubleTap();
  // Two lines are expected because the record wasn't read in between: the swipe says the title and
  // the double tap says its text.
  EXPECT_EQ(Said(), (Lines{S("t1"), S("points are won")}));
  // A swipe up leaves the rules for the menu, not the panel, and the menu is back on "match"
  // although the rules were entered from the second entry.
  Swipe(D::Up);
  EXPECT_EQ(Panel()->State(), State::Menu);
  EXPECT_EQ(Said(), Lines{S("match")});
}

}  // namespace

}  // namespace attack_match_panel_test
