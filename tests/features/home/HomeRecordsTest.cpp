// Records and additions: histories newest first, the bonus summary summed by property kind over
// what stands now, the extra drops as the server last sent them, the buddy gain answers in the
// hub, a role change forgetting the records and additions, and the 46 server messages reaching
// the manager through their handler lists after what the lists held.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/HomeTables.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeMsg.h"
#include "features/home/HomeProvider.h"
#include "hub/IHome.h"
#include "login/PanelTestEnv.h"

namespace home_records_test {

namespace {

using namespace home::msg;
using home::HomeEvent;
using home::HomeMgr;
using tools::TableWriter;

// Every row names buddy "40", so a question about another buddy, such as 41 below, finds no gain
// at all.
cfg::DecoGainUpgradeCfg Gain(int id, int deco, int level, int type, int value) {
  cfg::DecoGainUpgradeCfg g;
  g.id = id;
  g.decoCfgId = deco;
  g.level = level;
  g.buddyCfgIdString = "40";
  g.buddyPropType = type;
  g.buddyPropValue = value;
  return g;
}

class HomeRecordsTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The three rows match the decorations set up below by decoration id and level. Decorations 12
    // and 30 at level 1 both raise type 15 (100 + 50 = 150), and decoration 40 at level 2 raises
    // type 16 by 7.
    cfg::DecoGainUpgradeCfg::Load(TableWriter::Write(
        std::vector{Gain(1, 12, 1, 15, 100), Gain(2, 30, 1, 15, 50), Gain(3, 40, 2, 16, 7)}));
    HomeMgr::Reset();
    // Init must come before home.handle() below, because handle() reaches the manager only through
    // the handler list that Init joins.
    Mgr().Init();
    SHome home;
    RoomInfo a;
    a.roomCfgId = 101;
    a.mapDecoPos2DecoInfo = {{0, DecoInfo{12, 1, 1}}, {1, DecoInfo{30, 1, 1}}};
    RoomInfo b;
    b.roomCfgId = 102;
    // Position 1 holds a default DecoInfo, a position without a decoration, which must add nothing
    // to the sums.
    b.mapDecoPos2DecoInfo = {{0, DecoInfo{40, 2, 1}}, {1, DecoInfo{}}};
    home.setRoomInfos = {a, b};
    home.handle();
  }
  void TearDown() override {
    HomeMgr::Reset();
    HomeEvent::Reset();
    PanelTest::TearDown();
  }
  HomeMgr& Mgr() { return HomeMgr::Instance(); }
  static HomeRobRecordInfo Rob(int time) {
    HomeRobRecordInfo r;
    r.time = time;
    return r;
  }
};

TEST_F(HomeRecordsTest, HistoriesKeepTheNewestFirst) {
  SHomeRecord all;
  all.robInfos = {Rob(2), Rob(1)};
  // One record with default values, so the later count of 2 is this one plus the one added.
  all.operationInfos.resize(1);
  all.handle();
  SAddRobRecord add;
  add.robRecord = Rob(3);
  add.handle();
  std::vector<int> times;
  // The full list keeps the order it was sent in (2, 1), and the single addition goes in front of
  // it, giving 3, 2, 1.
  for (const auto& r : Mgr().GetHomeRobRecordInfos()) times.push_back(r.time);
  EXPECT_EQ(times, (std::vector<int>{3, 2, 1}));
  SAddStealRecord steal;
  steal.stealRecord.time = 9;
  steal.handle();
  SAddOperationRecord op;
  op.operationRecord.time = 8;
  op.handle();
  EXPECT_EQ(Mgr().GetHomeStealRecordInfos().front().time, 9);
  EXPECT_EQ(Mgr().GetHomeOperationRecordInfos().size(), 2u);
  EXPECT_EQ(Mgr().GetHomeOperationRecordInfos().front().time, 8);
  Mgr().ClearRoleState();
  EXPECT_TRUE(Mgr().GetHomeRobRecordInfos().empty());
  EXPECT_TRUE(Mgr().GetHomeStealRecordInfos().empty());
  EXPECT_TRUE(Mgr().GetHomeOperationRecordInfos().empty());
}

TEST_F(HomeRecordsTest, TheBonusSummarySumsWhatStandsNow) {
  EXPECT_EQ(Mgr().GetDecoBuddyAddItionList(), (std::vector<int>{15, 16}));
  EXPECT_EQ(Mgr().GetBuddyAdditionInfo(15).buddyPropValue, 150) << "two decorations sum";
  EXPECT_EQ(Mgr().GetBuddyAdditionInfo(16).buddyPropValue, 7);
  // No row grants type 3, and asking for it still gives a readable entry with value 0.
  EXPECT_EQ(Mgr().GetBuddyAdditionInfo(3).buddyPropValue, 0);
  SUnequipDeco off;
  off.roomCfgId = 102;
  off.pos = 0;
  off.decoCfgId = 40;
  // Taking off decoration 40 removes the only source of type 16, so the type leaves the list
  // instead of staying with a sum of 0.
  Mgr().OnSUnequipDeco(off);
  EXPECT_EQ(Mgr().GetDecoBuddyAddItionList(), (std::vector<int>{15}));
  // From here the questions go through hub::Home(), which has to be installed before it can answer
  // from the manager.
  home::HomeProvider::Install();
  EXPECT_EQ(hub::Home().GetBuddyGainProp(40, 15), 150);
  EXPECT_EQ(hub::Home().GetBuddyGainProp(40, 16), 0);
  EXPECT_EQ(hub::Home().GetBuddyGainProp(41, 15), 0);
  EXPECT_EQ(hub::Home().GetBuddyGainAllProp(40), (std::map<int, int>{{15, 150}}));
  EXPECT_TRUE(hub::Home().GetBuddyGainAllProp(41).empty());
}

TEST_F(HomeRecordsTest, ExtraDropsAreWhatTheServerLastSent) {
  EXPECT_TRUE(Mgr().GetDecoAddItionList().empty());
  SDecoAddition add;
  add.extraDropInfo = {ExtraDropInfo{3, 100, 10000}, ExtraDropInfo{3, 50, 0},
                       ExtraDropInfo{5, 1, 1}};
  add.handle();
  // Type 3 stays twice and in the order sent: extra drops are not merged by type as the buddy
  // gains are.
  EXPECT_EQ(Mgr().GetDecoAddItionList(), (std::vector<int>{3, 3, 5}));
  // The addresses are compared, so both calls must return a reference to one and the same object,
  // not merely equal values.
  EXPECT_EQ(&Mgr().GetAdditionInfo(7), &Mgr().GetAdditionInfo(0));
  Mgr().ClearRoleState();
  EXPECT_TRUE(Mgr().GetDecoAddItionList().empty());
}

TEST_F(HomeRecordsTest, TheHandlersJoinAfterWhatTheListsHold) {
  int earlier = 0;
  // This handler joins before the manager is reset and initialised again, so it shows that neither
  // step drops a handler the manager did not add.
  const auto token = SHome::handler.Add([&](SHome&) { ++earlier; });
  HomeMgr::Reset();
  Mgr().Init();
  SHome home;
  RoomInfo room;
  room.roomCfgId = 105;
  home.setRoomInfos = {room};
  home.handle();
  // The handler captures a local by reference and the list outlives the test, so it has to be
  // removed before the test ends.
  SHome::handler.Remove(token);
  EXPECT_EQ(earlier, 1) << "the list's own handler stays";
  EXPECT_EQ(Mgr().GetRoomList(), std::vector<int>{105});
}

}  // namespace

}  // namespace home_records_test
