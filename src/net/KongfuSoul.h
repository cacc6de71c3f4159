// kongfusoul.msg's records that other families carry too: one kongfu soul and its property
// rolls (the trading house's sales hold a whole soul). The kongfu soul family itself is in the
// skills feature.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/Fields.h"

namespace kongfusoul::msg {

// One property roll: a cfg::KongfuSoulRandomPropertyCfg row and its value (a percentage type
// in ten-thousandths).
struct KongfuSoulRP {
  std::int32_t randomPropertyCfgId = 0;
  std::int32_t property = 0;
  static constexpr auto fields =
      engine::FieldList<&KongfuSoulRP::randomPropertyCfgId, &KongfuSoulRP::property>{};
};

// One soul: its instance id, its cfg::KongfuSoulCfg row, its current rolls and the pending
// ("wait") rolls of its last wash, not yet kept.
struct KongfuSoul {
  std::int64_t kongfuSoulId = 0;
  std::int32_t kongfuSoulCfgId = 0;
  std::vector<KongfuSoulRP> fixedSoul;
  std::vector<KongfuSoulRP> randomSoul;
  std::vector<KongfuSoulRP> waitFixedSoul;
  std::vector<KongfuSoulRP> waitRandomSoul;
  std::int32_t washScore = 0;
  static constexpr auto fields =
      engine::FieldList<&KongfuSoul::kongfuSoulId, &KongfuSoul::kongfuSoulCfgId,
                        &KongfuSoul::fixedSoul, &KongfuSoul::randomSoul, &KongfuSoul::waitFixedSoul,
                        &KongfuSoul::waitRandomSoul, &KongfuSoul::washScore>{};
};

}  // namespace kongfusoul::msg
