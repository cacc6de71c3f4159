#pragma once
// ChosenName: a name other players chose (a role, a team leader, a faction) as speech may read
// it: its sound markers neutralised, so that it cannot play sounds on this client.

#include <string>

#include "app/Utils.h"
#include "engine/Text.h"

namespace pvp {

inline std::string ChosenName(const std::string& name, const std::string& pinyin) {
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(name, pinyin));
}

}  // namespace pvp
