// The task-boss model on the fake real-time clock: reported, shown and dead bosses and their
// spots in the world, the map's entering, the fight request's checks in order and its cool-down
// rounding (the panel for a running one, the request for one that ran out), the fight replies
// and what each speaks, the buy-off's checks, the open activities, the finish-count request and
// the next boss group of a task. The world and the role are fakes in the hub; the cool-down
// panel is a recording stand-in.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/TableWriter.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "features/tasks/TaskBossMgr.h"
#include "features/tasks/TaskBossMsg.h"
#include "features/tasks/TasksModule.h"
#include "features/tasks/TasksProvider.h"
#include "hub/BossCDParam.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "hub/TaskBossEvent.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "support/FakeProvider.h"
#include "ui/ViewManager.h"
#include "ui/ViewRegistry.h"

namespace task_boss_mgr_test {

namespace {

using namespace taskboss::msg;
using Lines = std::vector<std::string>;
using M = TaskBossMgr;

// Two maps, so that entering one can be shown to leave the other's spots alone.
constexpr int kMap = 20, kOtherMap = 21;
// Bosses 7, 8 and 9 stand at spots 507, 508 and 509; 7 and 8 on kMap, 9 on kOtherMap. Boss 7
// belongs to group 70 of task 100.
constexpr int kBoss = 7, kSpot = 507, kTask = 100, kCost = 50;

// One object plays both hub roles, so a test sets the gold and reads the spot calls in the same
// place. Calls are kept as text in call order: AddSpot(507, -1) becomes "+507 -1" and
// RemoveSpot(508) becomes "-508".
struct World : hub::IWorld, hub::IRole {
  std::vector<std::string> spots;
  int gold = 0;
  void AddSpot(int spot, int id) override {
    spots.push_back("+" + std::to_string(spot) + " " + std::to_string(id));
  }
  void RemoveSpot(int spot) override { spots.push_back("-" + std::to_string(spot)); }
  int Gold() override { return gold; }
};

// Records the cool-downs it is shown with.
class BossCDPanel : public ui::View {
 public:
  // Has to match the name SetUp() writes the layout under.
  static constexpr const char* kName = "BossCDPanel";
  std::vector<BossCDParam> shown;

 protected:
  // Puts the view into the manager, which is where CoolDowns() looks it up.
  void OnCreated() override {
    View::OnCreated();
    ViewManager::GetInstance().addView(this);
  }
  void onInit() override {}
  void onDestroy() override {}
  void onShow(const std::any& param, ui::ViewType, ui::ViewType) override {
    // The pointer form of any_cast gives null for another type instead of throwing, so a panel
    // opened with the wrong parameter records nothing and the test's size check fails.
    if (const auto* p = std::any_cast<BossCDParam>(&param)) shown.push_back(*p);
  }
};

cfg::SpotCfg Spot(int id, int type, int map) {
  cfg::SpotCfg r;
  r.id = id;
  r.type = type;
  r.mapCfgId = map;
  return r;
}

// The spot follows from the id, so boss 7 stands at spot 507. Tests count on this when they ask
// for the boss at 500 + id.
cfg::TaskBossCfg BossRow(int id, int group) {
  cfg::TaskBossCfg r;
  r.id = id;
  r.name = "boss" + std::to_string(id);
  r.taskBossGroupCfgId = group;
  r.spotCfgId = 500 + id;
  r.killCDCost = kCost;
  return r;
}

// `times` is the finish count at which the group is reached: with 3 here and 2 finishes of the
// task, one more is needed.
cfg::TaskBossGroupCfg Group(int id, int task, int times) {
  cfg::TaskBossGroupCfg r;
  r.id = id;
  r.taskCfgId = task;
  r.finishTaskTimes = times;
  return r;
}

// `cd` is the number of seconds left, not an end time. With the clock at 100, a value of 30 makes
// the model report an end of 130.
TaskBossInfo Info(int id, int state, int cd = 0) {
  TaskBossInfo b;
  b.taskBossCfgId = id;
  b.state = state;
  b.leftCDTime = cd;
  return b;
}

// Calls handle() directly, so the model has taken the report in by the time this returns. It works
// once TaskBossMgrInit() has added the model's handlers.
void Reported(std::vector<TaskBossInfo> infos) {
  STaskBoss m;
  m.setTaskBossInfo = std::move(infos);
  m.handle();
}

void Fought(int spot, int result, int cd = 0) {
  SFightTaskBoss m;
  m.spotCfgId = spot;
  m.result = result;
  m.leftCDTime = cd;
  m.handle();
}

// A template because the open and the close message carry the id in a field of the same name.
template <class Msg>
void Activity(int id) {
  Msg m;
  m.taskBossActivityCfgId = id;
  m.handle();
}

}  // namespace

// Each test starts with the clock at 100, the tables loaded, the model reset and its handlers
// added, but with no boss reported and no activity open. A test brings the model into a state by
// handling server messages, then drains what came out through Sent(), Errors(), Spoken(), Spots()
// and CoolDowns().
class TaskBossMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    world = std::make_shared<World>();
    worldProvider.emplace(testsupport::kUse, world);
    role.emplace(testsupport::kUse, world);
    ui::ViewRegistry views;
    tasks::RegisterTaskViews(views);
    views.AddView<BossCDPanel>();
    ui::detail::UseViewClass(ui::ViewTypeOf<BossCDPanel>());
    // After the stand-in's registration: in a program that also registered the real panel,
    // the second class of the name is logged, which is not what these tests look at.
    log.emplace();
    WriteLayout("BossCDPanel", uitest::PanelLayout("BossCDPanel", {}));
    SetStrings({{M::TTS_NOT_IN_SPOT, "no boss here"},
                {M::TTS_ALREADY_DEAD, "already dead"},
                {M::TTS_IN_TEAM, "not in a team"},
                {M::TTS_NOT_FINISH_TASK, "finish {0} to meet {1}"}});
    // Spots 600 and 601 exist for refusals: 600 has another type, while 601 has the right type but
    // no boss row points at it. Spot 999 is left out on purpose as the unknown one.
    cfg::SpotCfg::Load(tools::TableWriter::Write(std::vector<cfg::SpotCfg>{
        Spot(507, cfg::SpotType::TaskBoss, kMap), Spot(508, cfg::SpotType::TaskBoss, kMap),
        Spot(509, cfg::SpotType::TaskBoss, kOtherMap), Spot(600, cfg::SpotType::Boss, kMap),
        Spot(601, cfg::SpotType::TaskBoss, kMap)}));
    cfg::TaskBossCfg::Load(tools::TableWriter::Write(
        std::vector<cfg::TaskBossCfg>{BossRow(7, 70), BossRow(8, 71), BossRow(9, 71)}));
    cfg::TaskCfg task;
    task.id = kTask;
    task.name = "the errand";
    cfg::TaskCfg::Load(tools::TableWriter::Write(std::vector<cfg::TaskCfg>{task}));
    Groups({Group(70, kTask, 3)});
    // Activity 1 is the one with a table row, which lets the finish-count request tell an unknown
    // activity (4) from a known one that is not open (1).
    cfg::TaskBossActivityCfg act;
    act.id = 1;
    cfg::TaskBossActivityCfg::Load(
        tools::TableWriter::Write(std::vector<cfg::TaskBossActivityCfg>{act}));
    // The expected end times in the tests are counted from this value, so changing it means
    // changing them too.
    Clock().SetReal(100);
    // The model is a singleton, so what another test left in it is dropped before its handlers are
    // added.
    M::Reset();
    TasksProvider::Install();
    tasks::TaskBossMgrInit();
    fightToken = TaskBossEvent::OnFightTaskBoss.Add([this](int r) { fights.push_back(r); });
  }

  // The tables, the events and the model are static and outlive the fixture, so they are reset
  // here or the next test would see them. The fakes go before the base class shuts its environment
  // down.
  void TearDown() override {
    TaskBossEvent::Reset();
    M::Reset();
    cfg::SpotCfg::Reset();
    cfg::TaskBossCfg::Reset();
    cfg::TaskBossGroupCfg::Reset();
    cfg::TaskBossActivityCfg::Reset();
    cfg::TaskCfg::Reset();
    role.reset();
    worldProvider.reset();
    log.reset();
    PanelTest::TearDown();
  }

  // Also called by the next-group test, which loads its own rows after SetUp() has loaded group
  // 70.
  static void Groups(std::vector<cfg::TaskBossGroupCfg> rows) {
    cfg::TaskBossGroupCfg::Load(tools::TableWriter::Write(rows));
  }
  static M& Mgr() { return M::Instance(); }

  // Takes the last message sent and resets OnlineMgr, so a second call without a new request gives
  // null. A last message of another class gives null as well.
  template <class Msg>
  static std::shared_ptr<Msg> Sent() {
    auto sent = std::dynamic_pointer_cast<Msg>(OnlineMgr::Ins().LastSendMsg());
    OnlineMgr::Reset();
    return sent;
  }
  // Reading empties the recorder, so a check sees the errors logged since the previous call. A
  // bare call throws away what has piled up.
  Lines Errors() {
    Lines out;
    for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Error)) out.push_back(e.message);
    log->Clear();
    return out;
  }
  // Pumps once before reading, so that lines spoken by the call under test have come through. A
  // bare call discards earlier lines.
  Lines Spoken() {
    Pump(1);
    return Said();
  }
  Lines Spots() {
    Lines out;
    out.swap(world->spots);
    return out;
  }
  // Drains the recorded parameters and hides the panel, so that the next case has to open it again
  // to record anything. A panel that was never created counts as no cool-downs. Callers pump first
  // to let a requested panel appear.
  std::vector<BossCDParam> CoolDowns() {
    auto* panel = ViewManager::GetInstance().GetView<BossCDPanel>();
    if (panel == nullptr) return {};
    std::vector<BossCDParam> out;
    out.swap(panel->shown);
    panel->Hide();
    Pump(1);
    return out;
  }

  // Optional so that SetUp() can choose the moment recording starts; Errors() needs it engaged.
  std::optional<engine::LogRecorder> log;
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IWorld, World>> worldProvider;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::vector<int> fights;
  engine::Event<int>::Token fightToken{};
};

TEST_F(TaskBossMgrTest, InitAddsToTheHandlerListsItDoesNotReplaceThem) {
  bool other = false;
  const auto token = STaskBossShow::handler.Add([&](STaskBossShow&) { other = true; });
  STaskBossShow m;
  m.taskBossInfo = Info(kBoss, TaskBossInfo::NotOpen);
  m.handle();
  // The handler list is static and the lambda refers to a local, so it is removed before the test
  // ends.
  STaskBossShow::handler.Remove(token);
  EXPECT_TRUE(other);
  ASSERT_NE(Mgr().GetTaskBossInfo(kBoss), nullptr);
  // A shown boss's spot enters the world whatever its state.
  EXPECT_EQ(Spots(), (Lines{"+507 -1"}));
}

TEST_F(TaskBossMgrTest, OnlyALivingReportedBossPutsItsSpotInTheWorldUntilItsMapIsEntered) {
  Reported({Info(7, TaskBossInfo::NotOpen), Info(8, TaskBossInfo::NotDead),
            Info(9, TaskBossInfo::Dead, 30)});
  // All three bosses are recorded below, but 8 alone is NotDead and gets its spot added by the
  // report.
  EXPECT_EQ(Spots(), (Lines{"+508 -1"}));
  for (int boss : {7, 8, 9}) {
    EXPECT_NE(Mgr().GetTaskBossInfo(boss), nullptr) << boss;
    EXPECT_EQ(Mgr().BossAtSpot(500 + boss), boss);
  }
  EXPECT_DOUBLE_EQ(Mgr().GetBossCdTime(9), 130);
  // Entering a map registers every mapped spot of that map, whatever the boss's state.
  MapEvent::OnEnterMapFinished.Raise(kMap);
  EXPECT_EQ(Spots(), (Lines{"+507 -1", "+508 -1"}));
  MapEvent::OnEnterMapFinished.Raise(kOtherMap);
  EXPECT_EQ(Spots(), (Lines{"+509 -1"}));
}

TEST_F(TaskBossMgrTest, ADeadBossLeavesTheWorldAndItsRecordButKeepsItsCoolDown) {
  Reported({Info(8, TaskBossInfo::NotDead, 20)});
  Spots();
  STaskBossDie die;
  die.taskBossCfgId = 8;
  die.handle();
  EXPECT_EQ(Spots(), (Lines{"-508"}));
  EXPECT_EQ(Mgr().GetTaskBossInfo(8), nullptr);
  EXPECT_EQ(Mgr().BossAtSpot(508), 0);
  // 100 + 20, still readable although the boss's record is gone.
  EXPECT_DOUBLE_EQ(Mgr().GetBossCdTime(8), 120);
  // The second death finds no record: it is logged and no spot is removed.
  die.handle();
  EXPECT_EQ(Errors(), (Lines{"[TaskBossMgr.OnSTaskBossDie]boss is not exist, bossCfgId=8"}));
  // Spot 508 lost its boss with the death and boss 7 was never reported, so this map has nothing
  // to add.
  MapEvent::OnEnterMapFinished.Raise(kMap);
  EXPECT_TRUE(Spots().empty());
}

TEST_F(TaskBossMgrTest, AFightIsCheckedInOrderAndNamesTheSpot) {
  Reported({Info(kBoss, TaskBossInfo::NotDead)});
  Spoken();
  struct Case {
    int spot;
    std::string line, spoken;  // both "" when sent
  };
  // Each row gets one check further than the row before: the spot's row, its type, a boss standing
  // there, and finally the request.
  const std::vector<Case> cases = {
      {999, "[TaskBossMgr.FightTaskBoss]spot is not exist, spotCfgId=999", ""},
      {600, "[TaskBossMgr.FightTaskBoss]spot type is not TaskBoss, spotCfgId=600", ""},
      {601, "", "no boss here"},
      {kSpot, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spot);
    const bool sent = Mgr().FightTaskBoss(c.spot);
    EXPECT_EQ(Errors(), c.line.empty() ? Lines{} : Lines{c.line});
    const Lines said = Spoken();
    EXPECT_EQ(said.size(), c.spoken.empty() ? 0u : 1u);
    if (!c.spoken.empty() && !said.empty()) {
      EXPECT_NE(said[0].find(c.spoken), std::string::npos);
    }
    auto req = Sent<CFightTaskBoss>();
    // The return value has to agree with whether a request really went out.
    EXPECT_EQ(sent, req != nullptr);
    EXPECT_EQ(sent, c.spot == kSpot);
    if (req) {
      EXPECT_EQ(req->spotCfgId, kSpot);
    }
  }
  // Through the hub, as a spot asks.
  EXPECT_TRUE(hub::Tasks().FightTaskBoss(kSpot));
  EXPECT_NE(Sent<CFightTaskBoss>(), nullptr);
}

TEST_F(TaskBossMgrTest, TheCoolDownIsJudgedByTheWholeSecondsLeft) {
  struct Case {
    // The cool-down ends at 110, so the clock is set to 110 minus this; -3 puts it at 113, three
    // seconds past the end.
    double ahead;   // the cool-down's end after now, seconds
    int panelWith;  // 0: the fight is sent
  };
  // 0.4 s left rounds to 0; 1.6 s to 2; one that ran out by itself lets the fight through.
  const Case cases[] = {{0.4, 0}, {1.6, 2}, {0.5, 1}, {-3, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead);
    // Back to 100 in every round, or the ten seconds pushed below would end somewhere other than
    // 110.
    Clock().SetReal(100);
    STaskBossLeftCDTime push;
    push.taskBossCfgId = kBoss;
    push.leftCDTime = 10;
    Reported({Info(kBoss, TaskBossInfo::NotDead)});
    // Handled after the report, which itself carries a cool-down of 0; the end becomes 100 + 10 =
    // 110.
    push.handle();
    Clock().SetReal(110 - c.ahead);
    const bool sent = Mgr().FightTaskBoss(kSpot);
    EXPECT_EQ(sent, c.panelWith == 0);
    EXPECT_EQ(Sent<CFightTaskBoss>() != nullptr, sent);
    Pump();
    const auto shown = CoolDowns();
    if (c.panelWith == 0) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].bossType, BossCDParam::TaskBoss);
      EXPECT_EQ(shown[0].bossCfgID, kBoss);
      EXPECT_EQ(shown[0].leftTime, c.panelWith);
    }
  }
}

TEST_F(TaskBossMgrTest, EveryFightReplyIsRaisedAndTheRefusalsAreSpoken) {
  Reported({Info(kBoss, TaskBossInfo::NotDead)});
  Spoken();
  struct Case {
    int spot, result;
    std::string spoken;
  };
  // The NotFinishTask text is filled through the tables: spot 507 holds boss 7, its group 70 names
  // task 100, so {0} is "the errand" and {1} is "boss7". An unknown result such as 99 is raised
  // without a word.
  const std::vector<Case> cases = {
      {kSpot, SFightTaskBoss::Success, ""},
      {kSpot, SFightTaskBoss::AlreadyDead, "already dead"},
      {kSpot, SFightTaskBoss::InTeam, "not in a team"},
      {kSpot, SFightTaskBoss::NotFinishTask, "finish the errand to meet boss7"},
      // The boss died between request and reply: nothing to name, the answer still comes.
      {508, SFightTaskBoss::NotFinishTask, ""},
      {kSpot, 99, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    fights.clear();
    Fought(c.spot, c.result);
    const Lines said = Spoken();
    ASSERT_EQ(said.size(), c.spoken.empty() ? 0u : 1u);
    if (!said.empty()) {
      EXPECT_NE(said[0].find(c.spoken), std::string::npos) << said[0];
    }
    EXPECT_EQ(fights, (std::vector<int>{c.result}));
  }
}

TEST_F(TaskBossMgrTest, AHaveCDReplyCorrectsTheCoolDownSoTheNextTryOpensThePanel) {
  Reported({Info(kBoss, TaskBossInfo::NotDead)});
  ASSERT_TRUE(Mgr().FightTaskBoss(kSpot));
  Sent<CFightTaskBoss>();
  Errors();
  Fought(kSpot, SFightTaskBoss::HaveCD, 45);
  EXPECT_EQ(Errors(), (Lines{"left cd 45"}));
  EXPECT_TRUE(Spoken().empty());
  EXPECT_EQ(fights, (std::vector<int>{SFightTaskBoss::HaveCD}));
  // The reply's 45 seconds count from the clock's 100. The clock stands still, so the panel below
  // shows the full 45.
  EXPECT_DOUBLE_EQ(Mgr().GetBossCdTime(kBoss), 145);
  EXPECT_FALSE(Mgr().FightTaskBoss(kSpot));
  Pump();
  const auto shown = CoolDowns();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].leftTime, 45);
  // A reply for a spot that holds no boss changes nothing and is still raised.
  Fought(601, SFightTaskBoss::HaveCD, 10);
  // One from the reply for the boss's spot, one from the reply for the empty spot.
  EXPECT_EQ(fights.size(), 2u);
}

TEST_F(TaskBossMgrTest, ABuyOffIsCheckedAndExactlyTheCostIsEnough) {
  Reported({Info(kBoss, TaskBossInfo::NotDead, 30), Info(8, TaskBossInfo::NotDead, 0)});
  struct Case {
    int boss, gold;
    std::string line;  // "" when sent
  };
  // The rows follow the order of the checks: 55 has no table row, 9 has a row but was not
  // reported, 8 has no cool-down running, and boss 7 is tried with 49 and then 50 gold against a
  // cost of 50.
  const std::vector<Case> cases = {
      {55, 100, "[TaskBossMgr.BossKillCDTime]boss cfg is not exist, bossCfgId=55"},
      {9, 100, "[TaskBossMgr.BossKillCDTime]boss is not exist, bossCfgId=9"},
      {8, 100, "[TaskBossMgr.BossKillCDTime]cd time is up, bossCfgId=8"},
      {kBoss, kCost - 1, "[TaskBossMgr.BossKillCDTime]do not have enough gold, bossCfgId=7"},
      {kBoss, kCost, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boss);
    world->gold = c.gold;
    const bool sent = Mgr().BossKillCDTime(c.boss);
    EXPECT_EQ(Errors(), c.line.empty() ? Lines{} : Lines{c.line});
    auto req = Sent<CTaskBossKillCDTime>();
    EXPECT_EQ(sent, c.line.empty());
    EXPECT_EQ(req != nullptr, sent);
    if (req) {
      EXPECT_EQ(req->taskBossCfgId, kBoss);
    }
  }
  // The reply ends the cool-down whatever its result and is handed on.
  std::vector<std::pair<int, int>> heard;
  TaskBossEvent::OnKillTime.Add([&](int boss, int result) { heard.emplace_back(boss, result); });
  STaskBossKillCDTime reply;
  reply.taskBossCfgId = kBoss;
  reply.result = STaskBossKillCDTime::TimeIsUp;
  reply.handle();
  EXPECT_DOUBLE_EQ(Mgr().GetBossCdTime(kBoss), 0);
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{kBoss, STaskBossKillCDTime::TimeIsUp}}));
  // With the end back at 0, the fight that 30 seconds of cool-down would have held back is sent.
  EXPECT_TRUE(Mgr().FightTaskBoss(kSpot));
}

TEST_F(TaskBossMgrTest, OpenActivitiesAreAscendingAndAnActivityOpenedTwiceIsListedOnce) {
  EXPECT_FALSE(Mgr().GetTaskBossActivityUpDate());
  STaskBossActivity all;
  all.setTaskBossActivityCfgId = {5, 2};
  all.handle();
  EXPECT_EQ(Mgr().GetActivityList(), (std::vector<int>{2, 5}));
  EXPECT_TRUE(Mgr().GetTaskBossActivityUpDate());
  // Despite its name this lowers the flag; handling an activity message raises it again.
  Mgr().SetTaskBossActivityUpDate();
  EXPECT_FALSE(Mgr().GetTaskBossActivityUpDate());
  Activity<STaskBossActivityOpen>(3);
  Activity<STaskBossActivityOpen>(3);
  EXPECT_EQ(Mgr().GetActivityList(), (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(hub::Tasks().TaskBossActivityIds(), (std::vector<int>{2, 3, 5}));
  EXPECT_TRUE(Mgr().GetTaskBossActivityUpDate());
  // One close closes it.
  Mgr().SetTaskBossActivityUpDate();
  Activity<STaskBossActivityClose>(3);
  // Activity 9 was never open, and closing it leaves the list as it is.
  Activity<STaskBossActivityClose>(9);
  EXPECT_EQ(Mgr().GetActivityList(), (std::vector<int>{2, 5}));
  EXPECT_TRUE(Mgr().GetTaskBossActivityUpDate());
}

TEST_F(TaskBossMgrTest, FinishCountsAreAskedOnlyForAnOpenActivityAndReplaceTheOldOnes) {
  EXPECT_FALSE(Mgr().TaskBossFinishTimes(4));
  // Activity 1 has a table row, so it passes the first check and is refused for not being open.
  EXPECT_FALSE(Mgr().TaskBossFinishTimes(1));
  EXPECT_EQ(Errors(),
            (Lines{"[TaskBossManager.TaskBossFinishTimes] not exist, taskBossActivityCfgId=4",
                   "[TaskBossManager.TaskBossFinishTimes] not open, taskBossActivityCfgId=1"}));
  EXPECT_EQ(Sent<CTaskBossFinishTimes>(), nullptr);
  Activity<STaskBossActivityOpen>(1);
  EXPECT_TRUE(Mgr().TaskBossFinishTimes(1));
  auto req = Sent<CTaskBossFinishTimes>();
  ASSERT_NE(req, nullptr);
  EXPECT_EQ(req->taskBossActivityCfgId, 1);

  int raised = 0;
  TaskBossEvent::OnTaskBossFinishTimes.Add([&] { ++raised; });
  STaskBossFinishTimes counts;
  counts.taskFinishTimes = {{kTask, 2}, {101, 4}};
  counts.handle();
  EXPECT_EQ(Mgr().GetTaskFinishTimes(kTask), 2);
  counts.taskFinishTimes = {{101, 5}};
  counts.handle();
  EXPECT_EQ(raised, 2);
  // The second message leaves task 100 out, and a task without an entry counts as 0 finishes: the
  // map is replaced, not merged.
  EXPECT_EQ(Mgr().GetTaskFinishTimes(kTask), 0);
  EXPECT_EQ(Mgr().GetTaskFinishTimes(101), 5);
}

TEST_F(TaskBossMgrTest, TheNextGroupOfATaskIsTheFirstByFinishCountThenId) {
  // Groups at 3, 5 and 5 finishes, listed out of order; 40 belongs to another task.
  Groups({Group(52, kTask, 5), Group(30, kTask, 3), Group(51, kTask, 5), Group(40, 200, 1)});
  struct Case {
    int finished, next, need;
  };
  // The next group is the first whose count is above the finishes so far. At 3, group 30 is
  // already reached, 51 and 52 both stand at 5, the lower id wins and 5 - 3 = 2 are needed. From 5
  // on no group is left and both answers are -1.
  const Case cases[] = {{0, 30, 3}, {2, 30, 1}, {3, 51, 2}, {4, 51, 1}, {5, -1, -1}, {9, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finished);
    STaskBossFinishTimes counts;
    // Zero finishes are sent as an empty map, which also clears the counts of the round before.
    if (c.finished > 0) counts.taskFinishTimes = {{kTask, c.finished}};
    counts.handle();
    EXPECT_EQ(Mgr().GetNextTaskBossGroupCfgId(kTask), c.next);
    EXPECT_EQ(Mgr().NeedFinishTimesToGetNext(kTask), c.need);
  }
  // A task with no groups at all gives the same -1 as one whose groups are all reached.
  EXPECT_EQ(Mgr().GetNextTaskBossGroupCfgId(300), -1);
  EXPECT_EQ(Mgr().NeedFinishTimesToGetNext(300), -1);
  // The order is strict: no group comes before itself, equal counts are ordered by id.
  EXPECT_FALSE(M::TaskBossGroupCfgIdComparer(51, 51));
  EXPECT_TRUE(M::TaskBossGroupCfgIdComparer(51, 52));
  EXPECT_FALSE(M::TaskBossGroupCfgIdComparer(52, 51));
  EXPECT_TRUE(M::TaskBossGroupCfgIdComparer(30, 52));
}

}  // namespace task_boss_mgr_test
