#pragma once
// Small text helpers shared by the bag's spoken panels: a strings-table text shown or spoken,
// an item's name and how to get it, spelled numbers, and the label part of an entry. A missing
// table row is logged under the asking panel's name and gives an empty text.
// Main thread only.

#include <cstdint>
#include <string>

#include "app/Utils.h"
#include "config/ItemTables.h"
#include "engine/Log.h"

namespace bag::texts {

inline std::string Text(int id, bool isTTS, const Utils::TextArgs& args = {}) {
  return isTTS ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
}

inline std::string ItemName(const char* panel, int itemId, bool isTTS) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemId);
  if (item == nullptr) {
    engine::Log::Error(std::string("[") + panel +
                       ".ItemName] no item row, itemId=" + std::to_string(itemId));
    return {};
  }
  return isTTS ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

inline std::string ItemUnit(int itemId, bool isTTS) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemId);
  if (item == nullptr) return {};
  return isTTS ? Utils::GetTTSText(item->unit, item->unitPinyin) : item->unit;
}

inline std::string GetDesc(const char* panel, int itemId, bool isTTS) {
  const cfg::GetCfg* row = cfg::GetCfg::Get(itemId);
  if (row == nullptr) {
    engine::Log::Error(std::string("[") + panel +
                       ".GetDesc] no get row, itemId=" + std::to_string(itemId));
    return {};
  }
  return isTTS ? Utils::GetTTSText(row->desc, row->descPinYin) : row->desc;
}

// A number argument: spelled in a spoken text.
inline Utils::TextArg Num(std::int64_t v, bool isTTS) {
  if (isTTS) return Utils::GetNumberTTSText(v);
  return v;
}

// The label part of an entry: up to its first "|".
inline std::string Label(const std::string& text) {
  return text.substr(0, text.find('|'));
}

}  // namespace bag::texts
