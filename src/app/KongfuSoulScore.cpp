/*
 * Looks up each roll's property row to add up a soul's score and to order its rolls. Scoring and
 * ordering weigh a roll separately: the sum uses the table's Score, the comparison its own
 * truncated product.
 */
#include "app/KongfuSoulScore.h"

#include "config/KongfuTables.h"
#include "engine/Log.h"

namespace kongfusoul {

long long RollsScore(const std::vector<msg::KongfuSoulRP>& rolls, const std::string& where) {
  long long sum = 0;
  for (const msg::KongfuSoulRP& rp : rolls) {
    const auto* row = cfg::KongfuSoulRandomPropertyCfg::Get(rp.randomPropertyCfgId);
    if (row == nullptr) {
      engine::Log::Error("[" + where + "] no property row, randomPropertyCfgId=" +
                         std::to_string(rp.randomPropertyCfgId));
      // A missing row skips this roll only; the rest still count.
      continue;
    }
    sum += cfg::KongfuSoulRandomPropertyCfg::Score(*row, rp.property);
  }
  return sum;
}

long long CurrentScore(const msg::KongfuSoul& soul, const std::string& where) {
  return RollsScore(soul.fixedSoul, where) + RollsScore(soul.randomSoul, where);
}

bool PropertyCamparer(const msg::KongfuSoulRP& a, const msg::KongfuSoulRP& b) {
  auto weight = [](const msg::KongfuSoulRP& rp) -> long long {
    const auto* row = cfg::KongfuSoulRandomPropertyCfg::Get(rp.randomPropertyCfgId);
    if (row == nullptr) {
      engine::Log::Error(
          "[KongfuSoulManager.PropertyCamparer] no property row, "
          "randomPropertyCfgId=" +
          std::to_string(rp.randomPropertyCfgId));
      return 0;
    }
    // The score is truncated before the multiplication.
    return static_cast<long long>(rp.property) * static_cast<long long>(row->onePropertyScore);
  };
  // Value 10 at 2.9 weighs 20 and so comes after value 7 at 3.0, which weighs 21.
  const long long wa = weight(a), wb = weight(b);
  if (wa != wb) return wa > wb;
  if (a.randomPropertyCfgId != b.randomPropertyCfgId)
    return a.randomPropertyCfgId < b.randomPropertyCfgId;
  // Reached with different values when the weight is 0, as at a score of 0.5; the smaller value
  // then comes first.
  return a.property < b.property;
}

}  // namespace kongfusoul
