#pragma once
// The small helpers the home panel's sources share: the manager, a text spoken, numbers and
// durations spoken, figures with their fraction, text another player chose, the main room's
// rewards, the rob target's rooms, the selected entry of a grid spoken, and the words of a rob
// or steal record in their shown or spoken form. For those sources alone.
// Main thread only.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "config/HomeTables.h"
#include "engine/Text.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomeNames.h"
#include "features/home/HomePanel.h"

namespace home::panel {

inline HomeMgr& Mgr() {
  return HomeMgr::Instance();
}

inline std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}

inline std::string N(std::int64_t n) {
  return Utils::GetNumberTTSText(n < 0 ? 0 : n);
}

inline std::string Duration(std::int64_t seconds) {
  return Utils::SecondToTime(seconds < 0 ? 0 : seconds, true, false);
}

// A figure with its fraction as the default decimal text ("2.5", "2").
inline std::string Decimal(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Text another player may have chosen, spoken as text.
inline std::string Chosen(const std::string& text, const std::string& pinyin) {
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(text, pinyin));
}

// What reaching a main-room level gives, spoken.
inline std::string Rewards(const cfg::MainRoomUpgradeCfg* row) {
  if (row == nullptr) return {};
  return T(HomePanel::TTS_WOOD, {N(row->rewordWood)}) +
         T(HomePanel::TTS_VALUABLES, {N(row->rewordValuables)}) +
         T(HomePanel::TTS_FOOD, {N(row->rewordFood)}) + T(HomePanel::TTS_AIR, {N(row->rewordAir)});
}

// The rooms of the chosen rob target.
inline std::vector<msg::RobTargetRoomInfo> TargetRooms() {
  std::vector<msg::RobTargetRoomInfo> rooms;
  for (const auto& [id, room] : Mgr().MyRobTarget().roomInfo) rooms.push_back(room);
  return rooms;
}

// The selected entry of a grid, spoken; empty when none is selected.
template <class Grid>
std::string Label(const Grid& grid) {
  return grid.index >= 0 && grid.index < static_cast<int>(grid.texts.size())
             ? T(grid.texts[grid.index])
             : std::string();
}

// The words of a rob or steal record, in their shown or spoken form.
struct RecordWords {
  bool tts;
  std::string Text(int id, const Utils::TextArgs& args) const {
    return tts ? T(id, args) : Utils::GetString(id, args);
  }
  std::string Num(std::int64_t n) const { return tts ? N(n) : std::to_string(n); }
  // Another player's name, spoken as text.
  std::string Name(const std::string& name, const std::string& pinyin) const {
    return tts ? Chosen(name, pinyin) : name;
  }
  template <class Row>
  std::string Of(const Row* row) const {
    if (row == nullptr) return {};
    return tts ? Utils::GetTTSText(row->name, row->pinyin) : row->name;
  }
  std::string Res(const cfg::RoomCfg* room) const {
    return room ? GetResTypeName(room->produceResType, tts) : std::string();
  }
  // The player's own records are dated like every other record.
  std::string Date(std::int64_t time) const { return Utils::GetOneTime(time, tts, false); }
};

}  // namespace home::panel
