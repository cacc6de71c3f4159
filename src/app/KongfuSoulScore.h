#pragma once
// The combat score of a kongfu soul, one count for the skills and the trading house: the sum of
// each roll's cfg::KongfuSoulRandomPropertyCfg score, each roll rounded on its own. A roll whose
// row is missing counts 0 and is logged "[<where>] no property row, randomPropertyCfgId=<id>".
// Also the one order of the rolls in the property lists.

#include <string>
#include <vector>

#include "net/KongfuSoul.h"

namespace kongfusoul {

// The score of these rolls.
long long RollsScore(const std::vector<msg::KongfuSoulRP>& rolls, const std::string& where);
// The score of the soul's current rolls (fixed and random).
long long CurrentScore(const msg::KongfuSoul& soul, const std::string& where);
// The order of a soul's random rolls in its property lists (the skills' and the trading
// house's): larger value x whole part of onePropertyScore first, ties by property id, then by
// value (a strict weak order). A roll without its row weighs 0, logged as
// "[KongfuSoulManager.PropertyCamparer] no property row, randomPropertyCfgId=<id>".
bool PropertyCamparer(const msg::KongfuSoulRP& a, const msg::KongfuSoulRP& b);

}  // namespace kongfusoul
