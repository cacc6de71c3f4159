#pragma once
// faction.msg.FactionInfoTo: one faction's summary. The faction's own messages carry it, and so
// do the faction leaderboard's pages, so it sits below the features.

#include <cstdint>
#include <string>

#include "engine/Fields.h"

namespace faction::msg {

// A faction's summary (52 bytes with empty texts). `level` keys cfg::FactionCfg (member limit
// maxPeople, levelUpBoom the activity needed for the next level). lastFightLevel 1 is the first
// league of the last faction fight, any other the second; lastFightRank 0 means not placed.
struct FactionInfoTo {
  std::int32_t id = 0;
  std::string name;
  std::string namePinyin;
  std::string leaderName;
  std::string leaderNamePinyin;
  std::int32_t level = 0;
  std::int32_t activity = 0;  // prosperity, against levelUpBoom
  std::int32_t memberNum = 0;
  std::int32_t merit = 0;  // carried, not read
  std::int32_t rank = 0;
  std::string noticeUrl;  // the voice notice's clip (a voice-service file id)
  std::int32_t lastFightLevel = 0;
  std::int32_t lastFightRank = 0;
  static constexpr auto fields =
      engine::FieldList<&FactionInfoTo::id, &FactionInfoTo::name, &FactionInfoTo::namePinyin,
                        &FactionInfoTo::leaderName, &FactionInfoTo::leaderNamePinyin,
                        &FactionInfoTo::level, &FactionInfoTo::activity, &FactionInfoTo::memberNum,
                        &FactionInfoTo::merit, &FactionInfoTo::rank, &FactionInfoTo::noticeUrl,
                        &FactionInfoTo::lastFightLevel, &FactionInfoTo::lastFightRank>{};
};

}  // namespace faction::msg
