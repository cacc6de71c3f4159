// homegame.msg (module 0x3d): the escape game a trapped thief plays and the two jail requests.
// 7 types, 0x3d00000 plus the place in the family. The jail sentence itself and the jail's voice
// chat travel in home.msg.
#pragma once

#include <cstdint>
#include <map>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace homegame::msg {

struct SEnterHomegame : Net::MessageOf<SEnterHomegame, 0x3d00000> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t result = 0;
  static constexpr auto fields = engine::FieldList<&SEnterHomegame::result>{};
};

struct SStartHomegame : Net::MessageOf<SStartHomegame, 0x3d00001> {
  bool isStarting = false;
  static constexpr auto fields = engine::FieldList<&SStartHomegame::isStarting>{};
};

// The track: position 1, 2, 3, ... -> 0 empty, 1 high barrier, 2 low barrier, 3 the goal.
struct SPosId : Net::MessageOf<SPosId, 0x3d00002> {
  std::map<std::int32_t, std::int32_t> posId;
  static constexpr auto fields = engine::FieldList<&SPosId::posId>{};
};

// True when the runner reached the goal, false when the dog caught it.
struct CGameResult : Net::MessageOf<CGameResult, 0x3d00003> {
  bool result = false;
  static constexpr auto fields = engine::FieldList<&CGameResult::result>{};
};

// Only ends the wait for the reply to CGameResult.
struct SGameResult : Net::MessageOf<SGameResult, 0x3d00004> {
  bool result = false;
  static constexpr auto fields = engine::FieldList<&SGameResult::result>{};
};

struct CCostGold : Net::MessageOf<CCostGold, 0x3d00005> {};

struct CLeaveJail : Net::MessageOf<CLeaveJail, 0x3d00006> {};

// Puts the 7 messages into the registry in type-id order.
void Register(Net::MessageRegistry& registry);

}  // namespace homegame::msg
