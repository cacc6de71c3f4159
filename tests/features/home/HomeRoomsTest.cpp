// The main room and the rooms on table fixtures, a fake clock and fake team, battle and role:
// each request's checks (check -> log line, nothing sent), the deadline of an upgrade reply,
// the gold that finishes it (one 64-bit price, at least 1), replies that fail leaving the
// state, the rooms a new level opens, a room upgrade opening its position and refitting the
// store, entering by map type, and the room lists.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/TableWriter.h"
#include "config/HomeTables.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "engine/Log.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomeTestEnv.h"
#include "hub/IBattle.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/SentRequests.h"

namespace home_rooms_test {

namespace {

using namespace home::msg;
using home::HomeEvent;
using home::HomeMgr;
using tools::TableWriter;

// One object answers for all three interfaces. Its defaults let requests through: no team, no
// battle, 1000 gold and a map of type Normal. A test therefore changes only the field it is about.
struct Fakes : hub::ITeam, hub::IBattle, hub::IRole {
  int team = NoTeam;
  bool battle = false;
  int gold = 1000;
  int map = 1;
  int GetTeamState() override { return team; }
  bool InBattle() override { return battle; }
  int Gold() override { return gold; }
  int MapCfgId() override { return map; }
};

class HomeRoomsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    TimeUtil::Reset();
    fakes_ = std::make_shared<Fakes>();
    // The three providers share one object, so a field changed through fakes_ is what the manager
    // sees at its next question.
    team_.emplace(testsupport::kUse, fakes_);
    battle_.emplace(testsupport::kUse, fakes_);
    role_.emplace(testsupport::kUse, fakes_);
    std::vector<cfg::MainRoomUpgradeCfg> mains;
    // Each tuple is level, time, gold and whether the level opens a room. A main room upgrading
    // from level N is priced by row N + 1: row 2 costs 900 / 300 = 3 gold a second, row 3 costs
    // 3600 / 7200 = 0.5.
    for (auto [level, time, gold, opens] : {std::tuple{1, 100, 100, false},
                                            {2, 300, 900, true},
                                            {3, 7200, 3600, false},
                                            {4, 10, 10, true}}) {
      cfg::MainRoomUpgradeCfg m;
      m.level = level;
      m.costTime = time;
      m.costGold = gold;
      // An upgrade costs 50 of resource 0 and 1 of resource 3. The store below holds 100 and 1, so
      // resource 3 is covered with nothing to spare.
      m.listCostResAmount = {cfg::HomeResAmount{0, 50}, cfg::HomeResAmount{3, 1}};
      if (opens) m.listOpenRoomCfgId = {102};
      mains.push_back(m);
    }
    cfg::MainRoomUpgradeCfg::Load(TableWriter::Write(mains));
    cfg::RoomCfg room;
    room.id = 101;
    room.roomType = 3;
    // Room 101 produces resource 0, which is why its own store size counts toward the home store
    // of resource 0.
    room.produceResType = 0;
    cfg::RoomCfg::Load(TableWriter::Write(std::vector{room}));
    std::vector<cfg::RoomUpgradeCfg> ups;
    // Room type 3 has only two levels, so level 2 is its highest. The step between them raises the
    // store from 500 to 800.
    for (auto [id, level, store] : {std::tuple{1, 1, 500}, {2, 2, 800}}) {
      cfg::RoomUpgradeCfg u;
      u.id = id;
      u.roomType = 3;
      u.level = level;
      u.storeAmount = store;
      u.listCostResAmount = {cfg::HomeResAmount{0, 60}};
      ups.push_back(u);
    }
    cfg::RoomUpgradeCfg::Load(TableWriter::Write(ups));
    std::vector<cfg::MapCfg> maps;
    for (auto [id, type] : {std::pair{1, cfg::MapType::Normal},
                            {2, cfg::MapType::Room},
                            {3, cfg::MapType::MainRoom}}) {
      cfg::MapCfg m;
      m.id = id;
      m.type = type;
      maps.push_back(m);
    }
    cfg::MapCfg::Load(TableWriter::Write(maps));
    HomeMgr::Reset();
    Mgr().process();
    SHome home;
    home.mainRoomInfo.level = 2;
    // The values are resource type, maximum and current amount: resource 0 has 100 of at most
    // 1000, resource 3 has 1 of at most 10.
    home.mainRoomInfo.setRes = {HomeStoreInfo{0, 1000, 100}, HomeStoreInfo{3, 10, 1}};
    RoomInfo r;
    r.roomCfgId = 101;
    r.roomType = 3;
    r.level = 1;
    r.roomDesignInfo.instanceId = 7;
    r.roomDesignInfo.roomDesignCfgId = 61;
    // This matches the store amount of the level 1 row, so the first upgrade has a true old size
    // to measure the growth from.
    r.roomStoreInfo.max = 500;
    home.setRoomInfos = {r};
    Mgr().OnSHome(home);
    // Lines logged during the setup are dropped, so that Lines() returns only what the test itself
    // caused.
    log_.Clear();
  }
  void TearDown() override {
    // The manager is reset while the fakes still stand, and only then are the providers taken
    // away.
    HomeMgr::Reset();
    HomeEvent::Reset();
    TimeUtil::Reset();
    role_.reset();
    battle_.reset();
    team_.reset();
    PanelTest::TearDown();
  }
  HomeMgr& Mgr() { return HomeMgr::Instance(); }
  std::vector<std::string> Lines() { return hometest::TakeLines(log_); }
  // Feeds a reply for level 2 with the seconds still to run. The manager turns that span into a
  // deadline on the clock.
  void Upgrade(int left) {
    SUpgradeMainRoom reply;
    reply.level = 2;
    reply.upgradeLeftTime = left;
    Mgr().OnSUpgradeMainRoom(reply);
  }

  std::shared_ptr<Fakes> fakes_;
  std::optional<testsupport::FakeProvider<hub::ITeam, Fakes>> team_;
  std::optional<testsupport::FakeProvider<hub::IBattle, Fakes>> battle_;
  std::optional<testsupport::FakeProvider<hub::IRole, Fakes>> role_;
  engine::LogRecorder log_;
};

TEST_F(HomeRoomsTest, EachRefusedRequestLogsItsCheckAndSendsNothing) {
  // A case puts the state in place, makes one request and names the single log line expected from
  // it.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<bool()> request;
    std::string line;
  };
  // MainRoom() gives only a const view. The cast reaches the manager's own record, so writes
  // through it change the state the checks read.
  auto& main = *const_cast<MainRoomInfo*>(Mgr().MainRoom());
  // The cases share one manager and run in order, and nothing is restored between them. That pins
  // the order of the checks too: the running upgrade is reported while resource 3 is still at 0,
  // and the missing design while room 101 is still at its highest level and short of resources.
  // Moving or inserting a case changes what the later ones start from.
  const std::vector<Case> cases = {
      {"upgrade: another level", [] {}, [&] { return Mgr().OnCUpgradeMainRoom(1); },
       "[HomeMgr.OnCUpgradeMainRoom] no exist this level=1"},
      {"upgrade: no store of a cost", [&] { Mgr().UpdateHomeStoreInfo(3).cur = 0; },
       [&] { return Mgr().OnCUpgradeMainRoom(2); },
       "[HomeMgr.OnCUpgradeMainRoom] homeRes is not enough "},
      {"upgrade: running", [&] { main.isUpgrading = true; },
       [&] { return Mgr().OnCUpgradeMainRoom(2); },
       "[HomeMgr.OnCUpgradeMainRoom] MainRoom.isUpgrading is true"},
      {"upgrade: highest level", [&] { main.isUpgrading = false, main.level = 4; },
       [&] { return Mgr().OnCUpgradeMainRoom(4); }, "[HomeMgr.OnCUpgradeMainRoom] is max level=4"},
      {"kill: short of gold",
       [&] {
         // Level 1 makes the level 2 row the one that prices the finish. No upgrade time is left,
         // so the price is the minimum of 1, and 0 gold falls short of it.
         main.level = 1;
         fakes_->gold = 0;
       },
       [&] { return Mgr().OnCUpgradeMainRoomKillCD(1); },
       "[HomeMgr.OnCUpgradeMainRoomKillCD] not have gold, gold=1"},
      {"room: none", [] {}, [&] { return Mgr().UpgradeRoom(9); },
       "[HomeMgr.UpgradeRoom] no exist this roomCfgId=9"},
      {"room: short", [&] { Mgr().UpdateHomeStoreInfo(0).cur = 59; },
       [&] { return Mgr().UpgradeRoom(101); }, "[HomeMgr.UpgradeRoom] upgrade res not enough"},
      {"room: highest", [&] { Mgr().GetRoomInfo(101)->level = 2; },
       [&] { return Mgr().UpgradeRoom(101); },
       "[HomeMgr.UpgradeRoom] this roomCfgId=101 in max level"},
      {"room: no design", [&] { Mgr().GetRoomInfo(101)->roomDesignInfo.roomDesignCfgId = 0; },
       [&] { return Mgr().UpgradeRoom(101); },
       "[HomeMgr.UpgradeRoom] this roomCfgId=101not have design"},
      {"main room: in a team", [&] { fakes_->team = hub::ITeam::TeamMember; },
       [&] { return Mgr().OnCEnterMainRoom(); }, "[HomeMgr.OnCEnterMainRoom] TeamState is InTeam"},
      {"room: in a team", [] {}, [&] { return Mgr().OnCEnterRoom(101); },
       "[HomeMgr.OnCEnterRoom] TeamState is not  NotInTeam"},
      {"main room: on the main room's map",
       [&] {
         // The team left by the two cases before has to be cleared, or the team check would answer
         // before the map check.
         fakes_->team = hub::ITeam::NoTeam;
         fakes_->map = 3;
       },
       [&] { return Mgr().OnCEnterMainRoom(); },
       "[HomeMgr.OnCEnterMainRoom] MapType is not Normal"},
      {"main room: in battle",
       [&] {
         // Map 2 is a room's map, which is allowed, so the request gets as far as the battle
         // check. The battle then stays on for the last case, which still reports the missing
         // room.
         fakes_->map = 2;
         fakes_->battle = true;
       },
       [&] { return Mgr().OnCEnterMainRoom(); }, "[HomeMgr.OnCEnterMainRoom] is InBattle"},
      {"room: not the player's", [] {}, [&] { return Mgr().OnCEnterRoom(9); },
       "[HomeMgr.OnCEnterRoom] not have roomCfgId=9"},
  };
  for (const Case& c : cases) {
    c.arrange();
    EXPECT_FALSE(c.request()) << c.name;
    // Lines() also empties the recorder, so each case must have logged exactly its own line and
    // nothing else.
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line}) << c.name;
    EXPECT_TRUE(testsupport::NothingSent()) << c.name;
  }
  // The map is still 2 here, so the entry that now succeeds also shows that a room's map is
  // accepted.
  fakes_->battle = false;
  EXPECT_TRUE(Mgr().OnCEnterMainRoom()) << "a room's map is no bar";
  EXPECT_TRUE(testsupport::TakeSent<CEnterMainRoom>());
  // Room 101 lost its design in an earlier case, and entering works all the same: only upgrading
  // asks for one.
  EXPECT_TRUE(Mgr().OnCEnterRoom(101));
  EXPECT_EQ(testsupport::TakeSent<CEnterRoom>()->roomCfgId, 101);
}

TEST_F(HomeRoomsTest, AnUpgradeReplySetsTheDeadlineAndTheGoldFinishesIt) {
  // The argument is the level the main room has now, not the one it is to reach; another level is
  // refused.
  EXPECT_TRUE(Mgr().OnCUpgradeMainRoom(2));
  EXPECT_EQ(testsupport::TakeSent<CUpgradeMainRoom>()->curLevel, 2);
  // The fraction of the clock is dropped: 100.9 with 5 seconds left gives the deadline 105, not
  // 106.
  Clock().SetReal(100.9);
  Upgrade(5);
  EXPECT_TRUE(Mgr().MainRoom()->isUpgrading);
  // In the reply upgradeLeftTime is a span of seconds, but in the manager's record it is a moment
  // on the clock. The values written below are therefore deadlines: 800 at clock 200 means 600
  // seconds left.
  EXPECT_EQ(Mgr().MainRoom()->upgradeLeftTime, 105);
  // A nonzero id means the countdown is running; it goes back to 0 once the upgrade is finished.
  EXPECT_NE(Mgr().cutDownTimeId(), 0);
  auto& main = *const_cast<MainRoomInfo*>(Mgr().MainRoom());
  Clock().SetReal(200);
  EXPECT_EQ(Mgr().KillCDGold(), 1) << "past the deadline";
  // The next level's row: costTime 7200, costGold 3600: 600 s left cost 300 (half a gold a
  // second still costs).
  main.upgradeLeftTime = 800;
  EXPECT_EQ(Mgr().KillCDGold(), 300);
  // With the row of level 2 next (costTime 300, costGold 900) and 90 s left: 270.
  main.level = 1;
  main.upgradeLeftTime = 290;
  EXPECT_EQ(Mgr().KillCDGold(), 270);
  // The gold must cover the price, and exactly the price is enough: 269 is refused and 270 passes.
  fakes_->gold = 269;
  EXPECT_FALSE(Mgr().OnCUpgradeMainRoomKillCD(1));
  fakes_->gold = 270;
  EXPECT_TRUE(Mgr().OnCUpgradeMainRoomKillCD(1));
  EXPECT_TRUE(testsupport::TakeSent<CUpgradeMainRoomKillCD>());

  std::vector<int> golds;
  // Listeners hear refusals as well as successes, so they have to look at the result themselves.
  // The refusal below carries the default gold of 0, hence the expected 0 and 270.
  const auto token = HomeEvent::OnUpgradeMainRoomKillCD.Add(
      [&](const SUpgradeMainRoomKillCD& m) { golds.push_back(m.gold); });
  SUpgradeMainRoomKillCD refused;
  refused.result = SUpgradeMainRoomKillCD::ShortOfGold;
  refused.level = 2;
  Mgr().OnSUpgradeMainRoomKillCD(refused);
  EXPECT_EQ(Mgr().MainRoom()->level, 1) << "a refusal changes nothing";
  EXPECT_TRUE(Mgr().MainRoom()->isUpgrading);
  SUpgradeMainRoomKillCD done;
  // The result is left at its default, which counts as success.
  done.level = 2;
  done.gold = 270;
  RoomInfo opened;
  opened.roomCfgId = 102;
  done.setNewRoomInfos = {opened};
  // A success does everything in one step: it takes the level, ends the upgrade, clears the
  // deadline and the countdown, and adds the rooms opened.
  Mgr().OnSUpgradeMainRoomKillCD(done);
  HomeEvent::OnUpgradeMainRoomKillCD.Remove(token);
  EXPECT_EQ(golds, (std::vector<int>{0, 270}));
  EXPECT_FALSE(Mgr().MainRoom()->isUpgrading);
  EXPECT_EQ(Mgr().MainRoom()->upgradeLeftTime, 0);
  EXPECT_EQ(Mgr().cutDownTimeId(), 0);
  EXPECT_EQ(Mgr().GetRoomList(), (std::vector<int>{101, 102}));
}

TEST_F(HomeRoomsTest, TheCompletionRaisesTheLevelAndAddsTheRooms) {
  Upgrade(5);
  SMainRoomUpgradeComplete done;
  done.newLevel = 3;
  RoomInfo a;
  a.roomCfgId = 107;
  RoomInfo b;
  b.roomCfgId = 103;
  // The rooms come as 107 and 103, while the list is expected as 101, 103, 107: its order is by
  // id, not by arrival.
  done.setNewRoomInfos = {a, b};
  Mgr().OnSMainRoomUpgradeComplete(done);
  EXPECT_EQ(Mgr().MainRoom()->level, 3);
  EXPECT_FALSE(Mgr().MainRoom()->isUpgrading);
  EXPECT_EQ(Mgr().GetRoomList(), (std::vector<int>{101, 103, 107}));
  // The search starts above the current level: from 3 the next row that opens a room is 4, and
  // level 2, already passed, is not named again. At level 4 no such row is left and the answer is
  // 0.
  EXPECT_EQ(Mgr().GetOpenNewRoomLevel(), 4);
  const_cast<MainRoomInfo*>(Mgr().MainRoom())->level = 4;
  EXPECT_EQ(Mgr().GetOpenNewRoomLevel(), 0);
}

TEST_F(HomeRoomsTest, ARoomUpgradeOpensItsPositionAndRefitsTheStore) {
  // Exactly the cost of 60 is enough; the refusal cases use 59.
  Mgr().UpdateHomeStoreInfo(0).cur = 60;
  EXPECT_TRUE(Mgr().UpgradeRoom(101));
  EXPECT_EQ(testsupport::TakeSent<CUpgradeRoom>()->curLevel, 1);
  std::vector<int> results;
  const auto token =
      HomeEvent::OnUpgradeRoom.Add([&](const SUpgradeRoom& m) { results.push_back(m.result); });
  SUpgradeRoom refused;
  // The refusal still carries level 2, so this shows that the result is looked at before the level
  // is taken.
  refused.result = SUpgradeRoom::ShortOfRes;
  refused.roomCfgId = 101;
  refused.level = 2;
  Mgr().OnSUpgradeRoom(refused);
  EXPECT_EQ(Mgr().GetRoomInfo(101)->level, 1);
  SUpgradeRoom none;
  none.roomCfgId = 101;
  none.level = 2;
  none.openPos = -1;
  Mgr().OnSUpgradeRoom(none);
  EXPECT_TRUE(Mgr().GetRoomInfo(101)->mapDecoPos2DecoInfo.empty())
      << "a negative position opens none";
  EXPECT_EQ(Mgr().GetRoomInfo(101)->roomStoreInfo.max, 800);
  EXPECT_EQ(Mgr().GetHomeStoreInfo(0)->max, 1300) << "the home store grew by 800 - 500";
  // The same success is sent again, this time with a position to open. The store grows by the
  // difference between the new and the old room size, here 800 - 800 = 0, so a repeated reply
  // cannot inflate the home store.
  SUpgradeRoom open = none;
  open.openPos = 2;
  Mgr().OnSUpgradeRoom(open);
  HomeEvent::OnUpgradeRoom.Remove(token);
  EXPECT_EQ(Mgr().GetRoomInfo(101)->mapDecoPos2DecoInfo.count(2), 1u);
  EXPECT_EQ(Mgr().GetHomeStoreInfo(0)->max, 1300) << "the same level refits to the same size";
  // The refusal, with code 1, reached the listener too, although it left the room unchanged.
  EXPECT_EQ(results, (std::vector<int>{1, 0, 0}));
}

TEST_F(HomeRoomsTest, ASuccessForARoomTheHomeLacksIsLoggedAndStillAnswered) {
  std::vector<std::string> heard;
  const auto t1 = HomeEvent::OnUpgradeRoom.Add(
      [&](const SUpgradeRoom& m) { heard.push_back("upgrade " + std::to_string(m.result)); });
  const auto t2 = HomeEvent::OnEquipRoomDesign.Add(
      [&](const SEquipRoomDesign& m) { heard.push_back("equip " + std::to_string(m.result)); });
  const auto t3 = HomeEvent::OnChangeRoomDesign.Add(
      [&](const SChangeRoomDesign& m) { heard.push_back("change " + std::to_string(m.result)); });
  SUpdateRoomStoreInfo store;
  // All four messages name a room the home does not have, and their results keep the default,
  // success. The store update has no listener here and shows only in the log.
  store.roomCfgId = 999;
  SUpgradeRoom upgrade;
  upgrade.roomCfgId = 999;
  upgrade.level = 2;
  SEquipRoomDesign equip;
  equip.roomCfgId = 999;
  SChangeRoomDesign change;
  change.roomCfgId = 999;
  // The order of these calls fixes the order of both lists expected below.
  Mgr().OnSUpdateRoomStoreInfo(store);
  Mgr().OnSUpgradeRoom(upgrade);
  Mgr().OnSEquipRoomDesign(equip);
  Mgr().OnSChangeRoomDesign(change);
  HomeEvent::OnUpgradeRoom.Remove(t1);
  HomeEvent::OnEquipRoomDesign.Remove(t2);
  HomeEvent::OnChangeRoomDesign.Remove(t3);
  EXPECT_EQ(heard, (std::vector<std::string>{"upgrade 0", "equip 0", "change 0"}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[HomeMgr.OnSUpdateRoomStoreInfo] no roomCfgId=999",
                                               "[HomeMgr.OnSUpgradeRoom] no roomCfgId=999",
                                               "[HomeMgr.OnSEquipRoomDesign] no roomCfgId=999",
                                               "[HomeMgr.OnSChangeRoomDesign] no roomCfgId=999"}));
}

}  // namespace

}  // namespace home_rooms_test
