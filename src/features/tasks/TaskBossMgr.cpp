/*
 * Keeps the client's picture of task bosses in step with the server and turns player actions into
 * requests. Init joins the message handlers, which write the maps and lists here and pass spots
 * and cool-downs to the shared fight_ helper. The request methods check that stored state and
 * send, and the answers come back later through the handlers. Handlers that raise a TaskBossEvent
 * do so last, so listeners read state that is already updated.
 */
#include "features/tasks/TaskBossMgr.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "hub/IRole.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "hub/TaskBossEvent.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

using namespace taskboss::msg;

namespace {

void Error(const std::string& line, int id) {
  engine::Log::Error(line + std::to_string(id));
}

}  // namespace

TaskBossMgr& TaskBossMgr::Instance() {
  static TaskBossMgr instance;
  return instance;
}

double TaskBossMgr::Now() {
  return shell::BossFight::Now();
}

// Leaving the old handlers first makes a repeated Init harmless: without it each message would be
// handled twice. Each entry in leaveHandlers_ is a function that undoes one join.
void TaskBossMgr::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::JoinHandler(&TaskBossMgr::OnSTaskBoss),
      Net::JoinHandler(&TaskBossMgr::OnSTaskBossShow),
      Net::JoinHandler(&TaskBossMgr::OnSTaskBossDie),
      Net::JoinHandler(&TaskBossMgr::OnSFightTaskBoss),
      Net::JoinHandler(&TaskBossMgr::OnSTaskBossKillCDTime),
      Net::JoinHandler(&TaskBossMgr::OnSTaskBossLeftCDTime),
      Net::JoinHandler(&TaskBossMgr::OnSTaskBossActivity),
      Net::JoinHandler(&TaskBossMgr::OnSTaskBossActivityOpen),
      Net::JoinHandler(&TaskBossMgr::OnSTaskBossActivityClose),
      Net::JoinHandler(&TaskBossMgr::OnSTaskBossFinishTimes),
  };
  const auto token =
      MapEvent::OnEnterMapFinished.Add([](int map) { Instance().OnEnterMapFinished(map); });
  // The map event's removal goes into the same list as the message handlers, so removeHandlers
  // undoes both kinds. The token is captured by value because the local is gone when the function
  // runs.
  leaveHandlers_.push_back([token] { MapEvent::OnEnterMapFinished.Remove(token); });
}

void TaskBossMgr::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

// The handlers must be left before the assignment, which replaces leaveHandlers_ with an empty
// list and would drop the leave functions without calling them.
void TaskBossMgr::Reset() {
  TaskBossMgr& ins = Instance();
  ins.removeHandlers();
  ins = TaskBossMgr();
}

// --- Queries -----------------------------------------------------------------------------------

double TaskBossMgr::GetBossCdTime(int bossCfgId) const {
  return fight_.CdEnd(bossCfgId);
}

int TaskBossMgr::GetTaskFinishTimes(int taskCfgId) const {
  auto it = mDicTaskFinishTimes.find(taskCfgId);
  return it == mDicTaskFinishTimes.end() ? 0 : it->second;
}

// The pointer leads into the map: a later report of the same boss changes what it shows, and the
// boss's death or a Reset makes it dangle. Don't keep it across messages.
const TaskBossInfo* TaskBossMgr::GetTaskBossInfo(int bossCfgId) const {
  auto it = mDicTaskBossInfo.find(bossCfgId);
  return it == mDicTaskBossInfo.end() ? nullptr : &it->second;
}

int TaskBossMgr::BossAtSpot(int spotCfgId) const {
  return fight_.BossAtSpot(spotCfgId);
}

bool TaskBossMgr::TaskBossGroupCfgIdComparer(int a, int b) {
  const cfg::TaskBossGroupCfg* ra = cfg::TaskBossGroupCfg::Get(a);
  const cfg::TaskBossGroupCfg* rb = cfg::TaskBossGroupCfg::Get(b);
  // Exactly one row is missing here, and the group that has a row goes first. With both missing
  // the ids decide, which keeps the order strict as std::sort requires.
  if ((ra == nullptr) != (rb == nullptr)) return rb == nullptr;
  if (ra != nullptr && ra->finishTaskTimes != rb->finishTaskTimes)
    return ra->finishTaskTimes < rb->finishTaskTimes;
  return a < b;
}

int TaskBossMgr::GetNextTaskBossGroupCfgId(int taskCfgId) const {
  std::vector<int> ids;
  if (const auto* rows = cfg::TaskBossGroupCfg::GetAllList())
    for (const auto& row : *rows)
      if (row->taskCfgId == taskCfgId) ids.push_back(row->id);
  if (ids.empty()) return -1;
  std::sort(ids.begin(), ids.end(), &TaskBossMgr::TaskBossGroupCfgIdComparer);
  const int done = GetTaskFinishTimes(taskCfgId);
  for (int id : ids) {
    const cfg::TaskBossGroupCfg* row = cfg::TaskBossGroupCfg::Get(id);
    // Strictly greater, since a group whose count is already reached is open. With groups at 3, 5
    // and 10 finishes and 5 done, the group at 10 is returned; with 10 done the result is -1.
    if (row != nullptr && row->finishTaskTimes > done) return id;
  }
  return -1;
}

// A found group needs more finishes than are done, so a result other than -1 is at least 1: a
// group at 10 with 7 done gives 3.
int TaskBossMgr::NeedFinishTimesToGetNext(int taskCfgId) const {
  const int next = GetNextTaskBossGroupCfgId(taskCfgId);
  if (next < 1) return -1;
  const cfg::TaskBossGroupCfg* row = cfg::TaskBossGroupCfg::Get(next);
  if (row == nullptr) return -1;
  return row->finishTaskTimes - GetTaskFinishTimes(taskCfgId);
}

// --- Requests ----------------------------------------------------------------------------------

bool TaskBossMgr::FightTaskBoss(int spotCfgId) {
  if (!fight_.IsFightSpot(spotCfgId)) return false;
  const auto mapped = fight_.Spots().find(spotCfgId);
  if (mapped == fight_.Spots().end()) return fight_.NoBossHere();
  const int bossCfgId = mapped->second;
  if (cfg::TaskBossCfg::Get(bossCfgId) == nullptr) {
    Error("[TaskBossMgr.FightTaskBoss]task boss cfg is not exist, taskBossCfgId=", bossCfgId);
    return false;
  }
  // A configured boss is not enough: the server must have reported it, and its death removes the
  // entry again.
  if (GetTaskBossInfo(bossCfgId) == nullptr) {
    Error("[TaskBossMgr.FightTaskBoss]task boss is not exist, bossCfgId=", bossCfgId);
    return false;
  }
  // The cool-down is judged by boss id while the request names the spot. The lambda copies the
  // spot id, so it does not depend on this call's locals.
  return fight_.SendOrWait(bossCfgId, [spotCfgId] {
    CFightTaskBoss req;
    req.spotCfgId = spotCfgId;
    OnlineMgr::Ins().Send<SFightTaskBoss>(req);
  });
}

bool TaskBossMgr::BossKillCDTime(int bossCfgId) {
  const cfg::TaskBossCfg* row = cfg::TaskBossCfg::Get(bossCfgId);
  if (row == nullptr) {
    Error("[TaskBossMgr.BossKillCDTime]boss cfg is not exist, bossCfgId=", bossCfgId);
    return false;
  }
  if (GetTaskBossInfo(bossCfgId) == nullptr) {
    Error("[TaskBossMgr.BossKillCDTime]boss is not exist, bossCfgId=", bossCfgId);
    return false;
  }
  // Gold equal to the cost is enough. Nothing is deducted here; the model changes only when the
  // answer arrives.
  if (!fight_.MayBuyOff(bossCfgId, hub::Role().Gold() >= row->killCDCost)) return false;
  CTaskBossKillCDTime req;
  req.taskBossCfgId = bossCfgId;
  OnlineMgr::Ins().Send<STaskBossKillCDTime>(req);
  return true;
}

bool TaskBossMgr::TaskBossFinishTimes(int taskBossActivityCfgId) {
  if (cfg::TaskBossActivityCfg::Get(taskBossActivityCfgId) == nullptr) {
    Error("[TaskBossManager.TaskBossFinishTimes] not exist, taskBossActivityCfgId=",
          taskBossActivityCfgId);
    return false;
  }
  if (std::find(mListActivity.begin(), mListActivity.end(), taskBossActivityCfgId) ==
      mListActivity.end()) {
    Error("[TaskBossManager.TaskBossFinishTimes] not open, taskBossActivityCfgId=",
          taskBossActivityCfgId);
    return false;
  }
  CTaskBossFinishTimes req;
  req.taskBossActivityCfgId = taskBossActivityCfgId;
  OnlineMgr::Ins().Send<STaskBossFinishTimes>(req);
  return true;
}

// --- Server messages ---------------------------------------------------------------------------

void TaskBossMgr::store(const TaskBossInfo& info, bool addSpot) {
  const int id = info.taskBossCfgId;
  mDicTaskBossInfo[id] = info;
  fight_.SetCdLeft(id, info.leftCDTime);
  // A boss without a row keeps its info and cool-down but gets no spot, since the spot is known
  // only from the row.
  const cfg::TaskBossCfg* row = cfg::TaskBossCfg::Get(id);
  if (row == nullptr) {
    Error("[TaskBossMgr.store] task boss cfg is not exist, taskBossCfgId=", id);
    return;
  }
  // One boss per spot: a later report for the same spot replaces the earlier id.
  fight_.Spots()[row->spotCfgId] = id;
  if (addSpot) hub::World().AddSpot(row->spotCfgId, -1);
}

void TaskBossMgr::OnSTaskBoss(STaskBoss& msg) {
  // Bosses in another state are stored and mapped to their spot too, but the spot is not added to
  // the world. Bosses absent from the message keep their entries.
  for (const TaskBossInfo& info : msg.setTaskBossInfo)
    store(info, info.state == TaskBossInfo::NotDead);
}

void TaskBossMgr::OnSTaskBossShow(STaskBossShow& msg) {
  store(msg.taskBossInfo, true);
}

void TaskBossMgr::OnSTaskBossDie(STaskBossDie& msg) {
  const int id = msg.taskBossCfgId;
  if (mDicTaskBossInfo.erase(id) == 0) {
    Error("[TaskBossMgr.OnSTaskBossDie]boss is not exist, bossCfgId=", id);
    return;
  }
  // The map is keyed by spot, so the boss's spots are found by value. They are collected first so
  // that LeaveSpot is not called while fight_.Spots() is being iterated.
  std::vector<int> spots;
  for (const auto& [spot, boss] : fight_.Spots())
    if (boss == id) spots.push_back(spot);
  for (int spot : spots) fight_.LeaveSpot(spot);
}

void TaskBossMgr::OnEnterMapFinished(int mapCfgId) {
  fight_.OnEnterMap(mapCfgId);
}

void TaskBossMgr::OnSFightTaskBoss(SFightTaskBoss& msg) {
  auto mapped = fight_.Spots().find(msg.spotCfgId);
  const bool known = mapped != fight_.Spots().end();
  switch (msg.result) {
    case SFightTaskBoss::AlreadyDead:
      fight_.Speak(Utils::GetTTSText(TTS_ALREADY_DEAD), "OnSFightTaskBoss");
      break;
    case SFightTaskBoss::InTeam:
      fight_.Speak(Utils::GetTTSText(TTS_IN_TEAM), "OnSFightTaskBoss");
      break;
    case SFightTaskBoss::HaveCD:
      // An unmapped spot has no boss id to give, so the helper gets nullopt with the seconds left.
      fight_.OnHaveCD(known ? std::optional<int>(mapped->second) : std::nullopt, msg.leftCDTime);
      break;
    case SFightTaskBoss::NotFinishTask: {
      if (!known) break;
      const cfg::TaskBossCfg* boss = cfg::TaskBossCfg::Get(mapped->second);
      const cfg::TaskBossGroupCfg* group =
          boss ? cfg::TaskBossGroupCfg::Get(boss->taskBossGroupCfgId) : nullptr;
      const cfg::TaskCfg* task = group ? cfg::TaskCfg::Get(group->taskCfgId) : nullptr;
      // A missing row at any step of boss, group and task ends as a null task. Past this check
      // boss is therefore non-null too.
      if (task == nullptr) {
        Error("[TaskBossMgr.OnSFightTaskBoss] the boss's task is not exist, bossCfgId=",
              mapped->second);
        break;
      }
      fight_.Speak(Utils::GetTTSText(TTS_NOT_FINISH_TASK, {Utils::GetTTSText(task->name, task->pinyin),
                                                    Utils::GetTTSText(boss->name, boss->pinyin)}),
            "OnSFightTaskBoss");
      break;
    }
    default:
      break;
  }
  // Raised for every result, including success and the cases that spoke nothing.
  TaskBossEvent::OnFightTaskBoss.Raise(msg.result);
}

void TaskBossMgr::OnSTaskBossKillCDTime(STaskBossKillCDTime& msg) {
  fight_.SetBoughtOff(msg.taskBossCfgId);
  TaskBossEvent::OnKillTime.Raise(msg.taskBossCfgId, msg.result);
}

void TaskBossMgr::OnSTaskBossLeftCDTime(STaskBossLeftCDTime& msg) {
  // Only the cool-down in fight_ changes; leftCDTime in the stored info stays as last reported, so
  // read the end through GetBossCdTime.
  fight_.SetCdLeft(msg.taskBossCfgId, msg.leftCDTime);
}

void TaskBossMgr::OnSTaskBossActivity(STaskBossActivity& msg) {
  // A set: ascending and without repeats already.
  mListActivity.assign(msg.setTaskBossActivityCfgId.begin(), msg.setTaskBossActivityCfgId.end());
  // Stays set until a reader calls SetTaskBossActivityUpDate, which clears it.
  mIsUpdate = true;
}

void TaskBossMgr::OnSTaskBossActivityOpen(STaskBossActivityOpen& msg) {
  // An activity opened twice is one open activity: the main menu lists it once, and one close
  // closes it.
  const int id = msg.taskBossActivityCfgId;
  if (std::find(mListActivity.begin(), mListActivity.end(), id) == mListActivity.end()) {
    mListActivity.push_back(id);
    // Restores the ascending order: opening 3 with 2 and 5 open gives 2, 3, 5.
    std::sort(mListActivity.begin(), mListActivity.end());
  }
  mIsUpdate = true;
}

void TaskBossMgr::OnSTaskBossActivityClose(STaskBossActivityClose& msg) {
  auto it = std::find(mListActivity.begin(), mListActivity.end(), msg.taskBossActivityCfgId);
  // Erasing keeps the order; an id that is not open leaves the list as it is.
  if (it != mListActivity.end()) mListActivity.erase(it);
  mIsUpdate = true;
}

void TaskBossMgr::OnSTaskBossFinishTimes(STaskBossFinishTimes& msg) {
  // Replaces the whole map, so a task absent from this message counts as 0 finishes afterwards.
  mDicTaskFinishTimes = msg.taskFinishTimes;
  TaskBossEvent::OnTaskBossFinishTimes.Raise();
}
