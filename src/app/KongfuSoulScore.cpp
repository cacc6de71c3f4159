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
      continue;
    }
    sum += cfg::KongfuSoulRandomPropertyCfg::Score(*row, rp.property);
  }
  return sum;
}

long long CurrentScore(const msg::KongfuSoul& soul, const std::string& where) {
  return RollsScore(soul.fixedSoul, where) + RollsScore(soul.randomSoul, where);
}

}  // namespace kongfusoul
