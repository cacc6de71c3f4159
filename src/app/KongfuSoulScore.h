#pragma once
// The combat score of a kongfu soul, one count for the skills and the trading house: the sum of
// each roll's cfg::KongfuSoulRandomPropertyCfg score, each roll rounded on its own. A roll whose
// row is missing counts 0 and is logged "[<where>] no property row, randomPropertyCfgId=<id>".

#include <string>
#include <vector>

#include "net/KongfuSoul.h"

namespace kongfusoul {

// The score of these rolls.
long long RollsScore(const std::vector<msg::KongfuSoulRP>& rolls, const std::string& where);
// The score of the soul's current rolls (fixed and random).
long long CurrentScore(const msg::KongfuSoul& soul, const std::string& where);

}  // namespace kongfusoul
