#pragma once
// AutoTaskPanel: the automatic task pop-up. The pop-up queue shows it for a TaskViewContext
// (its parameter a copy of the task's record, task::msg::TaskInfo) when a task needs no NPC: a
// task triggered automatically, a task that can be accepted, a loop task in progress, a
// finished task without an end NPC.
//
// It plays the task's dialogue tree with the one dialogue-tree player: the begin tree of a task
// that can be got or accepted, the end tree of a finished task, and for a loop task in progress
// its begin tree as information only (a MiddleTask tree that ends the showing at its end). At
// the tree's last node it speaks the accept or finish line (texts 506 / 510 with the task's
// name), repeats it after cfg::Consts::SYNTHESIS_DELAY_TIME_VERY_LONG ms of quiet, and a double
// tap (also while the line is spoken) commits: the accept (cue, text 507 at More, then the
// request) or the hand-in, after the team and faction rules (texts 241, 242, 3646, spoken
// before the panel hides). A begin tree -1 accepts at once, an end tree -1 hands in at once
// with -1 as the dialogue node; a tree 0 shows nothing. At most one request goes out per
// showing, and the panel hides when the server confirms it (TaskEvent::OnAcceptTask,
// OnSubmitTask for its own task; other ids are logged).
//
// No dead ends: the panel never stays open with nothing to confirm. A tree that ends without a
// request (its last node leads to no task or to another one, an end tree that stops short of a
// finished node, a tree stopped from outside), a request the task model refuses locally, and a
// confirmation that has not come after kReplySeconds each speak why, then hide the pop-up and
// give the role back. Every wait for a speech goes on when the speech is refused or empty. A
// tree still playing when the panel hides is stopped, so that no dialogue waits for a panel
// that is gone. Each showing starts afresh (stage, line and commit). Only the panel's own tree
// counts: the ends of trees that play alongside (an NPC's chatter) are their owners'.
//
// While it shows the role stands still; a double tap before the last node skips the dialogue
// when the player leads a team on a chapter map. The task model is reached through hub::Tasks(),
// the team and faction through the hub. Main thread only.

#include <any>
#include <memory>
#include <string>

#include "features/tasks/LogicTree.h"
#include "features/tasks/TaskMsg.h"
#include "shell/SpokenPanel.h"

class LogicTreeController;

class AutoTaskPanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "AutoTaskPanel";

  // ReadingFinishContent: the last node's line has been spoken and a double tap is awaited.
  enum class Stage { None = 0, ReadingFinishContent = 1 };

  static constexpr int TTS_CANNOT_ACCEPT_IN_TEAM = 241;
  static constexpr int TTS_CANNOT_SUBMIT_IN_TEAM = 242;
  static constexpr int TTS_ACCEPT_TASK_DESC = 506;
  static constexpr int TTS_ACCEPT_TASK = 507;
  static constexpr int TTS_FINISH_TASK = 510;
  static constexpr int TTS_CANNOT_SUBMIT_FACTION_LOOP_TASK_WHEN_NOT_IN_FACTION = 3646;
  // The reasons of a showing that ends with nothing sent or confirmed (the task's name).
  static constexpr int TTS_TASK_DIALOGUE_ENDED_WITHOUT_TASK = 10971;
  static constexpr int TTS_CANNOT_ACCEPT_TASK_NOW = 10972;
  static constexpr int TTS_CANNOT_SUBMIT_TASK_NOW = 10973;
  static constexpr int TTS_TASK_NOT_CONFIRMED = 10974;

  // Real-time seconds a sent request waits for the server's confirmation: as long as the
  // connection's own wait for an awaited reply.
  static constexpr double kReplySeconds = 12.1;

  // --- Read-outs (tests) -----------------------------------------------------------------------
  Stage CurStage() const { return mStage; }
  bool Committed() const { return mCommit; }
  bool AwaitsConfirmation() const { return mAwaitingReply; }
  int RootLogicTreeCfgId() const { return mRootLogicTreeCfgId; }
  const std::string& FinishContent() const { return mFinishContent; }

 protected:
  void OnCreated() override;
  void onInit() override {}
  void onDestroy() override {}
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onHide(ui::ViewType childView) override;
  // The accept or finish line repeats while it awaits the double tap.
  void RepeatTip() override;
  bool TipRepeats() const override;

 private:
  void OnDoubleTap();
  void OnReadFinishContent(int rootLogicTreeCfgId, int curLogicTreeCfgId);
  void OnLogicTreeFinish(int rootLogicTreeCfgId);
  void OnAcceptTask(int taskCfgId);
  void OnSubmitTask(int taskCfgId);

  // Picks the tree by the record's state and plays it, or commits at once, or hides.
  void playTaskTree();
  void finishLogicTree();
  // Run as routines of the panel: hiding it ends them.
  engine::Routine acceptTask(int taskCfgId);
  engine::Routine submitTask(int taskCfgId, int logicTreeCfgId);
  // After a sent request: the confirmation has kReplySeconds to come, else the showing ends.
  engine::Routine waitReply(int taskCfgId);
  // Ends the showing with nothing (more) to confirm: speaks `text` and hides once it has been
  // spoken (at once when it is refused or empty).
  void leaveWith(const std::string& text);
  void HideSelf();
  // The dialogue ended on another task than the panel's (logged under `method`): the showing
  // ends with the reason. False for the panel's own task.
  bool leadsElsewhere(int taskCfgId, const char* method);
  // What is said when a dialogue ends with nothing sent.
  std::string noRequestReason() const;

  std::string taskName(int taskCfgId) const;
  bool inTeam() const;
  static LogicTreeController* Trees();

  task::msg::TaskInfo mTaskInfo;
  std::shared_ptr<LogicTree> mLogicTree;
  Stage mStage = Stage::None;
  int mRootLogicTreeCfgId = 0;
  std::string mFinishContent;
  bool mSkipTips = false;
  bool mCommit = false;
  // The panel has acknowledged its tree's end (or stopped it): the tree's finish is its own.
  bool mReleased = false;
  bool mAwaitingReply = false;
  bool mLeaving = false;
};
