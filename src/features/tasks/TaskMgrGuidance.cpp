// The guidance half of the task model: the spots where a task waits for the player and the tip
// spoken on walking into one, the local end-condition test, the spoken list of what a task
// still lacks, and the reminder for a player who walks too long while a main task with
// navigation guidance is current.
//
// The registrations are hints only: a task that left the store since it was registered is
// passed over, and what the server says always wins (the submit request never asks the local
// test).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/Consts.h"
#include "config/ItemTables.h"
#include "config/SkillTables.h"
#include "config/TaskEnums.h"
#include "config/TaskTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "features/tasks/GuideViewContext.h"
#include "features/tasks/TaskMgr.h"
#include "hub/IBag.h"
#include "hub/IBuddies.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"
#include "hub/IWorld.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"

using task::msg::TaskInfo;

namespace {

void LogError(const char* method, const std::string& message) {
  engine::Log::Error(std::string("[TaskMgr.") + method + "] " + message);
}

const cfg::TaskCfg* TaskRow(int taskCfgId, const char* method) {
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(taskCfgId);
  if (row == nullptr)
    LogError(method, "task cfg is not exist, taskCfgId=" + std::to_string(taskCfgId));
  return row;
}

// The task's end condition; null when it has none or its row is missing (logged).
const cfg::EndConditionCfg* EndCondition(const cfg::TaskCfg& task, const char* method) {
  if (task.endConditionCfgId <= 0) return nullptr;
  const cfg::EndConditionCfg* row = cfg::EndConditionCfg::Get(task.endConditionCfgId);
  if (row == nullptr)
    LogError(method, "end condition cfg is not exist, endConditionCfgId=" +
                         std::to_string(task.endConditionCfgId) +
                         ", taskCfgId=" + std::to_string(task.id));
  return row;
}

std::string Num(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

// The spoken name of a row of a named table; empty (logged) for a missing row.
template <class Row>
std::string NameOf(int id, const char* table) {
  const Row* row = Row::Get(id);
  if (row == nullptr) {
    LogError("GetCannotSubmitTaskTTS",
             std::string(table) + " is not exist, id=" + std::to_string(id));
    return {};
  }
  return Utils::GetTTSText(row->name, row->pinyin);
}

// An item's unit and name as spoken after a count; empty (logged) for a missing row.
std::string ItemUnitAndName(int itemCfgId) {
  const cfg::ItemCfg* row = cfg::ItemCfg::Get(itemCfgId);
  if (row == nullptr) {
    LogError("GetCannotSubmitTaskTTS", "ItemCfg is not exist, id=" + std::to_string(itemCfgId));
    return {};
  }
  return Utils::GetTTSText(row->unit, row->unitPinyin) +
         Utils::GetTTSText(row->name, row->namePinyin);
}

std::int64_t Kills(const TaskInfo& info, int monsterCfgId) {
  const auto it = info.mapKillMonsterCfgId2Num.find(monsterCfgId);
  return it == info.mapKillMonsterCfgId2Num.end() ? 0 : it->second;
}

float RealSeconds() {
  return static_cast<float>(engine::Clock::RealTime());
}

// Walks a task's end condition in the spoken order. Returns true when something that the local
// test counts still lacks (the battle is spoken but never counted). With `say` set every clause
// that lacks is appended to it; without, the walk stops at the first lack.
bool Lacks(const TaskInfo& info, const cfg::TaskCfg& task, const char* method, std::string* say) {
  bool lacks = false;
  // True when the walk may stop.
  auto lack = [&](auto&& clause) {
    lacks = true;
    if (say != nullptr) *say += clause();
    return say == nullptr;
  };
  const cfg::EndConditionCfg* end = EndCondition(task, method);
  if (end != nullptr && hub::Role().Level() < end->leastLevel && lack([&] {
        return Utils::GetTTSText(TaskMgr::TTS_TASK_END_COND_LEVEL, {Num(end->leastLevel)});
      }))
    return true;
  // A timed task lacks time until its deadline; once it has passed there is nothing to wait
  // for and nothing to say (never a negative time).
  if (task.costTime > 0) {
    const std::int64_t msLeft = info.leftTime - TaskMgr::NowMs();
    if (msLeft > 0 && lack([&] {
          return Utils::GetTTSText(TaskMgr::TTS_TASK_LEFT_TIME,
                                   {Utils::SecondToTime(msLeft / 1000, true, false)});
        }))
      return true;
  }
  if (end == nullptr) return lacks;
  const cfg::ItemCfgIdNum& own = end->ownItemCfgIdNum;
  if (own.id > 0 && hub::Bag().GetItemNum(own.id) < own.num && lack([&] {
        return Utils::GetTTSText(TaskMgr::TTS_TASK_END_COND_OWN_ITEM,
                                 {Num(own.num) + ItemUnitAndName(own.id)});
      }))
    return true;
  for (const cfg::MonsterCfgIdNum& kill : end->listKillMonsterCfgIdNum) {
    const std::int64_t missing = kill.num - Kills(info, kill.id);
    if (missing > 0 && lack([&] {
          return Utils::GetTTSText(TaskMgr::TTS_TASK_END_COND_KILL,
                                   {Num(missing), NameOf<cfg::MonsterCfg>(kill.id, "MonsterCfg")});
        }))
      return true;
  }
  if (end->battleCfgId > 0 && say != nullptr)
    *say += Utils::GetTTSText(TaskMgr::TTS_TASK_END_COND_BATTLE,
                              {NameOf<cfg::BattleCfg>(end->battleCfgId, "BattleCfg")});
  for (const cfg::TaskCollectThing& thing : end->listCollectThing) {
    const bool gem = thing.type == cfg::TaskCollectThingType::Gem;
    if (!gem && thing.type != cfg::TaskCollectThingType::Item) continue;
    const std::int64_t held =
        gem ? hub::Bag().GetGemNum(thing.id) : hub::Bag().GetItemNum(thing.id);
    const std::int64_t missing = thing.num - held;
    if (missing > 0 && lack([&] {
          const std::string what = gem ? Utils::GetTTSText(TaskMgr::TTS_GEM_UNIT) +
                                             NameOf<cfg::GemCfg>(thing.id, "GemCfg")
                                       : ItemUnitAndName(thing.id);
          return Utils::GetTTSText(TaskMgr::TTS_TASK_END_COND_COLLECT, {Num(missing) + what});
        }))
      return true;
  }
  for (int buddy : end->listBuddyCfgId) {
    if (!hub::Buddies().GetBuddyInfo(buddy) && lack([&] {
          return Utils::GetTTSText(TaskMgr::TTS_TASK_END_COND_BUDDY,
                                   {NameOf<cfg::BuddyCfg>(buddy, "BuddyCfg")});
        }))
      return true;
  }
  const cfg::SkillCfgIdLevel& skill = end->skillCfgIdLevel;
  if (skill.id > 0) {
    const std::optional<int> level = hub::Skills().GetSkillLevel(skill.id);
    if (!level || *level < skill.level)
      lack([&] {
        return Utils::GetTTSText(
            level ? TaskMgr::TTS_TASK_END_COND_SKILL_OWN : TaskMgr::TTS_TASK_END_COND_SKILL_NOT_OWN,
            {NameOf<cfg::SkillCfg>(skill.id, "SkillCfg"), Num(skill.level)});
      });
  }
  return lacks;
}

void Speak(const std::string& text) {
  TTSController* tts = TTSController::Instance();
  if (tts == nullptr) {
    engine::Log::Error("[TaskMgr.UpdateTaskNavGuide] there is no speech controller");
    return;
  }
  tts->Synthesis(text, TTSController::Normal);
}

}  // namespace

// --- Registration ------------------------------------------------------------------------------

void TaskMgr::processTask(int taskCfgId) {
  const TaskInfo* info = GetTaskInfo(taskCfgId);
  if (info == nullptr) return;
  const cfg::TaskCfg* task = TaskRow(taskCfgId, "processTask");
  if (task == nullptr) return;
  if (task->type == cfg::TaskType::Main) resetTaskNavGuide(taskCfgId);
  if (info->state == TaskInfo::InProgress) {
    if (task->endNpcId > 0) {
      mSetInProgressNpcTask.insert(taskCfgId);
      return;
    }
    const cfg::EndConditionCfg* end = EndCondition(*task, "processTask");
    if (end != nullptr && end->spotCfgId > 0 && !canSubmitExceptSpot(taskCfgId))
      mDicSpot2InProgressTask[end->spotCfgId] = taskCfgId;
    return;
  }
  if (info->state == TaskInfo::CanGet && task->triggerType == cfg::TaskTriggerType::Spot &&
      task->beginSpotCfgId > 0 && hub::Role().Level() < task->acceptLevel)
    mDicSpot2CanGetLowerLevelTask[task->beginSpotCfgId] = taskCfgId;
}

void TaskMgr::dropGuidance(int taskCfgId) {
  std::erase_if(mDicSpot2CanGetLowerLevelTask,
                [taskCfgId](const auto& entry) { return entry.second == taskCfgId; });
  std::erase_if(mDicSpot2InProgressTask,
                [taskCfgId](const auto& entry) { return entry.second == taskCfgId; });
  mSetInProgressNpcTask.erase(taskCfgId);
}

// --- Spot tips ---------------------------------------------------------------------------------

namespace {

// The task registered at the spot, 0 for none. A registration whose task has left the store
// is dropped here, so that it never speaks.
int Registered(std::map<int, int>& spots, int spotCfgId, const TaskMgr& mgr) {
  const auto it = spots.find(spotCfgId);
  if (it == spots.end()) return 0;
  if (mgr.GetTaskInfo(it->second) == nullptr) {
    spots.erase(it);
    return 0;
  }
  return it->second;
}

}  // namespace

void TaskMgr::OnEnterSpot(int spotCfgId) {
  if (const int task = Registered(mDicSpot2CanGetLowerLevelTask, spotCfgId, *this)) {
    if (spotCfgId == mCurSpotCfgId) return;
    mCurSpotCfgId = spotCfgId;
    const cfg::TaskCfg* row = TaskRow(task, "OnEnterSpot");
    if (row == nullptr || hub::Role().Level() >= row->acceptLevel) return;
    hub::World().QueueSpotTaskTips(spotCfgId, getCanGetLowerLevelTaskHint(task));
    return;
  }
  const int task = Registered(mDicSpot2InProgressTask, spotCfgId, *this);
  if (task == 0 || spotCfgId == mCurSpotCfgId || canSubmitExceptSpot(task)) return;
  mCurSpotCfgId = spotCfgId;
  const std::string tts = GetCannotSubmitTaskTTS(task);
  if (!tts.empty()) hub::World().QueueSpotTaskTips(spotCfgId, tts);
}

void TaskMgr::OnExitSpot(int spotCfgId) {
  if (mCurSpotCfgId == spotCfgId) mCurSpotCfgId = 0;
}

void TaskMgr::OnSpotTaskTipsFinish(int spotCfgId) {
  if (mCurSpotCfgId == spotCfgId) mCurSpotCfgId = 0;
}

std::string TaskMgr::getCanGetLowerLevelTaskHint(int taskCfgId) const {
  const cfg::TaskCfg* row = TaskRow(taskCfgId, "getCanGetLowerLevelTaskHint");
  if (row == nullptr) return {};
  return Utils::GetTTSText(TTS_CAN_GET_LOWER_LEVEL_TASK_HINT,
                           {Num(row->acceptLevel), Utils::GetTTSText(row->name, row->pinyin)});
}

// --- End condition -----------------------------------------------------------------------------

bool TaskMgr::canSubmitExceptSpot(int taskCfgId) const {
  const TaskInfo* info = GetTaskInfo(taskCfgId);
  if (info == nullptr) return false;
  const cfg::TaskCfg* task = TaskRow(taskCfgId, "canSubmitExceptSpot");
  if (task == nullptr) return false;
  return !Lacks(*info, *task, "canSubmitExceptSpot", nullptr);
}

std::string TaskMgr::GetCannotSubmitTaskTTS(int taskCfgId) const {
  const TaskInfo* info = GetTaskInfo(taskCfgId);
  if (info == nullptr) return {};
  const cfg::TaskCfg* task = TaskRow(taskCfgId, "GetCannotSubmitTaskTTS");
  if (task == nullptr) return {};
  std::string text =
      Utils::GetTTSText(TTS_TASK_END_COND_TIP, {Utils::GetTTSText(task->name, task->pinyin)});
  const std::size_t head = text.size();
  Lacks(*info, *task, "GetCannotSubmitTaskTTS", &text);
  // The battle is spoken although it never counts as lacking: any clause makes a text.
  return text.size() > head ? text : std::string();
}

bool TaskMgr::IsNpcCannotSubmitTask(int taskCfgId) const {
  return mSetInProgressNpcTask.contains(taskCfgId) && GetTaskInfo(taskCfgId) != nullptr;
}

// --- Navigation guidance -----------------------------------------------------------------------

void TaskMgr::resetTaskNavGuide(int taskCfgId) {
  const cfg::TaskCfg* row = TaskRow(taskCfgId, "resetTaskNavGuide");
  if (row == nullptr || row->type != cfg::TaskType::Main) return;
  TaskNavGuide& guide = mTaskNavGuide;
  guide.taskCfgId = taskCfgId;
  guide.ifGuideNav = row->ifGuideNav;
  if (!guide.ifGuideNav) return;
  // An interval of 0 or less would prompt on every frame of walking: such a row guides nobody.
  if (row->guideNavTime <= 0) {
    LogError("resetTaskNavGuide",
             "guideNavTime is not above 0, taskCfgId=" + std::to_string(taskCfgId) +
                 ", guideNavTime=" + std::to_string(row->guideNavTime));
    guide.ifGuideNav = false;
    return;
  }
  const float now = RealSeconds();
  guide.startTime = now;
  guide.paused = true;
  guide.startPauseTime = now;
  guide.guideNavTime = row->guideNavTime;
  guide.ifForceGuideNav = row->ifForceGuideNav;
  if (ViewQueue* queue = ViewQueue::Instance())
    queue->RemoveGuideViewContext(cfg::Consts::GUIDE_CFG_ID_FORCE_NAV);
}

void TaskMgr::UpdateTaskNavGuide() {
  TaskNavGuide& guide = mTaskNavGuide;
  if (!guide.ifGuideNav) return;
  // The task was handed in or removed since: nothing is left to guide to.
  if (GetTaskInfo(guide.taskCfgId) == nullptr) {
    guide.ifGuideNav = false;
    return;
  }
  const float now = RealSeconds();
  if (now - guide.startTime <= guide.guideNavTime * 0.001f) return;
  if (guide.ifForceGuideNav) {
    if (hub::World().HasRoleController()) hub::World().RoleControllerStop();
    if (ViewQueue* queue = ViewQueue::Instance()) {
      // At most one forced guide waits: a role that walks on while it is held back does not
      // pile up guides.
      queue->RemoveGuideViewContext(cfg::Consts::GUIDE_CFG_ID_FORCE_NAV);
      queue->Add(std::make_shared<GuideViewContext>(cfg::Consts::GUIDE_CFG_ID_FORCE_NAV));
    } else {
      LogError("UpdateTaskNavGuide", "there is no pop-up queue, the navigation guide is dropped");
    }
  } else {
    Speak(Utils::GetTTSText(TTS_TASK_NAV_GUIDE));
  }
  guide.startTime = now;
}

void TaskMgr::OnMoveStart(std::int64_t id, int /*type*/) {
  if (id != hub::Role().RoleId()) return;
  TaskNavGuide& guide = mTaskNavGuide;
  if (!guide.ifGuideNav || !guide.paused) return;
  guide.paused = false;
  // Standing time does not count towards the interval.
  guide.startTime += RealSeconds() - guide.startPauseTime;
}

void TaskMgr::OnMoveStop(std::int64_t id, int /*type*/) {
  if (id != hub::Role().RoleId()) return;
  TaskNavGuide& guide = mTaskNavGuide;
  if (!guide.ifGuideNav) return;
  guide.startPauseTime = RealSeconds();
  guide.paused = true;
}
