// The trading house panel's answers to the server's results and list replies.
//
// Stand-ins until the results are written: a reply is answered as not built yet and gives the
// panel back; the pushes the panel does not join are only logged.

#include "engine/NotAvailable.h"
#include "features/trade/DealPanel.h"
#include "net/DropMsg.h"

namespace trade {

void DealPanel::OnGetAuctionDealList() {
  NotBuilt("OnGetAuctionDealList");
}

void DealPanel::OnGetNotAuctionDealList() {
  NotBuilt("OnGetNotAuctionDealList");
}

void DealPanel::OnGetSkyWelfareDealList() {
  NotBuilt("OnGetSkyWelfareDealList");
}

void DealPanel::OnGetMyAuctionDeal() {
  NotBuilt("OnGetMyAuctionDeal");
}

void DealPanel::OnGetMyAuctionSkyWelfareDeal() {
  NotBuilt("OnGetMyAuctionSkyWelfareDeal");
}

void DealPanel::OnGetMySellDeal() {
  NotBuilt("OnGetMySellDeal");
}

void DealPanel::OnGetMyDealRecord() {
  NotBuilt("OnGetMyDealRecord");
}

void DealPanel::OnAuction(int) {
  NotBuilt("OnAuction");
}

void DealPanel::OnCancelAuction(int) {
  NotBuilt("OnCancelAuction");
}

void DealPanel::OnOutawayer(int) {
  NotBuilt("OnOutawayer");
}

void DealPanel::OnPutaway(int) {
  NotBuilt("OnPutaway");
}

void DealPanel::OnBuyDealer(int, const drop::msg::DropInfo&) {
  NotBuilt("OnBuyDealer");
}

void DealPanel::OnConversionGold(int, int) {
  NotBuilt("OnConversionGold");
}

void DealPanel::OnOutawayed(std::int64_t) {
  engine::NotAvailable("DealPanel.OnOutawayed");
}

void DealPanel::OnBuyDealed(std::int64_t) {
  engine::NotAvailable("DealPanel.OnBuyDealed");
}

void DealPanel::OnMyAuctionDisappear(std::int64_t) {
  engine::NotAvailable("DealPanel.OnMyAuctionDisappear");
}

void DealPanel::OnSkyWelfareDisappear(std::int64_t) {
  engine::NotAvailable("DealPanel.OnSkyWelfareDisappear");
}

void DealPanel::OnMySellDisappear(std::int64_t) {
  engine::NotAvailable("DealPanel.OnMySellDisappear");
}

void DealPanel::OnMySkyWelfareDisappear(std::int64_t) {
  engine::NotAvailable("DealPanel.OnMySkyWelfareDisappear");
}

}  // namespace trade
