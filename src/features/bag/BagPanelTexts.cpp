#include "features/bag/BagPanel.h"

namespace bag {

std::string BagPanel::TipText() { return {}; }
std::string BagPanel::getItemNum(int) const { return {}; }
std::string BagPanel::getitemInfo(bool) const { return {}; }
std::string BagPanel::getitemSellInfo(bool) const { return {}; }
std::string BagPanel::EquipmentText(bool) const { return {}; }
std::string BagPanel::GemText(bool) const { return {}; }
std::string BagPanel::SellText(bool) const { return {}; }
std::string BagPanel::CurrencyWord(int, bool) { return {}; }
void BagPanel::tips() {}
void BagPanel::fillItemInfo() {}

}  // namespace bag
