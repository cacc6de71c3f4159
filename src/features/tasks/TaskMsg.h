// task.msg (module 0x0a): the task family. The server hands the client its tasks and task loops
// and every change of them; the client asks to accept or submit a task, to start a loop, and
// tells the server that the automatic task pop-up runs a task dialogue or has closed. Tasks are
// named by their cfg.TaskCfg key, loops by their task loop id, rewards are drop::msg records.
//
// Its six dialogue-tree messages: a team leader's client reports the start of a task tree, each
// choice among two or more options and the end of the tree; the members' clients receive the
// same three facts from the server and play the tree in step. Trees and nodes are named by
// their cfg.LogicTreeCfg key (a tree by its root).
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace task::msg {

// One task of the player. `leftTime` comes from the server as the milliseconds left before the
// task may be handed in; the task model keeps a local deadline there instead (TaskMgr).
struct TaskInfo {
  // The task states.
  static constexpr std::int32_t CanGet = 0;
  static constexpr std::int32_t InProgress = 1;
  static constexpr std::int32_t FinishedNoAward = 2;
  static constexpr std::int32_t FinishedAndAwarded = 3;
  static constexpr std::int32_t Failed = 4;
  static constexpr std::int32_t CanAccept = 5;

  std::int32_t taskCfgId = 0;
  // The task loop it belongs to (0: none), its place in the loop and the loop's size.
  std::int32_t taskLoopCfgId = 0;
  std::int32_t taskLoopIndex = 0;
  std::int32_t taskLoopNum = 0;
  // The cfg.RandomTaskCfg row of a random task given by an item; 0 otherwise.
  std::int32_t randomTaskCfgId = 0;
  std::int64_t startTime = 0;
  std::int64_t leftTime = 0;
  // Monster cfg id to the number of those monsters killed so far.
  std::map<std::int32_t, std::int32_t> mapKillMonsterCfgId2Num;
  std::int32_t achieveTimes = 0;
  std::int32_t state = 0;
  static constexpr auto fields =
      engine::FieldList<&TaskInfo::taskCfgId, &TaskInfo::taskLoopCfgId, &TaskInfo::taskLoopIndex,
                        &TaskInfo::taskLoopNum, &TaskInfo::randomTaskCfgId, &TaskInfo::startTime,
                        &TaskInfo::leftTime, &TaskInfo::mapKillMonsterCfgId2Num,
                        &TaskInfo::achieveTimes, &TaskInfo::state>{};
};

// One task loop of the player: how many of its tasks are done in this cycle, of how many, and
// whether it has been started (in which faction, for the faction loop).
struct TaskLoopInfo {
  std::int32_t taskLoopCfgId = 0;
  std::int32_t taskIndex = 0;
  std::int32_t taskNum = 0;
  bool started = false;
  std::int32_t factionId = 0;
  static constexpr auto fields =
      engine::FieldList<&TaskLoopInfo::taskLoopCfgId, &TaskLoopInfo::taskIndex,
                        &TaskLoopInfo::taskNum, &TaskLoopInfo::started, &TaskLoopInfo::factionId>{};
};

// The whole task list: every task and every loop (two equal records stay two records).
struct STasks : Net::MessageOf<STasks, 0xa00000> {
  std::vector<TaskInfo> setTaskInfo;
  std::vector<TaskLoopInfo> setTaskLoopInfo;
  static constexpr auto fields =
      engine::FieldList<&STasks::setTaskInfo, &STasks::setTaskLoopInfo>{};
};

// One newly offered task.
struct SAddCanGetTask : Net::MessageOf<SAddCanGetTask, 0xa00001> {
  TaskInfo taskInfo;
  static constexpr auto fields = engine::FieldList<&SAddCanGetTask::taskInfo>{};
};

// A task changed (any state).
struct SUpdateTask : Net::MessageOf<SUpdateTask, 0xa00002> {
  TaskInfo taskInfo;
  static constexpr auto fields = engine::FieldList<&SUpdateTask::taskInfo>{};
};

// Accept a task; SAcceptTask answers.
struct CAcceptTask : Net::MessageOf<CAcceptTask, 0xa00003> {
  std::int32_t taskCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CAcceptTask::taskCfgId>{};
};

// The accepted task as it now stands.
struct SAcceptTask : Net::MessageOf<SAcceptTask, 0xa00004> {
  TaskInfo taskInfo;
  static constexpr auto fields = engine::FieldList<&SAcceptTask::taskInfo>{};
};

// Hand a task in at a node of its end dialogue (for a task whose end tree id is negative, that
// id); SSubmitTask answers.
struct CSubmitTask : Net::MessageOf<CSubmitTask, 0xa00005> {
  std::int32_t taskCfgId = 0;
  std::int32_t logicTreeCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CSubmitTask::taskCfgId, &CSubmitTask::logicTreeCfgId>{};
};

// The outcome of a hand-in, with the task's reward and the reward for sworn brothers.
struct SSubmitTask : Net::MessageOf<SSubmitTask, 0xa00006> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  static constexpr std::int32_t NotInFaction = 2;
  std::int32_t taskCfgId = 0;
  drop::msg::TotalDropInfo dropInfo;
  drop::msg::TotalDropInfo swornDropInfo;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SSubmitTask::taskCfgId, &SSubmitTask::dropInfo,
                        &SSubmitTask::swornDropInfo, &SSubmitTask::result>{};
};

// Tasks to forget.
struct SRemoveTasks : Net::MessageOf<SRemoveTasks, 0xa00007> {
  std::vector<std::int32_t> setTaskCfgId;
  static constexpr auto fields = engine::FieldList<&SRemoveTasks::setTaskCfgId>{};
};

// Start a task loop; SStartTaskLoop answers.
struct CStartTaskLoop : Net::MessageOf<CStartTaskLoop, 0xa00008> {
  std::int32_t taskLoopCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CStartTaskLoop::taskLoopCfgId>{};
};

// The outcome of a loop start.
struct SStartTaskLoop : Net::MessageOf<SStartTaskLoop, 0xa00009> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  static constexpr std::int32_t NotInFaction = 2;
  TaskLoopInfo taskLoopInfo;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SStartTaskLoop::taskLoopInfo, &SStartTaskLoop::result>{};
};

// A loop's cycle is complete, with its reward.
struct SEndTaskLoop : Net::MessageOf<SEndTaskLoop, 0xa0000a> {
  std::int32_t taskLoopCfgId = 0;
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SEndTaskLoop::taskLoopCfgId, &SEndTaskLoop::dropInfo>{};
};

// Every loop starts over.
struct SResetTaskLoops : Net::MessageOf<SResetTaskLoops, 0xa0000b> {};

// The automatic task pop-up starts a task dialogue; no reply comes.
struct CInTask : Net::MessageOf<CInTask, 0xa0000c> {};

// That pop-up has hidden; no reply comes.
struct COutTask : Net::MessageOf<COutTask, 0xa0000d> {};

// The leader starts a task tree (its root node id); no reply comes.
struct CStartLogicTree : Net::MessageOf<CStartLogicTree, 0xa0000e> {
  std::int32_t logicTreeCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CStartLogicTree::logicTreeCfgId>{};
};

// The member's leader started a task tree (its root node id).
struct SStartLogicTree : Net::MessageOf<SStartLogicTree, 0xa0000f> {
  std::int32_t logicTreeCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SStartLogicTree::logicTreeCfgId>{};
};

// The leader's tree took an option: the tree's root, the node that offered the options and the
// index of the chosen one in that node's option list, from 0; no reply comes.
struct CLogicTreeOpt : Net::MessageOf<CLogicTreeOpt, 0xa00010> {
  std::int32_t rootLogicTreeCfgId = 0;
  std::int32_t curLogicTreeCfgId = 0;
  std::int32_t optIdx = 0;
  static constexpr auto fields =
      engine::FieldList<&CLogicTreeOpt::rootLogicTreeCfgId, &CLogicTreeOpt::curLogicTreeCfgId,
                        &CLogicTreeOpt::optIdx>{};
};

// The member's leader took an option (same fields).
struct SLogicTreeOpt : Net::MessageOf<SLogicTreeOpt, 0xa00011> {
  std::int32_t rootLogicTreeCfgId = 0;
  std::int32_t curLogicTreeCfgId = 0;
  std::int32_t optIdx = 0;
  static constexpr auto fields =
      engine::FieldList<&SLogicTreeOpt::rootLogicTreeCfgId, &SLogicTreeOpt::curLogicTreeCfgId,
                        &SLogicTreeOpt::optIdx>{};
};

// The leader's task tree reached its end (its root node id); no reply comes.
struct CEndLogicTree : Net::MessageOf<CEndLogicTree, 0xa00012> {
  std::int32_t logicTreeCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CEndLogicTree::logicTreeCfgId>{};
};

// The member's leader finished a task tree (its root node id).
struct SEndLogicTree : Net::MessageOf<SEndLogicTree, 0xa00013> {
  std::int32_t logicTreeCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SEndLogicTree::logicTreeCfgId>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace task::msg
