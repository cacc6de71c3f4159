// home.msg's record that other families carry too: one room design with its decoration
// positions (the trading house's sales hold a whole design). With no positions it is 29 bytes.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/Fields.h"

namespace home::msg {

// One decoration position of a room design: the kind of decoration it takes, its place and the
// home level that unlocks it.
struct DecoPosInfo {
  std::int32_t decoType = 0;
  std::int32_t index = 0;
  std::int32_t unlockLevel = 0;
  static constexpr auto fields =
      engine::FieldList<&DecoPosInfo::decoType, &DecoPosInfo::index, &DecoPosInfo::unlockLevel>{};
};

// One room design: its instance id, its cfg::RoomDesignCfg row, its positions by key, its
// owner, whether it is placed in a room, and the buddy defend kind it sets.
struct RoomDesignInfo {
  std::int64_t instanceId = 0;
  std::int32_t roomDesignCfgId = 0;
  std::map<std::int32_t, DecoPosInfo> mapDecoPosInfo;
  std::int64_t ownerId = 0;
  bool isEquiped = false;
  std::int32_t defendType = 0;
  static constexpr auto fields =
      engine::FieldList<&RoomDesignInfo::instanceId, &RoomDesignInfo::roomDesignCfgId,
                        &RoomDesignInfo::mapDecoPosInfo, &RoomDesignInfo::ownerId,
                        &RoomDesignInfo::isEquiped, &RoomDesignInfo::defendType>{};
};

}  // namespace home::msg
