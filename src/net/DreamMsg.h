// dream.msg (module 0x52): of the dream-mode family, the role's dream points, which the role
// manager keeps as currency 8, and the dream-tower raiding that the NPC manager asks for (which
// dream plays may be raided, and a raid with its reward). The dream plays' own messages come
// with the dream mode.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace dream::msg {

struct SUpdateDreamPoint : Net::MessageOf<SUpdateDreamPoint, 0x5200007> {
  std::int32_t dreamPoint = 0;
  static constexpr auto fields = engine::FieldList<&SUpdateDreamPoint::dreamPoint>{};
};

// Asks which dream plays the role may raid.
struct CGetCanRaidingList : Net::MessageOf<CGetCanRaidingList, 0x520002c> {};

// The cfg.DreamPlayCfg ids that may be raided.
struct SGetCanRaidingList : Net::MessageOf<SGetCanRaidingList, 0x520002d> {
  std::vector<std::int32_t> can_raiding_list;
  static constexpr auto fields = engine::FieldList<&SGetCanRaidingList::can_raiding_list>{};
};

// Raids (sweeps) one dream play.
struct CRaiding : Net::MessageOf<CRaiding, 0x520002e> {
  std::int32_t dream_play_id = 0;
  static constexpr auto fields = engine::FieldList<&CRaiding::dream_play_id>{};
};

// The raid's reward.
struct SRaiding : Net::MessageOf<SRaiding, 0x520002f> {
  drop::msg::DropInfo drop_info;
  static constexpr auto fields = engine::FieldList<&SRaiding::drop_info>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace dream::msg
