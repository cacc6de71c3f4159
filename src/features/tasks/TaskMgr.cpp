/*
 * Keeps the role's tasks and task loops as the server reports them and turns its messages into
 * store updates, pop-ups, speech and events. Requests are checked against the store and sent; the
 * stored records change when the answer's handler runs. A handler that changes tasks writes the
 * store first, rebuilds the NPC dialogue trees from it, and then decides pop-ups or raises events,
 * so that what follows reads the new state. Stored leftTime values are deadlines on the local
 * clock, not durations. Init has to run before messages and spot or move events can reach the
 * model.
 */
#include "features/tasks/TaskMgr.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/ActivityEnums.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/RoleTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "features/tasks/TaskViewContexts.h"
#include "features/tasks/TasksProvider.h"
#include "hub/IActivities.h"
#include "hub/IFaction.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/RoleEvent.h"
#include "hub/SpotEvent.h"
#include "hub/TaskEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"
#include "shell/ProjectUtils.h"
#include "shell/RewardContext.h"
#include "shell/ViewQueue.h"

using task::msg::TaskInfo;
using task::msg::TaskLoopInfo;

namespace {

using AT = cfg::ActivityType;
using ST = cfg::NpcServiceType;

// Adds the listener and returns the closure that removes it again. The event is captured by
// reference, so it must outlive that closure; the token is captured by value.
template <class E, class F>
std::function<void()> Join(E& event, F listener) {
  const auto token = event.Add(std::move(listener));
  return [&event, token] { event.Remove(token); };
}

std::string Id(int id) {
  return std::to_string(id);
}

// The method name goes into the log line, so that a text lost for want of a speech controller can
// be traced to its caller.
void Speak(const std::string& text, const char* method) {
  TTSController* tts = TTSController::Instance();
  if (tts == nullptr) {
    engine::Log::Error(std::string("[TaskMgr.") + method +
                       "] there is no speech, not spoken: " + text);
    return;
  }
  tts->Synthesis(text, TTSController::Normal);
}

// Adds a pop-up at the end (or the head) of the queue; without a queue (no scene yet) the
// pop-up is logged and lost.
void Queue(ViewContextPtr context, const char* method, bool front = false) {
  // Looked up on each call and not kept, since the queue may be absent at one time and present at
  // another.
  ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::Log::Error(std::string("[TaskMgr.") + method + "] there is no pop-up queue, " +
                       ViewContext::TypeName(context->GetType()) + " dropped");
    return;
  }
  if (front)
    queue->AddFront(std::move(context));
  else
    queue->Add(std::move(context));
}

// The task's name, spoken or shown; "" (logged) for a task without a row.
std::string TaskName(const cfg::TaskCfg* row, bool tts) {
  if (row == nullptr) return {};
  return tts ? Utils::GetTTSText(row->name, row->pinyin) : row->name;
}

// The row lookup for callers that cannot go on without one; it logs under the caller's name and
// returns null, which the caller must still test.
const cfg::TaskCfg* TaskRow(int taskCfgId, const char* method) {
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(taskCfgId);
  if (row == nullptr)
    engine::Log::Error(std::string("[TaskMgr.") + method +
                       "] task is not exist. id=" + Id(taskCfgId));
  return row;
}

// The states in which a main task is listed; a record in another state stays in the store but is
// left out of GetMainTaskCfgIdList.
bool IsShown(int state) {
  return state == TaskInfo::CanGet || state == TaskInfo::InProgress ||
         state == TaskInfo::FinishedNoAward || state == TaskInfo::CanAccept;
}

// The loop's start dialogue and activity by loop cfg id (the school loop of the role's school,
// the faction loop, the treasure loop); none for another loop.
struct LoopKind {
  int activityType = 0;
  int logicTreeCfgId = 0;
};

std::optional<LoopKind> LoopKindOf(int taskLoopCfgId, int menPaiLoop) {
  // This test has to come before the school comparison: menPaiLoop is 0 for a role without a
  // school row, and a loop id of 0 would otherwise match it and pass for a school loop.
  if (taskLoopCfgId <= 0) return std::nullopt;
  if (taskLoopCfgId == menPaiLoop)
    return LoopKind{AT::ShiMenGongXian, cfg::Consts::LOGIC_TREE_CFG_ID_MENPAI_LOOP};
  if (taskLoopCfgId == cfg::Consts::TASK_LOOP_CFG_ID_FACTION)
    return LoopKind{AT::BangPaiGongXian, cfg::Consts::LOGIC_TREE_CFG_ID_FACTION_LOOP};
  if (taskLoopCfgId == cfg::Consts::TASK_LOOP_CFG_ID_TREASURE_MAP)
    return LoopKind{AT::ChuangWangBaoZang, cfg::Consts::LOGIC_TREE_CFG_ID_CHUANWANG_LOOP};
  return std::nullopt;
}

}  // namespace

// Handlers and listeners fetch the model through here when they run instead of holding a pointer.
// Reset assigns a new value to this same object, so references to it stay good.
TaskMgr& TaskMgr::Instance() {
  static TaskMgr instance;
  return instance;
}

void TaskMgr::Install() {
  TasksProvider::Install();
}

void TaskMgr::Init() {
  // Makes a second Init harmless: the earlier registrations are undone first, so a message or
  // event is not handled twice.
  removeHandlers();
  // Each element is a closure that undoes one registration. A handler added here is therefore also
  // removed by removeHandlers, while one registered outside this list would outlive it.
  leaveHandlers_ = {
      Net::SetHandler(&TaskMgr::OnSTasks),
      Net::SetHandler(&TaskMgr::OnSAddCanGetTask),
      Net::SetHandler(&TaskMgr::OnSUpdateTask),
      Net::SetHandler(&TaskMgr::OnSAcceptTask),
      Net::SetHandler(&TaskMgr::OnSSubmitTask),
      Net::SetHandler(&TaskMgr::OnSRemoveTasks),
      Net::SetHandler(&TaskMgr::OnSStartTaskLoop),
      Net::SetHandler(&TaskMgr::OnSEndTaskLoop),
      Net::SetHandler(&TaskMgr::OnSResetTaskLoops),
      Join(SpotEvent::OnEnterSpot, [](int spot) { Instance().OnEnterSpot(spot); }),
      Join(SpotEvent::OnExitSpot, [](int spot) { Instance().OnExitSpot(spot); }),
      Join(RoleEvent::OnMoveStart,
           [](std::int64_t id, int type) { Instance().OnMoveStart(id, type); }),
      Join(RoleEvent::OnMoveStop,
           [](std::int64_t id, int type) { Instance().OnMoveStop(id, type); }),
  };
  // The spot tip pop-up's end has one listener: this model.
  const auto tips =
      TaskEvent::OnSpotTaskTipsFinish.Set([](int spot) { Instance().OnSpotTaskTipsFinish(spot); });
  leaveHandlers_.push_back([tips] { TaskEvent::OnSpotTaskTipsFinish.Remove(tips); });
}

void TaskMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
  // The teleport listener is added on demand by OnSSubmitTask and is not in leaveHandlers_, so it
  // is removed separately. A token of 0 means that none is registered.
  if (mTeleportToken != 0) RoleEvent::OnTaskTeleportEnterMap.Remove(mTeleportToken);
  mTeleportToken = 0;
}

// Empties what belongs to the role but keeps the registrations made by Init, so the model goes on
// receiving messages. The pending teleport listener does go, as it belongs to a submit of the old
// role.
void TaskMgr::ClearRoleState() {
  mDicTaskCfgId2TaskInfo.clear();
  mDicTaskLoopInfo.clear();
  mDicNpc2TaskLogicTree.clear();
  mInTask = false;
  mTaskTeleporting = false;
  if (mTeleportToken != 0) RoleEvent::OnTaskTeleportEnterMap.Remove(mTeleportToken);
  mTeleportToken = 0;
  mDicSpot2CanGetLowerLevelTask.clear();
  mDicSpot2InProgressTask.clear();
  mSetInProgressNpcTask.clear();
  mCurSpotCfgId = 0;
  mTaskNavGuide = TaskNavGuide();
}

void TaskMgr::Reset() {
  TaskMgr& ins = Instance();
  // Must precede the assignment: overwriting the object drops the leave closures without calling
  // them, and the old registrations would stay in place with nothing left to remove them.
  ins.removeHandlers();
  ins = TaskMgr();
}

std::int64_t TaskMgr::NowMs() {
  // In double precision: a single-precision product loses whole milliseconds after a few hours
  // of running.
  return static_cast<std::int64_t>(engine::Clock::RealTime() * 1000.0 + 0.5);
}

// --- Queries -----------------------------------------------------------------------------------

const TaskInfo* TaskMgr::GetTaskInfo(int taskCfgId) const {
  // The pointer leads into the store. It stays valid while other tasks come and go, but not once
  // this task is erased or OnSTasks replaces the list; store overwrites the record in place.
  auto it = mDicTaskCfgId2TaskInfo.find(taskCfgId);
  return it == mDicTaskCfgId2TaskInfo.end() ? nullptr : &it->second;
}

const TaskLoopInfo* TaskMgr::GetTaskLoopInfo(int taskLoopCfgId) const {
  auto it = mDicTaskLoopInfo.find(taskLoopCfgId);
  return it == mDicTaskLoopInfo.end() ? nullptr : &it->second;
}

const std::map<int, LogicTree>* TaskMgr::GetNpcTaskLogicTree(int npcCfgId) const {
  auto it = mDicNpc2TaskLogicTree.find(npcCfgId);
  // An NPC with an empty tree map counts as one without trees, so a caller that gets a pointer has
  // at least one tree. The pointer dies with the next updateNpcLogicTreeIdSet, which replaces the
  // whole map.
  if (it == mDicNpc2TaskLogicTree.end() || it->second.empty()) return nullptr;
  return &it->second;
}

TaskInfo TaskMgr::CopyTaskInfo(const TaskInfo& info) {
  TaskInfo copy = info;
  // In the store leftTime is a deadline on the local clock, which means nothing as a remaining
  // time, so the copy handed out carries 0.
  copy.leftTime = 0;
  return copy;
}

bool TaskMgr::TaskCfgIdComparer(int a, int b) const {
  // A task that is not held sorts last; the order stays strict either way.
  auto stateOf = [this](int id) {
    const TaskInfo* info = GetTaskInfo(id);
    return info ? info->state : std::numeric_limits<int>::max();
  };
  // The lower state value comes first and equal states fall back to the id: of tasks 7 and 4 in
  // one state 4 leads, while a lower state puts 7 ahead. Two tasks that are not held are ordered
  // by id as well.
  const int sa = stateOf(a), sb = stateOf(b);
  if (sa != sb) return sa < sb;
  return a < b;
}

std::vector<int> TaskMgr::GetMainTaskCfgIdList() const {
  std::vector<int> ids;
  for (const auto& [id, info] : mDicTaskCfgId2TaskInfo) {
    const cfg::TaskCfg* row = cfg::TaskCfg::Get(id);
    if (row != nullptr && row->type == cfg::TaskType::Main && IsShown(info.state))
      ids.push_back(id);
  }
  return ids;
}

std::vector<int> TaskMgr::GetDailyTaskCfgIdList() const {
  // Two lists keep tasks waiting for their reward behind the open ones: open 3 and 8 with finished
  // 5 come out as 3, 8, 5.
  std::vector<int> open, finished;
  const bool inFaction = hub::Faction().FactionId() > 0;
  for (const auto& [id, info] : mDicTaskCfgId2TaskInfo) {
    const cfg::TaskCfg* row = cfg::TaskCfg::Get(id);
    if (row == nullptr) continue;
    const int t = row->type;
    // Main and holiday tasks have lists of their own, and hidden and Ins tasks are left out. Any
    // other type counts as daily, so a newly added type appears here unless it is excluded.
    if (t == cfg::TaskType::Main || t == cfg::TaskType::Holiday || t == cfg::TaskType::Hidden ||
        t == cfg::TaskType::Ins)
      continue;
    // Outside a faction its loop tasks stay in the store but are not listed, which matches
    // processAutoTask showing no pop-up for them.
    if (!inFaction && isFactionLoopTask(info)) continue;
    if (info.state == TaskInfo::CanGet || info.state == TaskInfo::InProgress ||
        info.state == TaskInfo::CanAccept)
      open.push_back(id);
    else if (info.state == TaskInfo::FinishedNoAward)
      finished.push_back(id);
  }
  // The store enumerates by id: both parts are ascending already.
  open.insert(open.end(), finished.begin(), finished.end());
  return open;
}

std::vector<int> TaskMgr::GetHolidayTaskCfgIdList() const {
  std::vector<int> running, finished;
  for (const auto& [id, info] : mDicTaskCfgId2TaskInfo) {
    const cfg::TaskCfg* row = cfg::TaskCfg::Get(id);
    if (row == nullptr || row->type != cfg::TaskType::Holiday) continue;
    // Narrower than the daily list: a holiday task that can merely be taken or accepted is not
    // included. Finished ones again follow the running ones.
    if (info.state == TaskInfo::InProgress)
      running.push_back(id);
    else if (info.state == TaskInfo::FinishedNoAward)
      finished.push_back(id);
  }
  running.insert(running.end(), finished.begin(), finished.end());
  return running;
}

bool TaskMgr::HaveSameRandomTask(int randomTaskCfgId) const {
  // Guards against the default: tasks that carry 0 as their random id would otherwise match a
  // query for 0.
  if (randomTaskCfgId < 1) return false;
  return std::any_of(
      mDicTaskCfgId2TaskInfo.begin(), mDicTaskCfgId2TaskInfo.end(),
      [randomTaskCfgId](const auto& entry) {
        // A task merely on offer does not count; it must be in progress or finished with its
        // reward outstanding.
        const TaskInfo& info = entry.second;
        return info.randomTaskCfgId == randomTaskCfgId &&
               (info.state == TaskInfo::InProgress || info.state == TaskInfo::FinishedNoAward);
      });
}

// --- Helpers -----------------------------------------------------------------------------------

bool TaskMgr::isTeamMember() {
  // True for a follower and not for the leader, whereas inTeam is true for both. Checks that let
  // the leader act for the team use this one.
  return hub::Team().GetTeamState() == hub::ITeam::TeamMember;
}

bool TaskMgr::inTeam() {
  return hub::Team().GetTeamState() != hub::ITeam::NoTeam;
}

bool TaskMgr::isFactionLoopTask(const TaskInfo& info) {
  // The test for a positive id keeps a task without a loop from matching, whatever the constant
  // holds.
  return info.taskLoopCfgId > 0 && info.taskLoopCfgId == cfg::Consts::TASK_LOOP_CFG_ID_FACTION;
}

int TaskMgr::menPaiTaskLoopCfgId() {
  const cfg::MenPaiCfg* row = cfg::MenPaiCfg::Get(hub::Role().MenPai());
  // 0 stands for no school loop, and LoopKindOf relies on real loop ids being positive.
  return row ? row->taskLoopCfgId : 0;
}

void TaskMgr::store(const TaskInfo& info) {
  TaskInfo record = info;
  // Turns the server's remaining milliseconds into a deadline: 5000 left at local time 20000 is
  // stored as 25000. Pass records fresh from a message; storing one that is already held would add
  // the clock a second time.
  record.leftTime += NowMs();
  mDicTaskCfgId2TaskInfo[record.taskCfgId] = std::move(record);
}

// --- Requests ----------------------------------------------------------------------------------

const cfg::TaskCfg* TaskMgr::checkRequest(int taskCfgId, const char* method, const char* verb,
                                          std::initializer_list<int> states) const {
  // The shared gate of AcceptTask and SubmitTask. It tests in turn that the task is held, that its
  // state is permitted, that it has a row, and that the team situation allows it. A failure is
  // logged under the caller's name and gives null; success gives the row, sparing the caller a
  // second lookup.
  const std::string prefix = std::string("[TaskMgr.") + method + "] ";
  const TaskInfo* info = GetTaskInfo(taskCfgId);
  if (info == nullptr) {
    engine::Log::Error(prefix + "do not have task " + Id(taskCfgId));
    return nullptr;
  }
  if (std::find(states.begin(), states.end(), info->state) == states.end()) {
    engine::Log::Error(prefix + "can not " + verb + " task " + Id(taskCfgId) + " with state is " +
                       Id(info->state));
    return nullptr;
  }
  const cfg::TaskCfg* row = TaskRow(taskCfgId, method);
  if (row == nullptr) return nullptr;
  // Applies to the leader as well as to followers: a task that does not allow teams cannot be
  // requested from inside one.
  if (!row->allowTeam && inTeam()) {
    engine::Log::Error(prefix + "can not " + verb +
                       " task when in team, taskCfgId=" + Id(taskCfgId));
    return nullptr;
  }
  return row;
}

bool TaskMgr::AcceptTask(int taskCfgId) {
  if (!checkRequest(taskCfgId, "AcceptTask", "accept", {TaskInfo::CanGet, TaskInfo::CanAccept}))
    return false;
  ProjectUtils::EditorLog("ask for accept " + Id(taskCfgId));
  task::msg::CAcceptTask msg;
  msg.taskCfgId = taskCfgId;
  // Nothing is stored here. The task keeps its old state until OnSAcceptTask brings the new
  // record, so a true result means that the request was sent, not that the task was accepted.
  OnlineMgr::Ins().Send<task::msg::SAcceptTask>(msg);
  return true;
}

bool TaskMgr::SubmitTask(int taskCfgId, int logicTreeCfgId) {
  const cfg::TaskCfg* row =
      checkRequest(taskCfgId, "SubmitTask", "submit", {TaskInfo::FinishedNoAward});
  if (row == nullptr) return false;
  // Not null at this point, because checkRequest gives a row only for a task that is held; the
  // code below dereferences it on that ground.
  const TaskInfo* info = GetTaskInfo(taskCfgId);
  // A team-capable task passes checkRequest inside a team, so followers are turned away here and
  // the submit is left to the leader.
  if (row->allowTeam && isTeamMember()) {
    engine::Log::Error(
        "[TaskMgr.SubmitTask] when in team, can not submit task if not leader, taskCfgId=" +
        Id(taskCfgId));
    return false;
  }
  if (isFactionLoopTask(*info)) {
    const int factionId = hub::Faction().FactionId();
    if (factionId < 1) {
      engine::Log::Error(
          "[TaskMgr.SubmitTask] submit task loop task, but not in faction, taskCfgId=" +
          Id(taskCfgId));
      return false;
    }
    const TaskLoopInfo* loop = GetTaskLoopInfo(info->taskLoopCfgId);
    if (loop == nullptr) {
      engine::Log::Error(
          "[TaskMgr.SubmitTask] submit task loop task, but the faction loop is not known, "
          "taskCfgId=" +
          Id(taskCfgId));
      return false;
    }
    // A loop belongs to the faction it was started in. A role that has since moved to another
    // faction still holds the task but may not submit it there.
    if (loop->factionId != factionId) {
      engine::Log::Error(
          "[TaskMgr.SubmitTask] submit task loop task, but not in the same faction, taskCfgId=" +
          Id(taskCfgId));
      return false;
    }
  }
  // A timed task waits for its deadline: stored as 25000, it is refused at local time 24000 with
  // 1000 ms left and passes from 25000 on. A task with costTime below 1 skips the test.
  if (row->costTime >= 1 && info->leftTime - NowMs() >= 1) {
    engine::Log::Error("[TaskMgr.SubmitTask] too early to submit, taskCfgId=" + Id(taskCfgId));
    return false;
  }
  ProjectUtils::EditorLog("ask for submit " + Id(taskCfgId));
  task::msg::CSubmitTask msg;
  msg.taskCfgId = taskCfgId;
  msg.logicTreeCfgId = logicTreeCfgId;
  OnlineMgr::Ins().Send<task::msg::SSubmitTask>(msg);
  return true;
}

void TaskMgr::StartTaskLoop(int npcServiceType) {
  if (npcServiceType >= ST::DaoKeLoop && npcServiceType <= ST::GeDouJiaLoop) {
    // Maps the service to a school number counted from 1: DaoKeLoop gives 1 and the service after
    // it 2. This needs the loop services to be consecutive and in the order of the school numbers.
    const int school = npcServiceType - ST::DaoKeLoop + 1;
    const int menPai = hub::Role().MenPai();
    const cfg::MenPaiCfg* row = cfg::MenPaiCfg::Get(menPai);
    // The loop looked up is that of the role's own school, not that of the NPC spoken to; the two
    // are compared further down.
    const TaskLoopInfo* loop = row ? GetTaskLoopInfo(row->taskLoopCfgId) : nullptr;
    if (loop == nullptr) {
      engine::Log::Error("[TaskMgr.StartTaskLoop] no school loop for school " + Id(menPai));
      // A role outside this school (one without a school too) hears why nothing starts.
      if (school != menPai) Speak(Utils::GetTTSText(TTS_WRONG_MENPAI_TASK_LOOP), "StartTaskLoop");
      return;
    }
    // Tested before the school, so a role whose loop is running hears its progress from another
    // school's NPC too, not the wrong-school text.
    if (loop->started) {
      startedTaskLoop(*loop, AT::ShiMenGongXian);
    } else if (school == menPai) {
      task::msg::CStartTaskLoop msg;
      msg.taskLoopCfgId = row->taskLoopCfgId;
      OnlineMgr::Ins().Send<task::msg::SStartTaskLoop>(msg);
    } else {
      Speak(Utils::GetTTSText(TTS_WRONG_MENPAI_TASK_LOOP), "StartTaskLoop");
    }
    return;
  }
  int loopCfgId = 0, activity = 0;
  if (npcServiceType == ST::FactionLoop) {
    loopCfgId = cfg::Consts::TASK_LOOP_CFG_ID_FACTION;
    activity = AT::BangPaiGongXian;
  } else if (npcServiceType == ST::TreasureLoop) {
    loopCfgId = cfg::Consts::TASK_LOOP_CFG_ID_TREASURE_MAP;
    activity = AT::ChuangWangBaoZang;
  } else {
    // Other services start no loop, so they are ignored without a log line.
    return;
  }
  const TaskLoopInfo* loop = GetTaskLoopInfo(loopCfgId);
  // A loop is known once OnSTasks or OnSStartTaskLoop has stored it; nothing is sent for an
  // unknown one.
  if (loop == nullptr) {
    engine::Log::Error("[TaskMgr.StartTaskLoop] task loop " + Id(loopCfgId) + " is not known");
    return;
  }
  if (loop->started) {
    startedTaskLoop(*loop, activity);
    return;
  }
  // Comes after the started test, so a loop already running is still reported to a role without a
  // faction.
  if (npcServiceType == ST::FactionLoop && hub::Faction().FactionId() < 1) {
    engine::Log::Error(
        "[TaskMgr.startFactionTaskLoop] can not start faction task loop when not in faction");
    return;
  }
  task::msg::CStartTaskLoop msg;
  msg.taskLoopCfgId = loopCfgId;
  OnlineMgr::Ins().Send<task::msg::SStartTaskLoop>(msg);
}

void TaskMgr::startedTaskLoop(const TaskLoopInfo& loop, int activityType) {
  const std::string name = hub::Activities().ActivityTTSName(activityType);
  std::string text;
  // With 10 tasks in the loop, an index of 10 is spoken as ended, 3 as started with 3 finished,
  // and 0 as started without a number.
  if (loop.taskIndex >= loop.taskNum) {
    text = Utils::GetTTSText(TTS_TASK_LOOP_ENDED, {name});
  } else {
    text = Utils::GetTTSText(TTS_TASK_LOOP_STARTED, {name});
    if (loop.taskIndex > 0)
      text +=
          Utils::GetTTSText(TTS_TASK_LOOP_FINISHED_NUM, {Utils::GetNumberTTSText(loop.taskIndex)});
  }
  Speak(text, "startedTaskLoop");
}

void TaskMgr::InTask() {
  if (inTeam()) return;
  OnlineMgr::Ins().Send(task::msg::CInTask());
  // Remembers that the server was told, so that OutTask sends its message only after an InTask
  // that really went out.
  mInTask = true;
}

void TaskMgr::OutTask() {
  if (inTeam() || !mInTask) return;
  OnlineMgr::Ins().Send(task::msg::COutTask());
  mInTask = false;
}

void TaskMgr::updateNpcLogicTreeIdSet() {
  // Built from scratch out of the whole store, so an NPC whose task changed state or was removed
  // loses its tree without special handling. Callers must have updated the store beforehand.
  std::map<int, std::map<int, LogicTree>> trees;
  for (const auto& [id, info] : mDicTaskCfgId2TaskInfo) {
    int npc = 0, root = 0;
    LogicTree::Type type = LogicTree::Type::None;
    // A task on offer hangs a begin tree on its start NPC, and a finished one an end tree on its
    // end NPC. In other states npc and root stay 0, and the test below skips them.
    if (info.state == TaskInfo::CanGet || info.state == TaskInfo::FinishedNoAward) {
      const cfg::TaskCfg* row = cfg::TaskCfg::Get(id);
      if (row == nullptr) continue;
      if (info.state == TaskInfo::CanGet) {
        npc = row->beginNpcCfgId, root = row->beginLogicTreeCfgId,
        type = LogicTree::Type::BeginTask;
      } else {
        npc = row->endNpcId, root = row->endLogicTreeCfgId, type = LogicTree::Type::EndTask;
      }
    }
    if (npc < 1 || root < 1) continue;
    LogicTree tree;
    tree.type = type;
    tree.rootLogicTreeId = root;
    // A new tree stands at its root, so a rebuild also puts the trees of unchanged tasks back to
    // their start.
    tree.currentLogicTreeId = root;
    // Carries the task id, which the tree otherwise would not know; the same id is the key within
    // the NPC's map.
    tree.context = id;
    trees[npc].emplace(id, std::move(tree));
  }
  // Swapped in before the event, so that listeners asking GetNpcTaskLogicTree see the new trees.
  // The old ones are freed when this method returns.
  mDicNpc2TaskLogicTree.swap(trees);
  TaskEvent::OnNpcLogicTreeChanged.Raise();
}

void TaskMgr::TranMenpai(int srcTaskCfgId, int destTaskCfgId) {
  auto it = mDicTaskCfgId2TaskInfo.find(srcTaskCfgId);
  if (it == mDicTaskCfgId2TaskInfo.end()) return;
  // Moves the record under the new id without going through store, because its leftTime is already
  // a deadline and would have the clock added again. A record already held under the destination
  // id is replaced.
  TaskInfo record = std::move(it->second);
  mDicTaskCfgId2TaskInfo.erase(it);
  record.taskCfgId = destTaskCfgId;
  mDicTaskCfgId2TaskInfo[destTaskCfgId] = std::move(record);
}

// --- Pop-ups -----------------------------------------------------------------------------------

void TaskMgr::processAutoTask(int taskCfgId) {
  const TaskInfo* info = GetTaskInfo(taskCfgId);
  // Followers get no task pop-ups. The leader passes here and is stopped below if the task does
  // not allow teams.
  if (info == nullptr || isTeamMember()) return;
  const cfg::TaskCfg* row = TaskRow(taskCfgId, "processAutoTask");
  if (row == nullptr) return;
  if (inTeam() && !row->allowTeam) return;
  if (isFactionLoopTask(*info) && hub::Faction().FactionId() <= 0) return;
  bool show = false;
  switch (info->state) {
    case TaskInfo::CanGet:
      // A task on offer pops up by itself only with the automatic trigger; with an NPC and tree
      // configured, it is offered through updateNpcLogicTreeIdSet.
      show = row->triggerType == cfg::TaskTriggerType::Auto;
      break;
    case TaskInfo::InProgress:
      // Being in progress is announced for loop tasks alone, so accepting the next task of a loop
      // brings up its pop-up.
      show = row->type == cfg::TaskType::Loop;
      break;
    case TaskInfo::FinishedNoAward:
      // Without an end NPC there is nobody to hand the task in to, so the pop-up takes that place.
      show = row->endNpcId <= 0;
      break;
    case TaskInfo::CanAccept:
      show = true;
      break;
    default:
      break;
  }
  // The pop-up gets its own copy, so a store update or removal while it waits in the queue does
  // not change what it holds.
  if (show) Queue(std::make_shared<TaskViewContext>(CopyTaskInfo(*info)), "processAutoTask");
}

void TaskMgr::checkSelectMenpaiTask() {
  // The selection is offered while the role has no school and the join-school task is in progress;
  // both are tested before the queue is looked at.
  if (hub::Role().MenPai() > 0) return;
  const TaskInfo* info = GetTaskInfo(cfg::Consts::TASK_CFG_ID_JOIN_MENPAI);
  if (info == nullptr || info->state != TaskInfo::InProgress) return;
  // One school selection waits at a time (a task list that comes again asks no second time).
  if (ViewQueue* queue = ViewQueue::Instance();
      queue != nullptr && queue->ContainsType(ViewContext::Type::SelectMenpai))
    return;
  Queue(std::make_shared<KindViewContext>(ViewContext::Type::SelectMenpai),
        "checkSelectMenpaiTask");
}

// Runs once per teleport: it ends the teleporting state and removes its own listener. Clearing the
// token lets the next submit register again.
void TaskMgr::OnTaskTeleportEnterMap() {
  mTaskTeleporting = false;
  if (mTeleportToken != 0) RoleEvent::OnTaskTeleportEnterMap.Remove(mTeleportToken);
  mTeleportToken = 0;
}

// --- Server messages ---------------------------------------------------------------------------

void TaskMgr::OnSTasks(task::msg::STasks& msg) {
  // The message replaces everything, so guidance tied to the old tasks is emptied before
  // processTask runs for the new ones.
  mDicTaskLoopInfo.clear();
  mDicSpot2CanGetLowerLevelTask.clear();
  mDicSpot2InProgressTask.clear();
  mSetInProgressNpcTask.clear();
  std::map<int, TaskInfo> tasks;
  // One clock reading serves the whole list, so records with equal time left get equal deadlines.
  const std::int64_t now = NowMs();
  for (const TaskInfo& info : msg.setTaskInfo) {
    if (tasks.count(info.taskCfgId) != 0)
      engine::Log::Error("[TaskMgr.OnSTasks] task " + Id(info.taskCfgId) +
                         " listed twice, the later record kept");
    TaskInfo record = info;
    record.leftTime += now;
    tasks[record.taskCfgId] = std::move(record);
    ProjectUtils::EditorLog("task " + Id(info.taskCfgId) + " with state " + Id(info.state));
  }
  mDicTaskCfgId2TaskInfo.swap(tasks);
  updateNpcLogicTreeIdSet();
  std::vector<int> ids;
  // The ids are copied so that the loop below does not walk the live store while the per-task work
  // runs.
  for (const auto& [id, info] : mDicTaskCfgId2TaskInfo) ids.push_back(id);
  for (int id : ids) {
    processAutoTask(id);
    processTask(id);
  }
  checkSelectMenpaiTask();
  // The loops come last: the pop-ups decided above see none of them.
  std::map<int, TaskLoopInfo> loops;
  for (const TaskLoopInfo& loop : msg.setTaskLoopInfo) {
    if (loops.count(loop.taskLoopCfgId) != 0)
      engine::Log::Error("[TaskMgr.OnSTasks] task loop " + Id(loop.taskLoopCfgId) +
                         " listed twice, the later record kept");
    loops[loop.taskLoopCfgId] = loop;
  }
  mDicTaskLoopInfo.swap(loops);
}

void TaskMgr::OnSAddCanGetTask(task::msg::SAddCanGetTask& msg) {
  const int id = msg.taskInfo.taskCfgId;
  ProjectUtils::EditorLog("add can get " + Id(id));
  // Stored first, since processAutoTask looks the task up by id and would find nothing or the old
  // state.
  store(msg.taskInfo);
  updateNpcLogicTreeIdSet();
  processAutoTask(id);
  processTask(id);
}

void TaskMgr::OnSUpdateTask(task::msg::SUpdateTask& msg) {
  const int id = msg.taskInfo.taskCfgId;
  const int state = msg.taskInfo.state;
  ProjectUtils::EditorLog("update " + Id(id) + " " + Id(state));
  store(msg.taskInfo);
  updateNpcLogicTreeIdSet();
  // The spot tips and the NPC mark of a task that is done or may now be accepted are stale.
  if (state == TaskInfo::FinishedNoAward || state == TaskInfo::CanAccept) dropGuidance(id);
  processAutoTask(id);
  processTask(id);
  // Raised last, when the record, the NPC trees and the guidance already fit the new state.
  TaskEvent::OnUpdateTask.Raise(id);
}

void TaskMgr::OnSAcceptTask(task::msg::SAcceptTask& msg) {
  const int id = msg.taskInfo.taskCfgId;
  ProjectUtils::EditorLog("accept " + Id(id));
  store(msg.taskInfo);
  updateNpcLogicTreeIdSet();
  processAutoTask(id);
  processTask(id);
  // The accepted task may be the join-school task itself, which is what brings up the school
  // selection.
  checkSelectMenpaiTask();
  if (msg.taskInfo.taskLoopCfgId > 0) {
    // The server's index replaces the local one, which corrects whatever OnSSubmitTask counted. A
    // loop that is not in the store is not created here.
    auto loop = mDicTaskLoopInfo.find(msg.taskInfo.taskLoopCfgId);
    if (loop != mDicTaskLoopInfo.end()) loop->second.taskIndex = msg.taskInfo.taskLoopIndex;
  }
  TaskEvent::OnAcceptTask.Raise(id);
}

void TaskMgr::OnSSubmitTask(task::msg::SSubmitTask& msg) {
  const int id = msg.taskCfgId;
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(id);
  // On a refusal the record stays in the store, so the task can be submitted again later. The two
  // refusals with a text of their own are spoken, the others just logged.
  if (msg.result == task::msg::SSubmitTask::NotInFaction) {
    Speak(Utils::GetTTSText(TTS_CANNOT_SUBMIT_FACTION_LOOP_TASK_WHEN_NOT_IN_FACTION,
                            {TaskName(row, true)}),
          "OnSSubmitTask");
    return;
  }
  if (msg.result == task::msg::SSubmitTask::InTeam) {
    Speak(Utils::GetTTSText(TTS_CANNOT_SUBMIT_TASK_WHEN_IN_TEAM, {TaskName(row, true)}),
          "OnSSubmitTask");
    return;
  }
  if (msg.result != task::msg::SSubmitTask::Success) {
    engine::Log::Error("[TaskMgr.OnSSubmitTask] submit of task " + Id(id) +
                       " refused with result " + Id(msg.result));
    return;
  }
  ProjectUtils::EditorLog("submit " + Id(id));
  // Must run before the erase below: the loop id is read from the stored record, and info would
  // dangle afterwards. The count goes up at once, so a loop at 3 of 10 reads 4 before the next
  // task is accepted.
  if (const TaskInfo* info = GetTaskInfo(id); info != nullptr && info->taskLoopCfgId > 0) {
    auto loop = mDicTaskLoopInfo.find(info->taskLoopCfgId);
    if (loop != mDicTaskLoopInfo.end()) ++loop->second.taskIndex;
  }
  mDicTaskCfgId2TaskInfo.erase(id);
  updateNpcLogicTreeIdSet();
  TaskEvent::OnSubmitTask.Raise(id);
  // Tested after the erase and the event, so that a task without a row still leaves the store;
  // just the reward pop-ups and the teleport need the row.
  if (row == nullptr) {
    engine::Log::Error("[TaskMgr.OnSSubmitTask] task is not exist. id=" + Id(id));
    return;
  }
  if (!row->skipFinishTips) {
    // Each goes to the head of the queue: they show as sworn, extra, normal.
    auto reward = [&](int title, const drop::msg::DropInfo& drop) {
      auto context = std::make_shared<SimpleRewardViewContext>();
      context->rewardContext->title = Utils::GetString(title);
      context->rewardContext->info = TaskName(row, false);
      context->rewardContext->tts = Utils::GetTTSText(TTS_TASK_FINISHED, {TaskName(row, true)});
      context->rewardContext->dropInfo = drop;
      Queue(context, "OnSSubmitTask", true);
    };
    // Key 1 holds the normal part and key 2 the extra one. An absent key means no pop-up for that
    // part.
    const auto& parts = msg.dropInfo.mapDropInfo;
    if (auto normal = parts.find(1); normal != parts.end())
      reward(TXT_TASK_FINISHED_TITLE, normal->second);
    if (auto extra = parts.find(2); extra != parts.end())
      reward(TXT_TASK_FINISHEDEXTRA_TITLE, extra->second);
    const auto& sworn = msg.swornDropInfo.mapDropInfo;
    if (auto part = sworn.find(1); part != sworn.end())
      reward(TXT_TASK_FINISHEDSWORN_TITLE, part->second);
  }
  if (row->finishTeleportSpotCfgId >= 1) {
    // Set until the map is entered. The token test below keeps a second submit, arriving before
    // that, from adding a second listener.
    mTaskTeleporting = true;
    if (mTeleportToken == 0)
      mTeleportToken =
          RoleEvent::OnTaskTeleportEnterMap.Add([] { Instance().OnTaskTeleportEnterMap(); });
  }
}

void TaskMgr::OnSRemoveTasks(task::msg::SRemoveTasks& msg) {
  // Copied into a vector because the event passes the ids on after the loop is done.
  std::vector<int> ids(msg.setTaskCfgId.begin(), msg.setTaskCfgId.end());
  for (int id : ids) {
    // Guidance goes while the record is still held; the erase follows. An id that is not in the
    // store is erased without effect.
    dropGuidance(id);
    mDicTaskCfgId2TaskInfo.erase(id);
  }
  // No NPC goes on offering a removed task.
  updateNpcLogicTreeIdSet();
  TaskEvent::OnRemoveTasks.Raise(ids);
}

void TaskMgr::OnSStartTaskLoop(task::msg::SStartTaskLoop& msg) {
  // The refusals return before the loop record is touched, so a failed start leaves the stored
  // loop as it was.
  if (msg.result == task::msg::SStartTaskLoop::NotInFaction) {
    Speak(Utils::GetTTSText(TTS_CANNOT_START_FACTION_LOOP_WHEN_IN_TEAM,
                            {hub::Activities().ActivityTTSName(AT::BangPaiGongXian)}),
          "OnSStartTaskLoop");
    return;
  }
  if (msg.result == task::msg::SStartTaskLoop::InTeam) {
    Speak(Utils::GetTTSText(TTS_CANNOT_START_MENPAI_LOOP_WHEN_IN_TEAM,
                            {hub::Activities().ActivityTTSName(AT::ShiMenGongXian)}),
          "OnSStartTaskLoop");
    return;
  }
  const TaskLoopInfo& loop = msg.taskLoopInfo;
  if (msg.result != task::msg::SStartTaskLoop::Success) {
    engine::Log::Error("[TaskMgr.OnSStartTaskLoop] start of task loop " + Id(loop.taskLoopCfgId) +
                       " refused with result " + Id(msg.result));
    return;
  }
  // Stored before the dialogue is looked up: a loop of an unknown kind counts as started for later
  // queries, though no dialogue opens for it.
  mDicTaskLoopInfo[loop.taskLoopCfgId] = loop;
  const std::optional<LoopKind> kind = LoopKindOf(loop.taskLoopCfgId, menPaiTaskLoopCfgId());
  if (!kind) {
    engine::Log::Error("[TaskMgr.OnSStartTaskLoop] task loop " + Id(loop.taskLoopCfgId) +
                       " has no start dialogue");
    return;
  }
  Queue(std::make_shared<LogicTreeViewContext>(kind->logicTreeCfgId), "OnSStartTaskLoop");
}

void TaskMgr::OnSEndTaskLoop(task::msg::SEndTaskLoop& msg) {
  const int loopCfgId = msg.taskLoopCfgId;
  // Marks the loop as complete, so that startedTaskLoop, when asked again, says it has ended and
  // does not give a number.
  if (auto loop = mDicTaskLoopInfo.find(loopCfgId); loop != mDicTaskLoopInfo.end())
    loop->second.taskIndex = loop->second.taskNum;
  const std::optional<LoopKind> kind = LoopKindOf(loopCfgId, menPaiTaskLoopCfgId());
  if (!kind) {
    engine::Log::Error("[TaskMgr.OnSEndTaskLoop] task loop " + Id(loopCfgId) + " is not known");
    return;
  }
  // Title and speech share one text id but take different names, the shown one and the one meant
  // for speech.
  const std::string title =
      Utils::GetString(TTS_WANCHENG, {hub::Activities().ActivityName(kind->activityType)});
  const std::string tts =
      Utils::GetTTSText(TTS_WANCHENG, {hub::Activities().ActivityTTSName(kind->activityType)});
  const auto& parts = msg.dropInfo.mapDropInfo;
  // Key 1 comes before key 2 and both join the end of the queue, so the normal reward shows before
  // the extra one. The submit rewards instead go to the head in reverse order.
  for (int key : {1, 2}) {
    auto part = parts.find(key);
    if (part == parts.end()) continue;
    auto context = std::make_shared<TaskLoopRewardViewContext>();
    context->rewardContext->title = title;
    context->rewardContext->tts = tts;
    context->rewardContext->dropInfo = part->second;
    Queue(context, "OnSEndTaskLoop");
  }
}

void TaskMgr::OnSResetTaskLoops(task::msg::SResetTaskLoops& /*msg*/) {
  // The loops stay known and just return to unstarted at index 0, so StartTaskLoop finds them and
  // can send a new start. Removing them would make it report an unknown loop.
  for (auto& [id, loop] : mDicTaskLoopInfo) {
    loop.started = false;
    loop.taskIndex = 0;
  }
}

namespace {
// Constructed during static initialisation, which registers TaskMgr::Reset under its name without
// a call from elsewhere; the second argument places it one past kFeatures.
const engine::Resets::Entry kResetEntry("TaskMgr", engine::Resets::kFeatures + 1, &TaskMgr::Reset);
}  // namespace
