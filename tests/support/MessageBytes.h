#pragma once
// The bytes of a message body and a message decoded from bytes, for the tests of the protocol
// families: round trips and exact layouts.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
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

// `msg` writes exactly `body`, and `body` read back into a fresh message of its type writes it
// again.
inline ::testing::AssertionResult RoundTrips(const Net::MessageRegistry& reg,
                                             const Net::Message& msg, const Bytes& body) {
  if (Body(msg) != body) return ::testing::AssertionFailure() << "another body written";
  auto back = Decode(reg, msg.getType(), body);
  if (!back) return ::testing::AssertionFailure() << "no message of type " << msg.getType();
  if (Body(*back) != body) return ::testing::AssertionFailure() << "another body read back";
  return ::testing::AssertionSuccess();
}

// A registry holding the families that `registers` registers (a family's Register).
inline Net::MessageRegistry Registry(void (*registers)(Net::MessageRegistry&)) {
  Net::MessageRegistry reg;
  registers(reg);
  return reg;
}

// The registry holds exactly the named messages, one for each type id from `first` on, in order;
// `prefix` is their namespace ("task::msg::").
inline ::testing::AssertionResult HoldsFamilyInOrder(const Net::MessageRegistry& reg,
                                                     std::int32_t first, const std::string& prefix,
                                                     const std::vector<std::string>& names) {
  if (reg.Count() != names.size())
    return ::testing::AssertionFailure()
           << reg.Count() << " messages registered, " << names.size() << " named";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::int32_t type = first + static_cast<std::int32_t>(i);
    auto msg = reg.Create(type);
    if (!msg) return ::testing::AssertionFailure() << "no message of type " << type;
    if (msg->className() != prefix + names[i])
      return ::testing::AssertionFailure()
             << "type " << type << " is " << msg->className() << ", not " << prefix + names[i];
  }
  return ::testing::AssertionSuccess();
}

// A message of class M filled by `fill`.
template <class M>
std::shared_ptr<Net::Message> Make(std::function<void(M&)> fill) {
  auto m = std::make_shared<M>();
  fill(*m);
  return m;
}

// Little-endian int32 values one after another, as the codec writes them.
inline Bytes Ints(std::initializer_list<std::int32_t> values) {
  Bytes out;
  for (std::int32_t v : values) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
      out.push_back(static_cast<std::uint8_t>(u >> shift));
  }
  return out;
}

// An expected body written by hand, field by field, little-endian as the codec writes it.
struct Wire {
  Bytes b;
  Wire& i32(std::int32_t v) { return raw(static_cast<std::uint32_t>(v), 4); }
  Wire& i64(std::int64_t v) { return raw(static_cast<std::uint64_t>(v), 8); }
  Wire& f32(float v) { return raw(std::bit_cast<std::uint32_t>(v), 4); }
  Wire& flag(bool v) {
    b.push_back(v ? 1 : 0);
    return *this;
  }
  Wire& str(const std::string& s) {
    i32(static_cast<std::int32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Wire& bytes(const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
  Wire& raw(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
};

// Byte runs one after another.
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace testsupport
