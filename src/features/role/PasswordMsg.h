// password.msg (module 0x50): the role's secondary password. The server keeps the password and
// says whether the role must still prove it (isVerify); the client asks to set a new one or to
// force a reset (CPreparePassword), sends the new password with its repetition (CPassword) and
// sends a password to check (CVerifyPassword), whose amend flag marks the first step of a
// change.
//
// The server's own copy of the password (SPasswordInfo.password, SPassword.password) is read
// past and thrown away as the message is decoded: the client never keeps it, so nothing can
// show, speak or log it. Both fields are written (as sent) when the message is encoded, so
// the server side can send its messages with these declarations.
//
// `C` messages go from the client to the server, `S` messages the other way; the type ids are
// the server's: 0x5000000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace password::msg {

namespace detail {
// Empties a password text that was decoded, its bytes overwritten first.
void Forget(std::string& text);
}  // namespace detail

// A server message whose `password` field is forgotten as soon as it has been decoded.
template <class Derived, std::int32_t TypeId>
struct ForgetsPassword : Net::MessageOf<Derived, TypeId> {
  Share::Octets& unmarshal(Share::Octets& oc) override {
    Net::MessageOf<Derived, TypeId>::unmarshal(oc);
    detail::Forget(static_cast<Derived&>(*this).password);
    return oc;
  }
};

struct SPasswordInfo : ForgetsPassword<SPasswordInfo, 0x5000000> {
  bool isPassword = false;
  std::string password;  // always empty once received
  bool isVerify = false;
  static constexpr auto fields =
      engine::FieldList<&SPasswordInfo::isPassword, &SPasswordInfo::password,
                        &SPasswordInfo::isVerify>{};
};

struct CPreparePassword : Net::MessageOf<CPreparePassword, 0x5000001> {
  bool isForce = false;
  static constexpr auto fields = engine::FieldList<&CPreparePassword::isForce>{};
};

struct SPreparePassword : Net::MessageOf<SPreparePassword, 0x5000002> {
  static constexpr std::int32_t Normal = 0;
  static constexpr std::int32_t Force = 1;
  static constexpr std::int32_t NoPass = 2;
  static constexpr std::int32_t ForceTime = 3;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SPreparePassword::result>{};
};

struct CPassword : Net::MessageOf<CPassword, 0x5000003> {
  bool isForce = false;
  std::string onePassword;
  std::string twoPassword;
  static constexpr bool secret = true;  // the new password
  static constexpr auto fields =
      engine::FieldList<&CPassword::isForce, &CPassword::onePassword, &CPassword::twoPassword>{};
};

struct SPassword : ForgetsPassword<SPassword, 0x5000004> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoPass = 1;
  static constexpr std::int32_t LessSix = 2;
  static constexpr std::int32_t NoSame = 3;
  std::int32_t result = 0;
  bool hasPassword = false;
  std::string password;  // always empty once received
  bool isVerify = false;
  static constexpr auto fields = engine::FieldList<&SPassword::result, &SPassword::hasPassword,
                                                   &SPassword::password, &SPassword::isVerify>{};
};

struct CVerifyPassword : Net::MessageOf<CVerifyPassword, 0x5000005> {
  std::string password;
  bool amend = false;
  static constexpr bool secret = true;  // the password
  static constexpr auto fields =
      engine::FieldList<&CVerifyPassword::password, &CVerifyPassword::amend>{};
};

struct SVerifyPassword : Net::MessageOf<SVerifyPassword, 0x5000006> {
  static constexpr std::int32_t Normal = 0;
  static constexpr std::int32_t Amend = 1;
  static constexpr std::int32_t NoPass = 2;
  std::int32_t result = 0;
  bool isVerify = false;
  static constexpr auto fields =
      engine::FieldList<&SVerifyPassword::result, &SVerifyPassword::isVerify>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace password::msg
