// TaskBossModule: the task bosses of the sample world and their activities (taskboss.msg).
//   the role's login      STaskBoss: every boss of tables/TaskBossCfg.json, state NotDead when
//                         its group is open to the role, else NotOpen, with the seconds of its
//                         kill cool-down left (0 when none runs); then STaskBossActivity with the
//                         open activities. Neither in a world without bosses and activities
//   CFightTaskBoss        SFightTaskBoss for the spot asked: Success, then the boss's battle (the
//                         spot's battleCfgId) through the core's battles; HaveCD with the seconds
//                         left while the boss's kill cool-down runs; NotFinishTask while its
//                         group is not open to the role; AlreadyDead (logged) for a spot that is
//                         no task-boss spot of the role's map or holds no boss of the table
//   a won battle          the battle of the boss the role last asked to fight: its kill cool-down
//                         (the row's cd seconds) starts, told by STaskBossLeftCDTime
//   CTaskBossKillCDTime   STaskBossKillCDTime: Success once the row's killCDCost gold is taken
//                         (the core's purses, which tell the client the gold left) and the
//                         cool-down is over; TimeIsUp when none runs; AlreadyDead for a boss the
//                         table does not have. For want of gold it is refused as TimeIsUp followed
//                         by STaskBossLeftCDTime with the time still left: the client forgets the
//                         cool-down on every answer, and the push gives it back
//   CTaskBossFinishTimes  STaskBossFinishTimes: the role's finish count of every task of the
//                         activity (none for an activity that is not open, logged)
//   a task handed in      (GameCore::TaskSubmitted) the role's finish count of the task rises by
//                         one; each boss whose group that opens is told by STaskBossShow
// A boss group opens to a role once the role has finished the group's task finishTaskTimes
// times (tables/TaskBossGroupCfg.json). The counts are the hand-ins this module has heard of
// since the role was made (stored with the role), so the groups that ask for no finish are open
// at once and the others once their task is handed in often enough. Which activities are open is
// the server's own rule, which no client table carries: "taskbosses.json" beside world.json
// ("openActivities", cfg TaskBossActivityCfg ids; an id the table does not have is left out). The
// sample world's day never turns and a boss never dies: every role fights every open boss, each
// once per kill cool-down of its own. A cool-down runs on the server's clock
// (GameServerOptions::clock, else the system's) and is stored, so it outlasts a restart. The fight
// is alone and needs no team; where the role stands within the map is the client's to judge (it
// asks only from the spot). Its section of the stored role: "taskBoss", the cool-downs' ends and
// the finish counts.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/game_server/BossFights.h"
#include "common/game_server/ContentFiles.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/MapEnums.h"
#include "config/MapTables.h"
#include "config/TaskTables.h"
#include "engine/Fields.h"
#include "features/tasks/TaskBossMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace taskboss::msg;

struct TaskBossRules {
  std::vector<std::int32_t> openActivities;
  static constexpr auto fields = engine::FieldList<&TaskBossRules::openActivities>{};
};

struct TaskBossState {
  std::map<std::int32_t, double> coolDownEnds;  // boss cfg id -> seconds on the module's clock
  std::map<std::int32_t, std::int32_t> finishCounts;  // task cfg id -> times handed in
  static constexpr auto fields =
      engine::FieldList<&TaskBossState::coolDownEnds, &TaskBossState::finishCounts>{};
};

class TaskBossModule final : public FeatureModule {
 public:
  TaskBossModule() : FeatureModule("TaskBossModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(taskboss::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<TaskBossState>(
        "taskBoss", [] { return TaskBossState{}; },
        [this](const GameRole&, TaskBossState& state) {
          // A boss the table no longer has keeps no cool-down.
          std::erase_if(state.coolDownEnds,
                        [this](const auto& end) { return bosses_.count(end.first) == 0; });
        });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.On<CFightTaskBoss>([this](GameConnection& c, const CFightTaskBoss& m) { Fight(c, m); });
    core.On<CTaskBossKillCDTime>(
        [this](GameConnection& c, const CTaskBossKillCDTime& m) { BuyOff(c, m.taskBossCfgId); });
    core.On<CTaskBossFinishTimes>([this](GameConnection& c, const CTaskBossFinishTimes& m) {
      FinishTimes(c, m.taskBossActivityCfgId);
    });
    core.OnTaskSubmitted([this](GameConnection& c, GameRole& role, std::int32_t taskCfgId) {
      TaskSubmitted(c, role, taskCfgId);
    });
    core.OnBattleWon(
        [this](GameConnection& c, GameRole& role, std::int32_t battleCfgId,
               const std::map<std::int32_t, std::int32_t>&) { BattleWon(c, role, battleCfgId); });
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "TaskBossModule.Load";
    bosses_ = content::ReadTable<cfg::TaskBossCfg>(dir / "tables" / "TaskBossCfg.json", where, log);
    groups_ = content::ReadTable<cfg::TaskBossGroupCfg>(dir / "tables" / "TaskBossGroupCfg.json",
                                                        where, log);
    activities_ = content::ReadTable<cfg::TaskBossActivityCfg>(
        dir / "tables" / "TaskBossActivityCfg.json", where, log);
    spots_ = content::ReadTable<cfg::SpotCfg>(dir / "tables" / "SpotCfg.json", where, log);
    rules_ = content::ReadRules<TaskBossRules>(dir / "taskbosses.json", where, log,
                                               "no activity is open");
    std::sort(rules_.openActivities.begin(), rules_.openActivities.end());
    rules_.openActivities.erase(
        std::unique(rules_.openActivities.begin(), rules_.openActivities.end()),
        rules_.openActivities.end());
    std::erase_if(rules_.openActivities, [&](std::int32_t id) {
      if (activities_.count(id) != 0) return false;
      log("[TaskBossModule.Load] activity " + std::to_string(id) +
          " is not in TaskBossActivityCfg.json; left out");
      return true;
    });
    // A boss stands where its spot is a task-boss spot with a battle; any other is never fought.
    for (const auto& [id, boss] : bosses_) {
      auto spot = spots_.find(boss.spotCfgId);
      if (spot == spots_.end() || spot->second.type != cfg::SpotType::TaskBoss ||
          spot->second.battleCfgId <= 0)
        log("[TaskBossModule.Load] boss " + std::to_string(id) + " stands at spot " +
            std::to_string(boss.spotCfgId) + ", which is no task-boss spot with a battle");
    }
  }

  double Now() const { return WallSeconds(*core_); }

  // Whole seconds of the boss's kill cool-down left for the role, rounded up; 0 when none runs.
  std::int32_t LeftSeconds(const GameRole& role, std::int32_t bossCfgId) const {
    return CoolDownLeft(state_.Of(role).coolDownEnds, bossCfgId, Now());
  }

  // The times the role has handed the task in.
  std::int32_t FinishCount(const GameRole& role, std::int32_t taskCfgId) const {
    const auto& counts = state_.Of(role).finishCounts;
    auto count = counts.find(taskCfgId);
    return count == counts.end() ? 0 : count->second;
  }

  // One more hand-in of the task: the bosses whose groups it opens are shown to the role.
  void TaskSubmitted(GameConnection& c, GameRole& role, std::int32_t taskCfgId) {
    std::vector<std::int32_t> closed;
    for (const auto& [id, boss] : bosses_)
      if (!GroupOpen(role, boss)) closed.push_back(id);
    std::int32_t& count = state_.Of(role).finishCounts[taskCfgId];
    if (count < INT32_MAX) ++count;
    core_->Changed(GameCore::Write::Now);
    for (std::int32_t id : closed) {
      if (!GroupOpen(role, bosses_.at(id))) continue;
      STaskBossShow show;
      show.taskBossInfo = TaskBossInfo{id, TaskBossInfo::NotDead, LeftSeconds(role, id)};
      core_->Send(c, show);
      core_->Log(Head(c, "TaskSubmitted") + "task " + std::to_string(taskCfgId) + " handed in " +
                 std::to_string(count) + " times: boss " + std::to_string(id) + " is shown");
    }
  }

  // Whether the boss's group is open to the role: a boss of no group row never is.
  bool GroupOpen(const GameRole& role, const cfg::TaskBossCfg& boss) const {
    auto group = groups_.find(boss.taskBossGroupCfgId);
    return group != groups_.end() &&
           FinishCount(role, group->second.taskCfgId) >= group->second.finishTaskTimes;
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    fighting_.erase(role.roleId);
    if (bosses_.empty() && rules_.openActivities.empty()) return;
    STaskBoss all;
    for (const auto& [id, boss] : bosses_)
      all.setTaskBossInfo.push_back(
          TaskBossInfo{id, GroupOpen(role, boss) ? TaskBossInfo::NotDead : TaskBossInfo::NotOpen,
                       LeftSeconds(role, id)});
    core_->Send(c, all);
    STaskBossActivity activities;
    activities.setTaskBossActivityCfgId.insert(rules_.openActivities.begin(),
                                               rules_.openActivities.end());
    core_->Send(c, activities);
    core_->Log(Head(c, "LoginRole") + std::to_string(all.setTaskBossInfo.size()) + " bosses, " +
               std::to_string(activities.setTaskBossActivityCfgId.size()) + " activities open");
  }

  // The boss standing at the spot; none (0) for a spot no boss of the table stands at.
  std::int32_t BossAt(std::int32_t spotCfgId) const {
    for (const auto& [id, boss] : bosses_)
      if (boss.spotCfgId == spotCfgId) return id;
    return 0;
  }

  // The role logged in on the connection; none, with the request's refusal logged.
  GameRole* LoggedInRole(GameConnection& c, const char* method, const std::string& what) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) core_->Log(Head(c, method) + what + " refused: no role logged in");
    return role;
  }

  void Fight(GameConnection& c, const CFightTaskBoss& m) {
    const std::string spot = "spot " + std::to_string(m.spotCfgId);
    GameRole* role = LoggedInRole(c, "Fight", spot);
    if (role == nullptr) return;
    SFightTaskBoss reply;
    reply.spotCfgId = m.spotCfgId;
    reply.result = SFightTaskBoss::AlreadyDead;
    auto row = spots_.find(m.spotCfgId);
    const std::int32_t bossCfgId = BossAt(m.spotCfgId);
    std::string why;
    if (row == spots_.end() || row->second.type != cfg::SpotType::TaskBoss)
      why = spot + " is no task-boss spot";
    else if (row->second.mapCfgId != core_->Places().PlaceOf(*role).mapCfgId)
      why = spot + " is not on the role's map";
    else if (bossCfgId == 0)
      why = "no boss stands at " + spot;
    else if (!GroupOpen(*role, bosses_.at(bossCfgId))) {
      reply.result = SFightTaskBoss::NotFinishTask;
      why = "the group of boss " + std::to_string(bossCfgId) + " is not open to the role";
    } else if (const std::int32_t left = LeftSeconds(*role, bossCfgId); left > 0) {
      reply.result = SFightTaskBoss::HaveCD;
      reply.leftCDTime = left;
      why = "boss " + std::to_string(bossCfgId) + " has " + std::to_string(left) +
            " s of cool-down left";
    }
    AnswerFight(*core_, c, *role, reply, why, Head(c, "Fight"), spot,
                row == spots_.end() ? 0 : row->second.battleCfgId, bossCfgId, fighting_);
  }

  void BattleWon(GameConnection& c, GameRole& role, std::int32_t battleCfgId) {
    auto fight = fighting_.find(role.roleId);
    if (fight == fighting_.end()) return;
    const std::int32_t bossCfgId = fight->second;
    const cfg::TaskBossCfg& boss = bosses_.at(bossCfgId);
    if (spots_.at(boss.spotCfgId).battleCfgId != battleCfgId) return;
    fighting_.erase(fight);
    STaskBossLeftCDTime push;
    push.taskBossCfgId = bossCfgId;
    push.leftCDTime = std::max(boss.cd, 0);
    if (push.leftCDTime > 0) {
      state_.Of(role).coolDownEnds[bossCfgId] = Now() + push.leftCDTime;
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, push);
    core_->Log(Head(c, "BattleWon") + "boss " + std::to_string(bossCfgId) + " beaten by role " +
               std::to_string(role.roleId) + ", " + std::to_string(push.leftCDTime) +
               " s of cool-down");
  }

  void BuyOff(GameConnection& c, std::int32_t bossCfgId) {
    GameRole* role = LoggedInRole(c, "BuyOff", "boss " + std::to_string(bossCfgId));
    if (role == nullptr) return;
    auto row = bosses_.find(bossCfgId);
    std::int32_t left = 0;
    const BuyOffOutcome outcome =
        BuyOffCoolDown(*core_, c, *role, state_.Of(*role).coolDownEnds, bossCfgId,
                       row == bosses_.end() ? std::nullopt : std::optional(row->second.killCDCost),
                       "TaskBossCfg.json", Head(c, "BuyOff"), &left);
    STaskBossKillCDTime reply;
    reply.taskBossCfgId = bossCfgId;
    reply.result = BuyOffResult<STaskBossKillCDTime>(outcome);
    core_->Send(c, reply);
    if (outcome != BuyOffOutcome::Short) return;
    STaskBossLeftCDTime still;
    still.taskBossCfgId = bossCfgId;
    still.leftCDTime = left;
    core_->Send(c, still);
  }

  void FinishTimes(GameConnection& c, std::int32_t activityCfgId) {
    const std::string activity = "activity " + std::to_string(activityCfgId);
    GameRole* role = LoggedInRole(c, "FinishTimes", activity);
    if (role == nullptr) return;
    STaskBossFinishTimes reply;
    const bool open = std::binary_search(rules_.openActivities.begin(), rules_.openActivities.end(),
                                         activityCfgId);
    if (open)
      for (const cfg::TaskBoss& task : activities_.at(activityCfgId).listTaskBoss)
        reply.taskFinishTimes[task.taskCfgId] = FinishCount(*role, task.taskCfgId);
    // The client waits for the answer: a refusal is answered with no counts.
    core_->Send(c, reply);
    core_->Log(Head(c, "FinishTimes") + activity +
               (open ? ": " + std::to_string(reply.taskFinishTimes.size()) + " tasks"
                     : " is not open; no counts"));
  }

  RoleSection<TaskBossState> state_;
  TaskBossRules rules_;
  std::map<std::int32_t, cfg::TaskBossCfg> bosses_;
  std::map<std::int32_t, cfg::TaskBossGroupCfg> groups_;
  std::map<std::int32_t, cfg::TaskBossActivityCfg> activities_;
  std::map<std::int32_t, cfg::SpotCfg> spots_;
  std::map<std::int64_t, std::int32_t> fighting_;  // role id -> the boss its battle is against
};

}  // namespace

std::unique_ptr<GameModule> MakeTaskBossModule() {
  return std::make_unique<TaskBossModule>();
}

}  // namespace tools
