// The skills' answers that the kongfu souls and the scriptures give.

#include "features/skills/KongfuSoulManager.h"
#include "features/skills/ScriptureMgr.h"
#include "features/skills/SkillsProvider.h"

namespace skills {

int SkillsProvider::GetEquipKongfuSoulProperty(int propType) {
  return KongfuSoulManager::Instance().GetEquipKongfuSoulProperty(propType);
}

// Two arguments pick another overload of the same manager method as the query above. Both are
// plain ints, so swapping kind and equipmentType would still compile.
int SkillsProvider::GetEquipKongfuSoulPropertyOfSlot(int kind, int equipmentType) {
  return KongfuSoulManager::Instance().GetEquipKongfuSoulProperty(kind, equipmentType);
}

// Flattens the map into pairs: they come out in ascending key order, each key once, and an empty
// map gives an empty vector.
std::vector<std::pair<int, int>> SkillsProvider::GetEquipDetailProperty() {
  const std::map<int, int> detail = KongfuSoulManager::Instance().GetEquipDetailProperty();
  return {detail.begin(), detail.end()};
}

bool SkillsProvider::HasKongfuSoulInBag(std::int64_t kongfuSoulId) {
  return KongfuSoulManager::Instance().GetKongfuSoulInBag(kongfuSoulId) != nullptr;
}

std::vector<std::shared_ptr<const kongfusoul::msg::KongfuSoul>>
SkillsProvider::GetCanDealKongfuSoulInBag() {
  return KongfuSoulManager::Instance().GetCanDealKongfuSoulInBag();
}

std::string SkillsProvider::GetKongfuSoulQuality(int quality, bool isTTS) {
  return KongfuSoulManager::GetKongfuSoulQuality(quality, isTTS);
}

int SkillsProvider::GetWuxueProp(int propType, int wuXueId) {
  return ScriptureMgr::Instance().GetWuxueProp(propType, wuXueId);
}

// Hands out a single entry even when the map holds several. begin() is the smallest key, so {3:
// 12, 7: 30} gives (3, 12).
std::optional<std::pair<int, int>> SkillsProvider::GetScriptureSkillPropValue() {
  const std::map<int, int> skill = ScriptureMgr::Instance().GetSkillid2Propvalue();
  // The begin() of an empty map must not be dereferenced, so that case leaves here as nullopt.
  if (skill.empty()) return std::nullopt;
  return *skill.begin();
}

// The manager's int passes through unconverted, so the caller sees its exact value, not a bool.
int SkillsProvider::IsCanSell(int itemCfgId) {
  return ScriptureMgr::IsCanSell(itemCfgId);
}

int SkillsProvider::GetWuxueSellCfgid(int itemCfgId) {
  return ScriptureMgr::GetWuxueSellCfgid(itemCfgId);
}

bool SkillsProvider::SellWuxue(int itemCfgId, int sellnum, int sellprice) {
  return ScriptureMgr::Instance().SellWuxue(itemCfgId, sellnum, sellprice);
}

}  // namespace skills
