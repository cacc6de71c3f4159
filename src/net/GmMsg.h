// gm.msg (module 0x04): game-master console commands.
#pragma once

#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace gm::msg {

// A typed command that the console does not handle itself.
struct CGMCommand : Net::MessageOf<CGMCommand, 0x400000> {
  std::string cmd;
  static constexpr auto fields = engine::FieldList<&CGMCommand::cmd>{};
};
struct CCheckIsGm : Net::MessageOf<CCheckIsGm, 0x400001> {};
struct SUserIsGm : Net::MessageOf<SUserIsGm, 0x400002> {};

void Register(Net::MessageRegistry& registry);

}  // namespace gm::msg
