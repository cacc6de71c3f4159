// privilegecard.msg (module 0x2d): the privilege card's state, server to client only. endTime is
// the card's end in Unix seconds.
#pragma once

#include <cstdint>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace privilegecard::msg {

// The card's state at login (isSendMail: the server's mail-sent flag).
struct SPrivilegeCard : Net::MessageOf<SPrivilegeCard, 0x2d00000> {
  bool openPrivilegeCard = false;
  std::int32_t endTime = 0;
  bool isSendMail = false;
  static constexpr auto fields =
      engine::FieldList<&SPrivilegeCard::openPrivilegeCard, &SPrivilegeCard::endTime,
                        &SPrivilegeCard::isSendMail>{};
};

// A card newly opened (bought).
struct SOpenPrivilegeCard : Net::MessageOf<SOpenPrivilegeCard, 0x2d00001> {
  bool openPrivilegeCard = false;
  std::int32_t endTime = 0;
  static constexpr auto fields =
      engine::FieldList<&SOpenPrivilegeCard::openPrivilegeCard, &SOpenPrivilegeCard::endTime>{};
};

// The card has expired.
struct SClosePrivilegeCard : Net::MessageOf<SClosePrivilegeCard, 0x2d00002> {};

void Register(Net::MessageRegistry& registry);

}  // namespace privilegecard::msg
