// operation.monthcard.msg (module 0x2e): the month card the player holds and its days left.
#pragma once

#include <cstdint>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace monthcard::msg {

// monthCardCfgId below 1: no card held.
struct SMonthCard : Net::MessageOf<SMonthCard, 0x2e00000> {
  std::int32_t monthCardCfgId = 0;
  std::int32_t leftDays = 0;
  static constexpr auto fields =
      engine::FieldList<&SMonthCard::monthCardCfgId, &SMonthCard::leftDays>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace monthcard::msg
