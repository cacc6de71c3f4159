/*
 * Speaks the four cells of the privilege card menu and starts its purchase. Selecting a cell
 * stores its index and calls tips, which builds the text anew from the card row and
 * PrivilegeCardManager's current state. A double tap on the buy cell passes the card's product to
 * PaymentPanel as a child view. The cell index ties the label table, the Menu values and the
 * switch in tips together.
 */
#include "features/recharge/pay/PrivilegeCardPanel.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "app/Utils.h"
#include "config/RechargeTables.h"
#include "engine/Device.h"
#include "features/recharge/pay/PaymentPanel.h"
#include "features/recharge/pay/PrivilegeCardManager.h"
#include "features/recharge/pay/RechargeManager.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

// The order must match the Menu values, since a cell index is cast to Menu: index 0 is Buy with
// 5177, index 3 is PrivilegeFour with 5180. A new cell needs an entry here, a Menu value, a case
// in tips and a higher kCellCount.
constexpr int kCells[] = {PrivilegeCardPanel::TTS_BUY, PrivilegeCardPanel::TTS_PRIVILEGE_ONE,
                          PrivilegeCardPanel::TTS_PRIVILEGE_TWO,
                          PrivilegeCardPanel::TTS_PRIVILEGE_THREE};
constexpr int kCellCount = 4;

std::string Num(int n) {
  return Utils::GetNumberTTSText(n);
}

// A price in fen, spoken in yuan with its hundredths.
std::string Price(int rechargeCfgId) {
  return Utils::GetNumberTTSText(
      cfg::RechargeCfg::SpokenAmount(RechargeManager::GetRmb(rechargeCfgId), true));
}

// An unknown product gives an empty name, so the sentence around it is still spoken.
std::string ProductName(int rechargeCfgId) {
  const cfg::RechargeCfg* product = cfg::RechargeCfg::Get(rechargeCfgId);
  return product != nullptr ? Utils::GetTTSText(product->name, product->namePinYin) : std::string();
}

}  // namespace

// The difference is taken in 64 bits and integer division drops the part day: 90000 seconds left
// give 1, 86399 give 0, and an end 3600 seconds ago also gives 0.
int PrivilegeCardPanel::DaysLeft(int endTime) {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(engine::Device::UtcNow().time_since_epoch())
          .count();
  return static_cast<int>((static_cast<std::int64_t>(endTime) - now) / 86400);
}

void PrivilegeCardPanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void PrivilegeCardPanel::onInit() {
  InitMenuAndList();
}

void PrivilegeCardPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe(/*slowToo=*/true);  // the way out acts whatever the swipe lasted
  JoinMenu([this](int index) { OnSelect(index); });
  // Each show starts at the buy cell with the heading; both fields are set before Init and tips
  // read them.
  mMenuIndex = 0;
  mFristTime = true;
  ShowGrid();
  if (mTouchMenu != nullptr) {
    mTouchMenu->Init(kCellCount, mMenuIndex, 1);
    for (int i = 0; i < kCellCount; ++i) mTouchMenu->SetLabel(i, Utils::GetString(kCells[i]));
  }
  tips();
}

void PrivilegeCardPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// A repeat includes the heading 5182, which OnSelect had switched off.
void PrivilegeCardPanel::RepeatTip() {
  mFristTime = true;
  tips();
}

void PrivilegeCardPanel::OnSelect(int index) {
  // The range check protects kCells, which tips indexes without a check of its own.
  if (index < 0 || index >= kCellCount) return;
  mMenuIndex = index;
  mFristTime = false;
  tips();
}

void PrivilegeCardPanel::tips() {
  const cfg::PrivilegeRebateCfg* card = PrivilegeCardManager::Card();
  std::string text = mFristTime ? Utils::GetTTSText(TTS_MENU) : std::string();
  text += Utils::GetTTSText(kCells[mMenuIndex]) + ",";
  // Without a card row only the heading and the cell's name are spoken.
  if (card != nullptr) {
    const PrivilegeCardManager& mgr = PrivilegeCardManager::Instance();
    switch (static_cast<Menu>(mMenuIndex)) {
      case Menu::Buy:
        // The held card's text takes the name and then the days, the offer takes the price and
        // then the name; the order of the arguments belongs to each text.
        if (mgr.mOpenPrivilegeCard())
          text += Utils::GetTTSText(TTS_ALREADY_BUY,
                                    {ProductName(card->rechargeCfgId),
                                     Utils::GetNumberTTSText(DaysLeft(mgr.mEndTime()), true)});
        else
          text += Utils::GetTTSText(TTS_DOUBLETAP_BUY,
                                    {Price(card->rechargeCfgId), ProductName(card->rechargeCfgId)});
        break;
      case Menu::PrivilegeTwo:
        text += Utils::GetTTSText(TTS_PRIVILEGE_TWO_INFO,
                                  {Num(card->atkAddition), Num(card->hpAddition),
                                   Num(card->phyDefAddition), Num(card->magDefAddition)});
        break;
      case Menu::PrivilegeThree: {
        // Each count is paired with its text so that one loop can leave out the zeros: counts of
        // 2, 0, 0, 1 and 0 speak only 5517 with 2 and 5520 with 1.
        const std::pair<int, int> times[] = {{card->extraLadderTimes, TTS_CISHU_ONE},
                                             {card->extraTavernOfCopperTimes, TTS_CISHU_TWO},
                                             {card->extraTavernOfSilverTimes, TTS_CISHU_THREE},
                                             {card->extraGrabTimes, TTS_CISHU_FORE},
                                             {card->extraBuddyWishTimes, TTS_CISHU_BUDDYWISH}};
        for (auto [n, id] : times)
          if (n > 0) text += Utils::GetTTSText(id, {Num(n)});
        break;
      }
      case Menu::PrivilegeFour:
        // Rows with an id of 0 or less name no product and are skipped. The closing note is spoken
        // even if no rebate was listed.
        for (const cfg::Rebates& r : card->rechargeRebate)
          if (r.rechargeCfgId > 0)
            text += Utils::GetTTSText(TTS_PRIVILEGE_FOUR_INFO_TWO,
                                      {Price(r.rechargeCfgId), Num(r.rebate)});
        text += Utils::GetTTSText(TTS_ONLY_GOLD);
        break;
    }
  }
  SpeakTip(text);
}

void PrivilegeCardPanel::OnDoubleTap() {
  // The other three cells only inform, so a double tap there does nothing.
  if (static_cast<Menu>(mMenuIndex) != Menu::Buy) return;
  const cfg::PrivilegeRebateCfg* card = PrivilegeCardManager::Card();
  if (card == nullptr) return;
  // The product id travels in a std::any that PaymentPanel reads with any_cast<int>; a value of
  // another integer type would be turned away there as an unknown product.
  if (PrivilegeCardManager::Instance().mOpenPrivilegeCard())
    SpeakTip(Utils::GetTTSText(TTS_ALREADY));
  else
    ShowChildView(PaymentPanel::kName, -1, std::any(card->rechargeCfgId));
}
