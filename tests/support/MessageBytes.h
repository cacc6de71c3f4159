#pragma once
// The bytes of a message body and a message decoded from bytes, for the tests of the protocol
// families: round trips and exact layouts.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Octets.h"
#include "net/Message.h"
#include "net/MessageRegistry.h"

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// The body as the codec writes it.
inline Bytes Body(const Net::Message& m) {
  Share::Octets o;
  m.marshal(o);
  return o.toVector();
}

// `body` decoded into a fresh message of the registry's class for `type` (null for an unknown
// type); a malformed body raises as the codec does.
inline std::shared_ptr<Net::Message> Decode(const Net::MessageRegistry& reg, std::int32_t type,
                                            const Bytes& body) {
  auto msg = reg.Create(type);
  if (!msg) return nullptr;
  Share::Octets in(body, Share::Octets::kDefaultCapacity);
  msg->unmarshal(in);
  return msg;
}

}  // namespace testsupport
