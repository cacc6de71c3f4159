// The NPC panel's task and battle dialogues: a task bar plays the task's dialogue; at a tree's
// end the closing text is spoken and a double tap accepts or hands in the task, or asks the
// server for the NPC's battle.
//
// Only the trees this showing started are handled: the ends of other trees (an NPC chat of a
// dialog spot, a guide's tree) belong to their own owners.
#include <algorithm>
#include <cstdint>

#include "app/Utils.h"
#include "audio/TTSInfo.h"
#include "config/BattleTables.h"
#include "config/TaskTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SpeechPriority.h"
#include "features/npc/NpcPanel.h"
#include "hub/IDialogues.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "shell/ProjectUtils.h"

namespace npc {

// Works through the cases in a fixed order: an unfinished clock, then the team rule, then a task
// this NPC cannot take in, and last the task's dialogue. A task without a state is ignored without
// a word.
void NpcPanel::OnTaskDoubleTap(const NpcMenu& menu) {
  const int task = menu.taskCfgId;
  const std::optional<int> state = hub::Tasks().GetTaskState(task);
  if (!state) return;
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(task);
  if (row != nullptr && row->costTime > 0 && *state == TaskState::FinishedNoAward) {
    // The task model's clock: whole milliseconds, rounded.
    const std::int64_t nowMs = static_cast<std::int64_t>(engine::Clock::RealTime() * 1000.0 + 0.5);
    // TaskLeftTime is used here as an end time on the same millisecond clock, since the current
    // time is taken away from it. An end of 90,000 with a clock of 28,500 leaves 61,500 ms, spoken
    // as 61 seconds because the division drops the rest.
    const std::int64_t leftMs = hub::Tasks().TaskLeftTime(task) - nowMs;
    // While its time runs the task cannot be handed in: the time left is spoken instead. Once
    // the time is up its end dialogue plays, so the task can be handed in here.
    if (leftMs >= 1) {
      SayResult(
          Utils::GetTTSText(TTS_TASK_LEFT_TIME, {Utils::SecondToTime(leftMs / 1000, true, false)}));
      return;
    }
  }
  // A player outside a team passes whatever the row says. In a team the row must exist and allow
  // teams, so a missing row counts as a refusal.
  if ((row != nullptr && row->allowTeam) || !inTeam()) {
    if (*state == TaskState::InProgress && hub::Tasks().IsNpcCannotSubmitTask(task, mNpcCfgId)) {
      HideBoth();
      mStage = Stage::CannotSubmitTask;
      TTSInfoPtr info = Say(hub::Tasks().GetCannotSubmitTaskTTS(task));
      // The speech can end after the panel has moved on, so the bar comes back only if the stage
      // is still the one set above.
      WhenSpoken(info, [this] {
        if (mStage != Stage::CannotSubmitTask) return;
        mStage = Stage::Menu;
        ShowBar();
      });
      return;
    }
    HideBoth();
    mStage = Stage::LogicTree;
    mPlayedTaskCfgId = task;
    // The returned root id is what OnReadFinishContent compares to tell this tree from others.
    // Zero means no tree started, so the played task is forgotten again and the menu returns.
    mRootLogicTreeCfgId = hub::Tasks().PlayNpcTaskLogicTree(mNpcCfgId, task);
    if (mRootLogicTreeCfgId == 0) {
      mPlayedTaskCfgId = 0;
      backToMenu(false);
    }
    return;
  }
  // Reached in a team when the task does not allow one. States other than these three get no
  // spoken answer.
  if (*state == TaskState::CanGet || *state == TaskState::CanAccept)
    SayResult(Utils::GetTTSText(TTS_CANNOT_ACCEPT_IN_TEAM, {taskName(task, true)}));
  else if (*state == TaskState::FinishedNoAward)
    SayResult(Utils::GetTTSText(TTS_CANNOT_SUBMIT_IN_TEAM, {taskName(task, true)}));
}

// Picks the closing text from the node the tree ended on. A node that leads to a task is tested
// first, so accepting wins over handing in when both would fit.
void NpcPanel::OnReadFinishContent(int rootLogicTreeCfgId, int curLogicTreeCfgId) {
  if (mStage != Stage::LogicTree || rootLogicTreeCfgId != mRootLogicTreeCfgId) return;
  mSkipTips = false;
  mStage = Stage::ReadContent;
  mEndNodeCfgId = curLogicTreeCfgId;
  std::string text;
  const cfg::LogicTreeCfg* node = cfg::LogicTreeCfg::Get(curLogicTreeCfgId);
  if (node != nullptr && node->leadToTaskCfgId >= 1) {
    const cfg::TaskCfg* task = cfg::TaskCfg::Get(node->leadToTaskCfgId);
    if (task != nullptr && task->skipAcceptTips)
      mSkipTips = true;
    else
      text = Utils::GetTTSText(TTS_ACCEPT_TASK_DESC) + taskName(node->leadToTaskCfgId, true);
    // This is the played task, not the node's target. acceptTask compares the two ids and stops
    // when they differ.
    mAcceptTaskCfgId = mPlayedTaskCfgId;
  } else if (node != nullptr && mPlayedTaskCfgId != 0 &&
             hub::Tasks().GetTaskState(mPlayedTaskCfgId) == TaskState::FinishedNoAward) {
    const cfg::TaskCfg* task = cfg::TaskCfg::Get(mPlayedTaskCfgId);
    if (task != nullptr && task->skipFinishTips)
      mSkipTips = true;
    else
      text = Utils::GetTTSText(TTS_FINISH_TASK) + taskName(mPlayedTaskCfgId, true);
    mSubmitTaskCfgId = mPlayedTaskCfgId;
  }
  // The text is empty when the task skips its tips, and also when the end neither accepts nor
  // hands in a task, such as a plain battle node. Waiting for a double tap would then have nothing
  // to confirm, so the tree finishes at once.
  if (text.empty()) {
    finishLogicTree();
    return;
  }
  // The player confirms the closing text with a double tap.
  mReadContentText = text;
  Say(text);
}

void NpcPanel::OnReadContentDoubleTap() {
  HideBoth();
  ProjectUtils::PlayAudioDoubleTap();
  finishLogicTree();
}

// Releases the tree and then acts on its end node. The three follow-ups are separate tests, so one
// node can start more than one of them.
void NpcPanel::finishLogicTree() {
  const int root = mRootLogicTreeCfgId;
  hub::IDialogues& dialogues = hub::Dialogues();
  if (!dialogues.IsRegistered(root)) {
    engine::Log::Error("[NpcPanel.finishLogicTree] logicTree is null, mRootLogicTreeCfgId=" +
                       std::to_string(root));
    return;
  }
  // Read before the release: the finished tree goes back to its root.
  const int current = dialogues.CurrentNode(root);
  const int type = dialogues.TreeType(root);
  dialogues.ReadFinishContentFinished(root);
  const cfg::LogicTreeCfg* row = cfg::LogicTreeCfg::Get(current);
  if (row == nullptr) {
    engine::Log::Error("[NpcPanel.finishLogicTree] logicTreeCfg is not exist, currentLogicTreeId=" +
                       std::to_string(current));
    return;
  }
  if (row->leadToTaskCfgId >= 1) StartRoutine(acceptTask(row->leadToTaskCfgId));
  if (row->finished && type == kTreeEndTask) StartRoutine(submitTask(mPlayedTaskCfgId, row->id));
  if (row->leadToBattleCfgId >= 1 && type == kTreeBattle) {
    const cfg::BattleCfg* battle = cfg::BattleCfg::Get(row->leadToBattleCfgId);
    const bool allowTeam = battle != nullptr && battle->allowTeam;
    // The team ban is tested before the member rule, so a team member at a battle that allows no
    // teams hears about the ban. A missing battle row counts as not allowing teams.
    if (!allowTeam && inTeam()) {
      SayResult(Utils::GetTTSText(TTS_CANNOT_START_BATTLE_WHEN_NO_ALLOW_TEAM));
    } else if (hub::Team().GetTeamState() == hub::ITeam::TeamMember) {
      SayResult(Utils::GetTTSText(TTS_CANNOT_START_BATTLE_WHEN_IS_TEAM_MEMBER));
    } else {
      hub::World().BattleService(mNpcCfgId, root, row->id);
      HideSelf();
    }
  }
}

// Runs as a routine so that the request waits until the speech has ended. The panel stays open
// after the request and is closed by OnAcceptTask when the same id comes back.
engine::Routine NpcPanel::acceptTask(int taskCfgId) {
  if (taskCfgId != mAcceptTaskCfgId) co_return;
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(taskCfgId);
  const std::string name = taskName(taskCfgId, true);
  if (row != nullptr && !row->allowTeam && inTeam()) {
    TTSInfoPtr info = SayResult(Utils::GetTTSText(TTS_CANNOT_ACCEPT_IN_TEAM, {name}));
    co_await UntilSpoken(info);
    HideSelf();
    co_return;
  }
  if (row == nullptr || !row->skipAcceptTips) {
    ProjectUtils::PlayAudioAcceptTask();
    TTSInfoPtr info = Say(Utils::GetTTSText(TTS_ACCEPT_TASK) + name, engine::SpeechPriority::More);
    co_await UntilSpoken(info);
  }
  hub::Tasks().AcceptTask(taskCfgId);
}

engine::Routine NpcPanel::submitTask(int taskCfgId, int logicTreeCfgId) {
  // Both ids are zero when nothing is being handed in and would compare equal, so zero is turned
  // away on its own.
  if (taskCfgId == 0 || taskCfgId != mSubmitTaskCfgId) co_return;
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(taskCfgId);
  if (row != nullptr && !row->allowTeam && inTeam()) {
    TTSInfoPtr info =
        SayResult(Utils::GetTTSText(TTS_CANNOT_SUBMIT_IN_TEAM, {taskName(taskCfgId, true)}));
    co_await UntilSpoken(info);
    HideSelf();
    co_return;
  }
  hub::Tasks().SubmitTask(taskCfgId, logicTreeCfgId);
}

void NpcPanel::OnAcceptTask(int taskCfgId) {
  if (mAcceptTaskCfgId == 0) {
    engine::Log::Error("[NpcPanel]mAcceptTaskInfo is null");
    return;
  }
  if (taskCfgId == mAcceptTaskCfgId) {
    HideSelf();
    return;
  }
  engine::Log::Error(
      "[NpcPanel]id is not equal when accept task, taskCfgId = " + std::to_string(taskCfgId) +
      ", taskCfgId = " + std::to_string(mAcceptTaskCfgId));
}

// The sound is played here, once the task has been handed in, while acceptTask plays its sound
// before the request. An id other than the awaited one is ignored without a log entry.
void NpcPanel::OnSubmitTask(int taskCfgId) {
  if (mSubmitTaskCfgId == 0) {
    engine::Log::Error("[NpcPanel]mSubmitTaskInfo is null");
    return;
  }
  if (taskCfgId != mSubmitTaskCfgId) return;
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(taskCfgId);
  if (row == nullptr || !row->skipFinishTips) ProjectUtils::PlayAudioSubmitTask();
  HideSelf();
}

// The rebuild must come first, because fillMenus draws from the list it leaves. It also puts the
// page and the selection back to the start.
void NpcPanel::OnNpcLogicTreeChanged() {
  updateNpcMenus();
  fillMenus();
}

}  // namespace npc
