#include "features/bag/BagPanel.h"

#include "hub/MarketEvent.h"

namespace bag {

void BagPanel::UseCountEntry() {}
void BagPanel::ItemListDoubleTap() {}
void BagPanel::GemListDoubleTap() {}
void BagPanel::MarketSaleEntry(const hub::ITrade::MarketInfo&, bool) {}
void BagPanel::ChangeUseNum(int, bool) {}
void BagPanel::ChangeSellNum(int, bool) {}
void BagPanel::CaoZuoSell() {}
void BagPanel::CaoZuoUse() {}
void BagPanel::Sell() {}
void BagPanel::OnUseItem(const item::msg::SUseItem&) {}
void BagPanel::OnMarketSell(const MarketSellAnswer&) {}
void BagPanel::AfterMarketSale() {}
void BagPanel::OnSSellWuxue(int, int, int) {}
std::optional<hub::ITrade::MarketInfo> BagPanel::SelectedCommodity() const { return {}; }
void BagPanel::StartAutoChange() {}
void BagPanel::SellSelectedEquipment() {}
void BagPanel::SellAllWorseEquipment() {}
void BagPanel::OnAutoChangeEquipment(const std::vector<int>&) {}
engine::Routine BagPanel::OnEquipAudioChanged(std::vector<int>) { co_return; }
void BagPanel::OnEquipChanged() {}
void BagPanel::OnSellEquipEvent(const drop::msg::DropInfo&) {}
void BagPanel::OnSellRquipmentCopper(std::int64_t, const std::vector<drop::msg::DropInfo>&) {}
std::string BagPanel::SellAllText(std::int64_t, const std::vector<drop::msg::DropInfo>&) const {
  return {};
}
void BagPanel::DealSellEntry() {}

}  // namespace bag
