// Net::Message: the base of every protocol message, and Net::MessageOf, the one pattern every
// concrete message follows.
//
// A concrete message is a struct with its fields in wire order and their list:
//
//   struct SLogin : Net::MessageOf<SLogin, 0x200001> {
//     std::int32_t code = 0;
//     std::int64_t roleId = 0;
//     ...
//     static constexpr auto fields = engine::FieldList<&SLogin::code, &SLogin::roleId, ...>{};
//   };
//
// getType, marshal, unmarshal, handle and the creation of a fresh instance all follow from that
// declaration. A request that carries a secret (a password, a session key, a ticket, a token,
// an identity number) says so beside its fields:
//
//   static constexpr bool secret = true;
//
// and carriesSecret() answers it: the connection never keeps such a request in memory to send
// it again later (OnlineMgr), so the secret lives no longer than the send. Each class has its own
// static handler list `handler`: managers add to it (or set it) in their Init, panels join while
// they show. A message without fields declares nothing and travels as an empty body.
//
// Received messages are decoded into objects that the session reuses (MessagePool) once nobody
// holds them: a handler that keeps anything of a message beyond its call copies it or keeps the
// message's shared pointer (shared_from_this()), never a reference or a weak pointer into it.
//
// This header includes only the codec: a family's header stays cheap to include.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Marshal.h"
#include "engine/Octets.h"

namespace Net {

class Session;

// Raised by the network layer's own checks ("duplicate message type: ", "unknown message
// type: ", "message size error: ", "not associate with a session").
class NetException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Message : public Share::Marshal, public std::enable_shared_from_this<Message> {
 public:
  ~Message() override = default;

  virtual std::int32_t getType() const = 0;
  // Delivers the message to its class's handler list.
  virtual void handle() = 0;
  // A new default-constructed message of the same class (never this one).
  virtual std::shared_ptr<Message> create() const = 0;
  // A copy of this message with the same field values.
  virtual std::shared_ptr<Message> clone() const = 0;
  // The class name with its namespaces, for logs ("online::msg::SLogin").
  virtual std::string className() const = 0;
  // Whether a field of the message is a secret (the class's `secret` constant).
  virtual bool carriesSecret() const = 0;

  const std::shared_ptr<Session>& getSession() const { return session; }
  void setSession(std::shared_ptr<Session> s) { session = std::move(s); }

  // Hands the message to the manager of its session (the frame reader calls this).
  void dispatch();
  // Sends `msg` on this message's session; raises "not associate with a session" without one.
  void sendResponse(const Message& msg) const;

 protected:
  Message() = default;
  Message(const Message&) = default;
  Message& operator=(const Message&) = default;

 private:
  std::shared_ptr<Session> session;
};

// Writes the demangled name of a type; used by MessageOf::className.
std::string DemangledName(const char* mangled);
// The pattern of every concrete message: the type id as a constant, the handler list, and the
// codec, creation and dispatch drawn from the derived class's `fields`.
template <class Derived, std::int32_t TypeId>
class MessageOf : public Message {
 public:
  static constexpr std::int32_t TYPE = TypeId;
  using Handler = std::function<void(Derived&)>;
  // The class's handlers: Add returns a token that Remove takes, Set replaces them all with
  // one. A handler that throws is logged under the class name and the next one still runs.
  static inline engine::Event<Derived&> handler{DemangledName(typeid(Derived).name()) + ".handler"};
  // A message without fields travels as an empty body; a derived class's own list hides this.
  static constexpr engine::FieldList<> fields{};
  // No secret travels in a message unless its class says so; a derived class's own constant
  // hides this one.
  static constexpr bool secret = false;

  std::int32_t getType() const override { return TYPE; }
  void handle() override { handler.Raise(static_cast<Derived&>(*this)); }
  std::shared_ptr<Message> create() const override { return std::make_shared<Derived>(); }
  std::shared_ptr<Message> clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
  std::string className() const override { return DemangledName(typeid(Derived).name()); }
  bool carriesSecret() const override { return Derived::secret; }

  Share::Octets& marshal(Share::Octets& oc) const override {
    Share::write_value(oc, static_cast<const Derived&>(*this));
    return oc;
  }
  Share::Octets& unmarshal(Share::Octets& oc) override {
    Share::read_value(oc, static_cast<Derived&>(*this));
    return oc;
  }
};

}  // namespace Net
