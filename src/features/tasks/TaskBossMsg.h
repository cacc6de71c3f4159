// taskboss.msg (module 0x33): the task-boss family. Task bosses stand at map spots; a role
// unlocks a boss group by finishing its task a number of times, fights a boss alone from its
// spot, and waits out a kill cool-down per boss that gold can buy off. The server also reports
// the open boss activities (groups of bosses the main menu offers) and the role's finish count
// per task. Bosses are named by their cfg.TaskBossCfg key, activities by their
// cfg.TaskBossActivityCfg key; the fight request names the boss's spot (cfg.SpotCfg key).
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace taskboss::msg {

// One boss as this role sees it; `leftCDTime` is the seconds of kill cool-down left.
struct TaskBossInfo {
  static constexpr std::int32_t NotOpen = 0;
  static constexpr std::int32_t NotDead = 1;
  static constexpr std::int32_t Dead = 2;
  std::int32_t taskBossCfgId = 0;
  std::int32_t state = 0;
  std::int32_t leftCDTime = 0;
  static constexpr auto fields =
      engine::FieldList<&TaskBossInfo::taskBossCfgId, &TaskBossInfo::state,
                        &TaskBossInfo::leftCDTime>{};
};

// A role that fought a boss, with the harm it did.
struct TaskBossRoleInfo {
  std::int64_t roleId = 0;
  std::int32_t harm = 0;
  std::string name;
  std::string namePinyin;
  static constexpr auto fields =
      engine::FieldList<&TaskBossRoleInfo::roleId, &TaskBossRoleInfo::harm, &TaskBossRoleInfo::name,
                        &TaskBossRoleInfo::namePinyin>{};
};

// The bosses reported to this role (every record read, repeats included).
struct STaskBoss : Net::MessageOf<STaskBoss, 0x3300000> {
  std::vector<TaskBossInfo> setTaskBossInfo;
  static constexpr auto fields = engine::FieldList<&STaskBoss::setTaskBossInfo>{};
};

// One boss that has appeared.
struct STaskBossShow : Net::MessageOf<STaskBossShow, 0x3300001> {
  TaskBossInfo taskBossInfo;
  static constexpr auto fields = engine::FieldList<&STaskBossShow::taskBossInfo>{};
};

// A boss died; the roles that fought it, in the received order.
struct STaskBossDie : Net::MessageOf<STaskBossDie, 0x3300002> {
  std::int32_t taskBossCfgId = 0;
  std::vector<TaskBossRoleInfo> listTaskBossRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&STaskBossDie::taskBossCfgId, &STaskBossDie::listTaskBossRoleInfo>{};
};

// Fight the boss of a spot; SFightTaskBoss answers.
struct CFightTaskBoss : Net::MessageOf<CFightTaskBoss, 0x3300003> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CFightTaskBoss::spotCfgId>{};
};

// The outcome of a fight request, for the spot asked; `leftCDTime` (seconds) for HaveCD.
struct SFightTaskBoss : Net::MessageOf<SFightTaskBoss, 0x3300004> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t AlreadyDead = 1;
  static constexpr std::int32_t InTeam = 2;
  static constexpr std::int32_t HaveCD = 3;
  static constexpr std::int32_t NotFinishTask = 4;
  std::int32_t spotCfgId = 0;
  std::int32_t result = 0;
  std::int32_t leftCDTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SFightTaskBoss::spotCfgId, &SFightTaskBoss::result,
                        &SFightTaskBoss::leftCDTime>{};
};

// A boss's new kill cool-down in seconds.
struct STaskBossLeftCDTime : Net::MessageOf<STaskBossLeftCDTime, 0x3300005> {
  std::int32_t taskBossCfgId = 0;
  std::int32_t leftCDTime = 0;
  static constexpr auto fields =
      engine::FieldList<&STaskBossLeftCDTime::taskBossCfgId, &STaskBossLeftCDTime::leftCDTime>{};
};

// Buy off a boss's kill cool-down; STaskBossKillCDTime answers.
struct CTaskBossKillCDTime : Net::MessageOf<CTaskBossKillCDTime, 0x3300006> {
  std::int32_t taskBossCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CTaskBossKillCDTime::taskBossCfgId>{};
};

// The outcome of a buy-off.
struct STaskBossKillCDTime : Net::MessageOf<STaskBossKillCDTime, 0x3300007> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t AlreadyDead = 1;
  static constexpr std::int32_t TimeIsUp = 2;
  std::int32_t taskBossCfgId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&STaskBossKillCDTime::taskBossCfgId, &STaskBossKillCDTime::result>{};
};

// Every open boss activity (a repeated id is read once).
struct STaskBossActivity : Net::MessageOf<STaskBossActivity, 0x3300008> {
  std::set<std::int32_t> setTaskBossActivityCfgId;
  static constexpr auto fields = engine::FieldList<&STaskBossActivity::setTaskBossActivityCfgId>{};
};

// An activity that has opened.
struct STaskBossActivityOpen : Net::MessageOf<STaskBossActivityOpen, 0x3300009> {
  std::int32_t taskBossActivityCfgId = 0;
  static constexpr auto fields = engine::FieldList<&STaskBossActivityOpen::taskBossActivityCfgId>{};
};

// An activity that has closed.
struct STaskBossActivityClose : Net::MessageOf<STaskBossActivityClose, 0x330000A> {
  std::int32_t taskBossActivityCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&STaskBossActivityClose::taskBossActivityCfgId>{};
};

// Ask for the finish counts of an open activity's tasks; STaskBossFinishTimes answers.
struct CTaskBossFinishTimes : Net::MessageOf<CTaskBossFinishTimes, 0x330000B> {
  std::int32_t taskBossActivityCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CTaskBossFinishTimes::taskBossActivityCfgId>{};
};

// Task cfg id to the times the role has finished that task (a repeated key ends the read).
struct STaskBossFinishTimes : Net::MessageOf<STaskBossFinishTimes, 0x330000C> {
  std::map<std::int32_t, std::int32_t> taskFinishTimes;
  static constexpr auto fields = engine::FieldList<&STaskBossFinishTimes::taskFinishTimes>{};
};

// Adds the thirteen classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace taskboss::msg
