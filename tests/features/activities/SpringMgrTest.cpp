// The hot spring model on the fake clocks: the entering and challenge checks in order with their
// log lines and refusals, the state a snapshot, an entry and a leave leave behind (the own entry
// taken out of the pit map with the role), the notices and events of each leave, the records
// trimmed to their number, other roles entering and leaving, the invitations queued once per
// inviter, the acceptance heard only on the inviter's side, each stop's text, and the spring's
// sounds: another id played once, the interaction sound on its 1 s and 34 s timer while the
// interaction runs. The world, the role, the team and the bag are fakes in the hub.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TimeUtil.h"
#include "common/TableWriter.h"
#include "config/ActivityTables.h"
#include "config/MapEnums.h"
#include "engine/Log.h"
#include "features/activities/ActivitiesModule.h"
#include "features/activities/SpringInterPanel.h"
#include "features/activities/SpringInterViewContext.h"
#include "features/activities/SpringMgr.h"
#include "features/activities/SpringMsg.h"
#include "hub/IActivities.h"
#include "hub/IBag.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/SpringEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "shell/NoticeViewContext.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/RecordedSounds.h"
#include "support/SentRequests.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace spring_mgr_test {

namespace {

using namespace spring::msg;
using activities::SpringEvents;
using Lines = std::vector<std::string>;
using M = activities::SpringMgr;
using R = M::Refusal;

// The fake World answers hot spring for map 2 and normal for other ids, so a test moves the role
// between the two kinds of map by setting one number.
constexpr int kNormalMap = 1, kSpringMap = 2;
constexpr int kSpring = 5, kOtherSpring = 6;
constexpr int kChallengeItem = 77, kInterAudio = 301, kOtherAudio = 302;

// One object stands behind four hub interfaces, so a test sets a field here and the manager sees
// it through whichever provider it asks. The defaults pass the entering checks: a normal map, no
// team, and level 20 inside the 10 to 30 that SetUp writes to the tables.
struct World : hub::IWorld, hub::IRole, hub::ITeam, hub::IBag {
  int map = kNormalMap;
  int level = 20;
  int team = hub::ITeam::NoTeam;
  std::int64_t items = 0;
  int MapCfgId() override { return map; }
  int MapType(int mapCfgId) override {
    return mapCfgId == kSpringMap ? cfg::MapType::HotSpring : cfg::MapType::Normal;
  }
  int Level() override { return level; }
  std::int64_t RoleId() override { return 42; }
  std::string Name() override { return "Me"; }
  int Combat() override { return 1234; }
  int GetTeamState() override { return team; }
  // Other item ids count as none held, so a manager that asked for the wrong id would be refused
  // even with items set to 1.
  std::int64_t GetItemNum(int itemCfgId) override {
    return itemCfgId == kChallengeItem ? items : 0;
  }
};

// The level, the combat value and the pit state keep their defaults; tests that need another state
// send it in a message of its own.
SpringRoleInfo Role(std::int64_t id, const std::string& name, int pit) {
  SpringRoleInfo r;
  r.roleId = id;
  r.roleName = name;
  r.pit = pit;
  return r;
}

// Goes in by the message's own handler, the same way as a server reply, so the manager's pit map
// is filled without touching its members. The spring is fixed to kSpring.
void Detail(std::map<int, SpringRoleInfo> pits) {
  SSpringDetail m;
  m.springCfgId = kSpring;
  m.mapPit2RoleInfo = std::move(pits);
  m.handle();
}

// Plays the server's answer, not the client's request: no map, team or level check runs here. That
// lets a test put the role in a spring whatever the fake world says.
void Entered(int spring, int pit, int result = SEnterSpring::Success) {
  SEnterSpring m;
  m.springCfgId = spring;
  m.pit = pit;
  m.result = result;
  m.handle();
}

// The first spring comes open and the second closed, with 600 s left. The record list is left
// empty, so a snapshot also wipes the records gathered before it.
void Snapshot(int challenges, int invitations) {
  SSprings m;
  m.setSpringInfo = {{kSpring, true}, {kOtherSpring, false}};
  m.leftTime = 600;
  m.leftChallengeTimes = challenges;
  m.leftInteractionTimes = invitations;
  m.handle();
}

}  // namespace

class SpringMgrTest : public PanelTest {
 protected:
  // The order counts: the fakes, tables, texts and clocks stand before the manager is reset,
  // installed and initialised, so nothing it reads while starting comes from an earlier test.
  void SetUp() override {
    PanelTest::SetUp();
    log.emplace();
    // The four providers below share this pointer, and the tests keep it to change the world after
    // the manager is already running.
    world = std::make_shared<World>();
    worldProvider.emplace(testsupport::kUse, world);
    role.emplace(testsupport::kUse, world);
    team.emplace(testsupport::kUse, world);
    bag.emplace(testsupport::kUse, world);
    ui::ViewRegistry views;
    activities::RegisterSpringViews(views);
    ui::detail::UseViewClass(ui::ViewTypeOf<activities::SpringInterPanel>());
    // The acceptance test really opens this panel, so its class has to be known and a layout has
    // to exist before ShowView is called.
    WriteLayout("SpringInterPanel", uitest::PanelLayout("SpringInterPanel", {}));
    // The braces take the names the manager passes, so "{0} lost to {1}" with Ann and Bo is spoken
    // as "Ann lost to Bo". Short, distinct texts let one string comparison show which id was
    // picked.
    SetStrings({{M::TTS_LEAVE_SPRING, "left the spring"},
                {M::TTS_CHALLENGE_WIN, "challenge won"},
                {M::TTS_CHALLENGE_LOSE, "challenge lost"},
                {M::TTS_BE_CHALLENGE_WIN, "pit kept"},
                {M::TTS_BE_CHALLENGE_LOSE, "pit lost"},
                {M::TTS_BE_LEAVE_SPRING, "{0} lost to {1}"},
                {M::TTS_ALLSKY, "{0} gave {1}"},
                {M::TTS_OPP_ACCEPT_INTER, "{0} accepted"},
                {M::TTS_STOP_TIMEOUT, "done with {0}, {1}"},
                {M::TTS_STOP_OPPLEAVE, "{0} left"},
                {M::TTS_STOP_OPPBATTLE, "{0} fights"},
                {M::TTS_STOP_MYPOLLUTE, "{0} soiled you"},
                {M::TTS_STOP_OPPPOLLUTE, "{0} soiled {1}"},
                {M::TTS_STOP_MYBATTLE, "you fight"},
                {M::TTS_STOP_MYLEAVE, "you left"},
                {M::TTS_STOP_MYBATTLELOSE, "you lost"},
                {M::TTS_STOP_OPPBATTLELOSET, "{0} lost"},
                {M::TTS_STOP_ALLPOLLUTE, "{0} soiled all"}});
    // Both springs share the map and the level bounds and differ by id alone, so a refusal for
    // being in another spring can come from nothing but the id.
    cfg::SpringCfg row;
    row.id = kSpring;
    row.mapCfgId = kSpringMap;
    row.minLevel = 10;
    row.maxLevel = 30;
    row.maxPit = 6;
    cfg::SpringCfg other = row;
    other.id = kOtherSpring;
    cfg::SpringCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpringCfg>{row, other}));
    cfg::SpringConstantCfg c;
    c.id = 1;
    // Three records for the four results the record test sends, so exactly one has to be dropped.
    c.recordNum = 3;
    c.challengeItemCfgId = kChallengeItem;
    c.interAudioCfgId = kInterAudio;
    cfg::SpringConstantCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpringConstantCfg>{c}));
    sounds.Install({kInterAudio, kOtherAudio});
    ProjectUtils::Init();
    queue = ProjectUtils::GetViewQueue();
    TimeUtil::Reset();
    // Two clocks run apart. The member `now` drives the timers and is moved by Later, while the
    // real clock set next drives the soaking deadline. Its 0.4 s fraction shows that the deadline
    // drops part seconds.
    TimeUtil::SetClock([this] { return now; });
    Clock().SetReal(100.4);
    M::Reset();
    activities::InstallActivities();
    activities::SpringMgrInit();
    OnlineMgr::Reset();
  }

  // The manager, the events and the clock are reset while the fixture still exists, because the
  // clock function holds `this` and the event handlers hold references to locals of the test body.
  // The providers then go in the reverse order of their making.
  void TearDown() override {
    M::Reset();
    SpringEvents::Reset();
    SpringEvent::Reset();
    TimeUtil::Reset();
    cfg::SpringCfg::Reset();
    cfg::SpringConstantCfg::Reset();
    testsupport::RecordedSounds::Uninstall();
    bag.reset();
    team.reset();
    role.reset();
    worldProvider.reset();
    log.reset();
    PanelTest::TearDown();
  }

  static M& Mgr() { return M::Instance(); }
  Lines Errors() { return testsupport::TakeErrors(*log); }
  // The lines spoken since the last call, without the speech prefix.
  Lines Spoken() {
    // The manager's lines reach Said() through the frame loop, so one frame has to run before they
    // are collected.
    Pump(1);
    Lines out;
    for (std::string l : Said())
      out.push_back(l.rfind(kSpeech, 0) == 0 ? l.substr(kSpeech.size()) : l);
    return out;
  }
  // Spoken uses this above its declaration, which is fine because a member function's body sees
  // the whole class. Searching with rfind from position 0 is a starts-with check; a line without
  // the prefix is kept whole.
  inline static const std::string kSpeech = "[speech] ";
  // Empties the whole queue, not just the notices, so invitations waiting in it are lost too. A
  // test that wants both has to read Invitations first.
  Lines Notices() {
    Lines out;
    for (const auto& c : queue->Contexts())
      if (auto* n = dynamic_cast<NoticeViewContext*>(c.get())) out.push_back(n->text);
    queue->Clear();
    return out;
  }
  // Returns the keys in queue order and leaves the queue as it was, so it can be called again
  // after another invitation. The key of an invitation is the inviter's role id.
  std::vector<std::int64_t> Invitations() {
    std::vector<std::int64_t> out;
    for (const auto& c : queue->Contexts())
      if (c->GetType() == ViewContext::Type::SpringInter) out.push_back(c->Key());
    return out;
  }
  // The timer clock moves on and its calls fire; the frames let the sounds load and start.
  void Later(double seconds) {
    // The time has to move before Update, which fires the calls that are due; the two frames come
    // last because a sound started by such a call is not yet counted as played.
    now += seconds;
    TimeUtil::Update();
    Pump(2);
  }

  double now = 0;
  std::optional<engine::LogRecorder> log;
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> worldProvider;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, World>> team;
  std::optional<testsupport::FakeProvider<hub::IBag, World>> bag;
  testsupport::RecordedSounds sounds;
  // Borrowed from ProjectUtils and set anew in SetUp; the fixture does not free it.
  ViewQueue* queue = nullptr;
};

// A refusing row also breaks the checks that come after its own, so the refusal returned proves
// the order. The first row is in another spring, on the spring map, in a team and at level 5, yet
// reports just the spring.
TEST_F(SpringMgrTest, EnteringIsCheckedInOrderWithBothLevelBoundsInside) {
  struct Case {
    const char* name;
    int inSpring;  // the spring the role soaks in (0: none)
    int map;
    int team;
    int level;
    int spring;
    R refusal;
    const char* line;
  };
  // Levels 9 and 31 are refused while 10 and 30 pass, which fixes both bounds as inclusive.
  const Case cases[] = {
      {"another spring", kOtherSpring, kSpringMap, 1, 5, kSpring, R::InAnotherSpring,
       "[SpringMgr.EnterSpring] already in a spring, can not enter"},
      {"another pit of the own spring", kSpring, kNormalMap, 0, 20, kSpring, R::None, nullptr},
      {"from the spring map", 0, kSpringMap, 1, 5, kSpring, R::NotFromNormalMap,
       "[SpringMgr.EnterSpring] only can enter from normal map."},
      {"in a team", 0, kNormalMap, 1, 5, kSpring, R::InTeam,
       "[SpringMgr.EnterSpring] can not enter when in a team."},
      {"below", 0, kNormalMap, 0, 9, kSpring, R::IllegalLevel,
       "[SpringMgr.EnterSpring] illegal level."},
      {"above", 0, kNormalMap, 0, 31, kSpring, R::IllegalLevel,
       "[SpringMgr.EnterSpring] illegal level."},
      {"lowest", 0, kNormalMap, 0, 10, kSpring, R::None, nullptr},
      {"highest", 0, kNormalMap, 0, 30, kSpring, R::None, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Snapshot(1, 1);
    // The role soaks in pit 4 while the request below asks for pit 2, so the row with the own
    // spring is a real change of pit and has to be sent.
    if (c.inSpring != 0) Entered(c.inSpring, 4);
    world->map = c.map;
    world->team = c.team;
    world->level = c.level;
    EXPECT_EQ(Mgr().EnterSpring(c.spring, 2), c.refusal);
    // A row without a log line is one that passes: the request goes out and no error is logged. A
    // refused row must log its line and send nothing.
    if (c.line == nullptr) {
      EXPECT_TRUE(Errors().empty());
      auto sent = testsupport::TakeSent<CEnterSpring>();
      ASSERT_TRUE(sent);
      EXPECT_EQ(sent->springCfgId, c.spring);
      EXPECT_EQ(sent->pit, 2);
    } else {
      EXPECT_EQ(Errors(), (Lines{c.line}));
      EXPECT_TRUE(testsupport::NothingSent());
    }
  }
  // Checked once after the loop: a refusal is reported by its return value and the log, and the
  // player hears nothing.
  EXPECT_TRUE(Spoken().empty());
}

// The rows break the later checks as well, as for entering: the empty pit row also has a needless
// item, a team and level 5. After the table, the server's answers show when a free challenge is
// spent.
TEST_F(SpringMgrTest, AChallengeIsCheckedInOrderAndSpendsAFreeChallengeOnlyOnSuccess) {
  struct Case {
    const char* name;
    bool occupied;
    bool useItem;
    int times;
    int items;
    int team;
    int level;
    R refusal;
    const char* line;
  };
  const Case cases[] = {
      {"empty pit", false, true, 1, 0, 1, 5, R::NoOneInPit,
       "[SpringMgr.SpringChallenge] no one in pit 3"},
      {"item with free challenges", true, true, 1, 0, 1, 5, R::StillHaveChallengeTimes,
       "[SpringMgr.SpringChallenge] still have challenge times, no need to use item."},
      {"item missing", true, true, 0, 0, 1, 5, R::NoChallengeItem,
       "[SpringMgr.SpringChallenge] do not have challenge item."},
      {"in a team", true, true, 0, 1, 1, 5, R::InTeam,
       "[SpringMgr.SpringChallenge] can not challenge when in a team."},
      {"level", true, false, 0, 0, 0, 31, R::IllegalLevel,
       "[SpringMgr.SpringChallenge] illegal level."},
      // Without the item the free challenges are the server's to count.
      {"free", true, false, 0, 0, 0, 30, R::None, nullptr},
      {"item", true, true, 0, 1, 0, 10, R::None, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Snapshot(c.times, 0);
    // The unoccupied case still holds Ann in pit 2, so the check has to look up pit 3 itself and
    // can't go by whether the pit map is empty.
    Detail(c.occupied ? std::map<int, SpringRoleInfo>{{3, Role(7, "Ann", 3)}}
                      : std::map<int, SpringRoleInfo>{{2, Role(7, "Ann", 2)}});
    world->items = c.items;
    world->team = c.team;
    world->level = c.level;
    // The role has entered no spring in this test, so a challenge from outside is allowed to go
    // out.
    EXPECT_EQ(Mgr().SpringChallenge(kSpring, 3, c.useItem), c.refusal);
    if (c.line == nullptr) {
      EXPECT_TRUE(Errors().empty());
      auto sent = testsupport::TakeSent<CSpringChallenge>();
      ASSERT_TRUE(sent);
      EXPECT_EQ(sent->pit, 3);
      EXPECT_EQ(sent->useItem, c.useItem);
    } else {
      EXPECT_EQ(Errors(), (Lines{c.line}));
      EXPECT_TRUE(testsupport::NothingSent());
    }
  }

  std::vector<int> results;
  SpringEvents::OnSpringChallenge.Add(
      [&](const SSpringChallenge& m) { results.push_back(m.result); });
  // Starts with one free challenge. Closed leaves it at 1, the first Success takes it to 0 and the
  // second stays at 0 instead of going to -1.
  Snapshot(1, 0);
  for (int result :
       {SSpringChallenge::Closed, SSpringChallenge::Success, SSpringChallenge::Success}) {
    SSpringChallenge m;
    m.result = result;
    m.handle();
  }
  EXPECT_EQ(Mgr().GetRoleSpring().leftChallengeTimes, 0);
  // Listeners hear failed answers as well: Closed arrives as 2 and each Success as 0.
  EXPECT_EQ(results, (std::vector<int>{2, 0, 0}));
}

TEST_F(SpringMgrTest, AnEntryPutsTheRoleInItsPitAndALeaveAlwaysTakesItOut) {
  Snapshot(2, 2);
  Detail({{1, Role(7, "Ann", 1)}});
  SSpringsTime t;
  t.reduceTime = 30;
  // Replaces the 600 s of the snapshot. The entry below takes its deadline from this newer figure.
  t.newLeftTime = 500;
  t.handle();
  std::vector<int> entries;
  SpringEvents::OnEnterSpring.Add([&](const SEnterSpring& m) { entries.push_back(m.result); });

  // A failed entry still reaches the listeners, as the leading 1 in entries shows, but it leaves
  // the role outside and pit 3 empty.
  Entered(kSpring, 3, SEnterSpring::AlreadyTaken);
  EXPECT_EQ(Mgr().GetRoleSpring().springCfgId, 0);
  EXPECT_FALSE(Mgr().GetRoleInfoLsit().contains(3));
  Entered(kSpring, 3);
  EXPECT_EQ(entries, (std::vector<int>{1, 0}));
  EXPECT_EQ(Mgr().GetRoleSpring().springCfgId, kSpring);
  EXPECT_EQ(Mgr().GetRoleSpring().pit, 3);
  // The server's answer carries only the spring, the pit and the result here, so the role's id,
  // combat value and level come from the role interface. The reference points into the pit map and
  // must not be used once the leave below has erased the entry.
  const SpringRoleInfo& own = Mgr().GetRoleInfoLsit().at(3);
  EXPECT_EQ(own.roleId, 42);
  EXPECT_EQ(own.combat, 1234);
  EXPECT_EQ(own.level, 20);
  EXPECT_EQ(own.springPitInfo.state, SpringStatus::Normal);
  // The deadline counts whole seconds since start-up; a later time report leaves it.
  EXPECT_EQ(Mgr().GetAllTime(), 500);
  EXPECT_EQ(hub::Activities().SpringCfgId(), kSpring);
  EXPECT_EQ(hub::Activities().SpringPitIndex(), 3);
  EXPECT_EQ(hub::Activities().SpringReduceTime(), 30);
  // Changes what GetLeftTime reports but not the running deadline. That was fixed at entry as 100
  // + 500 = 600, so at real time 701 the remainder is 600 - 701 = -101. It is not held at zero.
  t.newLeftTime = 100;
  t.handle();
  Clock().SetReal(701);
  EXPECT_EQ(Mgr().GetAllTime(), -101);
  EXPECT_EQ(Mgr().GetLeftTime(), 100);

  SLeaveSpring leave;
  leave.reason = SLeaveSpring::Login;
  leave.leftTime = 80;
  leave.handle();
  EXPECT_EQ(Mgr().GetRoleSpring().springCfgId, 0);
  // Pit -1 and spring 0 together mean not soaking.
  EXPECT_EQ(Mgr().GetRoleSpring().pit, -1);
  EXPECT_EQ(Mgr().GetLeftTime(), 80);
  // Only the own entry leaves; the others stay until the next detail.
  EXPECT_EQ(Mgr().GetRoleInfoLsit().size(), 1u);
  EXPECT_TRUE(Mgr().GetRoleInfoLsit().contains(1));
  // The manager already counts the role as out, so the call through the hub is refused with a log
  // line.
  EXPECT_EQ(hub::Activities().LeaveSpring(), false);
  EXPECT_EQ(Errors(), (Lines{"[SpringMgr.LeaveSpring] not in spring, can not leave"}));
  // A leave at login is silent: it changes the state but shows no notice and speaks no line.
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Spoken().empty());
}

// Losing a battle gives the notice whatever the result says, here even with Closed. A voluntary
// leave gives the notice on Success and the event on InBattle or Closed. Unknown numbers, such as
// result 7 or reason 9, give neither.
TEST_F(SpringMgrTest, EachLeaveEndsInItsNoticeOrItsEvent) {
  struct Case {
    int reason;
    int result;
    bool notice;
    bool event;
  };
  const Case cases[] = {
      {SLeaveSpring::LoseBattle, SLeaveSpring::Closed, true, false},
      {SLeaveSpring::Voluntary, SLeaveSpring::Success, true, false},
      {SLeaveSpring::Voluntary, SLeaveSpring::InBattle, false, true},
      {SLeaveSpring::Voluntary, SLeaveSpring::Closed, false, true},
      {SLeaveSpring::Voluntary, 7, false, false},
      {SLeaveSpring::Login, SLeaveSpring::Success, false, false},
      {9, SLeaveSpring::Success, false, false},
  };
  std::vector<std::pair<int, int>> events;
  // The hub's event passes the result first and the reason second, the reverse of the order in
  // Case.
  SpringEvent::OnLeaveSpring.Add([&](int result, int reason) {
    events.push_back({result, reason});
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reason << " " << c.result);
    Snapshot(0, 0);
    Entered(kSpring, 2);
    SLeaveSpring m;
    m.reason = c.reason;
    m.result = c.result;
    m.leftTime = 40;
    // Indexing the map creates part 1 with no experience in it, so the notice is built from a
    // reward that is present but empty.
    m.dropInfo.mapDropInfo[1].exp = 0;
    m.handle();
    // Holds for the failing results too: the role is out of the spring and the left time is taken
    // over before the notice or the event is chosen.
    EXPECT_EQ(Mgr().GetRoleSpring().springCfgId, 0);
    EXPECT_EQ(Mgr().GetLeftTime(), 40);
    const Lines notices = Notices();
    if (c.notice) {
      ASSERT_EQ(notices.size(), 1u);
      // The comma is not in the string table, so the notice goes on after the text. Comparing the
      // beginning keeps the test free of the reward's wording.
      EXPECT_EQ(notices[0].rfind("left the spring,", 0), 0u) << notices[0];
    } else {
      EXPECT_TRUE(notices.empty());
    }
    EXPECT_EQ(events.size(), c.event ? 1u : 0u);
    if (c.event) {
      EXPECT_EQ(events[0], (std::pair<int, int>{c.result, c.reason}));
    }
    events.clear();
  }
}

// Challenges made and challenges suffered land in one shared list. With room for three, the fourth
// record pushes out role 1 and leaves 2, 3 and 4, oldest first.
TEST_F(SpringMgrTest, ChallengeRecordsKeepTheNewestOfTheirNumber) {
  Snapshot(0, 0);
  struct Case {
    bool own;
    bool win;
    const char* notice;
  };
  const Case cases[] = {{true, true, "challenge won"},
                        {true, false, "challenge lost"},
                        {false, true, "pit kept"},
                        {false, false, "pit lost"}};
  int n = 0;
  for (const Case& c : cases) {
    SpringRecordRoleInfo r;
    // The role id doubles as the order of arrival, which makes the dropped record easy to tell.
    r.roleId = ++n;
    if (c.own) {
      SSpringChallengeResult m;
      m.win = c.win;
      m.springRecordRoleInfo = r;
      m.handle();
    } else {
      SSpringBeChallengedResult m;
      m.win = c.win;
      m.springRecordRoleInfo = r;
      m.handle();
    }
    EXPECT_EQ(Notices(), (Lines{c.notice}));
  }
  std::vector<std::int64_t> kept;
  for (const auto& r : Mgr().GetSpringRecordRoleInfos()) kept.push_back(r.roleId);
  EXPECT_EQ(kept, (std::vector<std::int64_t>{2, 3, 4}));
  EXPECT_EQ(hub::Activities().SpringRecords().size(), 3u);
  // The snapshot brings its own record list, here an empty one, and it replaces the old records
  // instead of adding to them.
  Snapshot(0, 0);
  EXPECT_TRUE(Mgr().GetSpringRecordRoleInfos().empty());
}

// A leave has to match both the pit and the role id held there. This keeps a late message about an
// earlier occupant from removing the present one.
TEST_F(SpringMgrTest, OtherRolesComeAndGoOnlyFromThePitsHeldForThem) {
  Snapshot(0, 0);
  Detail({});
  int changes = 0;
  SpringEvents::OnOtherRoleChange.Add([&] { ++changes; });
  SEnterSpringOther in;
  in.pit = 4;
  in.springRoleInfo = Role(7, "A#12#nn", 4);
  in.handle();
  EXPECT_EQ(changes, 1);
  // A pit now held by another role, and an empty pit, change nothing.
  SLeaveSpringOther out;
  out.pit = 4;
  out.roleId = 8;
  out.reason = SLeaveSpringOther::LoseBattle;
  out.handle();
  out.pit = 5;
  out.roleId = 7;
  out.handle();
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Mgr().GetRoleInfoLsit().contains(4));
  out.pit = 4;
  // The spoken line names the leaver first and the attacker second. The reason is still LoseBattle
  // from above, and the two mismatched leaves spoke nothing, so one line is expected in the end.
  out.springRoleInfo = Role(7, "A#12#nn", 4);
  out.attackerSpringRoleInfo = Role(9, "Bo", 0);
  out.handle();
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(Mgr().GetRoleInfoLsit().empty());
  // Other roles' names are spoken with their sound markers neutralised.
  EXPECT_EQ(Spoken(), (Lines{"A＃12＃nn lost to Bo"}));
}

// A state for a pit nobody holds is dropped without creating an entry, but the event is still
// raised. Two single changes and one batch make 3; the batch counts once however many pits it
// names.
TEST_F(SpringMgrTest, PitStatesChangeOnlyForTheHeldPits) {
  Detail({{1, Role(7, "Ann", 1)}, {2, Role(8, "Bo", 2)}});
  int raised = 0;
  SpringEvents::OnSpringPitState.Add([&] { ++raised; });
  SSpringChangeState one;
  one.pit = 2;
  one.springPitInfo.state = SpringStatus::Pollute;
  one.handle();
  one.pit = 6;
  one.handle();
  EXPECT_FALSE(Mgr().GetRoleInfoLsit().contains(6));
  SAllSpringChangeState all;
  all.mappit2SpringPitInfo[1].state = SpringStatus::Interaction;
  all.mappit2SpringPitInfo[5].state = SpringStatus::Pollute;
  all.handle();
  EXPECT_EQ(raised, 3);
  EXPECT_EQ(Mgr().GetRoleInfoLsit().at(1).springPitInfo.state, SpringStatus::Interaction);
  // The batch did not mention pit 2, so the state from the single change stays: a batch is merged
  // into the held pits, not put in their place.
  EXPECT_EQ(Mgr().GetRoleInfoLsit().at(2).springPitInfo.state, SpringStatus::Pollute);
  EXPECT_EQ(Mgr().GetRoleInfoLsit().size(), 2u);
}

TEST_F(SpringMgrTest, AnInviterQueuesOneInvitationAtATime) {
  auto invite = [](std::int64_t id, const std::string& name) {
    SBeInvitedInteraction m;
    m.inviterRoleId = id;
    m.inviterName = name;
    m.handle();
  };
  // Something else holds the queue's turn, so the invitations wait in it.
  queue->Add(std::make_shared<NoticeViewContext>("wait"));
  invite(7, "Ann");
  // The same role id with another name is ignored entirely: no second queue entry, and the name
  // stays "Ann". A new inviter is queued behind and takes over the name.
  invite(7, "Ann again");
  EXPECT_EQ(Invitations(), (std::vector<std::int64_t>{7}));
  EXPECT_EQ(Mgr().InteractionName(), "Ann");
  invite(8, "Bo");
  EXPECT_EQ(Invitations(), (std::vector<std::int64_t>{7, 8}));
  EXPECT_EQ(Mgr().InteractionName(), "Bo");
}

TEST_F(SpringMgrTest, AnAcceptanceIsHeardAndCountedOnlyOnTheInvitersSide) {
  Snapshot(0, 1);
  std::vector<int> results;
  SpringEvents::OnSAcceptInteraction.Add([&](int r) { results.push_back(r); });
  SAcceptInteraction m;
  // A refusal raises the event as 6 but starts no interaction and stores no partner name.
  m.result = SAcceptInteraction::Opphasleft;
  m.oppName = "Ann";
  m.handle();
  EXPECT_FALSE(Mgr().IsIntering());
  EXPECT_EQ(Mgr().InteractionName(), "");
  m.result = SAcceptInteraction::Success;
  m.handle();
  // A second success finds the count already at 0 and leaves it there, although the line is spoken
  // again.
  m.handle();
  EXPECT_TRUE(Mgr().IsIntering());
  EXPECT_EQ(Mgr().InteractionName(), "Ann");
  EXPECT_EQ(Mgr().GetRoleSpring().leftInteractionTimes, 0);
  EXPECT_EQ(Spoken(), (Lines{"Ann accepted", "Ann accepted"}));

  // The accepting side shows the pop-up: nothing is said and nothing counted.
  Snapshot(0, 1);
  SBeInvitedInteraction invitation;
  invitation.inviterName = "Ann";
  // The open pop-up is what marks this client as the accepting side, so it has to be on screen
  // before the next message is handled.
  ViewManager::GetInstance().ShowView<activities::SpringInterPanel>(
      -1, std::make_shared<const SBeInvitedInteraction>(invitation));
  Pump(2);
  // Drops whatever was said so far, so the empty check below covers the acceptance alone.
  Spoken();
  // Another name than before shows that the message is not taken over: the partner stays "Ann" and
  // the count stays 1. The event still fires, giving the fourth entry in results.
  m.oppName = "Bo";
  m.handle();
  EXPECT_TRUE(Spoken().empty());
  EXPECT_EQ(Mgr().GetRoleSpring().leftInteractionTimes, 1);
  EXPECT_EQ(Mgr().InteractionName(), "Ann");
  EXPECT_EQ(results, (std::vector<int>{6, 0, 0, 0}));
}

TEST_F(SpringMgrTest, EachStopSaysItsTextAndEndsTheInteraction) {
  struct Case {
    int result;
    const char* line;
  };
  const Case cases[] = {
      {SInteractionStop::Timeout, "done with Ann,"},
      {SInteractionStop::OppLeave, "Ann left"},
      {SInteractionStop::OppBattle, "Ann fights"},
      {SInteractionStop::MyisPolluted, "Cy soiled you"},
      {SInteractionStop::OppisPolluted, "Cy soiled Ann"},
      {SInteractionStop::MyBattle, "you fight"},
      {SInteractionStop::MyLeave, "you left"},
      {SInteractionStop::MyBattleLose, "you lost"},
      {SInteractionStop::OppBattleLose, "Ann lost"},
      {SInteractionStop::AllPollute, "Cy soiled all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    SAcceptInteraction accept;
    accept.oppName = "Ann";
    accept.handle();
    // Takes the acceptance line away, so that exactly one line is left for the stop.
    Spoken();
    SInteractionStop m;
    m.result = c.result;
    m.polluteName = "Cy";
    m.handle();
    EXPECT_FALSE(Mgr().IsIntering());
    const Lines said = Spoken();
    ASSERT_EQ(said.size(), 1u);
    // The timeout text goes on after the comma with a part this test leaves open, so the beginning
    // is compared instead of the whole line.
    EXPECT_EQ(said[0].rfind(c.line, 0), 0u) << said[0];
    // The partner's name outlives the stop.
    EXPECT_EQ(Mgr().InteractionName(), "Ann");
  }
  SAcceptInteraction accept;
  accept.handle();
  SInteractionStop m;
  // A result past the ten known ones still ends the interaction, so the client can't stay stuck in
  // it.
  m.result = 10;
  m.handle();
  EXPECT_FALSE(Mgr().IsIntering());
}

TEST_F(SpringMgrTest, TheInteractionSoundRepeatsWhileTheInteractionRuns) {
  // Another sound plays once, at once.
  SSpringAudio other;
  other.audioId = kOtherAudio;
  other.handle();
  Pump(2);
  EXPECT_EQ(sounds.Played(), (std::vector<int>{kOtherAudio}));

  SAcceptInteraction accept;
  accept.handle();
  SSpringAudio inter;
  inter.audioId = kInterAudio;
  inter.handle();
  // The first tick comes 1 s after the message: silence at 0.9 and a sound at 1.0.
  Later(0.9);
  EXPECT_TRUE(sounds.Played().empty());
  Later(0.1);
  EXPECT_EQ(sounds.Played(), (std::vector<int>{kInterAudio}));
  // A second interaction sound starts over instead of running a second timer.
  inter.handle();
  Later(1);
  EXPECT_EQ(sounds.Played(), (std::vector<int>{kInterAudio}));
  Later(33);
  EXPECT_TRUE(sounds.Played().empty());
  Later(1);
  EXPECT_EQ(sounds.Played(), (std::vector<int>{kInterAudio}));

  SInteractionStop stop;
  stop.result = SInteractionStop::MyLeave;
  stop.handle();
  // Reaches 70 s, when the next repeat would have been due had the stop not ended it.
  Later(34);
  EXPECT_TRUE(sounds.Played().empty());

  // The sound of an interaction already stopped finds nothing to play at its first tick and
  // ends its timer.
  inter.handle();
  Later(1);
  Later(34);
  EXPECT_TRUE(sounds.Played().empty());
}

TEST_F(SpringMgrTest, TheSnapshotTheCountsAndALogoutSetTheSpringsState) {
  Snapshot(2, 3);
  // Fatal on failure, because the next line dereferences the pointer.
  ASSERT_NE(Mgr().GetSpringInfo(kSpring), nullptr);
  EXPECT_TRUE(Mgr().GetSpringInfo(kSpring)->open);
  SSpringClose close;
  close.springCfgId = kSpring;
  close.handle();
  EXPECT_FALSE(Mgr().GetSpringInfo(kSpring)->open);
  SSpringOpen open;
  // An open message for a spring the snapshot did not name is ignored and adds no spring.
  open.springCfgId = 99;
  open.handle();
  EXPECT_EQ(Mgr().GetSpringInfo(99), nullptr);

  int opened = 0;
  SpringEvents::OnOpenPanel.Add([&] { ++opened; });
  SSpringOpenPanel counts;
  counts.mapSpringCfgId2LeftPitNum = {{kSpring, 4}};
  counts.handle();
  SSpringLeftPitNumChanged changed;
  changed.springCfgId = kOtherSpring;
  changed.leftPitNum = 2;
  // Adds the count of one spring and keeps the others. Unlike the full list before it, it does not
  // raise OnOpenPanel, so opened stays 1.
  changed.handle();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Mgr().GetSpringLeftPitNum(kSpring), 4);
  EXPECT_EQ(Mgr().GetSpringLeftPitNum(kOtherSpring), 2);

  // Fills the parts a logout has to clear: the pit map, the own spring and pit, the running
  // interaction and the partner's name, which a plain stop would have kept.
  Entered(kSpring, 1);
  SAcceptInteraction accept;
  accept.oppName = "Ann";
  accept.handle();
  activities::ClearSpringState();
  EXPECT_EQ(Mgr().GetSpringInfo(kSpring), nullptr);
  // A spring without a stored count reads as 0, so callers can't tell an unknown spring from a
  // full one by this number.
  EXPECT_EQ(Mgr().GetSpringLeftPitNum(kSpring), 0);
  EXPECT_TRUE(Mgr().GetRoleInfoLsit().empty());
  EXPECT_EQ(Mgr().GetRoleSpring().springCfgId, 0);
  EXPECT_EQ(Mgr().GetRoleSpring().pit, -1);
  EXPECT_FALSE(Mgr().IsIntering());
  EXPECT_EQ(Mgr().InteractionName(), "");
}

}  // namespace spring_mgr_test
