// spot.msg (module 0x12): the server's view of the map spots the player can reach (the known
// spots with the decoration placed on each, the teleport spots, the treasures already found,
// spots added and removed one by one) and the client's three spot requests with their replies:
// starting a battle spot's battle, entering the battle that ends a spot's dialogue tree, and
// collecting a treasure spot's treasure. Every spot is named by its cfg.SpotCfg key.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <tuple>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace spot::msg {

// The spots of the player's world: spot id to the decoration placed on it (-1: none), and the
// treasure spots whose treasure was found. mapCfgId is the map the list was sent for.
struct SSpots : Net::MessageOf<SSpots, 0x1200000> {
  std::int32_t mapCfgId = 0;
  std::map<std::int32_t, std::int32_t> spotCfgId2DecoId;
  std::set<std::int32_t> setGotTreasureSpotCfgId;
  static constexpr auto fields = engine::FieldList<&SSpots::mapCfgId, &SSpots::spotCfgId2DecoId,
                                                   &SSpots::setGotTreasureSpotCfgId>{};
};

// Every teleport spot the player can use, on all maps.
struct STeleportSpots : Net::MessageOf<STeleportSpots, 0x1200001> {
  std::set<std::int32_t> setSpotCfgId;
  static constexpr auto fields = engine::FieldList<&STeleportSpots::setSpotCfgId>{};
};

// A spot becomes reachable.
struct SAddSpot : Net::MessageOf<SAddSpot, 0x1200002> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SAddSpot::spotCfgId>{};
};

// A spot is no longer reachable.
struct SRemoveSpot : Net::MessageOf<SRemoveSpot, 0x1200003> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SRemoveSpot::spotCfgId>{};
};

// Starts the battle of a battle spot; answered by SStartSpotBattle.
struct CStartSpotBattle : Net::MessageOf<CStartSpotBattle, 0x1200004> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CStartSpotBattle::spotCfgId>{};
};

struct SStartSpotBattle : Net::MessageOf<SStartSpotBattle, 0x1200005> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t TeamMember = 1;
  static constexpr std::int32_t NotAllowTeam = 2;
  static constexpr std::int32_t InBattle = 3;
  std::int32_t spotCfgId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SStartSpotBattle::spotCfgId, &SStartSpotBattle::result>{};
};

// Enters the battle that closes a spot's dialogue tree: the tree's root node and the node it
// ended on; answered by SSpotTreeBattle.
struct CSpotTreeBattle : Net::MessageOf<CSpotTreeBattle, 0x1200006> {
  std::int32_t spotCfgId = 0;
  std::int32_t rootCfgId = 0;
  std::int32_t childCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&CSpotTreeBattle::spotCfgId, &CSpotTreeBattle::rootCfgId,
                        &CSpotTreeBattle::childCfgId>{};
};

struct SSpotTreeBattle : Net::MessageOf<SSpotTreeBattle, 0x1200007> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t TeamMember = 1;
  std::int32_t spotCfgId = 0;
  std::int32_t rootCfgId = 0;
  std::int32_t childCfgId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SSpotTreeBattle::spotCfgId, &SSpotTreeBattle::rootCfgId,
                        &SSpotTreeBattle::childCfgId, &SSpotTreeBattle::result>{};
};

// Collects the treasure of a treasure spot; answered by SSpotGetTreasure.
struct CSpotGetTreasure : Net::MessageOf<CSpotGetTreasure, 0x1200008> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CSpotGetTreasure::spotCfgId>{};
};

struct SSpotGetTreasure : Net::MessageOf<SSpotGetTreasure, 0x1200009> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t NotSameMap = 1;
  static constexpr std::int32_t TeamMember = 2;
  std::int32_t spotCfgId = 0;
  drop::msg::DropInfo dropInfo;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SSpotGetTreasure::spotCfgId, &SSpotGetTreasure::dropInfo,
                        &SSpotGetTreasure::result>{};
};

// The battle that guarded a treasure was lost: the treasure can be tried again.
struct SFailedInTreasureBattle : Net::MessageOf<SFailedInTreasureBattle, 0x120000A> {
  std::int32_t spotCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SFailedInTreasureBattle::spotCfgId>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace spot::msg
