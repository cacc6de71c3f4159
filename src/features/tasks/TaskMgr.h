#pragma once
// TaskMgr: the client's one model of the player's tasks and task loops. It applies every task
// message the server sends, keeps the record of each task, decides which task dialogue trees
// each NPC offers, queues the automatic task pop-up, the reward pop-ups and the loop dialogues,
// checks accept, submit and loop-start requests before sending them, and answers the other
// features' task questions through the hub (TasksProvider). The server decides every state
// change; the client never changes a task's state itself.
//
// Its guidance half (TaskMgrGuidance.cpp) keeps the spots where a task waits for the player,
// speaks a tip when the role walks into one, builds the spoken list of what a task still lacks
// and prompts a player who walks too long while a main task with navigation guidance is current.
//
// Time: the model's "now" is the real time since start-up in whole milliseconds (seconds x 1000
// + 0.5, truncated; in double precision, which keeps whole milliseconds however long the client
// runs). A task's `leftTime` (milliseconds left, from the
// server) becomes the local deadline `leftTime + now` on every arrival; later tests compare with
// the same clock.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "features/tasks/LogicTree.h"
#include "features/tasks/TaskMsg.h"

namespace cfg {
struct TaskCfg;
}

class TaskMgr {
 public:
  // The navigation guidance state (one per model).
  struct TaskNavGuide {
    int taskCfgId = 0;
    bool ifGuideNav = false;
    int guideNavTime = 0;
    bool ifForceGuideNav = false;
    // Seconds of real time since start-up.
    float startTime = 0;
    float startPauseTime = 0;
    bool paused = false;
  };

  // The texts the model speaks or shows (strings table ids).
  static constexpr int TTS_WRONG_MENPAI_TASK_LOOP = 227;
  static constexpr int TTS_TASK_LOOP_STARTED = 246;
  static constexpr int TTS_TASK_LOOP_FINISHED_NUM = 247;
  static constexpr int TTS_TASK_LOOP_ENDED = 248;
  static constexpr int TTS_WANCHENG = 249;
  static constexpr int TTS_TASK_FINISHED = 1310;
  static constexpr int TXT_TASK_FINISHED_TITLE = 1322;
  static constexpr int TXT_TASK_FINISHEDEXTRA_TITLE = 1324;
  static constexpr int TXT_TASK_FINISHEDSWORN_TITLE = 1346;
  static constexpr int TTS_CANNOT_START_MENPAI_LOOP_WHEN_IN_TEAM = 3643;
  static constexpr int TTS_CANNOT_START_FACTION_LOOP_WHEN_IN_TEAM = 3644;
  static constexpr int TTS_CANNOT_SUBMIT_TASK_WHEN_IN_TEAM = 3645;
  static constexpr int TTS_CANNOT_SUBMIT_FACTION_LOOP_TASK_WHEN_NOT_IN_FACTION = 3646;

  static TaskMgr& Instance();
  // The task row's Install: puts TasksProvider in the hub.
  static void Install();

  // Sets the handler list of each of the nine server messages to the model's handler (plain
  // assignment) and joins the spot and movement events of the guidance.
  void Init();
  // Forgets what belonged to the role that left (tasks, loops, trees, guidance, flags).
  void ClearRoleState();
  // Back to the state at construction, handlers removed (tests).
  static void Reset();

  // The model's now: real time since start-up in whole milliseconds.
  static std::int64_t NowMs();

  // Queries.
  const task::msg::TaskInfo* GetTaskInfo(int taskCfgId) const;
  const task::msg::TaskLoopInfo* GetTaskLoopInfo(int taskLoopCfgId) const;
  // The NPC's task trees by task cfg id, or null; never an empty map.
  const std::map<int, LogicTree>* GetNpcTaskLogicTree(int npcCfgId) const;
  // Every field copied except leftTime (0 in the copy).
  static task::msg::TaskInfo CopyTaskInfo(const task::msg::TaskInfo& info);
  std::vector<int> GetMainTaskCfgIdList() const;
  std::vector<int> GetDailyTaskCfgIdList() const;
  std::vector<int> GetHolidayTaskCfgIdList() const;
  bool HaveSameRandomTask(int randomTaskCfgId) const;
  bool TaskTeleporting() const { return mTaskTeleporting; }
  const std::map<int, task::msg::TaskInfo>& Tasks() const { return mDicTaskCfgId2TaskInfo; }
  // By state ascending, ties by cfg id ascending; both tasks held (the NPC panel's order).
  bool TaskCfgIdComparer(int a, int b) const;

  // Requests: checked locally (a refusal writes its line to the error log), then sent. True
  // when the request was sent.
  bool AcceptTask(int taskCfgId);
  bool SubmitTask(int taskCfgId, int logicTreeCfgId);
  void StartTaskLoop(int npcServiceType);
  void InTask();
  void OutTask();
  // Rebuilds the task trees every NPC offers and raises TaskEvent.OnNpcLogicTreeChanged.
  void updateNpcLogicTreeIdSet();
  void TranMenpai(int srcTaskCfgId, int destTaskCfgId);

  // The server messages.
  void OnSTasks(task::msg::STasks& msg);
  void OnSAddCanGetTask(task::msg::SAddCanGetTask& msg);
  void OnSUpdateTask(task::msg::SUpdateTask& msg);
  void OnSAcceptTask(task::msg::SAcceptTask& msg);
  void OnSSubmitTask(task::msg::SSubmitTask& msg);
  void OnSRemoveTasks(task::msg::SRemoveTasks& msg);
  void OnSStartTaskLoop(task::msg::SStartTaskLoop& msg);
  void OnSEndTaskLoop(task::msg::SEndTaskLoop& msg);
  void OnSResetTaskLoops(task::msg::SResetTaskLoops& msg);

  // --- Guidance (TaskMgrGuidance.cpp) ---
  // The spoken texts of the guidance (strings table ids).
  static constexpr int TTS_TASK_NAV_GUIDE = 84;
  static constexpr int TTS_CAN_GET_LOWER_LEVEL_TASK_HINT = 231;
  static constexpr int TTS_TASK_END_COND_TIP = 232;
  static constexpr int TTS_TASK_END_COND_LEVEL = 233;
  static constexpr int TTS_TASK_END_COND_KILL = 234;
  static constexpr int TTS_TASK_END_COND_BATTLE = 235;
  static constexpr int TTS_TASK_END_COND_COLLECT = 236;
  static constexpr int TTS_TASK_END_COND_BUDDY = 237;
  static constexpr int TTS_TASK_END_COND_SKILL_NOT_OWN = 238;
  static constexpr int TTS_TASK_END_COND_SKILL_OWN = 239;
  static constexpr int TTS_TASK_END_COND_OWN_ITEM = 240;
  static constexpr int TTS_TASK_LEFT_TIME = 250;
  static constexpr int TTS_GEM_UNIT = 1516;

  // Registers the task's spot tips and navigation guidance after a stored change.
  void processTask(int taskCfgId);
  void OnEnterSpot(int spotCfgId);
  void OnExitSpot(int spotCfgId);
  void OnSpotTaskTipsFinish(int spotCfgId);
  std::string getCanGetLowerLevelTaskHint(int taskCfgId) const;
  // The local end-condition test (the spot and the battle are not tested).
  bool canSubmitExceptSpot(int taskCfgId) const;
  // What the task still lacks, spoken; empty when nothing.
  std::string GetCannotSubmitTaskTTS(int taskCfgId) const;
  bool IsNpcCannotSubmitTask(int taskCfgId) const;
  void resetTaskNavGuide(int taskCfgId);
  // Once per frame while the player moves the role by hand.
  void UpdateTaskNavGuide();
  void OnMoveStart(std::int64_t id, int type);
  void OnMoveStop(std::int64_t id, int type);
  const TaskNavGuide& NavGuide() const { return mTaskNavGuide; }
  int CurSpotCfgId() const { return mCurSpotCfgId; }

 private:
  TaskMgr() = default;
  void processAutoTask(int taskCfgId);
  void checkSelectMenpaiTask();
  void startedTaskLoop(const task::msg::TaskLoopInfo& loop, int activityType);
  void OnTaskTeleportEnterMap();
  // The guidance registrations dropped when a task changes state or leaves the store.
  void dropGuidance(int taskCfgId);
  void removeHandlers();
  // Stores an arriving record with its leftTime turned into a deadline.
  void store(const task::msg::TaskInfo& info);
  // The loop cfg id of the role's school loop (0 without a school row).
  static int menPaiTaskLoopCfgId();
  static bool isFactionLoopTask(const task::msg::TaskInfo& info);
  // The player is a plain team member (TeamMgr.NeedSkipTask) / in a team at all.
  static bool isTeamMember();
  static bool inTeam();
  // The checks an accept and a hand-in share, in order: held, in one of `states`, a known task,
  // not in a team unless the task allows it. The task's row, or null (logged).
  const cfg::TaskCfg* checkRequest(int taskCfgId, const char* method, const char* verb,
                                   std::initializer_list<int> states) const;

  std::map<int, task::msg::TaskInfo> mDicTaskCfgId2TaskInfo;
  bool mInTask = false;
  std::map<int, task::msg::TaskLoopInfo> mDicTaskLoopInfo;
  std::map<int, std::map<int, LogicTree>> mDicNpc2TaskLogicTree;
  bool mTaskTeleporting = false;
  // The join of RoleEvent.OnTaskTeleportEnterMap while a finish teleport is pending (0: none).
  std::uint64_t mTeleportToken = 0;
  // Guidance state.
  std::map<int, int> mDicSpot2CanGetLowerLevelTask;
  std::map<int, int> mDicSpot2InProgressTask;
  std::set<int> mSetInProgressNpcTask;
  int mCurSpotCfgId = 0;
  TaskNavGuide mTaskNavGuide;
  // Each leaves one handler list again.
  std::vector<std::function<void()>> leaveHandlers_;
};
