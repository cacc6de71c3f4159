// recharge.msg (module 0x110): the purchases the host's payment channels complete, forwarded to
// the server, which checks and credits them. The recharge subsystem's own messages join this
// family.
#pragma once

#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace recharge::msg {

// An App Store receipt; no reply is awaited.
struct CNewIosPay : Net::MessageOf<CNewIosPay, 0x1100020> {
  std::string server;
  std::string userid;
  std::string player;
  std::string recharge;
  std::string money;
  std::string receipt;
  std::string timestamp;
  static constexpr auto fields =
      engine::FieldList<&CNewIosPay::server, &CNewIosPay::userid, &CNewIosPay::player,
                        &CNewIosPay::recharge, &CNewIosPay::money, &CNewIosPay::receipt,
                        &CNewIosPay::timestamp>{};
};

// A completed store purchase: the store's signed purchase data and its signature; no reply is
// awaited.
struct CGooglePay : Net::MessageOf<CGooglePay, 0x1100021> {
  std::string signedData;
  std::string signature;
  static constexpr auto fields =
      engine::FieldList<&CGooglePay::signedData, &CGooglePay::signature>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace recharge::msg
