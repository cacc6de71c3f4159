/*
 * Drives the role manager's movement, map changes and teleports, with recording fakes in place of
 * the world, team and battle. Server messages are raised directly on their static handlers, while
 * the role's own requests are read back from the scripted server as short strings. What the fakes
 * and event handlers hear goes into the shared list Record::calls, so many tests compare whole
 * sequences and clear the list between steps. The last fixture adds a recording audio backend for
 * teleports with a sound.
 */
#include "app/Utils.h"
#include "config/TextTables.h"
#include "engine/AudioClip.h"
#include "features/role/RoleTestEnv.h"
#include "hub/IStartup.h"
#include "shell/ShellTestEnv.h"
#include "support/FakeProvider.h"

namespace roletest {
namespace role_mgr_move_test {

namespace {

using namespace role::msg;

// Tests call Online() first when they need a logged-in role on map 1; those that only read names
// or switch the control use Role() without a login.
class RoleMoveTest : public RoleTest {
 protected:
  RoleMgr& Online() {
    RoleMgr& r = Role();
    LoginToOnline();
    r.MapCfgId = 1;
    // The login leaves entries of its own; they are dropped here so that tests can compare the
    // full list from the start.
    Record::calls.clear();
    RoleEvent::OnPosChanged.Add([] { Call("pos"); });
    RoleEvent::OnTeleport.Add([](int spot, int result) {
      Call("teleported " + std::to_string(spot) + " " + std::to_string(result));
    });
    RoleEvent::OnTaskTeleportEnterMap.Add([] { Call("taskTeleportEnterMap"); });
    return r;
  }

  // The next request the server reads, as "<class> <fields>".
  std::string NextRequest() {
    // The read blocks, so it runs on a second thread while this one keeps pumping frames, which
    // the client needs to get its request out. The call returns once a frame has arrived or the
    // read has given up, the latter giving "none".
    auto frame = std::async(std::launch::async, [this] { return server.ReadFrame(); });
    PumpUntil([&] { return frame.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    auto f = frame.get();
    if (!f) return "none";
    auto msg = online::AllMsgs::All().Create(f->type);
    if (!msg) return "unknown";
    Share::Octets in(f->body, Share::Octets::kDefaultCapacity);
    msg->unmarshal(in);
    // Only the classes whose fields matter are spelled out; others come back as their class name.
    // CMove has no height, so y is written as 0 and a move to 5 and 6 reads "CMove 1 5,0,6".
    if (auto* m = dynamic_cast<CMove*>(msg.get()))
      return "CMove " + std::to_string(m->mapCfgId) + " " + RecordingWorld::Pos({m->x, 0, m->z});
    if (auto* m = dynamic_cast<CEnterMap*>(msg.get()))
      return "CEnterMap " + std::to_string(m->mapCfgId);
    if (auto* m = dynamic_cast<CEnteredMap*>(msg.get()))
      return "CEnteredMap " + std::to_string(m->mapCfgId);
    if (auto* m = dynamic_cast<CTeleport*>(msg.get()))
      return "CTeleport " + std::to_string(m->spotCfgId);
    return msg->className();
  }

  // Raising the handler skips the socket, so the role manager has dealt with the message when this
  // returns. Work spread over frames, such as loading or speech, still needs a Frame().
  static void ServerMove(int map, float x, float z) {
    SMove m;
    m.mapCfgId = map, m.x = x, m.z = z;
    SMove::handler.Raise(m);
  }
  static void EnterReply(int map, float x, float z, int result) {
    SEnterMap m;
    m.mapCfgId = map, m.x = x, m.z = z, m.result = result;
    SEnterMap::handler.Raise(m);
  }
  static void TeleportReply(int spot, int result = 0) {
    STeleport m;
    m.spotCfgId = spot, m.result = result;
    STeleport::handler.Raise(m);
  }
};

TEST_F(RoleMoveTest, MovesAreReportedOnlyByARoleThatMayMoveOnAReadyMap) {
  RoleMgr& r = Online();
  // Two separate reasons to refuse are tried in turn, first a team member on a ready map, then a
  // free role on a map that is not ready. In both cases neither the position nor an event may
  // change.
  team->state = hub::ITeam::TeamMember;
  r.Move(5, 6);
  world->ready = false;
  team->state = hub::ITeam::NoTeam;
  r.Move(5, 6);
  EXPECT_EQ(r.CurPos.x, 0);
  EXPECT_TRUE(Record::calls.empty());
  world->ready = true;
  r.Move(5, 6);
  EXPECT_EQ(Record::calls, std::vector<std::string>{"pos"});
  EXPECT_EQ(NextRequest(), "CMove 1 5,0,6");

  // Navigation: the stop is preceded by the position, which a team member does not send.
  r.StartNavigate();
  EXPECT_EQ(NextRequest(), "role::msg::CStartNavigate");
  // The position goes out before the stop, so the server knows where the role stands when the
  // navigation ends.
  r.StopNavigate();
  EXPECT_EQ(NextRequest(), "CMove 1 5,0,6");
  EXPECT_EQ(NextRequest(), "role::msg::CStopNavigate");
  team->state = hub::ITeam::TeamMember;
  r.StopNavigate();
  EXPECT_EQ(NextRequest(), "role::msg::CStopNavigate");
}

TEST_F(RoleMoveTest, ServerMovesWalkNearAndJumpFarAndChangeMaps) {
  RoleMgr& r = Online();  // ROLE_RUN_SPEED 2: jumps beyond 7
  struct Case {
    const char* what;
    int map;
    float x;
    std::vector<std::string> calls;
  };
  // With a run speed of 2 the limit is 7. A distance of 6 is walked and 8 is jumped, while a
  // different map is loaded whatever the distance, here only 1.
  for (const Case& c : {Case{"3x the speed walks", 1, 6, {"pos", "walk 6,0,0"}},
                        Case{"4x the speed jumps", 1, 8, {"pos", "jump 8,0,0"}},
                        Case{"another map is entered", 2, 1, {"pos", "loadMap 2"}}}) {
    SCOPED_TRACE(c.what);
    // Each case starts again from the origin of map 1, because the distance is measured from the
    // current position.
    r.MapCfgId = 1;
    r.CurPos = {};
    Record::calls.clear();
    ServerMove(c.map, c.x, 0);
    Frame();
    EXPECT_EQ(Record::calls, c.calls);
    EXPECT_EQ(r.MapCfgId, c.map);
  }

  // Ignored during a teleport and while the map is not ready: not even the position changes.
  r.MapCfgId = 1;
  r.CurPos = {};
  Record::calls.clear();
  // The flag is set by hand to stand for a running teleport, and cleared again so that the second
  // move is held back by the map alone.
  r.mIsTeleporting = true;
  ServerMove(1, 3, 3);
  r.mIsTeleporting = false;
  world->ready = false;
  ServerMove(1, 3, 3);
  EXPECT_TRUE(Record::calls.empty());
  EXPECT_EQ(r.CurPos.x, 0);

  SRolePosInfo pos;
  pos.mapCfgId = 2, pos.x = 4, pos.z = 5;
  SRolePosInfo::handler.Raise(pos);
  Frame();
  EXPECT_EQ(Record::calls, std::vector<std::string>{"pos"}) << "stored only, nothing loaded";
  EXPECT_EQ(r.MapCfgId, 2);
}

TEST_F(RoleMoveTest, MapRulesSpeakThePlayersReasonsAndLogTheData) {
  RoleMgr& r = Online();
  const std::string thirty = Utils::GetNumberTTSText("30");
  struct Case {
    const char* what;
    int map;
    bool fromStation;
    int level;
    int team;
    bool allowed;
    std::string spoken;
    std::string logged;
  };
  // Reasons the player can act on are spoken, while faults in the data or a closed station are
  // only logged. Level 30 passes at a limit of 30 and 29 does not, so the limit itself is
  // included.
  const std::vector<Case> cases = {
      {"battle map", 30, false, 99, 0, false, "", "battle or plot map can not enter, mapCfgId=30"},
      {"plot map", 31, false, 99, 0, false, "", "battle or plot map can not enter, mapCfgId=31"},
      {"unknown map", 77, false, 99, 0, false, "",
       "[RoleMgr.checkWhenChangeMap] map is not exist, mapCfgId=77"},
      {"closed station", 2, true, 99, 0, false, "", "station is not open yet, mapCfgId=2"},
      {"level 30 at 30", 40, false, 30, 0, true, "", ""},
      {"level 29 at 30", 40, false, 29, 0, false, "level " + thirty + " for peak", ""},
      {"team member", 1, false, 99, 2, false, "members cannot", ""},
      {"leader, no teams", 41, false, 99, 1, false, "cave refuses teams", ""},
      {"leader, members below", 40, false, 99, 1, false, "m20 below " + thirty + " for peak", ""},
  };
  // Against the limit of 30, both m20 and m10 are too low, yet only m20 is named: the check stops
  // at the first member below it, in list order.
  team->members = {{"m35", "m35", 35}, {"m20", "m20", 20}, {"m10", "m10", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record::calls.clear();
    log->Clear();
    // The station is closed for just the one case that is about it, chosen by its label, so
    // changing that label changes the case.
    world->stationOpen = std::string(c.what) != "closed station";
    r.Level = c.level;
    team->state = c.team;
    EXPECT_EQ(r.checkWhenChangeMap(c.map, c.fromStation), c.allowed);
    // The speech shows up in the record only after a frame has run.
    Frame();
    EXPECT_EQ(Speech(),
              c.spoken.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.spoken});
    if (!c.logged.empty()) {
      EXPECT_TRUE(log->Contains(engine::LogKind::Error, c.logged));
    }
    // Ends the current speech, so that it cannot hold back or mix with that of the next case.
    FinishSpeech();
  }
}

TEST_F(RoleMoveTest, EnteringAMapAsksTheServerAndFollowsItsReply) {
  RoleMgr& r = Online();
  team->state = hub::ITeam::TeamMember;
  r.EnterMap(2);
  EXPECT_TRUE(log->Contains(engine::LogKind::Error,
                            "[RoleMgr.EnterMap] only team leader or not in team can enter map."));
  team->state = hub::ITeam::NoTeam;
  r.EnterMap(2);
  EXPECT_EQ(NextRequest(), "CEnterMap 2");

  // A navigation is under way, so the refusal has something to stop. For this result it stops at
  // once, while the refusal below lets the speech end first.
  others->navigating = true;
  EnterReply(2, 0, 0, SEnterMap::TeamMember);
  Frame();
  EXPECT_EQ(Speech(), std::vector<std::string>{"members cannot"});
  EXPECT_TRUE(Called("stopNavigation"));
  FinishSpeech();

  Record::calls.clear();
  others->navigating = true;
  EnterReply(2, 0, 0, SEnterMap::MemberStationNotOpen);
  Frame();
  EXPECT_EQ(Speech(), std::vector<std::string>{"field station closed"});
  EXPECT_FALSE(Called("stopNavigation")) << "the navigation stops when the speech ends";
  FinishSpeech();
  // Once the speech is over the navigation is stopped, and the role is still on its old map.
  ASSERT_TRUE(PumpUntil([] { return Called("stopNavigation"); }));
  EXPECT_EQ(r.MapCfgId, 1);

  Record::calls.clear();
  EnterReply(1, 3, 4, 7);  // an unlisted result is a success; the same map moves the body
  Frame();
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"pos", "jump 3,0,4", "taskTeleportEnterMap"}));

  Record::calls.clear();
  // During a battle the new map is stored and the events are raised, but loading is left out,
  // since the battle has the scene. The next reply, after the battle, loads as usual.
  battle->inBattle = true;
  EnterReply(2, 1, 1, SEnterMap::Success);
  Frame();
  EXPECT_EQ(r.MapCfgId, 2);
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"pos", "taskTeleportEnterMap"}))
      << "nothing loads in a battle";
  battle->inBattle = false;
  Record::calls.clear();
  EnterReply(1, 1, 1, SEnterMap::Success);
  Frame();
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"pos", "loadMap 1", "taskTeleportEnterMap"}));

  // The map-loaded report is sent only for the role's own map.
  r.EnteredMap(2);
  r.EnteredMap(1);
  EXPECT_EQ(NextRequest(), "CEnteredMap 1");
}

TEST_F(RoleMoveTest, AFinishedBattleIsAnnouncedWhenItsMapHasBeenEntered) {
  Online();
  // The same event is raised three times: outside a battle, in a running one and in a finished
  // one. Only the last may add entries, so the list holds a single announcement followed by the
  // guide's continuation.
  MapEvent::OnEnterMapFinished.Raise(1);
  battle->inBattle = true;
  MapEvent::OnEnterMapFinished.Raise(1);
  battle->finished = true;
  MapEvent::OnEnterMapFinished.Raise(1);
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"broadBattleFinished", "guideContinue"}));
}

TEST_F(RoleMoveTest, TeleportRequestsAreCheckedBeforeTheyAreSent) {
  RoleMgr& r = Online();
  // The lowest level, so that the target map of spot 101 is out of reach.
  r.Level = 1;
  struct Case {
    const char* what;
    int spot;
    bool sent;
  };
  // A refused spot sends nothing, and a request that slipped through would be read by mistake in a
  // later accepted case. Spot 106 exists but leads to 999, which does not; that is why the two
  // messages below carry the same id and differ in their text.
  for (const Case& c :
       {Case{"not a teleporter", 100, false}, Case{"map level too high", 101, false},
        Case{"unknown spot", 999, false}, Case{"unknown target spot", 106, false},
        Case{"other type, no checks", 104, true}, Case{"to a spot", 102, true}}) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(r.Teleport(c.spot), c.sent);
    if (c.sent) {
      EXPECT_EQ(NextRequest(), "CTeleport " + std::to_string(c.spot));
    }
  }
  EXPECT_TRUE(log->Contains("[RoleMgr.Teleport] spot is not exist, spotCfgId=999"));
  EXPECT_TRUE(log->Contains("[RoleMgr.Teleport] target spot is not exist, spotCfgId=999"));
  team->state = hub::ITeam::TeamMember;
  // Spot 104 was accepted a moment ago, so only the team state can be the reason now.
  EXPECT_FALSE(r.Teleport(104));

  others->navigating = true;
  Record::calls.clear();
  TeleportReply(104, STeleport::TeamMember);
  Frame();
  EXPECT_EQ(Speech(), std::vector<std::string>{"members cannot"});
  EXPECT_TRUE(Called("stopNavigation"));
  EXPECT_FALSE(r.mIsTeleporting);
}

TEST_F(RoleMoveTest, ATeleportWithoutSoundMovesAtOnceAndReportsThePosition) {
  RoleMgr& r = Online();
  // The role's control is given back as it was before the teleport, so it has to be on here for
  // the check at the end to mean anything.
  r.IsRoleControllable = true;
  TeleportReply(107);  // to spot 108 on the same map
  Frame();
  // The spot is paused before the role moves and resumed after, so it cannot act on the role in
  // between. The final "pos" belongs to the position report, which the server reads as the CMove
  // below.
  EXPECT_EQ(Record::calls,
            (std::vector<std::string>{"pause spot 107", "pos", "jump 3,0,4", "resume spot 107",
                                      "teleported 107 0", "pos"}));
  EXPECT_TRUE(r.IsRoleControllable);
  EXPECT_FALSE(r.mIsTeleporting);
  EXPECT_EQ(NextRequest(), "CMove 1 3,0,4");
}

TEST_F(RoleMoveTest, ATeleportHoldsTheRoleUntilItsMapIsReadyAndRunsOneAtATime) {
  RoleMgr& r = Online();
  world->ready = false;
  // Both replies arrive before a frame runs. The first one takes the role to map 2 and then waits
  // there for the map, and the second has to queue behind it.
  TeleportReply(102);  // to spot 103 on map 2
  TeleportReply(107);
  Frame();
  EXPECT_TRUE(r.mIsTeleporting);
  EXPECT_EQ(r.MapCfgId, 2);
  EXPECT_TRUE(Called("loadMap 2"));
  EXPECT_FALSE(Called("pause spot 107")) << "the second teleport waits for the first";
  // The wish to enable the control is remembered but not carried out while the teleport holds the
  // role; it takes effect when the teleport ends.
  r.EnableRoleController(true);  // a panel hides meanwhile
  EXPECT_FALSE(r.IsRoleControllable);
  // Far enough away to cause a jump if it were obeyed. The position stays at 7, the x of the
  // teleport's target.
  ServerMove(2, 50, 50);
  EXPECT_EQ(r.CurPos.x, 7);

  world->ready = true;
  // With the map ready, two frames are enough for the first teleport to finish and the queued one
  // to run through.
  Frame();
  Frame();
  EXPECT_TRUE(Called("teleported 102 0"));
  EXPECT_TRUE(Called("teleported 107 0"));
  EXPECT_LT(IndexOf("teleported 102 0"), IndexOf("pause spot 107"));
  EXPECT_TRUE(r.IsRoleControllable);
  EXPECT_FALSE(r.mIsTeleporting);
}

TEST_F(RoleMoveTest, ATeleportWhoseMapNeverGetsReadyEndsAtItsDeadline) {
  RoleMgr& r = Online();
  r.EnableRoleController(false);
  world->ready = false;
  TeleportReply(102);
  Frame();
  r.EnableRoleController(false);  // a panel opened during the teleport keeps the role still
  // One second short of the limit the teleport must still be waiting; the two further seconds
  // below go past it.
  AdvanceFrameClock(RoleMgr::kTeleportMapSeconds - 1);
  EXPECT_TRUE(r.mIsTeleporting);
  AdvanceFrameClock(2);
  Frame();
  EXPECT_FALSE(r.mIsTeleporting);
  // Giving up on the map ends the hold on the role but does not switch its control on, because the
  // last request was to keep it off.
  EXPECT_FALSE(r.IsRoleControllable);
  EXPECT_TRUE(log->Contains(engine::LogKind::Warning,
                            "[RoleMgr.TeleportRoutine] map 2 was not ready in time"));
}

TEST_F(RoleMoveTest, ALogoutEndsARunningTeleport) {
  RoleMgr& r = Online();
  world->ready = false;
  TeleportReply(102);
  TeleportReply(107);
  Frame();
  ASSERT_TRUE(r.mIsTeleporting);
  // Clearing the state drops the running teleport and the queued one. The map becomes ready only
  // afterwards, so a routine left over would show itself in the next two frames.
  role::ClearRoleState();
  world->ready = true;
  Frame();
  Frame();
  EXPECT_FALSE(r.mIsTeleporting);
  EXPECT_FALSE(Called("teleported 102 0"));
  EXPECT_FALSE(Called("pause spot 107"));
}

TEST_F(RoleMoveTest, MapNamesNameTheTopAncestorAndSurviveBrokenLinks) {
  RoleMgr& r = Role();
  struct Case {
    int map;
    std::string name;
    std::string logged;
  };
  // A name is that of the top ancestor followed by the map's own, so map 11 gives "region" and
  // "city"; a map without a parent gives just its own. If the chain is a cycle or leads to a
  // missing map, only the own name remains, and an unknown map gives an empty string.
  for (const Case& c :
       {Case{1, "town", ""}, Case{11, "regioncity", ""}, Case{12, "regionstreet", ""},
        Case{20, "loopA", "the parent maps of map 20 form a cycle"},
        Case{22, "self", "the parent maps of map 22 form a cycle"},
        Case{42, "orphan", "map is not exist, mapCfgId=99"},
        Case{77, "", "map is not exist, mapCfgId=77"}}) {
    SCOPED_TRACE(c.map);
    log->Clear();
    r.MapCfgId = c.map;
    EXPECT_EQ(r.GetMapTTSText(), c.name);
    EXPECT_EQ(r.GetMapString(), c.name);
    if (!c.logged.empty()) {
      EXPECT_TRUE(log->Contains(engine::LogKind::Error, c.logged));
    }
  }
  // The suffix depends on the role's config alone: 2 gives "_f", and an id without a row gives
  // none and an error in the log.
  r.RoleCfgId = 2;
  EXPECT_EQ(r.GetPostfix(), "_f");
  r.RoleCfgId = 7;
  EXPECT_EQ(r.GetPostfix(), "");
  EXPECT_TRUE(log->Contains("[RoleMgr.GetPostfix] role is not exist, roleCfgId=7"));
  // The plot test scene's role config is the voice, and becomes the role's.
  struct PlotTestStartup : hub::IStartup {
    int TestRoleCfgId() override { return 2; }
  };
  // Stays in place until the end of this scope, so it comes last. RoleCfgId is 7 before the call
  // and must have been overwritten with 2 after it.
  testsupport::FakeProvider<hub::IStartup, PlotTestStartup> plotTest;
  EXPECT_EQ(r.GetPostfix(), "_f");
  EXPECT_EQ(r.RoleCfgId, 2);
}

TEST_F(RoleMoveTest, RoleControlStopsTheBodyAndMutesTheScene) {
  RoleMgr& r = Role();
  // Moves the clock on, so that the time stamped by the next call differs from the one at the
  // start.
  clock->AdvanceReal(5);
  r.EnableRoleController(false);
  EXPECT_FALSE(r.IsRoleControllable);
  EXPECT_FLOAT_EQ(r.LastOperationTime, static_cast<float>(engine::Clock::RealTime()));
  r.EnableRoleController(true);
  EXPECT_TRUE(r.IsRoleControllable);
  // The body is stopped on both switches, so no movement carries over into either state; only the
  // sound differs, muted when the control goes off and restored when it comes on.
  EXPECT_EQ(Record::calls,
            (std::vector<std::string>{"controller stop", "mute", "controller stop", "unmute"}));
}

// The teleport sound plays behind the waiting panel; the move waits until it has played once.
class RoleTeleportSoundTest : public RoleMoveTest {
 protected:
  void SetUp() override {
    RoleMoveTest::SetUp();
    // Install takes ownership through the unique_ptr; the plain pointer is kept for access only
    // and must not be deleted here.
    backend = new shelltest::RecordingAudioBackend(sounds);
    engine::AudioBackend::Install(std::unique_ptr<engine::AudioBackend>(backend));
    // The loader hands back a task that is already finished, so a clip is there at once and no
    // file is read.
    AudioController::ClipLoader = [](const std::string& path) {
      auto task = LoadTask::Make(path, LoadTask::ResType::AssetBundle);
      task->data = engine::AudioClip::FromSamples(shelltest::ClipName(path), 1, 1000,
                                                  std::vector<float>(2000, 0.25f));
      task->progress = 1;
      task->finished = true;
      return task;
    };
    cfg::AudioCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::AudioCfg>{shelltest::CueRow(500)}));
    // Created last, after the backend, the loader and the cue table have been put in place for
    // them.
    audio::CreateControllers();
  }
  // Filled by the backend, which was given this list, so it has to live as long as the backend is
  // in use.
  shelltest::Calls sounds;
  shelltest::RecordingAudioBackend* backend = nullptr;
};

TEST_F(RoleTeleportSoundTest, TheMoveWaitsForTheSoundBehindTheWaitingPanel) {
  RoleMgr& r = Online();
  TeleportReply(105);  // to the arrival point of map 2, with sound 500
  // Time on the frame clock is not moved here, so the sound cannot have ended yet: the panel is
  // up, the role is held and the map is not loading.
  Frame();
  Frame();
  EXPECT_TRUE(Shown("WaitingPanel"));
  EXPECT_TRUE(Modal("WaitingPanel"));
  EXPECT_FALSE(Called("loadMap 2"));
  EXPECT_FALSE(r.IsRoleControllable);
  // Each round moves the frame clock by half a second, so the sound runs to its end without the
  // test waiting in real time.
  ASSERT_TRUE(PumpUntil([&] {
    clock->AdvanceFrame(0.5);
    return Called("loadMap 2");
  }));
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "cue(500)"), sounds.end());
  EXPECT_FALSE(Shown("WaitingPanel"));
  // The position is the arrival point of map 2, x 2 and z 3, which is taken over only once the
  // sound has finished.
  EXPECT_EQ(r.CurPos.x, 2);
  EXPECT_EQ(r.CurPos.z, 3);
  EXPECT_TRUE(PumpUntil([&] { return !r.mIsTeleporting; }));
}

}  // namespace

}  // namespace role_mgr_move_test
}  // namespace roletest
