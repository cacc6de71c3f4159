/*
 * Speaks a two-level shop and hands the chosen product to the payment panel. The first level
 * offers currencies, the second the products of the one picked; mMenu says which level is open,
 * and also which currency the second one shows. A selection moves that level's index and speaks
 * the entry, a double tap goes down a level or buys, and stepping back goes up or hides the panel.
 * Each change of level sets mMenu and the index first, then fills the list, then speaks, because
 * the later steps read what the earlier ones set.
 */
#include "features/recharge/pay/RechargePanel.h"

#include <string>

#include "app/Utils.h"
#include "config/RechargeEnums.h"
#include "config/RechargeTables.h"
#include "features/recharge/pay/PaymentPanel.h"
#include "features/recharge/pay/RechargeManager.h"
#include "features/recharge/pay/SpendingLimits.h"
#include "hub/IAccountSafety.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

namespace {

std::string Num(int n) {
  return Utils::GetNumberTTSText(n);
}

// An amount in hundredths, spoken with them.
std::string Hundredths(std::int64_t hundredths) {
  return Utils::GetNumberTTSText(cfg::RechargeCfg::SpokenAmount(hundredths, true));
}

std::string Time(std::int64_t utcPlus8) {
  return Utils::GetOneTimeWithTimeZone(utcPlus8, true, true);
}

int EntryText(RechargePanel::Menu m) {
  return m == RechargePanel::Menu::Gold ? RechargePanel::TTS_GOLD : RechargePanel::TTS_LEAF;
}

}  // namespace

void RechargePanel::OnCreated() {
  View::OnCreated();
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void RechargePanel::onInit() {
  InitMenuAndList();
}

void RechargePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  JoinDoubleTap([this] { OnDoubleTap(); });
  JoinStandardSwipe();
  JoinMenu([this](int index) { OnSelect(index); });
  mMenu = Menu::Menu;
  mFirstTimeInRecharge = true;
  mMenuIndex = 0;
  fillMenu();
  tips();
}

void RechargePanel::onHide(ui::ViewType) {
  LeaveAll();
  StopTips();
  // Its words end with it: what comes next is not talked over.
  StopOwnSpeech();
}

// Gold is always entry 0, so an index of 0 is valid even when the leaf entry is withheld. The list
// is built before the null check on the grid, since speech and double taps work from the list
// alone.
void RechargePanel::fillMenu() {
  mMenuList = {Menu::Gold};
  if (hub::Guide().IsFunctionOpen(FN_DEAL)) mMenuList.push_back(Menu::Leaf);
  ShowGrid();
  if (mTouchMenu == nullptr) return;
  const int count = static_cast<int>(mMenuList.size());
  mTouchMenu->Init(count, mMenuIndex, 3);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(i, Utils::GetString(EntryText(mMenuList[static_cast<std::size_t>(i)])));
}

// Expects mMenu to hold a currency and mRmbIdIdx to be set already. With no table or no matching
// row the list stays empty, and the range checks in tips and Buy then make both do nothing.
void RechargePanel::fillProducts() {
  mRmbIdList.clear();
  const int type =
      mMenu == Menu::Gold ? cfg::RechargeType::Recharge : cfg::RechargeType::RechargeDiamond;
  if (const auto* rows = cfg::RechargeCfg::GetAllList())
    for (const auto& row : *rows)
      if (row->type == type) mRmbIdList.push_back(row->id);
  if (mTouchMenu == nullptr) return;
  const int count = static_cast<int>(mRmbIdList.size());
  mTouchMenu->Init(count, mRmbIdIdx, 2);
  for (int i = 0; i < count; ++i)
    mTouchMenu->SetLabel(
        i, Utils::GetString(
               TTS_HOW_RMB,
               {cfg::RechargeCfg::SpokenAmount(
                   RechargeManager::GetRmb(mRmbIdList[static_cast<std::size_t>(i)]), true)}));
}

// Raising the flag again brings back the introduction that OnSelect had switched off.
void RechargePanel::RepeatTip() {
  mFirstTimeInRecharge = true;
  tips();
}

// Builds the speech in a fixed order: introduction, price, what is received, rebate,
// single-recharge offer, closing hint. An id without a table row gives an empty string.
std::string RechargePanel::ProductText(int id) const {
  const cfg::RechargeCfg* row = cfg::RechargeCfg::Get(id);
  if (row == nullptr) return {};
  const bool gold = mMenu == Menu::Gold;
  const RechargeManager& mgr = RechargeManager::Instance();
  std::string text;
  if (mFirstTimeInRecharge) text += Utils::GetTTSText(gold ? TTS_GOLD_MENU : TTS_LEAF_MENU);
  text += Utils::GetTTSText(TTS_HOW_RMB, {Hundredths(row->rmb)}) + ",";
  const recharge::msg::TwoForOneInfo* offer = mgr.GetTwoForOne(id);
  // The offer counts only while it is unused and its table row exists; otherwise two is null and
  // the plain amount is spoken instead.
  const cfg::TwoForOneCfg* two =
      offer != nullptr && !mgr.HaveRechargedTwoForOne(offer->twoForOneCfgId)
          ? cfg::TwoForOneCfg::Get(offer->twoForOneCfgId)
          : nullptr;
  if (two != nullptr && gold) {
    text += Utils::GetTTSText(TTS_TWO_FOR_ONE,
                              {Time(offer->startTime), Time(offer->endTime), Num(two->percent)});
  } else if (two != nullptr) {
    // rmb / 10 leaves, and percent more of them, in hundredths of a leaf.
    const std::int64_t leaves = static_cast<std::int64_t>(row->rmb) * (100 + two->percent) / 10;
    // For example, 600 fen at 100 percent gives 600 * 200 / 10 = 12000 hundredths, spoken as 120
    // leaves: 60 and as many again.
    text += Utils::GetTTSText(TTS_TWO_FOR_ONE_LEAF, {Num(two->percent), Hundredths(leaves),
                                                     Time(offer->startTime), Time(offer->endTime)});
  } else {
    text += Utils::GetTTSText(gold ? TTS_RECHARGE_YUANBAO : TTS_RECHARGE_LEAF,
                              {Num(row->goldOrDiamond)});
  }
  if (const int rebate = PaymentPanel::Rebate(id); rebate != 0)
    text += Utils::GetTTSText(gold ? TTS_PRIVILEGE : TTS_PRIVILEGE_LEAF, {Num(rebate)});
  if (const recharge::msg::SingleRechargeInfo* single = mgr.GetSingleRechargeInfo(id)) {
    const cfg::SingleRechargeCfg* cfg = cfg::SingleRechargeCfg::Get(single->singleRechargeId);
    // With 3 rewarded purchases in the table and 1 used, 2 are left; at 3 used the offer goes
    // unmentioned. A missing row counts as 0 left, which also keeps the null cfg from being read
    // below.
    const int left = cfg != nullptr ? cfg->rechargeNum - single->rechargeTimes : 0;
    if (left > 0)
      text += Utils::GetTTSText(
          TTS_SINGLERECHARGE,
          {Utils::GetDropInfo(cfg->dropMainCfgId, hub::Role().Level(), true, false, true),
           Num(left), Time(single->startTime), Time(single->endTime)});
  }
  return text + Utils::GetTTSText(TTS_DOUBLE);
}

void RechargePanel::tips() {
  std::string text;
  if (mMenu == Menu::Menu) {
    if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mMenuList.size())) return;
    if (mFirstTimeInRecharge) text = Utils::GetTTSText(TTS_RECHARGE_MENU);
    text += Utils::GetTTSText(EntryText(mMenuList[static_cast<std::size_t>(mMenuIndex)]));
  } else {
    if (mRmbIdIdx < 0 || mRmbIdIdx >= static_cast<int>(mRmbIdList.size())) return;
    text = ProductText(mRmbIdList[static_cast<std::size_t>(mRmbIdIdx)]);
  }
  SpeakTip(text);
}

// Indexes outside the open level's list are dropped, so the stored index stays usable. Moving
// between entries clears the flag, and the introduction is not repeated for each one.
void RechargePanel::OnSelect(int index) {
  const int count = static_cast<int>(mMenu == Menu::Menu ? mMenuList.size() : mRmbIdList.size());
  if (index < 0 || index >= count) return;
  (mMenu == Menu::Menu ? mMenuIndex : mRmbIdIdx) = index;
  mFirstTimeInRecharge = false;
  tips();
}

void RechargePanel::OnDoubleTap() {
  if (mMenu != Menu::Menu) {
    Buy();
    return;
  }
  if (mMenuIndex < 0 || mMenuIndex >= static_cast<int>(mMenuList.size())) return;
  ProjectUtils::PlayAudioDoubleTap();
  mFirstTimeInRecharge = true;
  // Must precede fillProducts, which picks the product type from it.
  mMenu = mMenuList[static_cast<std::size_t>(mMenuIndex)];
  mRmbIdIdx = 0;
  fillProducts();
  tips();
}

void RechargePanel::OnStepBack() {
  if (mMenu == Menu::Menu) {
    Hide();
    return;
  }
  mMenu = Menu::Menu;
  mFirstTimeInRecharge = true;
  mMenuIndex = 0;
  // Rebuilt rather than reused: the grid still carries the products' labels, and the leaf entry is
  // checked again.
  fillMenu();
  tips();
}

void RechargePanel::Buy() {
  if (mRmbIdIdx < 0 || mRmbIdIdx >= static_cast<int>(mRmbIdList.size())) return;
  const int id = mRmbIdList[static_cast<std::size_t>(mRmbIdIdx)];
  hub::IAccountSafety& safety = hub::AccountSafety();
  // Read once, so the total spoken in a refusal is the one the check was made with.
  const int month = safety.MonthRecharge();
  const recharge::SpendingVerdict v =
      recharge::SpendingLimits::Check(safety.Age(), RechargeManager::GetRmb(id), month);
  if (!v.allowed) {
    Say(v.withMonth ? Utils::GetTTSText(v.refusalTextId, {Num(month)})
                    : Utils::GetTTSText(v.refusalTextId));
    return;
  }
  ProjectUtils::PlayAudioDoubleTap();
  // The id travels as an int inside std::any, so the receiver has to cast it to exactly that type.
  ShowChildView(PaymentPanel::kName, -1, std::any(id));
}
