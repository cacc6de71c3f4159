// The arena's model on a fake guide, team, world and battle, the tier and settings tables and a
// fake voice kit: the refused requests and their log lines in order, the auto-match flag, the
// change of points, the bounded record list (kept oldest first, there from the start), the tier
// group and an unknown tier, the ranking copy, the opponent's clips (arena battles and service
// ids only, never logged) and what a logout forgets.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/PvpTables.h"
#include "features/pvp/BloodyMgr.h"
#include "hub/IBattle.h"
#include "hub/IGuide.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "login/PanelTestEnv.h"
#include "net/BloodyMsg.h"
#include "shell/ProjectUtils.h"
#include "support/FakeProvider.h"
#include "support/FakeVoiceKit.h"
#include "support/SentRequests.h"

namespace bloody_mgr_test {

namespace {

using namespace bloody::msg;
using pvp::BloodyEvent;
using pvp::BloodyMgr;
using Lines = std::vector<std::string>;

struct Guide : hub::IGuide {
  bool open = true;
  // Only function 36 can be open, so a check made with another id reads as closed and the request
  // is refused.
  bool IsFunctionOpen(int function) override { return function == 36 && open; }
};
struct Team : hub::ITeam {
  int state = NoTeam;
  int GetTeamState() override { return state; }
};
// The type is given for map 500 alone. A model that asked about a map other than the current one
// would get -1, which the tests use for no kind of map.
struct World : hub::IWorld {
  int type = 0;
  int MapCfgId() override { return 500; }
  int MapType(int map) override { return map == 500 ? type : -1; }
};
// Being in battle and the battle's type are set apart, because the clip test needs an arena type
// outside a battle as well as another type inside one.
struct Battle : hub::IBattle {
  bool in = false;
  int type = 0;
  bool InBattle() override { return in; }
  int BattleType() override { return type; }
};

BloodyRecordInfo Record(const std::string& name, bool won) {
  BloodyRecordInfo r;
  r.oppRoleInfo.roleName = name;
  r.won = won;
  return r;
}

class BloodyMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    guide.emplace();
    team.emplace();
    world.emplace();
    battle.emplace();
    // This id must match the row that Settings writes, which is row 2.
    cfg::Consts::BLOODY_CFG_ID = 2;
    Settings(3);
    cfg::BloodyDuanweiCfg tier;
    // Tier 14 is the one row in the table, so tier 0 in the tests below is an unknown tier.
    tier.id = 14;
    tier.duanweiName = "白银";
    tier.duanweiNamePinyin = "bai yin";
    tier.bigrank = 3;
    cfg::BloodyDuanweiCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::BloodyDuanweiCfg>{tier}));
    BloodyMgr::Reset();
    // Init comes after the fakes, the settings and the tiers, so the new model finds them in place
    // from its first step.
    Mgr().Init();
    OnlineMgr::Reset();
  }
  void TearDown() override {
    BloodyMgr::Reset();
    // Some listeners hold references to a test's local variables. They have to go before another
    // test raises these events.
    BloodyEvent::Reset();
    cfg::BloodyCfg::Reset();
    cfg::BloodyDuanweiCfg::Reset();
    cfg::Consts::BLOODY_CFG_ID = 0;
    OnlineMgr::Reset();
    battle.reset();
    world.reset();
    team.reset();
    guide.reset();
    PanelTest::TearDown();
  }
  // Loading replaces the settings row, so a test can call this again midway to change the record
  // bound under a living model.
  void Settings(int recordNum) {
    cfg::BloodyCfg row;
    row.id = 2;
    row.mapCfgId = 600;
    row.matchDuration = 5;
    row.recordNum = recordNum;
    cfg::BloodyCfg::Load(tools::TableWriter::Write(std::vector<cfg::BloodyCfg>{row}));
  }
  BloodyMgr& Mgr() { return BloodyMgr::Instance(); }
  // The error lines are taken out of the log, so each call gives those since the last one and the
  // tests can compare whole lists.
  Lines Errors() { return testsupport::TakeErrors(*log); }
  Lines Names() {
    Lines out;
    for (const auto& r : Mgr().RecordList) out.push_back(r.oppRoleInfo.roleName);
    return out;
  }

  std::optional<testsupport::FakeProvider<hub::IGuide, Guide>> guide;
  std::optional<testsupport::FakeProvider<hub::ITeam, Team>> team;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> world;
  std::optional<testsupport::FakeProvider<hub::IBattle, Battle>> battle;
};

TEST_F(BloodyMgrTest, EntryAndLeavingAreCheckedInOrder) {
  // An empty error list doubles as the sign of success: the call must then return true and its
  // request must go out.
  struct Case {
    const char* what;
    bool open;
    int team, mapType;
    Lines enter, leave;  // the errors; none: sent
  };
  const std::string notOpenE = "[BloodyMgr.EnterBloody] bloody function is not open yet";
  const std::string notOpenL = "[BloodyMgr.LeaveBloody] bloody function is not open yet";
  const std::string notNormal = "[BloodyMgr.EnterBloody] can not enter when not from normal map";
  const std::string notBloody = "[BloodyMgr.LeaveBloody] must in bloody map";
  // The closed row is also in a team and on the wrong map, yet expects one line, so the open check
  // has to come first and end the request. The team row shows that a team does not bar leaving;
  // there the map does.
  const std::vector<Case> cases = {
      {"closed", false, hub::ITeam::TeamLeader, cfg::MapType::HotSpring, {notOpenE}, {notOpenL}},
      {"in a team",
       true,
       hub::ITeam::TeamMember,
       cfg::MapType::Normal,
       {"[BloodyMgr.EnterBloody] can not enter when in team"},
       {notBloody}},
      {"the hot spring",
       true,
       hub::ITeam::NoTeam,
       cfg::MapType::HotSpring,
       {notNormal},
       {notBloody}},
      {"the arena", true, hub::ITeam::NoTeam, cfg::MapType::Bloody, {notNormal}, {}},
      {"an ordinary map", true, hub::ITeam::NoTeam, cfg::MapType::Normal, {}, {notBloody}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (*guide)->open = c.open;
    (*team)->state = c.team;
    (*world)->type = c.mapType;
    EXPECT_EQ(Mgr().EnterBloody(), c.enter.empty());
    // The request is looked for on both outcomes, so a call that returns false but still sends is
    // caught.
    EXPECT_EQ(testsupport::TakeSent<CEnterBloody>() != nullptr, c.enter.empty());
    EXPECT_EQ(Errors(), c.enter);
    EXPECT_EQ(Mgr().LeaveBloody(), c.leave.empty());
    EXPECT_EQ(testsupport::TakeSent<CLeaveBloody>() != nullptr, c.leave.empty());
    EXPECT_EQ(Errors(), c.leave);
  }
}

TEST_F(BloodyMgrTest, TheMatchFlagFollowsTheServerAndGuardsBothRequests) {
  EXPECT_FALSE(Mgr().CancelAutoMatch());
  EXPECT_EQ(Errors(), (Lines{"[BloodyMgr.CancelAutoMatch]is not matching."}));
  (*team)->state = hub::ITeam::TeamLeader;
  EXPECT_FALSE(Mgr().AutoMatch());
  EXPECT_EQ(Errors(), (Lines{"[BloodyMgr.AutoMatch]cannot auto match when in team."}));
  (*team)->state = hub::ITeam::NoTeam;
  // Sending the request does not set the flag. Only a reply of Success does, which the first
  // recorded event, "match 2 off", shows after a reply of InTeam.
  EXPECT_TRUE(Mgr().AutoMatch());
  EXPECT_NE(testsupport::TakeSent<CBloodyAutoMatch>(), nullptr);

  Lines events;
  // The flag is read inside the listener, so "match 0 on" also proves that the model sets it
  // before it raises the event. A panel may thus rely on it there.
  BloodyEvent::OnAutoMatch.Add([&](int r) {
    events.push_back("match " + std::to_string(r) + (Mgr().IsAutoMatching ? " on" : " off"));
  });
  BloodyEvent::OnCancelAutoMatch.Add([&] { events.push_back("cancel"); });
  BloodyEvent::OnMatchSucceed.Add([&] { events.push_back("found"); });
  BloodyEvent::OnMatchTimeIsUp.Add([&] { events.push_back("time up"); });
  SBloodyAutoMatch reply;
  reply.result = SBloodyAutoMatch::InTeam;
  reply.handle();
  reply.result = SBloodyAutoMatch::Success;
  reply.handle();
  EXPECT_FALSE(Mgr().AutoMatch());
  EXPECT_EQ(Errors(), (Lines{"[BloodyMgr.AutoMatch]is already matching."}));
  // Even a cancel answered with NotOpen clears the flag and raises the cancel event; the result is
  // not what decides.
  SCancelBloodyAutoMatch cancelled;
  cancelled.result = SCancelBloodyAutoMatch::NotOpen;
  cancelled.handle();
  EXPECT_FALSE(Mgr().IsAutoMatching);
  // The same Success reply is handled again before each way out, as the flag must be on for its
  // clearing to prove something.
  reply.handle();
  SBloodyMatchTimeIsUp{}.handle();
  EXPECT_FALSE(Mgr().IsAutoMatching);
  reply.handle();
  SBloodyMatchSucceed{}.handle();
  EXPECT_FALSE(Mgr().IsAutoMatching);
  reply.handle();
  SBloody full;
  full.handle();  // clears it without an event
  EXPECT_FALSE(Mgr().IsAutoMatching);
  // One refused reply, four accepted ones and three endings make eight events. The full state adds
  // none, though it clears the flag.
  EXPECT_EQ(events, (Lines{"match 2 off", "match 0 on", "cancel", "match 0 on", "time up",
                           "match 0 on", "found", "match 0 on"}));
}

TEST_F(BloodyMgrTest, PointsCountTheirChangeFromTheLastTotal) {
  // The first change counts from 0: 100 - 0 = 100, then 120 - 100 = 20, then 90 - 120 = -30. The
  // old total has to be read before the new one overwrites it.
  const std::vector<std::pair<int, int>> changes = {{100, 100}, {120, 20}, {90, -30}};
  for (const auto& [point, delta] : changes) {
    SBloodyPointChanged m;
    m.point = point;
    m.handle();
    EXPECT_EQ(Mgr().DeltaPoint, delta) << point;
    EXPECT_EQ(Mgr().Point, point);
  }
}

TEST_F(BloodyMgrTest, RecordsAreBoundedOldestDroppedAndThereFromTheStart) {
  // Before any full state the list exists and takes records.
  SAddBloodyRecord add;
  add.bloodyRecordInfo = Record("a", true);
  add.handle();
  EXPECT_EQ(Names(), (Lines{"a"}));
  SBloody full;
  // Three records fill the bound of 3 exactly, so adding "e" must push out "b", the oldest, and
  // keep the order of the rest.
  full.listRecord = {Record("b", true), Record("c", false), Record("d", true)};
  full.handle();
  add.bloodyRecordInfo = Record("e", false);
  add.handle();
  EXPECT_EQ(Names(), (Lines{"c", "d", "e"}));
  // A smaller bound drops more than one at once.
  Settings(1);
  add.bloodyRecordInfo = Record("f", true);
  add.handle();
  EXPECT_EQ(Names(), (Lines{"f"}));
}

TEST_F(BloodyMgrTest, TheTierGivesItsGroupAndNameAndAnUnknownTierIsEmpty) {
  SBloodyInfo info;
  info.daybattle = 4;
  info.daywin = 3;
  info.weekbattle = 9;
  info.weekwin = 6;
  info.currank = 14;
  info.handle();
  EXPECT_EQ(Mgr().BigRank, 3);
  EXPECT_EQ(Mgr().CurRank, 14);
  EXPECT_EQ(Mgr().WeekWin, 6);
  EXPECT_EQ(BloodyMgr::GetDuanWeiName(14, false), "白银");
  EXPECT_EQ(BloodyMgr::GetDuanWeiName(14, true), "bai yin");
  // An unknown tier gives an empty name and a log line, so callers can use the result without a
  // check. The second argument picks the other spelling of the name.
  EXPECT_EQ(BloodyMgr::GetDuanWeiName(0, true), "");
  EXPECT_TRUE(Logged("[BloodyMgr.GetDuanWeiName] no tier 0"));
  info.currank = 0;
  info.handle();
  // The two ranks may disagree after this: the current rank follows the message to 0, while the
  // group stays 3 because no tier row gives a new one.
  EXPECT_EQ(Mgr().BigRank, 3) << "an unknown tier keeps the group";
  EXPECT_EQ(Mgr().CurRank, 0);
}

TEST_F(BloodyMgrTest, AnEmptyRankingPageKeepsTheLastOne) {
  SBloodyRank page;
  page.listBloodyRankRoleInfo.resize(2);
  page.listBloodyRankRoleInfo[0].roleName = "甲";
  page.handle();
  // The message is changed after it was handled. The model still has to show the old name, which
  // it can do only with a list of its own.
  page.listBloodyRankRoleInfo[0].roleName = "changed";
  // An empty reply leaves the two rows standing instead of clearing them.
  SBloodyRank{}.handle();
  ASSERT_EQ(Mgr().RankRoleInfoListnew.size(), 2u);
  EXPECT_EQ(Mgr().RankRoleInfoListnew[0].roleName, "甲");
  EXPECT_FALSE(Mgr().GetBloodyRankNew(-1));
  EXPECT_EQ(Errors(), (Lines{"[BloodyMgr.GetBloodyRank] bigrank less than 0"}));
  // Zero is the lowest group that is accepted and it goes out as it is; only a negative one is
  // refused.
  EXPECT_TRUE(Mgr().GetBloodyRankNew(0));
  auto sent = testsupport::TakeSent<CBloodyRank>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->bigrank, 0);
}

TEST_F(BloodyMgrTest, ChatGoesOutOnlyInABattleWithTheFunctionOpen) {
  // The function is open here, so the battle is the sole reason for the refusal. Below it is the
  // other way round, which keeps the two log lines apart.
  EXPECT_FALSE(Mgr().Chat("v-1"));
  EXPECT_EQ(Errors(), (Lines{"[BloodyMgr.Chat] not in battle can not chat"}));
  (*battle)->in = true;
  (*guide)->open = false;
  EXPECT_FALSE(Mgr().Chat("v-1"));
  EXPECT_EQ(Errors(), (Lines{"[BloodyMgr.Chat] function is not open yet"}));
  (*guide)->open = true;
  EXPECT_TRUE(Mgr().Chat("v-1"));  // what goes out is heard by the voice panel's server
  EXPECT_TRUE(Errors().empty());
}

class BloodyClipTest : public BloodyMgrTest {
 protected:
  void SetUp() override {
    BloodyMgrTest::SetUp();
    ProjectUtils::Init();
    kit = testsupport::StartVoiceController(voice);
    ASSERT_NE(kit, nullptr);
    Pump(2);
    // The calls made while the voice controller started are dropped, so Fetched reports those of
    // the test alone.
    kit->calls.clear();
  }
  Lines Fetched() {
    Pump(2);
    // The ids are copied before the loop, since the calls are cleared at the end. Each open
    // download is then ended as failed, so that the next row does not start with one still
    // pending.
    auto out = kit->Args("DownloadRecordedFile");
    while (kit->Pending("DownloadRecordedFile") > 0) {
      kit->FinishDownload(audio::VoiceKit::Result::Failed);
      Pump(1);
    }
    kit->calls.clear();
    return out;
  }
  // The controller pointer is filled in by the helper in SetUp; neither of these two pointers is
  // freed here.
  VoiceMessageController* voice = nullptr;
  testsupport::FakeVoiceKit* kit = nullptr;
};

TEST_F(BloodyClipTest, AClipPlaysOnlyInAnArenaBattleAndOnlyAServiceId) {
  struct Case {
    const char* what;
    bool in;
    int type;
    std::string url;
    bool played;
  };
  // A clip counts as played once its download is asked for. The third row meets both battle
  // conditions, so the form of its id alone has to stop it; the last row differs from it in
  // nothing else.
  const std::vector<Case> cases = {
      {"outside battle", false, 9, "voice-7", false},
      {"a friend duel", true, 10, "voice-7", false},
      {"not a service id", true, 9, "../../secret", false},
      {"the arena battle", true, 9, "voice-7", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (*battle)->in = c.in;
    (*battle)->type = c.type;
    SBloodyChat chat;
    chat.url = c.url;
    chat.handle();
    EXPECT_EQ(Fetched(), c.played ? Lines{c.url} : Lines{});
  }
  // The refused id has to stay out of the log too, even as part of an error line.
  EXPECT_FALSE(Logged("secret"));
}

TEST_F(BloodyMgrTest, ALogoutForgetsTheArenaAndKeepsListening) {
  SBloody full;
  full.isOpen = true;
  full.point = 50;
  full.listRecord = {Record("a", true)};
  full.handle();
  // These changes are set to values other than 0 first, so that finding 0 after the logout shows a
  // real clearing.
  SBloodyRankExpChanged exp;
  exp.diffrankexp = -12;
  exp.diffcurrank = -1;
  exp.handle();
  EXPECT_EQ(Mgr().DiffRankexp, -12);
  Mgr().ClearRoleState();
  EXPECT_FALSE(Mgr().IsOpen);
  EXPECT_EQ(Mgr().Point, 0);
  EXPECT_EQ(Mgr().DiffCurRank, 0);
  EXPECT_TRUE(Mgr().RecordList.empty());
  // The open message still has to reach the model, so ClearRoleState may empty the data but must
  // leave the message handlers in place.
  SBloodyOpen{}.handle();
  EXPECT_TRUE(Mgr().IsOpen);
}

}  // namespace

}  // namespace bloody_mgr_test
