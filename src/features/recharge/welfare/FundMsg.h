// operation.fund.msg (module 0x2a): the growth fund, bought once with gold by a holder of the
// required month card, then claimed grade by grade as the role's level and combat power reach
// them.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x2a00000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <set>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace fund::msg {

// The current fund (activityId 0 or less: none), whether it is bought and the grades claimed.
struct SFund : Net::MessageOf<SFund, 0x2a00000> {
  std::int32_t activityId = 0;
  bool hadBuy = false;
  std::set<std::int32_t> gotSet;
  static constexpr auto fields =
      engine::FieldList<&SFund::activityId, &SFund::hadBuy, &SFund::gotSet>{};
};

struct CBuyFund : Net::MessageOf<CBuyFund, 0x2a00001> {
  std::int32_t activityId = 0;
  static constexpr auto fields = engine::FieldList<&CBuyFund::activityId>{};
};

// The purchase went through.
struct SBuyFund : Net::MessageOf<SBuyFund, 0x2a00002> {
  static constexpr auto fields = engine::FieldList<>{};
};

struct CGetFundReward : Net::MessageOf<CGetFundReward, 0x2a00003> {
  std::int32_t activityId = 0;
  std::int32_t whichGrade = 0;
  static constexpr auto fields =
      engine::FieldList<&CGetFundReward::activityId, &CGetFundReward::whichGrade>{};
};

// A grade claimed, with its reward.
struct SGetFundReward : Net::MessageOf<SGetFundReward, 0x2a00004> {
  std::int32_t whichGrade = 0;
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SGetFundReward::whichGrade, &SGetFundReward::dropInfo>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace fund::msg
