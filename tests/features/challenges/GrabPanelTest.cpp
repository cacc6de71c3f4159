// The grab panel on the fake speech engine: the map menu's tips (the activity name first, the
// comma before the level of every entry but the first, the explanation), the entry's level
// checks (a team led by another, the leader alone, a member by name) and the on-map face the
// accepted entry turns to; on the map the residue by ascending star, the spot tap's team and
// level checks, the pending request, the continue question with no reward times left, the
// fight information with its spot paused and resumed, the not-in-battle answer, the refusals
// that clear the pending flag, the grab's opening and closing, and the panel shown on entering
// a grab map. The model is the real one fed with server messages; the world, role, team,
// guide, card and activities are fakes in the hub.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/LayoutSource.h"
#include "config/Consts.h"
#include "engine/Gestures.h"
#include "features/challenges/ChallengesModule.h"
#include "features/challenges/GrabEvent.h"
#include "features/challenges/GrabFakes.h"
#include "features/challenges/GrabMgr.h"
#include "features/challenges/GrabPanel.h"
#include "hub/IActivities.h"
#include "hub/IChallenges.h"
#include "hub/MapEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace grab_panel_test {

namespace {

using D = engine::SwipeDirection;
using Lines = std::vector<std::string>;
using P = GrabPanel;
using Mode = GrabPanel::GrabMenu;
using namespace grab::msg;
using namespace grabtest;

// The grab whose spots the on-map tests use. It differs from the ids 1 and 2 given to the bamboo
// groves in SetUp; the menu's first entry asks for grab 1.
constexpr int kGrab = 3;

// Starts from this source file's own folder and climbs three levels to reach the data folder.
const std::filesystem::path kSampleLayouts =
    std::filesystem::path(__FILE__).parent_path() / "../../../data/sample/layouts";

// Puts the activity type into the name, so an expected text such as "act11" also shows which type
// the panel asked for.
struct FakeActivities : hub::IActivities {
  std::string ActivityTTSName(int type) override { return "act" + std::to_string(type); }
};

// Adds the mark that the lines returned by Said() carry for spoken text.
std::string S(const std::string& s) {
  return "[speech] " + s;
}
// Spoken numbers pass through the number text helper, while texts shown on the panel keep plain
// digits. Expected speech is therefore built with N() and expected labels are not.
std::string N(int n) {
  return Utils::GetNumberTTSText(n);
}

// Builds the panel's real layout, the texts and the fakes anew for each test. A test usually sets
// the fakes, shows the panel, drains the opening speech with Said(), acts through Swipe, Tap,
// DoubleTap or a message's handle(), and then checks speech, sent requests and mode. Draining
// matters because most speech checks compare the whole list of lines.
class GrabPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ui::ViewRegistry views;
    challenges::RegisterGrabViews(views);
    std::string className, error;
    // The assertion ends only SetUp. The test body is then skipped but TearDown still runs, which
    // is why it must cope with members that were never filled.
    ASSERT_TRUE(tools::LayoutSource::Build(kSampleLayouts / "GrabPanel.json", dir / "package",
                                           &className, &error))
        << error;
    // Divides quick swipes from slow ones, in milliseconds: the default swipe of 0.05 s is 50 and
    // counts, one of 0.8 s is 800 and is ignored.
    cfg::Consts::TOUCH_MIN_TIME = 500;
    // Zero keeps the menu from repeating itself, which would add lines to the speech that the
    // tests compare exactly. The repeat test sets its own delay.
    cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
    cfg::Consts::GRAB_CFG_ID_BAMBOO_GROVE = 1;
    cfg::Consts::GRAB_CFG_ID_BAMBOO_GROVE_TWO = 2;
    // Each text is short and distinct, so an expected line shows which strings were joined and in
    // what order. The {0} is filled in by the panel, and leading or trailing spaces, as in "
    // enter", are part of the expected speech.
    SetStrings({{P::TTS_GRAB_OPEN, "{0} opens"},
                {P::TTS_GRAB_CLOSE, "{0} closes"},
                {P::TTS_GRAB_IN_BATTLE, "in battle"},
                {P::TTS_GRAB_BEING_BATTLE, "fighting:"},
                {P::TTS_GRAB_BATTLE_ROLE, "leader"},
                {P::TTS_GRAB_BATTLE_MONSTER, "place"},
                {P::TTS_GRAB_HUIHE, "round {0}"},
                {P::TTS_GRAB_XUELIANG, "hp {0}"},
                {P::TTS_GRAB_RESIDUE_TIMES, "times"},
                {P::TTS_GRAB_LESS_GRABCFG_LEVEL, "below grab"},
                {P::TTS_GRAB_GREATER_GRABCFG_LEVEL, "above grab"},
                {P::TTS_GRAB_LESS_INFO_LEVEL, "below spot"},
                {P::TTS_GRAB_GREATER_INFO_LEVEL, "above spot"},
                {P::TTS_GRAB_ASKFORGRAB_NOTACTIVE, "not active"},
                {P::TTS_GRAB_ASKFORGRAB_NOTBATTLE, "not in battle"},
                {P::TTS_GRAB_NO_MONSTER, "no monster"},
                {P::TTS_GRAB_CONTINUE_BATTLE, "no times, fight anyway?"},
                {P::TTS_GRAB_NO_LEADER, "leaders only"},
                {P::TTS_GARB_NO_MEMBER, "too few"},
                {P::TTS_GARB_NEED_MEMBER, "need members"},
                {P::TTS_INTO, "Into"},
                {P::TTS_INTO_SHENCHU, "Into2"},
                {P::TTS_INTO_GAOCHU, "Into3"},
                {P::TTS_INTO_HELL, "Into4"},
                {P::TTS_INTO_AMANO, "Into5"},
                {P::TTS_INTO_MARSH, "Into6"},
                {P::TTS_INFO, "Info"},
                {P::TTS_NO_TEAM, "no team"},
                {P::TTS_JINRU, " enter"},
                {P::TTS_NOT_LEVEL, "too low"},
                {P::TTS_TEAM_MEMBER_NOT_LEVEL, "member {0} "},
                {P::TTS_INTO_LEVEL, "level {0}"},
                {P::TTS_MAX_LEVEL, "too high"},
                {P::TTS_CHAPTER_NO_LEADER, "not the leader"},
                {ProjectUtils::TTS_CLOSE_PANEL, "closed all"}});
    grabWorld.emplace();
    // Shares the world's own fakes, so a change made through this pointer is what the panel sees.
    // The world has to be built first.
    fakes = grabWorld->fakes;
    activities.emplace();
  }

  // Releases in the reverse order of SetUp, before the base class tears down its part. The
  // constants are static and outlive the test, so they are put back to 0 for the tests that
  // follow.
  void TearDown() override {
    activities.reset();
    fakes.reset();
    grabWorld.reset();
    cfg::Consts::TOUCH_MIN_TIME = 0;
    cfg::Consts::GRAB_CFG_ID_BAMBOO_GROVE = 0;
    cfg::Consts::GRAB_CFG_ID_BAMBOO_GROVE_TWO = 0;
    PanelTest::TearDown();
  }

  void Show() {
    ViewManager::GetInstance().ShowView("GrabPanel");
    Pump();
    // Drops what opening the panel may have sent, so that later checks with TakeSent or
    // NothingSent cover only the test's own actions.
    OnlineMgr::Reset();
  }
  P* Panel() { return ViewManager::GetInstance().GetView<P>(); }
  // The view may be missing altogether after it was hidden, so the pointer is tested before IsShow
  // is called.
  bool Shown() { return Panel() != nullptr && Panel()->IsShow(); }
  void Swipe(D d, float seconds = 0.05f) {
    engine::Gestures::Instance().Swipe(d, seconds, 1);
    Pump(1);
  }
  // The tap enters through the hub, as a tap on the spot in the world would, and not through a
  // method of the panel. One pump then lets the answer be spoken.
  void Tap(int spot) {
    hub::Challenges().TriggerGrabSpot(spot);
    Pump(1);
  }
  // On grab 3's map (levels 20 to 40) with its spots: 301 and 303 at 竹屋 (star 3), 302 at
  // 竹亭 (star 1).
  void OnTheMap(std::vector<GrabSpotInfo> spots = {Spot(301, 7), Spot(302, 8), Spot(303, 7)}) {
    // The map and the spots must be in place before the panel is shown, because the panel chooses
    // between the menu and its on-map face when it opens. The last call drains the speech.
    fakes->map = kMap;
    Grabbed(kGrab, std::move(spots));
    Show();
    Said();
  }

  std::shared_ptr<Fakes> fakes;
  // Optional, so that the provider is built in SetUp after the base class is ready and released in
  // TearDown before the base class ends, not at the fixture's own construction and destruction.
  std::optional<GrabWorld> grabWorld;
  std::optional<testsupport::FakeProvider<hub::IActivities, FakeActivities>> activities;
};

}  // namespace

TEST_F(GrabPanelTest, TheMapMenuSpeaksItsEntriesWithTheirLevels) {
  Show();
  EXPECT_EQ(Panel()->Mode(), Mode::Menu);
  // While the menu is open the panel holds the role still, since swipes then belong to the menu.
  EXPECT_FALSE(fakes->controller);
  // No comma before the first entry's level.
  EXPECT_EQ(Said(), (Lines{S("act11Intolevel " + N(20) + " enter")}));
  Swipe(D::Right);
  EXPECT_EQ(Said(), (Lines{S("Into2,level " + N(30) + " enter")}));
  // One swipe has already moved to the second entry; five more reach the seventh, the explanation
  // after the six entrances. Only the last line is compared, as each swipe speaks.
  for (int i = 0; i < 5; ++i) Swipe(D::Right);
  EXPECT_EQ(Said().back(), S("Infointro18"));
  // The explanation is not an entrance, so a double tap on it neither sends a request nor speaks.
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), Lines{});
  // A slow swipe is ignored; a quick swipe up hides the panel and frees the role.
  Swipe(D::Up, 0.8f);
  EXPECT_TRUE(Shown());
  Swipe(D::Up);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(fakes->controller);
}

TEST_F(GrabPanelTest, ASwipeDownFromTheMenuClosesTheAlwaysShownPanelsToo) {
  Show();
  std::vector<bool> closed;
  const auto token = ProjectUtils::OnPanelsClosed.Add([&](bool all) { closed.push_back(all); });
  Swipe(D::Down, 0.8f);
  EXPECT_TRUE(Shown()) << "a slow swipe is no gesture";
  Swipe(D::Down);
  FinishSpeech();  // the close notice
  // The handler refers to a vector local to this test, so it must be removed before the test
  // returns.
  ProjectUtils::OnPanelsClosed.Remove(token);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(closed, std::vector<bool>{true});
}

TEST_F(GrabPanelTest, TheMenuRepeatsAfterQuietWithTheActivityNameFirst) {
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 1000;
  Show();
  Swipe(D::Right);
  Said();
  // A quiet of 1.5 s exceeds the delay of 1000 ms, so the current tip is repeated. The repeat puts
  // the activity name before the second entry, which the swipe itself does not.
  QuietAfterTip(*Panel(), 1.5);
  EXPECT_EQ(Said(), (Lines{S("act11Into2,level " + N(30) + " enter")}));
  cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG = 0;
}

TEST_F(GrabPanelTest, AnEntryChecksTheTeamsLevelsAndTurnsToTheMapWhenAccepted) {
  // One team and the outcome of a double tap on the first entry. The levels are listed with the
  // role itself first, so a member is named by its index: M2 is the third number.
  struct Case {
    const char* name;
    int state;
    int own;
    std::vector<int> levels;  // the team, the role first
    std::string said;         // empty: sent
  };
  // The entry accepts levels 20 to 40, both included, so 19 and 41 fail while 20 and 40 are sent.
  // The role's own failure is said plainly; another member's gets the name in front. In {30, 25,
  // 10} the member at 25 passes and M2 is the one reported.
  const std::vector<Case> cases = {
      {"led by another", hub::ITeam::TeamMember, 30, {30, 30}, "not the leader"},
      {"alone too low", hub::ITeam::NoTeam, 19, {}, "too low"},
      {"alone too high", hub::ITeam::NoTeam, 41, {}, "too high"},
      {"the leader is told alone", hub::ITeam::TeamLeader, 19, {19, 30}, "too low"},
      {"a member by name", hub::ITeam::TeamLeader, 30, {30, 41}, "member M1 too high"},
      {"a member below", hub::ITeam::TeamLeader, 30, {30, 25, 10}, "member M2 too low"},
      {"at both bounds", hub::ITeam::TeamLeader, 20, {20, 40}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes->level = c.own;
    fakes->members.clear();
    if (!c.levels.empty()) fakes->Lead(c.levels);
    // Set after Lead, which by itself already makes the role a leader in the other tests; the
    // other way round, the case of a team led by another would be lost.
    fakes->state = c.state;
    Show();
    Said();
    DoubleTap();
    if (c.said.empty()) {
      auto sent = testsupport::TakeSent<CEnterGrabMap>();
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->grabCfgId, 1);
      EXPECT_EQ(Said(), Lines{});
    } else {
      EXPECT_TRUE(testsupport::NothingSent());
      EXPECT_EQ(Said(), (Lines{S(c.said)}));
    }
    // Sending the request does not change the mode. Only the server's acceptance, handled below,
    // does.
    EXPECT_EQ(Panel()->Mode(), Mode::Menu);
  }
  // The acceptance turns the panel to its on-map face and frees the role.
  SEnterGrabMap accepted;
  accepted.grabCfgId = 1;
  accepted.handle();
  Pump(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Panel()->Mode(), Mode::InGrab);
  EXPECT_TRUE(Panel()->ResidueShown());
  EXPECT_TRUE(fakes->controller);
  // Nothing has been used, so all three reward times are left. A grab without spots says so but
  // still lists the times.
  EXPECT_EQ(Panel()->ResidueText(), "no monster\ntimes       3\n");
  // Leaving the map hides it.
  SLeaveGrabMap().handle();
  Pump(1);
  EXPECT_FALSE(Shown());
}

TEST_F(GrabPanelTest, ARefusedEntryIsSpoken) {
  // The level is not at fault here, yet the menu answers a closed grab with the text for a low
  // level. A spot tap under the same flag says "not active" instead.
  fakes->grabOpen = false;
  Show();
  Said();
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Said(), (Lines{S("too low")}));
  EXPECT_EQ(Panel()->Mode(), Mode::Menu);
}

TEST_F(GrabPanelTest, OnTheMapTheResidueListsPlacesByStarAndTheTimesLeft) {
  SGrabRewardTimes used;
  // One use booked under grab 1 lowers the number shown on grab 3's map from 3 to 2, so the times
  // left are not counted by the id of the grab being visited.
  used.mapRewardTimes = {{1, 1}};
  used.handle();
  OnTheMap();
  EXPECT_EQ(Panel()->Mode(), Mode::InGrab);
  EXPECT_TRUE(fakes->controller);
  // The spots arrive with 竹屋 first, but 竹亭 has the lower star and leads. Spots 301 and 303 share a
  // place and are counted together as 2.
  EXPECT_EQ(Panel()->ResidueText(), "竹亭  1\n竹屋  2\ntimes       2\n");
  // Spot 302 was the last at its place, so the place's line disappears and is not shown with a 0.
  Push<SRemoveGrabSpot>(kGrab, 302);
  Pump(1);
  EXPECT_EQ(Panel()->ResidueText(), "竹屋  2\ntimes       2\n");
  // A quick swipe does nothing on the map; a double tap neither.
  Swipe(D::Up);
  DoubleTap();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Said(), Lines{});
  SOpenGrab open;
  open.grabCfgId = kGrab;
  open.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("act11 opens")}));
  SCloseGrab close;
  close.grabCfgId = kGrab;
  close.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("act11 closes")}));
  // Closing removes the spots and the line of reward times as well, unlike an open grab that
  // merely has no spots.
  EXPECT_EQ(Panel()->ResidueText(), "no monster");
}

TEST_F(GrabPanelTest, ASpotTapChecksTheTeamAndItsLevels) {
  // The spot's range, 25 to 35, lies inside the grab's 20 to 40, so that both checks can be told
  // apart.
  OnTheMap({Spot(301, 7, false, 25, 35)});
  struct Case {
    const char* name;
    int state;
    std::vector<int> levels;
    std::string said;
  };
  // The checks run from the team to the grab to the spot. A level of 19 misses both ranges and is
  // reported as below the grab; 24 passes the grab and fails only the spot. The same holds above
  // with 41 and 36. A leader with nobody else in the team is refused before any level is looked
  // at.
  const std::vector<Case> cases = {
      {"not the leader", hub::ITeam::TeamMember, {30, 30}, "leaders only"},
      {"alone", hub::ITeam::TeamLeader, {30}, "too few"},
      {"below the grab", hub::ITeam::TeamLeader, {30, 19}, "below grab"},
      {"above the grab", hub::ITeam::TeamLeader, {41, 30}, "above grab"},
      {"below the spot", hub::ITeam::TeamLeader, {30, 24}, "below spot"},
      {"above the spot", hub::ITeam::TeamLeader, {30, 36}, "above spot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes->Lead(c.levels);
    fakes->state = c.state;
    Tap(301);
    EXPECT_TRUE(testsupport::NothingSent());
    EXPECT_EQ(Said(), (Lines{S(c.said)}));
    // A refusal must leave no request pending, or the next tap in the loop would be dropped
    // without a word.
    EXPECT_FALSE(Panel()->Prepareing());
  }
}

TEST_F(GrabPanelTest, AFightIsPendingUntilItsAnswerHasBeenSpoken) {
  OnTheMap();
  fakes->Lead({30, 30});
  Tap(301);
  auto sent = testsupport::TakeSent<CFightGrabSpot>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->spotCfgId, 301);
  EXPECT_TRUE(Panel()->Prepareing());
  // A second tap is dropped while the first request waits, even on another spot.
  Tap(303);
  EXPECT_TRUE(testsupport::NothingSent());
  SFightGrabSpot busy;
  busy.grabCfgId = kGrab;
  busy.spotCfgId = 301;
  busy.result = SFightGrabSpot::InBattle;
  busy.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("in battle")}));
  EXPECT_TRUE(Panel()->Prepareing());
  // The answer alone does not end the wait; the end of its speech does. Until then taps stay
  // blocked.
  FinishSpeech();
  EXPECT_FALSE(Panel()->Prepareing());
  // A map entered clears a pending request too.
  Tap(303);
  EXPECT_NE(testsupport::TakeSent<CFightGrabSpot>(), nullptr);
  // Raised without a pump afterwards: the pending flag has to fall within the event itself.
  MapEvent::OnEnterMapFinished.Raise(kMap2);
  EXPECT_FALSE(Panel()->Prepareing());
  // A refused request clears it at once and is spoken.
  fakes->grabOpen = false;
  Tap(303);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_FALSE(Panel()->Prepareing());
  EXPECT_EQ(Said().back(), S("not active"));
}

TEST_F(GrabPanelTest, WithoutRewardTimesTheFightIsAskedFirst) {
  SGrabRewardTimes used;
  // Three uses out of three leave none, which is what makes the tap ask first.
  used.mapRewardTimes = {{1, 3}};
  used.handle();
  OnTheMap();
  fakes->Lead({30, 30});
  Tap(301);
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Panel()->Mode(), Mode::ContinueBattle);
  EXPECT_EQ(Said(), (Lines{S("no times, fight anyway?")}));
  EXPECT_FALSE(fakes->controller);
  // A swipe other than up stays; up cancels.
  Swipe(D::Left);
  EXPECT_EQ(Panel()->Mode(), Mode::ContinueBattle);
  Swipe(D::Down);
  EXPECT_EQ(Panel()->Mode(), Mode::ContinueBattle);
  EXPECT_TRUE(Shown());
  Swipe(D::Up);
  EXPECT_EQ(Panel()->Mode(), Mode::InGrab);
  // Cancelling gives the role back its control, which the question had taken.
  EXPECT_TRUE(fakes->controller);
  // Cancelling dropped the chosen spot, so it is tapped again before the double tap confirms.
  Tap(301);
  Said();
  DoubleTap();
  auto sent = testsupport::TakeSent<CFightGrabSpot>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->spotCfgId, 301);
  EXPECT_TRUE(fakes->controller);
  // The spot gone meanwhile: the confirmation sends nothing and returns to the map.
  SFightGrabSpot more;
  more.grabCfgId = kGrab;
  more.spotCfgId = 301;
  more.result = SFightGrabSpot::NeedMoreMember;
  more.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("need members")}));
  // Ends the speech of the answer and with it the pending state; without this the next tap would
  // be ignored and no question asked.
  FinishSpeech();
  Tap(303);
  EXPECT_EQ(Panel()->Mode(), Mode::ContinueBattle);
  // The spot vanishes between the question and the answer, so the confirmation has to look it up
  // again and may not rely on the check made at the tap.
  Push<SRemoveGrabSpot>(kGrab, 303);
  Pump(1);
  DoubleTap();
  EXPECT_TRUE(testsupport::NothingSent());
  EXPECT_EQ(Panel()->Mode(), Mode::InGrab);
}

TEST_F(GrabPanelTest, ASpotInBattleTellsItsFightWithTheSpotPaused) {
  // The flag marks the spot as in battle, so a tap asks for the fight's details where it would
  // otherwise request a fight.
  OnTheMap({Spot(301, 7, true)});
  fakes->Lead({30, 30});
  Tap(301);
  auto asked = testsupport::TakeSent<CAskForGrabFightInfo>();
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->spotCfgId, 301);
  SAskForGrabFightInfo info;
  info.grabCfgId = kGrab;
  info.spotCfgId = 301;
  info.grabFightInfo.leaderName = "阿福";
  info.grabFightInfo.curRound = 3;
  // Cut off to 99 in both the text and the speech below, so a monster that has lost hit points is
  // never shown as full.
  info.grabFightInfo.leftHpRatio = 0.999f;
  info.handle();
  Pump(1);
  EXPECT_EQ(fakes->paused, (Lines{"pause 301"}));
  EXPECT_TRUE(Panel()->CheckShown());
  EXPECT_FALSE(Panel()->ResidueShown());
  EXPECT_EQ(Panel()->CheckText(), "leader:阿福\nplace:竹屋\nround 3\nhp 99\n");
  EXPECT_EQ(Said(), (Lines{S("fighting:leader阿福place竹屋round " + N(3) + "hp " + N(99))}));
  // The spot stays paused and further taps stay blocked as long as the details are being spoken.
  // The end of the speech undoes all of it together: pause, pending flag and the details shown in
  // place of the residue.
  EXPECT_TRUE(Panel()->Prepareing());
  FinishSpeech();
  EXPECT_EQ(fakes->paused, (Lines{"pause 301", "resume 301"}));
  EXPECT_FALSE(Panel()->Prepareing());
  EXPECT_FALSE(Panel()->CheckShown());
  EXPECT_TRUE(Panel()->ResidueShown());
}

TEST_F(GrabPanelTest, AnEmptyFightSpeechStillResumesTheSpot) {
  // Replaces the texts from SetUp before the panel opens.
  SetStrings({});
  OnTheMap({Spot(301, 99, true)});  // a place without a row: nothing to say
  fakes->Lead({30, 30});
  Tap(301);
  SAskForGrabFightInfo info;
  info.grabCfgId = kGrab;
  info.spotCfgId = 301;
  info.handle();
  // There is no speech to finish here, so the pumps alone must bring the resume. If it hung on the
  // end of a speech, the spot would stay paused and the flag set.
  Pump(2);
  EXPECT_EQ(fakes->paused, (Lines{"pause 301", "resume 301"}));
  EXPECT_FALSE(Panel()->Prepareing());
}

TEST_F(GrabPanelTest, ASpotNotInBattleIsFoughtByTheNextDoubleTap) {
  OnTheMap({Spot(301, 7, true)});
  fakes->Lead({30, 30});
  Tap(301);
  // Discards the question sent by the tap, so that the fight request is the only one left to find
  // below.
  OnlineMgr::Reset();
  SAskForGrabFightInfo info;
  info.grabCfgId = kGrab;
  info.spotCfgId = 301;
  info.result = SAskForGrabFightInfo::NotInBattle;
  info.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("not in battle")}));
  EXPECT_EQ(Panel()->Mode(), Mode::NotBattle);
  // This answer clears the pending flag before its speech has ended, unlike a refused fight, so
  // the double tap can follow at once.
  EXPECT_FALSE(Panel()->Prepareing());
  DoubleTap();
  auto sent = testsupport::TakeSent<CFightGrabSpot>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->spotCfgId, 301);
  // Any wish to leave this state by a sideways swipe is granted, whereas the question about
  // missing reward times stays open on the same gesture.
  Swipe(D::Left);
  EXPECT_EQ(Panel()->Mode(), Mode::InGrab);
  info.result = SAskForGrabFightInfo::NotActive;
  info.handle();
  Pump(1);
  EXPECT_EQ(Said(), (Lines{S("not active")}));
  EXPECT_EQ(Panel()->Mode(), Mode::InGrab);
}

TEST_F(GrabPanelTest, EnteringAGrabMapShowsThePanelOnce) {
  fakes->map = kMap;
  // The fake world already stands on the grab map, so this shows that the map carried by the event
  // decides.
  MapEvent::OnEnterMapFinished.Raise(kPlainMap);
  Pump(1);
  EXPECT_FALSE(Shown());
  MapEvent::OnEnterMapFinished.Raise(kMap);
  Pump();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Panel()->Mode(), Mode::InGrab);
  // The panel opens silently on the map, while the menu speaks its first entry.
  EXPECT_EQ(Said(), Lines{});
}

}  // namespace grab_panel_test
