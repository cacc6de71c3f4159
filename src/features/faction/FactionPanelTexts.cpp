// The faction panel's entry texts. Until the full descriptions are built, each entry is its
// name: shown with the bar's "|" after it, spoken with its pinyin.

#include "features/faction/FactionManager.h"
#include "features/faction/FactionPanel.h"

namespace faction {

std::string FactionPanel::getOneMemberInfo(const FactionMemberInfoTo& memberInfo,
                                           bool isTTS) const {
  const FactionBaseRoleInfo& role = memberInfo.roleInfo;
  return isTTS ? SpokenName(role.name, role.namePinyin) : role.name + "|";
}

std::string FactionPanel::getMyFactionInfo(const FactionInfoTo& factionInfo, bool isTTS) const {
  return isTTS ? SpokenName(factionInfo.name, factionInfo.namePinyin) : factionInfo.name + "|";
}

void FactionPanel::getOneFactionInfo(const FactionInfoTo& info) {
  AddEntry(info.name + "|", SpokenName(info.name, info.namePinyin));
}

void FactionPanel::getOneApplyPlayerInfo(int index) {
  if (index < 0 || index >= static_cast<int>(mApplyList.size())) return;
  const FactionBaseRoleInfo* role =
      FactionManager::Instance().Application(mApplyList[static_cast<std::size_t>(index)]);
  if (role == nullptr) return;
  AddEntry(role->name + "|", SpokenName(role->name, role->namePinyin));
}

}  // namespace faction
