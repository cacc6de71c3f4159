// The trading house panel's double tap on every level and the answers of the host's price and
// diamond-number dialogs.
//
// Stand-ins until the actions are written: a double tap is answered as not built yet and gives
// the panel back; a dialog answer is only logged.

#include "engine/NotAvailable.h"
#include "features/trade/DealPanel.h"

namespace trade {

void DealPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  Lock();
  NotBuilt("OnDoubleTap");
}

void DealPanel::OnInputDiamondNumberEnd(int) {
  engine::NotAvailable("DealPanel.OnInputDiamondNumberEnd");
}

void DealPanel::OnCancelInputDiamondNumber() {
  engine::NotAvailable("DealPanel.OnCancelInputDiamondNumber");
}

void DealPanel::OnInputDealPriceEnd(int) {
  engine::NotAvailable("DealPanel.OnInputDealPriceEnd");
}

void DealPanel::OnCancelInputDealPrice() {
  engine::NotAvailable("DealPanel.OnCancelInputDealPrice");
}

}  // namespace trade
