#pragma once
// WelfareProvider: the recharge subsystem's answers in the hub (hub::IWelfare). Of them the
// notice module's server time, the purchases' switch, flags and rebate, the privilege card's
// extra grabs, the recharge reward activities (their periods and the shop switches), the growth
// fund (its id and reminder), the accumulated spending activity, the daily sign-in and the
// online-time rewards (their periods) and the request for the running activity rankings are
// built; the other answers keep the interface's defaults until their managers are.

#include "hub/IWelfare.h"

namespace recharge {

class WelfareProvider : public hub::IWelfare {
 public:
  // Installs it as the hub's welfare, by the NoticeManager row.
  static void Install();

  void GetSystemTime() override;
  int SystemTime() override;
  bool RechargeEnabled() override;
  bool IsShowFirst() override;
  int RebateRMB() override;
  void GetRebate() override;
  bool OneRMBHadRecharge() override;
  int PrivilegeCardExtraGrabTimes() override;
  bool OpenGoodShop() override;
  bool OpenBetterShop() override;
  Period RechargeActivity(Recharge kind) override;
  int StageActivityId() override;
  int FundActivityId() override;
  void ShowFundHint() override;
  Period AccCost() override;
  Period Sign() override;
  Period OnlineTime() override;
  void ActivityRankList() override;
};

}  // namespace recharge
