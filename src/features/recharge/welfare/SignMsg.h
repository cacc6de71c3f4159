// operation.everydaysign.msg (module 0x29): the daily sign-in. The server opens a period with a
// row of days, says which day is today, and pays a day signed on its day, a missed day made up
// once per period for gold, and the full attendance once every day is taken.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x2900000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <set>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace sign::msg {

// The period: the days taken, the full attendance taken, the make-up used, its start and end
// (Unix seconds).
struct SEveryDaySignInfo : Net::MessageOf<SEveryDaySignInfo, 0x2900000> {
  std::set<std::int32_t> hasRewardIndexes;
  bool fullReward = false;
  bool isReplenished = false;
  std::int32_t beginTime = 0;
  std::int32_t endTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SEveryDaySignInfo::hasRewardIndexes, &SEveryDaySignInfo::fullReward,
                        &SEveryDaySignInfo::isReplenished, &SEveryDaySignInfo::beginTime,
                        &SEveryDaySignInfo::endTime>{};
};

// Whether it runs, its cfg.EveryDaySignCfg row and today's index.
struct SEveryDaySignOpen : Net::MessageOf<SEveryDaySignOpen, 0x2900001> {
  bool isOpen = false;
  std::int32_t cfgId = 0;
  std::int32_t curRewardIndex = 0;
  static constexpr auto fields =
      engine::FieldList<&SEveryDaySignOpen::isOpen, &SEveryDaySignOpen::cfgId,
                        &SEveryDaySignOpen::curRewardIndex>{};
};

struct SEveryDaySignReward : Net::MessageOf<SEveryDaySignReward, 0x2900002> {
  std::int32_t rewardIndex = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SEveryDaySignReward::rewardIndex, &SEveryDaySignReward::dropInfo>{};
};

struct CEveryDaySignReward : Net::MessageOf<CEveryDaySignReward, 0x2900003> {
  std::int32_t rewardIndex = 0;
  static constexpr auto fields = engine::FieldList<&CEveryDaySignReward::rewardIndex>{};
};

struct SEveryDaySignFullReward : Net::MessageOf<SEveryDaySignFullReward, 0x2900004> {
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SEveryDaySignFullReward::dropInfo>{};
};

struct CEveryDaySignFullReward : Net::MessageOf<CEveryDaySignFullReward, 0x2900005> {
  static constexpr auto fields = engine::FieldList<>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace sign::msg
