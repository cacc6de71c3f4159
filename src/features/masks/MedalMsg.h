// medal.msg (module 0x4e): the role's medals. The server pushes the amounts held (SMedals) and
// the progress of every medal condition (SMedalCondition), then each change of one amount or one
// condition; the client asks to exchange for a medal and the server answers with the outcome.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x4e00000 plus the message's place in the family. A map that lists a key twice
// fails the whole message.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace medal::msg {

// The progress of one condition (a cfg::MedalConditonCfg id).
struct MedalConditionInfo {
  std::int32_t medalContionCfgId = 0;
  std::int64_t progress = 0;
  bool finished = false;
  static constexpr auto fields =
      engine::FieldList<&MedalConditionInfo::medalContionCfgId, &MedalConditionInfo::progress,
                        &MedalConditionInfo::finished>{};
};

// Every medal held: medal id -> amount.
struct SMedals : Net::MessageOf<SMedals, 0x4e00000> {
  std::map<std::int32_t, std::int32_t> medals;
  static constexpr auto fields = engine::FieldList<&SMedals::medals>{};
};

struct CExchangeMedal : Net::MessageOf<CExchangeMedal, 0x4e00001> {
  std::int32_t medalId = 0;
  static constexpr auto fields = engine::FieldList<&CExchangeMedal::medalId>{};
};

// Every field travels whatever the result; only the one the result names is read: dropInfo
// on Success, itemId on LowItem, currency (a currency code) on LowCurrency.
struct SExchangeMedal : Net::MessageOf<SExchangeMedal, 0x4e00002> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NoConditon = 1;
  static constexpr std::int32_t LowItem = 2;
  static constexpr std::int32_t LowCurrency = 3;
  static constexpr std::int32_t MaxTimes = 4;
  std::int32_t result = 0;
  std::int32_t itemId = 0;
  std::int32_t currency = 0;
  drop::msg::TotalDropInfo dropInfo;
  static constexpr auto fields =
      engine::FieldList<&SExchangeMedal::result, &SExchangeMedal::itemId, &SExchangeMedal::currency,
                        &SExchangeMedal::dropInfo>{};
};

// The new amount of one medal; below 1: no longer held.
struct SMedalChanged : Net::MessageOf<SMedalChanged, 0x4e00003> {
  std::int32_t medalId = 0;
  std::int32_t num = 0;
  static constexpr auto fields = engine::FieldList<&SMedalChanged::medalId, &SMedalChanged::num>{};
};

// Every condition's progress, keyed by condition id (the record repeats its own id).
struct SMedalCondition : Net::MessageOf<SMedalCondition, 0x4e00004> {
  std::map<std::int32_t, MedalConditionInfo> medalConditionInfos;
  static constexpr auto fields = engine::FieldList<&SMedalCondition::medalConditionInfos>{};
};

struct SMedalConditionChanged : Net::MessageOf<SMedalConditionChanged, 0x4e00005> {
  std::int32_t medalConditionCfgId = 0;
  std::int64_t progress = 0;
  bool finished = false;
  static constexpr auto fields =
      engine::FieldList<&SMedalConditionChanged::medalConditionCfgId,
                        &SMedalConditionChanged::progress, &SMedalConditionChanged::finished>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace medal::msg
