/*
 * Drives the spot manager with server messages, direct calls and role movements, and checks its
 * state, the events it raises, the lines it speaks or logs and the requests it sends. Set-up loads
 * small tables, installs the manager and subscribes recorders that write the events as short texts
 * into one shared call list, so tests can compare their order. Most messages are handled in place
 * without a connection; tests that read a request on the server side log in first. Guide checks
 * depend on the role's position, which is set before its change event is raised. Tests clear the
 * call list before the step they look at.
 */
#include <optional>
#include <set>

#include "config/BattleTables.h"
#include "engine/Log.h"
#include "features/role/RoleTestEnv.h"
#include "features/world/MapMgr.h"
#include "features/world/SpotMgr.h"
#include "features/world/SpotMsg.h"
#include "features/world/WorldModule.h"
#include "hub/IFaction.h"
#include "hub/SpotEvent.h"
#include "net/MessageRegistry.h"
#include "shell/RewardContext.h"
#include "support/FakeProvider.h"

namespace roletest {
namespace spot_mgr_test {

namespace {

using namespace spot::msg;
using Status = GuideSpotData::Status;

// An id of 0 stands for a role without a faction. Tests create the provider in a block of its own,
// so that the faction lasts for that block alone.
struct Faction : hub::IFaction {
  int id = 0;
  int FactionId() override { return id; }
};

// A battleCfgId of 0 means that the spot has no battle.
cfg::SpotCfg Row(int id, int mapCfgId, int type, int battleCfgId = 0) {
  cfg::SpotCfg s;
  s.id = id;
  s.mapCfgId = mapCfgId;
  s.type = type;
  s.battleCfgId = battleCfgId;
  return s;
}

// A guide spot: a circle of `radius` cm, or with `length` a rectangle of length by width cm.
cfg::SpotCfg Guide(int id, int mapCfgId, int priority, float x, float z, int radius, int shape = 0,
                   int length = 0, int width = 0) {
  cfg::SpotCfg s = Row(id, mapCfgId, 0);
  s.priority = priority;
  s.x = x;
  s.z = z;
  // Shape 0 uses the radius and shape 1 the length along x and the width along z, in cm around a
  // centre in metres: length 400 at x 10 spans 8 to 12. Shape 2 serves as one that never guides.
  s.shape = shape;
  s.radius = radius;
  s.length = length;
  s.width = width;
  // Even ids get a forward sound and odd ids a backward one. Either is enough to make the spot a
  // guide spot, which is why 20 and 21 both end up in the guide set.
  s.forwardAudioCfgId = id % 2 == 0 ? 1 : 0;
  s.backwardAudioCfgId = id % 2 == 0 ? 0 : 1;
  return s;
}

class SpotMgrTest : public RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    log.emplace();
    // The connection manager made again with the world's families in the list.
    online::AllMsgs::AddFamily(&world::RegisterMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    mgr = &OnlineMgr::Ins();
    mgr->SetDebug(false);
    mgr->Init();

    SetStrings({{SpotMgr::TXT_TREASURE_TITLE, "treasure {0}"},
                {SpotMgr::TTS_CANNOT_START_BATTLE_WHEN_IS_TEAM_MEMBER, "members cannot"},
                {SpotMgr::TTS_CANNOT_START_BATTLE_WHEN_NO_ALLOW_TEAM, "no teams"}});
    cfg::SpotCfg plain = Row(8, 1, 0);
    plain.forwardAudioCfgId = 0;
    // On map 1, spots 1 and 2 are teleports, 3, 4, 5 and 10 battle spots, and 6 a treasure. Spots
    // 7 and 9 are a treasure and a teleport on map 2. Spot 5 has no battle and spot 10 names
    // battle 99, which has no row, so the two fail for different reasons. Spot 8 has no guide
    // sound.
    cfg::SpotCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpotCfg>{
        Row(1, 1, 2), Row(2, 1, 2), Row(3, 1, 1, 50), Row(4, 1, 1, 51), Row(5, 1, 1), Row(6, 1, 6),
        Row(7, 2, 6), plain, Row(9, 2, 2), Row(10, 1, 1, 99),
        // Guide spots on map 1: 20 spans x 8..12 and z 9..11, 21 x 8..14 and z -3..3, both of
        // priority 5; 22 x 29..31 of priority 3; 24 has a shape that never guides; 27 spans x
        // 5..15 at priority 1. 23 stands on map 2. 25 and 26 are the gesture guides.
        Guide(20, 1, 5, 10, 10, 0, 1, 400, 200), Guide(21, 1, 5, 11, 0, 300),
        Guide(22, 1, 3, 30, 0, 100), Guide(23, 2, 0, 10, 0, 1000), Guide(24, 1, 0, 10, 0, 1000, 2),
        Guide(25, 1, 9, 50, 0, 100), Guide(26, 1, 9, -50, 0, 100), Guide(27, 1, 1, 10, 0, 500)}));
    cfg::BattleCfg solo, team;
    solo.id = 50;
    solo.allowTeam = false;
    team.id = 51;
    team.allowTeam = true;
    cfg::BattleCfg::Load(tools::TableWriter::Write(std::vector<cfg::BattleCfg>{solo, team}));
    // Spot 2 is a mute teleport, while the second constant stays unset at 0, to check that 0 is
    // not taken for a spot id.
    cfg::Consts::SPOT_CFG_ID_MUTE_TELEPORT_1 = 2;
    cfg::Consts::SPOT_CFG_ID_MUTE_TELEPORT_2 = 0;
    cfg::Consts::SPOT_CFG_ID_GESTURE_GUIDE_1 = 25;
    cfg::Consts::SPOT_CFG_ID_GESTURE_GUIDE_2 = 26;

    SpotMgr::Install();
    SpotMgr::Instance().Init();
    RoleMgr::Instance().MapCfgId = 1;
    SpotEvent::OnAddSpot.Add([](int id) { Call("add " + std::to_string(id)); });
    SpotEvent::OnRemoveSpot.Add([](int id) { Call("remove " + std::to_string(id)); });
    SpotEvent::OnGetSpots.Add([] { Call("getSpots"); });
    SpotEvent::OnGetTreasure.Add([](int id) { Call("treasure " + std::to_string(id)); });
    SpotEvent::OnGetTreasureFailed.Add([](int id) { Call("noTreasure " + std::to_string(id)); });
    SpotEvent::OnStartSpotBattle.Add([](int r) { Call("started " + std::to_string(r)); });
    SpotEvent::OnEnterSpotTreeBattle.Add([](int s, int r, int c) {
      Call("tree " + std::to_string(s) + " " + std::to_string(r) + " " + std::to_string(c));
    });
    SpotEvent::OnGuideSpotChanged.Add([] { Call("guideChanged"); });
    // Drops whatever the set-up itself recorded, so that a test may compare the whole list.
    Record::calls.clear();
  }

  void TearDown() override {
    cfg::BattleCfg::Reset();
    RoleTest::TearDown();
  }

  SpotMgr& Spots() { return SpotMgr::Instance(); }

  // Stands for a full list from the server for map 1: it replaces the known spots and the found
  // treasures, so an omitted treasures argument clears those found before.
  static void List(std::map<int, int> spots, std::set<int> treasures = {}) {
    SSpots msg;
    msg.mapCfgId = 1;
    msg.spotCfgId2DecoId = std::move(spots);
    msg.setGotTreasureSpotCfgId = std::move(treasures);
    msg.handle();
  }
  // Works for messages whose spot id is all that matters; the other fields keep their defaults. An
  // SAddSpot sent this way gives the spot the decoration -1.
  template <class M>
  static void Deliver(int spotCfgId) {
    M msg;
    msg.spotCfgId = spotCfgId;
    msg.handle();
  }
  // The position must be written before the event is raised, since the event carries no
  // coordinates and the manager reads them from the role.
  static void MoveTo(float x, float z) {
    RoleMgr::Instance().CurPos = {x, 0, z};
    RoleEvent::OnPosChanged.Raise();
  }
  std::pair<int, Status> Guiding() {
    const GuideSpotData& g = Spots().GetGuideSpotData();
    return {g.spotCfgId, g.status};
  }

  std::optional<engine::LogRecorder> log;
};

TEST_F(SpotMgrTest, ASpotListReplacesTheKnownSpotsAndTheTreasuresFound) {
  // Spot 999 has no table row. It is logged but still kept among the known spots, while the
  // teleport index takes just spot 1, the one listed spot of the teleport type.
  List({{1, -1}, {3, -1}, {6, 7}, {999, -1}}, {6});
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"getSpots"}));
  EXPECT_EQ(Spots().GetSpotCfgIds(), (std::set<int>{1, 3, 6, 999}));
  EXPECT_EQ(Spots().GetSpotDecoId(6), 7);
  EXPECT_EQ(Spots().GetSpotDecoId(1), -1);
  EXPECT_EQ(Spots().GetSpotDecoId(42), -1) << "an unknown spot";
  EXPECT_TRUE(Spots().HaveGotTreasure(6));
  EXPECT_EQ(Spots().GetTeleportSpots(1), (std::set<int>{1}));
  EXPECT_TRUE(log->Contains("[SpotMgr.OnSSpots] spot is not exist: 1 id, the first: 999"));

  // The second list: the spots it no longer names leave the scene before it is announced; a
  // spot named again takes its new decoration; the treasures found are the new list's.
  Record::calls.clear();
  // Spot 3 is in both lists and so is not announced as removed. The others leave in ascending id
  // order, and the new spot 8 gets no "add" of its own, as "getSpots" covers the whole list.
  List({{3, 5}, {8, -1}});
  EXPECT_EQ(Record::calls,
            (std::vector<std::string>{"remove 1", "remove 6", "remove 999", "getSpots"}));
  EXPECT_EQ(Spots().GetSpotCfgIds(), (std::set<int>{3, 8}));
  EXPECT_EQ(Spots().GetSpotDecoId(3), 5);
  EXPECT_FALSE(Spots().HaveGotTreasure(6));
  EXPECT_EQ(Spots().GetTeleportSpots(1), (std::set<int>{1})) << "a spot list only adds teleports";

  // An empty list leaves no spot and no guide spot.
  List({});
  EXPECT_TRUE(Spots().GetSpotCfgIds().empty());
  EXPECT_TRUE(Spots().GuideSpotCfgIds().empty());
  EXPECT_EQ(Spots().GetTeleportSpots(1), (std::set<int>{1}));
}

TEST_F(SpotMgrTest, TheTeleportIndexIsRebuiltAndLeavesTheMuteSpotsOutForARoleWithoutFaction) {
  STeleportSpots teleports;
  // Unlike a spot list, this message indexes an id whatever its type: 7 is a treasure but is filed
  // under its map 2. Spot 404 has no row, hence no map, and is left out.
  teleports.setSpotCfgId = {1, 2, 7, 9, 404};
  teleports.handle();
  EXPECT_TRUE(log->Contains("[SpotMgr.OnSTeleportSpots] spot is not exist: 1 id, the first: 404"));
  EXPECT_EQ(Spots().GetTeleportSpots(2), (std::set<int>{7, 9})) << "the row's type plays no part";
  EXPECT_EQ(Spots().GetTeleportSpots(1), (std::set<int>{1})) << "2 is a mute teleport spot";
  // No entry for a map gives nullopt, which differs from the empty set of a map whose last
  // teleport was removed.
  EXPECT_EQ(Spots().GetTeleportSpots(3), std::nullopt);
  EXPECT_TRUE(Spots().IsMuteTeleportSpot(2));
  EXPECT_FALSE(Spots().IsMuteTeleportSpot(1));
  EXPECT_FALSE(Spots().IsMuteTeleportSpot(0)) << "an unset constant names no spot";
  {
    testsupport::FakeProvider<hub::IFaction, Faction> faction;
    faction->id = 4;
    // No message came in between, yet spot 2 appears now: the index holds the mute spots and they
    // are filtered when it is read, by the faction at that time.
    EXPECT_EQ(Spots().GetTeleportSpots(1), (std::set<int>{1, 2}));
  }
  // A new set replaces the whole index.
  teleports.setSpotCfgId = {9};
  teleports.handle();
  EXPECT_EQ(Spots().GetTeleportSpots(1), std::nullopt);
  EXPECT_EQ(Spots().GetTeleportSpots(2), (std::set<int>{9}));
}

// A list of many unknown spots writes one line per message with their count, however long.
TEST_F(SpotMgrTest, UnknownSpotsOfAListAreLoggedInOneLineWithTheirCount) {
  constexpr int kUnknown = 100000;
  STeleportSpots teleports;
  std::map<int, int> spots;
  for (int i = 0; i < kUnknown; ++i) {
    teleports.setSpotCfgId.insert(1000000 + i);
    // The spot list is filled up to the manager's limit only, 4096 entries as the count in the log
    // below shows, while the teleport message carries all 100000.
    if (spots.size() < SpotMgr::kMaxSpots) spots[1000000 + i] = -1;
  }
  // One id with a row among the unknown ones, to show that it is still indexed.
  teleports.setSpotCfgId.insert(7);
  log->Clear();
  teleports.handle();
  List(spots);
  std::size_t lines = 0;
  for (const engine::LogEntry& e : log->Entries())
    lines += e.message.find("spot is not exist") != std::string::npos;
  EXPECT_EQ(lines, 2u) << "one line per message";
  EXPECT_TRUE(
      log->Contains("[SpotMgr.OnSTeleportSpots] spot is not exist: 100000 ids, the "
                    "first: 1000000, 1000001, 1000002, 1000003, 1000004"));
  EXPECT_TRUE(log->Contains("[SpotMgr.OnSSpots] spot is not exist: 4096 ids, the first: 1000000"));
  EXPECT_EQ(Spots().GetTeleportSpots(2), (std::set<int>{7}));
}

TEST_F(SpotMgrTest, SpotsAddedAndRemovedOneByOne) {
  Deliver<SAddSpot>(1);
  Deliver<SAddSpot>(1);  // already known: nothing changes
  // Adding a known spot again is ignored as a whole: no event, and the decoration stays -1 rather
  // than becoming 9.
  Spots().AddSpot(1, 9);
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"add 1"}));
  EXPECT_EQ(Spots().GetSpotDecoId(1), -1);
  EXPECT_EQ(Spots().GetTeleportSpots(1), (std::set<int>{1}));
  // A decoration of 0 is a value of its own and must not be turned into -1, the answer for a spot
  // without a decoration entry.
  Spots().AddSpot(3, 0);  // a decoration taken off
  EXPECT_EQ(Spots().GetSpotDecoId(3), 0);

  Record::calls.clear();
  Deliver<SRemoveSpot>(1);
  Deliver<SRemoveSpot>(77);  // not known: still announced
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"remove 1", "remove 77"}));
  EXPECT_EQ(Spots().GetSpotCfgIds(), (std::set<int>{3}));
  EXPECT_EQ(Spots().GetTeleportSpots(1), (std::set<int>{})) << "the map's set stays, emptied";
}

TEST_F(SpotMgrTest, BattleAndTreeBattleRepliesSpeakTheTeamRefusals) {
  struct Case {
    int result;
    std::vector<std::string> speech;
  };
  // Results without a line, including the unknown 17, pass silently, but the event is raised with
  // the result for them too, so that whoever waits for the reply is let go.
  for (const Case& c :
       {Case{SStartSpotBattle::Success, {}}, Case{SStartSpotBattle::TeamMember, {"members cannot"}},
        Case{SStartSpotBattle::NotAllowTeam, {"no teams"}}, Case{SStartSpotBattle::InBattle, {}},
        Case{17, {}}}) {
    SCOPED_TRACE(c.result);
    Record::calls.clear();
    SStartSpotBattle reply;
    reply.spotCfgId = 3;
    reply.result = c.result;
    reply.handle();
    EXPECT_EQ(CallsStartingWith("started"),
              std::vector<std::string>{"started " + std::to_string(c.result)})
        << "every reply frees the battle spot";
    EXPECT_EQ(Speech(), c.speech);
    // Ends the spoken line before the next case, so that it cannot get in the way of that case's
    // speech.
    FinishSpeech();
  }

  // Here the event is held back for the team member refusal alone. Even the unknown result 9
  // raises it, in contrast to a rule of success or nothing.
  for (int result : {SSpotTreeBattle::Success, SSpotTreeBattle::TeamMember, 9}) {
    SCOPED_TRACE(result);
    Record::calls.clear();
    SSpotTreeBattle reply;
    reply.spotCfgId = 3, reply.rootCfgId = 40, reply.childCfgId = 41, reply.result = result;
    reply.handle();
    if (result == SSpotTreeBattle::TeamMember) {
      EXPECT_TRUE(CallsStartingWith("tree").empty());
      EXPECT_EQ(Speech(), std::vector<std::string>{"members cannot"});
    } else {
      EXPECT_EQ(CallsStartingWith("tree"), std::vector<std::string>{"tree 3 40 41"});
      EXPECT_TRUE(Speech().empty());
    }
    FinishSpeech();
  }
}

TEST_F(SpotMgrTest, ATreasureFoundQueuesItsRewardFirstAndAFailedOneCanBeTriedAgain) {
  ViewQueue& queue = Queue();
  auto waiting = std::make_shared<SimpleRewardViewContext>();
  // A pop-up already waiting in the queue, needed to tell insertion at the head from insertion at
  // the end.
  queue.Add(waiting);

  SSpotGetTreasure got;
  got.spotCfgId = 6;
  got.dropInfo.silver = 30;
  got.result = SSpotGetTreasure::Success;
  got.handle();
  EXPECT_TRUE(Spots().HaveGotTreasure(6));
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"treasure 6"}));
  ASSERT_EQ(queue.Contexts().size(), 2u);
  EXPECT_NE(queue.Contexts()[0], waiting) << "the reward goes to the head of the queue";
  auto reward = std::dynamic_pointer_cast<SimpleRewardViewContext>(queue.Contexts()[0]);
  ASSERT_TRUE(reward);
  // The spot id fills the placeholder of the title text: "treasure {0}" with spot 6 gives
  // "treasure 6".
  EXPECT_EQ(reward->rewardContext->title, "treasure 6");
  EXPECT_EQ(reward->rewardContext->dropInfo.silver, 30);

  // An empty reward: found, announced, no pop-up.
  Record::calls.clear();
  // The result is left at its default, which counts as success, and the drop holds nothing. The
  // count of two contexts checked below is therefore the one from before.
  SSpotGetTreasure empty;
  empty.spotCfgId = 1;
  empty.handle();
  EXPECT_TRUE(Spots().HaveGotTreasure(1));
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"treasure 1"}));
  EXPECT_EQ(queue.Contexts().size(), 2u);

  // Refusals: not found, and the waiting spot is told so that it can be tried again.
  for (int result : {SSpotGetTreasure::TeamMember, SSpotGetTreasure::NotSameMap, 8}) {
    SCOPED_TRACE(result);
    Record::calls.clear();
    SSpotGetTreasure refused;
    refused.spotCfgId = 7;
    // The refusal carries a reward all the same, to show that the result decides: the gold must
    // not reach the queue.
    refused.dropInfo.gold = 1;
    refused.result = result;
    refused.handle();
    EXPECT_FALSE(Spots().HaveGotTreasure(7));
    EXPECT_EQ(CallsStartingWith("noTreasure"), std::vector<std::string>{"noTreasure 7"});
    EXPECT_TRUE(CallsStartingWith("treasure").empty());
    EXPECT_EQ(Speech(), result == SSpotGetTreasure::TeamMember
                            ? std::vector<std::string>{"members cannot"}
                            : std::vector<std::string>{});
    EXPECT_EQ(queue.Contexts().size(), 2u);
    FinishSpeech();
  }

  // Lost in battle: the treasure can be tried again.
  Record::calls.clear();
  // Spot 6 was marked as found at the start of this test; this message takes the mark away again.
  Deliver<SFailedInTreasureBattle>(6);
  EXPECT_FALSE(Spots().HaveGotTreasure(6));
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"noTreasure 6"}));
}

// The requests check locally what the server would refuse: a refused request logs why, sends
// nothing (the next frame the server reads is the next accepted request) and answers false.
TEST_F(SpotMgrTest, RequestsAreCheckedBeforeTheyAreSent) {
  LoginToOnline();
  List({{3, -1}, {6, -1}}, {});

  // Battle spots.
  team->state = hub::ITeam::TeamMember;
  // Battle 51 of spot 4 allows teams, so the refusal comes from the role being a plain member and
  // not from the battle.
  EXPECT_FALSE(Spots().StartSpotBattle(4));
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error,
                    "[SpotMgr.StartSpotBattle] can not start spot battle when is team member."));
  team->state = hub::ITeam::NoTeam;
  // Spot 5 has a row without a battle and 404 has no row at all; both end in the same message.
  EXPECT_FALSE(Spots().StartSpotBattle(5));
  EXPECT_TRUE(log->Contains("[SpotMgr.StartSpotBattle] no battle in this spot, id=5"));
  EXPECT_FALSE(Spots().StartSpotBattle(404));
  EXPECT_TRUE(log->Contains("[SpotMgr.StartSpotBattle] no battle in this spot, id=404"));
  team->state = hub::ITeam::TeamLeader;
  // A leader is stopped at spot 3 because battle 50 allows no team, and at spot 10 because battle
  // 99 has no row.
  EXPECT_FALSE(Spots().StartSpotBattle(3));
  EXPECT_TRUE(log->Contains("[SpotMgr.StartSpotBattle] not allow team, id=3"));
  EXPECT_FALSE(Spots().StartSpotBattle(10));
  EXPECT_TRUE(log->Contains("[SpotMgr.StartSpotBattle] battle is not exist, id=10"));
  // Spot 4 is not in the list delivered above. A battle request goes by the table row and does not
  // ask whether the spot is known, unlike the tree battle further down.
  EXPECT_TRUE(Spots().StartSpotBattle(4));
  auto start = ExpectWhilePumping<CStartSpotBattle>();
  ASSERT_TRUE(start);
  EXPECT_EQ(start->spotCfgId, 4);
  team->state = hub::ITeam::NoTeam;
  EXPECT_TRUE(Spots().StartSpotBattle(3)) << "a player alone may fight a battle without teams";
  start = ExpectWhilePumping<CStartSpotBattle>();
  ASSERT_TRUE(start);
  EXPECT_EQ(start->spotCfgId, 3);

  // Treasure spots.
  Spots().AddSpot(1, -1);
  SSpotGetTreasure found;
  found.spotCfgId = 6;
  struct Refusal {
    int spot;
    int team;
    const char* line;
  };
  const std::vector<Refusal> refusals = {
      {404, hub::ITeam::NoTeam, "[SpotMgr.SpotGetTreasure]spot is not exist. id=404"},
      {8, hub::ITeam::NoTeam, "[SpotMgr.SpotGetTreasure]spot type is not treasure. id=8"},
      {7, hub::ITeam::NoTeam, "[SpotMgr.SpotGetTreasure]not in the same map. id=7"},
      {6, hub::ITeam::TeamMember,
       "[SpotMgr.SpotGetTreasure]only not in team or team leader can get treasure. id=6"},
  };
  // The rows follow one check after another: 404 has no row, 8 is not a treasure, 7 is a treasure
  // but on map 2 while the role is on 1, and 6 passes all of that and fails on the team state.
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.line);
    team->state = r.team;
    EXPECT_FALSE(Spots().SpotGetTreasure(r.spot));
    EXPECT_TRUE(log->Contains(engine::LogKind::Error, r.line));
  }
  team->state = hub::ITeam::TeamLeader;
  EXPECT_TRUE(Spots().SpotGetTreasure(6));
  auto treasure = ExpectWhilePumping<CSpotGetTreasure>();
  ASSERT_TRUE(treasure);
  EXPECT_EQ(treasure->spotCfgId, 6);
  // The request alone does not mark the treasure as found; the server's reply does, and from then
  // on the same request is refused.
  found.handle();
  EXPECT_FALSE(Spots().SpotGetTreasure(6));
  EXPECT_TRUE(log->Contains("[SpotMgr.SpotGetTreasure]already have got this treasure. id=6"));

  // The tree battle needs a known spot.
  EXPECT_FALSE(Spots().EnterSpotTreeBattle(5, 1, 2));
  EXPECT_TRUE(
      log->Contains(engine::LogKind::Error, "[SpotMgr.EnterSpotTreeBattle] do not have spot 5"));
  EXPECT_TRUE(Spots().EnterSpotTreeBattle(3, 40, 41));
  auto tree = ExpectWhilePumping<CSpotTreeBattle>();
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->spotCfgId, 3);
  EXPECT_EQ(tree->rootCfgId, 40);
  EXPECT_EQ(tree->childCfgId, 41);
}

// The server's spot messages reach the manager through the connection.
TEST_F(SpotMgrTest, TheServersSpotListArrivesOverTheConnection) {
  LoginToOnline();
  SSpots spots;
  spots.mapCfgId = 1;
  spots.spotCfgId2DecoId = {{1, -1}, {6, -1}};
  spots.setGotTreasureSpotCfgId = {6};
  SAddSpot add;
  add.spotCfgId = 3;
  ASSERT_TRUE(server.SendBatch({&spots, &add}));
  // Waits for both messages of the batch: two spots from the list and one added make three. Only
  // the added one raises an "add" event.
  ASSERT_TRUE(PumpUntil([&] { return Spots().GetSpotCfgIds().size() == 3; }));
  EXPECT_TRUE(Spots().HaveGotTreasure(6));
  EXPECT_EQ(CallsStartingWith("add"), std::vector<std::string>{"add 3"});
}

TEST_F(SpotMgrTest, TheGuideSpotFollowsTheRole) {
  struct Case {
    float x, z;
    int spot;
    Status status;
  };
  MoveTo(9, 10);
  List({{20, -1}, {21, -1}, {22, -1}, {23, -1}, {24, -1}, {8, -1}});
  // Membership depends on the guide sound alone. Spot 23 on map 2 and spot 24 with its unused
  // shape are in the set, although neither can guide here; spot 8 has no sound and is out.
  EXPECT_EQ(Spots().GuideSpotCfgIds(), (std::set<int>{20, 21, 22, 23, 24}));
  // The x extent chooses the spot and z gives the status. Spot 20 covers z 9 to 11, so z 5 is
  // Forward, 11.5 is Backward, and the edges 9 and 11 still count as Inward. At x 13 the role has
  // left 20, which ends at 12, and 21 takes over. Spots 23 and 24 have the lowest priority number,
  // 0, and cover x 9 too, so they would win there if map and shape were not checked.
  for (const Case& c : {// 20 and 21 both cover x 9 at the same priority: the first met (20) guides.
                        Case{9, 10, 20, Status::Inward}, Case{9, 5, 20, Status::Forward},
                        Case{9, 9, 20, Status::Inward}, Case{9, 11, 20, Status::Inward},
                        Case{9, 11.5f, 20, Status::Backward}, Case{12, 10, 20, Status::Inward},
                        Case{13, 0, 21, Status::Inward}, Case{13, -4, 21, Status::Forward},
                        Case{14, 3.5f, 21, Status::Backward}, Case{30, 0, 22, Status::Inward},
                        // Outside every extent: 23 is on another map, 24's shape never guides.
                        Case{100, 0, 0, Status::None}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
    MoveTo(c.x, c.z);
    EXPECT_EQ(Guiding(), std::make_pair(c.spot, c.status));
  }

  // An event only for a change.
  MoveTo(9, 10);
  Record::calls.clear();
  // The role moves but stays inside spot 20, so neither spot nor status changes. The move to z 5
  // keeps the spot and changes just the status, which is enough for an event.
  MoveTo(9.5f, 10.5f);
  EXPECT_TRUE(Record::calls.empty());
  MoveTo(9.5f, 5);
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"guideChanged"}));

  // A guide spot added where the role stands guides at once; the lower priority wins.
  Record::calls.clear();
  Deliver<SAddSpot>(27);
  // The role stands at x 9.5 and z 5. Spot 27 covers z -5 to 5, so its edge makes this Inward, and
  // priority 1 beats the 5 of spot 20. Once 27 is removed, 20 guides again without any movement,
  // as Forward because 5 lies below 9.
  EXPECT_EQ(Guiding(), std::make_pair(27, Status::Inward));
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"add 27", "guideChanged"}));
  Deliver<SRemoveSpot>(27);
  EXPECT_EQ(Guiding(), std::make_pair(20, Status::Forward));
  Deliver<SAddSpot>(8);  // no guide sound
  EXPECT_EQ(Spots().GuideSpotCfgIds().count(8), 0u);
}

TEST_F(SpotMgrTest, WithoutAGuidingSpotTheGestureGuideTellsLeftFromRight) {
  MoveTo(100, 0);
  List({{26, -1}});
  // A spot id of 0 with a side as status means that no spot guides by its extent and the role
  // merely stands to one side of the gesture guide: x 100 is right of -50, x -100 left of it.
  EXPECT_EQ(Guiding(), std::make_pair(0, Status::Right))
      << "the second gesture guide stands at -50";
  MoveTo(-100, 0);
  EXPECT_EQ(Guiding(), std::make_pair(0, Status::Left));
  Spots().AddGuideSpotCfgId(25);  // the first gesture guide, at 50, takes precedence
  MoveTo(40, 0);
  // At x 40 the role is right of the guide at -50 but left of the one at 50. Left shows that the
  // first guide is the one measured against, even though both are in the set.
  EXPECT_EQ(Guiding(), std::make_pair(0, Status::Left));
  MoveTo(60, 0);
  EXPECT_EQ(Guiding(), std::make_pair(0, Status::Right));

  // Emptying the guide set while no spot guided raises nothing.
  Record::calls.clear();
  List({});
  EXPECT_EQ(Guiding(), std::make_pair(0, Status::None));
  EXPECT_EQ(CallsStartingWith("guide"), std::vector<std::string>{});

  // Neither gesture guide in the set: none.
  List({{22, -1}});
  // The role still stands at x 60, outside the 29 to 31 of spot 22.
  EXPECT_EQ(Guiding(), std::make_pair(0, Status::None));
  // Emptying it after a spot guided is announced.
  MoveTo(30, 0);
  Record::calls.clear();
  Spots().RemoveGuideSpotCfgId(22);
  EXPECT_EQ(Guiding(), std::make_pair(0, Status::None));
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"guideChanged"}));
}

TEST_F(SpotMgrTest, ASchoolTransferExchangesOneSpotForAnother) {
  List({{1, -1}, {3, -1}});
  MapMgr::Instance().MapCfgId = 1;
  Record::calls.clear();
  // The old spot must be known for the exchange to take place; otherwise the new spot 2 is not
  // added either.
  Spots().TranMenpai(404, 2);  // not known: nothing
  EXPECT_TRUE(Record::calls.empty());
  Spots().TranMenpai(1, 2);
  EXPECT_EQ(Record::calls, (std::vector<std::string>{"remove 1", "add 2"}));
  EXPECT_EQ(Spots().GetSpotCfgIds(), (std::set<int>{2, 3}));
  {
    // Spot 2 is a mute teleport, so the index shows it only to a role with a faction. Spot 1 has
    // left the index together with the known spots.
    testsupport::FakeProvider<hub::IFaction, Faction> faction;
    faction->id = 1;
    EXPECT_EQ(Spots().GetTeleportSpots(1), (std::set<int>{2}));
  }
  // On another map than the current one the scene is left alone.
  MapMgr::Instance().MapCfgId = 2;
  Record::calls.clear();
  // The known spots are exchanged all the same, 3 for 4; just the remove and add events are held
  // back.
  Spots().TranMenpai(3, 4);
  EXPECT_TRUE(Record::calls.empty());
  EXPECT_EQ(Spots().GetSpotCfgIds(), (std::set<int>{2, 4}));
}

TEST_F(SpotMgrTest, ANewRoleKnowsNoSpotOfThePreviousOne) {
  MoveTo(9, 10);
  // Fills the pieces of role state one after another: known spots, a guiding spot, a found
  // treasure and a teleport on map 2. The check on spot 20 makes sure there is a guide to clear,
  // so that the None below means something.
  List({{1, -1}, {20, -1}}, {6});
  STeleportSpots teleports;
  teleports.setSpotCfgId = {9};
  teleports.handle();
  ASSERT_EQ(Guiding().first, 20);
  world::ClearRoleState();
  EXPECT_TRUE(Spots().GetSpotCfgIds().empty());
  EXPECT_FALSE(Spots().HaveGotTreasure(6));
  EXPECT_EQ(Spots().GetTeleportSpots(2), std::nullopt);
  EXPECT_TRUE(Spots().GuideSpotCfgIds().empty());
  EXPECT_EQ(Guiding(), std::make_pair(0, Status::None));
  EXPECT_TRUE(Spots().IsMuteTeleportSpot(2)) << "the constants' spots stay";
}

}  // namespace

}  // namespace spot_mgr_test
}  // namespace roletest
