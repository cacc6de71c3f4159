#pragma once
// Rows of cfg::LogicTreeCfg for the dialogue-tree tests: a node with its options (the node each
// leads to, and its label), its texts by the player's sex, and its speaker.

#include <string>
#include <utility>
#include <vector>

#include "config/TaskTables.h"

namespace logictreetest {

// Options given as (node it leads to, label).
inline cfg::LogicTreeCfg Row(int id, std::vector<std::pair<int, std::string>> options = {},
                             bool finished = false) {
  cfg::LogicTreeCfg row;
  row.id = id;
  for (auto& [to, content] : options) {
    cfg::LogicTreeOption o;
    o.id = to;
    o.content = std::move(content);
    row.listOptions.push_back(std::move(o));
  }
  row.finished = finished;
  return row;
}

// Options labelled "to <node>".
inline cfg::LogicTreeCfg Node(int id, const std::vector<int>& options = {}, bool finished = false) {
  std::vector<std::pair<int, std::string>> labelled;
  for (int to : options) labelled.emplace_back(to, "to " + std::to_string(to));
  return Row(id, std::move(labelled), finished);
}

inline cfg::LogicTreeCfg Texted(cfg::LogicTreeCfg row, std::string male, std::string female) {
  row.maleText = std::move(male);
  row.femaleText = std::move(female);
  return row;
}

// The speaker, and the NPC, spot or buddy it is.
inline cfg::LogicTreeCfg Spoken(cfg::LogicTreeCfg row, int speakerType, int who = 0) {
  row.speakerType = speakerType;
  row.npcCfgId = row.spotCfgId = row.buddyCfgId = who;
  return row;
}

}  // namespace logictreetest
