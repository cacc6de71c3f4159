/*
 * Fills the wedding guest's grid with three priced gifts and a leave entry, and sends the request
 * for the one double-tapped. The amount sent is remembered in giftNum until the SendGift answer
 * arrives, which then picks the thanks and closes the panel. Prices come from the shared wedding
 * settings each time they are needed.
 */
#include "features/relations/SendCashGiftPanel.h"

#include "app/Utils.h"
#include "features/relations/MarryMgr.h"
#include "features/relations/MarryMsg.h"
#include "features/relations/RelationsText.h"
#include "login/OnlineMgr.h"

namespace relations {

namespace {

int GiftAmount(int index) {
  const cfg::MarryCfg& s = WeddingGiftPanel::Settings();
  switch (index) {
    case 0:
      return s.gift1;
    case 1:
      return s.gift2;
    case 2:
      return s.gift3;
    default:
      return 0;
  }
}

}  // namespace

std::vector<int> SendCashGiftPanel::MenuTexts() const {
  // The text ids must stay consecutive: entries 0 to 2 read 8312, 8313 and 8314, and 8315 lands at
  // position 3, which is kLeaveEntry.
  return {giftStartID, giftStartID + 1, giftStartID + 2, giftEndID};
}

std::string SendCashGiftPanel::Suffix(int index) const {
  if (index < 0 || index > 2) return {};
  return Utils::GetTTSText(TTS_COST_SILVER, {Spelled(GiftAmount(index))});
}

void SendCashGiftPanel::AfterBuild() {
  if (MarryMgr::Instance().silentTime) SetSelect(kLeaveEntry);
}

void SendCashGiftPanel::DoubleTap(int index) {
  if (index == kLeaveEntry) {
    OnlineMgr::Ins().Send<marry::msg::SLeaveWedding>(marry::msg::CLeaveWedding{});
    return;
  }
  const int amount = GiftAmount(index);
  if (index < 0 || index > 2) return;
  SendIfAllowed(MarryMgr::Instance().sendCashGiftTimes, Settings().mostGiftTimes, amount,
                [this, amount] {
                  marry::msg::CProvideGift m;
                  m.gift = amount;
                  OnlineMgr::Ins().Send<marry::msg::SProvideGift>(m);
                  // Set only when the request really goes out; the SendGift handler has no other
                  // record of the amount.
                  giftNum = amount;
                });
}

void SendCashGiftPanel::JoinAnswers() {
  Join(MarryEvents::LeaveWedding, [this](int result) { LeaveWeddingResponse(result); });
  Join(MarryEvents::SendGift, [this](int) {
    // The first matching amount ends the search, so two gifts of equal price are thanked for once.
    // An amount that matches none says nothing and leaves the panel open.
    for (int k = 0; k < 3; ++k) {
      if (giftNum != GiftAmount(k)) continue;
      // The panel hides once the thanks have ended: nothing of its own is left to stop.
      playTextAndAudioState = 0;
      HideWhenSpoken("gift", speak(Utils::GetTTSText(TTS_SEND_SUCCESS, {Spelled(giftNum)})));
      return;
    }
  });
}

}  // namespace relations
