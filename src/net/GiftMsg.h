// operation.gift.msg (module 0x2f): a gift code typed into the host's dialog and the server's
// result for it.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace operation::gift::msg {

struct CGetGift : Net::MessageOf<CGetGift, 0x2f00000> {
  std::string code;
  static constexpr auto fields = engine::FieldList<&CGetGift::code>{};
};

struct SGetGift : Net::MessageOf<SGetGift, 0x2f00001> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SGetGift::result>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace operation::gift::msg
