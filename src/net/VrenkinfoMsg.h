// vrenkinfo.msg (module 0x3f): the personal-information entry and the real-name registration
// with its play-time and spending limits for minors.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace vrenkinfo::msg {

// The host's personal-information fields joined by "~".
struct CInputInfo : Net::MessageOf<CInputInfo, 0x3f00000> {
  // Holds all the joined fields, not just a phone number, so no single field may contain "~"
  // itself, or the ones after it would shift.
  std::string phonenumber;
  static constexpr auto fields = engine::FieldList<&CInputInfo::phonenumber>{};
};

struct SInputInfo : Net::MessageOf<SInputInfo, 0x3f00001> {
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SInputInfo::result>{};
};

struct CRealName : Net::MessageOf<CRealName, 0x3f00002> {
  // Name and number share one string here, whereas CNonageReal sends them as two fields.
  std::string nameandidcard;
  static constexpr bool secret = true;  // the name and identity number
  static constexpr auto fields = engine::FieldList<&CRealName::nameandidcard>{};
};

struct SRealName : Net::MessageOf<SRealName, 0x3f00003> {
  // The codes start at 1, so the default 0 of result matches none of them. They are not shared
  // between messages: 2 is Defeat here but Noverify in SMyRealName.
  static constexpr std::int32_t Isverifing = 1;
  static constexpr std::int32_t Defeat = 2;
  static constexpr std::int32_t Success = 3;
  static constexpr std::int32_t Nonage = 4;
  std::int32_t result = 0;
  std::int32_t age = 0;
  static constexpr auto fields = engine::FieldList<&SRealName::result, &SRealName::age>{};
};

struct SIsReal : Net::MessageOf<SIsReal, 0x3f00004> {
  bool isreal = false;
  std::int32_t age = 0;
  static constexpr auto fields = engine::FieldList<&SIsReal::isreal, &SIsReal::age>{};
};

// Has no Nonage code, unlike SRealName, so a minor can be told only by age.
struct SMyRealName : Net::MessageOf<SMyRealName, 0x3f00005> {
  static constexpr std::int32_t Isverifing = 1;
  static constexpr std::int32_t Noverify = 2;
  static constexpr std::int32_t Success = 3;
  std::int32_t result = 0;
  std::int32_t age = 0;
  bool isoverseas = false;
  static constexpr auto fields =
      engine::FieldList<&SMyRealName::result, &SMyRealName::age, &SMyRealName::isoverseas>{};
};

// Carries only the verdict, not the time left; the default false means that play is not allowed.
struct SRealNameTime : Net::MessageOf<SRealNameTime, 0x3f00006> {
  bool iscanplay = false;
  static constexpr auto fields = engine::FieldList<&SRealNameTime::iscanplay>{};
};

struct SNonageReal : Net::MessageOf<SNonageReal, 0x3f00007> {
  std::string name;
  std::string idcard;
  static constexpr auto fields = engine::FieldList<&SNonageReal::name, &SNonageReal::idcard>{};
};

// Has the same two strings in the same order as SNonageReal, sent in the other direction.
struct CNonageReal : Net::MessageOf<CNonageReal, 0x3f00008> {
  std::string name;
  std::string idcard;
  static constexpr bool secret = true;  // the identity number
  static constexpr auto fields = engine::FieldList<&CNonageReal::name, &CNonageReal::idcard>{};
};

struct SMonthRecharge : Net::MessageOf<SMonthRecharge, 0x3f00009> {
  // A whole number in 32 bits, so fractions cannot be carried.
  std::int32_t monthrmb = 0;
  static constexpr auto fields = engine::FieldList<&SMonthRecharge::monthrmb>{};
};

// Call it before the first frame of this family is decoded, since Session::Decode can build only
// message types the manager knows.
void Register(Net::MessageRegistry& registry);

}  // namespace vrenkinfo::msg
