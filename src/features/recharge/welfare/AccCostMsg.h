// operation.acccost.msg (module 0x35): the accumulated spending activity. While it runs the
// server counts what the player spends (gold, or the listed items or gems) and pays each grade
// the count has reached once, when claimed.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x3500000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace acccost::msg {

// The whole activity: its cfg.AccCostCfg row, the amount counted, the grades claimed, its
// period (UTC+8 seconds), whether it runs and the amount spent per item or gem id.
struct SAccCost : Net::MessageOf<SAccCost, 0x3500000> {
  std::int32_t costCfgId = 0;
  std::int32_t costNum = 0;
  std::set<std::int32_t> gotSet;
  std::int32_t startTime = 0;
  std::int32_t endTime = 0;
  bool isOpen = false;
  std::map<std::int32_t, std::int32_t> itemOrGemCostNum;
  static constexpr auto fields =
      engine::FieldList<&SAccCost::costCfgId, &SAccCost::costNum, &SAccCost::gotSet,
                        &SAccCost::startTime, &SAccCost::endTime, &SAccCost::isOpen,
                        &SAccCost::itemOrGemCostNum>{};
};

struct CAccCostGetReward : Net::MessageOf<CAccCostGetReward, 0x3500001> {
  std::int32_t costCfgId = 0;
  std::int32_t gears = 0;
  static constexpr auto fields =
      engine::FieldList<&CAccCostGetReward::costCfgId, &CAccCostGetReward::gears>{};
};

// A claim's result (one of the codes below) and the grade's reward.
struct SAccCostGetReward : Net::MessageOf<SAccCostGetReward, 0x3500002> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t LazyWeight = 1;
  static constexpr std::int32_t AlreadyGet = 2;
  static constexpr std::int32_t NotOpen = 3;
  std::int32_t result = 0;
  std::int32_t costCfgId = 0;
  std::int32_t gears = 0;
  std::int32_t dropCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&SAccCostGetReward::result, &SAccCostGetReward::costCfgId,
                        &SAccCostGetReward::gears, &SAccCostGetReward::dropCfgId>{};
};

struct SAccCostClose : Net::MessageOf<SAccCostClose, 0x3500003> {
  bool isOpen = false;
  static constexpr auto fields = engine::FieldList<&SAccCostClose::isOpen>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace acccost::msg
