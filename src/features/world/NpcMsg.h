// npc.msg (module 0x0b): the server's view of the NPCs of the current map and the services each
// offers, the station NPCs that carry the player between main maps and the main maps whose
// station is open, single NPCs that appear, change or vanish on the map, and the request that
// starts the battle an NPC's battle dialogue leads to.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change. A set travels like a list; the items keep their arrival
// order.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace npc::msg {

// One service of an NPC: a cfg.NpcServiceType code and its argument (for Battle, the root node
// of the battle dialogue; no other service reads it).
struct NpcServiceInfo {
  std::int32_t type = 0;
  std::int32_t context = 0;
  static constexpr auto fields =
      engine::FieldList<&NpcServiceInfo::type, &NpcServiceInfo::context>{};
};

// One NPC as the server offers it: its cfg.NpcCfg id and its services in menu order.
struct NpcInfo {
  std::int32_t npcCfgId = 0;
  std::vector<NpcServiceInfo> listService;
  static constexpr auto fields = engine::FieldList<&NpcInfo::npcCfgId, &NpcInfo::listService>{};
};

// The whole NPC list of the current map; mapCfgId is not read by the client.
struct SNpcInfos : Net::MessageOf<SNpcInfos, 0xb00000> {
  std::int32_t mapCfgId = 0;
  std::vector<NpcInfo> setNpcInfo;
  static constexpr auto fields = engine::FieldList<&SNpcInfos::mapCfgId, &SNpcInfos::setNpcInfo>{};
};

// The station NPCs (at most one per map) and the main maps with an open station.
struct SStationNpcs : Net::MessageOf<SStationNpcs, 0xb00001> {
  std::vector<std::int32_t> setNpcCfgId;
  std::vector<std::int32_t> setStationMapCfgId;
  static constexpr auto fields =
      engine::FieldList<&SStationNpcs::setNpcCfgId, &SStationNpcs::setStationMapCfgId>{};
};

// Maps whose station has just opened.
struct SOpenStationMaps : Net::MessageOf<SOpenStationMaps, 0xb00002> {
  std::vector<std::int32_t> setStationMapCfgId;
  static constexpr auto fields = engine::FieldList<&SOpenStationMaps::setStationMapCfgId>{};
};

struct SAddNpc : Net::MessageOf<SAddNpc, 0xb00003> {
  NpcInfo npcInfo;
  static constexpr auto fields = engine::FieldList<&SAddNpc::npcInfo>{};
};

struct SRemoveNpc : Net::MessageOf<SRemoveNpc, 0xb00004> {
  std::int32_t npcCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveNpc::npcCfgId>{};
};

struct SUpdateNpc : Net::MessageOf<SUpdateNpc, 0xb00005> {
  NpcInfo npcInfo;
  static constexpr auto fields = engine::FieldList<&SUpdateNpc::npcInfo>{};
};

// Starts the battle of an NPC's battle dialogue: the dialogue's root node and the node the
// player ended on.
struct CBattleService : Net::MessageOf<CBattleService, 0xb00006> {
  std::int32_t npcCfgId = 0;
  std::int32_t rootCfgId = 0;
  std::int32_t childCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CBattleService::npcCfgId, &CBattleService::rootCfgId,
                        &CBattleService::childCfgId>{};
};

// The echo of CBattleService: it only ends the wait for the reply; the battle arrives through
// the battle messages.
struct SBattleService : Net::MessageOf<SBattleService, 0xb00007> {
  std::int32_t npcCfgId = 0;
  std::int32_t rootCfgId = 0;
  std::int32_t childCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&SBattleService::npcCfgId, &SBattleService::rootCfgId,
                        &SBattleService::childCfgId>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace npc::msg
