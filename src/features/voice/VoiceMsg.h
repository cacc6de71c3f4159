// chat.msg, its voice share (module 0x160): the voice log that the server keeps of the voice
// messages other players sent the role, the reports the role files against one of them, and the
// recognised text of the role's own messages.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace chat::msg {

// The channel a voice message was sent in (constants only).
struct VoiceType {
  static constexpr std::int32_t TeamChatVoice = 0;
  static constexpr std::int32_t BloodyChatVoice = 1;
  static constexpr std::int32_t SpringTalkVoice = 2;
  static constexpr std::int32_t SpringBattleTalkVoice = 3;
  static constexpr std::int32_t WorldRoomChatVoice = 4;
  static constexpr std::int32_t FactionRoomChatVoice = 5;
  static constexpr std::int32_t ChannelChatVoice = 6;
  static constexpr std::int32_t SendPrivateChatVoice = 7;
  static constexpr std::int32_t FriendPKChatVoice = 8;
  static constexpr std::int32_t AttackChatVoice = 9;
};

// The reason of a report (constants only).
struct ReportType {
  static constexpr std::int32_t Politics = 0;
  static constexpr std::int32_t Terror = 1;
  static constexpr std::int32_t Yellow = 2;
  static constexpr std::int32_t Cheat = 3;
  static constexpr std::int32_t Discriminate = 4;
};

// One logged message: its sender and the voice service's file id.
struct VoiceLog {
  std::int64_t targetRoleId = 0;
  std::string voiceId;
  static constexpr auto fields = engine::FieldList<&VoiceLog::targetRoleId, &VoiceLog::voiceId>{};
};

// Asks for one page (from 1) of a channel's log.
struct CGetVoiceLog : Net::MessageOf<CGetVoiceLog, 0x160002a> {
  std::int32_t type = 0;
  std::int32_t page = 0;
  static constexpr auto fields = engine::FieldList<&CGetVoiceLog::type, &CGetVoiceLog::page>{};
};

struct SGetVoiceLog : Net::MessageOf<SGetVoiceLog, 0x160002b> {
  std::int32_t remainderReportNum = 0;
  std::vector<VoiceLog> voiceList;
  std::int32_t totalPage = 0;
  static constexpr auto fields =
      engine::FieldList<&SGetVoiceLog::remainderReportNum, &SGetVoiceLog::voiceList,
                        &SGetVoiceLog::totalPage>{};
};

struct CVoiceReport : Net::MessageOf<CVoiceReport, 0x160002c> {
  std::int32_t type = 0;
  std::int64_t targetRoleId = 0;
  std::string targetVoiceId;
  std::int32_t reportType = 0;
  static constexpr auto fields =
      engine::FieldList<&CVoiceReport::type, &CVoiceReport::targetRoleId,
                        &CVoiceReport::targetVoiceId, &CVoiceReport::reportType>{};
};

struct SVoiceReport : Net::MessageOf<SVoiceReport, 0x160002d> {
  static constexpr std::int32_t NetworkError = 0;
  static constexpr std::int32_t DataError = 1;
  static constexpr std::int32_t Success = 2;
  static constexpr std::int32_t maxLimit = 3;
  std::int32_t stateCode = 0;
  std::int32_t remainderReportNum = 0;
  static constexpr auto fields =
      engine::FieldList<&SVoiceReport::stateCode, &SVoiceReport::remainderReportNum>{};
};

// The text the voice service recognised in one of the role's own messages.
struct CVoiceToText : Net::MessageOf<CVoiceToText, 0x160002e> {
  std::string voiceId;
  std::string voiceText;
  static constexpr auto fields =
      engine::FieldList<&CVoiceToText::voiceId, &CVoiceToText::voiceText>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace chat::msg
