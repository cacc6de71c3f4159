// boss.msg (module 0x30): the world-boss family. Each boss of cfg.BossCfg stands at a spot of a
// world map for a window of the day; a role out of a team fights it from the spot, the server
// ranks the fighters by damage, and a kill cool-down per boss follows each fight unless gold
// buys it off. Bosses are named by their cfg.BossCfg key, spots by their cfg.SpotCfg key.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace boss::msg {

// One ranked fighter: the damage it dealt and its name.
struct BossRoleInfo {
  std::int64_t roleId = 0;
  std::int32_t harm = 0;
  std::string name;
  std::string namePinyin;
  static constexpr auto fields =
      engine::FieldList<&BossRoleInfo::roleId, &BossRoleInfo::harm, &BossRoleInfo::name,
                        &BossRoleInfo::namePinyin>{};
};

// One world boss: its state today, its spot while it stands, the day's window (seconds after
// midnight), the role's kill cool-down left in seconds and the damage ranking in rank order.
struct BossInfo {
  static constexpr std::int32_t NotOpen = 0;
  static constexpr std::int32_t NotDead = 1;
  static constexpr std::int32_t Dead = 2;
  static constexpr std::int32_t Finished = 3;
  std::int32_t bossCfgId = 0;
  std::int32_t state = 0;
  std::int32_t spotCfgId = 0;
  std::int32_t startTime = 0;
  std::int32_t endTime = 0;
  std::int32_t leftCDTime = 0;
  std::vector<BossRoleInfo> listBossRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&BossInfo::bossCfgId, &BossInfo::state, &BossInfo::spotCfgId,
                        &BossInfo::startTime, &BossInfo::endTime, &BossInfo::leftCDTime,
                        &BossInfo::listBossRoleInfo>{};
};

// The whole world-boss state (every record read, repeats included; the model keeps the later).
struct SBoss : Net::MessageOf<SBoss, 0x3000000> {
  std::vector<BossInfo> setBossInfo;
  static constexpr auto fields = engine::FieldList<&SBoss::setBossInfo>{};
};

// A boss has appeared at a spot.
struct SBossOpen : Net::MessageOf<SBossOpen, 0x3000001> {
  std::int32_t bossCfgId = 0;
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SBossOpen::bossCfgId, &SBossOpen::spotCfgId>{};
};

// A boss's window is over without a kill; the final ranking.
struct SBossClose : Net::MessageOf<SBossClose, 0x3000002> {
  std::int32_t bossCfgId = 0;
  std::vector<BossRoleInfo> listBossRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SBossClose::bossCfgId, &SBossClose::listBossRoleInfo>{};
};

// A boss has been killed; the final ranking.
struct SBossDie : Net::MessageOf<SBossDie, 0x3000003> {
  std::int32_t bossCfgId = 0;
  std::vector<BossRoleInfo> listBossRoleInfo;
  static constexpr auto fields =
      engine::FieldList<&SBossDie::bossCfgId, &SBossDie::listBossRoleInfo>{};
};

// Fight the boss of a spot; SFightBoss answers.
struct CFightBoss : Net::MessageOf<CFightBoss, 0x3000004> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CFightBoss::spotCfgId>{};
};

// The outcome of a fight request; `leftCDTime` (seconds) means something only with HaveCD.
struct SFightBoss : Net::MessageOf<SFightBoss, 0x3000005> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t AlreadyDead = 1;
  static constexpr std::int32_t AlreadyFinished = 2;
  static constexpr std::int32_t InTeam = 3;
  static constexpr std::int32_t HaveCD = 4;
  std::int32_t spotCfgId = 0;
  std::int32_t result = 0;
  std::int32_t leftCDTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SFightBoss::spotCfgId, &SFightBoss::result, &SFightBoss::leftCDTime>{};
};

// A new day: every boss is back to not open.
struct SBossDayChanged : Net::MessageOf<SBossDayChanged, 0x3000006> {
  static constexpr auto fields = engine::FieldList<>{};
};

// Ask for the role's own place in a boss's ranking; SBossMyRank answers.
struct CBossMyRank : Net::MessageOf<CBossMyRank, 0x3000007> {
  std::int32_t bossCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CBossMyRank::bossCfgId>{};
};

// The role's place (below 1: not ranked) and damage.
struct SBossMyRank : Net::MessageOf<SBossMyRank, 0x3000008> {
  std::int32_t bossCfgId = 0;
  std::int32_t rank = 0;
  std::int32_t harm = 0;
  static constexpr auto fields =
      engine::FieldList<&SBossMyRank::bossCfgId, &SBossMyRank::rank, &SBossMyRank::harm>{};
};

// The role's kill cool-down of a boss: seconds left from now.
struct SBossLeftCDTime : Net::MessageOf<SBossLeftCDTime, 0x3000009> {
  std::int32_t bossCfgId = 0;
  std::int32_t leftCDTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SBossLeftCDTime::bossCfgId, &SBossLeftCDTime::leftCDTime>{};
};

// Buy off a boss's kill cool-down with gold; SBossKillCDTime answers.
struct CBossKillCDTime : Net::MessageOf<CBossKillCDTime, 0x300000a> {
  std::int32_t bossCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CBossKillCDTime::bossCfgId>{};
};

// The outcome of a buy-off.
struct SBossKillCDTime : Net::MessageOf<SBossKillCDTime, 0x300000b> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t AlreadyDead = 1;
  static constexpr std::int32_t AlreadyFinished = 2;
  static constexpr std::int32_t TimeIsUp = 3;
  std::int32_t bossCfgId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SBossKillCDTime::bossCfgId, &SBossKillCDTime::result>{};
};

// Adds the twelve classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace boss::msg
