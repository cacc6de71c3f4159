#pragma once
// The small helpers that the main menu's sources share (MainPanel.cpp and one source per
// category). Private to the main menu.

#include <string>
#include <vector>

#include "app/Utils.h"
#include "engine/Log.h"
#include "features/world_menus/MainPanel.h"

namespace main_panel {

template <class E>
int Code(E e) {
  return static_cast<int>(e);
}

// The label of a text id; a text that wants arguments it is not given is logged and left empty
// instead of breaking the level.
inline std::string Label(int id) {
  try {
    return Utils::GetString(id);
  } catch (const std::exception& e) {
    engine::Log::Warning("[MainPanel.fill] text " + std::to_string(id) + ": " + e.what());
    return {};
  }
}

// A text formatted with its arguments; a text whose placeholders do not match them is logged
// and left out rather than breaking the tip.
inline std::string Fmt(int id, const Utils::TextArgs& args = {}) {
  try {
    return Utils::GetTTSText(id, args);
  } catch (const std::exception& e) {
    engine::Log::Warning("[MainPanel.tips] text " + std::to_string(id) + ": " + e.what());
    return {};
  }
}

// The selected entry of a level; false when the selection is outside the list.
template <class E>
bool Selected(const std::vector<E>& list, int idx, E& out) {
  if (idx < 0 || idx >= static_cast<int>(list.size())) return false;
  out = list[idx];
  return true;
}

// The hour of the daily refresh and of the single rank's rewards: midnight, spoken.
inline std::string MidnightHour() {
  return Utils::GetNumberTTSText("0");
}

// "," and the part, for each part that is not empty.
inline void Append(std::string& text, const std::string& part) {
  if (!part.empty()) text += "," + part;
}

// "from <begin> to <end>" of an activity's period.
inline std::string Duration(const MainPanel::Period& p) {
  return Fmt(MainPanel::TTS_ACTIVITY_DURATIONTIME,
             {Utils::GetOneTime(p.begin, true, false), Utils::GetOneTime(p.end, true, false)});
}

}  // namespace main_panel
