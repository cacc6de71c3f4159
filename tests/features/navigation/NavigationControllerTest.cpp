/*
 * Drives the navigation controller, and the wrapper behind hub::Navigation(), through whole
 * journeys in a scripted world. A test starts a navigation, moves the role by writing nav->body,
 * and steps the routine with Frame(), so the walk advances only as far as the test lets it.
 * Results are read from the cruises, the recorded calls and speech, the log and the requests.
 * NextRequest() takes requests in the order they were sent, so each expected one must be read
 * before the next. Clearing Record::calls also empties Speech(), and is needed before checking
 * that something did not happen.
 */
#include "config/MapEnums.h"
#include "features/navigation/NavigationTestEnv.h"
#include "features/navigation/NavigationWrapper.h"
#include "hub/INavigation.h"

namespace navtest {
namespace navigation_controller_test {

namespace {

using Phase = navigation::NavigationController::Phase;

// Positions are compared as text, which keeps a failed comparison readable. The text drops
// fractions, so 7.5 shows as 7.
std::vector<std::string> Points(const std::vector<engine::Vector3>& points) {
  std::vector<std::string> out;
  for (const auto& p : points) out.push_back(NavWorld::Pos(p));
  return out;
}

TEST_F(NavigationTest, AWalkOnOneMapCruisesThroughTheGridArrivesAndReportsItsEnd) {
  Online();
  const hub::NavData data = hub::Navigation().NavigateActivityNpc(kOldZheng);
  EXPECT_TRUE(data.canNav);
  EXPECT_EQ(data.targetName, "zheng");
  EXPECT_EQ(data.navType, 1);
  EXPECT_EQ(data.mapCfgId, kTown);
  EXPECT_TRUE(hub::Navigation().IsNavigating());
  EXPECT_EQ(NextRequest(), "role::msg::CStartNavigate");

  // The points: the body, the cell centres, the NPC.
  Frame();
  ASSERT_EQ(nav->cruises.size(), 1u);
  EXPECT_EQ(Points(nav->cruises[0]),
            (std::vector<std::string>{"0,0,0", "3,0,0", "6,0,0", "10,0,0"}));
  // Not yet within half the trigger radius (1 unit): the walk goes on.
  nav->body = {8.9f, 0, 0};
  Frame();
  EXPECT_FALSE(Called("stop cruise"));
  nav->body = {9.1f, 0, 0};
  Frame();
  EXPECT_TRUE(Called("stop cruise"));
  Frame();
  EXPECT_TRUE(Called("finished start"));
  EXPECT_EQ(Speech(), std::vector<std::string>{"arrived"});
  // The navigation ends with its closing speech, not with the arrival. Only then do the final
  // position and the stop request go out, in that order.
  FinishSpeech();
  EXPECT_FALSE(hub::Navigation().IsNavigating());
  EXPECT_TRUE(Called("finished end"));
  EXPECT_EQ(NextRequest(), "CMove 1 0,0,0");
  EXPECT_EQ(NextRequest(), "role::msg::CStopNavigate");

  // A target nearer than the least navigation distance: a straight walk, no grid.
  Record::calls.clear();
  // From 7.5 the NPC is 2.5 units away, so the cruise has just two points, the body and the
  // target. The first is printed as 7 because the fraction is dropped.
  nav->body = {7.5f, 0, 0};
  ASSERT_TRUE(Controller().NavigateNpc(kOldZheng));
  Frame();
  EXPECT_FALSE(Called("grid"));
  EXPECT_EQ(Points(nav->cruises.back()), (std::vector<std::string>{"7,0,0", "10,0,0"}));
  // Already within the arrival distance: no walk at all.
  Controller().Stop();
  // Cleared after Stop(), so that nothing the stop records can be mistaken for the next
  // navigation's calls.
  Record::calls.clear();
  nav->body = {9.5f, 0, 0};
  ASSERT_TRUE(Controller().NavigateNpc(kOldZheng));
  Frame();
  Frame();
  EXPECT_FALSE(Called("cruise 2"));
  EXPECT_TRUE(Called("finished start"));
}

// The plan has three phases: walk to spot 101 at x = 20, teleport, then walk to the NPC on the
// second map. The requests, speeches and cruises below are checked in that order.
TEST_F(NavigationTest, AcrossTwoMapsTheRoleWalksToTheTeleportSpotTeleportsAndWalksOn) {
  RoleMgr& r = Online();
  ASSERT_TRUE(Controller().NavigateNpc(kWoodcutter));
  ASSERT_EQ(Controller().Phases().size(), 3u);
  EXPECT_EQ(Controller().Phases()[0]->type, Phase::Type::TargetPos);
  EXPECT_EQ(Controller().Phases()[1]->type, Phase::Type::Teleport);
  EXPECT_EQ(Controller().Phases()[1]->spotCfgId, 101);
  EXPECT_EQ(Controller().Phases()[2]->type, Phase::Type::FixedNpc);
  EXPECT_EQ(NextRequest(), "role::msg::CStartNavigate");

  Frame();
  ASSERT_EQ(nav->cruises.size(), 1u);
  EXPECT_EQ(Points(nav->cruises[0]).back(), "20,0,0");
  nav->body = {19.5f, 0, 0};
  Frame();
  Frame();
  EXPECT_EQ(Speech(), std::vector<std::string>{"teleporting"});
  // The teleport request waits for this speech to finish.
  FinishSpeech();
  EXPECT_EQ(NextRequest(), "CTeleport 101");
  TeleportReply(101, role::msg::STeleport::Success);
  EXPECT_TRUE(PumpUntil([] { return Called("loadMap 2"); }));
  // The field is loaded: the role stands at the spot it came through.
  nav->map = kField;
  nav->body = {0, 0, 25};
  nav->npcs = {{kWoodcutter, {0, 0, 10}}};
  EXPECT_TRUE(PumpUntil([] { return Speech().size() == 2; }));
  EXPECT_EQ(Speech()[1], "entered " + r.GetMapTTSText());
  FinishSpeech();
  EXPECT_EQ(NextRequest(), "CMove 2 0,0,25");  // the teleport reports the new place
  Frame();
  ASSERT_EQ(nav->cruises.size(), 2u);
  EXPECT_EQ(Points(nav->cruises[1]).back(), "0,0,10");
  nav->body = {0, 0, 10.5f};
  Frame();
  Frame();
  EXPECT_EQ(Speech().back(), "arrived");
  FinishSpeech();
  EXPECT_FALSE(hub::Navigation().IsNavigating());
  // The reported position is still the arrival spot, 0,0,25, although nav->body is now at
  // 0,0,10.5.
  EXPECT_EQ(NextRequest(), "CMove 2 0,0,25");
  EXPECT_EQ(NextRequest(), "role::msg::CStopNavigate");
}

TEST_F(NavigationTest, AWalkWithoutAGridPathSaysSoAndEnds) {
  Online();
  // With no grid path the search is still made, but no cruise starts. The failure then takes the
  // same closing steps as an arrival, with "no way" spoken in place of "arrived". The start
  // request has already gone out by then, so the stop request must follow.
  nav->path.clear();
  ASSERT_TRUE(Controller().NavigateNpc(kOldZheng));
  EXPECT_EQ(NextRequest(), "role::msg::CStartNavigate");
  Frame();
  EXPECT_TRUE(Called("grid"));
  EXPECT_TRUE(nav->cruises.empty());
  EXPECT_TRUE(Called("finished start"));
  EXPECT_EQ(Speech(), std::vector<std::string>{"no way"});
  FinishSpeech();
  EXPECT_FALSE(hub::Navigation().IsNavigating());
  EXPECT_TRUE(Controller().Phases().empty());
  EXPECT_TRUE(Called("finished end"));
  EXPECT_EQ(NextRequest(), "CMove 1 0,0,0");
  EXPECT_EQ(NextRequest(), "role::msg::CStopNavigate");
}

// A teleport refused by the server, by the role's rules here, or never answered ends the
// navigation: nothing waits for ever and IsNavigating is cleared.
TEST_F(NavigationTest, ARefusedOrUnansweredTeleportEndsTheNavigation) {
  enum class How { ServerRefuses, TeamMember, NeverAnswered };
  struct Case {
    const char* what;
    How how;
    std::vector<std::string> spoken;
  };
  for (const Case& c :
       {Case{"the server refuses", How::ServerRefuses, {"teleporting", "members cannot"}},
        Case{"a team member may not", How::TeamMember, {"teleporting", "members cannot"}},
        Case{"no answer comes", How::NeverAnswered, {"teleporting"}}}) {
    SCOPED_TRACE(c.what);
    // Online() runs for the first case alone and the connection serves the later ones, so this
    // case must stay first in the list.
    if (c.how == How::ServerRefuses) Online();
    // Without a team the role's own check passes and the refusal comes from the server's reply. As
    // a team member the role is stopped by that check, and no CTeleport is sent.
    team->state = c.how == How::TeamMember ? hub::ITeam::TeamMember : hub::ITeam::NoTeam;
    nav->body = {};
    // The world is shared by the three cases, so the position and the cruises of the previous one
    // are put back first.
    nav->cruises.clear();
    ASSERT_TRUE(Controller().NavigateNpc(kWoodcutter));
    EXPECT_EQ(NextRequest(), "role::msg::CStartNavigate");
    Frame();
    nav->body = {20, 0, 0};
    Frame();
    Frame();
    FinishSpeech();
    switch (c.how) {
      case How::ServerRefuses:
        EXPECT_EQ(NextRequest(), "CTeleport 101");
        ASSERT_TRUE(hub::Navigation().IsNavigating());
        TeleportReply(101, role::msg::STeleport::TeamMember);
        break;
      case How::TeamMember:
        FinishSpeech();  // the check's reason
        break;
      case How::NeverAnswered:
        EXPECT_EQ(NextRequest(), "CTeleport 101");
        // One second past the limit for reaching the new map, so the wait gives up and logs it.
        AdvanceFrameClock(navigation::NavigationController::kChangeMapSeconds + 1);
        EXPECT_TRUE(log->Contains("[NavigationController.waitForMap] map 2 was not reached"));
        break;
    }
    Frame();
    EXPECT_FALSE(hub::Navigation().IsNavigating());
    EXPECT_TRUE(Controller().Phases().empty());
    EXPECT_TRUE(Called("finished end"));
    EXPECT_EQ(Speech(), c.spoken);
    // For a team member the stop is expected as the very next request; a CMove before it would
    // fail the check below.
    if (c.how != How::TeamMember) {
      EXPECT_EQ(NextRequest(), "CMove 1 0,0,0");
    }
    EXPECT_EQ(NextRequest(), "role::msg::CStopNavigate");
    Frame();
    EXPECT_FALSE(hub::Navigation().IsNavigating()) << "nothing left running starts it again";
    // The next case compares its whole speech with c.spoken, so nothing spoken here may remain.
    Record::calls.clear();
  }
}

TEST_F(NavigationTest, ANewNavigationStopsTheOldOnesWalkAndClosingSpeech) {
  Online();
  ASSERT_TRUE(Controller().NavigateNpc(kOldZheng));
  Frame();
  ASSERT_EQ(nav->cruises.size(), 1u);
  // Cleared so that the "stop cruise" below can come only from starting the second navigation. The
  // stop happens inside that call, before any frame has run.
  Record::calls.clear();
  ASSERT_TRUE(Controller().NavigateMap(kTown, {-5, 0, 0}));
  EXPECT_TRUE(Called("stop cruise")) << "the old walk stops";
  Frame();
  ASSERT_EQ(nav->cruises.size(), 2u);
  EXPECT_EQ(Points(nav->cruises[1]).back(), "-5,0,0");
  // The body at the old target: the old routine no longer finishes anything.
  nav->body = {10, 0, 0};
  Frame();
  Frame();
  EXPECT_TRUE(hub::Navigation().IsNavigating());
  EXPECT_EQ(Controller().Phases().size(), 1u);
  EXPECT_FALSE(Called("finished start"));

  // The old navigation's closing speech does not end the new one.
  nav->body = {-5, 0, 0};
  Frame();
  Frame();
  ASSERT_TRUE(Called("finished start"));
  ASSERT_TRUE(Controller().NavigateNpc(kOldZheng));
  FinishSpeech();
  Frame();
  EXPECT_TRUE(hub::Navigation().IsNavigating());
  EXPECT_FALSE(Called("finished end"));

  // A request that cannot be planned leaves the running navigation alone.
  EXPECT_FALSE(Controller().NavigateNpc(kWoodcutter + 100));
  nav->routes.clear();
  EXPECT_FALSE(Controller().NavigateNpc(kWoodcutter));
  EXPECT_TRUE(hub::Navigation().IsNavigating());
  EXPECT_EQ(Controller().Phases().size(), 1u);
}

// The map check before a station's map change runs every test: a map that is a battle map and
// whose station is not open logs both reasons, and the navigation ends at the station.
TEST_F(NavigationTest, AStationMapChangeLogsEachFailedTestOfTheMapCheck) {
  struct Case {
    int map;
    bool stationOpen;
    bool battleLogged, stationLogged;
  };
  const char* const kBattle =
      "[NavigationController.checkWhenChangeMap] battle or plot map can not enter, mapCfgId=";
  const char* const kStation =
      "[NavigationController.checkWhenChangeMap] station is not open yet, mapCfgId=";
  // The list index runs one behind the map id: maps[2] is map 3 and maps[4] is map 5.
  std::vector<cfg::MapCfg> maps{roletest::Map(kTown, "town"), roletest::Map(kField, "field", 1)};
  for (int id : {3, 4, 5}) maps.push_back(roletest::Map(id, "m" + std::to_string(id)));
  maps[2].type = cfg::MapType::Battle;
  maps[4].type = cfg::MapType::Plot;
  for (cfg::MapCfg& m : maps) m.ifMainMap = m.id != kField;
  cfg::MapCfg::Load(tools::TableWriter::Write(maps));
  // The station of the first map is the NPC at x = 10, which is why the role is put at 9.5 below.
  nav->stations[kTown] = kOldZheng;
  Online();
  // 3 a battle map, 4 a plain map, 5 a story map.
  for (const Case& c :
       {Case{3, true, true, false}, Case{4, false, false, true}, Case{5, false, true, true}}) {
    SCOPED_TRACE(c.map);
    nav->stationOpen = c.stationOpen;
    nav->body = {};
    nav->routes[{kTown, c.map}] = {kTown, c.map};
    ASSERT_TRUE(Controller().NavigateAttackMap(c.map, {0, 0, 0}));
    ASSERT_EQ(Controller().Phases().size(), 3u);
    EXPECT_EQ(Controller().Phases()[1]->type, Phase::Type::ChangeMap);
    Frame();
    nav->body = {9.5f, 0, 0};  // at the station
    Frame();
    Frame();
    // Moving the clock on by 60 seconds ends the tip here, in place of FinishSpeech().
    AdvanceRealClock(60);  // the station's tip has been spoken
    Frame();
    // The log is not cleared between cases. The id at the end of each message keeps a line from an
    // earlier map from satisfying a later case.
    const std::string id = std::to_string(c.map);
    EXPECT_EQ(log->Contains(kBattle + id), c.battleLogged);
    EXPECT_EQ(log->Contains(kStation + id), c.stationLogged);
    EXPECT_FALSE(hub::Navigation().IsNavigating());
    EXPECT_FALSE(Called("loadMap " + id)) << "the map is never entered";
    Record::calls.clear();
  }
}

TEST_F(NavigationTest, TheWrapperNamesAPositionAndSpeaksARefusal) {
  Online();
  EXPECT_EQ(navigation::NavigationWrapper::PositionText({12, 0, -3.5f}), "(12.0, 0.0, -3.5)");
  // A spot has no name of its own, so the wrapper gives its position, with one decimal, as the
  // target name.
  const hub::NavData spot = hub::Navigation().NavigateSpot(201);
  EXPECT_TRUE(spot.canNav);
  EXPECT_EQ(spot.mapCfgId, kField);
  EXPECT_EQ(spot.targetName, "(0.0, 0.0, 25.0)");
  EXPECT_EQ(spot.navType, 0);
  nav->routes.clear();
  // A request that cannot be planned leaves a running navigation alone, so the one to the spot
  // must be stopped first or IsNavigating() would still be true below.
  Controller().Stop();
  Record::calls.clear();
  const hub::NavData none = hub::Navigation().NavigateActivityNpc(kWoodcutter);
  EXPECT_FALSE(none.canNav);
  EXPECT_FALSE(hub::Navigation().IsNavigating());
  EXPECT_EQ(Speech(), std::vector<std::string>{"no way"});
}

}  // namespace

}  // namespace navigation_controller_test
}  // namespace navtest
