// The mount manager on table fixtures and fake world and team answers: the requests it sends or
// refuses, the owned and ridden mounts through pushes and replies (full lists swapped in, a
// repeated id keeping the later record, unknown mounts skipped, the ridden mount refreshed by
// its own level-up), the table status x team x map -> speed and footsteps, the experience
// still needed, the slots, the table types -> sums, the texts, and the logout.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/ItemTables.h"
#include "config/MapEnums.h"
#include "config/MountTables.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "features/mounts/MountMgr.h"
#include "features/mounts/MountMsg.h"
#include "features/mounts/MountRows.h"
#include "features/mounts/MountsProvider.h"
#include "hub/IMounts.h"
#include "hub/ITeam.h"
#include "hub/ITrade.h"
#include "hub/IWorld.h"
#include "hub/PropSources.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"
#include "support/ServerMessages.h"

namespace mount_mgr_test {

namespace {

using namespace mount::msg;
using mounts::MountEvent;
using mounts::MountMgr;
using namespace mounttest;

// The tests share these ids. The sounds follow from them, play list 100 + id and waiting sound 200
// + id, so an expected 102 always means the crane's footsteps.
constexpr int kHorse = 1, kCrane = 2, kTiger = 3;
constexpr int kHotSpringMap = 17, kPlainMap = 1;

// The map can be changed in the middle of a test through the world pointer. Only kHotSpringMap has
// the hot spring type; another id answers type 0.
struct World : hub::IWorld {
  int map = kPlainMap;
  int MapCfgId() override { return map; }
  int MapType(int mapCfgId) override {
    return mapCfgId == kHotSpringMap ? cfg::MapType::HotSpring : 0;
  }
};

// State and mount are set independently, so a test can give a leader or a player without a team a
// team mount and see that the manager does not use it.
struct Team : hub::ITeam {
  int state = NoTeam;
  TeamMount mount;
  int GetTeamState() override { return state; }
  TeamMount GetTeamMount() override { return mount; }
};

// The answer carries both arguments in its text, so a test can tell which currency was asked for
// and whether the spoken form was wanted.
struct Trade : hub::ITrade {
  std::string GetCurrencyType(int currency, bool tts) override {
    return (tts ? "spoken-coin" : "coin") + std::to_string(currency);
  }
};

// Builds one piece with config 301 at level 1. An empty mount id with slot 0 stands for a piece
// that nobody wears. The three lists stay apart because only the fixed and the random attributes
// count in the sums, while the rolled ones wait for a confirmation.
MountEquipInfo Piece(const std::string& seq, const std::string& mount, int slot,
                     std::vector<AttributeInfo> fixed, std::vector<AttributeInfo> random = {},
                     std::vector<AttributeInfo> rolled = {}) {
  MountEquipInfo e;
  e.equip_seq_id = seq;
  e.mounts_seq_id = mount;
  e.cfg_id = 301;
  e.level = 1;
  e.location = slot;
  e.fixed_attribute = std::move(fixed);
  e.random_attribute = std::move(random);
  e.new_random_attribute = std::move(rolled);
  return e;
}

class MountMgrTest : public PanelTest {
 protected:
  // The base fixture goes first because it resets the hub, which would drop fakes installed
  // earlier. The tables are filled before the manager is created and initialised, so it starts on
  // complete rows.
  void SetUp() override {
    PanelTest::SetUp();
    // The cost text puts the count at {0} and the item name at {1}, so two of item 501 read
    // "2个草料". Only the first and the last quality name are needed, for qualities 1 and 5.
    SetStrings({{MountMgr::TTS_JIA, "甲"},
                {MountMgr::TTS_WU, "戊"},
                {MountMgr::TTS_COST_ITEM, "{0}个{1}"},
                {MountMgr::TTS_MOUNT_ADDSPEED, "速度加{0}"}});
    std::vector<cfg::MountCfg> mounts;
    for (int id : {kHorse, kCrane, kTiger}) {
      cfg::MountCfg m;
      m.id = id;
      m.name = "mount" + std::to_string(id);
      m.playListCfgId = 100 + id;
      m.awaitAudio = 200 + id;
      mounts.push_back(m);
    }
    LoadRows(mounts);
    // Horse: level 1 speed 2 with attack, level 2 speed 3 with a special and a percent type;
    // crane: level 1 only; tiger: no level row at all.
    LoadRows(std::vector<cfg::MountAdditionCfg>{
        Addition(11, kHorse, 1, 2, {{3, 10}}),
        Addition(12, kHorse, 2, 3, {{3, 20}, {7, 4}, {8, 1500}, {163, 6}, {3, 1}}),
        Addition(21, kCrane, 1, 5, {{2, 9}}),
    });
    // The last two numbers of a row are the experience for the next level and the open slots. The
    // horse goes from 1 to 2 to 4 slots, so no level has exactly three, and its -1 marks the last
    // level.
    LoadRows(std::vector<cfg::MountLevelCfg>{
        Level(1, kHorse, 1, 100, 1),
        Level(2, kHorse, 2, 300, 2),
        Level(3, kHorse, 3, -1, 4),
        Level(4, kCrane, 1, 50, 0),
    });
    // Two levels of the same equipment config, so that a lookup has to match the level as well:
    // 301 at level 2 is row 32.
    LoadRows(std::vector<cfg::MountEquipLevelCfg>{EquipLevel(31, 301, 1), EquipLevel(32, 301, 2)});
    // Type 8 is a percentage type, whose values count in ten-thousandths, so 2500 shows as 0.25.
    // Types without a row here, such as 2 and 163, have no name in the texts.
    LoadRows(std::vector<cfg::PropTypeCfg>{Prop(3, "攻击"), Prop(8, "暴击", true)});
    cfg::ItemCfg item;
    item.id = 501;
    item.name = "草料";
    LoadRows(std::vector<cfg::ItemCfg>{item});
    // The instance is replaced before Init so that mounts, equipment and a ridden mount from an
    // earlier test cannot show up in this one.
    MountMgr::Reset();
    MountMgr::Instance().Init();
    OnlineMgr::Reset();
    worldFake.emplace();
    teamFake.emplace();
    tradeFake.emplace();
    // The first star opens the optional and the second reaches the fake inside its provider. The
    // pointers stay good only until TearDown resets the optionals.
    world = &**worldFake;
    team = &**teamFake;
    mounts::MountsProvider::Install();
  }
  // The fakes leave first, in the reverse order of their installation, and the base fixture is
  // torn down last, as it was set up first.
  void TearDown() override {
    tradeFake.reset();
    teamFake.reset();
    worldFake.reset();
    hub::PropSources::Reset();
    MountMgr::Reset();
    // The handlers added by the tests hold references to local variables that no longer exist
    // here, so they must not live on into the next test.
    MountEvent::Reset();
    cfg::MountCfg::Reset();
    cfg::MountAdditionCfg::Reset();
    cfg::MountLevelCfg::Reset();
    cfg::MountEquipLevelCfg::Reset();
    cfg::PropTypeCfg::Reset();
    cfg::ItemCfg::Reset();
    PanelTest::TearDown();
  }
  MountMgr& Mgr() { return MountMgr::Instance(); }

  // Handles the reply directly, without a connection or a request before it. An empty list keeps
  // the mounts already owned, so this cannot be used to clear them; a fresh manager is needed for
  // that.
  void Own(std::vector<MountInfo> list) {
    SGetMount reply;
    reply.mount_list = std::move(list);
    reply.handle();
  }
  // The reply carries two records, since getting on one mount may change another. With the second
  // left out, an empty record travels in its place and changes nothing.
  void Ride(const MountInfo& target, const MountInfo& other = {}) {
    SRideOrDown reply;
    reply.target_mount_info_1 = target;
    reply.mount_info_2 = other;
    reply.handle();
  }
  // Replaces the held equipment through the list reply; pieces refer to their mount by its
  // sequence id, not by its config id.
  void Equip(std::vector<MountEquipInfo> list) {
    SGetMountEquip reply;
    reply.mount_list = std::move(list);
    reply.handle();
  }

  // Installed after the panel fixture has reset the hub.
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> worldFake;
  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> teamFake;
  std::optional<testsupport::FakeProvider<hub::ITrade, Trade>> tradeFake;
  // Shortcuts into the fakes above, set in SetUp, for changing an answer while a test runs.
  World* world = nullptr;
  Team* team = nullptr;
  // Collects the log lines of the test, so that a refused request or a skipped record can be
  // checked by its message.
  engine::LogRecorder log;
};

TEST_F(MountMgrTest, TheListRequestsAwaitTheirReplies) {
  // Both list requests have no arguments, so it is enough that a message of the right type was
  // sent.
  Mgr().GetMount();
  EXPECT_NE(testsupport::TakeSent<CGetMount>(), nullptr);
  Mgr().GetMountEquip();
  EXPECT_NE(testsupport::TakeSent<CGetMountEquip>(), nullptr);
}

// Requests that await no reply, as the server receives them.
class MountFramesTest : public MountMgrTest {
 protected:
  void SetUp() override {
    MountMgrTest::SetUp();
    // A fatal failure inside the helper only leaves the helper. The wrapper makes SetUp stop as
    // well, so no test goes on without a connection.
    ASSERT_NO_FATAL_FAILURE(testsupport::ConnectTo(server));
  }
  std::vector<testsupport::Frame> Received() {
    // A CGetMountEquip serves as the end mark and the frames ahead of it are returned. A test body
    // using this must therefore not send that request itself.
    return testsupport::FramesBefore(server, CGetMountEquip{}, 0x54);
  }
  testsupport::ScriptedGameServer server;
};

TEST_F(MountFramesTest, RequestsNameTheOwnedMountAndAMountNotOwnedSendsNothing) {
  Own({Mount("h", kHorse, 1, MountStatus::Own)});
  // The three calls name the crane, which is not owned, so there is no sequence id to put into a
  // request, and each call answers false.
  EXPECT_FALSE(Mgr().RideOrDown(kCrane));
  EXPECT_FALSE(Mgr().MountUpLevel(kCrane, 501, 1));
  EXPECT_FALSE(Mgr().MountEquipWears("e1", kCrane, 1));
  // The log line gives the number of owned mounts and the config id asked for, here one mount and
  // the crane's 2.
  EXPECT_TRUE(log.Contains("RideOrDown.mDicOwnMounts=1,mountCfgId=2"));
  EXPECT_TRUE(Mgr().RideOrDown(kHorse));
  EXPECT_TRUE(Mgr().MountUpLevel(kHorse, 501, 3));
  EXPECT_TRUE(Mgr().MountEquipWears("e1", kHorse, 2));
  // The confirmation names only the piece, so it does not depend on an owned mount.
  Mgr().MountEquipXiLianConfirm("e1");
  const auto frames = Received();
  // Three accepted calls and the confirmation make four frames, so the three refused calls sent
  // nothing. The check is fatal because the lines below index into the list.
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0].type, CRideOrDown::TYPE);
  // The caller passed config id 1, but the server gets the sequence id "h" of the owned record.
  // The other two bodies translate the mount in the same way.
  EXPECT_EQ(frames[0].body, testsupport::Wire().str("h").b);
  EXPECT_EQ(frames[1].body, testsupport::Wire().str("h").i32(501).i32(3).b);
  EXPECT_EQ(frames[2].body, testsupport::Wire().str("e1").str("h").i32(2).b);
  EXPECT_EQ(frames[3].type, CMountEquipXiLianConfirm::TYPE);
}

TEST_F(MountMgrTest, TheRiddenMountFollowsPushesAndRideReplies) {
  std::vector<std::pair<int, int>> rides;
  // Added before the push, so the single entry expected further down also shows that the push
  // raises no ride event.
  MountEvent::OnSRideOrDown.Add([&](int status, int id) { rides.emplace_back(status, id); });

  // A pushed ridden mount is ridden without being owned.
  SRidingMount push;
  push.riding_mount = Mount("c", kCrane, 1, MountStatus::Riding);
  push.handle();
  ASSERT_NE(Mgr().CurMountInfo(), nullptr);
  // The status is looked up among the owned mounts, so it stays NotGain even though the crane is
  // being ridden.
  EXPECT_EQ(Mgr().GetMountStatus(kCrane), MountStatus::NotGain);
  // The speed comes from the crane's level 1 row, found by config id and level of the pushed
  // record.
  EXPECT_FLOAT_EQ(Mgr().MountAddSpeed(), 5);

  // After a ride reply the first riding mount in the owned order rides.
  Own({Mount("h", kHorse, 1, MountStatus::Own), Mount("t", kTiger, 1, MountStatus::Own)});
  // Both records say riding, although the reply is about the tiger. The horse stands first in the
  // owned list and therefore wins.
  Ride(Mount("t", kTiger, 1, MountStatus::Riding), Mount("h", kHorse, 1, MountStatus::Riding));
  ASSERT_NE(Mgr().CurMountInfo(), nullptr);
  EXPECT_EQ(Mgr().CurMountInfo()->mount_cfg_id, kHorse);
  // The event carries the target record's status and id, the tiger's, and not the mount that ended
  // up ridden, the horse.
  EXPECT_EQ(rides, (std::vector<std::pair<int, int>>{{MountStatus::Riding, kTiger}}));

  // Getting off (an empty second record changes nothing else) leaves the tiger riding.
  Ride(Mount("h", kHorse, 1, MountStatus::Own));
  EXPECT_EQ(Mgr().CurMountInfo()->mount_cfg_id, kTiger);
  // The tiger has no level row: no speed, but its footsteps and waiting sound.
  EXPECT_FLOAT_EQ(Mgr().MountAddSpeed(), 0);
  EXPECT_EQ(Mgr().GetAudioPlayListId(), 103);
  EXPECT_EQ(Mgr().GetAwaitAudioId(), 203);

  // Now neither owned mount is riding, so the current mount is cleared, and the pushed crane from
  // the start does not come back.
  Ride(Mount("t", kTiger, 1, MountStatus::Own));
  EXPECT_EQ(Mgr().CurMountInfo(), nullptr);
  EXPECT_FLOAT_EQ(Mgr().MountAddSpeed(), 0);
  EXPECT_EQ(Mgr().GetAudioPlayListId(), -1);
  EXPECT_EQ(Mgr().GetAwaitAudioId(), -1);
  // The hub answers 0 for no mount where the footsteps read 0 as none.
  EXPECT_EQ(mounts::MountsProvider().GetAudioPlayListId(), 0);
}

TEST_F(MountMgrTest, SpeedAndFootstepsFollowStatusTeamAndMap) {
  struct Case {
    // Each row gives the inputs first and the expected speed and footsteps last. Speed 2 is the
    // horse's level 1 row and 7.5 is the team mount's own speed.
    const char* name;
    bool riding;
    int teamState;
    int teamMountId;
    int map;
    float speed;
    int footsteps;
  };
  // A member takes speed and footsteps from the team mount, even while riding the horse; a leader
  // keeps his own. With team mount id 0 the speed 7.5 is still taken, but there is no mount to
  // look up footsteps for, hence -1. The hot spring comes before all of this and gives 0 and -1,
  // for members too.
  const Case cases[] = {
      {"ridden, no team", true, hub::ITeam::NoTeam, 0, kPlainMap, 2, 101},
      {"ridden, leader", true, hub::ITeam::TeamLeader, kCrane, kPlainMap, 2, 101},
      {"ridden, member", true, hub::ITeam::TeamMember, kCrane, kPlainMap, 7.5f, 102},
      {"none, member without team mount", false, hub::ITeam::TeamMember, 0, kPlainMap, 7.5f, -1},
      {"ridden, hot spring", true, hub::ITeam::NoTeam, 0, kHotSpringMap, 0, -1},
      {"member, hot spring", true, hub::ITeam::TeamMember, kCrane, kHotSpringMap, 0, -1},
      {"none, no team", false, hub::ITeam::NoTeam, 0, kPlainMap, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new manager per row, since a horse ridden in one row would otherwise still be ridden in a
    // row that expects none.
    MountMgr::Reset();
    Mgr().Init();
    Own({Mount("h", kHorse, 1, MountStatus::Own)});
    if (c.riding) Ride(Mount("h", kHorse, 1, MountStatus::Riding));
    team->state = c.teamState;
    // The speed is set in every row, also without a team, so a manager that read it regardless of
    // the team state would answer 7.5 there.
    team->mount = {c.teamMountId, 7.5f};
    world->map = c.map;
    EXPECT_FLOAT_EQ(Mgr().MountAddSpeed(), c.speed);
    EXPECT_EQ(Mgr().GetAudioPlayListId(), c.footsteps);
    // The hub passes the speed on unchanged. Footsteps are compared only on the manager, because
    // the hub turns its -1 into 0.
    EXPECT_FLOAT_EQ(hub::Mounts().MountAddSpeed(), c.speed);
  }
}

TEST_F(MountMgrTest, FullListsSwapInAndBadRepliesAreSkipped) {
  int opened = 0;
  MountEvent::OnOpenMountPanel.Add([&] { ++opened; });
  // The horse comes twice with different sequence ids. Mounts are told apart by config id, so "h2"
  // replaces "h" at index 0 and the crane stays at index 1.
  Own({Mount("h", kHorse, 1, MountStatus::Own), Mount("c", kCrane, 1, MountStatus::Own),
       Mount("h2", kHorse, 2, MountStatus::Own)});
  // The later record of a repeated mount is kept in the first one's place; the panel still opens.
  ASSERT_EQ(Mgr().OwnMounts().size(), 2u);
  EXPECT_EQ(Mgr().OwnMounts()[0].mounts_seq_id, "h2");
  EXPECT_EQ(opened, 1);
  // Taking the errors also removes them from the record, so the count further down starts afresh
  // after the repeated mount.
  EXPECT_FALSE(testsupport::TakeErrors(log).empty());

  // An empty list keeps the mounts and still answers.
  Own({});
  EXPECT_EQ(Mgr().OwnMounts().size(), 2u);
  EXPECT_EQ(opened, 2);

  // Replies about a mount not owned change nothing and raise nothing.
  int events = 0;
  // One counter for both events, since the point is that neither of the two replies raises
  // anything.
  MountEvent::OnSRideOrDown.Add([&](int, int) { ++events; });
  MountEvent::OnMountUpLevel.Add([&](std::int64_t, int) { ++events; });
  // The tiger has a config row but is not in the owned list, and being known to the tables is not
  // enough for a reply to be applied.
  Ride(Mount("t", kTiger, 1, MountStatus::Riding));
  SMountUpLevel up;
  up.mount = Mount("t", kTiger, 2, MountStatus::Own);
  up.handle();
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Mgr().GetMountStatus(kTiger), MountStatus::NotGain);
  // One error for the ride reply and one for the level-up reply.
  EXPECT_EQ(testsupport::TakeErrors(log).size(), 2u);

  // The equipment list keeps the later piece of a repeated id; the decomposition's list too.
  Equip({Piece("e1", "", 0, {{3, 1}}), Piece("e2", "", 0, {}), Piece("e1", "h2", 1, {{3, 9}})});
  ASSERT_EQ(Mgr().Equipment().size(), 2u);
  EXPECT_EQ(Mgr().Equipment()[0].mounts_seq_id, "h2");
  int decomposed = 0;
  MountEvent::OnMountEquipDecompose.Add([&] { ++decomposed; });
  SMountEquipDecompose left;
  left.equip_list = {Piece("e2", "", 0, {})};
  left.handle();
  EXPECT_EQ(Mgr().Equipment().size(), 1u);
  EXPECT_EQ(decomposed, 1);
}

TEST_F(MountMgrTest, FeedingTheRiddenMountRefreshesItsLevelRow) {
  std::vector<std::pair<std::int64_t, int>> ups;
  MountEvent::OnMountUpLevel.Add(
      [&](std::int64_t exp, int level) { ups.emplace_back(exp, level); });
  // Starts at 90 experience, so that the differences reported by the event can be told from the
  // totals.
  Own({Mount("h", kHorse, 1, MountStatus::Own, 90)});
  Ride(Mount("h", kHorse, 1, MountStatus::Riding, 90));
  EXPECT_FLOAT_EQ(Mgr().MountAddSpeed(), 2);

  // The same level with 95 experience reports 95 - 90 = 5, and level 0 says that no level was
  // gained.
  SMountUpLevel same;
  same.mount = Mount("h", kHorse, 1, MountStatus::Riding, 95);
  same.handle();
  // The new record starts again at 10, and the event gives the plain difference 10 - 95 = -85
  // together with the new level 2. The 100 points used up by level 1 are not added back, so a
  // listener must expect a negative number.
  SMountUpLevel rise;
  rise.mount = Mount("h", kHorse, 2, MountStatus::Riding, 10);
  rise.handle();
  EXPECT_EQ(ups, (std::vector<std::pair<std::int64_t, int>>{{5, 0}, {-85, 2}}));
  // The ridden mount follows the owned record, and its level row is looked up again; with the old
  // row the speed would still be 2.
  EXPECT_EQ(Mgr().CurMountInfo()->level, 2);
  EXPECT_FLOAT_EQ(Mgr().MountAddSpeed(), 3);
  // The level 2 row lists type 3 twice, and the values add up: 20 + 1 = 21.
  EXPECT_EQ(Mgr().GetMountProp(3), 21);

  // A refresh of the ridden mount as well.
  SRefreshMount refresh;
  // The level goes back to 1 here, which shows that the row follows the record in both directions,
  // not just on a rise.
  refresh.mount_list = {Mount("h", kHorse, 1, MountStatus::Riding)};
  refresh.handle();
  EXPECT_FLOAT_EQ(Mgr().MountAddSpeed(), 2);
}

TEST_F(MountMgrTest, ExperienceNeededAndSlotsComeFromTheLevelRows) {
  // Level 1 needs 100, and with 30 already there 70 remain.
  EXPECT_EQ(Mgr().GetMountUpLevelNeedExp(kHorse, 1, 30), 70);
  // The -1 of the last level is passed on as it is, not reduced by the 30 points to -31.
  EXPECT_EQ(Mgr().GetMountUpLevelNeedExp(kHorse, 3, 30), -1);
  // A level without a row answers 0, which differs from the -1 of a mount that cannot rise
  // further.
  EXPECT_EQ(Mgr().GetMountUpLevelNeedExp(kHorse, 9, 30), 0);

  // The maximum is the horse's 4 slots at level 3, whatever level an owned horse has; none is
  // owned yet at this point.
  EXPECT_EQ(Mgr().GetMountMaxEquipCount(kHorse), 4);
  EXPECT_EQ(Mgr().GetMountOpenEquipCount(kHorse, 2), 2);
  EXPECT_EQ(Mgr().GetMountOpenEquipCount(kHorse, 9), 0);
  // Asks the other way round, for the first level that opens at least so many slots. Level 2 has
  // only 2, so a third slot needs level 3, which opens 4.
  EXPECT_EQ(Mgr().GetMountOpenEquipCountLevel(kHorse, 3), 3);
  EXPECT_EQ(Mgr().GetMountOpenEquipCountLevel(kHorse, 2), 2);
  EXPECT_EQ(Mgr().GetMountEquipLevelId(301, 2), 32);
  // There is no row for level 3 of config 301, and 0 stands for no next level row.
  EXPECT_EQ(Mgr().GetMountEquipLevelId(301, 3), 0);

  Own({Mount("h", kHorse, 2, MountStatus::Own)});
  // One piece is worn by the horse in slot 2, one is not worn, and "e3" names a mount that is not
  // in the owned list.
  Equip({Piece("e1", "h", 2, {}), Piece("e2", "", 0, {}), Piece("e3", "hh", 1, {})});
  ASSERT_NE(Mgr().GetMountEquipInfo(kHorse, 2), nullptr);
  EXPECT_EQ(Mgr().GetMountEquipInfo(kHorse, 2)->equip_seq_id, "e1");
  // Slot and mount must both match: slot 1 of the horse is empty, and the crane is not owned, so
  // it has no sequence id to compare.
  EXPECT_EQ(Mgr().GetMountEquipInfo(kHorse, 1), nullptr);
  EXPECT_EQ(Mgr().GetMountEquipInfo(kCrane, 2), nullptr);
  // Only an empty mount id counts as not worn, so "e3" is left out although its mount is unknown.
  ASSERT_EQ(Mgr().GetNoMountEquipInfo().size(), 1u);
  EXPECT_EQ(Mgr().GetNoMountEquipInfo()[0].equip_seq_id, "e2");
}

TEST_F(MountMgrTest, SumsCountTheRiddenMountsLevelAndWornEquipmentOnly) {
  using Map = std::optional<std::map<int, int>>;
  // Wraps a map so that Some({}) is a present but empty map, while a bare {} in the table is no
  // map at all. The two answers mean different things and are compared as such.
  const auto Some = [](std::map<int, int> m) { return Map(std::move(m)); };
  struct Case {
    const char* name;
    bool ride;
    int level;
    std::vector<MountEquipInfo> equipment;
    // The level's share alone, 10 at level 1 and 21 at level 2. The equipment's share stands in
    // the next field, and the first check of the loop adds the two.
    int attack;  // type 3, level and equipment
    int equipAttack;
    Map special;
    Map detail;
  };
  // In the third row 5 + 2 = 7 goes to the attack, type 9 goes to the special map, and the rolled
  // 100 is ignored. Special is absent without worn equipment but empty when the worn pieces have
  // only basic types; detail is absent only when nothing is ridden. At level 2 the detail keeps
  // just type 8 out of 3, 7, 8 and 163.
  const Case cases[] = {
      {"nothing ridden", false, 2, {Piece("e1", "h", 1, {{3, 5}})}, 0, 0, {}, {}},
      {"ridden without equipment", true, 1, {}, 10, 0, {}, Some({})},
      {"fixed and random add, rolled ones do not",
       true,
       1,
       {Piece("e1", "h", 1, {{3, 5}}, {{3, 2}, {9, 4}}, {{3, 100}})},
       10,
       7,
       Some({{9, 4}}),
       Some({})},
      {"two pieces add up, a piece on another mount adds nothing",
       true,
       1,
       {Piece("e1", "h", 1, {{3, 5}}), Piece("e2", "h", 2, {{3, 1}}),
        Piece("e3", "c", 1, {{3, 50}})},
       10,
       6,
       Some({}),
       Some({})},
      {"equipment's type 7 is special, the basic and xuan types are not",
       true,
       1,
       {Piece("e1", "h", 1, {{7, 1}, {163, 2}, {164, 3}, {6, 4}, {190, 5}})},
       10,
       0,
       Some({{7, 1}, {190, 5}}),
       Some({})},
      {"the level's detail leaves out 7 and the xuan types",
       true,
       2,
       {},
       21,
       0,
       {},
       Some({{8, 1500}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sums depend on the ridden mount and the equipment, so both must be gone before the next row;
    // the rows without equipment rely on this.
    MountMgr::Reset();
    Mgr().Init();
    // The horse is owned in the first row too, and its piece is worn, yet nothing counts until the
    // horse is ridden.
    Own({Mount("h", kHorse, c.level, MountStatus::Own), Mount("c", kCrane, 1, MountStatus::Own)});
    if (c.ride) Ride(Mount("h", kHorse, c.level, MountStatus::Riding));
    Equip(c.equipment);
    EXPECT_EQ(Mgr().GetMountProp(3) + Mgr().GetMountEquipPropBase(3), c.attack + c.equipAttack);
    EXPECT_EQ(Mgr().GetMountEquipPropBase(3), c.equipAttack);
    EXPECT_EQ(Mgr().GetMountEquipPropSpecial(), c.special);
    EXPECT_EQ(Mgr().GetMountDetailProperty(), c.detail);
  }
}

TEST_F(MountMgrTest, TheRoleReadsTheSumsThroughItsSources) {
  Own({Mount("h", kHorse, 2, MountStatus::Own)});
  Ride(Mount("h", kHorse, 2, MountStatus::Riding));
  Equip({Piece("e1", "h", 1, {{3, 5}, {9, 2}})});
  // The two sources answer separately, 21 from the level 2 row and 5 from the piece, so neither
  // may contain the other or the role would count it twice.
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::Mount, 3), 21);
  EXPECT_EQ(hub::PropSources::Get(hub::PropSource::MountEquipBase, 3), 5);
  EXPECT_EQ(hub::CombatSources::Registered().mountEquipPropSpecial(), (std::map<int, int>{{9, 2}}));
  // The hub gives the detail as a list of pairs instead of the manager's optional map.
  EXPECT_EQ(hub::Mounts().GetMountDetailProperty(), (std::vector<std::pair<int, int>>{{8, 1500}}));
  hub::PropSources::Reset();
}

TEST_F(MountMgrTest, TextsOfQualityPropertiesCostsAndLevelBonus) {
  // Qualities run from 1 to 5. The numbers just outside, 0 and 6, give an empty text instead of a
  // neighbouring string.
  EXPECT_EQ(MountMgr::GetMountEquipQualityTxt(1, false), "甲");
  EXPECT_EQ(MountMgr::GetMountEquipQualityTxt(5, true), "戊");
  EXPECT_EQ(MountMgr::GetMountEquipQualityTxt(0, false), "");
  EXPECT_EQ(MountMgr::GetMountEquipQualityTxt(6, false), "");

  EXPECT_EQ(MountMgr::GetMountEquipProptypeTxt({}, false), "");
  // The full-width comma follows each property, the last one included, so a caller that joins or
  // ends the text has to reckon with it.
  EXPECT_EQ(MountMgr::GetMountEquipProptypeTxt({{3, 12}}, false), "攻击12，");
  EXPECT_EQ(MountMgr::GetMountEquipProptypeTxt({{3, 12}, {8, 2500}}, false),
            "攻击12，暴击" + Utils::GetPercent(0.25, false) + "，");

  // An entry with id -1 is a placeholder and is skipped, whatever its count; a list of nothing
  // else gives an empty text.
  EXPECT_EQ(MountMgr::GetCostItemTxt({{501, 2}, {-1, 9}}, false), "2个草料");
  EXPECT_EQ(MountMgr::GetCostItemTxt({{-1, 9}}, false), "");
  // The fake's "coin1" followed directly by the amount 30, with no separator between them.
  EXPECT_EQ(MountMgr::GetCostCurrencyTxt({{1, 30}, {-1, 5}}, false), "coin130");
  EXPECT_EQ(MountMgr::GetCostCurrencyTxt({}, true), "");

  // A mount not owned describes its first level; the speed sentence comes last.
  EXPECT_EQ(Mgr().GetMountAdditionTxt(kCrane),
            Utils::GetNumberTTSText("9") + "," +
                Utils::GetTTSText(MountMgr::TTS_MOUNT_ADDSPEED, {Utils::GetNumberTTSText("5")}));
  Own({Mount("h", kHorse, 2, MountStatus::Own)});
  // At level 2 the 1500 of type 8 is read as 0.15. Type 163 comes next in the row and has no name,
  // so its bare 6 stands right behind the percentage. Only this part is searched for, which leaves
  // the rest of the sentence free.
  const std::string horse = Mgr().GetMountAdditionTxt(kHorse);
  // A percentage is followed by nothing, other values by a comma.
  EXPECT_NE(horse.find("暴击" + Utils::GetPercent(0.15, true) + Utils::GetNumberTTSText("6") + ","),
            std::string::npos)
      << horse;
}

TEST_F(MountMgrTest, ALogoutForgetsMountsEquipmentAndTrough) {
  Own({Mount("h", kHorse, 1, MountStatus::Own)});
  Ride(Mount("h", kHorse, 1, MountStatus::Riding));
  Equip({Piece("e1", "h", 1, {{3, 5}})});
  SGetFeedingTroughList corral;
  corral.trough_num = 2;
  // Indexing creates the trough under key 1, so there is a map entry to forget besides the number
  // of troughs.
  corral.feeding_trough_list[1].mounts_seq_id = "h";
  corral.handle();
  // Clears the state on the living instance, unlike Reset in the fixture, so whatever is
  // registered on it remains while the role's data goes.
  Mgr().ClearRoleState();
  EXPECT_EQ(Mgr().CurMountInfo(), nullptr);
  EXPECT_TRUE(Mgr().OwnMounts().empty());
  EXPECT_TRUE(Mgr().Equipment().empty());
  EXPECT_EQ(Mgr().TroughNum(), 0);
  EXPECT_TRUE(Mgr().FeedingTroughs().empty());
  // The sum and the speed come from the ridden mount's level row, so that row has to be dropped
  // together with the mount.
  EXPECT_EQ(Mgr().GetMountProp(3), 0);
  EXPECT_FLOAT_EQ(Mgr().MountAddSpeed(), 0);
}

}  // namespace

}  // namespace mount_mgr_test
