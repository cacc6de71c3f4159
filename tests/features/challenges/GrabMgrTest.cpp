// The spot grabbing's model: the map table (a repeated map keeps its later grab), a whole state
// and an opening taking out the spots they lack, the events raised before the world changes, a
// close that keeps the spots in battle, the fight replies, the reward times (kept even before
// their grab is known), the request checks in order with inclusive bounds, the allowance with
// the privilege card, the grab panel shown on a grab map, and the state forgotten at a logout.
// The world, role, team, guide and card are one fake in the hub.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "features/challenges/ChallengesModule.h"
#include "features/challenges/GrabEvent.h"
#include "features/challenges/GrabFakes.h"
#include "features/challenges/GrabMgr.h"
#include "hub/IChallenges.h"
#include "hub/MapEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace grab_mgr_test {

namespace {

using namespace grab::msg;
using namespace grabtest;
using Lines = std::vector<std::string>;

}  // namespace

// Each test drives the model from outside: server messages are built and handled directly, or
// requests are called on GrabMgr or through the hub. It then reads the model's record, the world
// calls noted by the fake, the logged errors and the requests sent. Those last three are emptied
// as they are read, so a check covers just what happened since the previous read, and a step whose
// output is not of interest must still be read off before the next check.
class GrabMgrTest : public PanelTest {
 protected:
  // The order matters: GrabWorld puts its fakes in the hub, loads the tables and installs the
  // handlers, and it expects the panel environment to be up already. The fakes pointer can be
  // copied only after GrabWorld exists.
  void SetUp() override {
    PanelTest::SetUp();
    log.emplace();
    grabWorld.emplace();
    fakes = grabWorld->fakes;
  }

  // Runs SetUp backwards. Resetting grabWorld is what resets the events, the model and the tables,
  // and that has to happen while the panel environment still stands.
  void TearDown() override {
    fakes.reset();
    grabWorld.reset();
    log.reset();
    PanelTest::TearDown();
  }

  static GrabMgr& Mgr() { return GrabMgr::Instance(); }
  template <class Msg>
  static std::shared_ptr<Msg> Sent() {
    return testsupport::TakeSent<Msg>();
  }
  Lines Errors() { return testsupport::TakeErrors(*log); }
  // Swapping leaves the fake's list empty, so a bare call discards the lines written by a test's
  // setup.
  Lines Spots() {
    Lines out;
    out.swap(fakes->spots);
    return out;
  }

  std::optional<engine::LogRecorder> log;
  std::shared_ptr<Fakes> fakes;
  std::optional<GrabWorld> grabWorld;
};

TEST_F(GrabMgrTest, TheMapTableKeepsTheLaterGrabOfARepeatedMap) {
  // The rows load as grab 1 on map 50, grab 2 on map 51 and grab 3 on map 50, so the later row
  // overwrites the entry for map 50. A map without a grab row answers 0, and the list of maps
  // below names map 50 once despite its two rows.
  EXPECT_EQ(GrabMgr::GetGrabCfgIdByMapCfgId(kMap), 3);
  EXPECT_EQ(GrabMgr::GetGrabCfgIdByMapCfgId(kMap2), 2);
  EXPECT_EQ(GrabMgr::GetGrabCfgIdByMapCfgId(kPlainMap), 0);
  EXPECT_EQ(GrabMgr::GetMapCfgId(), (std::vector<int>{kMap, kMap2}));
  // Places order by ascending star.
  EXPECT_TRUE(GrabMgr::GrabComparer(8, 7));
  // Place 8 has star 1 and place 7 has star 3. Checking both directions shows that the order
  // follows the stars and not the ids, which would put 7 first.
  EXPECT_FALSE(GrabMgr::GrabComparer(7, 8));
}

TEST_F(GrabMgrTest, AWholeStateBecomesCurrentIsAnnouncedFirstAndTakesOutTheSpotsItLacks) {
  std::vector<Lines> seen;
  // The listener copies what is visible at the moment of the event. The 99 marks a missing grab,
  // so a null record shows up as a failed comparison and not as a crash. The second entry copies
  // the world calls made so far, expected to be none.
  GrabEvent::OnGetGrab.Add([&](int grab) {
    const GrabMgr::Grab* g = Mgr().GetGrab(grab);
    seen.push_back({std::to_string(Mgr().CurGrabCfgId()),
                    std::to_string(g ? g->dicSpotCfgId2GrabSpot.size() : 99)});
    seen.push_back(fakes->spots);
  });
  Grabbed(1, {Spot(301, 7), Spot(302, 8, true)}, 6);
  // The listener saw the current grab and its spots before any was placed.
  EXPECT_EQ(seen, (std::vector<Lines>{{"1", "2"}, {}}));
  // The number after the spot is the id passed to AddSpot; a placed spot gets -1.
  EXPECT_EQ(Spots(), (Lines{"+301 -1", "+302 -1"}));
  const GrabMgr::Grab* g = Mgr().GetGrab(1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->grabSpotTotalNum, 6);
  EXPECT_EQ(g->grabSpotCurrentNum, 2);
  EXPECT_TRUE(g->isOpen);
  EXPECT_TRUE(Mgr().IsGrabSpotInBattle(302));
  EXPECT_FALSE(Mgr().IsGrabSpotInBattle(301));

  // The next whole state lacks 301: it leaves the world; 302 is placed again.
  Grabbed(1, {Spot(302, 8), Spot(303, 7)});
  // Removals come before placements, and 302 is placed again without being taken out first, since
  // both states hold it.
  EXPECT_EQ(Spots(), (Lines{"-301", "+302 -1", "+303 -1"}));
  // An opening of the known grab takes its spots out and keeps the reward times.
  SGrabRewardTimesChanged used;
  // Sent before the opening so that the last check can tell whether the 2 survives the replaced
  // grab record.
  used.grabCfgId = 1;
  used.rewardTimes = 2;
  used.handle();
  SOpenGrab open;
  open.grabCfgId = 1;
  open.grabSpotTotalNum = 4;
  open.grabSpotCurrentNum = 4;
  open.handle();
  EXPECT_EQ(Spots(), (Lines{"-302", "-303"}));
  g = Mgr().GetGrab(1);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->dicSpotCfgId2GrabSpot.empty());
  // The count is the one in the message and not the size of the spot map, which is empty at this
  // point.
  EXPECT_EQ(g->grabSpotCurrentNum, 4);
  EXPECT_EQ(Mgr().GetRewardTimes(), 2);
}

TEST_F(GrabMgrTest, AClosedGrabKeepsOnlyItsSpotsInBattle) {
  struct Case {
    const char* name;
    std::vector<GrabSpotInfo> spots;
    Lines removed;
    bool kept;
    int current;
  };
  const std::vector<Case> cases = {
      {"one in battle",
       {Spot(301, 7), Spot(302, 8, true), Spot(303, 7)},
       {"-301", "-303"},
       true,
       1},
      {"none in battle", {Spot(301, 7), Spot(303, 7)}, {"-301", "-303"}, false, 0},
      {"all in battle", {Spot(302, 8, true)}, {}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A whole state starts every case afresh, whatever the previous close left behind. It writes
    // world calls of its own, which the next line discards so that only the close is compared.
    Grabbed(1, c.spots);
    Spots();
    Lines order;
    // The grab is read without a null check because it must still exist when the event is raised,
    // even where the close then drops it. The trailing 0 shows that isOpen is already false by
    // then.
    const auto token = GrabEvent::OnCloseGrab.Add([&](int grab) {
      order.push_back("closed " + std::to_string(grab) + " " +
                      std::to_string(Mgr().GetGrab(grab)->isOpen));
    });
    SCloseGrab close;
    close.grabCfgId = 1;
    close.handle();
    // The listener refers to this iteration's order list, so it must go before the list does;
    // otherwise the next case's close would call it with a dead reference.
    GrabEvent::OnCloseGrab.Remove(token);
    EXPECT_EQ(order, (Lines{"closed 1 0"}));
    EXPECT_EQ(Spots(), c.removed);
    const GrabMgr::Grab* g = Mgr().GetGrab(1);
    // With 301, 302 and 303 placed and only 302 in battle, the grab stays with a count of 1. With
    // none in battle the record itself is gone, and GetGrab returns null.
    EXPECT_EQ(g != nullptr, c.kept);
    if (g != nullptr) {
      EXPECT_EQ(g->grabSpotCurrentNum, c.current);
      EXPECT_FALSE(g->isOpen);
    }
  }
  // An unknown grab's close is ignored.
  SCloseGrab other;
  other.grabCfgId = 9;
  other.handle();
  EXPECT_TRUE(Errors().empty());
}

TEST_F(GrabMgrTest, SpotMessagesChangeTheRecordAndAnnounceBeforeTheWorld) {
  Grabbed(1, {Spot(301, 7), Spot(302, 8)}, 5);
  Spots();
  Lines order;
  // Notes how many world calls exist when the event is raised: 0 means the listener runs before
  // the spot is taken out.
  GrabEvent::OnRemoveGrabSpot.Add([&](int grab, int spot) {
    order.push_back(std::to_string(grab) + "/" + std::to_string(spot) + " world " +
                    std::to_string(fakes->spots.size()));
  });
  Push<SRemoveGrabSpot>(1, 301);
  EXPECT_EQ(order, (Lines{"1/301 world 0"}));
  EXPECT_EQ(Spots(), (Lines{"-301"}));
  EXPECT_EQ(Mgr().GetGrab(1)->grabSpotCurrentNum, 2);  // the server sends the counts
  Push<SRemoveGrabSpot>(9, 302);                       // unknown grab: ignored
  EXPECT_TRUE(Spots().empty());

  int started = 0;
  GrabEvent::OnStartFight.Add([&] { ++started; });
  Push<SGrabSpotStartFight>(1, 302);
  EXPECT_TRUE(Mgr().IsGrabSpotInBattle(302));
  Push<SGrabSpotStartFight>(1, 777);  // a spot the record does not hold still raises
  EXPECT_EQ(started, 2);
  Push<SGrabSpotFinishFight>(1, 302);
  EXPECT_FALSE(Mgr().IsGrabSpotInBattle(302));

  // An unknown grab's start is an error only on a ready grab map.
  struct Where {
    int map;
    bool ready;
    bool logged;
  };
  // The error needs both conditions. The plain map is ready but of another type, the second case
  // is a grab map that is not ready, and only the third meets both.
  for (const Where& w :
       {Where{kPlainMap, true, false}, Where{kMap, false, false}, Where{kMap, true, true}}) {
    fakes->map = w.map;
    fakes->ready = w.ready;
    Push<SGrabSpotStartFight>(9, 302);
    EXPECT_EQ(Errors(), w.logged
                            ? Lines{"[GrabMgr.OnSGrabSpotStartFight] no grab exist, grabCfgId=9"}
                            : Lines{})
        << w.map << " " << w.ready;
  }
  // Still 2 after three starts for grab 9: an unknown grab raises no event, unlike an unknown spot
  // of a known grab.
  EXPECT_EQ(started, 2);
  // The loop leaves the role on a ready grab map, so this error is shown for that situation only.
  Push<SGrabSpotFinishFight>(9, 302);
  EXPECT_EQ(Errors(), (Lines{"[GrabMgr.OnSGrabSpotFinishFight] no grab exist, grabCfgId=9"}));

  SGrabSpotNumChanged counts;
  counts.grabCfgId = 1;
  counts.grabSpotTotalNum = 8;
  counts.grabSpotCurrentNum = 1;
  counts.handle();
  EXPECT_EQ(Mgr().GetGrab(1)->grabSpotTotalNum, 8);
  EXPECT_EQ(Mgr().GetGrab(1)->grabSpotCurrentNum, 1);
}

TEST_F(GrabMgrTest, FightAndInformationRepliesRaiseTheirEvents) {
  Grabbed(1, {Spot(301, 7)});
  Lines heard;
  // This one event hears every refusal, so the listener tells them apart by the result. A Normal
  // reply adds no line.
  GrabEvent::OnGrabSpotInBattle.Add(
      [&](const SFightGrabSpot& m) { heard.push_back("refused " + std::to_string(m.result)); });
  GrabEvent::OnGrabSpotNotInBattle.Add(
      [&](int, int spot) { heard.push_back("not in battle " + std::to_string(spot)); });
  GrabEvent::OnGrabSpotNotActive.Add(
      [&](int, int spot) { heard.push_back("not active " + std::to_string(spot)); });
  GrabEvent::OnGetGrabSpotFightInfo.Add(
      [&](int, int spot) { heard.push_back("info " + std::to_string(spot)); });
  auto fight = [](int grab, int result) {
    SFightGrabSpot m;
    m.grabCfgId = grab;
    m.spotCfgId = 301;
    m.result = result;
    m.handle();
  };
  fight(1, SFightGrabSpot::Normal);
  fight(1, SFightGrabSpot::NeedMoreMember);
  // Being short of members says nothing about the spot, so its flag stays false; only the InBattle
  // result sets it.
  EXPECT_FALSE(Mgr().IsGrabSpotInBattle(301));
  fight(1, SFightGrabSpot::InBattle);
  EXPECT_TRUE(Mgr().IsGrabSpotInBattle(301));
  fight(9, SFightGrabSpot::InBattle);
  EXPECT_EQ(Errors(), (Lines{"[GrabMgr.OnSFightGrabSpot] no grab exist, grabCfgId=9"}));

  auto ask = [](int grab, int result) {
    SAskForGrabFightInfo m;
    m.grabCfgId = grab;
    m.spotCfgId = 301;
    m.grabFightInfo.leaderName = "阿福";
    m.grabFightInfo.curRound = 3;
    m.result = result;
    m.handle();
  };
  ask(1, SAskForGrabFightInfo::NotInBattle);
  ask(1, SAskForGrabFightInfo::NotActive);
  // Both replies carried fight information, yet none is stored: only a Normal result is kept,
  // under its spot.
  EXPECT_TRUE(Mgr().GetGrab(1)->dicSpotCfgId2GrabFightInfo.empty());
  ask(1, SAskForGrabFightInfo::Normal);
  ask(9, SAskForGrabFightInfo::Normal);
  EXPECT_EQ(Errors(), (Lines{"[GrabMgr.OnSAskForGrabFightInfo] no grab exist, grabCfgId=9"}));
  EXPECT_EQ(heard,
            (Lines{"refused 2", "refused 1", "not in battle 301", "not active 301", "info 301"}));
  EXPECT_EQ(Mgr().GetGrab(1)->dicSpotCfgId2GrabFightInfo.at(301).curRound, 3);
  // A true in-battle flag stays through a not-in-battle answer.
  EXPECT_TRUE(Mgr().IsGrabSpotInBattle(301));
}

TEST_F(GrabMgrTest, RewardTimesAreKeptPerGrabAndReplacedWhole) {
  std::vector<std::pair<int, int>> changed;
  GrabEvent::OnGrabRewardTimesChanged.Add([&](int g, int t) { changed.emplace_back(g, t); });
  EXPECT_EQ(Mgr().GetRewardTimes(), 0);
  // Before its grab is known the count is kept, silently.
  SGrabRewardTimesChanged early;
  early.grabCfgId = 2;
  early.rewardTimes = 1;
  early.handle();
  EXPECT_EQ(Mgr().GetRewardTimes(), 1);
  EXPECT_TRUE(changed.empty());
  Grabbed(1, {});
  SGrabRewardTimesChanged later;
  later.grabCfgId = 1;
  later.rewardTimes = 2;
  later.handle();
  // The total is summed over the grabs: 1 kept for grab 2 plus 2 for grab 1 gives 3. The event
  // carries the changed grab's own count, not this sum.
  EXPECT_EQ(Mgr().GetRewardTimes(), 3);
  EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{1, 2}}));
  SGrabRewardTimes whole;
  // Names grab 2 alone, so grab 1's 2 is dropped and the total becomes 2. Merging would have given
  // 4.
  whole.mapRewardTimes = {{2, 2}};
  whole.handle();
  EXPECT_EQ(Mgr().GetRewardTimes(), 2);

  EXPECT_EQ(GrabMgr::GetGrabTotalRewardTimes(), 3);
  // The allowance is worked out at each call: the table's 3 plus the card's 2 gives 5, and it
  // falls back to 3 once the card gives nothing.
  fakes->extraGrab = 2;
  EXPECT_EQ(GrabMgr::GetGrabTotalRewardTimes(), 5);
  EXPECT_EQ(hub::Challenges().GrabTotalRewardTimes(), 5);
  fakes->extraGrab = 0;
  EXPECT_EQ(GrabMgr::GetGrabTotalRewardTimes(), 3);

  Mgr().ClearRoleState();
  EXPECT_EQ(Mgr().GetRewardTimes(), 0);
  EXPECT_EQ(Mgr().GetGrab(1), nullptr);
  EXPECT_EQ(Mgr().CurGrabCfgId(), 0);
}

TEST_F(GrabMgrTest, AFightIsCheckedInOrderWithInclusiveBounds) {
  // The spot's range of 25 to 35 lies inside the grab's 20 to 40, so a level such as 24 or 36
  // fails the spot alone. Level 19 fails both, and the grab's error is the one told.
  Grabbed(1, {Spot(301, 7, false, 25, 35)});
  struct Case {
    const char* name;
    int state;
    std::vector<int> levels;
    std::string error;  // empty: sent
  };
  const std::string p = "[GrabMgr.FightGrabSpot] ";
  const std::vector<Case> cases = {
      {"not the leader",
       hub::ITeam::TeamMember,
       {30, 30},
       p + "only team leader can grab fight, grabCfgId=1"},
      {"alone", hub::ITeam::TeamLeader, {30}, p + "need more team member, grabCfgId=1"},
      {"member below the grab",
       hub::ITeam::TeamLeader,
       {30, 19},
       p + "level is lower than grab min level, grabCfgId=1"},
      {"member above the grab",
       hub::ITeam::TeamLeader,
       {30, 41},
       p + "level is higher than grab max level, grabCfgId=1"},
      {"member below the spot",
       hub::ITeam::TeamLeader,
       {30, 24},
       p + "level is lower than grab spot min level, grabCfgId=1"},
      {"member one above the spot",
       hub::ITeam::TeamLeader,
       {30, 36},
       p + "level is higher than grab spot max level, grabCfgId=1"},
      // Members are checked in list order: the first failure is told.
      {"two failures",
       hub::ITeam::TeamLeader,
       {30, 24, 41},
       p + "level is lower than grab spot min level, grabCfgId=1"},
      {"at both spot bounds", hub::ITeam::TeamLeader, {25, 35}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes->Lead(c.levels);
    // Must follow Lead, which sets the state to leader itself.
    fakes->state = c.state;
    EXPECT_EQ(Mgr().FightGrabSpot(301), c.error.empty());
    auto sent = Sent<CFightGrabSpot>();
    if (c.error.empty()) {
      ASSERT_TRUE(sent);
      EXPECT_EQ(sent->grabCfgId, 1);
      EXPECT_EQ(sent->spotCfgId, 301);
      EXPECT_TRUE(Errors().empty());
    } else {
      EXPECT_FALSE(sent);
      EXPECT_EQ(Errors(), (Lines{c.error}));
    }
  }
  // The team is still the one from the last case, which was accepted, so only the closed function
  // can refuse the fight.
  fakes->grabOpen = false;
  EXPECT_FALSE(Mgr().FightGrabSpot(301));
  EXPECT_FALSE(Mgr().AskForGrabFightInfo(301));
  EXPECT_EQ(Errors(), (Lines{"[GrabMgr.FightGrabSpot] Grab function is not open yet",
                             "[GrabMgr.AskForGrabFightInfo] Grab function is not open yet"}));
  fakes->grabOpen = true;
  EXPECT_TRUE(Mgr().AskForGrabFightInfo(301));
  auto asked = Sent<CAskForGrabFightInfo>();
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->grabCfgId, 1);
}

TEST_F(GrabMgrTest, RequestsWithoutTheCurrentGrabAreRefused) {
  // A team that leads and has two members leaves the missing current grab as the reason for the
  // refusal. The errors name grab 0 because no state has arrived.
  fakes->Lead({30, 30});
  EXPECT_FALSE(Mgr().FightGrabSpot(301));
  EXPECT_FALSE(Mgr().AskForGrabFightInfo(301));
  EXPECT_FALSE(Sent<Net::Message>());
  EXPECT_EQ(Errors(), (Lines{"[GrabMgr.FightGrabSpot] no grab exist, grabCfgId=0",
                             "[GrabMgr.AskForGrabFightInfo] no grab exist, grabCfgId=0"}));
  EXPECT_FALSE(Mgr().IsGrabSpotInBattle(301));
  EXPECT_EQ(Errors(), (Lines{"[GrabMgr.IsGrabSpotInBattle] no grab exist, grabCfgId=0"}));
}

TEST_F(GrabMgrTest, EnteringChecksTheMapsAccessLevelOfEveryOtherMember) {
  struct Case {
    const char* name;
    // The role's own level comes from here, while the team list fills the member records. The two
    // differ on purpose in some cases, to show which one is read.
    int own;
    std::vector<int> team;  // empty: no team; the role is the first
    std::string error;
  };
  const std::vector<Case> cases = {
      {"alone", 10, {}, ""},
      {"alone too low",
       9,
       {},
       "[GrabMgr.EnterGrabMap]leader level is lower than limit, grabCfgId=2"},
      // A team of one checks only the role, whose own team record is not read.
      {"team of one", 10, {1}, ""},
      {"team", 12, {1, 10}, ""},
      {"member too low",
       12,
       {12, 10, 9},
       "[GrabMgr.EnterGrabMap]member level is lower than limit, member roleId=1002, grabCfgId=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes->level = c.own;
    // Lead changes both the state and the members, so a case without a team has to undo the
    // previous one.
    fakes->state = hub::ITeam::NoTeam;
    fakes->members.clear();
    if (!c.team.empty()) fakes->Lead(c.team);
    EXPECT_EQ(hub::Challenges().EnterGrabMap(2), c.error.empty());
    auto sent = Sent<CEnterGrabMap>();
    EXPECT_EQ(sent != nullptr, c.error.empty());
    if (sent) {
      EXPECT_EQ(sent->grabCfgId, 2);
    }
    EXPECT_EQ(Errors(), c.error.empty() ? Lines{} : Lines{c.error});
  }
  // Leaving needs the role on a grab map.
  fakes->map = kPlainMap;
  EXPECT_FALSE(hub::Challenges().LeaveGrabMap());
  EXPECT_EQ(Errors(), (Lines{"[GrabMgr.LeaveGrabMap] not in GrabMap"}));
  // No grab state was received in this test, so leaving depends on the type of the role's map and
  // not on a current grab.
  fakes->map = kMap2;
  EXPECT_TRUE(hub::Challenges().LeaveGrabMap());
  EXPECT_TRUE(Sent<CLeaveGrabMap>());

  int entered = 0, left = 0;
  GrabEvent::OnEnterGrabMap.Add([&] { ++entered; });
  GrabEvent::OnLeaveGrabMap.Add([&] { ++left; });
  SEnterGrabMap().handle();
  SLeaveGrabMap().handle();
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
}

TEST_F(GrabMgrTest, TheHubAnswersTheInstanceMenusQuestions) {
  EXPECT_FALSE(hub::Challenges().GrabSpotPlaces(1).has_value());
  Grabbed(1, {Spot(301, 7), Spot(302, 8), Spot(303, 7)});
  EXPECT_EQ(hub::Challenges().CurGrabCfgId(), 1);
  // One place per spot, in spot order and with repeats kept: 301 and 303 both stand at place 7.
  // Before the grab is known the answer is no value, which differs from an empty list.
  EXPECT_EQ(hub::Challenges().GrabSpotPlaces(1), (std::vector<int>{7, 8, 7}));
  std::vector<int> triggered;
  GrabEvent::OnTriggerGrabSpot.Add([&](int spot) { triggered.push_back(spot); });
  hub::Challenges().TriggerGrabSpot(302);
  EXPECT_EQ(triggered, (std::vector<int>{302}));
}

}  // namespace grab_mgr_test
