/*
 * Runs one task's dialogue from showing to server confirmation as a chain of events and routines.
 * onShow resets the state, joins the events and starts the tree; the tree's last node arrives in
 * OnReadFinishContent, and finishLogicTree then starts acceptTask or submitTask, which sends the
 * request and waits in waitReply. OnAcceptTask or OnSubmitTask closes the panel on success, and
 * leaveWith closes it with a spoken reason otherwise. The flags mReleased, mCommit, mAwaitingReply
 * and mLeaving tell late events and repeated taps which steps are already over, so they must be
 * set before the call that could raise such an event.
 */
#include "features/tasks/AutoTaskPanel.h"

#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "audio/TTSInfo.h"
#include "config/Consts.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskTables.h"
#include "engine/Log.h"
#include "engine/SpeechPriority.h"
#include "features/tasks/LogicTreeController.h"
#include "hub/IFaction.h"
#include "hub/IRole.h"
#include "hub/ITasks.h"
#include "hub/ITeam.h"
#include "hub/LogicTreeEvent.h"
#include "hub/TaskEvent.h"
#include "shell/ProjectUtils.h"
#include "shell/ViewQueue.h"
#include "ui/ViewManager.h"

namespace {

using State = task::msg::TaskInfo;
constexpr const char* kCommitRoutine = "AutoTaskPanel.Commit";
constexpr const char* kLeaveRoutine = "AutoTaskPanel.Leave";

std::string Id(int id) {
  return std::to_string(id);
}

}  // namespace

void AutoTaskPanel::OnCreated() {
  View::OnCreated();
  ViewManager::GetInstance().addView(this);
}

LogicTreeController* AutoTaskPanel::Trees() {
  return LogicTreeController::Instance();
}

// --- Showing -----------------------------------------------------------------------------------

void AutoTaskPanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  // Every showing starts at its first stage, whatever the last one was left in.
  mStage = Stage::None;
  mFinishContent.clear();
  mSkipTips = false;
  // These flags gate the handlers and routines below. A commit flag left true would make
  // acceptTask and submitTask return at once, and a released or leaving flag left true would make
  // the new showing ignore its own tree.
  mCommit = false;
  mReleased = false;
  mAwaitingReply = false;
  mLeaving = false;
  mRootLogicTreeCfgId = 0;
  mLogicTree.reset();
  // The pointer form of any_cast gives null for an empty or differently typed parameter instead of
  // throwing. The check comes before any event is joined or role control is held.
  const auto* info = std::any_cast<task::msg::TaskInfo>(&param);
  if (info == nullptr) {
    engine::Log::Error("[AutoTaskPanel.onShow] shown without a task record");
    HideSelf();
    return;
  }
  JoinDoubleTap([this] { OnDoubleTap(); });
  Join(LogicTreeEvent::OnReadFinishContent,
       [this](int root, int node) { OnReadFinishContent(root, node); });
  Join(LogicTreeEvent::OnLogicTreeFinish, [this](int root) { OnLogicTreeFinish(root); });
  Join(TaskEvent::OnAcceptTask, [this](int id) { OnAcceptTask(id); });
  Join(TaskEvent::OnSubmitTask, [this](int id) { OnSubmitTask(id); });
  HoldRoleControl();
  if (TTSController* tts = Speech()) tts->StopSynthesis();
  StopTips();
  // The panel works on its own copy, so the state that chose the tree stays the same for the whole
  // showing.
  mTaskInfo = *info;
  playTaskTree();
}

void AutoTaskPanel::playTaskTree() {
  const int taskCfgId = mTaskInfo.taskCfgId;
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(taskCfgId);
  if (row == nullptr) {
    engine::Log::Error("[AutoTaskPanel.onShow] no cfg.TaskCfg row, taskCfgId = " + Id(taskCfgId));
    HideSelf();
    return;
  }
  LogicTree::Type type = LogicTree::Type::None;
  int root = 0;
  // The sign of the root decides what happens. For a task that can be accepted, root 30 plays tree
  // 30, root 0 hides without a request, and root -1 sends the accept here and then hides at the
  // root check after the switch.
  switch (mTaskInfo.state) {
    case State::CanGet:
    case State::CanAccept:
      type = LogicTree::Type::BeginTask;
      root = row->beginLogicTreeCfgId;
      // No dialogue: accepted at once, and the panel goes (below).
      if (root < 0 && !hub::Tasks().AcceptTask(taskCfgId))
        Say(Utils::GetTTSText(TTS_CANNOT_ACCEPT_TASK_NOW, {taskName(taskCfgId)}));
      break;
    case State::FinishedNoAward:
      type = LogicTree::Type::EndTask;
      root = row->endLogicTreeCfgId;
      if (root < 0) {
        // The negative root itself is passed as the dialogue node. This path hides at once and
        // starts no waitReply, so the later confirmation is not awaited here.
        if (!hub::Tasks().SubmitTask(taskCfgId, root))
          Say(Utils::GetTTSText(TTS_CANNOT_SUBMIT_TASK_NOW, {taskName(taskCfgId)}));
        HideSelf();
        return;
      }
      break;
    case State::InProgress:
      // A loop task under way: its begin tree, told as information.
      if (mTaskInfo.taskLoopCfgId >= 1) {
        type = LogicTree::Type::MiddleTask;
        root = row->beginLogicTreeCfgId;
      }
      break;
    default:
      break;
  }
  // Also reached with root 0 by a task in progress outside a loop and by states the switch does
  // not handle.
  if (root <= 0) {
    HideSelf();
    return;
  }
  LogicTreeController* trees = Trees();
  if (trees == nullptr) {
    engine::Log::Error(
        "[AutoTaskPanel.onShow] the dialogue-tree player is not there, taskCfgId = " +
        Id(taskCfgId));
    HideSelf();
    return;
  }
  // onHide makes the matching OutTask call, so it must stay on the way out of every showing.
  hub::Tasks().InTask();
  mLogicTree = std::make_shared<LogicTree>();
  mLogicTree->type = type;
  mLogicTree->rootLogicTreeId = root;
  mLogicTree->currentLogicTreeId = root;
  // Stored as an int because finishLogicTree reads it back with any_cast<int>; another type would
  // be read as task 0.
  mLogicTree->context = taskCfgId;
  // Set before Play because the handlers compare event roots with it. An event raised during Play
  // would otherwise be taken for some other tree's.
  mRootLogicTreeCfgId = root;
  trees->AddLogicTree(mLogicTree);
  trees->Play(root);
}

void AutoTaskPanel::onHide(ui::ViewType) {
  StopTips();
  mAwaitingReply = false;
  // A dialogue of this showing still under way would wait for this panel's acknowledgement.
  if (!mReleased && mRootLogicTreeCfgId > 0) {
    // Marked before Stop, so that a finish event raised by the stop is dropped in
    // OnLogicTreeFinish instead of being logged and explained aloud.
    mReleased = true;
    LogicTreeController* trees = Trees();
    // Comparing the pointers, not just the root id, keeps the panel from stopping a different tree
    // registered under the same root.
    if (trees != nullptr && mLogicTree && trees->GetLogicTree(mRootLogicTreeCfgId) == mLogicTree)
      trees->Stop(mRootLogicTreeCfgId);
  }
  if (ViewQueue* queue = ViewQueue::Instance()) {
    // The queue is told to hide only while its current entry is a task, so a pop-up of another
    // type stays up.
    if (queue->IsShowing() && queue->CurViewContext() &&
        queue->CurViewContext()->GetType() == ViewContext::Type::Task)
      queue->HideView();
  }
  hub::Tasks().OutTask();
}

void AutoTaskPanel::HideSelf() {
  if (IsShow()) Hide();
}

void AutoTaskPanel::leaveWith(const std::string& text) {
  // The first reason wins. mLeaving stays true until the next onShow, so while the reason is being
  // spoken, taps and node events are ignored and a second call changes nothing.
  if (mLeaving) return;
  mLeaving = true;
  mStage = Stage::None;
  mAwaitingReply = false;
  StopTips();
  // Ends a commit still waiting for speech or for the server, which could otherwise send a request
  // or report a timeout after the reason has been given.
  StopRoutine(kCommitRoutine);
  TTSInfoPtr info = text.empty() ? nullptr : Say(text);
  AfterSpeech(kLeaveRoutine, info, [this] { HideSelf(); });
}

// --- The line at the last node -----------------------------------------------------------------

void AutoTaskPanel::OnReadFinishContent(int rootLogicTreeCfgId, int curLogicTreeCfgId) {
  // Other trees play alongside (an NPC's chatter): their ends are their owners'.
  if (rootLogicTreeCfgId != mRootLogicTreeCfgId || mReleased || mLeaving) return;
  mStage = Stage::ReadingFinishContent;
  mFinishContent.clear();
  mSkipTips = false;
  const cfg::LogicTreeCfg* node = cfg::LogicTreeCfg::Get(curLogicTreeCfgId);
  if (node != nullptr && node->finished) {
    // The record's state picks the line. For an acceptable task the line names the task the node
    // leads to, not the panel's own; if the two differ, that is caught later in leadsElsewhere,
    // before a request is sent.
    const int state = mTaskInfo.state;
    if (state == State::CanGet || state == State::CanAccept) {
      if (node->leadToTaskCfgId < 1) {
        engine::Log::Error("[AutoTaskPanel.OnReadFinishContent] No task can be accepted.");
      } else {
        const cfg::TaskCfg* lead = cfg::TaskCfg::Get(node->leadToTaskCfgId);
        // With the tips skipped the line stays empty, so the code below goes straight to
        // finishLogicTree and the accept needs no double tap.
        if (lead != nullptr && lead->skipAcceptTips)
          mSkipTips = true;
        else
          mFinishContent =
              Utils::GetTTSText(TTS_ACCEPT_TASK_DESC) + taskName(node->leadToTaskCfgId);
      }
    } else if (mLogicTree && mLogicTree->type == LogicTree::Type::MiddleTask) {
      // An information tree has nothing to confirm. The flag goes up before the acknowledgement,
      // so that the finish event of the tree is not mistaken for an end from outside.
      mReleased = true;
      if (LogicTreeController* trees = Trees())
        trees->ReadFinishContentFinished(mRootLogicTreeCfgId);
      HideSelf();
      return;
    } else if (state == State::FinishedNoAward) {
      const cfg::TaskCfg* row = cfg::TaskCfg::Get(mTaskInfo.taskCfgId);
      if (row != nullptr && row->skipFinishTips)
        mSkipTips = true;
      else
        mFinishContent = Utils::GetTTSText(TTS_FINISH_TASK) + taskName(mTaskInfo.taskCfgId);
    }
  }
  // Nothing to confirm by ear: the tree goes on at once.
  if (mFinishContent.empty()) {
    // Also taken when the node is missing or unfinished; finishLogicTree then decides whether a
    // request is still possible.
    finishLogicTree();
    return;
  }
  // A refused line is said once the voice is free, and repeats like any tip.
  SpeakTip(mFinishContent);
}

void AutoTaskPanel::RepeatTip() {
  if (!mFinishContent.empty()) SpeakTip(mFinishContent);
}

bool AutoTaskPanel::TipRepeats() const {
  // The stage check is what ends the repeats after a commit, since finishLogicTree resets the
  // stage but leaves the text in place.
  return mStage == Stage::ReadingFinishContent && !mFinishContent.empty() && !mLeaving;
}

void AutoTaskPanel::OnDoubleTap() {
  if (mLeaving) return;
  // At the last node the tap confirms. Earlier it can only skip, and after the commit mReleased is
  // true, so a further tap does not reach SkipTree.
  if (mStage == Stage::ReadingFinishContent) {
    ProjectUtils::PlayAudioDoubleTap();
    finishLogicTree();
    return;
  }
  if (mStage != Stage::None || mReleased) return;
  // A leader on a chapter map may skip the dialogue (the members follow its tree).
  const cfg::MapCfg* map = cfg::MapCfg::Get(hub::Role().MapCfgId());
  if (map == nullptr || map->type != cfg::MapType::Chapter) return;
  if (hub::Team().GetTeamState() != hub::ITeam::TeamLeader) return;
  if (LogicTreeController* trees = Trees()) trees->SkipTree();
}

void AutoTaskPanel::finishLogicTree() {
  // Leaving the stage first means a second double tap cannot run the commit again.
  mStage = Stage::None;
  StopTips();
  LogicTreeController* trees = Trees();
  std::shared_ptr<LogicTree> tree = mLogicTree;
  // The tree may have been removed or replaced under the same root since its last node was read.
  // Acknowledging it then could touch another owner's dialogue, so the showing ends with a reason
  // instead.
  if (trees == nullptr || !tree || trees->GetLogicTree(mRootLogicTreeCfgId) != tree) {
    engine::Log::Error("[AutoTaskPanel.finishLogicTree] the tree is no longer registered, root = " +
                       Id(mRootLogicTreeCfgId));
    mReleased = true;
    leaveWith(noRequestReason());
    return;
  }
  // Read before the release: an unfinished leaf goes back to its root when the tree ends.
  const int current = tree->currentLogicTreeId;
  // Set before the acknowledgement, for the finish event it may raise would otherwise pass the
  // check in OnLogicTreeFinish and end the showing before the request.
  mReleased = true;
  trees->ReadFinishContentFinished(mRootLogicTreeCfgId);
  if (tree->type == LogicTree::Type::MiddleTask) {
    HideSelf();
    return;
  }
  const cfg::LogicTreeCfg* node = cfg::LogicTreeCfg::Get(current);
  // A begin tree only needs a task to lead to, whereas an end tree must have stopped on a finished
  // node. Whatever fits neither falls through to the spoken reason.
  if (node != nullptr && node->leadToTaskCfgId > 0 && tree->type == LogicTree::Type::BeginTask) {
    StartRoutine(kCommitRoutine, acceptTask(node->leadToTaskCfgId));
    return;
  }
  if (node != nullptr && node->finished && tree->type == LogicTree::Type::EndTask) {
    const int* task = std::any_cast<int>(&tree->context);
    StartRoutine(kCommitRoutine, submitTask(task != nullptr ? *task : 0, node->id));
    return;
  }
  leaveWith(noRequestReason());
}

void AutoTaskPanel::OnLogicTreeFinish(int rootLogicTreeCfgId) {
  // The panel sets mReleased before it acknowledges or stops its tree, so an event that gets past
  // this check was not caused by the panel.
  if (rootLogicTreeCfgId != mRootLogicTreeCfgId || mRootLogicTreeCfgId <= 0 || mReleased) return;
  // Stopped from outside (another task's dialogue, the leader gone) or ended on a node the
  // table lacks: nothing is left to confirm.
  mReleased = true;
  engine::Log::Error(
      "[AutoTaskPanel.OnLogicTreeFinish] the dialogue ended before its last "
      "node was handled, root = " +
      Id(rootLogicTreeCfgId) + ", taskCfgId = " + Id(mTaskInfo.taskCfgId));
  if (mLogicTree && mLogicTree->type == LogicTree::Type::MiddleTask) {
    HideSelf();
    return;
  }
  leaveWith(noRequestReason());
}

// --- Accept and hand-in ------------------------------------------------------------------------

engine::Routine AutoTaskPanel::acceptTask(int taskCfgId) {
  // mCommit is tested first, so a repeated start ends silently, without logging or speaking a
  // mismatch.
  if (mCommit || leadsElsewhere(taskCfgId, "acceptTask")) co_return;
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(taskCfgId);
  // A missing row counts as not allowed in a team, so the request is then refused for a player who
  // is in one.
  const bool allowTeam = row != nullptr && row->allowTeam;
  const bool skipTips = row != nullptr && row->skipAcceptTips;
  const std::string name = taskName(taskCfgId);
  if (!allowTeam && inTeam()) {
    leaveWith(Utils::GetTTSText(TTS_CANNOT_ACCEPT_IN_TEAM, {name}));
    co_return;
  }
  // Raised only once the checks have passed and before the first wait, so no second request can
  // start while the cue and the name are being spoken.
  mCommit = true;
  if (!skipTips) {
    ProjectUtils::PlayAudioAcceptTask();
    TTSInfoPtr info = Say(Utils::GetTTSText(TTS_ACCEPT_TASK) + name, engine::SpeechPriority::More);
    // The request goes out only after this speech has ended; a null handle means nothing was
    // spoken, and waiting on it is skipped.
    if (info) co_await UntilSpoken(info);
  }
  if (!hub::Tasks().AcceptTask(taskCfgId)) {
    leaveWith(Utils::GetTTSText(TTS_CANNOT_ACCEPT_TASK_NOW, {name}));
    co_return;
  }
  co_await waitReply(taskCfgId);
}

engine::Routine AutoTaskPanel::submitTask(int taskCfgId, int logicTreeCfgId) {
  if (mCommit || leadsElsewhere(taskCfgId, "submitTask")) co_return;
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(taskCfgId);
  const bool allowTeam = row != nullptr && row->allowTeam;
  const std::string name = taskName(taskCfgId);
  if (!allowTeam && inTeam()) {
    leaveWith(Utils::GetTTSText(TTS_CANNOT_SUBMIT_IN_TEAM, {name}));
    co_return;
  }
  // (A task outside every loop has loop 0, which is no faction loop even where the constant is
  // unset.)
  if (mTaskInfo.taskLoopCfgId >= 1 &&
      mTaskInfo.taskLoopCfgId == cfg::Consts::TASK_LOOP_CFG_ID_FACTION &&
      hub::Faction().FactionId() < 1) {
    leaveWith(Utils::GetTTSText(TTS_CANNOT_SUBMIT_FACTION_LOOP_TASK_WHEN_NOT_IN_FACTION, {name}));
    co_return;
  }
  mCommit = true;
  // The id of the node the dialogue ended on goes with the hand-in. A false result is a refusal on
  // the spot, so there is no reply to wait for.
  if (!hub::Tasks().SubmitTask(taskCfgId, logicTreeCfgId)) {
    leaveWith(Utils::GetTTSText(TTS_CANNOT_SUBMIT_TASK_NOW, {name}));
    co_return;
  }
  co_await waitReply(taskCfgId);
}

engine::Routine AutoTaskPanel::waitReply(int taskCfgId) {
  mAwaitingReply = true;
  co_await engine::RealSeconds(kReplySeconds);
  // The flag is cleared by a matching confirmation, by leaveWith and by onHide, so finding it
  // still set means the full wait passed without an outcome.
  if (!mAwaitingReply) co_return;
  engine::Log::Error("[AutoTaskPanel.waitReply] no confirmation from the server within " +
                     Utils::DoubleText(kReplySeconds) + " s, taskCfgId = " + Id(taskCfgId));
  leaveWith(Utils::GetTTSText(TTS_TASK_NOT_CONFIRMED, {taskName(taskCfgId)}));
}

void AutoTaskPanel::OnAcceptTask(int taskCfgId) {
  // Matched by task id alone, not by whether a request is awaited. A confirmation that comes while
  // the dialogue is still playing therefore also hides the panel, and onHide stops the tree.
  if (taskCfgId == mTaskInfo.taskCfgId) {
    mAwaitingReply = false;
    HideSelf();
    return;
  }
  engine::Log::Error("[AutoTaskPanel]id is not equal when accept task, taskCfgId = " +
                     Id(taskCfgId) + ", mTaskCfgId = " + Id(mTaskInfo.taskCfgId));
}

void AutoTaskPanel::OnSubmitTask(int taskCfgId) {
  if (taskCfgId == mTaskInfo.taskCfgId) {
    mAwaitingReply = false;
    const cfg::TaskCfg* row = cfg::TaskCfg::Get(taskCfgId);
    // The cue plays unless the row asks to skip it, so a missing row still gets the sound.
    if (row == nullptr || !row->skipFinishTips) ProjectUtils::PlayAudioSubmitTask();
    HideSelf();
    return;
  }
  engine::Log::Error("[AutoTaskPanel]id is not equal when submit task, taskCfgId = " +
                     Id(taskCfgId) + ", mTaskCfgId = " + Id(mTaskInfo.taskCfgId));
}

// --- Helpers -----------------------------------------------------------------------------------

bool AutoTaskPanel::leadsElsewhere(int taskCfgId, const char* method) {
  // For example, a panel for task 12 whose dialogue leads to task 15 logs both ids, speaks the
  // reason and returns true, and the calling routine ends without a request.
  if (taskCfgId == mTaskInfo.taskCfgId) return false;
  engine::Log::Error(std::string("[AutoTaskPanel.") + method + "] the dialogue ends on task " +
                     Id(taskCfgId) + ", mTaskCfgId = " + Id(mTaskInfo.taskCfgId));
  leaveWith(noRequestReason());
  return true;
}

std::string AutoTaskPanel::noRequestReason() const {
  return Utils::GetTTSText(TTS_TASK_DIALOGUE_ENDED_WITHOUT_TASK, {taskName(mTaskInfo.taskCfgId)});
}

std::string AutoTaskPanel::taskName(int taskCfgId) const {
  const cfg::TaskCfg* row = cfg::TaskCfg::Get(taskCfgId);
  // An unknown task gives an empty name, so lines built from it are still spoken, just without the
  // name.
  return row != nullptr ? Utils::GetTTSText(row->name, row->pinyin) : std::string();
}

bool AutoTaskPanel::inTeam() const {
  // Any state other than NoTeam counts, so leaders are held to the team rule just as members are.
  return hub::Team().GetTeamState() != hub::ITeam::NoTeam;
}
