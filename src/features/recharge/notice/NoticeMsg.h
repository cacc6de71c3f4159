// notice.msg (module 0x2b): the server's system notices, the chances to be rewarded for liking
// one, spoken broadcasts, special messages (the running treasure hunt), the error codes with
// which the server refuses requests of many features, and the server time on demand.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x2b00000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace notice::msg {

// A notice as the server broadcasts it, with the pinyin twin of its text.
struct Notice {
  std::string content;
  std::string contentPinyin;
  static constexpr auto fields = engine::FieldList<&Notice::content, &Notice::contentPinyin>{};
};

// One special message: only messageType 200 means something here (id: the running treasure
// hunt's activity id).
struct SMessageInfo {
  static constexpr std::int32_t TreasureHunt = 200;
  std::int32_t messageType = 0;
  std::int32_t type = 0;
  std::int32_t id = 0;
  static constexpr auto fields =
      engine::FieldList<&SMessageInfo::messageType, &SMessageInfo::type, &SMessageInfo::id>{};
};

// The error codes of SNoticeErrorMessage; the record itself carries nothing on the wire.
struct ErrorType {
  static constexpr std::int32_t NETWORK_ERROR = 0;
  static constexpr std::int32_t DATA_ERROR = 1;
  static constexpr std::int32_t SUCCESS = 2;
  static constexpr std::int32_t FAIL = 3;
  static constexpr std::int32_t FUNCTION_NOT_OPEN = 4;
  static constexpr std::int32_t ACCOUNT_BIND = 10;
  static constexpr std::int32_t ACCOUNT_BIND_FAIL = 11;
  static constexpr std::int32_t ACCOUNT_BIND_COOL_DOWN = 13;
  static constexpr std::int32_t ACCOUNT_BIND_CANCEL_FAIL = 14;
  static constexpr std::int32_t GET_CAPTCHA_FAIL = 15;
  static constexpr std::int32_t LEVEL_LIMIT = 16;
  static constexpr std::int32_t ITEM_NOT_ENOUGH = 100;
  static constexpr std::int32_t MONEY_NOT_ENOUGH = 101;
  static constexpr std::int32_t REWARD_RECEIVED = 102;
  static constexpr std::int32_t REWARD_NOT = 103;
  static constexpr std::int32_t ACTIVITY_NOT_OPEN = 10001;
  static constexpr std::int32_t MOUNTS_NOT_HAVE = 11001;
  static constexpr std::int32_t MOUNTS_DRIVEN_AWAY = 11017;
  static constexpr std::int32_t NO_CAN_RAIDING_DUPLICATE = 11024;
  static constexpr engine::FieldList<> fields{};
};

// Ask for the reward of a like.
struct CNoticeReward : Net::MessageOf<CNoticeReward, 0x2b00000> {};

struct SNoticeReward : Net::MessageOf<SNoticeReward, 0x2b00001> {
  drop::msg::DropInfo dropInfo;
  static constexpr auto fields = engine::FieldList<&SNoticeReward::dropInfo>{};
};

struct SNoticeAdd : Net::MessageOf<SNoticeAdd, 0x2b00002> {
  Notice notice;
  static constexpr auto fields = engine::FieldList<&SNoticeAdd::notice>{};
};

// The reward chances as the server counts them now.
struct SNoticeInfo : Net::MessageOf<SNoticeInfo, 0x2b00003> {
  std::int32_t timeAfterCount = 0;
  std::int32_t leftTimes = 0;
  static constexpr auto fields =
      engine::FieldList<&SNoticeInfo::timeAfterCount, &SNoticeInfo::leftTimes>{};
};

// A broadcast to be spoken when the player is free.
struct SNoticeTTS : Net::MessageOf<SNoticeTTS, 0x2b00004> {
  std::string content;
  static constexpr auto fields = engine::FieldList<&SNoticeTTS::content>{};
};

struct SNoticeMessage : Net::MessageOf<SNoticeMessage, 0x2b00005> {
  std::vector<SMessageInfo> messageList;
  static constexpr auto fields = engine::FieldList<&SNoticeMessage::messageList>{};
};

struct SNoticeErrorMessage : Net::MessageOf<SNoticeErrorMessage, 0x2b00006> {
  std::int32_t errorCode = 0;
  static constexpr auto fields = engine::FieldList<&SNoticeErrorMessage::errorCode>{};
};

struct CGetSystemTime : Net::MessageOf<CGetSystemTime, 0x2b00007> {};

// The server time in whole seconds.
struct SGetSystemTime : Net::MessageOf<SGetSystemTime, 0x2b00008> {
  std::int32_t systemTime = 0;
  static constexpr auto fields = engine::FieldList<&SGetSystemTime::systemTime>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace notice::msg
