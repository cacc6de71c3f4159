// operation.onlinetime.msg (module 0x28): the online-time rewards. The server counts the
// player's time online within a period and pays each task (minutes online, a reward) once it is
// due and claimed.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x2800000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <set>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace onlinetime::msg {

// The tasks claimed, the seconds online the server has counted, the period (Unix seconds).
struct SOnlineTimeInfo : Net::MessageOf<SOnlineTimeInfo, 0x2800000> {
  std::set<std::int32_t> hasRewardIndexes;
  std::int32_t totalOnlineTime = 0;
  std::int32_t beginTime = 0;
  std::int32_t endTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SOnlineTimeInfo::hasRewardIndexes, &SOnlineTimeInfo::totalOnlineTime,
                        &SOnlineTimeInfo::beginTime, &SOnlineTimeInfo::endTime>{};
};

// Whether it runs and its cfg.TimeTaskCfg row.
struct SOnlineTimeOpen : Net::MessageOf<SOnlineTimeOpen, 0x2800001> {
  bool isOpen = false;
  std::int32_t cfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&SOnlineTimeOpen::isOpen, &SOnlineTimeOpen::cfgId>{};
};

struct SOnlineTimeReward : Net::MessageOf<SOnlineTimeReward, 0x2800002> {
  std::int32_t rewardIndex = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SOnlineTimeReward::rewardIndex, &SOnlineTimeReward::dropInfo>{};
};

struct COnlineTimeReward : Net::MessageOf<COnlineTimeReward, 0x2800003> {
  std::int32_t rewardIndex = 0;
  static constexpr auto fields = engine::FieldList<&COnlineTimeReward::rewardIndex>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace onlinetime::msg
