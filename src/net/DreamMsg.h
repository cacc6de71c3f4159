// dream.msg (module 0x52): of the dream-mode family, the role's dream points, which the role
// manager keeps as currency 8. The dream plays' own messages come with the dream mode.
#pragma once

#include <cstdint>
#include <tuple>

#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace dream::msg {

struct SUpdateDreamPoint : Net::MessageOf<SUpdateDreamPoint, 0x5200007> {
  std::int32_t dreamPoint = 0;
  static constexpr auto fields = std::tuple{&SUpdateDreamPoint::dreamPoint};
};

void Register(Net::MessageRegistry& registry);

}  // namespace dream::msg
