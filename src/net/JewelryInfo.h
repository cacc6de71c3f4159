// jewelry.msg's record that other families carry too: one jewelry piece (the trading house's
// sales hold a whole piece). The jewelry family itself is in the bag feature.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/Fields.h"

namespace jewelry::msg {

// One piece. jewelryCfgId keys cfg::JewelryCfg; quality feeds the property curve (the config's
// maxQuality is its top); star is the intensify level; beginDealTime and dealTimes are the
// trade history. The two gem lists are carried, never read.
struct JewelryInfo {
  std::int32_t instanceId = 0;
  std::int32_t jewelryCfgId = 0;
  std::int32_t quality = 0;
  std::int32_t star = 0;
  std::int32_t beginDealTime = 0;
  std::int32_t dealTimes = 0;
  std::vector<std::int32_t> listNormalGemCfgId;
  std::vector<std::int32_t> listAdvancedGemCfgId;
  static constexpr auto fields =
      engine::FieldList<&JewelryInfo::instanceId, &JewelryInfo::jewelryCfgId, &JewelryInfo::quality,
                        &JewelryInfo::star, &JewelryInfo::beginDealTime, &JewelryInfo::dealTimes,
                        &JewelryInfo::listNormalGemCfgId, &JewelryInfo::listAdvancedGemCfgId>{};
};

}  // namespace jewelry::msg
