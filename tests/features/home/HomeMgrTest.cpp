// The home manager's core on table fixtures and a fake clock: the indexes (a map named twice,
// a repeated decoration gain logged and skipped, highest levels whatever the row order), the
// room maps, the snapshot (bonus sums rebuilt, never doubled; one event countdown; at most one
// upgrade countdown, deadline from the real time truncated, completion asked once), the bag of
// designs replaced whole and the stores, the production and event countdowns.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/TableWriter.h"
#include "config/HomeTables.h"
#include "engine/Log.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeModule.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomeProvider.h"
#include "hub/IHome.h"
#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "net/OnlineMsg.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"

namespace home_mgr_test {

namespace {

using namespace home::msg;
using home::HomeMgr;
using tools::TableWriter;

cfg::RoomCfg Room(int id, int roomType, int mapCfgId) {
  cfg::RoomCfg r;
  r.id = id;
  r.roomType = roomType;
  r.mapCfgId = mapCfgId;
  return r;
}

// The buddies are given as text, the way the table holds them, so that the manager's parsing of
// the list is exercised too.
cfg::DecoGainUpgradeCfg Gain(int id, int deco, int level, const std::string& buddies, int type,
                             int value) {
  cfg::DecoGainUpgradeCfg g;
  g.id = id;
  g.decoCfgId = deco;
  g.level = level;
  g.buddyCfgIdString = buddies;
  g.buddyPropType = type;
  g.buddyPropValue = value;
  return g;
}

DecoInfo Deco(int id, int level) {
  return DecoInfo{id, level, 1};
}

// The fixture loads small tables with rows out of order and with repeats, and drives time by hand
// through now_.
class HomeMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    TimeUtil::Reset();
    // The clock function holds a pointer to this fixture, so TearDown resets TimeUtil before the
    // fixture is destroyed.
    TimeUtil::SetClock([this] { return now_; });
    // Rooms 102 and 103 name the same map, 5002, to show which of the two a lookup returns.
    cfg::RoomCfg::Load(TableWriter::Write(
        std::vector{Room(101, 3, 5001), Room(102, 4, 5002), Room(103, 5, 5002)}));
    cfg::HomeConstCfg consts;
    consts.id = 1;
    consts.mainRoomMapCfgId = 5000;
    consts.buddyEventMaxNumber = 3;
    cfg::HomeConstCfg other = consts;
    other.id = 2;
    other.mainRoomMapCfgId = 6000;
    cfg::HomeConstCfg::Load(TableWriter::Write(std::vector{consts, other}));
    std::vector<cfg::RoomUpgradeCfg> ups;
    // The levels of type 3 come as 2, 5, 1. Taking the last row as the highest would give 1, and
    // levels 3 and 4 are missing so that a lookup in the gap can be tried.
    for (auto [id, type, level] : {std::tuple{1, 3, 2}, {2, 3, 5}, {3, 3, 1}, {4, 4, 1}}) {
      cfg::RoomUpgradeCfg u;
      u.id = id;
      u.roomType = type;
      u.level = level;
      ups.push_back(u);
    }
    cfg::RoomUpgradeCfg::Load(TableWriter::Write(ups));
    std::vector<cfg::DecoUpgradeCfg> decos;
    // Type 24 with quality 1 lists level 3 before level 1, again so that the highest level cannot
    // be read off the last row.
    for (auto [id, type, quality, level] :
         {std::tuple{1, 24, 1, 3}, {2, 24, 1, 1}, {3, 24, 2, 2}, {4, 43, 1, 1}}) {
      cfg::DecoUpgradeCfg d;
      d.id = id;
      d.decoType = type;
      d.decoQuality = quality;
      d.level = level;
      decos.push_back(d);
    }
    cfg::DecoUpgradeCfg::Load(TableWriter::Write(decos));
    // Rows 1 and 3 both describe decoration 12 at level 1, with 10 and 99. The values differ so
    // that the sums reveal which row was kept. The second row's list has a space after one comma
    // and none after the other.
    cfg::DecoGainUpgradeCfg::Load(TableWriter::Write(
        std::vector{Gain(1, 12, 1, "40", 2, 10), Gain(2, 12, 2, "40, 41,42", 2, 25),
                    Gain(3, 12, 1, "40", 2, 99), Gain(4, 30, 1, "40", 3, 7)}));
    HomeMgr::Reset();
    Mgr().Init();
    // Messages from building the indexes are dropped, so a test sees just the lines it causes
    // itself.
    log_.Clear();
  }
  void TearDown() override {
    HomeMgr::Reset();
    TimeUtil::Reset();
    PanelTest::TearDown();
  }
  HomeMgr& Mgr() { return HomeMgr::Instance(); }
  // One second of the frame clock and the timers' pass.
  void Tick() {
    // The clock moves before the update, so the timers see the new second in this same call.
    now_ += 1;
    TimeUtil::Update();
  }
  // Builds a home with rooms 101 and 102. Every call returns a new object, so a test can alter one
  // snapshot without touching another.
  std::shared_ptr<SHome> Snapshot(bool upgrading, int leftTime) {
    auto home = std::make_shared<SHome>();
    home->mainRoomInfo.level = 2;
    home->mainRoomInfo.isUpgrading = upgrading;
    home->mainRoomInfo.upgradeLeftTime = leftTime;
    home->mainRoomInfo.setRes = {HomeStoreInfo{0, 1000, 50}, HomeStoreInfo{2, 500, 5}};
    RoomInfo a;
    a.roomCfgId = 101;
    a.level = 1;
    // Position 3 is open but holds no decoration, and must add nothing to the sums.
    a.mapDecoPos2DecoInfo = {{1, Deco(12, 2)}, {2, Deco(30, 1)}, {3, Deco(0, 0)}};
    // The event has 2 seconds left, the same as the production in room 102, so both countdowns can
    // be followed over the same ticks.
    a.decoEventInfolist = {DecoEventInfo{5, 40, 0, 60, 2, false}};
    RoomInfo b;
    b.roomCfgId = 102;
    // Level 9 of decoration 12 has no gain row; it stands for a level that the table does not
    // know.
    b.mapDecoPos2DecoInfo = {{1, Deco(12, 1)}, {2, Deco(12, 9)}};
    b.produceStateInfo.isProducing = true;
    b.produceStateInfo.leftTime = 2;
    home->setRoomInfos = {a, b};
    return home;
  }

  double now_ = 0;
  engine::LogRecorder log_;
};

// The requests that await no reply are seen where they arrive: at the scripted server.
class HomeFramesTest : public HomeMgrTest {
 protected:
  void SetUp() override {
    HomeMgrTest::SetUp();
    // The home messages are registered before the client connects to the scripted server.
    online::AllMsgs::AddFamily(&home::RegisterMessages);
    online::AllMsgs::Reset();
    OnlineMgr::Reset();
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Init();
    mgr.Connect(server_.Host(), server_.Port());
    // A failed assertion in SetUp makes the test framework skip the test body, so no test runs
    // without a connection. Expecting the login here gets it out of the way before a test looks
    // for home frames.
    ASSERT_TRUE(server_.AcceptClient());
    ASSERT_TRUE(server_.Expect<online::msg::CLoginNew>());
  }
  // The home frames the client sent before now, in order.
  std::vector<std::int32_t> SentTypes() {
    // Reading uses the frames up, so a second call reports just what was sent since the first. The
    // loops and the "reported once" checks rely on this.
    return testsupport::TypesOf(testsupport::FramesBefore(server_, CDecoAddition{}, 0x3a));
  }

  testsupport::ScriptedGameServer server_;
};

TEST_F(HomeMgrTest, TheIndexesFollowTheTables) {
  // Processing the same tables again rebuilds the indexes and logs one line, for row 3, whose
  // decoration and level are already taken by row 1.
  Mgr().process();
  EXPECT_EQ(
      testsupport::TakeErrors(log_),
      std::vector<std::string>{
          "[HomeMgr.process] DecoGainUpgradeCfg one cfg exist same level decoGainUpgradeCfg=3"});
  EXPECT_TRUE(Mgr().IsRoomMap(5001));
  // The main room's map is kept apart from the maps of the ordinary rooms.
  EXPECT_FALSE(Mgr().IsRoomMap(5000));
  EXPECT_EQ(Mgr().GetRoomCfgIdByMapCfgId(5001), 101);
  EXPECT_EQ(Mgr().GetRoomCfgIdByMapCfgId(5002), 103) << "the later row names the map";
  // An unknown map gives -1, while the level and row lookups below give 0 when nothing fits.
  EXPECT_EQ(Mgr().GetRoomCfgIdByMapCfgId(4999), -1);
  EXPECT_TRUE(Mgr().IsMainRoomMap(5000)) << "the first constants row counts";
  EXPECT_FALSE(Mgr().IsMainRoomMap(6000));
  EXPECT_EQ(Mgr().GetRoomUpgradeMaxLevel(3), 5);
  EXPECT_EQ(Mgr().GetRoomUpgradeMaxLevel(9), 0);
  // The result is the id of the row, here 3 for type 3 at level 1, and not a level. Level 4 has no
  // row and gives 0, although level 5 exists.
  EXPECT_EQ(Mgr().GetRoomUpgradeCfgId(3, 1), 3);
  EXPECT_EQ(Mgr().GetRoomUpgradeCfgId(3, 4), 0);
  EXPECT_EQ(Mgr().GetDecoUpgradeMaxLevel(24, 1), 3);
  EXPECT_EQ(Mgr().GetDecoUpgradeMaxLevel(24, 3), 0);
  EXPECT_EQ(Mgr().GetDecoUpgradeCfgId(24, 2, 2), 3);
  EXPECT_EQ(Mgr().GetDecoUpgradeCfgId(43, 1, 2), 0);
}

TEST_F(HomeMgrTest, TheHubAnswersTheRoomMapsAndTheSceneOfAMissingRoomIsLogged) {
  home::HomeProvider::Install();
  EXPECT_TRUE(hub::Home().IsRoomMap(5001));
  EXPECT_EQ(hub::Home().GetRoomCfgIdByMapCfgId(5001), 101);
  // Room 101 is in the room table, but that is not enough: the scene needs the room from the
  // snapshot.
  hub::Home().InitRoomScene(101);
  EXPECT_EQ(testsupport::TakeErrors(log_).size(), 1u) << "before the snapshot no room is held";
  Mgr().OnSHome(*Snapshot(false, 0));
  hub::Home().InitRoomScene(101);
  EXPECT_TRUE(testsupport::TakeErrors(log_).empty());
  // Room 103 is configured but absent from the snapshot, so it is still logged after the snapshot
  // has arrived.
  hub::Home().InitRoomScene(103);
  EXPECT_EQ(
      testsupport::TakeErrors(log_),
      std::vector<std::string>{"[HomeMgr.InitRoomScene] roomInfo is not exist, roomCfgId=103"});
}

TEST_F(HomeMgrTest, TheSnapshotSumsTheBuddyBonusesOnceAndASecondOneReplacesIt) {
  // The same snapshot is applied twice. Sums added onto the old ones would give 70 for buddy 40 in
  // the second round instead of 35.
  for (int round = 0; round < 2; ++round) {
    Mgr().OnSHome(*Snapshot(false, 0));
    const auto& sums = Mgr().BuddyPropSums();
    // Room 101: deco 12 level 2 (three buddies, 25) and 30 level 1; room 102: 12 level 1 (10)
    // and 12 level 9 (no row: nothing).
    EXPECT_EQ(sums.at(40).at(2), 35) << round;
    // Buddies 41 and 42 are named in the level 2 row alone, so they miss the 10 that buddy 40 gets
    // from room 102.
    EXPECT_EQ(sums.at(41).at(2), 25) << round;
    EXPECT_EQ(sums.at(42).at(2), 25) << round;
    // Property 3 is summed apart from property 2, so the 7 from decoration 30 does not join the
    // 35.
    EXPECT_EQ(sums.at(40).at(3), 7) << round;
    EXPECT_EQ(Mgr().RoomInfos().size(), 2u);
    EXPECT_EQ(Mgr().GetHomeStoreInfo(2)->cur, 5);
    EXPECT_EQ(Mgr().GetHomeStoreInfo(1), nullptr);
  }
  // There are still two timers after two snapshots, so the second snapshot replaced the countdowns
  // of the first.
  EXPECT_EQ(TimeUtil::Count(), 2u) << "the production and one event countdown";
  EXPECT_EQ(Mgr().cutDownTimeId(), 0) << "an idle main room runs no upgrade countdown";
}

TEST_F(HomeFramesTest, AnUpgradingSnapshotSetsTheDeadlineAndAsksForTheCompletionOnce) {
  auto home = Snapshot(true, 120);
  // The test ticks three times, and an event with 2 seconds left would send its own request on the
  // third. Without this line the list of sent types would hold more than the completion request.
  home->setRoomInfos[0].decoEventInfolist.clear();
  // The real time has to be set before the snapshot, because the deadline is worked out on
  // arrival: 1000.7 + 120 is 1120.7, kept as 1120.
  Clock().SetReal(1000.7);
  Mgr().OnSHome(*Snapshot(true, 120));
  EXPECT_EQ(Mgr().MainRoom()->upgradeLeftTime, 1120);
  const int first = Mgr().cutDownTimeId();
  Mgr().OnSHome(*home);
  // A new id shows that the second snapshot started a countdown of its own, and the count below
  // shows that the first one was ended.
  EXPECT_NE(Mgr().cutDownTimeId(), first);
  EXPECT_EQ(TimeUtil::Count(), 3u) << "production, events and one upgrade countdown";
  // A tenth of a second before the deadline nothing is sent; at exactly 1120 the request goes out.
  Clock().SetReal(1119.9);
  Tick();
  EXPECT_TRUE(SentTypes().empty());
  Clock().SetReal(1120.0);
  Tick();
  Tick();
  EXPECT_EQ(SentTypes(), (std::vector<std::int32_t>{CIsMainRoomUpgradeComplete::TYPE}))
      << "asked once: the countdown ended with its request";
  // The upgrade countdown has ended, and the production and event countdowns go on.
  EXPECT_EQ(TimeUtil::Count(), 2u);
}

TEST_F(HomeFramesTest, TheUpgradesDeadlineHoldsAtTheEndsOfItsRange) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    const char* what;
    double told;        // real time of the snapshot
    std::int32_t left;  // its seconds left
    std::int32_t kept;  // the deadline kept
    bool asks;          // the completion is asked for at 4 s of real time
  };
  // The deadline is the real time plus the seconds left. 3 + kMax does not fit in 32 bits and is
  // held at kMax, while 3 + (kMax - 3) just fits. In the last case 3 + 1 gives 4, which is reached
  // at exactly 4.
  const std::vector<Case> cases = {
      {"a deadline past the range holds at its end", 3, kMax, kMax, false},
      {"the last deadline in range", 3, kMax - 3, kMax, false},
      {"a deadline at the start of the range is long past", 0, kMin + 2, kMin + 2, true},
      {"over", 3, 1, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clock().SetReal(c.told);
    // Every case starts from a new snapshot, which replaces a countdown still running from the
    // case before. It also renews the event's 2 seconds, so the single tick per case never brings
    // an event request.
    Mgr().OnSHome(*Snapshot(true, c.left));
    EXPECT_EQ(Mgr().MainRoom()->upgradeLeftTime, c.kept);
    Clock().SetReal(4);
    Tick();
    EXPECT_EQ(SentTypes(), c.asks ? std::vector<std::int32_t>{CIsMainRoomUpgradeComplete::TYPE}
                                  : std::vector<std::int32_t>{});
  }
  // A reply's seconds left past the range hold at its end as well.
  SUpgradeMainRoom reply;
  reply.level = 2;
  // The real time is still 4 from the last case, so the sum would again pass the range.
  reply.upgradeLeftTime = kMax;
  Mgr().OnSUpgradeMainRoom(reply);
  EXPECT_EQ(Mgr().MainRoom()->upgradeLeftTime, kMax);
}

TEST_F(HomeFramesTest, CountdownsRunProductionToZeroAndReportAnEventAtTickNPlusOne) {
  Mgr().OnSHome(*Snapshot(false, 0));
  // Production goes from 2 to 1 to 0 and stops there. The event goes 2, 1, 0 and is reported on
  // the third tick, when it passes below 0.
  Tick();
  Tick();
  EXPECT_EQ(Mgr().GetRoomInfo(102)->produceStateInfo.leftTime, 0);
  EXPECT_TRUE(SentTypes().empty()) << "an event of lefttime 2 is at 0 after two ticks";
  Tick();
  EXPECT_EQ(Mgr().GetRoomInfo(102)->produceStateInfo.leftTime, 0) << "never below 0";
  // The frames are read whole here because the body matters too: it holds the room id, 101, and
  // nothing else.
  auto frames = testsupport::FramesBefore(server_, CDecoAddition{}, 0x3a);
  ASSERT_EQ(frames.size(), 1u);
  ASSERT_EQ(frames[0].type, CUpdateDecoEvent::TYPE);
  EXPECT_EQ(frames[0].body, testsupport::Ints({101}));
  Tick();
  EXPECT_TRUE(SentTypes().empty()) << "the end is reported once";
  // After a fourth tick the value is still -1, so a finished event is not counted down any
  // further.
  EXPECT_EQ(Mgr().BuddyEvents(101)->back().lefttime, -1);
}

TEST_F(HomeMgrTest, DesignsAreReplacedWholeAndStoresUpdated) {
  SRoomDesignInfos bag;
  RoomDesignInfo d;
  d.instanceId = 7;
  d.roomDesignCfgId = 1;
  bag.setRoomDesignInfo = {d};
  // The same object is changed and added again, so the list holds instance 7 twice, with
  // configurations 1 and 2, followed by instance 8.
  d.roomDesignCfgId = 2;
  bag.setRoomDesignInfo.push_back(d);
  d.instanceId = 8;
  bag.setRoomDesignInfo.push_back(d);
  Mgr().OnSRoomDesignInfos(bag);
  EXPECT_EQ(Mgr().GetRoomDesignInfo(7)->roomDesignCfgId, 2) << "the later design replaces";
  SRoomDesignInfos next;
  d.instanceId = 9;
  next.setRoomDesignInfo = {d};
  // The second message names design 9 alone. Design 7 being gone afterwards shows that the bag is
  // replaced and not merged.
  Mgr().OnSRoomDesignInfos(next);
  EXPECT_EQ(Mgr().GetRoomDesignInfo(7), nullptr);
  EXPECT_NE(Mgr().GetRoomDesignInfo(9), nullptr);

  Mgr().OnSHome(*Snapshot(false, 0));
  SUpdateHomeStoreInfo store;
  // The snapshot brought resources 0 and 2, so 3 is new to the home store.
  store.homeStoreInfo = HomeStoreInfo{3, 100, 9};
  Mgr().OnSUpdateHomeStoreInfo(store);
  EXPECT_EQ(Mgr().UpdateHomeStoreInfo(3).cur, 9) << "a resource the table lacked is added";
  // An unknown resource throws here, while GetHomeStoreInfo answers a null pointer for it. Callers
  // have to know which of the two they use.
  EXPECT_THROW(Mgr().UpdateHomeStoreInfo(1), std::out_of_range);
  SUpdateRoomStoreInfo room;
  room.roomCfgId = 101;
  // 0x100000000 is 2 to the power of 32. Cut down to 32 bits it would become 0, so this checks
  // that the amount stays 64 bits wide all the way.
  room.roomStoreInfo = RoomStoreInfo{0, 300, 0x100000000};
  Mgr().OnSUpdateRoomStoreInfo(room);
  EXPECT_EQ(Mgr().GetRoomInfo(101)->roomStoreInfo.cur, 0x100000000);
  room.roomCfgId = 999;
  Mgr().OnSUpdateRoomStoreInfo(room);  // logged and dropped: the home holds no room 999
  EXPECT_EQ(Mgr().GetRoomInfo(999), nullptr);
}

TEST_F(HomeMgrTest, IntegerListsParseEachPiece) {
  EXPECT_EQ(HomeMgr::GetIntStringToIntList("40"), (std::vector<int>{40}));
  // Spaces on either side of a number and a minus sign are accepted.
  EXPECT_EQ(HomeMgr::GetIntStringToIntList(" 1, -2 ,3"), (std::vector<int>{1, -2, 3}));
  // An empty text is an error and not an empty list. The same holds for an empty piece between two
  // commas and for a piece that is not a number.
  EXPECT_THROW(HomeMgr::GetIntStringToIntList(""), std::invalid_argument);
  EXPECT_THROW(HomeMgr::GetIntStringToIntList("1,,2"), std::invalid_argument);
  EXPECT_THROW(HomeMgr::GetIntStringToIntList("1,x"), std::invalid_argument);
}

}  // namespace

}  // namespace home_mgr_test
