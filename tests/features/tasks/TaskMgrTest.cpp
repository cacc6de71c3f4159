// The task model: the accept and hand-in checks in their order with their log lines, local
// deadlines on the fake real-time clock, the task list and its repeated ids, the automatic
// pop-up's rules, the reward pop-ups' order, result codes that change nothing, the loops (start,
// progress texts, end, reset), removed tasks, the NPC trees, the task book's lists, random
// tasks, school transfers and per-role clearing.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "common/TableWriter.h"
#include "config/Consts.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/tasks/LogicTreeController.h"
#include "features/tasks/TaskMgr.h"
#include "features/tasks/TaskMsg.h"
#include "features/tasks/TaskViewContexts.h"
#include "hub/IActivities.h"
#include "hub/IFaction.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/RoleEvent.h"
#include "hub/TaskEvent.h"
#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "login/PanelTestEnv.h"
#include "net/OnlineMsg.h"
#include "shell/RewardContext.h"
#include "shell/ViewQueue.h"
#include "support/FakeProvider.h"
#include "support/ScriptedGameServer.h"
#include "support/SentRequests.h"

namespace task_mgr_test {

namespace {

using namespace task::msg;
using Lines = std::vector<std::string>;
using TT = cfg::TaskType;
using Trig = cfg::TaskTriggerType;

// The ids are arbitrary but must differ from each other, and some are written out again in
// expected texts: "task loop 40 listed twice" is kTreasureLoop and "LogicTree 9001" is
// kSchoolTree. Changing a value here means changing those strings too.
constexpr int kFactionLoop = 30, kTreasureLoop = 40, kSchool1Loop = 61, kSchool2Loop = 62;
constexpr int kSchoolTree = 9001, kFactionTree = 9002, kTreasureTree = 9003;
constexpr int kJoinMenpai = 150;
// Short names keep the case tables below readable; in them the team state is one column among
// several.
constexpr int NoTeam = hub::ITeam::NoTeam, Leader = hub::ITeam::TeamLeader,
              Member = hub::ITeam::TeamMember;

// The role, its team and faction, and the activities' names.
struct World : hub::IRole, hub::ITeam, hub::IFaction, hub::IActivities {
  // The fields are plain and public so that a test can change them between two calls. A role with
  // school 1, outside any team and faction, is the starting point that tests rely on when they set
  // nothing.
  int menPai = 1;
  int team = hub::ITeam::NoTeam;
  int faction = 0;
  int MenPai() override { return menPai; }
  int GetTeamState() override { return team; }
  int FactionId() override { return faction; }
  // The spoken name starts in lower case and the shown name in upper case, so an expectation can
  // tell which of the two went into a text: a loop's end reward has the title "finished Act3" but
  // the speech "finished act3".
  std::string ActivityTTSName(int id) override { return "act" + std::to_string(id); }
  std::string ActivityName(int id) override { return "Act" + std::to_string(id); }
};

// NPC 7 begins and NPC 8 ends each task unless the test overrides it, and the dialogue trees come
// from the id: task 102 begins with tree 1021, task 101 ends with tree 1013. The default trigger
// is the NPC, so an offered task does not pop up by itself.
cfg::TaskCfg Row(int id, int type = TT::Branch, int trigger = Trig::Npc) {
  cfg::TaskCfg r;
  r.id = id;
  r.name = "task" + std::to_string(id);
  r.type = type;
  r.triggerType = trigger;
  r.beginNpcCfgId = 7;
  r.endNpcId = 8;
  r.beginLogicTreeCfgId = id * 10 + 1;
  r.endLogicTreeCfgId = id * 10 + 3;
  return r;
}

// The time left is given in milliseconds, as it travels in a message. The model turns it into a
// deadline when the record arrives, so what is read back later differs from what is passed here.
TaskInfo Info(int id, int state, int loop = 0, std::int64_t leftTime = 0) {
  TaskInfo t;
  t.taskCfgId = id;
  t.state = state;
  t.taskLoopCfgId = loop;
  t.leftTime = leftTime;
  return t;
}

// The index counts the tasks already done and the num is the length of the loop: index 3 of 10 is
// spoken as three done, and index 10 of 10 as all done.
TaskLoopInfo Loop(int id, int index, int num, bool started, int faction = 0) {
  TaskLoopInfo l;
  l.taskLoopCfgId = id;
  l.taskIndex = index;
  l.taskNum = num;
  l.started = started;
  l.factionId = faction;
  return l;
}

// Calling handle() runs the registered handlers at once, without a connection. The message is
// taken by value, so the caller's object stays as it was whatever a handler does to its copy.
template <class M>
void Deliver(M m) {
  m.handle();
}

// Both lists replace what the model holds. Leaving out the loops therefore also clears the loop
// records, which some cases use to set up a loop that is not known.
void List(std::vector<TaskInfo> tasks, std::vector<TaskLoopInfo> loops = {}) {
  STasks m;
  m.setTaskInfo = std::move(tasks);
  m.setTaskLoopInfo = std::move(loops);
  m.handle();
}

// One message carrying one record.
template <class M>
void One(const TaskInfo& info) {
  M m;
  m.taskInfo = info;
  m.handle();
}

// No rewards are set on this message, so it suits tests about the record, the loop or the
// teleport. Tests about rewards build the message themselves.
void Submitted(int taskCfgId, int result = SSubmitTask::Success) {
  SSubmitTask m;
  m.taskCfgId = taskCfgId;
  m.result = result;
  m.handle();
}

void Removed(std::vector<std::int32_t> ids) {
  SRemoveTasks m;
  m.setTaskCfgId = std::move(ids);
  m.handle();
}

// The tests feed server messages straight into the real model and look at four outcomes: the
// stored records, the last request sent, the queued pop-ups, and the logged or spoken lines. SetUp
// puts one World behind the hub interfaces, so changing one of its fields changes the model's
// answers from the next query on.
class TaskMgrTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // The recorder starts before the model is installed, so lines logged during the set-up are
    // caught as well; a test that compares log lines after arranging its data first calls Errors()
    // to drop them.
    log.emplace();
    world = std::make_shared<World>();
    role.emplace(testsupport::kUse, world);
    team.emplace(testsupport::kUse, world);
    faction.emplace(testsupport::kUse, world);
    activities.emplace(testsupport::kUse, world);
    // The queue sits on a scene object and belongs to it. The fixture only keeps a pointer for
    // looking at the contexts and clearing them.
    queue = &engine::SceneObject::Create("queue")->AddComponent<ViewQueue>();
    cfg::Consts::TASK_LOOP_CFG_ID_FACTION = kFactionLoop;
    cfg::Consts::TASK_LOOP_CFG_ID_TREASURE_MAP = kTreasureLoop;
    cfg::Consts::LOGIC_TREE_CFG_ID_MENPAI_LOOP = kSchoolTree;
    cfg::Consts::LOGIC_TREE_CFG_ID_FACTION_LOOP = kFactionTree;
    cfg::Consts::LOGIC_TREE_CFG_ID_CHUANWANG_LOOP = kTreasureTree;
    cfg::Consts::TASK_CFG_ID_JOIN_MENPAI = kJoinMenpai;
    // Two schools, each with its own loop, are the least needed to tell the role's own school from
    // another one.
    cfg::MenPaiCfg s1, s2;
    s1.menPai = 1, s1.taskLoopCfgId = kSchool1Loop;
    s2.menPai = 2, s2.taskLoopCfgId = kSchool2Loop;
    cfg::MenPaiCfg::Load(tools::TableWriter::Write(std::vector<cfg::MenPaiCfg>{s1, s2}));
    // The placeholders are filled with a task or activity name, or with a number. The text for the
    // finished number begins with a space because it is appended to the started text: "act3
    // started." and " {0} done." make one sentence line.
    SetStrings({{TaskMgr::TTS_WRONG_MENPAI_TASK_LOOP, "wrong school"},
                {TaskMgr::TTS_TASK_LOOP_STARTED, "{0} started."},
                {TaskMgr::TTS_TASK_LOOP_FINISHED_NUM, " {0} done."},
                {TaskMgr::TTS_TASK_LOOP_ENDED, "{0} all done."},
                {TaskMgr::TTS_WANCHENG, "finished {0}"},
                {TaskMgr::TTS_TASK_FINISHED, "{0} handed in"},
                {TaskMgr::TXT_TASK_FINISHED_TITLE, "normal"},
                {TaskMgr::TXT_TASK_FINISHEDEXTRA_TITLE, "extra"},
                {TaskMgr::TXT_TASK_FINISHEDSWORN_TITLE, "sworn"},
                {TaskMgr::TTS_CANNOT_START_MENPAI_LOOP_WHEN_IN_TEAM, "{0} not in a team"},
                {TaskMgr::TTS_CANNOT_START_FACTION_LOOP_WHEN_IN_TEAM, "{0} needs a faction"},
                {TaskMgr::TTS_CANNOT_SUBMIT_TASK_WHEN_IN_TEAM, "{0} not in a team"},
                {TaskMgr::TTS_CANNOT_SUBMIT_FACTION_LOOP_TASK_WHEN_NOT_IN_FACTION,
                 "{0} needs a faction"}});
    // Reset comes first so that no records from an earlier test survive. Init comes last, when the
    // providers, constants, tables and strings it may be asked about are in place.
    TaskMgr::Reset();
    TaskMgr::Install();
    TaskMgr::Instance().Init();
  }

  void TearDown() override {
    // The model goes first, while the providers it asks still stand. The providers follow in the
    // reverse order of their creation, and the base fixture is taken down last, as it was set up
    // first.
    TaskMgr::Reset();
    cfg::TaskCfg::Reset();
    cfg::MenPaiCfg::Reset();
    activities.reset();
    faction.reset();
    team.reset();
    role.reset();
    log.reset();
    PanelTest::TearDown();
  }

  // This loads the whole task table from the given rows. Tests call it before delivering tasks,
  // because the rules about triggers, teams, NPCs and deadlines are read from these rows.
  static void Rows(std::vector<cfg::TaskCfg> rows) {
    cfg::TaskCfg::Load(tools::TableWriter::Write(rows));
  }
  static TaskMgr& Mgr() { return TaskMgr::Instance(); }

  // The last request sent awaiting a reply, as M (null when it is another one or none); the
  // record is forgotten.
  template <class M>
  static std::shared_ptr<M> Sent() {
    // The cast gives null both for a request of another type and for no request at all, so a null
    // result alone does not say that nothing was sent.
    auto sent = std::dynamic_pointer_cast<M>(OnlineMgr::Ins().LastSendMsg());
    // Without this a case that sends nothing would still find the request of the case before it
    // and pass or fail for the wrong reason.
    OnlineMgr::Reset();
    return sent;
  }
  // The error lines logged since the last call.
  Lines Errors() {
    Lines out;
    for (const engine::LogEntry& e : log->OfKind(engine::LogKind::Error)) out.push_back(e.message);
    // Clearing makes the next call start from an empty log. That is why tests call Errors() and
    // ignore the result just before the step they want to check.
    log->Clear();
    return out;
  }
  // The spoken lines after a frame.
  Lines Spoken() {
    // Speech comes out on a frame and not inside the message handler, so one frame has to pass
    // before the spoken lines are read.
    Pump(1);
    return Said();
  }
  // The queue's contexts as "Kind key", emptied.
  Lines Queued() {
    Lines out;
    for (const ViewContextPtr& c : queue->Contexts())
      out.push_back(ViewContext::TypeName(c->GetType()) + " " + std::to_string(c->Key()));
    // Emptying the queue here lets the next case of a table start with none of this case's
    // pop-ups.
    queue->Clear();
    return out;
  }

  // The recorder and the providers are optionals so that SetUp can build them after the base
  // fixture and TearDown can end them in a chosen order, rather than in the order of member
  // destruction.
  std::optional<engine::LogRecorder> log;
  std::shared_ptr<World> world;
  std::optional<testsupport::FakeProvider<hub::IRole, World>> role;
  std::optional<testsupport::FakeProvider<hub::ITeam, World>> team;
  std::optional<testsupport::FakeProvider<hub::IFaction, World>> faction;
  std::optional<testsupport::FakeProvider<hub::IActivities, World>> activities;
  ViewQueue* queue = nullptr;
};

TEST_F(TaskMgrTest, InitMakesTheModelTheOnlyHandlerOfItsMessages) {
  bool other = false;
  // This handler is added after the Init of SetUp, so it would be called if the second Init merely
  // added the model once more. It staying silent shows that Init replaces the handlers.
  STasks::handler.Add([&](STasks&) { other = true; });
  Mgr().Init();
  Rows({Row(101)});
  List({Info(101, TaskInfo::CanGet)});
  EXPECT_FALSE(other);
  ASSERT_NE(Mgr().GetTaskInfo(101), nullptr);
  // The same record is read through the hub interface that other features use. A task that is not
  // held gives an empty optional there, which callers can tell apart from any real state.
  EXPECT_EQ(hub::Tasks().GetTaskState(101), TaskInfo::CanGet);
  EXPECT_EQ(hub::Tasks().GetTaskState(102), std::nullopt);
}

TEST_F(TaskMgrTest, AnAcceptIsCheckedInOrderAndSentOnlyWhenAllHold) {
  cfg::TaskCfg alone = Row(101), team = Row(102);
  team.allowTeam = true;
  Rows({alone, team, Row(103), Row(104)});
  // Each refused case breaks one rule only, so its log line names the check that stopped it. The
  // expected line doubles as the outcome: an empty one means the request must go out.
  struct Case {
    const char* what;
    int task, teamState;
    std::string line;  // "" when sent
  };
  const std::string inTeam = "[TaskMgr.AcceptTask] can not accept task when in team, taskCfgId=";
  const std::vector<Case> cases = {
      {"not held", 999, NoTeam, "[TaskMgr.AcceptTask] do not have task 999"},
      {"in progress", 103, NoTeam, "[TaskMgr.AcceptTask] can not accept task 103 with state is 1"},
      {"offered, alone", 101, NoTeam, ""},
      {"may be accepted, alone", 104, NoTeam, ""},
      {"leader, task not for teams", 101, Leader, inTeam + "101"},
      {"member, task not for teams", 101, Member, inTeam + "101"},
      {"leader, task for teams", 102, Leader, ""},
      {"member, task for teams", 102, Member, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world->team = c.teamState;
    // The list is delivered again for each case, so a request sent by an earlier case leaves no
    // trace in the records.
    List({Info(101, TaskInfo::CanGet), Info(102, TaskInfo::CanGet), Info(103, TaskInfo::InProgress),
          Info(104, TaskInfo::CanAccept)});
    Errors();
    const bool sent = hub::Tasks().AcceptTask(c.task);
    auto msg = Sent<CAcceptTask>();
    // The return value and the request are checked separately, because a caller acts on the first
    // and the server on the second; they must agree.
    EXPECT_EQ(sent, c.line.empty());
    EXPECT_EQ(msg != nullptr, c.line.empty());
    if (msg) {
      EXPECT_EQ(msg->taskCfgId, c.task);
    }
    EXPECT_EQ(Errors(), c.line.empty() ? Lines{} : Lines{c.line});
  }
}

TEST_F(TaskMgrTest, AHandInIsCheckedInOrderAndSentOnlyWhenAllHold) {
  cfg::TaskCfg alone = Row(201), team = Row(202), factionLoop = Row(203), timed = Row(204);
  team.allowTeam = true;
  // The faction loop task is open to teams, so the refusals in its cases come from the faction
  // rules. It becomes a faction loop task through the loop id in its record, not through this row.
  factionLoop.allowTeam = true;
  // Only this row has a cost time, and its record arrives with 10000 ms left. The clock does not
  // move during the loop, so its deadline is still ahead when the hand-in is tried.
  timed.costTime = 60;
  Rows({alone, team, factionLoop, timed, Row(205)});
  struct Case {
    const char* what;
    int task, teamState, factionId;
    std::vector<TaskLoopInfo> loops;
    std::string line;  // "" when sent
  };
  const std::string p = "[TaskMgr.SubmitTask] ";
  // The loop record carries the faction it was started for. A role in faction 5 is refused and one
  // in faction 6 accepted, so being in some faction is not enough.
  const std::vector<TaskLoopInfo> loopOf6 = {Loop(kFactionLoop, 1, 10, true, 6)};
  const std::vector<Case> cases = {
      {"not held", 999, NoTeam, 0, {}, p + "do not have task 999"},
      {"in progress", 205, NoTeam, 0, {}, p + "can not submit task 205 with state is 1"},
      {"alone", 201, NoTeam, 0, {}, ""},
      {"leader, task not for teams",
       201,
       Leader,
       0,
       {},
       p + "can not submit task when in team, taskCfgId=201"},
      {"member, task not for teams",
       201,
       Member,
       0,
       {},
       p + "can not submit task when in team, taskCfgId=201"},
      {"member, task for teams",
       202,
       Member,
       0,
       {},
       p + "when in team, can not submit task if not leader, taskCfgId=202"},
      {"leader, task for teams", 202, Leader, 0, {}, ""},
      {"faction loop without a faction", 203, NoTeam, 0, loopOf6,
       p + "submit task loop task, but not in faction, taskCfgId=203"},
      {"faction loop of another faction", 203, NoTeam, 5, loopOf6,
       p + "submit task loop task, but not in the same faction, taskCfgId=203"},
      {"faction loop without its record",
       203,
       NoTeam,
       6,
       {},
       p + "submit task loop task, but the faction loop is not known, taskCfgId=203"},
      {"faction loop of the role's faction", 203, NoTeam, 6, loopOf6, ""},
      {"timed, before its deadline", 204, NoTeam, 0, {}, p + "too early to submit, taskCfgId=204"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world->team = c.teamState;
    world->faction = c.factionId;
    List({Info(201, TaskInfo::FinishedNoAward), Info(202, TaskInfo::FinishedNoAward),
          Info(203, TaskInfo::FinishedNoAward, kFactionLoop),
          Info(204, TaskInfo::FinishedNoAward, 0, 10000), Info(205, TaskInfo::InProgress)},
         c.loops);
    Errors();
    // 4242 is no tree of any row. Finding it unchanged in the request shows that the caller's tree
    // id is passed on and not looked up in the task table.
    const bool sent = hub::Tasks().SubmitTask(c.task, 4242);
    auto msg = Sent<CSubmitTask>();
    EXPECT_EQ(sent, c.line.empty());
    EXPECT_EQ(msg != nullptr, c.line.empty());
    if (msg) {
      EXPECT_EQ(msg->taskCfgId, c.task);
      EXPECT_EQ(msg->logicTreeCfgId, 4242);
    }
    EXPECT_EQ(Errors(), c.line.empty() ? Lines{} : Lines{c.line});
  }
}

TEST_F(TaskMgrTest, EveryArrivalTurnsTheTimeLeftIntoADeadline) {
  Rows({Row(101)});
  struct Case {
    const char* what;
    std::function<void(const TaskInfo&)> deliver;
  };
  // Four different messages can bring in a record, and each has to convert the time left on its
  // own path. A raw 5000 left in the model would count as a deadline five seconds after the
  // clock's start.
  const std::vector<Case> cases = {
      {"list", [](const TaskInfo& t) { List({t}); }},
      {"offered", [](const TaskInfo& t) { One<SAddCanGetTask>(t); }},
      {"updated", [](const TaskInfo& t) { One<SUpdateTask>(t); }},
      {"accepted", [](const TaskInfo& t) { One<SAcceptTask>(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each message has to create the record from nothing; otherwise a deadline stored by the case
    // before could hide a message that does not store one.
    TaskMgr::Instance().ClearRoleState();
    Clock().SetReal(12.3456);
    c.deliver(Info(101, TaskInfo::InProgress, 0, 5000));
    // 12345.6 + 0.5, truncated, plus 5000.
    ASSERT_NE(Mgr().GetTaskInfo(101), nullptr);
    // The extra half rounds to the nearest millisecond. Plain truncation of 12345.6 would give
    // 12345 and a deadline of 17345, so this value tells the two apart.
    EXPECT_EQ(Mgr().GetTaskInfo(101)->leftTime, 17346);
    EXPECT_EQ(hub::Tasks().TaskLeftTime(101), 17346);
    // A copy carries no time left: the stored value is a deadline on the local clock, which has no
    // meaning as a remaining time for whoever receives the copy.
    EXPECT_EQ(TaskMgr::CopyTaskInfo(*Mgr().GetTaskInfo(101)).leftTime, 0);
  }
}

TEST_F(TaskMgrTest, ATimedTaskIsHandedInAtItsDeadlineAndNotAMillisecondBefore) {
  cfg::TaskCfg timed = Row(204);
  timed.costTime = 5;
  Rows({timed});
  Clock().SetReal(12.3456);
  List({Info(204, TaskInfo::FinishedNoAward, 0, 5000)});
  // The deadline is 12346 + 5000 = 17346 ms. At 17345 the hand-in is one millisecond early and
  // refused; at 17346 it is accepted, so the deadline itself already counts as reached.
  Clock().SetReal(17.345);
  EXPECT_FALSE(Mgr().SubmitTask(204, 1));
  EXPECT_EQ(Errors(), Lines{"[TaskMgr.SubmitTask] too early to submit, taskCfgId=204"});
  Clock().SetReal(17.346);
  EXPECT_TRUE(Mgr().SubmitTask(204, 1));
  EXPECT_TRUE(Sent<CSubmitTask>());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(TaskMgrTest, ATaskListReplacesEverythingAndKeepsTheLaterOfTwoRecords) {
  Rows({Row(101), Row(102)});
  // This first list holds a task and a loop that the second one lacks. Both must be gone
  // afterwards, which a merge of the two lists would not achieve.
  List({Info(102, TaskInfo::CanGet)}, {Loop(kSchool1Loop, 1, 10, true)});
  TaskInfo first = Info(101, TaskInfo::CanGet), later = Info(101, TaskInfo::InProgress);
  // A second differing field shows that the whole later record is kept, and not just its state
  // copied over the earlier one.
  later.achieveTimes = 9;
  Errors();
  List({first, later}, {Loop(kTreasureLoop, 1, 10, false), Loop(kTreasureLoop, 4, 10, true)});
  ASSERT_NE(Mgr().GetTaskInfo(101), nullptr);
  EXPECT_EQ(Mgr().GetTaskInfo(101)->state, TaskInfo::InProgress);
  EXPECT_EQ(Mgr().GetTaskInfo(101)->achieveTimes, 9);
  EXPECT_EQ(Mgr().GetTaskInfo(102), nullptr);
  EXPECT_EQ(Mgr().GetTaskLoopInfo(kSchool1Loop), nullptr);
  ASSERT_NE(Mgr().GetTaskLoopInfo(kTreasureLoop), nullptr);
  EXPECT_EQ(Mgr().GetTaskLoopInfo(kTreasureLoop)->taskIndex, 4);
  // Each repeated id is logged once, the task before the loop. A repeat is not an error that stops
  // the rest of the list from being taken.
  EXPECT_EQ(Errors(),
            (Lines{"[TaskMgr.OnSTasks] task 101 listed twice, the later record kept",
                   "[TaskMgr.OnSTasks] task loop 40 listed twice, the later record kept"}));
}

TEST_F(TaskMgrTest, TheAutomaticPopUpFollowsStateTriggerTeamAndFaction) {
  cfg::TaskCfg autoGet = Row(301, TT::Branch, Trig::Auto), npcGet = Row(302);
  cfg::TaskCfg loopRun = Row(303, TT::Loop), branchRun = Row(304);
  cfg::TaskCfg noEndNpc = Row(305), endNpc = Row(306);
  noEndNpc.endNpcId = 0;
  cfg::TaskCfg forTeams = Row(307);
  forTeams.allowTeam = true;
  cfg::TaskCfg factionLoop = Row(308);
  factionLoop.allowTeam = true;
  Rows({autoGet, npcGet, loopRun, branchRun, noEndNpc, endNpc, forTeams, factionLoop});
  // The state decides first: an offered task pops up only with the automatic trigger, one in
  // progress only for the loop type, a finished one only without an end NPC, and one that may be
  // accepted needs nothing more. The team and faction rules can then still hold it back: in a team
  // the task must allow teams and the role must lead.
  struct Case {
    const char* what;
    TaskInfo info;
    int teamState, factionId;
    bool queued;
  };
  const std::vector<Case> cases = {
      {"offered, triggered by itself", Info(301, TaskInfo::CanGet), NoTeam, 0, true},
      {"offered at an NPC", Info(302, TaskInfo::CanGet), NoTeam, 0, false},
      {"loop task in progress", Info(303, TaskInfo::InProgress), NoTeam, 0, true},
      {"other task in progress", Info(304, TaskInfo::InProgress), NoTeam, 0, false},
      {"finished, no end NPC", Info(305, TaskInfo::FinishedNoAward), NoTeam, 0, true},
      {"finished, end NPC", Info(306, TaskInfo::FinishedNoAward), NoTeam, 0, false},
      {"may be accepted", Info(302, TaskInfo::CanAccept), NoTeam, 0, true},
      {"awarded", Info(305, TaskInfo::FinishedAndAwarded), NoTeam, 0, false},
      {"failed", Info(305, TaskInfo::Failed), NoTeam, 0, false},
      {"leader, task not for teams", Info(302, TaskInfo::CanAccept), Leader, 0, false},
      {"leader, task for teams", Info(307, TaskInfo::CanAccept), Leader, 0, true},
      {"member, task for teams", Info(307, TaskInfo::CanAccept), Member, 0, false},
      {"faction loop, no faction", Info(308, TaskInfo::CanAccept, kFactionLoop), NoTeam, 0, false},
      {"faction loop, in a faction", Info(308, TaskInfo::CanAccept, kFactionLoop), NoTeam, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world->team = c.teamState;
    world->faction = c.factionId;
    TaskInfo info = c.info;
    // The time left is set to something other than zero so that the zero expected in the queued
    // context proves a copy without the deadline was queued, rather than the stored record.
    info.leftTime = 3000;
    // This message is used for all states, although its name speaks of offered tasks, since the
    // pop-up rule depends on the state inside the record.
    One<SAddCanGetTask>(info);
    const int id = c.info.taskCfgId;
    ASSERT_EQ(queue->Contexts().size(), c.queued ? 1u : 0u);
    if (c.queued) {
      // The context is cast to the task kind, so a pop-up of another kind would fail here even
      // though the number of entries is right.
      auto* task = dynamic_cast<TaskViewContext*>(queue->Contexts()[0].get());
      ASSERT_NE(task, nullptr);
      EXPECT_EQ(task->taskInfo.taskCfgId, id);
      EXPECT_EQ(task->taskInfo.leftTime, 0);
    }
    queue->Clear();
  }
}

TEST_F(TaskMgrTest, AHandInQueuesItsRewardsAsSwornExtraNormal) {
  cfg::TaskCfg plain = Row(401), silent = Row(402);
  silent.skipFinishTips = true;
  Rows({plain, silent});
  drop::msg::DropInfo normal, extra, sworn;
  // Distinct experience values tie each queued reward to its source. In the drop map, key 1 is the
  // normal reward and key 2 the extra one; the sworn reward comes from a map of its own, also
  // under key 1.
  normal.exp = 1, extra.exp = 2, sworn.exp = 3;
  struct Case {
    const char* what;
    int task;
    std::map<std::int32_t, drop::msg::DropInfo> drop, swornDrop;
    Lines titles;
  };
  const std::vector<Case> cases = {
      {"all three", 401, {{1, normal}, {2, extra}}, {{1, sworn}}, {"sworn", "extra", "normal"}},
      {"normal only", 401, {{1, normal}}, {}, {"normal"}},
      {"no task reward", 401, {}, {{1, sworn}}, {"sworn"}},
      {"tips skipped", 402, {{1, normal}, {2, extra}}, {{1, sworn}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A hand-in removes the task, so it has to be listed again before each case.
    List({Info(c.task, TaskInfo::FinishedNoAward)});
    queue->Clear();
    std::vector<int> submitted;
    const auto token = TaskEvent::OnSubmitTask.Add([&](int id) { submitted.push_back(id); });
    SSubmitTask m;
    m.taskCfgId = c.task;
    m.dropInfo.mapDropInfo = c.drop;
    m.swornDropInfo.mapDropInfo = c.swornDrop;
    Deliver(m);
    // The handler writes to a vector that lives for one pass of the loop only. It must be removed
    // before the pass ends, or the next hand-in would call it with a dangling reference.
    TaskEvent::OnSubmitTask.Remove(token);
    // The event and the removal of the record are expected in the case with skipped tips too:
    // skipping affects the reward pop-ups and nothing else.
    EXPECT_EQ(submitted, std::vector<int>{c.task});
    EXPECT_EQ(Mgr().GetTaskInfo(c.task), nullptr);
    Lines titles;
    for (const ViewContextPtr& ctx : queue->Contexts()) {
      auto* reward = dynamic_cast<SimpleRewardViewContext*>(ctx.get());
      ASSERT_NE(reward, nullptr);
      titles.push_back(reward->rewardContext->title);
      EXPECT_EQ(reward->rewardContext->info, "task401");
      EXPECT_EQ(reward->rewardContext->tts, "task401 handed in");
      // The title picks the expected amount, so the right titles in the right order with swapped
      // rewards would still fail.
      const int expectedExp = titles.back() == "sworn" ? 3 : titles.back() == "extra" ? 2 : 1;
      EXPECT_EQ(reward->rewardContext->dropInfo.exp, expectedExp);
    }
    EXPECT_EQ(titles, c.titles);
    queue->Clear();
  }
}

TEST_F(TaskMgrTest, AHandInWithAFinishTeleportFreezesTheRoleUntilItArrives) {
  cfg::TaskCfg row = Row(401);
  row.finishTeleportSpotCfgId = 12;
  // With the tips skipped no reward is queued, which leaves the teleport as the only effect to
  // look at.
  row.skipFinishTips = true;
  Rows({row});
  List({Info(401, TaskInfo::FinishedNoAward)});
  // A finished task with a teleport spot does not freeze the role yet; the freeze starts with the
  // successful hand-in.
  EXPECT_FALSE(hub::Tasks().TaskTeleporting());
  Submitted(401);
  EXPECT_TRUE(hub::Tasks().TaskTeleporting());
  RoleEvent::OnTaskTeleportEnterMap.Raise();
  EXPECT_FALSE(hub::Tasks().TaskTeleporting());
  // The model listens for the arrival only while a teleport is under way. An empty event shows
  // that it took its handler off again, so a second hand-in would not leave two of them.
  EXPECT_TRUE(RoleEvent::OnTaskTeleportEnterMap.Empty());
}

TEST_F(TaskMgrTest, AHandInThatDidNotSucceedChangesNothing) {
  cfg::TaskCfg row = Row(401);
  // The teleport spot, together with the reward put into the message below, gives a wrongly
  // accepted result something visible to do; without them the checks on the queue and the freeze
  // would pass trivially.
  row.finishTeleportSpotCfgId = 12;
  Rows({row});
  struct Case {
    int result;
    Lines spoken, errors;
  };
  // Two results have a spoken explanation and log nothing. A result without one, here 7, is only
  // logged with its number, so the player hears nothing.
  const std::vector<Case> cases = {
      {SSubmitTask::InTeam, {"[speech] task401 not in a team"}, {}},
      {SSubmitTask::NotInFaction, {"[speech] task401 needs a faction"}, {}},
      {7, {}, {"[TaskMgr.OnSSubmitTask] submit of task 401 refused with result 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    List({Info(401, TaskInfo::FinishedNoAward, kSchool1Loop)}, {Loop(kSchool1Loop, 2, 10, true)});
    Errors();
    bool submitted = false;
    const auto token = TaskEvent::OnSubmitTask.Add([&](int) { submitted = true; });
    SSubmitTask m;
    m.taskCfgId = 401;
    m.dropInfo.mapDropInfo = {{1, {}}};
    m.result = c.result;
    Deliver(m);
    TaskEvent::OnSubmitTask.Remove(token);
    EXPECT_FALSE(submitted);
    ASSERT_NE(Mgr().GetTaskInfo(401), nullptr);
    // The loop index staying at 2 matters because a successful hand-in moves it on by one.
    EXPECT_EQ(Mgr().GetTaskLoopInfo(kSchool1Loop)->taskIndex, 2);
    EXPECT_TRUE(queue->IsEmpty());
    EXPECT_FALSE(Mgr().TaskTeleporting());
    EXPECT_EQ(Spoken(), c.spoken);
    EXPECT_EQ(Errors(), c.errors);
  }
}

TEST_F(TaskMgrTest, TheLoopRecordFollowsAcceptsHandInsTheEndAndTheReset) {
  cfg::TaskCfg row = Row(401);
  row.skipFinishTips = true;
  Rows({row});
  List({Info(401, TaskInfo::CanGet, kSchool1Loop)}, {Loop(kSchool1Loop, 0, 10, true)});
  TaskInfo accepted = Info(401, TaskInfo::InProgress, kSchool1Loop);
  // The record's own loop index is taken over on the accept: the loop goes from 0 to 4 here, and
  // the hand-in then adds one to make 5. The loop does not count accepts by itself.
  accepted.taskLoopIndex = 4;
  std::vector<int> accepts;
  TaskEvent::OnAcceptTask.Add([&](int id) { accepts.push_back(id); });
  One<SAcceptTask>(accepted);
  EXPECT_EQ(accepts, std::vector<int>{401});
  EXPECT_EQ(Mgr().GetTaskLoopInfo(kSchool1Loop)->taskIndex, 4);
  Submitted(401);
  EXPECT_EQ(Mgr().GetTaskLoopInfo(kSchool1Loop)->taskIndex, 5);

  drop::msg::DropInfo first, second;
  first.exp = 1, second.exp = 2;
  SEndTaskLoop end;
  end.taskLoopCfgId = kSchool1Loop;
  end.dropInfo.mapDropInfo = {{1, first}, {2, second}};
  Deliver(end);
  // The end sets the index to the loop's length, from 5 straight to 10, so that the loop counts as
  // all done even if some steps were not seen.
  EXPECT_EQ(Mgr().GetTaskLoopInfo(kSchool1Loop)->taskIndex, 10);
  ASSERT_EQ(queue->Contexts().size(), 2u);
  // The two drops come out in the order of their map keys, 1 and then 2, as the experience values
  // 1 and 2 show. Both share the same title and speech.
  for (std::size_t i = 0; i < 2; ++i) {
    auto* reward = dynamic_cast<TaskLoopRewardViewContext*>(queue->Contexts()[i].get());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->rewardContext->title, "finished Act3");
    EXPECT_EQ(reward->rewardContext->tts, "finished act3");
    EXPECT_EQ(reward->rewardContext->dropInfo.exp, static_cast<int>(i + 1));
  }
  queue->Clear();

  // The record itself stays in the model after a reset; only its started flag and index go back. A
  // later start can therefore still find the loop.
  Deliver(SResetTaskLoops());
  EXPECT_FALSE(Mgr().GetTaskLoopInfo(kSchool1Loop)->started);
  EXPECT_EQ(Mgr().GetTaskLoopInfo(kSchool1Loop)->taskIndex, 0);
}

TEST_F(TaskMgrTest, ALoopStartIsSentOrItsProgressSpoken) {
  // The expected speech uses the same number-to-text function as the model, so the test does not
  // depend on how a number is worded.
  const std::string three = Utils::GetNumberTTSText(3);
  struct Case {
    const char* what;
    int service, school, factionId;
    std::vector<TaskLoopInfo> loops;
    int sent;  // the loop asked for, 0 for none
    Lines spoken, errors;
  };
  // For school 2, service 21 is another school's NPC and 22 its own. Once the loop is started that
  // no longer matters: at 21 the progress is spoken instead of "wrong school". The progress has
  // three forms: index 0 gives only the started text, 3 of 10 adds the number done, and 10 of 10
  // gives the text for all done.
  const std::vector<Case> cases = {
      {"another school's NPC",
       21,
       2,
       0,
       {Loop(kSchool2Loop, 0, 10, false)},
       0,
       {"[speech] wrong school"},
       {}},
      {"own school's NPC", 22, 2, 0, {Loop(kSchool2Loop, 0, 10, false)}, kSchool2Loop, {}, {}},
      {"started, some done, at any school's NPC",
       21,
       2,
       0,
       {Loop(kSchool2Loop, 3, 10, true)},
       0,
       {"[speech] act3 started. " + three + " done."},
       {}},
      {"started, none done",
       23,
       2,
       0,
       {Loop(kSchool2Loop, 0, 10, true)},
       0,
       {"[speech] act3 started."},
       {}},
      {"started, all done",
       24,
       2,
       0,
       {Loop(kSchool2Loop, 10, 10, true)},
       0,
       {"[speech] act3 all done."},
       {}},
      {"school without a loop record",
       22,
       2,
       0,
       {},
       0,
       {},
       {"[TaskMgr.StartTaskLoop] no school loop for school 2"}},
      {"a role without a school at a school's NPC",
       21,
       0,
       0,
       {Loop(kSchool1Loop, 0, 10, false)},
       0,
       {"[speech] wrong school"},
       {"[TaskMgr.StartTaskLoop] no school loop for school 0"}},
      {"faction loop without a faction",
       20,
       1,
       0,
       {Loop(kFactionLoop, 0, 10, false)},
       0,
       {},
       {"[TaskMgr.startFactionTaskLoop] can not start faction task loop when not in faction"}},
      {"faction loop in a faction",
       20,
       1,
       5,
       {Loop(kFactionLoop, 0, 10, false)},
       kFactionLoop,
       {},
       {}},
      {"faction loop started",
       20,
       1,
       5,
       {Loop(kFactionLoop, 10, 10, true)},
       0,
       {"[speech] act15 all done."},
       {}},
      {"treasure loop", 27, 1, 0, {Loop(kTreasureLoop, 0, 10, false)}, kTreasureLoop, {}, {}},
      {"treasure loop started",
       27,
       1,
       0,
       {Loop(kTreasureLoop, 1, 10, true)},
       0,
       {"[speech] act19 started. " + Utils::GetNumberTTSText(1) + " done."},
       {}},
      {"not a loop service", 25, 1, 0, {Loop(kTreasureLoop, 0, 10, false)}, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world->menPai = c.school;
    world->faction = c.factionId;
    List({}, c.loops);
    Errors();
    hub::Tasks().StartTaskLoop(c.service);
    auto msg = Sent<CStartTaskLoop>();
    // Zero stands for no request, which works because no loop in these tests has the id 0.
    EXPECT_EQ(msg ? msg->taskLoopCfgId : 0, c.sent);
    EXPECT_EQ(Spoken(), c.spoken);
    EXPECT_EQ(Errors(), c.errors);
  }
}

TEST_F(TaskMgrTest, ALoopStartOutcomeStoresTheLoopAndQueuesItsDialogueOnlyOnSuccess) {
  struct Case {
    const char* what;
    int loop, result;
    Lines queued, spoken, errors;
  };
  // The role is in school 1, so school 2's loop is stored on success but has no dialogue to play
  // and logs that. The refusals with results 1 and 2 are spoken, and an unknown one is only
  // logged.
  const std::vector<Case> cases = {
      {"school loop", kSchool1Loop, 0, {"LogicTree 9001"}, {}, {}},
      {"faction loop", kFactionLoop, 0, {"LogicTree 9002"}, {}, {}},
      {"treasure loop", kTreasureLoop, 0, {"LogicTree 9003"}, {}, {}},
      {"another school's loop",
       kSchool2Loop,
       0,
       {},
       {},
       {"[TaskMgr.OnSStartTaskLoop] task loop 62 has no start dialogue"}},
      {"in a team", kSchool1Loop, 1, {}, {"[speech] act3 not in a team"}, {}},
      {"not in a faction", kFactionLoop, 2, {}, {"[speech] act15 needs a faction"}, {}},
      {"unknown result",
       kSchool1Loop,
       9,
       {},
       {},
       {"[TaskMgr.OnSStartTaskLoop] start of task loop 61 refused with result 9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stored loop has length 10 and the message below brings 12. The length tells whether the
    // model took over the whole record or only the started flag.
    List({}, {Loop(c.loop, 0, 10, false)});
    Errors();
    SStartTaskLoop m;
    m.taskLoopInfo = Loop(c.loop, 0, 12, true);
    m.result = c.result;
    Deliver(m);
    EXPECT_EQ(Mgr().GetTaskLoopInfo(c.loop)->started, c.result == 0);
    EXPECT_EQ(Mgr().GetTaskLoopInfo(c.loop)->taskNum, c.result == 0 ? 12 : 10);
    EXPECT_EQ(Queued(), c.queued);
    EXPECT_EQ(Spoken(), c.spoken);
    EXPECT_EQ(Errors(), c.errors);
  }
}

TEST_F(TaskMgrTest, NpcsOfferTheBeginAndEndTreesOfOfferedAndFinishedTasks) {
  cfg::TaskCfg noTree = Row(104);
  // A task without a begin tree has nothing for its NPC to play, so it must not appear at NPC 7
  // even though it is offered.
  noTree.beginLogicTreeCfgId = 0;
  cfg::TaskCfg otherNpc = Row(105);
  otherNpc.endNpcId = 9;
  Rows({Row(101), Row(102), Row(103), noTree, otherNpc});
  int changes = 0;
  // The counter shows how often listeners would rebuild what they show. A whole list of five tasks
  // raises the event once, not once for each task.
  TaskEvent::OnNpcLogicTreeChanged.Add([&] { ++changes; });
  List({Info(101, TaskInfo::FinishedNoAward), Info(102, TaskInfo::CanGet),
        Info(103, TaskInfo::InProgress), Info(104, TaskInfo::CanGet),
        Info(105, TaskInfo::InProgress)});
  EXPECT_EQ(changes, 1);
  // NPC 7 begins 102 (104 has no tree); NPC 8 ends 101; NPC 9's task is only in progress.
  const auto* begin = Mgr().GetNpcTaskLogicTree(7);
  ASSERT_NE(begin, nullptr);
  ASSERT_EQ(begin->size(), 1u);
  // An NPC's trees are keyed by task id, so one NPC can offer several tasks and each one's tree is
  // found directly.
  const LogicTree& tree = begin->at(102);
  EXPECT_EQ(tree.type, LogicTree::Type::BeginTask);
  EXPECT_EQ(tree.rootLogicTreeId, 1021);
  EXPECT_EQ(tree.currentLogicTreeId, 1021);
  // In the model the context is only the task id. The cast by value throws if another type is
  // stored, which would fail the test.
  EXPECT_EQ(std::any_cast<int>(tree.context), 102);
  ASSERT_NE(Mgr().GetNpcTaskLogicTree(8), nullptr);
  EXPECT_EQ(Mgr().GetNpcTaskLogicTree(8)->at(101).type, LogicTree::Type::EndTask);
  EXPECT_EQ(Mgr().GetNpcTaskLogicTree(8)->at(101).rootLogicTreeId, 1013);
  // An NPC without trees gives null and not an empty map, so callers have to check the pointer;
  // the count from the hub interface turns the same situation into 0.
  EXPECT_EQ(Mgr().GetNpcTaskLogicTree(9), nullptr);
  EXPECT_EQ(hub::Tasks().NpcTaskLogicTreeCount(9), 0);

  // The NPC panel's order: by state, then by id.
  One<SUpdateTask>(Info(103, TaskInfo::FinishedNoAward));
  One<SUpdateTask>(Info(105, TaskInfo::CanGet));
  One<SUpdateTask>(Info(102, TaskInfo::FinishedNoAward));
  EXPECT_EQ(hub::Tasks().NpcTaskCfgIds(8), (std::vector<int>{101, 102, 103}));
  EXPECT_EQ(hub::Tasks().NpcTaskCfgIds(7), (std::vector<int>{105}));
  EXPECT_EQ(hub::Tasks().NpcTaskLogicTreeCount(8), 3);
  // One change came from the list and one from each of the three updates.
  EXPECT_EQ(changes, 4);
}

TEST_F(TaskMgrTest, RemovedTasksLeaveTheNpcsAndAreAnnounced) {
  Rows({Row(101), Row(102)});
  List({Info(101, TaskInfo::CanGet), Info(102, TaskInfo::CanGet)});
  std::vector<std::vector<int>> removed;
  int changes = 0;
  TaskEvent::OnRemoveTasks.Add([&](std::vector<int> ids) { removed.push_back(ids); });
  TaskEvent::OnNpcLogicTreeChanged.Add([&] { ++changes; });
  // The event hands over the ids of one message as one vector, so a listener can handle them
  // together.
  Removed({101});
  EXPECT_EQ(Mgr().GetTaskInfo(101), nullptr);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(removed, (std::vector<std::vector<int>>{{101}}));
  EXPECT_EQ(hub::Tasks().NpcTaskCfgIds(7), std::vector<int>{102});
  Removed({102});
  // With its last task gone the NPC's entry disappears altogether, and asking to play the removed
  // task gives 0 instead of a tree id.
  EXPECT_EQ(Mgr().GetNpcTaskLogicTree(7), nullptr);
  EXPECT_EQ(hub::Tasks().PlayNpcTaskLogicTree(7, 102), 0);
}

TEST_F(TaskMgrTest, AnNpcsTaskTreePlaysWithACopyOfTheTaskAsItsContext) {
  Rows({Row(102)});
  // With the clock at one second the stored deadline is 1000 + 5000 = 6000. The zero found later
  // in the played context is therefore the work of the copy and not a value that was zero from the
  // start.
  Clock().SetReal(1);
  List({Info(102, TaskInfo::CanGet, 0, 5000)});
  // Without the dialogue player nothing plays.
  EXPECT_EQ(hub::Tasks().PlayNpcTaskLogicTree(7, 102), 0);
  auto* controller =
      &engine::SceneObject::Create("controllers")->AddComponent<LogicTreeController>();
  EXPECT_EQ(hub::Tasks().PlayNpcTaskLogicTree(8, 102), 0) << "not offered at that NPC";
  // The returned number is the root tree of the dialogue, 102 * 10 + 1, by which the controller
  // can then be asked for the tree.
  EXPECT_EQ(hub::Tasks().PlayNpcTaskLogicTree(7, 102), 1021);
  std::shared_ptr<LogicTree> tree = controller->GetLogicTree(1021);
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->type, LogicTree::Type::BeginTask);
  // The pointer form of the cast gives null for a wrong type instead of throwing, so the test can
  // report it. The played tree holds a full task record, where the model's own tree holds just the
  // id.
  const auto* context = std::any_cast<TaskInfo>(&tree->context);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->taskCfgId, 102);
  EXPECT_EQ(context->leftTime, 0);
  // The model's own tree is not the one played.
  EXPECT_EQ(std::any_cast<int>(Mgr().GetNpcTaskLogicTree(7)->at(102).context), 102);
}

TEST_F(TaskMgrTest, TheTaskBookListsEachKindInItsOrder) {
  cfg::TaskCfg factionLoop = Row(508, TT::Loop);
  // Each kind of task is present, including two that belong in none of the three lists: the hidden
  // task 507 and the Ins task 511.
  Rows({Row(501, TT::Main), Row(502, TT::Main), Row(503, TT::Main), Row(504, TT::Everyday),
        Row(505, TT::Branch), Row(506, TT::Loop), Row(507, TT::Hidden), factionLoop,
        Row(509, TT::Holiday), Row(510, TT::Holiday), Row(511, TT::Ins), Row(512, TT::Holiday)});
  List({Info(501, TaskInfo::InProgress), Info(502, TaskInfo::FinishedAndAwarded),
        Info(503, TaskInfo::CanAccept), Info(504, TaskInfo::FinishedNoAward),
        Info(505, TaskInfo::CanGet), Info(506, TaskInfo::InProgress),
        Info(507, TaskInfo::InProgress), Info(508, TaskInfo::InProgress, kFactionLoop),
        Info(509, TaskInfo::FinishedNoAward), Info(510, TaskInfo::InProgress),
        Info(511, TaskInfo::InProgress), Info(512, TaskInfo::CanGet)});
  // Task 502 is already awarded and drops out. The list of states is parallel to the list of ids,
  // so both must leave out the same tasks.
  EXPECT_EQ(hub::Tasks().GetMainTaskCfgIdList(), (std::vector<int>{501, 503}));
  EXPECT_EQ(hub::Tasks().MainTaskStates(),
            (std::vector<int>{TaskInfo::InProgress, TaskInfo::CanAccept}));
  // The finished task 504 comes last although its id is the lowest, so the order is not simply by
  // id. Everyday, branch and loop tasks share this list.
  EXPECT_EQ(hub::Tasks().GetDailyTaskCfgIdList(), (std::vector<int>{505, 506, 504}));
  // Joining a faction brings in the faction loop task 508 without a new task list: the faction is
  // asked when the list is read.
  world->faction = 3;
  EXPECT_EQ(hub::Tasks().GetDailyTaskCfgIdList(), (std::vector<int>{505, 506, 508, 504}));
  // The finished 509 follows 510, which is in progress, and the merely offered 512 is left out,
  // unlike the offered branch task in the daily list.
  EXPECT_EQ(hub::Tasks().GetHolidayTaskCfgIdList(), (std::vector<int>{510, 509}));
}

TEST_F(TaskMgrTest, ARandomTaskIsHeldOnlyWhileUnderWayOrFinished) {
  Rows({Row(101), Row(102), Row(103)});
  TaskInfo running = Info(101, TaskInfo::InProgress), offered = Info(102, TaskInfo::CanGet),
           plain = Info(103, TaskInfo::InProgress);
  // The two random ids differ only in the state of the task that carries them, so the answers for
  // 5 and 6 depend on the state alone.
  running.randomTaskCfgId = 5;
  offered.randomTaskCfgId = 6;
  List({running, offered, plain});
  EXPECT_TRUE(hub::Tasks().HaveSameRandomTask(5));
  EXPECT_FALSE(hub::Tasks().HaveSameRandomTask(6));
  // Task 103 carries no random task (0): no id below 1 is ever held.
  EXPECT_FALSE(hub::Tasks().HaveSameRandomTask(0));
  EXPECT_FALSE(hub::Tasks().HaveSameRandomTask(-1));
}

TEST_F(TaskMgrTest, ASchoolTransferMovesTheRecordToTheNewSchoolsTask) {
  Rows({Row(101), Row(201)});
  TaskInfo old = Info(101, TaskInfo::InProgress);
  // The count is the mark by which the old record is recognised under its new id; the record
  // already held for task 201 has none.
  old.achieveTimes = 4;
  List({old, Info(201, TaskInfo::CanGet)});
  hub::Tasks().TranMenpai(101, 201);
  EXPECT_EQ(Mgr().GetTaskInfo(101), nullptr);
  ASSERT_NE(Mgr().GetTaskInfo(201), nullptr);
  // The id inside the record has to change along with its key, because requests and pop-ups read
  // it from the record.
  EXPECT_EQ(Mgr().GetTaskInfo(201)->taskCfgId, 201);
  EXPECT_EQ(Mgr().GetTaskInfo(201)->achieveTimes, 4);
  // A transfer from a task that is not held does nothing: it neither creates an empty record for
  // 101 nor touches 201.
  hub::Tasks().TranMenpai(999, 101);
  EXPECT_EQ(Mgr().GetTaskInfo(101), nullptr);
  EXPECT_EQ(Mgr().Tasks().size(), 1u);
}

TEST_F(TaskMgrTest, ARoleWithoutASchoolIsAskedToChooseOnce) {
  Rows({Row(kJoinMenpai)});
  world->menPai = 0;
  // The same list arrives twice before the queue is looked at, as after a repeated login, and must
  // leave one choice in it and not two.
  List({Info(kJoinMenpai, TaskInfo::InProgress)});
  List({Info(kJoinMenpai, TaskInfo::InProgress)});
  EXPECT_EQ(Queued(), Lines{"SelectMenpai 0"});
  // The queue has been emptied, so a new entry would show. With a school chosen, the same task in
  // progress no longer asks for one.
  world->menPai = 1;
  List({Info(kJoinMenpai, TaskInfo::InProgress)});
  EXPECT_TRUE(Queued().empty());
}

TEST_F(TaskMgrTest, ANewRoleInheritsNothing) {
  cfg::TaskCfg row = Row(101);
  row.finishTeleportSpotCfgId = 3;
  row.skipFinishTips = true;
  Rows({row, Row(102)});
  // The data fills each kind of state that belongs to a role: a record, a loop, an offered tree at
  // NPC 7 and, through the hand-in below, a running teleport. Otherwise the checks after the
  // clearing would prove nothing.
  List({Info(101, TaskInfo::FinishedNoAward), Info(102, TaskInfo::CanGet)},
       {Loop(kSchool1Loop, 1, 10, true)});
  Submitted(101);
  ASSERT_TRUE(Mgr().TaskTeleporting());
  Mgr().ClearRoleState();
  EXPECT_TRUE(Mgr().Tasks().empty());
  EXPECT_EQ(Mgr().GetTaskLoopInfo(kSchool1Loop), nullptr);
  EXPECT_EQ(Mgr().GetNpcTaskLogicTree(7), nullptr);
  EXPECT_FALSE(Mgr().TaskTeleporting());
  // The waiting arrival handler must go as well, or the next role's first map entry could still be
  // taken for the end of the old role's teleport.
  EXPECT_TRUE(RoleEvent::OnTaskTeleportEnterMap.Empty());
}

// The notices of the automatic pop-up, read from the frames a scripted game server receives.
class TaskNoticeTest : public TaskMgrTest {
 protected:
  void Connect() {
    // The login data has to be in place before the connection is made, because the client sends
    // its login request once it is connected.
    AuthMgr::Ins().SetAuth("user-1", "secret-key");
    OnlineMgr& mgr = OnlineMgr::Ins();
    mgr.SetDebug(false);
    mgr.Init();
    mgr.Connect(server.Host(), server.Port());
    ASSERT_TRUE(server.AcceptClient());
    // Taking the login request off the stream here keeps it out of the frames that the test
    // compares later.
    ASSERT_TRUE(server.Expect<online::msg::CLoginNew>());
  }
  // The task requests the server received, in order, up to a fence request.
  std::vector<std::int32_t> Received() {
    // The fence marks the end of what the test caused. It is needed to show that something was not
    // sent: once it has arrived, an earlier notice would have arrived too. Its loop id of -1
    // matches no loop used here.
    CStartTaskLoop fence;
    fence.taskLoopCfgId = -1;
    return testsupport::TypesOf(testsupport::FramesBefore(server, fence, 0x0a));
  }

  testsupport::ScriptedGameServer server;
};

TEST_F(TaskNoticeTest, TheInTaskNoticesGoOutsideATeamAndOneOutFollowsEachIn) {
  Connect();
  world->team = Leader;
  // In a team neither notice is sent, and an in-task call made there does not count as standing.
  // That is why the first call outside the team, an out-task, sends nothing either.
  Mgr().InTask();
  Mgr().OutTask();
  world->team = NoTeam;
  Mgr().OutTask();  // nothing stands to withdraw
  Mgr().InTask();
  Mgr().OutTask();
  // The second withdrawal in a row is dropped, since the first one already ended the notice.
  Mgr().OutTask();
  Mgr().InTask();
  world->team = Member;
  // The team rule also holds back the withdrawal of a notice that still stands, so the last
  // in-task notice is the final request and the sequence is in, out, in.
  Mgr().OutTask();
  EXPECT_EQ(Received(), (std::vector<std::int32_t>{CInTask::TYPE, COutTask::TYPE, CInTask::TYPE}));
}

}  // namespace

}  // namespace task_mgr_test
