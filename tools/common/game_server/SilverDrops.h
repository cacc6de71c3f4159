// SilverDrops: the rewards of the welfare activities in the sample world are the silver of their
// tables/DropMainCfg.json rows, credited through the purses.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "common/game_server/GameCore.h"
#include "config/ItemTables.h"
#include "net/DropMsg.h"

namespace tools {

// The row's silver as the reward record, credited to the role; an empty record, logged under
// `where`, for a drop the table does not have.
inline drop::msg::DropInfo PaySilverDrop(GameCore& core, GameConnection& c, GameRole& role,
                                         const std::map<std::int32_t, cfg::DropMainCfg>& drops,
                                         std::int32_t dropId, const std::string& where) {
  drop::msg::DropInfo info;
  auto row = drops.find(dropId);
  if (row == drops.end()) {
    core.Log(where + "drop " + std::to_string(dropId) +
             " is not in DropMainCfg.json; nothing is given");
    return info;
  }
  info.silver = std::max(row->second.silver, 0);
  core.CreditDrop(c, role, info, where);
  return info;
}

}  // namespace tools
