// TasksModule: the role's tasks and task loops (task.msg).
//   the role's login   STasks: every task the role holds and every loop of the rules (a loop
//                      the role has not started yet with its size and started false); nothing
//                      when there are neither (a world without tasks)
//   CAcceptTask        SAcceptTask with the task as it now stands: in progress, or finished at
//                      once when its end condition is met already (a loop task without one, a
//                      timed task whose only condition is its time). Refused (logged, nothing
//                      sent) for a task the role does not hold, one that is not offered (state
//                      CanGet or CanAccept) or one whose acceptLevel the role has not reached
//   CSubmitTask        SSubmitTask result 0 with the task's reward (tables/DropMainCfg.json of
//                      its dropMainCfgId: its silver credited through the core's purses,
//                      its fixed items put into the bag through the core's bags); then the tasks
//                      that follow it (tasks.json "nextTasks") offered by SAddCanGetTask, or,
//                      for a loop task, the loop's next task (state CanAccept), or at the
//                      loop's last task SEndTaskLoop with
//                      the loop's reward; then the other modules' parts of a handed-in task
//                      (GameCore::TaskSubmitted). Refused with result kRefused (logged,
//                      nothing changes) for a task not held, not finished, or timed and handed
//                      in before its time
//   CStartTaskLoop     SStartTaskLoop result 0 with the loop started, then SAddCanGetTask of its
//                      first task (state CanAccept); refused with result kRefused and the loop as
//                      stored for a loop the rules do not have, one started already, or the
//                      school loop of a school that is not the role's (tables/MenPaiCfg.json)
//   CInTask, COutTask  nothing (logged)
//   a won battle       SUpdateTask for each task in progress whose kill counts or battle the win
//                      moves (GameCore::BattleWon), finished once its end condition is met
// What a task needs comes from the client's tables (tables/TaskCfg.json, EndConditionCfg.json).
// The server judges the end conditions the sample has: the level (the role module's values),
// kills, the battle won and the time; a condition that names items, gems, buddies, a skill, a
// school or a spot is not judged here and never counts as met (logged when the tables load).
// Which tasks a new role is offered, which follow a task, and the loops with their tasks and
// reward are the server's own rules, which no client table carries: "tasks.json" beside
// world.json. A timed task's costTime is in seconds; its leftTime, in every message, is the
// milliseconds still to wait (0 once the time is up). Its section of the stored role: "tasks".
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ItemEnums.h"
#include "config/ItemTables.h"
#include "config/RoleTables.h"
#include "config/TaskTables.h"
#include "engine/Fields.h"
#include "features/tasks/TaskMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace task::msg;

// The result of a hand-in or a loop start that the server refuses for a reason of its own
// (neither InTeam nor NotInFaction, which the sample has no teams or factions for).
constexpr std::int32_t kRefused = 3;
// drop.msg.TotalDropInfo's part of the plain reward.
constexpr std::int32_t kNormalDrop = 1;

// --- The server's task rules (tasks.json) ------------------------------------------------------

struct RuleLoop {
  std::vector<std::int32_t> tasks;  // in the order they are given
  std::int32_t dropMainCfgId = 0;   // the reward of a whole cycle
  static constexpr auto fields = engine::FieldList<&RuleLoop::tasks, &RuleLoop::dropMainCfgId>{};
};

struct TaskRules {
  std::vector<std::int32_t> firstTasks;                         // a new role's, state CanGet
  std::map<std::int32_t, std::vector<std::int32_t>> nextTasks;  // task -> those it opens
  std::map<std::int32_t, RuleLoop> loops;                       // task loop cfg id -> loop
  static constexpr auto fields =
      engine::FieldList<&TaskRules::firstTasks, &TaskRules::nextTasks, &TaskRules::loops>{};
};

// --- The role's section ------------------------------------------------------------------------

struct HeldTask {
  std::int32_t state = TaskInfo::CanGet;
  std::int32_t taskLoopCfgId = 0;
  std::int32_t taskLoopIndex = 0;
  double acceptedAt = 0;                       // seconds on the module's clock; 0 before the accept
  std::map<std::int32_t, std::int32_t> kills;  // monster cfg id -> killed since the accept
  bool battleWon = false;                      // the end condition's battle
  static constexpr auto fields =
      engine::FieldList<&HeldTask::state, &HeldTask::taskLoopCfgId, &HeldTask::taskLoopIndex,
                        &HeldTask::acceptedAt, &HeldTask::kills, &HeldTask::battleWon>{};
};

struct HeldLoop {
  std::int32_t taskIndex = 0;  // tasks of the cycle handed in
  bool started = false;
  static constexpr auto fields = engine::FieldList<&HeldLoop::taskIndex, &HeldLoop::started>{};
};

struct TaskState {
  std::map<std::int32_t, HeldTask> tasks;  // task cfg id -> task
  std::map<std::int32_t, HeldLoop> loops;  // task loop cfg id -> loop
  std::set<std::int32_t> handedIn;         // tasks outside loops handed in
  static constexpr auto fields =
      engine::FieldList<&TaskState::tasks, &TaskState::loops, &TaskState::handedIn>{};
};

class TasksModule final : public FeatureModule {
 public:
  TasksModule() : FeatureModule("TasksModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(task::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<TaskState>(
        "tasks", [this] { return NewRole(); },
        [this](const GameRole& role, TaskState& state) { Settle(role, state); });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.On<CAcceptTask>([this](GameConnection& c, const CAcceptTask& m) { Accept(c, m); });
    core.On<CSubmitTask>([this](GameConnection& c, const CSubmitTask& m) { Submit(c, m); });
    core.On<CStartTaskLoop>(
        [this](GameConnection& c, const CStartTaskLoop& m) { StartLoop(c, m.taskLoopCfgId); });
    core.On<CInTask>([this](GameConnection& c, const CInTask&) {
      core_->Log(Head(c, "InTask") + "the role is in a task dialogue");
    });
    core.On<COutTask>([this](GameConnection& c, const COutTask&) {
      core_->Log(Head(c, "OutTask") + "the role has left its task dialogue");
    });
    core.OnBattleWon([this](GameConnection& c, GameRole& role, std::int32_t battleCfgId,
                            const std::map<std::int32_t, std::int32_t>& fallen) {
      BattleWon(c, role, battleCfgId, fallen);
    });
  }

 private:
  // --- Content -----------------------------------------------------------------------------------

  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "TasksModule.Load";
    tasks_ = content::ReadTable<cfg::TaskCfg>(dir / "tables" / "TaskCfg.json", where, log);
    conditions_ = content::ReadTable<cfg::EndConditionCfg>(dir / "tables" / "EndConditionCfg.json",
                                                           where, log);
    drops_ = content::ReadTable<cfg::DropMainCfg>(dir / "tables" / "DropMainCfg.json", where, log);
    schools_ = content::ReadTable<cfg::MenPaiCfg>(dir / "tables" / "MenPaiCfg.json", where, log);
    if (auto json = content::ReadJson(dir / "tasks.json", where, log)) {
      try {
        declared::ReadFields(*json, rules_, "tasks.json");
      } catch (const std::exception& e) {
        rules_ = {};
        log(std::string("[TasksModule.Load] ") + e.what() + "; no task is offered");
      }
    }
    // A task the tables do not have is never offered; a loop with such a task is left out.
    std::erase_if(rules_.firstTasks, [&](std::int32_t id) { return !Known(id, "a first task"); });
    for (auto& [from, next] : rules_.nextTasks)
      std::erase_if(next, [&](std::int32_t id) { return !Known(id, "a next task"); });
    std::erase_if(rules_.loops, [&](const auto& loop) {
      if (!loop.second.tasks.empty() &&
          std::all_of(loop.second.tasks.begin(), loop.second.tasks.end(),
                      [&](std::int32_t id) { return Known(id, "a loop task"); }))
        return false;
      log("[TasksModule.Load] loop " + std::to_string(loop.first) +
          " has no tasks or an unknown one; left out");
      return true;
    });
    for (const auto& [id, row] : conditions_)
      if (row.ownItemCfgIdNum.id > 0 || !row.listCollectThing.empty() ||
          !row.listBuddyCfgId.empty() || row.skillCfgIdLevel.id > 0 || row.menPai > 0 ||
          row.spotCfgId > 0)
        log("[TasksModule.Load] end condition " + std::to_string(id) +
            " names what this server does not judge; its tasks never finish");
  }

  bool Known(std::int32_t taskCfgId, const char* what) const {
    if (tasks_.count(taskCfgId) != 0) return true;
    core_->Log("[TasksModule.Load] " + std::string(what) + " " + std::to_string(taskCfgId) +
               " is not in TaskCfg.json; left out");
    return false;
  }

  TaskState NewRole() const {
    TaskState state;
    for (std::int32_t id : rules_.firstTasks) state.tasks[id] = HeldTask{};
    return state;
  }

  // A stored task the tables no longer have is forgotten.
  void Settle(const GameRole& role, TaskState& state) const {
    std::erase_if(state.tasks, [&](const auto& task) {
      if (tasks_.count(task.first) != 0) return false;
      core_->Log("[TasksModule.Settle] role " + std::to_string(role.roleId) + ": task " +
                 std::to_string(task.first) + " is not in the tables; forgotten");
      return true;
    });
  }

  // --- What the client is told -------------------------------------------------------------------

  double Now() const {
    if (const auto& clock = core_->ServerOptions().clock) return clock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  // Milliseconds before an accepted timed task may be handed in; 0 for any other.
  std::int64_t LeftMs(std::int32_t taskCfgId, const HeldTask& t) const {
    const cfg::TaskCfg& row = tasks_.at(taskCfgId);
    if (row.costTime <= 0 || t.acceptedAt <= 0) return 0;
    const double left = t.acceptedAt + row.costTime - Now();
    return left > 0 ? static_cast<std::int64_t>(std::ceil(left * 1000)) : 0;
  }

  TaskInfo InfoOf(std::int32_t taskCfgId, const HeldTask& t) const {
    TaskInfo info;
    info.taskCfgId = taskCfgId;
    info.taskLoopCfgId = t.taskLoopCfgId;
    info.taskLoopIndex = t.taskLoopIndex;
    if (auto loop = rules_.loops.find(t.taskLoopCfgId); loop != rules_.loops.end())
      info.taskLoopNum = static_cast<std::int32_t>(loop->second.tasks.size());
    info.startTime = static_cast<std::int64_t>(t.acceptedAt * 1000);
    info.leftTime = LeftMs(taskCfgId, t);
    info.mapKillMonsterCfgId2Num = t.kills;
    info.state = t.state;
    return info;
  }

  TaskLoopInfo LoopInfoOf(std::int32_t taskLoopCfgId, const TaskState& state) const {
    TaskLoopInfo info;
    info.taskLoopCfgId = taskLoopCfgId;
    if (auto rule = rules_.loops.find(taskLoopCfgId); rule != rules_.loops.end())
      info.taskNum = static_cast<std::int32_t>(rule->second.tasks.size());
    if (auto held = state.loops.find(taskLoopCfgId); held != state.loops.end()) {
      info.taskIndex = held->second.taskIndex;
      info.started = held->second.started;
    }
    return info;
  }

  // --- End conditions
  // ------------------------------------------------------------------------------

  bool ConditionMet(const GameRole& role, std::int32_t taskCfgId, const HeldTask& t) const {
    const cfg::TaskCfg& row = tasks_.at(taskCfgId);
    if (row.endConditionCfgId <= 0) return true;
    auto it = conditions_.find(row.endConditionCfgId);
    if (it == conditions_.end()) return false;  // a condition the tables lack is never met
    const cfg::EndConditionCfg& c = it->second;
    if (c.ownItemCfgIdNum.id > 0 || !c.listCollectThing.empty() || !c.listBuddyCfgId.empty() ||
        c.skillCfgIdLevel.id > 0 || c.menPai > 0 || c.spotCfgId > 0)
      return false;
    if (core_->RoleInfos().InfoOf(role).level < c.leastLevel) return false;
    if (c.battleCfgId > 0 && !t.battleWon) return false;
    for (const cfg::MonsterCfgIdNum& kill : c.listKillMonsterCfgIdNum) {
      auto k = t.kills.find(kill.id);
      if ((k == t.kills.end() ? 0 : k->second) < kill.num) return false;
    }
    return true;
  }

  // An accepted task becomes finished once its condition is met; true when it did now.
  bool Promote(const GameRole& role, std::int32_t taskCfgId, HeldTask& t) const {
    if (t.state != TaskInfo::InProgress || !ConditionMet(role, taskCfgId, t)) return false;
    t.state = TaskInfo::FinishedNoAward;
    return true;
  }

  // --- Handlers
  // ------------------------------------------------------------------------------------

  void LoginRole(GameConnection& c, const GameRole& role) {
    const TaskState& state = state_.Of(role);
    STasks all;
    for (const auto& [id, t] : state.tasks) all.setTaskInfo.push_back(InfoOf(id, t));
    for (const auto& [id, loop] : rules_.loops)
      all.setTaskLoopInfo.push_back(LoopInfoOf(id, state));
    // A world without tasks says nothing: the client starts every role with no tasks.
    if (all.setTaskInfo.empty() && all.setTaskLoopInfo.empty()) return;
    core_->Send(c, all);
    core_->Log(Head(c, "LoginRole") + "role " + std::to_string(role.roleId) + " holds " +
               std::to_string(all.setTaskInfo.size()) + " tasks and " +
               std::to_string(all.setTaskLoopInfo.size()) + " loops");
  }

  void Accept(GameConnection& c, const CAcceptTask& m) {
    GameRole* role = core_->RoleOf(c);
    const std::string task = "task " + std::to_string(m.taskCfgId);
    std::string why;
    HeldTask* t = nullptr;
    if (role == nullptr) {
      why = "no role logged in";
    } else if (auto it = state_.Of(*role).tasks.find(m.taskCfgId);
               it == state_.Of(*role).tasks.end()) {
      why = task + " is not the role's";
    } else if (it->second.state != TaskInfo::CanGet && it->second.state != TaskInfo::CanAccept) {
      why = task + " is in state " + std::to_string(it->second.state) + ", not offered";
    } else if (core_->RoleInfos().InfoOf(*role).level < tasks_.at(m.taskCfgId).acceptLevel) {
      why = task + " needs level " + std::to_string(tasks_.at(m.taskCfgId).acceptLevel);
    } else {
      t = &it->second;
    }
    if (t == nullptr) {
      core_->Log(Head(c, "Accept") + "refused: " + why);
      return;
    }
    t->state = TaskInfo::InProgress;
    t->acceptedAt = Now();
    t->kills.clear();
    t->battleWon = false;
    Promote(*role, m.taskCfgId, *t);
    core_->Changed(GameCore::Write::Now);
    SAcceptTask reply;
    reply.taskInfo = InfoOf(m.taskCfgId, *t);
    core_->Send(c, reply);
    core_->Log(Head(c, "Accept") + task + " accepted by role " + std::to_string(role->roleId) +
               (t->state == TaskInfo::FinishedNoAward ? ", finished at once" : ""));
  }

  void Submit(GameConnection& c, const CSubmitTask& m) {
    SSubmitTask reply;
    reply.taskCfgId = m.taskCfgId;
    reply.result = kRefused;
    GameRole* role = core_->RoleOf(c);
    const std::string task = "task " + std::to_string(m.taskCfgId);
    std::string why;
    if (role == nullptr) {
      why = "no role logged in";
    } else if (auto it = state_.Of(*role).tasks.find(m.taskCfgId);
               it == state_.Of(*role).tasks.end()) {
      why = task + " is not the role's";
    } else if (it->second.state != TaskInfo::FinishedNoAward) {
      why = task + " is in state " + std::to_string(it->second.state) + ", not finished";
    } else if (const std::int64_t left = LeftMs(m.taskCfgId, it->second); left > 0) {
      why = task + " may be handed in " + std::to_string(left) + " ms later";
    }
    if (!why.empty()) {
      core_->Send(c, reply);
      core_->Log(Head(c, "Submit") + "refused: " + why);
      return;
    }
    TaskState& state = state_.Of(*role);
    const HeldTask held = state.tasks.at(m.taskCfgId);
    state.tasks.erase(m.taskCfgId);
    reply.result = SSubmitTask::Success;
    if (auto drop = Reward(c, *role, tasks_.at(m.taskCfgId).dropMainCfgId))
      reply.dropInfo.mapDropInfo[kNormalDrop] = *drop;
    core_->Send(c, reply);
    core_->Log(Head(c, "Submit") + task + " handed in by role " + std::to_string(role->roleId));
    if (held.taskLoopCfgId > 0)
      NextInLoop(c, *role, held.taskLoopCfgId);
    else
      OpenNext(c, *role, m.taskCfgId);
    core_->Changed(GameCore::Write::Now);
    core_->TaskSubmitted(c, *role, m.taskCfgId);
  }

  // The tasks a handed-in task opens, each offered once.
  void OpenNext(GameConnection& c, GameRole& role, std::int32_t taskCfgId) {
    TaskState& state = state_.Of(role);
    state.handedIn.insert(taskCfgId);
    auto next = rules_.nextTasks.find(taskCfgId);
    if (next == rules_.nextTasks.end()) return;
    for (std::int32_t id : next->second)
      if (state.handedIn.count(id) == 0 && state.tasks.count(id) == 0)
        Offer(c, role, id, HeldTask{});
  }

  // After a loop task: the loop's next task, or the cycle's end with its reward.
  void NextInLoop(GameConnection& c, GameRole& role, std::int32_t taskLoopCfgId) {
    auto rule = rules_.loops.find(taskLoopCfgId);
    if (rule == rules_.loops.end()) return;
    HeldLoop& loop = state_.Of(role).loops[taskLoopCfgId];
    const auto size = static_cast<std::int32_t>(rule->second.tasks.size());
    loop.taskIndex = std::min(loop.taskIndex + 1, size);
    if (loop.taskIndex < size) {
      OfferLoopTask(c, role, taskLoopCfgId, loop.taskIndex);
      return;
    }
    SEndTaskLoop end;
    end.taskLoopCfgId = taskLoopCfgId;
    if (auto drop = Reward(c, role, rule->second.dropMainCfgId))
      end.dropInfo.mapDropInfo[kNormalDrop] = *drop;
    core_->Send(c, end);
    core_->Log(Head(c, "NextInLoop") + "loop " + std::to_string(taskLoopCfgId) +
               " ended for role " + std::to_string(role.roleId));
  }

  void OfferLoopTask(GameConnection& c, GameRole& role, std::int32_t taskLoopCfgId,
                     std::int32_t index) {
    HeldTask t;
    t.state = TaskInfo::CanAccept;
    t.taskLoopCfgId = taskLoopCfgId;
    t.taskLoopIndex = index;
    Offer(c, role, rules_.loops.at(taskLoopCfgId).tasks.at(index), t);
  }

  void Offer(GameConnection& c, GameRole& role, std::int32_t taskCfgId, const HeldTask& t) {
    state_.Of(role).tasks[taskCfgId] = t;
    SAddCanGetTask offer;
    offer.taskInfo = InfoOf(taskCfgId, t);
    core_->Send(c, offer);
    core_->Log(Head(c, "Offer") + "task " + std::to_string(taskCfgId) + " offered to role " +
               std::to_string(role.roleId));
  }

  // The reward of a drop row: its silver, credited through the core's purses, and its fixed
  // items, put into the bag. Items the bag does not take are left out of what is told. None when
  // the row is 0 or missing.
  std::optional<drop::msg::DropInfo> Reward(GameConnection& c, GameRole& role,
                                            std::int32_t dropMainCfgId) {
    if (dropMainCfgId <= 0) return std::nullopt;
    auto row = drops_.find(dropMainCfgId);
    if (row == drops_.end()) {
      core_->Log(Head(c, "Reward") + "drop " + std::to_string(dropMainCfgId) +
                 " is not in DropMainCfg.json; nothing is given");
      return std::nullopt;
    }
    drop::msg::DropInfo info;
    info.silver = std::max(row->second.silver, 0);
    std::map<std::int32_t, std::int32_t> items;
    for (const cfg::OneDrop& d : row->second.listFixedDrop)
      if (d.dropType == cfg::DropType::Item && d.num > 0) items[d.id] += d.num;
    std::string why;
    if (!items.empty() && !core_->GiveItems(c, role, items, &why)) {
      core_->Log(Head(c, "Reward") + "the items of drop " + std::to_string(dropMainCfgId) +
                 " are not given: " + why);
      items.clear();
    }
    for (const auto& [id, num] : items)
      info.setDropDetailInfo.push_back(drop::msg::DropDetailInfo{cfg::DropType::Item, id, 0, num});
    core_->CreditDrop(c, role, info, Head(c, "Reward"));
    return info;
  }

  void StartLoop(GameConnection& c, std::int32_t taskLoopCfgId) {
    SStartTaskLoop reply;
    reply.result = kRefused;
    reply.taskLoopInfo.taskLoopCfgId = taskLoopCfgId;
    GameRole* role = core_->RoleOf(c);
    const std::string loop = "loop " + std::to_string(taskLoopCfgId);
    std::string why;
    if (role == nullptr) {
      why = "no role logged in";
    } else {
      reply.taskLoopInfo = LoopInfoOf(taskLoopCfgId, state_.Of(*role));
      if (rules_.loops.count(taskLoopCfgId) == 0)
        why = loop + " is not in the rules";
      else if (reply.taskLoopInfo.started)
        why = loop + " is started already";
      else if (const std::int32_t school = SchoolOfLoop(taskLoopCfgId);
               school != 0 && school != core_->RoleInfos().InfoOf(*role).menPai)
        why = loop + " is the loop of school " + std::to_string(school) + ", not the role's";
    }
    if (!why.empty()) {
      core_->Send(c, reply);
      core_->Log(Head(c, "StartLoop") + "refused: " + why);
      return;
    }
    state_.Of(*role).loops[taskLoopCfgId] = HeldLoop{0, true};
    reply.taskLoopInfo = LoopInfoOf(taskLoopCfgId, state_.Of(*role));
    reply.result = SStartTaskLoop::Success;
    core_->Send(c, reply);
    core_->Log(Head(c, "StartLoop") + loop + " started by role " + std::to_string(role->roleId));
    OfferLoopTask(c, *role, taskLoopCfgId, 0);
    core_->Changed(GameCore::Write::Now);
  }

  // The school whose loop it is (tables/MenPaiCfg.json); 0 for a loop of no school.
  std::int32_t SchoolOfLoop(std::int32_t taskLoopCfgId) const {
    for (const auto& [school, row] : schools_)
      if (row.taskLoopCfgId == taskLoopCfgId) return school;
    return 0;
  }

  void BattleWon(GameConnection& c, GameRole& role, std::int32_t battleCfgId,
                 const std::map<std::int32_t, std::int32_t>& fallen) {
    bool changed = false;
    for (auto& [id, t] : state_.Of(role).tasks) {
      if (t.state != TaskInfo::InProgress) continue;
      auto condition = conditions_.find(tasks_.at(id).endConditionCfgId);
      if (condition == conditions_.end()) continue;
      bool moved = false;
      if (condition->second.battleCfgId == battleCfgId && !t.battleWon) moved = t.battleWon = true;
      for (const cfg::MonsterCfgIdNum& kill : condition->second.listKillMonsterCfgIdNum) {
        auto f = fallen.find(kill.id);
        if (f == fallen.end()) continue;
        std::int32_t& count = t.kills[kill.id];
        const std::int32_t now = std::min(count + f->second, std::max(kill.num, 0));
        moved = moved || now != count;
        count = now;
      }
      if (!moved) continue;
      changed = true;
      Promote(role, id, t);
      SUpdateTask update;
      update.taskInfo = InfoOf(id, t);
      core_->Send(c, update);
      core_->Log(Head(c, "BattleWon") + "battle " + std::to_string(battleCfgId) + " moves task " +
                 std::to_string(id) +
                 (t.state == TaskInfo::FinishedNoAward ? ", which is finished" : ""));
    }
    if (changed) core_->Changed(GameCore::Write::Now);
  }

  RoleSection<TaskState> state_;
  TaskRules rules_;
  std::map<std::int32_t, cfg::TaskCfg> tasks_;
  std::map<std::int32_t, cfg::EndConditionCfg> conditions_;
  std::map<std::int32_t, cfg::DropMainCfg> drops_;
  std::map<std::int32_t, cfg::MenPaiCfg> schools_;
};

}  // namespace

std::unique_ptr<GameModule> MakeTasksModule() {
  return std::make_unique<TasksModule>();
}

}  // namespace tools
