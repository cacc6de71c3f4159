// forge.msg (module 0x1d): forging a piece of equipment from a forge recipe, and entering and
// leaving the forge, the map where forging happens. The server answers each request; a forge's
// answer carries what it gave.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x1d00000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <tuple>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace forge::msg {

// Forge by the recipe (a cfg::ForgeCfg id).
struct CForge : Net::MessageOf<CForge, 0x1d00000> {
  std::int32_t forgeId = 0;
  static constexpr auto fields = engine::FieldList<&CForge::forgeId>{};
};

// What the forge gave.
struct SForge : Net::MessageOf<SForge, 0x1d00001> {
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SForge::dropInfo>{};
};

struct CEnterForge : Net::MessageOf<CEnterForge, 0x1d00002> {};

struct SEnterForge : Net::MessageOf<SEnterForge, 0x1d00003> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEnterForge::result>{};
};

struct CLeaveForge : Net::MessageOf<CLeaveForge, 0x1d00004> {};

struct SLeaveForge : Net::MessageOf<SLeaveForge, 0x1d00005> {};

void Register(Net::MessageRegistry& registry);

}  // namespace forge::msg
